#pragma once
// "View X12 ": the rows of a segment table in one of five views, with search, go-to, the
// segment element dialog and the dump print.

#include "viewer/segment_view.h"

#include <QAbstractListModel>
#include <QDialog>

#include <functional>

class QListView;
class QLabel;

namespace platform {
class Ui;
}

namespace viewer::qt {

// The rows of a segment view, rendered only when the list paints them: an interchange of
// millions of segments opens at once and holds no second copy of its text.
class SegmentLinesModel : public QAbstractListModel {
public:
    explicit SegmentLinesModel(const viewer::SegmentView& view, QObject* parent = nullptr)
        : QAbstractListModel(parent), view_(view)
    {
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // After "Change View": every row reads differently.
    void viewChanged();

private:
    const viewer::SegmentView& view_;
};

class SegmentViewDialog : public QDialog {
public:
    SegmentViewDialog(viewer::SegmentView& view, platform::Ui& ui, std::function<void()> print, QWidget* parent = nullptr);
    void refresh();
    QListView* list() const { return list_; }
    int currentRow() const;
    QString lineAt(int row) const;
    QString viewLabel() const;
    QString summaryText() const;

private:
    void setCurrentRow(std::size_t row);

    viewer::SegmentView& view_;
    platform::Ui& ui_;
    SegmentLinesModel* model_;
    QListView* list_;
    QLabel* label_;
    QLabel* summary_;
};

} // namespace viewer::qt

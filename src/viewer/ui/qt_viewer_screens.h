#pragma once
// The viewer's screens in Qt: the two selection dialogs, "View X12 " and the segment
// element dialogs.

#include "viewer/screens.h"

#include <QAbstractListModel>
#include <QDialog>

class QListView;
class QListWidget;
class QLabel;

namespace platform {
class Ui;
}

namespace viewer::qt {

class SelectionDialog : public QDialog {
public:
    SelectionDialog(const SelectionList& list, std::function<void()> viewData, std::function<void()> listing,
                    QWidget* parent = nullptr);
    std::optional<std::size_t> choice() const { return choice_; }
    QListWidget* browse() const { return browse_; }

private:
    QListWidget* browse_;
    std::optional<std::size_t> choice_;
};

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

// The segment element dialog of a row, with its element value dialog behind "Select".
void showSegmentElements(const viewer::SegmentView& view, std::size_t row, QWidget* parent);

class QtViewerScreens : public ViewerScreens {
public:
    QtViewerScreens(platform::Ui& ui, QWidget* parent = nullptr) : ui_(ui), parent_(parent) {}
    std::optional<std::size_t> selectFromList(const SelectionList& list, const std::function<void()>& viewData,
                                              const std::function<void()>& listing) override;
    void segmentView(viewer::SegmentView& view, const std::function<void()>& print) override;

private:
    platform::Ui& ui_;
    QWidget* parent_;
};

} // namespace viewer::qt

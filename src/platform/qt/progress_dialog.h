#pragma once
// The progress meter: a non-modal window with the caller's title and text, a meter of 100,
// the labels "Percent" and "Complete", and a second text line the caller may set.

#include <QDialog>

class QLabel;
class QProgressBar;

namespace platform::qt {

class ProgressDialog : public QDialog {
    Q_OBJECT
public:
    ProgressDialog(const QString& title, const QString& text, QWidget* parent = nullptr);

    void setPercent(int percent);
    void setSecondText(const QString& text);

    int percent() const;
    QString text() const;
    QString secondText() const;

private:
    QLabel* text_;
    QProgressBar* meter_;
    QLabel* percentValue_;
    QLabel* secondText_;
};

} // namespace platform::qt

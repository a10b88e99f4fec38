#pragma once
// platform::Ui shown with Qt: message boxes, the standard file and folder dialogs, input
// dialogs and the progress meter window. Everything runs modally in the one GUI thread.

#include "platform/ui.h"

#include <QPointer>

#include <memory>

class QWidget;

namespace platform::qt {

class ProgressDialog;

class QtUi : public Ui {
public:
    explicit QtUi(QWidget* parent = nullptr);
    ~QtUi() override;

    // The window dialogs are centred on; may change as windows come and go.
    void setParent(QWidget* parent) { parent_ = parent; }

    void message(const std::string& title, const std::string& text) override;
    bool askYesNo(const std::string& title, const std::string& text, bool defaultYes) override;
    std::optional<std::string> openFile(const std::string& title, const std::string& folder,
                                        const std::string& filter) override;
    std::optional<std::string> saveFile(const std::string& title, const std::string& folder,
                                        const std::string& filter, const std::string& suggested) override;
    std::optional<std::string> chooseFolder(const std::string& title, const std::string& folder) override;
    std::optional<long> askNumber(const std::string& title, const std::string& prompt, long initial, long minimum,
                                  long maximum) override;
    std::optional<std::string> askText(const std::string& title, const std::string& prompt,
                                       const std::string& initial) override;
    std::optional<long> askNumberWithButton(const std::string& title, const std::string& prompt, long initial,
                                            long minimum, long maximum, const std::string& button) override;
    std::optional<std::string> askTextWithButton(const std::string& title, const std::string& prompt,
                                                 const std::string& initial, const std::string& button) override;
    void progressOpen(const std::string& title, const std::string& text) override;
    void progressSet(int percent) override;
    void progressSecondText(const std::string& text) override;
    void progressClose() override;

    // The open progress meter, for tests; null when none is open.
    ProgressDialog* progressDialog() const;

private:
    QPointer<QWidget> parent_;
    std::unique_ptr<ProgressDialog> progress_;
};

// The filter a file dialog gets for what a core flow hands over: a bare mask ("*.*",
// "*.xml") or a filter with its description ("X12 files (*.X12 *.x12)", entries joined by
// ";;"). "*.*" means every file here, where names need not carry a dot.
QString fileFilter(const std::string& filter);

} // namespace platform::qt

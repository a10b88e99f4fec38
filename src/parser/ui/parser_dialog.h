#pragma once
// The "X12 Dazedi Zavora" dialog: conversion type, source, destination and options of a
// parser run, returned to the run driver as four texts.

#include "parser/driver.h"
#include "platform/ui.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QKeyEvent;
class QPushButton;

namespace parserui {

class ParserDialogWindow : public QDialog {
    Q_OBJECT
public:
    using Chooser = std::function<std::optional<std::string>()>;

    ParserDialogWindow(const parser::DialogValues& initial, std::string programLocation, platform::Ui& ui,
                       QWidget* parent = nullptr);

    // The choosers behind "-"; the real ones unless a test scripts them.
    void setChoosers(Chooser sourceFormat, Chooser outputType);

    // The four texts as the run driver gets them.
    parser::DialogValues values() const;

    QString shownType() const;

public slots:
    void chooseType();
    void chooseSourceFolder();
    void chooseSourceFile();
    void chooseDestinationFolder();
    void exitRun();

protected:
    // Escape leaves as "Exit" does; closing by the window frame still counts as "Begin".
    void keyPressEvent(QKeyEvent* event) override;

private:
    void takeChecked(QLineEdit* field, const std::optional<std::string>& chosen);

    platform::Ui& ui_;
    std::string programLocation_;
    std::string type_;
    bool exited_ = false;
    Chooser sourceFormat_, outputType_;
    QLabel* typeLabel_;
    QLineEdit* source_;
    QLineEdit* destination_;
    QLineEdit* options_;
};

// The dialog as the run driver sees it.
class QtParserDialog : public parser::ParserDialog {
public:
    QtParserDialog(std::string programLocation, platform::Ui& ui, QWidget* parent = nullptr)
        : programLocation_(std::move(programLocation)), ui_(ui), parent_(parent)
    {
    }
    parser::DialogValues ask(const parser::DialogValues& initial) override;

private:
    std::string programLocation_;
    platform::Ui& ui_;
    QWidget* parent_;
};

} // namespace parserui

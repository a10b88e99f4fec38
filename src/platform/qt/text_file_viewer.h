#pragma once
// The program's own viewer of a text file: the file's text, read-only, in the fixed-pitch
// font, under a caption. It stands in where no outside editor can be started.

#include <QDialog>

#include <string>

class QPlainTextEdit;

namespace platform::qt {

class TextFileViewer : public QDialog {
    Q_OBJECT
public:
    TextFileViewer(const std::string& path, const std::string& caption, QWidget* parent = nullptr);
    bool loaded() const { return loaded_; }
    QString text() const;

private:
    QPlainTextEdit* text_ = nullptr;
    bool loaded_ = false;
};

// Shows the file in the viewer until it is closed; false when the file cannot be read.
bool viewTextFile(const std::string& path, const std::string& caption, QWidget* parent);

} // namespace platform::qt

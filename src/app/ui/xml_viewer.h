#pragma once
// The XML viewer of the "Functions" menu: the file's text, read-only, under a caption.

#include <QDialog>

#include <string>

namespace appui {

class XmlViewer : public QDialog {
    Q_OBJECT
public:
    XmlViewer(const std::string& path, const std::string& caption, QWidget* parent = nullptr);
    bool loaded() const { return loaded_; }

private:
    bool loaded_ = false;
};

} // namespace appui

#pragma once
// The XML viewer of the "Functions" menu: the file's text, read-only, under a caption.

#include "platform/qt/text_file_viewer.h"

namespace appui {

class XmlViewer : public platform::qt::TextFileViewer {
    Q_OBJECT
public:
    XmlViewer(const std::string& path, const std::string& caption, QWidget* parent = nullptr)
        : TextFileViewer(path, caption, parent)
    {
        setObjectName(QStringLiteral("xmlViewer"));
    }
};

} // namespace appui

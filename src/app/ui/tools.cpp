#include "app/ui/tools.h"

#include "app/ui/xml_viewer.h"

namespace appui {

// Each tool joins the window here once it exists; an empty hook keeps its item disabled.
Tools availableTools()
{
    Tools t;
    t.xmlViewer = [](const ToolContext& c, const std::string& path) {
        XmlViewer v(path, "XML Viewer", c.parent);
        if (!v.loaded()) {
            c.ui->message("XML Viewer", path + " could not be read.");
            return;
        }
        v.exec();
    };
    return t;
}

} // namespace appui

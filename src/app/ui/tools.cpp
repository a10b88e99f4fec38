#include "app/ui/tools.h"

#include "app/ui/xml_viewer.h"
#include "mapping/ui/mapping_tool_dialog.h"
#include "print/ui/qt_print_screens.h"
#include "tools/de_identifier_flow.h"
#include "tools/ui/csv_viewer_dialog.h"
#include "tools/ui/data_dictionary_window.h"
#include "tools/ui/file_compare_dialog.h"
#include "tools/ui/file_information_dialog.h"
#include "viewer/ui/claim_listing_dialog.h"
#include "viewer/ui/qt_viewer_screens.h"
#include "viewer/viewer_run.h"

namespace appui {

namespace {

// Where the tools' file choosers start: the program location, else the start folder.
std::string startIn(const ToolContext& c) { return c.programLocation.empty() ? c.startFolder : c.programLocation; }

} // namespace

// Each tool joins the window here once it exists; an empty hook keeps its item disabled.
Tools availableTools()
{
    Tools t;
    t.csvViewer = [](const ToolContext& c) { toolsui::viewCsvFile(*c.ui, std::string(), startIn(c), c.parent); };
    t.fileInformation = [](const ToolContext& c) { toolsui::openFileInformation(*c.ui, startIn(c), c.parent); };
    t.fileCompare = [](const ToolContext& c) { toolsui::openFileCompare(*c.ui, startIn(c), c.parent); };
    t.deIdentifier = [](const ToolContext& c) { tools::runDeIdentifier(*c.ui, startIn(c)); };
    t.mappingTool = [](const ToolContext& c) { mappingui::openMappingTool(*c.ui, *c.system, c.parent); };
    // The dictionary works in the folder the program was started in.
    t.dataDictionary = [](const ToolContext& c) { toolsui::openDataDictionary(*c.ui, c.startFolder, c.parent); };
    t.viewer = [](const ToolContext& c, const std::string& path) {
        viewer::qt::QtViewerScreens screens(*c.ui, c.parent);
        print::qt::QtPrintScreens printScreens(c.parent);
        viewer::ViewContext context{*c.ui, *c.system, printScreens, ""};
        viewer::ViewerServices services{context, screens, {}, {}};
        services.views[viewer::ViewKind::ClaimListing] = [&services, &context, &c](const viewer::ViewRequest& r) {
            viewer::qt::openClaimListing(
                r, context, [&] { viewer::openSegmentView(services, r.table, r.fileName); }, c.parent);
        };
        viewer::startViewer(services, c.programLocation.empty() ? c.startFolder : c.programLocation, path);
    };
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

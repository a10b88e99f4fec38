/*
 * Builds the tool hooks that the main window attaches to its menus and toolbar. Each hook is a
 * lambda that takes the shell's ToolContext and opens its tool with the context's ui, system and
 * parent widget. The X12 Viewer hook assembles the viewer's screens and one handler per view kind,
 * then starts the viewer. Each of those handlers gets a callback that opens the segment view of
 * its table. The examples and projects windows share one services bundle, whose parser, CSV and
 * X12 hooks reach the same tools the menu does.
 */
#include "app/ui/tools.h"

#include "app/batch.h"
#include "app/program_settings.h"
#include "app/ui/xml_viewer.h"
#include "base/text.h"
#include "mapping/ui/mapping_tool_dialog.h"
#include "parser/ui/parser_dialog.h"
#include "print/ui/qt_print_screens.h"
#include "sets/remittance/format_report.h"
#include "sets/remittance/remit_print_source.h"
#include "sets/ui/ack_dialog.h"
#include "sets/ui/elig_listing_dialog.h"
#include "sets/ui/message_dialog.h"
#include "sets/ui/print_field_dialog.h"
#include "sets/ui/remittance_dialog.h"
#include "sets/ui/status_listing_dialog.h"
#include "tools/de_identifier_flow.h"
#include "tools/ui/csv_viewer_dialog.h"
#include "tools/ui/data_dictionary_window.h"
#include "tools/ui/examples_window.h"
#include "tools/ui/file_compare_dialog.h"
#include "tools/ui/file_information_dialog.h"
#include "tools/ui/projects_window.h"
#include "viewer/ui/claim_listing_dialog.h"
#include "viewer/ui/qt_viewer_screens.h"
#include "viewer/viewer_run.h"

#include <filesystem>
#include <optional>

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
    // The de-identifier flow gets only the ui and the starting folder, with no parent widget.
    t.deIdentifier = [](const ToolContext& c) { tools::runDeIdentifier(*c.ui, startIn(c)); };
    t.mappingTool = [](const ToolContext& c) { mappingui::openMappingTool(*c.ui, *c.system, c.parent); };
    // The dictionary works in the folder the program was started in.
    t.dataDictionary = [](const ToolContext& c) { toolsui::openDataDictionary(*c.ui, c.startFolder, c.parent); };
    // The handlers below capture services, context and c by reference, and those objects live in
    // this call's frame. The handlers therefore stay usable only while startViewer runs. services
    // is built from context and screens, so both must be declared before it.
    t.viewer = [](const ToolContext& c, const std::string& path) {
        viewer::qt::QtViewerScreens screens(*c.ui, c.parent);
        print::qt::QtPrintScreens printScreens(c.parent);
        viewer::ViewContext context{*c.ui, *c.system, printScreens, ""};
        viewer::ViewerServices services{context, screens, {}, {}};
        // Each view kind maps to its own dialog opener. The lambda passed in lets the dialog open
        // the segment view of the same table and file.
        services.views[viewer::ViewKind::ClaimListing] = [&services, &context, &c](const viewer::ViewRequest& r) {
            viewer::qt::openClaimListing(
                r, context, [&] { viewer::openSegmentView(services, r.table, r.fileName); }, c.parent);
        };
        // The batch dialog's "Listing"; an 835's values join through the remittance fields.
        services.listing = [&context, &c](const viewer::SegmentTable& table, const std::string& setType) {
            // Only set types that begin with 835 get a remittance source; other types pass
            // nullptr. For example, "835" or "835X221" wraps the table, while "837P" does not.
            std::optional<sets::RemitPrintSource> remit;
            if (base::prefixTest(setType, "835"))
                remit.emplace(table);
            sets::qt::openPrintFieldSelect(context, table, setType, remit ? &*remit : nullptr, "", c.parent);
        };
        services.views[viewer::ViewKind::ClaimStatus] = [&services, &context, &c](const viewer::ViewRequest& r) {
            sets::qt::openClaimStatus(
                r, context, [&] { viewer::openSegmentView(services, r.table, r.fileName); }, c.parent);
        };
        services.views[viewer::ViewKind::Eligibility] = [&services, &context, &c](const viewer::ViewRequest& r) {
            sets::qt::openEligibility(
                r, context, [&] { viewer::openSegmentView(services, r.table, r.fileName); }, c.parent);
        };
        services.views[viewer::ViewKind::Remittance] = [&services, &context, &c](const viewer::ViewRequest& r) {
            sets::qt::RemittanceReports reports;
            // The report opens itself when written; its "Complete" line has no one to show it to.
            reports.format = [&context](const viewer::ViewRequest& request) {
                // The print context gets the folder of the viewed file, such as "/data/in" for
                // "/data/in/day.835". The report's return value is discarded.
                print::PrintContext ctx =
                    context.printContext(std::filesystem::path(request.fileName).parent_path().string());
                (void)sets::formatReport(ctx, request.table);
            };
            reports.listing = [&context, &c](const viewer::ViewRequest& request) {
                // Unlike services.listing, this path always wraps the table as a remittance
                // source, with no check of the set type.
                const sets::RemitPrintSource remit(request.table);
                sets::qt::openPrintFieldSelect(context, request.table, request.setType, &remit, "", c.parent);
            };
            sets::qt::openRemittance(
                r, context, [&] { viewer::openSegmentView(services, r.table, r.fileName); }, reports, c.parent);
        };
        services.views[viewer::ViewKind::Acknowledgement] = [&services, &context, &c](const viewer::ViewRequest& r) {
            sets::qt::openAcknowledgement(
                r, context, [&] { viewer::openSegmentView(services, r.table, r.fileName); }, c.parent);
        };
        services.views[viewer::ViewKind::TextReport] = [&services, &context, &c](const viewer::ViewRequest& r) {
            sets::qt::openTextMessage(
                r, context, [&] { viewer::openSegmentView(services, r.table, r.fileName); }, c.parent);
        };
        // The start folder follows the same rule as startIn: the program location, or the start
        // folder when the location is empty.
        viewer::startViewer(services, c.programLocation.empty() ? c.startFolder : c.programLocation, path);
    };
    t.xmlViewer = [](const ToolContext& c, const std::string& path) {
        XmlViewer v(path, "XML Viewer", c.parent);
        // An unreadable file gets a message and no dialog.
        if (!v.loaded()) {
            c.ui->message("XML Viewer", path + " could not be read.");
            return;
        }
        v.exec();
    };
    // The examples and projects windows run the parser with its dialog first, the CSV viewer
    // and the X12 Viewer as the menu opens it.
    auto exampleServices = [viewer = t.viewer](const ToolContext& c) {
        tools::ExampleServices s;
        s.ui = c.ui;
        s.system = c.system;
        // The example server is read from the program-wide settings each time a window builds its
        // services.
        s.server = app::programSettings().exampleServer;
        // Captures the context by value because this hook is stored in the returned services and
        // outlives this call's frame.
        s.runParser = [c](const parser::RunParameters& p) {
            // A new parser dialog is made for each run, and services.dialog points at it only for
            // the duration of this call.
            parserui::QtParserDialog dialog(p.programLocation, *c.ui, c.parent);
            parser::RunServices services = app::standardRunServices(*c.ui);
            services.dialog = &dialog;
            // A parse log that could not be written is the only outcome reported here; the rest of
            // the result is dropped.
            if (const parser::RunResult r = parser::runParser(p, services); !r.parseLogWritten)
                c.ui->message("", "The parse log could not be written: " + r.parseLogPath);
        };
        s.viewCsv = [c](const std::string& path) { toolsui::viewCsvFile(*c.ui, path, startIn(c), c.parent); };
        s.viewX12 = [c, viewer](const std::string& path) {
            if (viewer)
                viewer(c, path);
        };
        return s;
    };
    t.examples = [exampleServices](const ToolContext& c) { toolsui::openExamples(exampleServices(c), c.parent); };
    t.projects = [exampleServices](const ToolContext& c) { toolsui::openProjects(exampleServices(c), c.parent); };
    return t;
}

} // namespace appui

/*
 * Runs one viewer session. It picks and checks the file, loads it into a segment table, lets the
 * user narrow it to a batch (ISA) and then to a set (ST), and hands each chosen table to dispatch.
 * dispatch asks the catalogue which view kind the set type opens and calls that entry of
 * ViewerServices::views, or falls back to the segment view. batchList and setList build the dialog
 * lines that choose() shows, and choose() turns the zero-based pick into a one-based extract.
 * ViewerServices carries the UI context, the screens and the per-kind views that every step
 * shares.
 */
#include "viewer/viewer_run.h"

#include "base/file_io.h"
#include "base/settings.h"
#include "platform/system.h"
#include "platform/ui.h"
#include "print/print_lines.h"
#include "table/loop_tree.h"
#include "viewer/segment_dump.h"
#include "viewer/segment_view.h"

#include <algorithm>
#include <filesystem>

namespace viewer {

ViewKind viewForSetType(std::string_view t)
{
    // The catalogue gives a row pointer; no row for the set type means the plain segment view.
    const kinds::KindRow* k = kinds::viewedKind(t);
    return k ? k->view : ViewKind::SegmentView;
}

SelectionList batchList(const SegmentTable& table)
{
    SelectionList list{"Select Interchange Control Batch (ISA)", "Batches", {}, "Select Batch", true};
    // Rows are numbered from 1 and show the ISA's set type, control number and guide version, two
    // blanks apart, e.g. "2 <type>  <control>  <version>" for the second interchange.
    const std::size_t n = countRows(table, "ISA");
    for (std::size_t k = 1; k <= n; ++k)
        list.lines.push_back(std::to_string(k) + " " + envelopeValue(table, k, EnvelopeField::SetType, "ISA") + "  " +
                             envelopeValue(table, k, EnvelopeField::InterchangeControl, "ISA") + "  " + envelopeValue(table, k, EnvelopeField::GuideVersion, "ISA"));
    // A table with no ISA rows still gets one "Error" line, so the dialog never opens empty.
    if (list.lines.empty())
        list.lines.push_back("Error");
    return list;
}

SelectionList setList(const SegmentTable& table)
{
    SelectionList list{"Select Transaction Set (ST)", "Batch Sets", {}, "Select Set", false};
    const std::size_t n = countRows(table, "ST");
    // Set rows are built the same way from the ST rows: set type, guide version and submitter
    // name.
    for (std::size_t k = 1; k <= n; ++k)
        list.lines.push_back(std::to_string(k) + " " + envelopeValue(table, k, EnvelopeField::SetType, "ST") + "  " +
                             envelopeValue(table, k, EnvelopeField::GuideVersion, "ST") + "  " + envelopeValue(table, k, EnvelopeField::SubmitterName, "ST"));
    if (list.lines.empty())
        list.lines.push_back("Error");
    return list;
}

void openSegmentView(ViewerServices& services, const SegmentTable& table, const std::string& fileName)
{
    SegmentView view(table, fileName);
    services.screens.segmentView(view, [&] {
        // The dump print runs only when the view asks for it, and its print context is rooted at
        // the folder that holds the file.
        print::PrintContext ctx = services.context.printContext(std::filesystem::path(fileName).parent_path().string());
        printSegmentDump(ctx, fileName, &table);
    });
}

namespace {

// A chosen table, or nothing for "Exit".
std::optional<SegmentTable> choose(ViewerServices& s, const SegmentTable& table, bool batch,
                                   const std::string& fileName)
{
    const SelectionList list = batch ? batchList(table) : setList(table);
    auto viewData = [&] { openSegmentView(s, table, fileName); };
    // Without a print field listing there is nothing behind "Listing": the dialog shows the
    // button disabled rather than one that does nothing.
    std::function<void()> listing;
    if (s.listing)
        listing = [&] { s.listing(table, envelopeValue(table, 1, EnvelopeField::SetType, "ISA")); };
    auto picked = s.screens.selectFromList(list, viewData, listing);
    // An empty result means Exit was chosen.
    if (!picked)
        return std::nullopt;
    // picked is the zero-based row, but extractBatch and extractSet count from 1, hence the +1.
    return batch ? extractBatch(*picked + 1, table) : extractSet(*picked + 1, table);
}

void dispatch(ViewerServices& s, const SegmentTable& table, const std::string& fileName)
{
    // The out-of-order notice comes before the view opens, and only when the loop tree reports
    // one.
    if (const std::string notice = table::outOfOrderNotice(table.loopTree()); !notice.empty())
        s.context.ui.message("Information", notice);
    const ViewRequest request = makeViewRequest(table, fileName);
    const ViewKind kind = viewForSetType(request.setType);
    auto it = s.views.find(kind);
    // An entry that exists but holds an empty function also falls back to the segment view.
    if (it != s.views.end() && it->second)
        it->second(request);
    else
        openSegmentView(s, table, fileName);
}

} // namespace

void startViewer(ViewerServices& s, const std::string& defaultFolder, const std::string& fileName)
{
    std::error_code ec;
    std::string path = fileName;
    // A missing name or a path that does not exist opens the chooser, filtered by the extension
    // mask from the settings.
    if (path.empty() || !std::filesystem::exists(path, ec)) {
        auto chosen = s.context.ui.openFile("Select X12 File", defaultFolder, fileFilterForMask(base::viewerFileExtension(s.context.settingsFolder)));
        if (!chosen || chosen->empty())
            return;
        path = *chosen;
        if (!std::filesystem::exists(path, ec))
            return;
    }

    // Only the first 16 bytes decide whether the file starts with ISA and whether its element
    // separator is a blank.
    const std::string head = base::readFileHead(path, 16);
    std::size_t isaOffset = 0;
    if (!x12::startsWithIsa(head)) {
        s.context.ui.message("Information", path + " ISA segment is unreadable. This may not be a standard X12 file.");
        if (!s.context.ui.askYesNo(" WARNING : This may not be a standard X12 file.",
                           "Do you wish to Continue to try and read this file?", false))
            return;
        // If the editor does not open, loading goes on as if No had been answered.
        if (s.context.ui.askYesNo(" Load Non Standard file into Notepad.", "Do you wish to use Notepad?", false) &&
            s.context.system.openInEditor(path))
            return;
        // A file with no ISA at all is shown from its first byte.
        isaOffset = interchangeStart(path).value_or(0);
    } else if (x12::missingDelimiter(head)) {
        s.context.ui.message("Information", "DIZOD file warning error. File is missing delimiters.");
    }

    LoadedFile loaded = loadFile(path, s.context.ui, true, isaOffset);
    if (loaded.table.empty())
        return;
    SegmentTable whole = std::move(loaded.table);

    const std::size_t interchanges = countRows(whole, "ISA");
    // Answering No merges the sets of a single-interchange file into one table; Yes keeps them
    // apart for the set dialog.
    if (interchanges == 1 && countRows(whole, "ST") > 1 &&
        !s.context.ui.askYesNo(" Multiple Set Batch File.", "Would you like to see the individual batchs?", true))
        whole = mergeSets(whole);

    // passI and passS bound how often each dialog appears. passS counts across the whole run and
    // is compared with the current batch's set count, so one interchange with 3 sets allows 3 set
    // dialogs, and the fourth pass returns.
    std::size_t passI = 0, passS = 0;
    bool selected = true;
    // The loop repeats only after a pick; a single interchange with a single set is dispatched
    // once and the loop ends.
    while (selected) {
        selected = false;
        SegmentTable current;
        if (interchanges > 1) {
            if (++passI > interchanges)
                return;
            auto batch = choose(s, whole, true, path);
            if (!batch)
                return;
            current = std::move(*batch);
            selected = true;
        } else {
            current = whole;
        }
        const std::size_t sets = countRows(current, "ST");
        if (sets > 1) {
            if (++passS > sets)
                return;
            // "Exit" here shows nothing and moves on to the next batch, if a batch was chosen.
            auto set = choose(s, current, false, path);
            if (set) {
                current = std::move(*set);
                selected = true;
            } else {
                current = SegmentTable();
            }
        }
        if (!current.empty())
            dispatch(s, current, path);
    }
}

// E.g. "*.X12" gives "X12 files (*.X12 *.x12)"; "*.*" has no letters to lower, so it is listed
// once.
std::string fileFilterForMask(const std::string& mask)
{
    std::string lower = mask;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == mask)
        return "X12 files (" + mask + ")";
    return "X12 files (" + mask + " " + lower + ")";
}

} // namespace viewer

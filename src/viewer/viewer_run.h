#pragma once
// A viewer run: the file choice and checks, the load, batch and set selection, and the
// hand-over to the view of the set's type.

#include "viewer/screens.h"
#include "viewer/segment_table.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {
class Ui;
class System;
} // namespace platform

namespace print {
class PrintScreens;
}

namespace viewer {

enum class ViewKind { ClaimListing, Remittance, Acknowledgement, TextReport, ClaimStatus, Eligibility, SegmentView };

// The view for a set type (ST01), by the system's prefix comparison.
ViewKind viewForSetType(std::string_view setType);

// What a view is handed.
struct ViewRequest {
    const SegmentTable& table;
    std::string setType;
    std::string version;
    std::vector<std::size_t> itemIndex;
    std::string fileName;
};

struct ViewerServices {
    platform::Ui& ui;
    platform::System& system;
    ViewerScreens& screens;
    print::PrintScreens& printScreens;
    // Views of particular set types; a kind without an entry opens the segment view.
    std::map<ViewKind, std::function<void(const ViewRequest&)>> views;
    // The print field dialog of the batch dialog's "Listing" (table, set type); none: no action.
    std::function<void(const SegmentTable&, const std::string&)> listing;
    // The folder whose "qz.ini" the run reads ("" = the current folder).
    std::string settingsFolder;
};

// Start viewer: returns when the last dialog closes. fileName may be empty.
void startViewer(ViewerServices& services, const std::string& defaultFolder, const std::string& fileName);

// The chooser filter for a SETEXTENSION mask. The mask comes upper-cased from the settings
// file; names on this system are case-sensitive, so the lower-case form is offered too.
std::string fileFilterForMask(const std::string& mask);

// The two selection lists of a table.
SelectionList batchList(const SegmentTable& table);
SelectionList setList(const SegmentTable& table);

// The segment view of a table, with its dump print.
void openSegmentView(ViewerServices& services, const SegmentTable& table, const std::string& fileName);

} // namespace viewer

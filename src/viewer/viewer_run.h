#pragma once
// A viewer run: the file choice and checks, the load, batch and set selection, and the
// hand-over to the view of the set's type.

#include "viewer/screens.h"
#include "table/segment_table.h"
#include "viewer/view_context.h"
#include "viewer/view_registry.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace viewer {

// The view for a set type (ST01): the view of the kind the catalogue finds for it by the
// system's prefix comparison, the segment view when none.
ViewKind viewForSetType(std::string_view setType);

struct ViewerServices {
    ViewContext& context;
    ViewerScreens& screens;
    // Views of particular set types; a kind without an entry opens the segment view.
    std::map<ViewKind, std::function<void(const ViewRequest&)>> views;
    // The print field dialog of the batch dialog's "Listing" (table, set type); none: no action.
    std::function<void(const SegmentTable&, const std::string&)> listing;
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

/*
 * Implements the viewer's screens as modal Qt dialogs on parent_. Each call builds its dialog,
 * runs it to completion and returns what it recorded.
 */
#include "viewer/ui/qt_viewer_screens.h"

#include "viewer/ui/segment_view_dialog.h"
#include "viewer/ui/selection_dialog.h"

namespace viewer::qt {

std::optional<std::size_t> QtViewerScreens::selectFromList(const SelectionList& list,
                                                           const std::function<void()>& viewData,
                                                           const std::function<void()>& listing)
{
    SelectionDialog dialog(list, viewData, listing, parent_);
    dialog.exec();
    // No value when the list was closed without a choice.
    return dialog.choice();
}

void QtViewerScreens::segmentView(viewer::SegmentView& view, const std::function<void()>& print)
{
    SegmentViewDialog dialog(view, ui_, print, parent_);
    dialog.exec();
}

} // namespace viewer::qt

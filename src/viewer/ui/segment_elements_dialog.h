#pragma once
// The segment element dialog of a row ("<ID> Segment "), with its element value dialog
// behind "Select".

#include "viewer/segment_view.h"

#include <cstddef>

class QWidget;

namespace viewer::qt {

void showSegmentElements(const viewer::SegmentView& view, std::size_t row, QWidget* parent);

} // namespace viewer::qt

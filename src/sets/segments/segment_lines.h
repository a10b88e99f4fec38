#pragma once
// How one row of a segment table reads in the segment view's five views, and the segment
// element dialog's lines.

#include "table/segment_table.h"

#include <string>
#include <vector>

namespace viewer {

// Column headings of views 1 to 5.
const std::string& segmentViewHeading(int view);

// Row r (0-based) in view 1 to 5. The segment text is shown from its ID on: line breaks
// that followed the previous terminator would otherwise break the line.
std::string segmentLine(const SegmentTable& table, std::size_t r, int view);

// Title of the segment element dialog: the ID followed by " Segment ".
std::string segmentElementTitle(const SegmentTable& table, std::size_t r);
// Its "Line Data": elements 1 to the last.
std::vector<std::string> segmentElementLines(const SegmentTable& table, std::size_t r);
// The element value dialog's title for element n.
std::string elementValueTitle(const SegmentTable& table, std::size_t r, std::size_t n);

} // namespace viewer

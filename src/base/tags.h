#pragma once
// Small helpers for texts made of <TAG>value</TAG> elements. Tag names compare without
// regard to case; contents keep theirs.

#include <string>
#include <string_view>
#include <vector>

namespace base {

// The contents of every element of that tag, joined in order.
std::string tagValue(std::string_view text, std::string_view tag);
// The content of the n-th element (from 1). With fewer elements: the text collected in an
// element opened after the last closing tag and never closed (usually empty).
std::string nthTagValue(std::string_view text, std::string_view tag, long n);
// The contents of every closed element of that tag, in order: one pass where a caller would
// otherwise ask nthTagValue for each n.
std::vector<std::string> tagValues(std::string_view text, std::string_view tag);
// How many closing tags of that tag the text holds.
long tagCount(std::string_view text, std::string_view tag);
// "<TAG>value</TAG>" with the tag upper-cased.
std::string wrapTag(std::string_view value, std::string_view tag);

} // namespace base

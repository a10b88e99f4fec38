#pragma once
// "x12parser --print VIEW FILE [ITEM] [--batch K] [--set K]": a view's lines on stdout,
// byte for byte what its "Send to: File" writes, for scripts and for tests that compare a
// view's lines with the segments they name.

#include "table/segment_table.h"

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>

namespace platform {
class Ui;
}

namespace viewer {

struct PrintViewRequest {
    std::string view;
    std::string file;
    std::optional<std::size_t> item;  // from 1
    std::optional<std::size_t> batch; // interchange, from 1
    std::optional<std::size_t> set;   // transaction set, from 1 (of the batch when one is given)
    std::string settings;             // --ini FILE; "" = "qz.ini" of the current folder
};

// Loads the file as the viewer does and writes the view's lines joined with CR LF, none after
// the last. Without batch and set, a file with one interchange and several sets is seen
// merged, as when the person declines to see the sets one by one; a file of several
// interchanges is seen whole. Returns the exit status: 0 when written, 1 when not, with the
// reason told through ui.
int printView(const PrintViewRequest& request, std::ostream& out, platform::Ui& ui);


} // namespace viewer

#pragma once
// What "x12parser --print" writes for a request, with its exit status and the messages it
// gave, and the printed text cut back into its lines.

#include "support/fake_ui.h"
#include "viewer/print_view.h"

#include <sstream>
#include <string>
#include <vector>

namespace x12test {

struct Printed {
    int status;
    std::string out;
    std::vector<std::string> messages;
};

inline Printed printed(const viewer::PrintViewRequest& r)
{
    FakeUi ui;
    std::ostringstream out;
    const int status = viewer::printView(r, out, ui);
    return {status, out.str(), ui.messages()};
}

// Lines joined with CR LF, none after the last: the last line is whatever follows the last CR LF.
inline std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
        lines.push_back(text.substr(from, at - from));
    lines.push_back(text.substr(from));
    return lines;
}

} // namespace x12test

#pragma once
// Scripted "Send to:" / "Select Format" screens: destinations queued in order (an exhausted
// queue is Cancel), every wait text and previewed document recorded.

#include "print/page_document.h"
#include "print/print_lines.h"

#include <deque>
#include <string>
#include <vector>

namespace x12test {

class ScriptedPrintScreens : public print::PrintScreens {
public:
    std::deque<print::Destination> destinations;
    bool ready = true; // what printerReady answers
    std::vector<std::string> waits;
    std::vector<print::PageDocument> previews;

    print::Destination sendTo() override
    {
        if (destinations.empty())
            return print::Destination::Cancel;
        print::Destination d = destinations.front();
        destinations.pop_front();
        return d;
    }
    std::string selectFormat() override { return ""; }
    bool printerReady() override { return ready; }
    void showWait(const std::string& text, int) override { waits.push_back(text); }
    void preview(const print::PageDocument& document) override { previews.push_back(document); }
};

// A machine without a printer where every "Send to:" is cancelled.
class NoPrinter : public ScriptedPrintScreens {
public:
    NoPrinter() { ready = false; }
};

} // namespace x12test

// Fuzz target: the 277 claim status view and the 270/271 eligibility view over an arbitrary
// interchange: the loop tree of the load, item starts and scopes, every field by name, the listings (plain and with
// configured columns), the details, the configured screen, and the --print lines. The first
// byte picks the item, the set type the eligibility view is told and a service-line
// suffix; the rest is the file. Built with libFuzzer when clang is used; otherwise a replay
// program that runs every file named on its command line.

#include "sets/eligibility/elig_view.h"
#include "sets/status/status_view.h"
#include "table/loop_tree.h"
#include "table/segment_table.h"
#include "viewer/view_registry.h"
#include "x12/reader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const x12::DelimiterReading d = x12::detectDelimiters(bytes);
    const viewer::SegmentTable table = viewer::loadSegmentTable(
        bytes, d.delimiters, {x12::containsIsa(bytes) ? x12::locateIsa(bytes) : 0, nullptr, ""});
    const std::size_t item = 1 + mode % 3;
    // The views read every item through the tree of the load; a merged view through the same.
    (void)table.loopTree().notes();
    const viewer::SegmentTable merged = viewer::mergeSets(table);
    (void)sets::statusListing(sets::StatusView(merged), {});
    (void)sets::eligibilityDetail(sets::EligibilityView(merged, "271"), item);

    const sets::StatusView status(table);
    (void)sets::statusListing(status, {});
    (void)sets::statusListing(status, {{"SUBLNAME", 3}, {"CLAIMTOTALAMOUNT", 0}, {"SERVICELINECODE2", 1}});
    (void)sets::statusDetail(status, item);
    (void)sets::statusScreen(status, item,
                             {{"PAYER", 5, 1, 3, false}, {"CLAIMSTATUS2", 40, 1, 1, false}, {"T", 60, 60, 200, true}});
    const char* suffixes[] = {"", "1", "2", "0", "99999999999"};
    for (std::string_view name : {"PAYER", "CLAIMSTATUS1", "CLAIMSTATUS3", "SERVICELINEAMT", "SERVICELINEPAYAMT",
                                  "SERVICELINEREVENUECODE", "DATERECEIVED", "PATZIP"})
        (void)status.field(item, std::string(name) + suffixes[(mode >> 2) % 5]);

    const sets::EligibilityView eligibility(table, mode & 0x80 ? "271" : "270");
    (void)sets::eligibilityListing(eligibility);
    (void)sets::eligibilityDetail(eligibility, item);
    for (std::string_view name : {"INFORMATIONRECEIVERIDTYPEDESC", "SUBADDIDCODEDESC", "INQUIRYDESC", "DEPID"})
        (void)eligibility.field(item, name);
    (void)eligibility.benefit(item, 1 + (mode >> 4) % 4, "SERVICETYPE");

    // The command line's path: the request the viewer builds, the registered views.
    const viewer::ViewRequest request = viewer::makeViewRequest(table, "fuzz.x12");
    for (std::string_view view : {"status-listing", "status-detail", "elig-listing", "elig-detail"})
        if (const viewer::ViewRegistration* v = viewer::findView(view))
            (void)v->lines(request, item);
    return 0;
}

#ifndef X12_LIBFUZZER
#include "replay_main.h"
#endif

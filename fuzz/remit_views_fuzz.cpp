// Fuzz target: the loop tree, the 835 field dictionary, the remittance listing, both detail
// layouts, the EOB, the single-claim extraction, the print field listing and the report rows
// over an arbitrary interchange, its claims numbered as a view request numbers them. The first byte picks
// the claim, whether the sets are merged, and the field-name suffixes; the rest is the file.
// Every extraction that succeeds must read back as one interchange whose SE counts its set.
// Built with libFuzzer when clang is used; otherwise a replay program that runs every file
// named on its command line.

#include "sets/print_fields.h"
#include "sets/remittance/format_report.h"
#include "sets/remittance/remit_extract.h"
#include "sets/remittance/remit_print_source.h"
#include "sets/remittance/remit_fields.h"
#include "sets/remittance/remit_view.h"
#include "sets/view_request.h"
#include "table/loop_tree.h"
#include "table/segment_table.h"
#include "x12/reader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr const char* kRemittanceNames[] = {
    "SETCONTROLNUMBER", "TRANSHANDCODE", "TRANSTOTALPAYAMT", "TRANSDATE", "RECEIVERID", "PAYERADDRESS1",
    "PAYERZIPCODE",     "PAYEEIDQUAL",   "PAYEEADIDQUAL",    "PAYEEADID", "PROVADJREFID", "PROVADJPERIOD",
    "PROVADJREASONCODE", "PROVADJREASONIDB", "PROVADJAMTF", "PROVADJAMT"};
constexpr const char* kClaimNames[] = {
    "CLAIMSTATUS", "FILINDDESC", "PRIMARYCLAIMPATCTL", "TERTIARYDRGQTY", "CLMADJGRPDESC", "CLMADJCODE", "XCLMADJAMT",
    "XCLMADJQTY",  "PATIDQUAL",  "SERVICEPROVIDERIDQUAL", "CLAIMSUPPLEMENTALAMTAU", "MOAMIATYPE", "MIACAPEXCPAMT",
    "MOAREMARK"};
constexpr const char* kLineNames[] = {"PROCEDURE",     "PROCEDUREDESCRIPTION", "PROCDEDUCTAMT", "PROCCOPAYAMT",
                                      "PROCADJGRPCODE", "PROCADJCODE",          "PROCADJQTY",    "XPROCADJAMT",
                                      "XPROCADJQTY",   "DATEOFSERVICE",        "PROCCOADJAMT"};
constexpr const char* kSuffixes[] = {"", "1", "2", "0", "7", "1.2", "2.1.6", "1.1.18", "9.9.99", "1..", ".3", "A1"};

void checkExtraction(const std::string& text, const x12::Delimiters& d)
{
    const viewer::SegmentTable t = viewer::loadSegmentTable(text, d);
    std::size_t isa = 0, st = 0, se = 0;
    for (std::size_t r = 0; r < t.size(); ++r) {
        const std::string_view id = t.id(r);
        isa += id == "ISA";
        if (id == "ST")
            st = r, ++se;
        if (id == "SE" && t.element(r, 1) != std::to_string(r - st + 1))
            __builtin_trap();
    }
    if (isa != 1 || se != 1 || t.size() < 6 || t.id(0) != "ISA" || t.id(t.size() - 1) != "IEA")
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const x12::DelimiterReading d = x12::detectDelimiters(bytes);
    viewer::SegmentTable table =
        viewer::loadSegmentTable(bytes, d.delimiters, {x12::containsIsa(bytes) ? x12::locateIsa(bytes) : 0, nullptr, ""});
    if (mode & 0x80)
        table = viewer::mergeSets(table);
    // Every row of the load sits inside the loop the tree gives it.
    const table::LoopTree& tree = table.loopTree();
    const viewer::SegmentTable load = table.loadedTable();
    for (std::size_t r = 0; r < load.size(); ++r) {
        const std::uint32_t n = tree.loopOf(r);
        if (n != table::kNoLoop && (tree.node(n).first > r || tree.node(n).end <= r))
            __builtin_trap();
    }
    const std::vector<std::size_t> index = (mode & 0x40) ? viewer::makeViewRequest(table, "").itemIndex
                                                         : viewer::buildItemIndex(table, viewer::ItemField::Set);
    const sets::RemitFields fields(table, index);
    const sets::RemittanceListing listing = sets::buildRemittanceListing(fields);
    const std::size_t claims = fields.claimCount();
    if (listing.rows.size() != claims)
        __builtin_trap();
    (void)sets::buildRemittanceListing(table);
    (void)sets::reportRows(table);
    const sets::RemitPrintSource print(table);
    (void)sets::remitListingLines(sets::availableFields("835"), {"CLAIMPATCTL", "PROCBILLEDAMT", "TRACEREFID"}, print);
    for (std::size_t claim : {std::size_t(1 + mode % 4), index.size(), claims + 1}) {
        (void)sets::remittanceDetailLines(fields, claim, sets::RemitLayout::Detail);
        (void)sets::remittanceDetailLines(fields, claim, sets::RemitLayout::FieldDump);
        (void)sets::eobLines(fields, claim);
        const sets::ClaimExtraction x = sets::extractClaim(fields, claim);
        if (x.ok())
            checkExtraction(x.text, table.delimiters());
        else if (!x.text.empty())
            __builtin_trap();
    }
    const char* suffix = kSuffixes[(mode >> 2) % (sizeof kSuffixes / sizeof *kSuffixes)];
    for (const char* n : kRemittanceNames) {
        (void)fields.remittanceField(std::string(n) + suffix);
        (void)fields.remittanceField(claims, std::string(n) + suffix);
    }
    for (const char* n : kClaimNames)
        (void)fields.claimField(1 + mode % 3, std::string(n) + suffix);
    for (const char* n : kLineNames)
        (void)fields.serviceLineField(1 + mode % 3, 1 + (mode >> 4) % 3, std::string(n) + suffix);
    return 0;
}

#ifndef X12_LIBFUZZER
#include "replay_main.h"
#endif

// "Load 997/999" on a large generated 837P: a 999 naming errors in every set (two segment
// errors, one with an element error, per set) is read, attached to the claim rows, and the
// listing rebuilt in its error form. Goals: the cross-check in under the load time, the error
// listing in under twice the load time (as the plain listing).
// Usage: bench_ack_cross_check [megabytes=100] [path]

#include "support/x12_source.h"

#include "platform/ui.h"
#include "sets/acknowledgements/ack_cross_check.h"
#include "sets/acknowledgements/ack_view.h"
#include "sets/claims/claim_listing.h"
#include "table/segment_table.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

// Returns the seconds elapsed on the steady clock since start; each timed step below resets start
// just before its work.
double since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A 999 for every set of the table: positions 10 and 40 of each set in error.
std::size_t writeAcknowledgement(const std::string& path, const viewer::SegmentTable& claims)
{
    std::ofstream out(path, std::ios::binary);
    // AK1 carries the group control number taken from the claim table, so the 999 answers the
    // group that was just loaded.
    out << "ISA*00*          *00*          *ZZ*BENCHRECEIVER  *ZZ*BENCHSENDER    *240101*1200*^*00501*000000002*0*P*:~"
        << "GS*FA*BENCHRECEIVER*BENCHSENDER*20240101*1200*2*X*005010X231A1~ST*999*0001*005010X231A1~"
        << "AK1*HC*" << sets::groupControlNumber(claims) << "*005010X222A1~";
    // Counts ST rows. Each set gets one AK2 block, and the final count fills AK9 and the SE
    // segment count.
    std::size_t setCount = 0;
    for (std::size_t r = 0; r < claims.size(); ++r) {
        if (claims.id(r) != "ST")
            continue;
        ++setCount;
        // Rows r+9 and r+39 are set positions 10 and 40, counting ST as position 1. Past the end
        // of the table idAt answers "SE" instead of reading out of range.
        auto idAt = [&](std::size_t row) { return row < claims.size() ? claims.id(row) : std::string_view("SE"); };
        // Each set gets six segments: AK2 (with the set's ST02 control number), an IK3 with its
        // IK4 and CTX, a second IK3, and IK5.
        out << "AK2*837*" << claims.element(r, 2) << "~IK3*" << idAt(r + 9) << "*10*2010BA*8~IK4*3*1035*7~"
            << "CTX*CLM01:PCN~IK3*" << idAt(r + 39) << "*40**2~IK5*R*5~";
    }
    // The SE count is 4 for ST, AK1, AK9 and SE itself, plus 6 per set. For example, 3 sets give 4
    // + 18 = 22.
    out << "AK9*R*" << setCount << "*" << setCount << "*0~SE*" << 4 + 6 * setCount << "*0001~GE*1*2~IEA*1*000000002~";
    return setCount;
}

} // namespace

int main(int argc, char** argv)
{
    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100;
    const std::string path =
        argc > 2 ? argv[2] : (std::filesystem::temp_directory_path() / "bench_ack_cross_check.x12").string();
    const std::string ackPath = path + ".999";
    // The size target is decimal (megabytes times 1,000,000). The returned byte count is printed
    // as the file size.
    const std::size_t bytes = bench::writeInterchange(path, bench::ClaimKind::Professional837, megabytes * 1000000);

    platform::SilentUi ui;
    auto start = std::chrono::steady_clock::now();
    viewer::LoadedFile loaded = viewer::loadFile(path, ui, false);
    // The load time includes both the file load and the batch item index that the lookup is built
    // on.
    const viewer::ClaimLookup lookup(loaded.table, viewer::buildItemIndex(loaded.table, viewer::ItemField::Batch));
    const double load = since(start);
    // The 999 is written between the timed spans, so writing it counts toward no goal.
    const std::size_t setCount = writeAcknowledgement(ackPath, loaded.table);

    start = std::chrono::steady_clock::now();
    const std::optional<viewer::SegmentTable> ack = sets::readAcknowledgementFile(ackPath, ui);
    // If the 999 could not be read, the sheet counts as zero error lines.
    const std::size_t errorLines = ack ? sets::readAcknowledgement(*ack).errorLines().size() : 0;
    const double readAck = since(start);

    start = std::chrono::steady_clock::now();
    // The copy is made inside the cross-check span, so its cost counts toward the cross-check
    // goal. The annotation is given this copy, not loaded.table.
    viewer::SegmentTable claims = loaded.table;
    // If no 999 was read, a value-initialized CrossCheck stands in so that the error listing below
    // still runs.
    const sets::CrossCheck check = ack ? sets::annotateClaimFile(*ack, claims) : sets::CrossCheck{};
    const double crossCheck = since(start);

    start = std::chrono::steady_clock::now();
    // The error form of the listing is built from the same lookup as the plain listing, together
    // with the per-item status the cross-check produced.
    const viewer::ClaimListing listing = viewer::buildErrorListing(lookup, check.status);
    const double errorListing = since(start);

    std::size_t noted = 0;
    // Counts the listing lines that lack "No Errors Noted", which are the items the error listing
    // marks.
    for (const std::string& line : listing.lines)
        noted += line.find("No Errors Noted") == std::string::npos;
    std::printf("file %.1f MB, %zu sets, %zu items, load %.2f s\n", static_cast<double>(bytes) / 1e6, setCount,
                listing.lines.size(), load);
    std::printf("acknowledgement: %zu segment errors, sheet of %zu error lines read in %.3f s\n", check.segmentErrors,
                errorLines, readAck);
    std::printf("cross-check %.3f s (%.2f x load), error listing %.2f s (%.2f x load), %zu items noted\n", crossCheck,
                crossCheck / load, errorListing, errorListing / load, noted);
    std::printf("peak RSS %.1f MB\n", bench::peakRssMb());
    std::filesystem::remove(path);
    std::filesystem::remove(ackPath);
    // Exits 0 only when the cross-check matched, took less than the load time, and the error
    // listing took under twice the load time.
    return check.matched && crossCheck < load && errorListing < 2 * load ? 0 : 1;
}

// The 835 remittance views over a large generated remittance: one set of about 160,000
// claims in 100 MB. Goals: the listing within twice the viewer's load time; the extraction of
// any claim, the last one included, in under 50 ms after the load (it starts at the item
// index and never walks the file from the top).
// Usage: bench_remit_views [megabytes=100] [path]

#include "support/x12_source.h"

#include "platform/ui.h"
#include "sets/remittance/remit_extract.h"
#include "sets/remittance/remit_view.h"
#include "table/segment_table.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

// Returns the seconds elapsed on the steady clock since start.
double since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One set, claims of about 650 bytes: patient, insured, rendering provider, dates and three
// service lines with their adjustments; provider adjustments at the end.
std::size_t writeRemittance(const std::string& path, std::size_t target)
{
    // The fixed seed makes every run with the same target write the same remittance.
    std::mt19937 rng(7);
    // Yields a decimal string in [lo, hi] inclusive through rng() % (hi − lo + 1). For example,
    // num(10, 28) gives a two-digit day from 10 to 28.
    auto num = [&](int lo, int hi) { return std::to_string(lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1))); };
    const char* last[] = {"SMITH", "JOHNSON", "WILLIAMS", "BROWN", "JONES", "GARCIA", "MILLER", "DAVIS"};
    const char* first[] = {"JAMES", "MARY", "ROBERT", "PATRICIA", "JOHN", "JENNIFER", "MICHAEL", "LINDA"};
    const char* cpt[] = {"99213", "99214", "36415", "80053", "85025", "71046", "93000", "97110"};
    std::ofstream out(path, std::ios::binary);
    std::string buf;
    std::size_t bytes = 0, segments = 0;
    // Appends the segment with "~\n" and counts it. Once the buffer passes 1 MiB it is flushed,
    // and only flushed bytes go into bytes.
    auto seg = [&](const std::string& s) {
        buf += s;
        buf += "~\n";
        ++segments;
        if (buf.size() > (1 << 20)) {
            out << buf;
            bytes += buf.size();
            buf.clear();
        }
    };
    seg("ISA*00*          *00*          *ZZ*BENCHPAYER     *ZZ*BENCHCLINIC    *240101*1200*^*00501*000000001*0*P*:");
    seg("GS*HP*BENCHPAYER*BENCHCLINIC*20240110*1200*1*X*005010X221A1");
    // Holds the segment count before ST, so at SE the value segments − st + 1 counts ST through
    // SE. With st = 2 and 20 segments written, that gives 19.
    const std::size_t st = segments;
    seg("ST*835*0001");
    seg("BPR*I*125000*C*ACH*CCP*01*999999999*DA*123456*1512345678**01*999988880*DA*98765*20240110");
    seg("TRN*1*12345678*1512345678");
    seg("REF*EV*BENCHCLINIC");
    seg("DTM*405*20240110");
    seg("N1*PR*BENCH HEALTH PLAN");
    seg("N3*1 PLAN WAY");
    seg("N4*CAPITAL CITY*ST*12345");
    seg("N1*PE*BENCH CLINIC*XX*1234567893");
    seg("REF*TJ*123456789");
    seg("LX*1");
    std::size_t claims = 0;
    // The loop tests flushed plus buffered bytes against the target, so the last claim and the
    // trailer run past it.
    while (bytes + buf.size() < target) {
        // Claims are numbered from 1. The number forms the PCN claim id, so the n-th claim is
        // PCNn.
        ++claims;
        seg("CLP*PCN" + std::to_string(claims) + "*1*" + num(100, 5000) + "*" + num(50, 4000) + "*" + num(0, 200) +
            "*12*" + num(100000000, 999999999) + "*11*1");
        seg("CAS*CO*45*" + num(5, 200));
        seg("NM1*QC*1*" + std::string(last[rng() % 8]) + "*" + first[rng() % 8] + "*A***MI*W" + num(10000000, 99999999));
        seg("NM1*IL*1*" + std::string(last[rng() % 8]) + "*" + first[rng() % 8] + "****MI*W" + num(10000000, 99999999));
        seg("NM1*82*1*" + std::string(last[rng() % 8]) + "*" + first[rng() % 8] + "****XX*" + num(1000000000, 1999999999));
        seg("MOA***MA130");
        seg("REF*1L*GRP" + num(1000, 9999));
        seg("DTM*232*202401" + num(10, 28));
        seg("DTM*233*202401" + num(10, 28));
        seg("AMT*AU*" + num(100, 5000));
        // Three service lines follow, each with six segments: SVC, DTM, two CAS, AMT and REF.
        for (int l = 0; l < 3; ++l) {
            seg("SVC*HC:" + std::string(cpt[rng() % 8]) + ":25*" + num(50, 900) + "*" + num(20, 800) + "**1");
            seg("DTM*472*202401" + num(10, 28));
            seg("CAS*CO*45*" + num(5, 200));
            seg("CAS*PR*1*" + num(5, 100) + "**2*" + num(1, 50));
            seg("AMT*B6*" + num(20, 800));
            seg("REF*6R*" + num(1000, 9999));
        }
    }
    seg("PLB*1234567893*20241231*WO:ACCT*-25.50*L6:INT*2.25");
    seg("SE*" + std::to_string(segments - st + 1) + "*0001");
    seg("GE*1*1");
    seg("IEA*1*000000001");
    // The final flush writes the trailer. The returned size includes every byte written.
    out << buf;
    bytes += buf.size();
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100;
    const std::string path =
        argc > 2 ? argv[2] : (std::filesystem::temp_directory_path() / "bench_remit_views.835").string();
    // The file is rewritten on every run, unlike the benches that reuse a large enough file.
    const std::size_t bytes = writeRemittance(path, megabytes * 1000000);
    const double mb = static_cast<double>(bytes) / 1e6;

    platform::SilentUi ui;
    auto start = std::chrono::steady_clock::now();
    viewer::LoadedFile loaded = viewer::loadFile(path, ui, false);
    // The item index is built by ItemField::Set, and its cost counts in the load time.
    std::vector<std::size_t> index = viewer::buildItemIndex(loaded.table, viewer::ItemField::Set);
    const double load = since(start);

    start = std::chrono::steady_clock::now();
    const sets::RemittanceListing listing = sets::buildRemittanceListing(loaded.table);
    const double list = since(start);
    // The claim count is the number of rows in the listing, and it also gives the number of the
    // last claim.
    const std::size_t claims = listing.rows.size();

    // The extraction as "Create 835" and --print extract run it: a fresh field lookup, then the cut.
    double worst = 0;
    std::size_t lastBytes = 0;
    // The last claim is extracted both first and last, so the worst time covers it before and
    // after the others. Each pass builds a fresh RemitFields inside its timed span.
    for (std::size_t claim : {claims, std::size_t(1), claims / 2, claims}) {
        start = std::chrono::steady_clock::now();
        const sets::RemitFields fields(loaded.table, index);
        const sets::ClaimExtraction x = sets::extractClaim(fields, claim);
        const double t = since(start);
        std::printf("extraction of claim %zu: %.2f ms\n", claim, t * 1000);
        worst = std::max(worst, t);
        // Any failed extraction prints its problem and ends the run with status 1.
        if (!x.ok()) {
            std::printf("extraction of claim %zu failed: %s\n", claim, x.problem.c_str());
            return 1;
        }
        // Keeps the size of the most recent extraction; after the loop this is the last claim's.
        lastBytes = x.text.size();
    }
    start = std::chrono::steady_clock::now();
    // A fresh lookup is timed together with the detail and EOB lines of the last claim. This time
    // is printed but is not part of either goal.
    const sets::RemitFields fields(loaded.table, index);
    const std::size_t detail = sets::remittanceDetailLines(fields, claims, sets::RemitLayout::Detail).size() +
                               sets::eobLines(fields, claims).size();
    const double lastDetail = since(start);

    std::printf("file %.1f MB, %zu claims, %zu segments\n", mb, claims, loaded.table.size());
    std::printf("load + item index %.2f s (%.0f MB/s)\n", load, mb / load);
    std::printf("listing %.2f s (%.0f MB/s, %.2f x load)\n", list, mb / list, list / load);
    std::printf("extraction: worst %.2f ms over the last, first, middle and last claim (%zu bytes)\n", worst * 1000,
                lastBytes);
    std::printf("detail + EOB of the last claim with a fresh lookup: %.2f ms (%zu lines)\n", lastDetail * 1000, detail);
    std::printf("peak RSS %.1f MB\n", bench::peakRssMb());
    std::printf("%s\n%s\n", listing.summary[0].c_str(), listing.summary[1].c_str());
    std::filesystem::remove(path);
    // Exits 0 only when the listing took under twice the load time and every extraction took under
    // 50 ms.
    return list < 2 * load && worst < 0.050 ? 0 : 1;
}

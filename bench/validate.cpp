// The checker over large generated 837P, 837I and 835 files, beside a bare segment split of
// the same file. Prints MB/s, the ratio to the split (goal: at least 0.2), the findings and
// the peak RSS (goal: under the file size plus 64 MB).
//
//   bench_validate [megabytes=100] [work folder=/tmp/x12bench]

#include "support/x12_source.h"
#include "validate/checker.h"
#include "x12/mapped_file.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    // Sizes are in decimal megabytes, and a non-numeric first argument makes stoul throw.
    const std::size_t mb = argc > 1 ? std::stoul(argv[1]) : 100;
    const std::string work = argc > 2 ? argv[2] : "/tmp/x12bench";
    fs::create_directories(work);
    using clock = std::chrono::steady_clock;
    const struct {
        const char* name;
        const char* file;
        bench::ClaimKind kind;
    } kinds[] = {{"837P", "claims837p.x12", bench::ClaimKind::Professional837},
                 {"837I", "claims837i.x12", bench::ClaimKind::Institutional837},
                 {"835", "remit835.x12", bench::ClaimKind::Remittance835}};
    for (const auto& k : kinds) {
        const std::string source = work + "/" + k.file;
        // An existing file of at least mb × 1,000,000 bytes is reused, so the rates below use its
        // actual size rather than the requested one.
        if (!fs::exists(source) || fs::file_size(source) < mb * 1000000)
            bench::writeInterchange(source, k.kind, mb * 1000000);
        const double fileMb = static_cast<double>(fs::file_size(source)) / 1e6;

        auto t0 = clock::now();
        long segments = 0;
        {
            x12::MappedFile f(source);
            const std::string_view b = f.bytes();
            const char* p = b.data();
            const char* end = p + b.size();
            while (const void* hit = std::memchr(p, '~', static_cast<std::size_t>(end - p))) {
                ++segments;
                p = static_cast<const char*>(hit) + 1;
            }
        }
        const double splitSec = std::chrono::duration<double>(clock::now() - t0).count();

        std::map<std::string, long> codes;
        validate::CheckOptions o;
        // Every note is tallied under one key, note, whatever its code. Other findings are counted
        // by code, and std::map prints them in code order.
        o.onFinding = [&](const validate::Finding& f) { ++codes[validate::Level::Note == f.level ? "note" : f.code]; };
        auto t1 = clock::now();
        const validate::Report r = validate::checkFile(source, o);
        const double checkSec = std::chrono::duration<double>(clock::now() - t1).count();

        std::printf("%-5s file %.1f MB, %ld segments, %zu sets (%zu accepted, %zu rejected)\n", k.name, fileMb, segments,
                    r.summary.total(), r.summary.accepted, r.summary.rejected);
        std::printf("      bare split %.3f s  %.0f MB/s\n", splitSec, fileMb / splitSec);
        // splitSec / checkSec equals the checker's MB/s over the split's MB/s; e.g. a split of 0.1
        // s and a checker run of 0.4 s give 0.25, above the 0.2 goal.
        std::printf("      checker    %.3f s  %.0f MB/s  (%.2f of the bare split)\n", checkSec, fileMb / checkSec,
                    splitSec / checkSec);
        std::string found;
        for (const auto& [code, n] : codes)
            found += " " + code + "x" + std::to_string(n);
        std::printf("      findings  %s\n", found.empty() ? " none" : found.c_str());
        // getrusage gives the high-water mark of the whole process, so for 837I and 835 the figure
        // also covers the runs of every earlier kind.
        std::printf("      peak RSS   %.1f MB (goal <= file + 64 MB = %.0f MB)\n", bench::peakRssMb(), fileMb + 64);
    }
    return 0;
}

// Whole-process batch conversions with the default maps the program creates itself: 837P,
// 837I and 835 files, X12 to CSV and to XML, each beside a bare streaming segment split of
// the same file measured in the same run (the machine may be shared, so the ratios are the
// figures to compare). Then a folder of small files with JOBS=1 and with the default pool.
// Each conversion is a child process of its own, so its peak RSS is its own. On a shared
// machine one run may take twice as long as the next: every time is the best of
// X12_BENCH_REPEAT runs (3 unless set), the bare split's the best of five.
// Last, a small interchange holding one 50 MB element goes through every layout, for the
// peak memory such a file costs.
//
//   bench_convert_defaults BINARY [megabytes=100] [work folder=/tmp/x12bench-defaults]
//                          [folder files=40] [folder file megabytes=5] [OLD_BINARY]
// With OLD_BINARY every conversion is also run with it, in the same run, for before/after.

#include "support/x12_source.h"
#include "x12/mapped_file.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ProcessRun {
    double seconds = 0;
    double peakMb = 0;
    int status = -1;
};

ProcessRun runOnce(const std::string& binary, const std::string& folder, const std::vector<std::string>& args)
{
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(folder.c_str()) != 0)
            ::_exit(127);
        std::vector<char*> argv{const_cast<char*>(binary.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(binary.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage ru {};
    ::wait4(child, &status, 0, &ru);
    ProcessRun r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.peakMb = static_cast<double>(ru.ru_maxrss) / 1024.0;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

int repeats()
{
    const char* r = std::getenv("X12_BENCH_REPEAT");
    return r && std::atoi(r) > 0 ? std::atoi(r) : 3;
}

// Runs the binary in folder with the four parameters of a batch conversion, keeping the
// best time and the largest peak.
ProcessRun runConversion(const std::string& binary, const std::string& folder, const std::vector<std::string>& args)
{
    ProcessRun best = runOnce(binary, folder, args);
    for (int i = 1; i < repeats(); ++i) {
        const ProcessRun r = runOnce(binary, folder, args);
        if (r.seconds < best.seconds)
            best.seconds = r.seconds;
        best.peakMb = std::max(best.peakMb, r.peakMb);
        if (r.status != 0)
            best.status = r.status;
    }
    return best;
}

// The floor any reader pays: one pass over the mapped bytes, cutting at the terminator.
double bareSplitOnce(const std::string& path)
{
    const auto start = std::chrono::steady_clock::now();
    x12::MappedFile f(path);
    const std::string_view b = f.bytes();
    const char* p = b.data();
    const char* end = p + b.size();
    long segments = 0;
    while (const void* hit = std::memchr(p, '~', static_cast<std::size_t>(end - p))) {
        ++segments;
        p = static_cast<const char*>(hit) + 1;
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return segments > 0 ? s : s + 1e-9;
}

double bareSplitSeconds(const std::string& path)
{
    double best = bareSplitOnce(path);
    for (int i = 1; i < 5; ++i)
        best = std::min(best, bareSplitOnce(path));
    return best;
}

double megabytes(const std::string& path)
{
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? 0.0 : static_cast<double>(size) / 1e6;
}

struct Binary {
    const char* label;
    std::string path;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s BINARY [MB=100] [WORK] [FILES=40] [FILE_MB=5] [OLD_BINARY]\n", argv[0]);
        return 2;
    }
    std::vector<Binary> binaries{{"new", fs::absolute(argv[1]).string()}};
    const std::size_t mb = argc > 2 ? std::stoul(argv[2]) : 100;
    const std::string work = fs::absolute(argc > 3 ? argv[3] : "/tmp/x12bench-defaults").string();
    const int folderFiles = argc > 4 ? std::stoi(argv[4]) : 40;
    const std::size_t fileMb = argc > 5 ? std::stoul(argv[5]) : 5;
    if (argc > 6)
        binaries.insert(binaries.begin(), {"old", fs::absolute(argv[6]).string()});
    fs::create_directories(work);

    struct Kind {
        const char* name;
        bench::ClaimKind kind;
    };
    const Kind kinds[] = {{"837P", bench::ClaimKind::Professional837},
                          {"837I", bench::ClaimKind::Institutional837},
                          {"835", bench::ClaimKind::Remittance835}};

    std::printf("%-4s %-4s %-4s %8s %9s %9s %9s %10s %10s\n", "kind", "bin", "to", "seconds", "MB/s", "of split",
                "peak MB", "out MB", "s/out GB");
    for (const Kind& k : kinds) {
        const std::string source = work + "/" + k.name + ".x12";
        if (megabytes(source) < static_cast<double>(mb))
            bench::writeInterchange(source, k.kind, mb * 1000000);
        const double inMb = megabytes(source);
        for (const Binary& b : binaries) {
            // Each binary makes its own default maps, in a folder of its own.
            const std::string folder = work + "/" + b.label + "-" + k.name;
            fs::create_directories(folder);
            double csvCost = 0;
            for (const char* to : {"CSV", "XML"}) {
                const double split = bareSplitSeconds(source);
                const std::string out = folder + "/out." + (to[0] == 'C' ? "csv" : "xml");
                const ProcessRun r =
                    runConversion(b.path, folder, {std::string("X12,") + to, source, out, "OW,HO"});
                const double outMb = megabytes(out);
                const double perOutGb = outMb > 0 ? r.seconds / outMb * 1000 : 0;
                if (to[0] == 'C')
                    csvCost = perOutGb;
                std::printf("%-4s %-4s %-4s %8.2f %9.1f %8.1f%% %9.1f %10.1f %10.2f%s\n", k.name, b.label, to,
                            r.seconds, inMb / r.seconds, 100.0 * split / r.seconds, r.peakMb, outMb, perOutGb,
                            r.status == 0 ? "" : "  (exit status not 0)");
                if (to[0] == 'X' && csvCost > 0)
                    std::printf("%-4s %-4s      XML cost per output byte %.2f x CSV's\n", k.name, b.label,
                                perOutGb / csvCost);
            }
        }
    }

    // The folder run: many small files, serial and on every core.
    const std::string in = work + "/folder-in";
    fs::create_directories(in);
    for (int i = 0; i < folderFiles; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/claims%02d.x12", i);
        if (megabytes(in + name) < static_cast<double>(fileMb))
            bench::writeInterchange(in + name, bench::ClaimKind::Professional837, fileMb * 1000000,
                                    static_cast<unsigned>(i + 1));
    }
    double folderMb = 0;
    for (const auto& e : fs::directory_iterator(in))
        folderMb += megabytes(e.path().string());
    std::printf("\nfolder of %d files, %.1f MB, X12 to CSV\n", folderFiles, folderMb);
    for (const Binary& b : binaries) {
        const std::string folder = work + "/" + b.label + "-folder";
        fs::create_directories(folder + "/out");
        double serial = 0;
        for (const char* jobs : {"JOBS=1", ""}) {
            const std::string options = std::string("OW,HO") + (*jobs ? "," : "") + jobs;
            const ProcessRun r = runConversion(b.path, folder, {"X12,CSV", in, "out", options});
            if (*jobs)
                serial = r.seconds;
            std::printf("%-4s %-8s %8.2f s %9.1f MB/s  peak %7.1f MB%s%s\n", b.label, *jobs ? jobs : "default",
                        r.seconds, folderMb / r.seconds, r.peakMb,
                        *jobs ? "" : ("  " + std::to_string(serial / r.seconds).substr(0, 4) + " x JOBS=1").c_str(),
                        r.status == 0 ? "" : "  (exit status not 0)");
        }
    }

    // One element of 50 MB in an otherwise small 837P: the memory a broken or hostile file
    // costs, against the goal of the file's size plus 64 MB.
    const std::string small = work + "/huge-element-base.x12";
    if (megabytes(small) < 1)
        bench::writeInterchange(small, bench::ClaimKind::Professional837, 2000000);
    const std::string huge = work + "/huge-element.x12";
    if (megabytes(huge) < 50) {
        std::ifstream in(small, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t at = text.find("NM1*IL*1*");
        if (at != std::string::npos)
            text.insert(at + 9, std::string(50000000, 'G'));
        std::ofstream(huge, std::ios::binary) << text;
    }
    const double hugeMb = megabytes(huge);
    std::printf("\none 50 MB element, file %.1f MB, goal: peak under %.1f MB\n", hugeMb, hugeMb + 64);
    for (const Binary& b : binaries) {
        const std::string folder = work + "/" + b.label + "-837P";
        for (const char* to : {"CSV", "XML"})
            for (const char* layout : {"OW,HO", "OW,SL", "OW,HO,ML"}) {
                const ProcessRun r = runOnce(b.path, folder, {std::string("X12,") + to, huge, "huge.out", layout});
                std::printf("%-4s %-4s %-9s %6.2f s  peak %7.1f MB%s\n", b.label, to, layout, r.seconds, r.peakMb,
                            r.status == 0 ? "" : "  (exit status not 0)");
            }
        fs::remove(folder + "/huge.out");
    }
    return 0;
}

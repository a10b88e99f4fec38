// The X12 utilities over a large generated 837P: a bare streamed segment split as the
// yardstick, then file information, de-identification and compare (the file against its
// de-identified copy, and against itself), each in a process of its own so that its peak RSS is its own.
// Goals: each worker at least a third of the split's throughput, and peak memory that does
// not grow with the file. Throughput is given per wall-clock second and per second of the
// process's own CPU time; the goal is judged on the latter, which other work on a busy
// machine does not move. Compare reads two files; its rate counts the bytes of both, as the
// split's counts the bytes it reads. Usage: bench_tools_workers [megabytes=100] [work folder=/tmp/x12bench]

#include "support/x12_source.h"

#include "tools/de_identifier.h"
#include "tools/file_compare.h"
#include "tools/file_information.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Counting : tools::InformationSink, tools::CompareSink {
    std::size_t items = 0;
    void controlCharacter(unsigned, std::uint64_t) override { ++items; }
    void node(int, std::string_view) override { ++items; }
    void reportLine(std::string_view) override { ++items; }
};

double cpuSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Runs `work` in a child process and prints its rates and peak memory; returns the rate in
// MB per second of CPU time.
double measureOnce(const char* name, double fileMb, const std::function<std::size_t()>& work)
{
    int pipeFds[2];
    std::fflush(stdout);
    if (::pipe(pipeFds) != 0)
        return 0;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        const double before = bench::peakRssMb();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = cpuSeconds();
        const std::size_t items = work();
        const double cpu = cpuSeconds() - cpuStart;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double peak = bench::peakRssMb();
        const double rate = fileMb / cpu;
        std::printf("%-22s %6.2f s %7.1f MB/s   cpu %6.2f s %7.1f MB/s   peak RSS %6.1f MB (%.1f MB at start)   %zu items\n",
                    name, seconds, fileMb / seconds, cpu, rate, peak, before, items);
        std::fflush(stdout);
        (void)!::write(pipeFds[1], &rate, sizeof rate);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    double rate = 0;
    (void)!::read(pipeFds[0], &rate, sizeof rate);
    ::close(pipeFds[0]);
    ::waitpid(child, nullptr, 0);
    return rate;
}

// The best of three runs: caches and the scheduler shared with other processes only ever
// slow a run down.
double measure(const char* name, double fileMb, const std::function<std::size_t()>& work)
{
    double best = 0;
    for (int run = 0; run < 3; ++run)
        best = std::max(best, measureOnce(name, fileMb, work));
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    const std::size_t mb = argc > 1 ? std::stoul(argv[1]) : 100;
    const std::string work = argc > 2 ? argv[2] : "/tmp/x12bench";
    fs::create_directories(work);
    const std::string source = work + "/claims837p.x12";
    const std::string copy = work + "/DI_claims837p.x12";
    if (!fs::exists(source) || fs::file_size(source) < mb * 1000000)
        bench::writeInterchange(source, bench::ClaimKind::Professional837, mb * 1000000);
    const double fileMb = static_cast<double>(fs::file_size(source)) / 1e6;
    std::printf("file %.1f MB\n", fileMb);

    const double split = measure("bare segment split", fileMb, [&] {
        // The floor any streaming reader pays: read() into 1 MiB and find the terminators.
        std::vector<char> buf(1 << 20);
        const int fd = ::open(source.c_str(), O_RDONLY);
        std::size_t segments = 0;
        for (ssize_t n; (n = ::read(fd, buf.data(), buf.size())) > 0;) {
            const char* p = buf.data();
            const char* end = p + n;
            while (const void* hit = std::memchr(p, '~', static_cast<std::size_t>(end - p))) {
                ++segments;
                p = static_cast<const char*>(hit) + 1;
            }
        }
        ::close(fd);
        return segments;
    });
    const double info = measure("file information", fileMb, [&] {
        Counting c;
        const tools::InformationRun run = tools::analyseFile(tools::X12Input::file(source), c, nullptr);
        return static_cast<std::size_t>(run.results.claims);
    });
    const double deid = measure("de-identification", fileMb, [&] {
        return static_cast<std::size_t>(
            tools::deIdentify(tools::X12Input::file(source), copy, nullptr).bytesWritten);
    });
    const double compare = measure("compare with the copy", 2 * fileMb, [&] {
        Counting c;
        tools::compareFiles(tools::X12Input::file(source), tools::X12Input::file(copy), c, nullptr,
                            tools::CompareParts{false, false});
        return c.items;
    });
    measure("compare with itself", 2 * fileMb, [&] {
        Counting c;
        tools::compareFiles(tools::X12Input::file(source), tools::X12Input::file(source), c, nullptr,
                            tools::CompareParts{false, false});
        return c.items;
    });
    fs::remove(copy);
    const bool fast = info >= split / 3 && deid >= split / 3 && compare >= split / 3;
    std::printf("goal: each worker >= %.1f MB per CPU second (a third of the split): %s\n", split / 3, fast ? "met" : "NOT met");
    return fast ? 0 : 1;
}

// The File Information and File Compare windows filling their trees, against the time their
// command lines take over the same files: a generated 837P of about 1 MB (and a copy of it
// with one claim amount changed), with a CR LF after every segment so the control-character
// list is long too. Goal: each window filled in under a second, a few times its command line.
// Runs offscreen. Usage: bench_tools_windows [megabytes=1] [work folder=/tmp/x12bench]

#include "support/x12_source.h"

#include "platform/ui.h"
#include "tools/commands.h"
#include "tools/ui/file_compare_dialog.h"
#include "tools/ui/file_information_dialog.h"

#include <QApplication>
#include <QTreeWidget>

#include <chrono>
#include <ctime>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

double cpuSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

struct Timing {
    double wall = 0, cpu = 0;
};

// Wall-clock and CPU seconds; on a busy machine the second is the one to judge by.
Timing secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpu = cpuSeconds();
    work();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), cpuSeconds() - cpu};
}

std::size_t countItems(QTreeWidgetItem* item)
{
    std::size_t n = 1;
    for (int i = 0; i < item->childCount(); ++i)
        n += countItems(item->child(i));
    return n;
}

std::size_t countItems(QTreeWidget* tree)
{
    std::size_t n = 0;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        n += countItems(tree->topLevelItem(i));
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const double megabytes = argc > 1 ? std::atof(argv[1]) : 1.0;
    const fs::path work = argc > 2 ? argv[2] : "/tmp/x12bench";
    fs::create_directories(work);
    QApplication app(argc, argv);

    const std::string base = (work / "windows_base.x12").string();
    const std::string other = (work / "windows_other.x12").string();
    bench::writeInterchange(base, bench::ClaimKind::Professional837, static_cast<std::size_t>(megabytes * 1e6));
    {
        // One segment a line, and one amount changed half way, as two days' versions of a file differ.
        std::ifstream in(base, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::string lines;
        lines.reserve(bytes.size() * 11 / 10);
        for (char c : bytes) {
            lines.push_back(c);
            if (c == '~')
                lines += "\r\n";
        }
        std::ofstream(base, std::ios::binary) << lines;
        const std::size_t clm = lines.find("CLM*", lines.size() / 2);
        const std::size_t amount = lines.find('*', clm + 4) + 1;
        lines[amount] = lines[amount] == '9' ? '1' : '9';
        std::ofstream(other, std::ios::binary) << lines;
    }
    const double mb = static_cast<double>(fs::file_size(base)) / 1e6;
    std::printf("file: %.2f MB, segments end with CR LF\n", mb);

    std::ostringstream sink, errors;
    const Timing infoCli = secondsOf([&] { tools::runInfoCommand({base}, sink, errors); });
    const Timing compareCli = secondsOf([&] { tools::runCompareCommand({base, other}, sink, errors); });

    platform::SilentUi ui;
    Timing infoWindow, compareWindow;
    std::size_t infoNodes = 0, compareNodes = 0;
    {
        toolsui::FileInformationDialog d(ui, work.string(), nullptr);
        d.show();
        infoWindow = secondsOf([&] {
            d.analyse(base);
            QApplication::processEvents();
        });
        infoNodes = countItems(d.tree());
    }
    {
        toolsui::FileCompareDialog d(ui, work.string(), nullptr);
        d.show();
        compareWindow = secondsOf([&] {
            d.compare(base, other);
            QApplication::processEvents();
        });
        compareNodes = countItems(d.listing()) + countItems(d.comparison());
    }
    auto line = [](const char* name, Timing cli, Timing window, std::size_t nodes) {
        std::printf("%-17s command line %.3f s (CPU %.3f s), window %.3f s (CPU %.3f s), %zu nodes%s\n", name, cli.wall,
                    cli.cpu, window.wall, window.cpu, nodes, window.cpu < 1.0 ? "" : "  <- over the goal of 1 s");
    };
    line("File Information:", infoCli, infoWindow, infoNodes);
    line("File Compare:", compareCli, compareWindow, compareNodes);
    return 0;
}

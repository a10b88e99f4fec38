// Fuzz target: the CSV viewer's grid and its record walk over arbitrary bytes. Every row
// (up to a bound) is cut, every cell of its columns read, and the viewer's moves stay
// within 1..M. Built with libFuzzer when clang is used; otherwise a replay program that
// runs every file named on its command line.

#include "tools/csv_grid.h"
#include "tools/csv_viewer.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tools::CsvGrid grid;
    grid.openBytes(bytes);
    if (grid.columns() < 1 || grid.rows() < 1 || grid.longLines() >= grid.rows())
        std::abort();
    std::size_t cellBytes = 0;
    for (std::size_t r = 1; r <= grid.rows() && r <= 2000; ++r) {
        const tools::CsvRow row = grid.row(r);
        for (std::size_t j = 1; j <= grid.columns() && j <= 2000; ++j)
            cellBytes += row.cell(j).size();
        if (!row.cell(0).empty() || !row.cell(grid.columns() + 1).empty())
            std::abort();
    }
    if (!grid.row(grid.rows()).cell(1).empty())
        std::abort(); // text after the last carriage return is never stored
    if (cellBytes > bytes.size())
        std::abort();
    tools::CsvViewer v(grid);
    for (std::size_t i = 0; i < size && i < 64; ++i) {
        switch (data[i] % 5) {
        case 0: v.next(); break;
        case 1: v.previous(); break;
        case 2: v.goTo(static_cast<long long>(data[i]) - 100); break;
        case 3: v.toggleHeader(); break;
        default: v.highlight(data[i]); break;
        }
        if (v.record() < 1 || v.record() > grid.rows() || v.column() > grid.columns())
            std::abort();
        (void)v.headerLine();
        (void)v.cellReference();
    }
    return 0;
}

#ifndef X12_LIBFUZZER
#include "replay_main.h"
#endif

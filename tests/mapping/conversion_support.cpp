/*
 * Gives the conversion tests two readings of one fixture. readSegments splits the file by its own
 * ISA separators, and Segments::find and el pick values out by position. convert writes the
 * fixture and a map to a temporary folder, runs the parser from X12 to CSV and reads the CSV back
 * as a CsvTable. Expected values thus never come from the parser itself.
 */
#include "conversion_support.h"

#include "parser/driver.h"
#include "support/fake_ui.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace maptest {

namespace {
// Keeps empty fields: n separators give n + 1 pieces, so "a::b" on ':' gives "a", "", "b", and an
// empty string gives one empty piece.
std::vector<std::string> split(const std::string& s, char sep)
{
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

std::string fixturePath(const std::string& name)
{
    return testing_support::fixturePath(name);
}

Segments readSegments(const std::string& path)
{
    const std::string bytes = slurp(path);
    const std::size_t isa = bytes.find("ISA");
    Segments s;
    // ISA is fixed length: the element separator at offset 3, component at 104, terminator at 105.
    // With fewer than 106 bytes from the ISA, no segments are returned.
    if (isa == std::string::npos || bytes.size() < isa + 106)
        return s;
    const char element = bytes[isa + 3];
    s.component = bytes[isa + 104];
    const char terminator = bytes[isa + 105];
    // CR and LF are removed so line breaks between segments don't stick to IDs. Empty pieces, such
    // as the one after the last terminator, are dropped.
    for (std::string seg : split(bytes.substr(isa), terminator)) {
        std::string clean;
        for (char c : seg)
            if (c != '\r' && c != '\n')
                clean += c;
        if (!clean.empty())
            s.segs.push_back(split(clean, element));
    }
    return s;
}

int Segments::find(const std::string& id, int from, int qualElement, const std::string& qual) const
{
    // A negative from counts as 0, so a search anchored on another find's -1 scans from the top.
    // qualElement 0 means no qualifier test.
    for (int i = std::max(from, 0); i < static_cast<int>(segs.size()); ++i) {
        if (segs[i][0] != id)
            continue;
        if (qualElement > 0 && el(i, qualElement) != qual)
            continue;
        return i;
    }
    return -1;
}

std::string Segments::el(int i, int e, int c) const
{
    // Element 0 is the segment ID. A segment or element out of range gives an empty text.
    if (i < 0 || i >= static_cast<int>(segs.size()) || e >= static_cast<int>(segs[i].size()))
        return {};
    const std::string& v = segs[i][e];
    if (c <= 0)
        return v;
    // c counts components from 1: el(i, 1, 2) of "HC:99213" gives "99213". A c past the last
    // component gives empty.
    std::vector<std::string> parts = split(v, component);
    return c <= static_cast<int>(parts.size()) ? parts[c - 1] : std::string();
}

std::string CsvTable::at(std::size_t row, const std::string& column) const
{
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == column) {
            // ADD_FAILURE marks the test failed but lets it go on with an empty value.
            if (row >= rows.size()) {
                ADD_FAILURE() << "no row " << row;
                return {};
            }
            return i < rows[row].size() ? rows[row][i] : std::string();
        }
    }
    ADD_FAILURE() << "no column " << column;
    return {};
}

CsvTable convert(const std::string& fixture, const std::string& mapText)
{
    testing_support::TempDir dir(true);
    // Files go under the current directory taken once the TempDir exists, and the options name the
    // map by bare file name.
    const std::string folder = std::filesystem::current_path().string();
    std::filesystem::copy_file(fixturePath(fixture), folder + "/source.x12");
    {
        std::ofstream map(folder + "/test.cfg", std::ios::binary);
        map << mapText;
    }
    parser::RunParameters p;
    p.type = "X12,CSV";
    p.source = folder + "/source.x12";
    p.destination = folder + "/out";
    std::filesystem::create_directory(p.destination);
    p.options = "MAP=test.cfg,HO";
    p.runMode = 0;
    x12test::FakeUi ui;
    parser::RunServices s;
    s.ui = &ui;
    s.progress = false;
    parser::runParser(p, s);

    CsvTable t;
    std::vector<std::string> lines;
    {
        // The output is read from source.csv in the destination folder. Lines end at LF with a
        // trailing CR removed; text after the last LF is not kept.
        const std::string text = slurp(p.destination + "/source.csv");
        std::string cur;
        for (char c : text) {
            if (c == '\n') {
                if (!cur.empty() && cur.back() == '\r')
                    cur.pop_back();
                lines.push_back(cur);
                cur.clear();
            } else {
                cur += c;
            }
        }
    }
    if (lines.empty()) {
        ADD_FAILURE() << "no output for " << fixture;
        return t;
    }
    t.header = split(lines[0], ',');
    for (std::size_t i = 1; i < lines.size(); ++i)
        t.rows.push_back(split(lines[i], ','));
    return t;
}

std::string generatedMap(int kind, mapping::MapVersion version, const mapping::TemplateAnswers& a)
{
    return mapping::buildMapText(kind, version, a, true, "01/02/26 03:04:05");
}

} // namespace maptest

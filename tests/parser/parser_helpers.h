/*
 * Helpers for the parser tests. mapText builds map text in memory. convert runs a map and options
 * over X12 text through delimiter detection, the Engine and a RecordWriter into a string. rows
 * splits the CSV result into cells. convert returns the written text, the engine's service-line
 * maximum and the fields as they stand after the run.
 */
#pragma once
// Runs the engine and the writer over X12 text held in memory.

#include "parser/engine.h"
#include "parser/map_file.h"
#include "parser/options.h"
#include "parser/writers.h"
#include "x12/reader.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace parser_test {

// Map lines joined the way map files are saved on Windows.
inline std::string mapText(std::initializer_list<const char*> lines)
{
    std::string s;
    for (const char* l : lines) {
        // Every line, the last one included, ends in CR LF.
        s += l;
        s += "\r\n";
    }
    return s;
}

// fields is the table the engine filled, expanded first when ML is on.
struct Converted {
    std::string text;
    long maxServiceLines = 0;
    std::vector<parser::Field> fields;
};

inline Converted convert(const std::string& x12Text, const std::string& map, const std::string& options = "",
                         parser::ConversionType type = parser::ConversionType::X12ToCsv)
{
    parser::MapFile m = parser::parseMap(map);
    parser::Options o = parser::parseOptions(options);
    x12::DelimiterReading d = x12::detectDelimiters(x12Text);
    // Conversion starts at the ISA when the text has one, and at byte 0 otherwise.
    std::string_view bytes = std::string_view(x12Text).substr(x12::containsIsa(x12Text) ? d.isaOffset : 0);
    Converted c;
    c.fields = m.fields;
    if (o.multiLine)
        c.fields = parser::expandLines(c.fields, parser::lineMaximum(bytes, m, d.delimiters));
    base::StringSink sink;
    parser::RecordWriter writer(type, o, &sink);
    // start must come before the engine runs, since the engine hands records to this writer.
    writer.start(c.fields, false);
    parser::Engine engine(c.fields, m, d.delimiters, writer);
    // Values may borrow from bytes, which is why every value is kept before convert returns and
    // x12Text can go.
    engine.setValuesMayBorrow(true);
    engine.run(bytes);
    for (parser::Field& f : c.fields)
        f.value.keep(); // the text may go before the fields
    writer.end();
    c.text = sink.text();
    c.maxServiceLines = engine.maxServiceLines();
    return c;
}

// CSV text as rows of cells (rows end in CR LF).
inline std::vector<std::vector<std::string>> rows(const std::string& csv)
{
    std::vector<std::vector<std::string>> out;
    std::size_t start = 0;
    // A final line without CR LF runs to the end of the text. A trailing CR LF adds no empty row
    // because start then equals the size.
    while (start < csv.size()) {
        std::size_t end = csv.find("\r\n", start);
        if (end == std::string::npos)
            end = csv.size();
        std::vector<std::string> cells;
        std::string line = csv.substr(start, end - start);
        std::size_t a = 0;
        for (;;) {
            // Every comma splits, with no quoting: "a,,b" gives "a", "" and "b".
            std::size_t c = line.find(',', a);
            cells.push_back(line.substr(a, c == std::string::npos ? std::string::npos : c - a));
            if (c == std::string::npos)
                break;
            a = c + 1;
        }
        out.push_back(cells);
        start = end + 2;
    }
    return out;
}

} // namespace parser_test

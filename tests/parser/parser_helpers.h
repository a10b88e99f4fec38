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
        s += l;
        s += "\r\n";
    }
    return s;
}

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
    std::string_view bytes = std::string_view(x12Text).substr(x12::containsIsa(x12Text) ? d.isaOffset : 0);
    Converted c;
    c.fields = m.fields;
    if (o.multiLine)
        c.fields = parser::expandLines(c.fields, parser::lineMaximum(bytes, m, d.delimiters));
    base::StringSink sink;
    parser::RecordWriter writer(type, o, &sink);
    writer.start(c.fields, false);
    parser::Engine engine(c.fields, m, d.delimiters, writer);
    engine.run(bytes);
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
    while (start < csv.size()) {
        std::size_t end = csv.find("\r\n", start);
        if (end == std::string::npos)
            end = csv.size();
        std::vector<std::string> cells;
        std::string line = csv.substr(start, end - start);
        std::size_t a = 0;
        for (;;) {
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

inline const char* kIsa =
    "ISA*00*          *00*          *ZZ*SENDER         *ZZ*RECEIVER       *240101*1200*^*00501*000000001*0*P*:~\n";

// Two billing providers; three subscribers with claims of 2, 1 and 3 service lines.
inline std::string claimsFile()
{
    return std::string(kIsa) +
           "GS*HC*SENDER*RECEIVER*20240101*1200*1*X*005010X222A1~\n"
           "ST*837*0001*005010X222A1~\n"
           "BHT*0019*00*1*20240101*1200*CH~\n"
           "HL*1**20*1~\n"
           "NM1*85*2*FIRST CLINIC*****XX*1111111111~\n"
           "HL*2*1*22*0~\n"
           "NM1*IL*1*DOE*JOHN****MI*SUB1~\n"
           "NM1*PR*2*PAYER ONE*****PI*P1~\n"
           "CLM*C1*100***11:B:1~\n"
           "LX*1~\n"
           "SV1*HC:99213*60*UN*1~\n"
           "DTP*472*D8*20240105~\n"
           "LX*2~\n"
           "SV1*HC:99214:25*40*UN*1~\n"
           "DTP*472*D8*20240106~\n"
           "HL*3**20*1~\n"
           "NM1*87*2*SECOND CLINIC*****XX*2222222222~\n"
           "HL*4*3*22*0~\n"
           "NM1*IL*1*ROE*JANE****MI*SUB2~\n"
           "NM1*IL*1*ROE*JANET****MI*SUB2B~\n"
           "CLM*C2*200***11:B:1~\n"
           "LX*1~\n"
           "SV1*HC:99215*200*UN*1~\n"
           "HL*5*3*22*0~\n"
           "NM1*IL*1*POE*JIM****MI*SUB3~\n"
           "CLM*C3*300***11:B:1~\n"
           "LX*1~\n"
           "SV1*HC:A1*100*UN*1~\n"
           "LX*2~\n"
           "SV1*HC:A2*100*UN*1~\n"
           "LX*3~\n"
           "SV1*HC:A3*100*UN*1~\n"
           "SE*33*0001~\n"
           "GE*1*1~\n"
           "IEA*1*000000001~\n";
}

} // namespace parser_test

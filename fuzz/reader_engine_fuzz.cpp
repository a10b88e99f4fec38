// Fuzz target: delimiter detection, segment splitting, the engine and both writers over
// arbitrary bytes, with a map that exercises keys, qualifiers, conditions, occurrences,
// service lines, previous segments and toggles. Built with libFuzzer when clang is used;
// otherwise a replay program that runs every file named on its command line.

#include "parser/engine.h"
#include "parser/map_file.h"
#include "parser/options.h"
#include "parser/writers.h"
#include "x12/reader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

const parser::MapFile& fuzzMap()
{
    static const parser::MapFile map = parser::parseMap(
        "KEYHEADERFIELD=HL,,,20\r\nKEYFIELD=HL,,,22\r\nKEYLINEFIELD=LX\r\nKEYTRAILERFIELD=IEA\r\n"
        "FIELD=PROV,30,NM1,85:87,2,3,,,,2\r\nFIELD=SUBID,16,NM1,IL,2,9\r\nFIELD=SUB2,16,NM1,IL,2,4,,,2\r\n"
        "FIELD=CLAIM,20,CLM,,,1\r\nFIELD=POS,2,CLM,,,5,1,CLAIM\r\nFIELD=PROC1,10,SV1,,,1,2,,,,1\r\n"
        "FIELD=CHG1,10,SV1,,,2,,PROC1,,4,1\r\nFIELD=DATE1,8,DTP,,,3,,CLAIM,,,,,,,,SV1,UN,4\r\n"
        "FIELD=ANY,8,REF,,,2,,CLAIM,,,,,,,,,,,SUBID\r\nFIELD=SRC,8,ST,,,1,,,,5\r\n"
        "FIELD=ADDR,30,N3,,,1,,SUBID,,2,,,,,,NM1,IL,2,CLAIM\r\nFIELD=CITY,30,N4,,,1,,SUBID,,1,,,,,,NM1,IL,2\r\n"
        "FIELD=PCITY,30,N4,,,1,,PROV,,,,,,,,NM1,85,2\r\nFIELD=PREF,30,REF,EI:G2,2,2,,,,2\r\n"
        "FIELD=,30,REF,,,1,,,,0\r\n");
    return map;
}

void runOnce(std::string_view bytes, std::uint8_t mode)
{
    const parser::MapFile& map = fuzzMap();
    parser::Options o;
    o.singleLine = mode & 1;
    o.multiLine = mode & 2;
    o.header = true;
    const auto type = (mode & 4) ? parser::ConversionType::X12ToXml : parser::ConversionType::X12ToCsv;
    const x12::DelimiterReading d = x12::detectDelimiters(bytes);
    std::string_view body = x12::containsIsa(bytes) ? bytes.substr(d.isaOffset) : bytes;
    std::vector<parser::Field> fields = map.fields;
    if (o.multiLine)
        fields = parser::expandLines(fields, std::min<long>(parser::lineMaximum(body, map, d.delimiters), 50));
    base::StringSink sink;
    parser::RecordWriter writer(type, o, &sink);
    writer.start(fields, false);
    parser::Engine engine(fields, map, d.delimiters, writer);
    // The engine's record of which fields hold what must follow the values segment by
    // segment, or a later test or record would read a stale one.
    x12::EngineSegments segments(body, d.delimiters.segment);
    std::string_view segment;
    while (segments.next(segment)) {
        const bool inBody = segment.data() >= body.data() && segment.data() < body.data() + body.size();
        engine.processSegment(segment, inBody);
        if (!engine.stateAgrees())
            __builtin_trap();
    }
    engine.finish();
    if (!engine.stateAgrees())
        __builtin_trap();
    writer.end();
    (void)x12::detectVersion(bytes, d.delimiters);
    (void)x12::readTransactionHeader(bytes, d.delimiters);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    runOnce(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), data[0]);
    return 0;
}

#ifndef X12_LIBFUZZER
#include "replay_main.h"
#endif

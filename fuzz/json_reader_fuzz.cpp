// Fuzz target: the JSON Lines reader of JSON,X12 and the escaping it must invert. Every
// line is read as a record of a small map; a line that reads must read the same after it is
// written out again, and any bytes escaped must read back as those very bytes. The input
// also goes through the structure writer of --json as an interchange. Built with libFuzzer
// when clang is used; otherwise a replay program over the files named on its command line.

#include "base/output_file.h"
#include "parser/json_input.h"
#include "parser/json_text.h"
#include "parser/map_file.h"
#include "parser/structure_json.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

const std::vector<parser::Field>& mapFields()
{
    static const std::vector<parser::Field> fields =
        parser::parseMap("FIELD=ID,,CLM,,,1\r\nFIELD=AMOUNT,,CLM,,,2\r\nFIELD=NOTE,,NTE,,,2\r\nFIELD=NOTE,,NTE,,,3\r\n"
                         "FIELD=PROC1,,SV1,,,1,2,,,0,1\r\nFIELD=PROC2,,SV1,,,1,2,,,0,2\r\nFIELD=,,REF,,,2\r\n")
            .fields;
    return fields;
}

void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // Whatever the bytes, escaped they read back as themselves.
    std::string line = "{\"K\":";
    parser::appendJsonString(line, input);
    line += "}";
    std::vector<parser::JsonMember> members;
    std::string error;
    check(parser::readJsonObjectLine(line, members, error));
    check(members.size() == 1 && members[0].value == input);

    // Each line of the bytes as a record; one that reads survives being written again.
    for (bool lineLayout : {false, true}) {
        parser::JsonRecords records(input, mapFields(), lineLayout);
        std::vector<std::pair<std::size_t, std::string>> values;
        for (parser::JsonRecords::Read r; (r = records.next(values)) != parser::JsonRecords::Read::End;) {
            check(r == parser::JsonRecords::Read::Record || !records.error().empty());
            for (const auto& [field, value] : values)
                check(field < mapFields().size());
        }
    }
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos)
            end = input.size();
        if (parser::readJsonObjectLine(input.substr(start, end - start), members, error)) {
            std::string again = "{";
            for (std::size_t i = 0; i < members.size(); ++i) {
                if (i)
                    again += ',';
                parser::appendJsonString(again, members[i].key);
                again += ':';
                parser::appendJsonString(again, members[i].value);
            }
            again += '}';
            std::vector<parser::JsonMember> second;
            check(parser::readJsonObjectLine(again, second, error));
            check(second.size() == members.size());
            for (std::size_t i = 0; i < second.size(); ++i)
                check(second[i].key == members[i].key && second[i].value == members[i].value);
        }
        start = end + 1;
    }

    // The same bytes as an interchange for --json and --json-lines.
    base::StringSink document, lines;
    parser::writeStructureJson(input, document, parser::StructureLayout::Document);
    parser::writeStructureJson(input, lines, parser::StructureLayout::SetLines);
    check(!document.text().empty() && document.text().back() == '\n');
    return 0;
}

#ifndef X12_LIBFUZZER
#include "replay_main.h"
#endif

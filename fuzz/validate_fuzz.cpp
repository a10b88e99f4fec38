// Fuzz target: the checker over arbitrary bytes, against the built-in guides or a small guide
// of its own (first byte, bit 0); with bit 1 the input also carries the guide table itself,
// before a line "--", so malformed tables are read too. Every report is then written as a
// 999, a TA1 and finding lines, and the 999 is checked again. Built with libFuzzer when clang
// is used; otherwise a replay program that runs every file named on its command line.

#include "validate/acknowledgement.h"
#include "validate/checker.h"
#include "validate/finding_format.h"
#include "validate/guide.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace {

const char* kSmallGuide = "T\tX01\tsmall\n"
                          "L\t0\tST_LOOP\tR\t0\tSet\n"
                          "S\t1\tST\tR\t1\t010\t\tHeader\n"
                          "E\t01\t143\tR\tID\t3\t3\t1\t837\tCode\n"
                          "E\t02\t329\tR\tAN\t4\t9\t1\t\tControl\n"
                          "L\t1\t1000\tR\t2\tParty\n"
                          "S\t2\tNM1\tR\t1\t020\tP0809\tName\n"
                          "E\t01\t98\tR\tID\t2\t3\t1\t41,40\tEntity\n"
                          "E\t08\t66\tS\tID\t1\t2\t1\t46\tQualifier\n"
                          "E\t09\t67\tS\tAN\t2\t80\t1\t\tIdentifier\n"
                          "L\t1\t2000\tS\t0\tLevel\n"
                          "S\t2\tHL\tR\t1\t030\t\tLevel\n"
                          "E\t01\t628\tR\tAN\t1\t12\t1\t\tID\n"
                          "E\t02\t734\tS\tAN\t1\t12\t1\t\tParent\n"
                          "E\t03\t735\tR\tID\t1\t2\t1\t20,22\tCode\n"
                          "L\t2\t2300\tS\t100\tClaim\n"
                          "S\t3\tCLM\tR\t1\t040\t\tClaim\n"
                          "E\t01\t1028\tR\tAN\t1\t38\t1\t\tID\n"
                          "E\t02\t782\tR\tR\t1\t18\t1\t\tAmount\n"
                          "C\t05\tC023\tR\t1\tP0102\tPlace\n"
                          "c\t01\t1331\tR\tAN\t1\t2\t\tPlace\n"
                          "c\t02\t1332\tR\tID\t1\t2\tB\tQualifier\n"
                          "S\t3\tDTP\tS\t5\t050\t\tDate\n"
                          "E\t01\t374\tR\tID\t3\t3\t1\t472\tQualifier\n"
                          "E\t02\t1250\tR\tID\t2\t3\t1\tD8,RD8\tFormat\n"
                          "E\t03\t1251\tR\tAN\t1\t35\t1\t\tDate\n"
                          "L\t3\t2400\tR\t50\tLine\n"
                          "S\t4\tLX\tR\t1\t060\t\tLine\n"
                          "E\t01\t554\tR\tN0\t1\t6\t1\t\tNumber\n"
                          "S\t4\tSV1\tR\t1\t070\t\tService\n"
                          "C\t01\tC003\tR\t1\t\tProcedure\n"
                          "c\t01\t235\tR\tID\t2\t2\tHC\tQualifier\n"
                          "c\t02\t234\tR\tAN\t1\t48\t\tCode\n"
                          "E\t02\t782\tR\tR\t1\t18\t1\t\tCharge\n"
                          "E\t03\t355\tS\tID\t2\t2\t1\tUN,MJ\tUnit\n"
                          "S\t1\tSE\tR\t1\t080\t\tTrailer\n"
                          "E\t01\t96\tR\tN0\t1\t10\t1\t\tCount\n"
                          "E\t02\t329\tR\tAN\t4\t9\t1\t\tControl\n";

const char* kMaps = "00501\tSMALL\tHC\t\tsmall\tsmall\n00401\tSMALL\tHC\t\tsmall\tsmall\n";

void runOnce(std::string_view bytes, std::uint8_t mode)
{
    std::string guide = kSmallGuide;
    if (mode & 2) {
        const std::size_t cut = bytes.find("\n--\n");
        if (cut != std::string_view::npos) {
            guide = std::string(bytes.substr(0, cut));
            bytes = bytes.substr(cut + 4);
        }
    }
    std::map<std::string, std::string, std::less<>> tables = {{"maps", kMaps}, {"small", guide}};
    const validate::GuideLibrary small(tables);
    validate::CheckOptions o;
    if (mode & 1)
        o.guides = &small;
    o.keepAtMost = 10000;
    std::size_t seen = 0;
    o.onFinding = [&](const validate::Finding& f) {
        if (++seen < 50)
            for (auto format : {validate::FindingFormat::Text, validate::FindingFormat::Csv, validate::FindingFormat::Json})
                (void)validate::formatFinding(f, format);
    };
    const validate::Report r = validate::checkBytes(bytes, o);
    (void)validate::summaryText(r);
    (void)validate::exitStatus(r);
    (void)validate::interchangeAcknowledgementText(r, {"20240101", "1200", 1, 1});
    const std::string ack = validate::acknowledgementText(r, {"20240101", "1200", 1, 1});
    // The written acknowledgement is read by the same checker without trouble.
    (void)validate::checkBytes(ack);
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

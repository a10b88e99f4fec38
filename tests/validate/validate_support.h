#pragma once
// Shared helpers of the checker tests: fixtures read as text, SE01 put right after an edit,
// findings in a short comparable form.

#include "validate/checker.h"
#include "validate/finding_format.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vtest {

inline std::string fixture(const std::string& name)
{
    std::ifstream in(std::string(X12_TEST_DATA) + "/x12/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A clean 5010 837P (accepted by the checker): positions from its ST are
// 1 ST, 2 BHT, 3 NM1*41, 4 PER, 5 NM1*40, 6 HL*1, 7 PRV, 8 NM1*85, 9 N3, 10 N4, 11 REF*EI,
// 12 HL*2, 13 SBR, 14 NM1*IL, 15 N3, 16 N4, 17 DMG, 18 NM1*PR, 19 CLM, 20 HI, 21 LX, 22 SV1,
// 23 DTP, 24 SE.
inline std::string cleanClaims() { return fixture("837p-uhin-5010-x222a1-simple.x12"); }

inline std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// SE01 set to the number of segments the set holds, so an edit that adds or removes
// segments shows only its own finding.
inline std::string recounted(std::string text)
{
    std::size_t st = text.find("ST*");
    while (st != std::string::npos) {
        const std::size_t se = text.find("SE*", st);
        if (se == std::string::npos)
            break;
        std::size_t count = 1;
        for (std::size_t i = st; i < se; ++i)
            if (text[i] == '~')
                ++count;
        const std::size_t star = text.find('*', se + 3);
        text.replace(se + 3, star - (se + 3), std::to_string(count));
        st = text.find("ST*", se);
    }
    return text;
}

// "IK403=7 CLM05-01@19 2300": code field, code, element reference (or segment), position, loop.
inline std::string brief(const validate::Finding& f)
{
    const std::string ref = validate::elementReference(f);
    return validate::codeField(f) + "=" + f.code + " " + (ref.empty() ? f.segment : ref) + "@" +
           std::to_string(f.position) + (f.loop.empty() ? "" : " " + f.loop);
}

inline std::vector<std::string> briefs(const validate::Report& r, bool withNotes = false)
{
    std::vector<std::string> out;
    for (const validate::Finding& f : r.findings)
        if (withNotes || f.level != validate::Level::Note)
            out.push_back(brief(f));
    return out;
}

// The lines of an acknowledgement that begin with one of the given segment IDs.
inline std::vector<std::string> segmentsOf(const std::string& ack, const std::vector<std::string>& ids)
{
    std::vector<std::string> out;
    std::istringstream in(ack);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '~')
            line.pop_back();
        for (const std::string& id : ids)
            if (line.rfind(id + "*", 0) == 0)
                out.push_back(line);
    }
    return out;
}

} // namespace vtest

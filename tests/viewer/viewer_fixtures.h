/*
 * Builds X12 text from small pieces. isa gives the header, set wraps body segments in ST/SE,
 * interchange wraps sets in GS/GE and ISA/IEA, and claims837 builds an 837 body whose HL levels
 * follow the codes it is given. Tests compose them inside out, as interchange({set(type, control,
 * claims837(codes))}).
 */
#pragma once
// Small interchanges written out segment by segment, for the viewer tests.

#include <string>
#include <vector>

namespace viewer_test {

inline std::string isa(const std::string& control = "000000001", const std::string& version = "00501")
{
    // The version and the control number fill ISA12 and ISA13. The element, repetition, component
    // and segment separators are fixed as '*', '^', ':' and '~'.
    return "ISA*00*          *00*          *ZZ*SENDER         *ZZ*RECEIVER       *240101*1200*^*" + version + "*" +
           control + "*0*P*:~";
}

// One set of the given type with body segments; ST02 is the control number.
inline std::string set(const std::string& type, const std::string& control, const std::vector<std::string>& body)
{
    std::string s = "ST*" + type + "*" + control + "*005010X222A1~";
    for (const auto& seg : body)
        s += seg + "~";
    // SE01 counts the body plus ST and SE, so one body segment gives SE*3.
    s += "SE*" + std::to_string(body.size() + 2) + "*" + control + "~";
    return s;
}

inline std::string interchange(const std::vector<std::string>& sets, const std::string& control = "000000001")
{
    std::string s = isa(control) + "GS*HC*S*R*20240101*1200*1*X*005010X222A1~";
    for (const auto& st : sets)
        s += st;
    // GE01 is the number of sets. GS06, GE02 and IEA01 are always 1, whatever the sets hold.
    s += "GE*" + std::to_string(sets.size()) + "*1~IEA*1*" + control + "~";
    return s;
}

// An 837 body with billing providers and subscribers: "20" and "22" codes in order.
inline std::vector<std::string> claims837(const std::vector<std::string>& hlCodes, const std::string& submitter = "SUBMITTER")
{
    std::vector<std::string> body = {"BHT*0019*00*1*20240101*1200*CH", "NM1*41*2*" + submitter + "*****46*S1",
                                     "PER*IC*JANE*TE*5551234", "NM1*40*2*RECEIVER*****46*R1"};
    int n = 0;
    // n numbers HL01 from 1, and HL02 is left empty, so no level names a parent.
    for (const auto& code : hlCodes) {
        ++n;
        body.push_back("HL*" + std::to_string(n) + "**" + code + "*1");
        // Code "20" adds billing-provider segments. Any other code adds a subscriber with one
        // claim, whose claim ID and member number come from n (n = 2 gives CLM*C2 and 1002).
        if (code == "20") {
            body.push_back("PRV*BI*PXC*207Q00000X");
            body.push_back("NM1*85*2*CLINIC*****XX*1234567893");
        } else {
            body.push_back("SBR*P*18*******CI");
            body.push_back("NM1*IL*1*DOE*JOHN****MI*" + std::to_string(1000 + n));
            body.push_back("CLM*C" + std::to_string(n) + "*100***11:B:1");
            body.push_back("LX*1");
            body.push_back("SV1*HC:99213*100*UN*1");
        }
    }
    return body;
}

} // namespace viewer_test

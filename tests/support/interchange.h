#pragma once
// Interchanges written out segment by segment, for tests that need X12 text of a known shape.
// Separators are the common ones: element '*', component ':', repetition '^', terminator '~'.

#include <string>
#include <vector>

namespace x12test {

// An ISA segment; with a nine-digit control number it is the fixed 106 bytes.
inline std::string isa(const std::string& control = "000000001", const std::string& version = "00501",
                       const std::string& sender = "SENDER", const std::string& receiver = "RECEIVER")
{
    auto padded = [](std::string s) {
        s.resize(s.size() < 15 ? 15 : s.size(), ' ');
        return s;
    };
    return "ISA*00*          *00*          *ZZ*" + padded(sender) + "*ZZ*" + padded(receiver) + "*240101*1200*^*" +
           version + "*" + control + "*0*P*:~";
}

// The 106-byte ISA with other separators: element e, component c, terminator t.
inline std::string isaWithSeparators(char e, char c, char t)
{
    std::string s = isa();
    for (char& ch : s)
        if (ch == '*')
            ch = e;
    s[104] = c;
    s[105] = t;
    return s;
}

// The default ISA followed by a line feed, the way most files on disk are laid out.
inline const std::string kIsa = isa() + "\n";

// One set of the given type with body segments; ST02 is the control number.
inline std::string set(const std::string& type, const std::string& control, const std::vector<std::string>& body)
{
    std::string s = "ST*" + type + "*" + control + "*005010X222A1~";
    for (const auto& seg : body)
        s += seg + "~";
    s += "SE*" + std::to_string(body.size() + 2) + "*" + control + "~";
    return s;
}

// One interchange with one functional group around the sets.
inline std::string interchange(const std::vector<std::string>& sets, const std::string& control = "000000001")
{
    std::string s = isa(control) + "GS*HC*S*R*20240101*1200*1*X*005010X222A1~";
    for (const auto& st : sets)
        s += st;
    s += "GE*" + std::to_string(sets.size()) + "*1~IEA*1*" + control + "~";
    return s;
}

// An 837 body with billing providers and subscribers: "20" and "22" codes in order.
inline std::vector<std::string> claims837(const std::vector<std::string>& hlCodes,
                                          const std::string& submitter = "SUBMITTER")
{
    std::vector<std::string> body = {"BHT*0019*00*1*20240101*1200*CH", "NM1*41*2*" + submitter + "*****46*S1",
                                     "PER*IC*JANE*TE*5551234", "NM1*40*2*RECEIVER*****46*R1"};
    int n = 0;
    for (const auto& code : hlCodes) {
        ++n;
        body.push_back("HL*" + std::to_string(n) + "**" + code + "*1");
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

// An 837P file, one segment a line: two billing providers; three subscribers with claims of
// 2, 1 and 3 service lines (the second subscriber has two NM1*IL).
inline std::string claimsFile()
{
    return kIsa +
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

} // namespace x12test

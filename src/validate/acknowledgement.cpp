/*
 * Builds acknowledgement text from a checker Report. For each interchange with a non-FA group it
 * writes one ISA/GS envelope holding a 999 per group, or a 997 when the version sorts below 00402.
 * Each transaction set gets AK2, IK3/IK4 and IK5 segments, and each group gets an AK9. The TA1
 * writer answers every interchange with one TA1. Writer collects segments, each ended by "~" and a
 * line break, and counts them for SE01. The segment errors come from the findings in each set's
 * index range of the report. Control numbers start from the options and count up per interchange
 * written.
 */
#include "validate/acknowledgement.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace validate {

namespace {

std::string padded(std::string v, std::size_t width)
{
    // resize both pads with blanks and truncates: "ZZ" stays as it is at width 2, and a
    // 20-character ID is cut to 15.
    v.resize(width, ' ');
    return v;
}

std::string zeros(long n, std::size_t width)
{
    std::string s = std::to_string(n);
    // zeros(7, 9) gives "000000007"; a number already as wide as width or wider is returned
    // unchanged.
    return s.size() >= width ? s : std::string(width - s.size(), '0') + s;
}

bool digitsOnly(const std::string& v)
{
    return !v.empty() && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
}

struct Stamp {
    std::string date8, time4;
};

Stamp stampOf(const AckOptions& o)
{
    Stamp s{o.date, o.time};
    // The clock is read only if the date or the time is missing. A given date with no time keeps
    // that date and takes the current time.
    if (s.date8.empty() || s.time4.empty()) {
        const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        std::tm tm{};
        localtime_r(&now, &tm);
        char buf[16];
        std::strftime(buf, sizeof buf, "%Y%m%d", &tm);
        if (s.date8.empty())
            s.date8 = buf;
        std::strftime(buf, sizeof buf, "%H%M", &tm);
        if (s.time4.empty())
            s.time4 = buf;
    }
    return s;
}

// Values copied into the acknowledgement must not hold its own delimiters or control bytes.
bool copyable(const std::string& v)
{
    // An empty value is treated as not copyable too, so no empty trailing element is appended.
    if (v.empty())
        return false;
    for (const char c : v)
        if (c == '~' || c == '*' || c == ':' || c == '^' || static_cast<unsigned char>(c) < 0x20 ||
            static_cast<unsigned char>(c) == 0x7F)
            return false;
    return true;
}

class Writer {
public:
    void seg(const std::string& text)
    {
        out += text;
        out += "~\n";
        ++count;
    }
    std::string out;
    std::size_t count = 0;
};

std::string isaHeader(const InterchangeResult& i, bool v4010, long control, const Stamp& st)
{
    // The envelope answers the original one: its receiver becomes ISA05/06 and its sender
    // ISA07/08, and empty qualifiers become ZZ. The date is cut from CCYYMMDD to YYMMDD. Usage is
    // T only when the original was T.
    const std::string usage = i.usage == "T" ? "T" : "P";
    return "ISA*00*" + std::string(10, ' ') + "*00*" + std::string(10, ' ') + "*" +
           padded(i.receiverQualifier.empty() ? "ZZ" : i.receiverQualifier, 2) + "*" + padded(i.receiver, 15) + "*" +
           padded(i.senderQualifier.empty() ? "ZZ" : i.senderQualifier, 2) + "*" + padded(i.sender, 15) + "*" +
           st.date8.substr(2) + "*" + st.time4 + "*" + (v4010 ? "U" : "^") + "*" + (v4010 ? "00401" : "00501") + "*" +
           zeros(control, 9) + "*0*" + usage + "*:";
}

std::string trimmed(const std::string& v)
{
    // Only blanks are removed, as ISA IDs are padded with them; an all-blank value gives an empty
    // string.
    const std::size_t a = v.find_first_not_of(' ');
    if (a == std::string::npos)
        return {};
    return v.substr(a, v.find_last_not_of(' ') - a + 1);
}

bool implementationCode(const std::string& code) { return !code.empty() && code[0] == 'I'; }

// IK3/IK4 (AK3/AK4) of one set's findings.
void segmentErrors(Writer& w, const Report& report, const SetResult& s, bool v4010)
{
    const char* k3 = v4010 ? "AK3" : "IK3";
    const char* k4 = v4010 ? "AK4" : "IK4";
    // These remember the segment that last got an IK3, so several element errors in one segment
    // share a single IK3.
    std::size_t lastPos = 0;
    std::string lastId;
    bool open = false;
    // The range is also bounded by the kept findings, because keepAtMost can leave endFinding
    // beyond what the report holds.
    for (std::size_t k = s.firstFinding; k < s.endFinding && k < report.findings.size(); ++k) {
        const Finding& f = report.findings[k];
        if (f.level != Level::Segment && f.level != Level::Element)
            continue;
        if (v4010 && implementationCode(f.code))
            continue; // the 997 has no implementation codes
        // A finding with no segment ID, an ID over three characters, or position 0 cannot be
        // placed in an IK3, and is left out.
        if (f.segment.empty() || f.segment.size() > 3 || f.position == 0)
            continue;
        // Loop IDs are cut to four characters.
        const std::string loop = f.loop.size() <= 4 ? f.loop : f.loop.substr(0, 4);
        if (f.level == Level::Segment) {
            w.seg(std::string(k3) + "*" + f.segment + "*" + std::to_string(f.position) + "*" + loop + "*" + f.code);
            lastPos = f.position;
            lastId = f.segment;
            open = true;
            continue;
        }
        // An element error whose segment has no IK3 yet gets one with code 8 of its own, then its
        // IK4.
        if (!open || lastPos != f.position || lastId != f.segment) {
            w.seg(std::string(k3) + "*" + f.segment + "*" + std::to_string(f.position) + "*" + loop + "*8");
            lastPos = f.position;
            lastId = f.segment;
            open = true;
        }
        // The position is element, component and repetition joined by colons: element 3 component
        // 2 gives "3:2", and repetition 4 without a component gives "3::4".
        std::string where = std::to_string(f.element);
        if (f.component > 0 || f.repetition > 0)
            where += ":" + (f.component > 0 ? std::to_string(f.component) : std::string());
        if (f.repetition > 0)
            where += ":" + std::to_string(f.repetition);
        std::string ik4 = std::string(k4) + "*" + where + "*" + (digitsOnly(f.dataElement) ? f.dataElement : "") + "*" + f.code;
        // The bad value is copied only when it is safe inside the segment, and never for code 1.
        if (copyable(f.value) && f.code != "1")
            ik4 += "*" + f.value;
        w.seg(ik4);
    }
}

std::string setAckCode(const SetResult& s)
{
    // Structure-only sets are answered like sets accepted with errors; any value outside the enum
    // falls to R below.
    switch (s.status) {
    case SetStatus::Accepted: return "A";
    case SetStatus::AcceptedWithErrors:
    case SetStatus::StructureOnly: return "E";
    case SetStatus::Rejected: return "R";
    }
    return "R";
}

} // namespace

std::string acknowledgementText(const Report& report, const AckOptions& options)
{
    const Stamp st = stampOf(options);
    Writer w;
    long control = options.interchangeControl;
    long groupControl = options.groupControl;
    for (const InterchangeResult& i : report.interchanges) {
        // Acknowledgements are not acknowledged: an FA group gets no 999 of its own.
        std::vector<const GroupResult*> groups;
        // A group is kept only if its functional ID is not FA. An interchange with no group left
        // writes no envelope and uses no control number.
        for (const GroupResult& g : i.groups)
            if (g.functionalId != "FA")
                groups.push_back(&g);
        if (groups.empty())
            continue;
        // The versions are compared as strings: "00401" sorts below "00402" and gets a 997,
        // "00501" gets a 999, and an empty version also gets a 997.
        const bool v4010 = i.version < "00402";
        w.seg(isaHeader(i, v4010, control, st));
        const GroupResult& first = *groups.front();
        // The GS also swaps sender and receiver, taking them from the first kept group or, when
        // that is empty, from the trimmed ISA IDs.
        w.seg("GS*FA*" + (first.receiver.empty() ? trimmed(i.receiver) : first.receiver) + "*" +
              (first.sender.empty() ? trimmed(i.sender) : first.sender) + "*" + st.date8 + "*" + st.time4 + "*" +
              std::to_string(groupControl) + "*X*" + (v4010 ? "004010" : "005010X231A1"));
        long setNumber = 0;
        for (const GroupResult* group : groups) {
            const GroupResult& g = *group;
            // The count before the ST is taken so that SE01 = count - before + 1 covers the ST
            // through the SE itself.
            const std::size_t before = w.count;
            const std::string stControl = zeros(++setNumber, 4);
            w.seg(v4010 ? "ST*997*" + stControl : "ST*999*" + stControl + "*005010X231A1");
            // AK102 becomes "0" when GS06 is not numeric, and only the 999 carries the group's
            // version as AK103.
            w.seg("AK1*" + g.functionalId + "*" + (digitsOnly(g.control) ? g.control : "0") +
                  (v4010 ? "" : "*" + g.version));
            std::size_t accepted = 0;
            bool anyE = false;
            for (const SetResult& s : g.sets) {
                w.seg((v4010 ? "AK2*" : "AK2*") + s.type + "*" + s.control);
                segmentErrors(w, report, s, v4010);
                std::string code = setAckCode(s);
                std::string codes;
                std::size_t n = 0;
                // Implementation codes are dropped for a 997 before counting, and at most five
                // codes are written.
                for (const std::string& c : s.setCodes) {
                    if (v4010 && implementationCode(c))
                        continue;
                    if (n++ < 5)
                        codes += "*" + c;
                }
                w.seg((v4010 ? "AK5*" : "IK5*") + code + codes);
                if (s.status != SetStatus::Rejected)
                    ++accepted;
                if (code == "E")
                    anyE = true;
            }
            // AK901 is R for any group error. If no set was rejected it is E when one was E,
            // otherwise A. If some sets were rejected it is P, or R when all were. Three sets with
            // one rejected give P. A group with no sets gives A.
            std::string ak901;
            if (!g.groupCodes.empty())
                ak901 = "R";
            else if (accepted == g.sets.size())
                ak901 = anyE ? "E" : "A";
            else
                ak901 = accepted == 0 ? "R" : "P";
            // AK902 uses GE01 when it is numeric, otherwise the number of sets received.
            std::string ak9 = "AK9*" + ak901 + "*" +
                              (digitsOnly(g.declaredSets) ? g.declaredSets : std::to_string(g.sets.size())) + "*" +
                              std::to_string(g.sets.size()) + "*" + std::to_string(accepted);
            std::size_t n = 0;
            for (const std::string& c : g.groupCodes)
                if (n++ < 5)
                    ak9 += "*" + c;
            w.seg(ak9);
            w.seg("SE*" + std::to_string(w.count - before + 1) + "*" + stControl);
        }
        // GE01 counts the 999/997 sets written, one per group acknowledged.
        w.seg("GE*" + std::to_string(setNumber) + "*" + std::to_string(groupControl));
        // Each interchange written holds exactly one group, hence IEA01 is 1.
        w.seg("IEA*1*" + zeros(control, 9));
        ++control;
        ++groupControl;
    }
    return w.out;
}

std::string interchangeAcknowledgementText(const Report& report, const AckOptions& options)
{
    const Stamp st = stampOf(options);
    Writer w;
    long control = options.interchangeControl;
    for (const InterchangeResult& i : report.interchanges) {
        // Every interchange gets a TA1, including those whose groups are all FA and get no 999.
        const bool v4010 = i.version < "00402";
        w.seg(isaHeader(i, v4010, control, st));
        // TA104 is A only while the note code is still 000. Otherwise it is R with the code
        // recorded by the first interchange finding.
        w.seg("TA1*" + i.control + "*" + i.date + "*" + i.time + "*" + (i.noteCode == "000" ? "A" : "R") + "*" +
              i.noteCode);
        // A TA1 interchange holds no functional group, so IEA01 is 0.
        w.seg("IEA*0*" + zeros(control, 9));
        ++control;
    }
    return w.out;
}

std::string acknowledgementForFile(const std::string& path, std::string* error, const AckOptions& options)
{
    // The check runs without options, so nothing is streamed while the report is built.
    const Report report = checkFile(path);
    if (!report.readable) {
        if (error)
            *error = report.error;
        return {};
    }
    return acknowledgementText(report, options);
}

} // namespace validate

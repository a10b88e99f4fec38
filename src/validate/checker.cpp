/*
 * Checks an X12 file held in memory. Run walks the bytes interchange by interchange, reads each
 * ISA's delimiters, splits segments on the terminator and sends them by ID to handlers that open
 * and close interchange, group and set results in the Report. Segments inside a set are placed by
 * a SetWalk built from the chosen guide, checked element by element, and checked for HL and LX
 * numbering. Every problem passes through emit, which stamps it with control numbers, position,
 * offset and line, updates the open set's flags and the interchange note code, streams it and
 * keeps it up to a limit. endSet turns those flags into the set's status and codes. checkFile maps
 * the file first, and exitStatus folds the report into 0, 1 or 2.
 */
#include "validate/checker.h"

#include "validate/element_check.h"
#include "validate/set_walk.h"
#include "x12/mapped_file.h"
#include "x12/reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <unordered_set>

namespace validate {

namespace {

// ISA01 to ISA16: fixed widths, and the TA1 note code of each when it is wrong.
constexpr std::array<int, 16> kIsaWidths = {2, 10, 2, 10, 2, 15, 2, 15, 6, 4, 1, 5, 9, 1, 1, 1};
// Indexed by element number minus one, parallel to kIsaWidths: ISA13 is index 12, with width 9 and
// note code "018".
constexpr std::array<const char*, 16> kIsaNotes = {"010", "011", "012", "013", "005", "006", "007", "008",
                                                   "014", "015", "016", "017", "018", "019", "020", "027"};
// The length includes the terminator, so the segment text itself must be 105 bytes.
constexpr std::size_t kIsaLength = 106;

// Bytes skipped between segments and before an ISA, so line breaks after terminators are allowed.
bool blank(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }

bool allDigits(std::string_view v)
{
    return !v.empty() && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Only blanks are trimmed, not tabs or line breaks.
std::string trim(std::string_view v)
{
    while (!v.empty() && v.front() == ' ')
        v.remove_prefix(1);
    while (!v.empty() && v.back() == ' ')
        v.remove_suffix(1);
    return std::string(v);
}

bool startsIsa(std::string_view b, std::size_t pos)
{
    // ISA is matched in any case and needs three bytes left after pos.
    return pos + 3 <= b.size() && (b[pos] == 'I' || b[pos] == 'i') && (b[pos + 1] == 'S' || b[pos + 1] == 's') &&
           (b[pos + 2] == 'A' || b[pos + 2] == 'a');
}

// Line numbers are asked for in file order almost always: count on from the last answer.
class LineCounter {
public:
    explicit LineCounter(std::string_view bytes) : bytes_(bytes) {}
    std::uint64_t at(std::uint64_t offset)
    {
        // Asking for an offset before the last one starts counting again from the top. Asking for
        // 500 and then 900 scans only bytes 500 to 899.
        if (offset < offset_) {
            offset_ = 0;
            line_ = 1;
        }
        const char* p = bytes_.data() + offset_;
        // Offsets past the end are scanned only up to the end, but the requested offset is still
        // remembered.
        const char* end = bytes_.data() + std::min<std::uint64_t>(offset, bytes_.size());
        while (p < end) {
            const void* nl = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
            if (!nl)
                break;
            ++line_;
            p = static_cast<const char*>(nl) + 1;
        }
        offset_ = offset;
        return line_;
    }

private:
    std::string_view bytes_;
    std::uint64_t offset_ = 0, line_ = 1;
};

class Run {
public:
    // The guides come from the options when given, otherwise from the built-in library.
    Run(std::string_view bytes, const CheckOptions& options)
        : bytes_(bytes), o_(options), lib_(options.guides ? *options.guides : GuideLibrary::builtIn()), lines_(bytes)
    {
    }

    Report run();

private:
    // --- findings ---
    void emit(Finding f);
    void segmentFinding(Level level, std::string code, std::string segment, std::string text, bool rejects = true,
                        std::string loop = {});

    // --- envelope ---
    bool interchange(std::size_t& pos);
    void checkIsa(std::string_view isa, const x12::DelimiterReading& reading);
    void endInterchange(bool withTrailer);
    void startGroup();
    void endGroup(bool withTrailer);
    void startSet(std::size_t pos);
    void setSegment();
    void endSet(bool withTrailer);
    void segment(std::string_view text, std::size_t pos);
    std::string peekPurpose(std::size_t pos) const;

    // Each returns the last element of its list while the matching flag is set, so any code that
    // adds an interchange, group or set must keep the flags in step.
    InterchangeResult* ic() { return inInterchange_ ? &r_.interchanges.back() : nullptr; }
    GroupResult* grp() { return inGroup_ ? &r_.interchanges.back().groups.back() : nullptr; }
    SetResult* set() { return inSet_ ? &r_.interchanges.back().groups.back().sets.back() : nullptr; }

    std::string_view bytes_;
    const CheckOptions& o_;
    const GuideLibrary& lib_;
    LineCounter lines_;
    Report r_;
    x12::ElementList el_;
    SeparatorSet sep_;
    char terminator_ = '~';
    std::size_t segOffset_ = 0;
    std::uint64_t nextProgress_ = 0;
    bool cancelled_ = false;

    bool inInterchange_ = false, inGroup_ = false, inSet_ = false;
    std::size_t groupsSeen_ = 0;
    const Guide* control_ = nullptr;
    std::string isaVersion_;
    // Group.
    std::string groupTable_;
    bool groupNeedsPurpose_ = false;
    std::unordered_set<std::string> setControls_;
    // Set.
    const Guide* setGuide_ = nullptr;
    std::optional<SetWalk> walk_;
    std::size_t setSegments_ = 0;
    bool setRejects_ = false, setNotes_ = false, setSegmentErrors_ = false;
    long hlNext_ = 1;
};

void Run::emit(Finding f)
{
    if (const InterchangeResult* i = ic())
        f.interchange = i->control;
    if (const GroupResult* g = grp())
        f.group = g->control;
    if (const SetResult* s = set()) {
        f.set = s->control;
        // A finding inside a set with no position of its own gets the set's current segment count,
        // with the ST counting as 1.
        if (f.position == 0 && f.level != Level::Interchange && f.level != Level::Group)
            f.position = setSegments_;
        // Notes never affect the status. A rejecting segment or element finding marks segment
        // errors, and every other non-note finding marks the set as having notes, including a
        // rejecting set-level one.
        if (f.level != Level::Note) {
            if (f.rejects)
                setRejects_ = true;
            if (f.rejects && (f.level == Level::Segment || f.level == Level::Element))
                setSegmentErrors_ = true;
            else
                setNotes_ = true;
        }
    }
    // Only the first interchange finding with a code sets the note code, so a TA1 reports the
    // first envelope error.
    if (f.level == Level::Interchange && inInterchange_ && r_.interchanges.back().noteCode == "000" && !f.code.empty())
        r_.interchanges.back().noteCode = f.code;
    if (f.level == Level::Group && inGroup_ && !f.code.empty()) {
        auto& codes = r_.interchanges.back().groups.back().groupCodes;
        // Group codes are kept once each, in the order first met.
        if (std::find(codes.begin(), codes.end(), f.code) == codes.end())
            codes.push_back(f.code);
    }
    // Offset and line are those of the segment being handled, not of the exact byte at fault.
    f.offset = segOffset_;
    f.line = lines_.at(segOffset_);
    f.version4010 = inInterchange_ && !isaVersion_.empty() && isaVersion_ < "00402";
    if (o_.onFinding)
        o_.onFinding(f);
    // onFinding sees every finding. The report keeps only the first keepAtMost, and the set
    // finding ranges index these kept ones.
    if (r_.findings.size() < o_.keepAtMost)
        r_.findings.push_back(std::move(f));
}

void Run::segmentFinding(Level level, std::string code, std::string segment, std::string text, bool rejects,
                         std::string loop)
{
    Finding f;
    f.level = level;
    f.code = std::move(code);
    f.segment = std::move(segment);
    f.text = std::move(text);
    f.rejects = rejects;
    f.loop = std::move(loop);
    emit(std::move(f));
}

void Run::checkIsa(std::string_view isa, const x12::DelimiterReading& reading)
{
    // The split gives "ISA" as part 0, so element n is parts[n], and a full ISA splits into 17
    // parts.
    InterchangeResult& i = r_.interchanges.back();
    std::vector<std::string_view> parts;
    x12::splitElements(isa, sep_.element, parts);
    auto field = [&](std::size_t n) { return n < parts.size() ? parts[n] : std::string_view(); };
    i.senderQualifier = std::string(field(5));
    i.sender = std::string(field(6));
    i.receiverQualifier = std::string(field(7));
    i.receiver = std::string(field(8));
    i.date = std::string(field(9));
    i.time = std::string(field(10));
    i.version = std::string(field(12));
    i.control = std::string(field(13));
    i.usage = std::string(field(15));
    // The segment text excludes its terminator, hence the +1 to compare with 106.
    if (isa.size() + 1 != kIsaLength || reading.malformedIsa)
        segmentFinding(Level::Interchange, "022", "ISA",
                       "The ISA segment is " + std::to_string(isa.size() + 1) + " bytes long with its terminator, not 106");
    if (parts.size() != 17) {
        segmentFinding(Level::Interchange, "022", "ISA",
                       "The ISA segment has " + std::to_string(parts.size() - 1) + " elements, not 16");
    }
    const SegmentRule* rule = control_ ? control_->firstSegment("ISA") : nullptr;
    // Only elements that are present are checked, so a short ISA reports its missing elements only
    // through the count finding above.
    for (std::size_t n = 1; n <= 16 && n < parts.size(); ++n) {
        const std::string_view v = parts[n];
        const ElementRule* er = rule ? rule->element(static_cast<int>(n)) : nullptr;
        // Without a rule, the label is the element's position, such as "ISA05".
        const std::string name = er ? elementLabel(*er) : "ISA" + std::string(n < 10 ? "0" : "") + std::to_string(n);
        auto bad = [&](const std::string& text) {
            Finding f;
            f.level = Level::Interchange;
            f.code = kIsaNotes[n - 1];
            f.segment = "ISA";
            f.element = static_cast<int>(n);
            // The value is capped at 99 characters.
            f.value = std::string(v.substr(0, 99));
            f.text = text;
            emit(std::move(f));
        };
        // A wrong width is reported alone, and the content checks for that element are skipped.
        if (v.size() != static_cast<std::size_t>(kIsaWidths[n - 1])) {
            bad(name + " is " + std::to_string(v.size()) + " characters wide, not " + std::to_string(kIsaWidths[n - 1]));
            continue;
        }
        // At most one content check runs per element, the first that applies in this chain. From
        // 00402 on, ISA11 gets none. ISA16 is never checked against the code list.
        if (n == 9 && !validDate(v))
            bad(name + " holds an invalid date \"" + std::string(v) + "\"");
        else if (n == 10 && !validTime(v))
            bad(name + " holds an invalid time \"" + std::string(v) + "\"");
        else if (n == 13 && !allDigits(v))
            bad(name + " \"" + std::string(v) + "\" is not a number of nine digits");
        else if (n == 11 && isaVersion_ >= "00402")
            continue; // the repetition separator
        else if (n == 12 && !lib_.knowsVersion(v))
            bad(name + " \"" + std::string(v) + "\" names no version this program knows");
        else if (n != 16 && er && !er->codes.empty() && !er->allows(v))
            bad(name + " has the invalid code value \"" + std::string(v) + "\"");
    }
}

bool Run::interchange(std::size_t& pos)
{
    const std::string_view rest = bytes_.substr(pos);
    // Each interchange reads its own delimiters, so interchanges with different separators can
    // follow each other in one file.
    const x12::DelimiterReading reading = x12::detectDelimiters(rest);
    sep_.element = reading.delimiters.element;
    sep_.component = reading.delimiters.component;
    terminator_ = reading.delimiters.segment;
    segOffset_ = pos;
    r_.interchanges.emplace_back();
    inInterchange_ = true;
    groupsSeen_ = 0;
    std::size_t end = rest.find(terminator_);
    // Without a terminator, with under 16 bytes left, or with the element separator equal to the
    // terminator, no ISA can be split. The run ends here with pos at the end of the bytes.
    if (end == std::string_view::npos || rest.size() < 16 || sep_.element == terminator_) {
        segmentFinding(Level::Interchange, "023", "ISA",
                       "The file ends inside the ISA segment: no interchange can be read from it");
        endInterchange(false);
        pos = bytes_.size();
        return false;
    }
    std::vector<std::string_view> parts;
    x12::splitElements(rest.substr(0, end), sep_.element, parts);
    // The version is read before checkIsa, because the ISA11 check and the repetition separator
    // both depend on it.
    isaVersion_ = parts.size() > 12 ? std::string(parts[12]) : std::string();
    sep_.repetition = 0;
    // A repetition separator is taken only from 00402 on, and only as one byte that is not
    // alphanumeric, not blank and unlike the element and component separators; otherwise it stays
    // 0.
    if (isaVersion_ >= "00402" && parts.size() > 11 && parts[11].size() == 1) {
        const char c = parts[11][0];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != ' ' && c != sep_.element && c != sep_.component)
            sep_.repetition = c;
    }
    // With no control table for the version, no ISA rule is known, and checkIsa checks widths,
    // dates, times and the version only.
    const std::string table = lib_.controlTable(isaVersion_);
    control_ = table.empty() ? nullptr : lib_.guide(table);
    checkIsa(rest.substr(0, end), reading);
    pos += end + 1;
    return true;
}

void Run::endInterchange(bool withTrailer)
{
    if (inGroup_)
        endGroup(false);
    if (!withTrailer)
        segmentFinding(Level::Interchange, "023", "IEA",
                       "Interchange " + r_.interchanges.back().control + " ends without IEA");
    inInterchange_ = false;
}

std::string Run::peekPurpose(std::size_t pos) const
{
    // The BHT after this ST, if it is the next segment.
    while (pos < bytes_.size() && blank(bytes_[pos]))
        ++pos;
    // Without a terminator, the rest of the bytes stands for the segment.
    const std::size_t end = bytes_.find(terminator_, pos);
    const std::string_view seg = bytes_.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    if (x12::element(seg, 0, sep_.element) != "BHT")
        return {};
    // BHT02 is returned.
    return std::string(x12::element(seg, 2, sep_.element));
}

void Run::startGroup()
{
    // A GS inside an open group closes that group, and any open set, as ending without their
    // trailers.
    if (inGroup_)
        endGroup(false);
    if (inSet_)
        endSet(false);
    InterchangeResult& i = r_.interchanges.back();
    i.groups.emplace_back();
    inGroup_ = true;
    ++groupsSeen_;
    GroupResult& g = i.groups.back();
    // GS01, GS02, GS03, GS06 and GS08 are kept trimmed; missing elements give empty strings.
    g.functionalId = trim(el_.size() > 1 ? el_[1] : "");
    g.sender = trim(el_.size() > 2 ? el_[2] : "");
    g.receiver = trim(el_.size() > 3 ? el_[3] : "");
    g.control = trim(el_.size() > 6 ? el_[6] : "");
    g.version = trim(el_.size() > 8 ? el_[8] : "");
    // Set control numbers must be unique only within a group.
    setControls_.clear();
    // GS06 must be one to nine digits; an empty GS06 fails too.
    if (!allDigits(g.control) || g.control.size() > 9)
        segmentFinding(Level::Group, "6", "GS", "Group control number (GS06) \"" + g.control + "\" is not a number of up to nine digits");
    groupTable_ = lib_.choose(isaVersion_, g.version, g.functionalId);
    groupNeedsPurpose_ = lib_.needsPurpose(isaVersion_, g.version, g.functionalId);
    // With no guide, or one that fails to load, groupTable_ is left empty, so the group's sets get
    // only structure and envelope checks.
    if (groupTable_.empty()) {
        segmentFinding(Level::Note, "", "GS",
                       "no implementation guide for " + (g.version.empty() ? std::string("GS08 \"\"") : g.version) +
                           ": structure and envelopes checked only",
                       false);
    } else if (!lib_.guide(groupTable_)) {
        segmentFinding(Level::Note, "", "GS", lib_.error(groupTable_) + ": structure and envelopes checked only", false);
        groupTable_.clear();
    }
}

void Run::endGroup(bool withTrailer)
{
    if (inSet_)
        endSet(false);
    GroupResult& g = r_.interchanges.back().groups.back();
    if (!withTrailer) {
        segmentFinding(Level::Group, "3", "GE", "Functional group " + g.control + " ends without GE");
    } else {
        g.declaredSets = trim(el_.size() > 1 ? el_[1] : "");
        const std::string ge02 = trim(el_.size() > 2 ? el_[2] : "");
        if (g.declaredSets != std::to_string(g.sets.size()))
            segmentFinding(Level::Group, "5", "GE",
                           "GE01 says " + g.declaredSets + " transaction sets, the group holds " + std::to_string(g.sets.size()));
        if (ge02 != g.control)
            segmentFinding(Level::Group, "4", "GE",
                           "Group control number in GE02 \"" + ge02 + "\" differs from GS06 \"" + g.control + "\"");
    }
    inGroup_ = false;
}

void Run::startSet(std::size_t pos)
{
    if (inSet_)
        endSet(false);
    GroupResult& g = r_.interchanges.back().groups.back();
    g.sets.emplace_back();
    SetResult& s = g.sets.back();
    s.type = trim(el_.size() > 1 ? el_[1] : "");
    s.control = trim(el_.size() > 2 ? el_[2] : "");
    // The set's findings start at this index of the kept findings; endSet closes the range.
    s.firstFinding = r_.findings.size();
    inSet_ = true;
    // The ST itself counts as the set's first segment.
    setSegments_ = 1;
    setRejects_ = setNotes_ = setSegmentErrors_ = false;
    hlNext_ = 1;
    std::string table = groupTable_;
    if (groupNeedsPurpose_)
        table = lib_.choose(isaVersion_, g.version, g.functionalId, peekPurpose(pos));
    setGuide_ = table.empty() ? nullptr : lib_.guide(table);
    s.guide = setGuide_ ? table : std::string();
    walk_.reset();
    // A repeated ST02 in the same group adds set code 23 and a finding, but the set is still
    // checked.
    if (!setControls_.insert(s.control).second) {
        s.setCodes.push_back("23");
        segmentFinding(Level::Set, "23", "ST",
                       "Transaction set control number " + s.control + " is used twice in group " + g.control);
    }
    if (setGuide_) {
        // The walk starts with the ST, so the ST is placed like any later segment.
        walk_.emplace(*setGuide_, sep_.component);
        setSegment();
    }
}

void Run::setSegment()
{
    const std::string_view id = el_[0];
    const SegmentRule* rule = nullptr;
    if (walk_) {
        // Only a segment the walk places gets a rule and element checks; a segment it cannot place
        // is reported through the structure callback.
        rule = walk_->place(el_, [&](StructureProblem&& p) {
            segmentFinding(Level::Segment, std::move(p.code), std::move(p.segment), std::move(p.text), p.rejects,
                           std::move(p.loop));
        });
        if (rule) {
            checkSegmentElements(*rule, el_, sep_,
                                 [&](ElementProblem&& p) {
                                     Finding f;
                                     f.level = Level::Element;
                                     f.code = std::move(p.code);
                                     f.segment = std::string(id);
                                     f.loop = walk_->loop();
                                     f.element = p.element;
                                     f.component = p.component;
                                     f.repetition = p.repetition;
                                     f.dataElement = p.rule ? p.rule->number : std::string();
                                     f.value = std::move(p.value);
                                     f.text = std::move(p.text);
                                     f.rejects = p.rejects;
                                     emit(std::move(f));
                                 },
                                 r_.summary.externalCodesNotChecked);
        }
    }
    // Both numbering checks report with code 7 at element level, so a wrong number rejects the
    // set.
    auto numbering = [&](int element, std::string dataElement, std::string text, std::string_view value) {
        Finding f;
        f.level = Level::Element;
        f.code = "7";
        f.segment = std::string(id);
        f.loop = walk_ ? walk_->loop() : std::string();
        f.element = element;
        f.dataElement = std::move(dataElement);
        f.value = std::string(value.substr(0, 99));
        f.text = std::move(text);
        emit(std::move(f));
    };
    if (id.size() == 2 && id[0] == 'H' && id[1] == 'L') {
        const std::string_view hl01 = el_.size() > 1 ? el_[1] : std::string_view();
        const std::string_view hl02 = el_.size() > 2 ? el_[2] : std::string_view();
        const long want = hlNext_;
        if (!hl01.empty()) {
            // A number that is not all digits, or has ten or more characters, reads as -1, so it
            // never matches.
            const long got = allDigits(hl01) && hl01.size() < 10 ? std::stol(std::string(hl01)) : -1;
            if (got != want)
                numbering(1, "628",
                          "Hierarchical ID Number (HL01) is \"" + std::string(hl01) + "\" where " + std::to_string(want) +
                              " comes next",
                          hl01);
            // The expected number resyncs after a gap. For HL01 values 1, 2, 4, 5 only the 4 is
            // reported (3 was due), and 5 is then accepted.
            if (got > 0)
                hlNext_ = got + 1;
            if (!hl02.empty()) {
                const long parent = allDigits(hl02) && hl02.size() < 10 ? std::stol(std::string(hl02)) : -1;
                // HL02 must be at least 1 and, when HL01 was readable, below it; otherwise only
                // the lower bound applies.
                if (parent < 1 || (got > 0 && parent >= got))
                    numbering(2, "734",
                              "Hierarchical Parent ID Number (HL02) \"" + std::string(hl02) +
                                  "\" names no earlier HL of this set",
                              hl02);
            }
        }
    } else if (id.size() == 2 && id[0] == 'L' && id[1] == 'X' && rule && walk_ && walk_->loop() == "2400" &&
               walk_->parentLoop() == "2300") {
        // The counter is incremented before the comparison, even when LX01 is wrong. The
        // comparison is on text, so "01" fails where "1" is due.
        const std::string_view lx01 = el_.size() > 1 ? el_[1] : std::string_view();
        const std::uint32_t want = ++walk_->lxCounter();
        if (lx01 != std::to_string(want))
            numbering(1, "554",
                      "Assigned Number (LX01) is \"" + std::string(lx01) + "\" where " + std::to_string(want) +
                          " comes next in this claim",
                      lx01);
    }
}

void Run::endSet(bool withTrailer)
{
    SetResult& s = r_.interchanges.back().groups.back().sets.back();
    auto report = [&](StructureProblem&& p) {
        segmentFinding(Level::Segment, std::move(p.code), std::move(p.segment), std::move(p.text), p.rejects,
                       std::move(p.loop));
    };
    if (withTrailer) {
        // SE01 and SE02 are compared as text: for an ST, three segments and the SE, SE01 must read
        // "5", and "05" fails.
        const std::string se01 = trim(el_.size() > 1 ? el_[1] : "");
        const std::string se02 = trim(el_.size() > 2 ? el_[2] : "");
        if (se01 != std::to_string(setSegments_)) {
            s.setCodes.push_back("4");
            segmentFinding(Level::Set, "4", "SE",
                           "SE01 says " + se01 + " segments, the set holds " + std::to_string(setSegments_));
        }
        if (se02 != s.control) {
            s.setCodes.push_back("3");
            segmentFinding(Level::Set, "3", "SE",
                           "Transaction set control number in SE02 \"" + se02 + "\" differs from ST02 \"" + s.control + "\"");
        }
    } else {
        s.setCodes.push_back("2");
        segmentFinding(Level::Set, "2", "SE", "Transaction set " + s.control + " ends without SE");
    }
    // The walk's end-of-set problems are reported before the status is chosen, because they set
    // the same flags.
    if (walk_) {
        walk_->finish(report);
        walk_.reset();
    }
    s.segments = setSegments_;
    // Code 5 goes first among the set codes whenever any rejecting segment or element error was
    // seen.
    if (setSegmentErrors_)
        s.setCodes.insert(s.setCodes.begin(), "5");
    // The status is chosen in order: any rejection, then notes (adding I5), then no guide (adding
    // I6), then accepted.
    if (setRejects_) {
        s.status = SetStatus::Rejected;
    } else if (setNotes_) {
        s.status = SetStatus::AcceptedWithErrors;
        s.setCodes.push_back("I5");
    } else if (!setGuide_) {
        s.status = SetStatus::StructureOnly;
        s.setCodes.push_back("I6");
    } else {
        s.status = SetStatus::Accepted;
    }
    // The range ends after the walk's final findings, so they belong to this set.
    s.endFinding = r_.findings.size();
    switch (s.status) {
    case SetStatus::Accepted: ++r_.summary.accepted; break;
    case SetStatus::AcceptedWithErrors: ++r_.summary.acceptedWithErrors; break;
    case SetStatus::Rejected: ++r_.summary.rejected; break;
    case SetStatus::StructureOnly: ++r_.summary.structureOnly; break;
    }
    inSet_ = false;
    setGuide_ = nullptr;
}

void Run::segment(std::string_view text, std::size_t pos)
{
    // Segment text is split fresh for each segment. el_ then holds the current segment's elements
    // for all the handlers this call reaches.
    el_.split(text, sep_.element);
    const std::string_view id = el_[0];
    // Most segments are none of the envelope's: one look at the first letters sends them on.
    const bool envelope = id.size() >= 2 && ((id[0] == 'G' && (id[1] == 'S' || id[1] == 'E')) ||
                                             (id[0] == 'S' && (id[1] == 'T' || id[1] == 'E')) ||
                                             (id[0] == 'I' && id[1] == 'E') || (id[0] == 'T' && id[1] == 'A'));
    // "TA" and "IE" catch TA1 and IEA, so they are handled by ID below even inside a set. Other
    // segments there are counted and checked at once.
    if (!envelope && inSet_) {
        ++setSegments_;
        setSegment();
        return;
    }
    if (id == "GS") {
        startGroup();
    } else if (id == "GE") {
        if (inGroup_)
            endGroup(true);
        else
            segmentFinding(Level::Interchange, "024", "GE", "GE without a functional group");
    } else if (id == "ST") {
        // An ST with no GS opens a group with no header and no guide, so the set is checked for
        // structure only.
        if (!inGroup_) {
            segmentFinding(Level::Interchange, "024", "ST", "Transaction set outside a functional group (no GS)");
            // Checked all the same, in a group of its own that has no header.
            r_.interchanges.back().groups.emplace_back();
            inGroup_ = true;
            groupTable_.clear();
            groupNeedsPurpose_ = false;
            setControls_.clear();
        }
        startSet(pos);
    } else if (id == "SE") {
        if (!inSet_) {
            segmentFinding(Level::Interchange, "024", "SE", "SE without a transaction set");
            return;
        }
        // The SE is counted before endSet, so SE01 includes it. It is placed in the walk only when
        // a guide was found.
        ++setSegments_;
        if (walk_)
            setSegment();
        endSet(true);
    } else if (id == "IEA") {
        InterchangeResult& i = r_.interchanges.back();
        // An IEA closes any open group and set first, as ending without trailers.
        if (inGroup_)
            endGroup(false);
        const std::string iea01 = trim(el_.size() > 1 ? el_[1] : "");
        // IEA02 is compared untrimmed, while IEA01 is trimmed. The group count includes headerless
        // groups opened for a stray ST.
        const std::string iea02 = el_.size() > 2 ? std::string(el_[2]) : std::string();
        if (iea01 != std::to_string(i.groups.size()))
            segmentFinding(Level::Interchange, "021", "IEA",
                           "IEA01 says " + iea01 + " functional groups, the interchange holds " + std::to_string(i.groups.size()));
        if (iea02 != i.control)
            segmentFinding(Level::Interchange, "001", "IEA",
                           "Interchange control number in IEA02 \"" + iea02 + "\" differs from ISA13 \"" + i.control + "\"");
        endInterchange(true);
    } else if (inSet_) {
        ++setSegments_;
        setSegment();
    } else if (id == "TA1" && !inGroup_) {
        // An interchange acknowledgement travels between ISA and the first GS.
    } else {
        // Any other segment outside a set is reported here, by the first three bytes of its ID,
        // except a TA1 before the first group.
        segmentFinding(Level::Interchange, "024", std::string(id.substr(0, 3)),
                       "Segment " + std::string(id.substr(0, 3)) + " outside a transaction set");
    }
}

Report Run::run()
{
    // A leading byte-order mark is skipped; every later offset is absolute.
    std::size_t pos = x12::bomLength(bytes_);
    while (pos < bytes_.size() && !cancelled_) {
        while (pos < bytes_.size() && blank(bytes_[pos]))
            ++pos;
        if (pos >= bytes_.size())
            break;
        // Bytes before an ISA are skipped up to the next ISA. They are reported with an empty code
        // before the first interchange and with code 024 after one.
        if (!startsIsa(bytes_, pos)) {
            std::size_t next = pos;
            while (next < bytes_.size() && !startsIsa(bytes_, next))
                next = next + 1;
            segOffset_ = pos;
            segmentFinding(Level::Interchange, r_.interchanges.empty() ? "" : "024", "",
                           std::to_string(next - pos) + " bytes outside an interchange (no ISA in front of them)");
            pos = next;
            continue;
        }
        // An ISA that cannot be read ends the whole run.
        if (!interchange(pos))
            break;
        while (pos < bytes_.size() && inInterchange_) {
            while (pos < bytes_.size() && blank(bytes_[pos]))
                ++pos;
            if (pos >= bytes_.size())
                break;
            // Progress is reported at most every 1 << 22 = 4194304 bytes; a false answer cancels
            // the check.
            if (o_.progress && pos >= nextProgress_) {
                nextProgress_ = pos + (1u << 22);
                if (!o_.progress(pos, bytes_.size())) {
                    cancelled_ = true;
                    break;
                }
            }
            // An ISA before the IEA closes the current interchange without a trailer. The outer
            // loop then reads the new ISA.
            if (startsIsa(bytes_, pos)) {
                segOffset_ = pos;
                endInterchange(false);
                break;
            }
            const void* hit = std::memchr(bytes_.data() + pos, terminator_, bytes_.size() - pos);
            const std::size_t end = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - bytes_.data())
                                        : bytes_.size();
            std::string_view text = bytes_.substr(pos, end - pos);
            // Line breaks before the terminator are removed; blanks at the start were skipped
            // above.
            while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
                text.remove_suffix(1);
            segOffset_ = pos;
            const std::size_t here = pos;
            pos = end + 1;
            // With no terminator left, the rest is reported as cut off. Breaking here leaves the
            // interchange open, so it is closed below.
            if (!hit) {
                // Bytes after the last terminator: a segment cut off by the end of the file.
                segmentFinding(Level::Interchange, "023", std::string(x12::element(text, 0, sep_.element).substr(0, 3)),
                               "The file ends in the middle of a segment (no terminator after \"" +
                                   std::string(text.substr(0, 20)) + "\")");
                break;
            }
            // Two terminators in a row give an empty segment, which is ignored.
            if (!text.empty())
                segment(text, here);
        }
        if (inInterchange_ && !cancelled_) {
            segOffset_ = bytes_.size();
            if (inSet_)
                ++setSegments_; // nothing more: the set is closed as it stands
            endInterchange(false);
        }
    }
    // A cancelled check is marked unreadable, so exitStatus gives 2 and no partial result passes
    // as complete.
    if (cancelled_) {
        r_.readable = false;
        r_.error = "The check was cancelled.";
    } else if (r_.interchanges.empty()) {
        // A file with no ISA gets one finding with an empty code at offset 0.
        segOffset_ = 0;
        segmentFinding(Level::Interchange, "", "", "The file holds no interchange (no ISA segment)");
    }
    return std::move(r_);
}

} // namespace

std::string Report::version() const { return interchanges.empty() ? std::string() : interchanges.front().version; }

Report checkBytes(std::string_view bytes, const CheckOptions& options)
{
    Run run(bytes, options);
    return run.run();
}

Report checkFile(const std::string& path, const CheckOptions& options)
{
    x12::MappedFile file;
    if (!file.open(path)) {
        Report r;
        r.readable = false;
        r.error = "Cannot read " + path + ": " + file.error();
        return r;
    }
    return checkBytes(file.bytes(), options);
}

int exitStatus(const Report& report)
{
    // Exit status is 2 when the file was unreadable or the check was cancelled. It is 1 when there
    // is no interchange, when not every set was accepted, or when any kept finding is more than a
    // note. Otherwise it is 0.
    if (!report.readable)
        return 2;
    const Summary& s = report.summary;
    if (report.interchanges.empty() || s.accepted != s.total())
        return 1;
    for (const Finding& f : report.findings)
        if (f.level != Level::Note)
            return 1;
    return 0;
}

std::string statusName(SetStatus status)
{
    switch (status) {
    case SetStatus::Accepted: return "accepted";
    case SetStatus::AcceptedWithErrors: return "accepted with errors";
    case SetStatus::Rejected: return "rejected";
    case SetStatus::StructureOnly: return "structure and envelopes checked only";
    }
    return {};
}

} // namespace validate

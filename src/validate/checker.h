#pragma once
// The checker: walks every interchange of a file against the implementation guide that the
// chooser names for each functional group, and says what is wrong, where, with the X12
// error code an acknowledgement carries for it.
//
// Every finding names its interchange (ISA13), group (GS06) and set (ST02) control numbers,
// the loop, the segment's position in its set (ST = 1) and in the file (line, byte offset),
// the segment ID, the element and component position and a plain-language text. Sets of a
// group whose guide is not built in are checked for structure and envelopes only, and say so;
// such a set is never counted as accepted.

#include "validate/guide.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace validate {

// What a finding is about, which says in which acknowledgement segment its code belongs.
enum class Level {
    Interchange, // TA105 note code
    Group,       // AK905 functional group error code
    Set,         // IK502 / AK502 transaction set error code
    Segment,     // IK304 / AK304 segment error code
    Element,     // IK403 / AK403 element error code
    Note,        // not an error: what was not checked
};

struct Finding {
    Level level = Level::Note;
    std::string interchange, group, set; // ISA13, GS06, ST02 ("" outside one)
    std::string loop;                    // the loop ID ("" outside a loop)
    std::size_t position = 0;            // segment position in the set, ST = 1; 0 outside a set
    std::uint64_t line = 0;              // line of the file, from 1
    std::uint64_t offset = 0;            // byte offset of the segment in the file
    std::string segment;                 // segment ID
    int element = 0, component = 0, repetition = 0; // positions from 1; 0 when not about one
    std::string dataElement;             // data element number, for IK402
    std::string code;                    // the X12 code (see Level)
    std::string value;                   // the bad value, cut to 99 bytes ("" when absent)
    std::string text;                    // plain language
    // False for findings a receiver notes but accepts (implementation "not used" present).
    bool rejects = true;
    // In a 4010 interchange: its codes go in a 997 (AK3/AK4/AK5) rather than a 999.
    bool version4010 = false;
};

enum class SetStatus { Accepted, AcceptedWithErrors, Rejected, StructureOnly };

struct SetResult {
    std::string type;        // ST01
    std::string control;     // ST02
    std::string guide;       // the table checked against; "" when there was none
    SetStatus status = SetStatus::Accepted;
    std::vector<std::string> setCodes; // IK502 / AK502 codes
    std::size_t firstFinding = 0, endFinding = 0; // its findings in Report::findings
    std::size_t segments = 0;  // counted from ST to SE
};

struct GroupResult {
    std::string functionalId, sender, receiver, control, version; // GS01, GS02, GS03, GS06, GS08
    std::vector<SetResult> sets;
    std::vector<std::string> groupCodes; // AK905.. codes
    std::string declaredSets;            // GE01 as written
};

struct InterchangeResult {
    std::string control;                    // ISA13
    std::string senderQualifier, sender;     // ISA05, ISA06 (as written, padded)
    std::string receiverQualifier, receiver; // ISA07, ISA08
    std::string date, time, version;         // ISA09, ISA10, ISA12
    std::string usage;                       // ISA15
    std::string noteCode = "000";            // TA105 of the first envelope error
    std::vector<GroupResult> groups;
};

struct Summary {
    std::size_t accepted = 0, acceptedWithErrors = 0, rejected = 0, structureOnly = 0;
    std::size_t externalCodesNotChecked = 0;
    std::size_t total() const { return accepted + acceptedWithErrors + rejected + structureOnly; }
};

struct Report {
    bool readable = true;
    std::string error;                   // why the file could not be read
    std::vector<Finding> findings;       // in file order
    std::vector<InterchangeResult> interchanges;
    Summary summary;
    std::string version() const;         // ISA12 of the first interchange
};

struct CheckOptions {
    const GuideLibrary* guides = nullptr; // the built-in tables when null
    // Each finding as it is made (before it is stored).
    std::function<void(const Finding&)> onFinding;
    // Bytes done of the total, now and then; false cancels the run (error() says so).
    std::function<bool(std::uint64_t done, std::uint64_t total)> progress;
    // Findings kept beyond this are told through onFinding but not stored (a file of garbage
    // must not exhaust memory); the acknowledgement then lists the IK3/IK4 of the findings
    // kept, and still rejects the sets the others belong to.
    std::size_t keepAtMost = 100000;
};

// Checks the bytes of a file (a byte-order mark, CR LF line ends and several interchanges
// are fine).
Report checkBytes(std::string_view bytes, const CheckOptions& options = {});

// Checks a file; readable is false (and error says why) when it cannot be read.
Report checkFile(const std::string& path, const CheckOptions& options = {});

// The exit status of a check: 0 every set accepted, 1 any other outcome, 2 unreadable.
int exitStatus(const Report& report);

// Text names of codes and statuses.
std::string statusName(SetStatus status);

} // namespace validate

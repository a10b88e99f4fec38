/*
 * Holds the six code-to-text tables of the acknowledgement sheet as constexpr arrays and maps each
 * AckList value to one of them. ackText looks a code up in the chosen table with findCode from the
 * code tables. A code it does not find becomes "", except in the segment error table, where it
 * becomes "Error Code Not Set". Because every table is a separate array, the same code can carry
 * different texts in different lists.
 */
#include "sets/acknowledgements/ack_codes.h"

#include <iterator>

namespace sets {

namespace {

// The texts are the program's own, misspellings and trailing blanks included: saved sheets
// and scripts compare them. The codes it lacked at first carry the published X12 wording.
constexpr CodeText kAcknowledgementCodes[] = {
    {"A", "Accepted"},
    {"E", "Accepted But Errors Were Noted"},
    {"M", "Rejected MAC"},
    // Only a group (AK901) is partly accepted: some of its sets were rejected.
    {"P", "Partially Accepted, At Least One Transaction Set Was Rejected"},
    {"R", "Rejected Advised"},
    {"W", "Rejected Validity"},
    {"X", "Rejected Decryption"},
};

// Set error codes of AK502/IK502. Codes are strings, so "1" and "10" are separate keys. Numbers
// absent from the run (14, 20 to 22) find no entry and give "".
constexpr CodeText kSetErrorCodes[] = {
    {"1", "Transaction set not supported"},
    {"2", "Transaction set trailer missing"},
    {"3", "Header and trailer control numbers do not match"},
    {"4", "Segment count is off"},
    {"5", "One or more segments in error"},
    {"6", "Set identifier in error"},
    {"7", "Set control number error"},
    {"8", "Authentification key unknown"},
    {"9", "Encryption key unknown"},
    {"10", "Reqested service unavailable"},
    {"11", "Unknown recipiant"},
    {"12", "Incorrect message length"},
    {"13", "aithentification failed"},
    {"15", "Unknown originator"},
    {"16", "Syntax error"},
    {"17", "Not supported"},
    {"18", "Transaction Set not in Functional Group"},
    {"19", "Invalid Transaction Set Implementation Convention Reference"},
    {"23", "Set control function unique error "},
    {"24", "S3E segment missing"},
    {"25", "S3S segment missing"},
    {"26", "S4E segment missing"},
    {"27", "S4S segment missing"},
    // A 999 reports a set that breaks its implementation guide with these two.
    {"I5", "Implementation One or More Segments in Error"},
    {"I6", "Implementation Convention Not Supported"},
};

// TA104 codes. "A" and "E" carry the same texts as the AK501 table, while "R" here reads only
// "Rejected".
constexpr CodeText kInterchangeCodes[] = {
    {"A", "Accepted"},
    {"E", "Accepted But Errors Were Noted"},
    {"R", "Rejected"},
};

// TA105 codes are three digits with leading zeros. Since whole codes are matched, "1" does not
// find "001".
constexpr CodeText kInterchangeNotes[] = {
    {"000", "No Error"},
    {"001", "ICN Header Trailer Mismatch"},
    {"002", "Standard Not Supported"},
    {"003", "Version Not Supported"},
    {"004", "Segment Terminator Invalid "},
    {"005", "Invalid Interchange Sender ID Qualifier"},
    {"006", "Invald Interchange Sender ID"},
    {"007", "Invalid Interchange Receiver ID Qualifier"},
    {"008", "Invalid Interchange Receiver ID"},
    {"009", "Unknown Interchange Receiver ID"},
    {"010", "Invalid Auth Info Qualifier"},
    {"011", "Invalid Auth Info"},
    {"012", "Invalid Security Info Qualifier"},
    {"013", "Invalid Security Info"},
    {"014", "Invalid Interchange Date"},
    {"015", "Invalid Interchange Time"},
    {"016", "Invalid Interchange Standards ID"},
    {"017", "Invalid Interchange Version ID"},
    {"018", "Invalid Interchange Control Number"},
    {"019", "Invalid Acknowledgment Request"},
    {"020", "Invalid Test Indicator"},
    {"021", "Invalid Number of Included Groups"},
    {"022", "Invalid Control Structure"},
    {"023", "Improper End of File"},
    {"024", "Invalid Interchange Content"},
    {"025", "Duplicate Interchange Control Number"},
    {"026", "Invalid Data Elemnet Seperator"},
    {"027", "Invalid Component Element Seperator"},
    {"028", "Invalid Deferred Delivery Date Request"},
    {"029", "Invalid Deferred Delivery Time Request"},
    {"030", "Invalid Deferrred Delivery Time Code Request"},
    {"031", "Invalid Grade of Service Code"},
};

// AK304/IK304 codes. "I6" here is a separate entry from "I6" in the set and element tables. Any
// code not listed gives "Error Code Not Set" through ackText.
constexpr CodeText kSegmentErrorCodes[] = {
    {"1", "Unrecognized segment ID"},
    {"2", "Unexpected segment"},
    {"3", "Mandatory segment missing"},
    {"4", "Loop occurs over maximum times"},
    {"5", "Segment exceeds maximum use"},
    {"6", "Segment not in defined transaction set"},
    {"7", "Segment not in proper sequence"},
    {"8", "Segment has data element errors"},
    // A 999 names the breaches of an implementation guide with the codes of element 620.
    {"I4", "Implementation \"Not Used\" Segment Present"},
    {"I6", "Implementation Dependent Segment Missing"},
    {"I7", "Implementation Loop Occurs Under Minimum Times"},
    {"I8", "Implementation Segment Below Minimum Use"},
    {"I9", "Implementation Dependent \"Not Used\" Segment Present"},
};

// AK403/IK403 codes. There is no "11" entry, so an 11 gives "".
constexpr CodeText kElementErrorCodes[] = {
    {"1", "Mandatory data element missing"},
    {"2", "Conditional required data element missing"},
    {"3", "Too many data elements"},
    {"4", "Data element too short"},
    {"5", "Data element too long"},
    {"6", "Invalid character in data element"},
    {"7", "Invalid code value"},
    {"8", "Invalid date"},
    {"9", "Invalid time"},
    {"10", "Exclusion condition violated"},
    // The codes of element 621 a 999 adds.
    {"12", "Too Many Repetitions"},
    {"13", "Too Many Components"},
    {"I6", "Code Value Not Used in Implementation"},
    {"I9", "Implementation Dependent Data Element Missing"},
    {"I10", "Implementation \"Not Used\" Data Element Present"},
    {"I11", "Implementation Too Few Repetitions"},
    {"I12", "Implementation Pattern Match Failure"},
    {"I13", "Implementation Dependent \"Not Used\" Data Element Present"},
};

} // namespace

// Each case returns one static array as a CodeList, so the texts outlive every lookup.
CodeList ackList(AckList which)
{
    switch (which) {
    case AckList::AcknowledgementCode:
        return kAcknowledgementCodes;
    case AckList::SetErrorCode:
        return kSetErrorCodes;
    case AckList::InterchangeCode:
        return kInterchangeCodes;
    case AckList::InterchangeNote:
        return kInterchangeNotes;
    case AckList::SegmentErrorCode:
        return kSegmentErrorCodes;
    case AckList::ElementErrorCode:
        return kElementErrorCodes;
    }
    // Reached only with a value outside the six enumerators, for example one made by a cast. The
    // empty list then makes every lookup miss.
    return {};
}

// ackText(SegmentErrorCode, "99") gives "Error Code Not Set", while ackText(ElementErrorCode,
// "99") gives "". The empty result is what lets the AK5 handling fall back to the acknowledgement
// text.
std::string ackText(AckList which, std::string_view code)
{
    if (const CodeText* e = findCode(ackList(which), code))
        return e->text;
    return which == AckList::SegmentErrorCode ? "Error Code Not Set" : "";
}

} // namespace sets

#pragma once
// The code lists of the 997/999 acknowledgement sheet and of the error notes it attaches to
// claim files. Looked up by the one rule of the code tables: whole codes, trailing blanks
// ignored, first match wins.

#include "sets/codes/code_tables.h"

#include <string>
#include <string_view>

namespace sets {

enum class AckList {
    AcknowledgementCode, // AK501 / IK501 / AK901
    SetErrorCode,        // AK502 / IK502
    InterchangeCode,     // TA104
    InterchangeNote,     // TA105
    SegmentErrorCode,    // AK304 / IK304
    ElementErrorCode,    // AK403 / IK403
};

CodeList ackList(AckList which);

// The text of a code; an unlisted code gives "", except a segment error code, which gives
// "Error Code Not Set".
std::string ackText(AckList which, std::string_view code);

} // namespace sets

#pragma once
// A finding as one line of text, CSV or JSON (one object a line), and the run's summary.

#include "validate/checker.h"

#include <optional>
#include <string>
#include <string_view>

namespace validate {

enum class FindingFormat { Text, Csv, Json };

std::optional<FindingFormat> findingFormatNamed(std::string_view name);

// The acknowledgement segment a finding's code belongs in ("IK403", "AK304", "TA105", ...):
// the 997's for a 4010 interchange.
std::string codeField(const Finding& f);

// "HI01-2", "CLM05", "ISA13" or "" : the element a finding is about.
std::string elementReference(const Finding& f);

// The CSV header row (no line end); only for FindingFormat::Csv.
std::string findingHeader();

// One line, without line end.
std::string formatFinding(const Finding& f, FindingFormat format);

// "3 transaction sets: 1 accepted, 0 accepted with errors, 2 rejected, 0 checked for
// structure and envelopes only", with the external code values not checked.
std::string summaryText(const Report& report);

} // namespace validate

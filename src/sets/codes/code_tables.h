#pragma once
// Code lists of the remittance, claim status and eligibility views, and the one lookup rule
// they share: whole codes, trailing blanks ignored, first match wins, never by prefix.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace sets {

struct CodeText {
    const char* code;
    const char* text;
};
using CodeList = std::span<const CodeText>;

// The text of a code, or nothing when the list does not hold it (an empty code never matches).
const CodeText* findCode(CodeList list, std::string_view code);

// Claim adjustment reason codes and remittance advice remark codes: unlisted codes give the code.
std::string reasonText(std::string_view code);
std::string remarkText(std::string_view code);

// The short lists of the 835 part of the segment dictionary: unlisted codes give "".
enum class DictionaryList {
    Bpr01Handling,
    Bpr03CreditDebit,
    Bpr04PaymentMethod,
    PayeeN103,
    PayeeRef01,
    Clp02ClaimStatus,
    Clp06FilingIndicator,
    Cas01Group,
    PatientNm108,
    ServiceProviderNm108,
};
CodeList dictionaryList(DictionaryList which);
std::string dictionaryText(DictionaryList which, std::string_view code);

// 277 claim status category (STC01-1) and status (STC01-2) codes.
std::string statusCategoryText(std::string_view code);
std::string statusText(std::string_view code);

CodeList reasonCodes();
CodeList remarkCodes();
CodeList statusCategoryCodes();
CodeList statusCodes();

} // namespace sets

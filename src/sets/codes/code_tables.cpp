/*
 * Looks up description texts for X12 codes in the compiled lists of code_list_data.h. Each
 * accessor wraps an array and its count as a CodeList. findCode walks that list from the start,
 * with trailing blanks stripped from both the query and each entry. The text functions differ only
 * in what they return when the code is not in the list: the code itself, an empty string, or the
 * code with a not-found phrase appended.
 */
#include "sets/codes/code_tables.h"

#include "sets/codes/code_list_data.h"

namespace sets {

namespace {
// Strips only trailing spaces, so a fixed-width code such as "CO " compares equal to "CO"; leading
// blanks stay significant.
std::string_view withoutTrailingBlanks(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}
} // namespace

const CodeText* findCode(CodeList list, std::string_view code)
{
    code = withoutTrailingBlanks(code);
    // A blank or empty code matches nothing, even a list entry whose own code is blank.
    if (code.empty())
        return nullptr;
    // Returns the first match in list order, so if a code appears twice, the earlier entry's text
    // is used.
    for (const CodeText& entry : list)
        if (withoutTrailingBlanks(entry.code) == code)
            return &entry;
    return nullptr;
}

CodeList reasonCodes() { return {data::kReasonCodes, data::kReasonCodesCount}; }
CodeList remarkCodes() { return {data::kRemarkCodes, data::kRemarkCodesCount}; }
CodeList statusCategoryCodes() { return {data::kStatusCategory, data::kStatusCategoryCount}; }
CodeList statusCodes() { return {data::kStatusCodes, data::kStatusCodesCount}; }

std::string reasonText(std::string_view code)
{
    const CodeText* e = findCode(reasonCodes(), code);
    // A code not in the list comes back exactly as passed, trailing blanks included.
    return e ? e->text : std::string(code);
}

std::string remarkText(std::string_view code)
{
    const CodeText* e = findCode(remarkCodes(), code);
    return e ? e->text : std::string(code);
}

CodeList dictionaryList(DictionaryList which)
{
    using namespace data;
    switch (which) {
    case DictionaryList::Bpr01Handling:
        return {kBpr01Handling, kBpr01HandlingCount};
    case DictionaryList::Bpr03CreditDebit:
        return {kBpr03CreditDebit, kBpr03CreditDebitCount};
    case DictionaryList::Bpr04PaymentMethod:
        return {kBpr04PaymentMethod, kBpr04PaymentMethodCount};
    case DictionaryList::PayeeN103:
        return {kPayeeN103, kPayeeN103Count};
    case DictionaryList::PayeeRef01:
        return {kPayeeRef01, kPayeeRef01Count};
    case DictionaryList::Clp02ClaimStatus:
        return {kClp02ClaimStatus, kClp02ClaimStatusCount};
    case DictionaryList::Clp06FilingIndicator:
        return {kClp06FilingIndicator, kClp06FilingIndicatorCount};
    case DictionaryList::Cas01Group:
        return {kCas01Group, kCas01GroupCount};
    case DictionaryList::PatientNm108:
        return {kPatientNm108, kPatientNm108Count};
    case DictionaryList::ServiceProviderNm108:
        return {kServiceProviderNm108, kServiceProviderNm108Count};
    }
    // Reached only for a value outside the enumerators handled above.
    return {};
}

std::string dictionaryText(DictionaryList which, std::string_view code)
{
    const CodeText* e = findCode(dictionaryList(which), code);
    // Unlike reasonText and remarkText, a code not in the list gives an empty string here.
    return e ? e->text : std::string();
}

std::string statusCategoryText(std::string_view code)
{
    const CodeText* e = findCode(statusCategoryCodes(), code);
    return e ? std::string(e->text) : std::string(code) + " Industry Code Not Found";
}

std::string statusText(std::string_view code)
{
    const CodeText* e = findCode(statusCodes(), code);
    return e ? std::string(e->text) : std::string(code) + " F2 Industry Status Code Not Found";
}

} // namespace sets

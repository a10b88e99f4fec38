/*
 * Builds, on first use, one map of the dictionary tables numbered 1 to 7 and answers every lookup
 * from it. A table's rows value is the array size it stands for, while present holds only the rows
 * it describes. Each lookup goes table, then row by number, then element by element and component,
 * and returns nothing or empty at the first missing level. The map is never changed after it is
 * built, so returned pointers stay valid for the rest of the program.
 */
#include "sets/codes/segment_dictionary.h"

#include "sets/codes/code_list_data.h"

#include <algorithm>
#include <map>

namespace sets {

namespace {




// CLP02 without the codes 17 to 27, for the BPR row's "Trans Header Code".
const CodeText kTransHeaderCodes[] = {
    {"1", "Processed as Primary"}, {"2", "Processed as Secondary"}, {"3", "Processed as Tertiary"},
    {"4", "Denied"},               {"5", "Pended"},                 {"10", "Received, but not in process"},
    {"13", "Suspended"},           {"15", "Suspended - investigation with field"},
    {"16", "Suspended - return with material"},
};

// Builds a span from a data array and its count; the token pasting means each array name X needs a
// matching XCount in code_list_data.h.
#define LIST(name) CodeList(sets::data::name, sets::data::name##Count)

// A code-list entry. Kind "E" is what dictionaryQuery tests before it reports 1 or a code count.
// The span is stored, not the codes, so the array it views must outlive the map.
DictionaryElement listed(int element, int component, std::string name, std::string requirement, CodeList codes)
{
    return {element, component, "E", std::move(name), std::move(requirement), codes, {}};
}

// A fixed-value entry is always the whole element, with empty kind and no codes. So kind 1 gives 0
// for it, kind 2 gives nothing and dictionaryCodes gives an empty list.
DictionaryElement single(int element, std::string name, std::string requirement, std::string value)
{
    return {element, 0, "", std::move(name), std::move(requirement), {}, std::move(value)};
}

// An empty type leaves the ST row without elements, as table 4 uses it, so every element query on
// that row finds nothing.
DictionaryRow stRow(const std::string& type)
{
    DictionaryRow r{1, "ST", "Tranasction Set Header", "Header", "005", "-", "Manditory", "1", {}};
    if (!type.empty())
        r.elements.push_back(single(1, "Transaction Set Identifier Code", "Required", type));
    return r;
}

DictionaryRow bhtRow() { return {2, "BHT", "Beginning of Hierarchical Transaction", "Header", "010", "-", "Manditory", "1", {}}; }

std::map<int, DictionaryTable> build()
{
    std::map<int, DictionaryTable> t;
    // Tables 1 and 6 have no present rows, so dictionaryQuery gives nothing for them even for the
    // row count, though dictionaryTable still finds them.
    t[1] = {0, {}};

    DictionaryTable& claims = t[2];
    claims.rows = 120;
    claims.present = {
        stRow("837"),
        bhtRow(),
        {3, "REF", "Transmission Type Identification", "Header", "015", "-", "Optional", "3", {}},
        {4, "NM1", "Submitter Name", "Header", "020", "1000A", "Optional", "10", {}},
        {5, "N2", "Submitter Name", "Header", "020", "1000A", "Optional", "10", {}},
        {13, "NM1", "Billing provider", "Detail", "005", "2000", "Opional", "1",
         {listed(8, 0, "Billing provider Code", "Required", LIST(k837BillingProviderCode))}},
        {25, "SBR", "Subscriber Information", "Detail", "005", "2000", "Opional", "1",
         {listed(1, 0, "Payer Resposibility Sequence Number Code", "Required", LIST(k837PayerSequence)),
          listed(2, 0, "Individual Relationship Code", "Situational", LIST(k837SubscriberRelationship)),
          listed(9, 0, "Claim Filing Indicator Code", "Situational", LIST(k837FilingIndicator))}},
        {47, "PAT", "Patient Information", "Detail", "007", "2000", "Opional", "1",
         {listed(1, 0, "Individual Relationship Code", "", LIST(k837PatientRelationship))}},
        {55, "CLM", "Claim Information", "Detail", "130", "2300", "Opional", "100",
         {listed(5, 1, "Claim Submitter Idenifier", "", LIST(k837FacilityCode))}},
        {111, "REF", "Refering Source ID Type", "Detail", "130", "2300", "Opional", "100",
         {listed(2, 0, "Claim Submitter Idenifier", "", LIST(k837ReferenceQualifier))}},
    };

    DictionaryTable& remittance = t[3];
    remittance.rows = 25;
    remittance.present = {
        {2, "BPR", "FINANCIAL INFORMATION", "Detail", "020", "0000", "Required", "1",
         {listed(1, 0, "Transaction Handling Code", "", LIST(kBpr01Handling)),
          listed(2, 0, "Trans Header Code", "", CodeList(kTransHeaderCodes)),
          listed(4, 0, "Credit/Debit Flag Code", "", LIST(kBpr03CreditDebit)),
          listed(5, 0, "Payment Method Code", "", LIST(kBpr04PaymentMethod))}},
        {13, "N1", "Payee ", "Detail", "010", "2100", "Required", "999",
         {listed(3, 0, "Identification Code Qualifier", "", LIST(kPayeeN103))}},
        {16, "REF", "Payee ", "Detail", "010", "2100", "Required", "999",
         {listed(1, 0, "Reference Identification Qualifier", "", LIST(kPayeeRef01))}},
        {20, "CLP", "CLAIM PAYMENT INFORMATION", "Detail", "010", "2100", "Required", "999",
         {single(1, "Claim Submitter's Identifier", "", "38"),
          listed(2, 0, "Claim Status Code", "", LIST(kClp02ClaimStatus)),
          listed(6, 0, "Claim Filing Indicator Code", "", LIST(kClp06FilingIndicator))}},
        {21, "CAS", "CLAIM ADJUSTMENT INFORMATION", "Detail", "010", "2100", "Required", "99",
         {listed(1, 0, "Claim Adjustment Group Code", "", LIST(kCas01Group))}},
        {22, "NM1", "Subscriber", "Detail", "010", "2100", "Required", "1",
         {listed(8, 0, "Identification Code Qualifier", "", LIST(kPatientNm108))}},
        {24, "NM1", "Service Provider", "Detail", "010", "2100", "Required", "1",
         {listed(8, 0, "Identification Code Qualifier", "", LIST(kServiceProviderNm108))}},
    };

    t[4] = {20, {stRow(""), bhtRow()}};

    DictionaryTable& eligibility = t[5];
    eligibility.rows = 63;
    // The EB row's element numbers are the ones the eligibility view's ListElement names. Its
    // highest, 12, is what kind 1 with element 0 returns for this row.
    eligibility.present = {
        stRow("271"),
        bhtRow(),
        {24, "EB", "Benefit", "Header", "000", "-", "Manditory", "1",
         {listed(1, 0, "Eligibility or Benefit", "", LIST(kEb01Benefit)),
          listed(2, 0, "Coverage Level Code", "", LIST(kEb02CoverageLevel)),
          listed(3, 0, "Service Type Code", "", LIST(kServiceTypes)),
          listed(4, 0, "Insurance Type Code", "", LIST(kInsuranceTypes)),
          listed(7, 0, "Time Period Qualifier", "", LIST(kEb06TimePeriod)),
          listed(10, 0, "Quantity Qualifier", "", LIST(kEbQuantityQualifier)),
          listed(11, 0, "Reference Identification Qualifier", "", LIST(kEbReferenceQualifier)),
          listed(12, 0, "Reference Identification Qualifier", "", LIST(kAaa03RejectReason))}},
    };

    t[6] = {20, {}};

    DictionaryTable& status = t[7];
    status.rows = 200;
    // The STC entry sits at element 1, component 3, so only a query with component 3 reaches it;
    // entityText reads the same data array by exact comparison instead.
    status.present = {
        stRow("837"),
        {14, "STC", "Claim Level Status Information", "Detail", "100", "2200D", "Manditory", "1",
         {listed(1, 3, "Entity Identifier Code", "", LIST(kEntityIdentifiers))}},
    };
    return t;
}

// First entry with both numbers equal; component 0 matches only whole-element entries, never a
// component of the same element.
const DictionaryElement* findElement(const DictionaryRow& row, int element, int component)
{
    for (const DictionaryElement& e : row.elements)
        if (e.element == element && e.component == component)
            return &e;
    return nullptr;
}

} // namespace

// The function-local static is initialised once on the first call, even with concurrent first
// callers; numbers outside the map, such as 0 or 8, give nullptr.
const DictionaryTable* dictionaryTable(int table)
{
    static const std::map<int, DictionaryTable> tables = build();
    auto it = tables.find(table);
    return it == tables.end() ? nullptr : &it->second;
}

// Rows are matched by their row number, not by position: dictionaryRow(3, 20) is the CLP row, the
// fourth entry of present.
const DictionaryRow* dictionaryRow(int table, int row)
{
    const DictionaryTable* t = dictionaryTable(table);
    if (!t)
        return nullptr;
    for (const DictionaryRow& r : t->present)
        if (r.row == row)
            return &r;
    return nullptr;
}

// A table without present rows stops every query. Next, kind 1 with row 0 gives the table's rows,
// and then the row must exist. For kind 1 with element 0 the answer is the highest element number,
// not a count: the EB row of table 5 has 8 entries numbered up to 12 and gives 12, and a row
// without entries gives 0. Kind 2 counts codes only for list entries, and kinds other than 1 and 2
// give nothing.
std::optional<int> dictionaryQuery(int row, int element, int component, int table, int kind)
{
    const DictionaryTable* t = dictionaryTable(table);
    if (!t || t->present.empty())
        return std::nullopt;
    if (kind == 1 && row == 0)
        return t->rows;
    const DictionaryRow* r = dictionaryRow(table, row);
    if (!r)
        return std::nullopt;
    if (kind == 1 && element == 0) {
        int highest = 0;
        for (const DictionaryElement& e : r->elements)
            highest = std::max(highest, e.element);
        return highest;
    }
    const DictionaryElement* e = findElement(*r, element, component);
    if (!e)
        return std::nullopt;
    if (kind == 1)
        return e->kind == "E" ? 1 : 0;
    if (kind == 2 && e->kind == "E")
        return static_cast<int>(e->codes.size());
    return std::nullopt;
}

// Copies each code and text into owned strings. A missing row or element, or a single-value entry
// with its empty span, gives an empty vector.
std::vector<std::pair<std::string, std::string>> dictionaryCodes(int row, int element, int component, int table)
{
    std::vector<std::pair<std::string, std::string>> out;
    const DictionaryRow* r = dictionaryRow(table, row);
    if (!r)
        return out;
    const DictionaryElement* e = findElement(*r, element, component);
    if (!e)
        return out;
    for (const CodeText& c : e->codes)
        out.emplace_back(c.code, c.text);
    return out;
}

// Each step passes null on, so a missing table, row or element ends as an empty string. The match
// itself follows findCode's whole-code rule, under which an empty code never matches.
std::string dictionaryCodeText(int table, int row, int element, int component, std::string_view code)
{
    const DictionaryRow* r = dictionaryRow(table, row);
    const DictionaryElement* e = r ? findElement(*r, element, component) : nullptr;
    const CodeText* found = e ? sets::findCode(e->codes, code) : nullptr;
    return found ? found->text : std::string();
}

// Compares the whole code exactly, so unlike findCode a code with trailing blanks is not found;
// the first equal code wins.
std::string entityText(std::string_view code)
{
    for (const CodeText& c : CodeList(sets::data::kEntityIdentifiers, sets::data::kEntityIdentifiersCount))
        if (code == c.code)
            return c.text;
    return {};
}

} // namespace sets

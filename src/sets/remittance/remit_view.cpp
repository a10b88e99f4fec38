/*
 * Builds the text of an 835 remittance view: a listing with one row per claim and totals, each
 * claim's detail in two layouts, and each claim's explanation of benefits. Every value comes
 * through RemitFields, and ClaimText binds it to one claim number and gathers the lines that
 * layoutOne, layoutTwo and eobLines write. RemittanceView makes its RemitFields and the listing
 * once, when it is built. Columns are 1-based and set with padTo and padAfter, which only add
 * blanks and never cut text that already runs past a column.
 */
#include "sets/remittance/remit_view.h"

#include "base/text.h"
#include "sets/codes/code_tables.h"
#include "sets/claims/claim_listing.h"
#include "sets/view_request.h"

#include <algorithm>
#include <tuple>

namespace sets {

namespace {

// Text that base::isBlank calls blank counts as absent, and most optional lines below are written
// only when this holds for their value.
bool present(const std::string& v) { return !base::isBlank(v); }

// Blanks up to the given 1-based column, so that the next text starts there; never cuts.
void padTo(std::string& s, std::size_t column)
{
    // Text starts at column c when the string holds c - 1 characters: "abc" padded to 12 gets 8
    // blanks and is then 11 long, and a string already 11 or longer is left alone. Column 0 is
    // ignored, which keeps column - 1 from wrapping round.
    if (column > 0 && s.size() < column - 1)
        s.append(column - 1 - s.size(), ' ');
}

// Blanks up to the given 1-based column, and one blank at least.
void padAfter(std::string& s, std::size_t column)
{
    padTo(s, column);
    // A string that already reaches the column without a trailing blank gets one: a 10-character
    // amount padded after 12 becomes 11 characters, and a 14-character one becomes 15, so the next
    // value never touches it.
    if (s.empty() || s.back() != ' ')
        s += ' ';
}

// Right-aligns in nine characters, so "12.50" gets four leading blanks; text of nine or more
// characters is kept whole and widens its column.
std::string rightIn9(const std::string& s) { return s.size() >= 9 ? s : std::string(9 - s.size(), ' ') + s; }

std::string noCommas(std::string s)
{
    // Each comma becomes a blank instead of being removed, so the text keeps its length.
    std::replace(s.begin(), s.end(), ',', ' ');
    return s;
}

// Lines of one claim, with the field lookups bound.
class ClaimText {
public:
    // Keeps a reference to fields, which must outlive this object; claim is the 1-based number
    // RemitFields counts claims by, and every lookup below passes it on.
    ClaimText(const RemitFields& fields, std::size_t claim) : f_(fields), claim_(claim) {}

    const RemitFields& f() const { return f_; }
    std::size_t number() const { return claim_; }
    std::string claim(std::string_view name) const { return f_.claimField(claim_, name); }
    std::string remit(std::string_view name) const { return f_.remittanceField(claim_, name); }
    std::string line(std::size_t k, std::string_view name) const { return f_.serviceLineField(claim_, k, name); }

    void add(std::string text) { lines_.push_back(std::move(text)); }
    void blank() { lines_.emplace_back(); }
    // A labelled line, written only when the value is not blank.
    void labelled(const std::string& label, const std::string& value)
    {
        if (present(value))
            lines_.push_back(label + value);
    }
    // A labelled amount, written only when the amount is there.
    void labelledAmount(const std::string& label, const std::string& value)
    {
        if (present(value))
            lines_.push_back(label + remitAmountText(value));
    }

    // "first M. last" (layout 1) or "last M. first" (the EOB).
    std::string name(const char* who, bool lastFirst) const
    {
        const std::string prefix = who;
        const std::string first = claim(prefix + "FNAME"), mi = claim(prefix + "MI"), last = claim(prefix + "LNAME");
        const std::string middle = present(mi) ? mi + ". " : std::string();
        // With lastFirst false, first JOHN, initial Q and last DOE give "JOHN Q. DOE", and with no
        // initial the middle is empty, giving "JOHN DOE". The result passes through
        // base::trimBlanks before labelled tests it for blankness.
        return base::trimBlanks(lastFirst ? last + " " + middle + first : first + " " + middle + last);
    }

    void people(bool lastFirst)
    {
        labelled("Subscriber:     ", name("SUB", lastFirst));
        // The qualifier is printed beside the identifier even when the qualifier itself is blank.
        if (present(claim("SUBID")))
            add("     Subscriber " + claim("SUBIDQUAL") + " :  " + claim("SUBID"));
        labelled("Patient:     ", name("PAT", lastFirst));
        blank();
        if (present(claim("PATID")))
            add("     Patient " + claim("PATIDQUAL") + " :  " + claim("PATID"));
        blank();
        blank();
    }

    // Layout 1 shows the statement period as the file writes it, the EOB as dates.
    void statusGroup(bool payerControl)
    {
        // For the EOB (payerControl true) the period dates go through remitDateText, so CCYYMMDD
        // shows as MM/DD/CCYY; layout 1 passes them on as stored.
        auto date = [payerControl](const std::string& v) { return payerControl ? remitDateText(v) : v; };
        labelled("Status : ", claim("CLAIMSTATUS"));
        labelled("Crossover Carrier : ", claim("XOVERCARRIER"));
        // Written whenever the indicator is present, with its description on the same line even if
        // that is blank.
        if (present(claim("FILIND")))
            add("Claim Filing Indicator = (" + claim("FILIND") + ") " + claim("FILINDDESC"));
        // Only the EOB writes the payer control number here; layout 1 writes it after the service
        // lines.
        if (payerControl)
            labelled("Payer Claim Control Number = ", claim("PAYERCLAIMCODE"));
        labelled("     Claim Statement Period Start = ", date(claim("CLAIMMSTATEMENTPERIODSTART")));
        labelled("     Claim Statement Period End = ", date(claim("CLAIMMSTATEMENTPERIODEND")));
        blank();
    }

    void description(const std::string& label, const std::string& text)
    {
        for (std::string& l : wrappedDescription(label, text))
            add(std::move(l));
    }

    void partyBlocks(bool blankBefore)
    {
        // who is a std::string, so the == tests below compare text; the EOB asks for a blank line
        // before each of the two blocks.
        for (const std::string who : {"PAYER", "PAYEE"}) {
            if (blankBefore)
                blank();
            labelled(who == "PAYER" ? "Payer  : " : "Payee  : ", remit(who + "NAME"));
            labelled("         ", remit(who + "ADDRESS1"));
            const std::string city = remit(who + "CITY"), state = remit(who + "STATE"), zip = remit(who + "ZIPCODE");
            // One line for city, state and zip when any of the three is present; missing parts
            // leave their comma and blanks in place.
            if (present(city) || present(state) || present(zip))
                add("         " + city + ", " + state + " " + zip);
            if (who == "PAYEE") {
                if (present(remit("PAYEEID")))
                    add("         " + remit("PAYEEIDQUAL") + "=" + remit("PAYEEID"));
                if (present(remit("PAYEEADID")))
                    add("         " + remit("PAYEEADIDQUAL") + "=" + remit("PAYEEADID"));
            }
        }
    }

    std::vector<std::string> take() { return std::move(lines_); }

private:
    const RemitFields& f_;
    std::size_t claim_;
    std::vector<std::string> lines_;
};

void serviceLines(ClaimText& t, std::size_t count)
{
    for (std::size_t k = 1; k <= count; ++k) {
        std::string procedure = "    Procedure = " + t.line(k, "PROCEDURE");
        // A second modifier switches to the list form, which writes all four slots, each missing
        // one as a lone blank; with only the first modifier the singular label is used.
        if (present(t.line(k, "PROCEDUREMODB"))) {
            procedure += "  Modifiers =";
            for (const char* m : {"PROCEDUREMODA", "PROCEDUREMODB", "PROCEDUREMODC", "PROCEDUREMODD"})
                procedure += " " + t.line(k, m);
        } else if (present(t.line(k, "PROCEDUREMODA"))) {
            procedure += "  Modifier = " + t.line(k, "PROCEDUREMODA");
        }
        t.add(procedure);
        std::string dates;
        // Every date present is added to one line; only DATEOFSERVICE goes through
        // remitDateRangeText, while the from and to dates are shown as stored.
        for (const auto& [label, field] : {std::pair{"      Service Date = ", "DATEOFSERVICE"},
                                           {"      From Service Date = ", "SERVICEDATEFROM"},
                                           {"      To Service Date = ", "SERVICEDATETO"}})
            if (present(t.line(k, field)))
                dates += label + (std::string_view(field) == "DATEOFSERVICE" ? remitDateRangeText(t.line(k, field))
                                                                              : t.line(k, field));
        if (!dates.empty())
            t.add(dates);
        for (const auto& [label, field] : {std::pair{"      Procedure Description = ", "PROCEDUREDESCRIPTION"},
                                           {"      Revenue Code = ", "PROCREVENUECODE"},
                                           {"      Units Paid = ", "PROCUNITSPAID"},
                                           {"      Units = ", "PROCUNITS"},
                                           {"      Prior Authorization = ", "PROCPRIORAUTHNUMBER"},
                                           {"      Provider Control Number = ", "PROCCTLNUMBER"}})
            t.labelled(label, t.line(k, field));
        t.blank();
        // The billed amount decides whether the amount lines appear; allowed and paid are then
        // written even when blank, since remitAmountText leaves empty text empty.
        if (present(t.line(k, "PROCBILLEDAMT"))) {
            t.add("      Billed = " + remitAmountText(t.line(k, "PROCBILLEDAMT")) +
                  "  Allowed = " + remitAmountText(t.line(k, "PROCALLOWEDAMT")) +
                  "  Paid = " + remitAmountText(t.line(k, "PROCPAYAMT")));
            std::string shares;
            for (const auto& [label, field] : {std::pair{"      Deductable = ", "PROCDEDUCTAMT"},
                                               {"      Coinsurance = ", "PROCCOINSAMT"},
                                               {"      Copay = ", "PROCCOPAYAMT"}})
                if (present(t.line(k, field)))
                    shares += label + remitAmountText(t.line(k, field));
            if (!shares.empty())
                t.add(shares);
        }
        for (const RemitFields::OtherResponsibility& o : t.f().otherResponsibilities(t.number(), k))
            t.add("  Patient Responsibility Code : " + o.code + " = " + remitAmountText(o.amount));
        t.labelledAmount("    Contract Obligation = ", t.line(k, "PROCCOADJAMT"));
        t.blank();
    }
}

} // namespace

// Each row reads the CLP straight from the loaded file: CLP03 charge, CLP04 payment and CLP05
// patient share. Item index numbers that are not claims are skipped, so there can be fewer rows
// than index entries.
RemittanceListing buildRemittanceListing(const RemitFields& fields)
{
    RemittanceListing listing;
    std::vector<std::string> billed, paid, patient;
    const viewer::SegmentTable& t = fields.source();
    for (std::size_t n = 1; n <= fields.itemIndex().size(); ++n) {
        const auto rows = fields.claimRows(n);
        if (!rows)
            continue;
        const std::size_t clp = rows->first;
        const std::string charge(t.element(clp, 3)), pay(t.element(clp, 4)), share(t.element(clp, 5));
        // Every amount stands after at least one blank, however long the one before it.
        std::string amounts = noCommas(remitAmountText(charge));
        // Charge starts at column 1 of the amounts, payment at column 12 and patient share at
        // column 23, or one blank after a longer value.
        padAfter(amounts, 12);
        amounts += noCommas(remitAmountText(pay));
        padAfter(amounts, 23);
        amounts += noCommas(remitAmountText(share));
        // The raw texts, not the formatted ones, go to remitTotal, which drops blanks inside a
        // value and ignores text that is not a number.
        billed.push_back(charge);
        paid.push_back(pay);
        patient.push_back(share);
        std::string name;
        // Only NM1 rows of this claim's loop with NM101 QC (patient) or IL (insured) feed the
        // name, each as NM104, then an NM105 initial with a period, then NM103, in file order.
        for (std::size_t r = clp + 1; r < rows->second; ++r) {
            if (t.id(r) != "NM1")
                continue;
            const std::string_view q = t.element(r, 1);
            if (q != "QC" && q != "IL")
                continue;
            const std::string mi(t.element(r, 5));
            // The insured follows the patient after " / ", not glued to the patient's name.
            if (q == "IL" && !name.empty())
                name += " / ";
            name += noCommas(std::string(t.element(r, 4))) + " ";
            if (!base::isBlank(mi))
                name += " " + noCommas(mi) + (q == "QC" ? ". " : ".");
            name += noCommas(std::string(t.element(r, 3)));
        }
        // The name keeps to its column: cut where it would reach the amounts.
        if (name.size() > kListingNameWidth - 1)
            name.resize(kListingNameWidth - 1);
        // The name is cut to kListingNameWidth - 1 characters and padded so the amounts start at
        // column kListingNameWidth + 1, which leaves at least one blank between name and amounts.
        padTo(name, kListingNameWidth + 1);
        listing.rows.push_back(name + amounts);
    }
    const std::size_t n = listing.rows.size();
    // The first summary line counts the rows, singular for one claim, and totals billed and paid;
    // the second line totals patient responsibility.
    listing.summary.push_back(std::to_string(n) + (n == 1 ? " claim" : " claims") + "  Billed = $" +
                              remitTotal(billed) + "   Paid = $" + remitTotal(paid));
    listing.summary.push_back("Patient Responsibility = $" + remitTotal(patient));
    return listing;
}

RemittanceListing buildRemittanceListing(const viewer::SegmentTable& table)
{
    // Claims are numbered by the item index of a view request for the table, the numbering
    // RemitPrintSource uses too.
    const viewer::ViewRequest request = viewer::makeViewRequest(table, "");
    return buildRemittanceListing(RemitFields(table, request.itemIndex));
}

std::string remittanceTitle(const std::string& setType, const std::string& version)
{
    return "View X12 " + setType + " Version " + version;
}

RemitLayout nextLayout(RemitLayout layout)
{
    // Switches between the two layouts; any value other than Detail gives Detail.
    return layout == RemitLayout::Detail ? RemitLayout::FieldDump : RemitLayout::Detail;
}

std::vector<std::string> wrappedDescription(const std::string& label, const std::string& text)
{
    if (text.size() <= 30)
        return {label + text};
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : text) {
        // A piece closes only at a blank reached once it holds 29 or more characters, and that
        // blank is dropped; a run with no blank is never broken. Twenty-nine letters, a blank and
        // ten more letters give the label plus the 29 letters, then 21 blanks plus the ten.
        if (c == ' ' && piece.size() > 28) {
            pieces.push_back(std::move(piece));
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty())
        pieces.push_back(std::move(piece));
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        lines.push_back((i == 0 ? label : std::string(21, ' ')) + pieces[i]);
    return lines;
}

namespace {

// Layout 1 of one claim writes people and status, claim amounts, service lines, claim codes, dates
// and provider IDs, then payment and trace values, provider adjustments, and payer and payee.
// Remittance values go through remit(), so each claim shows those of its own set.
std::vector<std::string> layoutOne(const RemitFields& fields, std::size_t claim)
{
    ClaimText t(fields, claim);
    t.people(false);
    t.statusGroup(false);
    if (present(t.claim("CLAIMTOTALCHARGE"))) {
        std::string billed = "Billed Amount = " + remitAmountText(t.claim("CLAIMTOTALCHARGE"));
        if (present(t.claim("CLAIMTOTALPAID")))
            billed += "             Paid Amount = " + remitAmountText(t.claim("CLAIMTOTALPAID"));
        t.add(billed);
    }
    // Beside a billed amount the responsibility is always written, ".00" when there is none.
    if (present(t.claim("CLAIMTOTALCHARGE")))
        t.add("Patient Resposibility = " + remitAmountText(t.claim("PATRESPONSIBLE")));
    else
        t.labelledAmount("Patient Resposibility = ", t.claim("PATRESPONSIBLE"));
    t.blank();
    serviceLines(t, fields.serviceLineCount(claim));

    t.labelled("Payer Claim Control Number = ", t.claim("PAYERCLAIMCODE"));
    t.labelled("Patient Claim Control Number = ", t.claim("CLAIMPATCTL"));
    // The group line needs a description; the code is printed with it even when blank.
    if (present(t.claim("CLMADJGRPDESC")))
        t.add("Claim Adjustment Group = (" + t.claim("CLMADJGRPCODE") + ")  " + t.claim("CLMADJGRPDESC"));
    if (present(t.claim("CLMADJCODE"))) {
        t.add("Claim Adjustment Reason Code = " + t.claim("CLMADJCODE"));
        t.description("Reason Description = ", reasonText(t.claim("CLMADJCODE")));
    }
    if (present(t.claim("CLMREMARKCODE"))) {
        t.add("Claim Adjustment Reason Code = " + t.claim("CLMREMARKCODE"));
        t.description("Remark Description = ", remarkText(t.claim("CLMREMARKCODE")));
    }
    t.labelledAmount("Claim Adjustment Amount = ", t.claim("CLMADJAMT"));
    // These dates go through remitDateText, so CCYYMMDD text shows as MM/DD/CCYY and anything else
    // as stored.
    for (const auto& [label, field] : {std::pair{"Claim Coverage Expiration Date = ", "CLAIMDATEEXP"},
                                       {"Claim Date Received by Payer = ", "CLAIMDATEREC"},
                                       {"Claim Statement Period Start = ", "CLAIMMSTATEMENTPERIODSTART"},
                                       {"Claim Statement Period End = ", "CLAIMMSTATEMENTPERIODEND"}})
        t.labelled(label, remitDateText(t.claim(field)));
    t.labelled("Facility Type Code = ", t.claim("FACILITYTYPECODE"));
    t.labelled("Claim Frequency  Code = ", t.claim("CLAIMFREQ"));
    t.labelled("Service Provider Name = ", t.claim("SERVICEPROVIDER"));
    if (present(t.claim("SERVICEPROVIDERID")))
        t.add(t.claim("SERVICEPROVIDERIDQUAL") + " = " + t.claim("SERVICEPROVIDERID"));
    for (const auto& [label, field] : {std::pair{"Rendering Provider Blue Cross ID = ", "RENPROVBLUECROSSID"},
                                       {"Rendering Provider Blue SHIELD ID = ", "RENPROVBULESHIELDDID"},
                                       {"Rendering Provider Medicare ID = ", "RENPROVMEDICAREID"},
                                       {"Rendering Provider Medicaid ID = ", "RENPROVMEDICAIDID"},
                                       {"Rendering Provider UPIN = ", "RENPROVUPINID"},
                                       {"Rendering Provider CHAMPUS ID = ", "RENPROVCHAMPUSID"},
                                       {"Rendering Provider Facility ID = ", "RENPROVFACILITYID"},
                                       {"Rendering Provider NPI = ", "RENPROVNPIID"},
                                       {"Rendering Provider Tax ID = ", "RENPROVTAXID"}})
        t.labelled(label, t.claim(field));
    t.blank();

    t.labelled("Transaction Handling : ", t.remit("TRANSHANDCODE"));
    t.labelledAmount("Total Actual Provider Payment Amount : ", t.remit("TRANSTOTALPAYAMT"));
    t.labelled("Transaction Type : ", t.remit("TRANSDC"));
    t.labelled("Transaction Payment Method : ", t.remit("TRANSPAYMETHOD"));
    t.labelled("Transaction Date : ", remitDateText(t.remit("TRANSDATE")));
    t.labelled("Trace Reference ID : ", t.remit("TRACEREFID"));
    t.labelled("Trace Originating Company ID : ", t.remit("TRACEORGID"));
    t.labelled("Originating Company Supplemental Code : ", t.remit("TRACEREFRENCEID"));
    t.labelled("Receiver ID : ", t.remit("RECEIVERID"));
    t.labelled("Production Date : ", remitDateText(t.remit("PRODDATE")));

    // With more than one PLB segment, each is listed by number: names end in the segment number,
    // and reason fields put the pair letter before it, so PROVADJAMTC2 asks for pair C of segment
    // 2. With one or none, unsuffixed names and pair numbers 1 to 6 are asked for.
    const std::size_t plb = fields.providerAdjustmentCount(claim);
    if (plb > 1) {
        t.add("Provider Adjustment Segments : " + std::to_string(plb));
        for (std::size_t i = 1; i <= plb; ++i) {
            const std::string n = std::to_string(i), seg = " Segment(" + n + ") : ";
            // Reference ID and period are written for every segment, blank or not; the reason
            // lines only when present.
            t.add("Provider Adjustment Reference ID" + seg + t.remit("PROVADJREFID" + n));
            t.add("Provider Adjustment Period" + seg + t.remit("PROVADJPERIOD" + n));
            for (char pair = 'A'; pair <= 'F'; ++pair) {
                const std::string suffix = std::string(1, pair) + n;
                t.labelled("Provider Adjustment Reason Code" + seg, t.remit("PROVADJREASONCODE" + suffix));
                t.labelled("Provider Adjustment Reason ID" + seg, t.remit("PROVADJREASONID" + suffix));
                t.labelled("Provider Adjustment Amount" + seg, t.remit("PROVADJAMT" + suffix));
            }
        }
    } else {
        t.labelled("Provider Adjustment Reference ID : ", t.remit("PROVADJREFID"));
        t.labelled("Provider Adjustment Period  : ", t.remit("PROVADJPERIOD"));
        for (int j = 1; j <= 6; ++j) {
            const std::string n = std::to_string(j);
            t.labelled("Provider Adjustment Reason Code " + n + " : ", t.remit("PROVADJREASONCODE" + n));
            t.labelled("Provider Adjustment Reason Code ID " + n + " : ", t.remit("PROVADJREASONID" + n));
            t.labelled("Provider Adjustment Amount " + n + " : ", t.remit("PROVADJAMT" + n));
        }
    }
    t.partyBlocks(false);
    return t.take();
}

// Layout 2 writes values as RemitFields returns them, with no amount or date formatting: the
// remittance header, the payer and payee loops, then the claim's control number and period.
std::vector<std::string> layoutTwo(const RemitFields& fields, std::size_t claim)
{
    ClaimText t(fields, claim);
    for (const auto& [label, field] : {std::pair{"Transaction Handle Code : ", "TRANSHANDCODE"},
                                       {"Transaction Total Payment Amount : ", "TRANSTOTALPAYAMT"},
                                       {"Transaction Debit/Credit : ", "TRANSDC"},
                                       {"Transaction Payment Method  : ", "TRANSPAYMETHOD"},
                                       {"Transaction Date : ", "TRANSDATE"},
                                       {"Tracer Reference ID : ", "TRACEREFID"},
                                       {"Tracer Original ID : ", "TRACEORGID"},
                                       {" Tracer Reference ID : ", "TRACEREFRENCEID"},
                                       {"Receiver ID : ", "RECEIVERID"},
                                       {"Production Date : ", "PRODDATE"}})
        t.labelled(label, t.remit(field));
    for (const auto& [heading, who, label] : {std::tuple{" Loop - 1000A ", "PAYER", "  Payer "},
                                              {" Loop - 1000B ", "PAYEE", "  Payee "}}) {
        t.add(heading);
        const std::string w = who, l = label;
        t.labelled(l + "Name : ", t.remit(w + "NAME"));
        t.labelled(l + "Address : ", t.remit(w + "ADDRESS1"));
        t.labelled(l + "City : ", t.remit(w + "CITY"));
        t.labelled(l + "State : ", t.remit(w + "STATE"));
        t.labelled(l + "Zip : ", t.remit(w + "ZIPCODE"));
    }
    t.add("     Loop - 2100 ");
    t.labelled("      Patient Control Number : ", t.claim("CLAIMPATCTL"));
    t.labelled("      Claim Period Start : ", t.claim("CLAIMMSTATEMENTPERIODSTART"));
    t.labelled("      Claim Period End : ", t.claim("CLAIMMSTATEMENTPERIODEND"));
    return t.take();
}

} // namespace

std::vector<std::string> remittanceDetailLines(const RemitFields& fields, std::size_t claim, RemitLayout layout)
{
    // An unknown claim gives no lines; any layout other than Detail gives layout 2.
    if (!fields.hasClaim(claim))
        return {};
    return layout == RemitLayout::Detail ? layoutOne(fields, claim) : layoutTwo(fields, claim);
}

// The EOB of one claim writes names last name first, status with converted dates and the payer
// control number, claim amounts, one column row per service line, then the payer and payee blocks.
std::vector<std::string> eobLines(const RemitFields& fields, std::size_t claim)
{
    if (!fields.hasClaim(claim))
        return {};
    ClaimText t(fields, claim);
    t.add("Explanation of Benefits");
    t.blank();
    t.people(true);
    t.statusGroup(true);
    t.labelledAmount("       Billed Amount = ", t.claim("CLAIMTOTALCHARGE"));
    t.labelledAmount("       Paid Amount = ", t.claim("CLAIMTOTALPAID"));
    t.labelledAmount("       Patient Resposibility = ", t.claim("PATRESPONSIBLE"));
    t.blank();

    const std::vector<std::size_t> svc = fields.serviceLineRows(claim);
    // The heading appears only when the claim has SVC rows, and the loop below counts lines by
    // those same rows.
    if (!svc.empty())
        t.add(kEobHeading);
    std::size_t others = 0;
    for (std::size_t k = 1; k <= svc.size(); ++k) {
        auto amount = [&](const char* field) { return remitAmountText(t.line(k, field)); };
        // A date range runs past its column; a blank still parts it from the procedure.
        std::string row = remitDateRangeText(t.line(k, "DATEOFSERVICE"));
        // Date from column 1, procedure from column 13, or one blank after a longer range.
        padAfter(row, 13);
        row += t.line(k, "PROCEDURE");
        padTo(row, 19);
        // Modifiers and description: every component after the procedure code.
        const viewer::SegmentTable& table = fields.source();
        // SVC01 is read from the loaded file and its components are counted as component
        // delimiters plus one; components 3 onward, after the qualifier and procedure code, are
        // each written with a trailing blank when not empty.
        const std::string_view composite = table.element(svc[k - 1], 1);
        const std::size_t parts =
            static_cast<std::size_t>(std::count(composite.begin(), composite.end(), table.delimiters().component)) + 1;
        for (std::size_t m = 3; m <= parts; ++m) {
            const std::string_view part = x12::component(composite, m, table.delimiters().component);
            if (!part.empty())
                row += std::string(part) + " ";
        }
        // Billed and allowed stand at columns 30 and 40, right-aligned in nine, and only when
        // there is a billed amount. Any extra amounts present follow from column 44, then
        // deductible directly after them, then coinsurance, copay, contractual adjustment and paid
        // at 63, 71, 82 and 91.
        padTo(row, 30);
        if (present(t.line(k, "PROCBILLEDAMT"))) {
            row += rightIn9(amount("PROCBILLEDAMT"));
            padTo(row, 40);
            row += rightIn9(amount("PROCALLOWEDAMT"));
        }
        padTo(row, 44);
        for (const char* extra :
             {"PROCDEDUCTIONAMT", "PROCPERDAYLIMITAMT", "PROCNETBILLEDAMT", "PROCTAXAMT", "PROCTOTALBEFORETAXESAMT"})
            if (present(t.line(k, extra)))
                row += amount(extra) + " ";
        row += rightIn9(amount("PROCDEDUCTAMT"));
        padTo(row, 63);
        row += rightIn9(amount("PROCCOINSAMT"));
        padTo(row, 71);
        row += rightIn9(amount("PROCCOPAYAMT"));
        padTo(row, 82);
        row += rightIn9(amount("PROCCOADJAMT"));
        padTo(row, 91);
        row += rightIn9(amount("PROCPAYAMT"));
        for (const RemitFields::OtherResponsibility& o : fields.otherResponsibilities(claim, k)) {
            // The first two codes of a claim stay on their rows; from the third on each has its own.
            if (++others > 2) {
                t.add(std::move(row));
                row.clear();
            }
            // A fresh row is blanks up to column 101, so a code on a row of its own stands in the
            // same column as those that follow amounts.
            padTo(row, 101);
            row += rightIn9(remitAmountText(o.amount)) + "  Patient Responsibility Code : " + o.code;
        }
        t.add(std::move(row));
    }
    t.blank();
    t.partyBlocks(true);
    return t.take();
}

// listing_ is built from fields_, so fields_ must be initialised first; the listing is made once
// and not rebuilt.
RemittanceView::RemittanceView(const viewer::SegmentTable& table, std::vector<std::size_t> itemIndex,
                               std::string setType, std::string version)
    : fields_(table, std::move(itemIndex)), listing_(buildRemittanceListing(fields_)), setType_(std::move(setType)),
      version_(std::move(version))
{
}

std::optional<std::size_t> RemittanceView::search(platform::Ui& ui, std::size_t current)
{
    // Searches the listing rows, one per claim that has a CLP row; lastSearch_ carries state from
    // one call to the next.
    return viewer::searchAsked(ui, listing_.rows, current, lastSearch_);
}

std::vector<std::vector<std::string>> RemittanceView::everyDetail() const
{
    std::vector<std::vector<std::string>> out;
    // Stops at the first number without a claim, whereas the listing skips such numbers; each
    // claim's layout-1 lines make one entry, which printDataSheet starts on a new page.
    for (std::size_t n = 1; n <= fields_.itemIndex().size() && fields_.hasClaim(n); ++n)
        out.push_back(remittanceDetailLines(fields_, n, RemitLayout::Detail));
    return out;
}

std::vector<std::vector<std::string>> RemittanceView::everyEob() const
{
    std::vector<std::vector<std::string>> out;
    for (std::size_t n = 1; n <= fields_.itemIndex().size() && fields_.hasClaim(n); ++n)
        out.push_back(eobLines(fields_, n));
    return out;
}

} // namespace sets

/*
 * Builds the text lines shown for one claim item, in one of three views: a full listing, a listing
 * grouped by loop, and a paper-form layout chosen by claim type. Builder reads every value through
 * ClaimLookup::field by a field-name string, with a claim index and the item; repeating names
 * carry a number suffix and are asked for until a stop field comes back empty, never past
 * kMaxLoop. Each view method appends to lines_ through add and moves the vector out when it
 * returns. claimDetailLines makes a fresh Builder for every call, and nextClaimView steps through
 * the views in a fixed cycle.
 */
#include "sets/claims/claim_detail.h"

#include "base/text.h"

namespace viewer {

namespace {

// Upper bound for every open-ended walk here (service lines, secondary identifiers, revenue
// lines); each walk normally ends earlier at its first empty stop field.
constexpr std::size_t kMaxLoop = 98;

std::string blanks(std::size_t n) { return std::string(n, ' '); }
// Zero-pads to two digits for the fixed 01..12 families, so 7 gives "07" and 12 gives "12", as in
// "OTHERDX07".
std::string two(std::size_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }
// A value of only blanks counts as not filled here, while addIf's plain empty() test still prints
// it.
bool filled(const std::string& v) { return !base::trimBlanks(v).empty(); }

// A repeating label for position n: the number in place of the 1, one leading blank fewer
// from 10 on so that the colons line up.
std::string numbered(const std::string& label, std::size_t n)
{
    // Each label passed in has exactly one '1', the position placeholder. Example: "     Other
    // Diagnosis 1 : " with n = 10 becomes "     Other Diagnosis 10 : ", one character longer, so
    // one leading blank is dropped and the colon stays in the column of n = 9.
    std::string s = label;
    const std::size_t at = s.find('1');
    s.replace(at, 1, std::to_string(n));
    if (n >= 10 && !s.empty() && s.front() == ' ')
        s.erase(0, 1);
    return s;
}

// Collects the lines of one view for one item; lookup_ is held by reference, so the lookup must
// outlive the Builder.
class Builder {
public:
    // k_ is the item's claim count; claims are numbered 1..k_, and v() reads at claim k_, the last
    // one.
    Builder(const ClaimLookup& lookup, std::size_t item)
        : lookup_(lookup), item_(item), k_(lookup.claimCount(item))
    {
    }

    std::vector<std::string> full();
    std::vector<std::string> loop();
    std::vector<std::string> form();

private:
    // Fields read with v() come from claim k_; with several claims, per-claim values in the
    // sections built with v() are those of the last claim.
    std::string v(const std::string& name) const { return lookup_.field(k_, item_, name); }
    // Reads at claim j; claim() and its helpers use this so each claim of the item shows its own
    // values.
    std::string vj(std::size_t j, const std::string& name) const { return lookup_.field(j, item_, name); }
    void add(std::string s) { lines_.push_back(std::move(s)); }
    void blank() { add(""); }
    // Skips only an empty value; a value of blanks is still printed after its label.
    void addIf(const std::string& label, const std::string& value)
    {
        if (!value.empty())
            add(label + value);
    }
    // Skips a value that is empty or only blanks.
    void addIfTrimmed(const std::string& label, const std::string& value)
    {
        if (filled(value))
            add(label + value);
    }
    // The middle initial gets ". " only when present: "John", "Q", "Smith" give "      John Q.
    // Smith", and an empty initial gives "      John Smith".
    std::string nameLine(const std::string& first, const std::string& mi, const std::string& last) const
    {
        return blanks(6) + first + " " + (mi.empty() ? "" : mi + ". ") + last;
    }
    // The comma and the blank are always written, so a city with no state or ZIP still ends in ",
    // " and a blank.
    std::string cityLine(std::size_t indent, const std::string& prefix, const std::string& stateName) const
    {
        return blanks(indent) + v(prefix + "CITY") + ", " + v(prefix + stateName) + " " + v(prefix + "ZIP");
    }
    // Address lines 1 and 2 and the city line of a party, each when present.
    void address(std::size_t indent, const std::string& prefix, const std::string& stateName = "ST")
    {
        // Each of the three lines is skipped on its own, so a missing ADDR1 does not hide ADDR2 or
        // the city line.
        addIf(blanks(indent), v(prefix + "ADDR1"));
        addIf(blanks(indent), v(prefix + "ADDR2"));
        // The city line is gated on the city alone; state and ZIP follow whatever they hold.
        if (!v(prefix + "CITY").empty())
            add(cityLine(indent, prefix, stateName));
    }
    // The same three lines where the layout is fixed: shown also when empty.
    void fixedAddress(std::size_t indent, const std::string& prefix, const std::string& stateName = "ST")
    {
        // All three lines are written even when empty, so the block always takes three rows.
        add(blanks(indent) + v(prefix + "ADDR1"));
        add(blanks(indent) + v(prefix + "ADDR2"));
        add(cityLine(indent, prefix, stateName));
    }
    // Five blanks, type, "  :  ", identifier, r = 1 ... until the stop field is empty.
    void secondaryIds(std::size_t j, const std::string& prefix, bool stopOnIdentifier)
    {
        // Numbers run 1, 2, 3 ... and the walk ends at the first empty stop field: providers stop
        // on the identifier, parties on the code. A party row with a code but no identifier
        // therefore still prints its type with an empty identifier.
        for (std::size_t r = 1; r <= kMaxLoop; ++r) {
            const std::string n = std::to_string(r);
            const std::string code = vj(j, prefix + "SECONDARYIDCODE" + n);
            const std::string id = vj(j, prefix + "SECONDARYID" + n);
            if ((stopOnIdentifier ? id : code).empty())
                break;
            // The code is only a stop test; the printed row uses the type and the identifier.
            add(blanks(5) + vj(j, prefix + "SECONDARYIDTYPE" + n) + "  :  " + id);
        }
    }

    void subscriber();
    void patient();
    void insurance(const std::string& order, const std::string& title, bool payerNameTestedOnItself);
    void claim(std::size_t j);
    void institutional(std::size_t j);
    void professional(std::size_t j);
    void dental(std::size_t j);
    void parties(std::size_t j);
    void providerBlock(const std::string& level, const std::string& label, const std::string& prefix,
                       std::size_t indent, bool blankFirst = true);
    void billingProvider();
    void payToProvider();
    void submitterAndReceiver();

    const ClaimLookup& lookup_;
    std::size_t item_;
    std::size_t k_;
    std::vector<std::string> lines_;
};

// Subscriber section: name, sex and birth date, address, coverage order with the payer, group name
// and relation, all read at claim k_.
void Builder::subscriber()
{
    add("Subscriber:");
    add(nameLine(v("SUBFNAME"), v("SUBMI"), v("SUBLNAME")));
    const std::string sex = v("SUBSEX"), dob = v("SUBDOB");
    // The line appears when either value is present; a sex other than M or F leaves no prefix, so
    // the line begins at "   Birthdate".
    if (!sex.empty() || !dob.empty())
        add(std::string(sex == "M" ? "      Male" : sex == "F" ? "      Female" : "") + "   Birthdate : " + dob);
    address(6, "SUB");
    // The coverage and payer-name lines are written even when empty.
    add(blanks(6) + v("SUBORDER") + " Coverage");
    add(blanks(9) + v("PAYERNAME"));
    addIfTrimmed(blanks(9), v("PAYERADDR1"));
    addIfTrimmed(blanks(9), v("PAYERADDR2"));
    // The payer's state field is named STATE, not ST as for people.
    if (filled(v("PAYERCITY")))
        add(cityLine(9, "PAYER", "STATE"));
    addIf("     Group Name ", v("SUBGROUPNAME"));
    // A blank-only relation is left out together with its blank separator line.
    if (filled(v("SUBREL"))) {
        blank();
        add("Subscriber Relation to Patient : " + v("SUBREL"));
    }
}

// The whole patient section depends on a filled patient relation; without it nothing is added, not
// even the blank line.
void Builder::patient()
{
    if (!filled(v("PATREL")))
        return;
    blank();
    add("Patient:");
    add(nameLine(v("PATFNAME"), v("PATMI"), v("PATLNAME")));
    add(blanks(6) + v("PATADDR1"));
    addIf(blanks(6), v("PATADDR2"));
    add(cityLine(6, "PAT", "ST"));
    blank();
    add("Patient Relation to Subscriber : " + v("PATREL"));
    if (filled(v("PATDOB"))) {
        blank();
        add("Patient Date of Birth : " + v("PATDOB"));
    }
    const std::string sex = v("PATSEX");
    if (sex == "M")
        add("      Gender : Male");
    else if (sex == "F")
        add("       Gender : Female");
}

// x is the coverage prefix ("PRIMARY", "SECONDARY", "TERTIARY") put before every field name, e.g.
// "PRIMARYSUBLNAME".
void Builder::insurance(const std::string& x, const std::string& title, bool payerNameTestedOnItself)
{
    // The title is tied to the subscriber's last name; payer and group rows below are printed
    // without a title when it is absent.
    if (!v(x + "SUBLNAME").empty()) {
        add(title);
        add(nameLine(v(x + "SUBFNAME"), v(x + "SUBMI"), v(x + "SUBLNAME")));
    }
    if (payerNameTestedOnItself) {
        addIfTrimmed(blanks(9), v(x + "PAYERNAME"));
        addIfTrimmed(blanks(9), v(x + "PAYERADDR1"));
    } else if (filled(v(x + "PAYERADDR1"))) {
        add(blanks(9) + v(x + "PAYERNAME"));
        add(blanks(9) + v(x + "PAYERADDR1"));
    }
    // Lines after the first address line are tested one by one in both modes.
    addIfTrimmed(blanks(9), v(x + "PAYERADDR2"));
    if (filled(v(x + "PAYERCITY")))
        add(cityLine(9, x + "PAYER", "STATE"));
    addIfTrimmed("         Group Name:", v(x + "GROUPNAME"));
    addIfTrimmed("         Group ID:", v(x + "GROUPID"));
    addIfTrimmed("         Subscriber ID:", v(x + "SUBID"));
    addIfTrimmed("         Payer ID:", v(x + "PAYERID"));
}

// One claim of the item: its amounts and flags, then by claim type the institutional section, the
// parties, and the professional or dental section.
void Builder::claim(std::size_t j)
{
    blank();
    // The claim number is shown only when the item has more than one claim.
    if (k_ > 1)
        add("   Claim : " + std::to_string(j));
    // The amount is passed through moneyText even when empty.
    add("Claim ID : " + vj(j, "CLAIMID") + "   Claim Amount : " + moneyText(vj(j, "CLAIMAMT")));
    addIfTrimmed("    Provider Signature On File : ", vj(j, "PROVSIGNATUREONFILE"));
    addIfTrimmed("             Accept Assignment : ", vj(j, "PROVACCEPTASSIGNMENTCODE"));
    addIfTrimmed("             Benefit Indicator : ", vj(j, "BENEFITINDICATOR"));
    addIfTrimmed("        Release of Information : ", vj(j, "RELEASEOFINFORMATION"));
    addIfTrimmed("                 Related Cause : ", vj(j, "RELATEDCAUSE"));
    addIfTrimmed("    Clearing Service ID Number : ", vj(j, "CLEARINGIDNUMBER"));
    // Shown for any non-empty value, blank-only values included, unlike the trimmed rows around
    // it.
    addIf("  Prior Authorization Number : ", vj(j, "PRIORAUTHORIZATIONNUMBER"));
    addIfTrimmed("    Patient Paid Amount : ", vj(j, "PATIENTAMOUNTPAID"));
    addIfTrimmed("    Total Purchased Service Amount : ", vj(j, "TOTALPURCHASEDSERVICEAMOUNT"));

    // The claim's parties stand between its institutional section and the professional or
    // dental diagnoses with their service lines.
    const std::string type = base::upperCase(vj(j, "CLAIMTYPE"));
    // The type is upper-cased first, so "Professional" and "PROFESSIONAL" choose the same
    // sections.
    if (type == "PROFESSIONAL" || type == "DENTAL")
        add("   Place of Sevice : " + vj(j, "POSCODE") + " : " + vj(j, "POSDESC"));
    // A type that is none of the three still gets the claim rows and the parties, nothing else.
    if (type == "INSTITUTIONAL")
        institutional(j);
    parties(j);
    if (type == "PROFESSIONAL")
        professional(j);
    else if (type == "DENTAL")
        dental(j);
}

// Institutional claim section: two fixed rows, the single-value fields, the 01..12 code families,
// then the revenue lines.
void Builder::institutional(std::size_t j)
{
    // These two rows are printed even when the values are empty.
    add("    Facility Code Value : " + vj(j, "FACILITYCODEVALUE"));
    add("    Claim Frequency Type Code : " + vj(j, "FREQUENCYTYPECODE"));
    // Label and field name pairs, printed in this order, each only when its value is non-empty.
    const std::pair<const char*, const char*> singles[] = {
        {"Admission Date and Time : ", "ADMISSIONDATETIME"},
        {"Admission Type : ", "ADMISSIONTYPE"},
        {"    Source of Admission : ", "ADMISSIONSOURCE"},
        {"         Patient Status : ", "PATIENTSTATUS"},
        {"    Patient Status Code : ", "PATIENTSTATUSCODE"},
        {"         Discharge Hour : ", "DISCHARGEHOUR"},
        {"         Discharge Date : ", "DISCHARGEDATE"},
        {"         Statement Date : ", "STATEMENTDATE"},
        {"  Medical Record Number : ", "MEDICALRECORDNUMBER"},
        {"  Principal Diagnosis : ", "PRINCIPALDX"},
        {"  Admitting Diagnosis : ", "ADMITDX"},
        {"  E-Code : ", "ECODE"},
        {"                  DRG : ", "DRG"},
        {"                  K3 Data : ", "K3DATA"},
    };
    for (const auto& [label, name] : singles)
        addIf(label, vj(j, name));
    // Positions 01..12 are each asked for; a gap skips that row only, later positions still print.
    for (std::size_t n = 1; n <= 12; ++n)
        addIf(numbered("     Other Diagnosis 1 : ", n), vj(j, "OTHERDX" + two(n)));
    addIf("     Principle Procedure : ", vj(j, "PRINCIPLEPROC"));
    addIf("Principle Procedure Date : ", vj(j, "PRINCIPLEPROCDATE"));
    for (std::size_t n = 1; n <= 12; ++n) {
        addIf(numbered("     Other Procedure 1 : ", n), vj(j, "OTHERPROC" + two(n)));
        // Built without numbered(), so from 10 on this label keeps its leading blanks and grows by
        // one character.
        std::string dateLabel = "     Other Procedure 1 Date : ";
        dateLabel.replace(dateLabel.find('1'), 1, std::to_string(n));
        addIf(dateLabel, vj(j, "OTHERPROCDATE" + two(n)));
    }
    for (std::size_t n = 1; n <= 12; ++n)
        addIf(numbered("     Occurrence Span 1 : ", n), vj(j, "OCCURRENCESPAN" + two(n)));
    // The date row is only printed below a present code; a date at a position with no code is not
    // shown.
    for (std::size_t n = 1; n <= 12; ++n) {
        const std::string code = vj(j, "OCCURRENCECODE" + two(n));
        if (code.empty())
            continue;
        // Only positions 2..9 get a leading blank: 5 gives " Occurrence Code 5 : ", 11 gives
        // "Occurrence Code 11 : ".
        const std::string label = std::string(n >= 2 && n <= 9 ? " " : "") + "Occurrence Code " + std::to_string(n) + " : ";
        add(label + code);
        addIf("   Date : ", vj(j, "OCCURRENCEDATE" + two(n)));
    }
    // Amount and quantity are tested on their own, so they can print under a position whose code
    // is empty.
    for (std::size_t n = 1; n <= 12; ++n) {
        addIf(numbered("   Value Code 1 : ", n), vj(j, "VALUECODE" + two(n)));
        addIf("   Amount : ", vj(j, "VALUEAMOUNT" + two(n)));
        addIf("   Quantity : ", vj(j, "VALUEQTY" + two(n)));
    }
    for (std::size_t n = 1; n <= 12; ++n)
        addIf(numbered(" Condition Code 1 : ", n), vj(j, "CONDITIONCODE" + two(n)));
    for (std::size_t n = 1; n <= 12; ++n)
        addIf(numbered("     Treatment Code 1 : ", n), vj(j, "TREATMENTCODE" + two(n)));

    // Revenue lines are read until the first n whose ILINE is empty, so a missing line number ends
    // the list even if later lines exist.
    for (std::size_t n = 1; n <= kMaxLoop; ++n) {
        const std::string s = std::to_string(n);
        if (vj(j, "ILINE" + s).empty())
            break;
        addIf("               Revenue Code : ", vj(j, "IREVCODE" + s));
        addIf("               Service Code : ", vj(j, "IPROC" + s));
        addIf("        First Modifier Code : ", vj(j, "IMODA" + s));
        addIf("       Second Modifier Code : ", vj(j, "IMODB" + s));
        addIf("        Third Modifier Code : ", vj(j, "IMODC" + s));
        addIf("       Fourth Modifier Code : ", vj(j, "IMODD" + s));
        const std::string amount = vj(j, "IAMT" + s);
        // moneyText is applied only to a present amount; an empty one stays empty and addIf drops
        // the row.
        addIf("         Service Line Amount : ", amount.empty() ? amount : moneyText(amount));
        addIf("              Units Type : ", vj(j, "IUNITSTYPE" + s));
        addIf("              Units Quantity: ", vj(j, "IUNITSQTY" + s));
        const std::string rate = vj(j, "IUNITSRATE" + s);
        addIf("              Unit Rate: ", rate.empty() ? rate : moneyText(rate));
        addIf("               Service Date : ", vj(j, "IDOS" + s));
        addIf("               NDC Code : ", vj(j, "NDCCODE" + s));
        addIf("               NDC Unit Price : ", vj(j, "NDCUNITPRICE" + s));
        addIf("               NDC Units : ", vj(j, "NDCUNITS" + s));
    }
}

// Professional section: diagnoses and dates, then service lines until the first empty procedure
// code.
void Builder::professional(std::size_t j)
{
    blank();
    addIf("   (DX1) Primary Diagnosis : ", vj(j, "DX1"));
    addIf("   (DX2) Supporting Diagnosis : ", vj(j, "DX2"));
    addIf("   (DX3) Supporting Diagnosis : ", vj(j, "DX3"));
    addIf("   (DX4) Supporting Diagnosis : ", vj(j, "DX4"));
    addIf("   Onset of Illness Date : ", vj(j, "ONSETOFILLNESDATE"));
    addIf("   Date Last Seen ", vj(j, "DATELASTSEEN"));
    addIf("   Referral Date  ", vj(j, "REFERRALDATE"));
    addIf("    Initial Treatment Date ", vj(j, "INITIALTREATMENTDATE"));
    for (std::size_t n = 1; n <= kMaxLoop; ++n) {
        const std::string s = std::to_string(n);
        const std::string proc = vj(j, "PROC" + s);
        if (proc.empty())
            break;
        // The line header and the procedure row are always written for a present line; the other
        // rows depend on their values.
        add("   Service Line " + s + " : ");
        addIf("     Date of Service : ", vj(j, "DOS" + s));
        add("      Procedure Code : " + proc);
        addIf("        First Modifier Code : ", vj(j, "MODA" + s));
        addIf("       Second Modifier Code : ", vj(j, "MODB" + s));
        addIf("        Third Modifier Code : ", vj(j, "MODC" + s));
        // The amount goes through moneyText even when empty, and the row is always written.
        add("        Service Line Amount : " + moneyText(vj(j, "AMT" + s)));
        addIf("              Service Units : ", vj(j, "UNITS" + s));
        addIf("                DX Pointer : ", vj(j, "DXLINK" + s));
        const std::string pos = vj(j, "POSLINECODE" + s);
        // The description is read only when the line's place-of-service code is present.
        if (!pos.empty())
            add("           Place of Service : " + pos + vj(j, "POSLINEDESC" + s));
        const std::string price = vj(j, "PRICEAMT" + s);
        addIf("     Price/Repriced Amount : ", price.empty() ? price : moneyText(price));
        addIf("     Price/Repriced Reference : ", vj(j, "PRICEREF" + s));
    }
}

// Dental section: diagnoses, paid date, then the dental service lines until the first empty DPROC.
void Builder::dental(std::size_t j)
{
    blank();
    addIf("   (DX1) Primary Diagnosis : ", vj(j, "DX1"));
    addIf("   (DX2) Supporting Diagnosis : ", vj(j, "DX2"));
    addIf("   (DX3) Supporting Diagnosis : ", vj(j, "DX3"));
    addIf("   (DX4) Supporting Diagnosis : ", vj(j, "DX4"));
    addIf("   Claim Paid Date : ", vj(j, "CLAIMPAIDDATE"));
    for (std::size_t n = 1; n <= kMaxLoop; ++n) {
        const std::string s = std::to_string(n);
        const std::string proc = vj(j, "DPROC" + s);
        if (proc.empty())
            break;
        add("               Service Line : " + s);
        addIf("     Date of Service : ", vj(j, "DDOS" + s));
        add("             Procedure Code : " + proc);
        addIf("        First Modifier Code : ", vj(j, "DMODA" + s));
        addIf("       Second Modifier Code : ", vj(j, "DMODB" + s));
        addIf("        Third Modifier Code : ", vj(j, "DMODC" + s));
        add("        Service Line Amount : " + moneyText(vj(j, "DAMT" + s)));
        // PRICEAMT is the same field name the professional lines use for their repriced amount.
        const std::string price = vj(j, "PRICEAMT" + s);
        addIf("     Price/Repriced Amount : ", price.empty() ? price : moneyText(price));
        addIf("              Tooth Number : ", vj(j, "TOOTH" + s));
        addIf("             Tooth Surface : ", vj(j, "TOOTHSURFACE" + s));
    }
}

// The claim's people and places, in table order, each read at claim j.
void Builder::parties(std::size_t j)
{
    // Each row is label, field prefix and the separator before the identifier; the referring
    // provider's has one blank more.
    const std::tuple<const char*, const char*, const char*> people[] = {
        {"   Attending Physician : ", "ATTEND", " : "},
        {"   Operating Physician : ", "OPERATE", " : "},
        {"   Rendering Provider : ", "REN", " : "},
        {"   Referring Provider : ", "REF", " :  "},
    };
    for (const auto& [label, prefix, colon] : people) {
        const std::string p = prefix;
        // Only the name line and its blank line depend on the last name; identifier rows below
        // print without it.
        if (!vj(j, p + "LNAME").empty()) {
            blank();
            add(label + vj(j, p + "FNAME") + " " + vj(j, p + "LNAME"));
        }
        if (!vj(j, p + "ID").empty())
            add(blanks(6) + vj(j, p + "IDTYPE") + colon + vj(j, p + "ID"));
        // Parties stop their reference walk on an empty code.
        secondaryIds(j, p, false);
    }
    // The indent equals the label's length ("   Facility : " is 14), so the address lines start
    // under the name.
    const std::tuple<const char*, const char*, std::size_t> places[] = {
        {"   Service Location : ", "SERVICELOCATION", 22},
        {"   Facility : ", "FACILITY", 14},
        {"   Independent Lab : ", "ILAB", 21},
        {"   Testing Lab : ", "TLAB", 17},
    };
    for (const auto& [label, prefix, indent] : places) {
        const std::string p = prefix;
        const std::string name = vj(j, p + "NAME");
        // A place with no name is skipped whole, address included.
        if (name.empty())
            continue;
        blank();
        add(label + name);
        addIf(blanks(indent), vj(j, p + "ADDR1"));
        addIf(blanks(indent), vj(j, p + "ADDR2"));
        if (!vj(j, p + "CITY").empty())
            add(blanks(indent) + vj(j, p + "CITY") + ", " + vj(j, p + "ST") + " " + vj(j, p + "ZIP"));
        // Only the facility has an identifier row and a reference walk.
        if (p == "FACILITY") {
            if (!vj(j, "FACILITYID").empty())
                add(blanks(6) + vj(j, "FACILITYIDTYPE") + " : " + vj(j, "FACILITYID"));
            secondaryIds(j, p, false);
        }
    }
    addIf("   Payer Prior Payment : ", vj(j, "PAYERPRIORPAYMENT"));
}

// A provider block: optional blank line, level heading, name, three fixed address lines,
// identifier row, then references at claim k_ until an empty identifier.
void Builder::providerBlock(const std::string& level, const std::string& label, const std::string& prefix,
                            std::size_t indent, bool blankFirst)
{
    if (blankFirst)
        blank();
    add(level);
    add(label + v(prefix + "NAME"));
    fixedAddress(indent, prefix);
    // The billing provider's identifier stands at nine blanks, the pay-to provider's with its
    // address at twenty.
    add(blanks(blankFirst ? 9 : indent) + v(prefix + "IDTYPE") + " : " + v(prefix + "ID"));
    // Providers stop their reference walk on the identifier, not on the code.
    secondaryIds(k_, prefix, true);
}

void Builder::billingProvider()
{
    // With exactly one billing-provider name only the batch-level block is shown; with any other
    // count all three levels are shown in this order, each as fixed rows even when empty.
    if (lookup_.billingProviderNames(item_) == 1) {
        providerBlock("   Batch Level", "   Billing Provider : ", "BILLINGPROVIDER", 22);
        return;
    }
    providerBlock("Hierarchial Claim Level", "   Billing Provider : ", "HIERARCHIALCLAIMBILLINGPROVIDER", 22);
    providerBlock("   Claim Level", "   Billing Provider : ", "CLAIMBILLINGPROVIDER", 22);
    providerBlock("   Batch Level", "   Billing Provider : ", "BILLINGPROVIDER", 22);
}

void Builder::payToProvider()
{
    // With one name, the pay-to block appears only if it has a name; otherwise the hierarchical
    // pay-to block is always shown and the claim-level one only with a name.
    if (lookup_.billingProviderNames(item_) == 1) {
        if (!v("PAYTOPROVIDERNAME").empty())
            providerBlock("   Batch Level", "   PAYTO Provider : ", "PAYTOPROVIDER", 20, false);
        return;
    }
    providerBlock("Hierarchial Claim Level", "   Pay to Provider : ", "HIERARCHIALCLAIMPAYTOPROVIDER", 20, false);
    if (!v("CLAIMPAYTOPROVIDERNAME").empty())
        providerBlock("   Claim Level", "   PAYTO Provider : ", "CLAIMPAYTOPROVIDER", 20, false);
}

// Submitter and receiver blocks, each only when its name is present; the receiver gets no blank
// line before it.
void Builder::submitterAndReceiver()
{
    if (!v("SUBMITTERNAME").empty()) {
        blank();
        add("   Submitter : " + v("SUBMITTERNAME"));
        fixedAddress(14, "SUBMITTER");
        addIf("     Contact : ", v("SUBMITTERCONTACT"));
    }
    if (!v("RECEIVERNAME").empty()) {
        add("   Receiver : " + v("RECEIVERNAME"));
        fixedAddress(14, "RECEIVER");
        // The receiver's additional name row is written even when empty.
        add(blanks(14) + v("RECEIVERADDITIONALNAME"));
    }
}

// Full view: sections in this order, with claims 1..k_ in the middle and the rest read at claim
// k_.
std::vector<std::string> Builder::full()
{
    subscriber();
    patient();
    // Only the secondary coverage tests its payer name on its own; primary and tertiary show the
    // payer only with a first address line.
    insurance("PRIMARY", "Primary Insurance Subscriber:", false);
    insurance("SECONDARY", "SECONDARY Insurance Subscriber:", true);
    insurance("TERTIARY", "TERTIARY Insurance Subscriber:", false);
    for (std::size_t j = 1; j <= k_; ++j)
        claim(j);
    billingProvider();
    payToProvider();
    submitterAndReceiver();
    // The claim type is shown as stored, without the upper-casing used for choosing sections.
    add("Claim Type : " + v("CLAIMTYPE"));
    return std::move(lines_);
}

// Loop view: the rows grouped under their loop headings, with mostly fixed address rows.
std::vector<std::string> Builder::loop()
{
    add("Loop 2000A : - Billing Pay-Provider Name");
    for (const auto& [title, prefix] : {std::pair<const char*, const char*>{"  -Loop 2010AA : -  Billing Provider : ",
                                                                             "BILLINGPROVIDER"},
                                        {"  -Loop 2010AB : -  Pay To Provider : ", "PAYTOPROVIDER"}}) {
        const std::string p = prefix;
        // A provider loop with no name is skipped whole.
        if (v(p + "NAME").empty())
            continue;
        add(title + v(p + "NAME"));
        fixedAddress(9, p);
        add(blanks(9) + v(p + "IDTYPE") + " : " + v(p + "ID"));
        secondaryIds(k_, p, true);
    }
    // The subscriber and payer loops are written even when their fields are empty.
    add("  - Loop 2000BA : Subscriber");
    add(nameLine(v("SUBFNAME"), v("SUBMI"), v("SUBLNAME")));
    fixedAddress(6, "SUB");
    add(" - Loop 2000BC : PAYER ");
    add(blanks(9) + v("PAYERNAME"));
    fixedAddress(9, "PAYER", "STATE");
    // Tested with empty(), so a blank-only relation still prints here, unlike in subscriber().
    if (!v("SUBREL").empty()) {
        blank();
        add("Subscriber Relation to Patient : " + v("SUBREL"));
    }
    // The patient loop is shown for any non-empty patient relation.
    if (!v("PATREL").empty()) {
        blank();
        add("- Loop 2000CA : Patient:");
        add(nameLine(v("PATFNAME"), v("PATMI"), v("PATLNAME")));
        fixedAddress(6, "PAT");
        blank();
        add("Patient Relation to Subscriber : " + v("PATREL"));
        // The patient's own sex; the subscriber's only where the subscriber is the patient.
        const std::string sex = v(v("PATLNAME").empty() ? "SUBSEX" : "PATSEX");
        if (sex == "M")
            add("      Gender : Male");
        else if (sex == "F")
            add("       Gender : Female");
    }
    // Other-insurance rows appear only when the other subscriber's last name is present.
    if (!v("OISUBLNAME").empty()) {
        add("Other Insurance Subscriber:");
        add(nameLine(v("OISUBFNAME"), v("OISUBMI"), v("OISUBLNAME")));
        add(blanks(9) + v("OISUBORDER") + " Coverage");
        add(blanks(9) + v("OIPAYERNAME"));
        fixedAddress(9, "OIPAYER", "STATE");
    }
    return std::move(lines_);
}

// Form view: a paper-form layout for institutional, dental or professional claims, chosen by the
// upper-cased claim type.
std::vector<std::string> Builder::form()
{
    // Indent of every box value.
    const std::string in = blanks(9);
    // A box's label, then its value on its own line, also when empty: the form keeps its shape.
    auto box = [&](const std::string& label, const std::string& value) {
        add(label);
        add(in + value);
    };
    // "Smith, John Q" style; an empty last name gives an empty string whatever the other parts
    // hold.
    auto personName = [&](const std::string& p) {
        const std::string last = v(p + "LNAME");
        if (last.empty())
            return std::string();
        return last + ", " + v(p + "FNAME") + " " + v(p + "MI");
    };
    auto city = [&](const std::string& p, const std::string& st) {
        // Without a city the whole line is empty, so only the indent is printed.
        return v(p + "CITY").empty() ? std::string() : v(p + "CITY") + ", " + v(p + st) + " " + v(p + "ZIP");
    };
    const std::string type = base::upperCase(v("CLAIMTYPE"));
    // Institutional form: form-locator labels with their values, in locator order.
    if (type == "INSTITUTIONAL") {
        const std::string fl = "Form Locator : ";
        box(fl + "1 - Provider Name", v("BILLINGPROVIDERNAME"));
        add(in + v("BILLINGPROVIDERADDR1"));
        add(in + city("BILLINGPROVIDER", "ST"));
        box(fl + "3 - Patient Control Number", v("CLAIMID"));
        box(fl + "4 - Type of Bill", v("TYPEOFBILL"));
        box(fl + "6 - Statement Covers Period (From-Through)", v("STATEMENTDATE"));
        // The patient's own fields are used when the patient has a last name; otherwise the
        // subscriber's stand in for them.
        const bool patientLoop = !v("PATLNAME").empty();
        const std::string who = patientLoop ? "PAT" : "SUB";
        box(fl + "12 - Patient  Name", personName(who));
        box(fl + "13 - Patient  Address", v(who + "ADDR1"));
        add(in + city(who, "ST"));
        box(fl + "14 - Patient  Birthdate", v(who + "DOB"));
        box(fl + "15 - Patient  Sex", v(who + "SEX"));
        // Marital status is read only from the subscriber and shown only when the subscriber
        // stands in for the patient.
        box(fl + "16 - Patient  Marital Status", patientLoop ? std::string() : v("SUBMSTATUS"));
        box(fl + "17 & 18 - Admission Date and Time", v("ADMISSIONDATETIME"));
        box(fl + "19 - Type of Admission", v("ADMISSIONTYPE"));
        box(fl + "20 - Source of Admission", v("ADMISSIONSOURCE"));
        box(fl + "21 - Discharge Hour", v("DISCHARGEHOUR"));
        box(fl + "22 - Patient Status", v("PATIENTSTATUS"));
        box(fl + "23 - Medical Record Number", v("MEDICALRECORDNUMBER"));
        add(fl + "24 through 30 - Condition Codes");
        // When code 01 is present all twelve positions are joined by three blanks, so empty
        // positions still leave their gaps.
        if (!v("CONDITIONCODE01").empty()) {
            std::string codes;
            for (std::size_t n = 1; n <= 12; ++n)
                codes += (n > 1 ? "   " : "") + v("CONDITIONCODE" + two(n));
            add(in + codes);
        }
        add(fl + "32 through 35 - Occurence Codes and Dates");
        // Only positions with a code print, each with its date on the same row.
        for (std::size_t n = 1; n <= 12; ++n)
            if (!v("OCCURRENCECODE" + two(n)).empty())
                add(in + v("OCCURRENCECODE" + two(n)) + "   " + v("OCCURRENCEDATE" + two(n)));
        add(fl + "36 - Occurance Span Codes and Dates ");
        for (std::size_t n = 1; n <= 12; ++n)
            addIf(in, v("OCCURRENCESPAN" + two(n)));
        box(fl + "37 - ICN/DCN", v("ICNDCN"));
        add(fl + "38 - Responsible Party (Hospice Only)");
        add(fl + "39 through 41 - Value Codes and Amounts");
        for (std::size_t n = 1; n <= 12; ++n)
            if (!v("VALUECODE" + two(n)).empty())
                add(in + v("VALUECODE" + two(n)) + "   " + v("VALUEAMOUNT" + two(n)) + "   " + v("VALUEQTY" + two(n)));
        add(fl + "42 - 49 Revenue Data");
        // Revenue rows until the first empty ILINE; each modifier is added with one blank only
        // when present.
        for (std::size_t n = 1; n <= kMaxLoop; ++n) {
            const std::string s = std::to_string(n);
            if (v("ILINE" + s).empty())
                break;
            const std::string amount = v("IAMT" + s);
            std::string line = in + v("IREVCODE" + s) + "   " + v("IPROC" + s);
            for (const char* m : {"IMODA", "IMODB", "IMODC", "IMODD"})
                if (!v(m + s).empty())
                    line += " " + v(m + s);
            line += "   " + (amount.empty() ? amount : moneyText(amount)) + "   " + v("IUNITSQTY" + s) + "   " + v("IDOS" + s);
            add(line);
        }
        const char* rest[] = {"50 - Payer Identification", "51 - Provider Number", "52 - Release of Information",
                              "53 - Assignment of Benefits", "54 - Prior Payments", "55 - Estimated Amount Due",
                              "58 - Insured's Name", "59 - Patient's Relationship to Insured",
                              "60 - Certificate-SSN-HIC-ID Number", "61 - Insured Group Name",
                              "62 - Insurance Group Number", "63 - Treatment Authorization Code",
                              "64 - Employment Status Code", "65 - Employer Name", "66 - Employer Location",
                              "67 - Principal Diagnosis Code", "68 to 75 - Other Diagnosis", "76 - Admitting Diagnosis",
                              "77 - E-Code", "80 - Principal Procedure Code and Date",
                              "81 - Other Procedure Codes and Dates", "82 - Attending Physician ID",
                              "83 - Other Physician ID", "84 - Remarks"};
        // Labels only, except locator 80, which also gets the principal procedure and its date.
        for (const char* label : rest) {
            add(fl + label);
            // rfind with position 0 is a prefix test; the trailing blank keeps it to locator 80
            // itself.
            if (std::string(label).rfind("80 ", 0) == 0)
                add(in + v("PRINCIPLEPROC") + "   " + v("PRINCIPLEPROCDATE"));
        }
        return std::move(lines_);
    }
    // Dental form: box labels only, except boxes 12 and 20, which carry the subscriber's and
    // patient's names.
    if (type == "DENTAL") {
        const char* labels[] = {
            "Box 1 : Type of Transaction ", "Box 2 : Predetermination/Preauthorization Number",
            "Box 3 : Insurance Company Name and Address", "Box 4 : Other Dental or Medical Coverage",
            "Box 5 : Other Policyholder/Subscriber Name", "Box 6 : Other Subscriber Date of Birth",
            "Box 7 : Other Subscriber Gender", "Box 8 : Other Policyholder/Subscriber ID",
            "Box 9 : Other Plan/Group Number", "Box 10 : Patient's Relationship to Other Subscriber",
            "Box 11 : Other Insurance Company Name and Address", "Box 12 : Subscriber Information",
            "Box 13 : Subscriber Date of Birth", "Box 14 : Subscriber Gender", "Box 15 : Subscriber ID",
            "Box 16 : Plan/Group Number", "Box 17 : Employer Name", "Box 18 : Relationship to Subscriber",
            "Box 19 : Student Status", "Box 20 : Patient Information", "Box 21 : Patient Date of Birth",
            "Box 22 : Patient Gender", "Box 23 : Patient ID/Account Number", "Box 24-31 : Procedure Lines",
            "Box 32 : Other Fee(s)", "Box 35 : Remarks", "Box 36 : Patient/Guardian Signature",
            "Box 37 : Subscriber Signature", "Box 38 : Place of Treatment", "Box 39 : Number of Enclosures",
            "Box 40 : Is Treatment for Orthodontics?", "Box 41 : Date Appliance Placed",
            "Box 42 : Months of Treatment Remaining", "Box 43 : Replacement of Prosthesis?",
            "Box 44 : Date of Prior Placement", "Box 45 : Treatment Resulting From", "Box 46 : Date of Accident",
            "Box 47 : Auto Accident State", "Box 48 : Billing Dentist Name and Address", "Box 49 : NPI",
            "Box 50 : License Number", "Box 51 : SSN or TIN", "Box 52 : Phone Number",
            "Box 52A : Additional Provider ID", "Box 53 : Treating Dentist Signature", "Box 54 : NPI",
            "Box 55 : License Number", "Box 56 : Address, City, State, Zip Code", "Box 56A : Provider Specialty Code",
            "Box 57 : Phone Number", "Box 58 : Additional Provider ID"};
        for (const char* label : labels) {
            const std::string l = label;
            // The names are joined by single blanks whether or not each part is present.
            if (l.rfind("Box 12 ", 0) == 0)
                box(l, v("SUBLNAME") + " " + v("SUBFNAME") + " " + v("SUBMI"));
            else if (l.rfind("Box 20 ", 0) == 0)
                box(l, v("PATLNAME") + " " + v("PATFNAME") + " " + v("PATMI"));
            else
                add(l);
        }
        return std::move(lines_);
    }

    // A claim of no known type has no form to fill.
    if (type != "PROFESSIONAL") {
        add("Claim Type : " + v("CLAIMTYPE"));
        return std::move(lines_);
    }
    // Professional form: boxes 1 to 33B in order, with values from claim k_.
    const bool patientLoop = !v("PATLNAME").empty();
    const std::string who = patientLoop ? "PAT" : "SUB";
    box("Box 1 : Type of Coverage ", v("SUBCLMTYPE"));
    box("Box 1A : Insured ID Number", v("SUBID"));
    box("Box 2 : Patient Name", personName(who));
    box("Box 3 : Patient Birthdate", v(who + "DOB"));
    box("Box 4 : Insured Name", personName("SUB"));
    box("Box 5 : Patient Address", v(who + "ADDR1"));
    add(in + city(who, "ST"));
    // The relation comes from the patient loop when the patient has a last name, else from the
    // subscriber.
    box("Box 6 : Patient Relation to Insured", patientLoop ? v("PATREL") : v("SUBREL"));
    box("Box 7 : Insured Address", v("SUBADDR1"));
    add(in + city("SUB", "ST"));
    add("Box 8 : Patient Status");
    box("Box 9 : Other Insured Name", personName("OISUB"));
    box("Box 10 : Patient condition Related to", v("RELATEDCAUSE"));
    box("Box 11 : Insured Policy Information", v("SUBGROUPID"));
    add(in + v("SUBGROUPNAME"));
    box("Box 12 : Patient Signature", v("RELEASEOFINFORMATION"));
    box("Box 13 : Insured Signature", v("BENEFITINDICATOR"));
    box("Box 14 : Diagnosis Date", v("ONSETOFILLNESDATE"));
    box("Box 15 : Prior Diagnosis Date", v("SIMILARILLNESSONSETDATE"));
    box("Box 16 : Unable to Work Dates", v("DISABILITYBEGINDATE"));
    add(in + v("DISABILITYENDDATE"));
    box("Box 17 : Referring Provider", v("REFLNAME").empty() ? std::string() : v("REFFNAME") + " " + v("REFLNAME"));
    // The box shows the first reference's code, five blanks, then its type, and is empty without a
    // code.
    box("Box 17a : Referring Provider Legacy ID",
        v("REFSECONDARYIDCODE1").empty() ? std::string() : v("REFSECONDARYIDCODE1") + blanks(5) + v("REFSECONDARYIDTYPE1"));
    box("Box 17b : Referring Provider " + v("REFIDTYPE"), v("REFID"));
    box("Box 18 : Hospitalization Dates", v("ADMISSIONDATETIME"));
    add(in + v("DISCHARGEDATE"));
    add("Box 19 : Local Use");
    add("Box 20 : Outside Lab");
    add("Box 21 : Diagnosis");
    // Each diagnosis row prints only with its code.
    addIf("         Prinary Code ", v("DX1"));
    for (const char* dx : {"DX2", "DX3", "DX4"})
        addIf("      Supporting Code ", v(dx));
    box("Box 22 : Medicaid Resubmission Code", v("ICNDCN"));
    box("Box 23 : Prior Authorization", v("PRIORAUTHORIZATIONNUMBER"));
    add("Box 24 : Procedure Lines");
    for (std::size_t n = 1; n <= 6; ++n) {
        const std::string s = std::to_string(n);
        if (v("PROC" + s).empty())
            continue;
        add("Line " + s + " :");
        // Each value after a blank, the second date also when the line has one date only.
        add("         Date of Service : " + v("MM_DD_YY_DOSF" + s) + " " + v("MM_DD_YY_DOST" + s));
        // Place of service, procedure, diagnosis link, amount and units are written even when
        // empty.
        add("         Place of Service : " + v("POSLINECODE" + s));
        add("         Procedure Code : " + v("PROC" + s));
        for (const char* m : {"MODA", "MODB", "MODC"})
            addIf("         Modifier : ", v(m + s));
        add("         Linked to Diagnosis : " + v("DXLINK" + s));
        add("         Amount : " + v("AMT" + s));
        add("         Units : " + v("UNITS" + s));
    }
    add("Box 25 : Federal Tax ID");
    // The tax identifier on the provider's name (NM108 24 or 34), then those of its references.
    const std::string idCode = v("BILLINGPROVIDERIDCODE");
    if (idCode == "24")
        add("   EIN : " + v("BILLINGPROVIDERID"));
    else if (idCode == "34")
        add("   SSN : " + v("BILLINGPROVIDERID"));
    // References are walked until the first empty identifier; EI rows print as EIN, SY rows as
    // SSN, and any other code prints nothing.
    for (std::size_t r = 1; r <= kMaxLoop; ++r) {
        const std::string code = v("BILLINGPROVIDERSECONDARYIDCODE" + std::to_string(r));
        const std::string id = v("BILLINGPROVIDERSECONDARYID" + std::to_string(r));
        if (id.empty())
            break;
        if (code == "EI")
            add("   EIN : " + id);
        else if (code == "SY")
            add("   SSN : " + id);
    }
    box("Box 26 : Patient Account Number", v("CLAIMID"));
    box("Box 27 : Accept Assignment", v("PROVACCEPTASSIGNMENTCODE"));
    // The total is shown as the lookup gives it, with no moneyText.
    box("Box 28 : Total Charges", v("CLAIMAMTDDDDDD_CC"));
    box("Box 29 : Amount Paid", v("PATIENTAMOUNTPAID"));
    add("Box 30 : Balance Due");
    box("Box 31 : Physician Supplier", v("RENLNAME").empty() ? std::string() : v("RENFNAME") + " " + v("RENLNAME"));
    add("Box 32 : Service Facility");
    // The facility's four rows are written at 23 blanks even when empty.
    add(blanks(23) + v("FACILITYNAME"));
    add(blanks(23) + v("FACILITYADDR1"));
    add(blanks(23) + city("FACILITY", "ST"));
    add(blanks(23) + v("FACILITYID"));
    box("Box 33 : Billing Provider", v("BILLINGPROVIDERNAME"));
    add(in + v("BILLINGPROVIDERADDR1"));
    add(in + v("BILLINGPROVIDERADDR2"));
    add(in + city("BILLINGPROVIDER", "ST"));
    add("Box 33A : Billing Provider Legacy Number");
    // Legacy numbers are the billing provider's references, stopped on an empty identifier.
    secondaryIds(k_, "BILLINGPROVIDER", true);
    box("Box 33B : Billing Provider NPI", v("BILLINGPROVIDERID"));
    return std::move(lines_);
}

} // namespace

ClaimView nextClaimView(ClaimView v)
{
    // Steps Full to Loop to Form and back to Full; any other value also gives Full.
    return v == ClaimView::Full ? ClaimView::Loop : v == ClaimView::Loop ? ClaimView::Form : ClaimView::Full;
}

std::vector<std::string> claimDetailLines(const ClaimLookup& lookup, std::size_t item, ClaimView view)
{
    // A fresh Builder per call, since each view moves lines_ out as its result.
    Builder b(lookup, item);
    switch (view) {
    case ClaimView::Full:
        return b.full();
    case ClaimView::Loop:
        return b.loop();
    case ClaimView::Form:
        return b.form();
    }
    // Reached only for a value outside the three views, giving no lines.
    return {};
}

} // namespace viewer

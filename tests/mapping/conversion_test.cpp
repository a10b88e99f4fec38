// Real interchanges converted with the maps the Mapping Tool writes: each checked column is
// compared with the segment element it names, read here without the parser.

#include "conversion_support.h"

#include <gtest/gtest.h>

#include <ostream>

using mapping::MapVersion;
using maptest::convert;
using maptest::CsvTable;
using maptest::fixturePath;
using maptest::generatedMap;
using maptest::readSegments;
using maptest::Segments;

namespace {

// One checked cell: record index, column name in the CSV header, and the text expected there.
struct Expect {
    std::size_t row;
    std::string column;
    std::string value;
};

// Compares each named cell after making sure the list is worth checking.
void check(const CsvTable& t, const std::vector<Expect>& expects, const std::string& what)
{
    // Most expectations name data the file carries; a table of empty texts would prove nothing.
    std::size_t filled = 0;
    for (const Expect& e : expects)
        filled += !e.value.empty();
    // filled * 2 >= size: with 34 expectations, at least 17 must carry text.
    EXPECT_GE(filled * 2, expects.size()) << what;
    for (const Expect& e : expects)
        EXPECT_EQ(t.at(e.row, e.column), e.value) << what << " row " << e.row << " column " << e.column;
}

// One fixture converted with one generated map: the records it must give and the columns
// checked against the segments, both worked out from the fixture itself.
struct ConversionCase {
    // Used as the gtest name suffix, so it keeps to letters and digits.
    const char* name;
    const char* fixture;
    int kind;
    MapVersion version;
    void (*answers)(mapping::TemplateAnswers&); // nullptr: the generator's defaults
    // Expected record count, worked out from the fixture's segments.
    std::size_t (*rows)(const Segments&);
    // Builds the expectations from the fixture's own segments, so values are read from the file
    // rather than typed in.
    std::vector<Expect> (*expects)(const Segments&);
};

// Lets gtest show a case by its name when it prints a parameter.
void PrintTo(const ConversionCase& c, std::ostream* os)
{
    *os << c.name;
}

// A fixed record count in the shape of a rows function: rowsOf<2> answers 2 whatever the segments.
template <std::size_t N>
std::size_t rowsOf(const Segments&)
{
    return N;
}

// One record per subscriber: every HL at level 22.
std::size_t subscriberRows(const Segments& s)
{
    // Searching again from i + 1 moves past the last hit until find gives -1.
    std::size_t subscribers = 0;
    for (int i = s.find("HL"); i >= 0; i = s.find("HL", i + 1))
        subscribers += s.el(i, 3) == "22";
    return subscribers;
}

void withProviderAdjustments(mapping::TemplateAnswers& a)
{
    // Turns on the answer whose PROVADJ columns the two-set remittance case reads.
    a.providerAdjustments = true;
}

void withTwoOfEachCodeSegment(mapping::TemplateAnswers& a)
{
    // Two of each gives the _1 and _2 columns the repeated-code case checks.
    a.occurrenceCode = a.valueCode = a.conditionCode = 2;
}

const ConversionCase kCases[] = {
    {"Institutional5010", "837i-lfh-5010-x223a3-out-of-network-repriced.x12",
     1, MapVersion::V5010, nullptr, rowsOf<1>,
     [](const Segments& s) -> std::vector<Expect> {
        // Anchors: subscriber NM1 (IL), first SV2 and billing provider NM1 (85). N3, N4 and DMG
        // are searched from an anchor forward, so each belongs to that party.
        const int il = s.find("NM1", 0, 1, "IL");
        const int sv2 = s.find("SV2");
        const int bp = s.find("NM1", 0, 1, "85");
        // Literal values ("P", or "" for a column that must stay empty) are expected as written.
        // The rest equal the element named; IDOS1, for one, is the DTP 472 date at or after the
        // first SV2.
        return {
            {0, "SUBID", s.el(il, 9)},
            {0, "SUBLNAME", s.el(il, 3)},
            {0, "SUBFNAME", s.el(il, 4)},
            {0, "SUBADDR1", s.el(s.find("N3", il), 1)},
            {0, "SUBCITY", s.el(s.find("N4", il), 1)},
            {0, "SUBDOB", s.el(s.find("DMG", il), 2)},
            {0, "SUBSEX", s.el(s.find("DMG", il), 3)},
            {0, "PAYERNAME", s.el(s.find("NM1", 0, 1, "PR"), 3)},
            {0, "PAYERID", s.el(s.find("NM1", 0, 1, "PR"), 9)},
            {0, "CLAIMID", s.el(s.find("CLM"), 1)},
            {0, "CLAIMAMT", s.el(s.find("CLM"), 2)},
            {0, "STATEMENTDATE", s.el(s.find("DTP", 0, 1, "434"), 3)},
            {0, "ADMISSIONDATETIME", s.el(s.find("DTP", 0, 1, "435"), 3)},
            {0, "ADMISSIONTYPE", s.el(s.find("CL1"), 1)},
            {0, "PATIENTSTATUS", s.el(s.find("CL1"), 3)},
            {0, "PRIORAUTH", ""},
            {0, "BILLINGPROVIDERNAME", s.el(bp, 3)},
            {0, "BILLINGPROVIDERID", s.el(bp, 9)},
            {0, "BILLINGPROVIDERCITY", s.el(s.find("N4", bp), 1)},
            {0, "ATTENDINGLNAME", s.el(s.find("NM1", 0, 1, "71"), 3)},
            {0, "ATTENDINGID", s.el(s.find("NM1", 0, 1, "71"), 9)},
            {0, "PRIMARYCOV", "P"},
            {0, "PRIMARYSUBID", s.el(il, 9)},
            {0, "PRIMARYPAYERNAME", s.el(s.find("NM1", 0, 1, "PR"), 3)},
            {0, "SECONDARYSUBID", ""},
            {0, "IREVCODE1", s.el(sv2, 1)},
            {0, "IAMT1", s.el(sv2, 3)},
            {0, "IUNITS1", s.el(sv2, 4)},
            {0, "IQTY1", s.el(sv2, 5)},
            {0, "IDOS1", s.el(s.find("DTP", sv2, 1, "472"), 3)},
            {0, "IREVCODE2", ""},
            {0, "RECEIVERNAME", s.el(s.find("NM1", 0, 1, "40"), 3)},
            {0, "SUBMITTERID", s.el(s.find("NM1", 0, 1, "41"), 9)},
            {0, "TRANSACTIONID", s.el(s.find("BHT"), 3)},
        };
     }},
    {"Institutional4010", "837i-lfh-4010-x096a1-homeowners.x12",
     1, MapVersion::V4010, nullptr, rowsOf<1>,
     [](const Segments& s) -> std::vector<Expect> {
        // Patient NM1 (QC) and the first HI. PRINCIPALDX is component 2 of HI01, and
        // FACILITYCODEVALUE and FREQUENCYTYPECODE are components 1 and 3 of CLM05.
        const int qc = s.find("NM1", 0, 1, "QC");
        const int hi = s.find("HI");
        std::vector<Expect> e{
            {0, "SUBLNAME", s.el(s.find("NM1", 0, 1, "IL"), 3)},
            {0, "PATLNAME", s.el(qc, 3)},
            {0, "PATID", s.el(qc, 9)},
            {0, "PATADDR1SUBADDR1", s.el(s.find("N3", qc), 1)},
            {0, "PATZIP", s.el(s.find("N4", qc), 3)},
            {0, "PATDOB", s.el(s.find("DMG", qc), 2)},
            {0, "PATREL", s.el(s.find("PAT"), 1)},
            {0, "CLAIMID", s.el(s.find("CLM"), 1)},
            {0, "FACILITYCODEVALUE", s.el(s.find("CLM"), 5, 1)},
            {0, "FREQUENCYTYPECODE", s.el(s.find("CLM"), 5, 3)},
            {0, "PRINCIPALDX", s.el(hi, 1, 2)},
            {0, "ADMISSIONSOURCE", s.el(s.find("CL1"), 2)},
            {0, "ATTENDINGTAXONOMY", s.el(s.find("PRV", 0, 1, "AT"), 3)},
            {0, "PAYERADDR1", ""},
        };
        // Three service lines in turn: each find starts one past the previous SV2, so the file's
        // nth SV2 fills the columns numbered n.
        int sv2 = -1;
        for (int n = 1; n <= 3; ++n) {
            sv2 = s.find("SV2", sv2 + 1);
            e.push_back({0, "IREVCODE" + std::to_string(n), s.el(sv2, 1)});
            e.push_back({0, "IPROC" + std::to_string(n), s.el(sv2, 2, 2)});
            e.push_back({0, "IAMT" + std::to_string(n), s.el(sv2, 3)});
        }
        return e;
     }},
    {"Professional5010", "837p-uhin-5010-x222a1-simple.x12",
     10, MapVersion::V5010, nullptr, rowsOf<1>,
     [](const Segments& s) -> std::vector<Expect> {
        // Anchors of the one professional claim. DCPA1 is component 1 of SV1's seventh element,
        // and DOS1 the first DTP 472 date after the line.
        const int il = s.find("NM1", 0, 1, "IL");
        const int sv1 = s.find("SV1");
        const int clm = s.find("CLM");
        return {
            {0, "SUBID", s.el(il, 9)},
            {0, "SUBLNAME", s.el(il, 3)},
            {0, "SUBCITY", s.el(s.find("N4", il), 1)},
            {0, "SUBSEX", s.el(s.find("DMG", il), 3)},
            {0, "PAYERID", s.el(s.find("NM1", 0, 1, "PR"), 9)},
            {0, "CLAIMID", s.el(clm, 1)},
            {0, "CLAIMAMT", s.el(clm, 2)},
            {0, "FACILITYCODEVALUE", s.el(clm, 5, 1)},
            {0, "RELEASEOFINFORMATION", s.el(clm, 9)},
            {0, "DX1", s.el(s.find("HI"), 1, 2)},
            {0, "PROC1", s.el(sv1, 1, 2)},
            {0, "AMT1", s.el(sv1, 2)},
            {0, "UNITS1", s.el(sv1, 3)},
            {0, "QTY1", s.el(sv1, 4)},
            {0, "DCPA1", s.el(sv1, 7, 1)},
            {0, "DOS1", s.el(s.find("DTP", sv1, 1, "472"), 3)},
            {0, "BILLINGPROVIDERNAME", s.el(s.find("NM1", 0, 1, "85"), 3)},
            {0, "BILLINGPROVIDERZIP", s.el(s.find("N4", s.find("NM1", 0, 1, "85")), 3)},
            {0, "SUBMITTERNAME", s.el(s.find("NM1", 0, 1, "41"), 3)},
            {0, "PRIMARYGRPPOLNUM", s.el(s.find("SBR"), 3)},
            {0, "TRANSACTIONID", s.el(s.find("BHT"), 3)},
        };
     }},
    {"ProfessionalManySubscribersAndLines", "837p-moov-5010-x222a1-subelem-lt.x12",
     10, MapVersion::V5010, nullptr, subscriberRows,
     [](const Segments& s) -> std::vector<Expect> {
        // Two records, one per subscriber; il steps from each NM1 IL to the next.
        std::vector<Expect> e;
        int il = -1;
        for (std::size_t r = 0; r < 2; ++r) {
            il = s.find("NM1", il + 1, 1, "IL");
            // The next subscriber's NM1, or -1 after the last one, bounds where this subscriber's
            // lines can be.
            const int nextIl = s.find("NM1", il + 1, 1, "IL");
            const int clm = s.find("CLM", il);
            e.push_back({r, "SUBFNAME", s.el(il, 4)});
            e.push_back({r, "PAYERNAME", s.el(s.find("NM1", il, 1, "PR"), 3)});
            e.push_back({r, "PAYERADDR1", s.el(s.find("N3", s.find("NM1", il, 1, "PR")), 1)});
            e.push_back({r, "CLAIMAMT", s.el(clm, 2)});
            e.push_back({r, "DX1", s.el(s.find("HI", il), 1, 2)});
            e.push_back({r, "REFERRINGFNAME", s.el(s.find("NM1", il, 1, "DN"), 4)});
            e.push_back({r, "SERVICEFACILITYNAME", s.el(s.find("NM1", il, 1, "77"), 3)});
            // Billing and pay-to provider values are searched from the top of the file, so both
            // records expect the same text.
            e.push_back({r, "BILLINGPROVIDERID", s.el(s.find("NM1", 0, 1, "85"), 9)});
            e.push_back({r, "PAYTOPROVIDERADDR1", s.el(s.find("N3", s.find("NM1", 0, 1, "87")), 1)});
            int sv1 = il;
            for (int n = 1; n <= 4; ++n) {
                sv1 = s.find("SV1", sv1 + 1);
                // A line past the next subscriber belongs to that record. If the first subscriber
                // has two SV1 lines, its PROC3 and PROC4 are expected empty, as when find gives
                // -1.
                const bool own = sv1 >= 0 && (nextIl < 0 || sv1 < nextIl);
                const std::string k = std::to_string(n);
                e.push_back({r, "PROC" + k, own ? s.el(sv1, 1, 2) : ""});
                e.push_back({r, "QTY" + k, own ? s.el(sv1, 4) : ""});
                e.push_back({r, "DCPB" + k, own ? s.el(sv1, 7, 2) : ""});
            }
        }
        return e;
     }},
    {"Professional4010", "837p-lfh-4010-x098a1-dependent-commercial-01.x12",
     10, MapVersion::V4010, nullptr, rowsOf<1>,
     [](const Segments& s) -> std::vector<Expect> {
        // Payer NM1 (PR); its address and state come from the first N3 and N4 after it.
        const int pr = s.find("NM1", 0, 1, "PR");
        std::vector<Expect> e{
            {0, "SUBLNAME", s.el(s.find("NM1", 0, 1, "IL"), 3)},
            {0, "SUBADDR1", ""},
            {0, "PATLNAME", s.el(s.find("NM1", 0, 1, "QC"), 3)},
            {0, "PATCITY", s.el(s.find("N4", s.find("NM1", 0, 1, "QC")), 1)},
            {0, "PAYERADDR1", s.el(s.find("N3", pr), 1)},
            {0, "PAYERST", s.el(s.find("N4", pr), 2)},
            {0, "INITIALTREATMENTDATE", s.el(s.find("DTP", 0, 1, "454"), 3)},
            {0, "REFERRINGLNAME", s.el(s.find("NM1", 0, 1, "DN"), 3)},
            {0, "RENDERINGLNAME", s.el(s.find("NM1", 0, 1, "82"), 3)},
            {0, "CLAIMID", s.el(s.find("CLM"), 1)},
        };
        // Six lines in file order fill PROC1 to PROC6 and AMT1 to AMT6; PROC7 must stay empty.
        int sv1 = -1;
        for (int n = 1; n <= 6; ++n) {
            sv1 = s.find("SV1", sv1 + 1);
            e.push_back({0, "PROC" + std::to_string(n), s.el(sv1, 1, 2)});
            e.push_back({0, "AMT" + std::to_string(n), s.el(sv1, 2)});
        }
        e.push_back({0, "PROC7", ""});
        return e;
     }},
    {"Dental5010", "837d-moov-5010-x224a2-dental.x12",
     11, MapVersion::V5010, nullptr, rowsOf<1>,
     [](const Segments& s) -> std::vector<Expect> {
        // Patient anchor and the first two SV3 lines. DPROC is component 2 of SV3's first element,
        // while PROCEDURE1 is that whole element, separators included.
        const int qc = s.find("NM1", 0, 1, "QC");
        const int first = s.find("SV3");
        const int second = s.find("SV3", first + 1);
        return {
            {0, "SUBID", s.el(s.find("NM1", 0, 1, "IL"), 9)},
            {0, "SUBLNAME", s.el(s.find("NM1", 0, 1, "IL"), 3)},
            {0, "PAYERID", s.el(s.find("NM1", 0, 1, "PR"), 9)},
            {0, "PATFNAME", s.el(qc, 4)},
            {0, "PATADDR1SUBADDR1", s.el(s.find("N3", qc), 1)},
            {0, "PATDOB", s.el(s.find("DMG", qc), 2)},
            {0, "PATREL", s.el(s.find("PAT"), 1)},
            {0, "CLAIMID", s.el(s.find("CLM"), 1)},
            {0, "CLAIMAMT", s.el(s.find("CLM"), 2)},
            {0, "PROCEDURE1", s.el(first, 1)},
            {0, "DPROC1", s.el(first, 1, 2)},
            {0, "DAMT1", s.el(first, 2)},
            {0, "DUNITS1", s.el(first, 6)},
            {0, "DPROC2", s.el(second, 1, 2)},
            {0, "DAMT2", s.el(second, 2)},
            {0, "BILLINGPROVIDERNAME", s.el(s.find("NM1", 0, 1, "85"), 3)},
            {0, "SUBMITTERID", s.el(s.find("NM1", 0, 1, "41"), 9)},
        };
     }},
    {"Remittance5010", "835-lfh-5010-x221a1-managed-care.x12",
     2, MapVersion::V5010, nullptr, rowsOf<2>,
     [](const Segments& s) -> std::vector<Expect> {
        std::vector<Expect> e;
        int clp = -1;
        // One record per CLP in file order. After the loop, clp is left on the second claim, where
        // the extra expectation below starts.
        for (std::size_t r = 0; r < 2; ++r) {
            clp = s.find("CLP", clp + 1);
            // The claim's first SVC, patient NM1 (QC) and first CAS in group CO are each found
            // from its CLP onward.
            const int svc = s.find("SVC", clp);
            const int qc = s.find("NM1", clp, 1, "QC");
            const int cas = s.find("CAS", clp, 1, "CO");
            // Payer, payee, BPR, TRN and DTM 405 values are searched from the start of the file,
            // so both records expect the same text there.
            e.insert(e.end(), {
                                  {r, "CLAIMID", s.el(clp, 1)},
                                  {r, "CLAIMTOTALCHARGE", s.el(clp, 3)},
                                  {r, "CLAIMTOTALPAID", s.el(clp, 4)},
                                  {r, "PATIENTRESPONSIBILITY", s.el(clp, 5)},
                                  {r, "FILINGINDICATO", s.el(clp, 6)},
                                  {r, "PAYERCLAIMCODE", s.el(clp, 7)},
                                  {r, "PATLNAME", s.el(qc, 3)},
                                  {r, "PATID", s.el(qc, 9)},
                                  {r, "CLMADJCODE1CO", s.el(cas, 2)},
                                  {r, "CLMADJAMT1CO", s.el(cas, 3)},
                                  {r, "PROCEDURE1", s.el(svc, 1, 2)},
                                  {r, "PROCBILLEDAMT1", s.el(svc, 2)},
                                  {r, "PROCPAYAMT1", s.el(svc, 3)},
                                  {r, "SERVICEDATEFROM1", s.el(s.find("DTM", svc, 1, "150"), 2)},
                                  {r, "SERVICEDATETO1", s.el(s.find("DTM", svc, 1, "151"), 2)},
                                  {r, "PROCADJCODE1PR1", s.el(s.find("CAS", svc, 1, "PR"), 2)},
                                  {r, "PROCADJAMT1PR1", s.el(s.find("CAS", svc, 1, "PR"), 3)},
                                  {r, "PAYERNAME", s.el(s.find("N1", 0, 1, "PR"), 2)},
                                  {r, "PAYERCITY", s.el(s.find("N4"), 1)},
                                  {r, "PAYEEID", s.el(s.find("N1", 0, 1, "PE"), 4)},
                                  {r, "TRANSACTIONAMOUNT", s.el(s.find("BPR"), 2)},
                                  {r, "TRACEREFID", s.el(s.find("TRN"), 2)},
                                  {r, "PRODDATE", s.el(s.find("DTM", 0, 1, "405"), 2)},
                              });
        }
        // The second claim's own line adjustment in group CO, not the claim-level one.
        e.push_back(
            {1, "PROCADJCODE1CO1", s.el(s.find("CAS", s.find("CAS", s.find("SVC", clp), 1, "PR") + 1, 1, "CO"), 2)});
        return e;
     }},
    {"RemittanceTwoSetsWithProviderAdjustments", "835-moov-5010-x221a1-two-st.x12",
     2, MapVersion::V5010, withProviderAdjustments, rowsOf<2>,
     [](const Segments& s) -> std::vector<Expect> {
        std::vector<Expect> e;
        int st = -1;
        for (std::size_t r = 0; r < 2; ++r) {
            // Each record comes from its own ST set. Claim, line and PLB are searched from that
            // ST, so record 1 reads the second set.
            st = s.find("ST", st + 1);
            const int clp = s.find("CLP", st);
            const int svc = s.find("SVC", clp);
            // Components 1 and 2 of PLB03 fill the A1 reason code and ID columns; PLB04 fills
            // PROVADJAMTA1.
            const int plb = s.find("PLB", st);
            e.insert(e.end(), {
                                  {r, "TRANSACTIONAMOUNT", s.el(s.find("BPR", st), 2)},
                                  {r, "SUBFNAME", s.el(s.find("NM1", clp, 1, "IL"), 4)},
                                  {r, "PATFNAME", s.el(s.find("NM1", clp, 1, "QC"), 4)},
                                  {r, "SPROVLNAME", s.el(s.find("NM1", clp, 1, "82"), 3)},
                                  {r, "CLASSCONTRACTCODE", s.el(s.find("REF", clp, 1, "CE"), 2)},
                                  {r, "RENPROVBLUECROSSID", s.el(s.find("REF", clp, 1, "1A"), 2)},
                                  {r, "RENPROVTAXID", ""},
                                  {r, "CLMSTATESTART", s.el(s.find("DTM", clp, 1, "232"), 2)},
                                  {r, "CLMEXPDATE", s.el(s.find("DTM", clp, 1, "036"), 2)},
                                  {r, "PROCEDURE1", s.el(svc, 1, 2)},
                                  {r, "PROCREVENUECODE1", s.el(svc, 4)},
                                  {r, "DATEOFSERVICE1", s.el(s.find("DTM", svc, 1, "472"), 2)},
                                  {r, "PROCCTLNUMBER1", s.el(s.find("REF", svc, 1, "6R"), 2)},
                                  {r, "PAYERADDRESS1", s.el(s.find("N3", st), 1)},
                                  {r, "PROVADJREFID1", s.el(plb, 1)},
                                  {r, "PROVADJREASONCODEA1", s.el(plb, 3, 1)},
                                  {r, "PROVADJREASONIDA1", s.el(plb, 3, 2)},
                                  {r, "PROVADJAMTA1", s.el(plb, 4)},
                              });
        }
        return e;
     }},
    {"EligibilityInquiryWithDependent", "270-lfh-5010-x279a1-dependent.x12",
     5, MapVersion::V5010, nullptr, rowsOf<1>,
     [](const Segments& s) -> std::vector<Expect> {
        // The dependent NM1 (qualifier 03). The subscriber's date of birth and last name are
        // expected empty in this conversion.
        const int dep = s.find("NM1", 0, 1, "03");
        return {
            {0, "SUBID", s.el(s.find("NM1", 0, 1, "IL"), 9)},
            {0, "DEPLNAME", s.el(dep, 3)},
            {0, "DEPFNAME", s.el(dep, 4)},
            {0, "DEPDOB", s.el(s.find("DMG", dep), 2)},
            {0, "SUBDOB", ""},
            {0, "SUBLNAME", ""},
        };
     }},
    {"EligibilityResponse", "271-nodex12-5010-x279a1.x12",
     6, MapVersion::V5010, nullptr, rowsOf<1>,
     [](const Segments& s) -> std::vector<Expect> {
        // Information source (PR), receiver (1P) and subscriber (IL) anchors. The receiver's ID is
        // expected in both INFORECEIVERID and HCFARECEIVERPROVID.
        const int src = s.find("NM1", 0, 1, "PR");
        const int rcv = s.find("NM1", 0, 1, "1P");
        const int il = s.find("NM1", 0, 1, "IL");
        std::vector<Expect> e{
            {0, "HLCTL", "22"},
            {0, "INFOSOURCENAME", s.el(src, 3)},
            {0, "PAYERID", s.el(src, 9)},
            {0, "INFORECEIVERNAME", s.el(rcv, 3)},
            {0, "INFORECEIVERID", s.el(rcv, 9)},
            {0, "HCFARECEIVERPROVID", s.el(rcv, 9)},
            {0, "SUBTRACENUMBER", s.el(s.find("TRN"), 2)},
            {0, "SUBID", s.el(il, 9)},
            {0, "SUBLNAME", s.el(il, 3)},
            {0, "SUBMI", s.el(il, 5)},
            {0, "SUBADDR1", s.el(s.find("N3", il), 1)},
            {0, "SUBCITY", s.el(s.find("N4", il), 1)},
            {0, "SUBDOB", s.el(s.find("DMG", il), 2)},
            {0, "SUBELIGIBILITYDATE", s.el(s.find("DTP", il, 1, "307"), 3)},
        };
        int eb = -1;
        int count = 0;
        // Up to ten EB segments in file order. Once they run out, BENEFITn is expected empty and
        // that n's other columns go unchecked.
        for (int n = 1; n <= 10; ++n) {
            eb = s.find("EB", eb + 1);
            const std::string k = std::to_string(n);
            if (eb < 0) {
                e.push_back({0, "BENEFIT" + k, ""});
                continue;
            }
            // count ends as the number of EB segments found, at most ten.
            ++count;
            e.push_back({0, "BENEFIT" + k, s.el(eb, 1)});
            e.push_back({0, "SERVICETYPE" + k, s.el(eb, 3)});
            e.push_back({0, "PLANDESC" + k, s.el(eb, 5)});
            e.push_back({0, "TIMEPERIOD" + k, s.el(eb, 6)});
            e.push_back({0, "PERCENT" + k, s.el(eb, 8)});
        }
        const int ref18 = s.find("REF", 0, 1, "18");
        // The plan number is checked under the column numbered after the last benefit found: with
        // three EB segments it is PLANNUMBER3, holding the REF 18 value.
        e.push_back({0, "PLANNUMBER" + std::to_string(count), s.el(ref18, 2)});
        return e;
     }},
    {"ClaimStatusInquiry", "276-lfh-5010-x212-provider-level.x12",
     3, MapVersion::V5010, nullptr, rowsOf<2>,
     [](const Segments& s) -> std::vector<Expect> {
        // The first and second NM1 IL give records 0 and 1. Record 0's DMG values are the file's
        // first DMG; record 1's patient is the first NM1 QC.
        const int il1 = s.find("NM1", 0, 1, "IL");
        const int il2 = s.find("NM1", il1 + 1, 1, "IL");
        const int qc = s.find("NM1", 0, 1, "QC");
        return {
            {0, "SUBID", s.el(il1, 9)},
            {0, "SUBLNAME", s.el(il1, 3)},
            {0, "SUBDOB", s.el(s.find("DMG"), 2)},
            {0, "SUBSEX", s.el(s.find("DMG"), 3)},
            {0, "CLAIMID", s.el(s.find("REF", il1, 1, "EJ"), 2)},
            {0, "CLAIMAMT", s.el(s.find("AMT", il1, 1, "T3"), 2)},
            {0, "PAYERNAME", s.el(s.find("NM1", 0, 1, "PR"), 3)},
            {0, "SUBMITTERNAME", s.el(s.find("NM1", 0, 1, "41"), 3)},
            {0, "BILLINGPROVIDERID", s.el(s.find("NM1", 0, 1, "1P"), 9)},
            {1, "SUBLNAME", s.el(il2, 3)},
            {1, "SUBDOB", ""},
            {1, "PATFNAME", s.el(qc, 4)},
            {1, "PATDOB", s.el(s.find("DMG", il2), 2)},
            {1, "CLAIMID", s.el(s.find("REF", il2, 1, "EJ"), 2)},
            {1, "PAYERNAME", s.el(s.find("NM1", 0, 1, "PR"), 3)},
        };
     }},
    {"ClaimStatusResponse", "277-lfh-5010-x212-provider-level.x12",
     4, MapVersion::V5010, nullptr, rowsOf<1>,
     [](const Segments& s) -> std::vector<Expect> {
        const int il = s.find("NM1", 0, 1, "IL");
        // First STC after the subscriber. Components 1 and 2 of its first element fill the
        // category and status code columns.
        const int stc = s.find("STC", il);
        return {
            {0, "HLCTL", "22"},
            {0, "SUBID", s.el(il, 9)},
            {0, "SUBFNAME", s.el(il, 4)},
            {0, "SUBTRACENUMBER", s.el(s.find("TRN", il), 2)},
            {0, "SUBPAYERCLAIMID", s.el(s.find("REF", il, 1, "1K"), 2)},
            {0, "SUBBILLTYPEID", s.el(s.find("REF", il, 1, "BLT"), 2)},
            {0, "SUBACCTNO", s.el(s.find("REF", il, 1, "EJ"), 2)},
            {0, "PAYERNAME", s.el(s.find("NM1", 0, 1, "PR"), 3)},
            {0, "PAYERID", s.el(s.find("NM1", 0, 1, "PR"), 9)},
            {0, "SUBMITTERNAME", s.el(s.find("NM1", 0, 1, "41"), 3)},
            {0, "DATEOFSERVICE", s.el(s.find("DTP", il, 1, "472"), 3)},
            {0, "CLAIMCATCODE", s.el(stc, 1, 1)},
            {0, "CLAIMSTATUSCODE", s.el(stc, 1, 2)},
            {0, "CLAIMSTAUSDATE", s.el(stc, 2)},
            {0, "CLAIMTOTALAMOUNT", s.el(stc, 4)},
        };
     }},
    {"Enrollment", "834-lfh-5010-x220a1-add-dependent.x12",
     9, MapVersion::V5010, nullptr, rowsOf<1>,
     [](const Segments& s) -> std::vector<Expect> {
        // First INS, member NM1 (IL) and first HD. INS01, 02, 03 and 08 fill the indicator,
        // relation, maintenance type and employment status columns.
        const int ins = s.find("INS");
        const int il = s.find("NM1", 0, 1, "IL");
        const int hd = s.find("HD");
        return {
            {0, "TRANSACTIONSETREFNUM", s.el(s.find("BGN"), 2)},
            {0, "MASTERPOLICYNUMBER", s.el(s.find("REF", 0, 1, "38"), 2)},
            {0, "SUBIND", s.el(ins, 1)},
            {0, "MEMRELATIONCODE", s.el(ins, 2)},
            {0, "MEMINSMAINTTYPECODE", s.el(ins, 3)},
            {0, "MEMEMPLSTATCODE", s.el(ins, 8)},
            {0, "SUBRELATIONCODE", ""},
            {0, "MEMNUM", s.el(s.find("REF", ins, 1, "0F"), 2)},
            {0, "MEMGRPPOLNUM", s.el(s.find("REF", ins, 1, "1L"), 2)},
            {0, "MEMLNAME", s.el(il, 3)},
            {0, "MEMFNAME", s.el(il, 4)},
            {0, "MEMDOB", s.el(s.find("DMG", il), 2)},
            {0, "SUBLNAME", ""},
            {0, "COVERAGETYPECODE1", s.el(hd, 1)},
            {0, "COVERAGELINECODE1", s.el(hd, 3)},
            {0, "COVERAGESTARTDATE1", s.el(s.find("DTP", hd, 1, "348"), 3)},
        };
     }},
    {"ReviewRequest", "278-stupidedi-5010-x217-home-health-request.x12",
     7, MapVersion::V5010, nullptr, rowsOf<1>,
     [](const Segments& s) -> std::vector<Expect> {
        // The payer is found by qualifier X3 and the submitter by 1P, not by PR and 41 as in the
        // claim cases.
        const int il = s.find("NM1", 0, 1, "IL");
        return {
            {0, "SUBID", s.el(il, 9)},
            {0, "SUBLNAME", s.el(il, 3)},
            {0, "SUBFNAME", s.el(il, 4)},
            {0, "PAYERNAME", s.el(s.find("NM1", 0, 1, "X3"), 3)},
            {0, "PAYERID", s.el(s.find("NM1", 0, 1, "X3"), 9)},
            {0, "SUBMITTERNAME", s.el(s.find("NM1", 0, 1, "1P"), 3)},
            {0, "SUBMITTERID", s.el(s.find("NM1", 0, 1, "1P"), 9)},
        };
     }},
    // Two HI segments each of occurrence, value and condition codes, asked for as two.
    {"InstitutionalRepeatedCodeSegmentsEachReadTheirOwnSegment", "837i-5010-repeated-code-segments.x12",
     1, MapVersion::V5010, withTwoOfEachCodeSegment, rowsOf<1>,
     [](const Segments& s) -> std::vector<Expect> {
        // The first HI is found by its whole first element. The other five are simply the next HI
        // segments, so the fixture must list two occurrence, two value, then two condition code
        // segments.
        const int bh1 = s.find("HI", 0, 1, "BH:11:D8:20050601");
        const int bh2 = s.find("HI", bh1 + 1);
        const int be1 = s.find("HI", bh2 + 1);
        const int be2 = s.find("HI", be1 + 1);
        const int bg1 = s.find("HI", be2 + 1);
        const int bg2 = s.find("HI", bg1 + 1);
        // The _1 or _2 suffix picks the HI segment, and the two digits before it the element.
        // OCCURRENCEDATE02_1 is component 4 of element 2 of the first occurrence HI;
        // OCCURRENCECODE02_2 must stay empty.
        return {
            {0, "OCCURRENCECODE01_1", s.el(bh1, 1, 2)},
            {0, "OCCURRENCEDATE02_1", s.el(bh1, 2, 4)},
            {0, "OCCURRENCECODE01_2", s.el(bh2, 1, 2)},
            {0, "OCCURRENCEDATE01_2", s.el(bh2, 1, 4)},
            {0, "OCCURRENCECODE02_2", ""},
            {0, "VALUECODE02_1", s.el(be1, 2, 2)},
            {0, "VALUEAMOUNT02_1", s.el(be1, 2, 5)},
            {0, "VALUECODE01_2", s.el(be2, 1, 2)},
            {0, "VALUEAMOUNT01_2", s.el(be2, 1, 5)},
            {0, "CONDITIONCODE02_1", s.el(bg1, 2, 2)},
            {0, "CONDITIONCODE01_2", s.el(bg2, 1, 2)},
            {0, "PRINCIPALDX", s.el(s.find("HI"), 1, 2)},
        };
     }},
    // The claim's other-subscriber loop (SBR*S, its NM1*IL and NM1*PR) sits before the lines.
    {"DentalClaimWithOtherSubscriberStaysOneRecord", "837d-5010-other-subscriber.x12",
     11, MapVersion::V5010, nullptr, rowsOf<1>,
     [](const Segments& s) -> std::vector<Expect> {
        // The SBR whose first element is "S" starts the other-subscriber loop, and its NM1 IL and
        // PR are found from there. SUBID still comes from the file's first NM1 IL, and a count of
        // one shows that the loop adds no record.
        const int sbrS = s.find("SBR", 0, 1, "S");
        const int otherIl = s.find("NM1", sbrS, 1, "IL");
        const int first = s.find("SV3");
        return {
            {0, "SUBID", s.el(s.find("NM1", 0, 1, "IL"), 9)},
            {0, "CLAIMID", s.el(s.find("CLM"), 1)},
            {0, "CLAIMAMT", s.el(s.find("CLM"), 2)},
            {0, "PRIMARYCOV", "P"},
            {0, "SECONDARYCOV", "S"},
            {0, "SECONDARYSUBREL", s.el(sbrS, 2)},
            {0, "SECONDARYSUBID", s.el(otherIl, 9)},
            {0, "SECONDARYSUBFNAME", s.el(otherIl, 4)},
            {0, "SECONDARYPAYERNAME", s.el(s.find("NM1", sbrS, 1, "PR"), 3)},
            {0, "DPROC1", s.el(first, 1, 2)},
            {0, "DAMT1", s.el(first, 2)},
            {0, "DPROC2", s.el(s.find("SV3", first + 1), 1, 2)},
        };
     }},
    // The whole interchange on one line, the subscriber being the patient: the subscriber
    // columns fill, the dependent ones stay empty.
    {"EligibilityInquiryOnOneLineForTheSubscriber", "270-lfh-edi-5010-x279a1-one-line.x12",
     5, MapVersion::V5010, nullptr, rowsOf<1>,
     [](const Segments& s) -> std::vector<Expect> {
        // readSegments splits by terminator, not by line, so a file on one line is read like any
        // other.
        const int il = s.find("NM1", 0, 1, "IL");
        return {
            {0, "SUBID", s.el(il, 9)},
            {0, "SUBLNAME", s.el(il, 3)},
            {0, "SUBFNAME", s.el(il, 4)},
            {0, "SUBDOB", s.el(s.find("DMG", il), 2)},
            {0, "DEPLNAME", ""},
            {0, "DEPDOB", ""},
        };
     }},
};

// Each case runs as RealFiles/Conversion.ColumnsHoldTheElementsTheyName/ followed by the case's
// name.
class Conversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(Conversion, ColumnsHoldTheElementsTheyName)
{
    // Reads the fixture independently, applies the case's answers to default TemplateAnswers,
    // converts with a freshly generated map, then checks the record count before the cells.
    const ConversionCase& c = GetParam();
    const Segments s = readSegments(fixturePath(c.fixture));
    mapping::TemplateAnswers a;
    if (c.answers)
        c.answers(a);
    const CsvTable t = convert(c.fixture, generatedMap(c.kind, c.version, a));
    // ASSERT stops the case on a wrong count, since the row indexes of the expectations would no
    // longer line up.
    ASSERT_EQ(t.rows.size(), c.rows(s));
    check(t, c.expects(s), c.fixture);
}

// Each case's name becomes its gtest suffix.
INSTANTIATE_TEST_SUITE_P(RealFiles, Conversion, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ConversionCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

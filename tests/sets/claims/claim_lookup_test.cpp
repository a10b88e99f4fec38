/*
 * Checks ClaimLookup, which turns field names into text taken from the segments of X12 837 claims.
 * claimField takes a claim occurrence, an item and a name; headerField takes an item and a name.
 * Table-driven cases compare both against values read by hand from real fixture files, and each
 * case names the segment the value came from. Small built interchanges then probe name resolution,
 * money and date formatting, repeating families, version-dependent qualifiers, several billing
 * loops, user-defined fields and malformed input. Every lookup is built from a table plus an item
 * index made from that same table with ItemField::Batch.
 */
#include "sets/claims/claim_lookup.h"

#include "support/fake_ui.h"
#include "table/segment_table.h"
#include "support/interchange.h"

#include <gtest/gtest.h>

#include <map>

using namespace viewer;

namespace {

// Loads a fixture from X12_TEST_DATA/x12 through loadFile, with a FakeUi standing in for the
// interface, and keeps only the table member of the result.
SegmentTable fixture(const std::string& name)
{
    // The FakeUi is local, so it is destroyed when this helper returns; only the returned table
    // outlives the call.
    x12test::FakeUi ui;
    return loadFile(std::string(X12_TEST_DATA) + "/x12/" + name, ui, false).table;
}

// Parses built text with the delimiters '~', '*' and ':' given explicitly. This matches the '*'
// elements and ':' components that the segments in the tests below are written with.
SegmentTable tableOf(const std::string& text) { return loadSegmentTable(text, x12::Delimiters{'~', '*', ':'}); }

// Fixtures are loaded once: the cases below read many names from each.
const SegmentTable& cached(const std::string& name)
{
    // The static map is keyed by file name and lives for the whole test run. std::map never moves
    // its nodes, so references handed out earlier stay valid after later emplace calls.
    static std::map<std::string, SegmentTable> tables;
    auto it = tables.find(name);
    // On a miss the file is loaded and inserted. emplace returns an iterator/bool pair, and .first
    // points at the new entry.
    if (it == tables.end())
        it = tables.emplace(name, fixture(name)).first;
    // Callers get a const reference, so no test can change a fixture that a later case reads.
    return it->second;
}

// One expected result of claimField, together with the file, item and occurrence it is read from.
struct Case {
    // A file name relative to X12_TEST_DATA/x12, also used as the cache key.
    const char* file;
    // A 1-based item number. The cases also cover 0, which gives empty values, and 99, which is
    // above the count and answers from the last item.
    std::size_t item;
    // The claim occurrence within the item. It is passed as the first argument of claimField.
    std::size_t k;
    // A catalogued or user-defined name, which may carry a number, a letter form or an underscore
    // tail.
    const char* name;
    // An empty string means the lookup must answer nothing, not an error text.
    const char* expected;
    const char* source; // the segment the value was read from by hand
};

// Values read by hand from the segments of real claim files.
const Case kCases[] = {
    // 837p-moov: three subscribers in one billing-provider loop; component separator "<".
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "SUBLNAME", "SMITH", "NM1*IL*1*SMITH*JOHN NM103"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "SUBFNAME", "JOHN", "NM1*IL NM104"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "SUBMI", "", "NM1*IL NM105 empty"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "SUBID", "505XXXX", "NM1*IL NM109"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "SUBADDR1", "2345 NORTH RD", "N3 after NM1*IL"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "SUBCITY", "SPRINGFIELD", "N4*SPRINGFIELD*NY*11111"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "SUBST", "NY", "N4 N402"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "SUBZIP", "11111", "N4 N403"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "SUBDOB", "19950101", "DMG*D8*19950101*F"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "SUBSEX", "F", "DMG03"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "SUBORDERCODE", "P", "SBR*P*18"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "SUBORDER", "Primary", "SBR01 P described"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "SUBREL", "Self", "SBR02 18 described"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "SUBCLMTYPECODE", "CI", "SBR09 CI, a listed code"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "SUBCLMTYPE", "Commercial Insurance Company", "SBR09 described"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "PAYERNAME", "BLUE CROSS", "NM1*PR NM103"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "PAYERID", "XX123A", "NM1*PR NM109"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "PAYERADDR1", "PO BOX 78765", "N3 after NM1*PR"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "PAYERCITY", "SOUTH BEACH", "N4 after NM1*PR"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "PAYERSTATE", "FL", "N4 N402 after NM1*PR"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "PAYERST", "", "a known name never answered"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "CLAIMID", "1029353-03", "CLM01"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "CLAIMAMT", "553.96", "CLM02"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "CLAIMAMTDDDDDD_CC", "553 96", "CLM02"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "MULTICLAIMTOTAL", "553.96", "the item's one CLM02"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "POSCODE", "11", "CLM05-1 of 11<B<1"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "POSDESC", "Office", "CLM05-1 described"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "FACILITYCODEQUALIFIER", "B", "CLM05-2"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "FREQUENCYTYPECODE", "1", "CLM05-3"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "TYPEOFBILL", "111", "CLM05-1 and CLM05-3"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "PROVSIGNATUREONFILE", "Yes", "CLM06 Y"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "PROVACCEPTASSIGNMENTCODE", "Assigned", "CLM07 A"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "RELEASEOFINFORMATION", "Yes", "CLM09 Y"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "DX1", "6268", "HI*BK<6268 HI01-2"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "DX2", "78930", "HI02-2 BF<78930"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "DX3", "", "HI has two elements"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "PRINCIPALDX", "6268", "HI*BK HI01-2"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "OTHERDX01", "", "no HI has qualifier BF in HI01"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "REFLNAME", "SMITH", "NM1*DN NM103"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "REFFNAME", "BOBBY", "NM1*DN NM104"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "REFIDTYPE", "National Provider ID", "NM1*DN NM108 XX"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "REFSECONDARYIDCODE1", "1G", "REF*1G*T32418 after NM1*DN"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "REFSECONDARYID1", "T32418", "REF02"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "REFSECONDARYIDTYPE1", "Provider UPIN Number", "REF01 1G"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "REFSECONDARYIDCODE2", "", "NM1*82 follows the one REF"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "REFSECONDARYID", "", "no number"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "RENLNAME", "SMITH", "NM1*82*2*SMITH"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "RENSECONDARYID1", "00228498B", "REF*G2 after NM1*82"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "FACILITYNAME", "SMITH LANEY", "NM1*77 in a 5010 file"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "FACILITYADDR1", "1111 DRICE PLACE", "N3 after NM1*77"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "FACILITYCITY", "SOMEWHERE", "N4 after NM1*77"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "SERVICELOCATIONNAME", "SMITH LANEY", "NM1*77"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "PROC1", "87086", "SV1*HC<87086 SV101-2"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "PROC01", "87086", "line 01 is LX*1"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "AMT1", "31.96", "SV102"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "UNITS1", "1", "SV104"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "DXLINK1", "1", "SV107-1"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "SUPDXLINKB2", "2", "SV107 1<2 of LX*2"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "AMT2", "174", "SV102 of LX*2"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "DDDDDD_CC2", "174 00", "SV102 of LX*2"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "PROC4", "97530", "SV101-2 of LX*4"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "PROC5", "", "there is no LX*5"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "PROC", "", "a line family without a number"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "DOS1", "20070118", "DTP*472*D8*20070118"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "MM_DD_YY_DOSF1", "01 18 07", "DTP03 20070118"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "MM_DD_YY_DOST1", "", "a single date has no end"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "CLAIMTYPE", "Professional", "SV1 after LX*1"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "CLAIMBILLINGPROVIDERNAME", "", "no NM1*85 below the claim"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "BILLINGPROVIDERNAME", "", "a header name: not a claim field"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 2, 1, "SUBFNAME", "SARAH", "HL*3 NM1*IL NM104"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 2, 1, "CLAIMAMT", "174", "HL*3 CLM02"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 2, 1, "PAYERNAME", "AMERIGROUP/MDGA MANAGED CARE", "HL*3 NM1*PR"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 2, 1, "FACILITYNAME", "SMITH LAB", "HL*3 NM1*77"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 3, 1, "PATSIGNATURESOURCE", "P", "HL*4 CLM10"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 4, 1, "CLAIMID", "1-1181", "HL*5 CLM01"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 99, 1, "SUBFNAME", "LAB", "items above the count are the last: HL*9 NM1*IL*1*BORAT*LAB"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 0, 1, "CLAIMID", "", "item 0"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, 1, "NOSUCHFIELD", "", "neither catalogued nor user-defined"},

    // 837p-lfh-4010: a patient below the subscriber, six service lines.
    {"837p-lfh-4010-x098a1-dependent-commercial-01.x12", 1, 1, "PATLNAME", "CLIFTON", "NM1*QC NM103"},
    {"837p-lfh-4010-x098a1-dependent-commercial-01.x12", 1, 1, "PATADDR1", "1600 RAZORBACK AVENUE", "N3 after NM1*QC"},
    {"837p-lfh-4010-x098a1-dependent-commercial-01.x12", 1, 1, "PATCITY", "LITTLE ROCK", "N4 after NM1*QC"},
    {"837p-lfh-4010-x098a1-dependent-commercial-01.x12", 1, 1, "PATDOB", "19491013", "DMG02"},
    {"837p-lfh-4010-x098a1-dependent-commercial-01.x12", 1, 1, "PATSEX", "M", "DMG03"},
    {"837p-lfh-4010-x098a1-dependent-commercial-01.x12", 1, 1, "PATREL", "Injured Plantiff", "PAT*41 described"},
    {"837p-lfh-4010-x098a1-dependent-commercial-01.x12", 1, 1, "PROPERYCASUALTYCLAIMNUMBER", "88N522371", "REF*Y4 after NM1*QC"},
    {"837p-lfh-4010-x098a1-dependent-commercial-01.x12", 1, 1, "RELATEDCAUSE", "Other Accident", "CLM11 OA"},
    {"837p-lfh-4010-x098a1-dependent-commercial-01.x12", 1, 1, "RELATEDCAUSECODE", "OA", "CLM11"},
    {"837p-lfh-4010-x098a1-dependent-commercial-01.x12", 1, 1, "PATSIGNATURESOURCE", "B", "CLM10"},
    {"837p-lfh-4010-x098a1-dependent-commercial-01.x12", 1, 1, "FREQUENCYCODE", "1.00", "CLM05-3 of 11::1.00"},
    {"837p-lfh-4010-x098a1-dependent-commercial-01.x12", 1, 1, "INITIALTREATMENTDATE", "19970318", "DTP*454"},
    {"837p-lfh-4010-x098a1-dependent-commercial-01.x12", 1, 1, "ACCIDENTDATE", "19970317", "DTP*439"},
    {"837p-lfh-4010-x098a1-dependent-commercial-01.x12", 1, 1, "PAYERADDR1", "1 DESERT LINE ROAD", "N3 after NM1*PR"},
    {"837p-lfh-4010-x098a1-dependent-commercial-01.x12", 1, 1, "REFLNAME", "ZEUSS", "NM1*DN"},
    {"837p-lfh-4010-x098a1-dependent-commercial-01.x12", 1, 1, "REFSECONDARYIDCODE1", "", "PRV, then NM1*82: no REF"},
    {"837p-lfh-4010-x098a1-dependent-commercial-01.x12", 1, 1, "RENSECONDARYIDCODE1", "EI", "REF*EI*311235689"},
    {"837p-lfh-4010-x098a1-dependent-commercial-01.x12", 1, 1, "RENSECONDARYID1", "311235689", "REF02"},
    {"837p-lfh-4010-x098a1-dependent-commercial-01.x12", 1, 1, "PROC6", "97035", "SV1 of LX*6"},
    {"837p-lfh-4010-x098a1-dependent-commercial-01.x12", 1, 1, "AMT6", "25.00", "SV102 of LX*6"},
    {"837p-lfh-4010-x098a1-dependent-commercial-01.x12", 1, 1, "DDDDDD_CC6", "25 00", "SV102 of LX*6"},
    {"837p-lfh-4010-x098a1-dependent-commercial-01.x12", 1, 1, "PROC7", "", "no LX*7"},
    {"837p-lfh-4010-x098a1-dependent-commercial-01.x12", 1, 1, "SUBCLMTYPECODE", "LM", "SBR09 LM"},

    // 837i-lfh-5010: institutional.
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "TYPEOFBILL", "13>A>1", "CLM05 13>A>1: ISA16 declares ':', so '>' is text"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "FACILITYCODEVALUE", "13>A>1", "CLM05-1, the whole 13>A>1"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "STATEMENTDATE", "20050617-20050617", "DTP*434*RD8"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "ADMISSIONDATETIME", "200506170800", "DTP*435*DT"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "ADMISSIONTYPE", "Emergency", "CL1*1"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "ADMISSIONTYPECODE", "1", "CL101"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "ADMISSIONSOURCE", "Physician Referal", "CL102 1"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "PATIENTSTATUS",
     "Discharged to home or self care (routine discharge)", "CL103 01 compared as a number"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "PATIENTSTATUSCODE", "01", "CL103"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "PRINCIPALDX", "", "HI*BK>53081 has no component 2"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "CLEARINGIDNUMBER", "32423466233", "REF*D9"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "ILINE1", "SV2", "SV2 after LX*1"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "ILINE2", "", "no LX*2"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "IREVCODE1", "0301", "SV201"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "IPROC1", "", "SV202 HC>82270 has no component 2"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "IPROCTYPE1", "HC>82270", "SV202-1, the whole element"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "IAMT1", "14.84", "SV203"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "IUNITSTYPE1", "Unit", "SV204 UN"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "IUNITSQTY1", "1.00", "SV205"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "IDOS1", "20050617", "DTP*472 after LX*1"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "CLAIMTYPE", "Institutional", "SV2 after LX*1"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "ATTENDLNAME", "RIVERS", "NM1*71"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "ATTENDID", "2244224455", "NM1*71 NM109"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "SUBMI", "A", "NM1*IL NM105"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "SUBGROUPID", "34561W", "SBR03"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "PRIMARYGROUPID", "18", "SBR*P SBR02"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "PRIMARYGROUPNAME", "34561W", "SBR*P SBR03"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "PRIMARYSUBLNAME", "SMITH", "NM1*IL after SBR*P"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "PRIMARYSUBADDR1", "934 NORTH STREET", "N3 after NM1*IL"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "PRIMARYSUBDOB", "19621015", "DMG02"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "PRIMARYPAYERNAME", "CONSERVATIVE INSURANCE", "NM1*PR"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "PRIMARYPAYERADDR1", "", "NM1*PR has no N3"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, 1, "SECONDARYSUBLNAME", "", "no SBR*S"},

    // 837i-lfh-4010: three revenue lines, a composite HI with two qualifiers.
    {"837i-lfh-4010-x096a1-homeowners.x12", 1, 1, "PRINCIPALDX", "922.3", "HI*BK:922.3"},
    {"837i-lfh-4010-x096a1-homeowners.x12", 1, 1, "DX2", "847.2", "HI02-2 BF:847.2"},
    {"837i-lfh-4010-x096a1-homeowners.x12", 1, 1, "ADMISSIONTYPE", "Elective", "CL1*3"},
    {"837i-lfh-4010-x096a1-homeowners.x12", 1, 1, "ADMISSIONSOURCE", "Emergency Room", "CL102 7"},
    {"837i-lfh-4010-x096a1-homeowners.x12", 1, 1, "PROVSIGNATUREONFILE", "", "CLM06 empty"},
    {"837i-lfh-4010-x096a1-homeowners.x12", 1, 1, "BENEFITINDICATOR", "Yes", "CLM08 Y"},
    {"837i-lfh-4010-x096a1-homeowners.x12", 1, 1, "IREVCODE3", "360", "SV201 of LX*3"},
    {"837i-lfh-4010-x096a1-homeowners.x12", 1, 1, "IAMT2", "150.00", "SV203 of LX*2"},
    {"837i-lfh-4010-x096a1-homeowners.x12", 1, 1, "PATREL", "Injured Plantiff", "PAT*41"},

    // 837d-moov: dental.
    {"837d-moov-5010-x224a2-dental.x12", 1, 1, "DPROC1", "D2150", "SV3*AD:D2150"},
    {"837d-moov-5010-x224a2-dental.x12", 1, 1, "DAMT1", "100", "SV302"},
    {"837d-moov-5010-x224a2-dental.x12", 1, 1, "DPROC2", "D1110", "SV3 of LX*2"},
    {"837d-moov-5010-x224a2-dental.x12", 1, 1, "TOOTH1", "12", "TOO*JP*12"},
    {"837d-moov-5010-x224a2-dental.x12", 1, 1, "TOOTHSURFACE1", "Mesial, Occlusal", "TOO03 M:O of line 1"},
    {"837d-moov-5010-x224a2-dental.x12", 1, 1, "TOOTHSURFACE2", "", "line 2 has no TOO: not line 1's second surface"},
    {"837d-moov-5010-x224a2-dental.x12", 1, 1, "CLAIMTYPE", "Dental", "SV3 after LX*1"},
    {"837d-moov-5010-x224a2-dental.x12", 1, 1, "DDOS1", "", "the DTP*472 stands above the lines"},
    {"837d-moov-5010-x224a2-dental.x12", 1, 1, "RELEASEOFINFORMATION", "I", "CLM09 I: not a yes/no code"},
    {"837d-moov-5010-x224a2-dental.x12", 1, 1, "TAXONOMYCODE", "1223G0001X", "PRV*PE PRV03"},
    {"837d-moov-5010-x224a2-dental.x12", 1, 1, "CLEARINGIDNUMBER", "17312345600006351", "REF*D9"},
    {"837d-moov-5010-x224a2-dental.x12", 1, 1, "PATFNAME", "TED", "NM1*QC*1*SMITH*TED"},
    {"837d-moov-5010-x224a2-dental.x12", 1, 1, "RENLNAME", "KILDARE", "NM1*82"},

    // 837p-lfh-5010 anesthesia: four procedure modifiers.
    {"837p-lfh-5010-x222a2-anesthesia.x12", 1, 1, "PROC1", "", "SV1*HC>00142>QK>QS>P1: one component"},
    {"837p-lfh-5010-x222a2-anesthesia.x12", 1, 1, "AMT1", "827.00", "SV102"},
    {"837p-lfh-5010-x222a2-anesthesia.x12", 1, 1, "DOS1", "20050112", "DTP*472 after LX*1"},
    {"837p-lfh-5010-x222a2-anesthesia.x12", 1, 1, "CLAIMTYPE", "Professional", "SV1 after LX*1"},
    {"837p-lfh-5010-x222a2-anesthesia.x12", 1, 1, "UNITS1", "61.00", "SV104"},
    {"837p-lfh-5010-x222a2-anesthesia.x12", 1, 1, "POSLINECODE1", "", "SV105 empty"},
    {"837p-lfh-5010-x222a2-anesthesia.x12", 1, 1, "POSCODE", "22>B>1", "CLM05 22>B>1 as one component"},
    {"837p-lfh-5010-x222a2-anesthesia.x12", 1, 1, "POSDESC", "", "22>B>1 is no listed code"},
    {"837p-lfh-5010-x222a2-anesthesia.x12", 1, 1, "RENFNAME", "JACOB", "NM1*82 NM104"},
    {"837p-lfh-5010-x222a2-anesthesia.x12", 1, 1, "RENSECONDARYIDCODE1", "1G", "REF*1G*A41234"},
    {"837p-lfh-5010-x222a2-anesthesia.x12", 1, 1, "RENSECONDARYIDTYPE1", "Provider UPIN Number", "REF01 1G"},
    {"837p-lfh-5010-x222a2-anesthesia.x12", 1, 1, "FACILITYNAME", "PROVIDER OP HOSP", "NM1*77"},
    {"837p-lfh-5010-x222a2-anesthesia.x12", 1, 1, "FACILITYZIP", "37232", "N4 after NM1*77"},
};

// The same as Case but without a claim occurrence, because header fields are asked per item only.
struct HeaderCase {
    const char* file;
    std::size_t item;
    const char* name;
    const char* expected;
    const char* source;
};

// Header expectations. They include SUBMITTERNAME, which must not resolve as the claim name SUBMI,
// and SUBLNAME, which headerField must not answer.
const HeaderCase kHeaderCases[] = {
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, "TSCONTROLNUMBER", "000000533", "ST02"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, "BHTREFID", "000017120", "BHT03"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, "SUBMITTERNAME", "CS", "NM1*41 NM103 (not SUBMI)"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, "SUBMITTERID", "133052274", "NM1*41 NM109"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, "SUBMITTERCONTACT", "CUSTOMER SOLUTIONS", "PER02"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, "SUBMITTERPHONE", "8008456592", "PER04"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, "SUBMITTERCOMMQUALA", "TE", "PER03"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, "RECEIVERNAME", "RECEIVER", "NM1*40 NM103"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, "BILLINGPROVIDERNAME", "BILLING PROVIDER", "NM1*85 NM103"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, "BILLINGPROVIDERADDR1", "1540 SUNDAY DRIVE", "N3 after NM1*85"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, "BILLINGPROVIDERZIP", "276076000", "N4 after NM1*85"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, "BILLINGPROVIDERID", "1215954003", "NM1*85 NM109"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, "BILLINGPROVIDERIDTYPE", "National Provider ID", "NM108 XX"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, "BILLINGPROVIDERSECONDARYIDCODE1", "EI", "REF*EI*569999999"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, "BILLINGPROVIDERSECONDARYID1", "569999999", "REF02"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, "BILLINGPROVIDERSECONDARYID2", "", "NM1*87 ends the provider's REFs"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, "PAYTOPROVIDERADDR1", "P O BOX 63146", "N3 after NM1*87"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, "PAYTOPROVIDERCITY", "CHARLOTTE", "N4 after NM1*87"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 3, "HIERARCHIALCLAIMBILLINGPROVIDERNAME", "BILLING PROVIDER",
     "NM1*85 of the item's HL 20"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 2, "HIERARCHIALCLAIMBILLINGPROVIDERCITY", "RALEIGH", "N4 after NM1*85"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 2, "HIERARCHIALCLAIMBILLINGPROVIDERSECONDARYID", "569999999",
     "REF*EI: EI is not 0B"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 2, "HIERARCHIALCLAIMBILLINGPROVIDERSECONDARYIDTYPE1",
     "Employers Identification Number", "REF01 EI"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 2, "HIERARCHIALCLAIMBILLINGPROVIDERSECONDARYID2", "", "one REF only"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 2, "HIERARCHIALCLAIMPAYTOPROVIDERADDR1", "P O BOX 63146", "N3 after NM1*87"},
    {"837p-moov-5010-x222a1-subelem-lt.x12", 1, "SUBLNAME", "", "a claim name: not a header field"},
    {"837p-lfh-4010-x098a1-dependent-commercial-01.x12", 1, "BILLINGPROVIDERCONTACT", "SUSAN", "PER after NM1*85"},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", 1, "RECEIVERNAME", "CONSERVATIVE INSURANCE COMPANY", "NM1*40"},
};

} // namespace

// Runs every claim case. The item index is rebuilt from the cached table on each pass, so the
// index always matches the table it describes.
TEST(ClaimLookup, FieldsOfRealClaimsMatchTheirSegments)
{
    // A failing case does not stop the loop: EXPECT_EQ reports it and the next case still runs.
    for (const Case& c : kCases) {
        const SegmentTable& t = cached(c.file);
        // The lookup keeps a reference to t, which is safe because the cached table outlives the
        // loop body.
        const ClaimLookup lookup(t, buildItemIndex(t, ItemField::Batch));
        // The streamed message names the file, item, field and hand-read segment, so a failure
        // points straight at the source data.
        EXPECT_EQ(lookup.claimField(c.k, c.item, c.name), c.expected)
            << c.file << " item " << c.item << " " << c.name << " from " << c.source;
    }
}

// The header counterpart of the loop above, with the same cache and the same per-case index.
TEST(ClaimLookup, HeaderFieldsOfRealClaimsMatchTheirSegments)
{
    for (const HeaderCase& c : kHeaderCases) {
        const SegmentTable& t = cached(c.file);
        const ClaimLookup lookup(t, buildItemIndex(t, ItemField::Batch));
        // headerField has no occurrence argument, because its values come from above the claims of
        // the item.
        EXPECT_EQ(lookup.headerField(c.item, c.name), c.expected)
            << c.file << " item " << c.item << " " << c.name << " from " << c.source;
    }
}

// Counts in the three-subscriber fixture. The batch index gives 8 items, item 1 holds exactly one
// CLM, and item 0 reports zero claims rather than failing.
TEST(ClaimLookup, ClaimCountsOfRealFiles)
{
    // The fixture is read from the shared cache, so this test costs no extra parse if the tables
    // above already loaded it.
    const SegmentTable& t = cached("837p-moov-5010-x222a1-subelem-lt.x12");
    const ClaimLookup lookup(t, buildItemIndex(t, ItemField::Batch));
    // 8u is compared as an unsigned value, matching a size-like return type without a sign-compare
    // warning.
    EXPECT_EQ(lookup.itemCount(), 8u);
    EXPECT_EQ(lookup.claimCount(1), 1u);
    // Item numbers start at 1, so 0 is outside the range and yields no claims.
    EXPECT_EQ(lookup.claimCount(0), 0u);
}

namespace {

// One subscriber with the given claim segments below it.
SegmentTable oneItem(const std::vector<std::string>& claimSegments, const std::string& version = "00501")
{
    // A minimal 837 body: a BHT, submitter NM1*41, receiver NM1*40, one HL 20 with billing
    // provider NM1*85, then one HL 22 with SBR, subscriber NM1*IL and payer NM1*PR. The claim
    // segments are appended after the payer, so they sit inside that one subscriber loop and form
    // item 1.
    std::vector<std::string> body = {"BHT*0019*00*1*20240101*1200*CH", "NM1*41*2*SUBMITTER*****46*S1",
                                     "NM1*40*2*RECEIVER*****46*R1", "HL*1**20*1", "NM1*85*2*CLINIC*****XX*1234567893",
                                     "HL*2*1*22*0", "SBR*P*18*******CI", "NM1*IL*1*DOE*JOHN****MI*1001",
                                     "NM1*PR*2*PAYER*****PI*P1"};
    // Appending keeps the claim segments in the given order, which the line-position and
    // repeating-family tests depend on.
    body.insert(body.end(), claimSegments.begin(), claimSegments.end());
    // Wraps the body in a single 837 set with control number "0001" inside an interchange built by
    // the test helper.
    std::string text = x12test::interchange({x12test::set("837", "0001", body)});
    // Swaps the first "*00501*" in the text, which is seven characters, for the asked version. For
    // example, "00401" gives "*00401*", which is what makes FacilityQualifierFollowsTheVersion
    // switch from NM1*77 to NM1*FA.
    if (version != "00501")
        text.replace(text.find("*00501*"), 7, "*" + version + "*");
    // Parses with the fixed delimiters of tableOf, so the built segments must use '*' and ':'.
    return tableOf(text);
}

// A shorthand that asks claim occurrence 1 of item 1 unless told otherwise. It builds a fresh
// index and lookup on each call, trading speed for isolation.
std::string field(const SegmentTable& t, const std::string& name, std::size_t k = 1, std::size_t item = 1)
{
    return ClaimLookup(t, buildItemIndex(t, ItemField::Batch)).claimField(k, item, name);
}

} // namespace

// Names that are prefixes of other names must not swallow them. DX10 must not be read as DX1
// followed by the number 0, and CLAIMAMTDDDDDD_CC must not be read as CLAIMAMT with a tail.
TEST(ClaimLookup, LongerNamesWinOverTheirPrefixes)
{
    // The HI carries a principal code and nine others, giving ten elements, so DX10 has a real
    // tenth element to find. The CL1, the DTP*296 and the single line give the other names
    // something to read.
    const SegmentTable t = oneItem({"CLM*C1*125***11:B:1", "HI*ABK:P1*ABF:D2*ABF:D3*ABF:D4*ABF:D5*ABF:D6*ABF:D7*ABF:D8*ABF:D9*ABF:D10",
                                    "DTP*296*D8*20240301", "CL1*1*2*01", "LX*1", "SV1*HC:99213*125*UN*1"});
    // DX10 answers D10, the second component of the tenth HI element.
    EXPECT_EQ(field(t, "DX10"), "D10");
    EXPECT_EQ(field(t, "DX1"), "P1");
    // The _XX tail does not change a DX value: DX1_XX gives the same P1 as DX1.
    EXPECT_EQ(field(t, "DX1_XX"), "P1");
    // 125 has no decimal point, so the dollars-and-cents form pads the cents to 00.
    EXPECT_EQ(field(t, "CLAIMAMTDDDDDD_CC"), "125 00");
    EXPECT_EQ(field(t, "CLAIMAMT"), "125");
    // RETURNTOWORKDATE reads the DTP*296 date, while the shorter RETURNTOWORK answers nothing
    // here.
    EXPECT_EQ(field(t, "RETURNTOWORKDATE"), "20240301");
    EXPECT_EQ(field(t, "RETURNTOWORK"), "");
    // The CODE form gives CL101 raw, and the plain form gives its description: 1 becomes
    // Emergency.
    EXPECT_EQ(field(t, "ADMISSIONTYPECODE"), "1");
    EXPECT_EQ(field(t, "ADMISSIONTYPE"), "Emergency");
    // NM1*IL here ends at the ID, so the middle-initial field is empty. SUBMIX, a longer unknown
    // name, also gives empty.
    EXPECT_EQ(field(t, "SUBMI"), "");
    EXPECT_EQ(field(t, "SUBMIX"), "");
}

// dollarsAndCents splits at the point with a space and pads only missing cents, so 125.5 stays
// "125 5". moneyText adds ".00" only when no digits follow a point. sumAmounts formats to the
// given number of places: for example 100 + 50.5 gives 150.50, and -10 + 2.25 gives -7.75. With 0
// places the sum 0.1 + 0.2 still prints as 0.3, so 0 does not round to a whole number.
TEST(ClaimLookup, DollarsAndCentsAndMoney)
{
    EXPECT_EQ(dollarsAndCents("125"), "125 00");
    EXPECT_EQ(dollarsAndCents("125.5"), "125 5");
    EXPECT_EQ(dollarsAndCents("125.50"), "125 50");
    EXPECT_EQ(dollarsAndCents("80."), "80 00");
    EXPECT_EQ(moneyText("80"), "80.00");
    EXPECT_EQ(moneyText("80."), "80.00");
    EXPECT_EQ(moneyText("80.5"), "80.5");
    EXPECT_EQ(sumAmounts({"100", "50.5"}, 2), "150.50");
    EXPECT_EQ(sumAmounts({"0.1", "0.2"}, 0), "0.3");
    EXPECT_EQ(sumAmounts({"-10", "2.25"}, 2), "-7.75");
}

// An RD8 line date 20230115-20230120 is split at the dash. The from form (DOSF) takes the start
// and the to form (DOST) takes the end, each printed as MM DD YY.
TEST(ClaimLookup, ShortDatesOfALineDateRange)
{
    const SegmentTable t = oneItem({"CLM*C1*100***11:B:1", "LX*1", "SV1*HC:99213*100*UN*1", "DTP*472*RD8*20230115-20230120"});
    EXPECT_EQ(field(t, "MM_DD_YY_DOSF1"), "01 15 23");
    EXPECT_EQ(field(t, "MM_DD_YY_DOST1"), "01 20 23");
    // With false, the six-digit 230115 comes out as "15 01 23". A seven-digit input fits no form
    // and gives an empty string.
    EXPECT_EQ(shortDate("230115", false), "15 01 23");
    EXPECT_EQ(shortDate("2023011", false), "");
}

// CLAIMTYPE is decided from the service segment after the claim's first LX: an SV2 gives
// Institutional. Without any line the answer is the error text, for any tail after CLAIMTYPE.
// Without a CL1, the CL1-described fields give "Error = " followed by nothing.
TEST(ClaimLookup, ClaimTypeAndMissingClaimData)
{
    // The one-line claim is built inline because only the SV2 matters for this name.
    EXPECT_EQ(field(oneItem({"CLM*C1*100", "LX*1", "SV2*0300*HC:1*100*UN*1"}), "CLAIMTYPE"), "Institutional");
    // A bare CLM with no LX or service segment.
    const SegmentTable noLines = oneItem({"CLM*C1*100"});
    EXPECT_EQ(field(noLines, "CLAIMTYPE"), "Claim Type Error");
    EXPECT_EQ(field(noLines, "CLAIMTYPEWHATEVER"), "Claim Type Error");
    EXPECT_EQ(field(noLines, "ADMISSIONTYPE"), "Error = ");
    EXPECT_EQ(field(noLines, "PATIENTSTATUS"), "Error = ");
    EXPECT_EQ(field(noLines, "ADMISSIONSOURCE"), "Error = ");
}

// Two CLM segments under one subscriber. Occurrence 2 reads its own lines, so PROC1 gives 2. Names
// from above the claims, such as SUBLNAME, are shared by both claims.
TEST(ClaimLookup, SecondClaimOfAnItem)
{
    // The trailing NM1*PR comes after both claims. The payer check below shows that occurrence 2
    // still resolves its payer from the loop above.
    const SegmentTable t = oneItem({"CLM*C1*100", "LX*1", "SV1*HC:1*100*UN*1", "CLM*C2*50.5", "LX*1", "SV1*HC:2*50.5*UN*1",
                                    "NM1*PR*2*LATER PAYER"});
    // The lookup is built once because several occurrences of the same item are asked.
    const ClaimLookup lookup(t, buildItemIndex(t, ItemField::Batch));
    // claimCount counts both CLM segments, which give occurrences 1 and 2.
    EXPECT_EQ(lookup.claimCount(1), 2u);
    EXPECT_EQ(lookup.claimField(2, 1, "CLAIMID"), "C2");
    EXPECT_EQ(lookup.claimField(2, 1, "PROC1"), "2");
    EXPECT_EQ(lookup.claimField(1, 1, "PROC1"), "1");
    EXPECT_EQ(lookup.claimField(2, 1, "SUBLNAME"), "DOE");
    // Occurrence 2 passes over the item's first NM1 (the subscriber), so the payer is the first NM1*PR after it.
    EXPECT_EQ(lookup.claimField(2, 1, "PAYERNAME"), "PAYER");
    // MULTICLAIMTOTAL adds the CLM02 of every claim in the item, whichever occurrence asks: 100 +
    // 50.5 = 150.50, printed to two places.
    EXPECT_EQ(lookup.claimField(1, 1, "MULTICLAIMTOTAL"), "150.50");
}

// LX values run on from 1 to 4 across two claims, but line numbers in names count positions within
// the asked claim. IPROC1 of claim 2 is the line marked LX*3, and IPROC3 is empty because claim 2
// has only two lines.
TEST(ClaimLookup, LinesNumberedOnAcrossClaimsAreTakenByPosition)
{
    const SegmentTable t = oneItem({"CLM*C1*100", "LX*1", "SV1*HC:A*60*UN*1", "LX*2", "SV1*HC:B*40*UN*1", "CLM*C2*30",
                                    "LX*3", "SV2*0300*HC:C*30*UN*1", "LX*4", "SV2*0301*HC:D*0*UN*1"});
    // Claim 1's second line is LX*2, whose procedure is B.
    EXPECT_EQ(field(t, "PROC2", 1), "B");
    // Claim 2's first line is an SV2, so that claim alone is Institutional even though claim 1 is
    // Professional.
    EXPECT_EQ(field(t, "CLAIMTYPE", 2), "Institutional");
    EXPECT_EQ(field(t, "IPROC1", 2), "C");
    EXPECT_EQ(field(t, "IPROC2", 2), "D");
    EXPECT_EQ(field(t, "IPROC3", 2), "");
}

// HI segments repeat by qualifier. A number picks an element within the first matching HI, and a
// letter picks a later HI: B01 reads the second BF segment, and C01 reads a third BF segment that
// does not exist. Occurrence and value codes read fixed components of their HI: date in component
// 4, amount in component 5 and quantity in component 6.
TEST(ClaimLookup, RepeatingFamiliesAndTheirLetterForms)
{
    // The BE element BE:01:::125.50:2 has empty components 3 and 4, so the amount and quantity
    // positions are fixed and are not shifted by the gaps.
    const SegmentTable t = oneItem({"CLM*C1*100", "HI*BK:P1", "HI*BF:X1*BF:X2", "HI*BF:Y1*BF:Y2", "HI*BH:11:D8:20240101",
                                    "HI*BE:01:::125.50:2", "K3*ABCDEFG"});
    EXPECT_EQ(field(t, "OTHERDX01"), "X1");
    EXPECT_EQ(field(t, "OTHERDX02"), "X2");
    EXPECT_EQ(field(t, "OTHERDXB01"), "Y1");
    EXPECT_EQ(field(t, "OTHERDXC01"), "");
    // Each BF HI here holds two elements, so position 13 does not exist and gives empty.
    EXPECT_EQ(field(t, "OTHERDX13"), "");
    EXPECT_EQ(field(t, "OCCURRENCECODE01"), "11");
    EXPECT_EQ(field(t, "OCCURRENCEDATE01"), "20240101");
    EXPECT_EQ(field(t, "VALUECODE01"), "01");
    EXPECT_EQ(field(t, "VALUEAMOUNT01"), "125.50");
    EXPECT_EQ(field(t, "VALUEQTY01"), "2");
    EXPECT_EQ(field(t, "K3DATA"), "ABCDEFG");
    // The _start_length tail cuts K3 data 1-based: starting at 2 with length 3 on ABCDEFG gives
    // BCD. A start of 9 lies past the seven characters and gives empty.
    EXPECT_EQ(field(t, "K3DATA_2_3"), "BCD");
    EXPECT_EQ(field(t, "K3DATA_9_3"), "");
}

// Which NM1 counts as the facility depends on the file version. In 5010, FACILITYNAME reads
// NM1*77. In 4010 it reads NM1*FA, while SERVICELOCATIONNAME reads NM1*77.
TEST(ClaimLookup, FacilityQualifierFollowsTheVersion)
{
    const std::vector<std::string> claim = {"CLM*C1*100", "NM1*77*2*LOCATION 77", "NM1*FA*2*FACILITY FA"};
    // The same claim segments are built three times, so only the version field differs between the
    // checks.
    EXPECT_EQ(field(oneItem(claim, "00501"), "FACILITYNAME"), "LOCATION 77");
    EXPECT_EQ(field(oneItem(claim, "00401"), "FACILITYNAME"), "FACILITY FA");
    EXPECT_EQ(field(oneItem(claim, "00401"), "SERVICELOCATIONNAME"), "LOCATION 77");
}

// Two HL 20 billing loops, each with its own HL 22 subscriber, so each item must take the provider
// of its own loop.
TEST(ClaimLookup, ProvidersOfTwoBillingLoops)
{
    // The first loop lists REF*EI before REF*0B. The order checks below therefore show that
    // ordering comes from the qualifier list, not from the file.
    std::vector<std::string> body = {"BHT*0019*00*1*20240101*1200*CH", "NM1*41*2*SUBMITTER*****46*S1",
                                     "NM1*40*2*RECEIVER*****46*R1",
                                     "HL*1**20*1", "NM1*85*2*FIRST CLINIC*****XX*1", "N3*1 FIRST ST", "N4*A*NY*1",
                                     "REF*EI*111", "REF*0B*STATE1",
                                     "HL*2*1*22*0", "SBR*P*18", "NM1*IL*1*ONE*A", "CLM*C1*10", "LX*1", "SV1*HC:1*10",
                                     "HL*3**20*1", "NM1*85*2*SECOND CLINIC*****XX*2", "N3*2 SECOND ST", "N4*B*NJ*2",
                                     "REF*0B*STATE2",
                                     "HL*4*3*22*0", "SBR*P*18", "NM1*IL*1*TWO*B", "CLM*C2*20", "LX*1", "SV1*HC:2*20"};
    // Built directly rather than through oneItem, because oneItem allows only one billing loop.
    const SegmentTable t = tableOf(x12test::interchange({x12test::set("837", "0001", body)}));
    // The batch index makes each subscriber its own item, which gives items 1 and 2 here.
    const ClaimLookup lookup(t, buildItemIndex(t, ItemField::Batch));
    // The header's billing provider is the item's own, not the file's first.
    EXPECT_EQ(lookup.headerField(2, "BILLINGPROVIDERNAME"), "SECOND CLINIC");
    EXPECT_EQ(lookup.headerField(1, "BILLINGPROVIDERNAME"), "FIRST CLINIC");
    EXPECT_EQ(lookup.headerField(2, "HIERARCHIALCLAIMBILLINGPROVIDERNAME"), "SECOND CLINIC");
    EXPECT_EQ(lookup.headerField(1, "HIERARCHIALCLAIMBILLINGPROVIDERNAME"), "FIRST CLINIC");
    EXPECT_EQ(lookup.headerField(2, "HIERARCHIALCLAIMBILLINGPROVIDERADDR1"), "2 SECOND ST");
    // Identifiers in the order of the qualifier list: 0B before EI; EI never counts as 0B.
    EXPECT_EQ(lookup.headerField(1, "HIERARCHIALCLAIMBILLINGPROVIDERSECONDARYIDCODE1"), "0B");
    EXPECT_EQ(lookup.headerField(1, "HIERARCHIALCLAIMBILLINGPROVIDERSECONDARYID1"), "STATE1");
    EXPECT_EQ(lookup.headerField(1, "HIERARCHIALCLAIMBILLINGPROVIDERSECONDARYID2"), "111");
    // The first loop has only two REFs, so a third identifier gives empty.
    EXPECT_EQ(lookup.headerField(1, "HIERARCHIALCLAIMBILLINGPROVIDERSECONDARYID3"), "");
    // TYPE1 describes the code of the first listed identifier, 0B, not the first REF in the file.
    EXPECT_EQ(lookup.headerField(1, "HIERARCHIALCLAIMBILLINGPROVIDERSECONDARYIDTYPE1"), "State Licence Number");
    // The last subscriber of the first loop does not get the second loop's provider.
    EXPECT_EQ(lookup.claimField(1, 1, "CLAIMBILLINGPROVIDERNAME"), "");
    EXPECT_EQ(lookup.claimField(1, 1, "CLAIMBILLINGPROVIDERADDR1"), "");
}

// User-defined fields are passed as a third constructor argument. Matching on names ignores case,
// so "myclia" finds MYCLIA. The entry marked 2300 answers claimField only, the one marked 1000B
// answers headerField only, and a REF qualifier present in no segment gives empty.
TEST(ClaimLookup, UserDefinedFieldsAtClaimAndHeaderLevel)
{
    const SegmentTable t = oneItem({"CLM*C1*100", "REF*X4*CLIA123", "NTE*ADD*A NOTE"});
    std::vector<base::UserDefinedField> udf = {
        {"MYCLIA", "REF", "X4", "2300", "3"},
        {"MYRECEIVER", "NM1", "40", "1000B", "4"},
        {"MYEMPTY", "REF", "ZZ", "2300", "3"},
    };
    // The list is handed over at construction, so the user-defined names are fixed for this
    // lookup's lifetime.
    const ClaimLookup lookup(t, buildItemIndex(t, ItemField::Batch), udf);
    EXPECT_EQ(lookup.claimField(1, 1, "MYCLIA"), "CLIA123");
    EXPECT_EQ(lookup.claimField(1, 1, "myclia"), "CLIA123");
    // The receiver field does not resolve at claim level even though the receiver NM1 is in the
    // file.
    EXPECT_EQ(lookup.claimField(1, 1, "MYRECEIVER"), "");
    EXPECT_EQ(lookup.headerField(1, "MYRECEIVER"), "RECEIVER");
    EXPECT_EQ(lookup.claimField(1, 1, "MYEMPTY"), "");
    // Catalogued names are never user-defined.
    EXPECT_EQ(lookup.claimField(1, 1, "CLAIMNOTEADD"), "A NOTE");
}

// Malformed data must give empty values or the claim-type error, never a throw or a crash.
TEST(ClaimLookup, BadInputGivesEmptyValues)
{
    // No subscriber loop, composite elements missing their components, an empty table.
    const SegmentTable noSubscriber = tableOf(x12test::interchange({x12test::set("837", "1", {"HL*1**20*1", "CLM*C1*5"})}));
    EXPECT_EQ(field(noSubscriber, "CLAIMID"), "");
    EXPECT_EQ(field(noSubscriber, "CLAIMTYPE"), "Claim Type Error");
    // Segments with no elements at all, including LX, SV1, TOO and HI, so every component lookup
    // runs past the end.
    const SegmentTable bare = oneItem({"CLM*C1", "LX", "SV1", "TOO", "HI"});
    // Each catalogued name is tried with no tail, numbers, letter forms, 99 and a substring tail.
    // Results are discarded, so this loop checks only that resolution survives.
    for (const ClaimField& f : claimCatalogue()) {
        for (const char* suffix : {"", "1", "01", "B01", "99", "_1_1"})
            (void)field(bare, f.name + suffix);
    }
    EXPECT_EQ(field(bare, "PROC1"), "");
    EXPECT_EQ(field(bare, "TOOTHSURFACE1"), "");
    // A default-built table with an index of {0} checks both entry points on an empty table.
    const SegmentTable empty;
    EXPECT_EQ(ClaimLookup(empty, {0}).claimField(1, 1, "CLAIMID"), "");
    EXPECT_EQ(ClaimLookup(empty, {0}).headerField(1, "BILLINGPROVIDERNAME"), "");
}

// Catalogue names must be unique, because resolution matches names as prefixes and a duplicate
// would make the answer depend on order.
TEST(ClaimCatalogue, NamesAreUniqueAndAboutFourHundredAndForty)
{
    // ++seen[f.name] starts each new name at 1, so any later duplicate reports 2 together with its
    // name.
    std::map<std::string, int> seen;
    for (const ClaimField& f : claimCatalogue())
        EXPECT_EQ(++seen[f.name], 1) << f.name;
    // Checks only a floor of 380 entries, whatever the exact size.
    EXPECT_GT(claimCatalogue().size(), 380u);
    // resolveClaimField prefers the longest catalogued name: OTHERPROCDATE01 resolves to
    // OTHERPROCDATE, not to OTHERPROC with tail DATE01.
    EXPECT_EQ(resolveClaimField("OTHERPROCDATE01").field->name, "OTHERPROCDATE");
    EXPECT_EQ(resolveClaimField("OTHERPROC01").field->name, "OTHERPROC");
    EXPECT_EQ(resolveClaimField("IUNITSRATE2").field->name, "IUNITSRATE");
    EXPECT_EQ(resolveClaimField("TOOTHSURFACE1").field->name, "TOOTHSURFACE");
    EXPECT_EQ(resolveClaimField("SUBMITTERNAME").field->name, "SUBMITTERNAME");
    // rest holds the text left after the matched name, here the line number 12 of PROC12.
    EXPECT_EQ(resolveClaimField("PROC12").rest, "12");
}

// The 835 field dictionary: remittance, claim and service-line fields by name.
#include "sets/remittance/remit_fields.h"

#include "remit_support.h"

#include <gtest/gtest.h>

using namespace sets;
using remittest::Loaded;
using remittest::remittance;

namespace {

// Claim 1: forwarded primary with claim-level and line-level adjustments and two lines;
// claim 2: only line-level CAS; two PLB after the last claim.
const std::string& sample()
{
    // The text is built once and shared by every test through loaded().
    static const std::string text = remittance({
        "LX*1",
        "CLP*PCN1*19*800*450*300*12*PAYER1*11*1*01*DRG1*2*50",
        "CAS*CO*A2*50*1*45*10*2",
        "CAS*OA*23*7",
        "NM1*QC*1*BUDD*WILLIAM*Q***MI*33344555510",
        "NM1*IL*1*BUDD*HARRY****34*123456789",
        "NM1*82*2*GOOD DOCTORS*****XX*1234567893",
        "MOA***MA130",
        "REF*1L*GROUP7",
        "REF*HPI*NPI55",
        "DTM*232*20240101",
        "DTM*050*20240105",
        "AMT*AU*800",
        "QTY*CA*3",
        "LQ*HE*N504",
        "SVC*HC:99211:25:59::XE:OFFICE VISIT*500*300*0510*1**2",
        "DTM*472*20240102",
        "CAS*PR*45*5*1*1*10",
        "CAS*CO*45*150",
        "AMT*B6*350",
        "REF*6R*LINE1",
        "SVC*HC:93555*300*150",
        "DTM*150*20240103",
        "DTM*151*20240104",
        "CAS*PR*2*30",
        "CLP*PCN2*4*100*0*0*MB",
        "NM1*QC*1*SETTLE*SUSAN****MI*44455666610",
        "SVC*HC:A0425*100*0",
        "CAS*CO*B7*100",
        "PLB*1234567890*20241231*WO:CLAIM1*-25.5*FB:ACCT2*10",
        "PLB*1234567890*20241231*L6:INT*2.25",
    });
    return text;
}

const Loaded& loaded()
{
    // The table and dictionary are parsed on first use and reused by each test after that.
    static const Loaded l(sample());
    return l;
}

// Pairs a field name or input text with the text it must produce.
struct Case {
    const char* name;
    const char* expected;
};

} // namespace

TEST(RemitFields, Counts)
{
    const RemitFields& f = loaded().fields;
    EXPECT_EQ(f.claimCount(), 2u);
    EXPECT_EQ(f.serviceLineCount(1), 2u);
    EXPECT_EQ(f.serviceLineCount(2), 1u);
    // Asking for the lines of a claim that does not exist yields 0.
    EXPECT_EQ(f.serviceLineCount(3), 0u);
    EXPECT_EQ(f.providerAdjustmentCount(), 2u);
    EXPECT_TRUE(f.hasClaim(2));
    // Claims are numbered from 1; 0 and numbers past the count are not claims.
    EXPECT_FALSE(f.hasClaim(0));
    EXPECT_FALSE(f.hasClaim(3));
}

TEST(RemitFields, RemittanceLevel)
{
    // Values not found in sample() come from the header segments that remittance() supplies; code
    // values come back as their descriptions.
    const Case cases[] = {
        {"SETCONTROLNUMBER", "1001"},
        {"TRANSHANDCODE", "Remittance Information Only"},
        {"TRANSTOTALPAYAMT", "945.00"},
        {"TRANSDC", "Credit"},
        {"TRANSPAYMETHOD", "Automated Clearing House"},
        {"TRANSDATE", "20240110"},
        {"TRACEREFID", "7170066655"},
        {"TRACEORGID", "1935665544"},
        {"RECEIVERID", "RECEIVER1"},
        {"PRODDATE", "20240109"},
        {"PAYERNAME", "RUSHMORE LIFE"},
        {"PAYERADDRESS1", "10 SOUTH AVENUE"},
        {"PAYERZIPCODE", "55111"},
        {"PAYEENAME", "ACME MEDICAL CENTER"},
        {"PAYEEIDQUAL", "Health Care Financing Administration National"},
        {"PAYEEID", "5544667733"},
        {"PAYEECITY", "TOWN"},
        {"PAYEEADIDQUAL", "Federal Taxpayer\x92s Identification Number"},
        {"PAYEEADID", "777667755"},
        // Provider adjustments: bare and numbered forms of the first PLB, lettered forms of the i-th.
        {"PROVADJREFID", "1234567890"},
        {"PROVADJPERIOD2", "20241231"},
        {"PROVADJREASONCODE1", "WO"},
        {"PROVADJREASONID1", "CLAIM1"},
        {"PROVADJAMT1", "-25.5"},
        {"PROVADJREASONCODE2", "FB"},
        {"PROVADJAMT2", "10"},
        {"PROVADJREASONCODEA2", "L6"},
        {"PROVADJREASONIDA2", "INT"},
        {"PROVADJAMTA2", "2.25"},
        {"PROVADJAMTB2", ""},
        {"PROVADJREFID3", ""},
        {"PROVADJREASONCODE7", ""},
        {"PROVADJREASONCODEG1", ""},
        {"NOSUCHFIELD", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(loaded().fields.remittanceField(c.name), c.expected) << c.name;
    // The print field listing asks provider adjustments with a claim number; the claim plays no part.
    EXPECT_EQ(loaded().fields.providerAdjustmentField(2, "PROVADJAMTA2"), "2.25");
}

TEST(RemitFields, ClaimLevel)
{
    const Case cases[] = {
        {"CLAIMPATCTL", "PCN1"},
        {"CLAIMSTATUS", "Processed as Primary, Forwarded to Additional Payer(s)"},
        {"CLAIMTOTALCHARGE", "800"},
        {"FILINDDESC", "Preferred Provider Organization (PPO)"},
        {"PAYERCLAIMCODE", "PAYER1"},
        {"DISCHGPCT", "50"},
        // CLP02 19 counts as primary, except for the four forms that do not take it.
        {"PRIMARYCLAIMPATCTL", "PCN1"},
        {"PRIMARYFILINDDESC", "Preferred Provider Organization (PPO)"},
        {"PRIMARYPATSTATCODE", ""},
        {"SECONDARYCLAIMPATCTL", ""},
        {"PRIMARYNOSUCH", ""},
        {"CLMADJGRPCODE", "CO"},
        {"CLMADJGRPDESC", "Contractual Obligations"},
        {"CLMADJCODE2", "23"},
        {"CLMADJGRPDESC2", "Other adjustments"},
        {"CLMADJCODE3", ""},
        {"XCLMADJAMT1", "60"},
        {"XCLMADJQTY1", "3"},
        {"CLMREMARKCODE", "N504"},
        {"CLMCODELISTQUALIFIER", "HE"},
        {"CLAIMMSTATEMENTPERIODSTART", "20240101"},
        {"CLAIMDATEREC", "20240105"},
        {"PATFNAME", "WILLIAM"},
        {"PATMI", "Q"},
        {"PATIDQUAL", "Member Identification Number"},
        {"SUBIDQUAL", "Social Security Number"},
        {"SUBID", "123456789"},
        {"SERVICEPROVIDERIDQUAL", "Health Care Financing Administration National"},
        {"GROUPPOLICYNUMBER", "GROUP7"},
        {"RENPROVNPIID", "NPI55"},
        {"CLAIMSUPPLEMENTALAMTAU", "800"},
        {"CLAIMSUPPLEMENTALQTYCA", "3"},
        {"CLAIMSUPPLEMENTALAMTXX", ""},
        {"MOAMIATYPE", "O"},
        {"MOAREMARK1", "MA130"},
        {"MIACOVDVC", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(loaded().fields.claimField(1, c.name), c.expected) << c.name;
    // Claim 2 has only line-level CAS: the unnumbered form reaches into the line, the numbered stops before it.
    EXPECT_EQ(loaded().fields.claimField(2, "CLMADJCODE"), "B7");
    EXPECT_EQ(loaded().fields.claimField(2, "CLMADJCODE1"), "");
    EXPECT_EQ(loaded().fields.claimField(2, "XCLMADJAMT1"), "");
    // Claim 2 has no MOA segment, and this field gives N for it.
    EXPECT_EQ(loaded().fields.claimField(2, "MOAMIATYPE"), "N");
    // A claim that does not exist gives empty values for every field.
    EXPECT_EQ(loaded().fields.claimField(3, "CLAIMPATCTL"), "");
}

TEST(RemitFields, ServiceLines)
{
    // The SVC composite reads as code, modifiers, an empty fourth modifier and a description.
    // After it come billed 500, paid 300, revenue code 0510, units paid 1 and units 2.
    const Case line1[] = {
        {"PROCEDURE", "99211"},
        {"PROCEDUREMODA", "25"},
        {"PROCEDUREMODB", "59"},
        {"PROCEDUREMODC", ""},
        {"PROCEDUREDESCRIPTION", "OFFICE VISIT"},
        {"PROCBILLEDAMT", "500"},
        {"PROCPAYAMT", "300"},
        {"PROCREVENUECODE", "0510"},
        {"PROCUNITSPAID", "1"},
        {"PROCUNITS", "2"},
        {"DATEOFSERVICE", "20240102"},
        {"PROCCTLNUMBER", "LINE1"},
        {"PROCALLOWEDAMT", "350"},
        {"PROCCOADJAMT", "150"},
        // Deductible found in the second triple of a CAS*PR when no CAS02 gives it.
        {"PROCDEDUCTAMT", "10"},
        {"PROCCOINSAMT", ""},
        {"PROCADJGRPCODE", "PR"},
        {"PROCADJCODE", "45"},
        {"PROCADJAMT1.1.6", "10"},
        {"PROCADJCODE1.2.3", "45"},
        {"PROCADJGRPCODE1.2", "CO"},
        {"PROCADJQTY1.1.6", ""},
        {"XPROCADJAMT1.1", "15"},
        {"XPROCADJAMT1.2", "150"},
        {"PROCADJCODE1.3", ""},
        // A numeric suffix names the line.
        {"PROCBILLEDAMT2", "300"},
        {"SERVICEDATETO2", "20240104"},
        {"PROCCOINSAMT2", "30"},
        {"PROCBILLEDAMT3", ""},
        {"NOSUCHFIELD", ""},
    };
    for (const Case& c : line1)
        EXPECT_EQ(loaded().fields.serviceLineField(1, 1, c.name), c.expected) << c.name;
    EXPECT_EQ(loaded().fields.serviceLineField(1, 2, "PROCEDURE"), "93555");
    EXPECT_EQ(loaded().fields.serviceLineField(1, 3, "PROCEDURE"), "");

    // Only the PR triple with reason 45 is returned. The deductible triple and the CO segment are
    // left out.
    const auto others = loaded().fields.otherResponsibilities(1, 1);
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0].code, "45");
    EXPECT_EQ(others[0].amount, "5");
}

TEST(RemitFields, PayerLoopDoesNotBorrowThePayeesAddress)
{
    // The payer's N1 has no N3 or N4 of its own, and the payee's follow the payee N1.
    const Loaded l(remittance({"N1*PR*PAYER", "N1*PE*PAYEE", "N3*PAYEE STREET", "N4*PAYEE TOWN*NY*1", "CLP*A*1*1*1*0",
                               "REF*EV*CLAIM REF"},
                              false));
    EXPECT_EQ(l.fields.remittanceField("PAYERADDRESS1"), "");
    EXPECT_EQ(l.fields.remittanceField("PAYERCITY"), "");
    EXPECT_EQ(l.fields.remittanceField("PAYEEADDRESS1"), "PAYEE STREET");
    // There is no REF in the payee loop, so the payee's additional ID stays empty.
    EXPECT_EQ(l.fields.remittanceField("PAYEEADID"), "");
    // The receiver is looked for in the whole set, first match.
    EXPECT_EQ(l.fields.remittanceField("RECEIVERID"), "CLAIM REF");
}

TEST(RemitFields, AmountAndDateTexts)
{
    // Amounts are padded to two decimals and more are kept. Text with a blank is returned
    // unchanged, and an empty amount gives ".00".
    const Case amounts[] = {{"125", "125.00"}, {"12.5", "12.50"}, {"7", "7.00"},     {"12.", "12.00"},
                            {"-5", "-5.00"},   {"0", "0.00"},     {"12.345", "12.345"}, {"1 000.00", "1 000.00"},
                            {"", ".00"}};
    for (const Case& c : amounts)
        EXPECT_EQ(remitAmountText(c.name), c.expected) << c.name;
    EXPECT_EQ(remitDateText("20240105"), "01/05/2024");
    // Only an eight-digit date is rewritten; other text is returned as it stands.
    EXPECT_EQ(remitDateText("240105"), "240105");
    EXPECT_EQ(remitDateText(""), "");
}

// Every 835 total is the exact decimal sum; texts that are no number add nothing.
TEST(RemitFields, AmountTotals)
{
    // With nothing to add, the total is "0" with no decimals.
    EXPECT_EQ(remitTotal({}), "0");
    // 1000 + 12 - 5 + 0.5 gives 1007.5, shown with two decimals as in "1 000.00". The blank inside
    // "1 000.00" does not stop it counting, while ABC, the empty text, "1-2" and "." add nothing.
    EXPECT_EQ(remitTotal({"1 000.00", "12.", "-5", "0.5", "ABC", "", "1-2", "."}), "1007.50");
    EXPECT_EQ(remitTotal({"-0.25"}), "-0.25");
    EXPECT_EQ(remitTotal({"1.123456789"}), "1.123456789");
    // Sums a binary fraction would get wrong.
    EXPECT_EQ(remitTotal({"0.1", "0.2"}), "0.3");
    // The carry adds a digit with no rounding: 99999999999.99 + 0.01 gives 100000000000.00.
    EXPECT_EQ(remitTotal({"99999999999.99", "0.01"}), "100000000000.00");
    // A range is split at the hyphen and each date formatted; if either part is not a valid date,
    // the whole text is returned unchanged.
    EXPECT_EQ(remitDateRangeText("20240201-20240203"), "02/01/2024 - 02/03/2024");
    EXPECT_EQ(remitDateRangeText("20240201"), "02/01/2024");
    EXPECT_EQ(remitDateRangeText("2024020-20240203"), "2024020-20240203");
}

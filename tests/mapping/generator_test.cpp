// The text the generator writes: banner, header keys, repetition rules, option effects and
// version differences.

#include "mapping/generator.h"
#include "parser/map_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using mapping::buildMapText;
using mapping::MapVersion;
using mapping::TemplateAnswers;

namespace {

// Splits on CRLF only: a lone line feed stays inside its line, and a final CRLF adds no empty last
// element because the loop stops once start reaches the end.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// rfind with start position 0 can only match at the beginning, so this keeps the lines that start
// with prefix.
std::vector<std::string> withPrefix(const std::vector<std::string>& lines, const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (l.rfind(prefix, 0) == 0)
            out.push_back(l);
    return out;
}

bool has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The trailing comma keeps names whole: FIELD=OTHERDX01, does not match a line for OTHERDX01_1.
bool hasField(const std::vector<std::string>& lines, const std::string& name)
{
    return !withPrefix(lines, "FIELD=" + name + ",").empty();
}

// Returns lines.size() when nothing matches, so an order comparison against a missing line fails
// instead of passing by accident.
std::size_t indexOf(const std::vector<std::string>& lines, const std::string& prefix)
{
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(prefix, 0) == 0)
            return i;
    return lines.size();
}

// Every call uses the banner and the same stamp text, so whole maps from two calls can be compared
// line for line.
std::vector<std::string> mapLines(int kind, MapVersion v, const TemplateAnswers& a = {})
{
    return linesOf(buildMapText(kind, v, a, true, "01/02/26 03:04:05"));
}

} // namespace

TEST(GeneratedText, EligibilityInquiry5010Defaults)
{
    EXPECT_EQ(mapping::proposedFileName(5, MapVersion::V5010), "005010X279A.cfg");
    const std::vector<std::string> l = mapLines(5, MapVersion::V5010);
    EXPECT_EQ(l[0], "********** Vorn Software   Parser Map");
    EXPECT_EQ(l[1], "********** Generated :01/02/26 03:04:05");
    EXPECT_EQ(l[2].substr(0, 11), "********** ");
    EXPECT_EQ(l[3], std::string(50, '*'));
    EXPECT_EQ(l[4], "********* File Name : 005010X279A.cfg");
    EXPECT_EQ(l[5], "********* X12 Version 5010");
    EXPECT_EQ(l[6], "********* 270 Eligibility Inquiry Configuration");
    EXPECT_EQ(l[7], std::string(50, '*'));
    EXPECT_EQ(l[8], "");
    EXPECT_EQ(std::vector<std::string>(l.begin() + 9, l.begin() + 13),
              (std::vector<std::string>{"X12TRANSACTIONTYPE=270", "VERSION=5010", "KEYFIELD=HL,,,22", "KEYLINEFIELD=EB"}));
    const auto fields = withPrefix(l, "FIELD=");
    EXPECT_EQ(fields.size(), 90u);
    std::size_t lineFields = 0;
    for (const std::string& f : fields)
        lineFields += !parser::parseField(f.substr(6)).pos[parser::kServiceLine].empty();
    EXPECT_EQ(lineFields, 60u);
    // 90 fields plus the 13 lines before them is the whole map, so kind 5 writes no SEGMENT or
    // SCREEN lines.
    EXPECT_EQ(fields.size() + 13, l.size()) << "nothing but fields follows the keys";
}

TEST(GeneratedText, BannerVersionAndTitleLines)
{
    const auto l4010 = mapLines(1, MapVersion::V4010);
    EXPECT_EQ(l4010[5], "********* X12 Version 4010");
    EXPECT_EQ(l4010[6], "********* 837I Claim Submission Configuration");
    EXPECT_TRUE(has(l4010, "VERSION=4010"));

    const auto tb = mapLines(3, MapVersion::TransactionBased);
    EXPECT_EQ(tb[4], "********* File Name : 276.cfg");
    // The transaction-based title starts with two blanks after the asterisks, unlike the 5010 and
    // 4010 titles.
    EXPECT_EQ(tb[5], "*********  276 Claim Status Inquiry Configuration");
    EXPECT_TRUE(withPrefix(tb, "VERSION=").empty());

    // The 278 response has neither the title nor the rule after it.
    const auto k8 = mapLines(8, MapVersion::V5010);
    EXPECT_EQ(k8[5], "********* X12 Version 5010");
    EXPECT_EQ(k8[6], "");
    EXPECT_EQ(k8[7], "X12TRANSACTIONTYPE=278");

    // Kind 12 under the transaction-based choice writes a combined version line; with 4010 it
    // writes the plain one.
    EXPECT_TRUE(has(mapLines(12, MapVersion::TransactionBased), "VERSION=5010 and 4010"));
    EXPECT_TRUE(has(mapLines(12, MapVersion::V4010), "VERSION=4010"));

    // Closing the version dialog: no proposed name, no version line anywhere.
    const auto none = mapLines(10, MapVersion::None);
    EXPECT_EQ(none[4], "********* File Name : ");
    EXPECT_EQ(none[5], "********* 837P Claim Submission Configuration");
    EXPECT_TRUE(withPrefix(none, "VERSION=").empty());
}

TEST(GeneratedText, HeaderKeysPerKind)
{
    const std::vector<std::pair<int, std::vector<std::string>>> keys{
        {1, {"KEYHEADERFIELD=HL,,,20", "KEYFIELD=HL,,,22", "KEYDOCFIELD=CLM", "KEYLINEFIELD=SV2"}},
        {2, {"KEYFIELD=CLP", "KEYLINEFIELD=SVC"}},
        {3, {"KEYFIELD=HL,,,22"}},
        {4, {"KEYHEADERFIELD=HL,,,20", "KEYFIELD=HL,,,22", "KEYLINEFIELD=SVC"}},
        {5, {"KEYFIELD=HL,,,22", "KEYLINEFIELD=EB"}},
        {6, {"KEYHEADERFIELD=HL,,,20", "KEYFIELD=HL,,,22", "KEYLINEFIELD=EB"}},
        {7, {"KEYFIELD=HL,,,22", "KEYLINEFIELD=SV2"}},
        {8, {"KEYFIELD=HL,,,22", "KEYLINEFIELD=SV2"}},
        {9, {"KEYFIELD=INS", "KEYLINEFIELD=HD"}},
        {10, {"KEYHEADERFIELD=HL,,,20", "KEYFIELD=HL,,,22", "KEYDOCFIELD=CLM", "KEYLINEFIELD=SV1"}},
        // Keyed on the subscriber HL as the other claims: an SBR key split every claim with
        // other coverage at its second SBR.
        {11, {"KEYHEADERFIELD=HL,,,20", "KEYFIELD=HL,,,22", "KEYDOCFIELD=CLM", "KEYLINEFIELD=SV3"}},
        {12, {"KEYHEADERFIELD=HL,,,20", "KEYFIELD=HL,,,22", "KEYLINEFIELD=SV2"}},
    };
    for (const auto& [kind, expected] : keys) {
        // With the banner off the map opens with a blank line, then the transaction type, the
        // version and the keys of that kind.
        const auto l = linesOf(buildMapText(kind, MapVersion::V4010, {}, false));
        ASSERT_EQ(l[0], "") << kind;
        EXPECT_EQ(l[1], std::string("X12TRANSACTIONTYPE=") + mapping::mapKind(kind)->transactionType);
        EXPECT_EQ(l[2], "VERSION=4010");
        // The cast turns the size_t count into a signed iterator offset; the key lines must be
        // exactly the expected ones, in order.
        EXPECT_EQ(std::vector<std::string>(l.begin() + 3, l.begin() + 3 + static_cast<long>(expected.size())), expected)
            << "kind " << kind;
        // The line right after the last key must already be a field, so no other key sneaks in.
        EXPECT_TRUE(l[3 + expected.size()].rfind("FIELD=", 0) == 0) << "kind " << kind;
    }
}

TEST(GeneratedText, TellingDefinitions)
{
    // Each pair is a kind and one line that its 5010 map must contain word for word.
    const std::vector<std::pair<int, std::string>> telling{
        {1, "FIELD=SUBID,16,NM1,IL,2,9"},
        {1, "FIELD=CLAIMID,20,CLM,,,1,,SUBID"},
        {1, "FIELD=PRIMARYCOV,1,SBR,P,2,1"},
        {1, "FIELD=PRIMARYSUBID,16,NM1,IL,2,9,,PRIMARYCOV,,,,,,,,SBR,P,2,PRIMARYPAYERID"},
        {1, "FIELD=BILLINGPROVIDERID,16,NM1,85,2,9,,,,2"},
        {1, "FIELD=RECEIVERID,16,NM1,40,2,9,,,,1"},
        {1, "FIELD=TRANSACTIONSETCODE,10,BHT,,,2,,,,1"},
        {1, "FIELD=IDOS1,10,DTP,472,2,3,,SUBID,,,1"},
        {1, "FIELD=IREVCODE1,10,SV2,,,1,,SUBID,,,1"},
        {1, "FIELD=OPOAIND1,1,HI,ABF:BF,2,1,9,SUBID"},
        {2, "FIELD=CLAIMID,16,CLP,,,1"},
        {2, "FIELD=CLMADJCODE2CO,16,CAS,CO,2,5,,CLAIMID"},
        {2, "FIELD=PROCEDURE1,16,SVC,,,1,2,CLAIMID,,,1"},
        {2, "FIELD=PAYERNAME,16,N1,PR,2,2,,,,1"},
        {2, "FIELD=RECEIVERID,16,REF,EV,2,2"},
        {4, "FIELD=HLCTL,16,HL,22,4,3"},
        {6, "FIELD=HLCTL,16,HL,22,4,3"},
        {6, "FIELD=PLANNUMBER1,16,REF,18,2,2,,SUBID,,,1"},
        {9, "FIELD=SUBIND,3,INS,,1,1"},
        {9, "FIELD=MEMIND,3,INS,N,1,1"},
        {9, "FIELD=COVERAGETYPECODE1,10,HD,,,1,,,,,1"},
        {10, "FIELD=DX1,6,HI,,,1,2,SUBID"},
        {10, "FIELD=PROC1,10,SV1,,,1,2,SUBID,,,1"},
        {1, "FIELD=SOURCEFILE,64,,,,,,,,5"},
        {1, "FIELD=DESTINATIONFILE,64,,,,,,,,6"},
        {1, "SEGMENT=1,BHT,0019,$TRANSACTIONSETCODE,$TRANSACTIONID,$TRANSACTIONDATE"},
        {1, "SEGMENT=1,REF,87,005010X223A1"},
        {1, "SEGMENT=1,HL,&HL,,20,0"},
        {1, "SEGMENT=2,HL,&HL,1,22,0"},
        // The facility code composite stands in CLM05, where FACILITYCODEVALUE is read from.
        {1, "SEGMENT=2,CLM,$CLAIMID,$CLAIMAMT,,,%$FACILITYCODEVALUE;$FACILITYCODEQUALIFIER;$FREQUENCYTYPECODE,Y,A,Y,Y,C"},
        {1, "SEGMENT=2,PAT:$PATLNAME,01"},
        {1, "SEGMENT=2,HI:$PRINCIPALDX,%ABK;$PRINCIPALDX"},
        {1, "SEGMENT=2,HI:$OCCURRENCECODE01,%BH;$OCCURRENCECODE01;D8;$OCCURRENCEDATE01"},
        {1, "SEGMENT=2,HI:$OTHERDX07,%ABF;$OTHERDX07;;;;;;$OPOAIND7"},
        // The line charge goes back where IAMT was read from, and the service date is written
        // as the DTP that IDOS is read from, only when there is one.
        {1, "SEGMENT=3,SV2,$IREVCODE,%HC;$IPROC,$IAMT,UN,$IQTY"},
        {1, "SEGMENT=3,DTP:$IDOS,472,D8,$IDOS"},
        {2, "SEGMENT=2,CLP,$CLAIMID,1,$CLAIMTOTALCHARGE,$CLAIMTOTALPAID,$PATIENTRESPONSIBILITY,$FILINGINDICATO,$PAYERCLAIMCODE,$CLAIMFREQ"},
        {2, "SEGMENT=3,CAS,PR"},
        {10, "SEGMENT=2,HI,%BK;$DX1"},
        {10, "SEGMENT=3,SV1,%HC;$PROC,$AMT,$UNITS,$QTY"},
    };
    // Every entry rebuilds the map for its kind, so the checks do not depend on each other.
    for (const auto& [kind, line] : telling)
        EXPECT_TRUE(has(mapLines(kind, MapVersion::V5010), line)) << "kind " << kind << ": " << line;
    // The provider adjustment statement stands at level 4, once.
    EXPECT_EQ(withPrefix(mapLines(2, MapVersion::V5010), "SEGMENT=4,PLB").size(), 1u);
}

TEST(GeneratedText, OtherDiagnosisRepeatedWithOccurrence)
{
    TemplateAnswers a;
    // Two copies of the other diagnosis family: each slot name gets _1 or _2 and the last position
    // carries the same occurrence.
    a.otherDiagnosis = 2;
    const auto l = mapLines(1, MapVersion::V5010, a);
    // Once the family repeats, the plain OTHERDX01 name is no longer written.
    EXPECT_FALSE(hasField(l, "OTHERDX01"));
    EXPECT_TRUE(has(l, "FIELD=OTHERDX01_1,7,HI,ABF:BF,2,1,2,SUBID,1"));
    EXPECT_TRUE(has(l, "FIELD=OTHERDX12_1,7,HI,ABF:BF,2,12,2,SUBID,1"));
    EXPECT_TRUE(has(l, "FIELD=OTHERDX01_2,7,HI,ABF:BF,2,1,2,SUBID,2"));
    EXPECT_TRUE(has(l, "FIELD=OPOAIND12_2,1,HI,ABF:BF,2,12,9,SUBID,2"));
    // All twelve slots of the first copy come before the first slot of the second.
    EXPECT_LT(indexOf(l, "FIELD=OTHERDX12_1,"), indexOf(l, "FIELD=OTHERDX01_2,"));
    // The other single families keep their plain slot names.
    EXPECT_TRUE(hasField(l, "OTHERPROC01"));

    a = {};
    a.occurrenceCode = 3;
    const auto occ = mapLines(1, MapVersion::V4010, a);
    // Every repeated family reads its own segment: without the occurrence each copy would
    // repeat the first HI and the later ones would be lost.
    EXPECT_TRUE(has(occ, "FIELD=OCCURRENCECODE05_3,2,HI,BH,2,5,2,SUBID,3"));
    EXPECT_TRUE(has(occ, "FIELD=OCCURRENCEDATE05_3,8,HI,BH,2,5,4,SUBID,3"));
    a = {};
    // The chained assignment sets all four counts to 2 at once.
    a.occurrenceSpan = a.valueCode = a.conditionCode = a.treatmentCode = 2;
    const auto more = mapLines(1, MapVersion::V5010, a);
    for (const char* line : {"FIELD=OCCURRENCESPAN01_2,2,HI,BI,2,1,2,SUBID,2", "FIELD=VALUEAMOUNT10_2,10,HI,ABE:BE,2,10,5,SUBID,2",
                             "FIELD=CONDITIONCODE03_1,2,HI,ABG:BG,2,3,2,SUBID,1", "FIELD=TREATMENTCODE12_2,2,HI,ATC:TC,2,12,2,SUBID,2"})
        EXPECT_TRUE(has(more, line)) << line;
}

TEST(GeneratedText, RepeatedFamiliesCountSlots)
{
    // Default answers, so each family holds a single copy.
    const auto l = mapLines(1, MapVersion::V5010);
    const std::vector<std::pair<std::string, std::size_t>> families{
        {"OTHERDX", 12},   {"OPOAIND", 12},      {"OTHERPROC", 12},     {"OCCURRENCESPAN", 12},
        {"OCCURRENCECODE", 12}, {"OCCURRENCEDATE", 12}, {"VALUECODE", 10}, {"VALUEAMOUNT", 10},
        {"VALUEQTY", 10},  {"CONDITIONCODE", 12}, {"TREATMENTCODE", 12}, {"ADMITTINGDX", 12},
        {"VISITREASONDX", 12},
    };
    for (const auto& [family, slots] : families) {
        // Counts by bare prefix, so no other field name may start with one of these family names.
        EXPECT_EQ(withPrefix(l, "FIELD=" + family).size(), slots) << family;
    }
    // IREVCODE is numbered per service line, so ten entries stand for the default number of lines.
    EXPECT_EQ(withPrefix(l, "FIELD=IREVCODE").size(), 10u);
}

TEST(GeneratedText, MessagesAndIncludeTextOfEligibilityResponse)
{
    TemplateAnswers a;
    // Three messages and two service lines; each & in the include text becomes the line number of
    // its copy.
    a.messageSegments = 3;
    a.serviceLines = 2;
    a.includeText = "FIELD=EXTRA&,16,EB,,,11,,SUBID,,,&";
    const auto l = mapLines(6, MapVersion::V5010, a);
    EXPECT_TRUE(has(l, "FIELD=MESSAGE1,16,MSG,,,1,,SUBID,1"));
    EXPECT_TRUE(has(l, "FIELD=MESSAGE3,16,MSG,,,1,,SUBID,3"));
    EXPECT_FALSE(hasField(l, "MESSAGE4"));
    // All message fields come before the first benefit field.
    EXPECT_LT(indexOf(l, "FIELD=MESSAGE3,"), indexOf(l, "FIELD=BENEFIT1,"));
    const std::size_t extra1 = indexOf(l, "FIELD=EXTRA1,");
    ASSERT_LT(extra1, l.size());
    // Both & marks turned into 1: the name suffix and the last position.
    EXPECT_EQ(l[extra1], "FIELD=EXTRA1,16,EB,,,11,,SUBID,,,1");
    // Each include copy sits after that line's prior insurance contact number and before the next
    // line's first benefit.
    EXPECT_EQ(l[extra1 - 1].rfind("FIELD=PRIORINSCONTACTNUMBER1,", 0), 0u);
    EXPECT_EQ(l[extra1 + 1].rfind("FIELD=BENEFIT2,", 0), 0u);
    EXPECT_EQ(l[indexOf(l, "FIELD=EXTRA2,")], "FIELD=EXTRA2,16,EB,,,11,,SUBID,,,2");
    EXPECT_EQ(l[indexOf(l, "FIELD=EXTRA2,") - 1].rfind("FIELD=PRIORINSCONTACTNUMBER2,", 0), 0u);

    // An include file saved with line feeds alone still gives one field per line.
    a.includeText = "FIELD=EXTRA&,16,EB,,,11,,SUBID,,,&\nFIELD=MORE&,16,EB,,,12,,SUBID,,,&\n";
    // Parsed instead of split, since linesOf keeps a lone line feed inside a line.
    const parser::MapFile lf = parser::parseMap(buildMapText(6, MapVersion::V5010, a, false));
    std::set<std::string> names;
    for (const parser::Field& f : lf.fields)
        names.insert(f.name());
    EXPECT_TRUE(names.count("EXTRA2") && names.count("MORE1") && names.count("MORE2"));
    for (const parser::Field& f : lf.fields) {
        if (f.name() == "MORE2") {
            // The service line position of MORE2 shows the & was replaced with the line number 2.
            EXPECT_EQ(f.pos[parser::kServiceLine], "2");
        }
    }

    // Line numbers of ten and more are written in full.
    a.serviceLines = 12;
    // An include line of X& with twelve lines gives X12 for the last line, not a truncated number.
    a.includeText = "X&";
    EXPECT_TRUE(has(mapLines(6, MapVersion::V5010, a), "X12"));
}

TEST(GeneratedText, OptionEffects)
{
    TemplateAnswers a;
    a.billingProvider = false;
    auto l = mapLines(1, MapVersion::V5010, a);
    // Billing provider off drops every billing provider field.
    EXPECT_TRUE(withPrefix(l, "FIELD=BILLINGPROVIDER").empty());

    a = {};
    a.billingBatch = false;
    // Batch billing off keeps two billing provider fields, including the name, both at level 2.
    l = mapLines(1, MapVersion::V5010, a);
    EXPECT_EQ(withPrefix(l, "FIELD=BILLINGPROVIDER").size(), 2u);
    EXPECT_TRUE(hasField(l, "BILLINGPROVIDERNAME"));
    for (const std::string& f : withPrefix(l, "FIELD=BILLINGPROVIDER"))
        EXPECT_EQ(parser::parseField(f.substr(6)).level, 2);

    a = {};
    a.subscriber = false;
    // Subscriber off on kind 10 keeps SUBID and the primary payer, but drops the name, order and
    // payer fields.
    l = mapLines(10, MapVersion::V5010, a);
    EXPECT_TRUE(hasField(l, "SUBID"));
    EXPECT_FALSE(hasField(l, "SUBLNAME"));
    EXPECT_FALSE(hasField(l, "SUBORDER"));
    EXPECT_FALSE(hasField(l, "PAYERID"));
    EXPECT_TRUE(hasField(l, "PRIMARYPAYERID"));

    // On kind 2 the same answer removes SUBID too, while patient fields remain.
    l = mapLines(2, MapVersion::V5010, a);
    EXPECT_FALSE(hasField(l, "SUBID"));
    EXPECT_FALSE(hasField(l, "SUBORDER"));
    EXPECT_TRUE(hasField(l, "PATID"));

    a = {};
    a.patient = false;
    l = mapLines(2, MapVersion::V5010, a);
    EXPECT_FALSE(hasField(l, "PATID"));
    EXPECT_FALSE(hasField(l, "PATORDER"));
    // Kind 11 also drops the patient relationship field when the patient option is off.
    l = mapLines(11, MapVersion::V5010, a);
    EXPECT_FALSE(hasField(l, "PATREL"));

    a = {};
    a.coverage = false;
    l = mapLines(1, MapVersion::V5010, a);
    EXPECT_FALSE(hasField(l, "PRIMARYCOV"));
    EXPECT_TRUE(withPrefix(l, "FIELD=TERTIARY").empty());

    a = {};
    a.serviceProvider = false;
    EXPECT_TRUE(withPrefix(mapLines(2, MapVersion::V5010, a), "FIELD=SPROV").empty());
    // The service provider option has no effect on kind 10: the whole map is unchanged.
    EXPECT_EQ(mapLines(10, MapVersion::V5010, a), mapLines(10, MapVersion::V5010));

    a = {};
    // Provider adjustments default to off for kind 2, so no PROVADJ field appears.
    EXPECT_TRUE(withPrefix(mapLines(2, MapVersion::V5010, a), "FIELD=PROVADJ").empty());
    a.providerAdjustments = true;
    a.providerAdjustmentSegments = 2;
    l = mapLines(2, MapVersion::V5010, a);
    // The adjustment copies differ by the occurrence in the ninth position, 1 and 2.
    EXPECT_TRUE(has(l, "FIELD=PROVADJREFID1,16,PLB,,,1,,,1"));
    EXPECT_TRUE(has(l, "FIELD=PROVADJREFID2,16,PLB,,,1,,,2"));
    EXPECT_TRUE(hasField(l, "PROVADJAMTF2"));
    // Two adjustment segments give 40 PROVADJ fields in all.
    EXPECT_EQ(withPrefix(l, "FIELD=PROVADJ").size(), 40u);
}

TEST(GeneratedText, InstitutionalVersionDifferences)
{
    const auto v4 = mapLines(1, MapVersion::V4010);
    const auto v5 = mapLines(1, MapVersion::V5010);
    const auto tb = mapLines(1, MapVersion::TransactionBased);
    // These names exist under 5010 and the transaction-based choice, never under 4010.
    for (const char* name : {"PPOAIND", "REFERRINGID", "RENDERINGLNAME", "ADMITTINGDX01", "VISITREASONDX12", "PAYTOPLAID"}) {
        EXPECT_FALSE(hasField(v4, name)) << name;
        EXPECT_TRUE(hasField(v5, name)) << name;
        EXPECT_TRUE(hasField(tb, name)) << name;
    }
    // The discharge date field is written for 4010 and transaction-based, but not for 5010.
    EXPECT_TRUE(has(v4, "FIELD=DISCHARGEDATE,10,CR6,,,5,,SUBID"));
    EXPECT_TRUE(has(tb, "FIELD=DISCHARGEDATE,10,CR6,,,5,,SUBID"));
    EXPECT_FALSE(hasField(v5, "DISCHARGEDATE"));

    // 5010 qualifiers list both the A-prefixed code and the older one, separated by colons.
    EXPECT_TRUE(has(v4, "FIELD=PRINCIPALDX,7,HI,BK,2,1,2,SUBID"));
    EXPECT_TRUE(has(v5, "FIELD=PRINCIPALDX,7,HI,ABK:BK,2,1,2,SUBID"));
    EXPECT_TRUE(has(v4, "FIELD=ADMITDX,7,HI,BJ,3,2,2,SUBID"));
    EXPECT_TRUE(has(v5, "FIELD=ADMITDX,7,HI,ABJ:BJ,2,1,2,SUBID"));
    EXPECT_TRUE(has(v4, "FIELD=OTHERPROC01,7,HI,BBQ:BQ:BO,2,1,2,SUBID"));
    EXPECT_TRUE(has(v5, "FIELD=OTHERPROC01,7,HI,BBQ:BQ,2,1,2,SUBID"));
    EXPECT_TRUE(has(tb, "FIELD=PRINCIPLEPROCICD9,7,HI,BR,2,1,2,SUBID"));
    EXPECT_TRUE(has(v5, "FIELD=PRINCIPLEPROCICD9,7,HI,BBR:BR,2,1,2,SUBID"));
    EXPECT_TRUE(has(v5, "FIELD=ADMITTINGDX01,7,HI,ABJ,2,1,2,SUBID"));
    EXPECT_TRUE(has(tb, "FIELD=VISITREASONDX01,7,HI,PR,2,1,2,SUBID"));
    EXPECT_TRUE(has(v4, "FIELD=SERVICEFACILITYNAME,35,NM1,FA,2,3,,SUBID"));
    EXPECT_TRUE(has(v5, "FIELD=SERVICEFACILITYNAME,35,NM1,77,2,3,,SUBID"));
    // Only the listed differences: the rest of the body is the same in every column.
    EXPECT_EQ(withPrefix(mapLines(5, MapVersion::V4010), "FIELD="), withPrefix(mapLines(5, MapVersion::V5010), "FIELD="));
    EXPECT_EQ(withPrefix(mapLines(2, MapVersion::TransactionBased), "FIELD="),
              withPrefix(mapLines(2, MapVersion::V4010), "FIELD="));
}

TEST(GeneratedText, OtherKindsVersionDifferences)
{
    // Kind 10 gains ambulance location fields only under 5010; the pay-to plan field is absent
    // under 4010.
    EXPECT_FALSE(hasField(mapLines(10, MapVersion::V4010), "AMBULANCEPICKUPLOCCITY"));
    EXPECT_FALSE(hasField(mapLines(10, MapVersion::V4010), "PAYTOPLAID"));
    EXPECT_TRUE(hasField(mapLines(10, MapVersion::V5010), "AMBULANCEDROPOFFLOCZIP"));
    EXPECT_FALSE(hasField(mapLines(11, MapVersion::V4010), "PAYTOPLAID"));
    EXPECT_FALSE(hasField(mapLines(11, MapVersion::TransactionBased), "PAYTOPLAID"));
    EXPECT_TRUE(hasField(mapLines(11, MapVersion::V5010), "PAYTOPLAID"));
    EXPECT_FALSE(hasField(mapLines(11, MapVersion::V5010), "PRIMARYGRPPOLNUM"));
    EXPECT_FALSE(hasField(mapLines(11, MapVersion::V5010), "ORDERDATE"));

    const auto k12tb = mapLines(12, MapVersion::TransactionBased);
    const auto k12v4 = mapLines(12, MapVersion::V4010);
    const auto k12v5 = mapLines(12, MapVersion::V5010);
    // For kind 12 these fields appear only under 5010.
    for (const char* name : {"RENDERINGID", "ADMITTINGDX01", "VISITREASONDX01", "PAYTOPLAID"}) {
        EXPECT_FALSE(hasField(k12tb, name)) << name;
        EXPECT_FALSE(hasField(k12v4, name)) << name;
        EXPECT_TRUE(hasField(k12v5, name)) << name;
    }
    EXPECT_FALSE(hasField(k12tb, "SERVICEFACILITYNAME"));
    EXPECT_TRUE(hasField(k12v4, "SERVICEFACILITYNAME"));
    EXPECT_TRUE(hasField(k12v4, "DISCHARGEDATE"));
    EXPECT_FALSE(hasField(k12v5, "DISCHARGEDATE"));
    EXPECT_FALSE(hasField(k12v5, "OPOAIND1"));
    // Kind 12 writes SCREEN lines under 5010.
    EXPECT_FALSE(withPrefix(k12v5, "SCREEN=").empty());
}

TEST(GeneratedText, EveryKindAndVersionLoadsCleanly)
{
    // SEGMENT statement counts for the kinds that write any; every other kind must parse to none.
    const std::map<int, std::size_t> statements{{1, 148}, {2, 21}, {10, 21}, {11, 19}, {12, 21}};
    // Names a kind lists twice on purpose.
    const std::set<std::string> twice{"SUBORDER", "CLAIMCATCODE", "CLAIMSTATUSCODE", "CLAIMENTITYIDCODE",
                                      "CLAIMNUMBER", "K3DATA", "PCPLNAME", "PCPFNAME", "PCPMI"};
    // Covers all twelve kinds under all four version choices, None included.
    for (int kind = 1; kind <= 12; ++kind) {
        for (MapVersion v : {MapVersion::None, MapVersion::V4010, MapVersion::V5010, MapVersion::TransactionBased}) {
            const std::string text = buildMapText(kind, v, {}, true, "01/02/26 03:04:05");
            const std::string what = "kind " + std::to_string(kind) + " version " + std::to_string(static_cast<int>(v));
            // No brace or line starting with # may remain, and the text must end with CRLF.
            EXPECT_EQ(text.find('{'), std::string::npos) << what;
            EXPECT_EQ(text.find("\n#"), std::string::npos) << what;
            EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << what;
            const parser::MapFile map = parser::parseMap(text);
            // Prints only the first parser warning, to keep the failure message short.
            EXPECT_TRUE(map.warnings.empty()) << what << ": " << (map.warnings.empty() ? "" : map.warnings[0]);
            EXPECT_EQ(map.transactionType, mapping::mapKind(kind)->transactionType) << what;
            EXPECT_FALSE(map.fields.empty()) << what;
            std::map<std::string, int> seen;
            for (const parser::Field& f : map.fields) {
                EXPECT_LE(f.positionsPresent, parser::kFieldPositions) << what;
                EXPECT_FALSE(f.name().empty()) << what;
                // Reports a repeat once, at its second sighting, so a third copy does not add more
                // failures.
                if (++seen[f.name()] == 2 && !twice.count(f.name()))
                    ADD_FAILURE() << what << ": " << f.name() << " twice";
            }
            for (const std::string& line : linesOf(text)) {
                if (line.rfind("SEGMENT=", 0) == 0 || line.rfind("SCREEN=", 0) == 0) {
                    // Commas plus one is the number of values; SEGMENT and SCREEN lines must stay
                    // at or below 30.
                    EXPECT_LE(std::count(line.begin(), line.end(), ',') + 1, 30) << what << ": " << line;
                }
            }
            const auto it = statements.find(kind);
            EXPECT_EQ(map.segments.size(), it == statements.end() ? 0u : it->second) << what;
            // Every map ends with the destination file field.
            EXPECT_EQ(map.fields.back().name(), "DESTINATIONFILE") << what;
        }
    }
}

TEST(GeneratedText, ConditionsAndTogglesNameFieldsOfTheSameMap)
{
    // A condition naming no field would keep its field empty for ever.
    std::vector<TemplateAnswers> variants(1);
    for (bool TemplateAnswers::*option : {&TemplateAnswers::billingProvider, &TemplateAnswers::billingBatch,
                                          &TemplateAnswers::subscriber, &TemplateAnswers::patient,
                                          &TemplateAnswers::coverage, &TemplateAnswers::serviceProvider}) {
        TemplateAnswers a;
        // The pointer to member picks which bool of the fresh answers is set to false.
        a.*option = false;
        variants.push_back(a);
    }
    variants.push_back(TemplateAnswers{});
    variants.back().providerAdjustments = true;
    for (int kind = 1; kind <= 12; ++kind) {
        // 12 kinds, 3 versions and 8 variants give 288 maps, each checked against its own field
        // names.
        for (MapVersion v : {MapVersion::V4010, MapVersion::V5010, MapVersion::TransactionBased}) {
            for (const TemplateAnswers& a : variants) {
                const parser::MapFile map = parser::parseMap(buildMapText(kind, v, a, false));
                std::set<std::string> names;
                for (const parser::Field& f : map.fields)
                    names.insert(f.name());
                for (const parser::Field& f : map.fields) {
                    if (!f.condition.empty()) {
                        EXPECT_TRUE(names.count(f.condition)) << "kind " << kind << " " << f.name() << " " << f.condition;
                    }
                    // A toggle-off position, like a condition, must name a field defined in the
                    // same map.
                    const std::string& toggle = f.pos[parser::kToggleOff];
                    if (!toggle.empty()) {
                        EXPECT_TRUE(names.count(toggle)) << "kind " << kind << " " << f.name() << " " << toggle;
                    }
                }
            }
        }
    }
}

TEST(GeneratedText, LargestAnswersStillLoadCleanly)
{
    TemplateAnswers a;
    // 25 service lines and 3 copies of every repeated family stress the slot numbering and the
    // field position limit.
    a.serviceLines = 25;
    a.providerAdjustments = true;
    a.providerAdjustmentSegments = a.otherDiagnosis = a.otherProcedure = a.occurrenceSpan = a.occurrenceCode =
        a.valueCode = a.conditionCode = a.treatmentCode = a.admittingDiagnosis = a.visitReason = a.messageSegments = 3;
    a.includeText = "FIELD=EXTRA&,16,EB,,,11,,SUBID,,,&";
    for (int kind = 1; kind <= 12; ++kind) {
        for (MapVersion v : {MapVersion::V4010, MapVersion::V5010, MapVersion::TransactionBased}) {
            const parser::MapFile map = parser::parseMap(buildMapText(kind, v, a, true, "01/02/26 03:04:05"));
            const std::string what = "kind " + std::to_string(kind) + " version " + std::to_string(static_cast<int>(v));
            EXPECT_TRUE(map.warnings.empty()) << what << ": " << (map.warnings.empty() ? "" : map.warnings[0]);
            for (const parser::Field& f : map.fields) {
                EXPECT_LE(f.positionsPresent, parser::kFieldPositions) << what << " " << f.name();
                // Copies of a repeated family must differ by their occurrence, or they read the same segment.
                if (f.name().find('_') != std::string::npos) {
                    EXPECT_EQ(f.pos[parser::kOccurrence], f.name().substr(f.name().find('_') + 1)) << what << " " << f.name();
                }
            }
        }
    }
}

TEST(GeneratedText, PaymentOrderWritesTheRemittanceOutputSectionThenItsScreens)
{
    for (MapVersion v : {MapVersion::V4010, MapVersion::V5010, MapVersion::TransactionBased}) {
        const std::vector<std::string> k12 = mapLines(12, v);
        const std::vector<std::string> segments = withPrefix(k12, "SEGMENT=");
        // Kind 12 writes the same SEGMENT statements as kind 2, and no CLM statement.
        EXPECT_EQ(segments, withPrefix(mapLines(2, v), "SEGMENT=")) << static_cast<int>(v);
        EXPECT_TRUE(withPrefix(k12, "SEGMENT=2,CLM").empty());
        // The SCREEN= block comes last.
        std::vector<std::string> tail;
        // Collects the non-blank lines from the first SCREEN line to the end; they must all be
        // SCREEN lines.
        for (std::size_t i = indexOf(k12, "SCREEN="); i < k12.size(); ++i)
            if (!k12[i].empty())
                tail.push_back(k12[i]);
        EXPECT_FALSE(tail.empty());
        EXPECT_EQ(withPrefix(tail, "SCREEN="), tail);
        // The SCREEN block starts after the provider adjustment statement.
        EXPECT_GT(indexOf(k12, "SCREEN="), indexOf(k12, "SEGMENT=4,PLB"));
    }
}

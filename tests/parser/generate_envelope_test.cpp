// Envelope values, header and trailer of generated X12.
#include "parser/generate_envelope.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using parser::Envelope;

namespace {

// Builds a time_t from local wall-clock parts, so the header's date and time elements can be
// checked against the same values, e.g. 2024-03-09 07:05 giving 240309 and 0705.
std::time_t localMoment(int y, int mo, int d, int h, int mi)
{
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    // A value of -1 lets mktime decide whether daylight saving applies; a fixed 0 could move the
    // hour by one in summer.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

} // namespace

TEST(Envelope, DefaultsWithoutMapKeysOrBatch)
{
    // With no envelope keys in the map and no batch, every ISA element falls back to its default,
    // and the fixed-width ones are padded with spaces: ISA04 to 10, ISA06 and ISA08 to 15, ISA13
    // to 9.
    const Envelope e = parser::envelopeValues("FIELD=A\r\n", std::nullopt);
    EXPECT_EQ(e.isa03, "00");
    EXPECT_EQ(e.isa04, std::string(10, ' '));
    EXPECT_EQ(e.isa05, "ZZ");
    EXPECT_EQ(e.isa06, std::string(15, ' '));
    EXPECT_EQ(e.isa07, "ZZ");
    EXPECT_EQ(e.isa08, std::string(15, ' '));
    EXPECT_EQ(e.isa13, std::string(9, ' '));
    EXPECT_EQ(e.isa15, "T");
    EXPECT_EQ(e.gs01 + e.gs02 + e.gs03 + e.gs06 + e.gs08 + e.st02 + e.st03, "");
}

TEST(Envelope, MapKeysOnEveryLineOfACrLfMapWithTheirWidths)
{
    const Envelope e = parser::envelopeValues("VERSION=5010\r\nISA05=01\r\nISA06=SENDER\r\nISA07=30\r\n"
                                              "ISA08=A23456789012345678\r\nISA13=123\r\nISA15=P\r\nGS1=HC\r\n"
                                              "GS8=005010X222A1 \r\nST2=0001\r\nisa06=lower\r\nISA06=SECOND\r\n",
                                              std::nullopt);
    EXPECT_EQ(e.isa05, "01");
    EXPECT_EQ(e.isa06, "SENDER         ");
    EXPECT_EQ(e.isa07, "30");
    EXPECT_EQ(e.isa08, std::string(15, ' ')); // too long for the element
    EXPECT_EQ(e.isa13, "123      ");
    EXPECT_EQ(e.isa15, "P");
    EXPECT_EQ(e.gs01, "HC");
    EXPECT_EQ(e.gs08, "005010X222A1");
    EXPECT_EQ(e.st02, "0001");
    // A three-character value does not fit the two-character qualifier, so the default ZZ stays. A
    // lone CR also ends a map line.
    EXPECT_EQ(parser::envelopeValues("ISA05=ABC\r", std::nullopt).isa05, "ZZ");
}

TEST(Envelope, BatchTagsComeFirstAndTheMapFillsWhatTheyLeaveOut)
{
    const std::string batch = "<SENDICIDQUAL>01</SENDICIDQUAL><SENDERID>FROMXML</SENDERID>"
                              "<PRODTEST>PX</PRODTEST><GS02>XS</GS02>";
    // This map uses bare CR line ends. Each batch tag takes priority over the matching map key.
    const Envelope e = parser::envelopeValues("ISA05=30\rISA06=FROMMAP\rISA07=28\rGS2=MS\rGS3=MR\r", batch);
    EXPECT_EQ(e.isa05, "01");
    EXPECT_EQ(e.isa06, "FROMXML        ");
    EXPECT_EQ(e.isa07, "28"); // BATCH gave none, so the map's qualifier wins over "ZZ"
    // PRODTEST "PX" gives ISA15 "P": only the first character fits the element.
    EXPECT_EQ(e.isa15, "P");
    EXPECT_EQ(e.gs02, "XS");
    EXPECT_EQ(e.gs03, "MR");
    EXPECT_EQ(e.isa03, "00"); // a missing SECQUAL tag is blank, then the default
}

TEST(Envelope, InterchangeVersionFromTheMapVersion)
{
    // Both a four-digit map version and a full version string give a five-character ISA12. A value
    // too short to read, or an empty one, gives 00000.
    const std::pair<const char*, const char*> cases[] = {
        {"5010", "00501"}, {"4010", "00401"}, {"50", "00000"}, {"", "00000"}, {"005010X222A1", "00501"}};
    for (auto [in, out] : cases)
        EXPECT_EQ(parser::interchangeVersion(in), out) << in;
}

TEST(Envelope, HeaderAndTrailer)
{
    Envelope e = parser::envelopeValues("ISA06=S\rISA08=R\rISA13=000000001\rGS1=HC\rGS2=S\rGS3=R\rGS6=7\r"
                                        "GS8=005010X222A1\rST2=0001\rST3=005010X222A1\r",
                                        std::nullopt);
    const std::string h = parser::envelopeHeader(e, "837", "5010", localMoment(2024, 3, 9, 7, 5), false);
    EXPECT_EQ(h, "ISA*00*          *00*          *ZZ*S              *ZZ*R              *240309*0705*^*00501*"
                 "000000001*1*T*:~GS*HC*S*R*20240309*0705*7*X*005010X222A1~ST*837*0001*005010X222A1~");
    // The ISA segment is fixed width, so with its terminator GS always starts at offset 106.
    EXPECT_EQ(h.find("GS"), 106u);
    // SE01 counts the 10 body segments plus ST and SE, giving 12. With the last argument true,
    // each trailer segment ends in CR LF; the header above was built with false and has no line
    // ends.
    EXPECT_EQ(parser::envelopeTrailer(e, 10, true), "SE*12*0001~\r\nGE*1*7~\r\nIEA*1*000000001~\r\n");
}

TEST(Envelope, EmptyTrailingValuesLeaveNoEmptyElements)
{
    const Envelope e = parser::envelopeValues("", std::nullopt);
    const std::string h = parser::envelopeHeader(e, "837", "4010", localMoment(2024, 1, 2, 3, 4), false);
    // With empty ST02 and ST03, ST ends right after its identifier instead of keeping trailing
    // empty elements.
    EXPECT_NE(h.find("*X~ST*837~"), std::string::npos) << h;
    // With zero body segments SE counts only ST and SE. IEA02 still carries the nine padded blanks
    // of the default ISA13.
    EXPECT_EQ(parser::envelopeTrailer(e, 0, false), "SE*2~GE*1~IEA*1*         ~");
}

TEST(Envelope, TransactionSetIdentifierOfTheClaimMaps)
{
    // Only the lettered 837 variants are shortened to 837. Any other value, including 8371 and
    // 837-X, passes through unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"837I", "837"}, {"837P", "837"}, {"837D", "837"}, {"835", "835"}, {"278", "278"},
        {"837-X", "837-X"}, {"ABC", "ABC"}, {"8371", "8371"}, {"", ""}};
    for (auto [in, out] : cases)
        EXPECT_EQ(parser::transactionSetId(in), out) << in;
    const std::string h = parser::envelopeHeader(parser::envelopeValues("", std::nullopt), "837I", "5010",
                                                 localMoment(2024, 1, 2, 3, 4), false);
    EXPECT_NE(h.find("~ST*837~"), std::string::npos) << h;
}

#include "tools/de_identifier.h"
#include "tools/de_identifier_flow.h"
#include "tools_support.h"

#include "support/fake_ui.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using namespace tools;
using testing_support::readFile;
using testing_support::TempDir;
using toolstest::interchange;
using toolstest::isa;

namespace {

// The masked copy of the given bytes, through the file worker.
std::string masked(const std::string& bytes, std::size_t block = kDefaultBlock)
{
    TempDir dir;
    const std::string in = dir.write("in.x12", bytes);
    X12Input input = X12Input::file(in);
    input.block = block;
    const DeIdentifyRun run = deIdentify(input, dir / "out.x12", nullptr);
    EXPECT_TRUE(run.written);
    return readFile(dir / "out.x12");
}

// Segment texts after the ISA of a masked interchange.
std::string maskedBody(const std::vector<std::string>& segments)
{
    return masked(interchange(segments)).substr(106);
}

} // namespace

TEST(DeIdentifier, MasksNamesIdentifiersAndAddresses)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"NM1*IL*1*DOE*JOHN****MI*123456789", "NM1*IL*1*XXX*XXXX****MI*000000000"},
        {"N4*Springfield*IL*62701", "N4*Xxxxxxxxxxx*XX*00000"},
        {"N3*1 Main St.*Apt #4", "N3*0 Xxxx Xx.*Xxx #0"},
        {"REF*SY*123-45-6789", "REF*SY*000-00-0000"},
        {"PER*IC*JANE DOE*TE*5551234567*FX*5559876543*EM*jane@example.com",
         "PER*IC*XXXX XXX*TE*0000000000*FX*0000000000*EM*xxxx@xxxxxxx.xxx"},
        {"SBR*P*18*GRP12345*ACME PLAN****CI", "SBR*P*18*XXX00000*XXXX XXXX****CI"},
        {"CLM*PATIENT01*100***11:B:1*Y", "CLM*XXXXXXX00*100***11:B:1*Y"},
        {"CLP*PATIENT01*1*100*80**12*PAYERCLM9*11", "CLP*XXXXXXX00*1*100*80**00*XXXXXXXX0*11"},
        {"DMG*D8*19800101*F", "DMG*D8*00000000*F"},
        {"NM1*85*2*CLINIC*****XX*1234567893", "NM1*85*2*XXXXXX*****XX*0000000000"},
        // Unchanged: envelopes, loops, service lines, dates and amounts.
        {"GS*HC*SENDER*RECEIVER*20240101*1200*1*X*005010X222A1", "GS*HC*SENDER*RECEIVER*20240101*1200*1*X*005010X222A1"},
        {"ST*837*0001*005010X222A1", "ST*837*0001*005010X222A1"},
        {"HL*1**20*1", "HL*1**20*1"},
        {"SV2*0450*HC:99283*60*UN*1", "SV2*0450*HC:99283*60*UN*1"},
        {"DTP*472*D8*20240101", "DTP*472*D8*20240101"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(maskedBody({c.in}), std::string(c.out) + "~") << c.in;
}

TEST(DeIdentifier, SegmentIdPassesByItsBeginningAfterLineBreaks)
{
    EXPECT_TRUE(isMaskedElement("NM1", 3));
    EXPECT_TRUE(isMaskedElement("\r\n NM1", 9));
    EXPECT_TRUE(isMaskedElement("N3", 40));
    EXPECT_TRUE(isMaskedElement("N4X", 1));
    EXPECT_FALSE(isMaskedElement("NM1", 1));
    EXPECT_FALSE(isMaskedElement("NM", 3));
    EXPECT_FALSE(isMaskedElement("CLP", 2));
    EXPECT_TRUE(isMaskedElement("CLP", 6));
    EXPECT_EQ(maskText("Ab9-z "), "Xx0-x ");
}

TEST(DeIdentifier, CrLfFileKeepsItsLineBreaksButNotWhatFollowsTheLastSegment)
{
    const std::string bytes = interchange({"NM1*IL*1*DOE", "N3*MAIN"}, "\r\n");
    const std::string out = masked(bytes, 3);
    EXPECT_EQ(out, isa() + "\r\nNM1*IL*1*XXX~\r\nN3*XXXX~");
    EXPECT_EQ(masked(isa() + "N4*AB~N4*CD"), isa() + "N4*XX~");
    EXPECT_EQ(masked("NoTerminatorAtAll"), "") << "too short for an ISA: the terminator is a blank";
    EXPECT_EQ(masked(isa() + "NM1*IL*1*DOE"), isa());
    EXPECT_EQ(masked(""), "");
}

TEST(DeIdentifier, SameCopyWhateverTheBlockSize)
{
    const std::string bytes = interchange({"NM1*IL*1*DOE*JOHN****MI*123456789", "N3*1 MAIN", "CLM*ABC*1"}, "\n");
    const std::string whole = masked(bytes);
    for (std::size_t block : {1u, 2u, 5u, 107u})
        EXPECT_EQ(masked(bytes, block), whole);
}

TEST(DeIdentifier, FailuresLeaveNothingUnderTheOutputName)
{
    TempDir dir;
    x12test::FakeUi ui;
    const std::string in = dir.write("in.x12", interchange({"NM1*IL*1*DOE"}));
    EXPECT_FALSE(deIdentify(X12Input::file(dir / "gone.x12"), dir / "out.x12", &ui).written);
    EXPECT_FALSE(deIdentify(X12Input::file(in), dir / "no/such/folder/out.x12", &ui).written);
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"Cfile <ERROR> FC-Open Read # 2",
                                                       dir / "no/such/folder/out.x12" + " <ERROR> FC-Create Write # 2"}));
    EXPECT_FALSE(std::filesystem::exists(dir / "out.x12"));
    // The copy is written beside and renamed: an earlier copy stays whole until then, and
    // no temporary file is left behind.
    dir.write("DI_in.x12", "earlier copy");
    EXPECT_TRUE(deIdentify(X12Input::file(in), dir / "DI_in.x12", &ui).written);
    EXPECT_EQ(readFile(dir / "DI_in.x12"), isa() + "NM1*IL*1*XXX~");
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        files += e.is_regular_file();
    EXPECT_EQ(files, 2u);
}

TEST(DeIdentifier, MenuFlowAsksBeforeReplacingAnEarlierCopy)
{
    TempDir dir;
    const std::string in = dir.write("claims.x12", interchange({"NM1*IL*1*DOE"}));
    EXPECT_EQ(deIdentifiedPath(in), dir / "DI_claims.x12");
    EXPECT_EQ(deIdentifiedPath("claims.x12"), "DI_claims.x12");

    x12test::FakeUi ui;
    ui.fileAnswers = {in};
    EXPECT_EQ(runDeIdentifier(ui, dir.path()), dir / "DI_claims.x12");
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].title, "Select X12 File to de-identify");
    EXPECT_EQ(ui.shown[0].text, dir.path());
    EXPECT_EQ(ui.shown[0].extra, "*.*");
    EXPECT_EQ(ui.progress.at(0).text, "Parsing File " + in);

    dir.write("DI_claims.x12", "keep me");
    x12test::FakeUi no;
    no.fileAnswers = {in};
    no.yesNoAnswers = {false};
    EXPECT_EQ(runDeIdentifier(no, dir.path()), "");
    EXPECT_EQ(no.questions(), std::vector<std::string>{"Replace " + (dir / "DI_claims.x12") + "?"});
    EXPECT_EQ(no.shown.back().title, "WARNING File Exists");
    EXPECT_EQ(readFile(dir / "DI_claims.x12"), "keep me");

    x12test::FakeUi yes;
    yes.fileAnswers = {in};
    yes.yesNoAnswers = {true};
    EXPECT_EQ(runDeIdentifier(yes, dir.path()), dir / "DI_claims.x12");
    EXPECT_EQ(readFile(dir / "DI_claims.x12"), isa() + "NM1*IL*1*XXX~");

    x12test::FakeUi cancel;
    EXPECT_EQ(runDeIdentifier(cancel, dir.path()), "");
}

// Every shared fixture, read back: the same segments and elements with the same lengths,
// no digit or letter of its own left in a masked element, every other element as it was.
TEST(DeIdentifier, EveryFixtureKeepsItsShapeAndLosesItsIdentities)
{
    // The shared fixtures where this checkout sits beside them, else the project's copies of them.
    std::string folder = std::string(X12_SHARED_DIR) + "/fixtures/x12";
    if (!std::filesystem::is_directory(folder))
        folder = std::string(X12_TEST_DATA) + "/x12";
    std::size_t files = 0, maskedElements = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".x12")
            continue;
        ++files;
        const std::string original = readFile(entry.path().string());
        const std::string copy = masked(original);
        const x12::Delimiters d = delimitersAtStart(original);
        const auto before = x12::splitRawSegments(original, d.segment);
        const auto after = x12::splitRawSegments(copy, d.segment);
        SCOPED_TRACE(entry.path().filename().string());
        ASSERT_EQ(before.size(), after.size());
        ASSERT_GT(before.size(), 3u);
        EXPECT_EQ(before[0], after[0]) << "the first segment is copied as it is";
        for (std::size_t s = 1; s < before.size(); ++s) {
            std::vector<std::string_view> eb, ea;
            x12::splitElements(before[s], d.element, eb);
            x12::splitElements(after[s], d.element, ea);
            ASSERT_EQ(eb.size(), ea.size()) << before[s];
            EXPECT_EQ(eb[0], ea[0]);
            for (std::size_t e = 1; e < eb.size(); ++e) {
                ASSERT_EQ(eb[e].size(), ea[e].size()) << before[s];
                if (!isMaskedElement(eb[0], e)) {
                    EXPECT_EQ(eb[e], ea[e]) << before[s];
                    continue;
                }
                ++maskedElements;
                EXPECT_EQ(ea[e], maskText(eb[e]));
                for (char c : ea[e])
                    EXPECT_TRUE(!std::isalnum(static_cast<unsigned char>(c)) || c == '0' || c == 'X' || c == 'x')
                        << after[s];
            }
        }
    }
    EXPECT_GE(files, 20u);
    EXPECT_GT(maskedElements, 200u);
}

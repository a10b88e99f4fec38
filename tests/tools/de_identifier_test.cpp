/*
 * Tests the de-identifier, which copies an X12 interchange with the letters and digits of personal
 * elements masked. Most tests go through masked(), which writes the bytes to a temporary file,
 * runs deIdentify with a chosen block size and reads the copy back; maskedBody() builds an
 * interchange from segment texts and drops the ISA. The tests cover which elements are masked and
 * how, where the interchange starts, refusal of input that is no interchange, the read-back check
 * of the copy, and a copy that is written beside and then renamed. They also cover the menu flow's
 * question before replacing a file and a shape check over every fixture.
 */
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
    // The directory lives only for this call, so the copy is read before it is removed.
    TempDir dir;
    const std::string in = dir.write("in.x12", bytes);
    X12Input input = X12Input::file(in);
    // Tests pass small block sizes so that the ISA, segments and CR LF pairs span several blocks.
    input.block = block;
    // With no UI, refusals show no message. The expectation still lets the caller compare whatever
    // the copy holds.
    const DeIdentifyRun run = deIdentify(input, dir / "out.x12", nullptr);
    EXPECT_TRUE(run.written);
    return readFile(dir / "out.x12");
}

// Segment texts after the ISA of a masked interchange.
std::string maskedBody(const std::vector<std::string>& segments)
{
    // Skips the padded ISA that interchange() puts first, 106 bytes with its terminator, so one
    // segment comes back as "NM1*...~".
    return masked(interchange(segments)).substr(106);
}

} // namespace

TEST(DeIdentifier, MasksNamesIdentifiersAndAddresses)
{
    // One segment before masking and the text expected after it.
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
        {"CLP*PATIENT01*1*100*80**12*PAYERCLM9*11", "CLP*XXXXXXX00*1*100*80**12*XXXXXXXX0*11"},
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
    // The arguments are a segment ID, an element position counted from 1 and, optionally, the
    // first element as qualifier.
    EXPECT_TRUE(isMaskedElement("NM1", 3));
    // Leading line breaks and blanks before the ID are skipped.
    EXPECT_TRUE(isMaskedElement("\r\n NM1", 9));
    EXPECT_TRUE(isMaskedElement("N3", 40));
    // The ID is matched by its beginning, so N4X counts as N4.
    EXPECT_TRUE(isMaskedElement("N4X", 1));
    EXPECT_FALSE(isMaskedElement("NM1", 1));
    EXPECT_FALSE(isMaskedElement("NM", 3));
    EXPECT_FALSE(isMaskedElement("CLP", 2));
    EXPECT_FALSE(isMaskedElement("CLP", 6)) << "the claim filing indicator is a code";
    EXPECT_TRUE(isMaskedElement("CLP", 7));
    // For N1, the qualifier in the first element decides: IL is a person, PR a payer.
    EXPECT_TRUE(isMaskedElement("N1", 2, "IL"));
    EXPECT_FALSE(isMaskedElement("N1", 2, "PR"));
    // Rules that depend on a qualifier need the whole ID, so N10 is not N1.
    EXPECT_FALSE(isMaskedElement("N10", 2, "IL")) << "the later codes match whole IDs";
    EXPECT_FALSE(isMaskedElement("REF", 2, "87"));
    // maskText maps each character alone: "Ab9-z " gives "Xx0-x ", with the same length.
    EXPECT_EQ(maskText("Ab9-z "), "Xx0-x ");
}

TEST(DeIdentifier, CrLfFileKeepsItsLineBreaksButNotTheBlanksAfterTheLastSegment)
{
    // Each segment is followed by a CR LF pair.
    const std::string bytes = interchange({"NM1*IL*1*DOE", "N3*MAIN"}, "\r\n");
    // Block 3 splits CR LF pairs and segments across reads.
    const std::string out = masked(bytes, 3);
    EXPECT_EQ(out, isa() + "\r\nNM1*IL*1*XXX~\r\nN3*XXXX~");
    // Blanks and empty lines after the last segment are dropped, so both copies match.
    EXPECT_EQ(masked(bytes + " \r\n\n", 2), out);
}

// A last segment without its terminator is still part of the interchange: the IEA of such
// files was dropped, and a copy cut to the ISA alone was called a success.
TEST(DeIdentifier, KeepsALastSegmentThatHasNoTerminator)
{
    // The unterminated N4*CD is masked and kept, and no terminator is added.
    EXPECT_EQ(masked(isa() + "N4*AB~N4*CD"), isa() + "N4*XX~N4*XX");
    EXPECT_EQ(masked(isa() + "NM1*IL*1*DOE"), isa() + "NM1*IL*1*XXX");
    // The IEA after the last line break is copied unchanged.
    EXPECT_EQ(masked(interchange({"NM1*IL*1*DOE"}, "\n") + "IEA*1*000000001\n", 4),
              interchange({"NM1*IL*1*XXX"}, "\n") + "IEA*1*000000001\n");
}

// The interchange is found as the reader finds it. Each of these starts used to give a copy
// with every name and number in the clear (the separators were read from fixed offsets).
TEST(DeIdentifier, FindsTheInterchangeWhereTheReaderFindsIt)
{
    // Separators here are '|' and '~', not the '*' of most fixtures, so a fixed separator would
    // miss every element.
    const std::string body = "NM1|QC|1|DOE|JOHN|A|||34|012345678~N3|12 ELM ST~";
    const std::string maskedBody = "NM1|QC|1|XXX|XXXX|X|||34|000000000~N3|00 XXX XX~";
    const std::string padded = isa('|', '^', '~');
    // Empty authorization fields shorten this ISA, so its separators are not at the offsets of a
    // padded one.
    const std::string unpadded = "ISA|00||00||ZZ|SENDER|ZZ|RECEIVER|240101|1200|^|00501|1|0|P|:~";
    struct Case {
        const char* what;
        std::string before, header;
    };
    const Case cases[] = {
        {"byte-order mark", "\xEF\xBB\xBF", padded},
        {"leading line break", "\r\n", padded},
        {"leading blanks and blank lines", "  \n\n", padded},
        {"ISA with unpadded fields", "", unpadded},
        {"byte-order mark, line break and unpadded ISA", "\xEF\xBB\xBF\n", unpadded},
    };
    for (const Case& c : cases) {
        // Each start is tried with a tiny block and the default block.
        for (std::size_t block : {std::size_t{3}, kDefaultBlock})
            EXPECT_EQ(masked(c.before + c.header + body, block), c.before + c.header + maskedBody) << c.what;
    }
}

// What is no interchange is refused with a reason, and nothing is written, neither by the
// menu item nor by the command line.
TEST(DeIdentifier, RefusesAFileThatIsNoInterchange)
{
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // Three reasons are checked: no ISA at the start, an ISA shorter than its fields, and
    // separators that cannot be used.
    const Case cases[] = {
        {"plain text", "Dear John Doe,\nyour SSN 012-34-5678 is on file.\n", "it does not begin with an ISA segment"},
        {"empty file", "", "it does not begin with an ISA segment"},
        {"ISA further down", "Report of 2024\n" + isa() + "NM1*IL*1*DOE~", "it does not begin with an ISA segment"},
        {"ISA cut short", "ISA*00*          *00*     ", "its ISA segment is incomplete"},
        {"a letter for the terminator", isa('*', ':', 'Z') + "NM1*IL*1*DOEZ", "its ISA segment names no usable separators"},
    };
    for (const Case& c : cases) {
        // A fresh folder per case lets the file count below see only this case's input.
        TempDir dir;
        const std::string in = dir.write("in.x12", c.bytes);
        x12test::FakeUi ui;
        const DeIdentifyRun run = deIdentify(X12Input::file(in), dir / "out.x12", &ui);
        EXPECT_FALSE(run.written) << c.what;
        EXPECT_EQ(ui.messages(), std::vector<std::string>{in + " is not an X12 file: " + c.reason +
                                                          ". Nothing was written."})
            << c.what;
        // Only the input file remains: no output and no temporary file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << c.what;
        // The byte-level entry point gives an empty string for the same inputs.
        EXPECT_EQ(deIdentifyBytes(c.bytes), "") << c.what;
    }
}

// Identifiers found in real files beyond the first table, masked by the same rules; codes
// and the guide's name stay readable.
TEST(DeIdentifier, MasksTheFurtherIdentifiersOfRealFiles)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // N1 is masked only under the qualifiers IL, QC and EY. In BPR and TRN only some numbers are
    // masked, and N10 and REF*87 keep their text.
    const Case cases[] = {
        {"ENT*1*2J*34*030440099", "ENT*1*2J*34*000000000"},
        {"NM1*IL*1*DOE*JOHN*A**JR*MI*123456789", "NM1*IL*1*XXX*XXXX*X**XX*MI*000000000"},
        {"PAT*01****D8*20240102", "PAT*01****D8*00000000"},
        {"N1*IL*JOHN DOE*34*123456789", "N1*IL*XXXX XXX*34*000000000"},
        {"N1*QC*Jane Roe*MI*AB12", "N1*QC*Xxxx Xxx*MI*XX00"},
        {"N1*EY*JOHN DOE*34*123456789", "N1*EY*XXXX XXX*34*000000000"},
        {"N1*PR*BLUE PLAN*XV*12345", "N1*PR*BLUE PLAN*XV*12345"},
        {"N1*PE*ACME CLINIC*XX*1234567893", "N1*PE*ACME CLINIC*XX*1234567893"},
        {"NTE*ADD*PATIENT JOHN DOE CALLED 555-1234", "NTE*ADD*XXXXXXX XXXX XXX XXXXXX 000-0000"},
        {"MSG*Call John at 555 1234", "MSG*Xxxx Xxxx xx 000 0000"},
        {"BPR*I*945.00*C*ACH*CCP*01*888999777*DA*24681012*1935665544**01*111333555*DA*144444*20240101",
         "BPR*I*945.00*C*ACH*CCP*01*888999777*DA*00000000*1935665544**01*111333555*DA*000000*20240101"},
        {"TRN*1*12345*1512345678", "TRN*1*00000*1512345678"},
        {"REF*87*004010X098A1", "REF*87*004010X098A1"},
        {"REF*EA*MR12345", "REF*EA*XX00000"},
        {"CLP*ACCT9*1*100*80**MC*PAYER77", "CLP*XXXX0*1*100*80**MC*XXXXX00"},
        {"RMR*CT*190206123**7000", "RMR*CT*000000000**7000"},
        {"N10*1*IL*JOHN", "N10*1*IL*JOHN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(maskedBody({c.in}), std::string(c.out) + "~") << c.in;
}

// The copy is read back against the source before it is kept: a person's number that no
// rule names, repeated where the copy still shows it, stops the copy.
TEST(DeIdentifier, RefusesACopyThatStillShowsAPersonsNumber)
{
    TempDir dir;
    // K3 repeats the member ID 012345678, though no rule masks K3.
    const std::string in = dir.write("in.x12", interchange({"NM1*IL*1*DOE*JOHN****MI*012345678", "K3*012345678"}));
    x12test::FakeUi ui;
    EXPECT_FALSE(deIdentify(X12Input::file(in), dir / "out.x12", &ui).written);
    // Segments count from the ISA, so the K3 is segment 3 and its first element is K301.
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"The masked copy of " + in +
                                                      " was not written: K301 of segment 3 still shows a name or "
                                                      "number that is masked elsewhere."});
    // A refused copy leaves nothing under the output name.
    EXPECT_FALSE(std::filesystem::exists(dir / "out.x12"));
    // A provider's number may stand elsewhere: only subscribers', patients' and other persons' count.
    EXPECT_EQ(maskedBody({"NM1*85*2*CLINIC*****XX*1234567893", "K3*1234567893"}),
              "NM1*85*2*XXXXXX*****XX*0000000000~K3*1234567893~");
}

TEST(DeIdentifier, SameCopyWhateverTheBlockSize)
{
    // A line break after each segment makes line endings cross block edges too.
    const std::string bytes = interchange({"NM1*IL*1*DOE*JOHN****MI*123456789", "N3*1 MAIN", "CLM*ABC*1"}, "\n");
    const std::string whole = masked(bytes);
    // Blocks from 1 byte up to 107, one past the padded ISA, must all give the copy of the default
    // block.
    for (std::size_t block : {1u, 2u, 5u, 107u})
        EXPECT_EQ(masked(bytes, block), whole);
}

TEST(DeIdentifier, FailuresLeaveNothingUnderTheOutputName)
{
    TempDir dir;
    x12test::FakeUi ui;
    const std::string in = dir.write("in.x12", interchange({"NM1*IL*1*DOE"}));
    // The first call fails on a missing input, the second on a folder that does not exist.
    EXPECT_FALSE(deIdentify(X12Input::file(dir / "gone.x12"), dir / "out.x12", &ui).written);
    EXPECT_FALSE(deIdentify(X12Input::file(in), dir / "no/such/folder/out.x12", &ui).written);
    // The messages come in call order, one per failure.
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"Cfile <ERROR> FC-Open Read # 2",
                                                       dir / "no/such/folder/out.x12" + " <ERROR> FC-Create Write # 2"}));
    EXPECT_FALSE(std::filesystem::exists(dir / "out.x12"));
    // The copy is written beside and renamed: an earlier copy stays whole until then, and
    // no temporary file is left behind.
    dir.write("DI_in.x12", "earlier copy");
    // deIdentify itself replaces an existing copy without asking; the question belongs to the menu
    // flow.
    EXPECT_TRUE(deIdentify(X12Input::file(in), dir / "DI_in.x12", &ui).written);
    EXPECT_EQ(readFile(dir / "DI_in.x12"), isa() + "NM1*IL*1*XXX~");
    // Only regular files are counted: in.x12 and DI_in.x12. A leftover temporary file would make
    // it three.
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        files += e.is_regular_file();
    EXPECT_EQ(files, 2u);
}

TEST(DeIdentifier, MenuFlowAsksBeforeReplacingAnEarlierCopy)
{
    TempDir dir;
    const std::string in = dir.write("claims.x12", interchange({"NM1*IL*1*DOE"}));
    // The copy goes next to the input, with "DI_" before the file name; a bare name stays bare.
    EXPECT_EQ(deIdentifiedPath(in), dir / "DI_claims.x12");
    EXPECT_EQ(deIdentifiedPath("claims.x12"), "DI_claims.x12");

    x12test::FakeUi ui;
    // Queued answer for the file picker.
    ui.fileAnswers = {in};
    EXPECT_EQ(runDeIdentifier(ui, dir.path()), dir / "DI_claims.x12");
    // The first dialog is the picker, opened on the given folder with a "*.*" filter.
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].title, "Select X12 File to de-identify");
    EXPECT_EQ(ui.shown[0].text, dir.path());
    EXPECT_EQ(ui.shown[0].extra, "*.*");
    EXPECT_EQ(ui.progress.at(0).text, "Parsing File " + in);

    // An existing copy makes the flow ask before replacing it.
    dir.write("DI_claims.x12", "keep me");
    x12test::FakeUi no;
    no.fileAnswers = {in};
    no.yesNoAnswers = {false};
    // Answering no returns an empty path and keeps the file as it was.
    EXPECT_EQ(runDeIdentifier(no, dir.path()), "");
    EXPECT_EQ(no.questions(), std::vector<std::string>{"Replace " + (dir / "DI_claims.x12") + "?"});
    EXPECT_EQ(no.shown.back().title, "WARNING File Exists");
    EXPECT_EQ(readFile(dir / "DI_claims.x12"), "keep me");

    x12test::FakeUi yes;
    yes.fileAnswers = {in};
    yes.yesNoAnswers = {true};
    EXPECT_EQ(runDeIdentifier(yes, dir.path()), dir / "DI_claims.x12");
    EXPECT_EQ(readFile(dir / "DI_claims.x12"), isa() + "NM1*IL*1*XXX~");

    // With no file answer queued, the run returns an empty path.
    x12test::FakeUi cancel;
    EXPECT_EQ(runDeIdentifier(cancel, dir.path()), "");
}

// Every fixture, the shared ones and the project's own, read back with the reader's
// delimiters: the copy is written, it has the same segments and elements with the same
// lengths, no letter or digit of its own left in a masked element, every other element
// as it was.
TEST(DeIdentifier, EveryFixtureKeepsItsShapeAndLosesItsIdentities)
{
    std::vector<std::string> folders{std::string(X12_TEST_DATA) + "/x12"};
    // The shared fixtures are used only when their folder exists.
    if (std::filesystem::is_directory(std::string(X12_SHARED_DIR) + "/fixtures/x12"))
        folders.push_back(std::string(X12_SHARED_DIR) + "/fixtures/x12");
    std::size_t files = 0, maskedElements = 0;
    for (const std::string& folder : folders)
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".x12")
            continue;
        ++files;
        SCOPED_TRACE(entry.path().string());
        const std::string original = readFile(entry.path().string());
        TempDir dir;
        x12test::FakeUi ui;
        ASSERT_TRUE(deIdentify(X12Input::file(entry.path().string()), dir / "out.x12", &ui).written)
            << (ui.messages().empty() ? "" : ui.messages()[0]);
        const std::string copy = readFile(dir / "out.x12");
        // Delimiters and the ISA offset come from the original. The copy keeps the bytes before
        // the ISA and every length, so the same offset fits both.
        const x12::DelimiterReading reading = x12::detectDelimiters(original);
        const x12::Delimiters d = reading.delimiters;
        const std::string_view from = std::string_view(original).substr(reading.isaOffset);
        const std::string_view to = std::string_view(copy).substr(reading.isaOffset);
        ASSERT_EQ(original.substr(0, reading.isaOffset), copy.substr(0, reading.isaOffset));
        auto before = x12::splitRawSegments(from, d.segment);
        auto after = x12::splitRawSegments(to, d.segment);
        // A last segment without its terminator is a segment too.
        const std::size_t lastEnd = from.rfind(d.segment) + 1;
        if (!trimmed(from.substr(lastEnd)).empty())
            before.push_back(from.substr(lastEnd));
        // The copy drops trailing blanks, so a last byte that is not the terminator means an
        // unterminated segment.
        if (!to.empty() && to.back() != d.segment)
            after.push_back(to.substr(to.rfind(d.segment) + 1));
        ASSERT_EQ(before.size(), after.size());
        // Each fixture must hold the ISA and at least two more segments.
        ASSERT_GE(before.size(), 3u);
        EXPECT_EQ(before[0], after[0]) << "the first segment is copied as it is";
        for (std::size_t s = 1; s < before.size(); ++s) {
            std::vector<std::string_view> eb, ea;
            x12::splitElements(before[s], d.element, eb);
            x12::splitElements(after[s], d.element, ea);
            ASSERT_EQ(eb.size(), ea.size()) << before[s];
            EXPECT_EQ(eb[0], ea[0]);
            // The first element is the qualifier for rules such as N1*IL.
            const std::string_view first = eb.size() > 1 ? eb[1] : std::string_view();
            for (std::size_t e = 1; e < eb.size(); ++e) {
                // Masking maps one character to one, so lengths must match even in masked
                // elements.
                ASSERT_EQ(eb[e].size(), ea[e].size()) << before[s];
                if (!isMaskedElement(eb[0], e, first)) {
                    EXPECT_EQ(eb[e], ea[e]) << before[s];
                    continue;
                }
                ++maskedElements;
                // The copy must equal maskText of the source, and only 0, X and x may remain as
                // letters or digits.
                EXPECT_EQ(ea[e], maskText(eb[e]));
                for (char c : ea[e])
                    EXPECT_TRUE(!std::isalnum(static_cast<unsigned char>(c)) || c == '0' || c == 'X' || c == 'x')
                        << after[s];
            }
        }
    }
    // Lower bounds keep the test from passing on an empty folder or on rules that mask almost
    // nothing.
    EXPECT_GE(files, 24u);
    EXPECT_GT(maskedElements, 400u);
}

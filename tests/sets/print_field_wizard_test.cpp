/*
 * Drives generateMap through a scripted FakeUi and checks the map file it writes. The wizard takes
 * the set type from the callback and asks whether to create the file. It then asks one yes/no
 * question per field group of that type and, for counted groups, how many. The chosen names go to
 * qz<type>.xml in the given folder and are read back here with readXmlConfiguration, while a
 * declined or closed prompt returns no path.
 */
#include "sets/print_fields.h"

#include "base/file_io.h"

#include "support/fake_ui.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace sets;

namespace {

// Names in a written map; an absent file reads as empty text and so gives no names.
std::vector<std::string> written(const std::string& path)
{
    return readXmlConfiguration(base::readFileBytes(path).value_or(""));
}

// Texts of the recorded dialogs of one kind, in the order they were shown.
std::vector<std::string> shownOf(const x12test::FakeUi& ui, x12test::Shown::Kind kind)
{
    std::vector<std::string> out;
    for (const auto& s : ui.shown)
        if (s.kind == kind)
            out.push_back(s.text);
    return out;
}

} // namespace

TEST(GenerateMap, TheChosenTypeNamesTheFileAndTheQuestionsChooseTheGroups)
{
    testing_support::TempDir dir;
    x12test::FakeUi ui;
    ui.strict = true;
    // Create: yes. Then the 25 questions: only diagnosis (12th) and service lines (24th).
    ui.yesNoAnswers = {true};
    // Answer q goes to the q-th group question, so questions[q] below is that question's text,
    // with questions[0] being the create question.
    for (int q = 1; q <= 25; ++q)
        ui.yesNoAnswers.push_back(q == 12 || q == 24);
    // Two diagnosis segments of two elements; two service lines.
    ui.numberAnswers = {2, 2, 2};
    // "837P" gives the lower-case file name qz837p.xml, while the dialog title spells it
    // QZ837P.XML.
    const auto path = generateMap(ui, dir.path(), [] { return std::string("837P"); });
    ASSERT_EQ(path, dir / "qz837p.xml");
    // Every queued answer was consumed, so the wizard asked exactly the scripted prompts.
    EXPECT_TRUE(ui.allAnswersUsed());
    const std::vector<std::string> questions = ui.questions();
    EXPECT_EQ(questions[0], "Do you wish to create an 837P map file?");
    EXPECT_EQ(ui.shown[0].title, " Create a QZ837P.XML Mapping File?");
    EXPECT_EQ(questions[1], "Include Submitter Information?");
    EXPECT_EQ(questions[20], "Include Other Value Quantity  Information?");
    EXPECT_EQ(questions[25], "Include National Drug Code Information?");
    EXPECT_EQ(shownOf(ui, x12test::Shown::Kind::Number),
              (std::vector<std::string>{"Number of Other Diagnosis Segments to include?",
                                        "Number of Other Diagnosis Elements to include per Segment?",
                                        "Number of service lines to include?"}));
    const std::vector<std::string> names = written(*path);
    ASSERT_FALSE(names.empty());
    // CLAIMID leads the file even though the submitter group was declined.
    EXPECT_EQ(names[0], "CLAIMID");
    // Two segments: the letter forms.
    for (const char* n : {"OTHERDXA01", "OTHERDXA02", "OTHERDXB01", "OTHERDXB02", "PROC1", "ADJUDID2"})
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
    // Declined groups, the two-digit diagnosis forms and a third service line must stay out.
    for (const char* n : {"SUBMITTERNAME", "OTHERDX01", "PROC3", "NDCCODE1"})
        EXPECT_EQ(std::find(names.begin(), names.end(), n), names.end()) << n;
}

TEST(GenerateMap, OneSegmentWritesTheTwoDigitFormsAndNumbersOutOfRangeAreAskedAgain)
{
    testing_support::TempDir dir;
    x12test::FakeUi ui;
    ui.yesNoAnswers = {true};
    for (int q = 1; q <= 25; ++q)
        ui.yesNoAnswers.push_back(q == 12);
    // 25 segments is one too many, then 1; 13 elements too many, then 3.
    ui.numberAnswers = {25, 1, 13, 3};
    const auto path = generateMap(ui, dir.path(), [] { return std::string("837I"); });
    ASSERT_TRUE(path);
    // Each out-of-range number shows a message and asks again, which takes the next queued number.
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{"Must be 0 minimum 25 maximum.", "Must be 0 minimum 12 maximum."}));
    const std::vector<std::string> names = written(*path);
    // One segment of three elements, with service lines declined, ends the file with OTHERDX01 to
    // OTHERDX03.
    const std::vector<std::string> tail(names.end() - 3, names.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"OTHERDX01", "OTHERDX02", "OTHERDX03"}));
}

TEST(GenerateMap, DecliningOrCancellingKeepsAnExistingFile)
{
    // Each case stops the wizard before it writes; a nullopt number stands for the number dialog
    // being closed.
    struct Case {
        const char* name;
        std::deque<bool> answers;
        std::deque<std::optional<long>> numbers;
    } cases[] = {
        {"replace declined", {false}, {}},
        {"number dialog closed", {true, true}, {std::nullopt}},
    };
    for (const Case& c : cases) {
        testing_support::TempDir dir;
        const std::string path = dir.write("qz835.xml", "<FIELD>KEEP</FIELD>");
        x12test::FakeUi ui;
        ui.yesNoAnswers = c.answers;
        ui.numberAnswers = c.numbers;
        // 835: patient yes; service lines are not numbered, so use a claim type for the cancel.
        const std::string type = c.numbers.empty() ? "835" : "837D";
        // The 837D case also seeds its own file, so the test can show that this one survives too.
        if (type == "837D")
            dir.write("qz837d.xml", "<FIELD>KEEP</FIELD>");
        EXPECT_FALSE(generateMap(ui, dir.path(), [&] { return type; })) << c.name;
        EXPECT_EQ(written(path), std::vector<std::string>{"KEEP"}) << c.name;
        EXPECT_EQ(written(dir / "qz837d.xml").size(), type == "837D" ? 1u : 0u) << c.name;
    }
}

TEST(GenerateMap, ClosingTheTypeDialogChooses837IAndOtherTypesAskTheirOwnQuestions)
{
    testing_support::TempDir dir;
    x12test::FakeUi ui;
    ui.yesNoAnswers = {false};
    // An empty type is taken as 837I, as the question text shows; answering no returns no path.
    EXPECT_FALSE(generateMap(ui, dir.path(), [] { return std::string(); }));
    EXPECT_EQ(ui.questions(), std::vector<std::string>{"Do you wish to create an 837I map file?"});

    x12test::FakeUi remit;
    // Create yes, then patient yes, subscriber no and service lines yes: an 835 asks only these
    // three group questions.
    remit.yesNoAnswers = {true, true, false, true};
    const auto path = generateMap(remit, dir.path(), [] { return std::string("835"); });
    ASSERT_EQ(path, dir / "qz835.xml");
    EXPECT_EQ(remit.questions(),
              (std::vector<std::string>{"Do you wish to create an 835 map file?", "Include Patient Information?",
                                        "Include Subscriber Information?", "Include Service Line Information?"}));
    const std::vector<std::string> names = written(*path);
    EXPECT_EQ(names.front(), "CLAIMPATCTL");
    EXPECT_NE(std::find(names.begin(), names.end(), "PATLNAME"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "PROCPAYAMT"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "SUBLNAME"), names.end());
}

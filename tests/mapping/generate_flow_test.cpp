// The "Generate" run with scripted answers: question order and texts, what is written.

#include "mapping/generator.h"
#include "support/fake_ui.h"
#include "support/generator_screens.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using mapping::MapVersion;

namespace {

// Reads the whole file in binary mode so the CRLF line ends the generator writes are compared byte
// for byte; a file that cannot be opened gives an empty string, not an exception.
std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Builds one fixed local time so every Generated line is predictable; tm_year counts years from
// 1900 and tm_mon from zero, and a tm_isdst of -1 leaves the daylight-saving decision to mktime.
std::time_t someTime()
{
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 0;
    t.tm_mday = 2;
    t.tm_hour = 3;
    t.tm_min = 4;
    t.tm_sec = 5;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

} // namespace

TEST(GenerateFlow, RemittanceWithEveryQuestionAnswered)
{
    testing_support::TempDir dir(true);
    x12test::FakeUi ui;
    ui.strict = true;
    x12test::ScriptedGeneratorScreens screens;
    // Kind 2 with version 5010 is proposed as 005010X221.cfg; presentSeen stays false and no
    // Replace question appears in the list below.
    screens.kind = 2;
    screens.version = MapVersion::V5010;
    // Generate?, include file?, subscriber, patient, service provider, provider adjustments
    ui.yesNoAnswers = {true, false, true, false, true, true};
    // The two counts answer the service line question and then the provider adjustment segment
    // question, in the order their titles are shown below.
    ui.numberAnswers = {3, 2};

    const std::string name = mapping::generateMap(screens, ui, someTime());
    EXPECT_EQ(name, "005010X221.cfg");
    EXPECT_EQ(screens.proposedSeen, "005010X221.cfg");
    EXPECT_FALSE(screens.presentSeen);
    // allAnswersUsed fails the test if any scripted answer is left over, so the scripts must match
    // the questions asked exactly.
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_EQ(ui.questions(), (std::vector<std::string>{"Generate New Map?", "Do you have a Service Line Include File?",
                                                         "Include Subscriber Information?", "Include Patient Information?",
                                                         "Include Service Provider Information?",
                                                         "Include Provider Adjustments?"}));
    EXPECT_EQ(ui.titles(), (std::vector<std::string>{"WARNING", "Number of Service Lines", "Service Line Include",
                                                      "INCLUDE SUBSCRIBER", "INCLUDE PATIENT", "INCLUDE SERVICE PROVIDER",
                                                      "INCLUDE PROVIDER ADJUSTMENTS",
                                                      "Number of Provider Adjustment Segments"}));

    // The saved file must equal buildMapText fed the same answers: three lines, no patient,
    // adjustments on with two segments; every other option keeps its default.
    mapping::TemplateAnswers a;
    a.serviceLines = 3;
    a.patient = false;
    a.providerAdjustments = true;
    a.providerAdjustmentSegments = 2;
    EXPECT_EQ(slurp("005010X221.cfg"),
              mapping::buildMapText(2, MapVersion::V5010, a, true, mapping::generatedStamp(someTime())));
    // The stamp is built from the same fixed time, so the banner's Generated line is checked as
    // literal text too.
    EXPECT_NE(slurp("005010X221.cfg").find("********** Generated :01/02/26 03:04:05\r\n"), std::string::npos);
}

TEST(GenerateFlow, InstitutionalAsksCountsAndIncludeFile)
{
    testing_support::TempDir dir(true);
    {
        std::ofstream("extra.txt", std::ios::binary) << "FIELD=EXTRA&,1,XX,,,1";
    }
    x12test::FakeUi ui;
    ui.strict = true;
    x12test::ScriptedGeneratorScreens screens;
    screens.kind = 1;
    screens.version = MapVersion::V5010;
    // Leading blanks in the typed name are dropped, so the map is saved and reported as mine.cfg.
    screens.typedName = "  mine.cfg";
    // Generate?, include?, billing, batch, subscriber, patient, coverage, service provider
    ui.yesNoAnswers = {true, true, true, false, true, true, true, true};
    ui.fileAnswers = {std::string("extra.txt")};
    ui.numberAnswers = {2, 2, 1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(mapping::generateMap(screens, ui, someTime()), "mine.cfg");
    EXPECT_TRUE(ui.allAnswersUsed());
    const std::vector<std::string> titles = ui.titles();
    // The include file is asked for once, and the number questions end with the visit reason
    // count.
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "Select the Mapping Service Line Include file to use."), 1);
    EXPECT_EQ(titles.back(), "Number of Visit Reason Segments");
    const std::string text = slurp("mine.cfg");
    EXPECT_NE(text.find("FIELD=OTHERDX01_2,7,HI,ABF:BF,2,1,2,SUBID,2\r\n"), std::string::npos);
    // The No to the billing batch question leaves only the billing provider name fields, so no
    // address field is written.
    EXPECT_EQ(text.find("FIELD=BILLINGPROVIDERADDR1"), std::string::npos);
    // Only the 271 takes the include text in.
    EXPECT_EQ(text.find("EXTRA"), std::string::npos);
}

TEST(GenerateFlow, StopsAndKeepsFiles)
{
    testing_support::TempDir dir(true);
    {
        x12test::FakeUi ui;
        x12test::ScriptedGeneratorScreens screens;
        screens.kind = 5;
        // A No to the first question ends the run with an empty name before any save is attempted.
        ui.yesNoAnswers = {false};
        EXPECT_EQ(mapping::generateMap(screens, ui, someTime()), "");
        EXPECT_EQ(screens.saveCalls, 0);
    }
    {
        x12test::FakeUi ui;
        x12test::ScriptedGeneratorScreens screens; // the kind dialog closed
        ui.yesNoAnswers = {true};
        EXPECT_EQ(mapping::generateMap(screens, ui, someTime()), "");
        EXPECT_EQ(screens.saveCalls, 0);
    }
    {
        // Seeds a map under the name kind 5 proposes for 5010 so the next two runs meet an
        // existing file.
        std::ofstream("005010X279A.cfg", std::ios::binary) << "OLD";
    }
    {
        // An existing file is replaced only on Yes; a cancelled save writes nothing.
        x12test::FakeUi ui;
        x12test::ScriptedGeneratorScreens screens;
        screens.kind = 5;
        screens.version = MapVersion::V5010;
        // Yes to Generate, No to the include file question, then No to Replace; the proposed name
        // is still returned while the old contents stay.
        ui.yesNoAnswers = {true, false, false};
        EXPECT_EQ(mapping::generateMap(screens, ui, someTime()), "005010X279A.cfg");
        EXPECT_TRUE(screens.presentSeen);
        EXPECT_EQ(ui.questions().back(), "Replace 005010X279A.cfg ?");
        EXPECT_EQ(slurp("005010X279A.cfg"), "OLD");
    }
    {
        x12test::FakeUi ui;
        x12test::ScriptedGeneratorScreens screens;
        screens.kind = 5;
        screens.version = MapVersion::V5010;
        // proceed set to false plays the cancelled save, so the name comes back but the file still
        // holds OLD.
        screens.proceed = false;
        ui.yesNoAnswers = {true, false};
        EXPECT_EQ(mapping::generateMap(screens, ui, someTime()), "005010X279A.cfg");
        EXPECT_EQ(slurp("005010X279A.cfg"), "OLD");
    }
    {
        x12test::FakeUi ui;
        x12test::ScriptedGeneratorScreens screens;
        screens.kind = 6;
        // Kind 6 under the transaction-based choice is saved as 271.cfg and, as the last check
        // shows, carries no VERSION line.
        screens.version = MapVersion::TransactionBased;
        ui.yesNoAnswers = {true, false, true};
        ui.numberAnswers = {1, 2};
        EXPECT_EQ(mapping::generateMap(screens, ui, someTime()), "271.cfg");
        const std::string text = slurp("271.cfg");
        // The second message field reads the second MSG occurrence, shown by the 2 in its last
        // position.
        EXPECT_NE(text.find("FIELD=MESSAGE2,16,MSG,,,1,,SUBID,2\r\n"), std::string::npos);
        EXPECT_EQ(text.find("VERSION="), std::string::npos);
    }
}

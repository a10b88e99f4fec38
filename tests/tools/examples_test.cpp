// The examples and project samples windows' logic with a scripted server and person: the
// manifests, the trees, the options strings of the runs, every question in order, and the
// names of a downloaded cmd.xml that must not reach outside the project folder.

#include "tools/browse_files.h"
#include "tools/example_catalogue.h"
#include "tools/examples_flow.h"
#include "tools/projects_flow.h"

#include "support/fake_ui.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace tools;
using testing_support::readFile;
using testing_support::TempDir;

namespace fs = std::filesystem;

namespace {

// A server, a person and a parser that only records what it was asked to run.
struct Harness {
    // Scripted person: yes/no and file-dialog answers are set before a call, and the questions,
    // titles, messages and shown dialogs are read back afterwards to check what was asked and in
    // what order.
    x12test::FakeUi ui;
    // Scripted server and system: httpAnswers are handed out in request order, httpError makes
    // requests fail with that text, and every requested URL and every path opened in the editor is
    // recorded.
    x12test::FakeSystem system;
    // Each RunParameters handed to runParser, in call order; nothing is parsed, so the count is
    // how tests see how many runs a flow started.
    std::vector<parser::RunParameters> runs;
    // Paths handed to the CSV and X12 viewers, in call order.
    std::vector<std::string> csvViewed, x12Viewed;
    ExampleServices services()
    {
        ExampleServices s;
        s.ui = &ui;
        s.system = &system;
        s.server = "http://examples.test/site/";
        s.runParser = [this](const parser::RunParameters& p) { runs.push_back(p); };
        s.viewCsv = [this](const std::string& p) { csvViewed.push_back(p); };
        s.viewX12 = [this](const std::string& p) { x12Viewed.push_back(p); };
        // Becomes both programLocation and startFolder of each run, as
        // RunAsksInOrderAndPassesTheRunsTheirParameters checks.
        s.currentFolder = "/work/here";
        return s;
    }
};

// Every file and folder under folder, recursively, as paths relative to it, so folders such as
// qat2 appear next to their files. The iterator throws if folder does not exist, so callers pass
// only folders that are there.
std::vector<std::string> filesUnder(const std::string& folder)
{
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        out.push_back(fs::relative(e.path(), folder).string());
    // Directory iteration order is unspecified; sorting lets tests compare against a fixed list.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

// A variant's map is qat<n> followed by a for Basic, b for SingleLine and c for MultiLine. The run
// options put the map and output.csv inside base/qat<n>, and the SL and ML variants add sl or ml
// in front.
TEST(ExampleCatalogue, VariantNamesMapsAndOptions)
{
    EXPECT_EQ(variantName({1, Variant::Basic}), "835 Remittance Basic");
    EXPECT_EQ(variantName({5, Variant::MultiLine}), "837D Dental Claims using the ML option");
    EXPECT_EQ(variantName({7, Variant::SingleLine}), "834 Benefit Enrollment using the SL option");
    EXPECT_EQ(variantMapFile(1, Variant::Basic), "qat1a.cfg");
    EXPECT_EQ(variantMapFile(3, Variant::SingleLine), "qat3b.cfg");
    EXPECT_EQ(variantMapFile(8, Variant::MultiLine), "qat8c.cfg");
    EXPECT_EQ(exampleOptions("/qa", {1, Variant::Basic}), "ow,ho,outfile=/qa/qat1/output.csv,map=/qa/qat1/qat1a.cfg");
    EXPECT_EQ(exampleOptions("/qa", {6, Variant::Basic}), "ow,ho,outfile=/qa/qat6/output.csv,map=/qa/qat6/qat6a.cfg")
        << "270 Eligibility Inquiry Basic passes no extra option";
    // The base ends in a slash here, yet the paths have no doubled separator; the run back writes
    // new<set>.x12 and puts ho last.
    EXPECT_EQ(convertBackOptions("/qa/", {5, Variant::MultiLine}),
              "ml,ow,outfile=/qa/qat5/new837D.x12,map=/qa/qat5/qat5c.cfg,ho");
    // rfind(prefix, 0) == 0 is a starts-with test, so only the sl prefix and the output path are
    // pinned.
    EXPECT_EQ(exampleOptions("/qa", {2, Variant::SingleLine}).rfind("sl,ow,ho,outfile=/qa/qat2/output.csv", 0), 0u);
}

TEST(ExampleCatalogue, NodeTextSelectsTheFirstVariantItBeginsWith)
{
    struct Case {
        const char* text;
        std::optional<ExampleVariant> want;
    };
    // A text selects a variant when it begins with that variant's full name, so trailing words are
    // ignored, while a set name alone or an unknown set gives none. Row nine has an empty set
    // name, so its Basic variant is named with a leading blank.
    const Case cases[] = {
        {"835 Remittance Basic", ExampleVariant{1, Variant::Basic}},
        {"837P Professional Claims using the SL option", ExampleVariant{3, Variant::SingleLine}},
        {"277 Claim Status Response using the ML option and more", ExampleVariant{8, Variant::MultiLine}},
        {"835 Remittance", std::nullopt},               // an example's own node does nothing
        {"999 Unknown Set Basic", std::nullopt},        // a set the table does not know
        {"", std::nullopt},
        {" Basic", ExampleVariant{9, Variant::Basic}},  // the nameless ninth row
    };
    for (const Case& c : cases)
        EXPECT_EQ(variantForText(c.text), c.want) << c.text;
}

// A variant is offered only when its map element is non-empty: the first set names only MAPA and
// gets just its Basic node, and the second names none and is listed with no children.
TEST(ExampleCatalogue, ManifestOffersTheVariantsItNamesMaps)
{
    const ExampleManifest m = readExampleManifest(
        "<QATEST><NAME>835 Remittance</NAME><MAPA>qat1a.cfg</MAPA><MAPB></MAPB><MAPC></MAPC></QATEST>"
        "<QATEST><NAME>837I Institutional Claims</NAME><MAPA></MAPA><MAPB></MAPB><MAPC></MAPC></QATEST>");
    // Stops here so the checks below never index past a short list.
    ASSERT_EQ(m.sets.size(), 2u);
    EXPECT_EQ(availableExampleNodes(m),
              (std::vector<TreeNode>{{"835 Remittance", {"835 Remittance Basic"}}, {"837I Institutional Claims", {}}}));

    // Tag names are read regardless of case, and with all three maps present the children come in
    // ML, SL, Basic order, that is MAPC, MAPB, MAPA.
    const ExampleManifest all = readExampleManifest(
        "<qatest><name>837D Dental Claims</name><mapa>a</mapa><mapb>b</mapb><mapc>c</mapc></qatest>");
    EXPECT_EQ(availableExampleNodes(all).at(0).children,
              (std::vector<std::string>{"837D Dental Claims using the ML option", "837D Dental Claims using the SL option",
                                        "837D Dental Claims Basic"}));
}

TEST(ExampleCatalogue, ManifestThatIsNotXmlOrHugeStaysBounded)
{
    // Text holding no complete QATEST element yields no sets, whether it is stray bytes, empty or
    // cut off inside an element.
    EXPECT_TRUE(readExampleManifest("this is no XML \x01\xff <<<>>").sets.empty());
    EXPECT_TRUE(readExampleManifest("").sets.empty());
    EXPECT_TRUE(readExampleManifest("<QATEST><NAME>never closed").sets.empty());

    std::string huge;
    for (int i = 0; i < 10000; ++i)
        huge += "<QATEST><NAME>Set " + std::to_string(i) + "</NAME><MAPA>x</MAPA></QATEST>\n";
    const ExampleManifest m = readExampleManifest(huge);
    // total counts all 10000 entries while sets keeps kMostListedEntries from the front; the last
    // kept name, Set 999, shows that a thousand are kept, as the download message below also
    // states.
    EXPECT_EQ(m.total, 10000u);
    EXPECT_EQ(m.sets.size(), kMostListedEntries);
    EXPECT_EQ(m.sets.back().name, "Set 999");

    std::string projects;
    for (int i = 0; i < 10000; ++i)
        projects += "<QAPROJECT><PROJECT>P" + std::to_string(i) + "</PROJECT><DESCRIPTION>d</DESCRIPTION></QAPROJECT>";
    // The project manifest is held to the same cap.
    EXPECT_EQ(readProjectManifest(projects).projects.size(), kMostListedEntries);
}

TEST(ExampleCatalogue, DescriptionLinesBreakAtTheFirstBlankAfterForty)
{
    const std::string noBlanks(100, 'x');
    // With no blank at all the whole 100-character text stays one line; an empty text gives no
    // lines.
    EXPECT_EQ(descriptionLines(noBlanks), std::vector<std::string>{noBlanks});
    EXPECT_EQ(descriptionLines(""), std::vector<std::string>{});
    const std::string forty(40, 'a');
    // The blank at index 40 is the first one at or after forty, so the break falls there, the
    // blank is dropped, and the short rest stays one line.
    EXPECT_EQ(descriptionLines(forty + " b c"), (std::vector<std::string>{forty, "b c"}));
    const std::string thirtyNine(39, 'a');
    // The blank at index 39 comes too early; the next, at 42 after bb, is where the break falls,
    // so bb stays on the first line.
    EXPECT_EQ(descriptionLines(thirtyNine + " bb cc"), (std::vector<std::string>{thirtyNine + " bb", "cc"}));
    // The first blank at or after 40 is at index 42, after into, so the first line has 42
    // characters; the 31-character rest is not broken again.
    EXPECT_EQ(descriptionLines("Converts a folder of 837P claim files into one CSV file with a header row."),
              (std::vector<std::string>{"Converts a folder of 837P claim files into", "one CSV file with a header row."}));
}

TEST(ExampleCatalogue, ProjectManifestAndCommandFile)
{
    const ProjectManifest m = readProjectManifest(
        "<QAPROJECT><PROJECT>Claims to CSV</PROJECT><DESCRIPTION>One</DESCRIPTION></QAPROJECT>"
        "<QAPROJECT><PROJECT>Remittance to XML</PROJECT><DESCRIPTION>Two</DESCRIPTION></QAPROJECT>");
    ASSERT_EQ(m.projects.size(), 2u);
    // projectForText matches a project's name and returns its position counted from one; a
    // description text matches nothing.
    EXPECT_EQ(projectForText(m, "Remittance to XML"), 2);
    EXPECT_EQ(projectForText(m, "One"), std::nullopt);
    // A project node carries its name with its description lines below it.
    EXPECT_EQ(availableProjectNodes(m).at(0), (TreeNode{"Claims to CSV", {"One"}}));

    const ProjectCommand c = readProjectCommand("<CMD><TYPE>X12,</TYPE><TYPE>CSV</TYPE><SOURCE>in.x12</SOURCE>"
                                                "<DESTINATION>out</DESTINATION><OPTIONS>HO,OW</OPTIONS>"
                                                "<FILE>in.x12</FILE><FILE>map.cfg</FILE></CMD>");
    // Repeated TYPE elements are joined in order, X12, and CSV giving X12,CSV, while each FILE
    // element becomes its own entry.
    EXPECT_EQ(c.type, "X12,CSV");
    EXPECT_EQ(c.source, "in.x12");
    EXPECT_EQ(c.options, "HO,OW");
    EXPECT_EQ(c.files, (std::vector<std::string>{"in.x12", "map.cfg"}));
    // Only a caption of the form Project <n> is read; 4 gives its number but 5 gives none, in line
    // with the four-project listing tested in AtMostFourInstalledProjectsAreListed.
    EXPECT_EQ(installedProjectNumber("Project 4"), 4);
    EXPECT_EQ(installedProjectNumber("Project 5"), std::nullopt);
}

TEST(ExamplesFlow, PresetBaseFolderIsQaInTheHomeFolder)
{
    const char* home = std::getenv("HOME");
    // Reads the real environment; the ASSERT stops the test when HOME is unset instead of building
    // a string from a null pointer.
    ASSERT_TRUE(home);
    EXPECT_EQ(defaultBaseFolder(), std::string(home) + "/qa");
}

TEST(ExamplesFlow, DownloadListFailureShowsTheClientError)
{
    Harness h;
    // With httpError set, the one request to manifest.xml fails and the client's text is appended
    // to the message.
    h.system.httpError = "Connection refused";
    const ExampleManifest m = downloadExampleList(h.services());
    EXPECT_TRUE(m.sets.empty());
    EXPECT_EQ(h.system.httpRequests, std::vector<std::string>{"http://examples.test/site/manifest.xml"});
    EXPECT_EQ(h.ui.messages(), std::vector<std::string>{"The example server could not be reached: Connection refused"});

    Harness notXml;
    // An answer that is not a manifest gives an empty list and a message naming the URL.
    notXml.system.httpAnswers.push_back("<html>404</html>");
    EXPECT_TRUE(downloadExampleList(notXml.services()).sets.empty());
    EXPECT_EQ(notXml.ui.messages(),
              std::vector<std::string>{"The list http://examples.test/site/manifest.xml names no examples."});

    Harness huge;
    std::string text;
    for (int i = 0; i < 10000; ++i)
        text += "<QATEST><NAME>835 Remittance</NAME><MAPA>qat1a.cfg</MAPA></QATEST>";
    huge.system.httpAnswers.push_back(text);
    EXPECT_EQ(downloadExampleList(huge.services()).sets.size(), kMostListedEntries);
    // Ten thousand entries are cut to the first 1000, and the person is told both numbers.
    EXPECT_EQ(huge.ui.messages(), std::vector<std::string>{"The list names 10000 examples; the first 1000 are shown."});
}

TEST(ExamplesFlow, InstallAsksCreatesTheFolderAndDownloadsBothFiles)
{
    TempDir dir;
    const std::string base = dir / "qa";
    Harness h;
    h.ui.strict = true;
    // The first yes confirms the install and the second creates base/qat1; the folder question is
    // asked because that folder does not yet exist.
    h.ui.yesNoAnswers = {true, true};
    // Answers are consumed in request order: source.x12 first, then the Basic map qat1a.cfg.
    h.system.httpAnswers = {std::string("ISA*source"), std::string("map text")};
    EXPECT_TRUE(installExample(h.services(), base, {1, Variant::Basic}));
    EXPECT_EQ(h.ui.questions(), (std::vector<std::string>{"Download and install the 835 Remittance Basic example?",
                                                          "Create folder " + base + "/qat1 ?"}));
    EXPECT_EQ(h.ui.titles(), (std::vector<std::string>{"Set up this example?", "Create folder?"}));
    EXPECT_EQ(h.system.httpRequests, (std::vector<std::string>{"http://examples.test/site/qat1/source.x12",
                                                               "http://examples.test/site/qat1/qat1a.cfg"}));
    EXPECT_EQ(readFile(base + "/qat1/source.x12"), "ISA*source");
    EXPECT_EQ(readFile(base + "/qat1/qat1a.cfg"), "map text");
    // The installed tree is built from the map files on disk, so the new map makes the variant
    // appear.
    EXPECT_EQ(installedExamples(base), std::vector<std::string>{"835 Remittance Basic"});
}

TEST(ExamplesFlow, DeclinedQuestionsAndFailedDownloadsWriteNothing)
{
    TempDir dir;
    const std::string base = dir / "qa";
    Harness no;
    // Declining the first question stops before any request is made or any folder is created.
    no.ui.yesNoAnswers = {false};
    EXPECT_FALSE(installExample(no.services(), base, {2, Variant::Basic}));
    EXPECT_TRUE(no.system.httpRequests.empty());
    EXPECT_FALSE(fs::exists(base));

    Harness noFolder;
    // Declining the folder question also leaves base uncreated.
    noFolder.ui.yesNoAnswers = {true, false};
    EXPECT_FALSE(installExample(noFolder.services(), base, {2, Variant::Basic}));
    EXPECT_FALSE(fs::exists(base));

    // An earlier source stays as it was when its new download fails; no partial file is left.
    dir.write("qa/qat2/source.x12", "earlier");
    Harness failed;
    // One answer is enough: base/qat2 already exists from the write above, so no folder question
    // comes.
    failed.ui.yesNoAnswers = {true};
    failed.system.httpError = "No answer from the server within 30 seconds.";
    EXPECT_FALSE(installExample(failed.services(), base, {2, Variant::Basic}));
    EXPECT_EQ(readFile(base + "/qat2/source.x12"), "earlier");
    // Neither a map nor a leftover partial file sits beside the untouched source.
    EXPECT_EQ(filesUnder(base), (std::vector<std::string>{"qat2", "qat2/source.x12"}));
    EXPECT_EQ(failed.ui.messages(),
              (std::vector<std::string>(2, "The example server could not be reached: No answer from the server within 30 seconds.")));
}

TEST(ExamplesFlow, FolderThatCannotBeCreatedShowsTheSystemError)
{
    TempDir dir;
    // A plain file where the base folder must go makes creating the example folder fail, although
    // both questions are answered yes.
    dir.write("blocker", "a file where the base folder should be");
    Harness h;
    h.ui.yesNoAnswers = {true, true};
    EXPECT_FALSE(installExample(h.services(), dir / "blocker", {3, Variant::Basic}));
    ASSERT_EQ(h.ui.messages().size(), 1u);
    // Only the prefix is checked, since the rest of the text comes from the system's error.
    EXPECT_EQ(h.ui.messages()[0].rfind("DOS error ", 0), 0u);
    // Nothing is downloaded when the folder cannot be made.
    EXPECT_TRUE(h.system.httpRequests.empty());
}

TEST(ExamplesFlow, RunAsksInOrderAndPassesTheRunsTheirParameters)
{
    TempDir dir;
    const std::string base = dir / "qa";
    // An earlier output.csv exists so the test can see the flow removing it before the first run.
    dir.write("qa/qat1/output.csv", "an earlier output");
    Harness h;
    h.ui.strict = true;
    // Three yes answers: view the CSV, convert it back, and view the new X12 file.
    h.ui.yesNoAnswers = {true, true, true};
    ExampleServices s = h.services();
    // Acts like the parser: on the first run only, it checks that the old output is gone and
    // writes a fresh CSV, which is what makes the View CSV question appear afterwards.
    s.runParser = [&](const parser::RunParameters& p) {
        h.runs.push_back(p);
        if (h.runs.size() == 1) {
            EXPECT_FALSE(fs::exists(base + "/qat1/output.csv")) << "the old output goes before the run";
            dir.write("qa/qat1/output.csv", "CLAIMID\r\n");
        }
    };
    selectInstalledExample(s, base, "835 Remittance Basic");
    ASSERT_EQ(h.runs.size(), 2u);
    const parser::RunParameters& first = h.runs[0];
    EXPECT_EQ(first.type, "X12,CSV");
    EXPECT_EQ(first.source, base + "/qat1/source.x12");
    EXPECT_EQ(first.destination, base + "/qat1");
    EXPECT_EQ(first.options, "ow,ho,outfile=" + base + "/qat1/output.csv,map=" + base + "/qat1/qat1a.cfg");
    EXPECT_EQ(first.runMode, 3);
    EXPECT_EQ(first.programLocation, "/work/here");
    EXPECT_EQ(first.startFolder, "/work/here");
    EXPECT_EQ(h.runs[1].type, "CSV,X12");
    EXPECT_EQ(h.runs[1].source, base + "/qat1/output.csv");
    // The second run reads the first run's CSV and writes new835.x12 beside it with the same map.
    EXPECT_EQ(h.runs[1].options, "ow,outfile=" + base + "/qat1/new835.x12,map=" + base + "/qat1/qat1a.cfg,ho")
        << "the CSV was written with its header row";
    EXPECT_EQ(h.ui.questions(),
              (std::vector<std::string>{"View the " + base + "/qat1/output.csv CSV file?",
                                        "Convert the " + base + "/qat1/output.csv CSV file back to an X12 835 file?",
                                        "View the " + base + "/qat1/new835.x12 file?"}));
    EXPECT_EQ(h.ui.titles(),
              (std::vector<std::string>{"View CSV File?", "Convert Back to CSV File?", "View new835.x12 File?"}));
    // Each yes leads to exactly one viewer call with the path that was asked about.
    EXPECT_EQ(h.csvViewed, std::vector<std::string>{base + "/qat1/output.csv"});
    EXPECT_EQ(h.x12Viewed, std::vector<std::string>{base + "/qat1/new835.x12"});
}

TEST(ExamplesFlow, NoOutputSkipsTheCsvQuestionAndNoStopsBeforeConvertingBack)
{
    Harness h;
    h.ui.strict = true;
    h.ui.yesNoAnswers = {false};
    // The base folder does not exist and the parser only records, so no output.csv appears and the
    // View CSV question is skipped; the single no declines the run back, leaving one run.
    selectInstalledExample(h.services(), "/nonexistent/qa", "837D Dental Claims Basic");
    ASSERT_EQ(h.runs.size(), 1u);
    EXPECT_EQ(h.runs[0].options.rfind("ow,ho,outfile=", 0), 0u);
    EXPECT_EQ(h.ui.questions(),
              std::vector<std::string>{"Convert the /nonexistent/qa/qat5/output.csv CSV file back to an X12 837D file?"});
}

// The run back is offered only where it gives the source's claims again: a row per
// service line would come back as a claim per line, and a map without SEGMENT= lines gives
// an empty envelope.
TEST(ExamplesFlow, ConversionBackOfferedOnlyWhereItGivesTheClaimsBack)
{
    TempDir dir;
    // This map has a SEGMENT= line and the next has none; only a Basic variant whose map has
    // SEGMENT= lines offers the run back, and the SL and ML variants never do.
    const std::string segments = dir.write("segments.cfg", "X12TRANSACTIONTYPE=837P\r\nVERSION=5010\r\n"
                                                            "FIELD=CLAIMID,20,CLM,,,1\r\nSEGMENT=1,CLM,CLAIMID\r\n");
    const std::string none = dir.write("none.cfg", "X12TRANSACTIONTYPE=270\r\nVERSION=5010\r\nFIELD=SUBID,20,NM1,IL,2,9\r\n");
    EXPECT_TRUE(offersConversionBack(segments, Variant::Basic));
    EXPECT_FALSE(offersConversionBack(segments, Variant::SingleLine));
    EXPECT_FALSE(offersConversionBack(segments, Variant::MultiLine));
    EXPECT_FALSE(offersConversionBack(none, Variant::Basic));

    Harness h;
    h.ui.strict = true;
    // With the ML variant no question is asked at all: there is no output to view and no run back
    // is offered, so the flow ends after its one run.
    selectInstalledExample(h.services(), "/nonexistent/qa", "837D Dental Claims using the ML option");
    ASSERT_EQ(h.runs.size(), 1u);
    EXPECT_EQ(h.runs[0].options.rfind("ml,ow,ho,outfile=", 0), 0u);
    EXPECT_TRUE(h.ui.questions().empty());
}

TEST(ExamplesFlow, SelectingInTheLeftTreeInstallsThenRunsTheHighlightedInstalledNode)
{
    TempDir dir;
    const std::string base = dir / "qa";
    Harness h;
    h.ui.yesNoAnswers = {true, true, false, false};
    h.system.httpAnswers = {std::string("src"), std::string("map")};
    // The left-tree text names a variant, so its source and map are fetched, and the highlighted
    // installed node, passed separately, is what is then run with set six's Basic options.
    selectAvailableExample(h.services(), base, "270 Eligibility Inquiry Basic", std::string("270 Eligibility Inquiry Basic"));
    ASSERT_EQ(h.runs.size(), 1u);
    EXPECT_EQ(h.runs[0].options, "ow,ho,outfile=" + base + "/qat6/output.csv,map=" + base + "/qat6/qat6a.cfg");

    Harness nothing;
    // A set's own node with nothing highlighted shows no dialog and makes no request.
    selectAvailableExample(nothing.services(), base, "270 Eligibility Inquiry", std::nullopt);
    EXPECT_TRUE(nothing.ui.shown.empty());
    EXPECT_TRUE(nothing.system.httpRequests.empty());
}

TEST(ExamplesFlow, InstalledTreeListsMapsPresentInTableOrder)
{
    TempDir dir;
    // Files are written in an order unlike the result, and qat4 holds a source with no map; the
    // list follows table rows, with Basic before ML inside set three, and a folder without a map
    // adds nothing.
    for (const char* f : {"qa/qat3/qat3c.cfg", "qa/qat3/qat3a.cfg", "qa/qat1/qat1b.cfg", "qa/qat9/qat9a.cfg",
                          "qa/qat4/source.x12"})
        dir.write(f, "x");
    EXPECT_EQ(installedExamples(dir / "qa"),
              (std::vector<std::string>{"835 Remittance using the SL option", "837P Professional Claims Basic",
                                        "837P Professional Claims using the ML option", " Basic"}));
}

TEST(ProjectsFlow, InstallWritesTheDescriptionCommandAndFilesIntoTheChosenBase)
{
    TempDir dir;
    const std::string base = dir / "elsewhere";
    Harness h;
    h.ui.strict = true;
    // Two yes answers: the download question and creating base/project2, under the base passed in
    // rather than a qa folder.
    h.ui.yesNoAnswers = {true, true};
    // cmd.xml is fetched first and its FILE names drive the remaining requests in order;
    // maps/837p.cfg is a name with a subfolder, which is created under project2.
    h.system.httpAnswers = {std::string("<TYPE>X12,CSV</TYPE><SOURCE>claims.x12</SOURCE><DESTINATION>out.csv"
                                        "</DESTINATION><OPTIONS>HO,OW,MAP=maps/837p.cfg</OPTIONS>"
                                        "<FILE>claims.x12</FILE><FILE>maps/837p.cfg</FILE>"),
                            std::string("ISA..."), std::string("MAP...")};
    const ProjectEntry entry{"Claims to CSV", "Professional claims to one CSV file."};
    EXPECT_TRUE(installProject(h.services(), base, 2, entry));
    EXPECT_EQ(h.ui.questions(),
              (std::vector<std::string>{"Would you like to download Claims to CSV?", "Create folder " + base + "/project2 ?"}));
    EXPECT_EQ(h.ui.titles(), (std::vector<std::string>{"Download Project?", "Create folder?"}));
    EXPECT_EQ(h.system.httpRequests,
              (std::vector<std::string>{"http://examples.test/site/project2/cmd.xml",
                                        "http://examples.test/site/project2/claims.x12",
                                        "http://examples.test/site/project2/maps/837p.cfg"}));
    EXPECT_EQ(filesUnder(base), (std::vector<std::string>{"project2", "project2/claims.x12", "project2/cmd.xml",
                                                          "project2/desc.txt", "project2/maps",
                                                          "project2/maps/837p.cfg"}));
    // desc.txt holds the entry's description from the manifest, not anything downloaded.
    EXPECT_EQ(readFile(base + "/project2/desc.txt"), entry.description);
    EXPECT_EQ(installedProjects(base), (std::vector<TreeNode>{{"Project 2", {entry.description}}}));

    // runProject reads back the saved cmd.xml; source, destination and the MAP= value are made
    // absolute under the project folder, while the other options keep their case and order.
    runProject(h.services(), base, 2);
    ASSERT_EQ(h.runs.size(), 1u);
    EXPECT_EQ(h.runs[0].type, "X12,CSV");
    EXPECT_EQ(h.runs[0].source, base + "/project2/claims.x12");
    EXPECT_EQ(h.runs[0].destination, base + "/project2/out.csv");
    EXPECT_EQ(h.runs[0].options, "HO,OW,MAP=" + base + "/project2/maps/837p.cfg");
    EXPECT_EQ(h.runs[0].runMode, 3);
}

TEST(ProjectsFlow, NamesLeavingTheProjectFolderAreRefusedAndNothingIsWrittenForThem)
{
    TempDir dir;
    const std::string base = dir / "qa";
    fs::create_directories(dir / "outside");
    fs::create_directories(base + "/project1");
    // A link inside the project folder pointing outside it; a name going through it must be
    // refused although it has no .. and is not absolute.
    fs::create_directory_symlink(dir / "outside", base + "/project1/link");
    Harness h;
    // One yes suffices because project1 already exists, so no folder question is asked.
    h.ui.yesNoAnswers = {true};
    h.system.httpAnswers = {std::string("<FILE>../evil.sh</FILE><FILE>/etc/evil</FILE><FILE>link/evil</FILE>"
                                        "<FILE>a/../../evil</FILE><FILE>good.x12</FILE>"),
                            std::string("good")};
    // One refused name makes the install return false, yet the allowed file is still fetched and
    // written.
    EXPECT_FALSE(installProject(h.services(), base, 1, {"P", "D"}));
    EXPECT_EQ(h.system.httpRequests.size(), 2u) << "only cmd.xml and the one good file are fetched";
    EXPECT_EQ(readFile(base + "/project1/good.x12"), "good");
    EXPECT_TRUE(fs::is_empty(dir / "outside"));
    EXPECT_FALSE(fs::exists(dir / "evil.sh"));
    const auto messages = h.ui.messages();
    // One message per refused name, each holding that name in double quotes.
    ASSERT_EQ(messages.size(), 4u);
    for (const char* name : {"../evil.sh", "/etc/evil", "link/evil", "a/../../evil"})
        EXPECT_NE(std::find_if(messages.begin(), messages.end(),
                               [&](const std::string& m) {
                                   return m.find(std::string("\"") + name + "\"") != std::string::npos;
                               }),
                  messages.end())
            << name;

    struct Case {
        const char* source;
        const char* destination;
        const char* options;
        const char* refused;
    };
    // Each case puts one bad path in the source, the destination or a path-valued option (OUTFILE,
    // parselog in lower case, MAPPATH); projectRun then returns nothing and shows one message
    // quoting that path.
    const Case cases[] = {
        {"/etc/passwd", "out", "HO", "/etc/passwd"},
        {"in.x12", "../out", "HO", "../out"},
        {"in.x12", "link", "HO", "link"},
        {"in.x12", "out", "HO,OUTFILE=/tmp/x.csv", "/tmp/x.csv"},
        {"in.x12", "out", "ho,parselog=../p.log", "../p.log"},
        {"in.x12", "out", "MAPPATH=/etc", "/etc"},
    };
    for (const Case& c : cases) {
        Harness r;
        const auto run = projectRun(r.services(), base + "/project1",
                                    {"X12,CSV", c.source, c.destination, c.options, {}});
        EXPECT_FALSE(run) << c.refused;
        ASSERT_EQ(r.ui.messages().size(), 1u) << c.refused;
        EXPECT_NE(r.ui.messages()[0].find(std::string("\"") + c.refused + "\""), std::string::npos) << c.refused;
    }
    // The folder itself is a fine destination; an empty source is left to the parser dialog.
    Harness ok;
    const auto run = projectRun(ok.services(), base + "/project1", {"X12,CSV", "", ".", "MAPLOG,MAP=m.cfg", {}});
    ASSERT_TRUE(run);
    EXPECT_EQ(run->source, "");
    // A destination of . resolves to the project folder with a trailing slash, and MAPLOG, which
    // has no value, passes through unchanged.
    EXPECT_EQ(run->destination, base + "/project1/");
    EXPECT_EQ(run->options, "MAPLOG,MAP=" + base + "/project1/m.cfg");
}

TEST(ProjectsFlow, AtMostFourInstalledProjectsAreListed)
{
    TempDir dir;
    for (int k = 1; k <= 5; ++k)
        dir.write("qa/project" + std::to_string(k) + "/cmd.xml", "<TYPE>X12,CSV</TYPE>");
    dir.write("qa/project3/desc.txt", std::string(45, 'd') + " tail");
    fs::remove(dir / "qa/project2/cmd.xml");
    const std::vector<TreeNode> nodes = installedProjects(dir / "qa");
    std::vector<std::string> captions;
    for (const TreeNode& n : nodes)
        captions.push_back(n.text);
    // project2 is skipped for lacking cmd.xml, and project5 is left out although only three are
    // listed, so the limit is on the project number rather than on the count.
    EXPECT_EQ(captions, (std::vector<std::string>{"Project 1", "Project 3", "Project 4"}));
    // The description breaks at its first blank, at index 45, giving the 45 d's and then tail.
    EXPECT_EQ(nodes[1].children, (std::vector<std::string>{std::string(45, 'd'), "tail"}));

    Harness h;
    // Project 5 lies past the listed numbers, so selecting it runs nothing either.
    selectInstalledProject(h.services(), dir / "qa", "Project 5");
    selectInstalledProject(h.services(), dir / "qa", "Project 2"); // no cmd.xml: nothing
    EXPECT_TRUE(h.runs.empty());
}

TEST(BrowseFiles, OnlyAnExistingFileIsViewedAndOnlyTheX12ViewerKeepsTheChoiceOpen)
{
    TempDir dir;
    const std::string file = dir.write("qa/qat1/output.csv", "A\r\n");
    Harness h;
    // Three dialog answers for three calls: an existing file is returned, a path that does not
    // exist gives nothing, and a cancelled dialog gives nothing.
    h.ui.fileAnswers = {file, dir / "missing.x12", std::nullopt};
    EXPECT_EQ(chooseBrowsedFile(h.ui, dir / "qa"), file);
    EXPECT_EQ(chooseBrowsedFile(h.ui, dir / "qa"), std::nullopt);
    EXPECT_EQ(chooseBrowsedFile(h.ui, dir / "qa"), std::nullopt);
    // The dialog opens titled Select File, in the given folder, with the filter *.*.
    EXPECT_EQ(h.ui.shown.at(0).title, "Select File");
    EXPECT_EQ(h.ui.shown.at(0).text, dir / "qa");
    EXPECT_EQ(h.ui.shown.at(0).extra, "*.*");

    const ExampleServices s = h.services();
    // Each choice reaches its own target once: X12Viewer, CsvViewer and Notepad each make one
    // recorded call, Cancel makes none, and only the X12 viewer returns true.
    EXPECT_TRUE(viewFileUsing(s, ViewUsing::X12Viewer, file));
    EXPECT_FALSE(viewFileUsing(s, ViewUsing::CsvViewer, file));
    EXPECT_FALSE(viewFileUsing(s, ViewUsing::Notepad, file));
    EXPECT_FALSE(viewFileUsing(s, ViewUsing::Cancel, file));
    EXPECT_EQ(h.x12Viewed, std::vector<std::string>{file});
    EXPECT_EQ(h.csvViewed, std::vector<std::string>{file});
    EXPECT_EQ(h.system.editorPaths, std::vector<std::string>{file});
}

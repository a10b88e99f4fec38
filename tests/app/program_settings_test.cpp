#include "app/program_settings.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ProgramSettings, DocumentationAddressIsBaseIdInLowerCaseAndHtm)
{
    app::ProgramSettings s;
    s.documentationBase = "http://docs.example/x12/";
    EXPECT_EQ(s.documentationUrl("XT7Q0M52"), "http://docs.example/x12/xt7q0m52.htm");
}

TEST(ProgramSettings, EnvironmentOverridesUnlessBlank)
{
    ::setenv("X12_DOCUMENTATION_BASE", "http://mirror/", 1);
    ::setenv("X12_EXAMPLE_SERVER", "   ", 1);
    const app::ProgramSettings s = app::programSettings();
    EXPECT_EQ(s.documentationBase, "http://mirror/");
    EXPECT_EQ(s.exampleServer, app::kDefaultExampleServer);
    ::unsetenv("X12_DOCUMENTATION_BASE");
    ::unsetenv("X12_EXAMPLE_SERVER");
    EXPECT_EQ(app::programSettings().documentationBase, app::kDefaultDocumentationBase);
}

// An installed program finds its data folder beside its bin folder and, when the example site
// is there, takes the examples from it; the environment still names another server.
TEST(ProgramSettings, InstalledProgramFindsItsDataFolderAndExampleSite)
{
    struct Case {
        const char* what;
        std::vector<std::string> files; // below the prefix
        bool dataFolder;                // share/x12-toolkit is found
        bool siteServer;                // the examples come from the installed site
    };
    const Case cases[] = {
        {"installed with the site", {"bin/x12parser", "share/x12-toolkit/examples/site/manifest.xml"}, true, true},
        {"data folder without the site", {"bin/x12parser", "share/x12-toolkit/examples/claims.x12"}, true, false},
        {"site list missing", {"bin/x12parser", "share/x12-toolkit/examples/site/projects.xml"}, true, false},
        {"a build tree", {"src/x12parser", "examples/site/manifest.xml"}, false, false},
        {"another program's share", {"bin/x12parser", "share/other/examples/site/manifest.xml"}, false, false},
    };
    ::unsetenv("X12_EXAMPLE_SERVER");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir prefix;
        for (const std::string& f : c.files)
            prefix.write(f, "x");
        const std::string program = prefix / c.files.front();
        const std::string data = prefix / "share/x12-toolkit";
        EXPECT_EQ(app::installedDataFolder(program), c.dataFolder ? data : std::string());
        EXPECT_EQ(app::programSettings(program).exampleServer,
                  c.siteServer ? "file://" + data + "/examples/site/" : std::string(app::kDefaultExampleServer));
        ::setenv("X12_EXAMPLE_SERVER", "http://127.0.0.1:8000/", 1);
        EXPECT_EQ(app::programSettings(program).exampleServer, "http://127.0.0.1:8000/");
        ::unsetenv("X12_EXAMPLE_SERVER");
    }
    // A program named relative to the current folder and a name that is no file at all.
    testing_support::TempDir prefix(true);
    prefix.write("bin/x12parser", "x");
    prefix.write("share/x12-toolkit/examples/site/manifest.xml", "x");
    EXPECT_EQ(app::installedDataFolder("bin/x12parser"),
              std::filesystem::current_path().string() + "/share/x12-toolkit");
    EXPECT_EQ(app::installedDataFolder(""), "");
    // The running test program lives in a build tree: nothing installed is taken.
    EXPECT_EQ(app::programSettings().exampleServer, app::kDefaultExampleServer);
}

TEST(ProgramSettings, InformationAndClosingTexts)
{
    EXPECT_EQ(app::modelCode("XT7Q0M52"), "0M52");
    EXPECT_EQ(app::informationLines("XT7Q0M52", " 1.22C-01", " 1.23B-22", "/home/u", "/data"),
              (std::vector<std::string>{"     Model: XT7Q0M52", "   Version: 1.22C-01", "Subversion: 1.23B-22",
                                        "Base Directory : /home/u", "Data Directory : /data",
                                        " X12 Directory : "}));
    EXPECT_EQ(app::closingScreenTitle("XT7Q0M52"), "Model 0M52 " + app::productTitle());
    EXPECT_EQ(app::closingScreenLines("XT7Q0M52", " 1.22C-01"),
              (std::vector<std::string>{"Model : XT7Q0M52", "Version: 1.22C-01"}));
    EXPECT_NE(app::restingNotice(2031).find("2031"), std::string::npos);
}

} // namespace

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
    EXPECT_EQ(s.exampleServer, "file://" X12_SOURCE_DIR "/examples/site/");
    ::unsetenv("X12_DOCUMENTATION_BASE");
    ::unsetenv("X12_EXAMPLE_SERVER");
    EXPECT_EQ(app::programSettings().documentationBase, "");
}

// Out of the box nothing reaches another machine: the examples come from the site shipped
// with the program and the documentation is its README, both as file: addresses (the build
// tree's, here). A server is used only when one is configured.
TEST(ProgramSettings, DefaultsAreTheShippedExamplesAndDocumentation)
{
    ::unsetenv("X12_DOCUMENTATION_BASE");
    ::unsetenv("X12_EXAMPLE_SERVER");
    testing_support::TempDir dir;
    app::ProgramSettings s = app::programSettings(dir.path());
    EXPECT_EQ(s.exampleServer, "file://" X12_SOURCE_DIR "/examples/site/");
    EXPECT_EQ(s.documentationUrl("XT7Q0M52"), "file://" X12_SOURCE_DIR "/README.md");
    EXPECT_EQ(s.exampleServer.find("http"), std::string::npos);

    dir.write("qz.ini", "[X12EXAMPLES]\r\nServer=http://examples.example/site/\r\n"
                        "Documentation=http://docs.example/\r\n");
    s = app::programSettings(dir.path());
    EXPECT_EQ(s.exampleServer, "http://examples.example/site/");
    EXPECT_EQ(s.documentationUrl("XT7Q0M52"), "http://docs.example/xt7q0m52.htm");
    ::setenv("X12_EXAMPLE_SERVER", "http://127.0.0.1:8000/", 1);
    EXPECT_EQ(app::programSettings(dir.path()).exampleServer, "http://127.0.0.1:8000/") << "the environment first";
    ::unsetenv("X12_EXAMPLE_SERVER");

    // Beside the program first, then the install prefix's share folder.
    dir.write("prefix/bin/x12parser", "");
    dir.write("prefix/share/x12-toolkit/examples/site/manifest.xml", "");
    EXPECT_EQ(app::shippedPath("examples/site", dir / "prefix/bin"), dir / "prefix/share/x12-toolkit/examples/site");
    dir.write("prefix/bin/examples/site/manifest.xml", "");
    EXPECT_EQ(app::shippedPath("examples/site", dir / "prefix/bin"), dir / "prefix/bin/examples/site");
    EXPECT_EQ(app::shippedPath("no/such/file", dir / "prefix/bin"), "");
    EXPECT_EQ(app::fileUrl("/a b/site", true), "file:///a%20b/site/");
}

// An installed program finds its data folder beside its bin folder, and the example site in it.
TEST(ProgramSettings, InstalledProgramFindsItsDataFolderAndExampleSite)
{
    struct Case {
        const char* what;
        std::vector<std::string> files; // below the prefix
        bool dataFolder;                // share/x12-toolkit is found
        bool site;                      // the installed site is the one taken
    };
    const Case cases[] = {
        {"installed with the site", {"bin/x12parser", "share/x12-toolkit/examples/site/manifest.xml"}, true, true},
        {"data folder without the site", {"bin/x12parser", "share/x12-toolkit/examples/claims.x12"}, true, false},
        {"another program's share", {"bin/x12parser", "share/other/examples/site/manifest.xml"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir prefix;
        for (const std::string& f : c.files)
            prefix.write(f, "x");
        const std::string program = prefix / c.files.front();
        const std::string data = prefix / "share/x12-toolkit";
        EXPECT_EQ(app::installedDataFolder(program), c.dataFolder ? data : std::string());
        const std::string site = app::shippedPath("examples/site", prefix / "bin");
        if (c.site)
            EXPECT_EQ(site, data + "/examples/site");
        else
            EXPECT_NE(site.rfind(prefix.path(), 0), 0u) << site;
    }
    // A program named relative to the current folder and a name that is no file at all.
    testing_support::TempDir prefix(true);
    prefix.write("bin/x12parser", "x");
    prefix.write("share/x12-toolkit/examples/site/manifest.xml", "x");
    EXPECT_EQ(app::installedDataFolder("bin/x12parser"),
              std::filesystem::current_path().string() + "/share/x12-toolkit");
    EXPECT_EQ(app::installedDataFolder(""), "");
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

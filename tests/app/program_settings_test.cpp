#include "app/program_settings.h"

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

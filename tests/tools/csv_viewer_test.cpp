#include "tools/csv_grid.h"
#include "tools/csv_viewer.h"
#include "tools/log_view.h"

#include "support/fake_ui.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace tools;

namespace {

std::vector<std::string> cellsOf(const CsvViewer& v, std::size_t columns)
{
    std::vector<std::string> out;
    for (std::size_t j = 1; j <= columns; ++j)
        out.emplace_back(v.cells().cell(j));
    return out;
}

} // namespace

TEST(CsvGrid, CountsColumnsByTheFirstLineAndRowsByCarriageReturns)
{
    CsvGrid g;
    g.openBytes("A,B,C\r\n1,2,3\r\n");
    EXPECT_EQ(g.columns(), 3u);
    EXPECT_EQ(g.rows(), 3u);
    CsvViewer v(g);
    v.next();
    EXPECT_EQ(cellsOf(v, 3), (std::vector<std::string>{"1", "2", "3"}));
    v.highlight(2);
    EXPECT_EQ(v.headerLine(), "B");
    EXPECT_EQ(v.cellReference(), "Column=B Row=2");
    v.next();
    EXPECT_EQ(cellsOf(v, 3), (std::vector<std::string>{"", "", ""})) << "the row after the last CR is empty";
    EXPECT_EQ(v.totalColumnsLabel(), "Total Columns = 3");
    EXPECT_EQ(v.totalRecordsLabel(), "Total Records = 3");
    EXPECT_EQ(v.status(), "");
}

TEST(CsvGrid, ShortAndLongLinesPutTheirLastFieldInTheLastColumn)
{
    CsvGrid g;
    g.openBytes("A,B,C\r\nx,y\r\na,b,c,d,e\rq,\"r,s\"\r\nafter the last CR");
    ASSERT_EQ(g.rows(), 5u);
    EXPECT_EQ(g.row(2).cell(1), "x");
    EXPECT_EQ(g.row(2).cell(2), "");
    EXPECT_EQ(g.row(2).cell(3), "y");
    EXPECT_EQ(g.row(3).cell(1), "a");
    EXPECT_EQ(g.row(3).cell(2), "b");
    EXPECT_EQ(g.row(3).cell(3), "e") << "the extra fields are dropped";
    EXPECT_EQ(g.row(4).cell(1), "q");
    EXPECT_EQ(g.row(4).cell(2), "\"r");
    EXPECT_EQ(g.row(4).cell(3), "s\"") << "fields are not unquoted";
    EXPECT_EQ(g.row(5).cell(1), "");
    EXPECT_EQ(g.row(5).cell(4), "");
    EXPECT_EQ(g.longLines(), 1u);
    CsvViewer v(g);
    EXPECT_EQ(v.status(), "1 line has more fields than the first line; their extra fields are not shown.");
}

TEST(CsvViewer, MovesWithinTheRecordsAndTogglesTheHeader)
{
    CsvGrid g;
    g.openBytes("NAME,AMT\r\nDOE,1\r\nROE,2\r\n");
    CsvViewer v(g);
    EXPECT_EQ(v.currentRecordLabel(), "Current Record = 1");
    EXPECT_EQ(v.currentColumnLabel(), "Current Column = ");
    EXPECT_EQ(v.cellReference(), "Column/Row");
    v.previous();
    EXPECT_EQ(v.record(), 1u) << "\"<\" on record 1 stays";
    v.goTo(0);
    EXPECT_EQ(v.record(), 1u);
    v.goTo(99);
    EXPECT_EQ(v.record(), 4u);
    v.next();
    EXPECT_EQ(v.record(), 4u);
    v.goTo(-5);
    EXPECT_EQ(v.record(), 1u);
    v.goTo(3);
    EXPECT_EQ(cellsOf(v, 2), (std::vector<std::string>{"ROE", "2"}));
    v.highlight(1);
    EXPECT_EQ(v.currentColumnLabel(), "Current Column = 1");
    EXPECT_EQ(v.headerLine(), "NAME");
    v.toggleHeader();
    EXPECT_EQ(v.headerLine(), "Header Display Off");
    v.toggleHeader();
    EXPECT_EQ(v.headerLine(), "NAME");
}

TEST(CsvViewer, ColumnLetters)
{
    const std::pair<std::size_t, const char*> cases[] = {{1, "A"},   {26, "Z"},   {27, "AA"}, {28, "AB"},
                                                         {52, "AZ"}, {53, "BA"},  {702, "ZZ"}, {703, "AAA"}};
    for (const auto& [j, letters] : cases)
        EXPECT_EQ(columnLetters(j), letters) << j;
}

TEST(CsvViewer, BadFilesOpenWithoutHarm)
{
    CsvGrid wide;
    std::string line;
    for (int i = 0; i < 100000; ++i)
        line += "c" + std::to_string(i) + ",";
    line += "end\r\n";
    wide.openBytes(line);
    EXPECT_EQ(wide.columns(), 100001u);
    EXPECT_EQ(wide.row(1).cell(100001), "end");
    EXPECT_EQ(wide.row(1).cell(50000), "c49999");

    CsvGrid noEnd;
    noEnd.openBytes("a,b,c\nd,e,f\n");
    EXPECT_EQ(noEnd.rows(), 1u);
    EXPECT_EQ(noEnd.columns(), 5u);
    EXPECT_EQ(CsvViewer(noEnd).status(), "This file has no carriage return: no record of it is shown.");

    CsvGrid empty;
    empty.openBytes("");
    EXPECT_EQ(empty.columns(), 1u);
    EXPECT_EQ(empty.rows(), 1u);
    EXPECT_EQ(empty.row(1).cell(1), "");

    testing_support::TempDir dir;
    CsvGrid folder;
    EXPECT_FALSE(folder.open(dir.path()));
    const std::string path = dir.write("out.csv", "A,B\r\n1,2\r\n");
    CsvGrid file;
    ASSERT_TRUE(file.open(path));
    EXPECT_EQ(file.row(2).cell(2), "2");
}

TEST(CsvViewer, FileChoiceEndsQuietlyWithoutAFile)
{
    testing_support::TempDir dir;
    const std::string path = dir.write("a.csv", "A\r\n");
    x12test::FakeUi ui;
    EXPECT_EQ(chooseCsvFile(ui, path, "/start"), path);
    EXPECT_TRUE(ui.shown.empty());
    ui.fileAnswers = {std::nullopt, dir / "missing.csv", path};
    EXPECT_EQ(chooseCsvFile(ui, "", "/start"), std::nullopt);
    EXPECT_EQ(chooseCsvFile(ui, dir / "nope.csv", "/start"), std::nullopt);
    EXPECT_EQ(chooseCsvFile(ui, "", "/start"), path);
    ASSERT_EQ(ui.shown.size(), 3u);
    EXPECT_EQ(ui.shown[0].title, "Select a CSV file");
    EXPECT_EQ(ui.shown[0].text, "/start");
    EXPECT_EQ(ui.shown[0].extra, "*.*");
    EXPECT_TRUE(ui.messages().empty());
}

TEST(LogView, OpensExistingLogsInTheEditorAndSaysWhenOneIsMissing)
{
    testing_support::TempDir dir;
    dir.write("parse.log", "log\r\n");
    x12test::FakeUi ui;
    x12test::FakeSystem system;
    EXPECT_TRUE(viewLog("parse.log", dir.path(), ui, system));
    EXPECT_EQ(system.editorPaths, std::vector<std::string>{dir / "parse.log"});
    EXPECT_FALSE(viewLog("qzmap.log", dir.path(), ui, system));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{dir / "qzmap.log" + " does not exist yet."});
    system.startsSucceed = false;
    EXPECT_FALSE(viewLog("parse.log", dir.path(), ui, system));
    EXPECT_EQ(ui.messages().back(), "No text editor could be started for " + (dir / "parse.log"));
}

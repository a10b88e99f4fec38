// The Mapping Tool's panels without widgets: file list, review rows, field explanation.

#include "mapping/mapping_tool.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

// explainRow turns one FIELD= map line into labelled lines, each ended by LF then CR; the cases
// below show which positions get a line.
TEST(MappingToolPanels, ExplainsOnlyTheGivenPositions)
{
    // The blank qualifier and qualifier-position entries drop their two lines, while Width and
    // Element Position appear in the next case even when empty.
    EXPECT_EQ(mapping::explainRow("FIELD=CLAIMID,16,CLP,,,1"),
              "Field Name \n\r  CLAIMID\n\rWidth : 16\n\rSegment Type : CLP\n\rElement Position : 1\n\r");
    // Leading blanks and a lower-case key still count as a FIELD line; the absent positions after
    // the segment print their labels with nothing after them.
    EXPECT_EQ(mapping::explainRow("  field=X,,NM1"),
              "Field Name \n\r  X\n\rWidth : \n\rSegment Type : NM1\n\rElement Position : \n\r");
    // All nineteen positions are filled here, so every label appears, in map order from the field
    // name to the toggle-off field.
    const std::string all = mapping::explainRow(
        "FIELD=SUBADDR1,30,N3,Q,2,1,3,SUBID,4,2,5,Address,7,8,fn.txt,NM1,IL,2,PAYERID");
    EXPECT_EQ(all, "Field Name \n\r  SUBADDR1\n\rWidth : 30\n\rSegment Type : N3\n\rQualifier : Q\n\r"
                   "Qulifier Position : 2\n\rElement Position : 1\n\rSub Element Position:3\n\r"
                   "Conditional Field\n\r  SUBID\n\rOccurence:4\n\rLevel:2\n\rService Line : 5\n\r"
                   "Description\n\rAddress\n\rData Starting Position :7\n\rLength of Data:8\n\r"
                   "Function \n\r  fn.txt\n\rPrevious Segment :NM1\n\rSegment Qualifier :IL\n\r"
                   "Qualifier Position :2\n\rToggle Off Field :PAYERID\n\r");
    // A KEYFIELD line, a line starting with asterisks and an empty line all explain to nothing.
    EXPECT_EQ(mapping::explainRow("KEYFIELD=CLP"), "");
    EXPECT_EQ(mapping::explainRow("*** FIELD"), "");
    EXPECT_EQ(mapping::explainRow(""), "");
}

// reviewRows ends a row at CR LF, at a lone CR or at a lone LF; a last line without an end is
// still a row, but an end at the very end adds no empty row.
TEST(MappingToolPanels, RowsEndAtCarriageReturns)
{
    EXPECT_EQ(mapping::reviewRows("A\r\nB\rC"), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(mapping::reviewRows("A\nB\r"), (std::vector<std::string>{"A", "B"}));
    // An empty line between two line ends is kept as an empty row.
    EXPECT_EQ(mapping::reviewRows("A\r\n\r\nB"), (std::vector<std::string>{"A", "", "B"}));
    EXPECT_TRUE(mapping::reviewRows("").empty());
}

// mapFilesIn returns the bare names of regular files whose extension is .cfg in any letter case;
// the .txt file, the .cfg.bak file and the folder named d.cfg are left out.
TEST(MappingToolPanels, ListsMapFilesOnly)
{
    testing_support::TempDir dir;
    const std::string f = dir.path();
    std::ofstream(f + "/a.cfg") << "x";
    std::ofstream(f + "/b.cfg") << "x";
    std::ofstream(f + "/C.CFG") << "x";
    std::ofstream(f + "/c.txt") << "x";
    std::ofstream(f + "/e.cfg.bak") << "x";
    std::filesystem::create_directory(f + "/d.cfg");
    std::vector<std::string> names = mapping::mapFilesIn(f);
    // Sorting makes the check independent of the order mapFilesIn returns; byte order puts "C.CFG"
    // before the lower-case names.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"C.CFG", "a.cfg", "b.cfg"}));
}

/*
 * Produces the texts for --help and --version. The help text is a fixed block with the list of
 * views spliced in from the viewer's registry, so a newly registered view appears in the VIEW
 * section without editing the text.
 */
#include "app/usage.h"

#include "base/version.h"
#include "viewer/view_registry.h"

namespace app {

namespace {

// Joins each registration as "name: summary", one per line. Lines after the first begin with ten
// spaces so they line up under the first, which follows the ten-character "VIEW      " label. Two
// registrations a/x and b/y give "a: x\n          b: y"; an empty registry gives an empty string.
std::string viewList()
{
    std::string names;
    for (const viewer::ViewRegistration& v : viewer::viewRegistry())
        names += (names.empty() ? "" : "\n          ") + std::string(v.name) + ": " + std::string(v.summary);
    return names;
}

} // namespace

// The help text is two raw strings joined around viewList(). The second raw string continues the
// VIEW entry right after the list. Because the label columns are aligned by hand, changing their
// width also means changing the ten spaces in viewList.
std::string usageText()
{
    // The raw string keeps the layout exactly as typed, leading spaces and line breaks included.
    return std::string(R"(Usage:
  x12parser TYPE SOURCE DESTINATION [OPTIONS]   convert unattended and end
  x12parser [FOLDER]                            open the main window (FOLDER: where dialogs start)
  x12parser --window TYPE SOURCE DESTINATION [OPTIONS]
                                                convert with the window and its progress meter shown
  x12parser --view FILE                         open FILE in the X12 Viewer
  x12parser --print VIEW FILE [ITEM] [--batch K] [--set K] [--ini SETTINGS]
                                                write a view's lines to stdout, as "Send to: File" writes them
  x12parser --print-segments FILE               the same as --print segments FILE
  x12parser --report text|html|rtf|pdf FILE OUT [--batch K] [--set K]
                                                write the set's formatted report to OUT (not opened)
  x12parser --info FILE                         counts, totals, control characters and structure of FILE
  x12parser --compare BASE OTHER                the differences of OTHER from BASE, segment by segment;
                                                exit status 0 when the files are the same, 1 when they differ,
                                                2 when a file cannot be read
  x12parser --deidentify FILE [OUT] [--force]   a copy with names, numbers and addresses masked
                                                (OUT: DI_ + the file's name; --force replaces OUT);
                                                a file that is no X12 interchange is refused
  x12parser --validate FILE [--999 OUT] [--ta1 OUT] [--format text|csv|json]
                                                check FILE against its implementation guides: one line
                                                per finding, the summary on stderr; --999 writes the
                                                999 (997 for 4010), --ta1 a TA1 per interchange
                                                (exit 0 every set accepted, 1 otherwise, 2 unreadable)
  x12parser --json FILE                         the interchanges of FILE as one JSON document on stdout:
                                                groups, sets, HL loops, segments, elements, components
  x12parser --json-lines FILE                   the same, one set a line (JSON Lines), in bounded memory
  x12parser --help | --version

TYPE      X12,CSV  X12,XML  X12,JSON  CSV,X12  XML,X12  JSON,X12 (any case)
          JSON: JSON Lines, one record an object, keys the map's field names, values
          strings as the CSV columns hold them; JSON,X12 reads the same objects
SOURCE    a file, or a folder whose X12 files are all converted; - reads standard input
DESTINATION
          a folder for the outputs, or the output file of a single-file run;
          - writes standard output (the parse log still goes to its file)
OPTIONS   comma-separated tokens, no blanks in front of a token:
  MAP=file          map of the run (switches off version detection)
  MAPPATH=folder    folder searched for the detected map
  DEFAULTMAPPATH=folder  folder put in front of the chosen map name
  OUTFILE=file      one output file for every source file (- : standard output)
  PARSELOG=file     name of the parse log (default parse.log; - : standard error)
  HO   CSV header row          MF   merge into existing output
  OW   overwrite without asking RE   keep the source extension
  CE   output extension csv/xml/json  DS   delete source after conversion
  RPMN prefix output with map name
  SL   one row per service line ML   expand service-line fields, one row per line
  CR   CR/LF after generated segments
  MAPLOG write qzmap.log       DEBUG write debug.log
  ERR  accepted, no effect
  VALIDATE check X12 sources against their guides first; findings go to the parse log
           and every set is converted all the same

VIEW      )" + viewList() + R"(
          A file with one interchange and several sets is seen merged; --batch K takes
          interchange K, --set K transaction set K (of that interchange); ITEM is the
          view's item K (a claim, a set).

Exit status: 0 when every source file was converted, 1 otherwise; parse.log says why.
A reader of standard output that goes away (head, a closed pipe) ends the run with 1, quietly.
Examples:
  x12parser X12,CSV claims.x12 out MAP=837p.cfg,HO
  zcat day.x12.gz | x12parser X12,JSON - - MAP=837p.cfg,PARSELOG=- 2>day.log | jq .CLAIMID
)");
}

// Produces three lines: the name and program id separated by a space, then "Version:" and
// "Subversion:" with no space after the colon. With name N, id I, version 5 and subversion 2, it
// gives "N I\nVersion:5\nSubversion:2\n".
std::string versionText()
{
    return std::string(base::kProgramName) + " " + base::kProgramId + "\nVersion:" + base::kVersion +
           "\nSubversion:" + base::kSubVersion + "\n";
}

} // namespace app

#pragma once
// Printed pages as the core builds them: text placed at (line, column) on a fixed-pitch page.
// The Qt layer renders a document; tests look at the placements.

#include <string>
#include <vector>

namespace print {

enum class Orientation { Portrait, Landscape };

// Line text, and the two smaller header sizes.
enum class FontClass { Line, Header, Small };

struct Placement {
    int line = 0;
    int column = 0;
    std::string text;
    FontClass font = FontClass::Line;
};

struct Page {
    std::vector<Placement> items;
    // The text at a line, placements joined in column order with blanks between; for tests
    // and for the plain-text rendering.
    std::string textAt(int line) const;
};

struct PageDocument {
    std::string previewTitle;
    Orientation orientation = Orientation::Portrait;
    std::vector<Page> pages;
    // A report may keep the portrait grid on landscape paper (the 864 report); 0 = by orientation.
    int gridLines = 0;
    int gridColumns = 0;

    // 66 x 80 portrait, 92 x 120 landscape: the pitches are the page's height and width
    // (11 by 8 inches) divided by these.
    int linesPerPage() const { return gridLines ? gridLines : orientation == Orientation::Portrait ? 66 : 92; }
    int columnsPerPage() const { return gridColumns ? gridColumns : orientation == Orientation::Portrait ? 80 : 120; }
};

// The time and date printed in page headers.
struct PrintStamp {
    std::string time; // HH:MM:SS
    std::string date; // in the display date format
};
PrintStamp currentStamp();

// The page header of the data sheets and generic prints; the body starts at line 5. In
// landscape the page number, time and date stand as far from the right edge as in portrait.
void addPageHeader(Page& page, Orientation o, const std::string& title, int pageNumber, const PrintStamp& stamp);

// The generic print of a list of lines: 52 body lines a page in portrait, 42 in landscape,
// "Continued." at the foot of full pages, and "End of <title>." when wanted.
PageDocument linesDocument(const std::string& title, const std::vector<std::string>& lines, Orientation o,
                           bool endMark, const PrintStamp& stamp);

// The data sheets (remittance, EOB, acknowledgement): each item (a claim, a set) starts on a
// new page with the page header; body lines run from line 5 to line 64 (46 in landscape), past
// which "Continued." is printed at line 59, column 60 and a new page follows; each item ends
// with "End of <title>." at line 59, column 36. A mark that would land on body text goes on the
// line below the page's last body line.
PageDocument dataSheetDocument(const std::string& title, const std::vector<std::vector<std::string>>& items,
                               Orientation o, const PrintStamp& stamp);

// Whether a list holds nothing to print: no lines, or one blank line.
bool nothingToPrint(const std::vector<std::string>& lines);

// What starts a piece of a line that did not fit: the reader sees the line goes on.
inline constexpr char kWrapMark = '+';

// A line cut into pieces of at most width characters, every character kept: the first piece
// as it starts, each further one after `indent` (its last character the wrap mark) so the
// pieces line up. A line that fits is its own single piece.
std::vector<std::string> wrapLine(const std::string& text, std::size_t width, const std::string& indent);

// A text of at most width characters: a long one keeps its beginning and its end (where a
// path keeps its file name) with "..." between them.
std::string shortenMiddle(const std::string& text, std::size_t width);

// The document with every character inside its page: a text that runs past the right edge,
// or into the next text on its line, goes on over as many rows as it needs at its column,
// and what stood below it on the page moves down; whatever is pushed past the page's last
// line goes onto a page of its own after it, under the same header (lines 0 to 4). A
// document that already fits is returned unchanged.
PageDocument fitToPage(PageDocument document);

// Whether every placement of the document lies inside its page's lines and columns and no
// two placements on a line run into each other; the first one that does not, described.
std::string placementOutsidePage(const PageDocument& document);

} // namespace print

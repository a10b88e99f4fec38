/*
 * Sends a list of lines where the "Send to:" chooser points. A printer gets a previewed page
 * document, a file gets text through a save dialog, and the clipboard gets text directly. The file
 * and clipboard both receive the lines joined with CR LF.
 */
#include "print/print_lines.h"

#include "base/file_io.h"
#include "platform/system.h"
#include "platform/ui.h"

namespace print {

std::string joinLines(const std::vector<std::string>& lines)
{
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // CR LF goes between lines, not after the last; an empty list gives an empty string.
        if (i)
            out += "\r\n";
        out += lines[i];
    }
    return out;
}

bool writeTextFile(platform::Ui& ui, const std::string& path, std::string_view text)
{
    const base::FileError error = base::writeTextFile(std::string(text), path, base::WriteMode::Create);
    // Any error text is shown in an Information message, and the write then counts as failed.
    if (!error.empty())
        ui.message("Information", path + " could not be written: " + error);
    return error.empty();
}

bool sendToFileOrClipboard(PrintContext& ctx, Destination d, const std::vector<std::string>& lines)
{
    if (d == Destination::Clipboard) {
        ctx.system.setClipboardText(joinLines(lines));
        return true;
    }
    // Printer and Cancel are not handled here and write nothing.
    if (d != Destination::File)
        return false;
    auto name = ctx.ui.saveFile("Destination File", ctx.folder, "Text files (*.txt);;All files (*)", "x12data.txt");
    // A cancelled dialog and an empty name both count as nothing written.
    if (!name || name->empty())
        return false;
    return writeTextFile(ctx.ui, *name, joinLines(lines));
}

Destination printLines(PrintContext& ctx, const std::string& title, const std::vector<std::string>& lines,
                       Orientation o, bool endMark)
{
    const Destination d = ctx.screens.sendTo();
    // The chooser is shown before the blank check, so an empty list still asks for a destination
    // and then returns Cancel.
    if (d == Destination::Cancel || nothingToPrint(lines))
        return Destination::Cancel;
    if (d == Destination::Printer) {
        if (!ctx.screens.printerReady())
            return Destination::Cancel;
        ctx.screens.showWait("Printing " + title + " ....", 2);
        // preview fits the document to its pages before showing it.
        ctx.screens.preview(linesDocument(title, lines, o, endMark, ctx.stamp));
        return d;
    }
    return sendToFileOrClipboard(ctx, d, lines) ? d : Destination::Cancel;
}

} // namespace print

/*
 * Sends the claims' data sheets where the user chooses: the printer gets a paged document after a
 * readiness check, while a file or the clipboard gets every claim's lines run together.
 */
#include "sets/remittance/remit_print.h"

namespace sets {

print::Destination printDataSheet(print::PrintContext& ctx, const std::string& title,
                                  const std::vector<std::vector<std::string>>& claims, print::Orientation o)
{
    const print::Destination d = ctx.screens.sendTo();
    // An empty claim list cancels only after the destination has been asked for.
    if (d == print::Destination::Cancel || claims.empty())
        return print::Destination::Cancel;
    if (d == print::Destination::Printer) {
        if (!ctx.screens.printerReady())
            return print::Destination::Cancel;
        ctx.screens.showWait("Printing " + title + " ....", 2);
        ctx.screens.preview(print::dataSheetDocument(title, claims, o, ctx.stamp));
        return d;
    }
    std::vector<std::string> lines;
    for (const std::vector<std::string>& claim : claims)
        lines.insert(lines.end(), claim.begin(), claim.end());
    // A failed file or clipboard send reports Cancel instead of the destination.
    return print::sendToFileOrClipboard(ctx, d, lines) ? d : print::Destination::Cancel;
}

} // namespace sets

#pragma once
// Printing the remittance's data sheets: "Print All" (every claim's detail) and "EOB All"
// (every claim's explanation of benefits), each claim on pages of its own.

#include "print/print_lines.h"

#include <string>
#include <vector>

namespace sets {

// Asks "Send to:"; the printer gets the data sheet (each claim from a new page), a file or the
// clipboard the claims' lines one after the other. Returns where they went.
print::Destination printDataSheet(print::PrintContext& ctx, const std::string& title,
                                  const std::vector<std::vector<std::string>>& claims, print::Orientation o);

} // namespace sets

#pragma once
// "Browse Files" of the examples and projects windows: a file of the base folder chosen and
// opened with the viewer the person picks in "View File Using".

#include "tools/example_download.h"

#include <optional>
#include <string>

namespace tools {

// The "Select File" chooser (every file, starting in the base folder); nothing unless an
// existing file was chosen.
std::optional<std::string> chooseBrowsedFile(platform::Ui& ui, const std::string& base);

// The buttons of "View File Using".
enum class ViewUsing { X12Viewer, CsvViewer, Notepad, Cancel };

// Opens the file as the button says; true when "View File Using" stays open (only the X12
// Viewer leaves it open, so the same file can be looked at again).
bool viewFileUsing(const ExampleServices& s, ViewUsing choice, const std::string& path);

} // namespace tools

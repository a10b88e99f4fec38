#pragma once
// The tools the main window reaches. Each is a hook that stays empty until its tool
// exists; the window shows the menu item or button of an empty hook disabled.

#include "platform/system.h"
#include "platform/ui.h"

#include <functional>
#include <string>

class QWidget;

namespace appui {

// What every tool receives from the shell.
struct ToolContext {
    std::string programId;
    std::string programLocation; // empty when there is none
    std::string startFolder;
    platform::Ui* ui = nullptr;
    platform::System* system = nullptr;
    QWidget* parent = nullptr;
};

struct Tools {
    using Tool = std::function<void(const ToolContext&)>;
    using FileTool = std::function<void(const ToolContext&, const std::string& path)>;

    FileTool viewer;    // the X12 Viewer on a chosen file
    Tool csvViewer;     // asks for its own file, starting in the program location
    FileTool xmlViewer; // shows a chosen XML file under the caption "XML Viewer"
    Tool mappingTool;
    Tool fileInformation;
    Tool fileCompare;
    Tool deIdentifier;
    Tool examples;
    Tool projects;
    Tool dataDictionary;
};

// The tools built so far.
Tools availableTools();

} // namespace appui

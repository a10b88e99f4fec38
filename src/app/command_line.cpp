#include "app/command_line.h"

#include <filesystem>

namespace app {

bool isBatchType(const std::string& p)
{
    std::string up = p.substr(0, 7);
    for (char& c : up)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return up == "X12,CSV" || up == "X12,XML" || up == "CSV,X12" || up == "XML,X12";
}

Startup interpretCommandLine(const std::vector<std::string>& positional, const std::string& startFolder)
{
    Startup s;
    s.startFolder = startFolder;
    const std::string blanks(255, ' ');
    const bool hasSource = positional.size() > 1;
    s.type = positional.size() > 0 ? positional[0] : std::string();
    s.source = hasSource ? positional[1] : blanks;
    s.destination = positional.size() > 2 ? positional[2] : blanks;
    s.options = positional.size() > 3 ? positional[3] : std::string();

    std::error_code ec;
    if (positional.empty()) {
        s.programLocation = startFolder;
        s.hasProgramLocation = true;
    } else if (!hasSource && !s.type.empty() && std::filesystem::is_directory(s.type, ec)) {
        s.programLocation = s.type;
        s.hasProgramLocation = true;
        s.type.clear();
    }
    s.batch = isBatchType(s.type);
    return s;
}

} // namespace app

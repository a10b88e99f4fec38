#pragma once
// The map log ("qzmap.log"): what a map load found, line by line.

#include "parser/map_file.h"

#include <string>

namespace parser {

struct MapLogContext {
    std::string programId;
    std::string date;
    std::string time;
    std::string operatingSystem;
    std::string compilerVersion;
};

std::string mapLogText(const MapFile& map, const MapLogContext& context);

} // namespace parser

#pragma once
// A default-map service that has no maps: records every name looked for or created and
// answers a creation with a set path.

#include "parser/options.h"

#include <string>
#include <vector>

namespace x12test {

class RecordingMaps : public parser::DefaultMapService {
public:
    std::vector<std::string> asked; // "find NAME" and "create NAME", in order
    std::string createAnswer;

    std::string find(const std::string& name) override
    {
        asked.push_back("find " + name);
        return {};
    }
    std::string create(const std::string& name) override
    {
        asked.push_back("create " + name);
        return createAnswer;
    }
};

} // namespace x12test

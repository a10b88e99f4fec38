#pragma once
// The default-map service the parser asks when the map it looks for is missing.

#include "mapping/map_names.h"
#include "parser/options.h"
#include "platform/ui.h"

#include <string>

namespace mapping {

// The map-name table entry a requested name stands for: the first candidate (5010 column,
// then 4010, the kinds with default maps in catalogue order) whose first ten characters
// equal those of the request.
struct DefaultMapCandidate {
    int kind = 0; // the Mapping Tool's number of the kind; 0: no candidate
    MapVersion version = MapVersion::None;
    std::string name;
};
DefaultMapCandidate defaultMapCandidate(const std::string& requested);

// The map text default creation writes: every optional group, ten service lines,
// single repeated segments, no provider adjustments, no banner.
std::string defaultMapText(int kind, MapVersion version);

// Finds (mode 1) or creates (mode 2) default maps in one folder (empty: the current one), or
// in the folder the requested name carries.
class DefaultMaps : public parser::DefaultMapService {
public:
    explicit DefaultMaps(platform::Ui* ui = nullptr, std::string folder = {});
    std::string find(const std::string& name) override;
    std::string create(const std::string& name) override;

private:
    std::string pathOf(const std::string& requested, const std::string& name) const;
    platform::Ui* ui_;
    std::string folder_;
};

// The service for this program's runs: finds or creates maps by implementation-guide name
// in the current folder.
parser::DefaultMapService& defaultMapService();

} // namespace mapping

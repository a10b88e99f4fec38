#include "app/batch.h"

#include "mapping/default_maps.h"
#include "parser/generate.h"

#include <csignal>

namespace app {

parser::RunServices standardRunServices(platform::Ui& ui)
{
    parser::RunServices s;
    s.ui = &ui;
    s.defaultMaps = &mapping::defaultMapService();
    s.generator = parser::generateX12;
    return s;
}

int runBatch(const Startup& startup, platform::Ui& ui)
{
    parser::RunParameters p;
    p.type = startup.type;
    p.source = startup.source;
    p.destination = startup.destination;
    p.options = startup.options;
    p.programLocation = startup.programLocation;
    p.startFolder = startup.startFolder;
    p.runMode = 0;
    // A closed pipe on standard output is an answer to write calls, not the end of the
    // program: the run ends in order, leaves no partial file, and says so in its exit status.
    std::signal(SIGPIPE, SIG_IGN);
    parser::RunResult r = parser::runParser(p, standardRunServices(ui));
    // A reader that stopped reading (head, a pager) asked for no more; nothing to say.
    if (r.readerGone)
        return r.exitStatus();
    if (!r.parseLogWritten)
        ui.message("", "The parse log could not be written: " + r.parseLogPath);
    if (r.exitStatus() != 0)
        ui.message("", "Conversion incomplete: " + std::to_string(r.converted) + " converted, " +
                           std::to_string(r.failed) + " failed. See " + r.parseLogPath + ".");
    return r.exitStatus();
}

} // namespace app

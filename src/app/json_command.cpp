/*
 * Writes an interchange's structure as JSON to standard output. A named file is mapped directly,
 * while "-" first copies standard input into a spool file that is then mapped like any other file.
 */
#include "app/json_command.h"

#include "base/output_file.h"
#include "parser/structure_json.h"
#include "x12/mapped_file.h"
#include "x12/reader.h"

#include <csignal>
#include <optional>
#include <unistd.h>

namespace app {

int runStructureJson(const std::string& file, bool setLines, std::ostream& err)
{
    // A closed output pipe then shows up as a failed write rather than ending the process, so the
    // run returns 1.
    std::signal(SIGPIPE, SIG_IGN);
    std::optional<base::StandardInputSpool> spool;
    std::string path = file;
    if (file == "-") {
        spool.emplace();
        if (!spool->fill()) {
            err << "x12parser: " << spool->error() << "\n";
            return 1;
        }
        path = spool->path();
    }
    x12::MappedFile source;
    if (!source.open(path)) {
        err << "x12parser: cannot read " << file << ": " << source.error() << "\n";
        return 1;
    }
    if (!x12::containsIsa(source.bytes())) {
        err << "x12parser: " << file << " holds no ISA segment; it is not an X12 interchange\n";
        return 1;
    }
    base::OutputFile out;
    out.openStream(STDOUT_FILENO, "standard output");
    parser::writeStructureJson(source.bytes(), out,
                               setLines ? parser::StructureLayout::SetLines : parser::StructureLayout::Document);
    // Only a committed output counts as success; when the reader has gone, the error is not
    // reported.
    if (out.commit())
        return 0;
    if (!out.readerGone())
        err << "x12parser: " << out.error() << "\n";
    return 1;
}

} // namespace app

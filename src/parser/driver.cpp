#include "parser/driver.h"
#include "base/file_io.h"
#include "base/display_date.h"

#include "base/environment.h"
#include "parser/engine.h"
#include "parser/map_log.h"
#include "validate/checker.h"
#include "validate/finding_format.h"
#include "base/output_file.h"
#include "base/text.h"
#include "parser/writers.h"
#include "x12/mapped_file.h"
#include "x12/reader.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <future>
#include <memory>
#include <set>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace parser {

namespace {

constexpr const char* kEol = "\r\n";
const std::string kRule(32, '-');
// As source, destination, OUTFILE= or PARSELOG=: standard input, output or error.
const std::string kStandardStream = "-";

bool writeWhole(const std::string& path, const std::string& text)
{
    return base::writeTextFile(text, path, base::WriteMode::Create).empty();
}

std::string readWhole(const std::string& path)
{
    return base::readFileBytes(path).value_or(std::string());
}

bool isFile(const std::string& p)
{
    std::error_code ec;
    return !p.empty() && fs::is_regular_file(p, ec);
}
bool isFolder(const std::string& p)
{
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}
bool exists(const std::string& p)
{
    std::error_code ec;
    return !p.empty() && fs::exists(p, ec);
}

std::string trimTrailingBlanks(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

enum class Destination { Blank, ExistingFile, ExistingFolder, NewFile, MissingFolder };
// The run control digit the log shows: what the source names.
enum class SourceKind { None = 0, File = 1, Folder = 2 };

// Destination taken as a new file name: at least two characters follow the first "."
// among all but its last character, or no "." at all and more than one character.
bool looksLikeNewFile(const std::string& d)
{
    if (d.size() < 2)
        return false;
    std::size_t dot = d.substr(0, d.size() - 1).find('.');
    if (dot != std::string::npos)
        return d.size() - dot - 1 >= 2;
    return d.find('.') == std::string::npos;
}

class RunLog {
public:
    explicit RunLog(std::function<std::time_t()> clock) : clock_(std::move(clock)) {}

    std::string time() const { return format("%H:%M:%S"); }
    std::string date() const { return base::displayDate(clock_()); }

    void raw(const std::string& s)
    {
        text_ += s;
        text_ += kEol;
    }
    void timed(const std::string& s) { raw(time() + s); }
    std::string& text() { return text_; }

private:
    std::string format(const char* f) const
    {
        std::time_t t = clock_();
        std::tm tm {};
        localtime_r(&t, &tm);
        char buf[32];
        std::strftime(buf, sizeof buf, f, &tm);
        return buf;
    }
    std::function<std::time_t()> clock_;
    std::string text_;
};

std::string parseLogNameOf(const Options& o)
{
    return o.hasParseLog && !o.parseLog.empty() ? o.parseLog : "parse.log";
}

// "VALIDATE": the checker's findings in the parse log, before the conversion that follows
// whatever they say. A file full of faults must not swamp the log: the first findings are
// listed, the rest counted.
void validationLog(std::string_view bytes, std::vector<std::string>& log)
{
    constexpr std::size_t kListed = 200;
    std::size_t seen = 0;
    validate::CheckOptions options;
    options.keepAtMost = 0;
    options.onFinding = [&](const validate::Finding& f) {
        if (++seen <= kListed)
            log.push_back(" - Validate: " + validate::formatFinding(f, validate::FindingFormat::Text));
    };
    const validate::Report report = validate::checkBytes(bytes, options);
    if (seen > kListed)
        log.push_back(" - Validate: " + std::to_string(seen - kListed) + " more findings not listed.");
    for (const validate::InterchangeResult& i : report.interchanges)
        for (const validate::GroupResult& g : i.groups)
            for (const validate::SetResult& s : g.sets)
                if (s.status != validate::SetStatus::Accepted)
                    log.push_back(" - Validate: set " + s.control + " (" + s.type + ") " + validate::statusName(s.status) +
                                  "; converted all the same.");
    log.push_back(" - Validate: " + validate::summaryText(report) + ".");
}

// The source read and its field table made ready: everything a conversion does before it
// writes. Touches nothing but the source, so it may run on any thread.
class X12Source {
public:
    X12Source(const std::string& source, const std::string& output, const MapFile& map, const Options& o,
              ConversionType t, const std::string& readFrom = {})
    {
        if (t == ConversionType::X12ToCsv) {
            log.push_back(" - Source : " + source);
            log.push_back(" - Destination : " + output);
        }
        if (!file_.open(readFrom.empty() ? source : readFrom)) {
            log.push_back(" <ERROR> Source not read : " + source + " (" + file_.error() + ")");
            return;
        }
        const std::string_view whole = file_.bytes();
        if (!x12::containsIsa(whole)) {
            log.push_back(" <ERROR> No ISA segment, not an X12 interchange : " + source);
            return;
        }
        const x12::DelimiterReading dr = x12::detectDelimiters(whole);
        if (dr.malformedIsa)
            log.push_back(" - ISA is not 106 characters long; delimiters taken by counting its elements.");
        // Bytes in front of the ISA (a byte-order mark, a blank line) are not part of the interchange.
        bytes = whole.substr(dr.isaOffset);
        delimiters = dr.delimiters;
        fields = map.fields;
        if (o.multiLine) {
            const long lines = lineMaximum(bytes, map, delimiters);
            if (lines > kMaxServiceLine)
                log.push_back(" - ML line count " + std::to_string(lines) + " limited to " +
                              std::to_string(kMaxServiceLine));
            fields = expandLines(fields, lines);
        }
        if (delimiters.element == ',' || delimiters.component == ',')
            log.push_back(" - The interchange uses a comma as a delimiter; commas are read as blanks.");
        if (o.validate)
            validationLog(whole, log);
        for (Field& f : fields) {
            if (f.level == 5)
                f.value = source;
            else if (f.level == 6)
                f.value = output;
        }
        ok = true;
    }

    std::vector<std::string> log; // texts for the parse log, each after the time
    bool ok = false;
    std::string_view bytes; // from the ISA on
    x12::Delimiters delimiters;
    std::vector<Field> fields;

private:
    x12::MappedFile file_;
};

// Runs the engine over a source; the largest number of service lines in a record. What the
// engine has to say about the source (segments without an ID) goes to note.
long runEngine(X12Source& in, const MapFile& map, RecordWriter& writer, std::string* trace,
               const std::function<void(int)>& progress, std::string& note)
{
    Engine engine(in.fields, map, in.delimiters, writer);
    // The source stays mapped as long as its fields live.
    engine.setValuesMayBorrow(true);
    if (trace)
        engine.setTrace(trace);
    engine.run(in.bytes, progress);
    note = engine.withoutIdNote();
    return engine.maxServiceLines();
}

// A conversion a worker did ahead of its turn, waiting to be placed where the serial run
// would have placed it. Without "MF" the worker writes the whole output beside its final name;
// with "MF" whether records are added to an existing file is known only in turn, so the
// worker keeps the records alone, spooled to a temporary file once they grow large.
struct ConvertedAhead {
    std::vector<std::string> log;
    bool ok = false;
    bool redo = false; // the worker could not create the output: the turn converts as the serial run
    std::unique_ptr<base::OutputFile> whole; // open, not yet committed
    std::unique_ptr<base::SpoolSink> records;
    std::vector<Field> fields; // the table the output start is made from
    long maxServiceLines = 0;
    long controlBytes = 0;
    std::string engineNote;
};

ConvertedAhead convertAhead(const std::string& source, const std::string& output, const MapFile& map,
                            const Options& o, ConversionType t, std::atomic<int>& percent)
{
    ConvertedAhead ahead;
    X12Source in(source, output, map, o, t);
    ahead.log = std::move(in.log);
    if (!in.ok)
        return ahead;
    auto progress = [&](int at) { percent.store(at, std::memory_order_relaxed); };
    if (o.merge) {
        ahead.records = std::make_unique<base::SpoolSink>();
        RecordWriter writer(t, o, ahead.records.get());
        ahead.maxServiceLines = runEngine(in, map, writer, nullptr, progress, ahead.engineNote);
        ahead.controlBytes = writer.replacedControlBytes();
    } else {
        // A file that cannot be created is left to the turn, which meets and reports the same.
        auto out = std::make_unique<base::OutputFile>();
        if (!out->open(output, base::OutputFile::Mode::Create)) {
            ahead.redo = true;
            return ahead;
        }
        RecordWriter writer(t, o, out.get());
        writer.start(in.fields, false);
        ahead.maxServiceLines = runEngine(in, map, writer, nullptr, progress, ahead.engineNote);
        writer.end();
        ahead.controlBytes = writer.replacedControlBytes();
        ahead.whole = std::move(out);
    }
    // Only the table's shape goes on: its values may point into the source, unmapped soon.
    for (Field& f : in.fields)
        f.value.clear();
    ahead.fields = std::move(in.fields);
    ahead.ok = true;
    return ahead;
}

// A conversion between its halves: what was decided before the source is read.
struct PendingConversion {
    std::string source, output, destination;
    MapSelection sel;
    MapFile map;
    std::string trace;
};

// One file of a folder run in flight: its own part of the parse log, joined to the run's log
// in file order, and the worker converting it.
struct FolderJob {
    std::string source, perSourceOutput, finalOutput;
    std::string log;
    std::optional<PendingConversion> conversion;
    std::future<ConvertedAhead> ahead;
    std::atomic<int> percent{0};
};

struct FileOutcome {
    bool converted = false;
    long maxServiceLines = 0;
};

struct Run {
    RunParameters p;
    RunServices s;
    RunLog log;
    Options o;
    std::string cwd;
    std::set<std::string> pendingErase; // existing files this run replaces rather than merges into
    std::set<std::string> writtenByRun; // outputs this run has written; rewriting them erases nothing of the user's
    std::string destinationToErase;     // an existing destination file "OW" names, when CE moves the output away
    RunResult result;
    platform::SilentUi silent;
    bool incomplete = false; // the last conversion wrote its output but left records out
    // Source "-": standard input, kept in an unnamed file so that it reads like any source.
    std::optional<base::StandardInputSpool> stdinSpool;

    std::string readPath(const std::string& source) const
    {
        return source == kStandardStream && stdinSpool ? stdinSpool->path() : source;
    }
    bool spoolStandardInput();

    Run(RunParameters params, RunServices services)
        : p(std::move(params)), s(std::move(services)),
          log(s.clock ? s.clock : [] { return std::time(nullptr); }), cwd(base::currentDirectory())
    {
    }

    platform::Ui& ui() { return s.ui ? *s.ui : silent; }
    char sep() const { return p.pathSeparator; }
    ConversionType type() const { return conversionType(p.type); }

    void header();
    void execute();
    void closeLog();
    bool completeParameters();
    SourceKind classifySource();
    Destination classifyDestination();
    void logParameters(SourceKind control);
    void convertSingleFile(Destination dest, const std::string& destFolder);
    void convertFolder(Destination dest, const std::string& destFolder);
    std::vector<std::string> folderFiles() const;
    bool acceptsFolderFile(const std::string& path);
    void countOutcome(bool converted);

    bool convertOne(const std::string& source, std::string output, const std::string& destination);
    std::optional<PendingConversion> beginConversion(const std::string& source, std::string output,
                                                     const std::string& destination);
    bool finishConversion(PendingConversion& c, ConvertedAhead* ahead);
    long workerCount() const;
    bool convertsInParallel(std::size_t files) const;
    void convertFolderInParallel(const std::vector<std::string>& files, const std::string& destFolder,
                                 long workers);
    void finishFolderJob(FolderJob& job);
    template <typename F> void withLogOf(std::string& text, F&& f);
    bool logConversionKind();
    bool overwriteAllowed(const std::string& output);
    MapSelection chooseMap(const std::string& source, std::string& trace);
    void logMapLoaded(const MapFile& map, const std::string& mapPath);
    void deleteSourceIfAsked(const std::string& source, bool written);
    void finishTrace(const std::string& trace);
    FileOutcome convertX12(const std::string& source, const std::string& output, const MapFile& map,
                           const std::string& destination, const MapSelection& sel, std::string* trace,
                           ConvertedAhead* ahead);
    bool placeAhead(ConvertedAhead& ahead, const std::string& output, base::OutputFile& out);
    bool generate(const std::string& source, const std::string& output, const MapFile& map, std::string* trace);
    bool mergesInto(const std::string& output) const
    {
        return output != kStandardStream && o.merge && !pendingErase.count(output) && isFile(output);
    }
    void logErased(const std::string& output, bool replaced);
    void renameWithPrefix(const std::string& output, const std::string& destination, const std::string& prefix);
    std::string parseLogName() const { return parseLogNameOf(o); }
};

void Run::header()
{
    log.raw("Vorn Software Model " + p.programId + " X12 Parser Log");
    log.raw("Dazedi Zavora ");
    log.raw("Started " + log.date() + "  " + log.time());
    log.raw(kRule);
    log.raw(std::string("   Parser Version Number : ") + base::kVersion);
    log.raw(std::string("      Sub Version Number : ") + base::kSubVersion);
    log.raw("       Current Directory : " + cwd);
    log.raw("           Current Drive : /");
    log.raw("                CPU type : " + base::processorName());
    log.raw("         Hardware memory : " + std::to_string(base::memoryMegabytes() + 1) + " megs");
    log.raw("   Free System resources : 100 %");
    log.raw("        GDI    resources : 100 %");
    log.raw("        User   resources : 100 %");
    log.raw("        Compiler version : " + base::compilerVersion());
    log.raw("        Operating System : " + base::operatingSystemName());
    log.raw(kRule);
}

void Run::renameWithPrefix(const std::string& output, const std::string& destination, const std::string& prefix)
{
    std::string dest = destination;
    if (!dest.empty() && dest.back() == sep())
        dest.pop_back();
    std::string target;
    const std::string lead = dest + sep();
    if (!dest.empty() && output.rfind(lead, 0) == 0) {
        target = lead + prefix + output.substr(lead.size());
    } else {
        fs::path out(output);
        target = (out.parent_path() / (prefix + out.filename().string())).string();
    }
    // The output keeps its old name until the file under the new name is whole.
    std::error_code ec;
    fs::rename(output, target, ec);
    if (ec) {
        std::error_code copyEc, sizeEc;
        fs::copy_file(output, target, fs::copy_options::overwrite_existing, copyEc);
        const bool whole = !copyEc && fs::file_size(output, sizeEc) == fs::file_size(target, sizeEc) && !sizeEc;
        if (!whole) {
            log.timed(" <ERROR> RPMN not done, output kept as " + output + " : " +
                      (copyEc ? copyEc.message() : std::string("copy incomplete")));
            return;
        }
        fs::remove(output, ec);
    }
    log.timed(" - RPMN : " + target);
}

// Writes what a worker converted ahead into the output as the serial run would; false when
// the output could not be written (logged).
bool Run::placeAhead(ConvertedAhead& ahead, const std::string& output, base::OutputFile& out)
{
    const ConversionType t = type();
    const bool append = mergesInto(output);
    if (!out.open(output, append ? base::OutputFile::Mode::Append : base::OutputFile::Mode::Create)) {
        log.timed(" <ERROR> Output not written : " + output + " (" + out.error() + ")");
        return false;
    }
    bool appendingToExisting = append;
    if (append && t == ConversionType::X12ToXml) {
        std::error_code ec;
        if (fs::file_size(output, ec) == 0) {
            appendingToExisting = false;
        } else if (!out.rewindToLast("</EXPORTDATA>")) {
            out.abandon();
            log.timed(" <ERROR> Not merged, no </EXPORTDATA> at the end of : " + output);
            return false;
        }
    }
    RecordWriter writer(t, o, &out);
    writer.start(ahead.fields, appendingToExisting);
    if (ahead.records && !ahead.records->copyTo(out)) {
        out.abandon();
        log.timed(" <ERROR> Output not written : " + output + " (" + ahead.records->error() + ")");
        return false;
    }
    writer.end();
    return true;
}

FileOutcome Run::convertX12(const std::string& source, const std::string& output, const MapFile& map,
                            const std::string& destination, const MapSelection& sel, std::string* trace,
                            ConvertedAhead* ahead)
{
    FileOutcome outcome;
    const ConversionType t = type();
    std::optional<X12Source> in;
    if (!ahead)
        in.emplace(source, output, map, o, t, readPath(source));
    for (const std::string& line : ahead ? ahead->log : in->log)
        log.timed(line);
    if (!(ahead ? ahead->ok : in->ok))
        return outcome;

    base::OutputFile placed;
    base::OutputFile* outPtr = &placed;
    long controlBytes = 0;
    std::string engineNote;
    if (ahead && ahead->whole) {
        outPtr = ahead->whole.get();
        outcome.maxServiceLines = ahead->maxServiceLines;
        controlBytes = ahead->controlBytes;
        engineNote = ahead->engineNote;
    } else if (ahead) {
        if (!placeAhead(*ahead, output, placed))
            return outcome;
        outcome.maxServiceLines = ahead->maxServiceLines;
        controlBytes = ahead->controlBytes;
        engineNote = ahead->engineNote;
    } else {
        const bool append = mergesInto(output);
        const bool opened = output == kStandardStream
                                ? placed.openStream(STDOUT_FILENO, "standard output")
                                : placed.open(output, append ? base::OutputFile::Mode::Append : base::OutputFile::Mode::Create);
        if (!opened) {
            log.timed(" <ERROR> Output not written : " + output + " (" + placed.error() + ")");
            return outcome;
        }
        bool appendingToExisting = append;
        if (append && t == ConversionType::X12ToXml) {
            // New records go inside the existing document, so the merged file stays well formed.
            std::error_code ec;
            if (fs::file_size(output, ec) == 0) {
                appendingToExisting = false;
            } else if (!placed.rewindToLast("</EXPORTDATA>")) {
                placed.abandon();
                log.timed(" <ERROR> Not merged, no </EXPORTDATA> at the end of : " + output);
                return outcome;
            }
        }
        RecordWriter writer(t, o, &placed);
        writer.start(in->fields, appendingToExisting);
        const bool showProgress = s.progress && p.runMode && *p.runMode == 0;
        if (showProgress)
            ui().progressOpen("Please Wait..", "Loading File " + source);
        outcome.maxServiceLines = runEngine(
            *in, map, writer, trace,
            [&](int percent) {
                if (showProgress)
                    ui().progressSet(percent);
            },
            engineNote);
        if (showProgress)
            ui().progressClose();
        writer.end();
        controlBytes = writer.replacedControlBytes();
    }
    if (!engineNote.empty())
        log.timed(engineNote);
    if (!outPtr->commit()) {
        log.timed(" <ERROR> Output not written : " + output + " (" + outPtr->error() + ")");
        result.readerGone = result.readerGone || outPtr->readerGone();
        outcome.maxServiceLines = 0;
        return outcome;
    }
    pendingErase.erase(output);
    outcome.converted = true;
    if (controlBytes > 0)
        log.timed(" - Control characters written as blanks in the XML : " + std::to_string(controlBytes));
    if (o.renameWithMapName && !sel.prefix.empty() && output != kStandardStream && isFile(output))
        renameWithPrefix(output, destination, sel.prefix);
    return outcome;
}

bool Run::generate(const std::string& source, const std::string& output, const MapFile& map, std::string* trace)
{
    if (!s.generator) {
        log.timed(" <ERROR> X12 generation is not available in this build.");
        return false;
    }
    GenerationRequest req;
    req.type = p.type;
    req.source = readPath(source);
    req.output = output;
    req.mapPath = map.path;
    req.options = &o;
    req.appendToExisting = mergesInto(output);
    req.ui = &ui();
    req.trace = trace;
    const bool showProgress = s.progress && p.runMode && *p.runMode == 0;
    if (showProgress) {
        ui().progressOpen("Please Stand By..", "Creating X12 files ");
        req.progress = [this](int percent) { ui().progressSet(percent); };
    }
    GenerationOutcome g = s.generator(req);
    if (showProgress)
        ui().progressClose();
    for (const std::string& line : g.log)
        log.timed(line);
    if (!g.written) {
        log.timed(" <ERROR> Output not written : " + output + (g.error.empty() ? "" : " (" + g.error + ")"));
        result.readerGone = result.readerGone || g.readerGone;
        return false;
    }
    pendingErase.erase(output);
    // Rejected JSON lines leave an output of the good records, but the run must not pass.
    incomplete = g.rejectedRecords > 0;
    return true;
}

// " -  Erased : " stands for a file of the user's that "OW" had replaced: not for a merge, not
// for an output this run wrote itself a moment ago, not for a Yes to the overwrite question.
void Run::logErased(const std::string& output, bool replaced)
{
    if (o.overwrite && replaced && !writtenByRun.count(output))
        log.timed(" -  Erased : " + output);
    writtenByRun.insert(output);
    // CE gave the output another name than the destination "OW" named: that file goes now,
    // once its replacement is whole.
    if (!destinationToErase.empty() && destinationToErase != output) {
        std::error_code ec;
        if (fs::remove(destinationToErase, ec))
            log.timed(" -  Erased : " + destinationToErase);
        else if (ec)
            log.timed(" <ERROR> Not erased : " + destinationToErase + " (" + ec.message() + ")");
    }
    destinationToErase.clear();
}

// The log line naming the conversion; false for a type with no conversion.
bool Run::logConversionKind()
{
    switch (type()) {
    case ConversionType::XmlToX12: log.timed(" - Parse XML to X12."); return true;
    case ConversionType::CsvToX12: log.timed(" - Parse CSV to X12."); return true;
    case ConversionType::X12ToCsv: log.timed(" - Parse X12 to CSV."); return true;
    case ConversionType::X12ToXml: log.timed(" - Parse X12 to XML."); return true;
    case ConversionType::X12ToJson: log.timed(" - Parse X12 to JSON."); return true;
    case ConversionType::JsonToX12: log.timed(" - Parse JSON to X12."); return true;
    case ConversionType::None: break;
    }
    const std::string up = base::upperCase(p.type);
    if (up.rfind("XML,HL7", 0) == 0)
        log.timed(" - Parse XML to HL7.");
    else if (up.rfind("CSV,HL7", 0) == 0)
        log.timed(" - Parse CSV to HL7.");
    else if (up.rfind("HL7,CSV", 0) == 0)
        log.timed(" - Parse HL7 to CSV.");
    else if (up.rfind("HL7,XML", 0) == 0)
        log.timed(" - Parse HL7 to XML.");
    log.timed(" <ERROR> No conversion is defined for the type " + p.type);
    return false;
}

// False when an existing output is to stay as it is.
bool Run::overwriteAllowed(const std::string& output)
{
    // With "MF" an existing output is what the records are added to, not something to lose.
    if (output == kStandardStream || !isFile(output) || o.overwrite || o.merge)
        return true;
    if (ui().askYesNo("Overwite File?", output + " already exists. Overwrite it?", false))
        return true;
    const ConversionType t = type();
    if (t == ConversionType::XmlToX12 || t == ConversionType::CsvToX12 || t == ConversionType::JsonToX12)
        log.timed(" - X12 file Not Created ");
    else if (t == ConversionType::X12ToCsv)
        log.timed(" - CSV Not Created ");
    else if (t == ConversionType::X12ToJson)
        log.timed(" - JSON Not Created ");
    else
        log.timed(" - XML Not Created ");
    return false;
}

MapSelection Run::chooseMap(const std::string& source, std::string& trace)
{
    // A CSV or XML source has no GS08, so without MAP= detection finds no map and says so.
    NoDefaultMaps none;
    MapSelection sel = selectMap(o, readPath(source), s.defaultMaps ? *s.defaultMaps : none, cwd, sep());
    if (source == kStandardStream)
        for (std::string& line : sel.log)
            if (const std::size_t at = line.find(readPath(source)); at != std::string::npos)
                line.replace(at, readPath(source).size(), kStandardStream);
    if (o.debug && !sel.detectionTrace.empty()) {
        writeWhole("tdebug.log", sel.detectionTrace);
        if (!sel.detected) {
            trace += sel.detectionTrace;
            std::error_code ec;
            fs::remove("tdebug.log", ec);
        }
    }
    for (const std::string& line : sel.log)
        log.timed(line);
    return sel;
}

void Run::logMapLoaded(const MapFile& map, const std::string& mapPath)
{
    if (o.mapLog) {
        MapLogContext c{p.programId, log.date(), log.time(), base::operatingSystemName(), base::compilerVersion()};
        writeWhole("qzmap.log", mapLogText(map, c));
    }
    log.timed(" - Mapping Load Complete ");
    log.timed(" - Using Map File = " + mapPath);
    log.timed(" - Key Header Field Count = " + base::rightAligned(static_cast<long>(map.keyHeader.items.size())));
    log.timed(" - Key Field Count = " + base::rightAligned(static_cast<long>(map.keyField.items.size())));
    log.timed(" - Key Document Field Count = " + base::rightAligned(static_cast<long>(map.keyDoc.items.size())));
    log.timed(" - Key Line Field Count = " + base::rightAligned(static_cast<long>(map.keyLine.items.size())));
    log.timed(" - Key Trailer Field Count = " + base::rightAligned(static_cast<long>(map.keyTrailer.items.size())));
    log.timed(" - Field Count = " + base::rightAligned(static_cast<long>(map.fields.size())));
    log.timed(" - Segment Count = " + base::rightAligned(static_cast<long>(map.segments.size())));
    for (const std::string& w : map.warnings)
        log.timed(" - " + w);
    const ConversionType t = type();
    if (t == ConversionType::X12ToXml || t == ConversionType::XmlToX12) {
        for (const Field& f : map.fields) {
            if (f.name().empty())
                continue;
            const std::string element = xmlElementName(f.name());
            if (element != f.name())
                log.timed(" - Field " + f.name() + " has the XML element name " + element);
        }
    }
}

// The source goes only when its conversion really produced the output.
void Run::deleteSourceIfAsked(const std::string& source, bool written)
{
    if (!o.deleteSource)
        return;
    if (source == kStandardStream) {
        log.timed(" - Standard input has no file to delete.");
        return;
    }
    if (written) {
        std::error_code ec;
        if (!fs::remove(source, ec) || ec)
            log.timed(" <ERROR> Source not deleted : " + source);
    } else {
        log.timed(" - Source kept, conversion not completed : " + source);
    }
}

void Run::finishTrace(const std::string& trace)
{
    if (o.debug)
        writeWhole("debug.log", trace + "End Debug Log ------------------------" + kEol);
}

// The first half of a conversion, up to the map: nothing when the conversion ends there
// (logged).
std::optional<PendingConversion> Run::beginConversion(const std::string& source, std::string output,
                                                      const std::string& destination)
{
    if (!logConversionKind())
        return std::nullopt;
    output = finalOutputName(output, p.type, o);
    if (!overwriteAllowed(output))
        return std::nullopt;

    log.timed(std::string(" - Debug set to ") + (o.debug ? "DEBUG" : ""));
    std::string trace;
    if (o.debug)
        trace = std::string(kEol) + kEol + "Start Debug Log ------------------------" + kEol;

    MapSelection sel = chooseMap(source, trace);
    std::optional<MapFile> map;
    if (isFile(sel.chosenMap))
        map = loadMap(sel.chosenMap);
    if (!map) {
        log.raw(" Mapping Error : .CFG Missing or Empty.");
        log.timed(" - Error File  = ");
        if (o.deleteSource)
            log.timed(" - Source kept, conversion not completed : " + source);
        finishTrace(trace);
        return std::nullopt;
    }
    logMapLoaded(*map, sel.chosenMap);
    return PendingConversion{source, std::move(output), destination, std::move(sel), std::move(*map),
                             std::move(trace)};
}

// The second half: the conversion proper (or what a worker did ahead of it) and what follows
// it; true when the output was written.
bool Run::finishConversion(PendingConversion& c, ConvertedAhead* ahead)
{
    bool written = false;
    long maxLines = 0;
    const bool replaces = c.output != kStandardStream && isFile(c.output) && !mergesInto(c.output);
    std::string* trace = o.debug ? &c.trace : nullptr;
    if (ahead && ahead->redo)
        ahead = nullptr;
    const ConversionType t = type();
    if (readsX12(t)) {
        FileOutcome f = convertX12(c.source, c.output, c.map, c.destination, c.sel, trace, ahead);
        written = f.converted;
        maxLines = f.maxServiceLines;
    } else {
        incomplete = false;
        written = generate(c.source, c.output, c.map, trace);
    }
    if (written)
        logErased(c.output, replaces);
    deleteSourceIfAsked(c.source, written && !incomplete);
    finishTrace(c.trace);
    log.timed(" - Maximum Service Line Count : " + base::rightAligned(maxLines));
    return written && !incomplete;
}

// Conversion of one source file into its final output; true when the output was written.
bool Run::convertOne(const std::string& source, std::string output, const std::string& destination)
{
    std::optional<PendingConversion> c = beginConversion(source, std::move(output), destination);
    return c && finishConversion(*c, nullptr);
}

// Parameters come in as given; a dialog may complete them. False when type or source stays blank.
bool Run::completeParameters()
{
    const bool fromDialog = p.runMode && *p.runMode == 3;
    auto askDialog = [&] {
        if (!s.dialog)
            return;
        DialogValues v = s.dialog->ask({p.type, p.source, p.destination, p.options});
        p.type = v.type;
        p.source = v.source;
        p.destination = v.destination;
        p.options = v.options;
    };
    if (fromDialog) {
        askDialog();
        p.runMode = 0;
    } else if (base::isBlank(p.type) || base::isBlank(p.source)) {
        log.timed(" - Parameter 1 and 2 are empty. Start User Interface ");
        const std::string existing = parseLogNameOf(parseOptions(p.options));
        if (s.dialog && isFile(existing) &&
            ui().askYesNo("Merge Parse Log?", "There is already a Parse.log. Add to it?", false)) {
            log.text() += kEol + readWhole(existing) + kEol;
        }
        askDialog();
    }
    if (base::isBlank(p.type)) {
        log.timed(" - Parameter 1 empty. ");
        return false;
    }
    if (base::isBlank(p.source)) {
        log.timed(" - Parameter 2 empty.");
        return false;
    }
    p.source = trimTrailingBlanks(p.source);
    p.destination = trimTrailingBlanks(p.destination);
    o = parseOptions(p.options);
    for (const std::string& line : o.log)
        log.timed(line);
    return true;
}

SourceKind Run::classifySource()
{
    SourceKind kind = SourceKind::None;
    if (p.source == kStandardStream) {
        log.timed(" - The source is standard input.");
        return spoolStandardInput() ? SourceKind::File : SourceKind::None;
    }
    if (isFile(p.source)) {
        log.timed(" - The source is a file.");
        log.timed(" - Source File : " + p.source);
        kind = SourceKind::File;
    }
    if (isFolder(p.source)) {
        if (kind == SourceKind::File) {
            log.timed(" - Folder and File have same Name.");
            log.timed(" - Source : " + p.source);
            kind = SourceKind::None;
        } else {
            log.timed(" - The source is a Folder.");
            log.timed(" - Source Folder : " + p.source);
            kind = SourceKind::Folder;
        }
    }
    if (kind == SourceKind::None && !exists(p.source))
        log.timed(" - The source does not exist : " + p.source);
    return kind;
}

bool Run::spoolStandardInput()
{
    stdinSpool.emplace();
    if (stdinSpool->fill())
        return true;
    log.timed(" <ERROR> Standard input not read : " + stdinSpool->error());
    stdinSpool.reset();
    return false;
}

Destination Run::classifyDestination()
{
    if (base::isBlank(p.destination))
        return Destination::Blank;
    if (p.destination == kStandardStream) {
        log.timed(" - The destination is standard output.");
        // Every output of the run goes there, as if OUTFILE= named it.
        o.hasOutFile = true;
        o.outFile = kStandardStream;
        return Destination::NewFile;
    }
    if (isFile(p.destination)) {
        log.timed(" - The destination file exists.");
        log.timed(" - File : " + p.destination);
        if (isFolder(p.destination)) {
            log.timed(" - Folder and File have same Name.");
            log.timed(" - Destination : " + p.destination);
        }
        return Destination::ExistingFile;
    }
    if (isFolder(p.destination)) {
        log.timed(" - Destination Folder exists.");
        log.timed(" - Destination : " + p.destination);
        return Destination::ExistingFolder;
    }
    if (looksLikeNewFile(p.destination)) {
        log.timed(" - The Destination File to Create.");
        log.timed(" - Destination : " + p.destination);
        return Destination::NewFile;
    }
    log.timed(" - The Destination Folder does Not exist.");
    log.timed(" - Destination : " + p.destination);
    return Destination::MissingFolder;
}

void Run::logParameters(SourceKind control)
{
    log.timed(" - Type Paramter : " + p.type);
    log.timed(" - Source Parameter : " + p.source);
    log.timed(" - Destination Parameter : " + p.destination);
    log.timed(" - Options Paramter : " + p.options);
    log.timed(" - Destination Control : " + std::to_string(static_cast<int>(control)));
}

void Run::countOutcome(bool converted)
{
    if (converted)
        ++result.converted;
    else
        ++result.failed;
    log.raw(log.time() + " ");
}

void Run::convertSingleFile(Destination dest, const std::string& destFolder)
{
    const bool destIsFile = dest == Destination::ExistingFile || dest == Destination::NewFile;
    // Existing files named for replacement are erased only when their replacement is
    // written, so a failed run leaves them as they were.
    if (o.overwrite && dest == Destination::ExistingFile) {
        pendingErase.insert(p.destination);
        destinationToErase = p.destination;
    }
    if (dest == Destination::ExistingFile && !o.overwrite) {
        log.timed(" - File Exists : " + p.destination);
        ++result.failed;
        return;
    }
    // Standard input has no name of its own; its output in a folder is called stdin.csv
    // (or .xml, .json, .x12), as a file stdin.x12 would give.
    const std::string nameSource = p.source == kStandardStream ? "stdin.x12" : p.source;
    const std::string output =
        destIsFile ? p.destination : outputNameInFolder(nameSource, destFolder, p.type, o, sep());
    log.timed(" - Reading File : " + p.source);
    log.timed(" - Writing File : " + output);
    countOutcome(convertOne(p.source, output, destIsFile ? std::string() : destFolder));
}

// Every file of the source folder, in name order so runs are repeatable.
std::vector<std::string> Run::folderFiles() const
{
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(p.source, ec)) {
        std::error_code fec;
        if (entry.is_regular_file(fec))
            files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Whether a file of the folder is one to convert; logs why not.
bool Run::acceptsFolderFile(const std::string& path)
{
    // Only an X12 source has to be an interchange; CSV and XML sources are read as they are.
    const bool x12Sources = readsX12(type());
    x12::MappedFile f;
    if (!f.open(path)) {
        log.timed(" - Skipped, cannot be read : " + path);
        return false;
    }
    if (x12Sources && !x12::startsWithIsa(f.bytes())) {
        log.timed(" - Skipped, not an X12 interchange : " + path);
        return false;
    }
    return true;
}

void Run::convertFolder(Destination dest, const std::string& destFolder)
{
    const bool destIsFile = dest == Destination::ExistingFile || dest == Destination::NewFile;
    if (destIsFile && !o.hasOutFile) {
        // Each source of a folder needs its own output; a file cannot hold them apart.
        log.timed(" <ERROR> A source folder needs a destination folder (or OUTFILE=) : " + p.destination);
        result.nothingToConvert = true;
        return;
    }
    std::vector<std::string> files = folderFiles();
    if (o.hasOutFile && o.overwrite && isFile(o.outFile))
        pendingErase.insert(o.outFile);

    if (convertsInParallel(files.size())) {
        convertFolderInParallel(files, destFolder, workerCount());
        files.clear();
    }
    for (const std::string& path : files) {
        if (!acceptsFolderFile(path))
            continue;
        log.timed(" -  Dir/ File: " + path);
        const std::string output = outputNameInFolder(path, destFolder, p.type, o, sep());
        if (o.overwrite && isFile(output))
            pendingErase.insert(output);
        else if (isFile(output)) {
            log.timed(" - File Exists : " + output);
            ++result.failed;
            continue;
        }
        log.timed(" - Reading File : " + path);
        log.timed(" - Writing File : " + output);
        countOutcome(convertOne(path, output, destFolder));
    }
    // A nightly run over a folder of the wrong files must not pass for a good one.
    if (result.converted == 0) {
        log.timed(" - No file of the source folder was converted.");
        result.nothingToConvert = true;
    }
}

long Run::workerCount() const
{
    if (o.jobs > 0)
        return o.jobs;
    return std::max(1L, static_cast<long>(std::thread::hardware_concurrency()));
}

// Files of a folder are converted side by side when nothing the serial run shows depends on
// one file's conversion finishing before the next one starts: the engine's conversions, not
// generation (its own service), and not with the debug trace, which follows one conversion.
bool Run::convertsInParallel(std::size_t files) const
{
    const ConversionType t = type();
    return files > 1 && workerCount() > 1 && !o.debug && readsX12(t) && !(o.hasOutFile && o.outFile == kStandardStream);
}

template <typename F> void Run::withLogOf(std::string& text, F&& f)
{
    struct Swap {
        std::string& a;
        std::string& b;
        Swap(std::string& x, std::string& y) : a(x), b(y) { std::swap(a, b); }
        ~Swap() { std::swap(a, b); }
    } swapped(log.text(), text);
    f();
}

void Run::finishFolderJob(FolderJob& job)
{
    // Whatever happens, this file's lines stay in the log, in their place.
    struct Join {
        std::string& log;
        std::string& part;
        ~Join() { log += part; }
    } join{log.text(), job.log};
    withLogOf(job.log, [&] {
        if (!job.conversion)
            return;
        const bool showProgress = s.progress && p.runMode && *p.runMode == 0;
        if (showProgress) {
            ui().progressOpen("Please Wait..", "Loading File " + job.source);
            while (job.ahead.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready)
                ui().progressSet(job.percent.load(std::memory_order_relaxed));
            ui().progressSet(100);
            ui().progressClose();
        }
        ConvertedAhead ahead = job.ahead.get();
        countOutcome(finishConversion(*job.conversion, &ahead));
    });
}

namespace {
// An "RPMN" output is renamed to the map-name prefix followed by its name, so two names that
// end alike may come to name one file.
bool endsWith(const std::string& a, const std::string& b)
{
    return a.size() >= b.size() && a.compare(a.size() - b.size(), b.size(), b) == 0;
}
} // namespace

// The serial run's order, kept by doing in file order everything that looks at or changes the
// folders (checks, questions, map choice, placing outputs, renames, deletions, log lines) and
// giving workers only the conversions proper. A file whose names meet those of a file still in
// flight waits until that file is placed.
void Run::convertFolderInParallel(const std::vector<std::string>& files, const std::string& destFolder, long workers)
{
    std::deque<std::unique_ptr<FolderJob>> inFlight;
    auto finishFront = [&] {
        finishFolderJob(*inFlight.front());
        inFlight.pop_front();
    };
    auto meets = [&](const FolderJob& a, const FolderJob& b) {
        for (const std::string* x : {&a.source, &a.perSourceOutput, &a.finalOutput})
            for (const std::string* y : {&b.source, &b.perSourceOutput, &b.finalOutput}) {
                // Records merged into one output are placed in turn; that is no meeting.
                if (x == &a.finalOutput && y == &b.finalOutput && o.merge && *x == *y)
                    continue;
                if (*x == *y)
                    return true;
                if (o.renameWithMapName &&
                    (endsWith(*x, fs::path(*y).filename().string()) || endsWith(*y, fs::path(*x).filename().string())))
                    return true;
            }
        return false;
    };

    for (const std::string& path : files) {
        auto job = std::make_unique<FolderJob>();
        job->source = path;
        job->perSourceOutput = outputNameInFolder(path, destFolder, p.type, o, sep());
        job->finalOutput = finalOutputName(job->perSourceOutput, p.type, o);
        if (std::any_of(inFlight.begin(), inFlight.end(), [&](const auto& other) { return meets(*job, *other); }))
            while (!inFlight.empty())
                finishFront();

        withLogOf(job->log, [&] {
            if (!acceptsFolderFile(path))
                return;
            log.timed(" -  Dir/ File: " + path);
            const std::string& output = job->perSourceOutput;
            if (o.overwrite && isFile(output))
                pendingErase.insert(output);
            else if (isFile(output)) {
                log.timed(" - File Exists : " + output);
                ++result.failed;
                return;
            }
            log.timed(" - Reading File : " + path);
            log.timed(" - Writing File : " + output);
            job->conversion = beginConversion(path, output, destFolder);
            if (!job->conversion) {
                countOutcome(false);
                return;
            }
            const PendingConversion& c = *job->conversion;
            job->ahead = std::async(std::launch::async, convertAhead, c.source, c.output, std::cref(c.map),
                                    std::cref(o), type(), std::ref(job->percent));
        });
        inFlight.push_back(std::move(job));
        const auto running = [&] {
            return std::count_if(inFlight.begin(), inFlight.end(), [](const auto& j) { return j->conversion.has_value(); });
        };
        while (!inFlight.empty() && (running() >= workers || !inFlight.front()->conversion))
            finishFront();
    }
    while (!inFlight.empty())
        finishFront();
}

void Run::execute()
{
    header();
    if (!completeParameters()) {
        result.nothingToConvert = true;
        return;
    }
    SourceKind control = classifySource();
    const Destination dest = classifyDestination();
    if (dest == Destination::MissingFolder)
        control = SourceKind::None;
    logParameters(control);

    if (control == SourceKind::None) {
        result.nothingToConvert = true;
        return;
    }
    // A blank destination means the current folder.
    const std::string destFolder = base::isBlank(p.destination) ? std::string(".") : p.destination;
    if (control == SourceKind::File)
        convertSingleFile(dest, destFolder);
    else
        convertFolder(dest, destFolder);
}

void Run::closeLog()
{
    log.raw(kRule);
    log.raw("");
    log.raw("Parse Ended   " + log.date() + "  " + log.time());
    if (isFile("debug.log"))
        log.text() += readWhole("debug.log") + kEol + kEol;
    result.parseLogPath = parseLogName();
    if (result.parseLogPath == kStandardStream) {
        // Standard error: the log never mixes with an output on standard output.
        result.parseLogPath = "standard error";
        std::fflush(stdout);
        result.parseLogWritten = std::fwrite(log.text().data(), 1, log.text().size(), stderr) == log.text().size() &&
                                 std::fflush(stderr) == 0;
    } else {
        result.parseLogWritten = writeWhole(result.parseLogPath, log.text());
    }
    result.log = log.text();
}

} // namespace

RunResult runParser(RunParameters params, RunServices services)
{
    Run run(std::move(params), std::move(services));
    std::error_code ec;
    fs::remove("debug.log", ec);
    try {
        run.execute();
    } catch (const std::exception& e) {
        // Nothing a file holds may end a run without its log.
        run.log.timed(std::string(" <ERROR> Run stopped : ") + e.what());
        ++run.result.failed;
    }
    run.closeLog();
    return std::move(run.result);
}

} // namespace parser

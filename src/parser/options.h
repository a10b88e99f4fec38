#pragma once
// The conversion type and the options string of a parser run, output names, and the
// choice of the map for a source file.

#include "kinds/kinds.h"

#include <functional>
#include <string>
#include <vector>

namespace parser {

enum class ConversionType { None, X12ToCsv, X12ToXml, CsvToX12, XmlToX12, X12ToJson, JsonToX12 };

// The conversions that read an interchange and write records.
inline bool readsX12(ConversionType t)
{
    return t == ConversionType::X12ToCsv || t == ConversionType::X12ToXml || t == ConversionType::X12ToJson;
}

// "X12,CSV" and its siblings, compared upper-cased by prefix; None for anything else.
ConversionType conversionType(const std::string& type);
// "csv", "xml", "json" or "x12": the code after the comma, lower-cased.
std::string outputExtension(const std::string& type);

struct Options {
    bool retainExtension = false; // RE
    bool merge = false;           // MF
    bool overwrite = false;       // OW
    bool renameWithMapName = false; // RPMN
    bool mapLog = false;          // MAPLOG
    bool header = false;          // HO
    bool deleteSource = false;    // DS
    bool convertExtension = false; // CE
    bool crlf = false;            // CR
    bool errorFiles = false;      // ERR
    bool debug = false;           // DEBUG
    bool singleLine = false;      // SL
    bool multiLine = false;       // ML
    bool validate = false;        // VALIDATE: check X12 sources against their guides first
    std::string defaultMapPath, mapPath, map, outFile, parseLog;
    bool hasDefaultMapPath = false, hasMapPath = false, hasMap = false, hasOutFile = false, hasParseLog = false;
    // JOBS=n: how many files of a folder are converted at once; 0 lets the run use every core.
    long jobs = 0;
    // What decoding the tokens wrote for the parse log, in token order (without the time).
    std::vector<std::string> log;

    bool lineLayout() const { return singleLine || multiLine; }
};

// Decodes the options string; each recognised token adds its log text (without the time).
Options parseOptions(const std::string& options);

// Output path of one source file (steps 1 to 3 of output naming), the destination used as a folder.
std::string outputNameInFolder(const std::string& source, const std::string& destination,
                               const std::string& type, const Options& o, char separator = '/');
// Steps 4 and 5: "CE" and "OUTFILE=".
std::string finalOutputName(const std::string& path, const std::string& type, const Options& o);

// One row of the implementation-guide table: the guide codes of a kind of the catalogue and
// the map name detection chooses for it.
struct GuideRow {
    const char* code4010;
    const char* code5010;
    const char* mapName;
    kinds::Kind kind;
};
// The kinds of the catalogue that have guides, in its order.
const std::vector<GuideRow>& implementationGuideTable();

// The row the interchange's header names. Besides the table's own codes, the codes real
// files carry are recognised by their guide number (the first ten characters); request and
// response rows that share a guide are told apart by ST01, and for 278 by BHT02.
struct GuideDetection {
    const GuideRow* row = nullptr; // nothing when no guide matches
    bool is5010 = false;           // which version column the code belongs to
};
GuideDetection detectGuideRow(const std::string& gs08, const std::string& st01, const std::string& bht02);

// The default-map service: find an existing default map, or create one, for an
// implementation-guide map name. Empty when it cannot.
class DefaultMapService {
public:
    virtual ~DefaultMapService() = default;
    virtual std::string find(const std::string& name) = 0;
    virtual std::string create(const std::string& name) = 0;
};

class NoDefaultMaps : public DefaultMapService {
public:
    std::string find(const std::string&) override { return {}; }
    std::string create(const std::string&) override { return {}; }
};

// folder + separator + name, without doubling a separator the folder already ends with.
std::string inFolder(const std::string& folder, const std::string& name, char separator = '/');

struct MapSelection {
    std::string chosenMap;    // may name no existing file
    std::string prefix;       // the map-name prefix for RPMN; empty when none
    std::vector<std::string> log; // log texts, each to be written after the time
    std::string detectionTrace;   // tdebug.log content when detection ran
    bool detected = false;
};

// Chooses the map of one source file. currentDirectory feeds the log lines.
MapSelection selectMap(const Options& o, const std::string& sourcePath, DefaultMapService& defaults,
                       const std::string& currentDirectory, char separator = '/');

} // namespace parser

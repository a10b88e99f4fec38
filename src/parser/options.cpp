/*
 * Reads the conversion type and options string of a run, derives output file names, and chooses
 * the map for a source file. parseOptions fills an Options record whose flags steer
 * outputNameInFolder, finalOutputName and selectMap. Without MAP=, selectMap reads the source's
 * interchange header and maps its GS08 to a row of the implementation-guide table through
 * detectGuideRow. When the detected map file is absent, it falls back to the default-map service.
 * The guide table is built once from the kinds catalogue and shared by reference.
 */
#include "parser/options.h"

#include "base/text.h"
#include "x12/mapped_file.h"
#include "x12/reader.h"

#include <algorithm>
#include <filesystem>

namespace parser {

// Each test is a starts-with check (rfind at position 0) on the upper-cased type, so text after
// the pair, as in "x12,csv,more", still matches.
ConversionType conversionType(const std::string& type)
{
    const std::string t = base::upperCase(type);
    if (t.rfind("X12,CSV", 0) == 0)
        return ConversionType::X12ToCsv;
    if (t.rfind("X12,XML", 0) == 0)
        return ConversionType::X12ToXml;
    if (t.rfind("CSV,X12", 0) == 0)
        return ConversionType::CsvToX12;
    if (t.rfind("XML,X12", 0) == 0)
        return ConversionType::XmlToX12;
    if (t.rfind("X12,JSON", 0) == 0)
        return ConversionType::X12ToJson;
    if (t.rfind("JSON,X12", 0) == 0)
        return ConversionType::JsonToX12;
    return ConversionType::None;
}

std::string outputExtension(const std::string& type)
{
    // JSON is the one four-letter code; its source side leaves "x12" after the comma as usual.
    if (conversionType(type) == ConversionType::X12ToJson)
        return "json";
    // The target code begins after "JSON," (5 characters) or after a three-letter source and its
    // comma (4). For example, "csv,x12" gives "x12", and "JSON,X12" also gives "x12".
    const std::size_t comma = conversionType(type) == ConversionType::JsonToX12 ? 5 : 4;
    // Takes at most three characters; a type no longer than the offset gives an empty extension,
    // and only ASCII capitals are lowered below.
    std::string ext = type.size() > comma ? type.substr(comma, 3) : std::string();
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return ext;
}

// Tokens are split at commas before matching, so no value can contain a comma. Each token is
// matched case-insensitively by prefix in the order of the chain, so any token starting "RE" sets
// retainExtension. Unknown tokens are ignored. JOBS= keeps the leading number of its value, with
// negatives raised to 0.
Options parseOptions(const std::string& options)
{
    Options o;
    auto log = [&](std::string text) { o.log.push_back(std::move(text)); };
    for (const std::string& token : base::splitAt(options, ',')) {
        const std::string up = base::upperCase(token);
        auto is = [&](const char* code) { return up.rfind(code, 0) == 0; };
        // Skips the key's n characters of the original token, so the value keeps its own case,
        // then trims blanks.
        auto valueAfter = [&](std::size_t n) { return base::trimBlanks(std::string_view(token).substr(n)); };
        if (is("RE")) {
            o.retainExtension = true;
            log(" - Retain File Extension.");
        } else if (is("MF")) {
            o.merge = true;
            log(" - Merge Files Set to Yes.");
        } else if (is("OW")) {
            o.overwrite = true;
            log(" - Overwrite Files Set to Yes.");
        } else if (is("RPMN")) {
            o.renameWithMapName = true;
            log(" - Rename with Prefix Map Name.");
        } else if (is("MAPLOG")) {
            o.mapLog = true;
            log(" - Map Log ON.");
        } else if (is("HO")) {
            o.header = true;
            log(" - Header On File Set to Yes.");
        } else if (is("DS")) {
            o.deleteSource = true;
            log(" - Delete Source File Set to Yes.");
        } else if (is("CE")) {
            o.convertExtension = true;
            log(" - Convert destination File Extesion.");
        } else if (is("CR")) {
            o.crlf = true;
            log(" - Add CR/LF to end of X12 Segment.");
        } else if (is("ERR")) {
            o.errorFiles = true;
            log(" - Error Files Set to Yes.");
        } else if (is("VALIDATE")) {
            o.validate = true;
            log(" - Validate X12 sources against their implementation guides.");
        } else if (is("DEBUG")) {
            o.debug = true;
            log(" - Debug is on.");
        } else if (is("DEFAULTMAPPATH=")) {
            o.defaultMapPath = valueAfter(15);
            o.hasDefaultMapPath = true;
            log(" - DefaultMapPath = ");
        } else if (is("MAPPATH=")) {
            o.mapPath = valueAfter(8);
            o.hasMapPath = true;
            log(" - MapPath = ");
        } else if (is("MAP=")) {
            o.map = valueAfter(4);
            o.hasMap = true;
            log(" - Map = ");
        } else if (is("OUTFILE=")) {
            o.outFile = valueAfter(8);
            o.hasOutFile = true;
            log(" - OutFile = ");
        } else if (is("PARSELOG=")) {
            o.parseLog = valueAfter(9);
            o.hasParseLog = true;
            log(" - Parselog = ");
            log(" - Parse Log Set to : " + o.parseLog);
        } else if (is("JOBS=")) {
            // Not logged: a run says the same whatever number of workers made it.
            o.jobs = std::max(0L, base::leadingNumber(valueAfter(5)));
        } else if (is("SL")) {
            o.singleLine = true;
        } else if (is("ML")) {
            o.multiLine = true;
        }
    }
    return o;
}

// Takes the part of source after its last separator and, unless RE is set, replaces everything
// from its first dot with the conversion's extension. For example, "in/a.b.x12" under "X12,CSV"
// becomes "a.csv". A name without a dot is kept as it is. The result is placed inside destination.
std::string outputNameInFolder(const std::string& source, const std::string& destination, const std::string& type,
                               const Options& o, char separator)
{
    std::size_t slash = source.find_last_of(separator);
    std::string name = slash == std::string::npos ? source : source.substr(slash + 1);
    if (!o.retainExtension) {
        std::size_t dot = name.find('.');
        if (dot != std::string::npos)
            name = name.substr(0, dot) + "." + outputExtension(type);
    }
    return inFolder(destination, name, separator);
}

// CE rewrites the extension only for conversions that read X12; OUTFILE= then replaces the whole
// path, so it overrides CE.
std::string finalOutputName(const std::string& path, const std::string& type, const Options& o)
{
    std::string out = path;
    const ConversionType t = conversionType(type);
    // "-" is standard output, whatever its extension would be.
    if (o.convertExtension && readsX12(t) && path != "-") {
        // readsX12 leaves X12ToJson as the only remaining case, hence "json".
        const std::string ext = t == ConversionType::X12ToCsv ? "csv" : t == ConversionType::X12ToXml ? "xml" : "json";
        std::size_t dot = out.find_last_of('.');
        std::size_t slash = out.find_last_of('/');
        // A dot counts as an extension only after the last '/', so "dir.v2/file" becomes
        // "dir.v2/file.csv" instead of losing the folder's suffix.
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
            out = out.substr(0, dot + 1) + ext;
        else
            out += "." + ext;
    }
    if (o.hasOutFile)
        out = o.outFile;
    return out;
}

const std::vector<GuideRow>& implementationGuideTable()
{
    // Built on first call; a function-local static is initialised once even with concurrent
    // callers. A kind is kept when either guide code is non-empty, which requires both pointers to
    // be non-null.
    static const std::vector<GuideRow> table = [] {
        std::vector<GuideRow> rows;
        for (const kinds::KindRow& k : kinds::catalogue())
            if (*k.guide4010 || *k.guide5010)
                rows.push_back({k.guide4010, k.guide5010, k.transactionMap, k.kind});
        return rows;
    }();
    return table;
}

GuideDetection detectGuideRow(const std::string& gs08Raw, const std::string& st01, const std::string& bht02)
{
    const std::string gs08 = base::upperCase(base::trimBlanks(gs08Raw));
    // An empty or all-blank GS08 detects nothing.
    if (gs08.empty())
        return {};
    const auto& table = implementationGuideTable();
    for (const GuideRow& row : table) {
        // An exact match on either column wins first, in table order; is5010 records which column
        // matched.
        if (gs08 == row.code4010 || gs08 == row.code5010)
            return {&row, gs08 == row.code5010};
    }
    // Matching by guide number needs the first ten characters, so shorter codes stop here.
    if (gs08.size() < 10)
        return {};
    const std::string guide = gs08.substr(0, 10);
    std::vector<std::pair<const GuideRow*, bool>> candidates;
    for (const GuideRow& row : table) {
        // A row whose 4010 prefix matches is recorded as 4010 even if its 5010 prefix would match
        // too.
        if (std::string_view(row.code4010).substr(0, 10) == guide)
            candidates.emplace_back(&row, false);
        else if (std::string_view(row.code5010).substr(0, 10) == guide)
            candidates.emplace_back(&row, true);
    }
    if (candidates.empty())
        return {};
    auto pick = [&](std::size_t i) { return GuideDetection{candidates[i].first, candidates[i].second}; };
    // One candidate is taken without consulting ST01 or BHT02.
    if (candidates.size() == 1)
        return pick(0);
    // A request and its response share one guide; the map names begin with the set number
    // (270, 271, 276, 277), and the two 278 kinds are told apart by BHT02.
    const std::string st = base::trimBlanks(st01);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const std::string name = candidates[i].first->mapName;
        if (st == "278") {
            // For 278, a BHT02 of "11" selects the response kind and any other value the request
            // kind.
            const bool response = base::trimBlanks(bht02) == "11";
            if (candidates[i].first->kind ==
                (response ? kinds::Kind::ReviewResponse278 : kinds::Kind::ReviewRequest278))
                return pick(i);
        } else if (!st.empty() && name.rfind(st, 0) == 0) {
            return pick(i);
        }
    }
    // Several candidates with no decisive ST01 yield no row.
    return {};
}

std::string inFolder(const std::string& folder, const std::string& name, char separator)
{
    std::string f = folder;
    // Only one trailing separator is dropped, and an empty folder yields the separator followed by
    // name.
    if (!f.empty() && f.back() == separator)
        f.pop_back();
    return f + separator + name;
}

MapSelection selectMap(const Options& o, const std::string& sourcePath, DefaultMapService& defaults,
                       const std::string& currentDirectory, char separator)
{
    MapSelection s;
    bool fromService = false; // the service's answer already names its folder
    // MAP= skips detection entirely; the source file is not opened.
    if (o.hasMap) {
        s.chosenMap = o.map;
        s.log.push_back(" - Map File Set A to " + o.map);
        s.log.push_back(" - X12 Version/Transaction NOT Detected  ");
    } else {
        x12::MappedFile file(sourcePath);
        const std::string_view bytes = file.bytes();
        const x12::DelimiterReading d = x12::detectDelimiters(bytes);
        x12::TransactionHeader header;
        // The detection trace is collected only under DEBUG.
        header.gs08 = x12::detectVersion(bytes, d.delimiters, o.debug ? &s.detectionTrace : nullptr);
        // ST01 and BHT02 are read only once a version was found, since detection without GS08
        // returns nothing anyway.
        if (!header.gs08.empty()) {
            x12::TransactionHeader more = x12::readTransactionHeader(bytes, d.delimiters);
            header.st01 = more.st01;
            header.bht02 = more.bht02;
        }
        const GuideDetection detection = detectGuideRow(header.gs08, header.st01, header.bht02);
        const GuideRow* row = detection.row;
        const bool is5010 = detection.is5010;
        std::string working;
        std::string guideName;
        if (row) {
            working = row->mapName;
            // The guide code from the matched column plus ".cfg" is used only as the name sent to
            // the default-map service.
            guideName = std::string(is5010 ? row->code5010 : row->code4010) + ".cfg";
            s.detected = true;
            s.log.push_back(" - Map File Set C to " + working);
        } else {
            s.log.push_back(" - Map File Set B to ");
            s.log.push_back(" - Source file =" + sourcePath);
        }
        // The RPMN prefix is the bare map name plus "_", set before MAPPATH= turns working into a
        // path.
        if (!working.empty())
            s.prefix = working + "_";
        if (o.hasMapPath) {
            // With MAPPATH=, working becomes folder/name.cfg; without it, working stays the bare
            // map name.
            working = inFolder(o.mapPath, working + ".cfg", separator);
            s.log.push_back(" - Map File Set D to " + working);
        }
        if (!working.empty()) {
            s.log.push_back(" - X12 Version/Transaction Detected  ");
            s.log.push_back("   Current Directory : " + currentDirectory);
            s.log.push_back("   Current Drive : /");
            s.log.push_back("   Map File : " + working);
            std::error_code ec;
            // Uses the error_code overload, so an inaccessible path counts as absent instead of
            // throwing.
            if (std::filesystem::is_regular_file(working, ec)) {
                s.chosenMap = working;
                s.log.push_back(" - Map File Set G to " + working);
            } else {
                s.log.push_back(" - X12 Detected Map File NOT Present " + working);
                // The service knows maps by their implementation-guide names only. With a
                // default-map folder it works in that folder, where the run will look.
                std::string askName = guideName.empty() ? working : guideName;
                // With DEFAULTMAPPATH=, the service is asked for the name inside that folder.
                if (o.hasDefaultMapPath)
                    askName = inFolder(o.defaultMapPath, askName, separator);
                std::string found = defaults.find(askName);
                if (!found.empty()) {
                    s.chosenMap = found;
                    fromService = true;
                    s.log.push_back(" - Used Map file " + found);
                } else {
                    // create is tried only when find returned nothing; if both are empty,
                    // chosenMap stays empty.
                    std::string created = defaults.create(askName);
                    if (!created.empty()) {
                        s.chosenMap = created;
                        fromService = true;
                        s.log.push_back(" - Created and Used Map file " + created);
                    }
                }
            }
        }
    }
    // The default-map folder is prepended to every choice not made by the service, including a
    // MAP= value; fromService prevents adding the folder a second time.
    if (o.hasDefaultMapPath && !fromService)
        s.chosenMap = inFolder(o.defaultMapPath, s.chosenMap, separator);
    return s;
}

} // namespace parser

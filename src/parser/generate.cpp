#include "parser/generate.h"

#include "parser/csv_input.h"
#include "parser/engine.h"
#include "parser/generate_envelope.h"
#include "parser/generate_segments.h"
#include "base/output_file.h"
#include "base/text.h"
#include "parser/writers.h"
#include "parser/xml_input.h"
#include "x12/mapped_file.h"

#include <unordered_map>

namespace parser {

namespace {

class ProgressReporter {
public:
    ProgressReporter(const std::function<void(int)>& report, std::size_t total) : report_(report), total_(total) {}
    void at(std::size_t done)
    {
        if (!report_ || total_ == 0)
            return;
        const int percent = static_cast<int>(done * 100 / total_);
        if (percent != last_) {
            last_ = percent;
            report_(percent);
        }
    }

private:
    const std::function<void(int)>& report_;
    std::size_t total_;
    int last_ = -1;
};

void clearLevelZero(std::vector<Field>& fields)
{
    for (Field& f : fields)
        if (f.level == 0)
            f.value.clear();
}

// With "ML" an XML source states its service lines in LINELEVEL elements. A source without
// any (such as the flat CLAIM elements the parser writes) numbers its line tags instead, so
// the count is taken from the tags of the map's first line field; expanding to no lines at
// all would drop every line value.
long xmlLineMaximum(std::string_view bytes, const std::vector<Field>& fields, std::vector<std::string>& log)
{
    if (std::optional<long> m = lineLevelMaximum(bytes))
        return *m;
    for (const Field& f : fields) {
        if (f.serviceLine == 1 && !f.name().empty()) {
            const std::string stem = f.name().substr(0, f.name().size() - 1);
            const long m = std::max(1L, numberedTagMaximum(bytes, stem));
            log.push_back(" - No LINELEVEL element; service lines counted from the " + stem + " tags : " +
                          std::to_string(m));
            return m;
        }
    }
    return 1;
}

// The trace is for reading: past this many records it would only bury the first ones.
constexpr long kMaxTracedRecords = 5000;

struct Failure {
    GenerationOutcome& outcome;
    void operator()(const std::string& logText, const std::string& error) const
    {
        outcome.log.push_back(logText);
        outcome.error = error;
        outcome.written = false;
    }
};

} // namespace

GenerationOutcome generateX12(const GenerationRequest& request)
{
    return generateX12At(request, std::time(nullptr));
}

GenerationOutcome generateX12At(const GenerationRequest& request, std::time_t now)
{
    GenerationOutcome outcome;
    Failure fail{outcome};
    const ConversionType type = conversionType(request.type);
    if (type != ConversionType::CsvToX12 && type != ConversionType::XmlToX12) {
        fail(" <ERROR> X12 generation needs the type CSV,X12 or XML,X12, not " + request.type,
             "unsupported type");
        return outcome;
    }
    const Options options = request.options ? *request.options : Options{};

    std::optional<MapFile> map = loadMap(request.mapPath);
    if (!map) {
        fail(" <ERROR> Map file cannot be read : " + request.mapPath, "map not readable");
        return outcome;
    }
    // Nothing is created for a source that cannot be read: an earlier output stays as it was.
    x12::MappedFile source;
    if (!source.open(request.source)) {
        fail(" <ERROR> Source file cannot be read : " + request.source + " (" + source.error() + ")",
             "source not readable");
        return outcome;
    }
    // An empty source (a day without claims) still gives its interchange: header and trailer.
    const std::string_view bytes = source.bytes();
    const std::string kNoOutput = ". No X12 file was written.";

    std::vector<Field> fields = map->fields;
    for (Field& f : fields)
        f.value.clear();
    const bool xml = type == ConversionType::XmlToX12;
    if (xml && options.multiLine) {
        const long m = xmlLineMaximum(bytes, fields, outcome.log);
        fields = expandLines(fields, m);
        outcome.log.push_back(" - Service Lines Expanded to : " + base::rightAligned(m));
    }

    // First pass: the record total, which the last-record patterns need, and a check that
    // the source is whole before anything is written.
    long total = 0;
    if (xml) {
        XmlRecords check(bytes);
        if (!check.read([](std::string_view, std::string) {}, [] {})) {
            fail(" <ERROR> " + check.error() + " in " + request.source + kNoOutput, check.error());
            return outcome;
        }
        total = check.claimsClosed();
        // An EXPORTDATA without CLAIM elements is a file without records; text that has
        // neither is no record file at all.
        if (total == 0 && !bytes.empty() && bytes.find("<EXPORTDATA") == std::string_view::npos) {
            fail(" <ERROR> No CLAIM element in " + request.source + kNoOutput, "no records");
            return outcome;
        }
    } else {
        total = countCsvRecords(bytes);
        CsvRecords probe(bytes, 0);
        if (!bytes.empty() && probe.lineFeedLines())
            outcome.log.push_back(" - CSV file has no carriage returns; its lines end at line feeds.");
    }

    std::optional<std::string_view> batch;
    if (xml)
        batch = batchElement(bytes);
    Envelope envelope = envelopeValues(map->text, batch);
    const char repetition = repetitionSeparator(envelope, map->version);
    blankRepetition(envelope, repetition);
    SegmentBuilder builder(fields, map->segments, options.crlf, repetition);
    for (const std::string& w : builder.patternWarnings())
        outcome.log.push_back(w);

    base::OutputFile out;
    const bool append = request.appendToExisting;
    if (!out.open(request.output, append ? base::OutputFile::Mode::Append : base::OutputFile::Mode::Create)) {
        fail(" <ERROR> Output cannot be created : " + request.output + " (" + out.error() + ")", out.error());
        return outcome;
    }
    out.write(envelopeHeader(envelope, map->transactionType, map->version, now, options.crlf));

    ProgressReporter progress(request.progress, bytes.size());
    long r = 0;
    std::string text;
    long traced = 0;
    auto generateRecord = [&] {
        ++r;
        if (request.trace && ++traced <= kMaxTracedRecords) {
            std::string& t = *request.trace;
            t += "Record " + std::to_string(r) + "\r\n";
            for (const Field& f : fields)
                if (!f.name().empty() && !f.value.empty())
                    t += "   " + f.name() + " = " + f.value + "\r\n";
        }
        text.clear();
        builder.buildRecord(r, total, text);
        out.write(text);
        clearLevelZero(fields);
    };
    bool lastUnterminated = false;
    if (xml) {
        std::unordered_map<std::string, std::size_t> byName;
        for (std::size_t i = 0; i < fields.size(); ++i)
            byName.emplace(base::upperCase(base::trimBlanks(fields[i].name())), i);
        // The names the XML writer gave fields whose own names are no XML names.
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (!fields[i].name().empty())
                byName.emplace(base::upperCase(xmlElementName(fields[i].name())), i);
        XmlRecords reader(bytes);
        reader.read(
            [&](std::string_view name, std::string value) {
                auto it = byName.find(base::upperCase(base::trimBlanks(name)));
                if (it != byName.end())
                    fields[it->second].value = std::move(value);
            },
            generateRecord, [&](std::size_t at) { progress.at(at); });
    } else {
        CsvRecords reader(bytes, fields.size());
        std::vector<std::string> columns;
        while (reader.next(columns)) {
            for (std::size_t k = 0; k < columns.size(); ++k)
                fields[k].value = std::move(columns[k]);
            generateRecord();
            progress.at(reader.position());
        }
        lastUnterminated = reader.lastRecordUnterminated();
    }
    progress.at(bytes.size());
    out.write(envelopeTrailer(envelope, builder.segmentsWritten(), options.crlf));
    if (!out.commit()) {
        fail(" <ERROR> Output not written : " + request.output + " (" + out.error() + ")", out.error());
        return outcome;
    }

    outcome.written = true;
    if (append)
        outcome.log.push_back(" - X12 interchange added to : " + request.output);
    if (lastUnterminated)
        outcome.log.push_back(" - The last CSV line has no line end; it was read as a record.");
    outcome.log.push_back(" - Records Read : " + std::to_string(r));
    outcome.log.push_back(" - Segments Created : " + base::rightAligned(builder.segmentsWritten()));
    if (builder.delimitersReplaced() > 0)
        outcome.log.push_back(" - Delimiter characters in values written as blanks : " +
                              base::rightAligned(builder.delimitersReplaced()));
    if (builder.longElements() > 0)
        outcome.log.push_back(" - Elements longer than 264 characters : " + base::rightAligned(builder.longElements()) +
                              " (longest " + std::to_string(builder.longestElement()) + ")");
    return outcome;
}

} // namespace parser

/*
 * Turns a CSV, XML or JSON record file into one X12 interchange, driven by a map's fields and
 * segment patterns. generateX12 stamps the time and hands the request to a Generation, whose run()
 * goes through fixed steps: check the type, load map and source, prepare the fields, count the
 * records in a first pass, build the envelope and SegmentBuilder, open the output, then write the
 * header, each record's segments and the trailer. Every reader fills fields_ by index, and
 * generateRecord builds and writes that record from them. A step that fails logs an error in the
 * outcome and ends the run there.
 */
#include "parser/generate.h"

#include "parser/csv_input.h"
#include "parser/engine.h"
#include "parser/generate_envelope.h"
#include "parser/generate_segments.h"
#include "parser/json_input.h"
#include "base/output_file.h"
#include "base/text.h"
#include "parser/writers.h"
#include "parser/xml_input.h"
#include "x12/mapped_file.h"

#include <optional>
#include <unistd.h>
#include <unordered_map>

namespace parser {

namespace {

// Turns byte positions into whole percentages of the total and calls the callback only when the
// percentage changes. With a total of 200, positions 101, 102 and 103 give 50, 51 and 51, so only
// the first two report. It keeps a reference to the callback, so that function must outlive the
// reporter.
class ProgressReporter {
public:
    ProgressReporter(const std::function<void(int)>& report, std::size_t total) : report_(report), total_(total) {}
    void at(std::size_t done)
    {
        // Without a callback, or with an empty source (total 0), nothing is reported; this also
        // keeps the division below from dividing by zero.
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
    // Starts at -1 so the first call reports even when it is at 0%.
    int last_ = -1;
};

// Readers only assign the fields a record supplies, so level-0 values are emptied after each
// record to keep them from carrying into the next; fields of any other level keep their value
// until overwritten.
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
    // A source with LINELEVEL elements states the count itself.
    if (std::optional<long> m = lineLevelMaximum(bytes))
        return *m;
    for (const Field& f : fields) {
        if (f.serviceLine == 1 && !f.name().empty()) {
            // The stem is the first line field's name without its last character, so a field named
            // CHARGE1 gives the stem CHARGE, and the CHARGE tags in the source give the count.
            const std::string stem = f.name().substr(0, f.name().size() - 1);
            // At least one line, so expanding never leaves the line fields out.
            const long m = std::max(1L, numberedTagMaximum(bytes, stem));
            log.push_back(" - No LINELEVEL element; service lines counted from the " + stem + " tags : " +
                          std::to_string(m));
            return m;
        }
    }
    // A map without a line-1 field has one line.
    return 1;
}

// The trace is for reading: past this many records it would only bury the first ones.
constexpr long kMaxTracedRecords = 5000;


// One generation run, step by step; each step that can fail says so in the outcome.
class Generation {
public:
    // Missing options fall back to the defaults; the XML and JSON flags are taken once from the
    // type and steer every later step.
    Generation(const GenerationRequest& request, std::time_t now)
        : request_(request), now_(now), options_(request.options ? *request.options : Options{}),
          type_(conversionType(request.type)), xml_(type_ == ConversionType::XmlToX12),
          json_(type_ == ConversionType::JsonToX12)
    {
    }

    // The order matters: fields are prepared before counting because the JSON count reads fields_,
    // and the builder must exist before the header, records and trailer are written. Each failure
    // returns the outcome that fail() has filled.
    GenerationOutcome run()
    {
        if (!checkType() || !loadInputs())
            return outcome_;
        prepareFields();
        if (!countRecords())
            return outcome_;
        prepareEnvelope();
        if (!openOutput())
            return outcome_;
        out_.write(envelopeHeader(envelope_, map_->transactionType, map_->version, now_, options_.crlf));
        // The total is the source size in bytes; each reader reports the byte position it has
        // reached.
        ProgressReporter progress(request_.progress, bytes_.size());
        if (xml_)
            readXmlRecords(progress);
        else if (json_)
            readJsonRecords(progress);
        else
            readCsvRecords(progress);
        // Reports the final 100%, unless the last record already did.
        progress.at(bytes_.size());
        // The trailer takes the builder's count of segments written between ST and SE.
        out_.write(envelopeTrailer(envelope_, builder_->segmentsWritten(), options_.crlf));
        // Nothing counts as written until commit succeeds; a failed commit also passes on whether
        // the reading side of the output has gone away.
        if (!out_.commit()) {
            outcome_.readerGone = out_.readerGone();
            fail(" <ERROR> Output not written : " + request_.output + " (" + out_.error() + ")", out_.error());
            return outcome_;
        }
        logSummary();
        return outcome_;
    }

private:
    // Adds the log line, keeps the short error and marks the outcome as not written.
    void fail(const std::string& logText, const std::string& error)
    {
        outcome_.log.push_back(logText);
        outcome_.error = error;
        outcome_.written = false;
    }

    // Only CSV, XML and JSON sources to X12 are accepted.
    bool checkType()
    {
        if (type_ == ConversionType::CsvToX12 || type_ == ConversionType::XmlToX12 || json_)
            return true;
        fail(" <ERROR> X12 generation needs the type CSV,X12, XML,X12 or JSON,X12, not " + request_.type,
             "unsupported type");
        return false;
    }

    // The map is loaded before the source is opened; bytes_ views the source_ member's bytes, so
    // it stays valid as long as this object does.
    bool loadInputs()
    {
        map_ = loadMap(request_.mapPath);
        if (!map_) {
            fail(" <ERROR> Map file cannot be read : " + request_.mapPath, "map not readable");
            return false;
        }
        // Nothing is created for a source that cannot be read: an earlier output stays as it was.
        if (!source_.open(request_.source)) {
            fail(" <ERROR> Source file cannot be read : " + request_.source + " (" + source_.error() + ")",
                 "source not readable");
            return false;
        }
        // An empty source (a day without claims) still gives its interchange: header and trailer.
        bytes_ = source_.bytes();
        return true;
    }

    // A copy of the map's fields with every value cleared, so no value from the map itself goes
    // into a record.
    void prepareFields()
    {
        fields_ = map_->fields;
        for (Field& f : fields_)
            f.value.clear();
        // Only XML with the multi-line option expands the line fields into m service lines.
        if (xml_ && options_.multiLine) {
            const long m = xmlLineMaximum(bytes_, fields_, outcome_.log);
            fields_ = expandLines(fields_, m);
            outcome_.log.push_back(" - Service Lines Expanded to : " + base::rightAligned(m));
        }
    }

    // First pass: the record total, which the last-record patterns need, and a check that
    // the source is whole before anything is written.
    bool countRecords()
    {
        static const std::string kNoOutput = ". No X12 file was written.";
        // The JSON pass also logs each rejected line, so the second pass can skip those lines
        // silently.
        if (json_) {
            countJsonRecords();
            return true;
        }
        if (!xml_) {
            // The CSV total is the line count, less one for a header row.
            total_ = countCsvRecords(bytes_);
            // HO: the CSV was written with its header row; the column names are no record.
            if (options_.header && total_ > 0)
                --total_;
            // A reader with no columns, used only to see whether the lines end with bare line
            // feeds.
            CsvRecords probe(bytes_, 0);
            if (!bytes_.empty() && probe.lineFeedLines())
                outcome_.log.push_back(" - CSV file has no carriage returns; its lines end at line feeds.");
            return true;
        }
        // The whole XML is parsed once with callbacks that do nothing, so a malformed file fails
        // here, before the output is opened.
        XmlRecords check(bytes_);
        if (!check.read([](std::string_view, std::string) {}, [] {})) {
            fail(" <ERROR> " + check.error() + " in " + request_.source + kNoOutput, check.error());
            return false;
        }
        // The total is the number of closed CLAIM elements.
        total_ = check.claimsClosed();
        // An EXPORTDATA without CLAIM elements is a file without records; text that has
        // neither is no record file at all.
        if (total_ == 0 && !bytes_.empty() && bytes_.find("<EXPORTDATA") == std::string_view::npos) {
            fail(" <ERROR> No CLAIM element in " + request_.source + kNoOutput, "no records");
            return false;
        }
        return true;
    }

    // The XML BATCH element, when there is one, gives envelope values ahead of the map's. The
    // repetition separator is worked out once, blanked inside the envelope values and handed to
    // the builder, so field values are blanked of the same character.
    void prepareEnvelope()
    {
        std::optional<std::string_view> batch;
        if (xml_)
            batch = batchElement(bytes_);
        envelope_ = envelopeValues(map_->text, batch);
        const char repetition = repetitionSeparator(envelope_, map_->version);
        blankRepetition(envelope_, repetition);
        builder_.emplace(fields_, map_->segments, options_.crlf, repetition);
        for (const std::string& w : builder_->patternWarnings())
            outcome_.log.push_back(w);
    }

    // "-" writes to standard output; any other name is appended to or created anew, as the request
    // asks.
    bool openOutput()
    {
        const bool append = request_.appendToExisting;
        if (request_.output == "-")
            return out_.openStream(STDOUT_FILENO, "standard output");
        if (out_.open(request_.output, append ? base::OutputFile::Mode::Append : base::OutputFile::Mode::Create))
            return true;
        fail(" <ERROR> Output cannot be created : " + request_.output + " (" + out_.error() + ")", out_.error());
        return false;
    }

    // The trace lists each named field that has a value, one per CR LF line, for the first
    // kMaxTracedRecords records; once the count is passed, later records only raise the counter.
    void traceRecord()
    {
        if (!request_.trace || ++traced_ > kMaxTracedRecords)
            return;
        std::string& t = *request_.trace;
        t += "Record " + std::to_string(records_) + "\r\n";
        for (const Field& f : fields_)
            if (!f.name().empty() && !f.value.empty())
            {
                t += "   " + f.name() + " = ";
                t += f.value.view();
                t += "\r\n";
            }
    }

    // records_ numbers records from 1; with total_ it lets the builder write the first-record and
    // last-record patterns. text_ is one buffer reused for every record.
    void generateRecord()
    {
        ++records_;
        traceRecord();
        text_.clear();
        builder_->buildRecord(records_, total_, text_);
        out_.write(text_);
        clearLevelZero(fields_);
    }

    void readXmlRecords(ProgressReporter& progress)
    {
        // Element names map to field indexes in upper case without surrounding blanks. emplace
        // keeps the first entry, so a field's own name wins over the XML writer's name for the
        // same key below.
        std::unordered_map<std::string, std::size_t> byName;
        for (std::size_t i = 0; i < fields_.size(); ++i)
            byName.emplace(base::upperCase(base::trimBlanks(fields_[i].name())), i);
        // The names the XML writer gave fields whose own names are no XML names.
        for (std::size_t i = 0; i < fields_.size(); ++i)
            if (!fields_[i].name().empty())
                byName.emplace(base::upperCase(xmlElementName(fields_[i].name())), i);
        XmlRecords reader(bytes_);
        // Each element value goes to the field with that name, each closed record is generated,
        // and the byte position goes to the progress.
        reader.read(
            [&](std::string_view name, std::string value) {
                auto it = byName.find(base::upperCase(base::trimBlanks(name)));
                if (it != byName.end())
                    fields_[it->second].value = std::move(value);
            },
            [&] { generateRecord(); }, [&](std::size_t at) { progress.at(at); });
    }

    void readCsvRecords(ProgressReporter& progress)
    {
        // Columns are copied to the fields by position, column k to field k.
        CsvRecords reader(bytes_, fields_.size());
        std::vector<std::string> columns;
        // With the header option the first line is read and dropped before the record loop.
        if (options_.header && reader.next(columns))
            outcome_.log.push_back(" - First CSV line read as the header row, not as a record.");
        while (reader.next(columns)) {
            for (std::size_t k = 0; k < columns.size(); ++k)
                fields_[k].value = std::move(columns[k]);
            generateRecord();
            progress.at(reader.position());
            // A failed write stops reading; the error surfaces when the output is committed.
            if (out_.failed())
                break;
        }
        // Kept for the summary line written after a successful commit.
        lastUnterminated_ = reader.lastRecordUnterminated();
    }

    // The record total counts the lines that are records; each other line is said once here,
    // so the last-record patterns go with the last record that is generated.
    void countJsonRecords()
    {
        // Only the first 100 rejected lines are logged one by one; with 130 rejections the log
        // gets 100 lines and then "30 more".
        constexpr long kMaxLogged = 100;
        JsonRecords reader(bytes_, fields_, options_.lineLayout());
        std::vector<std::pair<std::size_t, std::string>> values;
        for (JsonRecords::Read r; (r = reader.next(values)) != JsonRecords::Read::End;) {
            if (r == JsonRecords::Read::Record) {
                ++total_;
                continue;
            }
            if (++outcome_.rejectedRecords <= kMaxLogged)
                outcome_.log.push_back(" <ERROR> JSON line " + std::to_string(reader.line()) + " not generated: " +
                                       reader.error());
        }
        if (outcome_.rejectedRecords > kMaxLogged)
            outcome_.log.push_back(" <ERROR> " + std::to_string(outcome_.rejectedRecords - kMaxLogged) +
                                   " more JSON lines not generated");
    }

    void readJsonRecords(ProgressReporter& progress)
    {
        // values holds pairs of a field index and its value for one record; lines that are not
        // records were already logged by the counting pass and are skipped here.
        JsonRecords reader(bytes_, fields_, options_.lineLayout());
        std::vector<std::pair<std::size_t, std::string>> values;
        for (JsonRecords::Read r; (r = reader.next(values)) != JsonRecords::Read::End;) {
            if (r != JsonRecords::Read::Record)
                continue;
            for (auto& [k, value] : values)
                fields_[k].value = std::move(value);
            generateRecord();
            progress.at(reader.position());
            if (out_.failed())
                break;
        }
    }

    // Runs only after a successful commit, so it is what marks the outcome as written.
    void logSummary()
    {
        outcome_.written = true;
        std::vector<std::string>& log = outcome_.log;
        if (request_.appendToExisting)
            log.push_back(" - X12 interchange added to : " + request_.output);
        if (lastUnterminated_)
            log.push_back(" - The last CSV line has no line end; it was read as a record.");
        log.push_back(" - Records Read : " + std::to_string(records_));
        if (outcome_.rejectedRecords > 0)
            log.push_back(" <ERROR> JSON lines that are no record : " + std::to_string(outcome_.rejectedRecords));
        log.push_back(" - Segments Created : " + base::rightAligned(builder_->segmentsWritten()));
        if (builder_->delimitersReplaced() > 0)
            log.push_back(" - Delimiter characters in values written as blanks : " +
                          base::rightAligned(builder_->delimitersReplaced()));
        if (builder_->longElements() > 0)
            log.push_back(" - Elements longer than 264 characters : " + base::rightAligned(builder_->longElements()) +
                          " (longest " + std::to_string(builder_->longestElement()) + ")");
    }

    // A reference: the request must outlive this Generation.
    const GenerationRequest& request_;
    std::time_t now_;
    const Options options_;
    const ConversionType type_;
    const bool xml_;
    const bool json_;
    GenerationOutcome outcome_;
    std::optional<MapFile> map_;
    x12::MappedFile source_;
    // A view into source_'s bytes.
    std::string_view bytes_;
    std::vector<Field> fields_;
    // Records counted in the first pass; the builder writes the last-record patterns when records_
    // reaches it.
    long total_ = 0;
    Envelope envelope_;
    std::optional<SegmentBuilder> builder_;
    base::OutputFile out_;
    long records_ = 0;
    long traced_ = 0;
    std::string text_;
    bool lastUnterminated_ = false;
};

} // namespace

GenerationOutcome generateX12(const GenerationRequest& request)
{
    // The header takes the current time.
    return generateX12At(request, std::time(nullptr));
}

// A fixed time makes the header's date and time repeatable.
GenerationOutcome generateX12At(const GenerationRequest& request, std::time_t now)
{
    return Generation(request, now).run();
}

} // namespace parser

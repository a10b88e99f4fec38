#include "parser/writers.h"

#include "base/text.h"
#include "parser/json_text.h"

#include <array>
#include <cstring>

namespace parser {

namespace {
constexpr const char* kEol = "\r\n";
// Values this long are written to the output as they come instead of being copied into the
// record text first.
constexpr std::size_t kStreamedValue = 1 << 16;

bool anyValue(const std::vector<Field>& fields)
{
    for (const Field& f : fields)
        if (!base::isBlank(f.value))
            return true;
    return false;
}

void clearLevel0AndCounters(std::vector<Field>& fields)
{
    for (Field& f : fields) {
        if (f.level == 0 && !f.value.empty())
            f.value.clear();
        f.counter = 0;
    }
}
} // namespace

EscapedXml xmlEscape(std::string_view value)
{
    EscapedXml escaped;
    std::string& out = escaped.text;
    out.reserve(value.size());
    for (char c : value) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default:
            // Control bytes (some interchanges use them as delimiters) have no place in XML
            // 1.0, not even as character references.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n') {
                out.push_back(' ');
                ++escaped.controlBytesBlanked;
            } else {
                out.push_back(c);
            }
        }
    }
    return escaped;
}

namespace {
// Bytes XML content cannot carry as they are: the three markup characters and the control
// bytes other than tab, carriage return and line feed.
constexpr std::array<bool, 256> kNeedsEscape = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 0x20; ++c)
        t[static_cast<std::size_t>(c)] = c != '\t' && c != '\r' && c != '\n';
    t['&'] = t['<'] = t['>'] = true;
    return t;
}();
} // namespace

// Escapes straight into the record text: runs of plain bytes are copied whole, so a value
// costs what a CSV cell costs unless it holds markup.
void RecordWriter::appendEscaped(std::string& text, std::string_view value)
{
    std::size_t plain = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        if (!kNeedsEscape[c])
            continue;
        text.append(value.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
        case '&': text += "&amp;"; break;
        case '<': text += "&lt;"; break;
        case '>': text += "&gt;"; break;
        default:
            text.push_back(' ');
            ++controlBytes_;
        }
    }
    text.append(value.data() + plain, value.size() - plain);
}

std::string xmlElementName(std::string_view fieldName)
{
    const std::string trimmed = base::trimBlanks(fieldName);
    std::string name;
    name.reserve(trimmed.size() + 1);
    for (char c : trimmed) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digit = c >= '0' && c <= '9';
        name.push_back(letter || digit || c == '_' || c == '-' || c == '.' ? c : '_');
    }
    const bool badStart = name.empty() || (name[0] >= '0' && name[0] <= '9') || name[0] == '-' || name[0] == '.';
    const bool reserved = name.size() >= 3 && base::upperCase(std::string_view(name).substr(0, 3)) == "XML";
    if (badStart || reserved)
        name.insert(name.begin(), '_');
    return name;
}

std::string csvHeaderRow(const std::vector<Field>& fields, bool lineLayout)
{
    // The header follows the rows' own rules (named fields only; in the line layouts the
    // fields of line 1 and those whose service line reads as 0), or every later column
    // would carry the wrong label.
    std::string row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        if (f.name().empty())
            continue;
        if (lineLayout && !(f.serviceLine == 1 || f.serviceLine == 0))
            continue;
        std::string text = base::trimBlanks(f.pos[kDescription]);
        if (text.empty())
            text = base::trimBlanks(f.name());
        if (i > 0)
            row += ',';
        row += text;
    }
    row += kEol;
    return row;
}

int lineGroupCount(const std::vector<Field>& fields)
{
    // Rows run up to the highest service line that holds a value. Record-level values never
    // make a row of their own, wherever they stand in the map, and a line left empty between
    // two filled ones still gets its row, so no later line is cut off.
    long highest = 0;
    for (const Field& f : fields)
        if (f.serviceLine > highest && !base::isBlank(f.value))
            highest = f.serviceLine;
    return highest == 0 ? 1 : static_cast<int>(highest);
}

void RecordWriter::prepareColumns(std::vector<Field>& fields)
{
    if (columnsFor_ == fields.data() && columnsSize_ == fields.size())
        return;
    columnsFor_ = fields.data();
    columnsSize_ = fields.size();
    named_.clear();
    unnamed_.clear();
    counted_.clear();
    column_.assign(fields.size(), -1);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!fields[i].name().empty())
            column_[i] = static_cast<long>(named_.size());
        (fields[i].name().empty() ? unnamed_ : named_).push_back(&fields[i]);
        if (fields[i].occurrence > 0)
            counted_.push_back(&fields[i]);
    }
    firstIsNamed_ = !fields.empty() && !fields[0].name().empty();
}

void RecordWriter::writeCsvRow(std::vector<Field>& fields)
{
    // Maps carry hundreds of mostly empty columns: an empty one costs one comma, and only
    // fields that hold a value are touched beyond their length.
    prepareColumns(fields);
    std::string& row = row_;
    if (row.size() < named_.size() + 256)
        row.resize(2 * named_.size() + 256);
    std::size_t used = 0;
    for (std::size_t i = 0; i < named_.size(); ++i) {
        Field& f = *named_[i];
        if (i > 0 || !firstIsNamed_)
            row[used++] = ',';
        if (f.value.size() >= kStreamedValue && out_) {
            out_->write(std::string_view(row.data(), used));
            out_->write(f.value);
            used = 0;
            if (f.level == 0)
                f.value.clear();
        } else if (!f.value.empty()) {
            const std::size_t need = used + f.value.size() + (named_.size() - i) + 2;
            if (row.size() < need)
                row.resize(2 * need);
            std::memcpy(row.data() + used, f.value.data(), f.value.size());
            used += f.value.size();
            if (f.level == 0)
                f.value.clear();
        }
    }
    row[used++] = '\r';
    row[used++] = '\n';
    for (Field* f : unnamed_)
        if (f->level == 0)
            f->value.clear();
    for (Field* f : counted_)
        f->counter = 0;
    if (out_)
        out_->write(std::string_view(row.data(), used));
    ++records_;
}

// The same row from the fields that hold a value: the empty columns between two of them
// are written as one run of commas.
void RecordWriter::writeCsvRow(std::vector<Field>& fields, FilledSet& filled)
{
    prepareColumns(fields);
    std::string& row = row_;
    const std::size_t columns = named_.size();
    if (row.size() < columns + 256)
        row.resize(2 * columns + 256);
    std::size_t used = 0;
    std::size_t next = 0; // the first column whose separator is not yet written
    // Every column but a leading named one starts with a comma.
    auto separatorsThrough = [&](std::size_t column) {
        std::size_t from = next;
        if (from == 0 && firstIsNamed_)
            from = 1;
        if (column + 1 > from) {
            std::memset(row.data() + used, ',', column + 1 - from);
            used += column + 1 - from;
        }
        next = column + 1;
    };
    filled.sweep([&](std::size_t k) {
        Field& f = fields[k];
        if (f.value.empty())
            return false;
        const long column = column_[k];
        if (column >= 0) {
            const auto c = static_cast<std::size_t>(column);
            separatorsThrough(c);
            if (f.value.size() >= kStreamedValue && out_) {
                out_->write(std::string_view(row.data(), used));
                out_->write(f.value);
                used = 0;
            } else {
                const std::size_t need = used + f.value.size() + (columns - c) + 2;
                if (row.size() < need)
                    row.resize(2 * need);
                std::memcpy(row.data() + used, f.value.data(), f.value.size());
                used += f.value.size();
            }
        }
        // The field stays listed: the engine learns from the list which values were ended.
        if (f.level == 0)
            f.value.clear();
        return true;
    });
    if (columns > 0)
        separatorsThrough(columns - 1);
    row[used++] = '\r';
    row[used++] = '\n';
    for (Field* f : counted_)
        f->counter = 0;
    if (out_)
        out_->write(std::string_view(row.data(), used));
    ++records_;
}

std::string jsonLead(std::string_view fieldName, bool first)
{
    std::string lead = first ? "{" : "\",";
    appendJsonString(lead, base::trimBlanks(fieldName));
    lead += ":\"";
    return lead;
}

void RecordWriter::prepareJsonKeys(const std::vector<Field>& fields)
{
    if (jsonFor_ == fields.data() && jsonSize_ == fields.size())
        return;
    jsonFor_ = fields.data();
    jsonSize_ = fields.size();
    jsonLeads_.clear();
    jsonLineLeads_.clear();
    for (const Field& f : fields) {
        if (f.name().empty())
            continue;
        jsonLeads_.push_back(jsonLead(f.name(), jsonLeads_.empty()));
        // The line layouts' columns are those of the CSV header: each row's values go under
        // the names of line 1, so every object of a file has the same keys.
        if (f.serviceLine == 0 || f.serviceLine == 1)
            jsonLineLeads_.push_back(jsonLead(f.name(), jsonLineLeads_.empty()));
    }
}

std::size_t RecordWriter::appendJsonMember(std::size_t used, std::string_view lead, std::string_view value)
{
    std::string& row = row_;
    // A huge value is escaped a piece at a time straight to the output; a piece never ends
    // inside a UTF-8 sequence, so the pieces escape as the whole would.
    while (value.size() >= kStreamedValue && out_) {
        std::size_t piece = kStreamedValue / 2;
        for (int back = 0; back < 3 && (static_cast<unsigned char>(value[piece]) & 0xC0) == 0x80; ++back)
            --piece;
        const std::size_t need = used + lead.size() + piece * kJsonEscapeWidth;
        if (row.size() < need)
            row.resize(2 * need);
        std::memcpy(row.data() + used, lead.data(), lead.size());
        used += lead.size();
        lead = {};
        used = static_cast<std::size_t>(writeJsonEscaped(row.data() + used, value.substr(0, piece)) - row.data());
        out_->write(std::string_view(row.data(), used));
        used = 0;
        value.remove_prefix(piece);
    }
    const std::size_t need = used + lead.size() + value.size() * kJsonEscapeWidth + 8;
    if (row.size() < need)
        row.resize(2 * need);
    std::memcpy(row.data() + used, lead.data(), lead.size());
    used += lead.size();
    return static_cast<std::size_t>(writeJsonEscaped(row.data() + used, value) - row.data());
}

namespace {
// The end of an object: the last value's quote (when there is a member), "}" and the line
// end. JSON Lines ends lines with a line feed alone.
std::size_t closeJsonObject(std::string& row, std::size_t used, bool members)
{
    if (row.size() < used + 4)
        row.resize(2 * (used + 4));
    if (members)
        row[used++] = '"';
    else
        row[used++] = '{';
    row[used++] = '}';
    row[used++] = '\n';
    return used;
}
} // namespace

// One object per record: every named field under its name, in map order, its value as the
// CSV row would hold it.
void RecordWriter::writeJsonObject(std::vector<Field>& fields)
{
    prepareColumns(fields);
    prepareJsonKeys(fields);
    std::size_t used = 0;
    for (std::size_t i = 0; i < named_.size(); ++i)
        used = appendJsonMember(used, jsonLeads_[i], named_[i]->value.view());
    used = closeJsonObject(row_, used, !named_.empty());
    clearLevel0AndCounters(fields);
    if (out_)
        out_->write(std::string_view(row_.data(), used));
    ++records_;
}

// The line layouts: the objects hold what the CSV rows hold, under the header's names.
void RecordWriter::writeJsonLines(std::vector<Field>& fields)
{
    prepareJsonKeys(fields);
    const int groups = lineGroupCount(fields);
    std::size_t used = 0;
    for (int r = 1; r <= groups; ++r) {
        std::size_t column = 0;
        for (Field& f : fields) {
            if (f.name().empty() || !(f.serviceLine == r || f.serviceLine == 0))
                continue;
            // A row with more columns than the header (a map whose lines differ in their
            // fields) names the extra ones after their own fields.
            std::string extra;
            if (column >= jsonLineLeads_.size())
                extra = jsonLead(f.name(), column == 0);
            used = appendJsonMember(used, column < jsonLineLeads_.size() ? std::string_view(jsonLineLeads_[column])
                                                                         : std::string_view(extra),
                                    f.value.view());
            ++column;
            // A level-4 value is written once, on the first row it reaches.
            if (f.level == 4)
                f.value.clear();
        }
        used = closeJsonObject(row_, used, column > 0);
    }
    clearLevel0AndCounters(fields);
    if (out_)
        out_->write(std::string_view(row_.data(), used));
    ++records_;
}

const std::vector<RecordWriter::XmlTags>& RecordWriter::xmlTags(const std::vector<Field>& fields)
{
    if (tagsFor_ != fields.data() || tagsSize_ != fields.size()) {
        tagsFor_ = fields.data();
        tagsSize_ = fields.size();
        tags_.clear();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].name().empty())
                continue;
            const std::string name = xmlElementName(fields[i].name());
            XmlTags t;
            t.field = i;
            t.open = "<" + name + ">";
            t.close = "</" + name + ">" + kEol;
            t.empty = t.open + t.close;
            tags_.push_back(std::move(t));
        }
    }
    return tags_;
}

void RecordWriter::appendElement(std::string& text, const XmlTags& tags, std::string_view value)
{
    if (value.empty()) {
        text += tags.empty;
        return;
    }
    text += tags.open;
    // A huge value is escaped a piece at a time straight to the output, so the record text
    // never holds a copy of it.
    while (value.size() >= kStreamedValue && out_) {
        const std::string_view piece = value.substr(0, kStreamedValue / 2);
        appendEscaped(text, piece);
        value.remove_prefix(piece.size());
        out_->write(text);
        text.clear();
    }
    appendEscaped(text, value);
    text += tags.close;
}

void RecordWriter::emit(const std::string& text)
{
    if (out_)
        out_->write(text);
}

void RecordWriter::start(const std::vector<Field>& fields, bool appendingToExisting)
{
    if (type_ == ConversionType::X12ToXml) {
        if (!appendingToExisting)
            emit(std::string("<?xml version=\"1.0\"  encoding=\"ISO-8859-1\"?>") + kEol + "<EXPORTDATA>" + kEol);
    } else if (type_ == ConversionType::X12ToCsv) {
        if (!appendingToExisting && options_.header)
            emit(csvHeaderRow(fields, options_.lineLayout()));
    }
}

void RecordWriter::end()
{
    if (type_ == ConversionType::X12ToXml)
        emit(std::string("</EXPORTDATA>") + kEol);
}

bool RecordWriter::writeRecord(std::vector<Field>& fields, FilledSet* filled)
{
    if (filled ? !filled->any([&](std::size_t k) { return !base::isBlank(fields[k].value); }) : !anyValue(fields))
        return false;
    const bool xml = type_ == ConversionType::X12ToXml;
    const bool csv = type_ == ConversionType::X12ToCsv;
    if (type_ == ConversionType::X12ToJson) {
        if (options_.lineLayout())
            writeJsonLines(fields);
        else
            writeJsonObject(fields);
        return true;
    }
    std::string& text = scratch_;
    text.clear();

    if (!options_.lineLayout()) {
        if (xml) {
            text += "<CLAIM>";
            text += kEol;
            for (const XmlTags& tags : xmlTags(fields))
                appendElement(text, tags, fields[tags.field].value);
            text += "</CLAIM>";
            text += kEol;
        } else if (csv) {
            if (filled)
                writeCsvRow(fields, *filled);
            else
                writeCsvRow(fields);
            return true;
        }
        if (!csv)
            clearLevel0AndCounters(fields);
    } else {
        const int groups = lineGroupCount(fields);
        for (int r = 1; r <= groups; ++r) {
            if (xml) {
                text += "<CLAIM>";
                text += kEol;
                for (const XmlTags& tags : xmlTags(fields)) {
                    Field& f = fields[tags.field];
                    if (f.serviceLine != r) {
                        text += tags.empty;
                        continue;
                    }
                    appendElement(text, tags, f.value);
                    if (f.level == 0 || f.level == 4)
                        f.value.clear();
                }
                text += "</CLAIM>";
                text += kEol;
                continue;
            }
            for (std::size_t i = 0; i < fields.size(); ++i) {
                Field& f = fields[i];
                if (f.name().empty())
                    continue;
                const bool ownLine = f.serviceLine == r;
                if (csv) {
                    if (ownLine || f.serviceLine == 0) {
                        if (i > 0)
                            text += ',';
                        // A huge value goes straight to the output, as in the record layout,
                        // instead of being copied into every row's text that repeats it.
                        if (f.value.size() >= kStreamedValue && out_) {
                            out_->write(text);
                            text.clear();
                            out_->write(f.value);
                        } else {
                            text += f.value;
                        }
                        // A level-4 value is written once, on the first row it reaches.
                        if (f.level == 4)
                            f.value.clear();
                    }
                }
            }
            if (csv)
                text += kEol;
        }
        clearLevel0AndCounters(fields);
    }
    if (xml || csv) {
        emit(text);
        ++records_;
    }
    return true;
}

} // namespace parser

#include "parser/writers.h"

#include "parser/text.h"

#include <cstring>

namespace parser {

namespace {
constexpr const char* kEol = "\r\n";

bool anyValue(const std::vector<Field>& fields)
{
    for (const Field& f : fields)
        if (!isBlank(f.value))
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

std::string xmlEscape(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

std::string csvHeaderRow(const std::vector<Field>& fields, bool lineLayout)
{
    std::string row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        if (lineLayout && !(f.serviceLine == 1 || isBlank(f.pos[kServiceLine])))
            continue;
        std::string text = trimBlanks(f.pos[kDescription]);
        if (text.empty())
            text = trimBlanks(f.name());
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
        if (f.serviceLine > highest && !isBlank(f.value))
            highest = f.serviceLine;
    return highest == 0 ? 1 : static_cast<int>(highest);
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

bool RecordWriter::writeRecord(std::vector<Field>& fields)
{
    if (!anyValue(fields))
        return false;
    const bool xml = type_ == ConversionType::X12ToXml;
    const bool csv = type_ == ConversionType::X12ToCsv;
    std::string& text = scratch_;
    text.clear();

    if (!options_.lineLayout()) {
        if (xml) {
            text += "<CLAIM>";
            text += kEol;
            for (const Field& f : fields) {
                if (f.name().empty())
                    continue;
                text += '<';
                text += f.name();
                text += '>';
                text += xmlEscape(f.value);
                text += "</";
                text += f.name();
                text += '>';
                text += kEol;
            }
            text += "</CLAIM>";
            text += kEol;
        } else if (csv) {
            // One pass, filled by pointer into a buffer that keeps its size between records:
            // maps carry hundreds of mostly empty columns.
            std::string& row = row_;
            std::size_t used = 0;
            for (std::size_t i = 0; i < fields.size(); ++i) {
                Field& f = fields[i];
                f.counter = 0;
                if (f.name().empty()) {
                    if (f.level == 0)
                        f.value.clear();
                    continue;
                }
                const std::size_t need = used + f.value.size() + 1;
                if (row.size() < need + 2)
                    row.resize(2 * (need + fields.size() + 2));
                char* out = row.data() + used;
                if (i > 0)
                    *out++ = ',';
                if (!f.value.empty()) {
                    std::memcpy(out, f.value.data(), f.value.size());
                    out += f.value.size();
                    if (f.level == 0)
                        f.value.clear();
                }
                used = static_cast<std::size_t>(out - row.data());
            }
            if (row.size() < used + 2)
                row.resize(used + 2);
            row[used++] = '\r';
            row[used++] = '\n';
            if (out_)
                out_->write(std::string_view(row.data(), used));
            ++records_;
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
            }
            for (std::size_t i = 0; i < fields.size(); ++i) {
                Field& f = fields[i];
                if (f.name().empty())
                    continue;
                const bool ownLine = f.serviceLine == r;
                if (xml) {
                    text += '<';
                    text += f.name();
                    text += '>';
                    if (ownLine) {
                        text += xmlEscape(f.value);
                        if (f.level == 0 || f.level == 4)
                            f.value.clear();
                    }
                    text += "</";
                    text += f.name();
                    text += '>';
                    text += kEol;
                } else if (csv) {
                    if (ownLine || f.serviceLine == 0) {
                        if (i > 0)
                            text += ',';
                        text += f.value;
                        // A level-4 value is written once, on the first row it reaches.
                        if (f.level == 4)
                            f.value.clear();
                    }
                }
            }
            if (csv)
                text += kEol;
            else if (xml) {
                text += "</CLAIM>";
                text += kEol;
            }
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

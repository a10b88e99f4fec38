// The three printouts of the print field dialog.

#include "sets/print_fields.h"

#include "base/text.h"
#include "platform/ui.h"
#include "print/print_lines.h"

#include <algorithm>
#include <cctype>

namespace sets {

namespace {

const std::string kRule(80, '-');

std::string padded(std::string s, std::size_t width)
{
    if (s.size() < width)
        s.resize(width, ' ');
    return s;
}

// Width, level and type of each print field: the first catalogue entry whose name begins with
// the field's name; where none does, those of the field before stay in force.
struct Attributes {
    int width = 0;
    char level = 'H';
    char type = 'C';
};

std::vector<Attributes> attributesOf(const std::vector<PrintFieldEntry>& catalogue,
                                     const std::vector<std::string>& fields)
{
    std::vector<Attributes> out;
    Attributes current;
    for (const std::string& f : fields) {
        for (const PrintFieldEntry& e : catalogue)
            if (base::prefixTest(e.name, f)) {
                current = {e.width, e.level, e.type};
                break;
            }
        out.push_back(current);
    }
    return out;
}

// The lines of one claim. value(i, line) gives field i's text for service line `line`;
// lines is the claim's service-line count. The line-level block (a run of "L" fields) is
// walked once per service line; a claim without service lines prints no block lines.
std::vector<std::string> claimLines(const std::vector<Attributes>& attributes, std::size_t lines,
                                    const std::function<std::string(std::size_t, std::size_t)>& value)
{
    std::vector<std::string> out;
    std::string text;
    auto field = [&](std::size_t i, std::size_t line) {
        const int width = attributes[i].width;
        if (width <= 0)
            return;
        std::string v = value(i, line);
        const std::size_t w = static_cast<std::size_t>(width);
        if (v.size() > w)
            v.resize(w);
        text += padded(std::move(v), w + 1);
    };
    std::size_t i = 0;
    while (i < attributes.size()) {
        if (attributes[i].level != 'L') {
            field(i, 1);
            ++i;
            continue;
        }
        // A change from claim level to line level ends the line built so far.
        out.push_back(std::move(text));
        text.clear();
        std::size_t end = i;
        while (end < attributes.size() && attributes[end].level == 'L')
            ++end;
        // The block closes where the level turns back to the claim or where the fields end.
        for (std::size_t line = 1; line <= lines; ++line) {
            for (std::size_t j = i; j < end; ++j)
                field(j, line);
            out.push_back(std::move(text));
            text.clear();
        }
        i = end;
    }
    if (!text.empty() || out.empty() || attributes.empty() || attributes.back().level != 'L')
        out.push_back(std::move(text));
    return out;
}

std::string remitValue(const RemitFieldSource& source, std::size_t claim, std::size_t line, std::string_view name)
{
    std::string v = source.claimField(claim, name);
    if (base::isBlank(v))
        v = source.providerAdjustmentField(claim, name);
    if (base::isBlank(v))
        v = source.serviceLineField(claim, line, name);
    return v;
}

struct DescriptionLine {
    std::size_t field; // 0-based print field
    const PrintFieldEntry* entry;
};

// One line per print field and every catalogue entry whose name the field's name begins with.
std::vector<DescriptionLine> descriptionLines(const std::vector<PrintFieldEntry>& catalogue,
                                              const std::vector<std::string>& fields)
{
    std::vector<DescriptionLine> out;
    for (std::size_t i = 0; i < fields.size(); ++i)
        for (const PrintFieldEntry& e : catalogue)
            if (base::prefixTest(fields[i], e.name))
                out.push_back({i, &e});
    return out;
}

std::string fieldLabel(std::size_t i) { return "Field_" + std::to_string(i + 1); }

} // namespace

const char* printoutTitle(PrintKind kind)
{
    switch (kind) {
    case PrintKind::Fields: return "Fields";
    case PrintKind::Totals: return "Totals";
    case PrintKind::Listing: break;
    }
    return "Listing";
}

std::string printValue(std::string_view value, char type)
{
    std::string v(value);
    if (v.empty())
        return v;
    if (type == '$') {
        const std::size_t n = v.size();
        if (v[n - 1] == '.')
            v += "00";
        else if (n >= 2 && v[n - 2] == '.')
            v += "0";
        else if (!(n >= 3 && v[n - 3] == '.'))
            v += ".00";
        return v;
    }
    if (type == 'D' && v.size() == 8 &&
        std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return v.substr(4, 2) + "/" + v.substr(6, 2) + "/" + v.substr(0, 4);
    return v;
}

std::vector<std::string> fieldLayoutLines(const std::vector<PrintFieldEntry>& catalogue,
                                          const std::vector<std::string>& fields)
{
    std::vector<std::string> lines{"", "Basic Field Location:", kRule};
    const std::vector<std::string> layout =
        claimLines(attributesOf(catalogue, fields), 1, [](std::size_t i, std::size_t) { return fieldLabel(i); });
    lines.insert(lines.end(), layout.begin(), layout.end());
    lines.push_back("Field Descriptions");
    lines.push_back(kRule);
    lines.push_back("");
    for (const DescriptionLine& d : descriptionLines(catalogue, fields))
        lines.push_back(padded(fieldLabel(d.field), 14) + padded(d.entry->name, 32) + d.entry->description);
    return lines;
}

std::vector<std::string> totalsLines(const std::vector<PrintFieldEntry>& catalogue,
                                     const std::vector<std::string>& fields, const RemitFieldSource* source)
{
    std::vector<std::string> lines;
    for (const DescriptionLine& d : descriptionLines(catalogue, fields)) {
        // A claim counts when the field has a value anywhere in it: at claim level, among the
        // provider adjustments or on any of its service lines.
        long count = 0;
        const std::size_t claims = source ? source->claimCount() : 0;
        for (std::size_t c = 1; c <= claims; ++c) {
            const std::size_t lineCount = std::max<std::size_t>(1, source->serviceLineCount(c));
            for (std::size_t line = 1; line <= lineCount; ++line)
                if (!base::isBlank(remitValue(*source, c, line, fields[d.field]))) {
                    ++count;
                    break;
                }
        }
        lines.push_back(padded(d.entry->description, 60) + base::rightAligned(count, 10));
    }
    return lines;
}

std::vector<std::string> remitListingLines(const std::vector<PrintFieldEntry>& catalogue,
                                           const std::vector<std::string>& fields, const RemitFieldSource& source)
{
    const std::vector<Attributes> attributes = attributesOf(catalogue, fields);
    std::vector<std::string> lines;
    for (std::size_t c = 1; c <= source.claimCount(); ++c) {
        const std::vector<std::string> claim =
            claimLines(attributes, source.serviceLineCount(c), [&](std::size_t i, std::size_t line) {
                return printValue(remitValue(source, c, line, fields[i]), attributes[i].type);
            });
        lines.insert(lines.end(), claim.begin(), claim.end());
    }
    return lines;
}

std::vector<std::string> printoutLines(PrintKind kind, std::string_view setType,
                                       const std::vector<PrintFieldEntry>& catalogue,
                                       const std::vector<std::string>& fields, const RemitFieldSource* source)
{
    if (setType != "835")
        return {""};
    switch (kind) {
    case PrintKind::Fields: return fieldLayoutLines(catalogue, fields);
    case PrintKind::Totals: return totalsLines(catalogue, fields, source);
    case PrintKind::Listing: break;
    }
    if (!source)
        return {""};
    std::vector<std::string> lines = remitListingLines(catalogue, fields, *source);
    return lines.empty() ? std::vector<std::string>{""} : lines;
}

void printPrintFields(print::PrintContext& ctx, PrintKind kind, std::string_view setType,
                      const std::vector<PrintFieldEntry>& catalogue, const std::vector<std::string>& fields,
                      const RemitFieldSource* source)
{
    ctx.ui.progressOpen("Please Stand By..", "Printing " + std::string(setType));
    const std::vector<std::string> lines = printoutLines(kind, setType, catalogue, fields, source);
    ctx.ui.progressClose();
    print::printLines(ctx, printoutTitle(kind), lines, print::Orientation::Portrait, true);
}

} // namespace sets

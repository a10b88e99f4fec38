#pragma once
// Turns completed records into CSV rows, XML elements or JSON lines and ends each value's
// lifetime.

#include "parser/map_file.h"
#include "parser/options.h"
#include "base/output_file.h"

#include <cstdint>
#include <string>
#include <vector>

namespace parser {

// A value as XML element content: &, < and > escaped and control bytes blanked, so every
// value leaves a well-formed document.
struct EscapedXml {
    std::string text;
    long controlBytesBlanked = 0;
};
EscapedXml xmlEscape(std::string_view value);

// The element name a field is written under in XML. Hand-written maps name fields with
// blanks, "&" or a leading digit: characters no XML name may hold become "_", and a name
// that may not start as it does (a digit, "-", ".", or "xml" in any case) gets "_" in front.
std::string xmlElementName(std::string_view fieldName);

// The CSV header row (with its line end) for a field table: one column for every column
// the rows have, in the same order.
std::string csvHeaderRow(const std::vector<Field>& fields, bool lineLayout);

// Line groups of a record in the line layouts.
int lineGroupCount(const std::vector<Field>& fields);

// The fields of a table that may hold a value: a superset kept by whoever fills them, so
// writing and clearing a record touch the few fields it filled instead of the whole table.
class FilledSet {
public:
    void resize(std::size_t fields) { words_.assign((fields + 63) / 64, 0); }
    void add(std::size_t k) { words_[k >> 6] |= std::uint64_t{1} << (k & 63); }
    // Calls keep(k) for every listed field in ascending order; a field stays listed when
    // keep returns true.
    template <class Keep> void sweep(Keep&& keep)
    {
        for (std::size_t w = 0; w < words_.size(); ++w) {
            std::uint64_t bits = words_[w];
            while (bits) {
                const unsigned b = static_cast<unsigned>(__builtin_ctzll(bits));
                bits &= bits - 1;
                if (!keep(w * 64 + b))
                    words_[w] &= ~(std::uint64_t{1} << b);
            }
        }
    }
    template <class Test> bool any(Test&& test) const
    {
        for (std::size_t w = 0; w < words_.size(); ++w)
            for (std::uint64_t bits = words_[w]; bits; bits &= bits - 1)
                if (test(w * 64 + static_cast<unsigned>(__builtin_ctzll(bits))))
                    return true;
        return false;
    }

private:
    std::vector<std::uint64_t> words_;
};

class RecordWriter {
public:
    // out may be null: then records are formatted and values cleared, but nothing is kept.
    RecordWriter(ConversionType type, const Options& options, base::TextSink* out)
        : type_(type), options_(options), out_(out)
    {
    }

    // The fixed start of the file; appendingToExisting says MF found a file to add to.
    void start(const std::vector<Field>& fields, bool appendingToExisting);
    // Writes one record; false (and nothing cleared) when no field holds a value. filled,
    // when given, lists every field that holds a value (and maybe some that no longer do).
    bool writeRecord(std::vector<Field>& fields, FilledSet* filled = nullptr);
    void end();

    long recordsWritten() const { return records_; }
    // Writing failed for good (a closed pipe, a full disk): the rest would be lost as well.
    bool outputFailed() const { return out_ && out_->failed(); }
    long replacedControlBytes() const { return controlBytes_; }

private:
    void emit(const std::string& text);
    void prepareColumns(std::vector<Field>& fields);
    void writeCsvRow(std::vector<Field>& fields);
    void writeCsvRow(std::vector<Field>& fields, FilledSet& filled);
    void writeJsonObject(std::vector<Field>& fields);
    void writeJsonLines(std::vector<Field>& fields);
    void prepareJsonKeys(const std::vector<Field>& fields);
    // Appends one member's value (escaped, in pieces straight to the output when huge)
    // after its lead text at row_[used]; returns the new length used.
    std::size_t appendJsonMember(std::size_t used, std::string_view lead, std::string_view value);
    // Each named field's element, written out once per field table.
    struct XmlTags {
        std::size_t field = 0;
        std::string open;  // <NAME>
        std::string close; // </NAME> and the line end
        std::string empty; // the element without a value, whole
    };
    const std::vector<XmlTags>& xmlTags(const std::vector<Field>& fields);
    void appendElement(std::string& text, const XmlTags& tags, std::string_view value);

    ConversionType type_;
    const Options& options_;
    base::TextSink* out_;
    long records_ = 0;
    long controlBytes_ = 0;

    void appendEscaped(std::string& text, std::string_view value);
    std::string scratch_;
    std::string row_;
    // The CSV record layout's columns, worked out once per field table.
    const Field* columnsFor_ = nullptr;
    std::size_t columnsSize_ = 0;
    std::vector<Field*> named_, unnamed_, counted_;
    std::vector<long> column_; // each field's column among the named ones, -1 when unnamed
    bool firstIsNamed_ = false;
    const Field* tagsFor_ = nullptr;
    std::size_t tagsSize_ = 0;
    std::vector<XmlTags> tags_;
    // JSON: what goes in front of each value, the key with its quotes and separators.
    const Field* jsonFor_ = nullptr;
    std::size_t jsonSize_ = 0;
    std::vector<std::string> jsonLeads_;     // record layout, per named field
    std::vector<std::string> jsonLineLeads_; // line layouts, per column of the CSV header
};

// What goes in front of a JSON member's value: {"key":" for the first, ","key":" after one.
std::string jsonLead(std::string_view fieldName, bool first);

} // namespace parser

#pragma once
// Records of an XML source for X12 generation: each CLAIM element is one record of flat
// elements whose names are field names. Also the BATCH envelope tags and the service-line
// count that line expansion needs.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace parser {

// Replaces &amp; &lt; &gt; &quot; and &apos; by their characters; anything else stays.
std::string decodeXmlText(std::string_view text);

class XmlRecords {
public:
    using Store = std::function<void(std::string_view name, std::string value)>;
    using EndRecord = std::function<void()>;

    explicit XmlRecords(std::string_view bytes) : bytes_(bytes) {}

    // Reads the whole text: store receives every flat element (its name as
    // written, its value decoded), endRecord is called at each closing CLAIM tag.
    // progress, when given, receives the bytes consumed so far now and then.
    // False when the CLAIM elements do not nest properly; error() says where.
    bool read(const Store& store, const EndRecord& endRecord,
              const std::function<void(std::size_t)>& progress = {});

    long claimsOpened() const { return opened_; }
    long claimsClosed() const { return closed_; }
    const std::string& error() const { return error_; }

private:
    std::string_view bytes_;
    long opened_ = 0;
    long closed_ = 0;
    std::string error_;
};

// The content of the BATCH element (up to its closing tag, or to the end of the text);
// nothing when the text has no BATCH element.
std::optional<std::string_view> batchElement(std::string_view bytes);

// The text after the first opening tag named one of names (compared upper-cased, in full),
// up to the next "<", decoded; nothing when neither tag occurs.
std::optional<std::string> firstTagValue(std::string_view text, std::initializer_list<std::string_view> names);

// The largest number of service lines in any LINELEVEL element: inside each, the first
// inner tag's name without its last character is the stem, and every inner tag that
// begins with the stem counts one line. Nothing when the text has no LINELEVEL element.
std::optional<long> lineLevelMaximum(std::string_view bytes);

// For sources without LINELEVEL elements: the largest k for which a tag named stem
// followed by the digits of k occurs (IREVCODE3 gives 3 for the stem IREVCODE); 0 if none.
long numberedTagMaximum(std::string_view bytes, std::string_view stem);

} // namespace parser

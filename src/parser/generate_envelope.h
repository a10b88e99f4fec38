#pragma once
// The interchange envelope of generated X12: its values (XML BATCH tags, the map's
// envelope keys, defaults), the ISA/GS/ST header and the SE/GE/IEA trailer.

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace parser {

struct Envelope {
    std::string isa03 = "00";
    std::string isa04 = std::string(10, ' ');
    std::string isa05 = "ZZ";
    std::string isa06 = std::string(15, ' ');
    std::string isa07 = "ZZ";
    std::string isa08 = std::string(15, ' ');
    std::string isa13 = std::string(9, ' ');
    std::string isa15 = " ";
    std::string isa11; // the map's own repetition separator ("ISA11="), if it names one
    std::string gs01, gs02, gs03, gs06, gs08, st02, st03;
};

// batch is the content of the XML BATCH element, when the source has one.
Envelope envelopeValues(std::string_view mapText, std::optional<std::string_view> batch);

// ISA12 from the map's VERSION= value: "00" and its first three characters.
std::string interchangeVersion(std::string_view mapVersion);

// ST01 from the map's X12TRANSACTIONTYPE= value. The Mapping Tool names its claim maps 837I,
// 837P and 837D to tell them apart, but a transaction set identifier is the number alone.
std::string transactionSetId(std::string_view transactionType);

// The repetition separator ISA11 carries from version 00501 on: the map's own when it names
// a usable one, else "^". 0 before 00501, where ISA11 is the standards identifier "U".
char repetitionSeparator(const Envelope& e, std::string_view mapVersion);
// Blanks the repetition separator inside the envelope values (nothing for 0).
void blankRepetition(Envelope& e, char repetition);

// ISA, GS and ST, each followed by the terminator (and CR LF with crlf).
std::string envelopeHeader(const Envelope& e, std::string_view transactionType, std::string_view mapVersion,
                           std::time_t now, bool crlf);
// SE, GE and IEA; segments is the number written between ST and SE.
std::string envelopeTrailer(const Envelope& e, long segments, bool crlf);

// Replaces the output's segment terminator and element separator in a value by blanks;
// withComponent also the component separator, and a repetition separator when one is given.
// Returns how many were replaced.
long blankDelimiters(std::string& value, bool withComponent, char repetition = 0);

} // namespace parser

// Fuzz target: the 997/999 acknowledgement sheet with its data sheet, the 864 text message
// with its report, and the acknowledgement cross-check of a claim file. The first byte picks
// the item; the rest is the input. An input holding two interchanges is an acknowledgement
// followed by the claim file it is checked against; an input holding one is checked against a
// small claim file of its own, and is itself the claim file for a fixed acknowledgement.
// Built with libFuzzer when clang is used; otherwise a replay program that runs every file
// named on its command line.

#include "sets/acknowledgements/ack_cross_check.h"
#include "sets/acknowledgements/ack_view.h"
#include "sets/message/message_view.h"
#include "sets/claims/claim_listing.h"
#include "sets/claims/claim_lookup.h"
#include "table/segment_table.h"
#include "x12/reader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

const print::PrintStamp kStamp{"00:00:00", "01/01/24"};

viewer::SegmentTable tableOf(const std::string& bytes)
{
    const x12::DelimiterReading d = x12::detectDelimiters(bytes);
    return viewer::loadSegmentTable(bytes, d.delimiters,
                                    {x12::containsIsa(bytes) ? x12::locateIsa(bytes) : 0, nullptr, ""});
}

const std::string kIsa = "ISA*00*          *00*          *ZZ*SENDER         *ZZ*RECEIVER       *240101*1200*^*00501*"
                         "000000001*0*P*:~";

const std::string kClaims = kIsa + "GS*HC*S*R*20240101*1200*1*X*005010X222A1~ST*837*0001*005010X222A1~"
                                   "BHT*0019*00*1*20240101*1200*CH~HL*1**20*1~NM1*85*2*CLINIC*****XX*1~"
                                   "HL*2*1*22*0~NM1*IL*1*DOE*JOHN****MI*1~CLM*C1*100***11:B:1~LX*1~"
                                   "SV1*HC:99213*100*UN*1~SE*10*0001~GE*1*1~IEA*1*000000001~";

const std::string kAcknowledgement = kIsa + "GS*FA*R*S*20240101*1200*2*X*005010X231A1~ST*999*0001~AK1*HC*1~"
                                            "AK2*837*0001~IK3*CLM*6*2300*8~CTX*CLM01:C1~IK4*5:3*1331*7~IK3*NM1*99**8~"
                                            "IK5*R*5~AK9*R*1*1*0~SE*10*0001~GE*1*2~IEA*1*000000001~";

void crossCheck(const viewer::SegmentTable& acknowledgement, viewer::SegmentTable claims)
{
    (void)sets::transactionSetStatus(acknowledgement, claims);
    const sets::CrossCheck check = sets::annotateClaimFile(acknowledgement, claims);
    const viewer::ClaimLookup lookup(claims, viewer::buildItemIndex(claims, viewer::ItemField::Batch));
    (void)viewer::buildErrorListing(lookup, check.status);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t item = 1 + data[0] % 5;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t second = bytes.size() > 3 ? bytes.find("ISA", 3) : std::string::npos;
    const viewer::SegmentTable input = tableOf(second == std::string::npos ? bytes : bytes.substr(0, second));

    const sets::AcknowledgementSheet sheet = sets::readAcknowledgement(input);
    (void)sets::acknowledgementLines(sheet);
    const std::vector<std::size_t> index = viewer::buildItemIndex(input, viewer::ItemField::File);
    if (item <= index.size()) {
        const std::size_t end = item < index.size() ? index[item] : input.size();
        (void)sets::acknowledgementLines(sheet, std::make_pair(index[item - 1], end));
        (void)sets::textMessageLines(sets::readTextMessage(input), std::make_pair(index[item - 1], end));
    }
    (void)sets::acknowledgementDataSheet(sheet, kStamp);
    const sets::TextMessage message = sets::readTextMessage(input);
    (void)sets::textMessageLines(message);
    (void)sets::textReportDocument(message, "fuzz.864", kStamp);

    if (second != std::string::npos) {
        crossCheck(input, tableOf(bytes.substr(second)));
    } else {
        crossCheck(input, tableOf(kClaims));
        crossCheck(tableOf(kAcknowledgement), input);
    }
    return 0;
}

#ifndef X12_LIBFUZZER
#include "replay_main.h"
#endif

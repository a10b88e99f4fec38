#pragma once
// X12 File De-Identifier: a copy of an interchange in which the elements that identify a
// person are masked character by character (digits to 0, capitals to X, small letters to
// x), so it can go to a vendor. Structure, lengths and every other byte stay.

#include "platform/ui.h"
#include "tools/x12_input.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tools {

// "DI_" + the file's name, in the file's folder.
std::string deIdentifiedPath(const std::string& path);

// True when element n (X12 numbering, from 1) of a segment with this ID, whose first element
// is `first`, is masked. The ID passes when, without leading blanks and line breaks, it
// begins with one of the original codes or equals one of the later ones.
bool isMaskedElement(std::string_view segmentId, std::size_t n, std::string_view first = {});

// The masking of one element's text.
std::string maskText(std::string_view text);

struct DeIdentifyRun {
    bool written = false;
    std::uint64_t bytesWritten = 0;
    // Why no copy was written although the file could be read: no interchange, or a copy
    // that failed its check. Also shown through the Ui.
    std::string refused;
};

// Writes the masked copy to `output`, beside it first and renamed into place at the end, so
// a failed run leaves no half-masked file under that name. The file must be an interchange
// (a byte-order mark and blank lines may come first); the copy is checked against the
// source before it takes the output's name. Replaces an existing output:
// asking first is the caller's part. Failures are shown through ui (null: silent).
DeIdentifyRun deIdentify(const X12Input& input, const std::string& output, platform::Ui* ui);

// The masked copy of bytes held in memory, through the same blocks of `block` bytes; empty
// when they are no interchange or the copy fails its check.
std::string deIdentifyBytes(std::string_view bytes, std::size_t block = kDefaultBlock);

} // namespace tools

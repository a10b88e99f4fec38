/*
 * Cuts one remittance claim out of a loaded 835 and writes it as an interchange of its own.
 * extractClaim walks the loop tree from the claim's CLP up to its set, group and interchange,
 * copies their opening segments, the set's header and the claim's segments, then adds trailers
 * counted for that text. createRemittanceFile runs the extraction before asking for a file, so a
 * claim that cannot be cut never opens a save dialog.
 */
#include "sets/remittance/remit_extract.h"

#include "base/output_file.h"
#include "platform/ui.h"
#include "table/loop_tree.h"

#include <filesystem>

namespace sets {

namespace {

// Envelope segments are left out of the copied header and end a claim's run, since the extraction
// writes its own trailers.
bool isEnvelope(std::string_view id)
{
    return id == "ISA" || id == "GS" || id == "ST" || id == "SE" || id == "GE" || id == "IEA" || id == "TA1";
}

// Only the ISA's text is trimmed this way, so the output starts with the ISA itself and not with
// line breaks that came before it in the file.
std::string_view withoutLeadingLineSpace(std::string_view s)
{
    while (!s.empty() && (s.front() == '\r' || s.front() == '\n' || s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    return s;
}

} // namespace

ClaimExtraction extractClaim(const RemitFields& fields, std::size_t claim)
{
    ClaimExtraction out;
    // For example, claim 3 of a set with 2 claims gives "Claim 3 does not exist: the set holds 2
    // claims."
    if (!fields.hasClaim(claim)) {
        out.problem = "Claim " + std::to_string(claim) + " does not exist: the set holds " +
                      std::to_string(fields.claimCount()) + (fields.claimCount() == 1 ? " claim." : " claims.");
        return out;
    }
    // The claim is cut from the file as loaded, under the ST, header, group and interchange
    // of its own set: a view of merged sets holds the first set's header only.
    const viewer::SegmentTable& t = fields.source();
    const std::size_t clp = fields.claimRows(claim)->first;
    const table::LoopTree& tree = fields.table().loopTree();
    const std::uint32_t set = tree.enclosingRow(clp, table::LoopRole::Set);
    const std::uint32_t group = set == table::kNoLoop ? table::kNoLoop : tree.enclosing(set, table::LoopRole::Group);
    const std::uint32_t interchange =
        group == table::kNoLoop ? table::kNoLoop : tree.enclosing(group, table::LoopRole::Interchange);
    auto opens = [&](std::uint32_t n, std::string_view id) {
        return n != table::kNoLoop && t.id(tree.node(n).first) == id;
    };
    // Each level has to exist and open with its own segment; otherwise there is no envelope to
    // copy.
    if (!opens(set, "ST") || !opens(group, "GS") || !opens(interchange, "ISA")) {
        out.problem = "Claim " + std::to_string(claim) +
                      " is not inside an interchange, group and set header (ISA, GS, ST): no 835 can be made of it.";
        return out;
    }
    const std::size_t st = tree.node(set).first, gs = tree.node(group).first, isa = tree.node(interchange).first;
    // Everything of the set before its first claim is the remittance's header.
    std::size_t run = clp;
    for (std::size_t r = st + 1; r < clp; ++r)
        if (t.id(r) == "CLP") {
            run = r;
            break;
        }
    const x12::Delimiters& d = t.delimiters();
    const std::string terminator(1, d.segment);
    std::string& text = out.text;
    // The file's own bytes: the table reads commas as blanks, an extraction must not change data.
    text.append(withoutLeadingLineSpace(t.originalText(isa))).append(terminator);
    text.append(t.originalText(gs)).append(terminator);
    // count covers ST through the claim's last segment. SE01 is count + 1 so that it includes SE
    // itself: ST, 3 header rows, the CLP and 4 more give 9, and SE01 is 10.
    std::size_t count = 0;
    auto copy = [&](std::size_t r) {
        text.append(t.originalText(r)).append(terminator);
        ++count;
    };
    copy(st);
    for (std::size_t r = st + 1; r < run; ++r)
        if (!isEnvelope(t.id(r)))
            copy(r);
    copy(clp);
    // The run stops at the next claim or at the set's SE, so only this claim's segments are
    // copied.
    for (std::size_t r = clp + 1; r < t.size(); ++r) {
        const std::string_view id = t.id(r);
        if (id == "CLP" || isEnvelope(id))
            break;
        copy(r);
    }
    const std::string e(1, d.element);
    // There is exactly one set and one group, so GE01 and IEA01 are 1. SE02, GE02 and IEA02 repeat
    // the control numbers of ST02, GS06 and ISA13.
    text += "SE" + e + std::to_string(count + 1) + e + std::string(t.element(st, 2)) + terminator;
    text += "GE" + e + "1" + e + std::string(t.element(gs, 6)) + terminator;
    text += "IEA" + e + "1" + e + std::string(t.element(isa, 13)) + terminator;
    return out;
}

CreateResult createRemittanceFile(platform::Ui& ui, const std::string& folder, const RemitFields& fields,
                                  std::size_t claim)
{
    const ClaimExtraction extraction = extractClaim(fields, claim);
    if (!extraction.ok()) {
        ui.message("Create 835", extraction.problem);
        return CreateResult::Failed;
    }
    const std::optional<std::string> file = ui.saveFile("Create a 835 Remittance File", folder,
                                                        "835 files (*.835);;All files (*)", "remittance.835");
    if (!file || file->empty())
        return CreateResult::Cancelled;
    std::error_code ec;
    if (std::filesystem::exists(*file, ec) &&
        !ui.askYesNo("Overwite File?", *file + " already exists. Overwrite it?", false))
        return CreateResult::Cancelled;
    base::OutputFile out;
    // A failed open or a failed commit both lead to the message below, and abandon discards what
    // was written beside the target.
    if (out.open(*file, base::OutputFile::Mode::Create)) {
        out.write(extraction.text);
        if (out.commit())
            return CreateResult::Written;
    }
    ui.message("Create 835", *file + " could not be written: " + out.error());
    out.abandon();
    return CreateResult::Failed;
}

} // namespace sets

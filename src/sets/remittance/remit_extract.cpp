#include "sets/remittance/remit_extract.h"

#include "base/output_file.h"
#include "platform/ui.h"

#include <filesystem>

namespace sets {

namespace {

bool isEnvelope(std::string_view id)
{
    return id == "ISA" || id == "GS" || id == "ST" || id == "SE" || id == "GE" || id == "IEA" || id == "TA1";
}

// Backwards from `from` (exclusive) to the nearest row with the wanted ID; nothing when one of
// the stop IDs comes first.
std::optional<std::size_t> back(const viewer::SegmentTable& t, std::size_t from, std::string_view wanted,
                                std::initializer_list<std::string_view> stops)
{
    for (std::size_t r = from; r-- > 0;) {
        const std::string_view id = t.id(r);
        if (id == wanted)
            return r;
        for (std::string_view s : stops)
            if (id == s)
                return std::nullopt;
    }
    return std::nullopt;
}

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
    if (!fields.hasClaim(claim)) {
        out.problem = "Claim " + std::to_string(claim) + " does not exist: the set holds " +
                      std::to_string(fields.claimCount()) + (fields.claimCount() == 1 ? " claim." : " claims.");
        return out;
    }
    const viewer::SegmentTable& shown = fields.table();
    const std::vector<std::size_t>& index = fields.itemIndex();
    // The claim is cut from the file as loaded: a view of merged sets holds the first set's
    // header only, and a claim of a later set belongs under its own set's ST, header and
    // group. A table not taken from a load is cut as it stands.
    const std::optional<std::size_t> loadedClp = shown.loadedRow(index[claim - 1]);
    const viewer::SegmentTable loaded = loadedClp ? shown.loadedTable() : viewer::SegmentTable();
    const viewer::SegmentTable& t = loadedClp ? loaded : shown;
    const std::size_t clp = loadedClp ? *loadedClp : index[claim - 1];
    auto inLoad = [&](std::size_t r) { return loadedClp ? shown.loadedRow(r) : std::optional<std::size_t>(r); };

    // The set's first claim is normally found through the item index: the claim's number
    // within its own set (the load's set item number) says how many claims of the set come
    // before it, and the file item numbers, which count every item start, confirm that no
    // other set's claims lie in between. Failing that, the claims before this one carry
    // item numbers back to the set's header, which carries none, and are stepped over.
    std::size_t run = clp;
    const std::int32_t own = t.row(clp).setItem;
    if (own >= 1 && static_cast<std::size_t>(own) <= claim) {
        const std::optional<std::size_t> first = inLoad(index[claim - static_cast<std::size_t>(own)]);
        if (first && *first <= clp) {
            const viewer::SegmentRow& a = t.row(*first);
            const viewer::SegmentRow& b = t.row(clp);
            if (a.setItem == 1 && a.fileItem >= 0 && static_cast<std::int64_t>(b.fileItem) - a.fileItem == own - 1)
                run = *first;
        }
    }
    while (run > 0 && t.row(run - 1).setItem > 0)
        --run;
    const auto st = back(t, run, "ST", {"SE", "GE", "IEA", "GS", "ISA"});
    const auto gs = st ? back(t, *st, "GS", {"GE", "IEA", "ISA"}) : std::nullopt;
    const auto isa = gs ? back(t, *gs, "ISA", {"IEA"}) : std::nullopt;
    if (!st || !gs || !isa) {
        out.problem = "Claim " + std::to_string(claim) +
                      " is not inside an interchange, group and set header (ISA, GS, ST): no 835 can be made of it.";
        return out;
    }
    const x12::Delimiters& d = t.delimiters();
    const std::string terminator(1, d.segment);
    std::string& text = out.text;
    // The file's own bytes: the table reads commas as blanks, an extraction must not change data.
    text.append(withoutLeadingLineSpace(t.originalText(*isa))).append(terminator);
    text.append(t.originalText(*gs)).append(terminator);
    std::size_t count = 0;
    auto copy = [&](std::size_t r) {
        text.append(t.originalText(r)).append(terminator);
        ++count;
    };
    copy(*st);
    for (std::size_t r = *st + 1; r < run; ++r)
        if (!isEnvelope(t.id(r)))
            copy(r);
    copy(clp);
    for (std::size_t r = clp + 1; r < t.size(); ++r) {
        const std::string_view id = t.id(r);
        if (id == "CLP" || isEnvelope(id))
            break;
        copy(r);
    }
    const std::string e(1, d.element);
    text += "SE" + e + std::to_string(count + 1) + e + std::string(t.element(*st, 2)) + terminator;
    text += "GE" + e + "1" + e + std::string(t.element(*gs, 6)) + terminator;
    text += "IEA" + e + "1" + e + std::string(t.element(*isa, 13)) + terminator;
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

#include "sets/view_request.h"

#include "sets/status/status_view.h"

namespace viewer {

std::optional<std::pair<std::size_t, std::size_t>> ViewRequest::itemRows(std::size_t k) const
{
    if (k == 0 || k > itemIndex.size())
        return std::nullopt;
    const std::size_t end = k < itemIndex.size() ? itemIndex[k] : table.size();
    return std::make_pair(itemIndex[k - 1], end);
}

ViewRequest makeViewRequest(const SegmentTable& table, const std::string& fileName)
{
    std::string type;
    for (std::size_t r = 0; r < table.size() && type.empty(); ++r)
        if (table.id(r) == "ST")
            type = std::string(table.element(r, 1));
    std::string version;
    for (std::size_t r = 0; r < table.size(); ++r)
        if (table.id(r) == "ISA") {
            version = versionText(table.element(r, 12));
            break;
        }
    const kinds::KindRow* kind = kinds::viewedKind(type);
    const ItemField field = kind ? kind->itemField : ItemField::File;
    std::vector<std::size_t> index;
    // The claim status and eligibility views count their items from the rows themselves: an
    // extracted interchange keeps the file's item numbers, which do not start at 1 there, and
    // the claim status view also counts the items of its sets not spelled "277".
    if (kind && kind->view == ViewKind::ClaimStatus)
        index = sets::statusItemStarts(table);
    else if (kind && kind->view == ViewKind::Eligibility)
        index = itemStartRows(table);
    // Batch item numbers start again at every interchange and set item numbers at every set:
    // where the table holds several, the numbers repeat, and the items are the rows that
    // start them in file order, so that listing row K and item K are one item.
    else if (countRows(table, "ISA") > 1 || (field == ItemField::Set && countRows(table, "ST") > 1))
        index = itemStartRows(table);
    if (index.empty())
        index = buildItemIndex(table, field);
    return ViewRequest{table, type, version, std::move(index), fileName, {}};
}

} // namespace viewer

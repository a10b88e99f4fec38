#include "sets/segment_scope.h"

#include "base/text.h"

#include <algorithm>

namespace sets {

SegmentScope::SegmentScope(const viewer::SegmentTable& table, std::size_t first, std::size_t end)
    : table_(table), first_(std::min(first, table.size())), end_(std::clamp(end, first_, table.size()))
{ }

bool SegmentScope::is(std::size_t r, std::string_view id, std::string_view qualifier) const
{
    return table_.id(r) == id && (qualifier.empty() || table_.element(r, 1) == qualifier);
}

std::optional<std::size_t> SegmentScope::find(std::string_view id, std::string_view qualifier) const
{
    for (std::size_t r = first_; r < end_; ++r)
        if (is(r, id, qualifier))
            return r;
    return std::nullopt;
}

std::optional<std::size_t> SegmentScope::findThen(std::string_view id, std::string_view qualifier,
                                                  std::string_view thenId, std::string_view thenQualifier) const
{
    const std::optional<std::size_t> anchor = find(id, qualifier);
    if (!anchor)
        return std::nullopt;
    for (std::size_t r = *anchor + 1; r < end_; ++r) {
        if (is(r, id, qualifier))
            return std::nullopt;
        if (is(r, thenId, thenQualifier))
            return r;
    }
    return std::nullopt;
}

std::optional<std::size_t> SegmentScope::nth(std::string_view id, std::size_t k) const
{
    if (k == 0)
        return std::nullopt;
    for (std::size_t r = first_; r < end_; ++r)
        if (table_.id(r) == id && --k == 0)
            return r;
    return std::nullopt;
}

std::size_t SegmentScope::count(std::string_view id) const
{
    std::size_t n = 0;
    for (std::size_t r = first_; r < end_; ++r)
        n += table_.id(r) == id;
    return n;
}

std::string SegmentScope::element(std::optional<std::size_t> row, std::size_t n, std::size_t m) const
{
    if (!row)
        return {};
    return std::string(m == 0 ? table_.element(*row, n) : table_.component(*row, n, m));
}

std::size_t levelItemEnd(const viewer::SegmentTable& table, std::size_t first, std::size_t limit)
{
    auto opensLevel = [&](std::size_t r) {
        if (!base::prefixTest(table.id(r), "HL"))
            return false;
        const std::string_view hl03 = table.element(r, 3);
        for (std::string_view code : {"20", "21", "19", "22"})
            if (base::prefixTest(hl03, code))
                return true;
        return false;
    };
    limit = std::min(limit, table.size());
    std::size_t r = first + 1;
    while (r < limit && !opensLevel(r))
        ++r;
    return r;
}

std::string dateText(std::string_view v)
{
    if (v.size() != 8)
        return {};
    return std::string(v.substr(4, 2)) + "/" + std::string(v.substr(6, 2)) + "/" + std::string(v.substr(0, 4));
}

std::string padTo(std::string text, std::size_t width)
{
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

} // namespace sets

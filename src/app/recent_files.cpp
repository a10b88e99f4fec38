/*
 * Reads and writes the recent-files store through the profile-string helpers, one key per path,
 * with keys named by decimal numbers from 1. The drop-down functions and recordViewedFile go to
 * the store on every call and keep nothing between calls. RecentMenuList holds its entries in
 * memory after load and mirrors each change back, with writeBack or a section delete. The menu
 * list and the viewer drop-down share the Viewer-Files section, so each sees what the other writes
 * there.
 */
#include "app/recent_files.h"

#include "base/private_profile.h"
#include "base/text.h"

#include <algorithm>

namespace app {

namespace {

// Keys are plain decimal numbers, so key 3 is the string "3"; every section of the store uses this
// naming.
std::string key(int n) { return std::to_string(n); }

} // namespace

std::string recentStorePath(const std::string& folder, const std::string& programId)
{
    // Example: folder "/tmp" and id "AB" give "/tmp/AB.mru", and "/tmp/" gives the same without a
    // doubled slash; an empty folder leaves the bare name, which resolves against the current
    // folder.
    const std::string name = programId + ".mru";
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::vector<DropDownItem> dropDownItems(const std::string& store, const std::string& section)
{
    std::vector<DropDownItem> items;
    // Every key up to 20 is read instead of stopping at the first empty one, so a store with gaps
    // still lists its later items; the key is kept so the choice can be read again later.
    for (int k = 1; k <= 20; ++k) {
        std::string v = base::readProfileString(store, section, key(k));
        if (!v.empty())
            items.push_back({k, std::move(v)});
    }
    return items;
}

std::string dropDownChoice(const std::string& store, const std::string& section, int k)
{
    // The value is read afresh, so an item whose key was emptied since the menu was filled yields
    // "".
    return base::readProfileString(store, section, key(k));
}

bool recordViewedFile(const std::string& store, const std::string& path)
{
    // Blanks around the path are dropped before comparing and storing; a path of blanks only
    // writes nothing.
    const std::string chosen = base::trimBlanks(path);
    if (chosen.empty())
        return false;
    // The loop ends at the first empty key: with keys 1 and 2 filled and key 3 empty, key 3 gets
    // the path, and keys after that gap are never compared.
    for (int k = 1; k <= 21; ++k) {
        const std::string v = base::readProfileString(store, kViewerFiles, key(k));
        // Compared over the length of the new path, as the store has always been read.
        if (!v.empty() && v.compare(0, chosen.size(), chosen) == 0)
            return false;
        if (v.empty())
            return base::writeProfileString(store, kViewerFiles, key(k), chosen);
    }
    // Reached only when keys 1 to 21 are all filled and none of them matches.
    return false;
}

RecentMenuList RecentMenuList::load(const std::string& store)
{
    // Empty keys are skipped, so positions close up: keys 1 and 3 filled load as entries 0 and 1.
    RecentMenuList list(store);
    for (int k = 1; k <= kMaximum; ++k) {
        std::string v = base::readProfileString(store, kViewerFiles, key(k));
        if (!v.empty())
            list.entries_.push_back(std::move(v));
    }
    return list;
}

void RecentMenuList::putOnTop(const std::string& path)
{
    // std::rotate moves the found entry to the front and shifts the ones before it down by one in
    // order: [a,b,c] with c gives [c,a,b]. A new path goes in front, and the list is cut to
    // kMaximum, dropping the oldest.
    auto same = std::find(entries_.begin(), entries_.end(), path);
    if (same != entries_.end()) {
        std::rotate(entries_.begin(), same, same + 1);
    } else {
        entries_.insert(entries_.begin(), path);
        if (entries_.size() > static_cast<std::size_t>(kMaximum))
            entries_.resize(kMaximum);
    }
    writeBack();
}

void RecentMenuList::writeBack() const
{
    // Writes keys 1..n in list order; keys above n whose value is not in the list are left as they
    // are.
    const int n = static_cast<int>(entries_.size());
    for (int k = 1; k <= n; ++k)
        base::writeProfileString(store_, kViewerFiles, key(k), entries_[static_cast<std::size_t>(k - 1)]);
    // A list read from a store with gaps is written back closed up; the old keys above it
    // would otherwise hold second copies of paths that are now listed lower down.
    for (int k = n + 1; k <= kMaximum; ++k) {
        const std::string v = base::readProfileString(store_, kViewerFiles, key(k));
        if (!v.empty() && std::find(entries_.begin(), entries_.end(), v) != entries_.end())
            base::deleteProfileKey(store_, kViewerFiles, key(k));
    }
}

void RecentMenuList::clear()
{
    // Deleting the whole section also removes what recordViewedFile stored there for the toolbar
    // drop-down.
    entries_.clear();
    base::deleteProfileSection(store_, kViewerFiles);
}

std::string RecentMenuList::caption(int position, const std::string& path)
{
    // Example: position 2 and path "/a/b.x12" give "&2 /a/b.x12"; an "&" in the path is not
    // escaped here.
    return "&" + std::to_string(position) + " " + path;
}

} // namespace app

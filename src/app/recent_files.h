#pragma once
// The recent-files store: an INI file named after the program id with the extension
// ".mru" in the current folder. Section "Viewer-Files" holds X12 files opened in the
// viewer; section "Database-Files" holds parser sources placed there from outside.
// The toolbar drop-downs read the store anew each time; the menu's list is read once at
// start and written back whole. A store that cannot be written is ignored.

#include <string>
#include <vector>

namespace app {

inline constexpr const char* kViewerFiles = "Viewer-Files";
inline constexpr const char* kDatabaseFiles = "Database-Files";

// <folder>/<program id>.mru
std::string recentStorePath(const std::string& folder, const std::string& programId);

// One item of a toolbar drop-down: the key it was read from and the stored path.
struct DropDownItem {
    int key = 0;
    std::string path;
};

// Keys "1".."20" of the section, empty values skipped, in key order.
std::vector<DropDownItem> dropDownItems(const std::string& store, const std::string& section);

// The path a chosen drop-down item acts on: its key read again from the store.
std::string dropDownChoice(const std::string& store, const std::string& section, int key);

// "View X12 File": the first free key of "1".."21" gets the path, unless a stored value
// already begins with it; a full store is left as it is. True when something was written.
bool recordViewedFile(const std::string& store, const std::string& path);

// The "Functions" menu's list, newest first, at most 25 entries.
class RecentMenuList {
public:
    static constexpr int kMaximum = 25;

    // Keys "1".."25" of "Viewer-Files", empty keys skipped.
    static RecentMenuList load(const std::string& store);

    const std::vector<std::string>& entries() const { return entries_; }

    // After the viewer returned from a file opened through the menu: the path goes to the
    // top and the list is written back as keys "1".."n".
    void putOnTop(const std::string& path);

    // Empties the list and deletes the section from the store.
    void clear();

    // "&" + position + blank + path; positions start at 1.
    static std::string caption(int position, const std::string& path);

private:
    explicit RecentMenuList(std::string store) : store_(std::move(store)) {}
    void writeBack() const;

    std::string store_;
    std::vector<std::string> entries_;
};

} // namespace app

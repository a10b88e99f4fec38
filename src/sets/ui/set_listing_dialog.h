#pragma once
// The listing dialog the claim status and eligibility views share: a heading over one row per
// item, "Select" for the chosen item's detail, the raw segments, search and, where the view
// prints its listing, "Print".

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QListWidget;

namespace platform {
class Ui;
}

namespace sets::qt {

class SetListingDialog : public QDialog {
public:
    struct Actions {
        std::function<void(std::size_t item)> select; // the detail of an item (from 1)
        std::function<void(const std::vector<std::string>& rows)> print;
        std::function<void()> viewData;
    };
    enum class PrintButton { Shown, None };

    // items: how many items the rows stand for; with none, "Select" shows item 1, the whole set.
    SetListingDialog(const std::string& title, const std::string& heading, std::vector<std::string> rows,
                     std::size_t items, platform::Ui& ui, Actions actions, PrintButton printButton,
                     QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }
    int currentRow() const;

private:
    std::vector<std::string> rows_;
    std::size_t items_;
    platform::Ui& ui_;
    Actions actions_;
    std::string lastSearch_;
    QListWidget* list_;
};

} // namespace sets::qt

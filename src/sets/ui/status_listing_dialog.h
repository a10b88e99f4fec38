#pragma once
// "View X12 277": the claim status listing, one row per item, with the response data of
// the chosen item, printing, the raw segments and search.

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QListWidget;

namespace platform {
class Ui;
}

namespace viewer {
struct ViewContext;
struct ViewRequest;
} // namespace viewer

namespace sets::qt {

class StatusListingDialog : public QDialog {
public:
    struct Actions {
        std::function<void(std::size_t item)> select; // the response data of an item (from 1)
        std::function<void(const std::vector<std::string>& rows)> print;
        std::function<void()> viewData;
    };
    // items: how many items the rows stand for; with none, "Select" shows item 1, the whole set.
    StatusListingDialog(const std::string& title, std::vector<std::string> rows, std::size_t items, platform::Ui& ui,
                        Actions actions, QWidget* parent = nullptr);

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

// The claim status view of a request's 277 set as the viewer opens it; viewData shows the
// segment view.
void openClaimStatus(const viewer::ViewRequest& request, viewer::ViewContext& context,
                     const std::function<void()>& viewData, QWidget* parent);

} // namespace sets::qt

#pragma once
// "View X12 270" / "View X12 271": the eligibility requests or responses, one row per
// subscriber, with the eligibility data of the chosen one, the raw segments and search.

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

class EligibilityListingDialog : public QDialog {
public:
    struct Actions {
        std::function<void(std::size_t item)> select; // the eligibility data of an item (from 1)
        std::function<void()> viewData;
    };
    // heading: "Eligibility Request" or "Eligibility Response". items: how many items the
    // rows stand for; with none (the reject reason rows), "Select" shows item 1, the whole set.
    EligibilityListingDialog(const std::string& title, const std::string& heading, std::vector<std::string> rows,
                             std::size_t items, platform::Ui& ui, Actions actions, QWidget* parent = nullptr);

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

// The eligibility view of a request's 270 or 271 set as the viewer opens it; viewData shows
// the segment view.
void openEligibility(const viewer::ViewRequest& request, viewer::ViewContext& context,
                     const std::function<void()>& viewData, QWidget* parent);

} // namespace sets::qt

#pragma once
// "View X12 837 ...": the claim listing of an 837 set, one line per subscriber item, with
// the detail of the current item, printing, the raw segments and search.

#include "sets/claims/claim_listing.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QListWidget;

namespace platform {
class Ui;
}

namespace viewer {
struct ViewContext;
struct ViewRequest;
} // namespace viewer

namespace viewer::qt {

class ClaimListingDialog : public QDialog {
public:
    struct Actions {
        std::function<void(std::size_t item)> select; // the detail of an item (from 1)
        std::function<void(const std::vector<std::string>& lines)> print;
        std::function<void()> viewData;
        // "Load 997/999": the listing in its error form, or nothing when it stays as it is.
        std::function<std::optional<ClaimListing>()> loadAcknowledgement;
    };
    ClaimListingDialog(const std::string& title, ClaimListing listing, platform::Ui& ui, Actions actions,
                       QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }
    QString statusText() const;
    int currentRow() const;
    // The lines as the browse shows them: item number, blank, text.
    const std::vector<std::string>& shownLines() const { return shown_; }

private:
    void showListing(ClaimListing listing);

    ClaimListing listing_;
    std::vector<std::string> shown_;
    platform::Ui& ui_;
    Actions actions_;
    std::string lastSearch_;
    QListWidget* list_;
    QLabel* status_;
};

// The listing of a request's 837 set as the viewer opens it; viewData shows the segment view.
void openClaimListing(const ViewRequest& request, ViewContext& context, const std::function<void()>& viewData,
                      QWidget* parent);

} // namespace viewer::qt

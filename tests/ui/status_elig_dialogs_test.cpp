// The 277 claim status and 270/271 eligibility dialogs, offscreen, as the viewer opens them.

#include "sets/eligibility/elig_view.h"
#include "sets/status/status_view.h"
#include "sets/ui/elig_listing_dialog.h"
#include "sets/ui/set_detail_dialog.h"
#include "sets/ui/status_listing_dialog.h"
#include "support/fake_ui.h"
#include "support/print_screens.h"
#include "ui_test_support.h"
#include "table/segment_table.h"
#include "viewer/view_context.h"
#include "viewer/view_registry.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <sstream>

namespace {

// Loads a named sample from the x12 folder under the test data root and keeps only its segment
// table; the FakeUi lives only for the load, so anything it records is dropped.
viewer::SegmentTable fixture(const char* name)
{
    x12test::FakeUi ui;
    return viewer::loadFile(std::string(X12_TEST_DATA "/x12/") + name, ui, false).table;
}

// findChild with a name matches objectName, not the caption, so each lookup relies on the dialog
// naming its buttons after their captions; a missing button gives nullptr.
QPushButton* button(QWidget* w, const QString& caption) { return w->findChild<QPushButton*>(caption); }

// Collects every QLabel's text in findChildren order, so expected lists in the tests follow the
// order in which the dialog made its labels.
QStringList labels(QWidget* w)
{
    QStringList out;
    for (QLabel* l : w->findChildren<QLabel*>())
        out << l->text();
    return out;
}

// Returns each row's text from top to bottom; the list pointer must not be null.
QStringList rows(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Reads in binary mode so CR LF pairs reach the comparison unchanged; a missing file yields an
// empty string.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Puts CR LF between lines and none after the last one, so {"a","b"} gives "a\r\nb", the form the
// printed file is compared against.
std::string crlf(const std::vector<std::string>& lines)
{
    std::string s;
    for (const std::string& l : lines)
        s += (s.empty() ? "" : "\r\n") + l;
    return s;
}

} // namespace

class StatusEligibilityDialogs : public QObject {
    Q_OBJECT

private slots:
    void statusListingButtonsDoWhatTheySay()
    {
        x12test::FakeUi ui;
        // Each action writes into a local, so the clicks below can be checked without anything
        // else being opened.
        std::size_t selected = 0;
        std::vector<std::string> printed;
        bool viewed = false;
        sets::qt::StatusListingDialog::Actions actions;
        actions.select = [&](std::size_t item) { selected = item; };
        actions.print = [&](const std::vector<std::string>& lines) { printed = lines; };
        actions.viewData = [&] { viewed = true; };
        const std::vector<std::string> listing = {"DOE JANE A.", "ROE RICK", "POE PAT"};
        sets::qt::StatusListingDialog d("View X12 277", listing, 3, ui, actions);
        QCOMPARE(d.windowTitle(), QStringLiteral("View X12 277"));
        QVERIFY(labels(&d).contains("Response"));
        QCOMPARE(rows(d.list()), (QStringList{"DOE JANE A.", "ROE RICK", "POE PAT"}));
        for (const char* caption : {"Select", "Print", "View Data", "Search", "Exit"})
            QVERIFY2(button(&d, caption) && button(&d, caption)->isEnabled(), caption);

        // FakeUi answers the search prompt with this queued text; "poe" finds "POE PAT" at row 2
        // although the case differs.
        ui.textAnswers.push_back(std::string("poe"));
        button(&d, "Search")->click();
        QCOMPARE(d.currentRow(), 2);
        // Select reports a 1-based item, so row 2 gives 3.
        button(&d, "Select")->click();
        QCOMPARE(selected, std::size_t(3));
        button(&d, "Print")->click();
        QCOMPARE(printed, listing);
        button(&d, "View Data")->click();
        QVERIFY(viewed);
        // A text with no match leaves a message made of the search text followed by " Not Found".
        ui.textAnswers.push_back(std::string("nobody"));
        button(&d, "Search")->click();
        QCOMPARE(QString::fromStdString(ui.shown.back().text), QStringLiteral("nobody Not Found"));

        // "No Response Detected" stands for no item: Select shows item 1, the whole set.
        sets::qt::StatusListingDialog none("View X12 277", {sets::kNoResponse}, 0, ui, actions);
        button(&none, "Select")->click();
        QCOMPARE(selected, std::size_t(1));
    }

    void claimStatusFromListingToPrintedResponseData()
    {
        // The scratch folder is also the current folder, so status.x12 and x12data.txt stay inside
        // it.
        uitest::ScratchFolder folder;
        const viewer::SegmentTable table = fixture("277-lfh-5010-x212-provider-level.x12");
        viewer::ViewRequest request = viewer::makeViewRequest(table, folder.file("status.x12"));
        x12test::FakeUi ui;
        x12test::FakeSystem system;
        x12test::ScriptedPrintScreens screens;
        viewer::ViewContext context{ui, system, screens, folder.path().toStdString()};
        const std::string out = folder.file("x12data.txt");
        // With File as the only scripted destination and out as the queued file answer, the
        // detail's Print writes to out, which is read back at the end.
        screens.destinations = {print::Destination::File};
        ui.fileAnswers.push_back(out);

        QStringList seen;
        std::vector<std::string> detailLines;
        // openClaimStatus blocks in the listing's exec(), so the listing is handled from this
        // callback; the detail's handler is queued before Select because Select itself blocks in
        // the detail's exec().
        uitest::onNextModal([&](QWidget* listing) {
            seen << listing->windowTitle() << rows(listing->findChild<QListWidget*>());
            uitest::onNextModal([&](QWidget* detail) {
                seen << detail->windowTitle();
                seen << labels(detail);
                detailLines = static_cast<sets::qt::SetDetailDialog*>(detail)->lines();
                button(detail, "Print")->click();
                // The claim status detail stays open after Print, unlike the eligibility detail
                // below, so Exit is clicked to close it.
                seen << (detail->isVisible() ? "open after print" : "closed after print");
                button(detail, "Exit")->click();
            });
            // Select returns only after the detail has closed; Exit then closes the listing and
            // lets openClaimStatus return.
            button(listing, "Select")->click();
            button(listing, "Exit")->click();
        });
        sets::qt::openClaimStatus(
            request, context, [] {}, nullptr);
        // Entries in order: the listing title and its one row, then the detail title and labels,
        // then its state after Print.
        QCOMPARE(seen, (QStringList{"View X12 277", "SMITH FRED                      8513.88   ", " Response Data ",
                                    "Claim Data", "open after print"}));
        const sets::StatusView view(table);
        // The shown lines equal statusDetail for item 1 of a fresh StatusView of the same table,
        // and the file holds those lines joined by CR LF.
        QCOMPARE(detailLines, sets::statusDetail(view, 1));
        QCOMPARE(readFile(out), crlf(detailLines));
    }

    void eligibilityFromRejectRowsToPrintedDetail()
    {
        uitest::ScratchFolder folder;
        const viewer::SegmentTable table = fixture("271-lfh-5010-x279a1-error-aaa.x12");
        viewer::ViewRequest request = viewer::makeViewRequest(table, folder.file("elig.x12"));
        x12test::FakeUi ui;
        x12test::FakeSystem system;
        x12test::ScriptedPrintScreens screens;
        viewer::ViewContext context{ui, system, screens, folder.path().toStdString()};
        const std::string out = folder.file("x12data.txt");
        screens.destinations = {print::Destination::File};
        ui.fileAnswers.push_back(out);

        QStringList seen;
        bool viewed = false;
        std::vector<std::string> detailLines;
        uitest::onNextModal([&](QWidget* listing) {
            seen << listing->windowTitle() << labels(listing) << rows(listing->findChild<QListWidget*>());
            // A missing or disabled button adds a "missing" entry, which breaks the final
            // comparison instead of failing inside the callback.
            for (const char* caption : {"Select", "View Data", "Search", "Exit"})
                if (!button(listing, caption) || !button(listing, caption)->isEnabled())
                    seen << QString("missing ") + caption;
            // View Data runs the callback passed to openEligibility, which is checked through
            // viewed after the call returns.
            button(listing, "View Data")->click();
            // The row is chosen before Select, so the detail compared below comes from this row.
            listing->findChild<QListWidget*>()->setCurrentRow(1);
            uitest::onNextModal([&](QWidget* detail) {
                seen << detail->windowTitle() << labels(detail);
                detailLines = static_cast<sets::qt::SetDetailDialog*>(detail)->lines();
                // "Print" prints and closes.
                button(detail, "Print")->click();
                seen << (detail->isVisible() ? "open after print" : "closed after print");
            });
            // Select blocks in the detail's exec() until the handler above closes it through
            // Print.
            button(listing, "Select")->click();
            button(listing, "Exit")->click();
        });
        sets::qt::openEligibility(
            request, context, [&] { viewed = true; }, nullptr);
        QVERIFY(viewed);
        QCOMPARE(seen, (QStringList{"View X12 271", "Eligibility Response", "Reject Reason = 50",
                                    "  Provider Ineligible For Inquiries", " Eligibility Data ",
                                    "Eligibility Data Detail", "closed after print"}));
        // The check view is built from the same table with "271" as its kind, and its item 1 gives
        // the expected detail lines.
        const sets::EligibilityView view(table, "271");
        QCOMPARE(detailLines, sets::eligibilityDetail(view, 1));
        QCOMPARE(readFile(out), crlf(detailLines));
    }

    void eligibilityRequestListing()
    {
        x12test::FakeUi ui;
        std::size_t selected = 0;
        sets::qt::EligibilityListingDialog::Actions actions;
        actions.select = [&](std::size_t item) { selected = item; };
        const viewer::SegmentTable table = fixture("270-lfh-edi-5010-x279a1-one-line.x12");
        const sets::EligibilityView view(table, "270");
        // Built directly from a 270 view's listing and item count, so no modal loop is needed.
        sets::qt::EligibilityListingDialog d("View X12 270", "Eligibility Request", sets::eligibilityListing(view),
                                             view.itemCount(), ui, actions);
        QVERIFY(labels(&d).contains("Eligibility Request"));
        QCOMPARE(rows(d.list()), QStringList{"DOE JOHN"});
        button(&d, "Select")->click();
        QCOMPARE(selected, std::size_t(1));
        // No print of the listing: there is none to offer.
        QVERIFY(!button(&d, "Print"));
    }
};

QTEST_MAIN(StatusEligibilityDialogs)
#include "status_elig_dialogs_test.moc"

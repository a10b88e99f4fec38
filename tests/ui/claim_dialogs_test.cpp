// The 837 claim listing and claim detail dialogs, offscreen.

#include "support/fake_ui.h"
#include "table/segment_table.h"
#include "viewer/ui/claim_detail_dialog.h"
#include "viewer/ui/claim_listing_dialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Loaded from disk once, on first use, and shared by every test here; the fake UI keeps any load
// message.
const viewer::SegmentTable& claimsTable()
{
    static const viewer::SegmentTable table = [] {
        x12test::FakeUi ui;
        return viewer::loadFile(X12_TEST_DATA "/x12/837p-moov-5010-x222a1-subelem-lt.x12", ui, false).table;
    }();
    return table;
}

// Built once over the cached table with a batch index; calling claimsTable first ensures the table
// exists before the lookup refers to it.
const viewer::ClaimLookup& lookup()
{
    static const viewer::ClaimLookup l(claimsTable(), viewer::buildItemIndex(claimsTable(), viewer::ItemField::Batch));
    return l;
}

// Finds a button by object name, which the dialogs set to the caption.
QPushButton* button(QWidget* w, const QString& caption) { return w->findChild<QPushButton*>(caption); }

} // namespace

class ClaimDialogs : public QObject {
    Q_OBJECT

private slots:
    void listingShowsLinesStatusAndTitle()
    {
        x12test::FakeUi ui;
        // Built from the listing title and the plain listing, with no actions and a fake UI.
        viewer::qt::ClaimListingDialog d(viewer::claimListingTitle("837", "5010", lookup()),
                                         viewer::buildClaimListing(lookup(), {}), ui, {});
        // The title joins the set, the version and the claim type.
        QCOMPARE(d.windowTitle(), QStringLiteral("View X12 837 Version 5010 PROFESSIONAL"));
        QCOMPARE(d.list()->count(), 8);
        // Columns are fixed-width: line number, a P, the name, the amount and the claim ID.
        QCOMPARE(d.list()->item(0)->text(), QStringLiteral("1     P SMITH JOHN                    553.96    1029353-03"));
        // The status counts all eight claims and their charges.
        QCOMPARE(d.statusText(), QStringLiteral("8 claims with a total of $1771.96"));
        QCOMPARE(d.currentRow(), 0);
        // All six buttons exist and are enabled, even with empty actions.
        for (const char* caption : {"Exit", "Select", "Print", "View Data", "Search", "Load 997/999"})
            QVERIFY2(button(&d, caption) && button(&d, caption)->isEnabled(), caption);
    }

    void buttonsDoWhatTheySay()
    {
        x12test::FakeUi ui;
        std::size_t selected = 0;
        std::vector<std::string> printed;
        bool viewed = false;
        viewer::qt::ClaimListingDialog::Actions actions;
        actions.select = [&](std::size_t item) { selected = item; };
        actions.print = [&](const std::vector<std::string>& lines) { printed = lines; };
        actions.viewData = [&] { viewed = true; };
        // Search takes its text from ui.textAnswers, one answer per click.
        viewer::qt::ClaimListingDialog d("t", viewer::buildClaimListing(lookup(), {}), ui, actions);

        // HL*4 holds SMITH TEST, the third line.
        ui.textAnswers.push_back(std::string("test"));
        button(&d, "Search")->click();
        // The lowercase "test" still moves to row 2, so the match ignores case.
        QCOMPARE(d.currentRow(), 2);
        // Found only on the current line: not found, and the line stays.
        ui.textAnswers.push_back(std::string("SMITH TEST"));
        button(&d, "Search")->click();
        QCOMPARE(d.currentRow(), 2);
        // Search starts after the current line, so a text found only there reports "Not Found" and
        // keeps the row.
        QCOMPARE(QString::fromStdString(ui.shown.back().text), QStringLiteral("SMITH TEST Not Found"));

        button(&d, "Select")->click();
        // Select hands the action 3 for row 2, an item number rather than the row.
        QCOMPARE(selected, std::size_t(3));
        button(&d, "Print")->click();
        // Print receives exactly the lines the dialog shows.
        QCOMPARE(printed, d.shownLines());
        button(&d, "View Data")->click();
        QVERIFY(viewed);
        // "Load 997/999" that brings no acknowledgement leaves the listing as it was.
        int loads = 0;
        const QString first = d.list()->item(0)->text();
        // The actions are given in order, and the fourth is the load callback; returning no
        // listing must leave the rows and status unchanged.
        viewer::qt::ClaimListingDialog withLoad("t", viewer::buildClaimListing(lookup(), {}), ui,
                                                {{}, {}, {}, [&]() -> std::optional<viewer::ClaimListing> {
                                                     ++loads;
                                                     return std::nullopt;
                                                 }});
        button(&withLoad, "Load 997/999")->click();
        QCOMPARE(loads, 1);
        QCOMPARE(withLoad.list()->item(0)->text(), first);
        QCOMPARE(withLoad.statusText(), d.statusText());
    }

    void detailChangesViewAndReturns()
    {
        std::vector<std::string> printed;
        // Detail of item 1, with a print callback that keeps what it gets.
        viewer::qt::ClaimDetailDialog d(lookup(), 1, [&](const std::vector<std::string>& l) { printed = l; });
        QCOMPARE(d.windowTitle(), QStringLiteral(" Claim Data "));
        QCOMPARE(d.list()->item(0)->text(), QStringLiteral("Subscriber:"));
        const auto full = d.lines();
        // Change View moves through three views: claim data, loops, then boxes, and each one
        // starts at row 0.
        button(&d, "Change View")->click();
        QCOMPARE(d.list()->item(0)->text(), QStringLiteral("Loop 2000A : - Billing Pay-Provider Name"));
        QCOMPARE(d.list()->currentRow(), 0);
        button(&d, "Change View")->click();
        QCOMPARE(d.list()->item(0)->text(), QStringLiteral("Box 1 : Type of Coverage "));
        button(&d, "Print")->click();
        // Print sends the lines of the current view.
        QCOMPARE(printed, d.lines());
        button(&d, "Change View")->click();
        // A third click returns to the first view's lines.
        QCOMPARE(d.lines(), full);
    }
};

QTEST_MAIN(ClaimDialogs)
#include "claim_dialogs_test.moc"

// The 835 remittance listing and detail dialogs, offscreen.

#include "sets/ui/remittance_detail_dialog.h"
#include "sets/ui/remittance_dialog.h"
#include "support/fake_ui.h"
#include "support/print_screens.h"
#include "ui_test_support.h"
#include "viewer/view_context.h"
#include "viewer/view_registry.h"
#include "table/segment_table.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTest>

namespace {

const viewer::SegmentTable& remitTable()
{
    // The table is loaded once on first use and shared by every test in this file. The FakeUi
    // lives only for the load.
    static const viewer::SegmentTable table = [] {
        x12test::FakeUi ui;
        return viewer::loadFile(X12_TEST_DATA "/x12/835-lfh-5010-x221a1-managed-care.x12", ui, false).table;
    }();
    return table;
}

// A fresh index keyed on the Set field is built from the shared table on each call.
std::vector<std::size_t> index() { return viewer::buildItemIndex(remitTable(), viewer::ItemField::Set); }

QPushButton* button(QWidget* w, const QString& caption) { return w->findChild<QPushButton*>(caption); }

} // namespace

class RemittanceDialogs : public QObject {
    Q_OBJECT

private slots:
    void listingShowsRowsSummaryAndTitle()
    {
        x12test::FakeUi ui;
        sets::RemittanceView view(remitTable(), index(), "835", "5010");
        sets::qt::RemittanceDialog d(view, ui, {});
        QCOMPARE(d.windowTitle(), QStringLiteral("View X12 835 Version 5010"));
        QVERIFY(d.findChild<QLabel*>() && d.findChild<QLabel*>()->text() == QString(sets::kRemittanceHeading));
        QCOMPARE(d.list()->count(), 2);
        // Row 1 bills 1200.00 of the 2000.00 total, pays 495.00 of the 945.00, and holds 600.00 of
        // the 900.00 patient responsibility. Row 0 must therefore bill 800.00, which the heading
        // test relies on.
        QCOMPARE(d.list()->item(1)->text(), QStringLiteral("SUSAN SETTLE                    1200.00    495.00     600.00"));
        QCOMPARE(d.summaryText(),
                 QStringLiteral("2 claims  Billed = $2000.00   Paid = $945.00\nPatient Responsibility = $900.00"));
        // No actions given: only Search and Exit can be pressed.
        for (const char* caption : {"Search", "Exit"})
            QVERIFY2(button(&d, caption)->isEnabled(), caption);
        // These buttons exist but stay disabled because their actions are empty.
        for (const char* caption : {"View Data", "Select", "Format", "Listing", "Print All", "EOB All"})
            QVERIFY2(button(&d, caption) && !button(&d, caption)->isEnabled(), caption);
    }

    // The heading is drawn in the rows' font and starts where the rows' text starts, so
    // "Billed" stands over the billed figures.
    void headingStandsOverItsColumns()
    {
        x12test::FakeUi ui;
        sets::RemittanceView view(remitTable(), index(), "835", "5010");
        sets::qt::RemittanceDialog d(view, ui, {});
        d.show();
        // Waiting for exposure ensures the layout has run, so the item and label geometry used
        // below is real.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QLabel* heading = d.heading();
        QCOMPARE(heading->font(), d.list()->font());
        QVERIFY(QFontInfo(heading->font()).fixedPitch());
        const QFontMetrics fm(d.list()->font());
        const QString row = d.list()->item(0)->text();
        const QRect rowRect = d.list()->visualItemRect(d.list()->item(0));
        const int rowText = d.list()->viewport()->mapTo(&d, rowRect.topLeft()).x() +
                            d.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, d.list()) + 1;
        const int headingText = heading->mapTo(&d, heading->contentsRect().topLeft()).x() + heading->indent();
        QVERIFY2(std::abs(rowText - headingText) <= 1,
                 qPrintable(QString("row text at %1, heading at %2").arg(rowText).arg(headingText)));
        const QString title = heading->text();
        // In the fixed-pitch font checked above, equal advances mean the same number of
        // characters, so "Billed" starts in the same column as row 0's "800.00".
        QCOMPARE(fm.horizontalAdvance(title.left(title.indexOf("Billed"))),
                 fm.horizontalAdvance(row.left(row.indexOf("800.00"))));
    }

    void buttonsDoWhatTheySay()
    {
        x12test::FakeUi ui;
        sets::RemittanceView view(remitTable(), index(), "835", "5010");
        std::vector<std::string> pressed;
        std::size_t selected = 0;
        sets::qt::RemittanceDialog::Actions a;
        a.select = [&](std::size_t claim) { selected = claim; };
        a.viewData = [&] { pressed.push_back("View Data"); };
        a.printAll = [&] { pressed.push_back("Print All"); };
        a.eobAll = [&] { pressed.push_back("EOB All"); };
        a.format = [&] { pressed.push_back("Format"); };
        a.listing = [&] { pressed.push_back("Listing"); };
        sets::qt::RemittanceDialog d(view, ui, a);

        // Each Search consumes the next text answer. "settle" matches "SUSAN SETTLE" despite the
        // case. "budd" is not found from row 1 even though claim 1, row 0, is WILLIAM BUDD, so the
        // search does not wrap back to earlier rows.
        ui.textAnswers = {std::string("settle"), std::string("budd")};
        button(&d, "Search")->click();
        QCOMPARE(d.currentRow(), 1);
        button(&d, "Search")->click();
        QCOMPARE(d.currentRow(), 1);
        QCOMPARE(QString::fromStdString(ui.messages().back()), QStringLiteral("budd Not Found"));
        button(&d, "Select")->click();
        // Claims are numbered from 1, so row 1 selects claim 2.
        QCOMPARE(selected, std::size_t(2));
        for (const char* caption : {"View Data", "Print All", "EOB All", "Format", "Listing"})
            button(&d, caption)->click();
        QCOMPARE(pressed, (std::vector<std::string>{"View Data", "Print All", "EOB All", "Format", "Listing"}));
    }

    void noClaimsNothingToSelect()
    {
        static const viewer::SegmentTable empty = viewer::loadSegmentTable(
            "ISA*00*          *00*          *ZZ*S              *ZZ*R              *240101*1200*^*00501*000000001*0*P*:~"
            "GS*HP*S*R*20240101*1200*1*X*005010X221A1~ST*835*1~BPR*I*0*C~SE*3*1~GE*1*1~IEA*1*000000001~",
            x12::Delimiters{'~', '*', ':'});
        x12test::FakeUi ui;
        sets::RemittanceView view(empty, viewer::buildItemIndex(empty, viewer::ItemField::Set), "835", "5010");
        sets::qt::RemittanceDialog::Actions a;
        a.select = [](std::size_t) {};
        a.printAll = [] {};
        sets::qt::RemittanceDialog d(view, ui, a);
        QCOMPARE(d.list()->count(), 0);
        // Zero totals print as "$0", not "$0.00".
        QVERIFY(d.summaryText().startsWith(QStringLiteral("0 claims  Billed = $0   Paid = $0")));
        QVERIFY(!button(&d, "Select")->isEnabled());
        // Actions are given here, but with no claims both buttons stay disabled.
        QVERIFY(!button(&d, "Print All")->isEnabled());
    }

    void detailChangesViewPrintsAndCreates()
    {
        const sets::RemitFields fields(remitTable(), index());
        std::vector<std::string> printed, eob;
        int created = 0;
        sets::qt::RemittanceDetailDialog::Actions a;
        a.print = [&](const std::vector<std::string>& lines) { printed = lines; };
        a.eob = [&](const std::vector<std::string>& lines) { eob = lines; };
        a.create835 = [&] { ++created; };
        sets::qt::RemittanceDetailDialog d(fields, 1, a);
        QCOMPARE(d.windowTitle(), QStringLiteral(" Remittance Data "));
        QCOMPARE(d.findChild<QLabel*>()->text(), QStringLiteral("Remittance Data Detail"));
        QCOMPARE(d.list()->item(0)->text(), QStringLiteral("Patient:     WILLIAM BUDD"));
        QCOMPARE(d.lines(), sets::remittanceDetailLines(fields, 1, sets::RemitLayout::Detail));
        // Change View switches from the Detail layout to the FieldDump layout.
        button(&d, "Change View")->click();
        QCOMPARE(d.layout(), sets::RemitLayout::FieldDump);
        QCOMPARE(d.list()->item(0)->text(), QStringLiteral("Transaction Handle Code : Remittance Information Only"));
        button(&d, "Create 835")->click();
        QCOMPARE(created, 1);
        d.show();
        button(&d, "Print")->click();
        // Print sends the lines of the current layout, FieldDump here, and then hides the dialog.
        QCOMPARE(printed, sets::remittanceDetailLines(fields, 1, sets::RemitLayout::FieldDump));
        QVERIFY(!d.isVisible());
        d.show();
        button(&d, "EOB")->click();
        // EOB sends the EOB lines for the claim, whatever layout is current.
        QCOMPARE(eob, sets::eobLines(fields, 1));
        QVERIFY(!d.isVisible());
    }

    void viewerOpensTheListingWithItsFlows()
    {
        uitest::ScratchFolder folder;
        x12test::FakeUi ui;
        x12test::FakeSystem system;
        x12test::ScriptedPrintScreens screens;
        // The scripted print screens send the output to a file, and the path asked for is the
        // sheet file in the scratch folder.
        screens.destinations = {print::Destination::File};
        const std::string sheet = folder.file(QStringLiteral("sheet.txt"));
        ui.fileAnswers = {sheet};
        viewer::ViewContext context{ui, system, screens, ""};
        const viewer::ViewRequest request = viewer::makeViewRequest(remitTable(), "/data/in/remit.835");
        std::string formatted;
        sets::qt::RemittanceReports reports;
        reports.format = [&](const viewer::ViewRequest& r) { formatted = r.setType; };
        bool formatEnabled = false, listingEnabled = true;
        // openRemittance shows the listing modally, so the buttons are pressed from this handler.
        // Exit is pressed last so that the listing closes and openRemittance returns.
        uitest::onNextModal([&](QWidget* modal) {
            QCOMPARE(modal->windowTitle(), QStringLiteral("View X12 835 Version 5010"));
            formatEnabled = button(modal, "Format")->isEnabled();
            listingEnabled = button(modal, "Listing")->isEnabled();
            button(modal, "Format")->click();
            button(modal, "Print All")->click();
            button(modal, "Exit")->click();
        });
        sets::qt::openRemittance(request, context, [] {}, reports, nullptr);
        QVERIFY(formatEnabled);
        // Only reports.format is set, so Format is enabled and Listing is not.
        QVERIFY(!listingEnabled);
        QCOMPARE(formatted, std::string("835"));
        const sets::RemitFields fields(remitTable(), index());
        std::string expected;
        for (std::size_t claim : {1u, 2u})
            for (const std::string& line : sets::remittanceDetailLines(fields, claim, sets::RemitLayout::Detail))
                expected += (expected.empty() ? "" : "\r\n") + line;
        QFile file(QString::fromStdString(sheet));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().toStdString(), expected);
    }
};

// QTEST_MAIN runs the slots in turn. The moc include is needed for the Q_OBJECT class defined in
// this file.
QTEST_MAIN(RemittanceDialogs)
#include "remittance_dialogs_test.moc"

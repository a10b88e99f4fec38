/*
 * Builds the main window's menus, toolbar and message bar. Every action goes either to a tool from
 * Tools, called with a ToolContext built at that moment, or to runParser, which fills
 * RunParameters from the Shell's startup values and runs the parser with a new dialog and services
 * from the two factories. Recent files live in two places: recent_, the Functions menu's list,
 * which is rebuilt as actions after each change, and the toolbar drop-downs, which read storePath_
 * each time they open. lastViewed_ links View X12 File to the Dazedi Zavora button, which parses
 * the file viewed last.
 */
#include "app/ui/main_window.h"

#include "app/batch.h"
#include "app/run_summary.h"
#include "app/ui/information_dialog.h"
#include "parser/ui/parser_dialog.h"
#include "platform/qt/fonts.h"
#include "platform/qt/text_file_viewer.h"
#include "platform/qt/text.h"
#include "tools/log_view.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace appui {

using platform::qt::fromQt;
using platform::qt::toQt;

namespace {

// 255 blanks, passed as destination and options by the runs started from the toolbar.
const std::string kBlanks(255, ' ');

// Example: "A & B.x12" becomes "A && B.x12", which the menu shows with one "&".
QString menuCaption(const std::string& text)
{
    // A path may hold "&", which a menu would take for a shortcut marker.
    return toQt(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

// The initializers depend on each other: storePath_ reads shell_, and recent_ loads from
// storePath_. These members must therefore stay declared in this order, because C++ initializes
// them in declaration order.
MainWindow::MainWindow(Shell shell, platform::Ui& ui, platform::System& system, Tools tools,
                       app::ProgramSettings settings, QWidget* parent)
    : QMainWindow(parent), shell_(std::move(shell)), ui_(ui), system_(system), tools_(std::move(tools)),
      settings_(std::move(settings)),
      storePath_(shell_.storePath.empty() ? app::recentStorePath(shell_.startup.startFolder, shell_.programId)
                                          : shell_.storePath),
      recent_(app::RecentMenuList::load(storePath_))
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("X12 Parser"));
    setWindowIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    // Each runParser call asks for a new dialog, parented to this window and owned by that call.
    dialogFactory_ = [this](const std::string& location) -> std::unique_ptr<parser::ParserDialog> {
        return std::make_unique<parserui::QtParserDialog>(location, ui_, this);
    };
    servicesFactory_ = [](platform::Ui& u) { return app::standardRunServices(u); };

    buildMenus();
    buildToolBar();
    // The year is taken from today's date once, when the window is built.
    restingNotice_ = new QLabel(toQt(app::restingNotice(QDate::currentDate().year())));
    statusBar()->addWidget(restingNotice_, 1);
    statusBar()->setSizeGripEnabled(true);

    // Text rows 1 to 30 and columns 1 to 100 of the fixed-pitch font.
    const QFontMetrics m(platform::qt::fixedFont());
    // Example: with a 'M' 8 pixels wide and a line spacing of 16 pixels, the window starts at 800
    // by 480 pixels.
    resize(m.horizontalAdvance(QLatin1Char('M')) * 100, m.lineSpacing() * 30);
}

MainWindow::~MainWindow() = default;

std::string MainWindow::programLocation() const
{
    // Empty unless the startup flagged a program location.
    return shell_.startup.hasProgramLocation ? shell_.startup.programLocation : std::string();
}

ToolContext MainWindow::context()
{
    // Built anew for each call, so a tool always gets the current startup values; the initializer
    // order must match ToolContext's members.
    return {shell_.programId, programLocation(), shell_.startup.startFolder, &ui_, &system_, this};
}

QAction* MainWindow::toolAction(QMenu* menu, const char* caption, const char* message, const Tools::Tool& tool)
{
    QAction* a = menu->addAction(QString::fromLatin1(caption));
    a->setStatusTip(QString::fromLatin1(message));
    // An empty tool leaves its item disabled and unconnected; the lambda holds its own copy of the
    // tool, which outlives the reference passed in.
    a->setEnabled(static_cast<bool>(tool));
    if (tool)
        connect(a, &QAction::triggered, this, [this, tool] { tool(context()); });
    return a;
}

void MainWindow::buildMenus()
{
    functions_ = menuBar()->addMenu(QStringLiteral("Functions"));
    QAction* parserItem = functions_->addAction(QStringLiteral("X12 Parser"));
    parserItem->setStatusTip(QStringLiteral("X12 Parser"));
    connect(parserItem, &QAction::triggered, this, &MainWindow::x12Parser);

    QAction* viewerItem = functions_->addAction(QStringLiteral("ANSI X12 EDI Viewer"));
    viewerItem->setStatusTip(QStringLiteral("ANSI X12 EDI Viewer"));
    // Still connected when disabled; openInViewer checks for the viewer again.
    viewerItem->setEnabled(static_cast<bool>(tools_.viewer));
    connect(viewerItem, &QAction::triggered, this, &MainWindow::ansiX12EdiViewer);

    clearAction_ = functions_->addAction(QStringLiteral("Clear Viewer File List"));
    connect(clearAction_, &QAction::triggered, this, &MainWindow::clearViewerFileList);
    // Must come after clearAction_ is created, because the recent entries are inserted in front of
    // it, between the viewer item and Clear.
    rebuildRecentList();
    functions_->addSeparator();

    toolAction(functions_, "View CSV File", "View CSV File", tools_.csvViewer);
    QAction* xml = functions_->addAction(QStringLiteral("View XML File"));
    xml->setStatusTip(QStringLiteral("View XML File"));
    xml->setEnabled(static_cast<bool>(tools_.xmlViewer));
    connect(xml, &QAction::triggered, this, &MainWindow::viewXmlFile);
    QAction* parseLog = functions_->addAction(QStringLiteral("View Parse Log"));
    parseLog->setStatusTip(QStringLiteral("View Parse Log"));
    // Log names are relative; viewLog looks for them from the current folder.
    connect(parseLog, &QAction::triggered, this, [this] { viewLog(QStringLiteral("parse.log")); });
    QAction* mapLog = functions_->addAction(QStringLiteral("View Map Log"));
    mapLog->setStatusTip(QStringLiteral("View Map Log"));
    connect(mapLog, &QAction::triggered, this, [this] { viewLog(QStringLiteral("qzmap.log")); });
    toolAction(functions_, "Mapping Tool", "Mapping Tool", tools_.mappingTool);
    toolAction(functions_, "X12 File Information", "X12 File Information", tools_.fileInformation);
    toolAction(functions_, "X12 File Compare", "X12 File Compare", tools_.fileCompare);
    toolAction(functions_, "X12 File De-Identifier", "X12 File De-Identifier", tools_.deIdentifier);
    toolAction(functions_, "X12 Dazedi Zavora Examples", "X12 Dazedi Zavora Examples", tools_.examples);
    toolAction(functions_, "X12 Dazedi Zavora Projects", "X12 Dazedi Zavora Projects", tools_.projects);
    toolAction(functions_, "Data Dictionary", "Data Dictionary", tools_.dataDictionary);
    QAction* info = functions_->addAction(QStringLiteral("Information"));
    info->setStatusTip(QStringLiteral("Information about this system"));
    // The menu's Information shows the program location as the data directory, while the toolbar's
    // shows the current folder.
    connect(info, &QAction::triggered, this, [this] { showInformation(toQt(programLocation())); });
    QAction* doc = functions_->addAction(QStringLiteral("Documentation"));
    doc->setStatusTip(QStringLiteral("Complete System Reference Manual "));
    connect(doc, &QAction::triggered, this, &MainWindow::documentation);

    QMenu* exitMenu = menuBar()->addMenu(QStringLiteral("Exit"));
    QAction* quit = exitMenu->addAction(QStringLiteral("Quit Application"));
    quit->setStatusTip(QStringLiteral("Terminate This Application"));
    connect(quit, &QAction::triggered, this, &MainWindow::quitApplication);
}

void MainWindow::rebuildRecentList()
{
    // deleteLater defers each deletion to the event loop once the action is off the menu.
    for (QAction* a : recentActions_) {
        functions_->removeAction(a);
        a->deleteLater();
    }
    recentActions_.clear();
    const auto& entries = recent_.entries();
    if (entries.empty())
        return;
    // An empty list gets neither separator nor entries; the separator is kept in recentActions_ so
    // the next rebuild removes it as well.
    QAction* separator = new QAction(this);
    separator->setSeparator(true);
    functions_->insertAction(clearAction_, separator);
    recentActions_.push_back(separator);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Example: index 0 gives "&1 " followed by the escaped path, so key 1 picks the newest
        // entry while the menu is open.
        const std::string caption = app::RecentMenuList::caption(static_cast<int>(i + 1), std::string());
        // Only the path may hold a literal "&"; the leading one marks the position as shortcut.
        auto* a = new QAction(toQt(caption) + menuCaption(entries[i]), this);
        a->setStatusTip(QStringLiteral("X12 Viewer Most Recently Used Files.."));
        a->setEnabled(static_cast<bool>(tools_.viewer));
        const int index = static_cast<int>(i);
        // Captures the index, not the path: openRecentEntry reads the entry at click time and
        // ignores an index past the end.
        connect(a, &QAction::triggered, this, [this, index] { openRecentEntry(index); });
        functions_->insertAction(clearAction_, a);
        recentActions_.push_back(a);
    }
}

void MainWindow::buildToolBar()
{
    QToolBar* bar = addToolBar(QStringLiteral("Toolbar"));
    bar->setObjectName(QStringLiteral("toolbar"));
    bar->setMovable(false);
    bar->setIconSize(QSize(32, 32));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    // Each button's object name is its text, and it is at least 80 pixels wide; a null message
    // leaves no status tip.
    auto add = [&](const char* text, const char* tip, const char* message, QStyle::StandardPixmap picture) {
        QAction* a = bar->addAction(style()->standardIcon(picture), QString::fromLatin1(text));
        a->setObjectName(QString::fromLatin1(text));
        a->setToolTip(QString::fromLatin1(tip));
        if (message)
            a->setStatusTip(QString::fromLatin1(message));
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a)))
            button->setMinimumWidth(80);
        return a;
    };
    // MenuButtonPopup splits the button: its face triggers the action, and its arrow opens the
    // drop-down.
    auto withDropDown = [&](QAction* a, const char* section) {
        auto* menu = new QMenu(this);
        menu->setObjectName(QString::fromLatin1(section));
        // Read anew each time: the store may have changed since the last look.
        connect(menu, &QMenu::aboutToShow, this, [this, menu, section] { fillDropDown(menu, section); });
        a->setMenu(menu);
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a)))
            button->setPopupMode(QToolButton::MenuButtonPopup);
        return menu;
    };

    QAction* parser = add("Dazedi Zavora", "Dazedi Zavora", "Dazedi Zavora", QStyle::SP_MediaPlay);
    connect(parser, &QAction::triggered, this, &MainWindow::dazediZavora);
    parserDropDown_ = withDropDown(parser, app::kDatabaseFiles);

    QAction* view = add("View X12 File", "View X12 File", "View X12 File", QStyle::SP_FileDialogContentsView);
    connect(view, &QAction::triggered, this, &MainWindow::viewX12File);
    viewerDropDown_ = withDropDown(view, app::kViewerFiles);
    view->setEnabled(static_cast<bool>(tools_.viewer));

    QAction* doc = add("Documentation", "Documentation", nullptr, QStyle::SP_DialogHelpButton);
    connect(doc, &QAction::triggered, this, &MainWindow::documentation);
    QAction* info = add("Information", "Information", nullptr, QStyle::SP_MessageBoxInformation);
    connect(info, &QAction::triggered, this, [this] { showInformation(QDir::currentPath()); });
    QAction* exit = add("Exit", "End Application", nullptr, QStyle::SP_DialogCloseButton);
    // The toolbar's Exit closes the window directly, without the closing screen that Quit
    // Application shows.
    connect(exit, &QAction::triggered, this, &QWidget::close);
}

void MainWindow::fillDropDown(QMenu* menu, const char* section)
{
    // QMenu::clear deletes the actions the menu created on the last opening.
    menu->clear();
    const std::string sectionName = section;
    for (const app::DropDownItem& item : app::dropDownItems(storePath_, sectionName)) {
        QAction* a = menu->addAction(menuCaption(item.path));
        const int key = item.key;
        // The section name is copied into a std::string so the lambda keeps its own copy. The key
        // is read again on click, so an item emptied since the menu opened yields an empty path.
        connect(a, &QAction::triggered, this, [this, sectionName, key] {
            const std::string path = app::dropDownChoice(storePath_, sectionName, key);
            if (sectionName == app::kViewerFiles)
                openInViewer(path);
            else
                runParser(std::string(), path, kBlanks, kBlanks);
        });
    }
}

parser::RunResult MainWindow::runParser(const std::string& type, const std::string& source,
                                        const std::string& destination, const std::string& options,
                                        std::optional<int> runMode)
{
    parser::RunParameters p;
    p.programId = shell_.programId;
    p.type = type;
    p.source = source;
    p.destination = destination;
    p.options = options;
    p.programLocation = programLocation();
    p.startFolder = shell_.startup.startFolder;
    p.pathSeparator = '/';
    p.runMode = runMode;
    // The dialog lives until this function returns, and services.dialog points at it only for the
    // run.
    std::unique_ptr<parser::ParserDialog> dialog = dialogFactory_(programLocation());
    parser::RunServices services = servicesFactory_(ui_);
    services.dialog = dialog.get();
    parser::RunResult r = parser::runParser(p, services);
    // A failure to write the log is reported at once, before the summary replaces the message bar
    // text.
    if (!r.parseLogWritten)
        ui_.message("", "The parse log could not be written: " + r.parseLogPath);
    // The dialog closes when the run starts: the message bar says how it ended.
    statusBar()->showMessage(toQt(app::runSummary(r)));
    return r;
}

int MainWindow::runBatch()
{
    const app::Startup& s = shell_.startup;
    // Run mode 0 marks the batch run; the menu and toolbar runs pass none.
    return runParser(s.type, s.source, s.destination, s.options, 0).exitStatus();
}

// Uses the file last opened through View X12 File; it is empty when that dialog was cancelled or
// has never been used.
void MainWindow::dazediZavora() { runParser(std::string(), lastViewed_, kBlanks, kBlanks); }

void MainWindow::x12Parser()
{
    const app::Startup& s = shell_.startup;
    runParser(s.type, s.source, s.destination, s.options);
}

void MainWindow::openInViewer(const std::string& path)
{
    if (tools_.viewer)
        tools_.viewer(context(), path);
}

void MainWindow::viewX12File()
{
    // Cleared first, so a cancelled choice leaves the Dazedi Zavora button with no file.
    lastViewed_.clear();
    const auto chosen = ui_.openFile("Select X12 File", programLocation(), "*.*");
    if (!chosen)
        return;
    openInViewer(*chosen);
    // Set and recorded only after the viewer returns; the drop-down picks it up the next time it
    // opens.
    lastViewed_ = *chosen;
    app::recordViewedFile(storePath_, *chosen);
}

void MainWindow::ansiX12EdiViewer()
{
    const auto chosen = ui_.openFile("Select X12 File", programLocation(), "*.*");
    if (!chosen)
        return;
    openInViewer(*chosen);
    // The path moves to the top and the store is rewritten, then the menu actions are rebuilt in
    // the new order.
    recent_.putOnTop(*chosen);
    rebuildRecentList();
}

void MainWindow::openRecentEntry(int index)
{
    const auto& entries = recent_.entries();
    // A stale index, from a list changed after the menu was built, opens nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size())
        return;
    const std::string path = entries[static_cast<std::size_t>(index)];
    openInViewer(path);
}

void MainWindow::clearViewerFileList()
{
    recent_.clear();
    rebuildRecentList();
}

void MainWindow::viewXmlFile()
{
    const auto chosen = ui_.openFile("Select an XML file", programLocation(), "*.xml");
    // A cancelled choice or a missing XML viewer does nothing.
    if (chosen && tools_.xmlViewer)
        tools_.xmlViewer(context(), *chosen);
}

void MainWindow::viewLog(const QString& name)
{
    const std::string caption = fromQt(name);
    // tools::viewLog is given the name and the current folder, and the callback shows the file it
    // finds in a text viewer titled with the log's name.
    tools::viewLog(fromQt(name), fromQt(QDir::currentPath()), ui_, system_, [this, caption](const std::string& path) {
        return platform::qt::viewTextFile(path, caption, this);
    });
}

void MainWindow::documentation()
{
    // Empty when neither a configured site nor the shipped documentation is known.
    const std::string url = settings_.documentationUrl(shell_.programId);
    if (url.empty()) {
        ui_.message("Documentation", "The documentation that comes with the program (README.md) was not found.");
        return;
    }
    if (!system_.openUrl(url))
        ui_.message("Documentation", "No web browser could be started for " + url);
}

void MainWindow::showInformation(const QString& dataDirectory)
{
    // The dialog lives on the stack; exec blocks until Continue or a close.
    InformationDialog d(app::informationLines(shell_.programId, shell_.version, shell_.subVersion,
                                              shell_.startup.startFolder, fromQt(dataDirectory)),
                        this);
    d.exec();
}

void MainWindow::quitApplication()
{
    // The screen is parented to this window and deletes itself when closed. The QPointer turns
    // null once it is gone, so the first timer closes only a screen that still exists. Both timers
    // wait one second, and the second closes the main window itself.
    auto* screen = new ClosingScreen(app::closingScreenTitle(shell_.programId),
                                     app::closingScreenLines(shell_.programId, shell_.version), this);
    screen->show();
    QPointer<ClosingScreen> guard(screen);
    QTimer::singleShot(1000, this, [guard] {
        if (guard)
            guard->close();
    });
    QTimer::singleShot(1000, this, &QWidget::close);
}

} // namespace appui

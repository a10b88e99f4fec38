#pragma once
// The main window titled "X12 Parser": the "Functions" and "Exit" menus, the toolbar with
// its two recent-file drop-downs, and the message bar. It holds no document; every tool
// runs from here in modal dialogs.

#include "app/command_line.h"
#include "app/program_settings.h"
#include "app/recent_files.h"
#include "app/ui/tools.h"
#include "parser/driver.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;

namespace appui {

// The values set up at start and handed to the tools.
struct Shell {
    app::Startup startup;
    std::string programId = base::kProgramId;
    std::string version = base::kVersion;
    std::string subVersion = base::kSubVersion;
    std::string storePath; // the recent-files store; empty: <start folder>/<program id>.mru
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    using DialogFactory = std::function<std::unique_ptr<parser::ParserDialog>(const std::string& programLocation)>;
    using ServicesFactory = std::function<parser::RunServices(platform::Ui&)>;

    MainWindow(Shell shell, platform::Ui& ui, platform::System& system, Tools tools, app::ProgramSettings settings,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // Tests put scripted dialogs and services in place of the real ones.
    void setParserDialogFactory(DialogFactory f) { dialogFactory_ = std::move(f); }
    void setRunServicesFactory(ServicesFactory f) { servicesFactory_ = std::move(f); }

    const std::string& storePath() const { return storePath_; }
    const std::string& lastViewedFile() const { return lastViewed_; }
    const std::vector<std::string>& recentEntries() const { return recent_.entries(); }
    QMenu* viewerDropDown() const { return viewerDropDown_; }
    QMenu* parserDropDown() const { return parserDropDown_; }

    // One parser run from the window (no run mode): the dialog opens when type or source is blank.
    parser::RunResult runParser(const std::string& type, const std::string& source, const std::string& destination,
                                const std::string& options, std::optional<int> runMode = std::nullopt);

    // The command line's conversion in run mode 0, with the progress meter; the exit status.
    int runBatch();

public slots:
    void dazediZavora();          // toolbar "Dazedi Zavora"
    void viewX12File();           // toolbar "View X12 File"
    void x12Parser();             // menu "X12 Parser"
    void ansiX12EdiViewer();      // menu "ANSI X12 EDI Viewer"
    void openRecentEntry(int index); // menu recent list, 0-based
    void clearViewerFileList();
    void viewXmlFile();
    void viewLog(const QString& name);
    void documentation();
    void showInformation(const QString& dataDirectory);
    void quitApplication();

private:
    void buildMenus();
    void buildToolBar();
    void rebuildRecentList();
    void fillDropDown(QMenu* menu, const char* section);
    QAction* toolAction(QMenu* menu, const char* caption, const char* message, const Tools::Tool& tool);
    ToolContext context();
    std::string programLocation() const;
    void openInViewer(const std::string& path);

    Shell shell_;
    platform::Ui& ui_;
    platform::System& system_;
    Tools tools_;
    app::ProgramSettings settings_;
    std::string storePath_;
    std::string lastViewed_;
    app::RecentMenuList recent_;
    DialogFactory dialogFactory_;
    ServicesFactory servicesFactory_;

    QMenu* functions_ = nullptr;
    QAction* clearAction_ = nullptr;
    std::vector<QAction*> recentActions_;
    QMenu* viewerDropDown_ = nullptr;
    QMenu* parserDropDown_ = nullptr;
    QLabel* restingNotice_ = nullptr;
};

} // namespace appui

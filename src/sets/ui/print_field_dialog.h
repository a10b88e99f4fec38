#pragma once
// "Print Field Select": the available fields on the left, the print fields on the right, and
// the buttons that change, save, generate and print them.

#include "sets/print_fields.h"

#include <QDialog>

#include <functional>
#include <string>

class QListWidget;

namespace platform {
class Ui;
}
namespace viewer {
struct ViewContext;
}

namespace sets::qt {

class PrintFieldDialog : public QDialog {
public:
    // print runs a printout of the current print fields; folder holds the configuration files.
    PrintFieldDialog(PrintFieldSelection& selection, platform::Ui& ui, std::string folder,
                     std::function<void(PrintKind)> print, QWidget* parent = nullptr);

    QListWidget* availableList() const { return available_; }
    QListWidget* fieldList() const { return fields_; }

    void add();
    void remove();
    void save();
    void generateMap();

private:
    void showFields(int current);

    PrintFieldSelection& selection_;
    platform::Ui& ui_;
    std::string folder_;
    std::function<void(PrintKind)> print_;
    QListWidget* available_;
    QListWidget* fields_;
};

// The dialog on a table as "Listing" opens it: nothing happens when the table has nothing to
// list. remit gives an 835's values (null: the printouts carry no claims). Configuration files
// live in the context's settings folder; "Destination File" proposes printFolder.
void openPrintFieldSelect(viewer::ViewContext& context, const viewer::SegmentTable& table, const std::string& setType,
                          const RemitFieldSource* remit, const std::string& printFolder, QWidget* parent);

} // namespace sets::qt

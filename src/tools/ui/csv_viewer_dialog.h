#pragma once
// "View CSV File": one record of the grid at a time, its cells listed top to bottom under
// "Record File Data", with the record and column labels and the record buttons.

#include "platform/ui.h"
#include "tools/csv_grid.h"
#include "tools/csv_viewer.h"

#include <QDialog>

#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QListView;

namespace toolsui {

class CsvRecordModel;

class CsvViewerDialog : public QDialog {
public:
    // The grid must outlive the dialog.
    CsvViewerDialog(const tools::CsvGrid& grid, const std::string& path, QWidget* parent = nullptr);
    ~CsvViewerDialog() override;

    const tools::CsvViewer& viewer() const { return viewer_; }
    QListView* list() const { return list_; }
    QLabel* label(const char* name) const;
    QLineEdit* recordEntry() const { return entry_; }

    void previous();
    void next();
    void goToRecord();
    void toggleHeader();
    void highlight(int row); // 0-based row of the list

private:
    void refresh();

    tools::CsvViewer viewer_;
    std::unique_ptr<CsvRecordModel> model_;
    QListView* list_;
    QLabel* header_;
    QLabel* record_;
    QLabel* column_;
    QLabel* columns_;
    QLabel* records_;
    QLabel* reference_;
    QLabel* status_;
    QLineEdit* entry_;
};

// The menu item: asks for the file when `name` is empty or missing, then shows it.
void viewCsvFile(platform::Ui& ui, const std::string& name, const std::string& folder, QWidget* parent);

} // namespace toolsui

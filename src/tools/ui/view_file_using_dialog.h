#pragma once
// "View File Using": the file chosen with "Browse Files" opened in the X12 Viewer (the
// dialog stays open), the CSV viewer or the text editor.

#include "tools/browse_files.h"

#include <QDialog>

#include <string>

namespace toolsui {

class ViewFileUsingDialog : public QDialog {
public:
    ViewFileUsingDialog(const tools::ExampleServices& services, std::string path, QWidget* parent = nullptr);

    void choose(tools::ViewUsing choice);

private:
    const tools::ExampleServices& services_;
    std::string path_;
};

} // namespace toolsui

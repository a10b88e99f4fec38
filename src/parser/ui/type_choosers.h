#pragma once
// The two small choosers behind the parser dialog's "-" buttons. Each returns the caption
// of the button pressed, or nothing when it was closed otherwise.

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

namespace parserui {

class ButtonChooser : public QDialog {
    Q_OBJECT
public:
    ButtonChooser(const QString& title, const std::vector<std::string>& captions, QWidget* parent = nullptr);
    std::optional<std::string> choice() const { return choice_; }

private:
    std::optional<std::string> choice_;
};

// "Source Format": "X12", "CSV", "XML".
std::optional<std::string> askSourceFormat(QWidget* parent);
// "Parser Output Type": "CSV", "XML".
std::optional<std::string> askOutputType(QWidget* parent);

} // namespace parserui

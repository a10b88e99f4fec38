#pragma once
// "Select Transaction Type": one button per type the "Generate Map" wizard can write.

#include <string>

class QWidget;

namespace sets::qt {

// The type of the button pressed; "" when the dialog was closed.
std::string chooseTransactionType(QWidget* parent);

} // namespace sets::qt

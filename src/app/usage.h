/*
 * Declares the command line's help and version texts.
 */
#pragma once

#include <string>

namespace app {

std::string usageText();
std::string versionText();

} // namespace app

#include "app/ui/interactive.h"

#include "app/usage.h"

#include <iostream>

namespace appui {

int runInteractive(int, char**, const app::Startup&)
{
    std::cout << app::usageText();
    return 0;
}

} // namespace appui

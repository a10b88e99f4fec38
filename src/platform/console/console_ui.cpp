/*
 * Implements the Ui interface on the standard streams: prompts and messages go to stderr, and
 * answers are read as whole lines from stdin. Every question goes through readAnswer, which gives
 * no answer when stdin is not a terminal, so each caller falls back to its default or to nothing.
 * The progress bar is drawn only when stderr is a terminal, redrawn in place on one line between
 * progressOpen and progressClose.
 */
#include "platform/console/console_ui.h"

#include <iostream>
#include <string>
#include <unistd.h>

namespace platform {

ConsoleUi::ConsoleUi() : interactive_(::isatty(0) != 0), stderrTerminal_(::isatty(2) != 0) {}

void ConsoleUi::message(const std::string& title, const std::string& text)
{
    std::cerr << (title.empty() ? "" : title + ": ") << text << std::endl;
}

std::optional<std::string> ConsoleUi::readAnswer(const std::string& prompt)
{
    // Without a terminal on stdin the prompt is never shown; end of input also gives no answer.
    if (!interactive_)
        return std::nullopt;
    std::cerr << prompt << std::flush;
    std::string line;
    if (!std::getline(std::cin, line))
        return std::nullopt;
    return line;
}

bool ConsoleUi::askYesNo(const std::string& title, const std::string& text, bool defaultYes)
{
    const std::string choices = defaultYes ? " [Y/n] " : " [y/N] ";
    auto answer = readAnswer(title + ": " + text + choices);
    if (!answer) {
        // A question that cannot be asked is echoed with the answer taken, so unattended logs show
        // it.
        std::cerr << title << ": " << text << (defaultYes ? " Yes" : " No") << " (default)" << std::endl;
        return defaultYes;
    }
    if (answer->empty())
        return defaultYes;
    const char c = (*answer)[0];
    // Only a leading y or Y means yes: "x" gives No even when the default is Yes.
    return c == 'y' || c == 'Y';
}

std::optional<std::string> ConsoleUi::openFile(const std::string& title, const std::string&, const std::string&)
{
    auto a = readAnswer(title + ": ");
    // The filter and directory arguments are ignored; an empty line means cancel.
    return a && !a->empty() ? a : std::nullopt;
}

std::optional<std::string> ConsoleUi::saveFile(const std::string& title, const std::string&, const std::string&,
                                               const std::string&)
{
    auto a = readAnswer(title + ": ");
    return a && !a->empty() ? a : std::nullopt;
}

std::optional<std::string> ConsoleUi::chooseFolder(const std::string& title, const std::string&)
{
    auto a = readAnswer(title + ": ");
    return a && !a->empty() ? a : std::nullopt;
}

std::optional<long> ConsoleUi::askNumber(const std::string& title, const std::string& prompt, long initial,
                                         long minimum, long maximum)
{
    auto a = readAnswer(title + ": " + prompt + " [" + std::to_string(initial) + "] ");
    if (!a)
        return std::nullopt;
    if (a->empty())
        return initial;
    try {
        // std::stol reads a leading number and throws when there is none: "12abc" gives 12, while
        // with limits 1 to 10 "12" gives nothing, as does "abc".
        long v = std::stol(*a);
        if (v < minimum || v > maximum)
            return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<std::string> ConsoleUi::askText(const std::string& title, const std::string& prompt,
                                              const std::string& initial)
{
    auto a = readAnswer(title + ": " + prompt + " [" + initial + "] ");
    if (!a)
        return std::nullopt;
    return a->empty() ? initial : *a;
}

void ConsoleUi::progressOpen(const std::string&, const std::string& text)
{
    progressOpen_ = true;
    progressText_ = text;
    progressSet(0);
}

void ConsoleUi::progressSet(int percent)
{
    if (!progressOpen_ || !stderrTerminal_)
        return;
    const int width = 30;
    // At 50 percent, 15 of the 30 cells are "#" and the rest ".".
    const int filled = percent * width / 100;
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.resize(width, '.');
    std::string text = progressText_;
    // Longer texts keep their last 37 characters behind "...", 40 characters in all.
    if (text.size() > 40)
        text = "..." + text.substr(text.size() - 37);
    std::cerr << "\r" << text << " [" << bar << "] " << percent << "% Complete" << std::flush;
}

void ConsoleUi::progressSecondText(const std::string&) {}

void ConsoleUi::progressClose()
{
    // The newline ends the bar's line so that later output starts on a fresh one.
    if (progressOpen_ && stderrTerminal_)
        std::cerr << "\n";
    progressOpen_ = false;
}

} // namespace platform

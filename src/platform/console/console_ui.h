#pragma once
// The platform for unattended runs: messages to stderr, questions asked on the terminal
// when there is one and otherwise answered with their default, a text progress bar.

#include "platform/ui.h"

#include <cstdio>

namespace platform {

class ConsoleUi : public Ui {
public:
    ConsoleUi();

    void message(const std::string& title, const std::string& text) override;
    bool askYesNo(const std::string& title, const std::string& text, bool defaultYes) override;
    std::optional<std::string> openFile(const std::string&, const std::string&, const std::string&) override;
    std::optional<std::string> saveFile(const std::string&, const std::string&, const std::string&,
                                        const std::string&) override;
    std::optional<std::string> chooseFolder(const std::string&, const std::string&) override;
    std::optional<long> askNumber(const std::string& title, const std::string& prompt, long initial, long minimum,
                                  long maximum) override;
    std::optional<std::string> askText(const std::string& title, const std::string& prompt,
                                       const std::string& initial) override;
    void progressOpen(const std::string& title, const std::string& text) override;
    void progressSet(int percent) override;
    void progressSecondText(const std::string& text) override;
    void progressClose() override;

private:
    std::optional<std::string> readAnswer(const std::string& prompt);

    bool interactive_;
    bool stderrTerminal_;
    bool progressOpen_ = false;
    std::string progressText_;
};

} // namespace platform

#pragma once
// Scripted stand-ins for a person and for the rest of the machine. Answers are queued per
// kind and taken in order; every text shown is recorded so a test can assert it exactly.
// An unanswered question gets its default and an unanswered chooser is a cancel, which is
// what a person pressing Escape gets; set `strict` to make either a test failure instead.

#include "platform/system.h"
#include "platform/ui.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace x12test {

// One thing the fake was asked to show, in the order it happened.
struct Shown {
    enum class Kind { Message, Question, OpenFile, SaveFile, Folder, Number, Text, Progress };
    Kind kind;
    std::string title;
    std::string text; // message, question, prompt or progress text; the folder for choosers
    std::string extra; // filter of a file chooser, suggested name of a save chooser
};

class FakeUi : public platform::Ui {
public:
    // Queued answers, taken front first.
    std::deque<bool> yesNoAnswers;
    std::deque<std::optional<std::string>> fileAnswers; // openFile, saveFile and chooseFolder alike
    std::deque<std::optional<long>> numberAnswers;
    std::deque<std::optional<std::string>> textAnswers;
    bool strict = false;

    std::vector<Shown> shown;

    // The progress meter as the caller drove it.
    struct Progress {
        std::string title, text;
        std::vector<int> percents;
        std::vector<std::string> secondTexts;
        bool closed = false;
    };
    std::vector<Progress> progress;

    // Texts of every message window, in order.
    std::vector<std::string> messages() const;
    // Texts of every yes/no question, in order.
    std::vector<std::string> questions() const;
    // Titles of everything shown, in order.
    std::vector<std::string> titles() const;
    // True when every queued answer was used.
    bool allAnswersUsed() const;

    void message(const std::string& title, const std::string& text) override;
    bool askYesNo(const std::string& title, const std::string& text, bool defaultYes) override;
    std::optional<std::string> openFile(const std::string& title, const std::string& folder,
                                        const std::string& filter) override;
    std::optional<std::string> saveFile(const std::string& title, const std::string& folder,
                                        const std::string& filter, const std::string& suggested) override;
    std::optional<std::string> chooseFolder(const std::string& title, const std::string& folder) override;
    std::optional<long> askNumber(const std::string& title, const std::string& prompt, long initial, long minimum,
                                  long maximum) override;
    std::optional<std::string> askText(const std::string& title, const std::string& prompt,
                                       const std::string& initial) override;
    void progressOpen(const std::string& title, const std::string& text) override;
    void progressSet(int percent) override;
    void progressSecondText(const std::string& text) override;
    void progressClose() override;

private:
    std::optional<std::string> nextFile(const Shown& asked);
    Progress* openProgress();
};

class FakeSystem : public platform::System {
public:
    std::vector<std::string> editorPaths, urls, documentPaths;
    std::string clipboard;
    // Bodies returned by httpGet in order; an exhausted queue or an empty answer is a failed
    // request, which reports httpError.
    std::deque<std::optional<std::string>> httpAnswers;
    std::string httpError = "Connection refused";
    std::vector<std::string> httpRequests;
    bool startsSucceed = true; // what openInEditor, openUrl and openDocument report

    bool openInEditor(const std::string& path) override;
    bool openUrl(const std::string& url) override;
    bool openDocument(const std::string& path) override;
    void setClipboardText(const std::string& text) override;
    std::string clipboardText() override;
    platform::HttpReply httpGet(const std::string& url) override;
};

} // namespace x12test

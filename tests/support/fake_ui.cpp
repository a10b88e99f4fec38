/*
 * FakeUi and FakeSystem record, in call order, each request the code under test makes to the user
 * interface and to the system, and answer from queues the test fills beforehand. Every prompt is
 * pushed onto `shown` before its answer is looked up, so a prompt is recorded even when no answer
 * is queued. When a queue is empty the fake falls back to the default or a cancel; with `strict`
 * set it also adds a test failure, which does not stop the test. Progress meters are kept as a
 * list in which only the last one can be open, and each progress call checks that through
 * openProgress.
 */
#include "support/fake_ui.h"

#include <gtest/gtest.h>

namespace x12test {

namespace {

// Keeps the texts of the entries of one kind, in the order they were shown.
std::vector<std::string> collect(const std::vector<Shown>& shown, Shown::Kind kind)
{
    std::vector<std::string> out;
    for (const Shown& s : shown)
        if (s.kind == kind)
            out.push_back(s.text);
    return out;
}

} // namespace

std::vector<std::string> FakeUi::messages() const { return collect(shown, Shown::Kind::Message); }

std::vector<std::string> FakeUi::questions() const { return collect(shown, Shown::Kind::Question); }

// Unlike messages and questions, this takes titles from entries of every kind, choosers and
// progress meters included.
std::vector<std::string> FakeUi::titles() const
{
    std::vector<std::string> out;
    for (const Shown& s : shown)
        out.push_back(s.title);
    return out;
}

bool FakeUi::allAnswersUsed() const
{
    return yesNoAnswers.empty() && fileAnswers.empty() && numberAnswers.empty() && textAnswers.empty();
}

void FakeUi::message(const std::string& title, const std::string& text)
{
    shown.push_back({Shown::Kind::Message, title, text, {}});
}

bool FakeUi::askYesNo(const std::string& title, const std::string& text, bool defaultYes)
{
    // The default is recorded as words in `extra`, so a test can check which default the caller
    // offered.
    shown.push_back({Shown::Kind::Question, title, text, defaultYes ? "default Yes" : "default No"});
    if (yesNoAnswers.empty()) {
        if (strict)
            ADD_FAILURE() << "unanswered question: " << title << " / " << text;
        // With no queued answer the caller gets its own default, the same result as pressing
        // Escape.
        return defaultYes;
    }
    const bool a = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return a;
}

// openFile, saveFile and chooseFolder share this helper and one queue of answers, so answers must
// be queued in the order the choosers will be opened.
std::optional<std::string> FakeUi::nextFile(const Shown& asked)
{
    shown.push_back(asked);
    if (fileAnswers.empty()) {
        if (strict)
            ADD_FAILURE() << "unanswered chooser: " << asked.title;
        return std::nullopt;
    }
    auto a = fileAnswers.front();
    fileAnswers.pop_front();
    // A queued nullopt is taken like any other answer and gives a cancel.
    return a;
}

std::optional<std::string> FakeUi::openFile(const std::string& title, const std::string& folder,
                                            const std::string& filter)
{
    // The folder is recorded in `text` and the filter in `extra`.
    return nextFile({Shown::Kind::OpenFile, title, folder, filter});
}

std::optional<std::string> FakeUi::saveFile(const std::string& title, const std::string& folder,
                                            const std::string& filter, const std::string& suggested)
{
    // The filter and the suggested name are joined by one space in `extra`, for example "*.txt
    // out.txt".
    return nextFile({Shown::Kind::SaveFile, title, folder, filter + " " + suggested});
}

std::optional<std::string> FakeUi::chooseFolder(const std::string& title, const std::string& folder)
{
    return nextFile({Shown::Kind::Folder, title, folder, {}});
}

// The minimum and maximum are not used, so a queued number is returned even when it lies outside
// that range.
std::optional<long> FakeUi::askNumber(const std::string& title, const std::string& prompt, long initial, long,
                                      long)
{
    // The initial value is recorded in decimal in `extra`.
    shown.push_back({Shown::Kind::Number, title, prompt, std::to_string(initial)});
    if (numberAnswers.empty()) {
        if (strict)
            ADD_FAILURE() << "unanswered number entry: " << title;
        return std::nullopt;
    }
    auto a = numberAnswers.front();
    numberAnswers.pop_front();
    return a;
}

std::optional<std::string> FakeUi::askText(const std::string& title, const std::string& prompt,
                                           const std::string& initial)
{
    shown.push_back({Shown::Kind::Text, title, prompt, initial});
    if (textAnswers.empty()) {
        if (strict)
            ADD_FAILURE() << "unanswered text entry: " << title;
        return std::nullopt;
    }
    auto a = textAnswers.front();
    textAnswers.pop_front();
    return a;
}

// Returns the last meter only while it is still open; otherwise it reports a failure and returns
// null, and the callers then do nothing.
FakeUi::Progress* FakeUi::openProgress()
{
    if (progress.empty() || progress.back().closed) {
        ADD_FAILURE() << "progress meter used while none is open";
        return nullptr;
    }
    return &progress.back();
}

void FakeUi::progressOpen(const std::string& title, const std::string& text)
{
    // A second open while one is still open counts as a failure, but the new meter is recorded
    // anyway and later calls go to it.
    if (!progress.empty() && !progress.back().closed)
        ADD_FAILURE() << "progress meter opened twice: " << title;
    shown.push_back({Shown::Kind::Progress, title, text, {}});
    // The meter starts with no percents, no second texts and not closed.
    progress.push_back({title, text, {}, {}, false});
}

void FakeUi::progressSet(int percent)
{
    if (Progress* p = openProgress())
        p->percents.push_back(percent);
}

void FakeUi::progressSecondText(const std::string& text)
{
    if (Progress* p = openProgress())
        p->secondTexts.push_back(text);
}

// Closing an already closed meter fails inside openProgress and changes nothing.
void FakeUi::progressClose()
{
    if (Progress* p = openProgress())
        p->closed = true;
}

// Records the path first, then reports `startsSucceed`, so a failed start is still recorded.
bool FakeSystem::openInEditor(const std::string& path)
{
    editorPaths.push_back(path);
    return startsSucceed;
}

bool FakeSystem::openUrl(const std::string& url)
{
    urls.push_back(url);
    return startsSucceed;
}

bool FakeSystem::openDocument(const std::string& path)
{
    documentPaths.push_back(path);
    return startsSucceed;
}

void FakeSystem::setClipboardText(const std::string& text) { clipboard = text; }

std::string FakeSystem::clipboardText() { return clipboard; }

// The URL is recorded even when the request fails.
platform::HttpReply FakeSystem::httpGet(const std::string& url)
{
    httpRequests.push_back(url);
    std::optional<std::string> a;
    if (!httpAnswers.empty()) {
        a = httpAnswers.front();
        httpAnswers.pop_front();
    }
    // An empty queue and a queued nullopt both give a reply with no body and `httpError` as the
    // error.
    if (!a)
        return {std::nullopt, httpError};
    // A successful reply carries the body with an empty error text.
    return {std::move(a), {}};
}

} // namespace x12test

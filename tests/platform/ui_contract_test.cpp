// Every platform::Ui that runs without a display keeps the same promises to the core flows:
// a question nobody answers gets its default, a chooser or entry nobody answers is a cancel,
// the meter takes any open/set/close sequence, and each shows or records what it says it does.

#include "platform/console/console_ui.h"
#include "platform/ui.h"
#include "support/fake_ui.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// One thing a flow asked the Ui to show.
struct Event {
    enum class Kind { Message, Question } kind;
    std::string title, text;
    bool defaultYes = false;
};

// stdin on /dev/null while a Ui is built and used, so a console Ui finds no terminal to ask
// on even when the tests are started from one.
class NoTerminalInput {
public:
    NoTerminalInput() : saved_(::dup(0))
    {
        const int null = ::open("/dev/null", O_RDONLY);
        ::dup2(null, 0);
        ::close(null);
    }
    ~NoTerminalInput()
    {
        ::dup2(saved_, 0);
        ::close(saved_);
    }
    NoTerminalInput(const NoTerminalInput&) = delete;
    NoTerminalInput& operator=(const NoTerminalInput&) = delete;

private:
    int saved_;
};

// What each implementation promises to do with what it is shown: `seen` reads back what it
// did, `promised` renders the events the way it says it shows them.
template <class T>
struct Promise;

template <>
struct Promise<platform::ConsoleUi> {
    // Messages and defaulted questions go to stderr, one line each.
    static std::string seen(const platform::ConsoleUi&, const std::string& err) { return err; }
    static std::string promised(const std::vector<Event>& events)
    {
        std::string s;
        for (const Event& e : events) {
            if (e.kind == Event::Kind::Message)
                s += (e.title.empty() ? "" : e.title + ": ") + e.text + "\n";
            else
                s += e.title + ": " + e.text + (e.defaultYes ? " Yes" : " No") + " (default)\n";
        }
        return s;
    }
    // The bar is drawn only on a terminal; stderr is captured here, so nothing appears.
    static std::string meterSeen(const platform::ConsoleUi&, const std::string& err) { return err; }
    static std::string meterPromised() { return ""; }
};

template <>
struct Promise<platform::SilentUi> {
    // Shows nothing at all.
    static std::string seen(const platform::SilentUi&, const std::string& err) { return err; }
    static std::string promised(const std::vector<Event>&) { return ""; }
    static std::string meterSeen(const platform::SilentUi&, const std::string& err) { return err; }
    static std::string meterPromised() { return ""; }
};

template <>
struct Promise<x12test::FakeUi> {
    // Records every message and question in order, with title, text and default; writes nothing.
    static std::string seen(const x12test::FakeUi& ui, const std::string& err)
    {
        std::string s = err;
        for (const x12test::Shown& sh : ui.shown) {
            if (sh.kind == x12test::Shown::Kind::Message)
                s += "message|" + sh.title + "|" + sh.text + "\n";
            else if (sh.kind == x12test::Shown::Kind::Question)
                s += "question|" + sh.title + "|" + sh.text + "|" + sh.extra + "\n";
        }
        return s;
    }
    static std::string promised(const std::vector<Event>& events)
    {
        std::string s;
        for (const Event& e : events) {
            if (e.kind == Event::Kind::Message)
                s += "message|" + e.title + "|" + e.text + "\n";
            else
                s += "question|" + e.title + "|" + e.text + "|" + (e.defaultYes ? "default Yes" : "default No") + "\n";
        }
        return s;
    }
    // Keeps each meter with its percents and second texts.
    static std::string meterSeen(const x12test::FakeUi& ui, const std::string& err)
    {
        std::string s = err;
        for (const auto& p : ui.progress) {
            s += p.title + "|" + p.text + "|";
            for (int v : p.percents)
                s += std::to_string(v) + " ";
            for (const std::string& t : p.secondTexts)
                s += "/" + t;
            s += p.closed ? "|closed\n" : "|open\n";
        }
        return s;
    }
    static std::string meterPromised()
    {
        return "Please Wait..|Loading File a.x12|0 1 50 99 100 /Batch 1 of 2/Batch 2 of 2|closed\n"
               "Please Wait..|Loading File b.x12||closed\n";
    }
};

template <class T>
class UiContract : public testing::Test {
protected:
    // stderr is captured before the Ui is made: the console Ui decides at construction
    // whether it writes to a terminal.
    void SetUp() override
    {
        testing::internal::CaptureStderr();
        ui_ = std::make_unique<T>();
    }
    std::string stderrText()
    {
        if (!captured_) {
            err_ = testing::internal::GetCapturedStderr();
            captured_ = true;
        }
        return err_;
    }
    void TearDown() override { stderrText(); }

    NoTerminalInput input_;
    std::unique_ptr<T> ui_;
    bool captured_ = false;
    std::string err_;
};

using HeadlessUis = testing::Types<platform::ConsoleUi, platform::SilentUi, x12test::FakeUi>;

class UiNames {
public:
    template <class T>
    static std::string GetName(int)
    {
        if constexpr (std::is_same_v<T, platform::ConsoleUi>)
            return "Console";
        else if constexpr (std::is_same_v<T, platform::SilentUi>)
            return "Silent";
        else
            return "Fake";
    }
};

TYPED_TEST_SUITE(UiContract, HeadlessUis, UiNames);

TYPED_TEST(UiContract, UnansweredQuestionGetsItsDefault)
{
    platform::Ui& ui = *this->ui_;
    EXPECT_TRUE(ui.askYesNo("Overwite File?", "out.csv already exists. Overwrite it?", true));
    EXPECT_FALSE(ui.askYesNo("Overwite File?", "out.csv already exists. Overwrite it?", false));
}

TYPED_TEST(UiContract, UnansweredChoosersAndEntriesAreCancels)
{
    platform::Ui& ui = *this->ui_;
    EXPECT_EQ(ui.openFile("Select X12 File", "/data", "*.x12"), std::nullopt);
    EXPECT_EQ(ui.saveFile("Save As", "/data", "*.txt", "out.txt"), std::nullopt);
    EXPECT_EQ(ui.chooseFolder("Select Folder", "/data"), std::nullopt);
    EXPECT_EQ(ui.askNumber("Go To", "Segment number", 1, 1, 10), std::nullopt);
    EXPECT_EQ(ui.askText("Find", "Text to find", "NM1"), std::nullopt);
    EXPECT_EQ(ui.askNumberWithButton("Go To", "Segment number", 1, 1, 10, "Go To"), std::nullopt);
    EXPECT_EQ(ui.askTextWithButton("Find", "Text to find", "NM1", "Find"), std::nullopt);
}

TYPED_TEST(UiContract, MeterOpenSetCloseIsAccepted)
{
    using P = Promise<TypeParam>;
    platform::Ui& ui = *this->ui_;
    ui.progressOpen("Please Wait..", "Loading File a.x12");
    for (int p : {0, 1, 50, 99, 100})
        ui.progressSet(p);
    ui.progressSecondText("Batch 1 of 2");
    ui.progressSecondText("Batch 2 of 2");
    ui.progressClose();
    // A second meter after the first is closed, closed without any percent.
    ui.progressOpen("Please Wait..", "Loading File b.x12");
    ui.progressClose();
    EXPECT_EQ(P::meterSeen(*this->ui_, this->stderrText()), P::meterPromised());
}

TYPED_TEST(UiContract, MessagesAndQuestionsShowAsPromised)
{
    using P = Promise<TypeParam>;
    platform::Ui& ui = *this->ui_;
    const std::vector<Event> events = {
        {Event::Kind::Message, "Information", "in.x12 File Not Found (1)"},
        {Event::Kind::Question, " WARNING : This may not be a standard X12 file.",
         "Do you wish to Continue to try and read this file?", false},
        {Event::Kind::Message, "", "A message without a title"},
        {Event::Kind::Question, " Multiple Set Batch File.", "Would you like to see the individual batchs?", true},
    };
    for (const Event& e : events) {
        if (e.kind == Event::Kind::Message)
            ui.message(e.title, e.text);
        else
            EXPECT_EQ(ui.askYesNo(e.title, e.text, e.defaultYes), e.defaultYes);
    }
    EXPECT_EQ(P::seen(*this->ui_, this->stderrText()), P::promised(events));
}

} // namespace

#pragma once
// How core flows talk to a person. The Qt layer shows real dialogs; batch runs use the
// console implementation; tests script answers and record every text shown.

#include <optional>
#include <string>

namespace platform {

class Ui {
public:
    virtual ~Ui() = default;

    // A message window with one button.
    virtual void message(const std::string& title, const std::string& text) = 0;
    // A yes/no question; defaultYes says which button has the focus and what a
    // person who cannot be asked gets.
    virtual bool askYesNo(const std::string& title, const std::string& text, bool defaultYes) = 0;

    // File and folder choosers. An empty optional means the person cancelled.
    virtual std::optional<std::string> openFile(const std::string& title, const std::string& folder,
                                                const std::string& filter) = 0;
    virtual std::optional<std::string> saveFile(const std::string& title, const std::string& folder,
                                                const std::string& filter, const std::string& suggested) = 0;
    virtual std::optional<std::string> chooseFolder(const std::string& title, const std::string& folder) = 0;

    virtual std::optional<long> askNumber(const std::string& title, const std::string& prompt, long initial,
                                          long minimum, long maximum) = 0;
    virtual std::optional<std::string> askText(const std::string& title, const std::string& prompt,
                                               const std::string& initial) = 0;
    // The same entries where the accepting button has a caption of its own (the viewer's
    // "Find" and "Go To"); implementations without such a button ask the plain way.
    virtual std::optional<long> askNumberWithButton(const std::string& title, const std::string& prompt, long initial,
                                                    long minimum, long maximum, const std::string& /*button*/)
    {
        return askNumber(title, prompt, initial, minimum, maximum);
    }
    virtual std::optional<std::string> askTextWithButton(const std::string& title, const std::string& prompt,
                                                         const std::string& initial, const std::string& /*button*/)
    {
        return askText(title, prompt, initial);
    }

    // The progress meter: one at a time. Callers advance it only when the whole-number
    // percentage changes, so implementations need not throttle.
    virtual void progressOpen(const std::string& title, const std::string& text) = 0;
    virtual void progressSet(int percent) = 0;
    virtual void progressSecondText(const std::string& text) = 0;
    virtual void progressClose() = 0;
};

// A Ui that answers every question with its default and shows nothing: for runs that
// must not stop for a person and for code paths that have no one to ask.
class SilentUi : public Ui {
public:
    void message(const std::string&, const std::string&) override {}
    bool askYesNo(const std::string&, const std::string&, bool defaultYes) override { return defaultYes; }
    std::optional<std::string> openFile(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    std::optional<std::string> saveFile(const std::string&, const std::string&, const std::string&,
                                        const std::string&) override
    {
        return std::nullopt;
    }
    std::optional<std::string> chooseFolder(const std::string&, const std::string&) override { return std::nullopt; }
    std::optional<long> askNumber(const std::string&, const std::string&, long, long, long) override
    {
        return std::nullopt;
    }
    std::optional<std::string> askText(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    void progressOpen(const std::string&, const std::string&) override {}
    void progressSet(int) override {}
    void progressSecondText(const std::string&) override {}
    void progressClose() override {}
};

} // namespace platform

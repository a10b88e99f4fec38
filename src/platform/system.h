#pragma once
// How core flows reach the rest of the machine: other programs, the clipboard, the network.

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// What a GET brought back: the whole body, or the client's error text.
struct HttpReply {
    std::optional<std::string> body;
    std::string error; // empty when the body came
};

// A download past this size is refused rather than held in memory whole.
inline constexpr std::size_t kHttpMostBytes = std::size_t{64} << 20;

class System {
public:
    virtual ~System() = default;

    // Started as independent processes and never waited for.
    virtual bool openInEditor(const std::string& path) = 0;
    virtual bool openUrl(const std::string& url) = 0;
    virtual bool openDocument(const std::string& path) = 0;

    virtual void setClipboardText(const std::string& text) = 0;
    virtual std::string clipboardText() = 0;

    // A plain GET that gives up after a time limit and past kHttpMostBytes (or a smaller
    // limit of the implementation); the body, or the reason there is none.
    virtual HttpReply httpGet(const std::string& url) = 0;
};

} // namespace platform

#pragma once
// How core flows reach the rest of the machine: other programs, the clipboard, the network.

#include <optional>
#include <string>

namespace platform {

class System {
public:
    virtual ~System() = default;

    // Started as independent processes and never waited for.
    virtual bool openInEditor(const std::string& path) = 0;
    virtual bool openUrl(const std::string& url) = 0;
    virtual bool openDocument(const std::string& path) = 0;

    virtual void setClipboardText(const std::string& text) = 0;
    virtual std::string clipboardText() = 0;

    // A plain GET; the body, or nothing when the request failed.
    virtual std::optional<std::string> httpGet(const std::string& url) = 0;
};

} // namespace platform

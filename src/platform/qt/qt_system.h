#pragma once
// platform::System through Qt: programs and documents opened by the desktop (xdg-open),
// the clipboard, and plain GET requests (http:, https: and file: addresses) that wait with a
// time limit; past a moment a slow one shows a window with "Cancel".

#include "platform/system.h"

namespace platform::qt {

class QtSystem : public System {
public:
    explicit QtSystem(int httpTimeoutMs = 30000, std::size_t httpMostBytes = kHttpMostBytes)
        : httpTimeoutMs_(httpTimeoutMs), httpMostBytes_(httpMostBytes)
    {
    }

    bool openInEditor(const std::string& path) override;
    bool openUrl(const std::string& url) override;
    bool openDocument(const std::string& path) override;
    void setClipboardText(const std::string& text) override;
    std::string clipboardText() override;
    HttpReply httpGet(const std::string& url) override;

    // How long a request may take before its window with "Cancel" appears.
    static constexpr int kQuietMs = 300;

private:
    int httpTimeoutMs_;
    std::size_t httpMostBytes_;
};

} // namespace platform::qt

#pragma once
// "View X12 " of an 864: the message title, with the raw segments and the printed report of
// the message lines.

#include "sets/message/message_view.h"

#include <QDialog>

#include <functional>

class QLabel;

namespace viewer {
struct ViewContext;
struct ViewRequest;
} // namespace viewer

namespace sets::qt {

class TextMessageDialog : public QDialog {
public:
    struct Actions {
        std::function<void()> viewData;
        std::function<void(const TextMessage& message)> print;
    };
    TextMessageDialog(TextMessage message, Actions actions, QWidget* parent = nullptr);

    const TextMessage& message() const { return message_; }
    // "Message Title :  " and, below it, the title.
    QLabel* heading() const { return heading_; }
    QLabel* title() const { return title_; }

private:
    TextMessage message_;
    Actions actions_;
    QLabel* heading_;
    QLabel* title_;
};

// The view of a request's 864 (or 275) set as the viewer opens it; viewData shows the
// segment view.
void openTextMessage(const viewer::ViewRequest& request, viewer::ViewContext& context,
                     const std::function<void()>& viewData, QWidget* parent);

} // namespace sets::qt

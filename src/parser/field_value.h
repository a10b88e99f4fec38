#pragma once
// The value a field holds during a conversion. Usually its own text; while the engine runs
// over a file that stays mapped, a value taken as it stands may instead be a view into the
// file, so an element read by many fields is held once, however large it is.

#include <string>
#include <string_view>

namespace parser {

class FieldValue {
public:
    FieldValue() = default;
    FieldValue(std::string text) : own_(std::move(text)), view_(own_) {}
    FieldValue(const char* text) : FieldValue(std::string(text)) {}
    FieldValue(const FieldValue& other) { *this = other; }
    FieldValue(FieldValue&& other) noexcept { *this = std::move(other); }

    FieldValue& operator=(const FieldValue& other)
    {
        if (this == &other)
            return *this;
        if (other.borrowed()) {
            own_.clear();
            view_ = other.view_;
        } else {
            own_ = other.own_;
            view_ = own_;
        }
        return *this;
    }
    FieldValue& operator=(FieldValue&& other) noexcept
    {
        if (this == &other)
            return *this;
        if (other.borrowed()) {
            own_.clear();
            view_ = other.view_;
        } else {
            own_ = std::move(other.own_);
            view_ = own_;
        }
        other.clear();
        return *this;
    }
    FieldValue& operator=(std::string text)
    {
        own_ = std::move(text);
        view_ = own_;
        return *this;
    }
    FieldValue& operator=(const char* text) { return *this = std::string(text); }

    // Holds bytes owned elsewhere; the caller keeps them alive while the value is in use.
    void borrow(std::string_view bytes)
    {
        own_.clear();
        view_ = bytes;
    }
    // Makes the value its own text again, so it outlives the bytes it may have borrowed.
    void keep()
    {
        if (borrowed()) {
            own_.assign(view_);
            view_ = own_;
        }
    }

    bool empty() const { return view_.empty(); }
    std::size_t size() const { return view_.size(); }
    const char* data() const { return view_.data(); }
    std::string_view view() const { return view_; }
    operator std::string_view() const { return view_; }
    std::string str() const { return std::string(view_); }
    void clear()
    {
        own_.clear();
        view_ = {};
    }

    friend bool operator==(const FieldValue& a, std::string_view b) { return a.view_ == b; }
    friend bool operator==(const FieldValue& a, const char* b) { return a.view_ == std::string_view(b); }
    friend bool operator==(const FieldValue& a, const std::string& b) { return a.view_ == b; }
    friend bool operator==(const FieldValue& a, const FieldValue& b) { return a.view_ == b.view_; }

private:
    bool borrowed() const { return !view_.empty() && view_.data() != own_.data(); }

    std::string own_;
    std::string_view view_;
};

} // namespace parser

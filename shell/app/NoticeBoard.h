#pragma once
// Notices: short, self-dismissing warnings ("Warning", "Plugin Error") that
// need no answer. Whoever raises one posts it here; the main frame shows
// them. Notices posted before a window can show them (the plug-ins load
// before the main frame exists) wait and are shown, in order, once it does.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zotel {

enum class NoticeKind { Information = 1, Warning = 2, Error = 3 };

struct Notice {
    static constexpr std::size_t kMaxText = 255;
    static constexpr std::size_t kMaxCaption = 63;

    std::string text;
    std::string caption;
    NoticeKind kind = NoticeKind::Warning;

    friend bool operator==(const Notice&, const Notice&) = default;
};

class NoticeBoard {
public:
    using Sink = std::function<void(const Notice&)>;

    // Cuts text and caption to their limits; shows the notice at once when a
    // sink is attached, else keeps it.
    void post(std::string_view text, std::string_view caption, NoticeKind kind);
    // Attaches the window that shows notices and hands it those waiting.
    void attach(Sink sink);
    // Later notices wait again (the window is going away).
    void detach();

    const std::vector<Notice>& waiting() const { return waiting_; }

private:
    Sink sink_;
    std::vector<Notice> waiting_;
};

} // namespace zotel

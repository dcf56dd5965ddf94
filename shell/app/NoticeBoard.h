#pragma once
// Whoever raises a notice posts it here; the main frame shows them. Notices
// posted before a window can show them (the plug-ins load before the main
// frame exists) wait and are shown, in order, once it does.

#include "widgets/Notice.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zotel {

class NoticeBoard {
public:
    using Sink = std::function<void(const Notice&)>;

    // Keeps the whole text and cuts the caption to its limit; shows the
    // notice at once when a sink is attached, else keeps it.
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

#pragma once
// A notice: a short, self-dismissing warning ("Warning", "Plugin Error")
// that needs no answer from the user. Its text is one line per point, each
// shown whole, the most serious first.

#include <cstddef>
#include <string>

namespace zotel {

// In rising seriousness.
enum class NoticeKind { Information = 1, Warning = 2, Error = 3 };

struct Notice {
    static constexpr std::size_t kMaxCaption = 63;

    std::string text; // lines separated by '\n'
    std::string caption;
    NoticeKind kind = NoticeKind::Warning;

    friend bool operator==(const Notice&, const Notice&) = default;
};

} // namespace zotel

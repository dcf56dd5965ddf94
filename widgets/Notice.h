#pragma once
// A notice: a short, self-dismissing warning ("Warning", "Plugin Error")
// that needs no answer from the user.

#include <cstddef>
#include <string>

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

} // namespace zotel

#pragma once
// The status message of the main frame: a short report of the last editing
// operation ("Adjoined 2 walls."), shown in its status pane until the first
// update more than 4000 ms after it was set. Times are milliseconds of any
// steady clock; the caller passes them in, so tests drive the clock.
// (The map editor has a StatusMessage of its own; this is the frame's.)

#include <cstdint>
#include <string>
#include <string_view>

namespace zotel {

class FrameStatusMessage {
public:
    static constexpr std::size_t kMaxLength = 127;
    static constexpr std::int64_t kLifetimeMs = 4000;

    // Keeps the first 127 characters of `text` and the time.
    void set(std::string_view text, std::int64_t nowMs);
    // The text to show at `nowMs`; once its time is over the message is
    // forgotten and the text is empty.
    const std::string& update(std::int64_t nowMs);
    const std::string& text() const { return text_; }

private:
    std::string text_;
    std::int64_t setAt_ = 0;
};

} // namespace zotel

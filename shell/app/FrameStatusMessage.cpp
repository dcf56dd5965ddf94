/*
 * Stores truncated status text with its time, and clears it lazily once update sees it older than
 * kLifetimeMs.
 */
#include "shell/app/FrameStatusMessage.h"

namespace zotel {

void FrameStatusMessage::set(std::string_view text, std::int64_t nowMs)
{
    text_ = std::string(text.substr(0, kMaxLength));
    setAt_ = nowMs;
}

const std::string& FrameStatusMessage::update(std::int64_t nowMs)
{
    if (!text_.empty() && nowMs - setAt_ > kLifetimeMs)
        text_.clear();
    return text_;
}

} // namespace zotel

/*
 * Holds notices in a queue while no sink is attached and hands them over once one is. Detaching
 * only drops the sink, so later posts queue again.
 */
#include "shell/app/NoticeBoard.h"

#include <utility>

namespace zotel {

void NoticeBoard::post(std::string_view text, std::string_view caption, NoticeKind kind)
{
    Notice notice{std::string(text), std::string(caption.substr(0, Notice::kMaxCaption)), kind};
    if (sink_)
        sink_(notice);
    else
        waiting_.push_back(std::move(notice));
}

void NoticeBoard::attach(Sink sink)
{
    sink_ = std::move(sink);
    if (!sink_)
        return;
    // The queue is taken out before delivery, so the loop never walks waiting_ itself if a sink
    // call changes it.
    std::vector<Notice> waiting = std::move(waiting_);
    waiting_.clear();
    for (const Notice& notice : waiting)
        sink_(notice);
}

void NoticeBoard::detach()
{
    sink_ = nullptr;
}

} // namespace zotel

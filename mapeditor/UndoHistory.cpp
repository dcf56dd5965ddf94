/*
 * Keeps undo and redo stacks of whole-level snapshots. begin snapshots the level before an edit,
 * and end files that snapshot on the undo stack only when the outermost edit reports a change;
 * undo and redo exchange the live level with a stored snapshot and move the point to the other
 * stack, so each point then holds the state that was left. State numbers tell level versions
 * apart, which lets repeated typing into one field share a single undo point.
 */
#include "mapeditor/UndoHistory.h"

#include "levellib/Level.h"
#include "levellib/ObjectList.h"

#include <utility>

namespace zotel {

namespace {

const std::string kNoName;

} // namespace

LevelSnapshot LevelSnapshot::of(const Level& level)
{
    LevelSnapshot snapshot;
    snapshot.geometry_ = std::make_unique<Level>();
    level.cloneGeometryInto(*snapshot.geometry_);
    if (level.objects != nullptr) {
        snapshot.objects_ = std::make_unique<ObjectList>();
        level.objects->cloneInto(*snapshot.objects_);
    }
    snapshot.count();
    return snapshot;
}

void LevelSnapshot::exchange(Level& level)
{
    level.swapGeometry(*geometry_);
    // Device textures belong to what is drawn; a kept state holds none.
    for (const auto& entry : geometry_->textures.entries())
        entry->deviceTexture.reset();
    if (objects_ != nullptr && level.objects != nullptr)
        level.objects->swapContents(*objects_);
    count();
}

void LevelSnapshot::count()
{
    bytes_ = geometry_->geometryBytes() + (objects_ != nullptr ? objects_->contentBytes() : 0);
}

UndoHistory::UndoHistory(Level& level, std::size_t budgetBytes) : level_(&level), budget_(budgetBytes) {}

void UndoHistory::begin(std::string_view operation, std::string_view typing)
{
    // Typing merges into the previous step only when the same field is typed into again, nothing
    // else changed since that typing, no edit is open, nothing waits to be redone, and the level
    // is not at its saved state, so a save splits typing into separate steps.
    const bool continues = !typing.empty() && typing == typing_ && state_ == typingState_ && pending_.empty() &&
                           redo_.empty() && !undo_.empty() && state_ != savedState_;
    if (continues) {
        // The newest point already holds the level as it was before the
        // typing began.
        pending_.push_back(Point{std::string(operation), LevelSnapshot(), state_, std::string(typing), true});
        return;
    }
    pending_.push_back(Point{std::string(operation), LevelSnapshot::of(*level_), state_, std::string(typing), false});
}

void UndoHistory::end(bool changed)
{
    if (pending_.empty())
        return;
    Point point = std::move(pending_.back());
    pending_.pop_back();
    // Edits inside an edit (a plug-in running editor commands) make one step.
    if (!changed || !pending_.empty())
        return;
    redo_.clear();
    // Every counted change takes a fresh number from lastState_, which this code only ever
    // increases, so states after different edits never compare equal, even after undo.
    state_ = ++lastState_;
    typing_ = point.typing;
    typingState_ = state_;
    if (!point.continues)
        push(std::move(point));
}

void UndoHistory::setUndoPoint()
{
    typing_.clear();
    redo_.clear();
    push(Point{std::string(), LevelSnapshot::of(*level_), state_, std::string(), false});
}

void UndoHistory::push(Point point)
{
    undo_.push_back(std::move(point));
    while (undo_.size() > kMaxPoints)
        undo_.pop_front();
    // The budget drops the oldest points first but keeps the newest.
    while (undo_.size() > 1 && bytes() > budget_)
        undo_.pop_front();
}

const std::string& UndoHistory::undoName() const
{
    return undo_.empty() ? kNoName : undo_.back().name;
}

const std::string& UndoHistory::redoName() const
{
    return redo_.empty() ? kNoName : redo_.back().name;
}

bool UndoHistory::undo()
{
    return travel(undo_, redo_);
}

bool UndoHistory::redo()
{
    return travel(redo_, undo_);
}

bool UndoHistory::travel(std::deque<Point>& from, std::deque<Point>& to)
{
    if (from.empty())
        return false;
    typing_.clear();
    Point point = std::move(from.back());
    from.pop_back();
    // The exchange leaves the snapshot holding the state being left, and the state numbers are
    // swapped the same way, so the moved point can carry the level back again.
    point.snapshot.exchange(*level_);
    std::swap(state_, point.state);
    to.push_back(std::move(point));
    return true;
}

std::size_t UndoHistory::bytes() const
{
    std::size_t total = 0;
    for (const Point& point : undo_)
        total += point.snapshot.bytes();
    for (const Point& point : redo_)
        total += point.snapshot.bytes();
    return total;
}

} // namespace zotel

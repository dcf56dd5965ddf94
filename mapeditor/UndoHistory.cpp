#include "mapeditor/UndoHistory.h"

#include "gamedata/GameFile.h"
#include "levellib/LevFormat.h"
#include "levellib/Level.h"
#include "levellib/OFormat.h"
#include "levellib/ObjectList.h"

#include <utility>

namespace zotel {

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

const std::string kNoName;

} // namespace

LevelSnapshot LevelSnapshot::of(Level& level)
{
    LevelSnapshot snapshot;
    // The editor information block belongs to the view, not to undo.
    auto saveHook = std::exchange(level.saveHook, nullptr);
    snapshot.lev_ = bytesOf(levText(level));
    level.saveHook = std::move(saveHook);
    if (level.objects != nullptr) {
        snapshot.objects_ = bytesOf(objectsText(*level.objects));
        snapshot.hasObjects_ = true;
    }
    return snapshot;
}

bool LevelSnapshot::restore(Level& level) const
{
    Level geometry;
    GameFile levFile;
    levFile.openMemory("UNDO.LEV", lev_);
    if (!readLev(geometry, levFile))
        return false;

    ObjectList objects;
    const bool withObjects = hasObjects_ && level.objects != nullptr;
    if (withObjects) {
        objects.level = &level;
        GameFile oFile;
        oFile.openMemory("UNDO.O", objects_);
        if (!readObjects(objects, oFile))
            return false;
    }

    level.takeGeometry(geometry);
    if (withObjects) {
        level.objects->takeContents(objects);
        objects.level = nullptr;
    }
    return true;
}

UndoHistory::UndoHistory(Level& level, std::size_t budgetBytes) : level_(&level), budget_(budgetBytes) {}

void UndoHistory::begin(std::string_view operation)
{
    pending_.push_back(Point{std::string(operation), LevelSnapshot::of(*level_), state_});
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
    state_ = ++lastState_;
    push(std::move(point));
}

void UndoHistory::setUndoPoint()
{
    redo_.clear();
    push(Point{std::string(), LevelSnapshot::of(*level_), state_});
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
    Point here{from.back().name, LevelSnapshot::of(*level_), state_};
    if (!from.back().snapshot.restore(*level_))
        return false;
    state_ = from.back().state;
    from.pop_back();
    to.push_back(std::move(here));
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

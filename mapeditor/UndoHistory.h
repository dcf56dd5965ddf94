#pragma once
// The undo history of one level window.
//
// Before every edit the window hands the history the edit's name
// (begin); the history keeps the level as it is then and, once the edit
// has changed something (end), keeps that state as the newest undo point.
// Undo puts the newest point back and keeps the state it replaced for Redo;
// any new change forgets what could be redone. Set Undo Point keeps the
// level as it is without any edit.
//
// A point holds an exact copy of the level's header, its texture table
// (names in order), every sector with its walls, vertices, textures and
// adjoins, and the objects of the O file, so a restored level writes the
// very bytes it wrote when the point was taken. Undo and Redo exchange the
// level with the point they return to, which costs no copy.
// The cameras, the INF script and the view state stay outside undo.
//
// The history holds at most kMaxPoints undo points and as many bytes of
// points as its budget allows; the oldest go first.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zotel {

class Level;
class ObjectList;

// The level's header, texture table, sectors and objects at one moment.
class LevelSnapshot {
public:
    static LevelSnapshot of(const Level& level);
    // Exchanges what the snapshot holds with the level (and its object list,
    // when both have one): the level gets the kept state back and the
    // snapshot keeps the state the level had. Everything else of the level
    // stays.
    void exchange(Level& level);
    std::size_t bytes() const { return bytes_; }

private:
    void count();

    std::unique_ptr<Level> geometry_;
    std::unique_ptr<ObjectList> objects_; // none when the level had no object list
    std::size_t bytes_ = 0;
};

class UndoHistory {
public:
    static constexpr std::size_t kMaxPoints = 31;
    static constexpr std::size_t kDefaultBudget = std::size_t{256} << 20;

    explicit UndoHistory(Level& level, std::size_t budgetBytes = kDefaultBudget);

    // An edit named `operation` is about to change the level. An edit with a
    // `typing` key that follows a changed edit of the same key, with nothing
    // else changed, undone, redone or saved in between, continues that
    // edit's step instead of making one of its own (typing "12" into a field
    // that commits on every keystroke is one step).
    void begin(std::string_view operation, std::string_view typing = {});
    // The edit begun last is over; a changed level makes its point the
    // newest and clears the redo side, an unchanged one drops it.
    void end(bool changed);
    // Keeps the level as it is now as the newest point.
    void setUndoPoint();

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // The name of the edit Undo or Redo takes back or does again; empty for
    // a point set by hand.
    const std::string& undoName() const;
    const std::string& redoName() const;
    // False, with nothing changed, when there is nothing to undo or redo.
    bool undo();
    bool redo();

    // The level as it is now is what its files hold (after a save).
    void markSaved() { savedState_ = state_; }
    // Whether the level is in the state it had at the last markSaved.
    bool atSavedState() const { return state_ == savedState_; }

    std::size_t pointCount() const { return undo_.size(); }
    std::size_t redoCount() const { return redo_.size(); }
    std::size_t bytes() const;

private:
    struct Point {
        std::string name;
        LevelSnapshot snapshot;
        std::uint64_t state = 0; // the level's state the snapshot holds
        std::string typing;      // the typing key of the edit, if any
        bool continues = false;  // pending only: the edit continues the newest step
    };

    void push(Point point);
    // Puts back the newest point of `from`; it moves to `to`, holding the
    // state the level left.
    bool travel(std::deque<Point>& from, std::deque<Point>& to);

    Level* level_;
    std::size_t budget_;
    std::deque<Point> undo_;
    std::deque<Point> redo_;
    std::vector<Point> pending_;
    std::uint64_t state_ = 0;
    std::uint64_t lastState_ = 0;
    std::uint64_t savedState_ = 0;
    // The typing key of the last changed edit and the state it left.
    std::string typing_;
    std::uint64_t typingState_ = 0;
};

} // namespace zotel

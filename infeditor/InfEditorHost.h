#pragma once
// What the INF editor asks of the level window that opened it. The window
// outlives its editor (it closes the editor before it goes).

#include <string>

namespace zotel {

class Level;

class InfEditorHost {
public:
    virtual ~InfEditorHost() = default;

    // The level whose sectors the margin and the completion look up by name;
    // may be none. Asked again at every use, never kept.
    virtual const Level* level() const = 0;
    // The level window's title, for the editor's.
    virtual std::string levelTitle() const = 0;
    // The folder the save dialog starts in for an editor without a file.
    virtual std::string dialogFolder() const = 0;
    // An editor without a file was saved as `chosenPath`: the level takes
    // that folder and name and is saved. Returns the INF path to write, or an
    // empty string with the reason in `error` (a name the level refuses, a
    // failed save).
    virtual std::string nameLevel(const std::string& chosenPath, std::string& error) = 0;
    // The INF file at `path` was written: the level reads its INF model again
    // and the map follows.
    virtual void infSaved(const std::string& path) = 0;
};

} // namespace zotel

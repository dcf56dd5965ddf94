#pragma once
// The INF editor of a level window: what the editor asks of the window (the
// level to look sectors up in, its title, naming and saving the level when
// the editor had no file, reading the INF model again after a save).

#include "infeditor/InfEditorHost.h"

namespace zotel {

class LevelWindow;

class LevelInfHost final : public InfEditorHost {
public:
    explicit LevelInfHost(LevelWindow& window) : window_(window) {}

    const Level* level() const override;
    std::string levelTitle() const override;
    // The project folder, or "Projects" beside the program for a new level.
    std::string dialogFolder() const override;
    // Saves the level as the chosen file's name in its folder (the name rules
    // of Save As apply: a refused name writes nothing); the INF file of that
    // name is the one to write.
    std::string nameLevel(const std::string& chosenPath, std::string& error) override;
    // Reads the INF model again and repaints the map, whose INF colours
    // follow the new items.
    void infSaved(const std::string& path) override;

private:
    LevelWindow& window_;
};

} // namespace zotel

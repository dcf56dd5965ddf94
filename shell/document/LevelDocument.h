#pragma once
// LevelDocument: everything a level window owns and the files it came from,
// without any window. It holds the level with its objects and INF script,
// the palette and colour map, the project's JEDI.LVL list, the five lists of
// the project folder's loose resources, the folder and file name, and a
// modified flag; it creates, opens and saves levels.
//
// A project is a folder holding one level's files (N.LEV, N.O, N.INF, N.PAL,
// N.CMP), its JEDI.LVL and any loose BM, FME, WAX, 3DO and VOC files the level
// adds. The game folder supplies what the project lacks.
//
// Every operation reports what went wrong instead of failing quietly; a
// failed save never loses a file that was there and keeps the document
// marked as modified.

#include "gamedata/ColorMap.h"
#include "gamedata/Palette.h"
#include "gamedata/ResourceList.h"
#include "shell/document/DocumentReport.h"
#include "shell/document/LevelList.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zotel {

class InfScript;
class Level;
class ObjectList;

class LevelDocument {
public:
    static constexpr std::string_view kDefaultLevelTitle = "Zotel 3.0 Level";
    static constexpr std::string_view kUntitled = "Untitled";
    static constexpr std::size_t kMaxFileName = 8;

    ~LevelDocument();
    LevelDocument(const LevelDocument&) = delete;
    LevelDocument& operator=(const LevelDocument&) = delete;

    // A new level: the START and COMPLETE sectors, the player start and a
    // SAFE, an empty INF script, a copy of the built-in palette, the game's
    // SECBASE.CMP from DARK.GOB, a level list of one entry and a camera at
    // the player. It has no folder or file name until saveLevelAs.
    static std::unique_ptr<LevelDocument> newLevel(const std::string& gameFolder, DocumentReport* report = nullptr);

    // Opens the LEV file at `path` with the files beside it: the project
    // folder's loose resources, the palette named in the LEV file (project
    // folder, else the game's DARK.GOB), the colour map of the same base name
    // (project folder, else DARK.GOB, else TEXTURES.GOB; SECBASE files as the
    // last resort), the O and INF files of the same base name and JEDI.LVL;
    // every name is matched ignoring case. The editor information block
    // restores the view; a level without one is centred at zoom 1 with one
    // camera at the player start. None, with an error in `report`, when the
    // LEV file cannot be read or is no level (its first meaningful line is
    // not a LEV version line). A level file that ends early opens with what
    // was read, a warning, and partlyReadLevel() set.
    static std::unique_ptr<LevelDocument> openLevel(const std::string& path, const std::string& gameFolder,
                                                    DocumentReport* report = nullptr);

    // Writes N.LEV (with the information block), N.PAL, N.CMP, N.O and
    // JEDI.LVL into the project folder, N being levelFileName(). The level's
    // name becomes N and its palette N.PAL. LEV, O and JEDI.LVL keep their
    // previous versions as .BAK files. Existing files are rewritten under the
    // names they have. Each file is written completely or not at all; a file
    // whose backup fails is not written; the other files are still saved.
    // A palette, colour map, O file or JEDI.LVL that existed but could not be
    // read at open is not overwritten. The INF file is not written here.
    // When the LEV file to write is partlyReadLevel(), nothing is written
    // (an error) unless allowReplacingPartlyReadLevel() was called first.
    // Clears the modified flag only when every file was written. Fails
    // without writing anything when the document has no file name yet.
    DocumentReport saveLevel();

    // Makes `path` (its folder, and its file name cut before the last dot
    // and upper-cased) the document's project folder and file name, then
    // saveLevel. A name longer than 8 characters, empty or not usable as a
    // DOS file name is refused. A JEDI.LVL already in the new folder is
    // kept: this level's entry is looked up in it, or appended. When the
    // save fails the document keeps its previous folder and name. Once
    // saved, the level's INF and the previous folder's loose resources come
    // along where the new folder lacks them (see copyProjectFiles); the
    // report lists them in `copied`.
    DocumentReport saveLevelAs(const std::string& path);

    // --- What the window shows and edits -----------------------------------
    Level& level() { return *level_; }
    const Level& level() const { return *level_; }
    ObjectList& objects() { return *objects_; }
    const ObjectList& objects() const { return *objects_; }
    InfScript& inf() { return *inf_; }
    const InfScript& inf() const { return *inf_; }
    Palette& palette() { return palette_; }
    const Palette& palette() const { return palette_; }
    ColorMap& colorMap() { return colorMap_; }
    const ColorMap& colorMap() const { return colorMap_; }
    // False when no colour map could be found; saving then writes none.
    bool hasColorMap() const { return colorMapFound_; }
    // A colour map loaded by the user (Global Properties): saved from now on.
    void replaceColorMap(ColorMap colorMap)
    {
        colorMap_ = std::move(colorMap);
        colorMapFound_ = true;
    }
    LevelList& levelList() { return levelList_; }
    const LevelList& levelList() const { return levelList_; }
    // The project folder's loose resources, found before the game's.
    ResourceLists& projectLists() { return projectLists_; }
    const ResourceLists& projectLists() const { return projectLists_; }

    // --- Names -------------------------------------------------------------
    // "Untitled" for a new level, else the file name without extension (in
    // full, even when longer than 8 characters).
    const std::string& title() const { return title_; }
    // The folder of the level's files, ending with a separator; empty for a
    // new level.
    const std::string& projectFolder() const { return projectFolder_; }
    // The level's file name without extension, at most 8 characters; empty
    // for a new level. Case is kept from the opened file.
    const std::string& levelFileName() const { return levelFileName_; }
    bool hasFileName() const { return !levelFileName_.empty(); }
    // The LEV file saveLevel writes: levelFileName() + ".LEV" in the project
    // folder, under the name it has there in any case; empty without a file
    // name.
    std::string levelSavePath() const;
    // The LEV file that the document opened from `path` would save to: a
    // name longer than 8 characters saves under its first 8.
    static std::string levelSavePathFor(const std::string& path);
    // The title of the level in JEDI.LVL.
    const std::string& levelTitle() const { return levelTitle_; }
    // Refuses (false) a title that would not survive JEDI.LVL: see isValidLevelTitle.
    bool setLevelTitle(std::string_view title);
    int levelListIndex() const { return levelListIndex_; }

    // --- A level file that was not read whole --------------------------------
    // The LEV file the level was read from when it was not read as a whole
    // level (it ends early, or no NUMSECTORS line tells how many sectors it
    // holds); empty otherwise. Writing over it would lose whatever could not
    // be read, so saveLevel leaves it alone unless the next save is allowed
    // to replace it. Cleared once a save wrote a whole level there.
    const std::string& partlyReadLevel() const { return partlyReadLevel_; }
    // Lets the next saveLevel (or saveLevelAs) replace partlyReadLevel().
    void allowReplacingPartlyReadLevel() { replacePartlyRead_ = true; }

    // --- Modified flag -----------------------------------------------------
    // Set by every edit (the editor calls markModified), cleared by a save
    // that wrote every file, never by a failed one. New and opened documents
    // start unmodified.
    bool isModified() const { return modified_; }
    void markModified() { setModified(true); }
    void setModified(bool modified);
    // Called whenever the flag changes, with its new value.
    std::function<void(bool)> modifiedChanged;

private:
    LevelDocument();
    void linkModel();
    void saveFile(DocumentReport& report, const std::string& path, std::string_view contents, bool keepBackup);
    void adoptFolderLevelList(const std::string& folder, const std::string& fileName, DocumentReport& report);

    // Members are destroyed in reverse order: the INF script and the object
    // list let go of the level before the level goes.
    std::unique_ptr<Level> level_;
    std::unique_ptr<ObjectList> objects_;
    std::unique_ptr<InfScript> inf_;
    Palette palette_;
    ColorMap colorMap_;
    LevelList levelList_;
    ResourceLists projectLists_;

    std::string title_{kUntitled};
    std::string projectFolder_;
    std::string levelFileName_;
    std::string levelTitle_{kDefaultLevelTitle};
    int levelListIndex_ = 0;
    bool modified_ = false;

    bool colorMapFound_ = false;
    // Files that existed at open but could not be read: never overwritten by
    // what stood in for them.
    std::string unreadablePalette_;
    std::string unreadableColorMap_;
    std::string unreadableObjects_;
    std::string unreadableLevelList_;
    std::string partlyReadLevel_;
    bool replacePartlyRead_ = false;
};

} // namespace zotel

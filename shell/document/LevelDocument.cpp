/*
 * Creates, opens and saves a level document: the level, its object list and INF script, palette,
 * colour map and level list, all tied to one project folder. newLevel and openLevel build the
 * three model parts and then point them at each other with linkModel; openLevel links again after
 * reading the O and INF files. Files that existed but could not be read are remembered by path,
 * and saveLevel keeps those instead of overwriting them. A partly read LEV file is replaced only
 * after allowReplacingPartlyReadLevel. saveLevelAs swaps in the new folder and name, saves, and
 * puts every changed field back when the save reports an error.
 */
#include "shell/document/LevelDocument.h"

#include "gamedata/FileLookup.h"
#include "gamedata/GameCatalogue.h"
#include "gamedata/TextLine.h"
#include "levellib/InfScript.h"
#include "levellib/LevFormat.h"
#include "levellib/Level.h"
#include "levellib/OFormat.h"
#include "levellib/ObjectList.h"
#include "shell/document/EditorInfo.h"
#include "shell/document/FileBackup.h"
#include "shell/document/ProjectCopy.h"
#include "shell/document/ProjectFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

namespace zotel {

namespace {

constexpr std::string_view kLevelListName = "JEDI.LVL";

// Empty paths never match, so an unset unreadable-file path never holds a file back. Otherwise,
// equal strings match, as do paths the filesystem resolves to the same file; the error_code
// overload returns false instead of throwing when a path does not exist.
bool sameFile(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty())
        return false;
    std::error_code error;
    return a == b || std::filesystem::equivalent(a, b, error);
}

// Only a regular file that an input stream can open counts as readable; directories and missing
// paths are refused before any stream is made.
bool canRead(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    std::ifstream in(path, std::ios::binary);
    return static_cast<bool>(in);
}

// Serialises any asset that has a write(std::ostream&) member into a string; saveLevel uses it for
// the palette and colour map bytes.
template <class T>
std::string bytesOf(const T& asset)
{
    std::ostringstream out;
    asset.write(out);
    return std::move(out).str();
}

// Hands what an operation found to the caller, when it asked.
void deliver(DocumentReport* to, DocumentReport& found)
{
    if (to != nullptr)
        to->append(std::move(found));
}

// What the user is told about a level file that was not read whole.
std::string partlyReadWarning(const std::string& path, const LevReadReport& read)
{
    // The cases are tried in order. A negative declared count means no NUMSECTORS line was found.
    // Fewer read sectors than declared gives both counts, for example "declares 40 sectors but
    // holds only 37". Otherwise every declared sector was counted, but one of them was cut off.
    std::string what;
    if (read.declaredSectors < 0)
        what = "has no NUMSECTORS line, so whether it holds the whole level cannot be told";
    else if (read.readSectors < read.declaredSectors)
        what = "ends early: it declares " + std::to_string(read.declaredSectors) + " sectors but holds only " +
               std::to_string(read.readSectors);
    else
        what = "ends early: one of its sectors is cut off";
    return "The level file " + path + " " + what +
           ". The window shows what was read; saving over the file asks first.";
}

} // namespace

LevelDocument::LevelDocument() = default;

LevelDocument::~LevelDocument() = default;

// All three unique pointers must already hold objects: the level is pointed at the object list and
// INF script, and each of them back at the level.
void LevelDocument::linkModel()
{
    level_->objects = objects_.get();
    objects_->level = level_.get();
    level_->inf = inf_.get();
    inf_->level = level_.get();
}

void LevelDocument::setModified(bool modified)
{
    // Returning early when nothing changes means modifiedChanged fires only on a real change of
    // the flag.
    if (modified_ == modified)
        return;
    modified_ = modified;
    if (modifiedChanged)
        modifiedChanged(modified_);
}

std::string LevelDocument::levelSavePath() const
{
    if (!hasFileName())
        return {};
    return projectFilePath(projectFolder_, levelFileName_ + ".LEV");
}

// The base name is cut to kMaxFileName characters, so ABCDEFGHIJ.LEV in a folder saves as
// ABCDEFGH.LEV there; a path without a folder uses "./".
std::string LevelDocument::levelSavePathFor(const std::string& path)
{
    std::string folder = folderOfPath(path);
    if (folder.empty())
        folder = "./";
    return projectFilePath(folder, baseNameOfPath(path).substr(0, kMaxFileName) + ".LEV");
}

bool LevelDocument::setLevelTitle(std::string_view title)
{
    if (!isValidLevelTitle(title))
        return false;
    // Only a real change of title marks the document modified.
    if (levelTitle_ != title) {
        levelTitle_ = std::string(title);
        markModified();
    }
    return true;
}

// The level, objects and INF are created and filled before linkModel joins them. The colour map is
// searched with an empty project folder, so only the game folder can supply SECBASE, and what the
// search found is delivered to the report. The single list entry has an empty file name until
// saveLevel fills it in.
std::unique_ptr<LevelDocument> LevelDocument::newLevel(const std::string& gameFolder, DocumentReport* report)
{
    std::unique_ptr<LevelDocument> document(new LevelDocument);
    document->level_ = std::make_unique<Level>();
    document->objects_ = std::make_unique<ObjectList>();
    document->inf_ = std::make_unique<InfScript>();
    Level& level = *document->level_;
    installEditorInfoHooks(level);
    level.ensureDefaultTextures();
    level.newLevelContent();
    document->objects_->newLevelObjects();
    document->linkModel();

    document->palette_ = Palette::builtIn();
    DocumentReport found;
    LevelAsset<ColorMap> colorMap = findLevelColorMap({}, "SECBASE", gameFolder, found);
    document->colorMap_ = colorMap.value;
    document->colorMapFound_ = colorMap.found;
    deliver(report, found);

    document->levelList_.append(document->levelTitle_, {});
    document->levelListIndex_ = 0;
    level.addCameraAtPlayer();
    return document;
}

std::unique_ptr<LevelDocument> LevelDocument::openLevel(const std::string& path, const std::string& gameFolder,
                                                        DocumentReport* report)
{
    // A path that is not a readable regular file fails before any document is built, and the error
    // goes straight to the report.
    if (!canRead(path)) {
        if (report != nullptr)
            report->errors.push_back("Cannot open the level " + path + ".");
        return nullptr;
    }
    std::unique_ptr<LevelDocument> document(new LevelDocument);
    const std::string base = baseNameOfPath(path);
    document->title_ = base;
    // The title keeps the full base name, while the file name is cut to kMaxFileName characters,
    // which is the name saveLevel writes under.
    document->levelFileName_ = base.substr(0, kMaxFileName);
    document->projectFolder_ = folderOfPath(path);
    if (document->projectFolder_.empty())
        document->projectFolder_ = "./";
    const std::string& folder = document->projectFolder_;

    DocumentReport found;
    // Loose resources are listed first; whatever loadProjectFolder notes ends up in the report's
    // notes.
    loadProjectFolder(folder, document->projectLists_, &found.notes);

    document->level_ = std::make_unique<Level>();
    document->objects_ = std::make_unique<ObjectList>();
    document->inf_ = std::make_unique<InfScript>();
    Level& level = *document->level_;
    installEditorInfoHooks(level);
    const LevReadReport read = readLevFileChecked(level, path);
    // A file that opened but is no level and a file that could not be opened get different
    // messages. In both cases the gathered report is delivered and no document is returned.
    if (!read.opened || !read.isLevel) {
        found.errors.push_back(read.opened ? path + " is not a level file: it does not begin with a LEV version line "
                                                    "such as \"LEV 2.1\"."
                                           : "Cannot read the level " + path + ".");
        deliver(report, found);
        return nullptr;
    }
    // A partly read file still opens; remembering its path is what later makes saveLevel refuse to
    // write over it.
    if (!read.complete) {
        document->partlyReadLevel_ = path;
        found.warnings.push_back(partlyReadWarning(path, read));
    }
    // Without an editor information block, the view is centred on the level bounds at zoom 1. For
    // example, X bounds from -100 to 300 give viewOffsetX 100.
    if (level.noEditorInfo) {
        Bounds bounds = level.levelBounds();
        level.zoom = 1.0f;
        level.viewOffsetX = (bounds.minX + bounds.maxX) * 0.5f;
        level.viewOffsetZ = (bounds.minZ + bounds.maxZ) * 0.5f;
    }

    LevelAsset<Palette> palette = findLevelPalette(folder, level.palette(), gameFolder, found);
    document->palette_ = palette.value;
    // An unreadable project palette or colour map is recorded by path so that saveLevel keeps the
    // file as it is.
    document->unreadablePalette_ = palette.unreadableProjectFile;
    LevelAsset<ColorMap> colorMap = findLevelColorMap(folder, base, gameFolder, found);
    document->colorMap_ = colorMap.value;
    document->colorMapFound_ = colorMap.found;
    document->unreadableColorMap_ = colorMap.unreadableProjectFile;

    document->linkModel();
    if (auto objectsPath = findProjectFile(folder, base + ".O")) {
        if (!readObjectsFile(*document->objects_, *objectsPath)) {
            document->unreadableObjects_ = *objectsPath;
            found.warnings.push_back("The objects file " + *objectsPath +
                                     " could not be read; the level has no objects and the file will not be "
                                     "overwritten.");
        }
    }
    // An unreadable INF file only warns; no path is recorded, because saveLevel does not write the
    // INF.
    if (auto infPath = findProjectFile(folder, base + ".INF")) {
        if (!readInfFile(*document->inf_, *infPath))
            found.warnings.push_back("The INF file " + *infPath + " could not be read.");
    }
    // Reading may have replaced the links; make sure all three point at each other.
    document->linkModel();
    level.linkInf();

    LevelList& list = document->levelList_;
    bool listed = false;
    if (auto listPath = findProjectFile(folder, kLevelListName)) {
        if (readLevelList(list, *listPath)) {
            listed = true;
        } else {
            document->unreadableLevelList_ = *listPath;
            found.warnings.push_back("The level list " + *listPath +
                                     " could not be read and will not be overwritten.");
        }
    }
    // A missing or unreadable JEDI.LVL leaves an empty list, and the level is then appended as its
    // only entry.
    if (!listed)
        list.clear();
    // A matching entry supplies the level title. Otherwise the default title is appended with the
    // file name, and its index is the last one.
    if (LevelEntry* entry = findLevelEntry(list, document->levelFileName_)) {
        document->levelListIndex_ = list.indexOf(entry);
        document->levelTitle_ = entry->title;
    } else {
        list.append(document->levelTitle_, document->levelFileName_);
        document->levelListIndex_ = static_cast<int>(list.size()) - 1;
    }
    deliver(report, found);

    // The camera is added after everything has been read, and only for a level without editor
    // information.
    if (level.noEditorInfo)
        level.addCameraAtPlayer();
    return document;
}

void LevelDocument::saveFile(DocumentReport& report, const std::string& path, std::string_view contents,
                             bool keepBackup)
{
    // Each of replaceFile's outcomes adds at most one error; Written adds nothing.
    switch (replaceFile(path, contents, keepBackup)) {
    case ReplaceResult::Written:
        return;
    case ReplaceResult::BackupFailed:
        report.errors.push_back("Could not back up " + path + " to " + backupPathFor(path) + "; " + path +
                                " was not saved and is unchanged.");
        return;
    case ReplaceResult::WriteFailed:
        report.errors.push_back("Could not write " + path + "; the previous file is unchanged.");
        return;
    }
}

DocumentReport LevelDocument::saveLevel()
{
    DocumentReport report;
    if (!hasFileName()) {
        report.errors.push_back("The level has no file name yet; save it with Save As.");
        return report;
    }
    const std::string& folder = projectFolder_;
    const std::string& name = levelFileName_;
    auto kept = [&](const std::string& path, std::string_view what) {
        report.warnings.push_back(path + " was not saved: the " + std::string(what) +
                                  " could not be read when the level was opened, so the file is kept as it is.");
    };

    // A LEV file that was read only in part is replaced only when allowed.
    const std::string levPath = projectFilePath(folder, name + ".LEV");
    // std::exchange clears the permission whatever happens next, so one
    // allowReplacingPartlyReadLevel call lets through only this one save.
    const bool replacesPartlyRead = sameProjectFile(levPath, partlyReadLevel_);
    const bool allowed = std::exchange(replacePartlyRead_, false);
    if (replacesPartlyRead && !allowed) {
        report.errors.push_back(levPath + " was not read whole when the level was opened, so it is not replaced; "
                                          "nothing was saved.");
        return report;
    }

    // LEV, with the information block through the level's saveHook.
    level_->setName(name);
    level_->setPalette(name + ".PAL");
    installEditorInfoHooks(*level_);
    // Comparing the error count before and after shows whether the LEV write itself succeeded;
    // only then is the partly read mark cleared.
    const std::size_t errorsBefore = report.errors.size();
    saveFile(report, levPath, levText(*level_), true);
    if (replacesPartlyRead && report.errors.size() == errorsBefore)
        partlyReadLevel_.clear();

    const std::string palettePath = projectFilePath(folder, name + ".PAL");
    if (sameFile(palettePath, unreadablePalette_))
        kept(palettePath, "palette");
    else
        saveFile(report, palettePath, bytesOf(palette_), false);

    const std::string colorMapPath = projectFilePath(folder, name + ".CMP");
    // When no colour map was found or loaded, no CMP file is written, and a warning says so.
    if (!colorMapFound_)
        report.warnings.push_back(colorMapPath + " was not saved: the level has no colour map.");
    else if (sameFile(colorMapPath, unreadableColorMap_))
        kept(colorMapPath, "colour map");
    else
        saveFile(report, colorMapPath, bytesOf(colorMap_), false);

    const std::string objectsPath = projectFilePath(folder, name + ".O");
    objects_->setName(name);
    if (sameFile(objectsPath, unreadableObjects_))
        kept(objectsPath, "objects file");
    else
        saveFile(report, objectsPath, objectsText(*objects_), true);

    const std::string listPath = projectFilePath(folder, kLevelListName);
    // An index that points at no entry gets a new entry appended at the end. The entry's file name
    // is stored through upperCut, limited to LevelEntry::kMaxFileName.
    LevelEntry* entry = levelList_.entryAt(levelListIndex_);
    if (entry == nullptr) {
        entry = levelList_.append(levelTitle_, name);
        levelListIndex_ = static_cast<int>(levelList_.size()) - 1;
    }
    entry->title = levelTitle_;
    entry->fileName = upperCut(name, LevelEntry::kMaxFileName);
    if (sameFile(listPath, unreadableLevelList_))
        kept(listPath, "level list");
    else
        saveFile(report, listPath, levelListText(levelList_), true);

    // A failed write leaves errors in the report, so the modified flag stays set.
    if (report.ok())
        setModified(false);
    return report;
}

// Without a JEDI.LVL in the folder, the current list stays. An unreadable one is recorded so
// saveLevel keeps it, and the list is left unchanged. A readable one replaces the list, and the
// entry matching fileName is selected, or a new one with the current title is appended.
void LevelDocument::adoptFolderLevelList(const std::string& folder, const std::string& fileName,
                                         DocumentReport& report)
{
    auto listPath = findProjectFile(folder, kLevelListName);
    if (!listPath)
        return;
    LevelList folderList;
    if (!readLevelList(folderList, *listPath)) {
        unreadableLevelList_ = *listPath;
        report.warnings.push_back("The level list " + *listPath + " could not be read.");
        return;
    }
    levelList_ = std::move(folderList);
    LevelEntry* entry = findLevelEntry(levelList_, fileName);
    if (entry == nullptr)
        entry = levelList_.append(levelTitle_, fileName);
    levelListIndex_ = levelList_.indexOf(entry);
}

DocumentReport LevelDocument::saveLevelAs(const std::string& path)
{
    DocumentReport report;
    // The name is upper-cased before it is checked, so a path ending in mylevel.lev saves as
    // MYLEVEL.
    std::string name = toUpper(baseNameOfPath(path));
    if (!isValidLevelFileName(name)) {
        report.errors.push_back("\"" + baseNameOfPath(path) +
                                "\" cannot be a level name: it needs 1 to 8 letters, digits, '_' or '-'.");
        return report;
    }
    std::string folder = folderOfPath(path);
    if (folder.empty())
        folder = "./";

    // Everything Save As changes, to be put back when the save fails.
    struct Saved {
        std::string projectFolder, levelFileName, levelName, palette, objectsName, unreadableLevelList;
        LevelList levelList;
        int levelListIndex;
    } saved{projectFolder_, levelFileName_, level_->name(), level_->palette(), objects_->name(),
            unreadableLevelList_, std::move(levelList_), levelListIndex_};
    levelList_ = LevelList();
    for (const auto& entry : saved.levelList.entries())
        levelList_.append(entry->title, entry->fileName);

    projectFolder_ = folder;
    levelFileName_ = name;
    // The new folder's list is adopted before saving, so saveLevel updates that list rather than
    // the previous folder's.
    adoptFolderLevelList(folder, name, report);
    report.append(saveLevel());
    // On failure, each field held in Saved is put back, including the level, palette and objects
    // names that saveLevel changed.
    if (!report.ok()) {
        projectFolder_ = std::move(saved.projectFolder);
        levelFileName_ = std::move(saved.levelFileName);
        level_->setName(saved.levelName);
        level_->setPalette(saved.palette);
        objects_->setName(saved.objectsName);
        unreadableLevelList_ = std::move(saved.unreadableLevelList);
        levelList_ = std::move(saved.levelList);
        levelListIndex_ = saved.levelListIndex;
        return report;
    }
    title_ = name;
    // Copying runs only after a successful save and uses the previous folder and file name kept in
    // saved.
    copyProjectFiles(saved.projectFolder, saved.levelFileName, folder, name, projectLists_, report);
    return report;
}

} // namespace zotel

/*
 * Packs a saved level's project folder into the test archive in the game folder and prepares the
 * command that starts the game on it. gobAndTest runs its checks before anything is written: the
 * document has a file name, the launch plan is usable and DARK.EXE is present. It then calls
 * writeTestArchive and turns the archive's notes into warnings and notes. The DOSBox configuration
 * is written only after the archive was. writeTestArchive builds into a GobBuilder and writes it
 * only once the build and any player-start move have succeeded.
 */
#include "shell/document/GobAndTest.h"

#include "gamedata/FileLookup.h"
#include "gamedata/SafeFile.h"
#include "shell/document/LevelDocument.h"
#include "shell/document/ProjectFiles.h"

#include <filesystem>

namespace zotel {

bool writeTestArchive(const std::string& projectFolder, const std::string& levelName, const std::string& archivePath,
                      TestArchiveNotes& notes, std::string& error, const PlayerStart* start)
{
    GobBuilder builder;
    // The notes are reset first, so a caller that reuses them never sees entries from an earlier
    // build.
    notes = TestArchiveNotes();
    if (!buildTestArchive(projectFolder, levelName, builder, &notes, archivePath, start)) {
        error = "Cannot read the project folder " + projectFolder + ".";
        return false;
    }
    // When a start was asked for but buildTestArchive moved no SPIRIT object, the call fails
    // before builder.write, so no archive without the requested start reaches the disk.
    if (start != nullptr && !notes.startMoved) {
        error = "The level's O file has no player start (SPIRIT object) to move.";
        return false;
    }
    if (!builder.write(archivePath)) {
        error = "Could not write " + archivePath + ".";
        return false;
    }
    return true;
}

GobAndTestResult gobAndTest(const LevelDocument& document, const LaunchSettings& settings,
                            const PlayerStart* start)
{
    GobAndTestResult result;
    if (!document.hasFileName()) {
        result.nothingToDo = true;
        return result;
    }
    LaunchPlan plan = buildLaunchCommand(settings, document.levelFileName());
    if (!plan.ok) {
        result.errors.push_back(plan.error);
        return result;
    }
    if (!findFileIgnoringCase(settings.gameFolder, "DARK.EXE")) {
        result.errors.push_back("DARK.EXE was not found in the Dark Forces folder " + settings.gameFolder + ".");
        return result;
    }
    result.archivePath = projectFilePath(settings.gameFolder, kTestArchiveName);
    std::string error;
    TestArchiveNotes notes;
    bool written =
        writeTestArchive(document.projectFolder(), document.levelFileName(), result.archivePath, notes, error, start);
    // Warnings and notes are gathered before the write result is checked, because the build fills
    // them even when the write later fails.
    if (!notes.unreadableInf.empty()) {
        result.warnings.push_back("The INF file " + notes.unreadableInf + " could not be read; " +
                                  std::string(kTestArchiveName) + " holds a generated INF script in its place, " +
                                  "so the game runs without the level's own.");
    }
    for (const std::string& file : notes.skipped)
        result.notes.push_back("Not packed into " + std::string(kTestArchiveName) + ": " + file);
    if (!written) {
        result.errors.push_back(error);
        return result;
    }
    if (!plan.command.configPath.empty()) {
        // Errors from creating the configuration's folder are ignored; a folder that still is
        // missing shows up as a failed write just below.
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(plan.command.configPath).parent_path(), ignored);
        if (!writeFileAtomically(plan.command.configPath, plan.command.configText)) {
            result.errors.push_back("Could not write the DOSBox configuration " + plan.command.configPath + ".");
            return result;
        }
    }
    // The command is moved into the result only on success, so a failed result carries a default
    // command.
    result.command = std::move(plan.command);
    result.ok = true;
    return result;
}

} // namespace zotel

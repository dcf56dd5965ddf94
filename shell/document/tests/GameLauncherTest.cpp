/*
 * Checks buildLaunchCommand, which turns the game folder, a launcher template, the editor's data
 * folder and the full-screen choice into a LaunchPlan. The plan holds either an error message or a
 * program, an argument list, a working folder, an environment and DOSBox configuration text, to be
 * started without a shell. The tests cover the default DOSBox start, template words and
 * placeholders, and the inputs it refuses. They also check that the DOSBox configuration agrees
 * with the BLASTER value, and start a fake launcher for real through fork and execv.
 */
#include "shell/document/GameLauncher.h"

#include "DocumentTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace zotel {
namespace {

using Args = std::vector<std::string>;

TEST(GameLauncherTest, DefaultStartsDosBoxWithTheGameInDriveC)
{
    // The game folder's trailing slash is dropped inside the mount argument but kept in the
    // working folder. The config path joins the data folder and zotel-dosbox.conf.
    LaunchPlan plan = buildLaunchCommand({"/games/dark forces/", "", "/home/u/.local/share/zotel/", false}, "MYLEVEL");
    ASSERT_TRUE(plan.ok) << plan.error;
    const LaunchCommand& command = plan.command;
    EXPECT_EQ(command.program, "dosbox");
    EXPECT_EQ(command.configPath, "/home/u/.local/share/zotel/zotel-dosbox.conf");
    EXPECT_EQ(command.configText, dosboxConfigText(kBlasterValue, false));
    EXPECT_EQ(command.arguments, (Args{"-conf", "/home/u/.local/share/zotel/zotel-dosbox.conf", "-c",
                                       "mount c \"/games/dark forces\"", "-c", "c:", "-c",
                                       "set BLASTER=A220 I5 D1 P330 T3", "-c",
                                       "DARK.EXE -shots -uLEVEL.GOB -lMYLEVEL", "-c", "exit"}));
    EXPECT_EQ(command.workingFolder, "/games/dark forces/");
    EXPECT_EQ(command.title, "Dark Forces - MYLEVEL");
    EXPECT_EQ(command.gameCommand, "DARK.EXE -shots -uLEVEL.GOB -lMYLEVEL");
    using Variable = std::pair<std::string, std::string>;
    EXPECT_EQ(command.environment, (std::vector<Variable>{{"BLASTER", "A220 I5 D1 P330 T3"}}));
}

TEST(GameLauncherTest, TemplateWordsAndPlaceholders)
{
    LaunchPlan plan = buildLaunchCommand(
        {"/g", "  /opt/run\\ dos  \"--title={Title}\" '{Level}.LEV' x{Blaster}y \t{GameFolder}/DARK.EXE '' {GameCommand} ", ""},
        "lev_1");
    ASSERT_TRUE(plan.ok) << plan.error;
    EXPECT_EQ(plan.command.program, "/opt/run\\");
    EXPECT_TRUE(plan.command.configPath.empty()) << "a template without {DosboxConfig} writes no configuration";
    EXPECT_EQ(plan.command.arguments,
              (Args{"dos", "--title=Dark Forces - lev_1", "lev_1.LEV", "xA220 I5 D1 P330 T3y", "/g/DARK.EXE", "",
                    "DARK.EXE -shots -uLEVEL.GOB -llev_1"}));
}

TEST(GameLauncherTest, RefusesWhatCouldNotBePassedSafely)
{
    struct Case {
        std::string folder;
        std::string launcher;
        std::string level;
        std::string error;
    };
    // These level names are refused: one with a blank, a quote, a redirection, a pipe, a $ or
    // parentheses, an empty one and an 11-character one. Folders holding a double quote or a
    // newline are refused too, since they would break the quoted mount argument. So are templates
    // with an open quote, an unknown placeholder, no program, or {DosboxConfig} without a data
    // folder.
    const Case cases[] = {
        {"", "", "MYLEVEL", "The Dark Forces folder is not set."},
        {"/g", "", "MY LEVEL", "The game cannot be started on the level \"MY LEVEL\""},
        {"/g", "", "A\"-c", "The game cannot be started on the level"},
        {"/g", "", "X>NUL", "The game cannot be started on the level"},
        {"/g", "", "A|DEL", "The game cannot be started on the level"},
        {"/g", "", "$(id)", "The game cannot be started on the level"},
        {"/g", "", "", "The game cannot be started on the level"},
        {"/g", "", "TOOLONGNAME", "The game cannot be started on the level"},
        {"/g/a\"b", "", "MYLEVEL", "holds a double quote or a control character"},
        {"/g/a\nb", "", "MYLEVEL", "holds a double quote or a control character"},
        {"/g", "dosbox -c 'mount c", "MYLEVEL", "quote without its closing quote"},
        {"/g", "dosbox {Drive}", "MYLEVEL", "unknown placeholder {Drive}"},
        {"/g", "'' -c x", "MYLEVEL", "names no program"},
        {"/g", "dosbox -conf {DosboxConfig}", "MYLEVEL", "no folder for the DOSBox configuration"},
    };
    for (const Case& c : cases) {
        // The data folder is given only with the default template, so the last case, a template
        // naming {DosboxConfig}, has none and must fail for that reason.
        LaunchPlan plan = buildLaunchCommand({c.folder, c.launcher, c.launcher.empty() ? "/data" : ""}, c.level);
        EXPECT_FALSE(plan.ok) << c.level;
        EXPECT_NE(plan.error.find(c.error), std::string::npos) << plan.error;
    }
}

TEST(GameLauncherTest, BlankTemplateMeansTheDefault)
{
    // A template of blanks and tabs alone counts as no template.
    LaunchPlan plan = buildLaunchCommand({"/g", " \t ", "/data"}, "A");
    ASSERT_TRUE(plan.ok);
    EXPECT_EQ(plan.command.program, "dosbox");
}

// DOSBox's Sound Blaster must be where BLASTER tells the game it is, or the
// game's sound fails (DOSBox's own default IRQ is 7).
TEST(GameLauncherTest, DosboxConfigurationAgreesWithBlaster)
{
    struct Case {
        std::string blaster;
        bool fullScreen;
        std::vector<std::string> lines;
    };
    // In kBlasterValue, A220 I5 D1 and T3 give sbbase 220, irq 5, dma 1 and sbtype sb2, while
    // "A240 I7 D3 H5 T6" gives sb16 with hdma 5. The value with P330 gets a [midi] section; the
    // one without a P field gets none.
    const Case cases[] = {
        {std::string(kBlasterValue), true,
         {"[sdl]", "fullscreen=true", "[sblaster]", "sbtype=sb2", "sbbase=220", "irq=5", "dma=1", "[midi]",
          "mpu401=intelligent"}},
        {std::string(kBlasterValue), false, {"fullscreen=false", "irq=5"}},
        {"A240 I7 D3 H5 T6", true, {"sbtype=sb16", "sbbase=240", "irq=7", "dma=3", "hdma=5"}},
    };
    for (const Case& c : cases) {
        const std::string text = dosboxConfigText(c.blaster, c.fullScreen);
        // Each expected line is searched with a newline on both sides, so it must stand as a whole
        // line.
        for (const std::string& line : c.lines)
            EXPECT_NE(text.find("\n" + line + "\n"), std::string::npos) << line << " in\n" << text;
    }
    EXPECT_EQ(dosboxConfigText("A240 I7 D3 H5 T6", true).find("[midi]"), std::string::npos);
    EXPECT_EQ(dosboxConfigText(kBlasterValue, true).find("fullscreen=false"), std::string::npos);
}

TEST(GameLauncherTest, FolderTextStaysInsideItsArgument)
{
    // Blanks, quotes of the template, shell syntax and placeholder braces in
    // the folder are data, never template.
    const std::string folder = "/g/it's {Level} $(touch x); `y` 'z' & |w|";
    // The folder's text is put in after the template has been split and is not scanned again. Its
    // quotes, blanks, braces and shell syntax therefore stay inside one argument each time.
    LaunchPlan plan = buildLaunchCommand({folder, "run '{GameFolder}' -c 'mount c \"{GameFolder}\"'", ""}, "A");
    ASSERT_TRUE(plan.ok) << plan.error;
    EXPECT_EQ(plan.command.arguments, (Args{folder, "-c", "mount c \"" + folder + "\""}));
}

// Starts the command as the editor does: the program with its arguments, no
// shell, in the working folder, with the variables added to the environment.
int runCommand(const LaunchCommand& command)
{
    // In the child, a failed chdir exits with 126 and a failed execv with 127. execv takes the
    // program as a path, with no PATH search and no shell, and setenv changes only the child's
    // environment.
    pid_t child = fork();
    if (child == 0) {
        if (chdir(command.workingFolder.c_str()) != 0)
            _exit(126);
        for (const auto& [name, value] : command.environment)
            setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(command.program.c_str()));
        for (const auto& argument : command.arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(command.program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Returns the child's exit code, or -1 when it ended some other way, such as by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(GameLauncherTest, FakeLauncherReceivesTheGameCommand)
{
    test::TempDir dir;
    // The folder name carries shell syntax. If any step ran it through a shell, a file named
    // injected would appear, which the last two checks rule out.
    const std::string game = dir.path("dark forces; touch injected");
    std::filesystem::create_directory(game);
    const std::string launcher = dir.path("fake-dosbox");
    // The fake launcher writes its working folder, its BLASTER value and each argument in brackets
    // to record.txt beside itself.
    test::writeText(launcher,
                    "#!/bin/sh\n"
                    "out=\"$(dirname \"$0\")/record.txt\"\n"
                    "{ echo \"cwd=$(pwd)\"; echo \"BLASTER=$BLASTER\"; for a in \"$@\"; do echo \"[$a]\"; done; } "
                    ">\"$out\"\n");
    std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);

    // Drops the first seven characters of the default template, the "dosbox " word and its blank,
    // so the rest of the default follows the quoted fake program.
    std::string launcherTemplate = "'" + launcher + "' " + std::string(kDefaultLauncher).substr(7);
    LaunchPlan plan = buildLaunchCommand({game + "/", launcherTemplate, dir.path("data")}, "MYLEVEL");
    ASSERT_TRUE(plan.ok) << plan.error;
    ASSERT_EQ(runCommand(plan.command), 0);
    // pwd prints the game folder without the trailing slash that was given to buildLaunchCommand.
    EXPECT_EQ(test::fileText(dir.path("record.txt")),
              "cwd=" + game + "\n"
              "BLASTER=A220 I5 D1 P330 T3\n"
              "[-conf]\n[" + dir.path("data") + "/zotel-dosbox.conf]\n"
              "[-c]\n[mount c \"" + game + "\"]\n"
              "[-c]\n[c:]\n"
              "[-c]\n[set BLASTER=A220 I5 D1 P330 T3]\n"
              "[-c]\n[DARK.EXE -shots -uLEVEL.GOB -lMYLEVEL]\n"
              "[-c]\n[exit]\n");
    EXPECT_FALSE(test::exists(game + "/injected"));
    EXPECT_FALSE(test::exists(dir.path("injected")));
}

} // namespace
} // namespace zotel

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
    LaunchPlan plan = buildLaunchCommand({"/games/dark forces/", ""}, "MYLEVEL");
    ASSERT_TRUE(plan.ok) << plan.error;
    const LaunchCommand& command = plan.command;
    EXPECT_EQ(command.program, "dosbox");
    EXPECT_EQ(command.arguments, (Args{"-c", "mount c \"/games/dark forces\"", "-c", "c:", "-c",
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
        {"/g", "  /opt/run\\ dos  \"--title={Title}\" '{Level}.LEV' x{Blaster}y \t{GameFolder}/DARK.EXE '' {GameCommand} "},
        "lev_1");
    ASSERT_TRUE(plan.ok) << plan.error;
    EXPECT_EQ(plan.command.program, "/opt/run\\");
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
    };
    for (const Case& c : cases) {
        LaunchPlan plan = buildLaunchCommand({c.folder, c.launcher}, c.level);
        EXPECT_FALSE(plan.ok) << c.level;
        EXPECT_NE(plan.error.find(c.error), std::string::npos) << plan.error;
    }
}

TEST(GameLauncherTest, BlankTemplateMeansTheDefault)
{
    LaunchPlan plan = buildLaunchCommand({"/g", " \t "}, "A");
    ASSERT_TRUE(plan.ok);
    EXPECT_EQ(plan.command.program, "dosbox");
}

TEST(GameLauncherTest, FolderTextStaysInsideItsArgument)
{
    // Blanks, quotes of the template, shell syntax and placeholder braces in
    // the folder are data, never template.
    const std::string folder = "/g/it's {Level} $(touch x); `y` 'z' & |w|";
    LaunchPlan plan = buildLaunchCommand({folder, "run '{GameFolder}' -c 'mount c \"{GameFolder}\"'"}, "A");
    ASSERT_TRUE(plan.ok) << plan.error;
    EXPECT_EQ(plan.command.arguments, (Args{folder, "-c", "mount c \"" + folder + "\""}));
}

// Starts the command as the editor does: the program with its arguments, no
// shell, in the working folder, with the variables added to the environment.
int runCommand(const LaunchCommand& command)
{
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
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(GameLauncherTest, FakeLauncherReceivesTheGameCommand)
{
    test::TempDir dir;
    const std::string game = dir.path("dark forces; touch injected");
    std::filesystem::create_directory(game);
    const std::string launcher = dir.path("fake-dosbox");
    test::writeText(launcher,
                    "#!/bin/sh\n"
                    "out=\"$(dirname \"$0\")/record.txt\"\n"
                    "{ echo \"cwd=$(pwd)\"; echo \"BLASTER=$BLASTER\"; for a in \"$@\"; do echo \"[$a]\"; done; } "
                    ">\"$out\"\n");
    std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);

    std::string launcherTemplate = "'" + launcher + "' " + std::string(kDefaultLauncher).substr(7);
    LaunchPlan plan = buildLaunchCommand({game + "/", launcherTemplate}, "MYLEVEL");
    ASSERT_TRUE(plan.ok) << plan.error;
    ASSERT_EQ(runCommand(plan.command), 0);
    EXPECT_EQ(test::fileText(dir.path("record.txt")),
              "cwd=" + game + "\n"
              "BLASTER=A220 I5 D1 P330 T3\n"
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

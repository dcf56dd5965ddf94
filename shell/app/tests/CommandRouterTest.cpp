/*
 * Tests CommandRouter, which maps command ids or id ranges to handlers with optional enable and
 * check callbacks. Level commands go through a callback that returns the active level window, so
 * their state follows whichever window that callback returns at each query.
 */
#include "shell/app/CommandRouter.h"

#include "shell/app/CommandIds.h"

#include "gamedata/Palette.h"

#include <gtest/gtest.h>

#include <vector>

namespace zotel {
namespace {

// A minimal level window: it counts repaints, records view commands and has no project textures.
class FakeLevelWindow : public LevelWindowHandle {
public:
    Level& level() override { return level_; }
    void repaintMap() override { ++repaints; }
    LevelStatusTexts statusTexts() const override { return {}; }
    bool hasCurrentElement(EditMode) const override { return true; }
    void runViewCommand(int command) override { viewCommands.push_back(command); }
    const ImageResource* findProjectTexture(std::string_view) const override { return nullptr; }
    const Palette& palette() const override { return Palette::builtIn(); }
    void markModified() override {}

    int repaints = 0;
    std::vector<int> viewCommands;

private:
    Level level_;
};

TEST(CommandRouter, ACommandWithoutHandlerIsDisabledAndDoesNothing)
{
    CommandRouter router;
    EXPECT_FALSE(router.isHandled(command::kCut));
    EXPECT_FALSE(router.isEnabled(command::kCut));
    EXPECT_EQ(router.isChecked(command::kCut), std::nullopt);
    EXPECT_FALSE(router.hasCheckMark(command::kCut));
    EXPECT_FALSE(router.execute(command::kCut));
}

TEST(CommandRouter, RunsOnlyEnabledCommandsAndReportsChecks)
{
    CommandRouter router;
    bool allowed = false;
    bool visible = true;
    std::vector<int> ran;
    // Arguments are the handler, the enable callback and the check callback; having a check
    // callback is what makes hasCheckMark true.
    router.add(
        command::kViewToolbar, [&](int id) { ran.push_back(id); }, [&](int) { return allowed; },
        [&](int) { return visible; });
    // While disabled, execute returns false and skips the handler, which is why ran later holds
    // only one id.
    EXPECT_FALSE(router.execute(command::kViewToolbar));
    allowed = true;
    EXPECT_TRUE(router.execute(command::kViewToolbar));
    EXPECT_EQ(ran, std::vector<int>{command::kViewToolbar});
    EXPECT_TRUE(router.hasCheckMark(command::kViewToolbar));
    EXPECT_EQ(router.isChecked(command::kViewToolbar), true);
    visible = false;
    EXPECT_EQ(router.isChecked(command::kViewToolbar), false);
}

TEST(CommandRouter, RangesAnswerForEachOfTheirCommands)
{
    CommandRouter router;
    std::vector<int> ran;
    // kRecentFile+2 lies inside the range; kRecentFile+4 and kRecentFile-1 lie outside it.
    router.add(command::kRecentFile, command::kRecentFile + 3, [&](int id) { ran.push_back(id); });
    EXPECT_TRUE(router.execute(command::kRecentFile + 2));
    EXPECT_FALSE(router.execute(command::kRecentFile + 4));
    EXPECT_FALSE(router.isHandled(command::kRecentFile - 1));
    // A later handler replaces the ranges it overlaps.
    router.add(command::kRecentFile + 1, [&](int id) { ran.push_back(-id); });
    // kRecentFile itself is not handled any more, which shows the whole old range was dropped, not
    // just the overlapped id.
    EXPECT_FALSE(router.isHandled(command::kRecentFile));
    EXPECT_TRUE(router.execute(command::kRecentFile + 1));
    EXPECT_EQ(ran, (std::vector<int>{command::kRecentFile + 2, -(command::kRecentFile + 1)}));
    router.remove(command::kRecentFile + 1);
    EXPECT_FALSE(router.isHandled(command::kRecentFile + 1));
}

TEST(CommandRouter, LevelCommandsFollowTheActiveLevelWindow)
{
    CommandRouter router;
    FakeLevelWindow window;
    LevelWindowHandle* active = nullptr;
    // The callback is asked again at each query, so setting active later takes effect without
    // registering again.
    router.setActiveLevelWindow([&] { return active; });
    // kModeWall lies inside this range; the handler sets Wall mode and the check reports whether
    // the level is in Wall mode.
    router.addLevel(
        command::kModeSector, command::kModeCamera,
        [](LevelWindowHandle& level, int) { level.level().editMode = EditMode::Wall; },
        [](LevelWindowHandle& level, int) { return level.level().editMode == EditMode::Wall; });

    // With no active window the command is disabled and does nothing, but isChecked still gives
    // false rather than nullopt.
    EXPECT_FALSE(router.isEnabled(command::kModeWall));
    EXPECT_EQ(router.isChecked(command::kModeWall), false);
    EXPECT_FALSE(router.execute(command::kModeWall));

    active = &window;
    EXPECT_TRUE(router.isEnabled(command::kModeWall));
    EXPECT_EQ(router.isChecked(command::kModeWall), false);
    // The handler runs on the level of the window that the callback returns.
    EXPECT_TRUE(router.execute(command::kModeWall));
    EXPECT_EQ(window.level().editMode, EditMode::Wall);
    EXPECT_EQ(router.isChecked(command::kModeWall), true);
}

} // namespace
} // namespace zotel

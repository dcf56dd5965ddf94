/*
 * Checks two timing and queueing rules by example: a FrameStatusMessage shows its text until 4000
 * ms after it was set and keeps at most 127 characters, and a NoticeBoard queues notices while no
 * receiver is attached, hands them over in posting order once one is, and queues again after
 * detach.
 */
#include "shell/app/NoticeBoard.h"
#include "shell/app/FrameStatusMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zotel {
namespace {

TEST(FrameStatusMessage, ShownFor4000MillisecondsThenCleared)
{
    struct Step {
        std::int64_t at;
        std::string_view shown;
    };
    // The boundary is inclusive: set at 1000, the text still shows at 1000 + 4000 = 5000 and is
    // gone at 5001.
    const Step steps[] = {{1000, "Adjoined 2 walls."}, {4999, "Adjoined 2 walls."}, {5000, "Adjoined 2 walls."},
                          {5001, ""},                  {9000, ""}};
    FrameStatusMessage message;
    message.set("Adjoined 2 walls.", 1000);
    for (const Step& step : steps)
        EXPECT_EQ(message.update(step.at), step.shown) << "at " << step.at;
}

TEST(FrameStatusMessage, ANewMessageStartsItsOwnTime)
{
    FrameStatusMessage message;
    message.set("Adjoined 2 walls.", 0);
    // The first message would end at 4000; the second restarts the count, so at 6000 (3000 after)
    // it still shows and at 7001 (4001 after) it is cleared.
    message.set("Unadjoined 2 walls.", 3000);
    EXPECT_EQ(message.update(6000), "Unadjoined 2 walls.");
    EXPECT_EQ(message.update(7001), "");
}

TEST(FrameStatusMessage, KeepsThe127FirstCharacters)
{
    FrameStatusMessage message;
    message.set(std::string(200, 'x'), 0);
    EXPECT_EQ(message.text(), std::string(127, 'x'));
}

TEST(NoticeBoard, NoticesWaitForTheWindowAndArriveInOrder)
{
    NoticeBoard board;
    board.post("Plugin A failed.", "Plugin Error", NoticeKind::Error);
    board.post("Plugin B failed.", "Plugin Error", NoticeKind::Error);
    EXPECT_EQ(board.waiting().size(), 2u);

    std::vector<Notice> shown;
    board.attach([&](const Notice& notice) { shown.push_back(notice); });
    // By the time this post returns, the two notices queued before attach have reached the
    // receiver ahead of the new one.
    board.post("Walls cross.", "Warning", NoticeKind::Warning);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, "Plugin A failed.");
    EXPECT_EQ(shown[1].text, "Plugin B failed.");
    EXPECT_EQ(shown[2], (Notice{"Walls cross.", "Warning", NoticeKind::Warning}));
    EXPECT_TRUE(board.waiting().empty());

    board.detach();
    board.post("Later.", "Warning", NoticeKind::Information);
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_EQ(board.waiting().size(), 1u);
}

TEST(NoticeBoard, KeepsTheWholeTextAndCutsTheCaption)
{
    NoticeBoard board;
    // A long text with a line break must come back unchanged, while the caption is cut to 63
    // characters.
    const std::string text = std::string(300, 't') + "\nThe objects file MYLEVEL.O could not be read.";
    board.post(text, std::string(100, 'c'), NoticeKind::Warning);
    ASSERT_EQ(board.waiting().size(), 1u);
    EXPECT_EQ(board.waiting()[0].text, text);
    EXPECT_EQ(board.waiting()[0].caption.size(), 63u);
}

} // namespace
} // namespace zotel

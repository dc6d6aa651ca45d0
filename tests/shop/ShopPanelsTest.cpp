// The shops' panel menu and panel row change in the board mode: the cursor's slides and their
// repeat, the afterimages, the computer's answers, the inn's fresh-press input, and the 42 frames of
// a row change.
#include "shop/ShopFixture.h"

#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"

#include <vector>

namespace ShopPanelsTestLocal {

using ShopTest::TestShop;
using TestSupport::BoardRecord;
using Shop::ShopKind;

// Bits of the pad words that Press and PressOnce write into slot 4.
constexpr std::uint32_t kRight = 0x8, kDecide = 0x10;

// Keeps the two globals these tests overwrite and puts them back in the destructor. A failed
// ASSERT leaves the test body early, so a reset at the end of a test would not be enough to
// protect the tests that run after it.
class ShopPanelsTest : public ShopSceneTest {
protected:
    ShopPanelsTest() : m_auto(Game::AutoInputFlag), m_answer(Game::CpuAnswerNo) {}
    ~ShopPanelsTest() override {
        Game::AutoInputFlag = m_auto;
        Game::CpuAnswerNo = m_answer;
    }

private:
    std::int32_t m_auto;
    std::int32_t m_answer;
};

TEST_F(ShopPanelsTest, AHeldDirectionSlidesPanelByPanelAndStopsSilentlyAtTheEnd) {
    EnterWith(BoardRecord().Human(4));
    std::vector<int> xs;
    int cursorShown = -1;
    // Two steps: the first opens the menu, the second runs once the menu has ended and reads
    // whether the cursor still shows. The kit hook has to be set here because it counts the
    // afterimages' timers down.
    auto shop = TestShop::Make(ShopKind::Arms, {[&](TestShop& s, const QXFramework::Behaviour::Ptr& self) {
                                                    s.UseKitHook();
                                                    // Starts on panel 0 of four, at x -120, -60, 0 and
                                                    // 120; the fifth place is unused. The last gap is
                                                    // twice as wide as the others, which lets one run
                                                    // measure both slide lengths.
                                                    s.SelCoPanel(self, 0, 4, -120, -60, 0, 120, 0);
                                                },
                                                [&](TestShop& s, const QXFramework::Behaviour::Ptr&) {
                                                    cursorShown = s.GetObject(Shop::ShopKit::kCursorId)->GetVisible();
                                                }});
    Press(kRight);
    Open(shop);
    std::vector<std::vector<int>> visibleTrails;
    for (int n = 0; n < 90; ++n) {
        GameHarness::Frame();
        // Frames before the menu has made its cursor are skipped, so index 0 is the cursor's first
        // frame and xs and visibleTrails share their indices.
        if (!shop->GetObject(Shop::ShopKit::kCursorId)) continue;
        xs.push_back(ShopTest::XOf(shop->GetObject(Shop::ShopKit::kCursorId)));
        std::vector<int> trails;
        // Walks the ids downwards, so back() is the lowest id, left by the latest step, and
        // front() the highest one still showing.
        for (int id = Shop::ShopKit::kLastTrailId; id >= Shop::ShopKit::kFirstTrailId; --id)
            if (auto trail = shop->GetObject(id); trail && trail->GetVisible()) trails.push_back(id);
        visibleTrails.push_back(trails);
    }
    // The index (a frame) at which the cursor first stood at x.
    const auto firstAt = [&](int x) {
        for (std::size_t i = 0; i < xs.size(); ++i)
            if (xs[i] == x) return int(i);
        // Far outside the range of real indices, so a place the cursor never reached fails the
        // checks below instead of giving a believable difference.
        return -1000;
    };
    ASSERT_FALSE(xs.empty());
    ASSERT_EQ(xs.front(), -120);
    ASSERT_GE(firstAt(120), 0) << ::testing::PrintToString(xs);
    // Counts from the first moved place, which keeps the set-up frames out of the sums. At 6 units
    // a frame, -114 is frame 0, -60 frame 9, -54 frame 15, 0 frame 24 and 6 frame 30.
    const int first = firstAt(-114);
    EXPECT_EQ(firstAt(-60) - first, 9) << "10 steps for a 60-unit gap";
    EXPECT_EQ(firstAt(-54) - first, 15) << "a held direction moves again 60/6 + 5 frames on";
    EXPECT_EQ(firstAt(6) - first, 30);
    // The step stays 6 units over the wide gap: from 6 to 120 is 114 units, or 19 frames.
    EXPECT_EQ(firstAt(120) - firstAt(6), 19) << "20 steps for a 120-unit gap";
    EXPECT_EQ(xs.back(), 120) << "the end of the row holds the cursor";
    // The last slide used all twenty afterimages. Each is left with 8 on its timer, which the hook
    // counts down before the frame is drawn: drawn in the frame it was left and six more.
    const std::size_t arrived = std::size_t(firstAt(120));
    EXPECT_EQ(visibleTrails[arrived].size(), 7u);
    EXPECT_EQ(visibleTrails[arrived].back(), 21) << "the last step leaves trail sprite 21";
    EXPECT_EQ(visibleTrails[arrived].front(), 27);
    // One afterimage goes out each frame, the highest id first: 21 to 27 on arrival, 21 alone six
    // frames later, none after seven.
    EXPECT_EQ(visibleTrails[arrived + 6], (std::vector<int>{21}));
    EXPECT_TRUE(visibleTrails[arrived + 7].empty());
    // A decision ends the menu on the last panel.
    Press(kDecide);
    ASSERT_TRUE(RunVisit(20));
    // The result is the index in the list of places, not the slot on the screen: x 120 is the
    // fourth place given, so 3.
    EXPECT_EQ(shop->result, 3);
    // The variable starts at -1, so 0 also proves that the second step ran.
    EXPECT_EQ(cursorShown, 0) << "the cursor hides at the end";
}

TEST_F(ShopPanelsTest, AComputerCancelsAfter30FramesOrDecides10FramesAfterArriving) {
    EnterWith(BoardRecord().Human(4));
    struct Case {
        // The panel the menu starts on, and the answer put in CpuAnswerNo, where -1 cancels.
        int cursor, choice;
        int frames;
        int result;
    };
    // Frames from the call: the menu's first run sets up, its next polls; a slide over 60 units
    // takes 10 frames and a pause of 4 before the next poll.
    for (const Case& c : std::vector<Case>{{0, -1, 2 + 30, -1}, {2, 2, 2 + 10, 2}, {0, 2, 2 + 15 + 15 + 10, 2}}) {
        int started = 0, ended = 0;
        auto shop = TestShop::Make(ShopKind::Arms, {[&](TestShop& s, const QXFramework::Behaviour::Ptr& self) {
                                                        started = frame;
                                                        // Automatic input is switched on inside the step and
                                                        // off again in the next one, so it covers the menu
                                                        // and not the rest of the visit.
                                                        Game::AutoInputFlag = 1;
                                                        Game::CpuAnswerNo = c.choice;
                                                        s.SelCoPanel(self, c.cursor, 3, -60, 0, 60, 0, 0);
                                                    },
                                                    [&](TestShop&, const QXFramework::Behaviour::Ptr&) {
                                                        ended = frame;
                                                        Game::AutoInputFlag = 0;
                                                    }});
        Open(shop);
        ASSERT_TRUE(RunVisit(200));
        EXPECT_EQ(shop->result, c.result) << c.choice;
        EXPECT_EQ(ended - started, c.frames) << c.choice;
    }
}

TEST_F(ShopPanelsTest, TheInnMovesOnePanelAPress) {
    EnterWith(BoardRecord().Human(4));
    auto shop = TestShop::Make(ShopKind::Inn, {[&](TestShop& s, const QXFramework::Behaviour::Ptr& self) {
                                                   ShopTest::BorrowArmsSprites(s, {{1, 1}});
                                                   s.SelCoPanel(self, 0, 3, -60, 0, 60, 0, 0);
                                               }});
    Open(shop);
    // Waits for the cursor before pressing: PressOnce sets the trigger for a single frame, and a
    // menu not yet polling would miss it.
    for (int n = 0; n < 20 && !shop->GetObject(Shop::ShopKit::kCursorId); ++n)
        GameHarness::Frame();
    PressOnce(kRight);
    // Long enough for several slides if the hold counted, since a repeating menu moves every 15
    // frames.
    for (int n = 0; n < 60; ++n)
        GameHarness::Frame();
    EXPECT_EQ(ShopTest::XOf(shop->GetObject(Shop::ShopKit::kCursorId)), 0) << "holding right moved it once";
    PressOnce(kRight);
    for (int n = 0; n < 30; ++n)
        GameHarness::Frame();
    EXPECT_EQ(ShopTest::XOf(shop->GetObject(Shop::ShopKit::kCursorId)), 60);
    // Under automatic input the inn still reads only the pad.
    Game::AutoInputFlag = 1;
    // With this answer the other menu cancels after 30 frames; the loop below waits twice that.
    Game::CpuAnswerNo = -1;
    for (int n = 0; n < 60; ++n)
        GameHarness::Frame();
    // The visit's coroutine is still on the scene's stack above the board's own; RunVisit takes a
    // size of 1 as the end.
    EXPECT_EQ(scene->GetCoroutines().Size(), 2u) << "no automatic answer in the inn";
    Game::AutoInputFlag = 0;
    PressOnce(kDecide);
    ASSERT_TRUE(RunVisit(20));
    EXPECT_EQ(shop->result, 2);
}

// The weapon shop's first main row: pictures 1, 2, 3, empty, 4 in slots 0-4.
void BuildMainRow(TestShop& s) {
    static constexpr int kPictures[5] = {1, 2, 3, 0, 4};
    for (int i = 0; i < 5; ++i) {
        if (kPictures[i] == 0) continue;
        const std::uint32_t flags = 0x115 + std::uint32_t(i);
        // Each filled slot gets two sprites, ids 12 + i and 2 + i, at the same place. Slot 3 gets
        // neither, so ids 15 and 5 do not exist at first.
        s.CreateSpriteObjectAt(12 + i, 2, kPictures[i], -120 + 60 * i, Shop::ShopKit::kPanelY, flags);
        s.CreateSpriteObjectAt(2 + i, 3, kPictures[i], -120 + 60 * i, Shop::ShopKit::kPanelY, flags);
    }
}

struct Panel {
    int x;
    int visible;
    int sequence;
    bool operator==(const Panel&) const = default;
};

// Reads ids 2 to 6 in order, so row[i] is slot i. A missing sprite gives -1 in every field, which
// keeps it apart from a hidden one, whose visible is 0.
std::vector<Panel> Row(const TestShop& s) {
    std::vector<Panel> row;
    for (int id = 2; id <= 6; ++id) {
        auto panel = s.GetObject(id);
        row.push_back(panel ? Panel{ShopTest::XOf(panel), panel->GetVisible(), ShopTest::SequenceOf(panel)}
                            : Panel{-1, -1, -1});
    }
    return row;
}

TEST_F(ShopPanelsTest, ARowChangeLasts42FramesAlsoWithSlot4Empty) {
    EnterWith(BoardRecord().Human(4));
    std::vector<int> frames;
    std::vector<std::vector<Panel>> rows;
    auto shop = TestShop::Make(ShopKind::Arms, {
                                                   [&](TestShop& s, const QXFramework::Behaviour::Ptr& self) {
                                                       BuildMainRow(s);
                                                       frames.push_back(frame);
                                                       // The last five arguments are the pictures for slots
                                                       // 0 to 4, with 0 for an empty slot.
                                                       s.ChgCoPanel(self, 1, 2, 7, 6, 5, 0);
                                                   },
                                                   [&](TestShop& s, const QXFramework::Behaviour::Ptr& self) {
                                                       frames.push_back(frame);
                                                       // The row is read before the next change starts, so
                                                       // it shows what the finished change left.
                                                       rows.push_back(Row(s));
                                                       s.ChgCoPanel(self, 0, 1, 2, 3, 0, 4);
                                                   },
                                                   [&](TestShop& s, const QXFramework::Behaviour::Ptr&) {
                                                       frames.push_back(frame);
                                                       rows.push_back(Row(s));
                                                   },
                                               });
    Open(shop);
    ASSERT_TRUE(RunVisit(200));
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1] - frames[0], 42);
    EXPECT_EQ(frames[2] - frames[1], 42);
    ASSERT_EQ(rows.size(), 2u);
    // The goods row: the heading and three goods; slot 4 keeps the old row's hidden panel.
    EXPECT_EQ(rows[0][0], (Panel{-120, 1, 2}));
    EXPECT_EQ(rows[0][1], (Panel{-60, 1, 7}));
    EXPECT_EQ(rows[0][2], (Panel{0, 1, 6}));
    EXPECT_EQ(rows[0][3], (Panel{60, 1, 5}));
    EXPECT_EQ(rows[0][4].x, 120);
    EXPECT_EQ(rows[0][4].visible, 0);
    // Back to the main row: slot 3 shows nothing although it held a panel.
    EXPECT_EQ(rows[1][0], (Panel{-120, 1, 1}));
    EXPECT_EQ(rows[1][2], (Panel{0, 1, 3}));
    // The goods row had put picture 5 here, so the sprite exists and must be hidden; a missing one
    // would read -1.
    EXPECT_EQ(rows[1][3].visible, 0);
    EXPECT_EQ(rows[1][4], (Panel{120, 1, 4}));
}

TEST_F(ShopPanelsTest, ARowChangeWithoutItsPanelsEndsAtOnce) {
    EnterWith(BoardRecord().Human(4));
    std::vector<int> frames;
    auto shop = TestShop::Make(ShopKind::Item, {[&](TestShop& s, const QXFramework::Behaviour::Ptr& self) {
                                                    // Makes the sprite of slot 0 alone, without its
                                                    // partner at id 12 or any other slot.
                                                    s.CreateSpriteObjectAt(2, 3, 1, -120, 74, 0x115);
                                                    frames.push_back(frame);
                                                    s.ChgCoPanel(self, 0, 1, 2, 3, 0, 4);
                                                },
                                                [&](TestShop&, const QXFramework::Behaviour::Ptr&) { frames.push_back(frame); }});
    Open(shop);
    ASSERT_TRUE(RunVisit(100));
    ASSERT_EQ(frames.size(), 2u);
    // The next step may run in the same frame or the one after, against 42 frames for a full
    // change.
    EXPECT_LE(frames[1] - frames[0], 1);
}

} // namespace ShopPanelsTestLocal

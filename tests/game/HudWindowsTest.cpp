// The board's status and week windows in the running game: a board scene opens and closes the HUD
// through the board behaviour's service, the windows are read back after their opening (colours,
// outlines, glyph numbers, the calendar) and their draws are counted on the null device.
#include "game/BoardModeFixture.h"

#include "support/ShownCharacters.h"
#include "foundation/records/WorldRecord.h"
#include "screen/CFont.h"
#include "framework/script/Main.h"
#include "game/board/StatusWindow.h"
#include "game/board/WeekWindow.h"
#include "framework/text/TextLayoutReport.h"
#include "game/rules/HudLooks.h"
#include "graphics_core/resource/TXD.h"
#include "kernel/graphics/Graphics.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace HudWindowsTestLocal {

using Game::StatusWindow;
using Game::WeekWindow;
using TestSupport::BoardRecord;
using TestSupport::BoardScene;

// The id of the loaded map, for the rest of a scope.
class LoadedMapScope {
public:
    // The old id is saved and the new one set in a single exchange, and the destructor puts the
    // old one back even when a failed ASSERT returns early from the test body. The object has to
    // be declared before the board is entered and must outlive the run that reads the id.
    explicit LoadedMapScope(int id) : m_saved(std::exchange(Game::LoadedMapId, id)) {}
    ~LoadedMapScope() { Game::LoadedMapId = m_saved; }
    // A copy would write the saved id back a second time, at the end of its own scope, so copying
    // is ruled out.
    LoadedMapScope(const LoadedMapScope&) = delete;
    LoadedMapScope& operator=(const LoadedMapScope&) = delete;

private:
    int m_saved;
};

using TestSupport::ShownCharacters;

// How a text is painted, reduced to the two values the tests compare.
struct Look {
    int colour;
    bool outlined;
};

// A missing text gives colour -1, which no expected look uses, so a comparison fails with a
// message instead of reading through null. A text counts as outlined only when both the draw mode
// and the tint match; one of them alone is reported as plain.
Look LookOf(const String::CStringBase* text) {
    if (!text) return {-1, false};
    const bool outlined =
        text->GetDrawMode() == Game::kHudOutlineMode && text->GetTint() == Game::kHudOutlineColour;
    return {text->GetColorNumber(), outlined};
}

// Takes the difference of a running counter, so draws of earlier frames do not matter. The
// callback has to draw directly: a whole frame run inside it would add the draws of everything
// else on the board.
std::uint64_t DrawsOf(const std::function<void()>& draw) {
    const std::uint64_t before = Kernel::Graphics::GetCounters().draws;
    draw();
    return Kernel::Graphics::GetCounters().draws - before;
}

// The tests drive the HUD in two ways. RunSteps puts the calls inside the scene, for checks that
// depend on what happens between one step and the next; EnterIdle with Hud leaves the scene
// standing and lets the test body open, inspect and close the windows.
class HudWindowsTest : public BoardModeTest {
protected:
    // Enters the board with the steps as its scene and runs until the last one has run.
    std::shared_ptr<BoardScene> RunSteps(std::vector<BoardScene::Step> steps, int budget = 200,
                                         std::function<void(BoardScene&)> watch = nullptr) {
        auto scene = BoardScene::Steps(std::move(steps));
        // Null means that the board was not entered. A run that exceeds its budget still returns
        // the scene, so callers check both the pointer and Finished().
        if (!Enter(scene)) return nullptr;
        // The hook holds the scene by shared pointer and calls watch before a frame, so a state
        // that lasts for a moment between two steps is seen as well.
        if (watch) GameHarness::beforeFrame = [scene, watch] { watch(*scene); };
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, budget, "the scene's steps");
        // The watch may refer to locals of the calling test, so it must be gone before this
        // returns; a later frame would otherwise call it with dead references, and the hook would
        // keep the scene alive.
        GameHarness::beforeFrame = nullptr;
        return scene;
    }
    // Enters the board with a scene that stays.
    std::shared_ptr<BoardScene> EnterIdle() {
        auto scene = BoardScene::Idle();
        return Enter(scene) ? scene : nullptr;
    }
    // Opens (or closes) the scene's HUD and runs until the service's wait has ended.
    static bool Hud(BoardScene& scene, bool open) {
        if (open)
            scene.BasicsWinAlloc();
        else
            scene.BasicsWinFree();
        // One remaining coroutine is taken as the sign that the service's wait is over. This suits
        // a scene that has exactly one coroutine of its own, such as the idle one; with a further
        // coroutine running, the condition would not be met and the budget would run out.
        return TestSupport::FrameWatchdog().RunUntil([&] { return scene.GetCoroutines().Size() == 1; }, 60,
                                                     open ? "the HUD's opening" : "the HUD's closing");
    }
    // As a step this just starts the opening. The step after it runs once the wait has ended,
    // which is why the tests can expect an open window there.
    static BoardScene::Step Open() {
        return [](BoardScene& s) { s.BasicsWinAlloc(); };
    }
    static BoardScene::Step Close() {
        return [](BoardScene& s) { s.BasicsWinFree(); };
    }
    static QXFramework::Main& BoardMain() { return Game::GameMain::Current()->GetMain(); }
};

TEST_F(HudWindowsTest, TheStatusWindowShowsTheCurrentPlayerInItsColours) {
    BoardRecord board;
    // The current player is index 1, the second one added, so a window that simply took the first
    // player would show the wrong name and values.
    board.Human(4, 1).Human(0, 3).Computer(1).CurrentPlayer(1);
    UseRecord(board);
    GameWork::PlayerParam& pp = GameWork::GetPlayerParam(1);
    pp.p.name = "Rosa";
    pp.p.lv = 7;
    pp.rank = 2;
    pp.p.money = -50;
    // Attack, defence and speed start from the same base of 20, so any difference between them
    // later comes from the statuses set below and can be checked by comparing them with speed.
    pp.p.b_atk = pp.p.b_def = pp.p.b_spd = 20;
    pp.p.b_mgc = 24;
    pp.b_phy = 30;
    pp.p.hp = 123;
    pp.p.status[15] = 3; // attack raised
    pp.p.status[12] = 2; // defence lowered
    pp.p.status[20] = 1; // magic raised
    pp.paletteIndex = 2;

    std::shared_ptr<BoardScene> scene = EnterIdle();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(Hud(*scene, true));
    const StatusWindow& w = scene->statusWindow;
    ASSERT_EQ(w.GetState(), Window::WindowMove::StateOpen);

    struct Expected {
        StatusWindow::Slot slot;
        Look look;
        const char* characters;
    };
    // Colour 16 with an outline is the plain look, 1 marks the debt and the lowered defence, 2 the
    // raised values. The headline joins level 7, the name and rank 2 into "7Rosa2"; magic with a
    // base of 24 shows its raised value, 36. Empty characters mean that the text is not compared
    // in the loop: attack and defence are checked against the player's computed values after it.
    const Expected expected[] = {
        {StatusWindow::kHeadline, {16, true}, "7Rosa2"}, {StatusWindow::kMoney, {1, false}, "-50"},
        {StatusWindow::kAttack, {2, false}, ""},         {StatusWindow::kDefence, {1, false}, ""},
        {StatusWindow::kMagic, {2, false}, "36"},        {StatusWindow::kSpeed, {16, true}, "20"},
        {StatusWindow::kHpLabel, {16, true}, "G"},
    };
    for (const Expected& e : expected) {
        const Look look = LookOf(w.GetText(e.slot));
        EXPECT_EQ(look.colour, e.look.colour) << "slot " << e.slot;
        EXPECT_EQ(look.outlined, e.look.outlined) << "slot " << e.slot;
        if (*e.characters) {
            EXPECT_EQ(ShownCharacters(w.GetText(e.slot)), e.characters) << "slot " << e.slot;
        }
    }
    // The stats as the recomputation left them.
    EXPECT_EQ(ShownCharacters(w.GetText(StatusWindow::kAttack)), std::to_string(pp.p.atk));
    // Read from the player rather than written as a number, so the test holds the window to the
    // computed value without fixing the formula.
    EXPECT_EQ(ShownCharacters(w.GetText(StatusWindow::kDefence)), std::to_string(pp.p.def));
    // Speed has no status set and keeps its base of 20, which makes it the yardstick: raised
    // attack must lie above it and lowered defence below.
    EXPECT_GT(pp.p.atk, pp.p.spd);
    EXPECT_LT(pp.p.def, pp.p.spd);
    // HP and its maximum as four-character numbers in the outlined plain colour.
    ASSERT_NE(w.GetNumber(0), nullptr);
    ASSERT_NE(w.GetNumber(1), nullptr);
    EXPECT_EQ(ShownCharacters(w.GetNumber(0)), "123");
    EXPECT_EQ(ShownCharacters(w.GetNumber(1)), std::to_string(pp.p.max_hp));
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(LookOf(w.GetNumber(i)).colour, 16);
        EXPECT_TRUE(LookOf(w.GetNumber(i)).outlined);
    }
    ASSERT_NE(w.GetGauge(), nullptr);
    EXPECT_EQ(w.GetGauge()->ComputeFill().full, 216.0f);

    // The icon: type 3 with palette 2, then wanted while the window is open.
    EXPECT_EQ(w.GetIcon(), 3);
    EXPECT_EQ(w.IconGlyph(), 187);
    // No frame runs and the window is not reopened before the next check, so the glyph has to be
    // worked out from the player's status at the time of the call. The texts, in contrast, are
    // checked again after a reopening.
    pp.p.status[14] = 1;
    EXPECT_EQ(w.IconGlyph(), 163);

    // Reopened with the debt paid and the statuses gone, the window shows the new snapshot.
    pp.p.money = 0;
    pp.p.status[15] = pp.p.status[12] = pp.p.status[20] = 0;
    ASSERT_TRUE(Hud(*scene, false));
    ASSERT_TRUE(Hud(*scene, true));
    // Zero is the boundary: -50 was shown in colour 1, while 0 must already have the plain
    // outlined look checked in the loop below.
    EXPECT_EQ(ShownCharacters(w.GetText(StatusWindow::kMoney)), "0");
    for (StatusWindow::Slot slot :
         {StatusWindow::kMoney, StatusWindow::kAttack, StatusWindow::kDefence, StatusWindow::kMagic}) {
        EXPECT_EQ(LookOf(w.GetText(slot)).colour, 16) << "slot " << slot;
        EXPECT_TRUE(LookOf(w.GetText(slot)).outlined) << "slot " << slot;
    }
    ASSERT_TRUE(Hud(*scene, false));
}

// The money is right-aligned on the "G" that stands after it: its digits and separators, drawn a
// half-width cell each, end where the G begins, for every length of the amount.
TEST_F(HudWindowsTest, TheMoneyEndsWhereItsGBegins) {
    // The amounts cover a single digit, a thousands group, a minus sign and nine digits, since
    // each of these changes the width that the right alignment has to make up for.
    for (const int money : {0, 1810, -399, 999999999}) {
        BoardRecord board;
        board.Human(4).Human(0);
        UseRecord(board);
        GameWork::GetPlayerParam(0).p.money = money;
        auto scene = EnterIdle();
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(Hud(*scene, true));
        std::vector<String::TextLayoutReport::Glyph> glyphs;
        {
            // Glyphs are recorded while this object lives. The inner block ends the recording
            // before the list is read, so it holds the glyphs of this one Draw.
            const String::TextLayoutReport::GlyphLog log(glyphs);
            scene->statusWindow.Draw();
        }
        const String::CStringBase* amount = scene->statusWindow.GetText(StatusWindow::kMoney);
        const String::CStringBase* unit = scene->statusWindow.GetText(StatusWindow::kHpLabel);
        // -1 stands for "no glyph seen", so an amount or a G that was not drawn fails the two
        // assertions after the loop instead of passing the distance check by chance.
        float amountRight = -1.0f, unitLeft = -1.0f;
        for (const auto& g : glyphs) {
            // The amount has several glyphs, so its end is the largest right edge among them,
            // whatever their order. The unit is a single "G", and its left edge can be taken as it
            // is.
            if (g.source == amount) amountRight = std::max(amountRight, g.box.x + g.box.width);
            if (g.source == unit) unitLeft = g.box.x;
        }
        ASSERT_GE(amountRight, 0.0f) << money;
        ASSERT_GE(unitLeft, 0.0f) << money;
        // The two checks form a band from 8 units before the G to 2 past its left edge: with the G
        // at 100, an amount ending anywhere from 92 to 102 passes.
        EXPECT_LE(amountRight, unitLeft + 2.0f) << money << ": the amount runs into its G";
        EXPECT_GE(amountRight, unitLeft - 8.0f) << money << ": the amount stands apart from its G";
        ASSERT_TRUE(Hud(*scene, false));
        // The next amount needs a new record and a new entry, so the board is left at the end of
        // each pass.
        LeaveBoard();
    }
}

TEST_F(HudWindowsTest, TheDevilsIconIsItsOwn) {
    BoardRecord board;
    board.Human(4).Human(0, 2);
    UseRecord(board);
    GameWork::PlayerParam& devil = GameWork::GetPlayerParam(0);
    // Status 14 and palette 2 are the same settings that gave glyphs other than the icon number
    // for type 3 (187, then 163). For type 8 they must change nothing: icon and glyph are both 8.
    devil.p.type = 8;
    devil.p.status[14] = 1;
    devil.paletteIndex = 2;
    auto scene = EnterIdle();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(Hud(*scene, true));
    EXPECT_EQ(scene->statusWindow.GetIcon(), 8);
    EXPECT_EQ(scene->statusWindow.IconGlyph(), 8);
    ASSERT_TRUE(Hud(*scene, false));
}

TEST_F(HudWindowsTest, TheWeekWindowShowsTheCalendar) {
    struct Case {
        int week, day, season;
        const char* weekday;
        Look look;
        int icon;
    };
    // Days count from Monday as 0, so 5 is Saturday and 6 is Sunday, the one case here with a
    // colour of its own. The icon is 57 plus the season: season 0 gives 57, 1 gives 58 and 3 gives
    // 60. Week 12 checks a number of two digits.
    const Case cases[] = {
        {3, 6, 0, "Sun", {1, false}, 57},
        {1, 0, 3, "Mon", {16, true}, 60},
        {12, 5, 1, "Sat", {16, true}, 58},
    };
    for (const Case& c : cases) {
        BoardRecord board;
        board.Human(4).Human(0).Calendar(c.week, c.day, c.season);
        UseRecord(board);
        auto scene = EnterIdle();
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(Hud(*scene, true));
        const WeekWindow& w = scene->weekWindow;
        EXPECT_EQ(w.GetState(), Window::WindowMove::StateOpen);
        EXPECT_EQ(ShownCharacters(w.GetText(WeekWindow::kWeek)), std::to_string(c.week)) << c.day;
        EXPECT_EQ(LookOf(w.GetText(WeekWindow::kWeek)).colour, 16);
        EXPECT_TRUE(LookOf(w.GetText(WeekWindow::kWeek)).outlined);
        EXPECT_EQ(ShownCharacters(w.GetText(WeekWindow::kWeekday)), c.weekday);
        EXPECT_EQ(LookOf(w.GetText(WeekWindow::kWeekday)).colour, c.look.colour) << c.weekday;
        EXPECT_EQ(LookOf(w.GetText(WeekWindow::kWeekday)).outlined, c.look.outlined) << c.weekday;
        EXPECT_EQ(w.GetIcon(), c.icon);
        ASSERT_TRUE(Hud(*scene, false));
        LeaveBoard();
    }
}

TEST_F(HudWindowsTest, AWindowDrawsWhileNotClosedAndItsFramesAreTheData) {
    BoardRecord board;
    board.Human(4).Human(0);
    UseRecord(board);
    auto scene = EnterIdle();
    ASSERT_NE(scene, nullptr);
    // The frames: four cells of the status panel, one of the week panel.
    const auto status = StatusWindow::GetFrameDictionary();
    const auto week = WeekWindow::GetFrameDictionary();
    ASSERT_NE(status, nullptr);
    ASSERT_NE(week, nullptr);
    EXPECT_GE(status->parts.size(), 4u);
    EXPECT_GE(week->parts.size(), 1u);
    EXPECT_EQ(DrawsOf([&] { scene->statusWindow.Draw(); }), 0u) << "closed before the first opening";
    EXPECT_EQ(DrawsOf([&] { scene->weekWindow.Draw(); }), 0u);

    scene->BasicsWinAlloc();
    // A single frame is enough to start the slide but not to finish it, which gives the checks
    // below a window that is neither closed nor fully open.
    GameHarness::Frame();
    EXPECT_EQ(scene->statusWindow.GetState(), Window::WindowMove::StateMoving);
    // Sliding in: the frame cells, the texts, the numbers, the gauge and the icon.
    EXPECT_GE(DrawsOf([&] { scene->statusWindow.Draw(); }), 4u + 7u + 2u + 1u);
    // Lower bounds again, with a text counted as one draw: one frame cell, two texts and the icon
    // make at least 4, as the status window's parts make at least 14.
    EXPECT_GE(DrawsOf([&] { scene->weekWindow.Draw(); }), 1u + 2u + 1u);
    TestSupport::FrameWatchdog().RunUntil([&] { return scene->GetCoroutines().Size() == 1; }, 60,
                                          "the opening");
    EXPECT_EQ(scene->statusWindow.GetState(), Window::WindowMove::StateOpen);
    ASSERT_TRUE(Hud(*scene, false));
    EXPECT_EQ(scene->statusWindow.GetState(), Window::WindowMove::StateClosed);
    EXPECT_EQ(DrawsOf([&] { scene->statusWindow.Draw(); }), 0u);
    EXPECT_EQ(DrawsOf([&] { scene->weekWindow.Draw(); }), 0u);
}

TEST_F(HudWindowsTest, OnTheCastleMapOnlyTheStatusWindowShows) {
    BoardRecord board;
    board.Human(4).Human(0).Calendar(2, 3, 1);
    UseRecord(board);
    // Declared before the scene is entered, so the opening already sees this map id; the former id
    // returns when the test ends.
    LoadedMapScope castle(6);
    int weekWindowSeen = 0;
    bool statusSeenOpen = false;
    auto scene =
        RunSteps({Open(), [&](BoardScene& s) { statusSeenOpen = s.statusWindow.GetState() == 1; }, Close()},
                 200, [&](BoardScene& s) {
                     // Counted before the frames of the whole run, so a week window that appeared
                     // briefly and closed again would still be noticed, which a check at the end
                     // would miss.
                     if (s.weekWindow.GetState() != Window::WindowMove::StateClosed) ++weekWindowSeen;
                     EXPECT_EQ(DrawsOf([&] { s.weekWindow.Draw(); }), 0u);
                 });
    // The service must not wait for a window that never opens on this map; if it did, the
    // remaining steps would not run and the scene would not finish.
    ASSERT_TRUE(scene && scene->Finished()) << "the HUD opens and closes without the week window";
    EXPECT_TRUE(statusSeenOpen);
    EXPECT_EQ(weekWindowSeen, 0);
    EXPECT_EQ(scene->weekWindow.GetText(WeekWindow::kWeek), nullptr) << "not even built";
    EXPECT_EQ(scene->weekWindow.GetIcon(), -1);
}

TEST_F(HudWindowsTest, OpeningAndAtOnceClosingLeavesNoHookRegistered) {
    BoardRecord board;
    board.Human(4).Human(0);
    UseRecord(board);
    // Filled by the first step and read by the later ones through references, and once more after
    // the run, so they have to outlive the scene's steps.
    std::size_t execBefore = 0, drawBefore = 0;
    auto scene = RunSteps({[&](BoardScene& s) {
                               // The baseline is taken inside the scene, when the board's own
                               // hooks are already registered; the later checks compare against it
                               // rather than against zero.
                               execBefore = BoardMain().GetExecHooks().Size();
                               drawBefore = BoardMain().GetMidDrawHooks().Size();
                               s.BasicsWinAlloc();
                               // Both calls fall into the same step with no frame between them, so
                               // the closing meets an opening that has barely begun. The next step
                               // checks that neither hook is left and both windows are closed.
                               s.BasicsWinFree();
                           },
                           [&](BoardScene& s) {
                               EXPECT_EQ(BoardMain().GetExecHooks().Size(), execBefore);
                               EXPECT_EQ(BoardMain().GetMidDrawHooks().Size(), drawBefore);
                               EXPECT_EQ(s.statusWindow.GetState(), Window::WindowMove::StateClosed);
                               EXPECT_EQ(s.weekWindow.GetState(), Window::WindowMove::StateClosed);
                               // Closing at once and opening again: the HUD stays, with its hooks once.
                               s.BasicsWinFree();
                               s.BasicsWinAlloc();
                           },
                           [&](BoardScene& s) {
                               // One more hook of each kind for the HUD as a whole, although it
                               // has two windows. A registration made twice by the close and open
                               // pair would show as two more.
                               EXPECT_EQ(BoardMain().GetExecHooks().Size(), execBefore + 1);
                               EXPECT_EQ(BoardMain().GetMidDrawHooks().Size(), drawBefore + 1);
                               EXPECT_EQ(s.statusWindow.GetState(), Window::WindowMove::StateOpen);
                               s.BasicsWinFree();
                           },
                           [&](BoardScene& s) {
                               EXPECT_EQ(BoardMain().GetExecHooks().Size(), execBefore);
                               EXPECT_EQ(BoardMain().GetMidDrawHooks().Size(), drawBefore);
                               // Closing what is not open ends at once.
                               s.BasicsWinFree();
                           }},
                          200);
    // A step starts after the previous one's wait has ended, so a wait that never ends, including
    // that of closing an already closed HUD, shows up here as an unfinished scene.
    ASSERT_TRUE(scene && scene->Finished()) << "every opening and closing ends";
    // Counted again after the last step, because its closing call comes after that step's own
    // checks.
    EXPECT_EQ(BoardMain().GetExecHooks().Size(), execBefore);
    EXPECT_EQ(BoardMain().GetMidDrawHooks().Size(), drawBefore);
}

} // namespace HudWindowsTestLocal

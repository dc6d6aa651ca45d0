/*
 * Runs the board mode frame by frame and checks what it does to the process-wide state around it:
 * the flags, the pads, the drawing target, the mode manager, the services and the loaded field
 * resources. A test usually builds a record and hands it to UseRecord, enters the board with a
 * scene whose steps or callback run inside the passes, sets flags and held buttons, runs frames
 * and reads the globals back. A record has to be in use before the board is entered, and set-ups
 * that write to players come after it. Because the globals outlive a test, several tests put them
 * back by hand at the end.
 */
#include "game/BoardModeFixture.h"

#include "foundation/core/GameGlobals.h"
#include "foundation/core/Service.h"
#include "foundation/input/IBoardInput.h"
#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "screen/QXDraw.h"
#include "shell/IGameLoop.h"
#include "random/CRandom.h"
#include "framework/script/ScriptHost.h"
#include "game/mode/BoardGameLink.h"
#include "shell/NetIconHost.h"
#include "game/mode/BoardScriptHost.h"
#include "game/mode/FieldResources.h"
#include "game/mode/Logo.h"
#include "title/shell/CReset.h"
#include "game/mode/CpuKeys.h"
#include "game/map/BoardMap.h"
#include "game/message/MessageWords.h"
#include "graphics/board/Face.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics/3d/ModelData.h"
#include "net/QXMatching.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace BoardModeTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;

// Both game modes go through the same checks. Each round first dirties the flags, the input state
// and the automatic input, so the values read after the entry show that entering resets them and
// are not just left over from a fresh start.
TEST_F(BoardModeTest, AFixtureRecordEntersTheBoardModeAsANewAndAsAContinuedGame) {
    for (const int gameMode : {0, 1}) {
        UseRecord(BoardRecord().Human(4).Computer(2));
        // State that the board mode must not take over from before.
        Game::GameFlags = 0x7F | Game::Flag::kRemoteSkip;
        // Leaves one save open. The depth of 0 expected after the entry therefore shows that the
        // saves are dropped too, and not only the flag bits.
        Game::PushNoSkipFlag();
        Game::InputState = 3;
        Game::AutoInputFlag = 1;
        auto scene = BoardScene::Idle();
        Game::GameMain* mode = Enter(scene, gameMode);
        ASSERT_NE(mode, nullptr) << "game mode " << gameMode;
        EXPECT_EQ(Game::CurrentGameMode, gameMode);
        EXPECT_EQ(Game::BoardModeActive, 1);
        EXPECT_EQ(Game::BoardModeInactive, 0);
        EXPECT_TRUE(ModeManager::GetInstance().IsGameMain());
        EXPECT_NE(Game::BoardScreenTarget, nullptr);
        // Only the low 16 bits are compared with 0, since kRemoteSkip has to survive. The seven
        // bits of 0x7F set above must all be gone.
        EXPECT_EQ(Game::GameFlags & 0xFFFF, 0u) << "the flags are reset";
        EXPECT_EQ(Game::GameFlags & Game::Flag::kRemoteSkip, Game::Flag::kRemoteSkip)
            << "the received state stays";
        EXPECT_EQ(Game::NoSkipDepth(), 0u);
        EXPECT_EQ(Game::InputState, 0);
        EXPECT_EQ(Game::AutoInputFlag, 0);
        EXPECT_EQ(mode->GetMain().GetBehaviours().size(), 1u);
        // Entering keeps this bit, as checked above, so the test takes it away itself before it
        // leaves the board.
        Game::GameFlags &= ~Game::Flag::kRemoteSkip;
        LeaveBoard();
        EXPECT_EQ(Game::BoardModeActive, 0);
        EXPECT_EQ(Game::BoardModeInactive, 1);
        EXPECT_EQ(Game::BoardScreenTarget, nullptr);
    }
}

// Each case sets flags, held buttons and player state, runs one frame and counts its passes: 1
// without fast-forward, 3 with it and 5 at double speed. For example, flags 0x11 with 0x80 held
// give 1 for a human but 3 for a computer player, while 0x200 gives 3 for the human as well.
TEST_F(BoardModeTest, PassCountFollowsTheFastForwardRules) {
    struct Case {
        const char* name;
        std::uint32_t flags;
        std::map<int, std::uint32_t> held; // pad slot -> buttons
        int expected;
        // The empty default lets the loop call setUp for each case without a test for one.
        std::function<void()> setUp = [] {};
    };
    // Returns a reference, so the set-ups below change the record in use and not a copy of it.
    const auto player = [](int i) -> GameWork::PlayerParam& { return GameWork::GetPlayerParam(i); };
    // Player 0 acts in all cases and has pad slot 4; player 1 has slot 0. The flags add one bit to
    // 0x1: 0x11 adds 0x10, 0x21 adds 0x20 and 0x41 adds 0x40. The 0x40 case holds 0x280, which is
    // both 0x200 and 0x80, and still gets a single pass.
    const std::vector<Case> cases{
        {"human acting, 0x200", 0x1, {{4, 0x200}}, 3},
        {"human acting, 0x80", 0x1, {{4, 0x80}}, 3},
        {"nothing held", 0x1, {}, 1},
        {"another player's pad", 0x1, {{0, 0x200}}, 1},
        {"skip-button mode, human, 0x80", 0x11, {{4, 0x80}}, 1},
        {"skip-button mode, human, 0x200", 0x11, {{4, 0x200}}, 3},
        {"bit 0x40", 0x41, {{4, 0x280}}, 1},
        {"skip-button mode, computer acting, 0x80", 0x11, {{4, 0x80}}, 3, [&] { player(0).com = 1; }},
        {"skip-button mode, acting automatically, 0x80",
         0x11,
         {{4, 0x80}},
         3,
         [&] { player(0).p.status[28] = 1; }},
        {"under player 1's control: player 1's pad",
         0x1,
         {{0, 0x200}},
         3,
         [&] { player(0).p.status[29] = 1; }},
        {"under player 1's control: not its own pad",
         0x1,
         {{4, 0x200}},
         1,
         [&] { player(0).p.status[29] = 1; }},
        {"all computer: a player that does not act",
         0x1,
         {{0, 0x80}},
         3,
         [&] { player(0).com = player(1).com = 1; }},
        {"online human while bit 0x20 is set", 0x21, {{4, 0x200}}, 1, [] { Game::OnlineGame = 1; }},
        {"online human while bit 0x20 is clear", 0x1, {{4, 0x200}}, 3, [] { Game::OnlineGame = 1; }},
        {"offline human while bit 0x20 is set", 0x21, {{4, 0x200}}, 3},
        {"double speed",
         0x1,
         {{4, 0x200}},
         5,
         [] { GameWork::EstInstance().m_doublespd = GameWork::Est::DoubleOn; }},
        {"shared input: any player's pad", 0x1, {{0, 0x200}}, 3, [] { Game::InputState = 3; }},
        {"shared input online while bit 0x20 is set",
         0x21,
         {{0, 0x200}},
         1,
         [] {
             // Shared input would let player 1's pad count, as in the case before. Being online
             // with bit 0x20 set overrides that, so one pass is left.
             Game::InputState = 3;
             Game::OnlineGame = 1;
         }},
    };
    // The slots given here are the ones the cases hold: 4 for player 0 and 0 for player 1.
    UseRecord(BoardRecord().Human(4).Human(0));
    auto scene = BoardScene::Idle();
    ASSERT_NE(Enter(scene), nullptr);
    // All cases share one board, so each round first restores everything a set-up can change and
    // calls setUp after that. A new case that touches another global needs its reset here too.
    for (const Case& c : cases) {
        for (int i = 0; i < 2; ++i) {
            player(i).com = 0;
            player(i).p.status[28] = 0;
            // The "nobody" value is -1, because 0 is a valid number for the controlling player.
            player(i).p.status[29] = -1;
        }
        Game::OnlineGame = 0;
        Game::InputState = 0;
        GameWork::EstInstance().m_doublespd = GameWork::Est::DoubleOff;
        c.setUp();
        // Assigned whole, right before the frame, so that no bit from the previous case's frame
        // can change the count.
        Game::GameFlags = c.flags;
        Hold(c.held);
        EXPECT_EQ(PassesOfNextFrame(*scene), c.expected) << c.name;
    }
    // The last case leaves shared input on.
    Game::InputState = 0;
}

// The scene's callback runs once a pass and notes what the pass sees in pad slot 4 and whether
// more passes follow. The length of the list is thus the number of passes, and its order is their
// order.
TEST_F(BoardModeTest, InputCountsInTheFirstPassOnlyAndMorePassesFollowMarksAllButTheLast) {
    struct Pass {
        int more;
        std::uint32_t trigger;
        std::uint32_t hold;
    };
    // Shared with the scene's callback, so the list lives as long as either of them needs it.
    auto seen = std::make_shared<std::vector<Pass>>();
    auto scene = BoardScene::Make([seen](BoardScene&, const QXFramework::Behaviour::Ptr&) {
        const Gamepad::Words& words = GamepadInstance().Slot(4);
        seen->push_back({Game::MorePassesFollow, words.trigger, words.hold});
        return true;
    });
    UseRecord(BoardRecord().Human(4));
    ASSERT_NE(Enter(scene), nullptr);
    Game::GameFlags = 0x1;
    QXDraw& draw = QXDraw::GetInstance();

    // Fast-forward held with a decide: three passes, the decide in the first only.
    const std::uint32_t parity = draw.m_parity;
    // 0x210 is 0x200, the fast-forward button, together with 0x10, the decide.
    Hold({{4, 0x210}});
    // Entering the board may already have run passes; only those of the next frame may be counted.
    seen->clear();
    GameHarness::Frame();
    ASSERT_EQ(seen->size(), 3u);
    EXPECT_EQ((*seen)[0].more, 1);
    EXPECT_EQ((*seen)[1].more, 1);
    EXPECT_EQ((*seen)[2].more, 0);
    EXPECT_EQ((*seen)[0].trigger, 0x210u);
    // The four words are joined with OR, so a single bit left in the trigger or the hold of either
    // later pass makes the result differ from 0.
    EXPECT_EQ((*seen)[1].trigger | (*seen)[2].trigger | (*seen)[1].hold | (*seen)[2].hold, 0u);
    // The drawing target changed, and the shown picture is the last pass's.
    EXPECT_NE(draw.m_parity & 1, parity & 1);
    // Bit 1 has to repeat bit 0, so the low two bits end as 00 or 11. If bit 0 was clear before
    // the frame, they must read 11 after it.
    EXPECT_EQ((draw.m_parity >> 1) & 1, draw.m_parity & 1);

    // Without fast-forward: one pass with the input, and nothing follows.
    const std::uint32_t single = draw.m_parity;
    Hold({{4, 0x10}});
    seen->clear();
    GameHarness::Frame();
    ASSERT_EQ(seen->size(), 1u);
    EXPECT_EQ((*seen)[0].more, 0);
    EXPECT_EQ((*seen)[0].trigger, 0x10u);
    // With a single pass the whole value stays as it was, and not just bit 0.
    EXPECT_EQ(draw.m_parity, single);
}

// Target 0 leads to the logo, 1 straight to the title and 2 to the title by way of the reset.
// Whichever is asked for, the board's input state, square, portrait and pad target must not reach
// the next mode.
TEST_F(BoardModeTest, LeavingTheGameReachesTheLogoTheTitleOrTheReset) {
    // The probe mode takes the title's place, so arriving at the title shows as arriving in
    // ProbeMode.
    BoardTest::FactoryScope title(ModeFactories::title, BoardTest::ProbeFactory());
    for (const int target : {0, 1, 2}) {
        UseRecord(BoardRecord().Human(4).Computer());
        // The starting values differ from every value expected below, so the checks fail if the
        // step that calls LeaveGame never runs.
        struct Request {
            std::int32_t fadeIn = -1, fadeOut = -1;
            std::uint32_t colour = 0;
            int pad = -1;
            bool computer = true;
        };
        auto request = std::make_shared<Request>();
        // A computer player acts in every pass the board still runs before the switch, as in its
        // turn: the acting player's automatic input is taken again each pass.
        const BoardScene::Step computerActs = [](BoardScene& s) {
            s.SetDrawHooks(
                nullptr, [](QXFramework::Behaviour::Ptr) { Game::UpdateCpuInputFlag(1); },
                s.shared_from_this());
        };
        // The first step installs the hook, and the second dirties the state and leaves the game.
        // The hook is thus already in place for the passes between the request and the switch.
        auto scene = BoardScene::Steps({computerActs,
                                        [target, request](BoardScene&) {
                                            Game::InputState = 3;
                                            Game::AutoInputFlag = 1;
                                            Game::CurrentSquareKind = 120 + 31;
                                            Game::MessageFaceSlot = QX2D::Face::Create(3);
                                            // Points the pads at slot 2 as a computer's, so that
                                            // the pad 0 and the false read after LeaveGame can
                                            // only come from a reset.
                                            GamepadInstance().SetTarget(2, true);
                                            Game::LeaveGame(target);
                                            // Copied in the same step as the request, because the
                                            // frames that carry out the switch may change the mode
                                            // manager's fade values.
                                            const ModeManager& modes = ModeManager::GetInstance();
                                            request->fadeIn = modes.m_fadeInFrames;
                                            request->fadeOut = modes.m_fadeOutFrames;
                                            request->colour = modes.m_fadeColor;
                                            request->pad = GamepadInstance().GetTargetPad();
                                            request->computer = GamepadInstance().IsTargetComputer();
                                        }});
        ASSERT_NE(Enter(scene), nullptr);
        bool resetSeen = false;
        // Targets 1 and 2 both end in the probe; only the pass through the reset tells them apart.
        const std::type_info& expected = target == 0 ? typeid(Logo::CLogo) : typeid(BoardTest::ProbeMode);
        TestSupport::FrameWatchdog().RunUntil(
            [&] {
                // The reset is only a stop on the way, so it is remembered once seen. By the time
                // the loop ends, the current mode is already the next one.
                resetSeen = resetSeen || BoardTest::InMode(typeid(Reset::CReset));
                return BoardTest::InMode(expected);
            },
            200, "the mode after the board game");
        // Only the way to the logo has no fade-in; the other two take 16 frames, and the fade-out
        // is 16 for all three.
        EXPECT_EQ(request->fadeIn, target == 0 ? 0 : 16) << "target " << target;
        EXPECT_EQ(request->fadeOut, 16) << "target " << target;
        EXPECT_EQ(request->colour, 0xFF000000u) << "target " << target;
        EXPECT_EQ(resetSeen, target == 2) << "target " << target;
        EXPECT_EQ(Game::InputState, 0);
        EXPECT_EQ(Game::AutoInputFlag, 0);
        // Pad 5 is the one that a computer player without a pad of its own is read from.
        EXPECT_NE(GamepadInstance().GetActivePad(), 5) << "the next mode reads the players' pads";
        EXPECT_EQ(Game::CurrentSquareKind, 0) << "no square stands under a piece";
        EXPECT_EQ(Game::MessageFaceSlot, nullptr) << "no portrait is left for the next message";
        EXPECT_EQ(request->pad, 0);
        EXPECT_FALSE(request->computer);
        EXPECT_EQ(Game::GameMain::Current(), nullptr);
    }
}

// Bit 0x20 and bit 0x40 each have their own saves. A pop brings back the value from before the
// matching push, so pushes and pops must pair up in nested order, whichever interface they go
// through.
TEST_F(BoardModeTest, NestedSavesOfBits20And40RestoreThemAndAResetKeepsTheFastForwardBits) {
    // Through the paths that the framework's key waits and the online barrier take.
    QXFramework::ScriptHost& host = QXFramework::GetScriptHost();
    net::IGameLink& link = net::QXMatchingInstance().GetGame();
    const auto bit = [](std::uint32_t b) { return (Game::GameFlags & b) != 0; };
    for (const bool initially : {false, true}) {
        Game::ResetGameFlags();
        // The argument is the reverse of the bit: true clears 0x20 and false sets it. With
        // initially false, SetFlag20(true) leaves the bit clear, and that is the value the last
        // pop must bring back.
        Game::SetFlag20(!initially);
        // Starts three nested saves: this push sets the bit, PushFlag20(true) clears it and
        // PushFlag20(false) sets it again. The pops then give clear, set and the initial value.
        host.PushFlag20();
        EXPECT_TRUE(bit(0x20));
        Game::PushFlag20(true);
        EXPECT_FALSE(bit(0x20));
        Game::PushFlag20(false);
        EXPECT_TRUE(bit(0x20));
        Game::PopFlag20();
        EXPECT_FALSE(bit(0x20));
        Game::PopFlag20();
        EXPECT_TRUE(bit(0x20));
        host.PopFlag20();
        EXPECT_EQ(bit(0x20), initially);

        // Here the bit may be set before any push. The last pop must then leave it set and not
        // simply clear it.
        if (initially) Game::GameFlags |= 0x40;
        // The link's push and the game's own count in the same depth, hence the 2 below. The bit
        // stays set until the outer save is popped.
        link.PushNoFastForward();
        Game::PushNoSkipFlag();
        EXPECT_TRUE(bit(0x40));
        EXPECT_EQ(Game::NoSkipDepth(), 2u);
        Game::PopNoSkipFlag();
        EXPECT_TRUE(bit(0x40));
        link.PopNoFastForward();
        EXPECT_EQ(bit(0x40), initially);
    }
    // The opposite extreme: all bits are set and a save of each kind is open. The reset must keep
    // kSkipBits alone and forget the saves, or the pops below would bring old bits back.
    Game::GameFlags = 0xFFFFFFFF;
    Game::PushNoSkipFlag();
    Game::PushFlag20(true);
    Game::ResetGameFlags();
    EXPECT_EQ(Game::GameFlags, Game::Flag::kSkipBits);
    EXPECT_EQ(Game::NoSkipDepth(), 0u);
    // A pop with nothing saved leaves the bits as they are.
    Game::PopFlag20();
    Game::PopNoSkipFlag();
    EXPECT_EQ(Game::GameFlags, Game::Flag::kSkipBits);
    Game::GameFlags = 0;
}

// The lower layers reach the game through interfaces. The test changes a global and reads it
// through the interface, or the other way round, to show that both sides work on the same state.
TEST_F(BoardModeTest, TheGameAnswersTheServicesOfTheLowerLayers) {
    // Player 0 gets pad slot 4 and icon 3, and player 1 is a computer with icon 5; the turn icon's
    // host must report these numbers further down.
    UseRecord(BoardRecord().Human(4, 3).Computer(1, GameWork::PlayerParam::ComType::Normal, 5));
    // The shell's start-up left the game's host in place.
    EXPECT_NE(dynamic_cast<Game::BoardScriptHost*>(&QXFramework::GetScriptHost()), nullptr);
    IGameLoop& loop = Utility::Service<IGameLoop>::Get();
    GameWork::IBoardInput& input = Utility::Service<GameWork::IBoardInput>::Get();
    net::IGameLink& link = net::QXMatchingInstance().GetGame();
    EXPECT_NE(dynamic_cast<Game::BoardGameLink*>(&link), nullptr);

    // The answer follows the received state: kRemoteSkip alone gives true, while the seven low
    // bits of 0x7F without it give false.
    Game::GameFlags = Game::Flag::kRemoteSkip;
    EXPECT_TRUE(loop.FastForward());
    Game::GameFlags = 0x7F;
    EXPECT_FALSE(loop.FastForward());
    Game::GameFlags = 0;

    Game::AutoInputFlag = 1;
    EXPECT_TRUE(input.IsAutoInput());
    EXPECT_TRUE(link.AutoInput());
    link.SetAutoInput(false);
    EXPECT_EQ(Game::AutoInputFlag, 0);

    // Neither 7 nor 9 is an expected answer, so the -1 and the 2 read below must have been written
    // by the call.
    int owner = 7;
    unsigned int com = 9;
    EXPECT_FALSE(input.SharedInputOverride(owner, com));
    Game::InputState = 3;
    Game::SavedCpuFlag = 2;
    EXPECT_EQ(input.SharedInputState(), 3);
    EXPECT_EQ(link.InputState(), 3);
    ASSERT_TRUE(input.SharedInputOverride(owner, com));
    EXPECT_EQ(owner, -1) << "the current player";
    EXPECT_EQ(com, 2u);
    // Both are put back, so the board entered later in this test does not start from shared input.
    Game::InputState = 0;
    Game::SavedCpuFlag = 0;

    // Also decides what the turn icon's host reports as the acting player below.
    link.SetCurrentPlayer(1);
    EXPECT_EQ(GameWork::World().currentPlayer, 1);
    EXPECT_EQ(link.CurrentPlayer(), 1);
    link.SetDepartureMark(1, 1);
    EXPECT_EQ(GameWork::GetPlayerParam(1).memberState, 1);

    // The turn icon sees the record's players.
    auto& icon = QX2D::NetIcon::GetHost();
    ASSERT_NE(dynamic_cast<NetIconHost*>(&icon), nullptr);
    const auto players = icon.GetPlayers();
    ASSERT_EQ(players.size(), 2u);
    EXPECT_FALSE(players[0].com);
    EXPECT_EQ(players[0].padSlot, 4);
    EXPECT_EQ(players[0].icon, 3);
    EXPECT_TRUE(players[1].com);
    EXPECT_EQ(players[1].icon, 5);
    EXPECT_EQ(icon.GetActingPlayer(), 1);

    EXPECT_FALSE(link.InBoardGame());
    auto scene = BoardScene::Idle();
    ASSERT_NE(Enter(scene), nullptr);
    EXPECT_TRUE(link.InBoardGame());
    link.SetBarrierActive(true);
    EXPECT_EQ(Game::BarrierActive, 1);
    link.SetBarrierActive(false);
    // The mask holds one bit for each player: player 1 is 1 << 1, which is 2.
    link.MarkOperator(1);
    EXPECT_EQ(QX2D::NetIcon::TurnMask, 2u);
    QX2D::NetIcon::ClearTurnMarks();

    // The frame end draws the field block's slot once a frame, however many passes the frame runs.
    int draws = 0;
    // Two frames run with this counter in place, the first of them with three passes. Counting by
    // pass would give at least 4, so 2 shows one call a frame.
    Game::FieldFrameEnd = [&draws] { ++draws; };
    Game::GameFlags = 0x1;
    Hold({{4, 0x200}});
    EXPECT_EQ(PassesOfNextFrame(*scene), 3);
    GameHarness::Frame();
    // The function refers to the local counter, so it must be gone from the slot before the test
    // returns.
    Game::FieldFrameEnd = nullptr;
    EXPECT_EQ(draws, 2);
}

// SelectActingPad points the one process-wide gamepad at the fighter whose turn it is. The pad
// comes from whoever controls the fighter, and the computer mark is set for computer players,
// automatic players and enemies that nobody controls.
TEST_F(BoardModeTest, TheActingPadFollowsTheActingFighter) {
    struct Case {
        const char* name;
        // Numbers 0 to 3 are the record's players. The enemies come after them, so fighter 10 is
        // GetEnemy(6), as 4 + 6 = 10.
        int fighter;
        std::function<void()> setUp;
        int pad;
        bool computer;
    };
    // Pad 5 stands in wherever there is no pad to read. An automatic player keeps its own pad, 0,
    // but counts as a computer. For a controlled fighter status[29] names the controller: with 2,
    // player 0 is read from player 2's pad 0, and with 0 the enemy is read from player 0's pad 4.
    const std::vector<Case> cases{
        {"a human with a pad", 0, [] {}, 4, false},
        {"a computer player without a pad", 1, [] {}, 5, true},
        {"an automatic player", 2, [] { GameWork::GetPlayerParam(2).p.status[28] = 1; }, 0, true},
        {"a human without a pad", 3, [] {}, 5, false},
        {"a player under another's control", 0, [] { GameWork::GetPlayerParam(0).p.status[29] = 2; }, 0,
         false},
        {"an enemy fighter", 10, [] {}, 5, true},
        {"an enemy under a player's control", 10, [] { GameWork::GetEnemy(6).p.status[29] = 0; }, 4, false},
    };
    for (const Case& c : cases) {
        // The record must be in use before setUp runs, because setUp writes to the players and
        // enemies in use.
        UseRecord(BoardRecord().Human(4).Computer().Human(0).Human(-1).CurrentPlayer(c.fighter));
        c.setUp();
        // No case expects pad 3, so a selection that changed nothing would fail.
        GamepadInstance().SetTarget(3, false);
        Gamepad& pad = Game::SelectActingPad();
        // The result is the shared gamepad itself with a new target, not a separate object for
        // each pad.
        EXPECT_EQ(&pad, &GamepadInstance());
        EXPECT_EQ(pad.GetTargetPad(), c.pad) << c.name;
        EXPECT_EQ(pad.IsTargetComputer(), c.computer) << c.name;
    }
    GamepadInstance().SetTarget(0, false);
}

// Checks the block as the start-up left it, then releases and preloads it again with recorders in
// place of the other parts' steps, to see the order of the steps and that repeated calls do no
// harm.
TEST_F(BoardModeTest, TheStartUpLoaderFillsTheFieldBlockOnce) {
    // The loader fills the block, so nothing may be read from it before the loader is done.
    ASSERT_TRUE(TestSupport::WaitForLoader());
    Game::FieldResources& block = Game::GetFieldResources();
    // Every number that the road sprites' users show has a sequence that ends.
    const std::vector<std::vector<std::uint32_t>> sequences{
        {0, 1, 2},
        {0, 1, 2, 3, 4, 5, 6, 7},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
        {0, 1, 2},
        {0, 1, 2},
        {0, 1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15},
        {0, 1, 2, 3, 4, 5, 6, 7},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}};
    // The table above is read with the sprite's index, so it needs a row for each road sprite, in
    // the order of the block.
    for (std::size_t i = 0; i < block.roadSprites.size(); ++i) {
        ASSERT_NE(block.roadSprites[i], nullptr) << "road sprite " << i;
        for (std::uint32_t s : sequences[i]) {
            const auto& frames = block.roadSprites[i]->FindSequence(s);
            // The loop over the frames would pass without a word on an empty sequence, so
            // emptiness is checked first.
            EXPECT_FALSE(frames.empty()) << "road sprite " << i << " sequence " << s;
            for (const auto& frame : frames)
                EXPECT_GT(frame.time, 0u) << "road sprite " << i << " sequence " << s;
        }
    }
    EXPECT_EQ(block.roadSprites[4]->texture->mapTexture, 1) << "the darkness draws as a map texture";
    for (std::size_t i = 0; i < block.models.size(); ++i) {
        ASSERT_NE(block.models[i], nullptr) << "field model " << i;
        EXPECT_FALSE(block.models[i]->objects.empty());
    }
    EXPECT_NE(Game::BattleMarkTxd, nullptr);

    // The release and a new preload take every step of the other parts, in their order.
    std::vector<std::string> steps;
    using Step = Game::Maker<void()>;
    // Makes a step that only notes its name. The name is captured as a pointer, which is fine for
    // the string literals passed below, since they live as long as the program.
    const auto record = [&steps](const char* name) { return [&steps, name] { steps.push_back(name); }; };
    // While these scopes live, the recorders run in place of the real steps. The windows, effects
    // and atlas are therefore neither loaded nor released by the calls below.
    Step::Scope s1(Game::FieldSteps::loadStatusWindow, record("status"));
    Step::Scope s2(Game::FieldSteps::loadWeekWindow, record("week"));
    Step::Scope s3(Game::FieldSteps::loadBoxWindow, record("box"));
    Step::Scope s4(Game::FieldSteps::loadRouletteEffects, record("roulette"));
    Step::Scope s5(Game::FieldSteps::loadAtlas, record("atlas"));
    Step::Scope r0(Game::FieldSteps::releaseBattleInPieces, record("-pieces"));
    Step::Scope r1(Game::FieldSteps::releaseStatusWindow, record("-status"));
    Step::Scope r2(Game::FieldSteps::releaseWeekWindow, record("-week"));
    Step::Scope r3(Game::FieldSteps::releaseBoxWindow, record("-box"));
    Step::Scope r4(Game::FieldSteps::releaseRouletteEffects, record("-roulette"));
    Step::Scope r5(Game::FieldSteps::releaseAtlas, record("-atlas"));
    // Plain pointers, kept only to compare addresses with the block's models; they own nothing.
    std::vector<const QX3D::ModelData*> halves;
    Game::Maker<void(const Game::FieldSteps::ModelPtr&, const Game::FieldSteps::ModelPtr&)>::Scope pieces(
        Game::FieldSteps::buildBattleInPieces,
        [&](const Game::FieldSteps::ModelPtr& left, const Game::FieldSteps::ModelPtr& right) {
            steps.push_back("pieces");
            halves = {left.get(), right.get()};
        });
    // The first release empties a full block and the second meets an empty one. Both must run all
    // six release steps, which gives the two equal rows at the head of the expected list.
    Game::ReleaseFieldResources();
    EXPECT_EQ(block.roadSprites[0], nullptr);
    EXPECT_EQ(Game::BattleMarkTxd, nullptr);
    Game::ReleaseFieldResources();
    Game::PreloadFieldResources();
    // Kept from the first preload; finding the same pointer after the second shows that the sprite
    // was not replaced.
    const auto first = block.roadSprites[0];
    Game::PreloadFieldResources();
    EXPECT_EQ(block.roadSprites[0], first) << "a second preload loads nothing";
    // Every release releases every part, loaded by the preload or not (the windows load their own
    // dictionaries when they are made); a second preload loads nothing.
    EXPECT_EQ(steps, (std::vector<std::string>{"-pieces", "-status", "-week", "-box", "-roulette", "-atlas",
                                               "-pieces", "-status", "-week", "-box", "-roulette", "-atlas",
                                               "pieces", "status", "week", "box", "roulette", "atlas"}));
    // The two halves are built from models 0 and 1, left before right, so the order of the models
    // in the block matters.
    EXPECT_EQ(halves, (std::vector<const QX3D::ModelData*>{block.models[0].get(), block.models[1].get()}));
    EXPECT_NE(Game::BattleMarkTxd, nullptr);
}

// Plays the same game twice with different seeds for std::rand. Any board code that took a number
// from it could make the runs drift apart, in the game's own generator or in the record's digest.
TEST_F(BoardModeTest, TheSeedOfTheCRuntimesRandLeavesTheGameUnchanged) {
    const auto run = [this](unsigned seed) {
        // Both runs start from the same record with seed 777, so the argument of std::srand is the
        // only input that differs.
        UseRecord(BoardRecord().Human(4).Computer().Seed(777));
        std::srand(seed);
        auto scene = BoardScene::Make([](BoardScene& s, const QXFramework::Behaviour::Ptr&) {
            // A scene that starts board coroutines, boxes and the world map over and over.
            switch (s.Passes() % 4) {
            case 0:
                s.BattleIn(0);
                break;
            case 1:
                s.BoxItem();
                break;
            case 2:
                s.Atlas();
                break;
            default:
                s.StartRoulette(1, 0);
                break;
            }
            return true;
        });
        EXPECT_NE(Enter(scene), nullptr);
        // Fast-forward packs more play into the frames: at three passes each, 60 frames make 180
        // passes, or 45 rounds of the four branches.
        Game::GameFlags |= 0x1;
        Hold({{4, 0x200}});
        for (int i = 0; i < 60; ++i)
            GameHarness::Frame();
        GameHarness::beforeFrame = nullptr;
        // Generator and record are read while the board is still open, so nothing that leaving it
        // changes gets into the comparison.
        CRandom::State random{};
        CRandom::GetInstance()->GetState(random);
        const auto digest = GameWork::StateDigest(GameWork::CurrentState());
        LeaveBoard();
        return std::make_pair(std::vector<std::int32_t>{random.state, random.counter}, digest);
    };
    const auto first = run(1);
    const auto second = run(0xC0FFEE);
    // The generator is compared by both its state and its counter, and the rest of the game by the
    // digest, so the two checks tell which side drifted.
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
}

} // namespace BoardModeTestLocal

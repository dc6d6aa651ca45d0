// The coroutine starters of the board behaviour, run from a board scene in the board mode.
#include "game/BoardModeFixture.h"

#include "foundation/records/WorldRecord.h"
#include "framework/script/ScriptHost.h"
#include "game/atlas/Atlas.h"
#include "game/board/BoxWindowCoBoxItem.h"
#include "game/board/BoxWindowCoBoxMagic.h"
#include "game/board/BoxWindowCoBoxMoney.h"
#include "game/board/BoxWindowCoBoxRed.h"
#include "game/board/BoxWindowCoBoxSpecial.h"
#include "game/board/BoxWindowCoGirlsGetItem.h"
#include "game/board/BoxWindowCoGirlsGetMagic.h"
#include "game/checks/CoCheckTrap.h"
#include "game/checks/CoDevilDeath.h"
#include "game/checks/CoPlChkDeath.h"
#include "game/checks/CoPlChkPrize.h"
#include "game/cursor/CoCursorMove.h"
#include "game/fight/CoBattleIn.h"
#include "game/pieces/CoPlFadeIn.h"
#include "game/pieces/CoPlayerDamage.h"
#include "game/roulette/CoRoulette.h"
#include "game/script/CoMakers.h"
#include "game/script/CoReadOverlay.h"
#include "game/sprites/CoDispDamage.h"
#include "game/sprites/CoEntryStatusObject.h"
#include "game/story/BossInEndsAtOnce.h"
#include "game/story/CoBossIn.h"
#include "game/story/CoHellAnm.h"
#include "game/walk/CoPlMvOne.h"
#include "support/InstantFileIO.h"

#include <string>
#include <typeindex>
#include <vector>

namespace BoardStartersTestLocal {

using QXFramework::Behaviour;
using TestSupport::BoardRecord;
using TestSupport::BoardScene;

Game::Maker<std::shared_ptr<Game::CoBossIn>(int)>::Scope BossInWithoutItsScene() {
    return Game::Maker<std::shared_ptr<Game::CoBossIn>(int)>::Scope(Game::Makers::bossIn, [](int entrance) {
        return std::shared_ptr<Game::CoBossIn>(Game::GameBehaviour::MakeCo<BossInEndsAtOnce>(entrance));
    });
}

// Null means that the top coroutine is of another type, so a null check on the result also proves
// which kind a starter pushed.
template <class C> std::shared_ptr<C> TopAs(BoardScene& scene) {
    return std::dynamic_pointer_cast<C>(scene.GetCoroutines().Top());
}

// Runs the steps as a board scene until the last one has run and what it started has ended.
// A box sequence of its kind that ends in its first step.
template <class Sequence> struct EndsAtOnce : Sequence {
    using Sequence::Sequence;
    // The base class constructor has run as usual, so the fields a starter filled in can still be
    // checked; just the work is skipped. The base depends on the template parameter, so m_resume
    // has to be reached through this.
    bool operator()(QXFramework::Behaviour::Ptr) override {
        this->m_resume = QXFramework::Behaviour::Co::kFinished;
        return false;
    }
};

// The special box and the girls' presents end at once: these tests are about the starters' forms
// (the box tests run the real ones).
struct QuietBoxes {
    template <class Box> using Maker = Game::Maker<std::shared_ptr<Box>(GameWork::Param*)>;
    // The parameter is passed on to the real constructor, which lets the BoxSpecial row check the
    // fighter pointer although the box itself does nothing.
    template <class Box> static std::function<std::shared_ptr<Box>(GameWork::Param*)> Quiet() {
        return [](GameWork::Param* p) -> std::shared_ptr<Box> { return std::make_shared<EndsAtOnce<Box>>(p); };
    }
    // The three replacements are members, so they start with the object and end with it. A test
    // needs one named QuietBoxes that lives until its scene is done.
    Maker<Game::BoxWindow::CoBoxSpecial>::Scope special{Game::Makers::boxSpecial,
                                                       Quiet<Game::BoxWindow::CoBoxSpecial>()};
    Maker<Game::BoxWindow::CoGirlsGetItem>::Scope item{Game::Makers::girlsGetItem,
                                                      Quiet<Game::BoxWindow::CoGirlsGetItem>()};
    Maker<Game::BoxWindow::CoGirlsGetMagic>::Scope magic{Game::Makers::girlsGetMagic,
                                                        Quiet<Game::BoxWindow::CoGirlsGetMagic>()};
};

// The frame budget covers the whole list of steps, not each one. An ASSERT that fails here leaves
// this helper but not the test that called it, so the caller's own checks still run afterwards.
void RunSteps(std::vector<BoardScene::Step> steps, int budget = 200) {
    auto scene = BoardScene::Steps(std::move(steps));
    ASSERT_NE(TestSupport::EnterBoard(scene), nullptr);
    TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, budget, "the scene's steps");
}

// A table of rows, one for each starter, becomes the steps of a single scene. The three helpers
// below build the rows for the three forms a starter can have, and each measures the stack depth
// afresh inside its own step, so a row does not depend on what ran before it.
TEST_F(BoardModeTest, EveryStarterStartsItsCoroutineInItsForm) {
    UseRecord(BoardRecord().Human(4).Computer());
    // The replacements have to be in place before the scene starts and stay until its last step
    // has ended, so they are locals of the test and not of a row.
    const auto bossIn = BossInWithoutItsScene();
    const auto saveScreen = TestSupport::InstantFileIOs();
    const QuietBoxes quietBoxes;
    // Hell's Door ends at once: its scene has tests of its own.
    const Game::Maker<std::shared_ptr<Game::CoHellAnm>(int)>::Scope quietHell(Game::Makers::hellAnm, [](int cause) {
        return std::shared_ptr<Game::CoHellAnm>(Game::GameBehaviour::MakeCo<EndsAtOnce<Game::CoHellAnm>>(cause));
    });
    // The player backs out of each roulette as soon as it spins.
    Hold({{4, 0x20}});
    struct Row {
        const char* name;
        std::function<void(BoardScene&)> check;
    };
    // Start form: pushed (true), with what it keeps; it ends in its first step on the next pass.
    const auto start = [](const char* name, auto starter, auto check) {
        // Starter and check are captured by value, because the row is run long after this helper
        // has returned.
        return Row{name, [name, starter, check](BoardScene& scene) {
                       const std::size_t depth = scene.GetCoroutines().Size();
                       // True means the coroutine was pushed and is still waiting for its first
                       // step. The check therefore sees the values it was built with, before a
                       // step could change them.
                       EXPECT_TRUE(starter(scene)) << name;
                       ASSERT_EQ(scene.GetCoroutines().Size(), depth + 1) << name;
                       check(scene);
                   }};
    };
    // Handle form: pushed and handed back.
    const auto handle = [](const char* name, auto starter) {
        return Row{name, [name, starter](BoardScene& scene) {
                       const std::size_t depth = scene.GetCoroutines().Size();
                       const auto co = starter(scene);
                       ASSERT_NE(co, nullptr) << name;
                       ASSERT_EQ(scene.GetCoroutines().Size(), depth + 1) << name;
                       // The handle has to be the very object on top of the stack, not a second
                       // one of the same kind.
                       EXPECT_EQ(scene.GetCoroutines().Top(), co) << name;
                   }};
    };
    // Call form: the first step ran at once; finished there, it is gone again (false).
    const auto call = [](const char* name, auto starter) {
        return Row{name, [name, starter](BoardScene& scene) {
                       const std::size_t depth = scene.GetCoroutines().Size();
                       // False says that nothing was left running. The depth on the next line
                       // confirms it: the coroutine was pushed, ran its first step and was taken
                       // off again, all within the call.
                       EXPECT_FALSE(starter(scene)) << name;
                       EXPECT_EQ(scene.GetCoroutines().Size(), depth) << name;
                   }};
    };
    const std::vector<Row> rows{
        start(
            "PlChkDeath", [](BoardScene& s) { return s.PlChkDeath(2, 7); },
            [](BoardScene& s) {
                auto co = TopAs<Game::CoPlChkDeath>(s);
                ASSERT_NE(co, nullptr);
                // The arguments differ from each other here and in the rows below wherever a
                // starter takes several, so swapped ones would be noticed.
                EXPECT_EQ(co->target, 2);
                EXPECT_EQ(co->damageResult, 7);
            }),
        start(
            "PlChkPrize", [](BoardScene& s) { return s.PlChkPrize(1, 0, 300); },
            [](BoardScene& s) {
                auto co = TopAs<Game::CoPlChkPrize>(s);
                ASSERT_NE(co, nullptr);
                // The call gives just three arguments, 1, 0 and 300. The 0 for the message flags
                // and the 49 for the sound effect are what the starter fills in by itself.
                EXPECT_EQ(
                    std::vector<int>({co->winner, co->defeated, co->pay, co->messageFlags, co->soundEffect}),
                    std::vector<int>({1, 0, 300, 0, 49}));
            }),
        start(
            "DispDamage", [](BoardScene& s) { return s.DispDamage(42); },
            [](BoardScene& s) {
                auto co = TopAs<Game::CoDispDamage>(s);
                ASSERT_NE(co, nullptr);
                EXPECT_EQ(co->value, 42);
            }),
        start(
            "PlayerDamage", [](BoardScene& s) { return s.PlayerDamage(1, 2, 3); },
            [](BoardScene& s) {
                auto co = TopAs<Game::CoPlayerDamage>(s);
                ASSERT_NE(co, nullptr);
                EXPECT_EQ(std::vector<int>({co->target, co->attacker, co->mode}), std::vector<int>({1, 2, 3}));
            }),
        start(
            "PlFadeIn", [](BoardScene& s) { return s.PlFadeIn(1); },
            [](BoardScene& s) { EXPECT_EQ(TopAs<Game::CoPlFadeIn>(s)->mode, 1); }),
        start(
            "CursorMove", [](BoardScene& s) { return s.CursorMove(1, 2, 3, 4); },
            [](BoardScene& s) {
                auto co = TopAs<Game::CoCursorMove>(s);
                ASSERT_NE(co, nullptr);
                // The extra parentheses are needed: the preprocessor would otherwise split the
                // braced lists at their commas into further macro arguments.
                EXPECT_EQ((std::array<int, 4>{co->mode, co->a, co->b, co->c}), (std::array<int, 4>{1, 2, 3, 4}));
            }),
        start(
            "FileIO", [](BoardScene& s) { return s.FileIO(2); },
            [](BoardScene& s) { EXPECT_EQ(TopAs<Game::CoFileIO>(s)->mode, 2); }),
        start(
            "BattleIn", [](BoardScene& s) { return s.BattleIn(2); },
            [](BoardScene& s) { EXPECT_EQ(TopAs<Game::CoBattleIn>(s)->mode, 2); }),
        start(
            "HellAnm", [](BoardScene& s) { return s.HellAnm(5); },
            [](BoardScene& s) { EXPECT_EQ(TopAs<Game::CoHellAnm>(s)->Cause(), 5); }),
        start(
            "BossIn", [](BoardScene& s) { return s.BossIn(1); },
            [](BoardScene& s) { EXPECT_EQ(TopAs<Game::CoBossIn>(s)->entrance, 1); }),
        start(
            "StartRoulette", [](BoardScene& s) { return s.StartRoulette(3, 1); },
            [](BoardScene& s) {
                auto co = TopAs<Game::CoRoulette>(s);
                ASSERT_NE(co, nullptr);
                EXPECT_EQ(co->wheels, 3);
                EXPECT_EQ(co->style, 1);
            }),
        start(
            "BoxSpecial", [](BoardScene& s) { return s.BoxSpecial(); },
            [](BoardScene& s) {
                auto co = TopAs<Game::BoxWindow::CoBoxSpecial>(s);
                ASSERT_NE(co, nullptr);
                // The pointer has to lead to the live record of player 0, not to a copy, so the
                // addresses are compared.
                EXPECT_EQ(co->fighter, &GameWork::GetPlayerParam(0).p) << "the current fighter's";
            }),
        handle("PlFadeInHandle", [](BoardScene& s) { return s.PlFadeInHandle(0); }),
        handle("CursorMoveHandle", [](BoardScene& s) { return s.CursorMoveHandle(0, 0, 0, 0); }),
        handle("FileIOHandle", [](BoardScene& s) { return s.FileIOHandle(0); }),
        handle("BattleInHandle", [](BoardScene& s) { return s.BattleInHandle(2); }),
        handle("StartRouletteHandle", [](BoardScene& s) { return s.StartRouletteHandle(1, 0); }),
        handle("CheckTrapHandle", [](BoardScene& s) { return s.CheckTrapHandle(); }),
        handle("GirlsGetItem", [](BoardScene& s) { return s.GirlsGetItem(); }),
        handle("GirlsGetMagic", [](BoardScene& s) { return s.GirlsGetMagic(); }),
        call("EntryStatusObject", [](BoardScene& s) { return s.EntryStatusObject(1); }),
        call("ReadOverlay", [](BoardScene& s) { return s.ReadOverlay(0); }),
        call("PlMvOne", [](BoardScene& s) { return s.PlMvOne(0, 1, 0); }),
    };
    std::vector<BoardScene::Step> steps;
    // The rows run in table order, one step each, and share the default budget of 200 frames.
    for (const Row& row : rows)
        steps.push_back(row.check);
    RunSteps(steps);
}

// The shop overlay (2) fades the board out and waits for the fade; from black it has nothing to
// wait for, and every other overlay ends at once (the row above).
TEST_F(BoardModeTest, TheShopOverlayFadesTheBoardOutAndEndsWithTheFade) {
    UseRecord(BoardRecord().Human(4));
    // Both flags start with the opposite of what is expected, so a step that did not run shows up
    // as a failure.
    bool waited = false, waitedAgain = true;
    std::uint32_t colour = 0;
    std::size_t depth = 0;
    // The board is faded in first, since the overlay would have nothing to wait for on a black
    // screen. The second step starts the fade-out, and the third runs after it has ended, so it
    // can try the same overlay again from black.
    RunSteps({[](BoardScene& s) { s.FadeIn(1); },
              [&](BoardScene& s) { waited = s.ReadOverlay(2); },
              [&](BoardScene& s) {
                  colour = QXFramework::GetScriptHost().GetFadeColor();
                  depth = s.GetCoroutines().Size();
                  waitedAgain = s.ReadOverlay(2);
                  EXPECT_EQ(s.GetCoroutines().Size(), depth) << "nothing left on the stack from black";
              }});
    EXPECT_TRUE(waited);
    EXPECT_EQ(colour, 0xFF000000u) << "faded out to black before the next step";
    EXPECT_FALSE(waitedAgain);
}

TEST_F(BoardModeTest, ACallStartedCoroutineThatRunsOnIsReportedAndAnUnownedBehaviourIsRefused) {
    UseRecord(BoardRecord().Human(4));
    struct Running : Game::CoEntryStatusObject {
        explicit Running(int player) : CoEntryStatusObject(player) {}
        // The count gives true at 1 and 2 and false at 3. The first of these passes happens inside
        // the starter's call, the other two when the scene runs its stack.
        bool operator()(Behaviour::Ptr) override { return ++steps < 3; }
        int steps = 0;
    };
    std::shared_ptr<Running> running;
    // The maker also stores the coroutine in a local, so its step count can still be read after
    // the scene has dropped it.
    Game::Maker<std::shared_ptr<Game::CoEntryStatusObject>(int)>::Scope maker(
        Game::Makers::entryStatusObject, [&running](int player) {
            running = std::make_shared<Running>(player);
            return running;
        });
    bool stillRunning = false;
    RunSteps({[&](BoardScene& s) { stillRunning = s.EntryStatusObject(3); }});
    EXPECT_TRUE(stillRunning);
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->player, 3);
    EXPECT_EQ(running->steps, 3) << "it ran on the scene's stack to its end";

    // This scene is a plain local that no shared pointer owns. The starter needs a shared pointer
    // to its behaviour, and asking for one here throws std::bad_weak_ptr.
    BoardScene unowned([](BoardScene&, const Behaviour::Ptr&) { return true; });
    EXPECT_THROW(unowned.EntryStatusObject(0), std::bad_weak_ptr);
}

TEST_F(BoardModeTest, PresentationsClearBit20AndWaitsSetItWhileTheyLive) {
    UseRecord(BoardRecord().Human(4));
    const auto bossIn = BossInWithoutItsScene();
    // The player backs out of the roulette as soon as it spins.
    Hold({{4, 0x20}});
    const auto bit20 = [] { return (Game::GameFlags & Game::Flag::kWaitingForInput) != 0; };
    // Both starting values are needed. With the bit clear beforehand, the battle and boss
    // entrances would look right without doing anything; with it set beforehand, the same goes for
    // the roulette.
    for (const bool before : {false, true}) {
        std::vector<bool> during;
        std::shared_ptr<Game::CoBattleIn> battle;
        // The argument of SetFlag20 is the reverse of the bit: true clears it. Passing the negated
        // value therefore leaves the bit equal to before.
        RunSteps({[&](BoardScene&) { Game::SetFlag20(!before); },
                  [&](BoardScene& s) {
                      battle = s.BattleInHandle(0);
                      during.push_back(bit20());
                  },
                  [&](BoardScene&) {
                      during.push_back(bit20()); // ended, but the handle keeps it
                      // The old value comes back when the coroutine is destroyed, not when it has
                      // finished running. The handle is the last owner, so the bit stays clear
                      // until this reset and is back right after it.
                      battle.reset();
                      during.push_back(bit20());
                  },
                  [&](BoardScene& s) {
                      s.BossIn(0);
                      during.push_back(bit20());
                  },
                  [&](BoardScene&) { during.push_back(bit20()); },
                  [&](BoardScene& s) {
                      s.StartRoulette(1, 0);
                      during.push_back(bit20());
                  },
                  [&](BoardScene&) { during.push_back(bit20()); }});
        // With before false the list reads 0, 0, 0, 0, 0, 1, 0, and with before true 0, 0, 1, 0,
        // 1, 1, 1. The first three entries belong to the battle entrance, the next two to the boss
        // and the last two to the roulette.
        EXPECT_EQ(during, (std::vector<bool>{false, false, before, false, before, true, before})) << before;
    }
}

TEST_F(BoardModeTest, TheBoardCursorKeepsFastForwardOffOnlyOffline) {
    for (const int online : {0, 1}) {
        UseRecord(BoardRecord().Human(4).Online(online));
        std::vector<std::pair<bool, std::size_t>> seen; // bit 0x40, depth of its stack
        // The flag and the depth are noted together, because the cursor has to change both and put
        // both back.
        const auto look = [&seen] {
            seen.emplace_back((Game::GameFlags & Game::Flag::kNoFastForward) != 0, Game::NoSkipDepth());
        };
        RunSteps({[&](BoardScene& s) {
                      // The handle is a local of this step, so it is gone when the step returns.
                      // The second step then sees the state after the cursor's end, with nothing
                      // in the test keeping it alive.
                      auto cursor = s.CursorMoveHandle(0, 0, 0, 0);
                      look();
                      EXPECT_EQ(cursor->NoSkipStackDepth(), online ? 0u : 1u);
                  },
                  [&](BoardScene&) { look(); }});
        const std::vector<std::pair<bool, std::size_t>> offline{{true, 1}, {false, 0}};
        const std::vector<std::pair<bool, std::size_t>> untouched{{false, 0}, {false, 0}};
        // Offline the cursor adds one level and sets the bit, then takes both back. Online neither
        // may change, which is why both entries are the same there.
        EXPECT_EQ(seen, online ? untouched : offline) << "online " << online;
        LeaveBoard();
    }
}

TEST_F(BoardModeTest, TheDevilsDeathStartsOnlyForADeadDevil) {
    UseRecord(BoardRecord().Human(4).Human(0).Human(1));
    // Player 0 has both the flag 0x4 and status 0, player 1 just the flag and player 2 just the
    // status. One of the two alone must not be enough.
    GameWork::GetPlayerParam(0).flg = 0x4;
    GameWork::GetPlayerParam(0).p.status[0] = 1;
    GameWork::GetPlayerParam(1).flg = 0x4;
    GameWork::GetPlayerParam(2).p.status[0] = 1;
    std::vector<bool> started;
    std::shared_ptr<Game::CoDevilDeath> devil;
    RunSteps({[&](BoardScene& s) {
        // Player 5 is not among the three in the record and has to be refused as well. Player 0
        // comes last, so its coroutine is the one on top of the stack when the test looks for it.
        for (int player : {1, 2, 5, 0})
            started.push_back(s.DevilDeath(player));
        devil = TopAs<Game::CoDevilDeath>(s);
    }});
    EXPECT_EQ(started, (std::vector<bool>{false, false, false, true}));
    ASSERT_NE(devil, nullptr);
    EXPECT_EQ(devil->player, 0);
}

TEST_F(BoardModeTest, ABoxActionWaitsUntilTheBoxWindowHasFinished) {
    UseRecord(BoardRecord().Human(4));
    // A box sequence that leaves the window showing when it ends.
    std::string made;
    struct Showing : Game::BoxWindow::CoBoxItem {
        using CoBoxItem::CoBoxItem;
        // It finishes in its first step but leaves the window active, so what still holds up the
        // action afterwards can just be the window.
        bool operator()(Behaviour::Ptr) override {
            window->SetActive(true);
            m_resume = kFinished;
            return false;
        }
    };
    using BoxMaker = Game::Maker<std::shared_ptr<Game::BoxWindow::CoBoxItem>(Game::BoxWindow*)>;
    BoxMaker::Scope item(Game::Makers::boxItem, [&made](Game::BoxWindow* w) {
        made = "item";
        return std::make_shared<Showing>(w);
    });
    std::size_t hooks = 0;
    // The first step notes how many draw hooks there are before the box starts; later counts are
    // compared with that number, not with a fixed one.
    auto scene =
        BoardScene::Steps({[&hooks](BoardScene& s) { hooks = s.GetMain()->GetMidDrawHooks().Size(); },
                           [](BoardScene& s) { s.BoxItem(); }});
    // RunSteps would run on to the end. This test has to stop halfway, look at the waiting action
    // and close the window itself, so it enters the board and counts the frames on its own.
    Game::GameMain* mode = TestSupport::EnterBoard(scene);
    ASSERT_NE(mode, nullptr);
    QXFramework::Main& main = mode->GetMain();
    for (int i = 0; i < 5; ++i)
        GameHarness::Frame();
    EXPECT_EQ(made, "item");
    EXPECT_TRUE(scene->boxWindow.IsActive());
    EXPECT_FALSE(scene->Finished()) << "the action waits for the window";
    EXPECT_EQ(scene->GetCoroutines().Size(), 2u);
    EXPECT_EQ(main.GetMidDrawHooks().Size(), hooks + 1) << "the box window is drawn meanwhile";
    // Closing the window is the single change made here, and the action has to end within five
    // frames of it.
    scene->boxWindow.SetActive(false);
    TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 5, "the box action's end");
    EXPECT_EQ(main.GetMidDrawHooks().Size(), hooks) << "the draw hook is gone";
}

TEST_F(BoardModeTest, EachBoxActionRunsItsOwnSequenceAndTheSpecialBoxNoHook) {
    UseRecord(BoardRecord().Human(4));
    std::vector<std::string> made;
    using ItemMaker = Game::Maker<std::shared_ptr<Game::BoxWindow::CoBoxItem>(Game::BoxWindow*)>;
    using MagicMaker = Game::Maker<std::shared_ptr<Game::BoxWindow::CoBoxMagic>(Game::BoxWindow*)>;
    using RedMaker = Game::Maker<std::shared_ptr<Game::BoxWindow::CoBoxRed>(Game::BoxWindow*)>;
    using MoneyMaker = Game::Maker<std::shared_ptr<Game::BoxWindow::CoBoxMoney>(Game::BoxWindow*)>;
    // Each sequence of its kind, ending at once: what a box does is the box tests' business.
    ItemMaker::Scope item(Game::Makers::boxItem, [&](Game::BoxWindow* w) {
        made.push_back("item");
        return std::make_shared<EndsAtOnce<Game::BoxWindow::CoBoxItem>>(w);
    });
    MagicMaker::Scope magic(Game::Makers::boxMagic, [&](Game::BoxWindow* w) {
        made.push_back("magic");
        return std::make_shared<EndsAtOnce<Game::BoxWindow::CoBoxMagic>>(w);
    });
    RedMaker::Scope red(Game::Makers::boxRed, [&](Game::BoxWindow* w) {
        made.push_back("red");
        return std::make_shared<EndsAtOnce<Game::BoxWindow::CoBoxRed>>(w);
    });
    MoneyMaker::Scope money(Game::Makers::boxMoney, [&](Game::BoxWindow* w) {
        made.push_back("money");
        return std::make_shared<EndsAtOnce<Game::BoxWindow::CoBoxMoney>>(w);
    });
    // The special box comes from a maker of its own that does not write to the list, so the list
    // is expected to hold four names and not five.
    const QuietBoxes quietBoxes;
    std::vector<std::size_t> hooks;
    // The steps call this three times: before the first box, after the four ordinary boxes and
    // right after the special box was started.
    const auto countHooks = [&hooks](BoardScene& s) {
        hooks.push_back(s.GetMain()->GetMidDrawHooks().Size());
    };
    RunSteps({countHooks, [](BoardScene& s) { s.BoxItem(); }, [](BoardScene& s) { s.BoxMagic(); },
              [](BoardScene& s) { s.BoxRed(); }, [](BoardScene& s) { s.BoxMoney(); }, countHooks,
              [&](BoardScene& s) {
                  s.BoxSpecial();
                  // Counted in the same step, while the special box is still on the stack. A hook
                  // added by its starter would show here and could not have been taken off yet.
                  countHooks(s);
              }});
    EXPECT_EQ(made, (std::vector<std::string>{"item", "magic", "red", "money"}));
    ASSERT_EQ(hooks.size(), 3u);
    EXPECT_EQ(hooks[1], hooks[0]);
    EXPECT_EQ(hooks[2], hooks[0]);
}

TEST_F(BoardModeTest, TheWorldMapRunsAsABehaviourOfTheSameMainUntilItsScriptEnds) {
    UseRecord(BoardRecord().Human(4));
    struct Map : Game::Atlas {
        // The count gives true three times and false at 4, so the map lasts four passes. That
        // leaves time to look at it after two frames while it is still running.
        bool operator()(Behaviour::Ptr) override { return ++passes < 4; }
        int passes = 0;
    };
    std::shared_ptr<Map> map;
    Game::Maker<std::shared_ptr<Game::Atlas>()>::Scope atlas(Game::Makers::atlas, [&map] {
        // Made with Create because the map is a behaviour that Main lists next to the scene, not a
        // coroutine on the scene's stack. The local keeps it alive, so its passes can be read
        // after Main has let it go.
        map = Behaviour::Create<Map>();
        return map;
    });
    std::vector<std::size_t> behaviours;
    // The map leaves Main's list at the end of the pass in which its script ended.
    auto scene = BoardScene::Steps(
        {[](BoardScene& s) { s.Atlas(); }, [](BoardScene&) {},
         [&behaviours](BoardScene& s) { behaviours.push_back(s.GetMain()->GetBehaviours().size()); }});
    Game::GameMain* mode = TestSupport::EnterBoard(scene);
    ASSERT_NE(mode, nullptr);
    GameHarness::Frame();
    GameHarness::Frame();
    ASSERT_NE(map, nullptr);
    const auto& list = mode->GetMain().GetBehaviours();
    // The two are the scene and the map, both run by the same Main.
    EXPECT_EQ(list.size(), 2u);
    EXPECT_NE(std::find(list.begin(), list.end(), map), list.end());
    EXPECT_EQ(map->GetMain(), &mode->GetMain());
    TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 20, "the world map's end");
    EXPECT_EQ(map->passes, 4);
    // Just the scene is left in the list once the map's script has ended.
    EXPECT_EQ(behaviours, std::vector<std::size_t>{1});
}

} // namespace BoardStartersTestLocal

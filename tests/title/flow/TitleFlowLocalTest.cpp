// The setup's entry menus, the new game on this machine and the continue of a saved one, run on the
// setup behaviour through the real game loop with scripted pads.
#include "foundation/core/GameGlobals.h"
#include "foundation/core/Service.h"
#include "foundation/records/Est.h"
#include "foundation/records/Ttl.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/SaveDataService.h"
#include "foundation/text/GameText.h"
#include "framework/script/Main.h"
#include "game/fileio/CoFileIO.h"
#include "game/mode/GameFlags.h"
#include "game/mode/GameMain.h"
#include "game/pads/CoPadSelect.h"
#include "game/script/CoMakers.h"
#include "framework/display/S2DObject.h"
#include "support/BoardScene.h"
#include "support/GameRun.h"
#include "title/IdSource.h"
#include "title/flow/CmcSel.h"
#include "title/flow/ContinueStand.h"
#include "title/flow/IntSel.h"
#include "title/flow/SetupScreens.h"
#include "title/flow/StartStand.h"
#include "title/flow/StdSel.h"
#include "title/flow/NameEntryGives.h"
#include "title/flow/TitleFlowHost.h"
#include "title/screens/SplTrn.h"
#include "title/screens/SplSel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace TitleFlowLocalTestLocal {

namespace fs = std::filesystem;
using Title::TitleGo;
using TitleFlowTest::HostMode;
using TitleFlowTest::Pads;
namespace Screens = Title::SetupScreens;

constexpr std::uint32_t kUp = 0x1, kDown = 0x2, kDecide = 0x10, kCancel = 0x20;

// Fixed ids for the machine ids the flows make.
class FixedIds : public Title::IdSource {
public:
    bool Fill(std::span<std::uint8_t, 16> id) override {
        for (std::size_t i = 0; i < id.size(); ++i) id[i] = static_cast<std::uint8_t>(0xA0 + i + m_made);
        ++m_made;
        return true;
    }
    int m_made = 0;
};

std::vector<char> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The load screen as it ends: with a game chosen (result 1) or left without one (0).
class LoadScreenEnds : public Game::CoFileIO {
public:
    LoadScreenEnds(int mode, int result) : CoFileIO(mode), m_result(result) {}
    bool operator()(QXFramework::Behaviour::Ptr) override {
        Game::FileIOResult = m_result;
        m_resume = kFinished;
        return false;
    }

private:
    int m_result;
};

// A step that ends in its first pass, after doing what done does.
class EndsAtOnceStep : public QXFramework::Behaviour::Co {
public:
    explicit EndsAtOnceStep(std::function<void()> done) : m_done(std::move(done)) {}
    bool operator()(QXFramework::Behaviour::Ptr) override {
        if (m_done) m_done();
        m_resume = kFinished;
        return false;
    }

private:
    std::function<void()> m_done;
};

// The screens the new game runs around the stand-ins: a level selection and a player count that
// end at once with scripted results (one per visit, the last one repeated), and a play order and a
// controller screen that end at once, the people on the keyboard.
struct ScriptedScreens {
    std::vector<int> levels{1};
    std::vector<Screens::Composition> counts{Screens::Composition{0, 3, 1, 4, 1, 0}};
    std::optional<std::vector<int>> names;
    std::optional<std::vector<int>> orders;
    int levelVisits = 0, countVisits = 0, nameVisits = 0, orderVisits = 0;
    // The lit markers (step indicator) seen on each visit of a screen, in visit order.
    std::vector<int> litSteps;
    // The saved-player selection runs for real: a new player on the first place joins.
    TitleFlowTest::NameEntryGives nameEntry{"Ann"};

    template <class T> static T Pick(const std::vector<T>& list, int visit) {
        return list[static_cast<std::size_t>(std::min(visit, static_cast<int>(list.size()) - 1))];
    }
    static int LitMarkers(QXFramework::Behaviour& behaviour) {
        int lit = 0;
        for (int i = 0; i < 6; ++i) {
            auto marker = std::dynamic_pointer_cast<QXFramework::S2DObject>(behaviour.GetObject(415 - i));
            if (marker && marker->GetSequence() == 2) ++lit;
        }
        return lit;
    }

    Game::Maker<void(TitleGo&)>::Scope levelStart{Screens::startLevel, [this](TitleGo& go) {
                                                      litSteps.push_back(LitMarkers(go));
                                                      ++levelVisits;
                                                  }};
    Game::Maker<int()>::Scope levelResult{Screens::levelResult, [this] { return Pick(levels, levelVisits - 1); }};
    Game::Maker<void(TitleGo&)>::Scope countStart{Screens::startCount, [this](TitleGo& go) {
                                                      litSteps.push_back(LitMarkers(go));
                                                      ++countVisits;
                                                  }};
    Game::Maker<Screens::Composition()>::Scope countResult{Screens::countResult,
                                                           [this] { return Pick(counts, countVisits - 1); }};
    Game::Maker<int()>::Scope nameResult{Screens::splSelResult, [this] {
                                             ++nameVisits;
                                             return names ? Pick(*names, nameVisits - 1) : TitleGo::SplSel::s_result;
                                         }};
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(Screens::Flow&)>::Scope order{
        Screens::makeSplTrn, [](Screens::Flow&) -> std::shared_ptr<QXFramework::Behaviour::Co> {
            return std::make_shared<EndsAtOnceStep>([] { TitleGo::SplTrn::s_result = 0; });
        }};
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int)>::Scope pads{
        Game::CoPadSelect::maker,
        [](int) -> std::shared_ptr<QXFramework::Behaviour::Co> {
            // Every person claims the keyboard (slot 4), on which the scripted pads press.
            return std::make_shared<EndsAtOnceStep>([] {
                for (GameWork::Player& player : GameWork::PlayerVector())
                    if (player.m_param.com == 0) player.m_param.pad_slot = 4;
            });
        }};
    Game::Maker<int()>::Scope orderResult{Screens::splTrnResult, [this] {
                                              ++orderVisits;
                                              return orders ? Pick(*orders, orderVisits - 1)
                                                            : TitleGo::SplTrn::s_result;
                                          }};
};

class TitleFlowLocal : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame()); }
    static void TearDownTestSuite() { TestSupport::StopGame(); }

    void SetUp() override {
        // A save folder of the test's own under the process's one.
        m_folder = SaveData::Service::FullPath("") + "flow-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        fs::remove_all(m_folder);
        m_root.emplace(m_folder);
        host = TitleFlowTest::EnterHost();
        ASSERT_NE(host, nullptr);
        TitleGo::s_playMode = 0;
    }
    void TearDown() override {
        GameHarness::beforeFrame = nullptr;
        m_root.reset();
    }

    static fs::path TotalPath() { return SaveData::Service::FullPath(SaveData::Service::MakeFilePath("Total")); }

    // Pushes step on the setup behaviour and runs frames until it has ended. A whole new game takes
    // up to about 3000 frames: the play order's roulette, then per computer player its turn message,
    // 16 frames a cursor step and a key wait per bonus point, all of which vary with the draws.
    bool Run(const std::shared_ptr<QXFramework::Behaviour::Co>& step, Pads::Script script, int budget = 8000) {
        Pads pads(std::move(script));
        // The title runs its screens with every pad combined.
        GamepadInstance().SetInputMode(2);
        host->Go().GetCoroutines().Start(step);
        const bool ended = TestSupport::FrameWatchdog().RunUntil(
            [&] { return step->GetResumePoint() == QXFramework::Behaviour::Co::kFinished; }, budget,
            "the setup step to end");
        // The pads the flows watch are not connected in the test process: the lost-pad notice would
        // hold the game at its next frame.
        SetPadWatch(false);
        ClearPadLostFlags();
        return ended;
    }

    // Presses the buttons on every other frame (a new press each time).
    static Pads::Script Tap(std::uint32_t buttons) {
        return [buttons, frame = 0]() mutable { return (frame++ % 2) ? buttons : 0u; };
    }

    // Whether the totals save and load of the setup run in this build (they push their steps).
    bool SaveStepsBuilt() {
        auto probe = TitleGo::StartStand::Create();
        auto scratch = TitleGo::Create();
        scratch->GetCoroutines().Clear();
        probe->TotalLoad(scratch);
        return scratch->GetCoroutines().Size() > 0;
    }

    int Markers() {
        int found = 0;
        for (int id = 410; id <= 415; ++id)
            if (host->Go().GetObject(id)) ++found;
        return found;
    }

    HostMode* host = nullptr;
    std::string m_folder;
    std::optional<SaveData::Service::RootScope> m_root;
};

// ---- The entry menus ----

struct MenuCase {
    const char* name;
    std::vector<std::uint32_t> moves;  // one per frame, after the prompt
    std::uint32_t leave;               // decide or cancel
    int expected[3];                   // by menu: IntSel, StdSel, CmcSel
};

TEST_F(TitleFlowLocal, EntryMenusReportTheEntryUnderTheCursorOrMinusOneOnCancel) {
    const MenuCase cases[] = {
        {"decide at once", {}, kDecide, {0, 0, 0}},
        {"up from the first wraps to the last", {kUp}, kDecide, {1, 1, 2}},
        {"down past the last wraps to the first", {kDown, kDown, kDown}, kDecide, {1, 1, 0}},
        {"down then cancel", {kDown}, kCancel, {-1, -1, -1}},
        {"a decide in the frame of a move is not acted on", {kDown | kDecide}, kDecide, {1, 1, 1}},
        {"nor a cancel", {kUp | kCancel}, kDecide, {1, 1, 2}},
    };
    for (const MenuCase& c : cases) {
        for (int menu = 0; menu < 3; ++menu) {
            SCOPED_TRACE(std::string(c.name) + ", menu " + std::to_string(menu));
            std::shared_ptr<Title::EntryMenu> made;
            int* result = nullptr;
            if (menu == 0) made = TitleGo::IntSel::Create(), result = &TitleGo::IntSel::s_result;
            if (menu == 1) made = TitleGo::StdSel::Create(), result = &TitleGo::StdSel::s_result;
            if (menu == 2) made = TitleGo::CmcSel::Create(), result = &TitleGo::CmcSel::s_result;
            ASSERT_EQ(*result, 0);
            // Through the prompt's key wait; then the moves, one a frame with a free frame between,
            // then the leaving button.
            std::size_t next = 0;
            int gap = 0;
            bool left = false;
            ASSERT_TRUE(Run(made, [&, frame = 0]() mutable -> std::uint32_t {
                ++frame;
                if (!made->IsChoosing()) return left ? 0u : (frame % 2 ? kDecide : 0u);
                if (gap++ % 2) return 0u;
                if (next < c.moves.size()) return c.moves[next++];
                left = true;
                return c.leave;
            }));
            EXPECT_EQ(*result, c.expected[menu]);
            // Closed: windows shut, the draw hooks gone, every plate outside the visible area.
            for (int slot = 1; slot <= (menu == 2 ? 3 : 2); ++slot)
                EXPECT_FALSE(QXFramework::Behaviour::IsWindowOpen(slot));
            EXPECT_FALSE(QXFramework::Behaviour::DrawHook1.function);
            for (int i = 0; i < (menu == 2 ? 3 : 2); ++i) {
                const Title::EntryMenu::Mover& m = made->GetMover(i);
                EXPECT_EQ(m.steps, 0);
                auto* plate = dynamic_cast<QXFramework::Position*>(host->Go().GetObject(242 + i).get());
                ASSERT_NE(plate, nullptr);
                const bool gone = plate->GetX() <= -512 || plate->GetY() <= Title::EntryMenu::HomeY(i) - 240;
                EXPECT_TRUE(gone) << plate->GetX() << "," << plate->GetY();
            }
        }
    }
}

TEST_F(TitleFlowLocal, EntryMenuItemMotionEndsExactlyOnItsTargetAfterSixteenPasses) {
    auto menu = TitleGo::StdSel::Create();
    // The plates start 240 units above their homes and need 16 draw passes to arrive.
    ASSERT_TRUE(Run(menu, Tap(kCancel)));
    // Entries slid back up on cancel: their last point is the one above their home.
    auto* plate = dynamic_cast<QXFramework::Position*>(host->Go().GetObject(243).get());
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->GetY(), Title::EntryMenu::HomeY(1) - 240);
    EXPECT_EQ(plate->GetX(), 0);
}

// ---- Factories ----

TEST_F(TitleFlowLocal, FactoriesGiveTheirInitialStates) {
    TitleGo::IntSel::s_result = TitleGo::StdSel::s_result = TitleGo::CmcSel::s_result = 5;
    for (const std::shared_ptr<Title::EntryMenu>& menu :
         {std::shared_ptr<Title::EntryMenu>(TitleGo::IntSel::Create()),
          std::shared_ptr<Title::EntryMenu>(TitleGo::StdSel::Create()),
          std::shared_ptr<Title::EntryMenu>(TitleGo::CmcSel::Create())}) {
        EXPECT_EQ(menu->GetCursor(), 0);
        EXPECT_EQ(menu->GetTextStyle(), 14);
        EXPECT_EQ(menu->GetItemValue(), 1);
        EXPECT_EQ(menu->GetResumePoint(), 0);
    }
    EXPECT_EQ(TitleGo::IntSel::s_result, 0);
    EXPECT_EQ(TitleGo::StdSel::s_result, 0);
    EXPECT_EQ(TitleGo::CmcSel::s_result, 0);

    TitleGo::StartStand::s_result = TitleGo::ContinueStand::s_result = 7;
    auto flow = TitleGo::StartStand::Create();
    EXPECT_EQ(TitleGo::StartStand::s_result, -1);
    EXPECT_EQ(flow->GetStatusWord(), &TitleGo::StartStand::s_status);
    EXPECT_FALSE(flow->stepLabels[TitleGo::StartStand::kHeader]);
    SaveData::TOTAL reset;
    reset.Reset();
    EXPECT_TRUE(std::equal(std::begin(flow->total.nTId), std::end(flow->total.nTId), std::begin(reset.nTId)));
    auto continued = TitleGo::ContinueStand::Create();
    EXPECT_EQ(TitleGo::ContinueStand::s_result, -1);
    EXPECT_EQ(continued->GetStatusWord(), &TitleGo::ContinueStand::s_status);
    EXPECT_NE(continued->GetStatusWord(), flow->GetStatusWord());

    TitleGo::SplSel::s_result = TitleGo::SplTrn::s_result = 3;
    TitleGo::SplSel::Create(flow.get());
    TitleGo::SplTrn::Create(flow.get());
    EXPECT_EQ(TitleGo::SplSel::s_result, -1);
    EXPECT_EQ(TitleGo::SplTrn::s_result, -1);
}

// A text that records where it is drawn.
class RecordedText : public String::CStringChar {
public:
    explicit RecordedText(std::vector<std::array<float, 2>>& draws) : CStringChar("", 0, 0), m_draws(draws) {}
    void Draw(float x, float y, int, int, int, float, std::array<float, 2>) override { m_draws.push_back({x, y}); }

private:
    std::vector<std::array<float, 2>>& m_draws;
};

TEST_F(TitleFlowLocal, StepLabelsStandOneUnderTheOtherAndMoveLeftInEnglishAndOnlyMadeOnesAreDrawn) {
    const int language = CurrentLanguage;
    for (const auto& [lang, x] : {std::pair{0, 10.0f}, std::pair{1, 4.0f}, std::pair{2, 10.0f}, std::pair{3, 10.0f}}) {
        SCOPED_TRACE("language " + std::to_string(lang));
        CurrentLanguage = lang;
        // Three labels and the header: three lines and the header are drawn.
        auto flow = TitleGo::StartStand::Create();
        std::vector<std::array<float, 2>> draws;
        for (int k = 0; k < 3; ++k) flow->stepLabels[static_cast<std::size_t>(k)] = std::make_unique<RecordedText>(draws);
        flow->stepLabels[TitleGo::StartStand::kHeader] = std::make_unique<RecordedText>(draws);
        flow->DrawLabels(host->GetMain());
        const std::vector<std::array<float, 2>> expected{{x, 104.0f}, {x, 155.0f}, {x, 206.0f}, {376.0f, 30.0f}};
        EXPECT_EQ(draws, expected);
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(TitleGo::StartStand::LabelPosition(k), (std::array<float, 2>{x, 104.0f + 51.0f * static_cast<float>(k)}));
    }
    CurrentLanguage = language;
}

// ---- The new game ----

TEST_F(TitleFlowLocal, NewGameReachesTheBoardInModeZero) {
    ScriptedScreens screens;
    // As the setup does before the new-or-continue menu: three default players.
    GameWork::PlayerVector().assign(3, GameWork::Player());
    auto flow = TitleGo::StartStand::Create();
    ASSERT_TRUE(Run(flow, Tap(kDecide)));
    ASSERT_EQ(TitleGo::StartStand::s_result, 0);
    // The indicator: step 0 at the level, step 1 at the count.
    EXPECT_EQ(screens.litSteps, (std::vector<int>{1, 2}));
    // The seats: the human takes saved player 0 and the first character, the computers 16, 17, 18
    // other characters each.
    EXPECT_EQ(flow->entries[0].number, 0);
    for (int s = 1; s < 4; ++s) EXPECT_EQ(flow->entries[static_cast<std::size_t>(s)].number, 15 + s);
    const std::vector<GameWork::Player>& players = GameWork::PlayerVector();
    ASSERT_EQ(players.size(), 4u);
    EXPECT_EQ(players[0].m_param.p.type, 0u);
    std::vector<unsigned> characters;
    for (const GameWork::Player& player : players) characters.push_back(player.m_param.p.type);
    std::sort(characters.begin(), characters.end());
    EXPECT_EQ(std::adjacent_find(characters.begin(), characters.end()), characters.end());
    // As the title loop does with a new game: the board in mode 0 after a 16-frame fade.
    auto scene = TestSupport::BoardScene::Idle();
    Game::Maker<QXFramework::Behaviour::Ptr()>::Scope first(
        Game::GameMain::firstBehaviour, [scene]() -> QXFramework::Behaviour::Ptr { return scene; });
    ChangeModeToGameMain(0);
    int frames = 0;
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil(
        [&] {
            ++frames;
            return Game::GameMain::Current() != nullptr;
        },
        200, "the board mode"));
    EXPECT_EQ(Game::CurrentGameMode, 0);
    EXPECT_GE(frames, 16);
    EXPECT_LE(frames, 18);
}

TEST_F(TitleFlowLocal, CancellingAScreenStepsBackAndLeavesNoMarkersOnScreen) {
    struct Case {
        const char* name;
        std::vector<int> levels;
        std::vector<Screens::Composition> counts;
        std::vector<int> names, orders;
        int result;
        std::vector<int> lit;  // steps lit on each level and count visit
    };
    const Screens::Composition cancelled{-1, 0, 0, 0, 0, 0}, oneOfThree{0, 0, 1, 3, 1, 0};
    const Case cases[] = {
        {"level cancelled", {-1}, {oneOfThree}, {0}, {0}, -1, {1}},
        {"count cancelled, level again", {0, -1}, {cancelled}, {0}, {0}, -1, {1, 2, 1}},
        {"names back to count", {0}, {oneOfThree}, {-1, 0}, {0}, 0, {1, 2, 2}},
        {"order back to names", {0}, {oneOfThree}, {0}, {-1, 0}, 0, {1, 2}},
        {"names could not save", {0}, {oneOfThree}, {1}, {0}, 1, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedScreens screens;
        screens.levels = c.levels;
        screens.counts = c.counts;
        screens.names = c.names;
        screens.orders = c.orders;
        auto flow = TitleGo::StartStand::Create();
        ASSERT_TRUE(Run(flow, Tap(kDecide)));
        EXPECT_EQ(TitleGo::StartStand::s_result, c.result);
        EXPECT_EQ(screens.litSteps, c.lit);
        EXPECT_EQ(Markers(), 0);
        EXPECT_EQ(host->GetMain().GetPostDrawHooks().Size(), 0u);
    }
}

TEST_F(TitleFlowLocal, NewGameWithADamagedTotalAsksBeforeRewritingAndKeepsABackup) {
    if (!SaveStepsBuilt()) GTEST_SKIP() << "the setup's totals save and load are not built in this branch";
    ScriptedScreens screens;
    const std::vector<char> damaged(4096, 'x');
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        fs::create_directories(TotalPath().parent_path());
        WriteBytes(TotalPath(), damaged);
        fs::remove(fs::path(TotalPath()).replace_filename("Total.bak"));
        auto flow = TitleGo::StartStand::Create();
        ASSERT_TRUE(Run(flow, Tap(yes ? kDecide : kCancel)));
        if (!yes) {
            EXPECT_EQ(TitleGo::StartStand::s_result, -1);
            EXPECT_EQ(ReadBytes(TotalPath()), damaged);
            EXPECT_FALSE(fs::exists(fs::path(TotalPath()).replace_filename("Total.bak")));
            EXPECT_EQ(Markers(), 0);
            EXPECT_EQ(host->GetMain().GetPostDrawHooks().Size(), 0u);
        } else {
            EXPECT_EQ(TitleGo::StartStand::s_result, 0);
            EXPECT_EQ(ReadBytes(fs::path(TotalPath()).replace_filename("Total.bak")), damaged);
            EXPECT_NE(ReadBytes(TotalPath()), damaged);
            EXPECT_EQ(flow->loadCount, 1);
        }
    }
}

TEST_F(TitleFlowLocal, ContinueMakesTotalWhenMissingAndStartsWhenTheLoadScreenChoseAGame) {
    if (!SaveStepsBuilt()) GTEST_SKIP() << "the setup's totals save and load are not built in this branch";
    FixedIds ids;
    Utility::Service<Title::IdSource>::Scope boundIds(ids);
    std::vector<int> loadModes, padModes;
    Game::Maker<std::shared_ptr<Game::CoFileIO>(int)>::Scope screen(
        Game::Makers::fileIO, [&](int mode) -> std::shared_ptr<Game::CoFileIO> {
            loadModes.push_back(mode);
            EXPECT_TRUE(SaveData::TotalExists()) << "Total is written before the load screen opens";
            return std::make_shared<LoadScreenEnds>(mode, 1);
        });
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int)>::Scope pads(
        Game::CoPadSelect::maker, [&](int mode) -> std::shared_ptr<QXFramework::Behaviour::Co> {
            padModes.push_back(mode);
            return std::make_shared<EndsAtOnceStep>(nullptr);
        });
    auto flow = TitleGo::ContinueStand::Create();
    ASSERT_TRUE(Run(flow, Tap(kDecide)));
    EXPECT_EQ(TitleGo::ContinueStand::s_result, TitleGo::ContinueStand::kStart);
    EXPECT_EQ(loadModes, std::vector<int>{1});
    EXPECT_EQ(padModes, std::vector<int>{0});
    EXPECT_EQ(flow->terminalId[0], 0xA0);
    EXPECT_EQ(GameWork::Ttl::GetInstance().Total().nTId[0], 0xA0);
}

} // namespace TitleFlowLocalTestLocal

// The status and animation waits of the board scripts in the running game: a board script on its
// own scheduler in a mode of the test, stepped by the real game loop, with the piece presentation
// recorded by stand-ins of the test and the status lines by the board's message maker.
#include "foundation/core/Service.h"
#include "foundation/records/GameState.h"
#include "foundation/records/GameStateScope.h"
#include "foundation/records/WorldRecord.h"
#include "screen/ModeManager.h"
#include "shell/GameMain.h"
#include "foundation/text/GameText.h"
#include "framework/FrameworkFakes.h"
#include "framework/object/Object.h"
#include "random/CRandom.h"
#include "framework/script/Main.h"
#include "game/script/GameBehaviour.h"
#include "game/script/CoMakers.h"
#include "game/sprites/CoEntryStatusObject.h"
#include "game/pieces/FighterPoses.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace StatusDisplayTestLocal {

using QXFramework::Behaviour;

class BoardScript : public Game::GameBehaviour {
public:
    using Body = std::function<bool(BoardScript&)>;
    explicit BoardScript(Body body) : m_body(std::move(body)) {}
    bool operator()(Behaviour::Ptr) override {
        ++passes;
        return m_body(*this);
    }
    int& Resume() { return m_resume; }
    int passes = 0;

private:
    Body m_body;
};

// A mode that runs one board script on its own scheduler.
class BoardScriptMode : public Mode {
public:
    explicit BoardScriptMode(BoardScript::Body body)
        : script(Behaviour::Create<BoardScript>(std::move(body))) {
        script->Start();
        main.AddBehaviour(script);
        serial = ++s_made;
    }
    void Update() override {
        main.Exec();
        main.Draw();
    }
    static inline int s_made = 0;
    int serial = 0;
    QXFramework::Main main;
    std::shared_ptr<BoardScript> script;
};

// Records the piece poses, status marks and lines; each takes a few passes.
class Presentation : public Game::FighterPoses {
public:
    std::vector<std::string> log;
    int passes = 2;

    bool PlayerObject(Behaviour& b, int player, int mode, int flag) override {
        log.push_back("piece " + std::to_string(player) + " " + std::to_string(mode) + " " +
                      std::to_string(flag));
        return b.GetCoroutines().Call(FwTest::MakeWaitCo(passes), b.shared_from_this());
    }
    // The status marks (made through the board's coroutine maker): recorded, then a few passes.
    class Marks : public Game::CoEntryStatusObject {
    public:
        Marks(int player, int passes) : CoEntryStatusObject(player), m_passes(passes) {}
        bool operator()(QXFramework::Behaviour::Ptr) override {
            if (m_resume++ < m_passes) return true;
            m_resume = kFinished;
            return false;
        }

    private:
        int m_passes;
    };
    std::shared_ptr<Game::CoEntryStatusObject> MakeMarks(int player) {
        log.push_back("marks " + std::to_string(player));
        return std::make_shared<Marks>(player, passes);
    }
    // The status line, made through the board's message maker: recorded, then a few passes.
    std::shared_ptr<Behaviour::Co> MakeLine(std::string_view text, int flags,
                                            const std::vector<QXFramework::String_Arg>& args, int layout) {
        std::string line = "line " + std::string(text) + " flags " + std::to_string(flags);
        for (const auto& a : args)
            line += " [" + a.value + "]";
        log.push_back(line + " layout " + std::to_string(layout));
        return FwTest::MakeWaitCo(passes);
    }
};

class Marker : public QXFramework::Object {
public:
    bool Draw() override { return true; }
};

class StatusDisplay : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame()); }
    static void TearDownTestSuite() { TestSupport::StopGame(); }

    StatusDisplay() {
        for (int i = 0; i < 4; ++i) {
            GameWork::PlayerParam& pp = state->players.emplace_back().m_param;
            pp.union_p = -1;
            pp.p.status[29] = -1;
            pp.p.name = "Player " + std::to_string(i);
        }
        state->world.enemies[6].m_param.p.name = "Slime";
        state->random = std::make_shared<CRandom>(0);
    }

    // Starts the script's mode and runs frames until its body has run once.
    BoardScriptMode* Run(BoardScript::Body body) {
        ModeManager& modes = ModeManager::GetInstance();
        modes.m_fadeInFrames = modes.m_fadeOutFrames = 0;
        const int before = BoardScriptMode::s_made;
        modes.Request([body] { return std::unique_ptr<Utility::Task<>>(new BoardScriptMode(body)); });
        for (int i = 0; i < 200; ++i) {
            GameHarness::Frame();
            if (auto* m = dynamic_cast<BoardScriptMode*>(modes.Current());
                m && m->serial > before && m->script->passes > 0)
                return m;
        }
        ADD_FAILURE() << "the board script did not start";
        return nullptr;
    }
    // The next CRandom::Rand() returns value.
    void NextRandIs(std::uint32_t value) { state->random->SetState({std::int32_t(2 * value), 8}); }
    int Draws() const {
        CRandom::State s{};
        state->random->GetState(s);
        return s.counter - 8;
    }
    // A script that calls start once and records how many passes later it is resumed.
    static BoardScript::Body CallAndWait(std::function<void(BoardScript&)> start,
                                         std::shared_ptr<int> waited) {
        auto startPass = std::make_shared<std::uint64_t>(0);
        return [start, waited, startPass](BoardScript& b) {
            if (b.Resume() == 0) {
                b.Resume() = 1;
                *startPass = b.GetMain()->GetPassCount();
                start(b);
                return true;
            }
            if (b.Resume() == 1) *waited = int(b.GetMain()->GetPassCount() - *startPass);
            b.Resume() = 2;
            return true;
        };
    }

    std::unique_ptr<GameWork::GameState> state = std::make_unique<GameWork::GameState>();
    GameWork::GameStateScope bindState{*state};
    Presentation presentation;
    Utility::Service<Game::FighterPoses>::Scope bindPresentation{presentation};
    Game::Maker<std::shared_ptr<Game::CoEntryStatusObject>(int)>::Scope bindMarks{
        Game::Makers::entryStatusObject, [this](int player) { return presentation.MakeMarks(player); }};
    Game::Maker<std::shared_ptr<Behaviour::Co>(
        std::string_view, int, const std::vector<QXFramework::String_Arg>&, int)>::Scope bindLines{
        Game::Makers::messageWait,
        [this](std::string_view text, int flags, const std::vector<QXFramework::String_Arg>& args,
               int layout) { return presentation.MakeLine(text, flags, args, layout); }};
};

TEST_F(StatusDisplay, FullDisplayPosesThePieceShowsTheMarksAndTheLineInOrder) {
    auto waited = std::make_shared<int>(0);
    NextRandIs(3); // sleep of 3 mod 4 + 2 turns
    ASSERT_NE(Run(CallAndWait([](BoardScript& b) { b.PlSetStatus(1, 1, 0); }, waited)), nullptr);
    for (int i = 0; i < 30 && *waited == 0; ++i)
        GameHarness::Frame();
    const std::string line = std::string("line ") + GetText(2526) + " flags 0 [Player 1] layout 0";
    EXPECT_EQ(presentation.log, (std::vector<std::string>{"piece 1 1 2", "marks 1", line, "piece 1 1 0"}));
    EXPECT_EQ(state->players[1].m_param.p.status[1], 5);
    EXPECT_EQ(Draws(), 1);
    // The script waited for all four steps: the poses and the marks run their first pass at once
    // and take two more, the line is pushed and takes three.
    EXPECT_EQ(*waited, 2 + 2 + 3 + 2 + 1);
}

TEST_F(StatusDisplay, MessageOnlyShowsTheLineInTheOpenWindowAndAnEnemyCountsPerPlayer) {
    auto waited = std::make_shared<int>(0);
    NextRandIs(0);
    ASSERT_NE(Run(CallAndWait([](BoardScript& b) { b.PlSetStatus(10, 2, 1); }, waited)), nullptr);
    for (int i = 0; i < 30 && *waited == 0; ++i)
        GameHarness::Frame();
    EXPECT_EQ(presentation.log,
              (std::vector<std::string>{std::string("line ") + GetText(2367) + " flags 3 [Slime] layout 0"}));
    EXPECT_EQ(state->world.enemies[6].m_param.p.status[2], 5 * 4);
    EXPECT_EQ(*waited, 1 + 3);
}

TEST_F(StatusDisplay, OtherModesAndTypesWithoutEffectShowNothing) {
    struct Case {
        int type, mode;
        int slot;
    };
    for (const Case c : {Case{8, 2, 1}, Case{8, -1, 1}, Case{4, 0, 0}, Case{40, 0, 0}}) {
        presentation.log.clear();
        state->players[0].m_param.p.status = {};
        auto waited = std::make_shared<int>(0);
        ASSERT_NE(Run(CallAndWait([c](BoardScript& b) { b.PlSetStatus(0, c.type, c.mode); }, waited)),
                  nullptr);
        for (int i = 0; i < 5; ++i)
            GameHarness::Frame();
        EXPECT_TRUE(presentation.log.empty()) << c.type << " " << c.mode;
        // The status coroutine ends in its first pass and the script goes on in that pass.
        EXPECT_EQ(*waited, 1) << c.type << " " << c.mode;
        if (c.type < 32) {
            EXPECT_EQ(state->players[0].m_param.p.status[std::size_t(c.type)], c.slot);
        }
    }
}

TEST_F(StatusDisplay, AnimeWaitEndsWhenTheObjectEndsOrIsMissing) {
    auto mainObject = QXFramework::CreateObject<Marker>();
    auto ownObject = QXFramework::CreateObject<Marker>();
    auto waited = std::make_shared<int>(0);
    BoardScriptMode* mode = Run(CallAndWait([](BoardScript& b) { b.AnimeWait(77, true); }, waited));
    ASSERT_NE(mode, nullptr);
    // The object is registered only after the wait started: the wait looks it up each pass.
    mode->main.AddMainObject(mainObject, 77, 0);
    for (int i = 0; i < 10; ++i)
        GameHarness::Frame();
    EXPECT_EQ(*waited, 0);
    mainObject->SetVisible(192);
    GameHarness::Frame();
    EXPECT_EQ(*waited, 10 + 1);

    // The behaviour's own object of script id 12, which ends with visible word 3.
    *waited = 0;
    std::shared_ptr<Game::GameBehaviour::Co> handle;
    ASSERT_NE(Run(CallAndWait(
                  [&handle, ownObject](BoardScript& b) {
                      b.RegisterObject(ownObject, 12 + Behaviour::kSpriteBand, 0);
                      handle = b.AnimeWaitHandle(12, false);
                  },
                  waited)),
              nullptr);
    for (int i = 0; i < 4; ++i)
        GameHarness::Frame();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(*waited, 0);
    EXPECT_NE(handle->GetResumePoint(), Game::GameBehaviour::Co::kFinished);
    ownObject->SetVisible(3);
    GameHarness::Frame();
    EXPECT_EQ(*waited, 4 + 1);
    EXPECT_EQ(handle->GetResumePoint(), Game::GameBehaviour::Co::kFinished);

    // No object: the wait ends in its first pass.
    *waited = 0;
    ASSERT_NE(Run(CallAndWait([](BoardScript& b) { b.AnimeWait(5, false); }, waited)), nullptr);
    GameHarness::Frame();
    EXPECT_EQ(*waited, 1);
}

TEST_F(StatusDisplay, TheDevilsDeathStartsOnlyForADeadDevil) {
    auto started = std::make_shared<std::vector<bool>>();
    auto& devil = state->players[2].m_param;
    ASSERT_NE(Run([started, &devil](BoardScript& b) {
                  if (b.Resume() != 0) return true;
                  b.Resume() = 1;
                  started->push_back(b.DevilDeath(2)); // neither
                  devil.flg = 0x4;
                  started->push_back(b.DevilDeath(2)); // the devil, alive
                  devil.flg = 0;
                  devil.p.status[0] = 3;
                  started->push_back(b.DevilDeath(2)); // dead, not the devil
                  devil.flg = 0x4;
                  started->push_back(b.DevilDeath(2));
                  started->push_back(b.GetCoroutines().Size() == 2);
                  return true;
              }),
              nullptr);
    EXPECT_EQ(*started, (std::vector<bool>{false, false, false, true, true}));
}

} // namespace StatusDisplayTestLocal

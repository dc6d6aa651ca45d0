// A watchdog over the story's scenes: each is played on the real board with computer players only
// and must end within its frame bound (the test fails, with the coroutine stacks, rather than
// hangs); the scenes that empty draw hook 1 on their way feed the computers' keys themselves. The
// events of the story and the god run by number, the boss check along its paths, the entrances,
// the charges and the pieces of the arrival by their makers. Then the scenes that read an effect or
// a title card play without that file: the path is reported and the scene still ends as it does
// with the file (faded out, but for the charge, which hands the screen to the battle entry).
#include "game/story/BossCheckFixture.h"
#include "game/story/BossInFixture.h"

#include "battle/flow/BattleScene.h"
#include "foundation/records/Pev.h"
#include "framework/script/ScriptHost.h"
#include "game/map/BoardMap.h"
#include "game/mode/FieldResources.h"
#include "game/square/DispatchMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "game/story/AreaScenes.h"
#include "game/story/CoDispSTitle.h"
#include "gamework/magic/Magic.h"
#include "kernel/app/Application.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace StoryScenesWatchdogTestLocal {

using TestSupport::BoardScene;
using CoPtr = std::shared_ptr<QXFramework::Behaviour::Co>;

// One scene: the record as it stands before the board is entered, what starts the scene on a
// board scene, and the bound on its frames. Without start, the scene is the first boss check of
// the turn cycle, and atCheck runs just before it is made. emptyHook: the scene starts with draw
// hook 1 empty, as the battle's reset leaves it for what follows a battle.
struct Scene {
    std::string name;
    std::function<void()> setUp;
    std::function<void(BoardScene&)> start;
    int budget;
    std::function<void()> atCheck = {};
    bool emptyHook = false;
};

GameWork::Param& BossParam() {
    return GameWork::World().enemies[Game::kBossRecord].m_param.p;
}

// The villain's action of the boss check (a stand-in until field magic) ends at once with a result.
class ActionResult : public QXFramework::Behaviour::Co {
public:
    explicit ActionResult(int result) : m_result(result) {}
    bool operator()(QXFramework::Behaviour::Ptr) override {
        GameWork::Magic::GetInstance().bossEventResult = m_result;
        m_resume = kFinished;
        return false;
    }

private:
    int m_result;
};

// The data folder as links to the generated one, less one file (path in the data folder), as the
// program's folder while the scope lives.
class DataWithout {
public:
    explicit DataWithout(const std::string& path) : m_previous(Kernel::GetProgramFolder().str()) {
        namespace fs = std::filesystem;
        const fs::path from = fs::path(MASU_BUILD_DIR) / "GameData";
        const fs::path removed = fs::path((from / "app").string() + path);
        const fs::path to = m_dir.Path() / "GameData";
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
            const fs::path target = to / fs::relative(entry.path(), from);
            if (entry.is_directory())
                fs::create_directories(target);
            else if (entry.path() != removed)
                fs::create_symlink(entry.path(), target);
        }
        found = fs::exists(removed);
        Kernel::SetProgramFolder(m_dir.Folder());
    }
    ~DataWithout() { Kernel::SetProgramFolder(m_previous); }
    DataWithout(const DataWithout&) = delete;
    DataWithout& operator=(const DataWithout&) = delete;

    // The file was there to leave out.
    bool found = false;

private:
    TestSupport::TempDir m_dir;
    std::string m_previous;
};

class StoryScenesWatchdog : public BossInFixture {
protected:
    // Two computer players of the story and event; the boss slot alive and standing, so that the
    // boss check has no entrance to make unless a row asks for it.
    void Story(int story, int event = 0, int bsCnt = 3) {
        UseStory(story, event, bsCnt);
        Boss().hp = Boss().max_hp = 100;
        Boss().status[0] = 1;
        // An alliance, for Hell's Door to break.
        GameWork::GetPlayerParam(0).union_p = 1;
        GameWork::GetPlayerParam(1).union_p = 0;
    }

    // Plays the scene on a board scene as a turn shows the board (the board sprites first in the
    // list, map 0 read at the start square, the board's per-frame update as draw hook 1, which the
    // turn cycle installs and the event manager puts back after an event, unless the row wants it
    // empty) until it has ended.
    bool PlayScene(const Scene& scene) {
        if (!scene.start) return PlayCheck(scene);
        auto board = BoardScene::Steps({
            [&scene](BoardScene& s) {
                s.SetDrawHooks(nullptr, scene.emptyHook ? nullptr : Game::Makers::fieldFrameUpdate(),
                               s.shared_from_this());
                Game::UpdateCpuInputFlag(GameWork::World().currentPlayer);
                Game::SelectActingPad();
                const Game::FieldResources& resources = Game::GetFieldResources();
                s.AddSpriteAnimes(QXFramework::Behaviour::SpriteAnimeList(resources.roadSprites.begin(),
                                                                         resources.roadSprites.end()));
                s.ReadMap(0);
                s.SetMapPosition(66, 60);
            },
            [&scene](BoardScene& s) { scene.start(s); },
        });
        if (!Enter(board)) return false;
        return TestSupport::FrameWatchdog(&messages).RunUntil([&] { return board->Finished(); }, scene.budget,
                                                               scene.name);
    }

    // The boss check as the turn cycle starts it, in the first turn (set up so that no week starts),
    // with the events it runs played by the real event manager; true when it ends within the bound.
    bool PlayCheck(const Scene& scene) {
        GameWork::TURN& turn = GameWork::World().turn;
        turn.week = 1;
        turn.day = 2;
        turn.map_size = 2;
        GameWork::World().currentPlayer = 0;
        bool started = false, ended = false;
        Game::Maker<CoPtr()>::Scope first(Game::Makers::checkBoss, [&, f = Game::Makers::checkBoss.Get()]() -> CoPtr {
            if (started) return f();
            started = true;
            if (scene.atCheck) scene.atCheck();
            return Game::GameBehaviour::MakeCo<TurnTest::ThenRun>(f(), [&ended] { ended = true; });
        });
        if (!TurnTest::EnterTurnCycle(1)) return false;
        return TestSupport::FrameWatchdog(&messages).RunUntil([&ended] { return ended; }, scene.budget, scene.name);
    }

    std::vector<Scene> Scenes();

    // The battle that a charge hands over ends at once.
    Game::Maker<CoPtr(int, const Battle::FighterList&)>::Scope battle{
        Battle::Makers::battle,
        [](int, const Battle::FighterList&) -> CoPtr { return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>(); }};

    // The villain's action of the row, while it plays.
    std::optional<Game::Maker<CoPtr()>::Scope> action;
};

// The acting player 0 and the boss on a battle square of the main board, where the square dispatch
// starts the charge before the battle.
void OnTheBossSquare(BoardScene& s) {
    constexpr int kColumn = 42, kRow = 63;
    GameWork::PlayerParam& p = GameWork::GetPlayerParam(0);
    p.p.map = 0;
    p.ct = 0;
    p.p.cx = kColumn;
    p.p.cy = kRow;
    p.p.hp = p.p.max_hp = 100;
    p.p.status[0] = 0;
    p.battle = 0;
    p.union_p = -1;
    GameWork::Param& b = BossParam();
    b.map = 0;
    b.cx = kColumn;
    b.cy = kRow;
    b.type = 150;
    GameWork::World().enemies[Game::kBossRecord].m_param.rank = 3;
    GameWork::World().currentPlayer = 0;
    s.SetMapPosition(kColumn, kRow);
    Game::LoadedBoardCells(s.GetMain()).Set(kColumn, kRow, 10);
    Game::UpdateCpuInputFlag(0);
    Game::SelectActingPad();
}

std::vector<Scene> StoryScenesWatchdog::Scenes() {
    std::vector<Scene> scenes;
    const auto add = [&scenes](std::string name, std::function<void()> setUp, std::function<void(BoardScene&)> start,
                               int budget) {
        scenes.push_back({std::move(name), std::move(setUp), std::move(start), budget});
    };
    const auto story = [this](int s, int event = 0, int bsCnt = 3) {
        return [=, this] { Story(s, event, bsCnt); };
    };

    // ---- The story's and the god's events, every chapter ----
    for (int chapter = 0; chapter <= 11; ++chapter)
        add("event 7 chapter " + std::to_string(chapter), story(chapter), [](BoardScene& s) { s.RunEvent(7); }, 8000);
    // The longest: event 9's chapter 4 with its repeat offer, event 10's gift in chapter 0.
    for (const std::pair<int, int>& event : {std::pair{8, 4500}, std::pair{9, 10000}, std::pair{10, 12000}})
        for (int chapter = 0; chapter <= 11; ++chapter)
            add("event " + std::to_string(event.first) + " chapter " + std::to_string(chapter), story(chapter),
                [n = event.first](BoardScene& s) { s.RunEvent(n); }, event.second);

    // ---- The boss check ----
    // The longest, area 8's boss in earnest (events 8 and 9 around the entrance), takes about 8000.
    constexpr int kCheckFrames = 10000;
    const std::function<void(BoardScene&)> check;
    add("boss check: the darkness clears", [=] { story(1)(); GameWork::World().turn.dark = 1; }, check, kCheckFrames);
    for (int result : {0, 1, 2}) {
        add("boss check: the villain acts with result " + std::to_string(result),
            [=, this] {
                story(1)();
                Boss().status[0] = 0;
                GameWork::World().turn.boss = 100;
                GameWork::PevInstance().m_WarusaCount = GameWork::Pev::WarusaCount{0};
                action.emplace(GameWork::MagicSteps::bossEvent,
                               [result] { return Game::GameBehaviour::MakeCo<ActionResult>(result); });
            },
            check, kCheckFrames);
        scenes.back().atCheck = [] {
            CRandom::GetInstance()->SetState(
                BossCheckTest::StateWhoseDrawIs([](std::uint32_t draw) { return draw % 5 == 0; }));
        };
    }
    // A first appearance (the boss slot empty, bs_cnt 0): the entrance, the story event and the
    // road that opens the barriers of the area before.
    for (int s = 0; s <= 10; ++s)
        add("boss check: area " + std::to_string(s) + "'s boss first appears and the road opens",
            [=] {
                story(s, 0, 0)();
                Boss().hp = 0;
                Boss().status[0] = 0;
            },
            check, kCheckFrames);
    // The boss in earnest (bs_cnt at the convention's count): announced by event 8 in areas 3, 5, 7,
    // 8 and 9, the entrance with the area's scene, event 9 after.
    for (int s : {1, 3, 5, 7, 8, 9})
        add("boss check: area " + std::to_string(s) + "'s boss comes in earnest",
            [=] {
                story(s, 0, 4)();
                Boss().hp = 0;
                Boss().status[0] = 0;
            },
            check, kCheckFrames);
    add("boss check: area 6 ends with no village left to the boss",
        [=] {
            story(6)();
            for (GameWork::VILLAGE& v : GameWork::World().villages)
                if (v.owner == 6) v.owner = 4;
        },
        check, kCheckFrames);
    for (int s : {0, 3})
        add("the villain leaves, story " + std::to_string(s), story(s),
            [](BoardScene& s) { s.StartCo(Game::Makers::bossOut(&GameWork::GetPlayerParam(0).p)); }, 1000);

    // ---- The title card, the charges ----
    for (int s = 1; s <= 10; ++s)
        add("title card of area " + std::to_string(s), story(s),
            [](BoardScene& s) { s.StartCo(Game::Makers::dispSTitle()); }, 400);
    const auto charge = [](BoardScene& s) {
        OnTheBossSquare(s);
        GameWork::PlayerParam& p = GameWork::GetPlayerParam(0);
        s.StartCo(Game::Makers::disMasu(&p.p, &p));
    };
    struct Charge {
        int story, event;
        unsigned flags;
    };
    for (const Charge& c : {Charge{0, 1, 0}, Charge{1, 1, 0}, Charge{2, 1, 0}, Charge{3, 1, 0}, Charge{4, 11, 0},
                            Charge{5, 1, 0}, Charge{6, 1, 0}, Charge{7, 1, 0}, Charge{8, 1, 0}, Charge{9, 1, 0},
                            Charge{9, 11, 0}, Charge{9, 21, 0}, Charge{9, 31, 0}, Charge{9, 41, 0},
                            Charge{10, 1, 0}, Charge{10, 11, 0x100}, Charge{10, 11, 0x300}, Charge{10, 11, 0}})
        add("charge in area " + std::to_string(c.story) + " at event " + std::to_string(c.event) +
                (c.flags ? " marked " + std::to_string(c.flags) : ""),
            [=] {
                story(c.story, c.event)();
                GameWork::GetPlayerParam(0).flg = c.flags;
                GameWork::GetPlayerParam(1).flg = c.flags == 0 && c.event == 11 ? 0x200 : 0;
            },
            charge, 2500);

    // ---- The entrances and their area scenes, the arrival's pieces ----
    struct Entrance {
        int story, event;
    };
    for (const Entrance& e : {Entrance{1, 0}, Entrance{2, 0}, Entrance{3, 0}, Entrance{4, 0}, Entrance{5, 0},
                              Entrance{6, 0}, Entrance{7, 0}, Entrance{8, 0}, Entrance{9, 0}, Entrance{9, 1},
                              Entrance{9, 12}, Entrance{9, 21}, Entrance{9, 5}, Entrance{10, 0}})
        add("entrance of area " + std::to_string(e.story) + " at event " + std::to_string(e.event),
            story(e.story, e.event), [](BoardScene& s) { s.StartCo(Game::Makers::bossIn(1)); }, 2500);
    // Area 9's boss beaten: the battle's follow-up starts the entrance with draw hook 1 left empty.
    for (int event : {2, 12, 22}) {
        add("entrance of area 9 after the battle at event " + std::to_string(event), story(9, event),
            [](BoardScene& s) { s.StartCo(Game::Makers::bossIn(1)); }, 2500);
        scenes.back().emptyHook = true;
    }
    add("alliances broken", story(10), [](BoardScene& s) { s.StartCo(Game::Makers::unionOut()); }, 1500);
    for (int kind = 0; kind <= 3; ++kind)
        add("arrival of kind " + std::to_string(kind), story(1),
            [kind](BoardScene& s) { s.StartCo(Game::Makers::bossAnm(Game::AreaFirstVillage, kind)); }, 500);
    add("takeover of continent 0", story(1), [](BoardScene& s) { s.StartCo(Game::Makers::vlBossIn(0)); }, 2000);
    for (int copy : {0, 1})
        add("a village taken, copy " + std::to_string(copy), story(6),
            [copy](BoardScene& s) {
                const GameWork::VILLAGE& v = GameWork::World().villages[std::size_t(Game::AreaFirstVillage)];
                s.StartCo(Game::Makers::bsMuraderon(int(v.cx), int(v.cy), copy));
            },
            200);
    return scenes;
}

TEST_F(StoryScenesWatchdog, EverySceneEndsWithComputerPlayersWithinItsBound) {
    for (const Scene& scene : Scenes()) {
        SCOPED_TRACE(scene.name);
        scene.setUp();
        EXPECT_TRUE(PlayScene(scene));
        messages.messages.clear();
        LeaveBoard();
        action.reset();
    }
}

// Each effect and title card, left out of the data folder, with a scene that reads it: the scene
// reports the path and ends with the screen as it leaves it with the file, faded out for the road
// and the entrances. (The charge hands the screen to the battle entry, which ends here at once.)
TEST_F(StoryScenesWatchdog, AMissingEffectOrTitleCardIsReportedAndTheSceneStillEnds) {
    struct Missing {
        std::string path;
        std::string scene;
        bool fadedOut;
    };
    const std::vector<Missing> cases = {
        {"/Field/Effect/EFFECT20_00.spranm", "boss check: area 2's boss first appears and the road opens", true},
        {"/Field/Effect/EFFECT29_00.spranm", "charge in area 8 at event 1", false},
        {"/Field/Effect/EFFECT32_00.spranm", "charge in area 5 at event 1", false},
        {"/Field/Effect/EFFECT32_01.spranm", "charge in area 5 at event 1", false},
        {"/Field/Effect/EFFECT44_00.spranm", "entrance of area 3 at event 0", true},
        {"/Field/Whale/WHALE_00.spranm", "entrance of area 4 at event 0", true},
        // The title card of area 1, in the language's folder.
        {"", "entrance of area 1 at event 0", true},
    };
    constexpr std::uint32_t kBlack = 0xFF000000u;
    const std::vector<Scene> scenes = Scenes();
    for (const Missing& c : cases) {
        const auto scene = std::find_if(scenes.begin(), scenes.end(), [&c](const Scene& s) { return s.name == c.scene; });
        ASSERT_NE(scene, scenes.end()) << c.scene;
        // With the file.
        scene->setUp();
        ASSERT_TRUE(PlayScene(*scene)) << c.scene;
        const std::uint32_t fadeWithFile = QXFramework::GetScriptHost().GetFadeColor();
        LeaveBoard();

        scene->setUp();
        const std::string path = c.path.empty() ? Game::CoDispSTitle::TitlePath() : c.path;
        SCOPED_TRACE(path + " in " + c.scene);
        DataWithout data(path);
        ASSERT_TRUE(data.found);
        testing::internal::CaptureStderr();
        const bool ended = PlayScene(*scene);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(ended);
        EXPECT_NE(errors.find(path), std::string::npos) << errors;
        EXPECT_EQ(QXFramework::GetScriptHost().GetFadeColor(), fadeWithFile);
        if (c.fadedOut) {
            EXPECT_EQ(QXFramework::GetScriptHost().GetFadeColor(), kBlack);
        }
        messages.messages.clear();
        LeaveBoard();
    }
}

} // namespace StoryScenesWatchdogTestLocal

// The battle's scene loaders through the real game loop: the board preloads a battle and starts it,
// the loaders run on their own threads under their names, the flow polls them frame by frame and
// installs what they read (the stage on Main, the icons and marks in the behaviour, the fighters'
// models in the resources), and the battle's end or its destruction waits for every loader before
// the resources and the state are reset. A slow loader holds nothing but its own phase; a missing
// file leaves its object out with the file named.
#include "battle/BattleDirectionFixture.h"

#include "battle/flow/BattleBehaviour.h"
#include "battle/load/BattleResources.h"
#include "battle/load/FighterModelLoaders.h"
#include "battle/load/LoaderHold.h"
#include "battle/load/LoaderList.h"
#include "battle/load/ReadId.h"
#include "battle/present/BattleModels.h"
#include "battle/rules/state/BattleState.h"
#include "battle/stage/BattleMap.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/BattleMakers.h"
#include "foundation/records/Est.h"
#include "foundation/records/GameState.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "game/mode/BattleState.h"
#include "game/mode/CpuKeys.h"
#include "game/square/DispatchServices.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics/3d/AnimeModelData.h"
#include "kernel/app/Application.h"
#include "kernel/file/CFile.h"
#include "kernel/thread/CThread.h"
#include "support/BoardGame.h"
#include "support/TempDir.h"

#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace BattleLoadingTestLocal {

using Battle::ReadId;
using TestSupport::BoardRecord;
using TestSupport::BoardScene;

constexpr std::array<ReadId, Battle::kReadIdCount> kAll = {
    ReadId::Icon,     ReadId::BattleMap, ReadId::Coin,     ReadId::Mark,    ReadId::PlayerL0,
    ReadId::PlayerR0, ReadId::PlayerL1,  ReadId::PlayerR1, ReadId::Moji};

int Id(ReadId id) { return static_cast<int>(id); }

// How long a test keeps a loader held after the battle has been dropped.
constexpr auto kHeld = std::chrono::milliseconds(150);

GameWork::EnemyParam& Enemy(int record) { return GameWork::World().enemies[record].m_param; }

// Frames until done() holds, with a short pause after each so that the loader threads, which read
// files in real time while the unpaced frames of the harness race, get their turn: false, with a
// test failure, after a number of frames that only a hanging loader takes.
bool RunUntil(const std::function<bool()>& done, const std::string& what) {
    for (int frame = 0; !done(); ++frame) {
        if (frame == TestSupport::kLoaderFrames) {
            ADD_FAILURE() << "still waiting for " << what << "\n" << TestSupport::FrameWatchdog().Report();
            return false;
        }
        GameHarness::Frame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

bool Exists(const std::string& path) { return Kernel::g_File && Kernel::g_File->Exists(path); }

// The priority of the scheduler thread of that name, or -1 when there is none.
int ThreadPriority(const std::string& name) {
    int priority = -1;
    Kernel::SchedulerLockGuard lock;
    if (Kernel::g_Thread)
        Kernel::g_Thread->ForEachRecord([&](const Kernel::ThreadRecord& r) {
            if (name == r.name.c_str()) priority = int(r.priority);
        });
    return priority;
}

bool ResourcesEmpty() {
    const Battle::BattleResources& r = Battle::Resources();
    bool fightersEmpty = true;
    for (const Battle::FighterModelRecord& f : r.fighters)
        fightersEmpty = fightersEmpty && f.kind == 0 && !f.model && !f.heldModel && f.shieldIndex == -1;
    return !r.stage && fightersEmpty && !r.icons[0] && !r.coinModel && !r.digits && !r.markModel &&
           !r.textModel && !r.nextBackgrounds[0];
}

std::shared_ptr<Battle::BattleBehaviour> FindBattle(const BoardScene& scene) {
    if (QXFramework::Main* main = scene.GetMain())
        for (const auto& b : main->GetBehaviours())
            if (auto battle = std::dynamic_pointer_cast<Battle::BattleBehaviour>(b)) return battle;
    return nullptr;
}

// What the battle had made when its introduction ran.
struct AtIntroduction {
    bool seen = false;
    std::shared_ptr<QXFramework::StageBase> mainStage;
    int stateStage = -1;
    std::array<Battle::FighterModelRecord, 4> fighters{};
    std::vector<std::shared_ptr<QX2D::SpriteAnime>> sprites;
    std::vector<std::shared_ptr<QX3D::ModelData>> models;
    Battle::AnimeEntry barrier{-1, -1};
};

// Four computer players; a monster of the first area in enemy record 0; players 0 and 3 in a
// league when asked.
void SetUpRecords(bool league) {
    const int at[2] = {5, 5};
    GameWork::Est& options = GameWork::EstInstance();
    options.m_msgSpeed = GameWork::Est::SpeedFast;
    options.m_help = GameWork::Est::Off;
    GameWork::EnemyParam::InitFromMonster(12, &Enemy(0), 0, at);
    Enemy(0).rank = 1;
    if (league) {
        GameWork::GetPlayerParam(0).union_p = 3;
        GameWork::GetPlayerParam(3).union_p = 0;
    }
}

BoardRecord Computers() { return BoardRecord().Computer(1).Computer(3).Computer(5).Computer(2).Seed(99); }

// A board scene that preloads and starts the battle among the fighters, as the board's event
// battles do.
std::shared_ptr<BoardScene> BattleScene(std::vector<std::int32_t> fighters) {
    return BoardScene::Steps({[fighters](BoardScene& s) {
        Game::PointPadAt(fighters[0]);
        Game::UpdateCpuInputFlag(fighters[0]);
        Battle::PreloadBattleScene(int(fighters.size()), fighters.data());
        Battle::BtStartBattle(s, int(fighters.size()), fighters.data());
    }});
}

// Watches the introduction: what the loaders had installed by then.
class IntroductionWatch {
public:
    AtIntroduction at;

private:
    Game::Maker<void(QXFramework::Behaviour&)>::Scope m_scope{
        Battle::Makers::introduction, [this](QXFramework::Behaviour& b) {
            at.seen = true;
            if (QXFramework::Main* main = b.GetMain()) at.mainStage = main->GetStage();
            at.stateStage = Battle::State().stage;
            at.fighters = Battle::Resources().fighters;
            at.sprites.assign(b.GetSpriteAnimes().begin(), b.GetSpriteAnimes().end());
            at.models.assign(b.GetModels().begin(), b.GetModels().end());
            at.barrier = Battle::GetAnimeEntry(41);
        }};
};

void ExpectCleanAfterTheBattle(const BoardScene& scene) {
    EXPECT_EQ(Battle::LoaderList::Instance().Count(), 0u) << "every loader was polled to its end";
    EXPECT_FALSE(Battle::LoaderList::Instance().AnyRunning());
    EXPECT_TRUE(ResourcesEmpty()) << "the resources are reset";
    EXPECT_EQ(Battle::State().participantCount, 0);
    EXPECT_EQ(Game::BattleActive, 0);
    if (QXFramework::Main* main = scene.GetMain()) {
        EXPECT_EQ(main->GetStage(), nullptr) << "the stage went";
    }
}

TEST_F(BattleDirection, TheLoadersStartInOrderUnderTheirNamesAreInstalledAndJoined) {
    UseRecord(Computers());
    SetUpRecords(true);
    IntroductionWatch watch;
    const AtIntroduction& at = watch.at;
    Battle::LoaderHold hold({0, 1, 2, 3, 4, 5, 6, 7, 8});
    // Each loader is let go one frame after it has been seen waiting at the hold, so the order in
    // which they start shows.
    std::vector<ReadId> started;
    std::vector<int> priorities;
    const int gameThread = int(Kernel::CThread::GetCurrentThreadPriority());
    GameHarness::beforeFrame = [&] {
        for (ReadId id : kAll) {
            if (!Battle::LoaderHold::IsWaiting(Id(id))) continue;
            if (std::find(started.begin(), started.end(), id) != started.end()) continue;
            started.push_back(id);
            priorities.push_back(ThreadPriority(Battle::ReadThreadName(id)));
            hold.Release(Id(id));
        }
    };
    auto scene = BattleScene({0, 4});
    ASSERT_NE(Enter(scene), nullptr);
    ASSERT_TRUE(RunUntil([&] { return scene->Finished(); }, "the battle"));
    GameHarness::beforeFrame = nullptr;

    // Slot 3 stays empty in this battle: its loader is not started.
    const std::vector<ReadId> expected = {ReadId::Icon,     ReadId::BattleMap, ReadId::Coin,
                                          ReadId::Mark,     ReadId::PlayerL0,  ReadId::PlayerR0,
                                          ReadId::PlayerL1, ReadId::Moji};
    ASSERT_EQ(started.size(), expected.size());
    EXPECT_EQ(std::set<ReadId>(started.begin(), started.end()), std::set<ReadId>(expected.begin(), expected.end()));
    // A loader that the flow waits for before it starts another comes first (the threads of loaders
    // started together reach the hold in any order).
    const auto place = [&](ReadId id) { return std::find(started.begin(), started.end(), id) - started.begin(); };
    for (const auto& [before, after] : std::vector<std::pair<ReadId, ReadId>>{{ReadId::Icon, ReadId::Mark},
                                                                             {ReadId::BattleMap, ReadId::Mark},
                                                                             {ReadId::BattleMap, ReadId::PlayerL0},
                                                                             {ReadId::Mark, ReadId::Moji},
                                                                             {ReadId::PlayerR0, ReadId::Moji},
                                                                             {ReadId::PlayerL1, ReadId::Moji}})
        EXPECT_LT(place(before), place(after)) << Battle::ReadName(before) << " before " << Battle::ReadName(after);
    for (std::size_t i = 0; i < started.size(); ++i)
        EXPECT_EQ(priorities[i], gameThread + 1) << Battle::ReadThreadName(started[i]);

    // What the loaders made was installed by the time of the introduction.
    ASSERT_TRUE(at.seen);
    auto stage = std::dynamic_pointer_cast<Battle::BattleMap>(at.mainStage);
    ASSERT_NE(stage, nullptr) << "the stage is Main's stage";
    EXPECT_EQ(stage->Stage(), at.stateStage == 45 ? 0 : at.stateStage);
    EXPECT_EQ(stage->drawFlags, 3);
    EXPECT_NE(stage->Background(), nullptr);
    EXPECT_EQ(at.fighters[0].kind, 1) << "player 0";
    EXPECT_EQ(at.fighters[1].kind, 2) << "monster 12 has an enemy model";
    EXPECT_EQ(at.fighters[2].kind, 1) << "player 3, the partner";
    EXPECT_NE(at.fighters[0].model, nullptr);
    EXPECT_NE(at.fighters[1].model, nullptr);
    ASSERT_EQ(at.sprites.size(), 6u) << "three marks, three icons";
    EXPECT_EQ(at.sprites[3] != nullptr, Exists("/Battle/Etc/BICON_00.spranm"));
    EXPECT_EQ(at.sprites[5] != nullptr, Exists("/Battle/Etc/VS.spranm"));
    EXPECT_EQ(at.sprites[2] != nullptr, Exists("/Battle/Etc/B_MK_00.spranm"));
    ASSERT_GE(at.models.size(), 14u);
    EXPECT_EQ(at.models[8] != nullptr, Exists("/Battle/Etc/SHADOW.mdl"));
    EXPECT_EQ(at.models[10] != nullptr, Exists("/Battle/Etc/DFC.mdl"));
    EXPECT_EQ(at.barrier.group, 1);
    EXPECT_EQ(at.barrier.index, 0);
    ExpectCleanAfterTheBattle(*scene);
    LeaveBoard();
}

TEST_F(BattleDirection, AHeldLoaderLetsTheOpeningGoOnFrameByFrame) {
    UseRecord(Computers());
    SetUpRecords(false);
    IntroductionWatch watch;
    const AtIntroduction& at = watch.at;
    Battle::LoaderHold hold({Id(ReadId::Mark)});
    auto scene = BattleScene({0, 4});
    ASSERT_NE(Enter(scene), nullptr);
    ASSERT_TRUE(RunUntil(
        [] { return Battle::LoaderHold::IsWaiting(Id(ReadId::Mark)); }, "loader Mark"));
    // The frames go on while the loader waits; the flow waits at its poll, before the introduction.
    for (int frame = 0; frame < 120; ++frame)
        ASSERT_TRUE(GameHarness::Frame());
    EXPECT_FALSE(scene->Finished());
    EXPECT_FALSE(at.seen) << "the introduction waits for the marks";
    EXPECT_EQ(Game::BattleActive, 1);
    EXPECT_TRUE(Battle::LoaderList::Instance().IsListed(Id(ReadId::Mark)));
    hold.Release();
    ASSERT_TRUE(RunUntil([&] { return scene->Finished(); }, "the battle"));
    EXPECT_TRUE(at.seen);
    ExpectCleanAfterTheBattle(*scene);
    LeaveBoard();
}

TEST_F(BattleDirection, ABattleDestroyedDuringLoadingWaitsForItsLoadersAndLeavesItsStateClean) {
    UseRecord(Computers());
    SetUpRecords(false);
    Battle::LoaderHold hold({Id(ReadId::Coin)});
    auto scene = BattleScene({0, 4});
    ASSERT_NE(Enter(scene), nullptr);
    ASSERT_TRUE(RunUntil(
        [] { return Battle::LoaderHold::IsWaiting(Id(ReadId::Coin)); }, "loader Coin"));
    // On to the opponent choice: the stage is installed, slot 0's loader has run.
    ASSERT_TRUE(RunUntil(
        [&] { return scene->GetMain() && scene->GetMain()->GetStage() != nullptr; }, "the stage"));
    std::weak_ptr<Battle::BattleBehaviour> battle = FindBattle(*scene);
    ASSERT_FALSE(battle.expired());
    EXPECT_EQ(Battle::State().participantCount, 2);

    // The loader is let go a moment after the board has dropped the battle: the battle's end must
    // wait for it.
    // The clock is read before the releasing thread starts, which may run at once on a loaded
    // machine.
    const auto before = std::chrono::steady_clock::now();
    std::thread release([&hold] {
        std::this_thread::sleep_for(kHeld);
        hold.Release();
    });
    scene->GetCoroutines().Clear();
    GameHarness::Frame();
    const auto waited = std::chrono::steady_clock::now() - before;
    release.join();

    EXPECT_TRUE(battle.expired());
    EXPECT_GE(waited, kHeld) << "the destruction waited for the held loader";
    EXPECT_EQ(Battle::LoaderList::Instance().Count(), 0u);
    EXPECT_FALSE(Battle::LoaderList::Instance().AnyRunning());
    EXPECT_TRUE(ResourcesEmpty()) << "what the late loader read was never installed";
    EXPECT_EQ(Battle::State().participantCount, 0);
    EXPECT_EQ(Battle::State().stage, 0);
    EXPECT_EQ(Battle::GetSlot(0)->inUse, 0);
    EXPECT_EQ(scene->GetMain()->GetStage(), nullptr);
    LeaveBoard();
}

// The data folder with some files taken away: every other entry links to the real one.
class MissingFiles {
public:
    explicit MissingFiles(const std::set<std::string>& missing) : m_before(Kernel::GetProgramFolder()) {
        const std::filesystem::path from = m_before;
        Mirror(from, m_dir.Path(), missing, "");
        Kernel::SetProgramFolder(m_dir.Folder());
    }
    ~MissingFiles() { Kernel::SetProgramFolder(m_before); }

private:
    // Links every entry of from into to, descending only into the folders on the way to a
    // missing file.
    static void Mirror(const std::filesystem::path& from, const std::filesystem::path& to,
                       const std::set<std::string>& missing, const std::string& at) {
        std::filesystem::create_directories(to);
        for (const auto& entry : std::filesystem::directory_iterator(from)) {
            const std::string name = at + "/" + entry.path().filename().string();
            bool onTheWay = false, gone = false;
            for (const std::string& m : missing) {
                gone = gone || m == name;
                onTheWay = onTheWay || m.rfind(name + "/", 0) == 0;
            }
            if (gone) continue;
            if (onTheWay && entry.is_directory())
                Mirror(entry.path(), to / entry.path().filename(), missing, name);
            else
                std::filesystem::create_symlink(entry.path(), to / entry.path().filename());
        }
    }

    TestSupport::TempDir m_dir;
    std::string m_before;
};

TEST_F(BattleDirection, AMissingFileLeavesItsObjectOutNamesTheFileAndTheBattleStillEnds) {
    UseRecord(Computers());
    SetUpRecords(false);
    IntroductionWatch watch;
    const AtIntroduction& at = watch.at;
    Game::Maker<int()>::Scope stage(Battle::Makers::battleStage, [] { return 0; });
    MissingFiles missing({"/GameData/app/Battle/Map/B_00.mdl", "/GameData/app/Battle/Enemy/E012.mdl",
                          "/GameData/app/Battle/Etc/VS.spranm"});
    testing::internal::CaptureStderr();
    auto scene = BattleScene({0, 4});
    ASSERT_NE(Enter(scene), nullptr);
    const bool ended = RunUntil([&] { return scene->Finished(); }, "the battle");
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ended);
    EXPECT_NE(errors.find("B_00.mdl"), std::string::npos) << errors;
    EXPECT_NE(errors.find("E012.mdl"), std::string::npos) << errors;
    EXPECT_NE(errors.find("VS.spranm"), std::string::npos) << errors;
    ASSERT_TRUE(at.seen);
    auto map = std::dynamic_pointer_cast<Battle::BattleMap>(at.mainStage);
    ASSERT_NE(map, nullptr) << "the stage stands without its model";
    EXPECT_EQ(map->Model(), nullptr);
    EXPECT_NE(map->Background(), nullptr);
    EXPECT_EQ(at.fighters[1].kind, 2);
    EXPECT_EQ(at.fighters[1].model, nullptr) << "the monster without its model";
    EXPECT_NE(at.fighters[0].model, nullptr);
    ASSERT_EQ(at.sprites.size(), 6u);
    EXPECT_EQ(at.sprites[5], nullptr);
    ExpectCleanAfterTheBattle(*scene);
    LeaveBoard();
}

// A loader started again while its first run is still listed: the first run is awaited (its thread
// ends before the second starts) and only the second run's result is installed.
TEST_F(BattleDirection, ASecondStartOfAListedLoaderAwaitsTheFirstRun) {
    Battle::LoaderList& list = Battle::LoaderList::Instance();
    std::atomic<int> reads{0};
    std::vector<int> installs;
    Battle::LoaderHold hold({Id(ReadId::Moji)});
    Battle::BattleBehaviour::StartRead(ReadId::Moji, [&] { ++reads; }, [&] { installs.push_back(1); });
    ASSERT_TRUE(RunUntil(
        [] { return Battle::LoaderHold::IsWaiting(Id(ReadId::Moji)); }, "the first run"));
    EXPECT_FALSE(Battle::BattleBehaviour::IsReadDone(ReadId::Moji)) << "held: not done, and the poll returns";
    // The clock is read before the releasing thread starts, which may run at once on a loaded
    // machine.
    const auto before = std::chrono::steady_clock::now();
    std::thread release([&hold] {
        std::this_thread::sleep_for(kHeld);
        hold.Release();
    });
    Battle::BattleBehaviour::StartRead(ReadId::Moji, [&] { reads += 10; }, [&] { installs.push_back(2); });
    const auto waited = std::chrono::steady_clock::now() - before;
    release.join();
    EXPECT_GE(waited, kHeld);
    EXPECT_EQ(list.Count(), 1u) << "one entry for the loader";
    ASSERT_TRUE(RunUntil(
        [] { return Battle::BattleBehaviour::IsReadDone(ReadId::Moji); }, "the second run"));
    EXPECT_EQ(reads.load(), 11) << "both runs read";
    EXPECT_EQ(installs, std::vector<int>{2}) << "only the listed run installs";
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_TRUE(Battle::BattleBehaviour::IsReadDone(ReadId::Moji)) << "a loader polled to its end stays done";
}

// The monster models by monster number: enemies, bosses, the filler rows and the extra models.
TEST_F(BattleDirection, MonsterModelsByMonsterNumber) {
    struct Case {
        int monster, kind, index, held;
    } cases[] = {
        {0, 2, 0, -1},     {12, 2, 12, -1},   {40, 2, 40, 193},  {90, 2, 90, 194},  {143, 2, 143, 198},
        {145, 2, 145, 201}, {149, 2, 149, -1}, {150, 3, 0, -1},   {164, 3, 14, 202}, {178, 3, 28, -1},
        {179, 0, -1, -1},  {180, 3, 29, -1},  {181, 3, 30, -1},  {182, 0, -1, -1},  {199, 0, -1, -1},
        {200, 3, 31, -1},  {214, 3, 45, 203}, {232, 3, 63, 204}, {250, 3, 81, 205}, {253, 3, 84, -1},
        {254, 3, 2, -1},   {255, 3, 2, -1},   {-1, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monster);
        const Battle::MonsterModel m = Battle::MonsterModelOf(c.monster);
        EXPECT_EQ(m.kind, c.kind);
        EXPECT_EQ(m.index, c.index);
        EXPECT_EQ(m.heldModel, c.held);
    }
}

} // namespace BattleLoadingTestLocal

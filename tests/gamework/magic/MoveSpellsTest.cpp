// The spells that move pieces and summon monsters in the running board game. A person at the
// keyboard casts them from Use: Squall blows the target to a village in play (and, with none in
// play, leaves it where it stands without a draw), Transfer swaps squares and continents and reports
// 3, C'mere! fetches the listed fighters from their maps, Telekinesis lifts a player off its battle,
// Assault leaves a battle with the summoned monster, Local Assault and Army Attack hand villages to
// monsters. Every cast leaves the scene's sprite sets and bit 0x20 as it found them, and the rules
// draw from CRandom only: another C rand() seed changes no record and no draw.
#include "gamework/FieldItemFixture.h"
#include "gamework/magic/CastAtKeyboard.h"

#include "foundation/records/EnemyParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/object/FieldMapBase.h"
#include "framework/script/Main.h"
#include "game/cursor/CoCursorMove.h"
#include "game/map/BoardMap.h"
#include "game/menu/MenuSteps.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/rules/BoardAreas.h"
#include "game/rules/SquareChecks.h"
#include "game/story/ContinentGuardTable.h"
#include "gamework/goods/CoUseMagic.h"
#include "gamework/goods/UseSteps.h"
#include "gamework/magic/Magic.h"
#include "gamework/rules/Goods.h"
#include "graphics/board/FieldPlayer.h"
#include "random/CRandom.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace MoveSpellsTestLocal {

using CastSupport::Presses;
using CastSupport::Person;
using CastSupport::Calls;

using FieldItemSupport::kDecide;

// A square kind the board cursor stops on and a piece may land on.
constexpr std::uint16_t kSquareKind = 10;
constexpr int kFirstVillageKind = 120;
// The square of the caster and its target, in an area that the story has opened.
constexpr int kColumn = 50, kRow = 55;
constexpr int kMonster = 14;
constexpr std::uint32_t kRight = 0x8;

const Presses kOnePick{{kDecide}, {kDecide}, {}};
const Presses kEveryone{{}, {}, {kDecide}};
const Presses kSquare{{kDecide}, {}, {kDecide}};
const Presses kNone{};

GameWork::Magic& M() {
    return GameWork::Magic::GetInstance();
}
GameWork::PlayerParam& P(int n) {
    return GameWork::GetPlayerParam(n);
}

class MoveSpells : public FieldItemTest {
protected:
    // Player 0 at the keyboard beside player 1 (a computer, asleep so every roll lands) and player 2,
    // all three on the caster's square of map 0 in area 0; every village nobody's, on a square and a
    // continent of its own.
    void SetUp() override {
        FieldItemTest::SetUp();
        UseRecord(TestSupport::BoardRecord().Human(FieldItemSupport::kKeyboard).Computer().Computer().Story(1));
        GameWork::World().currentPlayer = 0;
        for (int n = 0; n < 3; ++n) {
            GameWork::PlayerParam& p = P(n);
            p.p.cx = kColumn;
            p.p.cy = kRow;
            p.p.map = 0;
            p.ct = 0;
            p.p.hp = p.p.max_hp = 500;
            p.item = {};
            p.n_item = 0;
            p.flg &= ~GameWork::Magic::kFlagProtector;
        }
        P(1).p.status[1] = 1;
        P(2).p.status[1] = 1;
        for (int v = 0; v < GameWork::WorldRecord::kVillageCount; ++v) {
            GameWork::VILLAGE& village = GameWork::World().villages[v];
            village.cx = unsigned(v % 9) * 3 + 46;
            village.cy = unsigned(v / 9) * 3 + 51;
            village.continent = unsigned(Game::VillageArea(v));
            village.owner = 4;
            village.lv = unsigned(v % 3);
        }
    }

    // What the scene held before and after a cast.
    struct Left {
        std::size_t setsBefore = 0, setsAfter = 0;
        std::uint32_t flag20Before = 0, flag20After = 0;
        // Where the board map stands once the cast has ended.
        std::pair<int, int> boardAfter{};
    };
    // drawMode: what the spell leaves (Telekinesis leaves its lifted player in flight for the cast).
    void ExpectAsFound(const Left& left, int drawMode = 0) {
        EXPECT_EQ(left.setsAfter, left.setsBefore) << "the sprite sets the spell loaded are gone";
        EXPECT_EQ(left.flag20After, left.flag20Before) << "bit 0x20";
        EXPECT_EQ(M().drawMode, drawMode);
        EXPECT_EQ(M().fxMode, 0);
        M().drawMode = 0;
        M().fxMode = 0;
    }

    // Runs co on a board scene of map 0 to its end, the person pressing the plan; onBoard runs on
    // the scene before co starts; watch before every frame.
    Left Play(const std::shared_ptr<QXFramework::Behaviour::Co>& co, Presses plan,
              const std::function<void(TestSupport::BoardScene&)>& onBoard = {}) {
        Left left;
        person = Person{};
        // Several cursor keys walk one cursor before it is decided.
        person.oncePerCursor = false;
        person.keys.listKeys = plan.list;
        person.plan = std::move(plan);
        GameHarness::beforeFrame = [this] {
            person.Frame();
            if (watch && scene) watch(*scene);
        };
        scene = TestSupport::BoardScene::Steps({[&](TestSupport::BoardScene& s) {
            s.ReadMap(0);
            s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
            person.keys.scene = std::static_pointer_cast<TestSupport::BoardScene>(s.shared_from_this());
            Game::BoardCells cells = Game::LoadedBoardCells(s.GetMain());
            for (int dx = -1; dx <= 1; ++dx)
                cells.Set(kColumn + dx, kRow, kSquareKind);
            Game::AreaFirstVillage = villagesInPlay;
            Game::SelectActingPad();
            Game::UpdateCpuInputFlag(0);
            if (onBoard) onBoard(s);
            left.setsBefore = s.SpriteAnimeCount();
            left.flag20Before = Game::GameFlags & Game::Flag::kWaitingForInput;
            if (seed) CRandom::GetInstance()->SetState(*seed);
            counterAtStart = Counter();
            std::srand(randSeed);
            s.StartCo(co);
        }});
        EXPECT_NE(Enter(scene), nullptr);
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 8000, "the cast to end");
        // A spell called on the scene lets its shake die away under the magic draw hook.
        if (QXFramework::Behaviour::DrawHook0.function)
            TestSupport::FrameWatchdog().RunUntil([] { return M().fxMode == 0; }, 400, "the shake to die away");
        GameHarness::beforeFrame = nullptr;
        left.setsAfter = scene->SpriteAnimeCount();
        left.flag20After = Game::GameFlags & Game::Flag::kWaitingForInput;
        if (const auto map = scene->GetMain()->GetFieldMap()) left.boardAfter = {map->GetX(), map->GetY()};
        return left;
    }
    // The person casts magic from Use.
    Left Cast(int magic, const Presses& plan, const std::function<void(TestSupport::BoardScene&)>& onBoard = {}) {
        GameWork::PlayerParam& caster = P(0);
        caster.magic = {};
        caster.magic[0] = unsigned(magic);
        caster.n_magic = 1;
        return Play(Game::GameBehaviour::MakeCo<GameWork::CoUseMagic>(magic), plan, onBoard);
    }
    // A spell method called on the scene.
    Left Spell(const std::function<void(QXFramework::Behaviour::Ptr)>& start,
               const std::function<void(TestSupport::BoardScene&)>& onBoard = {}) {
        return Play(Game::GameBehaviour::MakeCo<Calls>(start), kNone, onBoard);
    }
    static void Targets(std::vector<int> fighters) {
        Game::TargetList = {};
        for (std::size_t k = 0; k < fighters.size(); ++k)
            Game::TargetList.fighters[k] = fighters[k];
        Game::TargetList.count = int(fighters.size());
    }
    static int Outcome() { return GameWork::Goods::GetInstance().GetMagicUseState(); }
    static bool Holds(int magic) { return GameWork::Goods::GetInstance().FindGoods(0, 256, magic, 0) != 0; }
    static int Counter() { return TestSupport::Random().counter; }
    static std::vector<int> Texts(const TestSupport::MessageRecorder& log) {
        std::vector<int> ids;
        for (const auto& m : log.messages)
            ids.push_back(m.textId);
        return ids;
    }
    static const Game::ShownMessage* Find(const TestSupport::MessageRecorder& log, int id) {
        for (const auto& m : log.messages)
            if (m.textId == id) return &m;
        return nullptr;
    }
    static std::vector<std::string> Args(const Game::ShownMessage& m) {
        std::vector<std::string> values;
        for (const auto& a : m.args)
            values.push_back(a.value);
        return values;
    }

    // The draws the last Play made.
    int Draws() const { return Counter() - counterAtStart; }

    int villagesInPlay = 8;
    int counterAtStart = 0;
    std::optional<CRandom::State> seed;
    unsigned randSeed = 1;
    Person person;
    std::shared_ptr<TestSupport::BoardScene> scene;
    std::function<void(TestSupport::BoardScene&)> watch;
};

TEST_F(MoveSpells, SquallBlowsTheTargetToAVillageInPlayAndNamesIt) {
    TestSupport::MessageRecorder log;
    // Continents that differ from the target's (0), so that taking one shows.
    for (int v = 0; v < villagesInPlay; ++v)
        GameWork::World().villages[v].continent = unsigned(v % 8 + 1);
    const Left left = Cast(12, kOnePick);
    if (HasFatalFailure()) return;
    const int drawsWithVillages = Draws();
    ExpectAsFound(left);
    // The landing shake is over and the board stands where the scroll back to the caster put it.
    EXPECT_EQ(left.boardAfter, std::pair(kColumn * 24 - 148, kRow * 24 - 108));
    EXPECT_FALSE(Holds(12));
    EXPECT_EQ(Outcome(), 1);
    // The village the target now stands on is one in play, and it took that village's continent.
    const GameWork::Param& target = P(1).p;
    int village = -1;
    for (int v = 0; v < GameWork::WorldRecord::kVillageCount; ++v)
        if (GameWork::World().villages[v].cx == target.cx && GameWork::World().villages[v].cy == target.cy) village = v;
    ASSERT_GE(village, 0) << target.cx << "," << target.cy;
    EXPECT_LT(village, villagesInPlay);
    EXPECT_EQ(P(1).ct, int(GameWork::World().villages[village].continent));
    EXPECT_EQ(target.map, 0) << "the map stays";
    const Game::ShownMessage* told = Find(log, 2361);
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(Args(*told), (std::vector<std::string>{target.name, GetText(4547 + village),
                                                     GetText(4544 + int(GameWork::World().villages[village].lv))}));

    // With no village in play the target comes down where it stood, unnamed, and one draw fewer is
    // made.
    log.messages.clear();
    SetUp();
    villagesInPlay = 0;
    const Left stayed = Cast(12, kOnePick);
    ExpectAsFound(stayed);
    EXPECT_EQ(stayed.boardAfter, std::pair(kColumn * 24 - 148, kRow * 24 - 108));
    EXPECT_EQ(Draws(), drawsWithVillages - 1);
    EXPECT_EQ(P(1).p.cx, unsigned(kColumn));
    EXPECT_EQ(P(1).p.cy, unsigned(kRow));
    EXPECT_EQ(P(1).ct, 0);
    EXPECT_EQ(Find(log, 2361), nullptr);
    EXPECT_EQ(Outcome(), 1);
}

TEST_F(MoveSpells, TransferSwapsSquaresAndContinentsAndReportsThree) {
    P(1).ct = 4;
    ExpectAsFound(Cast(13, kOnePick));
    if (HasFatalFailure()) return;
    EXPECT_EQ(GameWork::UseSteps::MagicEffectResult, 3);
    EXPECT_EQ(P(0).ct, 4);
    EXPECT_EQ(P(1).ct, 0);

    // Between two squares the pieces trade places.
    P(1).p.cx = 70;
    P(1).p.cy = 60;
    ExpectAsFound(Spell([](auto self) { M().syoba(0, 1, self); }));
    EXPECT_EQ(std::pair(P(0).p.cx, P(0).p.cy), std::pair(70u, 60u));
    EXPECT_EQ(std::pair(P(1).p.cx, P(1).p.cy), std::pair(unsigned(kColumn), unsigned(kRow)));
    EXPECT_EQ(P(0).ct, 0);
    EXPECT_EQ(P(1).ct, 4);
}

TEST_F(MoveSpells, CmereFetchesAPlayerFromAnotherMapOntoTheCastersSquare) {
    TestSupport::MessageRecorder log;
    P(0).ct = 2;
    P(1).p.map = 5;
    P(1).p.cx = 12;
    P(1).p.cy = 9;
    P(1).ct = 7;
    P(2).p.cx = 70;
    bool inTheAir = false;
    watch = [&inTheAir](TestSupport::BoardScene&) { inTheAir = inTheAir || P(1).p.map == 255; };
    const Left left = Cast(23, kEveryone);
    watch = nullptr;
    if (HasFatalFailure()) return;
    ExpectAsFound(left);
    EXPECT_FALSE(Holds(23));
    EXPECT_TRUE(inTheAir) << "map 255 while carried";
    for (const int n : {1, 2}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(P(n).p.map, 0);
        EXPECT_EQ(std::pair(P(n).p.cx, P(n).p.cy), std::pair(unsigned(kColumn), unsigned(kRow)));
        EXPECT_EQ(P(n).ct, 2) << "the caster's continent";
    }
    const Game::ShownMessage* told = Find(log, 2454);
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(Args(*told), (std::vector<std::string>{P(0).p.name, "2"}));
}

// Of a list of a mirrored player, a player on another map and a monster, the mirrored one is dropped
// (its entry -1, its grudge grown), the others come on their own maps and end on the caster's; the
// monster gets the roll but no grudge. When everyone is mirrored the message counts 0.
TEST_F(MoveSpells, CmereDropsTheMirroredAndCarriesTheOthersFromTheirMaps) {
    TestSupport::MessageRecorder log;
    P(1).item[0] = 20;
    P(1).n_item = 1;
    P(1).p.cx = 60;
    const unsigned grudge = P(1).grudge;
    P(2).p.map = 7;
    P(2).p.cx = 20;
    P(2).p.cy = 20;
    GameWork::EnemyParam& monster = GameWork::GetEnemy(kMonster - 4);
    monster.p.hp = monster.p.max_hp = 50;
    monster.p.map = 0;
    monster.p.cx = 62;
    monster.p.cy = 58;
    monster.p.status[1] = 1;
    Targets({1, 2, kMonster});
    std::vector<int> maps;
    watch = [&maps](TestSupport::BoardScene&) {
        if (maps.empty() || maps.back() != Game::LoadedMapId) maps.push_back(Game::LoadedMapId);
    };
    ExpectAsFound(Spell([](auto self) { M().Heicomeon(0, self); }));
    watch = nullptr;
    if (HasFatalFailure()) return;
    EXPECT_EQ(Game::TargetList.fighters[0], -1);
    EXPECT_EQ(Game::TargetList.fighters[1], 2);
    EXPECT_EQ(Game::TargetList.fighters[2], kMonster);
    EXPECT_EQ(P(1).p.cx, 60u) << "mirrored: stays";
    EXPECT_GT(P(1).grudge, grudge);
    EXPECT_EQ(GameWork::Goods::GetInstance().FindGoods(1, 0, 20, 0), 0) << "the Magic Mirror is used up";
    for (const GameWork::Param* carried : {&P(2).p, &monster.p}) {
        EXPECT_EQ(carried->map, 0);
        EXPECT_EQ(std::pair(carried->cx, carried->cy), std::pair(unsigned(kColumn), unsigned(kRow)));
    }
    EXPECT_EQ(monster.p.status[1], 0) << "the roll woke the monster";
    maps.erase(std::unique(maps.begin(), maps.end()), maps.end());
    EXPECT_NE(std::find(maps.begin(), maps.end(), 7), maps.end()) << "player 2 was fetched on its own map";
    EXPECT_EQ(maps.back(), 0);
    const Game::ShownMessage* told = Find(log, 2454);
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(Args(*told).back(), "2");

    log.messages.clear();
    P(1).item[0] = 20;
    P(1).n_item = 1;
    Targets({1});
    ExpectAsFound(Spell([](auto self) { M().Heicomeon(0, self); }));
    told = Find(log, 2454);
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(Args(*told).back(), "0");
}

// Telekinesis lifts player 1 off its pending battle and sets it down where the person points; its
// particles draw five times each, after the mirror's and the roll's draws. The lifted piece
// animates while the destination cursor runs, even when its animation was held before, and is held
// again when it is set down; the sprites rebuilt after the move let it animate once more.
TEST_F(MoveSpells, TelekinesisLiftsThePlayerOffItsBattleAndSetsItDownWhereChosen) {
    P(1).battle = 1;
    P(2).p.cx = 70;
    const auto piece = [this]() -> std::shared_ptr<QX2D::SpriteAnimePlayer> {
        const auto p = std::dynamic_pointer_cast<QX2D::FieldPlayer>(scene->GetMain()->GetObject(1));
        return p ? p->Player() : nullptr;
    };
    int battleWhenLifted = -1;
    std::optional<bool> heldAtCursor, heldWhenSetDown;
    watch = [&](TestSupport::BoardScene& s) {
        if (M().drawMode != 5) return;
        if (battleWhenLifted < 0) battleWhenLifted = P(1).battle;
        const auto player = piece();
        if (!player) return;
        // Held while it is lifted; then seen at every frame of the destination cursor.
        if (heldAtCursor) *heldAtCursor = *heldAtCursor || player->hold;
        else if (std::dynamic_pointer_cast<Game::CoCursorMove>(s.GetCoroutines().Top())) heldAtCursor = player->hold;
        else player->hold = true;
    };
    const auto rebuild = Game::MenuSteps::initSprite.Get();
    Game::Maker<Game::MenuSteps::CoPtr()>::Scope setDown(Game::MenuSteps::initSprite, [&] {
        if (!heldWhenSetDown && heldAtCursor && piece()) heldWhenSetDown = piece()->hold;
        return rebuild();
    });
    // The target cursor's pick, then the destination one square to the right.
    const Left left = Cast(24, {{kDecide, kRight, kDecide}, {kDecide}, {kDecide}});
    watch = nullptr;
    if (HasFatalFailure()) return;
    ExpectAsFound(left);
    EXPECT_FALSE(Holds(24));
    EXPECT_EQ(battleWhenLifted, 0);
    EXPECT_EQ(heldAtCursor, std::optional(false));
    EXPECT_EQ(heldWhenSetDown, std::optional(true));
    ASSERT_NE(piece(), nullptr);
    EXPECT_FALSE(piece()->hold) << "the piece animates after the cast";
    EXPECT_EQ(Draws(), 2 + 20 * 5);
    EXPECT_EQ(std::pair(P(1).p.cx, P(1).p.cy), std::pair(unsigned(kColumn + 1), unsigned(kRow)));
    EXPECT_EQ(P(1).battle, 0) << "alone on its new square";
    EXPECT_EQ(Outcome(), 1) << "no battle for the caster either";

    // A rock is lifted with the same draws and no record changes until the cast writes its square.
    GameWork::ROCK& rock = GameWork::World().rocks[0];
    rock.cx = 52;
    rock.cy = 55;
    rock.map = 0;
    ExpectAsFound(Spell([](auto self) { M().saikoki(0, 63, self); }));
    EXPECT_EQ(Draws(), 20 * 5);
    EXPECT_EQ(std::pair(rock.cx, rock.cy), std::pair(52u, 55u));
}

TEST_F(MoveSpells, AssaultLeavesTheTargetInABattleWithTheSummonedMonster) {
    TestSupport::MessageRecorder log;
    P(2).p.cx = 70;
    const Left left = Cast(25, kSquare);
    if (HasFatalFailure()) return;
    ExpectAsFound(left);
    EXPECT_FALSE(Holds(25));
    EXPECT_NE(P(0).flg & GameWork::Magic::kFlagActed, 0u);
    const Game::ShownMessage* appeared = Find(log, 2407);
    ASSERT_NE(appeared, nullptr);
    EXPECT_FALSE(Args(*appeared).at(0).empty()) << "the monster's name";
    EXPECT_NE(P(1).battle, 0) << "the target's battle is marked";
}

// Local Assault hands its village to monsters in every mode: mode 0 with the burst of its effect
// set, mode 2 with only the village's flash, mode 1 with no scene and no set.
TEST_F(MoveSpells, LocalAssaultTakesItsVillageInEveryMode) {
    for (const int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        SetUp();
        GameWork::VILLAGE& village = GameWork::World().villages[3];
        village.cx = kColumn;
        village.cy = kRow;
        village.owner = 1;
        std::size_t mostSets = 0;
        watch = [&mostSets](TestSupport::BoardScene& s) { mostSets = std::max(mostSets, s.SpriteAnimeCount()); };
        const Left left = Spell([mode](auto self) { M().Muraderon(0, kColumn, kRow, mode, self); },
                                [](TestSupport::BoardScene& s) {
                                    Game::LoadedBoardCells(s.GetMain()).Set(kColumn, kRow, kFirstVillageKind + 3);
                                });
        watch = nullptr;
        if (HasFatalFailure()) return;
        EXPECT_EQ(left.setsAfter, left.setsBefore);
        EXPECT_EQ(left.flag20After, left.flag20Before);
        EXPECT_EQ(mostSets > left.setsBefore, mode == 0) << "only the full scene loads its set";
        EXPECT_EQ(village.owner, 5u);
        const GameWork::Param& guard = GameWork::World().enemies[3].m_param.p;
        const auto& row = Game::ContinentGuardTable[0];
        EXPECT_NE(std::find(row.types.begin(), row.types.begin() + row.villages, std::int16_t(guard.type)),
                  row.types.begin() + row.villages);
        EXPECT_EQ(guard.hp, 1);
        EXPECT_EQ(guard.max_hp, 0);
    }
}

TEST_F(MoveSpells, LocalAssaultFromUseOverrunsTheChosenVillage) {
    TestSupport::MessageRecorder log;
    GameWork::VILLAGE& village = GameWork::World().villages[3];
    village.cx = kColumn;
    village.cy = kRow;
    village.owner = 1;
    ExpectAsFound(Cast(26, kSquare, [](TestSupport::BoardScene& s) {
        Game::LoadedBoardCells(s.GetMain()).Set(kColumn, kRow, kFirstVillageKind + 3);
    }));
    if (HasFatalFailure()) return;
    EXPECT_FALSE(Holds(26));
    EXPECT_EQ(village.owner, 5u);
    const std::vector<int> texts = Texts(log);
    EXPECT_NE(std::find(texts.begin(), texts.end(), 2405), texts.end());
}

// Army Attack takes the caster's continent's villages that monsters do not hold, its own included,
// in index order, each with a guard of its own; a village more than the continent has guards for
// finds none and stays.
TEST_F(MoveSpells, ArmyAttackTakesTheContinentsVillagesInOrderEachWithItsOwnGuard) {
    P(0).ct = 1;
    GameWork::WorldRecord& world = GameWork::World();
    // Continent 1 is villages 8-12; 9 already held, 12 the caster's; 20 a sixth village on it.
    world.villages[9].owner = 5;
    world.enemies[9].m_param.p.type = 210;
    world.enemies[9].m_param.p.hp = world.enemies[9].m_param.p.max_hp = 40;
    world.villages[12].owner = 0;
    world.villages[20].continent = 1;
    std::vector<int> order;
    watch = [&order, &world](TestSupport::BoardScene&) {
        for (int v = 0; v < GameWork::WorldRecord::kVillageCount; ++v)
            if (world.villages[v].owner == 5 && std::find(order.begin(), order.end(), v) == order.end()) order.push_back(v);
    };
    TestSupport::MessageRecorder log;
    const Left left = Cast(27, kNone);
    watch = nullptr;
    if (HasFatalFailure()) return;
    ExpectAsFound(left);
    EXPECT_FALSE(Holds(27));
    EXPECT_EQ(order, (std::vector<int>{9, 8, 10, 11, 12}));
    std::set<int> guards;
    for (int v = 8; v <= 12; ++v)
        guards.insert(int(world.enemies[v].m_param.p.type));
    EXPECT_EQ(guards, (std::set<int>{208, 210, 214, 216, 217}));
    EXPECT_EQ(world.villages[20].owner, 4u) << "no guard left for it";
    EXPECT_EQ(world.villages[0].owner, 4u) << "another continent";
    const std::vector<int> texts = Texts(log);
    EXPECT_NE(std::find(texts.begin(), texts.end(), 2406), texts.end());
}

// The same CRandom state and another C rand() seed give the same records and draws.
TEST_F(MoveSpells, AnotherRandSeedChangesNoRecordAndNoDraw) {
    struct Row {
        std::string name;
        std::function<void(QXFramework::Behaviour::Ptr)> start;
    };
    const std::vector<Row> rows = {
        {"Squall", [](auto self) { M().boofoo(0, 1, self); }},
        {"Transfer", [](auto self) { M().syoba(0, 1, self); }},
        {"C'mere!", [](auto self) { M().Heicomeon(0, self); }},
        {"Telekinesis", [](auto self) { M().saikoki(0, 1, self); }},
        {"Assault", [](auto self) { M().deron(0, 1, self); }},
    };
    struct Outcome {
        std::vector<unsigned> squares;
        std::vector<int> maps;
        CRandom::State random;
        bool operator==(const Outcome& o) const {
            return squares == o.squares && maps == o.maps && random.state == o.random.state &&
                   random.counter == o.random.counter;
        }
    };
    for (const Row& row : rows) {
        std::vector<Outcome> outcomes;
        for (const unsigned r : {1u, 99u}) {
            SCOPED_TRACE(row.name + " rand seed " + std::to_string(r));
            SetUp();
            P(1).p.cx = 70;
            P(1).p.map = 3;
            P(1).ct = 5;
            Targets({1, 2});
            seed = CRandom::State{2468, 8};
            randSeed = r;
            ExpectAsFound(Spell(row.start), row.name == "Telekinesis" ? 5 : 0);
            if (HasFatalFailure()) return;
            Outcome o;
            for (int n = 0; n < 3; ++n) {
                o.squares.insert(o.squares.end(), {P(n).p.cx, P(n).p.cy, unsigned(P(n).ct)});
                o.maps.push_back(P(n).p.map);
            }
            o.random = TestSupport::Random();
            outcomes.push_back(o);
            EXPECT_EQ(outcomes.back(), outcomes.front());
        }
    }
    seed.reset();
}

} // namespace MoveSpellsTestLocal

// The stat-lowering spells, Countdown and Puppeteer cast from the Use menu in the running board
// game by a person at the keyboard: the person points the board cursor at the square the target
// stands on and picks it from the list. Down and its kin show one label per stat they lower, in the
// order AT, DF, MG, SP, and the status goes on with the length it draws (times the players against
// a monster) and its one message; Countdown leaves the caster in the target's count, which the turn
// check then names; Puppeteer hands the target to the caster unless the target is drunk. Every cast
// leaves the scene's sprite sets and bit 0x20 as it found them, and the spells themselves draw
// nothing, so C rand() cannot change what they leave.
#include "gamework/FieldItemFixture.h"

#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/display/S2DObject.h"
#include "game/checks/CoPlayerCheckStatus.h"
#include "game/cursor/CoCursorMove.h"
#include "game/map/BoardMap.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/rules/FieldFormulas.h"
#include "gamework/goods/CoUseMagic.h"
#include "gamework/magic/CoPuppet.h"
#include "gamework/rules/Goods.h"
#include "random/CRandom.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace StatTimerSpellsTestLocal {

using FieldItemSupport::kDecide;
using FieldItemSupport::kKeyboard;

constexpr int kColumn = 50, kRow = 55;
constexpr int kLabel = 352;

// The person at the keyboard: reads messages on, presses decide once at the board cursor once it has
// settled, and picks the first row of the target list.
struct Person {
    FieldItemSupport::Keyboard keys;
    bool pointed = false;
    int settle = 20;

    void Frame() {
        keys.Frame();
        if (keys.pressedLast || pointed || !keys.scene || keys.scene->GetCoroutines().Empty()) return;
        if (!std::dynamic_pointer_cast<Game::CoCursorMove>(keys.scene->GetCoroutines().Top())) return;
        if (--settle > 0) return;
        keys.Press(kDecide);
        pointed = true;
    }
};

// What a cast left besides the records.
struct Cast {
    std::size_t setsBefore = 0, setsAfter = 0;
    std::uint32_t flag20Before = 0, flag20After = 0;
    // The sequences sprite 352 (the stat label) showed, each time it changed.
    std::vector<int> labels;
    // How many CRandom draws the cast made, and the last of them (-1 with none).
    int draws = 0;
    long long lastDraw = -1;
};

bool SameState(const CRandom::State& a, const CRandom::State& b) {
    return a.state == b.state && a.counter == b.counter;
}

// The number of draws that lead from `before` to `after` (at most 400), with the last draw.
void CountDraws(const CRandom::State& before, const CRandom::State& after, Cast& cast) {
    for (int n = 0; n <= 400; ++n) {
        CRandom::State reached{};
        const std::vector<std::uint32_t> draws = TestSupport::DrawsFrom(before, n, &reached);
        if (!SameState(reached, after)) continue;
        cast.draws = n;
        cast.lastDraw = n > 0 ? static_cast<long long>(draws.back()) : -1;
        return;
    }
    ADD_FAILURE() << "the cast made more than 400 draws";
}

int Said(const TestSupport::MessageRecorder& log, TextID id) {
    int count = 0;
    for (const auto& m : log.messages)
        count += m.textId == id || m.text == GetText(id);
    return count;
}

class StatTimerSpells : public FieldItemTest {
protected:
    // Three players, each at the keyboard when it is its turn except player 1, a computer; the
    // caster stands with player 1 on one square.
    void SetUp() override {
        FieldItemTest::SetUp();
        Seat();
    }
    void Seat() {
        UseRecord(TestSupport::BoardRecord().Human(kKeyboard).Computer().Human(kKeyboard).Story(1));
        const char* names[3] = {"Ann", "Bo", "Cid"};
        for (int i = 0; i < 3; ++i) {
            GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
            p.p.name = names[i];
            p.p.cx = kColumn;
            p.p.cy = kRow;
            p.p.map = 0;
            p.item = {};
            p.n_item = 0;
        }
        Target().p.status[1] = 1; // asleep: every roll lands
    }
    static GameWork::PlayerParam& Target() { return GameWork::GetPlayerParam(1); }
    static bool Holds(int caster, int magic) {
        return GameWork::Goods::GetInstance().FindGoods(caster, 256, magic, 0) != 0;
    }

    // Player `caster` casts `magic` from Use on whoever stands first in the list at the square.
    Cast CastFromUse(int caster, int magic) {
        Cast cast;
        GameWork::World().currentPlayer = caster;
        // The third player waits elsewhere, so that the list holds the caster's one target.
        GameWork::GetPlayerParam(caster == 0 ? 2 : 0).p.cx = kColumn + 3;
        GameWork::PlayerParam& p = GameWork::GetPlayerParam(caster);
        p.p.cx = kColumn;
        p.magic = {};
        p.magic[0] = unsigned(magic);
        p.n_magic = 1;
        person = Person{};
        person.keys.listKeys = {kDecide};
        const CRandom::State before = TestSupport::Random();
        std::shared_ptr<TestSupport::BoardScene> scene;
        GameHarness::beforeFrame = [&] {
            person.Frame();
            if (!scene) return;
            const auto* label = dynamic_cast<const QXFramework::S2DObject*>(scene->GetObject(kLabel).get());
            if (label && label->GetVisible() != 0 &&
                (cast.labels.empty() || cast.labels.back() != label->GetSequence()))
                cast.labels.push_back(label->GetSequence());
        };
        scene = TestSupport::BoardScene::Steps({[&](TestSupport::BoardScene& s) {
            s.ReadMap(0);
            s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
            person.keys.scene = std::static_pointer_cast<TestSupport::BoardScene>(s.shared_from_this());
            Game::LoadedBoardCells(s.GetMain()).Set(kColumn, kRow, 10);
            Game::SelectActingPad();
            Game::UpdateCpuInputFlag(caster);
            cast.setsBefore = s.SpriteAnimeCount();
            cast.flag20Before = Game::GameFlags & Game::Flag::kWaitingForInput;
            s.StartCo(Game::GameBehaviour::MakeCo<GameWork::CoUseMagic>(magic));
        }});
        EXPECT_NE(Enter(scene), nullptr);
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 20000, "the cast to end");
        GameHarness::beforeFrame = nullptr;
        cast.setsAfter = scene->SpriteAnimeCount();
        cast.flag20After = Game::GameFlags & Game::Flag::kWaitingForInput;
        CountDraws(before, TestSupport::Random(), cast);
        EXPECT_TRUE(person.pointed) << "the person pointed at the square";
        EXPECT_FALSE(Holds(caster, magic)) << "the spell is used up";
        EXPECT_EQ(cast.setsAfter, cast.setsBefore) << "the spell's sprite set is erased";
        EXPECT_EQ(cast.flag20After, cast.flag20Before);
        return cast;
    }

    // The turn check of player 1 at the start of its turn.
    void CheckTurnOfTarget() {
        GameWork::World().currentPlayer = 1;
        FieldItemSupport::Keyboard keys;
        GameHarness::beforeFrame = [&keys] { keys.Frame(); };
        Run(Game::GameBehaviour::MakeCo<Game::CoPlayerCheckStatus>(&Target().p, &Target()));
        GameHarness::beforeFrame = nullptr;
    }

    Person person;
};

TEST_F(StatTimerSpells, EachStatLoweringSpellShowsItsLabelsInOrderThenSetsItsDrawnLengthWithOneMessage) {
    // Opening and closing sequences of the labels: AT 3/4, MG 5/6, SP 7/8, DF 9/10.
    struct Row {
        int magic;
        std::size_t slot;
        TextID text;
        std::vector<int> labels;
    };
    const std::vector<Row> rows = {
        {16, 11, 2380, {3, 4}},
        {17, 12, 2382, {9, 10}},
        {18, 13, 2386, {7, 8}},
        {20, 19, 2384, {5, 6}},
        {19, 22, 2378, {3, 4, 9, 10, 5, 6, 7, 8}},
    };
    const TextID allTexts[] = {2378, 2380, 2382, 2384, 2386};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.magic);
        Target().p.status = TestSupport::FixturePlayer::DefaultStatus();
        Target().p.status[1] = 1;
        TestSupport::MessageRecorder log;
        const Cast cast = CastFromUse(0, row.magic);
        if (HasFatalFailure()) return;
        EXPECT_EQ(cast.labels, row.labels);
        for (const TextID text : allTexts)
            EXPECT_EQ(Said(log, text), text == row.text ? 1 : 0) << "text " << text;
        // Setting the status is the cast's last draw.
        ASSERT_GT(cast.draws, 0);
        EXPECT_EQ(Target().p.status[row.slot], int(cast.lastDraw % 3 + 4));
    }
}

TEST_F(StatTimerSpells, AMonsterKeepsALoweredStatTimesThePlayersAndCRandDoesNotChangeTheCast) {
    std::vector<int> values;
    std::vector<CRandom::State> after;
    for (const unsigned seed : {1u, 977u}) {
        SCOPED_TRACE(seed);
        // The same record each time; the monster stands alone with the caster, asleep.
        Seat();
        Target().p.cx = kColumn + 3;
        GameWork::Param& monster = GameWork::World().enemies[0].m_param.p;
        monster.cx = kColumn;
        monster.cy = kRow;
        monster.map = 0;
        monster.hp = std::max(monster.hp, 10);
        monster.status = TestSupport::FixturePlayer::DefaultStatus();
        monster.status[1] = 1;
        std::srand(seed);
        const Cast cast = CastFromUse(0, 18);
        if (HasFatalFailure()) return;
        EXPECT_EQ(cast.labels, (std::vector<int>{7, 8}));
        const int value = monster.status[13];
        EXPECT_EQ(value, int(cast.lastDraw % 3 + 4) * GameWork::GetPlayerCount());
        values.push_back(value);
        after.push_back(TestSupport::Random());
    }
    EXPECT_EQ(values[0], values[1]);
    EXPECT_TRUE(SameState(after[0], after[1])) << "another C rand() seed leaves the same draws";
}

TEST_F(StatTimerSpells, CountdownCountsInTheCastersNameAndASecondOneRestartsItForItsCaster) {
    TestSupport::MessageRecorder log;
    CastFromUse(2, 34);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Target().p.status[30], 2 * 16 + 15);
    EXPECT_EQ(Said(log, 2371), 1);

    // The turn check counts a day down and names the caster.
    log.messages.clear();
    CheckTurnOfTarget();
    EXPECT_EQ(Target().p.status[30], 2 * 16 + 14);
    auto days = [&log] {
        for (const auto& m : log.messages)
            if (m.textId == 2372 && m.args.size() == 2) return m.args[0].value + " " + m.args[1].value;
        return std::string("(no days)");
    };
    EXPECT_EQ(days(), "14 Cid");

    // Another caster starts the count again, in its own name.
    CheckTurnOfTarget();
    ASSERT_EQ(Target().p.status[30] & 0xF, 13);
    Target().p.status[1] = 1;
    CastFromUse(0, 34);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Target().p.status[30], 0 * 16 + 15);
    log.messages.clear();
    CheckTurnOfTarget();
    EXPECT_EQ(days(), "14 Ann");
}

TEST_F(StatTimerSpells, PuppeteerHandsTheTargetToTheCasterButNeverReachesADrunkTarget) {
    ASSERT_NE(Target().com, 0u) << "a computer player";
    const unsigned targetCom = Target().com;
    {
        TestSupport::MessageRecorder log;
        CastFromUse(2, 28);
        if (HasFatalFailure()) return;
        EXPECT_EQ(Target().p.status[29], 2);
        EXPECT_EQ(Target().p.puppet, 2);
        EXPECT_EQ(Target().p_com, targetCom);
        EXPECT_EQ(Target().com, GameWork::GetPlayerParam(2).com);
        EXPECT_EQ(Said(log, 2505), 1);

        // The target's next turn is played by the caster.
        log.messages.clear();
        CheckTurnOfTarget();
        EXPECT_EQ(Target().p.puppet, 1);
        bool handedOver = false;
        for (const auto& m : log.messages)
            handedOver = handedOver || (m.textId == 2504 && m.args.size() == 2 && m.args[0].value == "Bo" &&
                                        m.args[1].value == "Cid");
        EXPECT_TRUE(handedOver) << log.Last(4);
    }

    // Drunk, and awake: no chance at all, and nothing changes hands.
    Seat();
    Target().p.status[1] = 0;
    Target().p.status[28] = 2;
    TestSupport::MessageRecorder log;
    CastFromUse(2, 28);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Game::SuccessChance, 0);
    EXPECT_EQ(Target().p.status[29], -1);
    EXPECT_EQ(Target().p.puppet, 0);
    EXPECT_EQ(Target().com, targetCom);
    EXPECT_EQ(Said(log, 2505), 0);
}

// The four marks stand 64 from the target's square (0 degrees above, clockwise) and draw in to
// 4096 / 260, each coordinate truncated toward zero.
TEST(StatTimerSpellsPuppetMarks, StandAroundTheTargetAndTruncateTowardZero) {
    struct Row {
        int degrees, r, x, y;
    };
    const Row rows[] = {
        {0, 64, 0, -64},     {90, 64, 64, 0},     {180, 64, 0, 64},    {270, 64, -64, 0},
        {270, 260, -15, 0},  {90, 260, 15, 0},    {-588, 260, 11, 10}, {-498, 260, -10, 11},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.degrees) + " at " + std::to_string(row.r));
        EXPECT_EQ(GameWork::CoPuppet::MarkX(row.degrees, row.r), row.x);
        EXPECT_EQ(GameWork::CoPuppet::MarkY(row.degrees, row.r), row.y);
    }
}

} // namespace StatTimerSpellsTestLocal

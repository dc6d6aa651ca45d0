// The villain's field spells in the running board game: his spell is pushed on the board scene of
// the turn check, as the villain's turn does, with player 0 the current player. He picks player 1
// (the only player he can hit), says his line and names the spell, and reaches the spell's method as
// fighter 58 with the victim or the targets; a status spell ends in the status set on the victim,
// Purse Cutter erases a possession (or fails aloud when there is none), C'mere! reports 2, a kind
// without a villain's form ends at once with 1. With nobody to hit nothing is shown or cast and the
// result is 0. The current player is player 0 again on every way out and inside every spell.
#include "gamework/FieldItemFixture.h"

#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "game/mode/CpuKeys.h"
#include "game/rules/SquareChecks.h"
#include "game/standins/EndsAtFirstStep.h"
#include "gamework/magic/Magic.h"
#include "gamework/rules/ItemTable.h"
#include "gamework/rules/MagicTable.h"
#include "gamework/magic/SpellCalls.h"
#include "random/CRandom.h"
#include "support/MessageRecorder.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BossMagicTestLocal {

using GameWork::MagicSpells::Call;
using GameWork::MagicSpells::CoPtr;

constexpr int kColumn = 50, kRow = 55;
constexpr int kVillain = 58;
constexpr unsigned kMagicMirror = 20;

// Pushes the villain's spell on the scene, as the villain's turn does, and notes the result.
class VillainCasts : public QXFramework::Behaviour::Co {
public:
    VillainCasts(int magic, int* result) : m_magic(magic), m_result(result) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override {
        if (m_resume == 0) {
            m_resume = 1;
            GameWork::Magic::GetInstance().bossMagicResult = -1;
            GameWork::Magic::GetInstance().BossMagic(m_magic, self);
            return true;
        }
        *m_result = GameWork::Magic::GetInstance().bossMagicResult;
        m_resume = kFinished;
        return false;
    }

private:
    int m_magic;
    int* m_result;
};

// What a recorded spell saw when it was reached.
struct Reached {
    Call call;
    int currentPlayer;
    std::vector<int> targets;
};

// The spells the villain calls play their own scenes elsewhere; here they record how they were
// reached, unless a test keeps one real.
class RecordedSpells {
public:
    explicit RecordedSpells(std::vector<Reached>& log, const std::string& real = {}) : m_log(log) {
        using namespace GameWork::MagicSpells;
        if (real != "Magumagu") Keep(m_threes, Magumagu, "Magumagu");
        if (real != "Down") Keep(m_threes, Down, "Down");
        const std::pair<const char*, Maker2*> twos[] = {
            {"Coticoti", &Coticoti}, {"Guragura", &Guragura}, {"Gorogoro", &Gorogoro}, {"Bommer", &Bommer},
            {"Koburattyo", &Koburattyo}, {"Fugutirin", &Fugutirin}, {"Nemunemu", &Nemunemu},
            {"Burutti", &Burutti}, {"Uriri", &Uriri}, {"Tatarie", &Tatarie}, {"Tukaunan", &Tukaunan},
            {"Dorie", &Dorie}, {"Berobero", &Berobero}, {"Messeyo", &Messeyo},
        };
        for (const auto& [name, maker] : twos)
            if (real != name) Keep(m_twos, *maker, name);
        if (real != "Heicomeon")
            m_ones.push_back(std::make_unique<Maker1::Scope>(Heicomeon, [this](int a) { return Record("Heicomeon", {a}); }));
    }

private:
    using Maker1 = GameWork::MagicSpells::Maker1;
    using Maker2 = GameWork::MagicSpells::Maker2;
    using Maker3 = GameWork::MagicSpells::Maker3;
    CoPtr Record(const char* name, std::vector<int> args) {
        std::vector<int> targets;
        for (int k = 0; k < Game::TargetList.count; ++k)
            targets.push_back(Game::TargetList.fighters[std::size_t(k)]);
        m_log.push_back({{name, std::move(args)}, GameWork::World().currentPlayer, targets});
        return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
    }
    void Keep(std::vector<std::unique_ptr<Maker3::Scope>>& scopes, Maker3& maker, const char* name) {
        scopes.push_back(std::make_unique<Maker3::Scope>(maker, [this, name](int a, int b, int c) { return Record(name, {a, b, c}); }));
    }
    void Keep(std::vector<std::unique_ptr<Maker2::Scope>>& scopes, Maker2& maker, const char* name) {
        scopes.push_back(std::make_unique<Maker2::Scope>(maker, [this, name](int a, int b) { return Record(name, {a, b}); }));
    }
    std::vector<Reached>& m_log;
    std::vector<std::unique_ptr<Maker3::Scope>> m_threes;
    std::vector<std::unique_ptr<Maker2::Scope>> m_twos;
    std::vector<std::unique_ptr<Maker1::Scope>> m_ones;
};

std::vector<int> Texts(const TestSupport::MessageRecorder& log) {
    std::vector<int> texts;
    for (const auto& m : log.messages)
        texts.push_back(m.textId);
    return texts;
}

// Whether a message of the text was shown, by its id or as its text.
bool Shown(const TestSupport::MessageRecorder& log, int id) {
    const std::string text = GetText(TextID(id));
    return std::any_of(log.messages.begin(), log.messages.end(),
                       [&](const Game::ShownMessage& m) { return m.textId == id || m.text == text; });
}

class BossFieldMagic : public FieldItemTest {
protected:
    // Three computer players on the main board, player 0 the current one. Players 0 and 2 are away
    // on the UFO, so that the villain can hit only player 1, who stands at (kColumn, kRow), asleep,
    // holding one item. setUp runs once the record is in place.
    int Cast(int magic, const std::function<void()>& setUp = {}) {
        UseRecord(TestSupport::BoardRecord().Computer().Computer().Computer().Story(1));
        GameWork::World().currentPlayer = 0;
        for (int p = 0; p < 3; ++p) {
            GameWork::PlayerParam& pp = GameWork::GetPlayerParam(p);
            pp.p.map = 0;
            pp.p.cx = unsigned(kColumn - 10 * p + 10);
            pp.p.cy = unsigned(kRow);
            pp.rank = unsigned(p + 1);
            pp.ufo = p == 1 ? 0 : 1;
        }
        GameWork::PlayerParam& victim = GameWork::GetPlayerParam(1);
        victim.p.cx = kColumn;
        victim.p.status[1] = 1;
        victim.item = {};
        victim.item[0] = 1;
        victim.n_item = 1;
        victim.magic = {};
        victim.n_magic = 0;
        if (setUp) setUp();
        int result = -7;
        Run(Game::GameBehaviour::MakeCo<VillainCasts>(magic, &result), [](TestSupport::BoardScene&) { Game::UpdateCpuInputFlag(0); });
        return result;
    }
};

TEST_F(BossFieldMagic, TheVillainPicksHisVictimAnnouncesTheSpellAndCastsItAsFighter58) {
    struct Row {
        int magic;
        Call call;
        std::vector<int> targets; // the target list the spell is reached with, when it reads one
        int result = 1;
    };
    const std::vector<Row> rows = {
        {3, {"Magumagu", {kVillain, 1, 3}}, {}},
        {38, {"Coticoti", {kVillain, 38}}, {1}},
        {40, {"Guragura", {kVillain, 40}}, {1}},
        {1, {"Gorogoro", {kVillain, 1}}, {1}},
        {6, {"Bommer", {kVillain, 6}}, {1}},
        {10, {"Koburattyo", {kVillain, 1}}, {}},
        {16, {"Down", {kVillain, 1, 11}}, {}},
        {32, {"Messeyo", {kVillain, 1}}, {}},
        {23, {"Heicomeon", {kVillain}}, {1}, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.magic);
        std::vector<Reached> reached;
        RecordedSpells recorded(reached);
        TestSupport::MessageRecorder log;
        EXPECT_EQ(Cast(row.magic), row.result);
        if (HasFatalFailure()) return;
        ASSERT_EQ(reached.size(), 1u);
        EXPECT_EQ(reached[0].call, row.call);
        EXPECT_EQ(reached[0].currentPlayer, 0) << "the spell plays in player 0's turn";
        if (!row.targets.empty()) {
            EXPECT_EQ(reached[0].targets, row.targets);
        }
        EXPECT_EQ(GameWork::World().currentPlayer, 0);
        const std::vector<int> texts = Texts(log);
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts[0], 300) << "the villain's line first";
        EXPECT_EQ(log.messages[0].face, 9);
        EXPECT_EQ(texts[1], 296);
        ASSERT_EQ(log.messages[1].args.size(), 1u);
        EXPECT_EQ(log.messages[1].args[0].value, GetText(GameWork::MagicTable[std::size_t(row.magic)].name));
    }
}

// With nobody he can hit (everyone away on the UFO), nothing is shown, nothing is cast, nothing is
// drawn after the choice, and the result is 0; a kind without a villain's form ends with 1 and no
// word.
TEST_F(BossFieldMagic, WithNobodyToHitTheSpellEndsSilentlyWithZero) {
    for (const int magic : {3, 38, 40, 1, 6, 10, 32, 23, 12}) {
        SCOPED_TRACE(magic);
        std::vector<Reached> reached;
        RecordedSpells recorded(reached);
        TestSupport::MessageRecorder log;
        EXPECT_EQ(Cast(magic, [] { GameWork::GetPlayerParam(1).ufo = 1; }), magic == 12 ? 1 : 0);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(reached.empty());
        EXPECT_TRUE(log.messages.empty());
        EXPECT_EQ(GameWork::World().currentPlayer, 0);
    }
}

// Ice and Volt reach everyone on the victim's square of the victim's map: a player on the same
// square of another map is left out.
TEST_F(BossFieldMagic, IceAndVoltLeaveOutAPlayerOnTheSameSquareOfAnotherMap) {
    for (const int magic : {38, 1}) {
        SCOPED_TRACE(magic);
        std::vector<Reached> reached;
        RecordedSpells recorded(reached);
        Cast(magic, [] {
            GameWork::PlayerParam& other = GameWork::GetPlayerParam(2);
            other.ufo = 0;
            other.p.map = 3;
            other.p.cx = kColumn;
            other.p.cy = kRow;
        });
        if (HasFatalFailure()) return;
        ASSERT_EQ(reached.size(), 1u);
        EXPECT_EQ(reached[0].targets, (std::vector<int>{1}));
    }
}

// The real status spell: the mirror, the roll (the victim sleeps, so it lands), the spell's scene
// and the status with its message; a Magic Mirror stops the spell, which still counts as cast.
TEST_F(BossFieldMagic, AStatusSpellEndsInTheStatusSetOnTheVictimAndAMirrorStopsIt) {
    {
        TestSupport::MessageRecorder log;
        EXPECT_EQ(Cast(10), 1);
        EXPECT_EQ(GameWork::GetPlayerParam(1).p.status[8], 1) << "poisoned";
        EXPECT_TRUE(Shown(log, 2495)) << log.Last(8);
        EXPECT_EQ(GameWork::World().currentPlayer, 0);
    }
    {
        std::vector<Reached> reached;
        RecordedSpells recorded(reached);
        TestSupport::MessageRecorder log;
        EXPECT_EQ(Cast(10, [] {
                      GameWork::PlayerParam& victim = GameWork::GetPlayerParam(1);
                      victim.item[1] = kMagicMirror;
                      victim.n_item = 2;
                  }),
                  1);
        EXPECT_TRUE(reached.empty());
        EXPECT_EQ(GameWork::GetPlayerParam(1).p.status[8], 0);
        EXPECT_TRUE(Shown(log, 2473)) << "the mirror's line\n" << log.Last(8);
        EXPECT_EQ(GameWork::World().currentPlayer, 0);
    }
}

// Purse Cutter has no success roll: the victim, awake, always loses its one item, named in 295;
// with nothing held the villain fails aloud (290) and the spell still counts as cast.
TEST_F(BossFieldMagic, PurseCutterErasesAPossessionWithoutARollOrFailsAloud) {
    for (const std::int32_t seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        std::vector<Reached> reached;
        RecordedSpells recorded(reached);
        TestSupport::MessageRecorder log;
        EXPECT_EQ(Cast(32, [seed] {
                      GameWork::GetPlayerParam(1).p.status[1] = 0;
                      CRandom::GetInstance()->SetState({seed, 8});
                  }),
                  1);
        EXPECT_EQ(GameWork::GetPlayerParam(1).n_item, 0u);
        EXPECT_EQ(GameWork::GetPlayerParam(1).item[0], 0u);
        ASSERT_FALSE(log.messages.empty());
        const auto& told = log.messages.back();
        EXPECT_EQ(told.textId, 295);
        ASSERT_EQ(told.args.size(), 2u);
        EXPECT_EQ(told.args[0].value, GameWork::GetPlayerParam(1).p.name);
        EXPECT_EQ(told.args[1].value, GetText(GameWork::ItemTable[1].name));
    }
    std::vector<Reached> reached;
    RecordedSpells recorded(reached);
    TestSupport::MessageRecorder log;
    EXPECT_EQ(Cast(32, [] {
                  GameWork::GetPlayerParam(1).item = {};
                  GameWork::GetPlayerParam(1).n_item = 0;
              }),
              1);
    EXPECT_TRUE(reached.empty());
    ASSERT_FALSE(log.messages.empty());
    EXPECT_EQ(log.messages.back().textId, 290);
    EXPECT_EQ(GameWork::World().currentPlayer, 0);
}

} // namespace BossMagicTestLocal

// The single-status spells in the running board game. A person at the keyboard casts each from the
// Use menu on player 1 (a computer on the same square): the spell plays its scene, the target gets
// the spell's status with its length drawn right after the scene's own draws, the enemy's length
// times the number of players, and its message once; the board's sprite sets and the input-wait bit
// are as before, and another C rand() seed leaves the same records and CRandom state. A Nonap Beast
// stops Sleepy Time and Sozzle (its first copy used, its scene and message once, no status).
// The scenes draw as the generated effect data says: Cobra Strike's six snakes come from six
// different rows, Fraidy Cat's ghosts meet after 124 frames, Seal's great seal shrinks to its size
// with an SE 5 every 8 frames.
#include "gamework/FieldItemFixture.h"

#include "foundation/records/EnemyParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "framework/script/SoundLog.h"
#include "foundation/core/Service.h"
#include "game/cursor/CoCursorMove.h"
#include "game/map/BoardMap.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "gamework/goods/CoUseMagic.h"
#include "gamework/goods/UseSteps.h"
#include "gamework/magic/Magic.h"
#include "gamework/magic/StatusSpellMakers.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/StatusSpellDraws.h"
#include "random/CRandom.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace StatusSpellsTestLocal {

using FieldItemSupport::kDecide;
using GameWork::MagicSpells::CoPtr;
using GameWork::MagicSpells::Maker2;

// The square where the caster and its target stand, inside a continent the story has opened.
constexpr int kColumn = 50, kRow = 55;
// A square kind the board cursor stops on.
constexpr std::uint16_t kSquareKind = 10;
constexpr unsigned kNonapBeast = 28;
constexpr std::uint32_t kStart = 12345;

// The person at the keyboard: reads messages on, and presses decide once at each board cursor and
// the planned keys at the target list, each once it has settled.
struct Person {
    FieldItemSupport::Keyboard keys;
    int cursorPresses = 1;
    bool cursorReady = true;
    int settle = 20;

    void Frame() {
        keys.Frame();
        if (keys.pressedLast || !keys.scene || keys.scene->GetCoroutines().Empty()) return;
        if (!std::dynamic_pointer_cast<Game::CoCursorMove>(keys.scene->GetCoroutines().Top())) {
            cursorReady = true;
            return;
        }
        if (!cursorReady || --settle > 0) return;
        settle = 20;
        keys.Press(cursorPresses-- > 0 ? kDecide : FieldItemSupport::kCancel);
        cursorReady = false;
    }
};

// Runs the made coroutine to its end, then notes what the generator holds.
class Bracket : public QXFramework::Behaviour::Co {
public:
    Bracket(CoPtr inner, std::function<void()> after) : m_inner(std::move(inner)), m_after(std::move(after)) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override {
        if (m_resume == 0) {
            m_resume = 1;
            if (m_inner) self->GetCoroutines().Start(m_inner);
            return true;
        }
        m_after();
        m_resume = kFinished;
        return false;
    }

private:
    CoPtr m_inner;
    std::function<void()> m_after;
};

// Watches one spell maker: the generator as the spell began and as it ended.
// The sound effects asked for, in order.
struct SoundRecorder : QXFramework::ISoundLog {
    void PlayedSE(int n, bool) override { effects.push_back(n); }
    std::vector<int> effects;
};

struct Spy {
    explicit Spy(Maker2& maker)
        : scope(maker, [this, made = maker.Get()](int caster, int target) -> CoPtr {
              ++calls;
              begin = TestSupport::Random();
              return Game::GameBehaviour::MakeCo<Bracket>(made(caster, target), [this] { end = TestSupport::Random(); });
          }) {}
    int Draws() const { return end.counter - begin.counter; }
    int calls = 0;
    CRandom::State begin{}, end{};
    Maker2::Scope scope;
};

int Shown(const TestSupport::MessageRecorder& log, int id) {
    const std::string text = GetText(TextID(id));
    return int(std::count_if(log.messages.begin(), log.messages.end(),
                             [&](const Game::ShownMessage& m) { return m.textId == id || m.text == text; }));
}

class StatusSpells : public FieldItemTest {
protected:
    struct Left {
        std::size_t setsBefore = 0, setsAfter = 0;
        std::uint32_t flag20Before = 0, flag20After = 0;
    };

    static GameWork::PlayerParam& Caster() { return GameWork::GetPlayerParam(0); }
    static GameWork::PlayerParam& Target() { return GameWork::GetPlayerParam(1); }
    static GameWork::Magic& M() { return GameWork::Magic::GetInstance(); }

    // Player 0, the person at the keyboard, casts magic from Use at player 1 (a computer, asleep so
    // that the roll lands), both on one square. setUp runs once the record is in place; listKeys are
    // pressed at the target list.
    Left CastAsPerson(int magic, const std::function<void()>& setUp = {},
                      std::deque<std::uint32_t> listKeys = {kDecide}) {
        UseRecord(TestSupport::BoardRecord().Human(FieldItemSupport::kKeyboard).Computer().Story(1));
        GameWork::World().currentPlayer = 0;
        Caster().magic = {};
        Caster().magic[0] = unsigned(magic);
        Caster().n_magic = 1;
        Target().p.status[1] = 1;
        Target().item = {};
        Target().n_item = 0;
        for (GameWork::PlayerParam* p : {&Caster(), &Target()}) {
            p->p.cx = kColumn;
            p->p.cy = kRow;
            p->p.map = 0;
        }
        CRandom::GetInstance()->SetState({std::int32_t(kStart), 8});
        if (setUp) setUp();
        person = Person{};
        person.keys.listKeys = std::move(listKeys);
        GameHarness::beforeFrame = [this] {
            person.Frame();
            if (watch && person.keys.scene) watch(*person.keys.scene);
        };
        Left left;
        auto scene = TestSupport::BoardScene::Steps({[&](TestSupport::BoardScene& s) {
            s.ReadMap(0);
            s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
            person.keys.scene = std::static_pointer_cast<TestSupport::BoardScene>(s.shared_from_this());
            Game::LoadedBoardCells(s.GetMain()).Set(kColumn, kRow, kSquareKind);
            Game::SelectActingPad();
            Game::UpdateCpuInputFlag(0);
            left.setsBefore = s.SpriteAnimeCount();
            left.flag20Before = Game::GameFlags & Game::Flag::kWaitingForInput;
            s.StartCo(Game::GameBehaviour::MakeCo<GameWork::CoUseMagic>(magic));
        }});
        EXPECT_NE(Enter(scene), nullptr);
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 20000, "the cast to end");
        GameHarness::beforeFrame = nullptr;
        left.setsAfter = scene->SpriteAnimeCount();
        left.flag20After = Game::GameFlags & Game::Flag::kWaitingForInput;
        EXPECT_FALSE(GameWork::Goods::GetInstance().FindGoods(0, 256, magic, 0)) << "the spell is used up";
        return left;
    }

    Person person;
    std::function<void(TestSupport::BoardScene&)> watch;
    // The Nonap Beast scenes made (their targets), and the generator around the last.
    std::vector<int> scenes;
    CRandom::State sceneBegin{}, sceneEnd{};
};

struct SpellRow {
    const char* name;
    int magic;
    Maker2* method;
    std::size_t slot;
    // The length is draw % spread + base (spread 0: always base).
    int spread, base;
    int text;
    // Whether the scene draws from CRandom.
    bool draws;
};

const std::vector<SpellRow>& Rows() {
    using namespace GameWork::MagicSpells;
    static const std::vector<SpellRow> rows = {
        {"Sore Feet", 7, &Uriri, 3, 3, 4, 2563, false},
        {"Time Out", 8, &Fugutirin, 24, 3, 3, 2491, false},
        {"Sleepy Time", 9, &Nemunemu, 1, 4, 2, 2526, true},
        {"Cobra Strike", 10, &Koburattyo, 8, 0, 1, 2495, true},
        {"Curse", 11, &Dorie, 5, 0, 1, 2376, false},
        {"Seal", 14, &Tukaunan, 7, 3, 4, 2522, false},
        {"Fraidy Cat", 15, &Burutti, 2, 3, 5, 2367, true},
        {"Haunt", 21, &Tatarie, 6, 0, 1, 2536, false},
        {"Sozzle", 22, &Berobero, 28, 0, 2, 2351, false},
    };
    return rows;
}

TEST_F(StatusSpells, EachSpellGivesItsStatusDrawnAfterItsSceneWithItsMessageAndLeavesTheBoardAsItWas) {
    for (const SpellRow& row : Rows()) {
        std::vector<std::pair<int, std::int32_t>> outcomes;
        for (const unsigned seed : {1u, 99u}) {
            SCOPED_TRACE(std::string(row.name) + " seed " + std::to_string(seed));
            TestSupport::MessageRecorder log;
            Spy spy(*row.method);
            std::srand(seed);
            const Left left = CastAsPerson(row.magic);
            if (HasFatalFailure()) return;
            ASSERT_EQ(spy.calls, 1);
            const int value = Target().p.status[row.slot];
            const std::uint32_t draw = TestSupport::DrawsFrom(spy.end, 1)[0];
            EXPECT_EQ(value, row.spread ? int(draw % unsigned(row.spread)) + row.base : row.base);
            EXPECT_EQ(Shown(log, row.text), 1);
            if (!row.draws) {
                EXPECT_EQ(spy.Draws(), 0);
            }
            EXPECT_EQ(left.setsAfter, left.setsBefore);
            EXPECT_EQ(left.flag20After, left.flag20Before);
            EXPECT_EQ(M().fxMode == 6, false) << "no particle mode left running";
            outcomes.emplace_back(value, TestSupport::Random().state);
            EXPECT_EQ(outcomes.back(), outcomes.front()) << "C rand() changes nothing";
        }
    }
}

// A monster on the square can be picked by the spells whose cursor lists every fighter: its length
// is multiplied by the number of players.
TEST_F(StatusSpells, AnEnemysLengthIsTimesTheNumberOfPlayers) {
    for (const SpellRow& row : Rows()) {
        if (row.magic != 9 && row.magic != 10 && row.magic != 21) continue;
        SCOPED_TRACE(row.name);
        Spy spy(*row.method);
        CastAsPerson(
            row.magic,
            [] {
                GameWork::Param& m = GameWork::World().enemies[0].m_param.p;
                m.cx = kColumn;
                m.cy = kRow;
                m.map = 0;
                m.hp = std::max(m.hp, 10);
                m.status[1] = 1;
                m.status[29] = -1;
            },
            {kDecide}); // the monster is the list's first row
        if (HasFatalFailure()) return;
        ASSERT_EQ(spy.calls, 1);
        const int players = GameWork::GetPlayerCount();
        const std::uint32_t draw = TestSupport::DrawsFrom(spy.end, 1)[0];
        const int length = row.spread ? int(draw % unsigned(row.spread)) + row.base : row.base;
        EXPECT_EQ(GameWork::World().enemies[0].m_param.p.status[row.slot], length * players);
    }
}

// Sleep wakes a drunk; Curse and Haunt keep a value already there but still say so.
TEST_F(StatusSpells, SleepClearsDrunkAndCurseAndPossessKeepTheirValue) {
    TestSupport::MessageRecorder log;
    CastAsPerson(9, [] { Target().p.status[28] = 2; });
    EXPECT_EQ(Target().p.status[28], 0);
    EXPECT_GE(Target().p.status[1], 2);

    struct Row {
        int magic;
        std::size_t slot;
        int text;
    };
    for (const Row& row : {Row{11, 5, 2376}, Row{21, 6, 2536}}) {
        SCOPED_TRACE(row.magic);
        log.messages.clear();
        CastAsPerson(row.magic, [&row] { Target().p.status[row.slot] = 7; });
        EXPECT_EQ(Target().p.status[row.slot], 7);
        EXPECT_EQ(Shown(log, row.text), 1);
    }
}

// The first of two Nonap Beasts is used up, its scene plays once with its message and its particle
// draws, and the spell gives no status.
TEST_F(StatusSpells, ANonapBeastStopsSleepyTimeAndSozzleOnce) {
    struct Row {
        int magic;
        std::size_t slot;
        int text;
        int GameWork::Magic::*blocked;
    };
    for (const Row& row : {Row{9, 1, 2526, &GameWork::Magic::sleepBlocked}, Row{22, 28, 2351, &GameWork::Magic::drunkBlocked}}) {
        SCOPED_TRACE(row.magic);
        TestSupport::MessageRecorder log;
        GameWork::MagicSpells::Maker1::Scope scene(
            GameWork::MagicSpells::nenaizou, [this, made = GameWork::MagicSpells::nenaizou.Get()](int target) -> CoPtr {
                scenes.push_back(target);
                sceneBegin = TestSupport::Random();
                return Game::GameBehaviour::MakeCo<Bracket>(made(target), [this] { sceneEnd = TestSupport::Random(); });
            });
        scenes.clear();
        const Left left = CastAsPerson(row.magic, [] {
            Target().item = {};
            Target().item[0] = 3;
            Target().item[1] = kNonapBeast;
            Target().item[2] = kNonapBeast;
            Target().n_item = 3;
        });
        if (HasFatalFailure()) return;
        EXPECT_EQ(scenes, std::vector<int>{1});
        EXPECT_EQ(sceneEnd.counter - sceneBegin.counter, 160) << "two draws for each of 30 + 50 particles";
        EXPECT_EQ(Shown(log, 2481), 1);
        EXPECT_EQ(Shown(log, row.text), 0);
        EXPECT_EQ(Target().p.status[row.slot], 0);
        EXPECT_EQ(M().*row.blocked, 1);
        EXPECT_EQ(Target().n_item, 2u);
        EXPECT_EQ(std::count(Target().item.begin(), Target().item.end(), kNonapBeast), 1);
        EXPECT_EQ(M().fxMode, 0);
        EXPECT_EQ(left.setsAfter, left.setsBefore) << "the scene's three sets are erased";
        EXPECT_EQ(left.flag20After, left.flag20Before);

        // Without the item the spell lands and the flag goes back to 0.
        CastAsPerson(row.magic);
        EXPECT_EQ(M().*row.blocked, 0);
        EXPECT_NE(Target().p.status[row.slot], 0);
    }
}

// Sozzle cannot land on a fighter someone controls, even asleep.
TEST_F(StatusSpells, SozzleMissesAControlledTarget) {
    Spy spy(GameWork::MagicSpells::Berobero);
    CastAsPerson(22, [] { Target().p.status[29] = 0; });
    EXPECT_EQ(spy.calls, 0);
    EXPECT_EQ(Target().p.status[28], 0);
}

// Cobra Strike's snakes start from the six rows of its table, each 240 units above its row, and
// the scene draws for them only.
TEST_F(StatusSpells, CobraStrikesSnakesComeFromSixDifferentRows) {
    std::set<int> rows;
    watch = [&rows](TestSupport::BoardScene& s) {
        if (!rows.empty()) return;
        std::set<int> seen;
        for (int k = 0; k < 6; ++k) {
            auto* snake = dynamic_cast<QXFramework::Position*>(s.GetObject(350 + k).get());
            if (!snake) return;
            for (int r = 0; r < 6; ++r) {
                const auto& row = GameWork::StatusSpellDraws::kSnakeRows[std::size_t(r)];
                if (snake->GetX() == row.x && snake->GetY() == row.y - 248) seen.insert(r);
            }
        }
        if (seen.size() == 6) rows = seen;
    };
    Spy spy(GameWork::MagicSpells::Koburattyo);
    CastAsPerson(10);
    watch = nullptr;
    EXPECT_EQ(rows.size(), 6u);
    // The scene draws the snakes and nothing else.
    const CRandom::State after = TestSupport::Random();
    CRandom::GetInstance()->SetState(spy.begin);
    GameWork::StatusSpellDraws::DrawSnakes();
    EXPECT_EQ(spy.Draws(), TestSupport::Random().counter - spy.begin.counter);
    CRandom::GetInstance()->SetState(after);
}

// Fraidy Cat's first ghost goes from x 140 to x 16 in 124 frames, with one wail draw a frame; the
// sparks draw two each, one a frame while a slot of the ten is free (each lives 20 frames: 20
// sparks in the 40 frames).
TEST_F(StatusSpells, FraidyCatsGhostsMeetAfter124FramesAndItsDrawsFollowTheSparks) {
    int frame = 0, placed = -1, met = -1;
    watch = [&](TestSupport::BoardScene& s) {
        ++frame;
        auto* ghost = dynamic_cast<QXFramework::Position*>(s.GetObject(350).get());
        if (!ghost || met >= 0) return;
        if (placed < 0 && ghost->GetX() == 140) placed = frame;
        if (placed >= 0 && ghost->GetX() == 16) met = frame;
    };
    Spy spy(GameWork::MagicSpells::Burutti);
    CastAsPerson(15);
    watch = nullptr;
    EXPECT_EQ(met - placed, 124);
    EXPECT_EQ(spy.Draws(), 124 + 2 * 20);
}

// Seal's great seal shrinks from 6.0 to 1.0 in 32 frames, turning 45 degrees a frame, with an SE 5
// at its frames 0, 8, 16 and 24.
TEST_F(StatusSpells, SealsGreatSealShrinksToItsSizeIn32Frames) {
    SoundRecorder sounds;
    Utility::Service<QXFramework::ISoundLog>::Scope soundScope(sounds);
    std::vector<float> scales;
    float angle = 0;
    watch = [&](TestSupport::BoardScene& s) {
        auto* seal = dynamic_cast<QXFramework::Object2DBase*>(s.GetObject(351).get());
        if (!seal || (!scales.empty() && scales.back() == seal->GetScaleX())) return;
        scales.push_back(seal->GetScaleX());
        angle = seal->GetRotation();
    };
    Spy spy(GameWork::MagicSpells::Tukaunan);
    CastAsPerson(14);
    watch = nullptr;
    ASSERT_EQ(scales.size(), 33u);
    EXPECT_FLOAT_EQ(scales.front(), 6.0f);
    EXPECT_FLOAT_EQ(scales.back(), 1.0f);
    EXPECT_FLOAT_EQ(angle, 32 * 45.0f);
    EXPECT_EQ(spy.Draws(), 0) << "Seal draws nothing";
    EXPECT_EQ(std::count(sounds.effects.begin(), sounds.effects.end(), 5), 4) << "one SE 5 every 8 frames of the shrink";
}

// Haunt's ghost sinks into the target over 16 frames: no width left, half again as tall, 32 lower.
TEST_F(StatusSpells, HauntsGhostSinksIntoItsTarget) {
    float scaleX = -1, scaleY = -1;
    int top = 0, bottom = 0;
    watch = [&](TestSupport::BoardScene& s) {
        const auto ghost = s.GetObject(350);
        auto* sprite = dynamic_cast<QXFramework::Object2DBase*>(ghost.get());
        auto* at = dynamic_cast<QXFramework::Position*>(ghost.get());
        if (!sprite || !at || ghost->GetVisible() == 0) return;
        if (sprite->GetScaleX() == 1.0f) top = at->GetY();
        scaleX = sprite->GetScaleX();
        scaleY = sprite->GetScaleY();
        bottom = at->GetY();
    };
    CastAsPerson(21);
    watch = nullptr;
    EXPECT_FLOAT_EQ(scaleX, 0.0f);
    EXPECT_FLOAT_EQ(scaleY, 1.5f);
    EXPECT_EQ(bottom - top, 32);
}

} // namespace StatusSpellsTestLocal

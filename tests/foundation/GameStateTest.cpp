/*
 * Checks a whole game state as one unit: saving it to texts and loading it back, comparing it by
 * digest, and binding it so that the global accessors reach it. MakeGame builds the same
 * non-default game on every call, which is why the tests can compare two separate objects or
 * change a single field and look at the effect. GameStateScope redirects accessors such as World()
 * and GameRandom to a given state and gives them back when it ends, and scopes nest. RaruzezSquare
 * lies outside GameState, so the test that uses it resets it by hand.
 */
#include "foundation/records/GameState.h"
#include "foundation/core/FinalizerList.h"
#include "foundation/core/GameGlobals.h"
#include "foundation/records/GameStateScope.h"
#include "foundation/records/RaruzezSquare.h"
#include "foundation/text/GameTexts.h"

#include "random/CRandom.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace GameStateTestLocal {

using namespace GameWork;

// Needs a state that has a generator, since the pointer is followed without a check. Reading the
// generator's position this way takes no draw from it.
CRandom::State RandomState(const GameState& state) {
    CRandom::State s{};
    state.random->GetState(s);
    return s;
}

// A three-player game in week 7 with every part of the state away from its defaults: saved
// records, the world's work areas, rules, options and a generator that has drawn.
std::unique_ptr<GameState> MakeGame() {
    // Fixed values throughout, the generator's seed included, make two calls give equal games; the
    // digest tests depend on that. Changing a value here can turn a case of those tests into no
    // change at all.
    auto state = std::make_unique<GameState>();
    for (int i = 0; i < 3; ++i) {
        Player& player = state->players.emplace_back();
        PlayerParam& pp = player.m_param;
        pp.p.name = "Player " + std::to_string(i);
        // Gives -100, 600 and 1300, so a negative amount is covered; the accessor test counts on
        // the 600 of player 1.
        pp.p.money = 700 * i - 100;
        pp.no = static_cast<signed char>(i);
        pp.pad_slot = i;
        // Marks entries 0, 7 and 14 with different values, so records swapped between players
        // would show.
        pp.trs[i * 7] = 0x40 + unsigned(i);
        pp.netPlayerId = 500 + unsigned(i);
    }
    // A human player whose pad is on another machine stays human in a state loaded whole.
    state->players[2].m_param.pad_slot = -1;
    state->players[2].m_param.netTerminalId = 77;
    WorldRecord& w = state->world;
    w.currentPlayer = 1;
    w.turn.week = 7;
    w.turn.map_size = 2;
    w.enemies[58].m_param.p.name = "Slime";
    w.enemies[58].m_param.rank = 3;
    w.villages[0].owner = 1;
    w.banks[2].total = {0, 90, 0, 0};
    w.traps[0].pno = 2;
    w.rocks[0].turn = 4;
    w.graph[1][3] = 12;
    w.unionTreasures[0][5] = 2;
    w.ability = 6;
    w.work0[19] = -8;
    w.work1[807] = 0xEE;
    w.work4 = 1234567890123;
    w.currentMap = 4;
    w.freeWork[WorldRecord::kFreeFlagNow] = 1;
    // Written out although it is zero: the load test expects this 0 to come back, and a digest
    // case turns it into 1.
    w.freeWork[WorldRecord::kFreeFlagNext] = 0;
    w.freeWork[17] = 99;
    w.work8Flag = 1;
    // Index 631 is the last byte of this area, which catches a save or a digest that stops early.
    w.work12[631] = 0x7F;
    w.work14 = 3;
    w.gameMode = 1;
    w.gameLevel = 2;
    w.autosave = 22;
    w.naid = 42;
    w.uuid[0] = 0x5A;
    w.onlineFlag = 1;
    state->rules.m_DevilDay = 9;
    state->rules.m_handi[2] = Pev::Off;
    state->options.m_SeVolume = 0.25f;
    state->options.m_msgSpeed = Est::SpeedFast;
    // The state gets a generator of its own, and the five draws below move it away from the
    // position its seed gives.
    state->random = std::make_shared<CRandom>(2024);
    for (int i = 0; i < 5; ++i)
        state->random->Step();
    return state;
}

// The world members that are no serializer records, byte for byte.
void ExpectSameWorldValues(const WorldRecord& a, const WorldRecord& b) {
// Compares raw bytes, so one macro serves single values and arrays alike, and the member's name
// appears in the failure message. A member added to WorldRecord is not compared until it gets a
// line here.
#define MASU_EXPECT_SAME(member) EXPECT_EQ(std::memcmp(&a.member, &b.member, sizeof a.member), 0) << #member
    MASU_EXPECT_SAME(unionTreasures);
    MASU_EXPECT_SAME(currentPlayer);
    MASU_EXPECT_SAME(work0);
    MASU_EXPECT_SAME(work1);
    MASU_EXPECT_SAME(ability);
    MASU_EXPECT_SAME(work2);
    MASU_EXPECT_SAME(work3);
    MASU_EXPECT_SAME(currentMap);
    MASU_EXPECT_SAME(work4);
    MASU_EXPECT_SAME(work5);
    MASU_EXPECT_SAME(work6);
    MASU_EXPECT_SAME(graph);
    MASU_EXPECT_SAME(freeWork);
    MASU_EXPECT_SAME(work7);
    MASU_EXPECT_SAME(work8Flag);
    MASU_EXPECT_SAME(work8);
    MASU_EXPECT_SAME(work9);
    MASU_EXPECT_SAME(work10);
    MASU_EXPECT_SAME(work11);
    MASU_EXPECT_SAME(work12);
    MASU_EXPECT_SAME(work13);
    MASU_EXPECT_SAME(work14);
    MASU_EXPECT_SAME(gameMode);
    MASU_EXPECT_SAME(gameLevel);
    MASU_EXPECT_SAME(autosave);
    MASU_EXPECT_SAME(naid);
    MASU_EXPECT_SAME(ntid);
    MASU_EXPECT_SAME(nTId);
    MASU_EXPECT_SAME(nhid);
    MASU_EXPECT_SAME(nHId);
    MASU_EXPECT_SAME(uuid);
    MASU_EXPECT_SAME(onlineFlag);
#undef MASU_EXPECT_SAME
}

// Every record of the two states, field by field through each record's own text.
void ExpectSameState(GameState& a, GameState& b) {
    // The loop below indexes both lists with one counter, so different lengths must stop the
    // comparison first. A failed ASSERT ends this function but not its caller.
    ASSERT_EQ(a.players.size(), b.players.size());
    for (std::size_t i = 0; i < a.players.size(); ++i)
        EXPECT_EQ(a.players[i].Write(), b.players[i].Write()) << "player " << i;
    for (int i = 0; i < WorldRecord::kEnemyCount; ++i)
        EXPECT_EQ(a.world.enemies[i].Write(), b.world.enemies[i].Write()) << "enemy " << i;
    for (int i = 0; i < WorldRecord::kVillageCount; ++i)
        EXPECT_EQ(a.world.villages[i].Write(), b.world.villages[i].Write()) << "village " << i;
    for (int i = 0; i < WorldRecord::kBankCount; ++i)
        EXPECT_EQ(a.world.banks[i].Write(), b.world.banks[i].Write()) << "bank " << i;
    for (int i = 0; i < WorldRecord::kTrapCount; ++i)
        EXPECT_EQ(a.world.traps[i].Write(), b.world.traps[i].Write()) << "trap " << i;
    for (int i = 0; i < WorldRecord::kRockCount; ++i)
        EXPECT_EQ(a.world.rocks[i].Write(), b.world.rocks[i].Write()) << "rock " << i;
    EXPECT_EQ(a.world.turn.Write(), b.world.turn.Write());
    // The records above are compared through their texts; the plain members of the world have no
    // text of their own and take the byte comparison.
    ExpectSameWorldValues(a.world, b.world);
    EXPECT_EQ(a.rules.Write(), b.rules.Write());
    EXPECT_EQ(a.options.Write(), b.options.Write());
    // Both generators have to exist before their positions are read, because RandomState follows
    // the pointer.
    ASSERT_TRUE(a.random && b.random);
    EXPECT_NE(a.random, b.random) << "each state owns its generator";
    const CRandom::State ra = RandomState(a), rb = RandomState(b);
    // Two separate generators count as equal when both position values agree, so they will go on
    // with the same draws.
    EXPECT_EQ(ra.state, rb.state);
    EXPECT_EQ(ra.counter, rb.counter);
}

TEST(GameState, SavedStateLoadsIntoAnotherWholeWithTheSameDigest) {
    const auto a = MakeGame();
    const auto b = std::make_unique<GameState>();
    // The two states have to differ before the load, or the equal digests after it would prove
    // nothing.
    EXPECT_NE(StateDigest(*a), StateDigest(*b));

    const std::vector<std::string> texts = SaveState(*a);
    std::string problem;
    ASSERT_TRUE(LoadState(*b, texts, &problem)) << problem;
    // Stops the test if the helper hit a fatal failure, which would otherwise end the helper
    // alone.
    ASSERT_NO_FATAL_FAILURE(ExpectSameState(*a, *b));
    EXPECT_EQ(StateDigest(*a), StateDigest(*b));
    EXPECT_TRUE(SaveState(*b) == texts) << "the loaded state saves to the same texts";

    // The values a move to another machine would change come through as they stand.
    EXPECT_EQ(b->players[2].m_param.com, 0u);
    EXPECT_EQ(b->players[2].m_param.rfcTerminalId[0], 0);
    EXPECT_EQ(b->world.naid, 42u);
    EXPECT_EQ(b->world.freeWork[WorldRecord::kFreeFlagNext], 0);
    // Both generators go on with the same draws.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(a->random->Next(1000), b->random->Next(1000));
}

// What all machines of a game share changes the digest; what each machine keeps for itself (its
// options, autosave slot, account and terminal ids, and its players' pads) does not, so that the
// machines of one game print equal digests.
TEST(StateDigest, EachSharedFieldChangesItAndWhatEachMachineKeepsDoesNot) {
    // Pairs a name for the failure message with the single change to make to a fresh state.
    struct Case {
        const char* field;
        std::function<void(GameState&)> change;
    };
    // Each change has to differ from what MakeGame stores, or the digest would rightly stay the
    // same: DevilDay goes from 9 to 10, the online flag from 1 to 0, the last byte of work12 from
    // 0x7F to 0. A new field that all machines share needs a case here.
    const Case shared[] = {
        {"player money", [](GameState& s) { s.players[1].m_param.p.money += 1; }},
        {"player name", [](GameState& s) { s.players[0].m_param.p.name = "Player O"; }},
        {"player count", [](GameState& s) { s.players.pop_back(); }},
        {"computer player", [](GameState& s) { s.players[1].m_param.com = 1; }},
        {"player's machine", [](GameState& s) { s.players[2].m_param.netTerminalId = 78; }},
        {"player's network id", [](GameState& s) { s.players[0].m_param.netPlayerId = 1; }},
        {"enemy rank", [](GameState& s) { s.world.enemies[0].m_param.rank = 1; }},
        {"calendar", [](GameState& s) { s.world.turn.day = 1; }},
        {"first work area", [](GameState& s) { s.world.work0[0] = 1; }},
        {"last byte of a work area", [](GameState& s) { s.world.work12[631] = 0; }},
        {"current map", [](GameState& s) { s.world.currentMap = 5; }},
        {"next-turn flag", [](GameState& s) { s.world.freeWork[WorldRecord::kFreeFlagNext] = 1; }},
        {"game id", [](GameState& s) { s.world.uuid[15] = 1; }},
        {"host's terminal", [](GameState& s) { s.world.nHId[0] = 1; }},
        {"online flag", [](GameState& s) { s.world.onlineFlag = 0; }},
        {"rule", [](GameState& s) { s.rules.m_DevilDay = 10; }},
        {"handicap", [](GameState& s) { s.rules.m_handi[0] = Pev::Off; }},
        {"one draw", [](GameState& s) { s.random->Step(); }},
        {"no generator", [](GameState& s) { s.random.reset(); }},
    };
    // The order counts for the state that collects all changes: of the two autosave entries the
    // later one, 23, is what remains in it.
    const Case ownToEachMachine[] = {
        {"options",
         [](GameState& s) {
             s.options.m_SeVolume = 0.9f;
             s.options.m_msgSpeed = Est::SpeedSlow;
         }},
        {"no autosave slot", [](GameState& s) { s.world.autosave = -1; }},
        {"autosave slot", [](GameState& s) { s.world.autosave = 23; }},
        {"account id", [](GameState& s) { s.world.naid = 43; }},
        {"terminal number", [](GameState& s) { s.world.ntid = 1; }},
        {"terminal id", [](GameState& s) { s.world.nTId[15] = 1; }},
        {"pad slot", [](GameState& s) { s.players[0].m_param.pad_slot = 6; }},
        {"pad slot of a remote player", [](GameState& s) { s.players[2].m_param.pad_slot = 1; }},
        {"device", [](GameState& s) { s.players[1].m_param.device = 2; }},
    };
    const auto baseline = StateDigest(*MakeGame());
    // A second, separately built game must give the same number, so the digest cannot depend on
    // addresses or on leftover memory.
    EXPECT_EQ(StateDigest(*MakeGame()), baseline) << "the digest is the same for the same state";
    for (const Case& c : shared) {
        // A new state for each case keeps the changes apart, so a failure points to one field.
        const auto state = MakeGame();
        c.change(*state);
        EXPECT_NE(StateDigest(*state), baseline) << c.field;
    }
    const auto all = MakeGame();
    for (const Case& c : ownToEachMachine) {
        const auto state = MakeGame();
        c.change(*state);
        EXPECT_EQ(StateDigest(*state), baseline) << c.field;
        // Also applies the change to the collecting state, where a mix of fields could show an
        // effect that single changes do not.
        c.change(*all);
    }
    EXPECT_EQ(StateDigest(*all), baseline) << "all of them together";
    // The digest reads the state and leaves it as it was.
    EXPECT_EQ(all->world.autosave, 23);
    EXPECT_EQ(all->world.naid, 43u);
    EXPECT_EQ(all->players[2].m_param.pad_slot, 1);
    EXPECT_EQ(all->players[1].m_param.device, 2);
}

// Raruzez's square belongs to the game being played but no save keeps it: a game loaded from a file
// or sent by another machine starts with it at (0, 0); a snapshot of this process keeps it.
TEST(GameState, ALoadedGameForgetsWhereRaruzezWasSent) {
    const auto a = MakeGame();
    const SaveData::TextList texts = SaveData::BuildGameTexts(*a);
    for (const auto source : {SaveData::GameTextSource::File, SaveData::GameTextSource::Image}) {
        // Set again in each round, because the load before it has put the square back to (0, 0)
        // and the next round would otherwise prove nothing.
        RaruzezSquare = {40, 50};
        const auto b = std::make_unique<GameState>();
        ASSERT_TRUE(SaveData::ApplyGameTexts(*b, texts, source));
        EXPECT_EQ(RaruzezSquare, (BoardSquareXY{0, 0}));
    }
    RaruzezSquare = {40, 50};
    const auto c = std::make_unique<GameState>();
    // The same texts are applied as a snapshot, so the source argument alone decides whether the
    // square is kept.
    ASSERT_TRUE(SaveData::ApplyGameTexts(*c, texts, SaveData::GameTextSource::Snapshot));
    EXPECT_EQ(RaruzezSquare, (BoardSquareXY{40, 50}));
    // The square is global and not part of any GameState, so it does not go away with the states
    // of this test.
    RaruzezSquare = {};
}

TEST(GameState, DamagedTextsAreRefusedAndChangeNothing) {
    const auto a = MakeGame();
    const std::vector<std::string> texts = SaveState(*a);
    // SaveState gives the three texts of a save file and a fourth for the work areas. The damage
    // functions index these entries, so the count is checked first.
    ASSERT_EQ(texts.size(), 4u);
    const struct {
        const char* damage;
        std::function<void(std::vector<std::string>&)> apply;
    } cases[] = {
        {"a save file's three texts", [](std::vector<std::string>& t) { t.pop_back(); }},
        {"work text cut short", [](std::vector<std::string>& t) { t[3].resize(t[3].size() / 2); }},
        {"save record cut short", [](std::vector<std::string>& t) { t[0].resize(t[0].size() / 2); }},
        {"rules cut short", [](std::vector<std::string>& t) { t[1].pop_back(); }},
        {"bad player count",
         [](std::vector<std::string>& t) {
             // The replacement has the same 14 characters as the original, so the lengths written
             // in front of enclosing values stay right and the player count is the one thing
             // wrong.
             t[0].replace(t[0].find("playerNumber 3"), 14, "playerNumber 9");
         }},
    };
    for (const auto& c : cases) {
        const auto b = MakeGame();
        // Makes the target differ from the saved game in a work area and a rule. A load that
        // applied some texts before refusing another would change these values and with them the
        // digest.
        b->world.work1[0] = 1;
        b->rules.m_DevilDay = 1;
        const auto before = StateDigest(*b);
        // Each case damages its own copy, so the good texts stay whole for the next one.
        std::vector<std::string> damaged = texts;
        c.apply(damaged);
        std::string problem;
        EXPECT_FALSE(LoadState(*b, damaged, &problem)) << c.damage;
        // A refusal has to come with a reason in the problem text, not just with false.
        EXPECT_FALSE(problem.empty()) << c.damage;
        EXPECT_EQ(StateDigest(*b), before) << c.damage;
    }
}

TEST(GameState, VillagesOfTheMonstersAndOfRaruzezLoadAndAnOwnerPastThemIsRefused) {
    // Owners 4, 5 and 6 are valid although the game has three players; 7 is the first number past
    // the range and is refused.
    const struct {
        unsigned owner;
        bool loads;
    } cases[] = {{4, true}, {5, true}, {6, true}, {7, false}};
    for (const auto& c : cases) {
        const auto a = MakeGame();
        a->world.villages[3].owner = c.owner;
        const auto b = MakeGame();
        std::string problem;
        EXPECT_EQ(LoadState(*b, SaveState(*a), &problem), c.loads) << "owner " << c.owner << ": " << problem;
        if (c.loads) {
            // Loading must also keep the number as it was, not replace it with some other valid
            // owner.
            EXPECT_EQ(b->world.villages[3].owner, c.owner);
        }
    }
}

TEST(GameState, TheAccessorsReachTheBoundStateUntilItsScopeEnds) {
    const auto a = MakeGame();
    const auto b = MakeGame();
    // This is the state the program uses when no scope is active. The check after it makes sure
    // that no earlier test left another state bound.
    GameState& own = ProcessState();
    ASSERT_EQ(&CurrentState(), &own);
    {
        GameStateScope bindA(*a);
        EXPECT_EQ(&CurrentState(), a.get());
        EXPECT_EQ(&World(), &a->world);
        EXPECT_EQ(&PlayerVector(), &a->players);
        EXPECT_EQ(GetPlayerCount(), 3);
        // Player 1 has 700 * 1 - 100 = 600 from MakeGame, so the accessor reaches the bound
        // state's own players.
        EXPECT_EQ(GetPlayerParam(1).p.money, 600);
        EXPECT_EQ(&PevInstance(), &a->rules);
        EXPECT_EQ(&EstInstance(), &a->options);
        EXPECT_EQ(&Est::GetInstance(), &a->options);
        EXPECT_EQ(GameRandom.get(), a->random.get());
        EXPECT_EQ(CRandom::GetInstance(), a->random) << "the game's draws use the bound state's generator";
        // The game's own save path writes the bound state.
        EXPECT_EQ(SaveData::BuildGameTexts(), SaveData::BuildGameTexts(*a));
        {
            // Binds a second state inside the first. When this block ends, the accessors go back
            // to a and not to the program's own state.
            GameStateScope bindB(*b);
            EXPECT_EQ(&World(), &b->world);
            EXPECT_EQ(&PevInstance(), &b->rules);
            auto fresh = std::make_shared<CRandom>(1);
            // Assigning to GameRandom replaces the generator of the state bound at that moment,
            // here b; a keeps its own, as checked after the block.
            GameRandom = fresh;
            EXPECT_EQ(b->random, fresh);
            EXPECT_EQ(CRandom::GetInstance(), fresh);
            World().turn.week = 30;
        }
        EXPECT_EQ(&World(), &a->world);
        // The 30 was written while b was bound, so a still has the 7 from MakeGame.
        EXPECT_EQ(World().turn.week, 7);
        EXPECT_EQ(GameRandom.get(), a->random.get());
        // The generator is made on first use in the bound state, not in the program's own.
        GameRandom.reset();
        // Testing GameRandom must not create a generator; the call to GetInstance in the next line
        // does that and stores it in a.
        EXPECT_FALSE(GameRandom);
        EXPECT_NE(CRandom::GetInstance(), nullptr);
        EXPECT_NE(a->random, nullptr);
    }
    EXPECT_EQ(&CurrentState(), &own);
    EXPECT_EQ(&World(), &own.world);
    EXPECT_EQ(b->world.turn.week, 30);
}

TEST(GameState, ShutdownSetsTheProgramsRulesAndOptionsBack) {
    // Changes one rule and one option of the program's own state, to be undone by the finalizers.
    PevInstance().m_DevilDay = 3;
    EstInstance().m_bt_help = true;
    const auto test = MakeGame();
    {
        // Uses the accessors while another state is bound, so a finalizer that acted on whatever
        // state was bound here would be caught.
        GameStateScope bind(*test);
        PevInstance();
        EstInstance();
    }
    // Runs after the scope has ended. The program's rules and options must return to their
    // defaults, while the test's own state keeps its DevilDay of 9.
    RunFinalizers();
    EXPECT_EQ(PevInstance().m_DevilDay, 15);
    EXPECT_FALSE(EstInstance().m_bt_help);
    EXPECT_EQ(test->rules.m_DevilDay, 9) << "a state of its own is its owner's";
    RunFinalizers();
}

} // namespace GameStateTestLocal

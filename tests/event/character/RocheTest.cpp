// The rock-paper-scissors kid (event 16): his rules (the win table, the held-back throw, the prize,
// the love letter, the poorest other player and the winnings) from given generator states, and his
// event through the real game loop: a computer player's game round by round with its draws, every
// ending with its records and lines, a human on the keyboard, the pad-glyph swap and the skip
// button, absent sheets, an enemy fighter, and the event's files.
#include "event/character/TravellerFixture.h"

#include "event/base/EventFactoryTable.h"
#include "event/base/EventPaths.h"
#include "event/base/EventWork.h"
#include "event/character/CharacterRules.h"
#include "event/character/CoJankenRound.h"
#include "event/character/Event_24.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/EnemyParam.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/mode/GameFlags.h"
#include "game/rules/Treasures.h"
#include "gamework/rules/TreasureTable.h"
#include "graphics_core/2d/BG.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics_core/2d/UIPad.h"
#include "support/BoardScene.h"
#include "support/FrameWatchdog.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <array>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace RocheTestLocal {

using TestSupport::BoardRecord;
using TestSupport::DrawsFrom;
using TestSupport::Random;

// The lines typed at the fastest message speed for the test's length (a computer waits through
// every line), put back afterwards.
class FastLines {
public:
    // The member initialiser of m_saved runs before this body, so the old speed is already stored
    // when speed 2 is set.
    FastLines() { GameWork::EstInstance().SetMsgSpeed(2); }
    ~FastLines() { GameWork::EstInstance().SetMsgSpeed(m_saved); }

private:
    // Must stay a default member initialiser or move ahead of SetMsgSpeed; read after that call,
    // it would hold 2 and the destructor would leave the fast speed behind for later tests.
    int m_saved = int(GameWork::EstInstance().GetMsgSpeed());
};

// The limit handed to RunEvent and to the watchdog, so an event that hangs ends the test instead
// of blocking it.
constexpr int kBudget = 8000;

// Both ends are included. Messages with an id outside this range are dropped before the tests
// compare the order of lines.
constexpr TextID kFirstLine = 1878, kLastLine = 1898;
constexpr int kLoveLetter = 53;

// The first state of a fixed series whose next n draws satisfy wanted.
CRandom::State StateWhere(int n, const std::function<bool(const std::vector<std::uint32_t>&)>& wanted) {
    // The search is the same on each run, so a test keeps its state as long as its predicate stays
    // the same. n must exceed the highest index that wanted reads, since wanted gets just n draws.
    for (std::int32_t v = 1; v < 400000; ++v) {
        // The counter starts at 8, not 0, so tests must look at how far it moved and not at its
        // value.
        const CRandom::State state{v, 8};
        if (wanted(DrawsFrom(state, n))) return state;
    }
    // ADD_FAILURE marks the test as failed but does not stop it; the caller goes on with a default
    // state.
    ADD_FAILURE() << "no such state";
    return {};
}

// The player's hand beats Roche's.
bool Beats(int player, int roche) {
    // Hand 0 beats 1, 1 beats 2 and 2 beats 0: for player 2, (2 + 1) % 3 = 0. Equal hands give
    // false, so callers must rule out a tie before they read false as a loss.
    return (player + 1) % 3 == roche;
}

// Roche's lines in the order shown.
std::vector<TextID> RocheLines(const TestSupport::MessageRecorder& messages) {
    std::vector<TextID> ids;
    // Keeps repeats and the order of showing, so comparing the result with a list also checks that
    // no line came twice or too early.
    for (const Game::ShownMessage& m : messages.messages)
        if (m.textId >= kFirstLine && m.textId <= kLastLine) ids.push_back(m.textId);
    return ids;
}

// Returns the first message with this id, or null if none was shown. The pointer goes into the
// recorder's own list, so use it only while that list stays unchanged.
const Game::ShownMessage* Find(const TestSupport::MessageRecorder& messages, TextID id) {
    for (const Game::ShownMessage& m : messages.messages)
        if (m.textId == id) return &m;
    return nullptr;
}

// Roche as the event factory makes event 16.
std::shared_ptr<Event::Event_24> MakeRoche() {
    // The cast gives null if entry 16 makes another type. The EXPECT below reports this but does
    // not stop, so the caller still gets the null pointer.
    auto event = std::dynamic_pointer_cast<Event::Event_24>(Event::CreateEvent(16, 1, 0));
    EXPECT_NE(event, nullptr) << "entry 16 of the factory makes Roche";
    return event;
}

// Only the first n_item slots hold items; what lies behind them is ignored. The second bound keeps
// the loop inside the array even if the count is larger.
bool Owns(int player, int item) {
    const GameWork::PlayerParam& p = GameWork::GetPlayerParam(player);
    for (unsigned i = 0; i < p.n_item && i < p.item.size(); ++i)
        if (p.item[i] == unsigned(item)) return true;
    return false;
}

void GiveItem(int player, int item) {
    GameWork::PlayerParam& p = GameWork::GetPlayerParam(player);
    // Writes to the first free slot and then raises the count. The player must still have room,
    // because the count is not compared with the array's size.
    p.item[p.n_item++] = unsigned(item);
}

// Nobody in an alliance, every total as given.
void Unallied(const std::vector<int>& totals) {
    // An empty list changes no total, and a short one leaves the totals of the remaining players
    // alone. The alliances are cleared for every player either way.
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
        GameWork::GetPlayerParam(i).union_p = -1;
        if (std::size_t(i) < totals.size()) GameWork::GetPlayerParam(i).total = totals[std::size_t(i)];
    }
}

// A computer player's rounds from a generator state: its planned hand (first draw), Roche's hand
// of the 30th waiting frame (draw 31), on a tie the parity draw and on an odd one the new throw.
struct ModelRound {
    int player;
    int roche;
};
std::vector<ModelRound> ComputerRounds(const CRandom::State& state, int* draws) {
    // A round takes at most 33 draws (31, the parity draw and the new throw), so 400 draws cover
    // twelve rounds. The loop has no bound check of its own, so the state must bring a decision
    // within them.
    const std::vector<std::uint32_t> d = DrawsFrom(state, 400);
    std::vector<ModelRound> rounds;
    // Index of the current round's first draw. Each round moves it on by 31 without a tie, 32 for
    // a tie that stands and 33 for a held throw.
    std::size_t o = 0;
    for (;;) {
        // With o = 0, draw 0 is the planned hand and draws 1 to 30 belong to the thirty waiting
        // frames. Just the last of these, d[30], counts as Roche's hand.
        const int player = int(d[o] % 3);
        int roche = int(d[o + 30] % 3);
        o += 31;
        if (player == roche) {
            // The parity draw is used up even when the tie stands; only an odd one takes a second
            // draw. Leaving out either step would shift each later round.
            const bool held = d[o++] % 2 == 1;
            if (held) roche = int(d[o++] % 3);
        }
        // The hand stored is the one after a held throw, which may equal the player's again. In
        // that case the loop plays another round.
        rounds.push_back({player, roche});
        if (player != roche) break;
    }
    *draws = int(o);
    return rounds;
}

// --- The rules ---

TEST_F(TravellerRules, RocheWinTableMatchesTheRound) {
    // (Roche, player): the player wins with 2 against 0, 0 against 1 and 1 against 2.
    const bool wins[3][3] = {{false, false, true}, {true, false, false}, {false, true, false}};
    // Goes through all nine pairs, so the three ties on the diagonal are shown not to be wins.
    for (int roche = 0; roche < 3; ++roche)
        for (int player = 0; player < 3; ++player) {
            EXPECT_EQ(Event::RochePlayerWins(roche, player), wins[roche][player])
                << roche << " against " << player;
            // The rule and the round keep separate entry points for the same question. Roche's
            // hand comes first in both, and only a positive outcome is a win for the player.
            EXPECT_EQ(Event::RochePlayerWins(roche, player),
                      Event::CoJankenRound::Outcome(roche, player) > 0);
        }
}

TEST_F(TravellerRules, RocheDrawsTheHeldThrowThePrizeAndTheLetterInOrder) {
    struct Case {
        const char* name;
        // Picks the start state by its next two draws, so that the wanted branch is taken.
        std::function<bool(const std::vector<std::uint32_t>&)> state;
        std::function<int()> rule;
        std::function<int(const std::vector<std::uint32_t>&)> expected;
        // How many draws the rule may use up. This matters as much as the result, because one
        // extra draw would change everything that follows and set two machines apart.
        int draws;
    };
    const auto even = [](std::uint32_t v) { return v % 2 == 0; };
    const std::vector<Case> cases{
        {"unequal hands: no re-throw, no draw", [](const auto&) { return true; },
         [] { return Event::RocheRethrow(0, 2); }, [](const auto&) { return 0; }, 0},
        {"a tie on an even draw stays", [&](const auto& d) { return even(d[0]); },
         [] { return Event::RocheRethrow(2, 2); }, [](const auto&) { return 2; }, 1},
        {"a tie on an odd draw: Roche throws again",
         [&](const auto& d) { return !even(d[0]) && d[1] % 3 == 0; },
         [] { return Event::RocheRethrow(2, 2); }, [](const auto&) { return 0; }, 2},
        {"a held throw may tie again", [&](const auto& d) { return !even(d[0]) && d[1] % 3 == 1; },
         [] { return Event::RocheRethrow(1, 1); }, [](const auto&) { return 1; }, 2},
        {"no alliance, even: no prize", [&](const auto& d) { return even(d[0]); },
         [] { return Event::RochePrize(false); }, [](const auto&) { return -1; }, 1},
        {"no alliance, odd: the second draw picks", [&](const auto& d) { return !even(d[0]); },
         [] { return Event::RochePrize(false); },
         [](const auto& d) { return Event::RochePrizeTreasures[d[1] % 4]; }, 2},
        {"an alliance always gets one", [](const auto& d) { return d[0] % 4 == 3; },
         [] { return Event::RochePrize(true); }, [](const auto&) { return 97; }, 1},
        {"nobody owns the letter, even: it is given", [&](const auto& d) { return even(d[0]); },
         [] { return int(Event::RocheGivesLoveLetter(false)); }, [](const auto&) { return 1; }, 1},
        {"nobody owns the letter, odd: winnings", [&](const auto& d) { return !even(d[0]); },
         [] { return int(Event::RocheGivesLoveLetter(false)); }, [](const auto&) { return 0; }, 1},
        {"somebody owns one: no draw", [](const auto&) { return true; },
         [] { return int(Event::RocheGivesLoveLetter(true)); }, [](const auto&) { return 0; }, 0},
    };
    for (const Case& c : cases) {
        // Two draws are enough, as no rule here uses more than two.
        const CRandom::State start = StateWhere(2, c.state);
        CRandom::GetInstance()->SetState(start);
        // Expected values come from the same start state, read apart from the live generator. For
        // the third case d[0] is odd and d[1] % 3 is 0, so the tie 2 against 2 must return 0.
        EXPECT_EQ(c.rule(), c.expected(DrawsFrom(start, 2))) << c.name;
        // The counter goes up by one per draw: a start at 8 and an end at 10 mean two draws.
        EXPECT_EQ(Random().counter - start.counter, c.draws) << c.name;
    }
    // The order is part of the rule, since a draw modulo 4 is the index: remainder 0 gives 3, 1
    // gives 4, 2 gives 12 and 3 gives 97.
    EXPECT_EQ(Event::RochePrizeTreasures, (std::array<int, 4>{3, 4, 12, 97}));
}

TEST_F(TravellerRules, RochePoorestOtherPlayerAndWinnings) {
    using W = Event::RocheWinnings;
    // The cases fix the order of the checks too: a debt is wiped and 0 or 1 G is let go even with
    // nobody else on the board, and only from 2 G on does it matter whether another player exists.
    struct Case {
        const char* name;
        // The gift is half of this, rounded down, and the giver keeps the rest: 9 gives 4 away and
        // leaves 5, so no money is lost or made.
        int money;
        int current;
        // One entry per player. The poorest is chosen by these totals, not by money, and the
        // current player's entry is passed over even when it is the lowest, as with -900 in the
        // fifth case.
        std::vector<int> totals;
        W::Kind kind;
        int moneyAfter;
        int gift;
        int poorest;
    };
    const std::vector<Case> cases{
        {"half to the poorest", 1000, 0, {5000, 300, 200, 900}, W::kGift, 500, 500, 2},
        {"odd money: the gift rounds down", 9, 0, {100, 50, 70, 300}, W::kGift, 5, 4, 1},
        {"equal totals: the later player", 9, 0, {100, 50, 50, 300}, W::kGift, 5, 4, 2},
        {"the current player is never the poorest", 2, 3, {50, 40, 40, 0}, W::kGift, 1, 1, 2},
        {"poorer than all but himself", 400, 1, {-50, -900, -50}, W::kGift, 200, 200, 2},
        {"two players", 3, 1, {8, 1}, W::kGift, 2, 1, 0},
        {"one player keeps his money", 1000, 0, {1000}, W::kNobodyToGive, 1000, 0, -1},
        {"1 G is let go", 1, 0, {1, 0}, W::kPenniless, 1, 0, -1},
        {"0 G is let go", 0, 0, {0}, W::kPenniless, 0, 0, -1},
        {"a debt is wiped, nobody gains", -500, 0, {-500, 10}, W::kDebtWiped, 0, 0, -1},
        {"a debt is wiped with one player too", -1, 0, {-1}, W::kDebtWiped, 0, 0, -1},
    };
    for (const Case& c : cases) {
        const W w = Event::RocheTakeWinnings(c.money, c.current, c.totals);
        EXPECT_EQ(w.kind, c.kind) << c.name;
        EXPECT_EQ(w.moneyAfter, c.moneyAfter) << c.name;
        EXPECT_EQ(w.gift, c.gift) << c.name;
        EXPECT_EQ(w.poorest, c.poorest) << c.name;
    }
    // A lone player has no other, which is reported as -1 and must not be used as an index.
    EXPECT_EQ(Event::RochePoorestOther(0, {7}), -1);
    // With four equal totals and player 2 acting, the last candidate wins: 3.
    EXPECT_EQ(Event::RochePoorestOther(2, {3, 3, 3, 3}), 3);
}

// --- The event ---

// Four computer players, player 0 acting.
BoardRecord FourComputers(int money) {
    // Each Computer() call adds a player, so the order of the calls fixes the indices. Player(0)
    // can be changed only once he has been added.
    BoardRecord board = BoardRecord().Computer().Computer().Computer().Computer().CurrentPlayer(0).Seed(7);
    board.Player(0).money = money;
    return board;
}

TEST_F(TravellerEvents, RocheComputerGameRoundByRoundWithItsDraws) {
    FastLines fast;
    // Round 1 a tie that stands, round 2 a tie that Roche's held throw breaks, in the player's
    // favour; then an even coin: no prize.
    const CRandom::State start = StateWhere(70, [](const std::vector<std::uint32_t>& d) {
        // Round 1 uses draws 0 to 31: d[0] and d[30] are the equal hands, and an even d[31] lets
        // the tie stand.
        if (d[0] % 3 != d[30] % 3 || d[31] % 2 != 0) return false;
        // Round 2 therefore starts at draw 32. Its hands are d[32] and d[62], d[63] is odd, d[64]
        // is the new throw and d[65] the prize coin, so 66 of the 70 draws are read.
        const std::size_t o = 32;
        const int player = int(d[o] % 3);
        if (player != int(d[o + 30] % 3) || d[o + 31] % 2 != 1) return false;
        return Beats(player, int(d[o + 32] % 3)) && d[o + 33] % 2 == 0;
    });
    int modelDraws = 0;
    const std::vector<ModelRound> model = ComputerRounds(start, &modelDraws);
    // Checks the model before the event runs, so a wrong model is not mistaken for a wrong event.
    ASSERT_EQ(model.size(), 2u);
    EXPECT_EQ(modelDraws, 32 + 33);

    auto event = MakeRoche();
    TestSupport::MessageRecorder messages;
    std::vector<ModelRound> seen;
    std::vector<int> drawsAtRound;
    int rounds = 0;
    std::optional<DrawCounter> draws;
    RunEvent(
        FourComputers(1000), event,
        [&] {
            Unallied({});
            // The state goes in before the counter is made, so the count begins at the model's
            // first draw and leaves out anything drawn while the board was set up.
            CRandom::GetInstance()->SetState(start);
            draws.emplace();
        },
        [&] {
            // Acts only when a new round has begun. The hands read here still belong to the round
            // before, as the new one has not been decided yet.
            if (event->Rounds() == rounds) return;
            if (rounds > 0) seen.push_back({event->PlayerHand(), event->OpponentHand()});
            rounds = event->Rounds();
            // Taken in the pass that first sees the new round; this is what the expected 2 and 34
            // below rest on.
            drawsAtRound.push_back(draws->Draws());
        },
        kBudget);
    // No further round starts after the deciding one, so the callback never stores its hands and
    // they are added here.
    seen.push_back({event->PlayerHand(), event->OpponentHand()});
    ASSERT_EQ(seen.size(), model.size());
    for (std::size_t r = 0; r < model.size(); ++r) {
        EXPECT_EQ(seen[r].player, model[r].player) << "round " << r + 1;
        EXPECT_EQ(seen[r].roche, model[r].roche) << "round " << r + 1;
    }
    // Each round starts with the planned hand and the first waiting frame's draw in its first pass.
    EXPECT_EQ(drawsAtRound, (std::vector<int>{2, 32 + 2}));
    // The rounds' draws and the coin.
    EXPECT_EQ(draws->Draws(), modelDraws + 1);
    EXPECT_TRUE(event->PlayerWon());
    EXPECT_EQ(event->Prize(), -1);
    // Only the first round ends in a tie; Roche's held throw decides the second.
    EXPECT_EQ(RocheLines(messages), (std::vector<TextID>{1898, 1878, 1894, 1883, 1885, 1880}));
    // Without a prize a win leaves the money alone.
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 1000);
    EXPECT_EQ(event->FollowUp(), Event::kNoFollowUp);
}

TEST_F(TravellerEvents, RocheEndingsChangeTheRecordsAsTheyShould) {
    FastLines fast;
    struct Case {
        const char* name;
        // One player is a case of its own: nobody can receive the winnings then.
        int players;
        bool playerWins;
        std::function<bool(const std::vector<std::uint32_t>&)> outcome; // on the draws after the round
        int money;
        // Left empty where the choice of the poorest plays no part.
        std::vector<int> totals;
        // An owner, even the acting player himself, rules out the letter and saves its draw, so a
        // loss goes straight on to the winnings.
        int letterOwner; // -1 nobody owns one
        bool allied;
        std::vector<TextID> lines; // after the challenge
        // Draws after the round's 31: one for a coin or an allied prize, two for an odd coin with
        // its pick, none when the letter is already owned or the player is alone.
        int outcomeDraws;
        int moneyAfter;
        int gift;
        // -1 where nobody gains; no player index matches it in the money check below.
        int poorest;
    };
    const auto even = [](std::uint32_t v) { return v % 2 == 0; };
    const std::vector<Case> cases{
        {"won, no alliance, even coin: nothing",
         4,
         true,
         [&](const auto& d) { return even(d[0]); },
         1000,
         {},
         -1,
         false,
         {1885, 1880},
         1,
         1000,
         0,
         -1},
        {"won, no alliance, odd coin: a treasure",
         4,
         true,
         [&](const auto& d) { return !even(d[0]); },
         1000,
         {},
         -1,
         false,
         {1886, 1884, 1881, 1880},
         2,
         1000,
         0,
         -1},
        {"won in an alliance: a treasure",
         4,
         true,
         [](const auto&) { return true; },
         1000,
         {},
         -1,
         true,
         {1887, 1884, 1881, 1880},
         1,
         1000,
         0,
         -1},
        {"lost, no letter about, even: the letter",
         4,
         false,
         [&](const auto& d) { return even(d[0]); },
         1000,
         {},
         -1,
         false,
         {1896, 1879, 1888, 1880},
         1,
         1000,
         0,
         -1},
        {"lost, odd: half to the later of two poorest",
         4,
         false,
         [&](const auto& d) { return !even(d[0]); },
         9,
         {100, 50, 70, 50},
         -1,
         false,
         {1896, 1897, 1895, 1893, 1880},
         1,
         5,
         4,
         3},
        {"lost, a letter about: no draw, 1 G is let go",
         4,
         false,
         [](const auto&) { return true; },
         1,
         {},
         2,
         false,
         {1896, 1897, 1890, 1880},
         0,
         1,
         0,
         -1},
        {"lost in debt: wiped",
         4,
         false,
         [](const auto&) { return true; },
         -500,
         {},
         1,
         false,
         {1896, 1897, 1891, 1882, 1880},
         0,
         0,
         0,
         -1},
        {"lost alone: nothing given, nothing taken",
         1,
         false,
         [](const auto&) { return true; },
         1000,
         {},
         0,
         false,
         {1896, 1897, 1880},
         0,
         1000,
         0,
         -1},
        {"lost alone in debt: still wiped",
         1,
         false,
         [](const auto&) { return true; },
         -30,
         {},
         0,
         false,
         {1896, 1897, 1891, 1882, 1880},
         0,
         0,
         0,
         -1},
    };
    for (const Case& c : cases) {
        // The hands differ, so the game is over after one round of exactly 31 draws.
        const CRandom::State start = StateWhere(36, [&](const std::vector<std::uint32_t>& d) {
            const int player = int(d[0] % 3), roche = int(d[30] % 3);
            if (player == roche || Beats(player, roche) != c.playerWins) return false;
            // The case sees the draws from index 31 on, so its d[0] is the first one after the
            // round. Five are left of the 36.
            return c.outcome(std::vector<std::uint32_t>(d.begin() + 31, d.end()));
        });
        // Index 32 is the highest one needed, for the treasure picked after an odd coin.
        const std::vector<std::uint32_t> after = DrawsFrom(start, 33);
        BoardRecord board = BoardRecord().CurrentPlayer(0).Seed(7);
        for (int i = 0; i < c.players; ++i)
            board.Computer();
        board.Player(0).money = c.money;
        auto event = MakeRoche();
        TestSupport::MessageRecorder messages;
        std::optional<DrawCounter> draws;
        std::vector<int> moneyBefore;
        int treasuresBefore = 0;
        RunEvent(
            board, event,
            [&] {
                // Has to come before the alliance below, because it sets every union_p to -1.
                Unallied(c.totals);
                // The alliance is entered on both sides, each player naming the other.
                if (c.allied) {
                    GameWork::GetPlayerParam(0).union_p = 1;
                    GameWork::GetPlayerParam(1).union_p = 0;
                }
                if (c.letterOwner >= 0) GiveItem(c.letterOwner, kLoveLetter);
                // Read here and not before RunEvent, when the records of this board are in place
                // and the event has not yet touched them.
                for (int i = 0; i < c.players; ++i)
                    moneyBefore.push_back(GameWork::GetPlayerParam(i).p.money);
                for (int t : Event::RochePrizeTreasures)
                    treasuresBefore += Game::GetTreasureCount(0, t);
                // Set last, so nothing done above can move the generator away from the chosen
                // state.
                CRandom::GetInstance()->SetState(start);
                draws.emplace();
            },
            {}, kBudget);
        std::vector<TextID> lines = RocheLines(messages);
        // Stops the test before begin() + 3 could run past the end. The three lines skipped are
        // the opening that comes before the outcome.
        ASSERT_GE(lines.size(), 3u) << c.name;
        EXPECT_EQ(std::vector<TextID>(lines.begin() + 3, lines.end()), c.lines) << c.name;
        // A wrong number of draws fails here even when lines and money happen to agree.
        EXPECT_EQ(draws->Draws(), 31 + c.outcomeDraws) << c.name;
        EXPECT_EQ(event->PlayerWon(), c.playerWins) << c.name;
        EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, c.moneyAfter) << c.name;
        // Starts at 1 because player 0 has his own check. Only the poorest may gain, and by
        // exactly the gift: in the case with 9 G, player 3 gets 4 and the others nothing.
        for (int i = 1; i < c.players; ++i)
            EXPECT_EQ(GameWork::GetPlayerParam(i).p.money,
                      moneyBefore[std::size_t(i)] + (i == c.poorest ? c.gift : 0))
                << c.name << ", player " << i;
        int treasures = 0;
        for (int t : Event::RochePrizeTreasures)
            treasures += Game::GetTreasureCount(0, t);
        // 1886 opens a prize won by the coin and 1887 one won in an alliance; only these two
        // endings add a treasure.
        const bool prized = c.lines[0] == 1886 || c.lines[0] == 1887;
        EXPECT_EQ(treasures, treasuresBefore + (prized ? 1 : 0)) << c.name;
        if (prized) {
            // After the coin the pick is draw 32, since draw 31 was the coin itself. In an
            // alliance there is no coin and draw 31 picks.
            const int prize = Event::RochePrizeTreasures[after[c.lines[0] == 1886 ? 32 : 31] % 4];
            EXPECT_EQ(event->Prize(), prize) << c.name;
            const Game::ShownMessage* received = Find(messages, 1884);
            ASSERT_NE(received, nullptr) << c.name;
            ASSERT_EQ(received->args.size(), 1u) << c.name;
            EXPECT_EQ(
                received->args[0].value,
                QXFramework::String_Arg(GameWork::TreasureTable.at(std::size_t(prize)).name, std::string())
                    .value)
                << c.name;
        }
        // The second half covers the lone player, who was handed the letter before the event and
        // must still have it.
        EXPECT_EQ(Owns(0, kLoveLetter), event->GaveLoveLetter() || c.letterOwner == 0) << c.name;
        EXPECT_EQ(event->GaveLoveLetter(), c.lines[1] == 1879) << c.name;
        // A gift above 0 also means that poorest is a real index, which the name lookup below
        // needs.
        if (c.gift > 0) {
            const Game::ShownMessage* taken = Find(messages, 1895);
            ASSERT_NE(taken, nullptr) << c.name;
            ASSERT_EQ(taken->args.size(), 1u) << c.name;
            EXPECT_EQ(taken->args[0].value, std::to_string(c.gift)) << c.name;
            const Game::ShownMessage* gift = Find(messages, 1893);
            ASSERT_NE(gift, nullptr) << c.name;
            const std::string& name = GameWork::GetPlayerParam(c.poorest).p.name;
            ASSERT_EQ(gift->args.size(), 2u) << c.name;
            EXPECT_EQ(gift->args[0].value, name) << c.name;
            EXPECT_EQ(gift->args[1].value, name) << c.name;
        }
        // Takes the board down so the next case starts on a fresh one with its own record.
        LeaveBoard();
    }
}

// The shipped wiring: the board scene asks the event manager for event 16, which loads Roche on its
// loader thread, adds him to Main and runs him to the end. The glyph swap he found is kept.
TEST_F(TravellerEvents, RocheRunsThroughTheEventManager) {
    FastLines fast;
    // Switched on first, because a swap that was off from the start would not show whether the
    // event puts it back.
    QX2D::UIPad::SetGlyphSwap(true);
    const CRandom::State start = StateWhere(32, [](const std::vector<std::uint32_t>& d) {
        // The player loses without a tie and draw 31 is odd, so the letter is withheld and the
        // winnings are taken.
        return int(d[0] % 3) != int(d[30] % 3) && !Beats(int(d[0] % 3), int(d[30] % 3)) && d[31] % 2 == 1;
    });
    UseRecord(FourComputers(800));
    TestSupport::MessageRecorder messages;
    // The work record is global; clearing it keeps a follow-up of an earlier event out of the
    // check below.
    Event::Work = Event::EventWork{};
    auto scene = TestSupport::BoardScene::Steps({
        [&](TestSupport::BoardScene&) {
            Unallied({800, 300, 100, 200});
            // As the turn of a computer player has it.
            Game::UpdateCpuInputFlag(GameWork::World().currentPlayer);
            CRandom::GetInstance()->SetState(start);
        },
        [](TestSupport::BoardScene& s) { s.RunEvent(16); },
        [](TestSupport::BoardScene&) {},
    });
    ASSERT_NE(Enter(scene), nullptr);
    ASSERT_TRUE(
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, kBudget, "the event run"));
    EXPECT_EQ(Event::Work.lastFollowUp, Event::kNoFollowUp);
    EXPECT_EQ(RocheLines(messages), (std::vector<TextID>{1898, 1878, 1894, 1896, 1897, 1895, 1893, 1880}));
    // 800 is halved. Player 2 has the lowest total, 100, and receives the other 400; the next
    // check relies on his having had no money before.
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 400);
    EXPECT_EQ(GameWork::GetPlayerParam(2).p.money, 400);
    EXPECT_TRUE(QX2D::UIPad::GetGlyphSwap());
    EXPECT_EQ(Game::GameFlags & Game::Flag::kSkipButtonMode, 0u);
    // The swap is global too, so it is switched off again for the tests that follow.
    QX2D::UIPad::SetGlyphSwap(false);
}

// A human on the keyboard: the confirm button held for the lines, one hand pressed per round. The
// press decides the round with Roche's hand drawn in the frame before; the glyph swap is off while
// the hands wait and set back afterwards; the skip-button bit is set only while the hands show.
TEST_F(TravellerEvents, RocheHumanThrowsFromThePadAndTheFlagsComeBack) {
    FastLines fast;
    // 0x10 is the button for hand 2, which the check on PlayerHand below relies on.
    constexpr std::uint32_t kConfirm = 0x20, kRightHand = 0x10;
    QX2D::UIPad::SetGlyphSwap(true);
    auto event = MakeRoche();
    TestSupport::MessageRecorder messages;
    // Both start true and are only ever lowered, so one bad frame is remembered to the end. With
    // no waiting frame they would stay true, which is why waitingFrames must be above 0.
    bool swapOffWhileWaiting = true, skipWhileWaiting = true;
    int waitingFrames = 0;
    std::optional<DrawCounter> draws;
    RunEvent(
        BoardRecord().Human(4).Computer().Computer().Computer().CurrentPlayer(0).Seed(3), event,
        [&] {
            Unallied({});
            // With a letter already owned, a lost game makes no letter draw and leads to the
            // winnings.
            GiveItem(1, kLoveLetter);
            draws.emplace();
            // The pad words are written before each frame, so the event reads them in that same
            // frame. The hook holds references to this test's locals and must be removed before
            // they go away.
            GameHarness::beforeFrame = [&] {
                Gamepad::Words& words = GamepadInstance().Slot(4);
                // Wait mode 4 is the wait for the hands. Outside it the confirm button moves the
                // lines along.
                const bool waiting = event->GetWaitMode() == 4;
                words.hold = words.trigger = words.repeat = waiting ? kRightHand : kConfirm;
            };
        },
        [&] {
            if (event->GetWaitMode() != 4) return;
            ++waitingFrames;
            swapOffWhileWaiting = swapOffWhileWaiting && !QX2D::UIPad::GetGlyphSwap();
            skipWhileWaiting = skipWhileWaiting && (Game::GameFlags & Game::Flag::kSkipButtonMode) != 0;
        },
        kBudget);
    // Has to go before event.reset() below, since the hook calls into the event.
    GameHarness::beforeFrame = nullptr;
    EXPECT_GT(waitingFrames, 0);
    EXPECT_TRUE(swapOffWhileWaiting);
    EXPECT_TRUE(skipWhileWaiting);
    EXPECT_EQ(event->PlayerHand(), 2);
    // No planned hand for a human, and the round ended in the first frame its buttons were read.
    ASSERT_NE(event->Round(), nullptr);
    // -1 stands for no plan; a computer's planned hand is 0, 1 or 2.
    EXPECT_EQ(event->Round()->PlannedHand(), -1);
    // Only a lower bound: no state was picked by its draws here, and the same hand pressed each
    // time may tie.
    EXPECT_GE(event->Rounds(), 1);
    EXPECT_EQ(Game::GameFlags & Game::Flag::kSkipButtonMode, 0u);
    const std::vector<TextID> lines = RocheLines(messages);
    ASSERT_FALSE(lines.empty());
    // The middle lines depend on who wins, but 1880 closes every ending tested in this file.
    EXPECT_EQ(lines.back(), 1880);
    // The draw hooks hold the event too.
    QXFramework::Behaviour::DrawHook0 = {};
    QXFramework::Behaviour::DrawHook1 = {};
    // A weak pointer does not keep the event alive, so it can tell whether the reset released the
    // last owner.
    std::weak_ptr<Event::Event_24> gone = event;
    event.reset();
    // The swap is checked only after the event is known to be gone, so its destructor has run by
    // then.
    ASSERT_TRUE(gone.expired());
    EXPECT_TRUE(QX2D::UIPad::GetGlyphSwap());
    QX2D::UIPad::SetGlyphSwap(false);
}

TEST_F(TravellerEvents, RocheCutShortRestoresTheGlyphSwapAndClearsTheSkipBit) {
    FastLines fast;
    QX2D::UIPad::SetGlyphSwap(true);
    auto event = MakeRoche();
    UseRecord(FourComputers(100));
    // An idle scene gives the event a running board. The event is then added and started by hand,
    // because RunEvent would carry it to its end.
    ASSERT_NE(Enter(TestSupport::BoardScene::Idle()), nullptr);
    Game::UpdateCpuInputFlag(GameWork::World().currentPlayer);
    QXFramework::Main& main = Game::GameMain::Current()->GetMain();
    main.AddBehaviour(event);
    event->HoldInputFlag();
    event->Start();
    // Runs until the hands are awaited, the stretch in which both flags are changed. The ASSERT
    // below catches the case where 3000 frames were not enough.
    for (int frame = 0; frame < 3000 && event->GetWaitMode() != 4; ++frame)
        GameHarness::Frame();
    ASSERT_EQ(event->GetWaitMode(), 4);
    // These two checks show that the flags really were changed; without them the checks after the
    // removal could pass for an event that never touched them.
    EXPECT_FALSE(QX2D::UIPad::GetGlyphSwap());
    EXPECT_NE(Game::GameFlags & Game::Flag::kSkipButtonMode, 0u);
    // The removal, one more frame and the two emptied draw hooks must leave this test as the last
    // owner, or the ASSERT on gone fails.
    main.RemoveBehaviour(event);
    GameHarness::Frame();
    QXFramework::Behaviour::DrawHook0 = {};
    QXFramework::Behaviour::DrawHook1 = {};
    std::weak_ptr<Event::Event_24> gone = event;
    event.reset();
    ASSERT_TRUE(gone.expired());
    EXPECT_TRUE(QX2D::UIPad::GetGlyphSwap());
    EXPECT_EQ(Game::GameFlags & Game::Flag::kSkipButtonMode, 0u);
    QX2D::UIPad::SetGlyphSwap(false);
}

TEST_F(TravellerEvents, RocheAnotherRandSeedChangesNothing) {
    FastLines fast;
    const CRandom::State start{1234, 8};
    std::optional<CRandom::State> first;
    std::optional<int> firstMoney;
    // The C library's rand gets a different seed in each pass while CRandom starts the same. Any
    // difference at the end would mean that the event, or something it calls, uses rand.
    for (unsigned seed : {1u, 977u}) {
        auto event = MakeRoche();
        RunEvent(
            FourComputers(777), event,
            [&] {
                Unallied({10, 20, 30, 40});
                std::srand(seed);
                CRandom::GetInstance()->SetState(start);
            },
            {}, kBudget);
        const CRandom::State end = Random();
        // Folds four amounts into one number in which the order counts, so money landing with the
        // wrong player shows up. Player 0's 777 alone would give 777 * 31 * 31 * 31 = 23147607,
        // which fits an int.
        int money = 0;
        for (int i = 0; i < 4; ++i)
            money = money * 31 + GameWork::GetPlayerParam(i).p.money;
        // The first pass only stores its results; the second compares against them.
        if (first) {
            EXPECT_EQ(end.state, first->state);
            EXPECT_EQ(end.counter, first->counter);
            EXPECT_EQ(money, *firstMoney);
        }
        first = end;
        firstMoney = money;
        LeaveBoard();
    }
}

// Missing sheets leave the sprites absent: every wait on them counts as finished and the game
// still takes its course.
TEST_F(TravellerEvents, RocheWithoutHisSheetsStillPlaysTheGame) {
    FastLines fast;
    auto event = MakeRoche();
    // Both sheets are taken away before the event starts, so it runs from its first frame without
    // them.
    event->SetSpriteAnime(0, nullptr);
    event->SetSpriteAnime(1, nullptr);
    // The same course as in the event manager's test: one round, lost, and an odd draw that leads
    // to the winnings.
    const CRandom::State start = StateWhere(32, [](const std::vector<std::uint32_t>& d) {
        return int(d[0] % 3) != int(d[30] % 3) && !Beats(int(d[0] % 3), int(d[30] % 3)) && d[31] % 2 == 1;
    });
    const int frames = RunEvent(
        FourComputers(600), event,
        [&] {
            Unallied({600, 100, 50, 200});
            CRandom::GetInstance()->SetState(start);
        },
        {}, kBudget);
    EXPECT_GT(frames, 0);
    EXPECT_FALSE(event->PlayerWon());
    // 600 is split in half, and player 2, with the lowest total of 50, gets the other 300.
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 300);
    EXPECT_EQ(GameWork::GetPlayerParam(2).p.money, 300);
}

TEST_F(TravellerEvents, RocheLeavesAnEnemyFighterAlone) {
    FastLines fast;
    auto event = MakeRoche();
    std::optional<DrawCounter> draws;
    RunEvent(
        FourComputers(1000).CurrentPlayer(4 + 2), event,
        [&] {
            // An amount that would change if the winnings were taken: 80 would drop to 40.
            GameWork::GetEnemy(2).p.money = 80;
            draws.emplace();
        },
        {}, kBudget);
    // No draw at all, so the generator stays in step as if the event had not happened.
    EXPECT_EQ(draws->Draws(), 0);
    EXPECT_EQ(event->Rounds(), 0);
    EXPECT_EQ(GameWork::GetEnemy(2).p.money, 80);
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 1000);
}

TEST_F(TravellerEvents, RocheFilesHoldTheSequencesHisScenePlays) {
    FastLines fast;
    // Saved because the loop switches the setting for both kinds of art.
    const int illust = GameWork::EstInstance().GetIllustEffect();
    for (bool high : {false, true}) {
        // Must come before the paths are built, because the setting decides which files they name.
        GameWork::EstInstance().SetIllustEffect(high ? GameWork::Est::IllustHigh
                                                     : GameWork::Est::IllustClassic);
        const std::string roche = Event::MakeEventPath(16, "N_O_00.spranm", true, false).c_str();
        const std::string hands = Event::MakeEventPath(16, "M_W_00.spranm", true, false).c_str();
        const std::string stage = Event::MakeEventPath(16, "N_N_01.mpd", true, false).c_str();
        // The high art lies under its own prefix, and the comparison with high also proves that
        // the classic path does not use it.
        EXPECT_EQ(roche.find("/EV24PI/H_") != std::string::npos, high) << roche;
        EXPECT_NE(QX2D::BG::Create(stage, false, 0), nullptr) << stage;
        // The ranges include both ends: Roche's sheet must have sequences 0 to 15 and the hands'
        // sheet 3 to 5.
        for (const auto& [path, first, last] : {std::tuple{roche, 0u, 15u}, std::tuple{hands, 3u, 5u}}) {
            const auto sheet = QX2D::SpriteAnime::Create(path);
            // Stops here on a missing sheet, since the loop below reads through the pointer.
            ASSERT_NE(sheet, nullptr) << path;
            for (std::uint32_t id = first; id <= last; ++id) {
                int ticks = 0;
                for (const QX2D::SpriteAnime::Sequence& frame : sheet->FindSequence(id)) {
                    // Each frame names a group by index; one past the end would have nothing to
                    // draw.
                    ASSERT_LT(frame.group, sheet->groups.size()) << path << " " << id;
                    // The frame times add up to the sequence's length. An id without frames stays
                    // at 0, which the check below reports as a missing sequence.
                    ticks += int(frame.time);
                }
                // Played once, each sequence ends within two seconds.
                EXPECT_GT(ticks, 0) << path << " lacks sequence " << id;
                EXPECT_LE(ticks, 120) << path << " " << id;
            }
        }
    }
    GameWork::EstInstance().SetIllustEffect(illust);
}

} // namespace RocheTestLocal

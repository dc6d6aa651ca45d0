// The third milestone's game, played from the title by the person at the keyboard of
// Milestone3Setup.h: one human and three computer players, level 0, two weeks; on the human's first
// turn the person hands the seat to the computer through Settings (Switch, CPU Type A), then the
// whole game plays to the logo under the frame watchdog. What a run leaves (turn-start digests, the game
// texts, "Total") and the checks of the planned game; the milestone tests play it for their seeds.
#pragma once

#include "game/Milestone3Setup.h"
#include "game/MilestoneFixture.h"
#include "game/options/HandOver.h"

#include "battle/flow/BattleScene.h"
#include "event/ranking/Event_Rank.h"
#include "foundation/core/GameGlobals.h"
#include "foundation/core/Service.h"
#include "foundation/records/GameState.h"
#include "foundation/records/Pev.h"
#include "foundation/records/Ttl.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/SaveDataService.h"
#include "game/mode/Logo.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"
#include "random/CRandom.h"
#include "support/FrameWatchdog.h"
#include "support/GameRun.h"
#include "support/MessageRecorder.h"
#include "support/ScopedValue.h"
#include "title/IdSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace Milestone3 {

namespace fs = std::filesystem;
using ComType = GameWork::PlayerParam::ComType;

constexpr int kPlayers = 4;
// The name the human types on the grid: its first character four times.
constexpr const char* kHumanName = "ＡＡＡＡ";
constexpr int kWeekLimit = 2;
// Frames the setup may take from the title to the board game.
constexpr int kSetupBudget = 6000;
// Frames the board may take before its first turn (the opening and the first area's scenes), one
// turn may take (its battles and the day and week end after it included), and the closing event,
// the ending and the final ranking may take; a stretch that runs out has hung.
constexpr int kOpeningBudget = 20000;
constexpr int kTurnBudget = 6000;
constexpr int kEndingBudget = 30000;
// The turns of the first area, played in the castle where no day passes, and of two weeks, with room
// to spare; a game that needs more has lost its planned end.
constexpr std::size_t kCastleTurns = 64;
constexpr std::size_t kTurnLimit = kCastleTurns + 7 * kWeekLimit * kPlayers + 2 * kPlayers;
// The seat of the one human.
// The fast-forward button of a computer-driven board.
constexpr std::uint32_t kFastForward = 0x200;

// Fixed machine ids: the bytes count up from 0xA0 plus the number of ids made before.
class FixedIds : public Title::IdSource {
public:
    bool Fill(std::span<std::uint8_t, 16> id) override {
        for (std::size_t i = 0; i < id.size(); ++i) id[i] = static_cast<std::uint8_t>(0xA0 + i + m_made);
        ++m_made;
        return true;
    }
    int m_made = 0;
};

inline Logo::CLogo* CurrentLogo() {
    return dynamic_cast<Logo::CLogo*>(ModeManager::GetInstance().Current());
}

// The final ranking while it runs.
inline std::shared_ptr<Event::Event_Rank> Ranking() {
    Game::MainLoop* loop = Game::MainLoop::Current();
    if (!loop || !loop->GetMain()) return nullptr;
    for (const auto& behaviour : loop->GetMain()->GetBehaviours())
        if (auto rank = std::dynamic_pointer_cast<Event::Event_Rank>(behaviour)) return rank;
    return nullptr;
}

// The human after the ending has handed the seat back: answers the ceremony's messages and
// questions (yes), passes the ranking's net-worth page and leaves from its next page.
inline std::uint32_t CeremonyButtons() {
    if (OpenQuestion() >= 0) return Answer(0);
    if (AtKeyWait()) return kDecide;
    if (const auto rank = Ranking()) {
        switch (rank->GetResumePoint()) {
        case Event::Event_Rank::kWorthPressed: return kDecide;
        case Event::Event_Rank::kHistoryPressed:
        case Event::Event_Rank::kCategoryPressed:
        case Event::Event_Rank::kStatusPressed: return kCancel;
        default: return 0;
        }
    }
    return 0;
}

// Notes when the ending starts.
class EndingWatch {
public:
    EndingWatch()
        : m_scope(Game::Makers::ending, [this, f = Game::Makers::ending.Get()](int finalWeek) {
              started = true;
              return f(finalWeek);
          }) {}
    bool started = false;

private:
    Game::Maker<Game::Makers::CoPtr(int)>::Scope m_scope;
};

// What a run leaves.
struct GameRun {
    Milestone::RunRecord record;
    // The game's text form at the logo (save record, rules, world), options left out.
    std::vector<std::string> state;
    std::string total;
    std::string totalOnDisk;
    // Seats as the turn loop found them, and the human's seat once it was handed to the computer.
    std::vector<GameWork::PlayerParam> seats;
    GameWork::PlayerParam handedSeat;
    bool endingStarted = false;
    // The human's seat, as the play order put it.
    int humanSeat = -1;
};

// Where two text forms first differ, with the field name before it; empty when they are equal.
inline std::string FirstFieldDifference(const std::string& what, const std::string& a, const std::string& b) {
    std::istringstream inA(a), inB(b);
    std::string wordA, wordB, lastKey;
    for (std::size_t n = 0;; ++n) {
        const bool moreA = bool(inA >> wordA), moreB = bool(inB >> wordB);
        if (!moreA && !moreB) return {};
        if (moreA != moreB) return what + ": one text ends at word " + std::to_string(n);
        if (wordA != wordB)
            return what + ": field after \"" + lastKey + "\" (word " + std::to_string(n) + ") is " + wordA +
                   " against " + wordB;
        if (!wordA.empty() && std::isalpha(static_cast<unsigned char>(wordA[0]))) lastKey = wordA;
    }
}

inline std::string RanksAgainstTotals() {
    std::ostringstream out;
    const int players = GameWork::GetPlayerCount();
    for (int i = 0; i < players; ++i) {
        const GameWork::PlayerParam& pp = GameWork::GetPlayerParam(i);
        unsigned expected = 1;
        for (int j = 0; j < players; ++j)
            if (GameWork::GetPlayerParam(j).total > pp.total) ++expected;
        if (pp.rank != expected)
            out << "player " << i << " (total " << pp.total << ") has rank " << pp.rank << ", not " << expected
                << "; ";
    }
    return out.str();
}

// A short hash of a text (64-bit FNV-1a) for the printed fingerprint of a run.
inline std::string TextHash(const std::string& text) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const unsigned char c : text) h = (h ^ c) * 0x100000001b3ull;
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

inline void PrintRun(const std::string& name, const GameRun& run) {
    std::string texts;
    for (const std::string& text : run.state) texts += text + "\n";
    Milestone::PrintFingerprint(name, run.record,
                                "game texts " + TextHash(texts) + ", Total " + TextHash(run.totalOnDisk));
}

// Plays the planned game from the title, run after run, in the process of the game the fixture
// started (TestSupport::StartGame).
class GamePlayer {
public:
    // Plays the whole game from a new title in an empty save folder named after tag, with the game's
    // generator seeded with seed and the C library's rand() with cSeed. False (with failures) when a
    // stretch ran out of frames or the game did not come to the logo.
    bool PlayFromTitle(std::int32_t seed, unsigned cSeed, GameRun& run, const std::string& tag = "milestone3") {
        const std::string folder = SaveData::Service::FullPath("") + tag + "-" + std::to_string(seed) + "-" +
                                   std::to_string(cSeed) + "-" + std::to_string(++m_runs) + "/";
        fs::remove_all(folder);
        SaveData::Service::RootScope saves(folder);
        FixedIds ids;
        Utility::Service<Title::IdSource>::Scope boundIds(ids);
        TestSupport::MessageRecorder messages;
        Milestone::TurnStarts starts(run.record);
        EndingWatch ending;
        const bool played = Play(seed, cSeed, run, ending, messages);
        run.endingStarted = ending.started;
        if (played) Collect(run);
        SaveData::Service::Instance().Finish();
        GameHarness::beforeFrame = nullptr;
        return played;
    }

private:
    bool Play(std::int32_t seed, unsigned cSeed, GameRun& run, const EndingWatch& ending, const TestSupport::MessageRecorder& messages) {
        if (!TestSupport::WaitForLoader()) return false;
        if (!TestSupport::EnterTitleMode([] { return CurrentTitle() != nullptr; })) return false;
        CRandom::GetInstance()->SetState({1, seed});
        std::srand(cSeed);
        // The person's options on this machine: fast messages and moves, fast-forward by five passes.
        GameWork::Est& options = GameWork::EstInstance();
        options.m_msgSpeed = GameWork::Est::SpeedFast;
        options.m_moveSpeed = GameWork::Est::SpeedFast;
        options.m_doublespd = GameWork::Est::DoubleOn;

        SetupScript setup(m_plan);
        OptionsTest::HandOver hand;
        bool handed = false;
        GameHarness::beforeFrame = [&setup, &ending, &hand, &handed] {
            Gamepad::Words& words = GamepadInstance().Slot(kKeyboard);
            std::uint32_t buttons = 0;
            if (!setup.Done())
                buttons = setup.Buttons();
            else if (!handed)
                buttons = hand.Buttons();
            else if (ending.started)
                buttons = ++s_frame % 2 ? 0u : CeremonyButtons();
            else
                buttons = kFastForward;
            words.hold = words.trigger = words.repeat = buttons;
        };
        if (!Frames([&setup] { return setup.Done(); }, kSetupBudget, "the setup")) {
            ADD_FAILURE() << "the setup script waits at: " << setup.Waiting();
            return false;
        }
        if (!Frames([] { return Game::MainLoop::Current() != nullptr; }, 400, "the turn loop")) return false;
        for (int i = 0; i < GameWork::GetPlayerCount(); ++i) run.seats.push_back(GameWork::GetPlayerParam(i));
        // The pads the setup watches are not connected in the test process.
        SetPadWatch(false);
        ClearPadLostFlags();

        // The person's first turn: the seat goes to the computer through Settings, and the options
        // screen closes.
        if (!Frames([&hand] { return hand.Done() && !Game::SettingInstance; },
                    kOpeningBudget + kPlayers * kTurnBudget,
                    "the hand-over in Settings on the human's first turn", &messages))
            return false;
        handed = true;
        run.humanSeat = hand.seat;
        if (run.humanSeat >= 0) run.handedSeat = GameWork::GetPlayerParam(run.humanSeat);

        std::vector<Milestone::TurnStart>& turns = run.record.turns;
        const auto over = [&ending] { return ending.started || CurrentLogo() != nullptr; };
        if (!Frames([&] { return !turns.empty() || over(); }, kOpeningBudget, "the first turn", &messages))
            return false;
        while (!over()) {
            const std::size_t k = turns.size();
            if (k > kTurnLimit) {
                ADD_FAILURE() << k << " turns have not brought the planned end of week "
                              << GameWork::PevInstance().m_PlayWeek << "; " << Milestone::DescribeTurn(turns, k);
                return false;
            }
            const std::string what = "turn " + std::to_string(k) + ", " + Milestone::DescribeTurn(turns, k);
            if (!Frames([&] { return turns.size() > k || over(); }, kTurnBudget, what, &messages)) return false;
        }
        return Frames([] { return CurrentLogo() != nullptr; }, kEndingBudget, "the logo after the ending",
                      &messages);
    }

    static void Collect(GameRun& run) {
        CRandom::GetInstance()->GetState(run.record.random);
        std::vector<std::string> texts = GameWork::SaveState(GameWork::CurrentState());
        run.state = texts;
        run.total = GameWork::Ttl::GetInstance().Total().Write();
        SaveData::TOTAL onDisk;
        SaveData::LoadTotal(onDisk);
        SaveData::Service::Instance().Finish();
        if (SaveData::GetStatus() == SaveData::StatusOk) run.totalOnDisk = onDisk.Write();
    }

    // Frames until done() holds, giving the file thread time while a save runs.
    static bool Frames(const std::function<bool()>& done, int budget, const std::string& what,
                       const TestSupport::MessageRecorder* messages = nullptr) {
        return TestSupport::FrameWatchdog(messages).RunUntil(
            [&done] {
                if (SaveData::GetStatus() == SaveData::StatusPending)
                    std::this_thread::sleep_for(std::chrono::microseconds(500));
                return done();
            },
            budget, what);
    }


    static inline int s_frame = 0;
    int m_runs = 0;
    // Level 0, a two-week limit, one human and three computer players.
    const Plan m_plan{kHumanName, kWeekLimit, 0, 3};
};

// The game just played from the title (run) against its plan: the seats, the course to the ending and
// the logo, the ranks and what "Total" holds.
inline void ExpectThePlannedGame(const GameRun& run) {
    // The seats as the turn loop found them: the human on the keyboard, the three computer players
    // without a pad; the human's seat handed to the computer (CPU Type A) with its pad kept.
    ASSERT_EQ(run.seats.size(), std::size_t(kPlayers));
    ASSERT_GE(run.humanSeat, 0);
    EXPECT_EQ(run.seats[static_cast<std::size_t>(run.humanSeat)].com, 0u);
    EXPECT_EQ(run.seats[static_cast<std::size_t>(run.humanSeat)].w_name, kHumanName);
    EXPECT_EQ(run.handedSeat.com, 2u);
    EXPECT_EQ(run.handedSeat.comType, ComType::Cautious);
    EXPECT_EQ(run.handedSeat.pad_slot, kKeyboard);
    EXPECT_TRUE(run.handedSeat.becameCom);
    for (int i = 0; i < kPlayers; ++i) {
        if (i == run.humanSeat) continue;
        EXPECT_NE(run.seats[std::size_t(i)].com, 0u) << "seat " << i;
        EXPECT_LT(run.seats[std::size_t(i)].pad_slot, 0) << "seat " << i;
    }

    // The game ran its planned course and ended.
    EXPECT_TRUE(run.endingStarted);
    const GameWork::TURN& turn = GameWork::World().turn;
    EXPECT_EQ(turn.story, -1);
    EXPECT_EQ(turn.map_size, 0);
    EXPECT_EQ(turn.week, kWeekLimit + 1);
    EXPECT_EQ(GameWork::World().gameLevel, 0);
    ASSERT_EQ(GameWork::GetPlayerCount(), kPlayers);
    EXPECT_EQ(RanksAgainstTotals(), "");
    EXPECT_EQ(GameWork::GetPlayerParam(run.humanSeat).com, 0u) << "the ending handed the seat back";
    EXPECT_NE(CurrentLogo(), nullptr);

    // "Total" holds this game: the machine's id, one four-player game for every player's record
    // with its rank, and the hall of fame of the short game with the first and the last.
    ASSERT_FALSE(run.totalOnDisk.empty()) << "Total could not be read";
    EXPECT_EQ(FirstFieldDifference("Total", run.total, run.totalOnDisk), "");
    SaveData::TOTAL total;
    ASSERT_TRUE(total.Read(run.totalOnDisk));
    EXPECT_EQ(total.nTId[0], 0xA0);
    EXPECT_EQ(total.nTId[15], 0xA0 + 15);
    int plays = 0, tops = 0, lasts = 0, firsts = 0, lastPlaced = 0;
    for (const SaveData::PERSONAL& record : total.p[0]) plays += record.nPlay[1];
    for (int row = 0; row < 16; ++row) {
        tops += total.tm[0][0].nTop[row];
        lasts += total.tm[0][0].nLast[row];
    }
    for (int i = 0; i < kPlayers; ++i) {
        const GameWork::PlayerParam& pp = GameWork::GetPlayerParam(i);
        SCOPED_TRACE("player " + std::to_string(i));
        ASSERT_GE(pp.no, 0);
        ASSERT_LT(pp.no, 16);
        const SaveData::PERSONAL& record = total.p[0][pp.no];
        EXPECT_EQ(std::string(record.Name()), pp.w_name);
        EXPECT_EQ(record.nPlay[1], 1);
        ASSERT_GE(pp.rank, 1u);
        ASSERT_LE(pp.rank, 4u);
        EXPECT_EQ(record.nRank[1][pp.rank - 1], 1);
        firsts += pp.rank == 1;
        lastPlaced += pp.rank == kPlayers;
    }
    EXPECT_EQ(plays, kPlayers);
    EXPECT_EQ(tops, firsts);
    EXPECT_EQ(lasts, lastPlaced);
}

// Where two runs differ: the turn starts, the game's text forms at the logo field by field, the
// generator and "Total" field by field; empty when they are the same game.
inline std::string Differences(const GameRun& a, const GameRun& b) {
    std::string out = Milestone::FirstDivergence(a.record, b.record);
    if (a.state.size() != b.state.size()) out += "; the game texts differ in number";
    for (std::size_t i = 0; i < std::min(a.state.size(), b.state.size()); ++i)
        if (const std::string d = FirstFieldDifference("game text " + std::to_string(i), a.state[i], b.state[i]);
            !d.empty())
            out += "; " + d;
    if (a.record.random.state != b.record.random.state || a.record.random.counter != b.record.random.counter)
        out += "; the generators differ";
    if (const std::string d = FirstFieldDifference("Total", a.totalOnDisk, b.totalOnDisk); !d.empty())
        out += "; " + d;
    return out;
}

} // namespace Milestone3

// The closing event in the turn cycle: on the last day of the planned weeks the real event 50 runs
// between the last turn and the day change, and its answer decides whether the game ends there.
#include "game/TurnCycleFixture.h"

#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "game/turn/TurnWords.h"
#include "support/MessageRecorder.h"

#include <algorithm>
#include <functional>
#include <string>

namespace ClosingEventTurnTestLocal {

using TestSupport::BoardRecord;
using TurnTest::StepLog;

class ClosingEventTurn : public BoardModeTest {};

// A computer game at its planned week: the god's question is answered yes, every alliance ends,
// and the turn cycle leaves for the ending and the logo without a week end.
TEST_F(ClosingEventTurn, AComputerGameEndsAtThePlannedWeek) {
    TurnTest::AutoSlotScope autoSlot;
    BoardRecord board;
    board.Computer().Computer().Calendar(4, 6);
    UseRecord(board);
    GameWork::PevInstance().m_PlayWeek = 4;
    GameWork::GetPlayerParam(0).union_p = 1;
    GameWork::GetPlayerParam(1).union_p = 0;
    Game::EndAtPlannedWeek = 0;
    BoardTest::FactoryScope logo(ModeFactories::logo, BoardTest::ProbeFactory());
    TestSupport::MessageRecorder messages;
    // Event 50 through the event manager, the other events as the step log makes them.
    const std::function<TurnTest::CoPtr(int)> manager = Game::Makers::boardEvent.Get();
    StepLog log;
    Game::Maker<TurnTest::CoPtr(int)>::Scope closing(
        Game::Makers::boardEvent, [manager, logged = Game::Makers::boardEvent.Get()](int n) {
            return n == 50 ? manager(n) : logged(n);
        });
    Hold({{5, 0x10}});
    ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
    ASSERT_TRUE(TurnTest::Play([] { return BoardTest::InMode(typeid(BoardTest::ProbeMode)); }, 20000,
                               "the logo after the ending", &messages));
    GameHarness::beforeFrame = nullptr;
    EXPECT_EQ(Game::EndAtPlannedWeek, 1);
    std::vector<std::int32_t> ids;
    for (const Game::ShownMessage& m : messages.messages)
        ids.push_back(m.textId);
    const auto question = std::find(ids.begin(), ids.end(), 2303);
    ASSERT_NE(question, ids.end());
    ASSERT_NE(question + 1, ids.end());
    EXPECT_EQ(*(question + 1), 1735);
    // The ending comes without a week end: the only ranking is the final one after the ending.
    const auto ending = std::find(log.entries.begin(), log.entries.end(), "ending 1");
    ASSERT_NE(ending, log.entries.end());
    EXPECT_EQ(std::count(log.entries.begin(), ending, "event 0"), 0) << "no week end";
    EXPECT_EQ(GameWork::GetPlayerParam(0).union_p, -1);
    EXPECT_EQ(GameWork::GetPlayerParam(1).union_p, -1);
}

} // namespace ClosingEventTurnTestLocal

// Four computer players play the generated board through the real turn cycle with Help Mode on and
// one of them in last place: each says its turn-start line, the last one is consoled and gifted as
// it comes back to life, no lesson plays while no human does, and then a person takes over a seat
// and plays its turn. Every turn runs under the frame watchdog.
#include "game/MilestoneFixture.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "game/RollsZero.h"
#include "game/checks/CoCheckHelp.h"
#include "game/map/BoardMap.h"
#include "game/turn/MainLoop.h"
#include "support/MessageRecorder.h"

#include <algorithm>
#include <string>
#include <vector>

namespace BoardMenusCpuTestLocal {

using TestSupport::BoardRecord;
using ComType = GameWork::PlayerParam::ComType;

constexpr int kTurnBudget = 6000;
constexpr int kKeyboard = 4;
constexpr unsigned kCastleX = 66, kCastleY = 60;

class BoardMenusCpu : public BoardModeTest {
protected:
    static BoardRecord FourComputers() {
        BoardRecord board;
        board.Computer(1, ComType::Cautious, 0)
            .Computer(2, ComType::Normal, 2)
            .Computer(3, ComType::Cautious, 5)
            .Computer(2, ComType::Normal, 7)
            .Story(1)
            .Calendar(1, 0)
            .Seed(424242)
            .HelpMode(true);
        for (int i = 0; i < 4; ++i) {
            board.Player(i).x = kCastleX;
            board.Player(i).y = kCastleY;
        }
        // The last: deep in debt and out of play for this last turn, back with its first.
        board.Player(3).money = -5000;
        board.Player(3).status[0] = 1;
        return board;
    }
    // Plays turns until count more have started, each under the budget.
    bool PlayTurns(std::size_t count) {
        const std::size_t target = run.turns.size() + count;
        while (run.turns.size() < target) {
            const std::size_t k = run.turns.size();
            if (!TurnTest::Play([&] { return run.turns.size() > k; }, kTurnBudget,
                                "turn " + std::to_string(k + 1), &messages))
                return false;
        }
        return true;
    }
    std::vector<int> Texts() const { return TestSupport::TextIds(messages); }
    bool Shown(int text) const {
        const std::vector<int> texts = Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    TurnTest::AutoSlotScope autoSlot;
    TestSupport::MessageRecorder messages;
    Milestone::RunRecord run;
};

TEST_F(BoardMenusCpu, ComputersSpeakTheLastIsConsoledAndAPersonTakesOver) {
    UseRecord(FourComputers());
    ASSERT_TRUE(TestSupport::WaitForLoader());
    Game::InitVillageTable();
    GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
    GameWork::PevInstance().m_PlayWeek = 0;
    Milestone::TurnStarts starts(run);
    ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
    // Two days of the four computers.
    ASSERT_TRUE(PlayTurns(9));
    // The last revived on its first turn: the guide's pity, a week's pity pay, then its line 34.
    const std::vector<int> texts = Texts();
    const auto pity = std::find(texts.begin(), texts.end(), 2996);
    ASSERT_NE(pity, texts.end()) << "the last-place guide";
    ASSERT_LT(pity + 2, texts.end());
    EXPECT_EQ(*(pity + 1), 2997);
    EXPECT_EQ(*(pity + 2), 826 + 39 * 7 + 34);
    EXPECT_EQ(TestSupport::ArgsOf(messages, 2997), std::vector<std::string>{"1000"});
    // Every computer said its turn-start lines in its job's words.
    int lines = 0;
    for (const Game::ShownMessage& m : messages.messages)
        if (m.textId >= 826 && m.textId <= 1137 && m.face >= 0) ++lines;
    EXPECT_GE(lines, 8);
    // No lesson: the tour is marked done by the first check of a game without humans, the
    // introduction waits for the castle and a human.
    for (int t = 2960; t <= 2995; ++t)
        EXPECT_FALSE(Shown(t)) << t;
    for (int n = 0; n < 4; ++n) {
        EXPECT_NE(GameWork::GetPlayerParam(n).flg & Game::CoCheckHelp::kTourDone, 0u) << n;
        EXPECT_EQ(GameWork::GetPlayerParam(n).flg & Game::CoCheckHelp::kIntroductionDone, 0u) << n;
    }

    // A person takes player 2's seat at its next turn, at the keyboard, and presses decide now and
    // then; its roll is 0, so that the turn ends where the piece stands.
    GameWork::PlayerParam& taken = GameWork::GetPlayerParam(2);
    taken.return_human = true;
    taken.pad_slot = kKeyboard;
    int frame = 0;
    GameHarness::beforeFrame = [&taken, &frame] {
        if (GameWork::World().currentPlayer != 2 || taken.com != 0) return;
        Gamepad::Words& words = GamepadInstance().Slot(kKeyboard);
        words.hold = words.trigger = words.repeat = ++frame % 8 == 0 ? 0x10 : 0;
    };
    TurnTest::RollsZeroScope rollsZero;
    std::size_t from = 0;
    for (int turns = 0; turns < 5 && !(GameWork::World().currentPlayer == 2 && taken.com == 0); ++turns) {
        from = messages.messages.size();
        ASSERT_TRUE(PlayTurns(1));
    }
    ASSERT_EQ(taken.com, 0u) << "the person's turn has begun";
    ASSERT_TRUE(PlayTurns(1)) << "the person's turn ends";
    std::vector<int> personsTexts;
    for (std::size_t k = from; k < messages.messages.size(); ++k)
        personsTexts.push_back(messages.messages[k].textId);
    EXPECT_NE(std::find(personsTexts.begin(), personsTexts.end(), 2494), personsTexts.end())
        << "the person is told it is its turn";
    for (int situation = 0; situation < 39; ++situation)
        EXPECT_EQ(std::find(personsTexts.begin(), personsTexts.end(), 826 + 39 * 5 + situation),
                  personsTexts.end())
            << "no computer line for the person's seat";
    for (int t = 2960; t <= 2995; ++t)
        EXPECT_FALSE(Shown(t)) << t;
    GameHarness::beforeFrame = nullptr;
    // The computers go on.
    ASSERT_TRUE(PlayTurns(2));
}

} // namespace BoardMenusCpuTestLocal

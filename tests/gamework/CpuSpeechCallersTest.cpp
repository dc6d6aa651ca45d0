// A computer player's lines where the game says them, on the real loop: the turn-start line (its
// draws, text, portrait, expression and voice keys), a devil's, the status check's line 32, and
// every named line of the menu and the status check through their maker, with the devil silent
// (CpuMenuTest says the item line before a use).
#include "game/BoardModeFixture.h"

#include "foundation/records/WorldRecord.h"
#include "game/RollsZero.h"
#include "game/menu/CoPlPlay.h"
#include "game/menu/MenuSteps.h"
#include "game/menu/MenuWords.h"
#include "game/message/CoMessageFace.h"
#include "game/mode/CpuKeys.h"
#include "game/standins/CoMenuStep.h"
#include "game/turn/CoInitTurn.h"
#include "game/turn/CoStartTurn.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "gamework/rules/CpuSpeech.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace CpuSpeechCallersTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;
using CoPtr = std::shared_ptr<QXFramework::Behaviour::Co>;

// Holds the three arguments of one faceVoice call. The defaulted equality lets a test compare a
// whole vector of calls with EXPECT_EQ, so a missing or extra call fails as surely as a wrong key.
struct Voice {
    int key1, key2, group;
    bool operator==(const Voice&) const = default;
};

class CpuSpeech : public BoardModeTest {
protected:
    // Runs the steps on a board scene with the board's update as draw hook 1.
    void Run(std::vector<BoardScene::Step> steps, int budget = 3000) {
        // This step goes ahead of the caller's, so the map is read and the input flag and pad are
        // set for the current player before any line starts. The vector was taken by value, so the
        // insertion leaves the caller's own steps as they were.
        steps.insert(steps.begin(), [](BoardScene& s) {
            s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
            s.ReadMap(0);
            Game::UpdateCpuInputFlag(GameWork::World().currentPlayer);
            Game::SelectActingPad();
        });
        auto scene = BoardScene::Steps(std::move(steps));
        ASSERT_NE(Enter(scene), nullptr);
        // A fatal assertion leaves only this helper, and the test body carries on after it. That
        // is why the tests assert the number of faces before they index them.
        ASSERT_TRUE(
            TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, budget, "the line"));
    }
    // The turn's set-up and the real command menu of player 0; its thinking is its own.
    void PlayTurn() {
        GameWork::PlayerParam& acting = GameWork::GetPlayerParam(0);
        Run({[&](BoardScene& s) { s.StartCo(Game::CoInitTurn::Create(&acting.p, &acting)); },
             [](BoardScene&) { Game::SelectActingPad(); },
             [&](BoardScene& s) { s.StartCo(Game::CoPlPlay::Create(&acting.p, &acting)); }},
            6000);
    }
    // The face messages shown, by text id.
    std::vector<const Game::ShownMessage*> Faces() const {
        // The pointers lead into log.messages, so they are good only while no further message is
        // recorded; the tests call this after Run has returned. Messages with a negative face are
        // passed over.
        std::vector<const Game::ShownMessage*> out;
        for (const Game::ShownMessage& m : log.messages)
            if (m.face >= 0) out.push_back(&m);
        return out;
    }
    // Each job has a block of 39 consecutive texts starting at 826: job 3, situation 32 gives 826
    // + 117 + 32 = 975.
    static int Text(int job, int situation) { return 826 + 39 * job + situation; }

    TestSupport::MessageRecorder log;
    std::vector<Voice> voices;
    std::vector<int> looks;
    // Stands in for the faceVoice maker and notes the keys in call order. It writes to voices, so
    // it must stay declared after it: members are destroyed in reverse order, and the hook goes
    // before the vector it fills.
    Game::Maker<void(int, int, int)>::Scope voice{Game::Makers::faceVoice, [this](int a, int b, int c) {
                                                      voices.push_back({a, b, c});
                                                  }};
    TurnTest::RollsZeroScope rollsZero;
};

TEST_F(CpuSpeech, TheTurnStartLineDrawsItsSituationAndSpeaksWithTheJobsVoiceAndFace) {
    BoardRecord board;
    board.Computer(1, GameWork::PlayerParam::ComType::Normal, 2).Human(4).Computer().Computer();
    UseRecord(board);
    GameWork::PlayerParam& me = GameWork::GetPlayerParam(0);
    me.rank = 2;
    me.p.name = "Ann";
    // A copy taken before the run, from which the expected draw is worked out and the draws used
    // are counted. The set-up step must therefore draw nothing itself, or both checks fail.
    const CRandom::State before = TestSupport::Random();
    // Rank 2 chooses among situations 3 to 5. A draw of 7 gives 3 + 7 % 3 = 4, which for job 2 is
    // text 826 + 78 + 4 = 908.
    const int situation = 3 + int(TestSupport::DrawsFrom(before, 1)[0] % 3);
    Run({[](BoardScene& s) { s.StartCo(Game::Makers::cpVoice1()); }});
    EXPECT_EQ(TestSupport::Random().counter - before.counter, 1) << "one draw for second place";
    const auto faces = Faces();
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0]->textId, Text(2, situation));
    EXPECT_EQ(faces[0]->face, 2);
    std::vector<std::string> args;
    for (const auto& a : faces[0]->args)
        args.push_back(a.value);
    // The turn-start line carries five arguments with only the name filled in, while a named line
    // carries one.
    EXPECT_EQ(args, (std::vector<std::string>{"Ann", "", "", "", ""}));
    const GameWork::CpuSpeech::Line line = GameWork::CpuSpeech::LineOf(2, situation);
    EXPECT_EQ(voices, (std::vector<Voice>{{line.key1, line.key2, 2}}));
    EXPECT_EQ(Game::AutoKeyQueue().size(), 0u) << "the computer's press closed it, nothing is left queued";
}

TEST_F(CpuSpeech, ADevilShowsItsOwnFaceWithItsFormerJobsLineAndSaysNoNamedLine) {
    BoardRecord board;
    board.Computer().Computer();
    UseRecord(board);
    GameWork::PlayerParam& me = GameWork::GetPlayerParam(0);
    // The two fields are set apart on purpose of the checks below: the portrait follows p.type
    // (8), the text follows w_type (5).
    me.p.type = 8;
    me.w_type = 5;
    me.rank = 1;
    const CRandom::State before = TestSupport::Random();
    const std::vector<std::uint32_t> draws = TestSupport::DrawsFrom(before, 2);
    // Both lines run in one scene, so the single face and the two draws counted below show that
    // the second line adds neither.
    Run({[](BoardScene& s) { s.StartCo(Game::Makers::cpVoice1()); },
         [](BoardScene& s) { s.StartCo(Game::MenuSteps::cpuVoice(32)); }});
    EXPECT_EQ(TestSupport::Random().counter - before.counter, 2);
    const auto faces = Faces();
    ASSERT_EQ(faces.size(), 1u) << "the named line of a devil is silent";
    // The second draw picks the text, from situations 12 to 15; the first is only counted. A
    // second draw of 6 gives 12 + 2 = 14, text 826 + 195 + 14 = 1035.
    EXPECT_EQ(faces[0]->textId, Text(5, 12 + int(draws[1] % 4)));
    EXPECT_EQ(faces[0]->face, 8);
}

TEST_F(CpuSpeech, EveryNamedLineOfTheMenuAndTheStatusCheckIsTheJobsLineOfItsSituation) {
    BoardRecord board;
    board.Computer(1, GameWork::PlayerParam::ComType::Normal, 6).Human(4);
    UseRecord(board);
    const std::array<int, 7> situations{17, 18, 19, 20, 32, 33, 34};
    std::vector<BoardScene::Step> steps;
    // The number is captured by value because the steps run only after this loop has ended.
    for (int n : situations)
        steps.push_back([n](BoardScene& s) { s.StartCo(Game::MenuSteps::cpuVoice(n)); });
    const CRandom::State before = TestSupport::Random();
    Run(steps);
    EXPECT_EQ(TestSupport::Random().counter, before.counter) << "a named line draws nothing";
    const auto faces = Faces();
    // Must be fatal, since the loop below indexes faces by situation. The order matters too: the
    // k-th face and the k-th voice both belong to the k-th step.
    ASSERT_EQ(faces.size(), situations.size());
    for (std::size_t k = 0; k < situations.size(); ++k) {
        EXPECT_EQ(faces[k]->textId, Text(6, situations[k]));
        EXPECT_EQ(faces[k]->args.size(), 1u);
        const GameWork::CpuSpeech::Line line = GameWork::CpuSpeech::LineOf(6, situations[k]);
        EXPECT_EQ(voices.at(k), (Voice{line.key1, line.key2, 6}));
    }
}

TEST_F(CpuSpeech, TheStatusChecksLine32FollowsTheEndOfAnAilment) {
    BoardRecord board;
    board.Computer(1, GameWork::PlayerParam::ComType::Normal, 3).Human(4);
    board.Player(0).status[3] = 1;
    UseRecord(board);
    // Replaces the thinking with one step that sets a fixed command and choice, so the outcome
    // does not hang on the computer player's own decision.
    Game::Maker<CoPtr()>::Scope thinking(Game::MenuSteps::cpuThinking1, [] {
        return Game::GameBehaviour::MakeCo<Game::CoMenuStep>([] {
            Game::CpuTurnCommand = -1;
            Game::GameBehaviour::SetCpuChoice(0);
        });
    });
    // The walk becomes a step that does nothing, so the turn can end without a move on the board.
    Game::Maker<CoPtr(int)>::Scope walk(Game::MenuSteps::plMove,
                                        [](int) { return Game::GameBehaviour::MakeCo<Game::CoMenuStep>(); });
    PlayTurn();
    // Takes the ids from the whole log instead of Faces(), because the check is about neighbours:
    // any message between the two would make it fail.
    const std::vector<int> texts = TestSupport::TextIds(log);
    const auto healed = std::find(texts.begin(), texts.end(), 2565);
    // This has to come before the next check, as stepping past the end iterator is undefined when
    // 2565 was not shown.
    ASSERT_NE(healed, texts.end());
    ASSERT_NE(healed + 1, texts.end());
    EXPECT_EQ(*(healed + 1), Text(3, 32));
}

} // namespace CpuSpeechCallersTestLocal

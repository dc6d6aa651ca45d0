// The alliance event on the running board: event 32 made by its factory entry after the test's
// records are in place, run through the real game loop in the version the test sets in
// Work.bgmRoll, from a generator state the test chose; the lines shown (with the computer's preset
// answer at each question) and the achievements unlocked are noted.
#pragma once

#include "event/character/EventFrameFixture.h"

#include "event/alliance/Event_40.h"
#include "event/base/EventFactoryTable.h"
#include "event/base/EventWork.h"
#include "foundation/core/Service.h"
#include "foundation/records/Est.h"
#include "foundation/records/Pev.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"
#include "game/mode/LeaveGame.h"
#include "game/script/MessageLog.h"
#include "game/script/Maker.h"
#include "random/CRandom.h"
#include "support/RandomDraws.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace AllianceTest {

constexpr int kEvent = 32;
constexpr unsigned kDevil = 0x4;
constexpr unsigned kJoined = 0x800000, kLeft = 0x1000000, kWasLeft = 0x2000000;

// The goddess's lines.
constexpr int kLonely = 2188, kWillHelp = 2189, kExtendOrNew = 2200, kExtendOrNewNext = 2201;
constexpr int kExplanation = 2183, kWhom = 2204, kReallyNoFriend = 2174, kOffended = 2198;
constexpr int kBecomeFriend = 2194, kAgreed = 2169, kSnubbed = 2168, kSnubbedPartner = 2205;
constexpr int kTakeLeave = 2207, kBothTakeLeave = 2208;

// The lines shown, in order; at each yes/no the computer's preset answer (1 no).
class Lines : public Game::IMessageLog {
public:
    Lines() : m_scope(*this) {}
    void Shown(const Game::ShownMessage& message) override {
        ids.push_back(message.textId);
        if ((message.flags & 0x40) == 0) return;
        questions.push_back(message.textId);
        presets.push_back(Game::CpuAnswerNo);
    }
    bool Showed(int id) const { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
    int Last() const { return ids.empty() ? -1 : ids.back(); }
    void Clear() {
        ids.clear();
        questions.clear();
        presets.clear();
    }

    std::vector<int> ids;
    std::vector<int> questions;
    std::vector<int> presets;

private:
    Utility::Service<Game::IMessageLog>::Scope m_scope;
};

// The first state of the series {v, 8} whose next n draws satisfy wanted.
inline CRandom::State StateWith(int n, const std::function<bool(const std::vector<std::uint32_t>&)>& wanted) {
    for (std::int32_t v = 1; v < 200000; ++v) {
        const CRandom::State state{v, 8};
        if (wanted(TestSupport::DrawsFrom(state, n))) return state;
    }
    ADD_FAILURE() << "no generator state gives the wanted draws";
    return {};
}

// Draws that take the goddess to the picked player's answer: the acting computer says yes
// (first % 4 != 0), its menu draw picks `row` of `rows`, and the picked computer's preset refuses
// (third % 3 == 0) or accepts.
inline CRandom::State OfferState(int row, int rows, bool pickedRefuses) {
    return StateWith(3, [=](const std::vector<std::uint32_t>& d) {
        return d[0] % 4 != 0 && int(d[1] % std::uint32_t(rows)) == row && (d[2] % 3 == 0) == pickedRefuses;
    });
}

// Two players allied in pool slot `slot` with days left.
inline void Ally(int a, int b, int slot, int days = 5) {
    for (const auto& [p, q] : {std::pair{a, b}, std::pair{b, a}}) {
        GameWork::PlayerParam& pp = GameWork::GetPlayerParam(p);
        pp.union_p = q;
        pp.union_t = slot;
        pp.union_d = days;
    }
}

inline std::vector<int> Partners() {
    std::vector<int> partners;
    for (int p = 0; p < GameWork::GetPlayerCount(); ++p)
        partners.push_back(GameWork::GetPlayerParam(p).union_p);
    return partners;
}

class AllianceEventTest : public EventFrameTest {
protected:
    AllianceEventTest()
        : m_achievements(Event::Event_40::unlockAchievement,
                         [this](int player, int achievement) { unlocked.emplace_back(player, achievement); }),
          m_auto(Game::AutoInputFlag) {}
    ~AllianceEventTest() override { Game::AutoInputFlag = m_auto; }

    // Enters the board on the record, runs setup, makes event 32 by its factory entry, sets the
    // version and the generator and runs the event to its end (perFrame after each frame). Returns
    // the draws it made; the event stays in `event`.
    int Run(const TestSupport::BoardRecord& board, int version, CRandom::State start,
            const std::function<void()>& setup = {}, const std::function<void()>& perFrame = {},
            int budget = 6000) {
        UseRecord(board);
        if (!Enter(TestSupport::BoardScene::Idle())) return -1;
        GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
        if (setup) setup();
        Game::UpdateCpuInputFlag(GameWork::World().currentPlayer);
        Game::SelectActingPad();
        event = std::dynamic_pointer_cast<Event::Event_40>(Event::EventFactoryTable[kEvent](kEvent, 0, 0));
        if (!event) {
            ADD_FAILURE() << "factory entry 32 makes no alliance event";
            return -1;
        }
        Event::Work.bgmRoll = version;
        CRandom::GetInstance()->SetState(start);
        Game::GameMain* const mode = Game::GameMain::Current();
        mode->GetMain().AddBehaviour(event);
        event->HoldInputFlag();
        event->Start();
        for (int frames = 0; !event->GetCoroutines().Empty() && frames < budget; ++frames) {
            GameHarness::Frame();
            if (perFrame) perFrame();
        }
        EXPECT_TRUE(event->GetCoroutines().Empty()) << "the alliance event did not end in " << budget << " frames";
        const int draws = TestSupport::Random().counter - start.counter;
        if (Game::GameMain::Current() == mode) mode->GetMain().RemoveBehaviour(event);
        GameHarness::Frame();
        return draws;
    }

    Lines lines;
    std::shared_ptr<Event::Event_40> event;
    std::vector<std::pair<int, int>> unlocked;

private:
    Game::Maker<void(int, int)>::Scope m_achievements;
    std::int32_t m_auto;
};

} // namespace AllianceTest

// The suite of the alliance event, shared by the test files of its versions.
class AllianceEvent : public AllianceTest::AllianceEventTest {};

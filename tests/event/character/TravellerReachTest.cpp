// The travelling characters reached the way a game reaches them: a computer player stops on an
// ordinary square of a generated board, the real square dispatch asks for the landing event, the
// real manager runs the landing chooser, and the factory entry of the chosen number makes the event
// that runs until it hands back its follow-up. For each event the generator state at which the
// chooser picks it is found first by running the chooser on a copy of the game state.
#include "event/character/TravellerFixture.h"

#include "event/EventWords.h"
#include "event/LandingReach.h"
#include "event/base/EventFactoryTable.h"
#include "event/base/EventWork.h"
#include "event/manager/EventManager.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/map/BoardMap.h"
#include "game/mode/CpuKeys.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "random/CRandom.h"
#include "support/FrameWatchdog.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace TravellerReachTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;
using EntryScope = Game::Maker<Event::EventCreator>::Scope;

constexpr int kMainBoard = 0;
constexpr int kCastleBoard = 6;
constexpr int kFirstTraveller = 12;
constexpr int kLastTraveller = 25;
// Frames one landing run may take: the real events talk through every line at the computer's pace.
constexpr int kRunBudget = 20000;

// One landing: the board, the event the chooser is to pick, and what the player's record holds
// beyond an ordinary leading player in week 8.
struct Landing {
    const char* name;
    int map;
    int eventNo;
    std::function<void(GameWork::PlayerParam&)> setUp = nullptr;
    // The chooser picks the event before its chance draw: the search's first state does.
    bool forced = false;
    // What the run left in the player's record, checked after it.
    std::function<void(const GameWork::PlayerParam&)> after = nullptr;
};

// Watches entries 12-25 of the factory while it lives (they make what they made before, noting
// each request first) and runs landings.
class Lander {
public:
    using Enter = std::function<Game::GameMain*(const std::shared_ptr<BoardScene>&)>;

    Lander() {
        for (int n = kFirstTraveller; n <= kLastTraveller; ++n)
            m_entries.push_back(std::make_unique<EntryScope>(
                Event::EventFactoryTable[n],
                [this, real = Event::EventFactoryTable[n].Get()](int eventNo, int bgNo, int extra) {
                    {
                        // Made on the "Read Event" thread.
                        std::lock_guard<std::mutex> lock(m_mutex);
                        Made made{eventNo, {}};
                        CRandom::GetInstance()->GetState(made.random);
                        m_made.push_back(made);
                    }
                    return real(eventNo, bgNo, extra);
                }));
    }

    // On the current record: reads the landing's board, puts player 0 (a computer player) on its
    // first free ordinary square, sets the generator to the state found for the event and runs the
    // square dispatch; then checks what was made and how the run ended.
    void Land(const Landing& landing, const Enter& enter) {
        SCOPED_TRACE(landing.name);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_made.clear();
        }
        std::optional<LandingReach::Found> found;
        std::int32_t masuResult = -7;
        std::int32_t followUp = 0;
        auto scene = BoardScene::Steps({
            [&landing](BoardScene& s) { s.ReadMap(landing.map); },
            [&](BoardScene& s) {
                GameWork::World().currentPlayer = 0;
                GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
                if (!LandingReach::StandOnFreeSquare(s, 0, landing.map)) {
                    ADD_FAILURE() << "board " << landing.map << " has no free ordinary square";
                    return;
                }
                player.p.money = 30000;
                player.rank = 1;
                if (landing.setUp) landing.setUp(player);
                Game::UpdateCpuInputFlag(0);
                Game::SelectActingPad();

                found = LandingReach::FindChoosingState({.eventNo = landing.eventNo});
                if (!found) return;
                if (landing.forced) {
                    EXPECT_EQ(found->after.counter, found->before.counter) << "chosen before any draw";
                }
                CRandom::GetInstance()->SetState(found->before);
                Event::Work.lastFollowUp = 0;
                Game::MasuResult = -7;
                s.StartCo(Game::Makers::disMasu(&player.p, &player));
            },
            [&](BoardScene&) {
                masuResult = Game::MasuResult;
                followUp = Event::Work.lastFollowUp;
            },
        });
        ASSERT_NE(enter(scene), nullptr);
        ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, kRunBudget,
                                                          std::string("the landing of ") + landing.name));
        ASSERT_TRUE(found);

        std::lock_guard<std::mutex> lock(m_mutex);
        ASSERT_EQ(m_made.size(), 1u) << "one event made, nothing chained";
        EXPECT_EQ(m_made[0].eventNo, landing.eventNo);
        EXPECT_EQ(std::make_pair(m_made[0].random.state, m_made[0].random.counter),
                  std::make_pair(found->after.state, found->after.counter))
            << "the run's chooser drew what it drew on the copy, from the state set before the stop";
        EXPECT_EQ(followUp, Event::kEventDone) << "the event's follow-up, as the manager left it";
        EXPECT_EQ(masuResult, 1) << "the dispatch ends on the landing event that ran";
        if (landing.after) landing.after(GameWork::GetPlayerParam(0));
    }

private:
    // What the factory was asked to make, and the generator state when it was.
    struct Made {
        int eventNo;
        CRandom::State random;
    };

    std::vector<std::unique_ptr<EntryScope>> m_entries;
    std::mutex m_mutex;
    std::vector<Made> m_made;
};

// Two computer players in week 8 of the third area: every landing event may come.
BoardRecord Week8() {
    return BoardRecord().Computer().Computer().Calendar(8, 2).Story(3);
}

// The chooser's draws reach every travelling character on the main board; the dark merchant also
// comes, with his gift, to a player whose grudge has reached its limit.
TEST_F(TravellerEvents, ReachEveryTravellerOnTheMainBoard) {
    Lander lander;
    const auto grudgeAtLimit = [](GameWork::PlayerParam& p) { p.grudge = p.max_grudge; };
    const Landing landings[] = {
        {"doctor", kMainBoard, 12},      {"bodyguard", kMainBoard, 13}, {"geezer", kMainBoard, 14},
        {"travel host", kMainBoard, 15}, {"Roche", kMainBoard, 16},     {"millionaire", kMainBoard, 17},
        {"debtor", kMainBoard, 18},      {"merchant's sale", kMainBoard, 19},
        {"merchant's gift", kMainBoard, 19, grudgeAtLimit, true},
    };
    for (const Landing& landing : landings) {
        UseRecord(Week8());
        lander.Land(landing, [this](const std::shared_ptr<BoardScene>& s) { return Enter(s); });
        LeaveBoard();
    }
}

// The castle board admits only a few landing events; the travel host and Roche are among them.
TEST_F(TravellerEvents, ReachTheTravelHostAndRocheOnTheCastleBoard) {
    Lander lander;
    for (const Landing& landing : {Landing{"travel host", kCastleBoard, 15}, Landing{"Roche", kCastleBoard, 16}}) {
        UseRecord(Week8());
        lander.Land(landing, [this](const std::shared_ptr<BoardScene>& s) { return Enter(s); });
        LeaveBoard();
    }
}

// Events 20-25 come back from what earlier events left in the player's record: a pending revenge
// (`grudgeLv`), a hired grifter who has taken money (`cheatTo` with `cheatG`), a refused collector
// four days on (`clctTrs` with `clctTn`, one draw in 16), the blacksmith's work six days on (`guts`
// with `gutsTn`), a pending dig (`kiton`, one draw in 8) and the last day of the week for the
// peddler (one draw in 32). Each also comes from the chooser's ordinary draws, the grifter's offer
// aside (its refusal may end in the grifter's prank and a fight).
TEST_F(TravellerEvents, ReachTheSecondTravellersFromTheRecordAndTheDraws) {
    Lander lander;
    // Week 8, day 2: day number 51.
    constexpr int kDayNumber = 51;
    constexpr int kWanted = 33;
    const Landing landings[] = {
        {"Grudge's revenge", kMainBoard, 20, [](GameWork::PlayerParam& p) { p.grudgeLv = 3; }, true},
        {"grifter's return", kMainBoard, 21,
         [](GameWork::PlayerParam& p) {
             p.cheatTo = 1;
             p.cheatG = 5000;
         },
         true},
        {"collector's return", kMainBoard, 22,
         [](GameWork::PlayerParam& p) {
             p.trs[kWanted] = 0x80 | 2;
             p.clctTrs = kWanted;
             p.clctTn = kDayNumber - 4;
         },
         false,
         // The return visit ends the request whether the treasure is sold or refused again.
         [](const GameWork::PlayerParam& p) { EXPECT_EQ(p.clctTrs, -1); }},
        {"blacksmith's return", kMainBoard, 23,
         [](GameWork::PlayerParam& p) {
             p.guts = 1;
             p.gutsTn = kDayNumber - 6;
         },
         true},
        {"archaeologist's find", kMainBoard, 24, [](GameWork::PlayerParam& p) { p.kiton = 2; }},
        {"Sunday's peddler", kMainBoard, 25, [](GameWork::PlayerParam&) { GameWork::World().turn.day = 6; }},
        {"Grudge drawn", kMainBoard, 20},
        {"collector drawn", kMainBoard, 22,
         [](GameWork::PlayerParam& p) {
             // A request not yet due: the draw of event 22 drops it before the meeting.
             p.trs[kWanted] = 1;
             p.clctTrs = kWanted;
             p.clctTn = kDayNumber - 1;
         }},
        {"blacksmith drawn", kMainBoard, 23},
        {"peddler drawn", kMainBoard, 25},
    };
    for (const Landing& landing : landings) {
        UseRecord(Week8());
        lander.Land(landing, [this](const std::shared_ptr<BoardScene>& s) { return Enter(s); });
        LeaveBoard();
    }
}

} // namespace TravellerReachTestLocal

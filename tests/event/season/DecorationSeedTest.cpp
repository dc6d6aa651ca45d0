// The season events and the village-freed event decorate with the C library generator: another seed
// of it moves the decoration, and leaves the game record and CRandom exactly as they were.
#include "event/season/OwnEventRun.h"

#include "event/season/SeasonEvent.h"
#include "event/village/Event_11.h"
#include "foundation/records/WorldRecord.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace DecorationSeedTestLocal {

using namespace EventRunSupport;

class DecorationSeedTest : public EventRunTest {};

// The positions of the drifting sprites (petals, flakes, stars) once the script has ended.
std::vector<int> DriftPositions(const Event::EventBehaviour& event) {
    std::vector<int> out;
    const std::vector<Event::DriftSprite>* drifts = nullptr;
    if (auto* season = dynamic_cast<const Event::SeasonEvent*>(&event)) drifts = &season->drifts;
    if (auto* freed = dynamic_cast<const Event::Event_11*>(&event)) drifts = &freed->drifts;
    if (drifts)
        for (const Event::DriftSprite& d : *drifts) {
            out.push_back(d.x);
            out.push_back(d.y);
        }
    return out;
}

TEST_F(DecorationSeedTest, AnotherSeedOfTheCGeneratorChangesNoRecordAndNoCRandomState) {
    for (int eventNo = 1; eventNo <= 5; ++eventNo) {
        SCOPED_TRACE("event " + std::to_string(eventNo));
        std::vector<EventRun> runs;
        std::vector<std::vector<int>> positions;
        for (unsigned seed : {1u, 2u}) {
            UseRecord(BoardRecord().Computer().Computer().CurrentPlayer(1));
            GameWork::VILLAGE& v = GameWork::World().villages[3];
            v.owner = 4;
            v.total = 700;
            v.trs = 12;
            SquareKindScope square(120 + 3);
            std::srand(seed);
            std::vector<int> seen;
            runs.push_back(RunEvent(eventNo, [&](Event::EventBehaviour& event, int) {
                if (event.GetCoroutines().Empty()) seen = DriftPositions(event);
            }, {}, false, 2));
            positions.push_back(seen);
        }
        ASSERT_TRUE(runs[0].finished && runs[1].finished);
        EXPECT_EQ(RecordDifference(runs[0].recordAfter, runs[1].recordAfter), "");
        EXPECT_EQ(runs[0].after.state, runs[1].after.state);
        EXPECT_EQ(runs[0].after.counter, runs[1].after.counter);
        EXPECT_EQ(runs[0].after.counter, runs[0].before.counter);
        if (eventNo == 1 || eventNo == 4 || eventNo == 5) {
            EXPECT_FALSE(positions[0].empty());
            EXPECT_NE(positions[0], positions[1]) << "the seed moves the decoration";
        }
    }
}

} // namespace DecorationSeedTestLocal

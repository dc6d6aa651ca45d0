// The village-freed event through the board mode, as the event manager runs it: the hand-over of
// money and treasure with its message, the owner and the recomputed area totals, the follow-up, the
// celebration's course and what a skip press changes (the picture only), and the C generator that
// decorates without touching the record or CRandom.
#include "event/season/OwnEventRun.h"

#include "event/base/EventWork.h"
#include "event/village/Event_11.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Position.h"
#include "game/rules/Treasures.h"
#include "gamework/rules/TreasureTable.h"
#include "framework/display/BGObject.h"
#include "framework/display/S2DObject.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace VillageFreedEventTestLocal {

using namespace EventRunSupport;
using Event::Event_11;

constexpr int kVillage = 10, kOtherVillage = 11, kContinent = 1;
constexpr int kFreer = 1;
constexpr int kTreasure = 7;

// Puts Event::Work.nextEventNo back when it ends.
class NextEventScope {
public:
    explicit NextEventScope(int value) : m_previous(std::exchange(Event::Work.nextEventNo, value)) {}
    ~NextEventScope() { Event::Work.nextEventNo = m_previous; }
    NextEventScope(const NextEventScope&) = delete;
    NextEventScope& operator=(const NextEventScope&) = delete;

private:
    int m_previous;
};

class VillageFreedEventTest : public EventRunTest {
protected:
    // Player 1 stands on village 10 (a town nobody owns) holding `money`; player 1 also owns
    // village 11 of the same area with 300G kept in it, and the area's totals are stale.
    void Village(int total, int trs, int money = 1000, int treasureCount = 0, bool human = false) {
        BoardRecord board;
        if (human)
            board.Computer().Human(kKeyboard).Computer();
        else
            board.Computer().Computer().Computer();
        UseRecord(board.CurrentPlayer(kFreer));
        GameWork::WorldRecord& world = GameWork::World();
        GameWork::VILLAGE& v = world.villages[kVillage];
        v.lv = 1;
        v.owner = 4;
        v.total = total;
        v.trs = trs;
        v.continent = kContinent;
        GameWork::VILLAGE& other = world.villages[kOtherVillage];
        other.owner = kFreer;
        other.total = 300;
        other.trs = -1;
        other.continent = kContinent;
        world.banks[kContinent].total[kFreer] = 12345;
        GameWork::PlayerParam& pp = GameWork::GetPlayerParam(kFreer);
        pp.p.name = "Rita";
        pp.p.money = money;
        Game::AddTreasure(kFreer, kTreasure, treasureCount);
    }

    static std::vector<int> TextIds(const EventRun& run) {
        std::vector<int> ids;
        for (const Game::ShownMessage& m : run.messages)
            ids.push_back(m.textId);
        return ids;
    }

    static std::string Text(TextID id) { return GetText(id); }

    SquareKindScope square{120 + kVillage};
};

struct HandOver {
    const char* name;
    int total, trs, money, count;
    std::vector<int> texts;
    int moneyAfter, countAfter, totalAfter;
    int trsAfter = -1;
};

// Every kind of village: only the congratulation when nothing was kept; money, treasure or both
// move to the player with the message of that kind (capped as the money and treasure rules cap
// them); the village keeps nothing, belongs to the player, and the area's totals are recomputed.
// A treasure number off the treasure table counts as none. The event draws nothing from CRandom.
TEST_F(VillageFreedEventTest, TheVillageHandsOverWhatItKeptAndBecomesThePlayers) {
    const HandOver rows[] = {
        {"nothing", 0, -1, 1000, 0, {1717}, 1000, 0, 0},
        {"money only", 5000, -1, 1000, 0, {1717, 1718}, 6000, 0, 0},
        {"treasure only", 0, kTreasure, 1000, 0, {1717, 1719}, 1000, 1, 0},
        {"money and treasure", 5000, kTreasure, 1000, 0, {1717, 1720}, 6000, 1, 0},
        {"both capped", 5000, kTreasure, 999998000, 99, {1717, 1720}, 999999999, 99, 0},
        {"a debt of the village", -50, kTreasure, 1000, 0, {1717, 1719}, 1000, 1, -50},
        {"a treasure number off the table", 5000, 150, 1000, 0, {1717, 1718}, 6000, 0, 0, 150},
    };
    for (const HandOver& row : rows) {
        SCOPED_TRACE(row.name);
        Village(row.total, row.trs, row.money, row.count);
        const EventRun run = RunEvent(5);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(TextIds(run), row.texts);
        const GameWork::VILLAGE& v = GameWork::World().villages[kVillage];
        EXPECT_EQ(v.owner, unsigned(kFreer));
        EXPECT_EQ(v.total, row.totalAfter);
        EXPECT_EQ(v.trs, row.trsAfter);
        EXPECT_EQ(GameWork::GetPlayerParam(kFreer).p.money, row.moneyAfter);
        EXPECT_EQ(Game::GetTreasureCount(kFreer, kTreasure), row.countAfter);
        EXPECT_EQ(GameWork::World().banks[kContinent].total[kFreer], 300 + std::max(row.totalAfter, 0));
        EXPECT_EQ(run.after.state, run.before.state);
        EXPECT_EQ(run.after.counter, run.before.counter);
        EXPECT_EQ(run.followUp, Event::kNoFollowUp);
    }
}

// The congratulation names the player, the village and its level; the money message fills its named
// arguments, the treasure message its four unnamed ones in the order of its text.
TEST_F(VillageFreedEventTest, TheMessagesNameThePlayerTheVillageItsLevelAndWhatItKept) {
    using Arg = String::CStringBase::Arg;
    const auto values = [](const Game::ShownMessage& m) {
        std::vector<std::pair<std::string, std::string>> out;
        for (const Arg& a : m.args)
            out.emplace_back(a.name, a.value);
        return out;
    };
    const std::string village = GetText(4547 + kVillage), town = GetText(4545);
    const std::string treasure = GetText(GameWork::TreasureTable[kTreasure].name);

    Village(5000, -1);
    EventRun run = RunEvent(5);
    ASSERT_EQ(run.messages.size(), 2u);
    EXPECT_EQ(run.messages[0].flags, 1);
    EXPECT_EQ(values(run.messages[0]),
              (std::vector<std::pair<std::string, std::string>>{{"", "Rita"}, {"", village}, {"", town}}));
    EXPECT_EQ(run.messages[1].flags, 3);
    EXPECT_EQ(values(run.messages[1]), (std::vector<std::pair<std::string, std::string>>{
                                           {"Village", village}, {"VillageLv", town}, {"Total", "5000"}, {"Name", "Rita"}}));

    Village(0, kTreasure);
    run = RunEvent(5);
    ASSERT_EQ(run.messages.size(), 2u);
    EXPECT_EQ(values(run.messages[1]), (std::vector<std::pair<std::string, std::string>>{
                                           {"", village}, {"", town}, {"", treasure}, {"", "Rita"}}));

    Village(5000, kTreasure);
    run = RunEvent(5);
    ASSERT_EQ(run.messages.size(), 2u);
    EXPECT_EQ(values(run.messages[1]),
              (std::vector<std::pair<std::string, std::string>>{{"Village", village},
                                                                {"VillageLv", town},
                                                                {"Total", "5000"},
                                                                {"Treasure", treasure},
                                                                {"Name", "Rita"}}));
}

// The follow-up is what the manager left in the event work: 6 when this event stands in for a
// request of event 6.
TEST_F(VillageFreedEventTest, TheFollowUpIsTheNextEventTheManagerLeft) {
    Village(0, -1);
    NextEventScope next(6);
    const EventRun run = RunEvent(5);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.followUp, 6);
}

// Not on a village square: the event names the square kind, celebrates, shows no message and
// changes nothing.
TEST_F(VillageFreedEventTest, OffAVillageSquareNothingIsHandedOver) {
    Village(5000, kTreasure);
    SquareKindScope offVillage(40);
    testing::internal::CaptureStderr();
    const EventRun run = RunEvent(5);
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(run.finished);
    EXPECT_NE(errors.find("square kind 40"), std::string::npos) << errors;
    EXPECT_TRUE(run.messages.empty());
    EXPECT_EQ(RecordDifference(run.recordBefore, run.recordAfter), "");
}

// What one celebration showed.
struct Course {
    EventRun run;
    int riseFrames = 0, zoomFrames = 0;
    int pictureYAfterRise = 0;
    bool plateShownInRise = false, plateHiddenAfter = false;
    std::vector<int> fireworkFrames;
    std::size_t stars = 0;
    float titleFirstScale = 0, titleScaleAtEnd = 0;
    int swayOn = 0, skipRequested = 0;
};

class CelebrationTest : public VillageFreedEventTest {
protected:
    // Runs the event with the stand-in sheet and picture; press(event) says whether to press
    // decide in the coming frame (once).
    Course Celebrate(const std::function<bool(const Event_11&)>& press = {}) {
        Course c;
        bool pressed = false;
        bool titleSeen = false;
        std::srand(5);
        c.run = RunEvent(
            5,
            [&](Event::EventBehaviour& event, int frame) {
                auto& e = dynamic_cast<Event_11&>(event);
                const int step = e.GetResumePoint();
                if (step == Event_11::kRiseWaited) {
                    ++c.riseFrames;
                    if (auto plate = e.GetObject(Event_11::kPlate))
                        c.plateShownInRise = c.plateShownInRise || plate->GetVisible() != 0;
                }
                if (step == Event_11::kZoomWaited) ++c.zoomFrames;
                if (step > Event_11::kRiseWaited) {
                    if (auto picture = std::dynamic_pointer_cast<QXFramework::Position>(e.GetBGObject(3)))
                        c.pictureYAfterRise = picture->GetY();
                    if (auto plate = e.GetObject(Event_11::kPlate)) c.plateHiddenAfter = plate->GetVisible() == 0;
                }
                if (step == Event_11::kFireworkWaited && e.frameCount % 16 == 0 && e.madeCount < 3)
                    c.fireworkFrames.push_back(frame);
                if (auto title = std::dynamic_pointer_cast<QXFramework::S2DObject>(e.GetObject(Event_11::kTitleSprite))) {
                    if (!titleSeen) c.titleFirstScale = title->GetScaleX();
                    titleSeen = true;
                    c.titleScaleAtEnd = title->GetScaleX();
                }
                c.stars = e.drifts.size();
                c.swayOn = e.swayOn;
                c.skipRequested = e.skipRequested;
                if (press && !pressed && press(e)) {
                    pressed = true;
                    Press(kDecide);
                }
            },
            UseStandInResources, true);
        return c;
    }
};

// Without a press: the picture rises from y 112 to 24 over 118 frames (the plate shown meanwhile,
// hidden after), three fireworks come 16 frames apart, three stars fly, and the title zooms from 5
// to its size in 32 frames before it sways.
TEST_F(CelebrationTest, WithoutAPressEveryPhasePlaysItsFullCourse) {
    Village(5000, kTreasure, 1000, 0, true);
    const Course c = Celebrate();
    ASSERT_TRUE(c.run.finished);
    EXPECT_EQ(c.riseFrames, Event_11::kRiseFrames);
    EXPECT_EQ(c.pictureYAfterRise, 24);
    EXPECT_TRUE(c.plateShownInRise);
    EXPECT_TRUE(c.plateHiddenAfter);
    ASSERT_EQ(c.fireworkFrames.size(), 3u);
    EXPECT_EQ(c.fireworkFrames[1] - c.fireworkFrames[0], 16);
    EXPECT_EQ(c.fireworkFrames[2] - c.fireworkFrames[1], 16);
    EXPECT_EQ(c.stars, 3u);
    EXPECT_EQ(c.zoomFrames, Event_11::kZoomFrames);
    EXPECT_FLOAT_EQ(c.titleFirstScale, 5.0f - 0.125f);
    EXPECT_FLOAT_EQ(c.titleScaleAtEnd, 1.0f);
    EXPECT_EQ(c.swayOn, 1);
    EXPECT_EQ(c.skipRequested, 0);
}

struct SkipRow {
    const char* phase;
    std::function<bool(const Event_11&)> press;
    bool seen;
    std::size_t stars;
};

// A press in the rise, the fireworks or the zoom shortens the rest to the final picture; one while
// the stars fly is not seen. In every case the game record and CRandom end as without a press.
TEST_F(CelebrationTest, ASkipPressChangesThePictureOnly) {
    Village(5000, kTreasure, 1000, 0, true);
    const Course full = Celebrate();
    ASSERT_TRUE(full.run.finished);
    ASSERT_EQ(full.run.after.counter, full.run.before.counter);
    const SkipRow rows[] = {
        {"rise", [](const Event_11& e) { return e.GetResumePoint() == Event_11::kRiseWaited && e.frameCount == 50; },
         true, 0},
        {"fireworks",
         [](const Event_11& e) { return e.GetResumePoint() == Event_11::kFireworkWaited && e.madeCount == 1; }, true,
         0},
        {"stars", [](const Event_11& e) { return e.GetResumePoint() == Event_11::kStarsWaited && e.frameCount == 3; },
         false, 3},
        {"zoom", [](const Event_11& e) { return e.GetResumePoint() == Event_11::kZoomWaited && e.frameCount == 10; },
         true, 3},
    };
    for (const SkipRow& row : rows) {
        SCOPED_TRACE(row.phase);
        Village(5000, kTreasure, 1000, 0, true);
        const Course c = Celebrate(row.press);
        ASSERT_TRUE(c.run.finished);
        EXPECT_EQ(c.skipRequested, row.seen ? 1 : 0);
        EXPECT_EQ(c.stars, row.stars);
        EXPECT_EQ(c.pictureYAfterRise, 24);
        EXPECT_EQ(c.titleScaleAtEnd, 1.0f);
        if (row.seen)
            EXPECT_LT(c.run.frames, full.run.frames);
        else
            EXPECT_EQ(c.run.frames, full.run.frames);
        EXPECT_EQ(RecordDifference(full.run.recordAfter, c.run.recordAfter), "");
        EXPECT_EQ(c.run.after.state, full.run.after.state);
        EXPECT_EQ(c.run.after.counter, full.run.after.counter);
        EXPECT_EQ((std::vector<int>{1717, 1720}), TextIds(c.run));
    }
    // A press during the rise: no fireworks, and the title shows at its size at once.
    Village(5000, kTreasure, 1000, 0, true);
    const Course rise = Celebrate(rows[0].press);
    EXPECT_TRUE(rise.fireworkFrames.empty());
    EXPECT_EQ(rise.zoomFrames, 0);
    EXPECT_FLOAT_EQ(rise.titleFirstScale, 1.0f);
}

} // namespace VillageFreedEventTestLocal

// The god's story announcements through the real game loop: events 8, 9 and 10 of the factory run
// by the event manager from the board with computer players, for every chapter value; the gift and
// take-back of event 10, the achievements, the repeat offer of event 9 and its destination display.
#include "event/EventFixture.h"

#include "event/god/GodFiles.h"
#include "event/story/Event_15.h"
#include "event/story/Event_16.h"
#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/FlashObject.h"
#include "game/turn/TurnSteps.h"
#include "graphics/board/FieldMap.h"
#include "support/MessageRecorder.h"

#include <algorithm>
#include <string>
#include <vector>

namespace GodAnnouncementsTestLocal {

using Ids = std::vector<std::int32_t>;

constexpr int kRemarks = 8, kObjective = 9, kAfterBoss = 10;
constexpr int kBudget = 4000;

// What the board looked like while a message was shown: the map's script position and the
// darkening of the flash (its subtractive colour).
struct Shot {
    std::int32_t textId = -1;
    int mapX = 0, mapY = 0;
    std::uint32_t darkening = 0;
};

class Recorder : public TestSupport::MessageRecorder {
public:
    void Shown(const Game::ShownMessage& message) override {
        MessageRecorder::Shown(message);
        Shot shot{message.textId};
        if (Game::GameMain* game = Game::GameMain::Current()) {
            QXFramework::Main& main = game->GetMain();
            if (auto map = main.GetFieldMap()) {
                shot.mapX = map->GetX();
                shot.mapY = map->GetY();
            }
            shot.darkening = main.GetFlashObject()->GetSubFade().GetCurrent();
        }
        shots.push_back(shot);
    }
    Ids TextIds() const {
        Ids ids;
        for (const Game::ShownMessage& m : messages)
            ids.push_back(m.textId);
        return ids;
    }
    std::string Of(std::int32_t id) const {
        for (const Game::ShownMessage& m : messages)
            if (m.textId == id) return Describe(m);
        return "(not shown)";
    }
    std::vector<Shot> shots;
};

// Records the achievements unlocked and whether the goddess's scene was read.
struct Watch {
    Watch()
        : achievements(Game::Makers::unlockAchievement, [this](int n) { unlocked.push_back(n); }),
          files(Event::readGodFile, [this](const std::string& path) {
              if (path.find("EVGODES") != std::string::npos) goddess = true;
              return readDefault(path);
          }) {}
    std::vector<int> unlocked;
    bool goddess = false;
    std::function<QX2D::ResourceBytes(const std::string&)> readDefault = Event::readGodFile.Get();
    Game::Maker<void(int)>::Scope achievements;
    Game::Maker<QX2D::ResourceBytes(const std::string&)>::Scope files;
};

struct ChapterCase {
    int story;
    Ids texts;
};

std::string Name(const testing::TestParamInfo<ChapterCase>& info) {
    const int s = info.param.story;
    return s < 0 ? "Minus" + std::to_string(-s) : "Story" + std::to_string(s);
}

class GodAnnouncements : public EventFixture {
protected:
    void SetUp() override {
        EventFixture::SetUp();
        UseRecord(TestSupport::BoardRecord().Computer().Computer().Computer().Calendar(2, 3, 0).Seed(5));
    }
    // Runs event n in chapter story with player `current` acting; the names are "P0".."P2".
    Outcome RunIn(int n, int story, int current = 0, const std::function<void()>& more = {}) {
        return Run(
            n,
            [=] {
                // The long announcements type at the fast speed (an option of the fixture's game state).
                GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
                GameWork::World().turn.story = story;
                GameWork::World().currentPlayer = current;
                for (int p = 0; p < GameWork::GetPlayerCount(); ++p)
                    GameWork::GetPlayerParam(p).p.name = "P" + std::to_string(p);
                if (more) more();
                Game::SelectActingPad();
            },
            kBudget);
    }
};

// ---- Event 8: the mid-chapter remarks ----

class Remarks : public GodAnnouncements, public testing::WithParamInterface<ChapterCase> {};

// Each chapter's lines in order (the goddess in chapter 8); the lights go out (the end flash) in
// chapter 7 only; any other chapter shows nothing. Nothing is drawn from CRandom.
TEST_P(Remarks, PlaysTheChapterOrEndsAtOnce) {
    const ChapterCase& c = GetParam();
    Recorder messages;
    Watch watch;
    const Outcome out = RunIn(kRemarks, c.story);
    EXPECT_EQ(messages.TextIds(), c.texts) << messages.Last(8);
    EXPECT_EQ(Event::Work.endFlash, c.story == 7 ? 1 : 0);
    EXPECT_EQ(watch.goddess, c.story == 8);
    EXPECT_TRUE(watch.unlocked.empty());
    EXPECT_EQ(out.draws, 0);
    EXPECT_EQ(out.lastFollowUp, Event::kNoFollowUp);
}

INSTANTIATE_TEST_SUITE_P(EveryStory, Remarks,
                         testing::Values(ChapterCase{-1, {}}, ChapterCase{0, {}}, ChapterCase{1, {}},
                                         ChapterCase{2, {}}, ChapterCase{3, {3293}}, ChapterCase{4, {}},
                                         ChapterCase{5, {3294}}, ChapterCase{6, {}},
                                         ChapterCase{7, {3295, 3296}}, ChapterCase{8, {3297, 3298}},
                                         ChapterCase{9, {3299, 3300}}, ChapterCase{10, {3301, 3302}},
                                         ChapterCase{11, {}}, ChapterCase{12, {}}),
                         Name);

// Chapter 10 names the acting player the Overlord turned: twice in the first line, once in the second.
TEST_F(GodAnnouncements, Chapter10NamesTheTurnedPlayer) {
    Recorder messages;
    RunIn(kRemarks, 10, 2);
    EXPECT_EQ(messages.Of(3301), "text 3301 flags 0x21 args \"P2\" \"P2\"");
    EXPECT_EQ(messages.Of(3302), "text 3302 flags 0x21 args \"P2\"");
}

// ---- Event 10: after the boss has left ----

class AfterBoss : public GodAnnouncements, public testing::WithParamInterface<ChapterCase> {};

// Chapter 0 (the gift) unlocks achievement 1, chapter 9 achievement 10, the others show nothing and
// unlock nothing; the money moves only in chapter 0.
TEST_P(AfterBoss, PlaysTheChapterAndUnlocksItsAchievement) {
    const ChapterCase& c = GetParam();
    Recorder messages;
    Watch watch;
    std::vector<int> before;
    const Outcome out = RunIn(kAfterBoss, c.story, 0, [&] {
        for (int p = 0; p < GameWork::GetPlayerCount(); ++p)
            before.push_back(GameWork::GetPlayerParam(p).p.money);
    });
    EXPECT_EQ(messages.TextIds(), c.texts) << messages.Last(8);
    const std::vector<int> expected = c.story == 0   ? std::vector<int>{1}
                                      : c.story == 9 ? std::vector<int>{10}
                                                     : std::vector<int>{};
    EXPECT_EQ(watch.unlocked, expected);
    if (c.story != 0) {
        for (int p = 0; p < GameWork::GetPlayerCount(); ++p)
            EXPECT_EQ(GameWork::GetPlayerParam(p).p.money, before[std::size_t(p)]) << p;
    }
    EXPECT_EQ(out.draws, 0);
    EXPECT_EQ(out.lastFollowUp, Event::kNoFollowUp);
}

INSTANTIATE_TEST_SUITE_P(EveryStory, AfterBoss,
                         testing::Values(ChapterCase{-1, {}},
                                         ChapterCase{0, {3892, 3894, 3895, 3896, 3897, 3898, 3899}},
                                         ChapterCase{1, {}}, ChapterCase{2, {}}, ChapterCase{3, {}},
                                         ChapterCase{4, {}}, ChapterCase{5, {}}, ChapterCase{6, {}},
                                         ChapterCase{7, {}}, ChapterCase{8, {}}, ChapterCase{9, {3893, 3901}},
                                         ChapterCase{10, {}}, ChapterCase{11, {}}, ChapterCase{12, {}}),
                         Name);

struct MoneyCase {
    const char* name;
    int current;
    int speakerMoney, otherMoney;
    // After the gift, after the whole scene; the others' money at the end.
    int speakerAfterGift, speakerEnd, otherEnd;
};

class Gift : public GodAnnouncements, public testing::WithParamInterface<MoneyCase> {};

// The speaker gains 1000000, loses 998000 (both kept within the nine-digit bounds), every other
// player gains 500; the messages name the speaker and the amounts; mdr and mdrG are cleared.
TEST_P(Gift, SpeakerNetsTheGiftLessTheTakeBackAndTheOthers500) {
    const MoneyCase& c = GetParam();
    Recorder messages;
    // The speaker's money in the last frame before 3897 ("that's too much"): after the gift.
    int afterGift = 0;
    const int speaker = c.current;
    Watch watch;
    RunIn(kAfterBoss, 0, c.current, [&] {
        for (int p = 0; p < GameWork::GetPlayerCount(); ++p) {
            GameWork::PlayerParam& pp = GameWork::GetPlayerParam(p);
            pp.p.money = p == speaker ? c.speakerMoney : c.otherMoney;
            pp.mdr = 7;
            pp.mdrG = 9;
        }
        GameHarness::beforeFrame = [&] {
            const Ids ids = messages.TextIds();
            if (std::find(ids.begin(), ids.end(), 3897) == ids.end())
                afterGift = GameWork::GetPlayerParam(speaker).p.money;
        };
    });
    GameHarness::beforeFrame = nullptr;
    EXPECT_EQ(afterGift, c.speakerAfterGift);
    for (int p = 0; p < GameWork::GetPlayerCount(); ++p) {
        const GameWork::PlayerParam& pp = GameWork::GetPlayerParam(p);
        EXPECT_EQ(pp.p.money, p == speaker ? c.speakerEnd : c.otherEnd) << p;
        EXPECT_EQ(pp.mdr, 0) << p;
        EXPECT_EQ(pp.mdrG, 0) << p;
    }
    const std::string name = "\"P" + std::to_string(speaker) + "\"";
    EXPECT_EQ(messages.Of(3896), "text 3896 flags 0x21 args " + name + " \"1000000\"");
    EXPECT_EQ(messages.Of(3898), "text 3898 flags 0x21 args " + name + " \"998000\"");
    EXPECT_EQ(messages.Of(3899), "text 3899 flags 0x21 args " + name);
}

INSTANTIATE_TEST_SUITE_P(
    Clamping, Gift,
    testing::Values(MoneyCase{"Plain", 0, 100, 100, 1000100, 2100, 600},
                    MoneyCase{"SecondPlayerSpeaks", 1, 0, -20, 1000000, 2000, 480},
                    MoneyCase{"NearTheTop", 2, 999999500, 999999800, 999999999, 999999999 - 998000,
                              999999999},
                    MoneyCase{"DeepInDebt", 0, -999999999, -999999999, -998999999, -999997999, -999999499}),
    [](const testing::TestParamInfo<MoneyCase>& info) { return std::string(info.param.name); });

// ---- Event 9: the objective announcement ----

struct ObjectiveCase {
    int story;
    Ids texts;
    // The destination square the map is centred on (none for -1).
    int column = -1, row = -1;
};

class Objective : public GodAnnouncements, public testing::WithParamInterface<ObjectiveCase> {};

// Computers answer no to the repeat offer, so the explanation comes once; the closing line stands
// over the board map with the destination at the reference point, darkened in chapter 7 only.
// Chapter 10 shows only its warning and no map; 0, 11 and other values end at once.
TEST_P(Objective, AnnouncesTheChapterAndShowsTheDestination) {
    const ObjectiveCase& c = GetParam();
    Recorder messages;
    Watch watch;
    const Outcome out = RunIn(kObjective, c.story);
    ASSERT_EQ(messages.TextIds(), c.texts) << messages.Last(12);
    EXPECT_EQ(out.draws, 0);
    EXPECT_EQ(out.lastFollowUp, Event::kNoFollowUp);
    EXPECT_EQ(watch.goddess, c.story == 8);
    if (c.story == 10) {
        EXPECT_EQ(messages.messages.front().flags, 1) << "the warning waits for no key of its own";
    }
    const Event::Event_15::Objective* objective = Event::Event_15::ObjectiveOf(c.story);
    ASSERT_EQ(objective != nullptr, c.column >= 0);
    if (!objective) return;
    const Shot& closing = messages.shots.back();
    ASSERT_EQ(closing.textId, c.texts.back());
    // The map placed with the square at the reference point: (24 column - 148, 24 row - 108).
    EXPECT_EQ(closing.mapX, c.column * 24 - 148);
    EXPECT_EQ(closing.mapY, c.row * 24 - 108);
    if (c.story == 7)
        EXPECT_EQ(closing.darkening, QXFramework::FlashObject::PackSub(-100, -100, -100));
    else
        EXPECT_EQ(closing.darkening, 0u);
    // The question comes before the map: the board was elsewhere while it was asked.
    const Shot& question = messages.shots[messages.shots.size() - 2 - objective->afterNo.size()];
    EXPECT_EQ(question.textId, c.story == 8 ? Event::Event_15::kGoddessAgain : Event::Event_15::kAgain);
    EXPECT_EQ(messages.messages[messages.messages.size() - 2 - objective->afterNo.size()].flags & 0x40, 0x40);
}

INSTANTIATE_TEST_SUITE_P(EveryStory, Objective,
                         testing::Values(ObjectiveCase{-1, {}}, ObjectiveCase{0, {}},
                                         ObjectiveCase{1, {3266, 3270, 3271, 3272, 1801, 1799}, 47, 53},
                                         ObjectiveCase{2, {3267, 3273, 3274, 1801, 1799}, 35, 73},
                                         ObjectiveCase{3, {3267, 3275, 3276, 1801, 1799}, 81, 83},
                                         ObjectiveCase{4, {3267, 3277, 1801, 3278}, 54, 35},
                                         ObjectiveCase{5, {3279, 1801, 3280, 1799}, 85, 15},
                                         ObjectiveCase{6, {3281, 3282, 1801, 1799}, 10, 63},
                                         ObjectiveCase{7, {3267, 3283, 1801, 3284, 1799}, 115, 42},
                                         ObjectiveCase{8, {3285, 3286, 3287, 3288, 3289, 1802, 3269, 1800}, 80, 108},
                                         ObjectiveCase{9, {3268, 3290, 3291, 1801, 1799}, 10, 103},
                                         ObjectiveCase{10, {3292}}, ObjectiveCase{11, {}},
                                         ObjectiveCase{12, {}}),
                         [](const testing::TestParamInfo<ObjectiveCase>& info) {
                             const int s = info.param.story;
                             return s < 0 ? "Minus" + std::to_string(-s) : "Story" + std::to_string(s);
                         });

// A human who answers yes twice hears the explanation three times, then the map.
TEST_F(GodAnnouncements, YesRepeatsTheExplanation) {
    UseRecord(TestSupport::BoardRecord().Human(4).Computer().Calendar(2, 3, 0).Seed(5));
    Recorder messages;
    RunIn(kObjective, 2, 0, [&] {
        GameHarness::beforeFrame = [&] {
            const Ids ids = messages.TextIds();
            const auto asked = std::count(ids.begin(), ids.end(), Event::Event_15::kAgain);
            Gamepad::Words& words = GamepadInstance().Slot(4);
            words.hold = words.trigger = words.repeat = asked < 3 ? 0x10u : 0x20u;
        };
    });
    GameHarness::beforeFrame = nullptr;
    EXPECT_EQ(messages.TextIds(), (Ids{3267, 3273, 3274, 1801, 3273, 3274, 1801, 3273, 3274, 1801, 1799}))
        << messages.Last(12);
}

} // namespace GodAnnouncementsTestLocal

// The weekly world events' frame through the real game loop: a small event on the frame shows its
// scene after the fade, speaks through the guide, levels a village down and closes; and the shared
// village and money arithmetic.
#include "event/character/EventFrameFixture.h"

#include "event/world/WorldEvent.h"
#include "event/world/WorldEventRules.h"
#include "foundation/records/VILLAGE.h"
#include "framework/script/ScriptHost.h"
#include "game/mode/GameFlags.h"
#include "gamework/rules/VillageBaseTable.h"

#include <vector>

namespace WorldFrameTestLocal {

using TestSupport::BoardRecord;

constexpr int kExclaimText = 2463;
constexpr int kVillage = 5;

class DummyWorldEvent : public Event::WorldEvent {
public:
    static std::shared_ptr<DummyWorldEvent> Make(int eventNo) {
        return QXFramework::Behaviour::Create<DummyWorldEvent>(eventNo);
    }

    // What the first step saw, and the village after the last.
    int stepsBeganAt = -1;
    std::uint32_t fadeAtSteps = 1;
    int mapDuringSteps = -1;
    int frames = 0;
    bool ended = false;

protected:
    static constexpr int kPauseFrames = 8;
    struct Pause : QXFramework::Behaviour::Co {
        int left;
        explicit Pause(int frames) : left(frames) {}
        bool operator()(QXFramework::Behaviour::Ptr) override {
            if (left-- > 0) return true;
            m_resume = kFinished;
            return false;
        }
    };

    // A sound every 3 passes at once.
    explicit DummyWorldEvent(int eventNo) : WorldEvent(eventNo, {3, 7, 0}, 0) {}

    void CreateSprites() override { CreateSpriteObjectAt(kFirstSprite, 0, 0, 0, 40, 0x16); }
    bool ChangesVillages() const override { return true; }

    bool Steps(const QXFramework::Behaviour::Ptr&) override {
        switch (step) {
        case 0:
            stepsBeganAt = frames;
            fadeAtSteps = QXFramework::GetScriptHost().GetFadeColor();
            mapDuringSteps = Game::LoadedMapId;
            SetFaceVoice(1, 2);
            // Some frames without a face message, so that the frame hook's timer runs a whole
            // round however quickly the messages pass.
            step = 1;
            StartCo(std::make_shared<Pause>(kPauseFrames));
            return true;
        case 1:
            step = 2;
            if (Exclaim(kExclaimText, 0)) return true;
            [[fallthrough]];
        case 2:
            step = 3;
            if (Announce(kExclaimText, 0)) return true;
            [[fallthrough]];
        default:
            Event::LevelDownVillage(GameWork::World().villages[kVillage], kVillage);
            ended = true;
            return false;
        }
    }
};

class WorldFrame : public EventFrameTest {};

BoardRecord AllComputers() {
    return BoardRecord().Computer().Computer().Computer().CurrentPlayer(0).Seed(11);
}

TEST_F(WorldFrame, TheSceneBeginsAfterTheFadeWithoutABoardMapAndTheMapComesBackAtTheEnd) {
    struct Case {
        const char* name;
        int eventNo;
        std::size_t bgs; // the frame, and the picture where the event has one
    };
    const std::vector<Case> cases{
        {"an event with its picture", 35, 2},
        {"the earthquake: the frame only", 37, 1},
    };
    for (const Case& c : cases) {
        auto event = DummyWorldEvent::Make(c.eventNo);
        EXPECT_EQ(event->GetBGs().size(), c.bgs) << c.name;
        EXPECT_EQ(event->SpriteAnimeCount(), 1u) << c.name;
        int mapBefore = -1;
        std::vector<int> soundTimer{0};
        bool hooksAsFrame = true;
        RunEvent(
            AllComputers(), event,
            [&] {
                Game::LoadedMapId = 2;
                mapBefore = Game::LoadedMapId;
                GameWork::World().villages[kVillage].lv = 2;
            },
            [&] {
                ++event->frames;
                if (event->stepsBeganAt < 0 || event->ended) return;
                // A face message borrows hook 0 for its lip sync; then hook 1 feeds the keys.
                if (event->GetSoundTimer() != soundTimer.back()) soundTimer.push_back(event->GetSoundTimer());
                hooksAsFrame = hooksAsFrame && QXFramework::Behaviour::DrawHook1.owner == event;
            });
        EXPECT_TRUE(event->ended) << c.name;
        // The fade-in's 32 frames begin with the opening's.
        EXPECT_EQ(event->stepsBeganAt, 32) << c.name;
        EXPECT_EQ(event->fadeAtSteps, 0u) << c.name;
        EXPECT_EQ(event->mapDuringSteps, Event::WorldEvent::kNoMap) << c.name;
        EXPECT_NE(mapBefore, Event::WorldEvent::kNoMap) << c.name;
        EXPECT_EQ(Game::LoadedMapId, mapBefore) << c.name;
        EXPECT_EQ(event->GetSavedMapNo(), mapBefore) << c.name;
        EXPECT_TRUE(hooksAsFrame) << c.name;
        // The timer counts the frame hook's passes and starts again after it has passed 3.
        ASSERT_GE(soundTimer.size(), 5u) << c.name << ": at least one round";
        for (std::size_t i = 1; i < soundTimer.size(); ++i)
            EXPECT_EQ(soundTimer[i], soundTimer[i - 1] == 3 ? 0 : soundTimer[i - 1] + 1)
                << c.name << ", pass " << i;
        // The closing put the timer far off; the hook may still have counted the last pass.
        EXPECT_LE(event->GetSoundTimer(), Event::WorldEvent::kSoundTimerOff + 1) << c.name;
        const GameWork::VillageBase base = GameWork::VillageBaseTable[kVillage];
        EXPECT_EQ(GameWork::World().villages[kVillage].lv, 1u) << c.name;
        EXPECT_EQ(GameWork::World().villages[kVillage].income, base.income * 2) << c.name;
        LeaveBoard();
    }
}

TEST(WorldEventRules, ALevelDownTakesTheBaseRowDoubledAndTripledAboveLevelZero) {
    struct Case {
        unsigned lv;
        int village;
        unsigned lvAfter;
        int incomeFactor;
        int nextFactor;
        bool changed;
    };
    const std::vector<Case> cases{
        {2, 0, 1, 2, 3, true},
        {1, 17, 0, 1, 1, true},
        {2, 53, 1, 2, 3, true},
        // A village at level 0 has nothing to lose.
        {0, 9, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        GameWork::VILLAGE village;
        village.lv = c.lv;
        village.income = 0;
        village.next = 0;
        EXPECT_EQ(Event::LevelDownVillage(village, c.village), c.changed) << c.village;
        const GameWork::VillageBase base = GameWork::VillageBaseTable[std::size_t(c.village)];
        EXPECT_GT(base.income, 0) << c.village;
        EXPECT_EQ(village.lv, c.lvAfter) << c.village;
        EXPECT_EQ(village.income, base.income * c.incomeFactor) << c.village;
        EXPECT_EQ(village.next, base.next * c.nextFactor) << c.village;
    }
}

TEST(WorldEventRules, AMoneyChangeStaysWithinNineDigitsBothWays) {
    EXPECT_EQ(Event::ReduceMoney(1000, 300), 700);
    EXPECT_EQ(Event::ReduceMoney(100, 300), -200);
    EXPECT_EQ(Event::ReduceMoney(-999999000, 5000), -999999999);
    EXPECT_EQ(Event::ReduceMoney(999999000, -5000), 999999999);
}

TEST(WorldEventRules, EveryWorldEventHasItsFilesAndOthersHaveNone) {
    for (int n = Event::kFirstWorldEvent; n <= Event::kLastWorldEvent; ++n) {
        const auto files = Event::WorldEventFilesFor(n);
        ASSERT_TRUE(files) << n;
        EXPECT_TRUE(files->sprites.ends_with(".spranm")) << n;
        EXPECT_EQ(files->picture, n != 37) << n;
    }
    EXPECT_EQ(Event::WorldEventFilesFor(34)->sprites, "I_UTURN.spranm");
    EXPECT_EQ(Event::WorldEventFilesFor(48)->sprites, "I_BAGEN.spranm");
    EXPECT_FALSE(Event::WorldEventFilesFor(33));
    EXPECT_FALSE(Event::WorldEventFilesFor(49));
}

} // namespace WorldFrameTestLocal

// The god's announcements of event 7 through the real game loop: the lines of every chapter, the
// chapter-11 lines for any value outside 0-10, and chapter 1's save offer.
#include "event/story/StoryEventFixture.h"
#include "game/BoardOnlineFixture.h"

#include "foundation/records/WorldRecord.h"
#include "game/mode/CpuKeys.h"
#include "net/SyncWait.h"

#include <string>
#include <utility>

namespace StoryChaptersTestLocal {

class StoryChapters : public StoryEventFixture {
protected:
    // "text/flags" of every message, flags only where they are not the usual 33.
    static std::vector<std::string> Lines(const TestSupport::MessageRecorder& messages) {
        std::vector<std::string> lines;
        for (const Game::ShownMessage& m : messages.messages)
            lines.push_back(std::to_string(m.textId) + (m.flags == 33 ? "" : "/" + std::to_string(m.flags)));
        return lines;
    }
};

// Each chapter's lines in order, worked out from the chapter table; values outside 0-10 play
// chapter 11. Computers only: nothing is asked and nothing is drawn.
TEST_F(StoryChapters, EveryChapterSaysItsLinesAndOtherValuesPlayChapterEleven) {
    using Texts = std::vector<std::string>;
    const Texts eleven{"3045", "3046", "3047"};
    const std::vector<std::pair<int, Texts>> cases = {
        {1, {"3055", "3056"}},
        {2, {"3058", "1798"}},
        {3, {"3059", "1798"}},
        {4, {"3060", "1798"}},
        {5, {"3061", "1798"}},
        {6, {"3062", "3063", "3064"}},
        {7, {"3065", "1798"}},
        {8, {"3066", "1798"}},
        {9, {"3067"}},
        {10, {"3068", "3069/1", "3070/32", "3071", "3072", "3073"}},
        {11, eleven},
        {12, eleven},
        {-1, eleven},
        {1000, eleven},
    };
    for (const auto& [story, texts] : cases) {
        SCOPED_TRACE(story);
        UseRecord(TestSupport::BoardRecord().Computer().Computer().Story(story).Seed(7));
        TestSupport::MessageRecorder messages;
        SaveScreens saves({1});
        // The computers' keys wait at every key mark of the long announcements.
        const Outcome out = Run(kStoryEvent, [] { Game::SelectActingPad(); }, 12000);
        EXPECT_EQ(Lines(messages), texts);
        EXPECT_EQ(GameWork::World().turn.story, story) << "the event leaves the chapter as it is";
        EXPECT_TRUE(saves.modes.empty());
        EXPECT_EQ(out.draws, 0);
        EXPECT_EQ(out.lastFollowUp, Event::kNoFollowUp);
        EXPECT_EQ(Game::SharedInputPlayer(), -1);
    }
}

// Offline with a person playing, chapter 1 asks to save: no ends the chapter; yes opens the save
// screen (mode 0) and asks again as long as the screen is left without saving.
TEST_F(StoryChapters, ChapterOneOffersToSaveOfflineWithAPersonUntilTheScreenReportsDone) {
    struct Case {
        const char* name;
        std::uint32_t answer; // held on the keyboard: decide answers yes, cancel no
        std::vector<int> results;
        std::vector<std::int32_t> texts;
        std::vector<int> modes;
    };
    const Case cases[] = {
        {"no", 0x20, {1}, {3055, 3056, 3057}, {}},
        {"yes, saved", 0x10, {1}, {3055, 3056, 3057}, {0}},
        {"yes, left once", 0x10, {0, 1}, {3055, 3056, 3057, 3057}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseRecord(TestSupport::BoardRecord().Human(kKeyboard).Computer().Story(1).Seed(7));
        TestSupport::MessageRecorder messages;
        SaveScreens saves(c.results);
        int frame = 0;
        GameHarness::beforeFrame = [&] { Press(++frame % 2 == 0 ? c.answer : 0u); };
        const Outcome out = Run(kStoryEvent, [] { Game::SelectActingPad(); }, 3000);
        GameHarness::beforeFrame = nullptr;
        Press(0);
        EXPECT_EQ(TextIds(messages), c.texts);
        for (const Game::ShownMessage& m : messages.messages) {
            if (m.textId != Event::Event_13::kSaveOffer) continue;
            EXPECT_EQ(m.flags & 0x40, 0x40) << "asked as yes/no";
        }
        EXPECT_EQ(saves.modes, c.modes);
        EXPECT_EQ(out.draws, 0);
    }
}

// Online nobody is asked to save, though a person plays on this machine: the chapter ends after
// its lines.
TEST_F(StoryChapters, ChapterOneOnlineAsksNothing) {
    Event::Work = Event::EventWork{};
    BoardTest::OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    TestSupport::BoardRecord record = online.Record();
    UseRecord(record.Story(1));
    TestSupport::MessageRecorder messages;
    SaveScreens saves({1});
    online.Pump([] { Press(0x10); });
    // The peer passes the barriers the event manager sets.
    online.peer.Run([&online, step = 0]() mutable {
        while (step < 4) {
            ++step;
            if (net::SyncWait(online.peer.script, *online.peer.qx)) return true;
        }
        return false;
    });
    Run(kStoryEvent, [] { Game::SelectActingPad(); }, 12000);
    EXPECT_EQ(TextIds(messages), (std::vector<std::int32_t>{3055, 3056}));
    EXPECT_TRUE(saves.modes.empty());
}

} // namespace StoryChaptersTestLocal

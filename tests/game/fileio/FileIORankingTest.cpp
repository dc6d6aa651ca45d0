// The weekly ranking offers the save screen to a person playing offline: saving there writes the
// totals and the game to the chosen slot, and the ranking ends.
#include "event/EventFixture.h"
#include "event/ranking/Event_Rank.h"

#include "foundation/input/Gamepad.h"
#include "foundation/save/SaveDataService.h"
#include "framework/script/Main.h"
#include "framework/window/CWindowMessage.h"
#include "framework/window/CWindowYesNo.h"
#include "game/fileio/CoFileIO.h"
#include "support/FrameWatchdog.h"
#include "support/ScopedValue.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace FileIORankingTestLocal {

namespace fs = std::filesystem;

// Plays the ranking event in a board scene with one person and one computer player, then reads the
// saved slot back from disk. SetUp puts the event into entry 0 of the event table, which is the
// entry the scene runs, and points the save service at an emptied folder. The test feeds the
// person's pad from the condition that the watchdog polls, so input and the check for the end
// share one callback. After the run it checks the files, the remembered slot and the slot's
// summary.
class FileIORankingTest : public EventFixture {
protected:
    static constexpr int kKeyboard = 4;

    void SetUp() override {
        EventFixture::SetUp();
        entries.push_back(
            std::make_unique<EntryScope>(Event::EventFactoryTable[0], &Event::Event_Rank::Create));
        UseRecord(TestSupport::BoardRecord().Human(kKeyboard).Computer().Calendar(3, 0, 0).Story(1));
        fs::remove_all(m_folder);
        m_root.emplace(m_folder);
    }
    // The base class is torn down while the save root still points at the test's folder. The
    // folder is removed only after the root has been given up.
    void TearDown() override {
        EventFixture::TearDown();
        m_root.reset();
        fs::remove_all(m_folder);
    }

    // This initialiser runs before m_root is filled, so the path is built on the root in force
    // outside the test.
    std::string m_folder = SaveData::Service::FullPath("") + "fileio-ranking/";
    std::optional<SaveData::Service::RootScope> m_root;
    TestSupport::ScopedValue<std::array<int, Game::CoFileIO::RememberedCount>> m_remembered{
        Game::CoFileIO::RememberedSlots, {-1, -1, -1, -1, -1, -1}};
    TestSupport::ScopedValue<int> m_language{::CurrentLanguage, 1};
};

TEST_F(FileIORankingTest, APersonOfflineSavesTheWeekToASlot) {
    // Cleared first, so that the 1 expected at the end has to come from this run.
    Game::FileIOResult = 0;
    bool saveAsked = false;
    // Save from the history page (window 5); on the save screen decide on the first slot, answer
    // Yes and pass the completion message.
    const auto choose = [&]() -> std::uint32_t {
        // The message window is looked at before the numbered windows, because a question or key
        // wait must be answered first even if the windows behind it are still open.
        if (const auto m = Window::ToMessageWindow(QXFramework::Main::GetWindow(0))) {
            if (m->IsQuestionShown() && m->GetQuestion()->GetChoice().active) return 0x10;
            if (m->GetTextObject() && m->GetTextObject()->NextIsKeyWait()) return 0x10;
        }
        if (QXFramework::Behaviour::IsWindowOpen(8)) return 0x10;
        // The save key is pressed once. When window 5 is seen again after the save, the code falls
        // through to the checks below, so the run can finish.
        if (QXFramework::Behaviour::IsWindowOpen(5) && !saveAsked) {
            saveAsked = true;
            return 0x40;
        }
        if (QXFramework::Behaviour::IsWindowOpen(1)) return 0x10;
        return 0;
    };
    auto scene = TestSupport::BoardScene::Steps({[](TestSupport::BoardScene& s) { s.RunEvent(0); }});
    ASSERT_TRUE(Enter(scene));
    int frame = 0;
    const bool ended = TestSupport::FrameWatchdog().RunUntil(
        [&] {
            Gamepad::Words& w = GamepadInstance().Slot(kKeyboard);
            w = Gamepad::Words{};
            // The pad is cleared on every poll and pressed on every second one: poll 1 is idle,
            // poll 2 presses, poll 3 is idle. Each press therefore arrives as a new one after a
            // release.
            if (++frame % 2 == 0) w.hold = w.trigger = w.repeat = choose();
            return scene->Finished();
        },
        4000, "the ranking and its save");
    // Released before the assertion, which would leave the test early and keep the key down.
    GamepadInstance().Slot(kKeyboard) = Gamepad::Words{};
    ASSERT_TRUE(ended);
    EXPECT_TRUE(saveAsked);
    EXPECT_EQ(Game::FileIOResult, 1);
    EXPECT_TRUE(
        fs::is_regular_file(SaveData::Service::FullPath(SaveData::Service::MakeSlotPath(1, "GameData"))));
    EXPECT_TRUE(fs::is_regular_file(SaveData::Service::FullPath(SaveData::Service::MakeFilePath("Total"))));
    EXPECT_EQ(Game::CoFileIO::RememberedSlots[Game::CoFileIO::SaveSlot], 1);
    SaveData::SlotSummary summary;
    SaveData::Service::Instance().ReadSlotSummary(1, summary);
    // The summary is requested first and Finish completes the request, so the status and the
    // fields are looked at only after this.
    SaveData::Service::Instance().Finish();
    ASSERT_EQ(SaveData::GetStatus(), SaveData::StatusOk);
    EXPECT_EQ(summary.week, 3);
    // The person and the computer player from SetUp.
    EXPECT_EQ(summary.playerCount, 2);
}

} // namespace FileIORankingTestLocal

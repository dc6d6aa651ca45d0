// The play records in the running game: a save folder of the test's own with the "Total" it writes,
// the records opened from the title menu through the real title loop, and what the viewer's windows
// show.
#pragma once

#include "foundation/save/SaveDataService.h"
#include "framework/script/Main.h"
#include "framework/window/SelectWindow.h"
#include "framework/window/VariousWindow.h"
#include "game/message/MessageWindow.h"
#include "support/BoardGame.h"
#include "support/ShownCharacters.h"
#include "title/records/TitleData.h"
#include "title/shell/TitleFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PlayRecordsTest : public TitleTest {
public:
    using TitleData = Title::TitleData;
    static constexpr std::uint32_t kUp = 0x1, kDown = 0x2, kLeft = 0x4, kRight = 0x8, kDecide = 0x10,
                                   kCancel = 0x20, kSwitch = 0x80, kPrevious = 0x100, kNext = 0x200;

    static void SetUpTestSuite() {
        ASSERT_TRUE(TestSupport::StartGame());
        ASSERT_TRUE(TestSupport::WaitForLoader());
    }
    void SetUp() override {
        TitleTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = SaveData::Service::FullPath("") + "records-" + info->name() + "/";
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
        m_root.emplace(m_folder);
    }
    void TearDown() override {
        m_root.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
        TitleTest::TearDown();
    }

    // A totals record as a new totals file has it.
    static SaveData::TOTAL Fresh() {
        SaveData::TOTAL total;
        total.Reset();
        return total;
    }
    // Writes "Total" as the game writes it.
    static void WriteTotal(SaveData::TOTAL& total) {
        SaveData::SaveTotal(total);
        SaveData::Service::Instance().Finish();
        ASSERT_EQ(SaveData::GetStatus(), SaveData::StatusOk) << SaveData::Service::Instance().LastProblem();
    }
    static std::filesystem::path TotalFile() {
        return SaveData::Service::FullPath(SaveData::Service::MakeFilePath("Total"));
    }
    static std::vector<char> Bytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static std::shared_ptr<TitleData> Viewer() {
        if (Title::TitleMain* title = CurrentTitle())
            for (const auto& behaviour : title->GetMain().GetBehaviours())
                if (auto viewer = std::dynamic_pointer_cast<TitleData>(behaviour)) return viewer;
        return nullptr;
    }
    // The viewer waits at step (a menu's key wait, or a page's button wait) with its windows open.
    static bool At(int step, int slot = TitleData::kMenuSlot) {
        const auto viewer = Viewer();
        return viewer && viewer->Where() == step && QXFramework::Behaviour::IsWindowOpen(slot);
    }
    // After a press: the window reads it in its frame, the wait ends in the next.
    bool WaitAt(int step, int slot = TitleData::kMenuSlot, int budget = 400) {
        Frames(2);
        return Run([&] { return At(step, slot); }, budget, "viewer step " + std::to_string(step));
    }
    // The treasure detail is up (its background and its Back hint) or the list is.
    static bool InDetail() {
        const auto viewer = Viewer();
        return viewer && viewer->GetBGObject(2) && QXFramework::Behaviour::IsWindowOpen(4);
    }
    static bool InList() {
        const auto viewer = Viewer();
        return viewer && !viewer->GetBGObject(2) && QXFramework::Behaviour::IsWindowOpen(5) &&
               QXFramework::Behaviour::GetSelectWindow(5) != nullptr;
    }
    bool WaitDetail() {
        Frames(2);
        return Run(InDetail, 300, "the treasure detail") && Settled();
    }
    bool WaitList() {
        Frames(2);
        return Run(InList, 300, "the treasure list") && Settled();
    }
    // The fade of a change of view has ended (no input reaches the game while the screen fades).
    bool Settled() {
        return Run([] { return Fade::GetInstance().IsFinished(); }, 100, "the fade");
    }

    // The title, its menu, the play records entry: true once the viewer's main menu waits (or, with
    // toMainMenu false, once the viewer runs).
    bool OpenRecords(bool toMainMenu = true) {
        if (!EnterTitle() || !AtMenu()) return false;
        Press(kDown);
        Press(kDecide);
        if (!Run([] { return Viewer() != nullptr; }, 200, "the play records")) return false;
        return !toMainMenu || WaitAt(TitleData::kMainMenuKey);
    }
    // Moves a menu's cursor from `from` to row (of rows, wrapping downwards) and decides.
    void Choose(int from, int row, int rows) {
        for (int k = 0; k < ((row - from) % rows + rows) % rows; ++k)
            Press(kDown);
        Press(kDecide);
    }
    void OpenPlayerData() {
        Choose(Viewer()->MenuCursor(), 0, 5);
        ASSERT_TRUE(WaitAt(TitleData::kPlayerMenuKey));
    }
    void OpenMapPages(int size) {
        Choose(Viewer()->MenuCursor(), 1 + size, 5);
        ASSERT_TRUE(WaitAt(TitleData::kCategoryMenuKey));
    }
    // From the Player Data menu: the Battle Record (1) or Crimes (2) menu, then its entry.
    void OpenRecordPage(int menuRow, int entry, int step, int slot = TitleData::kPageSlot) {
        Choose(Viewer()->SubCursor(), menuRow, 4);
        ASSERT_TRUE(WaitAt(TitleData::kRecordMenuKey));
        if (entry == 1) Press(kDown);
        Press(kDecide);
        ASSERT_TRUE(WaitAt(step, slot));
    }

    // The printable characters of every text of a panel window, one text after another ("|").
    static std::string Shown(int slot) {
        std::string out;
        if (auto window = QXFramework::Behaviour::GetVariousWindow(slot))
            for (const auto& item : window->GetTexts())
                out += (out.empty() ? "" : "|") + TestSupport::ShownCharacters(item.text.get());
        return out;
    }
    static std::string Message() {
        const auto window = Game::MessageWindow();
        return window ? TestSupport::ShownCharacters(window->GetTextObject()) : std::string();
    }
    // The argument values of a panel window's text item.
    static std::vector<std::string> ArgsOf(int slot, std::size_t item) {
        std::vector<std::string> values;
        if (auto window = QXFramework::Behaviour::GetVariousWindow(slot))
            if (item < window->GetTexts().size())
                for (const auto& arg : window->GetTexts()[item].text->GetArgs())
                    values.push_back(arg.value);
        return values;
    }
    static std::vector<int> Marks(int slot) {
        std::vector<int> marks;
        if (auto window = QXFramework::Behaviour::GetVariousWindow(slot))
            for (const auto& mark : window->GetMarks())
                marks.push_back(mark.mark);
        return marks;
    }
    // Presses decide until the viewer has gone (a message's key wait), within a bound.
    void KeyUntilViewerGone() {
        for (int i = 0; i < 40 && Viewer(); ++i) {
            Press(kDecide);
            Frames(9);
        }
    }
    // Cancels back out of the viewer to the title menu.
    bool LeaveToTitleMenu() {
        for (int i = 0; i < 12 && Viewer(); ++i) {
            Press(kCancel);
            Frames(40);
        }
        return Run([] { return !Viewer() && Menu() && Menu()->InMenu(); }, 200, "the title menu again");
    }

private:
    std::string m_folder;
    std::optional<SaveData::Service::RootScope> m_root;
};

// The save and load screen through the real game loop: a board scene opens it in a mode, and a
// person at the keyboard presses the keys of a plan at the list, answers its questions in turn and
// passes every key wait. Each test keeps its saves in a folder of its own.
#pragma once

#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/Ttl.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/Md5Digest.h"
#include "foundation/save/SaveDataService.h"
#include "foundation/text/GameText.h"
#include "framework/script/Main.h"
#include "framework/text/CStringBase.h"
#include "framework/window/CWindowMessage.h"
#include "framework/window/CWindowYesNo.h"
#include "framework/window/VariousWindow.h"
#include "game/BoardModeFixture.h"
#include "game/fileio/CoFileIO.h"
#include "game/script/KeyWait.h"
#include "kernel/file/Settings.h"
#include "support/FrameWatchdog.h"
#include "support/ScopedValue.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

class FileIOFixture : public BoardModeTest {
protected:
    static constexpr int kKeyboard = 4;
    static constexpr std::uint32_t kUp = 0x1, kDown = 0x2, kLeft = 0x4, kRight = 0x8, kDecide = 0x10,
                                   kCancel = 0x20;
    // A plan entry that walks the cursor line by line to a slot (wherever the list started).
    static constexpr std::uint32_t GoTo(int slot) { return kGoTo | std::uint32_t(slot); }

    void SetUp() override {
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = SaveData::Service::FullPath("") + "fileio-" + info->name() + "/";
        fs::remove_all(m_folder);
        m_root.emplace(m_folder);
        UseRecord(TestSupport::BoardRecord().Human(kKeyboard).Computer().Calendar(5, 2));
        GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
    }
    void TearDown() override {
        BoardModeTest::TearDown();
        m_root.reset();
        std::filesystem::remove_all(m_folder);
    }

    // The save folder and a file in it.
    std::filesystem::path SaveFolder() const {
        return SaveData::Service::FullPath(SaveData::Service::MakeFilePath(""));
    }
    std::filesystem::path SlotFile(int slot) const {
        return SaveData::Service::FullPath(SaveData::Service::MakeSlotPath(slot, "GameData"));
    }
    std::filesystem::path TotalFile() const {
        return SaveData::Service::FullPath(SaveData::Service::MakeFilePath("Total"));
    }

    // Writes the live game to a slot directly, as the program would have earlier.
    static int SaveNow(int slot) {
        SaveData::SaveGame(slot);
        SaveData::Service::Instance().Finish();
        return SaveData::GetStatus();
    }

    static std::vector<char> ReadBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteBytes(const std::filesystem::path& path, const std::vector<char>& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    // Sets a slot file's save stamp (the 12th hour of a June day of 2026) and signs the header again.
    static void Restamp(const std::filesystem::path& file, int day, int second) {
        std::vector<char> bytes = ReadBytes(file);
        const std::uint8_t date[8] = {0, std::uint8_t(second), 0, 12, std::uint8_t(day), 6, 0xEA, 0x07};
        std::memcpy(bytes.data() + 216, date, sizeof date);
        std::uint8_t digest[16];
        Md5Digest(digest, bytes.data() + 16, 208);
        std::memcpy(bytes.data(), digest, sizeof digest);
        WriteBytes(file, bytes);
    }
    // Every file of the save folder with its bytes.
    std::map<std::string, std::vector<char>> FolderContents() const {
        std::map<std::string, std::vector<char>> files;
        std::error_code ec;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(SaveFolder(), ec))
            if (entry.is_regular_file()) files[entry.path().string()] = ReadBytes(entry.path());
        return files;
    }

    // Frames run faster than the file thread may be scheduled on a busy machine: while a file
    // request is under way, each frame waits for it, so that the frame budgets hold.
    static void GiveTheFileThreadTime() { TestSupport::WaitForWorkers(); }

    // Whether a text's tokens end the given tokens.
    static bool EndsWith(const String::CStringBase::Tokens& tokens, TextID id,
                         const std::vector<QXFramework::String_Arg>& args = {}) {
        const auto expected = String::CStringBase::CreateDefault(GetText(id), args, 0, 0);
        const auto& want = expected->GetTokens();
        return !want.empty() && tokens.size() >= want.size() &&
               std::equal(want.begin(), want.end(), tokens.end() - std::ptrdiff_t(want.size()));
    }

    // Whether a slot window shows a typed text of that id.
    static bool WindowShows(int window, TextID id, const std::vector<QXFramework::String_Arg>& args = {}) {
        const auto v = QXFramework::Behaviour::GetVariousWindow(window);
        if (!v) return false;
        for (const auto& item : v->GetTexts())
            if (EndsWith(item.text->GetTokens(), id, args)) return true;
        return false;
    }

    // What one opening of the screen did.
    struct Run {
        bool ended = false;
        int result = -1;
        // The messages and questions of the message window, in order.
        std::vector<TextID> shown;
        // The cursor slot each time a key was pressed at the list.
        std::vector<int> cursors;
        std::shared_ptr<Game::CoFileIO> screen;
    };

    // Opens the screen in mode and plays it: at the list the keys of `keys` in turn, the questions
    // answered by `answers` in turn (Yes when the list runs out), every key wait passed; `watch`
    // sees every frame. Ends when the screen has ended.
    Run Open(int mode, std::deque<std::uint32_t> keys, std::deque<bool> answers = {},
             const std::function<void(Game::CoFileIO&)>& watch = nullptr, int budget = 4000) {
        Run run;
        std::size_t depth = 0;
        auto scene = TestSupport::BoardScene::Steps({[&](TestSupport::BoardScene& s) {
            run.screen = s.FileIOHandle(mode);
            depth = s.GetCoroutines().Size();
        }});
        m_scene = scene;
        if (!Enter(scene)) return run;
        int frame = 0;
        GameHarness::beforeFrame = [&] {
            Gamepad::Words& w = GamepadInstance().Slot(kKeyboard);
            w = Gamepad::Words{};
            GiveTheFileThreadTime();
            if (!run.screen) return;
            if (watch) watch(*run.screen);
            NoteShown(run);
            if (++frame % 2 != 0) return;
            const std::uint32_t press = Choose(run, *scene, depth, keys, answers);
            w.hold = w.trigger = w.repeat = press;
        };
        run.ended = TestSupport::FrameWatchdog().RunUntil(
            [&] {
                if (afterFrame) afterFrame();
                return scene->Finished();
            },
            budget, "the save screen to end");
        GameHarness::beforeFrame = nullptr;
        GamepadInstance().Slot(kKeyboard) = Gamepad::Words{};
        run.result = Game::FileIOResult;
        return run;
    }

    // Called after every frame of an opening (and once before the first), while the frame's text
    // layout report still holds.
    std::function<void()> afterFrame;

    // The scene of the last opening (its objects are the screen's sprites).
    std::shared_ptr<TestSupport::BoardScene> m_scene;

private:
    static constexpr std::uint32_t kGoTo = 0x40000000;

    static std::shared_ptr<Window::CWindowMessage> Message() {
        return Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
    }

    static void NoteShown(Run& run) {
        static const std::vector<std::pair<TextID, std::vector<QXFramework::String_Arg>>> kKnown = {
            {4761, {}},
            {4758, {}},
            {4759, {}},
            {4089, {}},
            {4088, {}},
            {4087, {}},
            {108, {}},
            {4085, {}},
            {3229, {}},
            {810, {}},
            {1711, {}},
            {1707, {}},
            {1712, {}},
            {809, {QXFramework::String_Arg(811, {})}},
            {807, {QXFramework::String_Arg(811, {})}},
            {804, {QXFramework::String_Arg(811, {})}}};
        const auto m = Message();
        if (!m || !m->GetTextObject()) return;
        for (const auto& [id, args] : kKnown)
            if (EndsWith(m->GetTextObject()->GetTokens(), id, args)) {
                if (run.shown.empty() || run.shown.back() != id) run.shown.push_back(id);
                return;
            }
    }

    static std::uint32_t Choose(Run& run, TestSupport::BoardScene& scene, std::size_t depth,
                                std::deque<std::uint32_t>& keys, std::deque<bool>& answers) {
        if (const auto m = Message()) {
            if (m->IsQuestionShown() && m->GetQuestion()->GetChoice().active) {
                const bool yes = answers.empty() || answers.front();
                if (!answers.empty()) answers.pop_front();
                return yes ? kDecide : kCancel;
            }
            if (m->GetTextObject() && m->GetTextObject()->NextIsKeyWait()) return kDecide;
            return 0;
        }
        // The list waits for a key: nothing runs above the screen's selection and the arrows stand.
        const bool atList =
            scene.GetCoroutines().Size() == depth + 1 && scene.GetObject(Game::CoFileIO::kUpArrow);
        if (!atList || keys.empty()) return 0;
        const int cursor = run.screen->list.cursor;
        run.cursors.push_back(cursor);
        const std::uint32_t key = keys.front();
        if (key & kGoTo) {
            const int target = int(key & ~kGoTo);
            if (cursor != target) return cursor < target ? kDown : kUp;
            run.cursors.pop_back();
            keys.pop_front();
            return Choose(run, scene, depth, keys, answers);
        }
        keys.pop_front();
        return key;
    }

    std::string m_folder;
    std::optional<SaveData::Service::RootScope> m_root;
    TestSupport::ScopedValue<std::array<int, Game::CoFileIO::RememberedCount>> m_remembered{
        Game::CoFileIO::RememberedSlots, {-1, -1, -1, -1, -1, -1}};
    TestSupport::ScopedValue<int> m_language{::CurrentLanguage, 1};
    TestSupport::ScopedValue<std::int32_t> m_cursorInterval{Game::AutoCursorInterval, 18};
    TestSupport::ScopedValue<std::int32_t> m_moneyInterval{Game::AutoMoneyInterval, 18};
};

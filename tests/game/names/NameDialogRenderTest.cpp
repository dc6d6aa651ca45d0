// The name entry on the renderer (llvmpipe), as a person meets it: the grid with its menu of
// character sets and the typed name with its text cursor; Enter on the grid opens the typing
// dialog, which holds the game thread with frames of its own until Esc closes it. The name entry's
// screen stays seen round the dialog. The frames go to build/name-dialog/ to be looked at.
#include "game/BoardModeFixture.h"

#include "foundation/core/Service.h"
#include "game/names/CoNameIn.h"
#include "game/names/OverlayTextInputDialog.h"
#include "kernel/app/Application.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/platform/OsWindow.h"
#include "kernel/platform/VirtualKeys.h"
#include "kernel/platform/WindowMessages.h"
#include "support/FramePixels.h"
#include "support/GameLanguage.h"
#include "support/InEachLanguage.h"
#include "support/PngFile.h"
#include "support/ScopedValue.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace NameDialogRenderTestLocal {

namespace fs = std::filesystem;
using TestSupport::BoardRecord;
using TestSupport::BoardScene;

constexpr int kKeyboard = 4;
// The dialog's box on the screen.
constexpr int kBoxLeft = 256, kBoxTop = 180, kBoxRight = 1024, kBoxBottom = 540;

// The shipped dialog, which tells the test's typist when it is up.
class WatchedDialog : public Game::OverlayTextInputDialog {
public:
    WatchedDialog() : m_scope(*this) {}
    bool Run(const Texts& texts, std::u16string& text) override {
        open = true;
        const bool ok = Game::OverlayTextInputDialog::Run(texts, text);
        open = false;
        ++runs;
        return ok;
    }
    std::atomic<bool> open{false};
    std::atomic<int> runs{0};

private:
    Utility::Service<Game::TextInputDialog>::Scope m_scope;
};

// A key typed on the window thread's path as SDL reports it, for the event hooks (where the dialog
// collects its keys); the window procedure is left out, where Esc would ask to quit the game.
void Type(SDL_Keycode key) {
    const auto noProcedure = [](std::uint32_t, std::uint64_t, std::int64_t) -> std::int64_t { return 0; };
    for (const bool down : {true, false}) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        Kernel::Platform::DispatchEvent(e, noProcedure);
    }
}

std::uint64_t Presents() {
    return Kernel::Graphics::GetCounters().presents;
}

void Write(const std::string& name, const std::vector<std::uint8_t>& rgba,
           const Kernel::Graphics::Size& size) {
    const fs::path folder = fs::path(MASU_BUILD_DIR) / "name-dialog";
    fs::create_directories(folder);
    EXPECT_TRUE(TestSupport::WritePng(folder / (name + ".png"), rgba, size.width, size.height));
}

// A box of the screen: [left, right) x [top, bottom).
struct Box {
    int left, top, right, bottom;
};

// The pixels of a box whose colour differs from `fill` by more than a little, as a mask of the box.
std::vector<bool> Marked(const std::vector<std::uint8_t>& rgba, const Kernel::Graphics::Size& size, Box box,
                         const std::uint8_t* fill) {
    std::vector<bool> mask(std::size_t((box.right - box.left) * (box.bottom - box.top)), false);
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const std::uint8_t* p = &rgba[(std::size_t(y) * size.width + std::size_t(x)) * 4];
            int d = 0;
            for (int c = 0; c < 3; ++c)
                d = std::max(d, std::abs(int(p[c]) - int(fill[c])));
            mask[std::size_t((y - box.top) * (box.right - box.left) + (x - box.left))] = d > 48;
        }
    return mask;
}

class NameDialogRender : public BoardModeTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }
    void SetUp() override { UseRecord(BoardRecord().Human(kKeyboard).Computer()); }

    // Starts the name entry with `initial` from a board scene, runs until its grid takes input and
    // its windows have stood still a while, and gives the scene.
    std::shared_ptr<BoardScene> StartEntry(const std::string& initial) {
        auto scene = BoardScene::Steps({[initial](BoardScene& s) { s.NameIn(initial); }});
        if (!Enter(scene)) return nullptr;
        GameHarness::beforeFrame = [] { Kernel::Graphics::DrawNextFrame(); };
        if (!TestSupport::FrameWatchdog().RunUntil(
                [&] { return scene->GetObject(Game::CoNameIn::kCursorObject) != nullptr; }, 300,
                "the name entry's grid"))
            return nullptr;
        for (int k = 0; k < 30; ++k)
            if (!GameHarness::Frame()) return nullptr;
        return scene;
    }
    // Draws the next frame and gives its pixels.
    std::vector<std::uint8_t> NextFrame(Kernel::Graphics::Size& size) {
        std::vector<std::uint8_t> rgba;
        Kernel::Graphics::CaptureNextPresent(&rgba, &size);
        EXPECT_TRUE(GameHarness::Frame());
        return rgba;
    }
    void TearDown() override {
        GameHarness::beforeFrame = nullptr;
        BoardModeTest::TearDown();
    }

    TestSupport::ScopedValue<int> language{CurrentLanguage, 1};
};

// The typed name's window stands at (760, 528) with its text 24 pixels in; the text cursor is an
// item 48 below the text's top at 24 pixels a character, so at the first character it covers the
// box below. It blinks, so the frames of a whole blink are looked at: what it draws there, over
// them all, is a bar under the character's cell, not a box that reads as one more character.
TEST_F(NameDialogRender, TheTextCursorIsABarUnderItsCharacter) {
    ASSERT_NE(StartEntry("Ann"), nullptr);
    const Box cursor{776, 598, 816, 620};
    const int width = cursor.right - cursor.left;
    std::vector<bool> drawn(std::size_t(width * (cursor.bottom - cursor.top)), false);
    std::vector<std::uint8_t> shown;
    std::ptrdiff_t most = -1;
    Kernel::Graphics::Size size{};
    for (int k = 0; k < 70; ++k) {
        const std::vector<std::uint8_t> frame = NextFrame(size);
        ASSERT_FALSE(frame.empty());
        // The window's own fill, right of the name, where nothing is written.
        const std::uint8_t* fill = &frame[(std::size_t(610) * size.width + 960) * 4];
        const std::vector<bool> marked = Marked(frame, size, cursor, fill);
        for (std::size_t i = 0; i < drawn.size(); ++i)
            drawn[i] = drawn[i] || marked[i];
        if (const auto n = std::count(marked.begin(), marked.end(), true); n > most) most = n, shown = frame;
    }
    Write("text-cursor", shown, size);
    int count = 0, top = cursor.bottom, bottom = cursor.top, left = cursor.right, right = cursor.left;
    for (int y = cursor.top; y < cursor.bottom; ++y)
        for (int x = cursor.left; x < cursor.right; ++x)
            if (drawn[std::size_t((y - cursor.top) * width + (x - cursor.left))]) {
                ++count;
                top = std::min(top, y), bottom = std::max(bottom, y + 1);
                left = std::min(left, x), right = std::max(right, x + 1);
            }
    ASSERT_GT(count, 20) << "the text cursor shows under the first character";
    EXPECT_LE(bottom - top, 6) << "the cursor is a bar, not a box (drawn rows " << top << "-" << bottom
                               << ")";
    EXPECT_GE(right - left, 18) << "the bar spans the character's cell";
    EXPECT_LE(left, 786) << "the bar starts under the first character";
}

// A Japanese game has three character sets (hiragana, katakana, alphanumeric): the menu column at
// the grid's left names each on its own row, at 48 pixels a row from the window's text top, 72.
TEST_F(NameDialogRender, InJapaneseTheMenuNamesEachOfTheThreeSets) {
    const TestSupport::GameLanguage japanese(TestSupport::kJapaneseGame);
    ASSERT_NE(StartEntry(""), nullptr);
    Kernel::Graphics::Size size{};
    const std::vector<std::uint8_t> frame = NextFrame(size);
    ASSERT_FALSE(frame.empty());
    Write("grid-ja", frame, size);
    // The grid window's fill, between the menu column and the grid.
    const std::uint8_t* fill = &frame[(std::size_t(150) * size.width + 440) * 4];
    for (int row = 0; row < 3; ++row) {
        const Box item{310, 72 + 48 * row + 4, 450, 72 + 48 * row + 44};
        const std::vector<bool> marked = Marked(frame, size, item, fill);
        EXPECT_GT(std::count(marked.begin(), marked.end(), true), 60) << "set " << row << " is named";
    }
    // Back and Done keep their rows 7 and 8.
    for (int row : {7, 8}) {
        const Box item{310, 72 + 48 * row + 4, 450, 72 + 48 * row + 44};
        const std::vector<bool> marked = Marked(frame, size, item, fill);
        EXPECT_GT(std::count(marked.begin(), marked.end(), true), 60) << "menu row " << row << " is written";
    }
}

TEST_F(NameDialogRender, TheDialogStandsOverTheNameEntrysScreenAndEscapeClosesIt) {
    WatchedDialog dialog;
    std::shared_ptr<Game::CoNameIn> entry;
    auto scene = BoardScene::Steps({[&entry](BoardScene& s) { entry = s.NameIn("Ann"); }});
    ASSERT_NE(Enter(scene), nullptr);
    GameHarness::beforeFrame = [] { Kernel::Graphics::DrawNextFrame(); };
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil(
        [&] { return scene->GetObject(Game::CoNameIn::kCursorObject) != nullptr; }, 300,
        "the name entry's grid"));
    for (int k = 0; k < 30; ++k)
        ASSERT_TRUE(GameHarness::Frame());
    std::vector<std::uint8_t> grid, shown;
    Kernel::Graphics::Size gridSize{}, shownSize{};
    Kernel::Graphics::CaptureNextPresent(&grid, &gridSize);
    ASSERT_TRUE(GameHarness::Frame());
    ASSERT_FALSE(grid.empty());

    // The typist waits for the dialog, lets its box open, has one of its frames captured, then
    // presses Esc until it is gone.
    std::atomic<bool> done{false};
    std::thread typist([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!dialog.open && !done && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const std::uint64_t first = Presents();
        while (dialog.open && Presents() < first + 30 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Kernel::Graphics::CaptureNextPresent(&shown, &shownSize);
        const std::uint64_t asked = Presents();
        while (dialog.open && Presents() < asked + 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        while (dialog.open && std::chrono::steady_clock::now() < deadline) {
            Type(SDLK_ESCAPE);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        done = true;
    });
    // Enter on the grid opens the dialog within the next frames; each of them returns once it has
    // closed. The dialog's own frames are drawn whole, as a person's window draws them.
    Kernel::Graphics::SetDrawOnDemand(false);
    Kernel::WndProc(Kernel::WM_KEYDOWN, Kernel::VK_RETURN, 0);
    for (int k = 0; k < 20 && dialog.runs == 0; ++k)
        GameHarness::Frame();
    done = true;
    typist.join();
    Kernel::Graphics::SetDrawOnDemand(true);
    GameHarness::beforeFrame = nullptr;

    ASSERT_EQ(dialog.runs, 1) << "Enter opened the dialog once";
    ASSERT_FALSE(shown.empty()) << "a frame of the dialog was captured";
    Write("grid", grid, gridSize);
    Write("dialog", shown, shownSize);
    EXPECT_FALSE(scene->Finished()) << "Esc in the dialog goes back to the grid";
    // The box changes the picture where it stands (the grid's windows behind it are of its green, so
    // its frame and texts and the grid's hidden letters count); round it the name entry's screen is
    // as it was.
    EXPECT_GT(TestSupport::ChangedPixels(grid, shown, shownSize, kBoxLeft, kBoxTop, kBoxRight, kBoxBottom),
              40000)
        << "the dialog's box is drawn";
    const int outside =
        TestSupport::ChangedPixels(grid, shown, shownSize, 0, 0, 1280, kBoxTop - 8) +
        TestSupport::ChangedPixels(grid, shown, shownSize, 0, kBoxBottom + 8, 1280, 720) +
        TestSupport::ChangedPixels(grid, shown, shownSize, 0, kBoxTop, kBoxLeft - 8, kBoxBottom) +
        TestSupport::ChangedPixels(grid, shown, shownSize, kBoxRight + 8, kBoxTop, 1280, kBoxBottom);
    EXPECT_LT(outside, 1280 * 720 / 50) << "the name entry's screen is seen round the dialog";
}

} // namespace NameDialogRenderTestLocal

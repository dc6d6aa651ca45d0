// The name entry's typing dialog on the renderer (llvmpipe), as a person meets it: Enter on the grid
// opens the dialog, which holds the game thread with frames of its own until Esc closes it. The
// name entry's screen stays seen round the dialog. The frames go to build/name-dialog/ to be looked
// at.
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
#include "support/PngFile.h"
#include "support/ScopedValue.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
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

class NameDialogRender : public BoardModeTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }
    void SetUp() override { UseRecord(BoardRecord().Human(kKeyboard).Computer()); }

    TestSupport::ScopedValue<int> language{CurrentLanguage, 1};
};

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

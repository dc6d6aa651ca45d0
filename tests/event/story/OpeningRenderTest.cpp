// The opening's narration on the renderer: the text picture scrolls down over the backdrop and
// under the illustration; every row of the tale must be readable somewhere on its way, not lost
// behind the captions of the pictures.
#include "event/story/StoryEventFixture.h"

#include "foundation/records/Est.h"
#include "framework/display/BGObject.h"
#include "kernel/graphics/Graphics.h"
#include "support/FramePixels.h"
#include "support/PngFile.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace OpeningRenderTestLocal {

using Event::Event_13;

struct IllustScope {
    explicit IllustScope(int effect) : saved(GameWork::Est::GetInstance().GetIllustEffect()) {
        GameWork::Est::GetInstance().SetIllustEffect(effect);
    }
    ~IllustScope() { GameWork::Est::GetInstance().SetIllustEffect(saved); }
    int saved;
};

void WritePng(const std::filesystem::path& path, const std::vector<std::uint8_t>& rgba,
              Kernel::Graphics::Size size) {
    EXPECT_TRUE(TestSupport::WritePng(path, rgba, size.width, size.height)) << path;
}

struct Shot {
    int scrolled = 0;                        // frames of the scroll so far
    std::vector<std::uint8_t> shown, hidden; // with and without the text picture
};

class OpeningRender : public StoryEventFixture {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }

    // Runs a computer-only opening and captures, every `every` frames of the scroll, the frame with
    // the text picture and the same frame without it.
    std::vector<Shot> Capture(int every, Kernel::Graphics::Size& size) {
        Watch watch;
        std::vector<Shot> shots;
        shots.reserve(16);
        int scrolled = 0, step = 0; // step 1: the shown frame is captured; 2: the hidden one
        std::shared_ptr<QXFramework::Object> text;
        GameHarness::beforeFrame = [&] {
            const auto event = watch.Get();
            if (!event) return;
            if (step == 1) {
                text->SetVisible(0);
                Kernel::Graphics::CaptureNextPresent(&shots.back().hidden, &size);
                step = 2;
                return;
            }
            if (step == 2) {
                text->SetVisible(1);
                step = 0;
            }
            const auto& hook = QXFramework::Behaviour::DrawHook1.function;
            using Hook = void (*)(QXFramework::Behaviour::Ptr);
            if (!hook || !hook.target<Hook>() || *hook.target<Hook>() != &Event_13::ScrollHook) return;
            if (++scrolled % every != 0) return;
            text = event->GetBGObject(2);
            if (!text) return;
            shots.push_back({scrolled, {}, {}});
            Kernel::Graphics::CaptureNextPresent(&shots.back().shown, &size);
            step = 1;
        };
        Run(
            kStoryEvent, [] { Game::SelectActingPad(); }, 6000);
        GameHarness::beforeFrame = nullptr;
        return shots;
    }
};

// Pixels of each screen row that the text picture changes: with the narration drawn and without it.
std::vector<int> ChangedPerRow(const Shot& shot, const Kernel::Graphics::Size& size) {
    std::vector<int> rows(size.height, 0);
    for (std::uint32_t y = 0; y < size.height; ++y)
        rows[y] =
            TestSupport::ChangedPixels(shot.shown, shot.hidden, size, 0, int(y), int(size.width), int(y) + 1);
    return rows;
}

// The share of the backdrop's window (inset by 8 pixels) taken by its commonest colour: near 1
// where nothing shows through it.
double WindowCommonestShare(const std::vector<std::uint8_t>& rgba, const Kernel::Graphics::Size& size) {
    std::map<std::uint32_t, int> counts;
    int all = 0, most = 0;
    for (std::uint32_t y = 72; y < 504 && y < size.height; y += 2)
        for (std::uint32_t x = 200; x < 1080 && x < size.width; x += 2) {
            const std::size_t i = (std::size_t(y) * size.width + x) * 4;
            const std::uint32_t c =
                (rgba[i] & 0xF0) | ((rgba[i + 1] & 0xF0) << 8) | ((rgba[i + 2] & 0xF0) << 16);
            most = std::max(most, ++counts[c]);
            ++all;
        }
    return all ? double(most) / all : 1.0;
}

// The narration's rows run the whole way down in front of everything they pass: a screen row that
// shows any of the narration shows its full width (a caption plate or a picture drawn over it
// would hide a part), in both illustration settings. Behind the narration the illustration fills
// the backdrop's window.
TEST_F(OpeningRender, TheNarrationShowsWholeOverEverythingItPasses) {
    for (const int effect : {0, 1}) {
        SCOPED_TRACE(effect);
        // The record brings the game's own options, so the setting is made after it.
        UseRecord(TestSupport::BoardRecord().Computer().Computer().Story(0).Seed(11));
        IllustScope illust(effect);
        ASSERT_EQ(GameWork::Est::GetInstance().GetIllustEffect(), effect);
        Kernel::Graphics::Size size{};
        const std::vector<Shot> shots = Capture(40, size);
        ASSERT_GE(shots.size(), 10u);
        const bool dump = std::getenv("MASU_DUMP_FRAMES") != nullptr;
        std::vector<std::vector<int>> changed;
        int widest = 0;
        for (const Shot& s : shots) {
            ASSERT_EQ(s.shown.size(), s.hidden.size());
            if (s.scrolled > Event_13::kScrollFrames) break;
            changed.push_back(ChangedPerRow(s, size));
            widest = std::max(widest, *std::max_element(changed.back().begin(), changed.back().end()));
            if (dump)
                WritePng("opening-" + std::to_string(effect) + "-" + std::to_string(s.scrolled) + ".png",
                         s.shown, size);
            if (dump)
                WritePng("opening-" + std::to_string(effect) + "-" + std::to_string(s.scrolled) +
                             "-hidden.png",
                         s.hidden, size);
        }
        EXPECT_GT(widest, int(size.width) / 4) << "the narration is seen";
        for (std::size_t k = 0; k < changed.size(); ++k) {
            int shownRows = 0, cut = 0, firstCut = -1;
            for (std::uint32_t y = 0; y < size.height; ++y) {
                const int n = changed[k][y];
                if (n == 0) continue;
                ++shownRows;
                if (n < widest * 9 / 10) {
                    ++cut;
                    if (firstCut < 0) firstCut = int(y);
                }
            }
            if (shots[k].scrolled <= Event_13::kScrollFrames) {
                EXPECT_GT(shownRows, 0)
                    << "frame " << shots[k].scrolled << " of the scroll shows no narration";
                EXPECT_LT(WindowCommonestShare(shots[k].hidden, size), 0.6)
                    << "frame " << shots[k].scrolled << ": no picture shows in the window";
            }
            // A row's letters differ from the strip's edge only by their anti-aliasing: a few rows
            // at a strip's edges may be lighter.
            EXPECT_LE(cut, shownRows / 20 + 2)
                << "frame " << shots[k].scrolled << ": " << cut << " of " << shownRows
                << " rows of the narration are partly covered, the first at y " << firstCut;
        }
    }
}

} // namespace OpeningRenderTestLocal

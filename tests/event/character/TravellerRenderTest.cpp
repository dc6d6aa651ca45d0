// The travelling characters on the renderer: the character stands between the scene's far
// landscape and its near layer, so that the player sees him; the Grudge's timing game sets its
// row's marks in their cells.
#include "event/character/TravellerFixture.h"
#include "event/character/TravellerPerson.h"

#include "event/base/EventFactoryTable.h"
#include "event/character/CharacterEvent.h"
#include "framework/object/Object.h"
#include "framework/script/Behaviour.h"
#include "framework/text/TextLayoutReport.h"
#include "framework/window/VariousWindow.h"
#include "kernel/graphics/Graphics.h"
#include "support/GameLanguage.h"
#include "support/GameRun.h"
#include "support/PngFile.h"
#include "support/TextLayoutWatch.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace TravellerRenderTestLocal {

class TravellerRender : public EventFrameTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }
};

std::vector<std::uint8_t> Capture() {
    std::vector<std::uint8_t> frame;
    Kernel::Graphics::Size size{};
    Kernel::Graphics::CaptureNextPresent(&frame, &size);
    GameHarness::Frame();
    return frame;
}

std::size_t Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size()) return std::max(a.size(), b.size()) / 4;
    std::size_t n = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4)
        n += (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ? 1 : 0;
    return n;
}

// The doctor, once he talks: hiding his sprites changes the picture by far more than a frame of the
// still scene changes it by itself.
TEST_F(TravellerRender, TheCharacterIsSeenInFrontOfTheScene) {
    const auto made = Event::CreateEvent(12, 23, 0);
    ASSERT_TRUE(made);
    int frames = 0;
    std::size_t changed = 0, noise = 0;
    RunEvent(
        TestSupport::BoardRecord().Computer().Computer(), made, {},
        [&] {
            if (++frames != 300) return;
            const std::vector<std::uint8_t> shown = Capture();
            const std::vector<std::uint8_t> again = Capture();
            std::vector<std::pair<std::shared_ptr<QXFramework::Object>, int>> figure;
            for (int id = Event::CharacterEvent::kCharacterSprite;
                 id < Event::CharacterEvent::kCharacterSprite + 4; ++id)
                if (auto object = made->GetObject(id); object && object->GetVisible()) {
                    figure.emplace_back(object, object->GetVisible());
                    object->SetVisible(0);
                }
            const std::vector<std::uint8_t> hidden = Capture();
            for (const auto& [object, visible] : figure)
                object->SetVisible(visible);
            ASSERT_FALSE(figure.empty()) << "the doctor stands on the scene";
            changed = Differing(shown, hidden);
            noise = Differing(shown, again);
        },
        20000);
    EXPECT_GT(changed, 2 * noise + 2000)
        << "hiding the doctor changed " << changed << " pixels, a still frame " << noise;
}

// The rows of a captured frame (width pixels wide, the screen's 1280 x 720 scaled onto it) inside
// rect where what the figure adds reads as a line of text: the change the figure makes (shown less
// hidden) steps up or down between neighbouring pixels at least kSteps times along the row, as a
// label's letter strokes make it; the figure's flat-filled body and limbs make a few steps only.
int TextRowsFromFigure(const std::vector<std::uint8_t>& shown, const std::vector<std::uint8_t>& hidden,
                       std::uint32_t width, const String::TextLayoutReport::Rect& rect, int* mostSteps) {
    constexpr int kSteps = 40, kStep = 5;
    if (shown.size() != hidden.size() || width == 0) return 0;
    const std::uint32_t height = std::uint32_t(shown.size() / 4 / width);
    const float sx = float(width) / String::TextLayoutReport::kScreenWidth,
                sy = float(height) / String::TextLayoutReport::kScreenHeight;
    const auto clampTo = [](float v, std::uint32_t top) {
        return std::uint32_t(std::clamp(v, 0.0f, float(top)));
    };
    const std::uint32_t left = clampTo(rect.x * sx, width),
                        right = clampTo((rect.x + rect.width) * sx, width);
    int rows = 0;
    for (std::uint32_t y = clampTo(rect.y * sy, height); y < clampTo((rect.y + rect.height) * sy, height);
         ++y) {
        int steps = 0;
        std::array<int, 3> before{};
        for (std::uint32_t x = left; x < right; ++x) {
            const std::size_t i = (std::size_t(y) * width + x) * 4;
            std::array<int, 3> change{};
            int jump = 0;
            for (int k = 0; k < 3; ++k) {
                change[std::size_t(k)] = int(shown[i + std::size_t(k)]) - int(hidden[i + std::size_t(k)]);
                jump += std::abs(change[std::size_t(k)] - before[std::size_t(k)]);
            }
            if (x > left && jump >= kStep) ++steps;
            before = change;
        }
        *mostSteps = std::max(*mostSteps, steps);
        if (steps >= kSteps) ++rows;
    }
    return rows;
}

// The travellers drawn by the data generator wear their name labels on the figure above the message
// window: behind its see-through frame a label reads as a line of the window's text. Every few frames
// while the window shows, the white letters that go with the figure stand wholly above the window.
TEST_F(TravellerRender, TheFiguresLabelsStandClearOfTheMessageWindow) {
    struct Case {
        int event;
        const char* who;
    };
    const Case cases[] = {{12, "doctor"}, {16, "kid Rocko"}, {17, "Dadah"},
                          {18, "Ragtag"}, {19, "kid Weber"}, {23, "blacksmith"}};
    const std::filesystem::path folder = std::filesystem::path(MASU_BUILD_DIR) / "event-frames";
    std::filesystem::create_directories(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        const auto made = Event::CreateEvent(c.event, 23, 0);
        ASSERT_TRUE(made);
        int frames = 0, checked = 0;
        int worst = 0, mostSteps = 0;
        RunEvent(
            TestSupport::BoardRecord().Computer().Computer(), made, {},
            [&] {
                if (++frames % 16 != 0 || checked >= 8) return;
                std::vector<String::TextLayoutReport::Glyph> glyphs;
                std::vector<std::uint8_t> shown, hidden;
                Kernel::Graphics::Size size{};
                {
                    const String::TextLayoutReport::GlyphLog log(glyphs);
                    Kernel::Graphics::CaptureNextPresent(&shown, &size);
                    GameHarness::Frame();
                }
                const auto message = std::find_if(glyphs.begin(), glyphs.end(),
                                                  [](const auto& g) { return g.owner == "message window"; });
                if (message == glyphs.end()) return;
                const auto figure = made->GetObject(Event::CharacterEvent::kCharacterSprite);
                const int visible = figure ? figure->GetVisible() : 0;
                if (visible == 0) return;
                figure->SetVisible(0);
                hidden = Capture();
                figure->SetVisible(visible);
                int steps = 0;
                const int rows = TextRowsFromFigure(shown, hidden, size.width, message->bounds, &steps);
                if (checked++ == 0 || rows > worst)
                    TestSupport::WritePng(folder / (std::string("label-") + std::to_string(c.event) + ".png"),
                                          shown, size.width, size.height);
                worst = std::max(worst, rows);
                mostSteps = std::max(mostSteps, steps);
            },
            20000);
        EXPECT_GT(checked, 0) << "the figure was never seen with the message window";
        EXPECT_LT(worst, 3) << "the figure's label lies inside the message window (" << mostSteps
                            << " steps)";
    }
}

// The Grudge's timing game with a person at the keyboard, in English and in Japanese (which shows
// the row's English "Start ... End"): "Start", "End" and the dots of the empty cells stand on one
// line, each dot in a cell of its own (48 pixels apart from the next, none under a target's
// picture), and no frame of the event draws a text out of its window, over another or under a
// picture.
TEST_F(TravellerRender, TheGrudgesRowSetsEachMarkInItsCell) {
    constexpr int kGrudge = 20, kRowSlot = 2;
    for (const int language : {1, 0}) {
        SCOPED_TRACE(language);
        const TestSupport::GameLanguage shown(language);
        TestSupport::TravellerPerson person;
        person.answers = {true, true, true, true};
        person.listKeys = {0x10, 0x10, 0x10, 0x10};
        std::vector<String::TextLayoutReport::Glyph> row;
        int rowFrames = 0;
        // Texts over each other or under a picture are looked for on the row's frame, before its
        // cursor sets off over the cells.
        bool looking = false;
        TestSupport::TextLayoutWatch layout;
        layout.overlapsWhen = [&looking] { return looking; };
        std::shared_ptr<Event::EventBehaviour> made;
        RunEvent(
            TestSupport::BoardRecord().Human(TestSupport::TravellerPerson::kKeyboard).Computer().Computer(),
            [] { return Event::CreateEvent(kGrudge, 23, 0); }, [] {},
            [&] {
                TestSupport::TextLayoutWatch::AfterFrame();
                person.event = made;
                person.Frame();
                if (!QXFramework::Behaviour::IsWindowOpen(kRowSlot) || ++rowFrames != 30) return;
                std::vector<String::TextLayoutReport::Glyph> glyphs;
                {
                    const String::TextLayoutReport::GlyphLog log(glyphs);
                    looking = true;
                    GameHarness::Frame();
                    TestSupport::TextLayoutWatch::AfterFrame();
                    looking = false;
                }
                for (const auto& g : glyphs)
                    if (g.text.rfind("Start", 0) == 0) row.push_back(g);
            },
            20000, &made);
        EXPECT_EQ(layout.Faults(), "");
        // "Start" and "End" are eight glyphs; the blanks of the target cells draw none.
        ASSERT_GT(row.size(), 9u) << "the row was not seen";
        for (const auto& g : row)
            EXPECT_EQ(g.box.y, row.front().box.y) << "the row breaks its line";
        const float first = row[8].box.x + row[8].box.width / 2;
        for (std::size_t i = 8; i < row.size(); ++i) {
            const float centre = row[i].box.x + row[i].box.width / 2;
            const float cells = (centre - first) / 48.0f;
            EXPECT_NEAR(cells, float(int(cells + 0.5f)), 0.05f) << "dot " << i - 8 << " at " << centre;
            if (i > 8) {
                EXPECT_GE(centre - (row[i - 1].box.x + row[i - 1].box.width / 2), 47.0f);
            }
        }
    }
}

} // namespace TravellerRenderTestLocal

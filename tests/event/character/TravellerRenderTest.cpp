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
#include "support/TextLayoutWatch.h"

#include <algorithm>
#include <cstdint>
#include <memory>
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

// The casino's cards on the real devices (Mesa's llvmpipe under SDL's offscreen driver): while a
// computer player's pairs or shuffle game deals and turns its cards, each card object draws one
// four-vertex strip a pass, the frame under a card is not the clear colour and the confirm hint's
// window is as wide as its text's language lays it out. No pixel goldens.
#include "event/casino/CasinoFixture.h"

#include "event/casino/CardSprite.h"
#include "framework/text/TextLayoutReport.h"
#include "framework/window/CWindowFrameBase.h"
#include "graphics_core/2d/ScreenCapture.h"
#include "kernel/graphics/Graphics.h"
#include "screen/QXDraw.h"
#include "support/AmountGlyphs.h"
#include "support/FramePixels.h"
#include "support/GlyphsOutOfPlace.h"
#include "support/InEachLanguage.h"
#include "support/PngFile.h"
#include "support/TextLayoutWatch.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace CasinoRenderTestLocal {

using namespace CasinoTest;

// The wager list's window stands at screen y 120, below the money window.
constexpr int kListTop = 120;
// Between the letters of an amount no blank is wider than this (pixels); a comma standing in a
// digit's whole cell leaves about 10 on each side.
constexpr int kWidestBlankInAnAmount = 7;

class CasinoRender : public TestSupport::InEachLanguage<
                         TestSupport::CleanTextOnTheRenderer<CasinoFixture, Event::Event_70>> {};

TEST_P(CasinoRender, DealtAndTurningCardsDrawOneStripEachOverTheTable) {
    for (int entry : {0, 1}) {
        SCOPED_TRACE(entry);
        UseRecord(TestSupport::BoardRecord().Human(4).Computer());
        Plan plan;
        // The confirm hint's window, open while the person picks a card.
        float hintWidth = 0.0f;
        // Two different cards (the pairs game then ends after its second miss), or a shuffle pick.
        plan.card = [&hintWidth](Event_70& e) {
            if (const auto hint = QXFramework::Main::GetWindow(Event_70::kHintSlot))
                hintWidth = std::max(hintWidth, hint->GetWidth());
            for (int i = 0; i < 8; ++i)
                if (e.m_card[std::size_t(i)].targetAngleY != 0) return i;
            return 0;
        };
        int checkedFrames = 0;
        bool oneStripEach = true, coloured = true;
        std::array<int, 8> lastDraws{};
        ASSERT_TRUE(Visit(kSecondCasino, [] { Player().p.money = 5000; }, plan, [&](Event_70& e) {
            bool turning = false;
            for (const Event::CardInfo& card : e.m_card)
                turning = turning || (card.active && card.angleY != card.targetAngleY);
            for (int slot = 0; slot < 8; ++slot) {
                const auto& object = e.m_cardObject[std::size_t(slot)];
                const int draws = object ? object->Draws() : 0;
                if (turning && object && object->GetMain() && lastDraws[std::size_t(slot)] > 0) {
                    // This function runs every second frame: two passes, two strips.
                    oneStripEach = oneStripEach && draws - lastDraws[std::size_t(slot)] == 2;
                    EXPECT_NE(e.Sprite(slot)->Buffer(), nullptr);
                }
                lastDraws[std::size_t(slot)] = draws;
            }
            // The frame's own target is looked at: from the first turning card on, every frame is
            // drawn (the renderer draws on demand), and the one read first, before that, is not used.
            if (!turning || checkedFrames >= 4) return;
            Kernel::Graphics::SetDrawOnDemand(false);
            const Draw::ScreenCapture::Picture frame = Draw::ScreenCapture::Read(QXDraw::GetInstance().DrawTarget());
            if (frame.pixels.empty() || frame.incomplete) return;
            for (const Event::CardInfo& card : e.m_card) {
                if (!card.active) continue;
                const auto x = std::uint32_t(std::clamp(card.x * float(frame.width) / 1280.0f, 0.0f, float(frame.width - 1)));
                const auto y = std::uint32_t(std::clamp(card.y * float(frame.height) / 720.0f, 0.0f, float(frame.height - 1)));
                coloured = coloured && (frame.At(x, y) & 0xFFFFFFu) != 0;
            }
            ++checkedFrames;
        }));
        Kernel::Graphics::SetDrawOnDemand(true);
        EXPECT_GT(checkedFrames, 0);
        EXPECT_TRUE(oneStripEach);
        EXPECT_TRUE(coloured);
        // The hint is English in every language (the data holds no other one), so its window has the
        // English width.
        EXPECT_EQ(hintWidth, 288.0f);
        LeaveBoard();
    }
}

// The game menu with each game's rules and each game's wager list as a person sees them once they
// wait for a press: no text outside its window; the wager amounts read as numbers ("1,000G") and
// end at one right edge. The frames are written to the build folder's "casinorender"
// folder.
TEST_P(CasinoRender, TheMenuAndEveryGamesWagerListKeepTheirTextsInsideTheirWindows) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(MASU_BUILD_DIR) / "casinorender";
    fs::create_directories(folder);
    const auto write = [](const fs::path& path, const std::vector<std::uint8_t>& rgba,
                          Kernel::Graphics::Size size) {
        EXPECT_TRUE(TestSupport::WritePng(path, rgba, size.width, size.height)) << path;
    };
    const char* games[] = {"pairs", "shuffle", "hilo"};
    for (int entry : {0, 1, 2}) {
        SCOPED_TRACE(games[entry]);
        UseRecord(TestSupport::BoardRecord().Human(4).Computer());
        Plan plan;
        plan.card = [](Event_70& e) {
            for (int i = 0; i < 8; ++i)
                if (e.m_card[std::size_t(i)].targetAngleY != 0) return i;
            return 0;
        };
        struct Look {
            std::string name;
            bool seen = false;
            std::string faults;
            std::size_t colours = 0;
            std::vector<TestSupport::DrawnAmount> amounts;
            std::vector<int> blanks;
        };
        std::vector<Look> looks(2);
        looks[0].name = std::string("casino-menu-") + games[entry];
        looks[1].name = std::string("casino-wager-") + games[entry];
        // On the game's entry the person reads its rules before choosing it.
        plan.menu = [entry, &looks](int at, Event_70&) {
            return at != entry ? 0x8u : looks[0].seen ? 0x10u : 0u;
        };
        // The person reads the wager list (moving the cursor down it) until it has been looked at.
        plan.wager = [&looks](Event_70&, int) { return looks[1].seen ? 0 : 9; };
        std::vector<std::uint8_t> pixels;
        Kernel::Graphics::Size size{};
        int stood = 0, standing = -1;
        Look* asked = nullptr;
        // The glyphs drawn since the capture was asked for: the frame of the capture (the report
        // itself is emptied before the hand looks).
        std::vector<String::TextLayoutReport::Glyph> glyphs;
        const String::TextLayoutReport::GlyphLog logged(glyphs);
        ASSERT_TRUE(Visit(
            kSecondCasino, [] { Player().p.money = 200000; }, plan,
            [&](Event_70& e) {
                if (asked && !pixels.empty()) {
                    asked->seen = true;
                    asked->faults = TestSupport::GlyphsOutOfPlace(glyphs);
                    asked->colours = TestSupport::SampledColours(pixels);
                    for (const TestSupport::DrawnAmount& amount : TestSupport::DrawnAmounts(glyphs)) {
                        asked->blanks.push_back(
                            TestSupport::WidestBlank(pixels, int(size.width), int(size.height), amount.box));
                        // The list window stands below the money window; the hand sees two passes.
                        const auto drawnBefore = [&amount](const TestSupport::DrawnAmount& a) {
                            return a.text == amount.text && a.box.x == amount.box.x &&
                                   a.box.y == amount.box.y;
                        };
                        if (amount.box.y >= float(kListTop) &&
                            std::none_of(asked->amounts.begin(), asked->amounts.end(), drawnBefore))
                            asked->amounts.push_back(amount);
                    }
                    write(folder / (asked->name + TestSupport::LanguageSuffix(GetParam()) + ".png"), pixels,
                          size);
                    pixels.clear();
                }
                asked = nullptr;
                const auto cursor = SpriteOf(e, Event_70::kCursor);
                const bool menu = cursor && cursor->GetVisible() != 0 && cursor->GetSequence() == 1;
                const bool wager = e.m_betWin == Event_70::kListSlot &&
                                   QXFramework::Behaviour::IsWindowOpen(Event_70::kListSlot);
                const bool rules = QXFramework::Behaviour::IsWindowOpen(Event_70::kRulesSlot);
                const int now = wager ? 1 : menu && rules ? 0 : -1;
                stood = now >= 0 && now == standing ? stood + 1 : 0;
                standing = now;
                if (now >= 0 && !looks[std::size_t(now)].seen && stood >= 4) {
                    asked = &looks[std::size_t(now)];
                    glyphs.clear();
                    Kernel::Graphics::CaptureNextPresent(&pixels, &size);
                }
            }));
        for (const Look& look : looks) {
            EXPECT_TRUE(look.seen) << look.name << " was not looked at";
            EXPECT_EQ(look.faults, "") << look.name << ": texts out of place";
            EXPECT_GT(look.colours, 4u) << look.name;
            for (const int blank : look.blanks)
                EXPECT_LE(blank, kWidestBlankInAnAmount) << look.name << ": an amount reads with a gap";
        }
        std::vector<std::string> wagers;
        float leftmostEnd = 1e9f, rightmostEnd = -1e9f;
        for (const TestSupport::DrawnAmount& amount : looks[1].amounts) {
            wagers.push_back(amount.text);
            leftmostEnd = std::min(leftmostEnd, amount.box.x + amount.box.width);
            rightmostEnd = std::max(rightmostEnd, amount.box.x + amount.box.width);
        }
        EXPECT_EQ(wagers, (std::vector<std::string>{"100G", "1,000G", "10,000G", "100,000G"}));
        EXPECT_LE(rightmostEnd - leftmostEnd, 1.0f) << "the wagers end at different places";
        LeaveBoard();
    }
}

MASU_IN_EACH_LANGUAGE(CasinoRender);

} // namespace CasinoRenderTestLocal

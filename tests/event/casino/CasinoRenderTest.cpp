// The casino's cards on the real devices (Mesa's llvmpipe under SDL's offscreen driver): while a
// computer player's pairs or shuffle game deals and turns its cards, each card object draws one
// four-vertex strip a pass, the frame under a card is not the clear colour and the confirm hint's
// window is as wide as its text's language lays it out; each screen a person waits on (the menu,
// the wager lists, the welcome under the sign, the cards to pick, the higher-or-lower choice, the
// prize with its question) keeps its texts in place, and the dealt shuffle row shows nothing in its
// cards' corners. No pixel goldens.
#include "event/casino/CasinoFixture.h"

#include "event/casino/CardSprite.h"
#include "framework/text/TextLayoutReport.h"
#include "framework/window/CWindowFrameBase.h"
#include "game/message/MessageWindow.h"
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

// Whether the box (screen pixels, left-top corner and size) of the frame holds one colour.
bool OneColour(const std::vector<std::uint8_t>& rgba, Kernel::Graphics::Size size, int l, int t, int w,
               int h) {
    const auto at = [&](int x, int y) {
        const std::size_t i = (std::size_t(y) * size.width + std::size_t(x)) * 4;
        return std::array<std::uint8_t, 3>{rgba[i], rgba[i + 1], rgba[i + 2]};
    };
    if (l < 0 || t < 0 || l + w > int(size.width) || t + h > int(size.height)) return false;
    const auto first = at(l, t);
    for (int y = t; y < t + h; ++y)
        for (int x = l; x < l + w; ++x)
            if (at(x, y) != first) return false;
    return true;
}

// Each game as a person sees it when it waits for a press: the welcome under the casino's sign, the
// shuffle row dealt face up behind the wager list, the cards to pick with the confirm hint (pairs,
// shuffle) or the higher-or-lower choice, and the prize won with the question that follows; no text
// out of place in any. In the dealt row the blank card shows nothing and the angel card nothing in
// its corners. The frames are written to the build folder's "casinorender" folder.
TEST_P(CasinoRender, EachGamesCardsChoicesAndPrizesAsAPersonSeesThem) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(MASU_BUILD_DIR) / "casinorender";
    fs::create_directories(folder);
    const char* games[] = {"pairs", "shuffle", "hilo"};
    // The card's drawn size and the ground along its edges that the corner checks leave out (its
    // frame of 3 pixels, and a pixel of filtering).
    constexpr int kCardW = 144, kCardH = 168, kEdge = 5, kCornerW = 36, kCornerH = 40;
    for (int entry : {0, 1, 2}) {
        SCOPED_TRACE(games[entry]);
        UseRecord(TestSupport::BoardRecord().Human(4).Computer());
        enum Screen { kWelcomeScreen, kDealt, kPick, kPrize, kScreens };
        struct Look {
            std::string name;
            bool wanted = true, seen = false;
            std::string faults;
            std::size_t colours = 0;
            int blankCards = 0, plainCards = 0, checkedCards = 0;
        };
        std::array<Look, kScreens> looks;
        const std::array<const char*, kScreens> names = {"welcome", "dealt", "pick", "prize"};
        for (int k = 0; k < kScreens; ++k)
            looks[std::size_t(k)].name = std::string("casino-") + names[std::size_t(k)] + "-" + games[entry];
        looks[kWelcomeScreen].wanted = entry == 0;
        looks[kDealt].wanted = entry == Rules::kGameShuffle;
        const auto screen = [this](Event_70& e) {
            if (const auto sign = SpriteOf(e, Event_70::kSign); sign && sign->GetVisible() != 0)
                return int(kWelcomeScreen);
            if (e.m_betWin == Event_70::kListSlot &&
                QXFramework::Behaviour::IsWindowOpen(Event_70::kListSlot))
                return int(kDealt);
            // The higher-or-lower choice stays open under the prize's messages.
            if (!log.ids.empty() &&
                (log.ids.back() == Event_70::kStakeAll || log.ids.back() == Event_70::kTryAgain))
                return int(kPrize);
            const auto hand = SpriteOf(e, Event_70::kHand);
            const bool picking = hand && hand->GetVisible() != 0 && hand->GetSequence() == 2;
            const bool choosing = e.m_game == Rules::kGameHiOrLow && e.m_betWin == Event_70::kHintSlot;
            if ((picking || choosing) && QXFramework::Behaviour::IsWindowOpen(Event_70::kHintSlot))
                return int(kPick);
            return -1;
        };
        Plan plan;
        plan.menu = [entry](int at, Event_70&) { return at == entry ? 0x10u : 0x8u; };
        plan.card = [](Event_70& e) { return e.m_game == Rules::kGamePair ? PairPick(e) : AngelPlace(e); };
        plan.hiLo = [](Event_70& e) {
            return e.m_card[std::size_t(e.m_cardB)].value > e.m_card[std::size_t(e.m_cardA)].value ? 0 : 1;
        };
        plan.hold = [&](Event_70& e) {
            const int now = screen(e);
            return now >= 0 && looks[std::size_t(now)].wanted && !looks[std::size_t(now)].seen;
        };
        std::vector<std::uint8_t> pixels;
        Kernel::Graphics::Size size{};
        int stood = 0, standing = -1;
        // How far the message window has typed, and for how many looks it has stood there.
        std::size_t typedTo = 0;
        int still = 0;
        Look* asked = nullptr;
        std::vector<Event::CardInfo> cardsAsked;
        std::vector<String::TextLayoutReport::Glyph> glyphs;
        const String::TextLayoutReport::GlyphLog logged(glyphs);
        ASSERT_TRUE(Visit(
            kSecondCasino, [] { Player().p.money = 200000; }, plan,
            [&](Event_70& e) {
                if (asked && !pixels.empty()) {
                    asked->seen = true;
                    asked->faults = TestSupport::GlyphsOutOfPlace(glyphs);
                    asked->colours = TestSupport::SampledColours(pixels);
                    // The face-up cards left of the wager list: a corner, and the blank card whole.
                    for (const Event::CardInfo& card : cardsAsked) {
                        if (!card.active || card.angleY != 0 || card.moveFrames != 0) continue;
                        const int l = int(card.x) * int(size.width) / 1280 - kCardW / 2;
                        const int t = int(card.y) * int(size.height) / 720 - kCardH / 2;
                        if (l + kCardW >= 568) continue;
                        ++asked->checkedCards;
                        const bool corners =
                            OneColour(pixels, size, l + kEdge, t + kEdge, kCornerW, kCornerH) &&
                            OneColour(pixels, size, l + kCardW - kEdge - kCornerW,
                                      t + kCardH - kEdge - kCornerH, kCornerW, kCornerH);
                        asked->plainCards += corners ? 1 : 0;
                        if (card.value == 0)
                            asked->blankCards += OneColour(pixels, size, l + kEdge, t + kEdge,
                                                           kCardW - 2 * kEdge, kCardH - 2 * kEdge)
                                                     ? 1
                                                     : 0;
                    }
                    EXPECT_TRUE(TestSupport::WritePng(
                        folder / (asked->name + TestSupport::LanguageSuffix(GetParam()) + ".png"), pixels,
                        size.width, size.height));
                    pixels.clear();
                }
                asked = nullptr;
                const int now = screen(e);
                stood = now >= 0 && now == standing ? stood + 1 : 0;
                standing = now;
                // A message is looked at once it has been typed out.
                const auto message = Game::MessageWindow();
                const String::CStringBase* text = message ? message->GetTextObject() : nullptr;
                const std::size_t position = text ? text->GetTypingPosition() : 0;
                still = position == typedTo ? still + 1 : 0;
                typedTo = position;
                const bool typed = position > 0 && still >= 10;
                const bool waits = (now != kWelcomeScreen && now != kPrize) || typed;
                if (now >= 0 && looks[std::size_t(now)].wanted && !looks[std::size_t(now)].seen && waits &&
                    stood >= 4) {
                    asked = &looks[std::size_t(now)];
                    cardsAsked.assign(e.m_card.begin(), e.m_card.end());
                    glyphs.clear();
                    Kernel::Graphics::CaptureNextPresent(&pixels, &size);
                }
            }));
        for (const Look& look : looks) {
            if (!look.wanted) continue;
            EXPECT_TRUE(look.seen) << look.name << " was not looked at";
            EXPECT_EQ(look.faults, "") << look.name << ": texts out of place";
            EXPECT_GT(look.colours, 4u) << look.name;
        }
        if (entry == Rules::kGameShuffle) {
            // The angel (place 0) and the blank card of place 1 stand left of the list.
            EXPECT_EQ(looks[kDealt].checkedCards, 2);
            EXPECT_EQ(looks[kDealt].plainCards, 2) << "a dealt card carries a mark in its corner";
            EXPECT_EQ(looks[kDealt].blankCards, 1) << "the blank card shows something";
        }
        LeaveBoard();
    }
}

MASU_IN_EACH_LANGUAGE(CasinoRender);

} // namespace CasinoRenderTestLocal

// The shops on the real devices (Mesa's llvmpipe under SDL's offscreen driver), as a person at the
// pad sees them: the bank's deposit and robbery and the church's cure list, each looked at once its
// windows stand open and wait for a press. No text stands outside its window, the windows of the
// step stand apart from the money window, and the frame is not one colour. The frames are written
// to the build folder's "shoprender" folder for a person to look at.
#include "shop/BankFixture.h"

#include "framework/text/TextLayoutReport.h"
#include "kernel/graphics/Graphics.h"
#include "shop/arms/ShopArms.h"
#include "shop/bank/ShopBank.h"
#include "shop/castle/ShopChurch.h"
#include "shop/inn/ShopInn.h"
#include "shop/item/ShopItem.h"
#include "support/AmountGlyphs.h"
#include "support/FramePixels.h"
#include "support/InEachLanguage.h"
#include "support/PngFile.h"
#include "support/TextLayoutWatch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace ShopRenderTestLocal {

namespace fs = std::filesystem;
using namespace BankTest;
using TestSupport::BoardRecord;

// Frames a screen stands waiting before it is looked at (less than a person's pause before a press).
constexpr int kSettle = 6;

class ShopRender : public TestSupport::InEachLanguage<ShopSceneTest> {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }

    ShopRender() : m_speed(GameWork::EstInstance().m_msgSpeed) {}
    ~ShopRender() override { GameWork::EstInstance().m_msgSpeed = m_speed; }

    // Player 0, a person at pad 4, and two computers on a plain weekday, with money, savings and
    // the debit card already issued.
    void Enter() {
        EnterWith(BoardRecord().Human(4).Computer(1).Computer(1).Story(1));
        GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
        GameWork::World().currentPlayer = 0;
        GameWork::World().turn.w_event = 0;
        GameWork::World().turn.event = 0;
        const char* names[] = {"ALEX", "Molde", "Burikin"};
        for (int i = 0; i < 3; ++i)
            GameWork::GetPlayerParam(i).p.name = names[i];
        GameWork::PlayerParam& p = GameWork::GetPlayerParam(0);
        p.p.money = 5000;
        p.savings = 100000;
        p.flg = 1;
        p.item.fill(0);
        p.item[0] = 60;
        p.n_item = 1;
        p.p.status.fill(0);
        ClearVillages();
    }

    struct Look {
        Look(std::string name_, std::function<bool()> when_)
            : name(std::move(name_)), when(std::move(when_)) {}
        std::string name;
        // The screen to be looked at stands.
        std::function<bool()> when;
        bool seen = false;
        std::string faults;
        std::size_t colours = 0;
        std::vector<std::uint8_t> pixels;
        Kernel::Graphics::Size size{};
        // The glyphs of the frame looked at.
        std::vector<String::TextLayoutReport::Glyph> glyphs;
    };

    // Distinct colours inside the screen box [left, right) x [top, bottom) of a looked-at frame.
    static std::size_t ColoursIn(const Look& look, int left, int top, int right, int bottom) {
        std::vector<std::uint32_t> seen;
        const int width = int(look.size.width), height = int(look.size.height);
        for (int y = std::max(top, 0); y < std::min(bottom, height); ++y)
            for (int x = std::max(left, 0); x < std::min(right, width); ++x) {
                const std::size_t at = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
                const std::uint32_t c =
                    look.pixels[at] | look.pixels[at + 1] << 8 | look.pixels[at + 2] << 16;
                if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
            }
        return seen.size();
    }

    // Runs the visit of shop with press giving each frame's buttons, and looks at each screen of
    // looks once it has stood for kSettle frames. False when the visit did not end.
    bool Play(const std::shared_ptr<Shop::ShopBehaviour>& shop, std::function<std::uint32_t()> press,
              std::vector<Look>& looks, int budget = 9000) {
        const fs::path folder = fs::path(MASU_BUILD_DIR) / "shoprender";
        fs::create_directories(folder);
        GameHarness::beforeFrame = [press] {
            Gamepad::Words& words = GamepadInstance().Slot(4);
            words.hold = words.trigger = words.repeat = press();
        };
        Open(shop);
        std::vector<std::uint8_t> pixels;
        Kernel::Graphics::Size size{};
        Look* settling = nullptr;
        int stood = 0;
        bool ended = false;
        std::vector<String::TextLayoutReport::Glyph> glyphs;
        const String::TextLayoutReport::GlyphLog logged(glyphs);
        TestSupport::TextLayoutWatch layout;
        // Every frame is the shop's own (the board scene behind it is idle).
        layout.overlapsWhen = [] { return true; };
        for (int n = 0; n < budget && !ended; ++n) {
            if (scene->GetCoroutines().Size() <= 1) {
                ended = true;
                break;
            }
            Look* due = nullptr;
            for (Look& look : looks)
                if (!look.seen && look.when()) {
                    due = &look;
                    break;
                }
            stood = due && due == settling ? stood + 1 : 0;
            settling = due;
            const bool capture = due && stood >= kSettle;
            if (capture) Kernel::Graphics::CaptureNextPresent(&pixels, &size);
            glyphs.clear();
            GameHarness::Frame();
            TestSupport::TextLayoutWatch::AfterFrame();
            if (capture && !pixels.empty()) {
                due->seen = true;
                due->faults = String::TextLayoutReport::Describe();
                due->colours = TestSupport::SampledColours(pixels);
                WritePng(folder / (due->name + TestSupport::LanguageSuffix(GetParam()) + ".png"), pixels,
                         size);
                due->pixels = std::move(pixels);
                due->size = size;
                due->glyphs = glyphs;
                pixels.clear();
            }
        }
        GameHarness::beforeFrame = nullptr;
        EXPECT_EQ(layout.Faults(), "") << "texts out of place in a frame of the visit";
        for (const Look& look : looks) {
            EXPECT_TRUE(look.seen) << look.name << " was not reached";
            EXPECT_EQ(look.faults, "") << look.name << ": texts out of place";
            EXPECT_GT(look.colours, 4u) << look.name << ": the picture is (almost) one colour";
        }
        return ended;
    }

    static void WritePng(const fs::path& path, const std::vector<std::uint8_t>& rgba,
                         Kernel::Graphics::Size size) {
        EXPECT_TRUE(TestSupport::WritePng(path, rgba, size.width, size.height)) << path;
    }

private:
    GameWork::Est::Speed m_speed;
};

// The columns of the box of a looked-at frame in which the editor's highlight (a teal bar: blue
// well above red) fills a quarter of the box's height or more: {first, last}, or {-1, -1}.
std::pair<int, int> HighlightColumns(const std::vector<std::uint8_t>& rgba, Kernel::Graphics::Size size,
                                     const String::TextLayoutReport::Rect& box) {
    const int width = int(size.width), height = int(size.height);
    std::pair<int, int> span{-1, -1};
    for (int x = std::max(0, int(box.x) - 48); x < std::min(width, int(box.x + box.width)); ++x) {
        int teal = 0;
        for (int y = std::max(0, int(box.y)); y < std::min(height, int(box.y + box.height)); ++y) {
            const std::size_t at = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
            if (rgba[at + 2] > rgba[at] + 60) ++teal;
        }
        if (teal * 4 < int(box.height)) continue;
        if (span.first < 0) span.first = x;
        span.second = x;
    }
    return span;
}

TEST_P(ShopRender, TheBanksDepositAndRobberyWindowsStandApartFromTheMoneyWindowWithTheirTextsInside) {
    Enter();
    // Savings of two thousands commas. Players 1 and 2 hold revenue here to be robbed.
    GameWork::GetPlayerParam(0).savings = 1200000;
    SetVillage(0, 1, 0, 7000);
    SetVillage(2, 2, 0, 12000);
    ShopTest::WindowPlaces places({7, 4, 5});
    // The deposit: 1,000 G (the thousands digit raised), yes; then the robbery's question and its
    // target list, where the person backs out by losing: the list's first row, then hand 0 in
    // every bout.
    std::deque<BankPad::Step> plan{{Wait::Menu, D},     {Wait::Money, Left}, {Wait::Money, Left},
                                   {Wait::Money, Left}, {Wait::Money, Up},   {Wait::Money, D},
                                   {Wait::Question, D}, {Wait::Menu, Right}, {Wait::Menu, Right},
                                   {Wait::Menu, D},     {Wait::Question, D}, {Wait::List, D}};
    auto bank = Shop::ShopBank::Create(0);
    BankPad pad(plan, [&places, &bank]() -> std::uint32_t {
        places.Look();
        const auto glyph = bank->GetObject(50);
        return glyph && glyph->GetVisible() != 0 ? kHand0 : 0u;
    });
    pad.shop = bank;
    const auto waits = [&bank](Wait wait) { return WaitOf(*bank) == wait; };
    const auto thousand = [] {
        auto editor = std::dynamic_pointer_cast<QXFramework::MoneyWindow>(QXFramework::Main::GetWindow(4));
        return editor && editor->value && *editor->value == 1000 && editor->digit == 3;
    };
    std::vector<Look> looks{
        {"bank-deposit",
         [&] { return waits(Wait::Money) && ShopTest::OpenWindowRect(5).has_value() && thousand(); }},
        {"bank-robbery-list", [&] { return waits(Wait::List) && ShopTest::OpenWindowRect(4).has_value(); }},
    };
    ASSERT_TRUE(Play(
        bank, [&pad] { return pad.Frame(); }, looks));
    EXPECT_EQ(places.overlaps, std::vector<std::string>{});
    // The cash, the savings and the amount typed read as numbers, and the highlight stands on the
    // digit the person changes, the 1 of "1,000G".
    const Look& deposit = looks[0];
    std::vector<std::string> amounts;
    for (const TestSupport::DrawnAmount& amount : TestSupport::DrawnAmounts(deposit.glyphs)) {
        amounts.push_back(amount.text);
        EXPECT_LE(TestSupport::WidestBlank(deposit.pixels, int(deposit.size.width), int(deposit.size.height),
                                           amount.box),
                  7)
            << amount.text << " reads with a gap";
        if (amount.text != "1,000G") continue;
        const auto [first, last] = HighlightColumns(deposit.pixels, deposit.size, amount.box);
        EXPECT_NEAR(first, amount.box.x, 2.0) << "the highlight's left edge, on the 1";
        EXPECT_NEAR(last, amount.box.x + 23.0f, 2.0) << "the highlight's right edge, one cell on";
    }
    std::sort(amounts.begin(), amounts.end());
    EXPECT_EQ(amounts, (std::vector<std::string>{"1,000G", "1,200,000G", "5,000G"}));
}

TEST_P(ShopRender, TheChurchsCureListStandsRightOfTheMoneyWindowWithItsTextsInside) {
    Enter();
    GameWork::GetPlayerParam(0).p.status[8] = 3;
    ShopTest::WindowPlaces places({2, 3});
    // Welcome; the cure panel; the count; then the list waits: cancel it, cancel the panel, leave.
    TestSupport::MessageRecorder messages;
    auto church = Shop::ShopChurch::Create(0);
    ShopTest::PadPlan pad({D, 0x8, D, D, C, C, D}, [&places]() -> std::uint32_t {
        places.Look();
        return 0;
    });
    pad.shop = church;
    pad.messages = &messages;
    std::vector<Look> looks{
        {"church-cure-list",
         [&] { return ShopTest::OpenWindowRect(3).has_value() && ShopTest::WaitsForInput(*church); }},
    };
    ASSERT_TRUE(Play(
        church, [&pad] { return pad.Next(); }, looks));
    EXPECT_EQ(places.overlaps, std::vector<std::string>{});
    // The list window (style 0, not translucent) hides the wall behind it: below its last row, where
    // the wall's window edge runs behind it, it is one colour.
    EXPECT_LE(ColoursIn(looks[0], 730, 412, 1080, 426), 2u) << "the wall shows through the list window";
    // The prices, padded to their field, end at one edge: "100G" where "2,500G" ends.
    std::vector<float> ends;
    for (const TestSupport::DrawnAmount& amount : TestSupport::DrawnAmounts(looks[0].glyphs))
        if (amount.box.x >= 712.0f) ends.push_back(amount.box.x + amount.box.width);
    ASSERT_EQ(ends.size(), 7u);
    EXPECT_LE(*std::max_element(ends.begin(), ends.end()) - *std::min_element(ends.begin(), ends.end()), 1.0f)
        << "the prices end at different places";
}

// The inn's two panels carry their words, and the HP window stands beside the money window.
TEST_P(ShopRender, TheInnsPanelsAndHpWindowStandWithTheirTextsInside) {
    Enter();
    ShopTest::WindowPlaces places({2, 3});
    TestSupport::MessageRecorder messages;
    auto inn = Shop::ShopInn::Create(0);
    // Welcome; then the panel menu waits: cancel moves to leave, decide leaves.
    ShopTest::PadPlan pad({D, C, D}, [&places]() -> std::uint32_t {
        places.Look();
        return 0;
    });
    pad.shop = inn;
    pad.messages = &messages;
    const auto panelWaits = [&inn] {
        const auto& stack = inn->GetCoroutines();
        if (stack.Empty()) return false;
        const auto& top = *stack.Top();
        return std::string(typeid(top).name()).find("CoMPnlWait") != std::string::npos;
    };
    std::vector<Look> looks{{"inn-panels", panelWaits}};
    ASSERT_TRUE(Play(
        inn, [&pad] { return pad.Next(); }, looks));
    EXPECT_EQ(places.overlaps, std::vector<std::string>{});
    // The stay and leave panels at layout (-60, 74) and (60, 74) show their words, not one plain
    // colour in a rim.
    for (const int x : {460, 820})
        EXPECT_GT(ColoursIn(looks[0], x - 40, 560, x + 40, 600), 3u) << "the panel at screen x " << x;
}

// The item shop's appraisal reads each treasure on a page of its own inside the message window.
TEST_P(ShopRender, TheAppraisalReadsEachTreasureOnItsOwnPage) {
    Enter();
    GameWork::PlayerParam& p = GameWork::GetPlayerParam(0);
    p.trs.fill(0);
    p.trs[5] = 1;
    p.trs[8] = 2;
    TestSupport::MessageRecorder messages;
    auto shop = Shop::ShopItem::Create(0);
    // Welcome, the appraisal panel, its greetings, yes to the fee and to hearing, the two readings;
    // then the cancel to the leave panel and leave.
    ShopTest::PadPlan pad({D, 0x8, 0x8, D, D, D, D, D, D, D, C, D});
    pad.shop = shop;
    pad.messages = &messages;
    const auto reading = [&] {
        return !messages.messages.empty() && messages.messages.back().textId == 3115 &&
               ShopTest::WaitsForInput(*shop);
    };
    std::vector<Look> looks{{"item-shop-appraisal", reading}};
    ASSERT_TRUE(Play(
        shop, [&pad] { return pad.Next(); }, looks));
    // The English count line's letters are set at 0.68 of their width, the message's at 0.7, in a
    // Japanese game showing the line in English too: its "a" against the message's.
    constexpr std::uint32_t kA = 0xEFBD81u;
    float countA = 0.0f, messageA = 0.0f;
    for (const String::TextLayoutReport::Glyph& g : looks[0].glyphs) {
        if (g.code != kA) continue;
        if (g.text.rfind("Unappraised", 0) == 0) countA = g.box.width;
        if (g.owner == "message window") messageA = g.box.width;
    }
    ASSERT_GT(messageA, 0.0f);
    // "A treasure worth 187,000G.": one blank between the word and the amount, as wide as between
    // two words of the line ("A treasure").
    float wordGap = -1.0f, amountGap = -1.0f;
    const auto& glyphs = looks[0].glyphs;
    for (std::size_t i = 1; i < glyphs.size(); ++i) {
        if (glyphs[i].owner != "message window" || glyphs[i].source != glyphs[i - 1].source) continue;
        const float gap = glyphs[i].box.x - (glyphs[i - 1].box.x + glyphs[i - 1].box.width);
        if (glyphs[i - 1].code == 0xEFBCA1u && glyphs[i].code == 0xEFBD94u) wordGap = gap;   // "A t"
        if (glyphs[i - 1].code == 0xEFBD88u && glyphs[i].code == 0xEFBC91u) amountGap = gap; // "h 1"
    }
    ASSERT_GT(wordGap, 0.0f);
    EXPECT_NEAR(amountGap, wordGap, 1.0f) << "the blank before the amount";
    EXPECT_NEAR(countA / messageA, 0.68f / 0.7f, 0.01f) << "the count line's letters against the message's";
}

// The commonest colour inside the screen box [left, right) x [top, bottom) of a looked-at frame.
std::array<int, 3> CommonestColour(const std::vector<std::uint8_t>& rgba, Kernel::Graphics::Size size,
                                   int left, int top, int right, int bottom) {
    std::map<std::array<int, 3>, int> counts;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const std::size_t at = (std::size_t(y) * std::size_t(size.width) + std::size_t(x)) * 4;
            ++counts[{rgba[at], rgba[at + 1], rgba[at + 2]}];
        }
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// The contrast ratio of two colours' relative luminances (sRGB), 1 to 21.
double Contrast(const std::array<int, 3>& a, const std::array<int, 3>& b) {
    const auto luminance = [](const std::array<int, 3>& c) {
        const auto linear = [](int v) {
            const double s = v / 255.0;
            return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) + 0.0722 * linear(c[2]);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The weapon shop's welcome: its sign over the shopkeeper while the welcome message waits.
TEST_P(ShopRender, TheWeaponShopWelcomesWithItsSignAndListsItsPricesAtOneEdge) {
    Enter();
    TestSupport::MessageRecorder messages;
    auto shop = Shop::ShopArms::Create(0);
    // The welcome; the buy panel; cash for the payment; the list and the payment, cancelled; then the panel
    // menu: cancel moves to leave, decide leaves.
    ShopTest::PadPlan pad({D, D, D, C, C, C, D});
    pad.shop = shop;
    pad.messages = &messages;
    const auto welcome = [&shop] {
        const auto sign = shop->GetObject(1);
        return sign && sign->GetVisible() != 0 && ShopTest::WaitsForInput(*shop);
    };
    // The goods list, with its comparison window below it.
    const auto list = [&shop] {
        return ShopTest::OpenWindowRect(3).has_value() && ShopTest::OpenWindowRect(4).has_value() &&
               ShopTest::WaitsForInput(*shop);
    };
    std::vector<Look> looks{{"weapon-shop-welcome", welcome}, {"weapon-shop-buy-list", list}};
    ASSERT_TRUE(Play(
        shop, [&pad] { return pad.Next(); }, looks));
    // The smith (at layout (0, 21)) reads against the shop's wall: the jerkin in his middle and the
    // wall beside him, between two racks, differ in lightness 3:1 or more.
    ASSERT_FALSE(looks[0].pixels.empty());
    const Look& greeted = looks[0];
    const std::array<int, 3> jerkin = CommonestColour(greeted.pixels, greeted.size, 615, 405, 665, 465),
                             wall = CommonestColour(greeted.pixels, greeted.size, 370, 300, 500, 460);
    EXPECT_GE(Contrast(jerkin, wall), 3.0) << "jerkin " << jerkin[0] << "," << jerkin[1] << "," << jerkin[2]
                                           << " on the wall " << wall[0] << "," << wall[1] << "," << wall[2];
    // The prices of the list (the money window's amount stands left of it) end at one edge and read
    // as numbers.
    const Look& shown = looks[1];
    std::vector<float> ends;
    for (const TestSupport::DrawnAmount& amount : TestSupport::DrawnAmounts(shown.glyphs)) {
        EXPECT_LE(
            TestSupport::WidestBlank(shown.pixels, int(shown.size.width), int(shown.size.height), amount.box),
            7)
            << amount.text << " reads with a gap";
        if (amount.box.x >= 544.0f) ends.push_back(amount.box.x + amount.box.width);
    }
    ASSERT_GE(ends.size(), 4u);
    EXPECT_LE(*std::max_element(ends.begin(), ends.end()) - *std::min_element(ends.begin(), ends.end()), 1.0f)
        << "the prices end at different places";
}

// Each shop's welcome, as a person first sees it: its sign, the shopkeeper and the message window
// over the shop's picture.
TEST_P(ShopRender, EachShopsWelcomeStandsWithItsTextsInside) {
    struct Case {
        std::string name;
        std::function<std::shared_ptr<Shop::ShopKit>()> create;
        // The welcome; then the panel menu: cancel moves to leave, decide leaves.
        std::deque<std::uint32_t> plan{D, C, D};
    };
    const std::vector<Case> shops{
        {"item-shop-welcome", [] { return Shop::ShopItem::Create(0); }},
        {"inn-welcome", [] { return Shop::ShopInn::Create(0); }},
        {"church-welcome", [] { return Shop::ShopChurch::Create(0); }},
    };
    for (const Case& c : shops) {
        SCOPED_TRACE(c.name);
        LeaveBoard();
        Enter();
        const std::string& name = c.name;
        TestSupport::MessageRecorder messages;
        const std::shared_ptr<Shop::ShopKit> shop = c.create();
        ShopTest::PadPlan pad(c.plan);
        pad.shop = shop;
        pad.messages = &messages;
        std::vector<Look> looks{{name, [&shop] { return ShopTest::WaitsForInput(*shop); }}};
        EXPECT_TRUE(Play(
            shop, [&pad] { return pad.Next(); }, looks));
    }
}

MASU_IN_EACH_LANGUAGE(ShopRender);

} // namespace ShopRenderTestLocal

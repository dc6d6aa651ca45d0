// The village screens on the real devices (Mesa's llvmpipe under SDL's offscreen driver), as a person
// at the keyboard sees them: player 0 ends a turn on village 0 and the real square dispatch opens
// the visit. Every screen that stands waiting for a press is looked at (and written to the build
// folder's "villagerender" folder for a person to look at); then the person passes it: a key wait
// with decide, a question with No, the other village's menu with cancel (to Leave) and decide.
#include "game/TurnCycleFixture.h"
#include "support/InEachLanguage.h"
#include "support/PngFile.h"
#include "support/ScopedValue.h"
#include "support/TextLayoutWatch.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/VILLAGE.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "framework/script/Main.h"
#include "framework/text/CStringBase.h"
#include "framework/text/TextLayoutReport.h"
#include "framework/window/CWindowMessage.h"
#include "framework/window/CWindowYesNo.h"
#include "framework/window/MoneyWindow.h"
#include "framework/window/VariousWindow.h"
#include "framework/window/WindowMove.h"
#include "game/message/MessageWindow.h"
#include "game/mode/GameMain.h"
#include "game/rules/BoardAreas.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "gamework/VillageMakers.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "gamework/village/Village.h"
#include "kernel/graphics/Graphics.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace VillageRenderTestLocal {

namespace fs = std::filesystem;
using TestSupport::BoardRecord;
using TurnTest::CoPtr;
using Glyph = String::TextLayoutReport::Glyph;
using Rect = String::TextLayoutReport::Rect;

constexpr int kVillage = 0;
// Frames a screen stands waiting before it is looked at (less than a person's pause before a press).
constexpr int kSettle = 6;
constexpr std::uint32_t kDecide = 0x10, kCancel = 0x20;
// Frames the menu's cursor takes at most to slide to the next choice and stand.
constexpr int kSlide = 30;

// The village behaviour of the board while a visit runs.
GameWork::Village* VisitShown() {
    Game::GameMain* mode = Game::GameMain::Current();
    if (!mode) return nullptr;
    for (const auto& behaviour : mode->GetMain().GetBehaviours())
        if (auto* village = dynamic_cast<GameWork::Village*>(behaviour.get())) return village;
    return nullptr;
}

std::string TopOf(const QXFramework::Behaviour& b) {
    const auto& stack = b.GetCoroutines();
    if (stack.Empty()) return "";
    const auto& top = *stack.Top();
    return typeid(top).name();
}

// The screen rectangle of the window in slot while it stands open (its opening move over).
std::optional<Rect> OpenWindowRect(int slot) {
    const auto window = QXFramework::Main::GetWindow(slot);
    Window::WindowMove* move = nullptr;
    if (auto w = std::dynamic_pointer_cast<QXFramework::VariousWindow>(window))
        move = w->GetMove();
    else if (auto w = std::dynamic_pointer_cast<QXFramework::MoneyWindow>(window))
        move = w->GetMove();
    if (!move || move->GetState() != Window::WindowMove::StateOpen) return std::nullopt;
    return Rect{float(move->Position()[0]), float(move->Position()[1]), window->GetWidth(),
                window->GetHeight()};
}

// A screen of the visit that stood waiting for a press.
struct Screen {
    std::string name;
    // The plate (sprite 1) and the name window 4 stood shown.
    bool plate = false;
    // The village's level then, and whether the menu's cursor waited.
    unsigned lv = 0;
    bool menu = false;
    // The money window (slot 7) where it stood open, and whether the message window stood open.
    std::optional<Rect> money;
    bool message = false;
    // The item list waited for a choice, and where its window (slot 4) stood open.
    bool list = false;
    std::optional<Rect> listWindow;
    std::vector<std::uint8_t> pixels;
    Kernel::Graphics::Size size{};
    std::vector<Glyph> glyphs;
};

// Player 0's turn ends on village 0 (the command menu is left out and puts the piece there); a
// person at the keyboard passes each screen of the visit once it has been looked at. Done when
// player 1's turn starts.
class PersonVisits {
public:
    explicit PersonVisits(std::string run)
        : m_run(std::move(run)),
          m_menu(Game::Makers::plPlay,
                 [f = Game::Makers::plPlay.Get()](GameWork::Param* p, GameWork::PlayerParam* pp) {
                     if (GameWork::World().currentPlayer != 0) return f(p, pp);
                     p->cx = unsigned(Game::VillageDefaults[kVillage].column);
                     p->cy = unsigned(Game::VillageDefaults[kVillage].row);
                     Game::TurnOutcome = 0;
                     return TurnTest::Ends();
                 }),
          m_start(Game::Makers::startTurn,
                  [this, f = Game::Makers::startTurn.Get()](GameWork::Param* a, GameWork::PlayerParam* b) {
                      if (GameWork::World().currentPlayer == 1) nextTurn = true;
                      return f(a, b);
                  }),
          m_log(m_glyphs) {
        fs::create_directories(fs::path(MASU_BUILD_DIR) / "villagerender");
        GameHarness::beforeFrame = [this] { Frame(); };
    }
    ~PersonVisits() { GameHarness::beforeFrame = nullptr; }
    PersonVisits(const PersonVisits&) = delete;
    PersonVisits& operator=(const PersonVisits&) = delete;

    bool nextTurn = false;
    std::vector<Screen> screens;
    // The presses at the other village's menu, in order; after them cancel (to Leave) and decide.
    std::vector<std::uint32_t> menuPlan;

private:
    void Frame() {
        Gamepad::Words& words = GamepadInstance().Slot(4);
        words = Gamepad::Words{};
        if (m_capturing) { // the frame just run was captured
            m_capturing = false;
            Screen& s = screens.back();
            s.glyphs = m_glyphs;
            TestSupport::WritePng(fs::path(MASU_BUILD_DIR) / "villagerender" / (s.name + ".png"), s.pixels,
                                  s.size.width, s.size.height);
        }
        m_glyphs.clear();
        GameWork::Village* village = VisitShown();
        const auto m = Game::MessageWindow();
        const bool question =
            m && m->IsQuestionShown() && m->GetQuestion() && m->GetQuestion()->GetChoice().active;
        const bool keyWait = m && m->GetTextObject() && m->GetTextObject()->NextIsKeyWait();
        const bool menu = village && TopOf(*village).find("CoCursorVillage") != std::string::npos;
        const bool list =
            village && !question && TopOf(*village).find("CoCommandKeyWait") != std::string::npos;
        if (!(question || keyWait || menu || list)) {
            m_stood = 0;
            return;
        }
        if (++m_stood == kSettle && village) {
            Screen s;
            char name[64];
            std::snprintf(name, sizeof name, "%s-%02zu", m_run.c_str(), screens.size());
            s.name = name;
            const auto plate = village->GetObject(1);
            s.plate = plate && plate->GetVisible() != 0 && OpenWindowRect(4).has_value();
            s.lv = village->Record().lv;
            s.menu = menu;
            s.money = OpenWindowRect(7);
            s.message = Game::MessageWindowIsOpen();
            s.list = list;
            s.listWindow = OpenWindowRect(4);
            screens.push_back(std::move(s));
            Kernel::Graphics::CaptureNextPresent(&screens.back().pixels, &screens.back().size);
            m_capturing = true;
            return;
        }
        // A press every other frame once the screen has been looked at, until it goes.
        if (m_stood <= kSettle + 1 || m_stood % 2 != 0) return;
        std::uint32_t press = kDecide;
        if (question || list) press = kCancel;
        if (menu && !question && !keyWait) {
            const std::size_t n = std::size_t(m_menuPresses++);
            press = n < menuPlan.size() ? menuPlan[n] : (n - menuPlan.size()) % 2 == 0 ? kCancel : kDecide;
            m_stood = -kSlide; // the cursor slides before the menu is looked at again
        }
        words.hold = words.trigger = words.repeat = press;
    }

    std::string m_run;
    Game::Maker<CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope m_menu;
    Game::Maker<CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope m_start;
    std::vector<Glyph> m_glyphs;
    String::TextLayoutReport::GlyphLog m_log;
    int m_stood = 0;
    int m_menuPresses = 0;
    bool m_capturing = false;
};

class VillageRender : public TestSupport::InEachLanguage<BoardModeTest> {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }
    // In the frames of the visit no text stands over another or under a window or sprite drawn after it.
    VillageRender() {
        layout.overlapsWhen = [] { return TestSupport::BoardHolds<GameWork::Village>(); };
    }

    // Player 0, a person at the keyboard, visits village 0 of level lv owned by owner (0 its own,
    // 1 the computer's), with too little money to develop it or to be asked for a sale.
    std::vector<Screen> Visit(unsigned lv, unsigned owner,
                              GameWork::Est::IllustEffect pictures = GameWork::Est::IllustClassic,
                              std::vector<std::uint32_t> menuPlan = {}, std::vector<unsigned> items = {}) {
        const TestSupport::ScopedValue<GameWork::Est::IllustEffect> shown(
            GameWork::EstInstance().m_illustEffect, pictures);
        BoardRecord board;
        board.Human(4).Computer(1).Story(1).Calendar(1, 2).VillainWaits();
        board.Player(0).x = 57;
        board.Player(0).y = 63;
        board.Player(0).money = 1200;
        UseRecord(board);
        GameWork::GetPlayerParam(0).p.name = "ALEX";
        GameWork::GetPlayerParam(1).p.name = "Molde";
        GameWork::PlayerParam& p = GameWork::GetPlayerParam(0);
        p.item.fill(0);
        std::copy(items.begin(), items.end(), p.item.begin());
        p.n_item = unsigned(items.size());
        p.m_item = 8;
        GameWork::VILLAGE& v = GameWork::World().villages[kVillage];
        v.owner = owner;
        v.lv = lv;
        v.income = 300;
        v.total = 4500;
        v.next = 999999;
        v.trs = -1;
        const std::string run = std::string(owner == 0 ? "own" : "other") + "-lv" + std::to_string(lv) +
                                (pictures == GameWork::Est::IllustHigh ? "-hd" : "") +
                                TestSupport::LanguageSuffix(GetParam());
        PersonVisits person(run);
        person.menuPlan = std::move(menuPlan);
        TestSupport::MessageRecorder messages;
        if (TurnTest::EnterTurnCycle(1) == nullptr) {
            ADD_FAILURE() << "the turn cycle did not start";
            return {};
        }
        EXPECT_TRUE(TurnTest::Play([&] { return person.nextTurn; }, 12000, "player 0's visit", &messages));
        EXPECT_EQ(layout.Faults(), "") << run;
        return std::move(person.screens);
    }

    TurnTest::AutoSlotScope autoSlot;
    // The turn cycle opens the story's areas; the next tests of the process see them as they were.
    TestSupport::ScopedValue<std::int32_t> areas{Game::AreaIndex, Game::AreaIndex};
    TestSupport::ScopedValue<std::int32_t> villages{Game::AreaFirstVillage, Game::AreaFirstVillage};
    TestSupport::TextLayoutWatch layout;
};

// The smallest box round the pixels of a colour (within 12 of each channel) inside the search box.
std::optional<Rect> BoxOfColour(const Screen& s, Rect search, std::array<int, 3> colour) {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    const int width = int(s.size.width), height = int(s.size.height);
    for (int y = std::max(0, int(search.y)); y < std::min(height, int(search.y + search.height)); ++y)
        for (int x = std::max(0, int(search.x)); x < std::min(width, int(search.x + search.width)); ++x) {
            const std::uint8_t* p = &s.pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
            if (std::abs(p[0] - colour[0]) > 12 || std::abs(p[1] - colour[1]) > 12 ||
                std::abs(p[2] - colour[2]) > 12)
                continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    if (right < 0) return std::nullopt;
    return Rect{float(left), float(top), float(right - left), float(bottom - top)};
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " +
           std::to_string(int(r.width)) + " x " + std::to_string(int(r.height)) + ")";
}

// The generated name plates' wood, the same at every level.
constexpr std::array<int, 3> kPlateWood{96, 64, 40};

// The pixels of light letters (every channel above 200) inside a box of a looked-at frame.
std::vector<std::pair<int, int>> InkIn(const Screen& s, const Rect& box) {
    std::vector<std::pair<int, int>> ink;
    const int width = int(s.size.width), height = int(s.size.height);
    for (int y = std::max(0, int(box.y)); y < std::min(height, int(box.y + box.height)); ++y)
        for (int x = std::max(0, int(box.x)); x < std::min(width, int(box.x + box.width)); ++x) {
            const std::uint8_t* p = &s.pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
            if (std::min({p[0], p[1], p[2]}) > 200) ink.emplace_back(x, y);
        }
    return ink;
}

// The share of a box's pixels of a looked-at frame that are dark (their channels adding up to less
// than 300).
double DarkShare(const Screen& s, const Rect& box) {
    int dark = 0, all = 0;
    for (int y = int(box.y); y < int(box.y + box.height); ++y)
        for (int x = int(box.x); x < int(box.x + box.width); ++x, ++all) {
            const std::uint8_t* p =
                &s.pixels[(std::size_t(y) * std::size_t(s.size.width) + std::size_t(x)) * 4];
            dark += p[0] + p[1] + p[2] < 300 ? 1 : 0;
        }
    return all == 0 ? 0.0 : double(dark) / double(all);
}

// At each level, in the classic and the high-definition pictures, the village's name stands inside
// its plate while the chief or the mayor greets: the scene draws a town's and a city's plate higher
// than a village's, the name window at one place. Every pixel of the name's letters lies within the
// plate's wood. The place's banner stands at the screen's top left, a town's too, whose far picture
// the scene moves (and in the classic pictures enlarges).
TEST_P(VillageRender, TheNameStandsInsideItsPlateAndTheBannerAboveAtEachLevel) {
    for (const unsigned lv : {0u, 1u, 2u})
        for (const auto pictures : {GameWork::Est::IllustClassic, GameWork::Est::IllustHigh}) {
            SCOPED_TRACE("level " + std::to_string(lv) +
                         (pictures == GameWork::Est::IllustHigh ? ", high" : ""));
            LeaveBoard();
            const std::vector<Screen> screens = Visit(lv, 0, pictures);
            const auto greeting =
                std::find_if(screens.begin(), screens.end(), [](const Screen& s) { return s.plate; });
            ASSERT_NE(greeting, screens.end()) << "no screen showed the name plate";
            ASSERT_FALSE(greeting->pixels.empty());
            EXPECT_EQ(greeting->lv, lv);
            EXPECT_GT(DarkShare(*greeting, {192, 10, 344, 28}), 0.6)
                << greeting->name << ": no banner at the top left";
            const std::optional<Rect> plate = BoxOfColour(*greeting, {400, 0, 480, 200}, kPlateWood);
            ASSERT_TRUE(plate.has_value()) << greeting->name << ": the plate is not drawn";
            int letters = 0;
            for (const Glyph& g : greeting->glyphs) {
                if (g.bounds.x != 520.0f || g.bounds.y != 72.0f) continue; // the name window's
                const std::vector<std::pair<int, int>> ink = InkIn(*greeting, g.box);
                letters += ink.empty() ? 0 : 1;
                int outside = 0;
                for (const auto& [x, y] : ink)
                    outside += x < plate->x || y < plate->y || x >= plate->x + plate->width ||
                                       y >= plate->y + plate->height
                                   ? 1
                                   : 0;
                EXPECT_EQ(outside, 0)
                    << greeting->name << ": of the name's letter in " << Describe(g.box) << ", " << outside
                    << " of " << ink.size() << " pixels lie outside the plate " << Describe(*plate);
            }
            EXPECT_EQ(letters, 5) << greeting->name << ": the name (\"Eurus\") is not drawn whole";
        }
}

// Another player's village: while its menu waits, the money window stands open in its own slot at
// the screen's top left, and the visitor's cash is written inside it, apart from the message
// window.
TEST_P(VillageRender, AnotherPlayersVillageShowsTheVisitorsMoneyInTheMoneyWindow) {
    const std::vector<Screen> screens = Visit(1, 1);
    const auto menu = std::find_if(screens.begin(), screens.end(), [](const Screen& s) { return s.menu; });
    ASSERT_NE(menu, screens.end()) << "the menu did not wait";
    ASSERT_TRUE(menu->money.has_value()) << menu->name << ": no money window stands open";
    EXPECT_EQ(Describe(*menu->money), Describe({184, 48, 360, 96})) << menu->name;
    std::string text;
    for (const Glyph& g : menu->glyphs)
        if (g.bounds.x == menu->money->x && g.bounds.y == menu->money->y && !InkIn(*menu, g.box).empty())
            text += g.text;
    EXPECT_NE(text.find("1,200"), std::string::npos)
        << menu->name << ": the money window shows \"" << text << "\"";
}

// Another player's village: a person who chooses the raid hears the speaker's first words in the
// message window, open over the village, before the question whether to go on (answered No here).
TEST_P(VillageRender, TheRaidsFirstWordsStandInTheOpenMessageWindow) {
    const std::vector<Screen> screens = Visit(1, 1, GameWork::Est::IllustClassic, {kDecide});
    const auto menu = std::find_if(screens.begin(), screens.end(), [](const Screen& s) { return s.menu; });
    ASSERT_NE(menu, screens.end()) << "the menu did not wait";
    ASSERT_NE(menu + 1, screens.end()) << "the raid said nothing";
    const Screen& words = *(menu + 1);
    EXPECT_FALSE(words.menu) << words.name;
    EXPECT_TRUE(words.message) << words.name << ": the message window is closed";
    int letters = 0;
    for (const Glyph& g : words.glyphs)
        letters += g.owner == "message window" && !InkIn(words, g.box).empty() ? 1 : 0;
    EXPECT_GE(letters, 10) << words.name << ": the words are not seen";
}

// Another player's village: a person who picks the item choice sees the list of the items carried in
// its open window over the village, heading and every name inside the window's frame and seen (none
// of it under another window), until the person cancels it.
TEST_P(VillageRender, TheItemListStandsOpenAndWholeOverTheVillage) {
    constexpr std::uint32_t kRight = 0x8;
    const std::vector<unsigned> items{19, 56, 55};
    const std::vector<Screen> screens = Visit(1, 1, GameWork::Est::IllustClassic, {kRight, kDecide}, items);
    const auto list = std::find_if(screens.begin(), screens.end(), [](const Screen& s) { return s.list; });
    ASSERT_NE(list, screens.end()) << "the item list did not wait";
    ASSERT_TRUE(list->listWindow.has_value()) << list->name << ": the list's window does not stand open";
    const Rect w = *list->listWindow;
    EXPECT_GE(w.width, 24.0f * 23) << list->name << ": the list window " << Describe(w);
    EXPECT_GE(w.height, 24.0f * 12) << list->name << ": the list window " << Describe(w);
    EXPECT_TRUE(w.x >= 0 && w.y >= 0 && w.x + w.width <= float(list->size.width) &&
                w.y + w.height <= float(list->size.height))
        << list->name << ": the list window " << Describe(w) << " is not on the screen";
    std::string drawn;
    int seen = 0, unseen = 0;
    for (const Glyph& g : list->glyphs) {
        if (g.bounds.x != w.x || g.bounds.y != w.y) continue;
        EXPECT_TRUE(g.box.x >= w.x && g.box.y >= w.y && g.box.x + g.box.width <= w.x + w.width &&
                    g.box.y + g.box.height <= w.y + w.height)
            << list->name << ": \"" << g.text << "\" drawn at " << Describe(g.box) << " outside "
            << Describe(w);
        (InkIn(*list, g.box).empty() ? unseen : seen) += 1;
        if (drawn.find(g.text) == std::string::npos) drawn += g.text + "|";
    }
    EXPECT_EQ(unseen, 0) << list->name << ": of the list's letters " << unseen << " are not seen";
    // Two names to a row, each on its icon's row: the first row's icons stand 72 px below the
    // window's top, the rows 48 px apart.
    const GameWork::Goods& goods = GameWork::Goods::GetInstance();
    for (std::size_t k = 0; k < items.size(); ++k) {
        const std::string name = goods.GetGoodsName(GameWork::kGoodsItem, int(items[k]));
        EXPECT_NE(drawn.find(name), std::string::npos)
            << list->name << ": \"" << name << "\" is not in the list (" << drawn << ")";
        const float row = w.y + 72.0f + 48.0f * float(k / 2);
        for (const Glyph& g : list->glyphs)
            if (g.bounds.x == w.x && g.bounds.y == w.y && g.text == name) {
                EXPECT_NEAR(g.box.y, row, 12.0f)
                    << list->name << ": \"" << name << "\" stands off its icon's row";
            }
    }
    EXPECT_GE(seen, 12) << list->name << ": the list shows " << drawn;
}

MASU_IN_EACH_LANGUAGE(VillageRender);

} // namespace VillageRenderTestLocal

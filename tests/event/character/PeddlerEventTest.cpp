// The peddler's visit through the real game loop: the form of the visit and its draws, the
// flea market's eight goods, the special offer with the computer's answer and the grifter's
// swindle, the computer's menu choice, and the panels and the cursor with their timings.
#include "event/character/PeddlerFixture.h"

#include "event/base/EventFactoryTable.h"
#include "event/character/Event_33.h"
#include "event/character/Event_33CoSelCsr.h"
#include "event/character/Event_33CoSetPanel.h"
#include "event/character/PeddlerRules.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/text/CStringBase.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/mode/GameMain.h"
#include "game/mode/LeaveGame.h"
#include "gamework/rules/ItemTable.h"
#include "gamework/rules/MagicTable.h"
#include "graphics_core/2d/UIPad.h"
#include "screen/QXDraw.h"
#include "support/BoardScene.h"
#include "support/ChangedFiles.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace PeddlerEventTestLocal {

using TestSupport::BoardRecord;
using Draws = std::vector<std::uint32_t>;

constexpr int kEvent = 25;
constexpr int kBackground = 1;
constexpr int kKeyboard = 4;
constexpr std::uint32_t kDecide = 0x10, kCancel = 0x20, kLeft = 0x4, kRight = 0x8;
constexpr int kBudget = 12000;

std::string Text(TextID id) {
    return String::CStringBase::Arg(id, std::string()).value;
}

// The peddler's own lines (and the grifter's) in the order shown, with their arguments.
struct Line {
    std::int32_t id;
    std::vector<std::string> args;
    bool operator==(const Line&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Line& line) {
    out << line.id;
    for (const std::string& arg : line.args)
        out << " [" << arg << ']';
    return out;
}

std::vector<Line> Lines(const TestSupport::MessageRecorder& messages) {
    std::vector<Line> lines;
    for (const Game::ShownMessage& m : messages.messages) {
        if (m.textId < 2041 || m.textId > 2083) continue;
        Line line{m.textId, {}};
        for (const auto& arg : m.args)
            line.args.push_back(arg.value);
        lines.push_back(line);
    }
    return lines;
}

// The first state {v, counter} of a fixed series whose next draws satisfy wanted.
CRandom::State StateWhere(const std::function<bool(const Draws&)>& wanted, int n = 12) {
    for (std::int32_t counter = 1; counter < 64; ++counter)
        for (std::int32_t v = 1; v < 40000; ++v) {
            const CRandom::State state{v, counter};
            if (wanted(TestSupport::DrawsFrom(state, n))) return state;
        }
    ADD_FAILURE() << "no such state";
    return {};
}

// The flea market's goods from draws as the event takes them (eight different ids), and the
// number of draws used.
std::pair<std::vector<int>, std::size_t> FleaGoodsFrom(const Draws& d) {
    std::vector<int> goods;
    std::size_t used = 0;
    while (goods.size() < 8 && used < d.size()) {
        const int id = Event::FleaGoodsForDraw(d[used++] & 255u);
        if (std::find(goods.begin(), goods.end(), id) == goods.end()) goods.push_back(id);
    }
    return {goods, used};
}

// Player 0 meets the peddler: a computer (or a human on the keyboard), with money, on a day of
// the week, allied or not, among four players.
struct Meeting {
    bool human = false;
    int day = 2;
    int money = 0;
    bool allied = false;
};

BoardRecord BoardFor(const Meeting& m) {
    BoardRecord board;
    if (m.human)
        board.Human(kKeyboard);
    else
        board.Computer();
    for (int i = 1; i < 4; ++i)
        board.Computer();
    board.Calendar(3, m.day).CurrentPlayer(0).Seed(11);
    board.Player(0).money = m.money;
    return board;
}

struct Outcome {
    std::shared_ptr<Event::Event_33> event;
    std::vector<Line> lines;
    int draws = 0;
    int frames = 0;
};

// TravellerEvents::RunEvent, handed over by the test body.
using Runner = std::function<int(const BoardRecord&, const std::shared_ptr<Event::EventBehaviour>&,
                                 const std::function<void()>&, const std::function<void()>&, int)>;
#define PEDDLER_RUNNER [this](auto&&... a) { return RunEvent(std::forward<decltype(a)>(a)...); }

// The scene from the factory; state is the generator's state once the record is in place, extra
// changes the record, input gives a human's held buttons by frame and perFrame watches the scene.
Outcome Meet(const Runner& run, const Meeting& m, const CRandom::State& state,
             const std::function<void()>& extra = {},
             const std::function<std::uint32_t(int frame)>& input = {},
             const std::function<void(Event::Event_33&)>& perFrame = {}) {
    Outcome out;
    out.event = std::dynamic_pointer_cast<Event::Event_33>(Event::CreateEvent(kEvent, kBackground, 0));
    EXPECT_NE(out.event, nullptr) << "entry 25 makes the peddler";
    if (!out.event) return out;
    TestSupport::MessageRecorder messages;
    int frame = 0;
    if (input)
        GameHarness::beforeFrame = [&] {
            Gamepad::Words& words = GamepadInstance().Slot(kKeyboard);
            const std::uint32_t now = input(frame);
            words.trigger = now & ~words.hold;
            words.hold = words.repeat = now;
        };
    std::int32_t counter = 0;
    out.frames = run(
        BoardFor(m), out.event,
        [&] {
            GameWork::GetPlayerParam(0).union_p = m.allied ? 1 : -1;
            Game::SelectActingPad();
            if (extra) extra();
            CRandom::GetInstance()->SetState(state);
            counter = state.counter;
        },
        [&] {
            ++frame;
            if (perFrame) perFrame(*out.event);
        },
        kBudget);
    GameHarness::beforeFrame = nullptr;
    out.lines = Lines(messages);
    out.draws = TestSupport::Random().counter - counter;
    return out;
}

} // namespace PeddlerEventTestLocal

using namespace PeddlerEventTestLocal;

// Not Sunday, or Sunday for an allied player: one draw; divisible by 3 gives the special offer,
// else the ordinary visit with its menu (which a computer with nothing to buy or sell leaves on a
// draw divisible by 4).
TEST_F(PeddlerEvent, PeddlerFormOfAVisitIsOneDrawOutsideTheFleaMarket) {
    struct Case {
        const char* name;
        Meeting meeting;
    };
    const std::vector<Case> cases{
        {"a weekday", {false, 2, 0, false}},
        {"Sunday for an allied player", {false, 6, 0, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ordinary visit, then Leave.
        const CRandom::State visit =
            StateWhere([](const Draws& d) { return d[0] % 3 != 0 && d[1] % 4 == 0; });
        const Outcome out = Meet(PEDDLER_RUNNER, c.meeting, visit);
        ASSERT_NE(out.event, nullptr);
        EXPECT_TRUE(out.event->MenuOpen());
        EXPECT_EQ(out.event->Sunday(), 0);
        EXPECT_EQ(out.event->MainChoice(), 3);
        EXPECT_EQ(out.draws, 2);
        EXPECT_EQ(out.lines, (std::vector<Line>{{2079, {}}, {2055, {}}}));
        EXPECT_EQ(out.event->FollowUp(), Event::kNoFollowUp);
        LeaveBoard();
    }
}

TEST_F(PeddlerEvent, PeddlerFleaMarketGoodsAreEightDifferentTreasuresInDrawingOrder) {
    EXPECT_EQ(Event::FleaGoodsForDraw(0), 0);
    EXPECT_EQ(Event::FleaGoodsForDraw(3), 0);
    EXPECT_EQ(Event::FleaGoodsForDraw(4), 1);
    EXPECT_EQ(Event::FleaGoodsForDraw(249), 81);
    EXPECT_EQ(Event::FleaGoodsForDraw(250), 86);
    EXPECT_EQ(Event::FleaGoodsForDraw(255), 86);

    struct Case {
        const char* name;
        std::function<bool(std::size_t used)> draws;
    };
    const std::vector<Case> cases{
        {"eight different at once", [](std::size_t used) { return used == 8; }},
        {"repeated ids drawn again", [](std::size_t used) { return used >= 10; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Then the computer, with nothing to buy or sell, leaves on a draw divisible by 4.
        const CRandom::State state = StateWhere(
            [&](const Draws& d) {
                const auto [goods, used] = FleaGoodsFrom(d);
                return goods.size() == 8 && c.draws(used) && d[used] % 4 == 0;
            },
            24);
        const auto [goods, used] = FleaGoodsFrom(TestSupport::DrawsFrom(state, 24));
        const Outcome out = Meet(PEDDLER_RUNNER, Meeting{false, 6, 0, false}, state);
        ASSERT_NE(out.event, nullptr);
        const std::vector<int> shown(out.event->FleaGoods().begin(), out.event->FleaGoods().end());
        EXPECT_EQ(shown, goods);
        EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), 8u);
        EXPECT_EQ(out.event->GoodsCount(), 8);
        EXPECT_EQ(out.event->Sunday(), 1);
        EXPECT_EQ(out.event->MarketMode(), 1);
        EXPECT_EQ(out.draws, int(used) + 1);
        EXPECT_EQ(out.lines, (std::vector<Line>{{2079, {}}, {2057, {}}}));
        LeaveBoard();
    }
}

// The special offer: one draw for the form, one for the kind, one for the goods; a computer takes
// it when it has room, does not hold it and can pay; a paid offer draws once more for the grifter.
TEST_F(PeddlerEvent, PeddlerSpecialOfferSellsAtTheTablePriceOrIsTurnedDown) {
    enum Kind { kItem, kMagic };
    struct Case {
        const char* name;
        bool human;
        Kind kind;
        int index;       // in the rare list
        int moneyMargin; // money = price + margin
        bool holdsIt;
        std::vector<TextID> answer; // the lines after the price
        bool bought;
    };
    const std::vector<Case> cases{
        {"a computer buys an item", false, kItem, 3, 0, false, {2049}, true},
        {"a computer buys a field magic", false, kMagic, 8, 500, false, {2049}, true},
        {"a computer holding it says no", false, kItem, 5, 1000, true, {2060}, false},
        {"a computer short of money says no", false, kMagic, 0, -1, false, {2060}, false},
        {"a human short of money says yes and is sent off", true, kItem, 7, -1, false, {2061}, false},
        {"a human buys", true, kMagic, 4, 0, false, {2049}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = c.kind == kItem ? Event::kPeddlerRareItems[std::size_t(c.index)]
                                       : Event::kPeddlerRareMagic[std::size_t(c.index)];
        const int price = c.kind == kItem ? GameWork::ItemTable[std::size_t(id)].price
                                          : GameWork::MagicTable[std::size_t(id)].price;
        const TextID name = c.kind == kItem ? GameWork::ItemTable[std::size_t(id)].name
                                            : GameWork::MagicTable[std::size_t(id)].name;
        const std::size_t listSize = c.kind == kItem ? 8 : 9;
        const CRandom::State state = StateWhere([&](const Draws& d) {
            return d[0] % 3 == 0 && d[1] % 2 == (c.kind == kItem ? 1u : 0u) &&
                   d[2] % listSize == std::uint32_t(c.index) && d[3] % 3 != 0;
        });
        const int money = price + c.moneyMargin;
        const Outcome out = Meet(
            PEDDLER_RUNNER, Meeting{c.human, 2, money, false}, state,
            [&] {
                for (int p = 0; p < 4; ++p) {
                    GameWork::GetPlayerParam(p).cheatTo = -1;
                    GameWork::GetPlayerParam(p).cheatG = 0;
                }
                GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
                player.item.fill(0);
                player.magic.fill(0);
                player.n_item = player.n_magic = 0;
                player.m_item = player.m_magic = 8;
                if (c.holdsIt) {
                    (c.kind == kItem ? player.item : player.magic)[0] = unsigned(id);
                    (c.kind == kItem ? player.n_item : player.n_magic) = 1;
                }
            },
            c.human ? std::function<std::uint32_t(int)>([](int frame) { return frame % 2 ? kDecide : 0u; })
                    : std::function<std::uint32_t(int)>());
        ASSERT_NE(out.event, nullptr);
        const GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
        EXPECT_FALSE(out.event->MenuOpen());
        EXPECT_EQ(out.event->OfferId(), id);
        EXPECT_EQ(out.event->Price(), price);
        EXPECT_EQ(out.event->MarketMode(), c.kind == kItem ? 0 : 2);
        EXPECT_EQ(out.draws, c.bought ? 4 : 3);
        EXPECT_EQ(player.p.money, c.bought ? money - price : money);
        const auto& pocket = c.kind == kItem ? player.item : player.magic;
        EXPECT_EQ(std::count(pocket.begin(), pocket.end(), unsigned(id)), c.bought || c.holdsIt ? 1 : 0);
        std::vector<Line> lines{{2079, {}},
                                {2056, {}},
                                {c.kind == kItem ? 2070 : 2071, {Text(name)}},
                                {2064, {std::to_string(price)}}};
        for (TextID t : c.answer)
            lines.push_back(t == 2049 ? Line{t, {std::to_string(price), Text(name)}} : Line{t, {}});
        EXPECT_EQ(out.lines, lines);
        EXPECT_FALSE(out.event->GrifterShown());
        LeaveBoard();
    }
}

// A grifter hired against the buyer takes the money on a draw divisible by 3: the first hirer
// (in player order) whose job is still open is paid, the buyer's grudge grows by 10 and he gets
// nothing. Otherwise, and with no hirer at all, the draw is still made and the sale is honest.
TEST_F(PeddlerEvent, PeddlerSwindlePaysTheFirstOpenHirerOnADrawDivisibleByThree) {
    struct Case {
        const char* name;
        bool hirers;
        bool divisible;
        bool swindled;
    };
    const std::vector<Case> cases{
        {"hirers and a draw divisible by 3", true, true, true},
        {"hirers and another draw", true, false, false},
        {"no hirer and a draw divisible by 3", false, true, false},
    };
    const int index = 2;
    const int id = Event::kPeddlerRareItems[index];
    const int price = GameWork::ItemTable[std::size_t(id)].price;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CRandom::State state = StateWhere([&](const Draws& d) {
            return d[0] % 3 == 0 && d[1] % 2 == 1 && d[2] % 8 == index && (d[3] % 3 == 0) == c.divisible;
        });
        std::set<std::uint32_t> grifterSheets;
        auto watch = [&](Event::Event_33& e) {
            if (e.GetGrifter() == 0) return;
            if (auto* figure =
                    dynamic_cast<QXFramework::S2DObject*>(e.GetObject(Event::Event_33::kMerchant).get()))
                if (figure->GetVisible() != 0)
                    grifterSheets.insert(figure->GetSpriteIndex(e.shared_from_this()));
        };
        const Outcome out = Meet(
            PEDDLER_RUNNER, Meeting{false, 2, price + 100, false}, state,
            [&] {
                for (int p = 0; p < 4; ++p) {
                    GameWork::GetPlayerParam(p).cheatTo = -1;
                    GameWork::GetPlayerParam(p).cheatG = 0;
                }
                GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
                player.item.fill(0);
                player.n_item = 0;
                player.m_item = 8;
                player.grudge = 5;
                if (c.hirers) {
                    // Player 1's job is done already; players 2 and 3 wait for theirs.
                    GameWork::GetPlayerParam(1).cheatTo = 0;
                    GameWork::GetPlayerParam(1).cheatG = 777;
                    GameWork::GetPlayerParam(2).cheatTo = 0;
                    GameWork::GetPlayerParam(3).cheatTo = 0;
                }
            },
            {}, watch);
        ASSERT_NE(out.event, nullptr);
        const GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
        EXPECT_EQ(out.draws, 4);
        EXPECT_EQ(player.p.money, 100);
        EXPECT_EQ(std::count(player.item.begin(), player.item.end(), unsigned(id)), c.swindled ? 0 : 1);
        EXPECT_EQ(player.grudge, c.swindled ? 15u : 5u);
        EXPECT_EQ(GameWork::GetPlayerParam(1).cheatG, c.hirers ? 777 : 0);
        EXPECT_EQ(GameWork::GetPlayerParam(2).cheatG, c.swindled ? price : 0);
        EXPECT_EQ(GameWork::GetPlayerParam(3).cheatG, 0);
        EXPECT_EQ(out.event->GrifterShown(), c.swindled);
        // The grifter is drawn from the sheet the peddler loaded with his own; nothing more is loaded.
        EXPECT_EQ(grifterSheets, c.swindled ? std::set<std::uint32_t>{3} : std::set<std::uint32_t>{});
        EXPECT_EQ(out.event->SpriteAnimeCount(), 6u);
        const Line last = out.lines.empty() ? Line{} : out.lines.back();
        if (c.swindled) {
            ASSERT_GE(out.lines.size(), 2u);
            EXPECT_EQ(out.lines[out.lines.size() - 2].id, 2083);
            EXPECT_EQ(last.id, 2047);
        } else {
            EXPECT_EQ(last,
                      (Line{2049, {std::to_string(price), Text(GameWork::ItemTable[std::size_t(id)].name)}}));
        }
        LeaveBoard();
    }
}

// The computer's target in the main menu: with nothing to sell or buy, one draw gives Leave when
// divisible by 4, else Rob; the cursor walks there and decides. Robbing shows the fighting pose.
TEST_F(PeddlerEvent, PeddlerComputerRobsOrLeavesOnOneDraw) {
    for (const bool leaves : {true, false}) {
        SCOPED_TRACE(leaves ? "leaves" : "robs");
        const CRandom::State state = StateWhere([&](const Draws& d) {
            return d[0] % 3 != 0 && (d[1] % 4 == 0) == leaves && d[2] % 4 == 0 && d[3] % 4 == 0;
        });
        int target = -100;
        bool overlayInFightPose = false, overlayOtherwise = false;
        std::set<int> fightSequences;
        const Outcome out =
            Meet(PEDDLER_RUNNER, Meeting{false, 2, 0, false}, state, {}, {}, [&](Event::Event_33& e) {
                auto cursor = e.GetObject(Event::Event_33::kCursor);
                if (target == -100 && cursor && cursor->GetVisible() != 0) target = Game::CpuAnswerNo;
                if (auto overlay = e.GetObject(Event::Event_33::kOverlay))
                    (e.CurrentPose() == 3 ? overlayInFightPose : overlayOtherwise) |=
                        overlay->GetVisible() != 0;
                if (auto* merchant =
                        dynamic_cast<QXFramework::S2DObject*>(e.GetObject(Event::Event_33::kMerchant).get()))
                    if (e.CurrentPose() == 3) fightSequences.insert(merchant->GetSequence());
            });
        ASSERT_NE(out.event, nullptr);
        EXPECT_EQ(target, leaves ? 3 : 2);
        ASSERT_GE(out.lines.size(), 2u);
        if (leaves) {
            EXPECT_EQ(out.draws, 2);
            EXPECT_EQ(out.lines, (std::vector<Line>{{2079, {}}, {2055, {}}}));
        } else {
            EXPECT_EQ(out.lines[2], (Line{2080, {}}));
            EXPECT_TRUE(overlayInFightPose);
            // His fighting pose: the still sequence 9 (talking 7), nothing of the other poses.
            EXPECT_TRUE(fightSequences.count(9)) << "still";
            for (int sequence : fightSequences)
                EXPECT_TRUE(sequence == 7 || sequence == 9) << sequence;
        }
        EXPECT_FALSE(overlayOtherwise);
        LeaveBoard();
    }
}

// The cursor over the main row: Buy, Sell and Rob at -120, -60 and 0, nothing at 60 and Leave at
// 120. A computer walks 6 units a frame with five grey copies trailing, rests a frame on each
// stop, and decides 16 frames after it has reached its target.
TEST_F(PeddlerEvent, PeddlerComputerCursorWalksToLeaveWithItsTrail) {
    const CRandom::State state = StateWhere([](const Draws& d) { return d[0] % 3 != 0 && d[1] % 4 == 0; });
    std::vector<int> trace;
    std::map<int, std::pair<int, int>> panels; // object: x, sequence
    std::vector<std::pair<int, std::uint32_t>> copies;
    const Outcome out =
        Meet(PEDDLER_RUNNER, Meeting{false, 2, 0, false}, state, {}, {}, [&](Event::Event_33& e) {
            auto* cursor = dynamic_cast<QXFramework::S2DObject*>(e.GetObject(Event::Event_33::kCursor).get());
            if (!cursor || cursor->GetVisible() == 0) return;
            if (trace.empty())
                for (int id = Event::Event_33::kFirstPanel; id < Event::Event_33::kFirstPanel + 5; ++id)
                    if (auto* panel = dynamic_cast<QXFramework::S2DObject*>(e.GetObject(id).get()))
                        panels[id] = {panel->GetX(), panel->GetSequence()};
            trace.push_back(cursor->GetX());
            if (cursor->GetX() == -90 && copies.empty())
                for (int id = Event::Event_33::kFirstTrail; id < Event::Event_33::kFirstTrail + 5; ++id)
                    if (auto* copy = dynamic_cast<QXFramework::S2DObject*>(e.GetObject(id).get()))
                        copies.push_back({copy->GetX(), copy->GetColor()});
        });
    ASSERT_NE(out.event, nullptr);
    EXPECT_EQ(panels, (std::map<int, std::pair<int, int>>{
                          {242, {-120, 1}}, {243, {-60, 2}}, {244, {0, 3}}, {246, {120, 4}}}));
    std::vector<int> expected;
    for (int x = -114; x <= -60; x += 6)
        expected.push_back(x);
    expected.push_back(-60); // the copies join it
    for (int x = -54; x <= 0; x += 6)
        expected.push_back(x);
    expected.push_back(0);
    for (int x = 6; x <= 120; x += 6)
        expected.push_back(x);
    // Arrived, then on its target for 16 frames before the decision hides it.
    for (int i = 0; i < 1 + 16; ++i)
        expected.push_back(120);
    EXPECT_EQ(trace, expected);
    std::vector<std::pair<int, std::uint32_t>> trail;
    for (int k = 1; k <= 5; ++k) {
        const std::uint32_t grey = std::uint32_t(128 - 10 * k);
        trail.push_back({-90 - 6 * k, PackColor(grey, grey, grey, 255)});
    }
    EXPECT_EQ(copies, trail);
    EXPECT_EQ(out.event->MainChoice(), 3);
}

// A human holding left and right together stays put (left, then right back); a cancel puts the
// cursor on Leave and shows the menu again, where deciding ends the visit. A human's target costs
// no draw.
TEST_F(PeddlerEvent, PeddlerHumanCancelMovesTheCursorToLeaveAndOnlyLeaveEnds) {
    const CRandom::State state = StateWhere([](const Draws& d) { return d[0] % 3 != 0; });
    bool menuOpen = false;
    int menuFrames = -1;
    std::set<int> heldBoth;
    std::vector<int> starts;
    bool wasShown = false;
    const Outcome out = Meet(
        PEDDLER_RUNNER, Meeting{true, 2, 0, false}, state, {},
        [&](int frame) -> std::uint32_t {
            if (!menuOpen) return frame % 2 ? kDecide : 0u; // through the greeting
            if (menuFrames < 0) return 0;
            if (menuFrames == 0) return kRight;
            if (menuFrames < 15) return 0;
            if (menuFrames < 45) return kLeft | kRight;
            if (menuFrames < 47) return 0;
            if (menuFrames == 47) return kCancel;
            if (menuFrames < 56) return 0;
            return menuFrames % 2 ? kDecide : 0u;
        },
        [&](Event::Event_33& e) {
            menuOpen = e.MenuOpen();
            auto* cursor = dynamic_cast<QXFramework::S2DObject*>(e.GetObject(Event::Event_33::kCursor).get());
            const bool shown = cursor && cursor->GetVisible() != 0;
            if (shown && !wasShown) starts.push_back(cursor->GetX());
            wasShown = shown;
            if (menuFrames >= 0) ++menuFrames;
            if (shown && menuFrames < 0) menuFrames = 0;
            if (shown && menuFrames >= 16 && menuFrames <= 46) heldBoth.insert(cursor->GetX());
        });
    ASSERT_NE(out.event, nullptr);
    EXPECT_EQ(heldBoth, (std::set<int>{-60}));
    EXPECT_EQ(starts, (std::vector<int>{-120, 120}));
    EXPECT_EQ(out.event->MainChoice(), 3);
    EXPECT_EQ(out.draws, 1);
}

// The special offer waits for the goods held up (sequence 10) to end; with the merchant's sheet
// missing there is nothing to wait for: the file is named and the offer goes on to its end.
TEST_F(PeddlerEvent, PeddlerWithoutHisSheetSaysWhichAndTheOfferStillEnds) {
    const std::string folder = "/GameData/app/Event/EV/EV33PI/";
    TestSupport::ChangedFiles changed({folder + "N_O_01A.spranm", folder + "en/N_O_01A.spranm"}, {});
    const CRandom::State state = StateWhere([](const Draws& d) { return d[0] % 3 == 0; });
    testing::internal::CaptureStderr();
    const Outcome out = Meet(PEDDLER_RUNNER, Meeting{false, 2, 0, false}, state);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(out.event, nullptr);
    EXPECT_NE(log.find("EV33PI/en/N_O_01A.spranm"), std::string::npos) << log;
    EXPECT_EQ(log.find("EV33PI/N_O_01A.spranm"), std::string::npos) << "only the language's sheet is read\n"
                                                                    << log;
    ASSERT_FALSE(out.lines.empty());
    EXPECT_EQ(out.lines.back().id, 2060);
    EXPECT_LT(out.frames, kBudget);
}

// The panels and the cursor on their own, on a peddler in Main whose script does not run: push a
// piece on his stack and run the game loop until it is empty; perFrame after each frame.
int RunPiece(const std::shared_ptr<Event::Event_33>& e, const std::function<void()>& push,
             const std::function<void()>& perFrame) {
    push();
    int frames = 0;
    while (!e->GetCoroutines().Empty() && frames < 600) {
        GameHarness::Frame();
        ++frames;
        perFrame();
    }
    return frames;
}

// A peddler from the factory in the board's Main, with the input flag held.
std::shared_ptr<Event::Event_33> PeddlerInMain() {
    auto e = std::dynamic_pointer_cast<Event::Event_33>(Event::CreateEvent(kEvent, kBackground, 0));
    if (!e) return e;
    Game::GameMain::Current()->GetMain().AddBehaviour(e);
    e->HoldInputFlag();
    return e;
}

int PanelX(const Event::Event_33& e, int k) {
    auto* panel = dynamic_cast<QXFramework::S2DObject*>(e.GetObject(Event::Event_33::kFirstPanel + k).get());
    return panel ? panel->GetX() : -1000;
}

// The row change from the main row to the sell row: the row slides together onto the left slot
// (Sell from -60 takes 5 frames) and the sell panels slide out 12 units a frame: Items to -60 in 5,
// Magic to 0 in 10, Equipment to 60 in 15 frames, and on the flea market Treasures to 120 in 20.
TEST_F(PeddlerEvent, PeddlerPanelRowChangeSlidesTogetherAndOut) {
    for (const int treasures : {0, 7}) {
        SCOPED_TRACE(treasures);
        UseRecord(BoardFor(Meeting{}));
        ASSERT_NE(Enter(TestSupport::BoardScene::Idle()), nullptr);
        auto e = PeddlerInMain();
        ASSERT_NE(e, nullptr);
        // His six sheets: merchant, cursor, poster and hands, grifter, panels, labels.
        ASSERT_EQ(e->SpriteAnimeCount(), 6u);
        for (const auto& sheet : e->GetSpriteAnimes())
            EXPECT_NE(sheet, nullptr);
        RunPiece(
            e, [&] { e->setPanel(-1, 1, 2, 3, 0, 4, e); }, [] {});
        EXPECT_EQ(PanelX(*e, 0), -120);
        EXPECT_EQ(PanelX(*e, 1), -60);
        EXPECT_EQ(PanelX(*e, 2), 0);
        EXPECT_EQ(e->GetObject(Event::Event_33::kFirstPanel + 3), nullptr);
        EXPECT_EQ(PanelX(*e, 4), 120);

        std::vector<std::array<int, 5>> frames;
        const int ran = RunPiece(
            e, [&] { e->setPanel(1, 2, 5, 6, 8, std::int16_t(treasures), e); },
            [&] {
                frames.push_back({PanelX(*e, 0), PanelX(*e, 1), PanelX(*e, 2), PanelX(*e, 3), PanelX(*e, 4)});
            });
        // Collapse: Sell reaches -120 after 5 moves.
        ASSERT_GE(frames.size(), 6u);
        EXPECT_EQ(frames[4][1], -120);
        EXPECT_EQ(frames[3][1], -108);
        // Slide out from the frame after: each panel at its slot after 5, 10, 15 (and 20) moves.
        auto at = [&](std::size_t move) { return frames.at(5 + move - 1); };
        EXPECT_EQ(at(5)[1], -60);
        EXPECT_EQ(at(10)[2], 0);
        EXPECT_EQ(at(14)[3], 48);
        EXPECT_EQ(at(15)[3], 60);
        EXPECT_EQ(at(15)[0], -120);
        if (treasures) {
            EXPECT_EQ(at(19)[4], 108);
            EXPECT_EQ(at(20)[4], 120);
            EXPECT_EQ(e->GetObject(Event::Event_33::kFirstPanel + 4)->GetVisible(), 1);
        } else {
            EXPECT_EQ(e->GetObject(Event::Event_33::kFirstPanel + 4)->GetVisible(), 0);
        }
        EXPECT_EQ(ran, 5 + (treasures ? 20 : 15) + 1);
        // Sell stays in front, its word on sheet 5; the sell row's pictures come from sheet 5.
        for (int k = 0; k < 4; ++k) {
            auto* label =
                dynamic_cast<QXFramework::S2DObject*>(e->GetObject(Event::Event_33::kFirstLabel + k).get());
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->GetX(), PanelX(*e, k));
            EXPECT_EQ(label->GetSpriteIndex(e), k == 0 ? 5u : 4u);
        }
        Game::GameMain::Current()->GetMain().RemoveBehaviour(e);
        LeaveBoard();
    }
}

// A computer on its target decides 16 frames after the cursor shows, and a target of -1 cancels
// after as many; the stop (or -1) goes to the main or the sell choice.
TEST_F(PeddlerEvent, PeddlerComputerCursorDecidesOrCancelsAfterSixteenFrames) {
    struct Case {
        int target;
        bool sell;
    };
    for (const Case c : {Case{2, false}, Case{-1, false}, Case{1, true}, Case{-1, true}}) {
        SCOPED_TRACE(std::to_string(c.target) + (c.sell ? " sell" : " main"));
        UseRecord(BoardFor(Meeting{}));
        ASSERT_NE(Enter(TestSupport::BoardScene::Idle()), nullptr);
        Game::UpdateCpuInputFlag(0);
        auto e = PeddlerInMain();
        ASSERT_NE(e, nullptr);
        int shown = 0;
        const int cursor = c.target < 0 ? 1 : c.target;
        RunPiece(
            e,
            [&] {
                Game::CpuAnswerNo = c.target;
                e->selCsr(std::int16_t(cursor), 4, -120, -60, 0, 120, e, c.sell);
            },
            [&] {
                auto object = e->GetObject(Event::Event_33::kCursor);
                shown += object && object->GetVisible() != 0 ? 1 : 0;
            });
        EXPECT_EQ(shown, 16);
        EXPECT_EQ(c.sell ? e->SellChoice() : e->MainChoice(), c.target);
        EXPECT_EQ(c.sell ? e->MainChoice() : e->SellChoice(), 0);
        Game::GameMain::Current()->GetMain().RemoveBehaviour(e);
        LeaveBoard();
    }
}

// The looks draw from rand() only: another seed changes neither the record nor the generator.
TEST_F(PeddlerEvent, PeddlerAnotherRandSeedChangesNothingThatCounts) {
    const CRandom::State state = StateWhere([](const Draws& d) {
        return d[0] % 3 != 0 && d[1] % 4 != 0 && d[2] % 4 == 0 && d[3] % 4 == 0 && d[4] % 4 == 0;
    });
    std::vector<std::vector<Line>> lines;
    std::vector<CRandom::State> after;
    std::vector<int> money;
    for (const unsigned seed : {1u, 987654u}) {
        std::srand(seed);
        const Outcome out = Meet(PEDDLER_RUNNER, Meeting{false, 2, 1234, false}, state);
        ASSERT_NE(out.event, nullptr);
        lines.push_back(out.lines);
        after.push_back(TestSupport::Random());
        money.push_back(GameWork::GetPlayerParam(0).p.money);
        LeaveBoard();
    }
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_EQ(after[0].state, after[1].state);
    EXPECT_EQ(after[0].counter, after[1].counter);
    EXPECT_EQ(money[0], money[1]);
}

// The pad-glyph swap as it was when the peddler joined Main comes back when he goes, whatever his
// scene left it at.
TEST_F(PeddlerEvent, PeddlerPutsThePadGlyphSwapBackWhenHeGoes) {
    const CRandom::State state = StateWhere([](const Draws& d) { return d[0] % 3 != 0 && d[1] % 4 == 0; });
    Outcome out = Meet(
        PEDDLER_RUNNER, Meeting{}, state, [] { QX2D::UIPad::SetGlyphSwap(true); }, {},
        [](Event::Event_33&) { QX2D::UIPad::SetGlyphSwap(false); });
    ASSERT_NE(out.event, nullptr);
    EXPECT_FALSE(QX2D::UIPad::GetGlyphSwap());
    out.event.reset();
    EXPECT_TRUE(QX2D::UIPad::GetGlyphSwap());
    QX2D::UIPad::SetGlyphSwap(false);
}

// An enemy fighter on the square has no purse or pocket of a player: the scene ends after its
// opening, with no line and no draw.
TEST_F(PeddlerEvent, PeddlerMeetingAnEnemyEndsAfterTheOpening) {
    const CRandom::State state{12345, 8};
    const Outcome out = Meet(PEDDLER_RUNNER, Meeting{}, state, [] { GameWork::World().currentPlayer = 4; });
    ASSERT_NE(out.event, nullptr);
    EXPECT_EQ(out.event->GetPlayerParam(), nullptr);
    EXPECT_TRUE(out.lines.empty());
    EXPECT_EQ(out.draws, 0);
    EXPECT_EQ(out.event->FollowUp(), Event::kNoFollowUp);
    GameWork::World().currentPlayer = 0;
}

#undef PEDDLER_RUNNER

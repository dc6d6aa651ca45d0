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
#include "game/mode/LeaveGame.h"
#include "gamework/rules/ItemTable.h"
#include "gamework/rules/MagicTable.h"
#include "support/BoardScene.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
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
Outcome Meet(const Runner& run, const Meeting& m, const CRandom::State& state, const std::function<void()>& extra = {},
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
        const CRandom::State visit = StateWhere([](const Draws& d) { return d[0] % 3 != 0 && d[1] % 4 == 0; });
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

#undef PEDDLER_RUNNER

// The card casino through the real square dispatch on the generated main board: the acting player
// 0 stands on a square painted with a casino kind and the turn cycle's dispatch runs for it. The
// casino the factory makes is kept for the checks, every message shown is recorded, and a person's
// hand (pad slot 4) looks at the casino's screen each frame and presses what its plan says: an
// entry of the game menu, a card, a wager row, higher or lower, and yes or no to each question.
#pragma once

#include "game/BoardModeFixture.h"

#include "event/EventWords.h"
#include "event/base/EventFactoryTable.h"
#include "event/casino/CardObject.h"
#include "event/casino/Event_70.h"
#include "foundation/core/Service.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "game/map/BoardMap.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/script/MessageLog.h"
#include "game/square/DispatchWords.h"
#include "game/turn/TurnSteps.h"
#include "random/CRandom.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace CasinoTest {

using Event::Event_70;
namespace Rules = Event::CasinoRules;

constexpr int kColumn = 42, kRow = 63;
constexpr int kFirstCasino = 52, kSecondCasino = 53;

// Records the text ids of the messages shown, with their arguments.
class MessageRecorder : public Game::IMessageLog {
public:
    void Shown(const Game::ShownMessage& message) override {
        ids.push_back(message.textId);
        std::string args;
        for (const auto& a : message.args)
            args += (args.empty() ? "" : ",") + a.value;
        arguments.push_back(args);
    }
    bool WasShown(int id) const { return Count(id) != 0; }
    int Count(int id) const {
        int n = 0;
        for (int i : ids)
            n += i == id;
        return n;
    }
    // The arguments of the last message id shown.
    std::string ArgsOf(int id) const {
        for (std::size_t i = ids.size(); i-- > 0;)
            if (ids[i] == id) return arguments[i];
        return "?";
    }
    std::vector<int> ids;
    std::vector<std::string> arguments;
};

// A person's plan. Each part answers for the screen it is asked about.
struct Plan {
    // The menu key for the entry under the cursor (0x10 decide, 0x20 cancel, 4 left, 8 right).
    std::function<std::uint32_t(int entry, Event_70&)> menu = [](int entry, Event_70& e) {
        return entry == 0 ? 0x10u : 0x4u;
    };
    // The card (place) to pick.
    std::function<int(Event_70&)> card = [](Event_70&) { return 0; };
    // The wager row to decide on; the attempt counts the decisions made in the list so far.
    std::function<int(Event_70&, int attempt)> wager = [](Event_70&, int) { return 0; };
    // 0 higher, 1 lower.
    std::function<int(Event_70&)> hiLo = [](Event_70&) { return 0; };
    // Yes to the question now asked.
    std::function<bool(Event_70&)> playOn = [](Event_70&) { return false; };
    // While this holds, the person presses nothing (and looks at the screen).
    std::function<bool(Event_70&)> hold = [](Event_70&) { return false; };
};

inline bool FaceUp(const Event::CardInfo& card) {
    return card.targetAngleY == 0;
}

// The place of the card holding value in the shuffle row.
inline int PlaceOf(Event_70& e, int value) {
    for (int i = 0; i < 5; ++i)
        if (e.m_card[std::size_t(i)].value == value)
            return int((e.m_card[std::size_t(i)].targetX - 640.0f) / 3.0f + 128.0f) / 64;
    return 0;
}
inline int AngelPlace(Event_70& e) {
    return PlaceOf(e, e.m_betNo == Rules::kLifeRow ? Rules::kTreasureCard : Rules::kAngelCard);
}

// Pairs: the first face-up card whose partner is still face down (the first pick of this try), or -1.
inline int OpenPick(Event_70& e) {
    for (int i = 0; i < 8; ++i) {
        if (!FaceUp(e.m_card[std::size_t(i)])) continue;
        for (int j = 0; j < 8; ++j)
            if (j != i && e.m_card[std::size_t(j)].value == e.m_card[std::size_t(i)].value &&
                !FaceUp(e.m_card[std::size_t(j)]))
                return i;
    }
    return -1;
}
// A face-down card: of value (or not of value when differ).
inline int FaceDown(Event_70& e, int value, bool differ) {
    for (int i = 0; i < 8; ++i) {
        const Event::CardInfo& c = e.m_card[std::size_t(i)];
        if (!FaceUp(c) && ((c.value == value) != differ)) return i;
    }
    return -1;
}
// Pairs: the partner of the face-up card of this try, else the first face-down card.
inline int PairPick(Event_70& e) {
    if (const int open = OpenPick(e); open >= 0) return FaceDown(e, e.m_card[std::size_t(open)].value, false);
    for (int i = 0; i < 8; ++i)
        if (!FaceUp(e.m_card[std::size_t(i)])) return i;
    return 0;
}

inline std::shared_ptr<QXFramework::S2DObject> SpriteOf(Event_70& e, int id) {
    return std::dynamic_pointer_cast<QXFramework::S2DObject>(e.GetObject(id));
}

inline int XOf(const std::shared_ptr<QXFramework::Object>& object) {
    auto* p = dynamic_cast<QXFramework::Position*>(object.get());
    return p ? p->GetX() : -9999;
}
inline int YOf(const std::shared_ptr<QXFramework::Object>& object) {
    auto* p = dynamic_cast<QXFramework::Position*>(object.get());
    return p ? p->GetY() : -9999;
}

// The key the person presses now, from what the casino shows.
class Hand {
public:
    explicit Hand(Plan plan) : m_plan(std::move(plan)) {}

    std::uint32_t Key(Event_70& e) {
        if (m_plan.hold(e)) return 0;
        auto cursor = SpriteOf(e, Event_70::kCursor);
        if (cursor && cursor->GetVisible() != 0 && cursor->GetSequence() == 1) {
            const std::array<int, 4> xs = e.CasinoType() == 0 ? std::array<int, 4>{-60, 60, 9999, 9999}
                                                               : std::array<int, 4>{-120, -52, 16, 120};
            for (int i = 0; i < 4; ++i)
                if (xs[std::size_t(i)] == XOf(cursor)) return m_plan.menu(i, e);
            return 0;
        }
        if (cursor && cursor->GetVisible() != 0 && cursor->GetSequence() == 2) {
            const int count = e.m_game == Rules::kGamePair ? 8 : 5;
            int current = -1;
            for (int i = 0; i < count; ++i)
                if (e.m_card[std::size_t(i)].col == XOf(cursor) && e.m_card[std::size_t(i)].row == YOf(cursor))
                    current = i;
            if (current < 0) return 0;
            const int target = m_plan.card(e);
            return std::uint32_t(Rules::CardCursorCpuKey(e.m_card[std::size_t(current)], e.m_card[std::size_t(target)]));
        }
        if (e.m_betWin == Event_70::kListSlot && QXFramework::Behaviour::IsWindowOpen(Event_70::kListSlot)) {
            const int row = m_plan.wager(e, m_wagerDecisions);
            const int at = Game::GameBehaviour::GetSelCursor(Event_70::kListSlot);
            if (at == row) {
                ++m_wagerDecisions;
                return 0x10;
            }
            return at < row ? 0x2 : 0x1;
        }
        if (e.m_betWin == Event_70::kHintSlot && QXFramework::Behaviour::IsWindowOpen(Event_70::kHintSlot) &&
            e.m_game == Rules::kGameHiOrLow) {
            const int choice = m_plan.hiLo(e);
            const int at = Game::GameBehaviour::GetSelCursor(Event_70::kHintSlot);
            if (at == choice) return 0x10;
            return at < choice ? 0x2 : 0x1;
        }
        return m_plan.playOn(e) ? 0x10 : 0x20;
    }

private:
    Plan m_plan;
    int m_wagerDecisions = 0;
};

} // namespace CasinoTest

class CasinoFixture : public BoardModeTest {
protected:
    using Scope = Game::Maker<Event::EventCreator>::Scope;

    void TearDown() override {
        casino.reset();
        BoardModeTest::TearDown();
        Event::CasinoKind = 0;
    }
    // The casino is let go first, so that it ends with the board mode as it does in the game.
    void LeaveBoard() {
        casino.reset();
        BoardModeTest::LeaveBoard();
    }

    static GameWork::PlayerParam& Player(int p = 0) { return GameWork::GetPlayerParam(p); }

    // One visit of player 0 on a square of kind, with the hand's plan for a person; setUp runs
    // just before the dispatch. every runs after each frame of the visit. False when the visit did
    // not end within budget frames.
    bool Visit(int kind, const std::function<void()>& setUp, CasinoTest::Plan plan = {},
               const std::function<void(Event::Event_70&)>& every = {}, int budget = 12000,
               const std::function<bool()>& stop = {}) {
        casino.reset();
        Scope entry(Event::EventFactoryTable[49], [this, f = Event::EventFactoryTable[49].Get()](int n, int bg, int x) {
            auto made = f(n, bg, x);
            casino = std::dynamic_pointer_cast<Event::Event_70>(made);
            return made;
        });
        Utility::Service<Game::IMessageLog>::Scope messages(log);
        CasinoTest::Hand hand(std::move(plan));
        bool dispatched = false;
        std::vector<TestSupport::BoardScene::Step> steps{
            [](TestSupport::BoardScene& s) { s.ReadMap(0); },
            [&, kind](TestSupport::BoardScene& s) {
                GameWork::PlayerParam& p = Player();
                p.p.map = 0;
                p.p.cx = CasinoTest::kColumn;
                p.p.cy = CasinoTest::kRow;
                p.p.hp = p.p.max_hp = 100;
                p.battle = 0;
                GameWork::World().currentPlayer = 0;
                s.SetMapPosition(CasinoTest::kColumn, CasinoTest::kRow);
                Game::LoadedBoardCells(s.GetMain()).Set(CasinoTest::kColumn, CasinoTest::kRow, std::uint16_t(kind));
                Game::UpdateCpuInputFlag(0);
                Game::SelectActingPad();
                if (setUp) setUp();
                mapBefore = Game::LoadedMapId;
                log.ids.clear();
                dispatched = true;
                s.StartCo(Game::Makers::disMasu(&Player().p, &Player()));
            },
            [this](TestSupport::BoardScene& s) {
                if (afterVisit) afterVisit(s);
            },
            [](TestSupport::BoardScene&) {}};
        int frame = 0;
        GameHarness::beforeFrame = [&] {
            if (eachFrame) eachFrame();
            ++frame;
            Gamepad::Words& words = GamepadInstance().Slot(4);
            words.hold = words.trigger = words.repeat = 0;
            if (!casino || frame % 2 != 0) return;
            if (casino->GetResumePoint() == QXFramework::Behaviour::Co::kFinished) return;
            const std::uint32_t key = hand.Key(*casino);
            words.hold = words.trigger = words.repeat = key;
            if (every) every(*casino);
        };
        auto scene = TestSupport::BoardScene::Steps(std::move(steps));
        if (Enter(scene) == nullptr) return false;
        const bool ended = TestSupport::FrameWatchdog().RunUntil(
            [&] { return scene->Finished() || (stop && stop()); }, budget, "the visit");
        GameHarness::beforeFrame = nullptr;
        frames = frame;
        return ended && dispatched;
    }

    // Whether Main still holds a card object of the visit.
    bool AnyCardRegistered() const {
        if (!casino) return false;
        for (const auto& object : casino->m_cardObject)
            if (object && object->GetMain() != nullptr) return true;
        return false;
    }

    std::shared_ptr<Event::Event_70> casino;
    // Runs first in every frame of a visit (an online test's peer).
    std::function<void()> eachFrame;
    // A step of the board scene after the visit has ended (what it starts is waited for).
    std::function<void(TestSupport::BoardScene&)> afterVisit;
    CasinoTest::MessageRecorder log;
    int mapBefore = -1;
    int frames = 0;
};

// The Examine window and the Data screen in the running board mode: the generated main board is
// loaded, the acting player's turn set-up and command menu run as the turn cycle runs them, and a
// person at the keyboard (pad slot 4) plays a plan: the command menu's rows to choose, the squares
// to move the board cursor to and examine, the rows of the lists and the key of each page. At every
// wait of the views the hand notes what windows 4-10 show (Look), before it presses its key.
#pragma once

#include "game/BoardModeFixture.h"
#include "game/RollsZero.h"

#include "foundation/records/GameState.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/window/CWindowMessage.h"
#include "framework/window/SelectWindow.h"
#include "framework/window/VariousWindow.h"
#include "game/cursor/CoCursorMove.h"
#include "game/cursor/CursorSteps.h"
#include "game/data/CoData.h"
#include "game/inspect/CoInspect.h"
#include "game/map/BoardMap.h"
#include "game/menu/CoPlPlay.h"
#include "game/menu/MenuSteps.h"
#include "game/menu/MenuWork.h"
#include "game/message/CoMessageWait.h"
#include "game/mode/FieldResources.h"
#include "game/mode/GameFlags.h"
#include "game/mode/GameMain.h"
#include "game/rules/Fighters.h"
#include "game/rules/SquareChecks.h"
#include "game/script/CoCommandKeyWait.h"
#include "game/standins/EndsAtFirstStep.h"
#include "game/turn/CoInitTurn.h"
#include "graphics/board/FieldMap.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"
#include "support/ShownCharacters.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace ViewsTest {

constexpr std::uint32_t kUp = 0x1, kDown = 0x2, kLeft = 0x4, kRight = 0x8, kDecide = 0x10, kCancel = 0x20;
// The command menu of a player without goods: Move, Examine, Data, Target, Settings.
constexpr int kMoveRow = 0, kExamineRow = 1, kDataRow = 2;

// One text item of a panel as the person reads it: its arguments, the text types (colours) its
// parts set, its place and its printable characters.
struct ShownText {
    std::vector<std::string> args;
    std::vector<int> colours;
    int x = 0, y = 0;
    std::string chars;
};
struct ShownMark {
    int mark, x, y;
    bool operator==(const ShownMark&) const = default;
};
// A window of the registry: a panel's texts, marks and numbers, or a list's lines and row marks.
struct ShownWindow {
    bool present = false;
    bool open = false;
    bool select = false;
    int width = 0, height = 0;
    std::vector<ShownText> texts;
    std::vector<ShownMark> marks;
    std::vector<std::string> numbers;
    // A list: its item text with its arguments, and per row its marks.
    std::string itemsText;
    std::vector<std::string> itemArgs;
    std::vector<std::vector<ShownMark>> rows;
    int cursor = -1;
};

// The texts whose arguments are exactly args.
inline std::vector<const ShownText*> TextsWith(const ShownWindow& w, const std::vector<std::string>& args) {
    std::vector<const ShownText*> found;
    for (const ShownText& t : w.texts)
        if (t.args == args) found.push_back(&t);
    return found;
}

inline ShownText ReadText(const String::CStringBase& text, float x, float y) {
    ShownText shown;
    auto& base = const_cast<String::CStringBase&>(text);
    for (const auto& arg : base.GetArgs())
        shown.args.push_back(arg.value);
    bool colour = false;
    for (const auto& token : text.GetTokens())
        if (token.kind == String::CStringBase::KColor) {
            shown.colours.push_back(token.value);
            colour = true;
        }
    if (!colour) shown.colours.push_back(text.GetColorNumber());
    shown.x = int(x);
    shown.y = int(y);
    shown.chars = TestSupport::ShownCharacters(&text);
    return shown;
}

inline ShownWindow Look(int slot) {
    ShownWindow w;
    const auto window = QXFramework::Main::GetWindow(slot);
    if (!window) return w;
    w.present = true;
    w.open = QXFramework::Behaviour::IsWindowOpen(slot);
    w.width = int(window->GetWidth());
    w.height = int(window->GetHeight());
    if (auto v = std::dynamic_pointer_cast<QXFramework::VariousWindow>(window)) {
        for (const auto& item : v->GetTexts())
            w.texts.push_back(ReadText(*item.text, item.x, item.y));
        for (const auto& mark : v->GetMarks())
            w.marks.push_back({mark.mark, int(mark.x), int(mark.y)});
        for (const auto& glyphs : v->GetGlyphTexts())
            w.numbers.push_back(TestSupport::ShownCharacters(glyphs.text.get()));
        w.cursor = v->cursorRow;
    } else if (auto s = std::dynamic_pointer_cast<QXFramework::SelectWindow>(window)) {
        w.select = true;
        w.itemsText = s->GetItemsText();
        for (const auto& row : s->GetRows()) {
            std::vector<ShownMark> marks;
            for (const auto& [mark, x, y] : row)
                marks.push_back({mark, x, y});
            w.rows.push_back(marks);
        }
        w.cursor = s->GetChoice() ? s->GetChoice()->GetCursor() : -1;
    } else if (auto m = Window::ToMessageWindow(window)) {
        if (m->GetTextObject()) w.texts.push_back(ReadText(*m->GetTextObject(), 0, 0));
    }
    return w;
}

// What the windows 0-10 showed at one wait.
struct Sight {
    std::array<ShownWindow, 11> windows;
    // Where the board map stood.
    std::pair<int, int> board{};
    const ShownWindow& operator[](int slot) const { return windows[std::size_t(slot)]; }
};

inline Sight LookAtWindows() {
    Sight sight;
    for (int slot = 0; slot < 11; ++slot)
        sight.windows[std::size_t(slot)] = Look(slot);
    return sight;
}

// The person's plan, each list consumed in order. Commands: rows of the command menu, one per
// visit of it; when they run out, Move ends the turn. Squares: where the cursor goes for each
// Examine, then it is decided on; once the view is over the cursor is cancelled. Keys: one per
// wait of the views (decide or cancel; a page key of 0 cancels). Lists: per list wait the row to
// decide on, or -1 to cancel.
struct Plan {
    std::deque<int> commands;
    std::deque<std::pair<int, int>> squares;
    std::deque<std::uint32_t> keys;
    std::deque<int> lists;
};

// The hand at the keyboard. It presses on every other frame, so that each press is a new one.
class Hand {
public:
    Hand(std::shared_ptr<TestSupport::BoardScene> scene, Plan plan)
        : plan(std::move(plan)), m_scene(std::move(scene)) {}

    void Frame() {
        Gamepad::Words& words = GamepadInstance().Slot(4);
        words = Gamepad::Words{};
        if (m_pressed) {
            m_pressed = false;
            return;
        }
        if (!m_scene || m_scene->GetCoroutines().Empty()) return;
        const auto top = m_scene->GetCoroutines().Top();
        Advance();
        const auto message = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
        if (message && message->GetTextObject() &&
            (message->GetTextObject()->NextIsKeyWait() || message->showMark)) {
            if (message->GetTextObject() != m_messageSeen) {
                m_messageSeen = message->GetTextObject();
                messages.push_back(LookAtWindows());
            }
            return Press(kDecide, nullptr, Waiting::Other);
        }
        if (auto wait = std::dynamic_pointer_cast<Game::CoCommandKeyWait>(top)) {
            const Game::MenuWork& work = Game::MenuWork::Get();
            if (work.inputState == Game::MenuWork::kInputCommandMenu) return Command(wait);
            return List(wait);
        }
        if (auto cursor = std::dynamic_pointer_cast<Game::CoCursorMove>(top)) return Cursor(cursor);
        if (IsKeyWait(*top)) return PageKey(top);
    }

    std::vector<Sight> sights;     // at each page wait, before its key
    std::vector<Sight> listSights; // at each list wait, before its first key
    std::vector<Sight> messages;   // at each message's key wait
    std::vector<int> menuCursors;  // where each command menu wait opened
    int examined = 0;
    // Frames the hand waits at a new page or list before it presses (to look at a settled screen).
    int settle = 0;
    Plan plan;

private:
    enum class Waiting { None, Command, List, Page, Cursor, Other };

    Sight Look() const {
        Sight sight = LookAtWindows();
        if (const QX2D::FieldMap* map = Game::LoadedFieldMap(m_scene->GetMain()))
            sight.board = {map->GetX(), map->GetY()};
        return sight;
    }

    // The framework's key wait (QXFramework::Behaviour::KeyWait), which is local to its file.
    static bool IsKeyWait(const QXFramework::Behaviour::Co& co) {
        const std::string_view name = typeid(co).name();
        return name.ends_with("9CoKeyWaitE");
    }

    // A wait the hand pressed in has ended: its plan entry is used up.
    void Advance() {
        // Held weakly: a wait kept alive by the hand would keep its effects (the waiting flag).
        if (m_waiting == Waiting::None) return;
        if (const auto acted = m_actedOn.lock();
            acted && acted->GetResumePoint() != QXFramework::Behaviour::Co::kFinished)
            return;
        switch (m_waiting) {
        case Waiting::Command:
            if (!plan.commands.empty()) plan.commands.pop_front();
            break;
        case Waiting::List:
            if (!plan.lists.empty()) plan.lists.pop_front();
            break;
        case Waiting::Page:
            if (!plan.keys.empty()) plan.keys.pop_front();
            break;
        default:
            break;
        }
        m_actedOn.reset();
        m_waiting = Waiting::None;
    }

    void Press(std::uint32_t button, const std::shared_ptr<QXFramework::Behaviour::Co>& on, Waiting waiting) {
        Gamepad::Words& words = GamepadInstance().Slot(4);
        words.hold = words.trigger = words.repeat = button;
        m_pressed = button != 0;
        if (waiting == Waiting::Other) return;
        m_actedOn = on;
        m_waiting = waiting;
    }

    void Command(const std::shared_ptr<Game::CoCommandKeyWait>& wait) {
        const int cursor = Game::GameBehaviour::GetSelCursor(wait->Slot());
        if (wait != m_lastMenu.lock()) {
            m_lastMenu = wait;
            menuCursors.push_back(cursor);
        }
        const int row = plan.commands.empty() ? kMoveRow : plan.commands.front();
        if (cursor != row) return Press(cursor < row ? kDown : kUp, nullptr, Waiting::Other);
        Press(kDecide, wait, Waiting::Command);
    }

    void List(const std::shared_ptr<Game::CoCommandKeyWait>& wait) {
        if (wait != m_lastList.lock()) {
            m_lastList = wait;
            listSights.push_back(Look());
            m_settling = settle;
        }
        if (m_settling-- > 0) return;
        const int row = plan.lists.empty() ? -1 : plan.lists.front();
        if (row < 0) return Press(kCancel, wait, Waiting::List);
        const int cursor = Game::GameBehaviour::GetSelCursor(wait->Slot());
        if (cursor != row) return Press(cursor < row ? kDown : kUp, nullptr, Waiting::Other);
        Press(kDecide, wait, Waiting::List);
    }

    void Cursor(const std::shared_ptr<Game::CoCursorMove>& cursor) {
        if (m_cursorDone.lock() == cursor) return Press(kCancel, nullptr, Waiting::Other);
        // A new cursor first puts itself on the acting fighter's square.
        if (m_cursor.lock() != cursor) {
            m_cursor = cursor;
            m_settling = 4;
        }
        if (m_settling-- > 0) return;
        if (plan.squares.empty()) {
            m_cursorDone = cursor;
            return Press(kCancel, nullptr, Waiting::Other);
        }
        const auto [column, row] = plan.squares.front();
        const Game::BoardSquare at = Game::BoardCursor;
        if (at.column == column && at.row == row) {
            plan.squares.pop_front();
            m_cursorDone = cursor;
            ++examined;
            return Press(kDecide, nullptr, Waiting::Other);
        }
        // Held down until the cursor has gone a square.
        std::uint32_t direction = at.column < column   ? kRight
                                  : at.column > column ? kLeft
                                  : at.row < row       ? kDown
                                                       : kUp;
        Gamepad::Words& words = GamepadInstance().Slot(4);
        words.hold = direction;
        words.trigger = direction;
    }

    void PageKey(const std::shared_ptr<QXFramework::Behaviour::Co>& top) {
        if (top != m_lastPage.lock()) {
            m_lastPage = top;
            sights.push_back(Look());
            m_settling = settle;
        }
        if (m_settling-- > 0) return;
        const std::uint32_t key = plan.keys.empty() ? kCancel : plan.keys.front();
        Press(key == 0 ? kCancel : key, top, Waiting::Page);
    }

    std::shared_ptr<TestSupport::BoardScene> m_scene;
    bool m_pressed = false;
    int m_settling = 0;
    std::weak_ptr<QXFramework::Behaviour::Co> m_actedOn, m_lastMenu, m_lastList, m_lastPage;
    const String::CStringBase* m_messageSeen = nullptr;
    std::weak_ptr<Game::CoCursorMove> m_cursor, m_cursorDone;
    Waiting m_waiting = Waiting::None;
};

// The game record's digest and the generator's state: what the views must leave as they found.
inline std::vector<std::int64_t> RecordAndGenerator() {
    const auto digest = GameWork::StateDigest(GameWork::CurrentState());
    const CRandom::State random = TestSupport::Random();
    std::vector<std::int64_t> out(digest.begin(), digest.end());
    out.push_back(random.state);
    out.push_back(random.counter);
    return out;
}

} // namespace ViewsTest

// The board mode with the acting player's command menu on the main board.
class ViewsFixture : public BoardModeTest {
protected:
    void TearDown() override {
        // Painted squares are put back while their board is still the loaded one; a board that
        // went with its mode (the turn may end the game mode) took its cells with it.
        Game::GameMain* mode = Game::GameMain::Current();
        const std::uint16_t* loaded = mode ? Game::LoadedBoardCells(&mode->GetMain()).cells : nullptr;
        for (auto it = painted.rbegin(); it != painted.rend(); ++it)
            if (loaded != nullptr && std::get<0>(*it).cells == loaded)
                std::get<0>(*it).Set(std::get<1>(*it), std::get<2>(*it), std::get<3>(*it));
        painted.clear();
        hand.reset();
        GameHarness::beforeFrame = nullptr;
        BoardModeTest::TearDown();
        QXFramework::Main::ClearWindows();
    }

    static GameWork::PlayerParam& Player(int i) { return GameWork::GetPlayerParam(i); }

    // Runs the acting player's turn menu on the main board with the person's plan; setUp runs once
    // the board is loaded, before the turn's set-up. False when the menu did not end within budget
    // frames.
    bool Play(ViewsTest::Plan plan, std::function<void(TestSupport::BoardScene&)> setUp = {},
              int budget = 20000) {
        inspects.clear();
        datas.clear();
        views.clear();
        spriteListsAfter.clear();
        Game::Maker<Game::CursorSteps::CoPtr(int)>::Scope inspect(
            Game::CursorSteps::inspect, [this, f = Game::CursorSteps::inspect.Get()](int kind) {
                auto made = f(kind);
                inspects.push_back(std::dynamic_pointer_cast<Game::CoInspect>(made));
                views.emplace_back(made, std::vector<int>{5, 6, 7});
                return made;
            });
        Game::Maker<Game::MenuSteps::CoPtr()>::Scope data(
            Game::MenuSteps::dataScreen, [this, f = Game::MenuSteps::dataScreen.Get()] {
                auto made = f();
                datas.push_back(std::dynamic_pointer_cast<Game::CoData>(made));
                views.emplace_back(made, std::vector<int>{4, 5, 6, 7, 9, 10});
                return made;
            });
        // The walk of Move is not looked at here: it ends at once.
        Game::Maker<Game::MenuSteps::CoPtr(int)>::Scope walk(Game::MenuSteps::plMove, [](int) {
            return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
        });
        const int acting = GameWork::World().currentPlayer;
        scene = TestSupport::BoardScene::Steps({
            [this, setUp, acting](TestSupport::BoardScene& s) {
                const auto& sets = Game::GetFieldResources().roadSprites;
                s.AddSpriteAnimes(QXFramework::Behaviour::SpriteAnimeList(sets.begin(), sets.end()));
                s.ReadMap(0);
                s.SetDrawHooks(nullptr, &Game::FieldFrameUpdate, s.shared_from_this());
                if (setUp) setUp(s);
                const GameWork::Param& p = Player(acting).p;
                s.SetMapPosition(int(p.cx), int(p.cy));
                spritesBefore = s.SpriteAnimeCount();
                s.StartCo(Game::CoInitTurn::Create(&Player(acting).p, &Player(acting)));
            },
            [](TestSupport::BoardScene&) { Game::SelectActingPad(); },
            [acting](TestSupport::BoardScene& s) {
                s.StartCo(Game::CoPlPlay::Create(&Player(acting).p, &Player(acting)));
            },
        });
        hand = std::make_unique<ViewsTest::Hand>(scene, std::move(plan));
        hand->settle = handSettle;
        unchanged.clear();
        freed.clear();
        GameHarness::beforeFrame = [this] {
            WatchViews();
            if (eachFrame) eachFrame();
            hand->Frame();
        };
        if (!Enter(scene)) return false;
        return TestSupport::FrameWatchdog(&messages).RunUntil(
            [this] {
                if (afterFrame) afterFrame();
                return scene->Finished();
            },
            budget, "the turn menu to end");
    }

    // Before and after each view (the Examine window or the Data screen): the game record and the
    // generator are the same, and the view's window slots are empty when it has ended.
    void WatchViews() {
        if (views.empty()) return;
        const auto& [view, slots] = views.back();
        const bool running = view && view->GetResumePoint() != QXFramework::Behaviour::Co::kFinished;
        if (running && view != m_watched) {
            m_watched = view;
            m_before = ViewsTest::RecordAndGenerator();
        } else if (!running && m_watched == view && view) {
            m_watched = nullptr;
            unchanged.push_back(m_before == ViewsTest::RecordAndGenerator());
            bool empty = true;
            for (const int slot : slots)
                empty = empty && !QXFramework::Main::GetWindow(slot);
            freed.push_back(empty);
            spriteListsAfter.push_back(scene ? scene->SpriteAnimeCount() : 0);
        }
    }

    // Paints the square of the main board at (column, row) with kind.
    void Paint(TestSupport::BoardScene& s, int column, int row, int kind) {
        const Game::BoardCells cells = Game::LoadedBoardCells(s.GetMain());
        painted.emplace_back(cells, column, row, cells.At(column, row));
        cells.Set(column, row, std::uint16_t(kind));
    }

    std::shared_ptr<TestSupport::BoardScene> scene;
    std::unique_ptr<ViewsTest::Hand> hand;
    std::vector<std::shared_ptr<Game::CoInspect>> inspects;
    std::vector<std::shared_ptr<Game::CoData>> datas;
    std::function<void()> eachFrame;
    // Runs after every frame of Play, while the frame's text layout report still holds.
    std::function<void()> afterFrame;
    TestSupport::MessageRecorder messages;
    TurnTest::RollsZeroScope rollsZero;
    std::size_t spritesBefore = 0;
    int handSettle = 0;
    // Per view that ended: the record and generator unchanged, its windows freed, the length of the
    // board's sprite list.
    std::vector<bool> unchanged, freed;
    std::vector<std::size_t> spriteListsAfter;

    // Every view the makers made, with the window slots it uses.
    std::vector<std::pair<std::shared_ptr<QXFramework::Behaviour::Co>, std::vector<int>>> views;

private:
    std::shared_ptr<QXFramework::Behaviour::Co> m_watched;
    std::vector<std::int64_t> m_before;
    std::vector<std::tuple<Game::BoardCells, int, int, std::uint16_t>> painted;
};

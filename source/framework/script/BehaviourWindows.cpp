// The window services of the scene script: the registry slots, their opening, closing and moves,
// items, callbacks and input focus.
#include "foundation/text/GameText.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Behaviour.h"
#include "framework/window/CWindowMessage.h"
#include "framework/window/LicensesWindow.h"
#include "framework/script/Main.h"
#include "framework/window/MoneyWindow.h"
#include "framework/window/SelectWindow.h"
#include "framework/window/VariousWindow.h"
#include "graphics_core/2d/HpMeter.h"

#include <cstdlib>

namespace QXFramework {

namespace BehaviourWindowsLocal {

using Window::CWindowFrameBase;
using Window::CWindowMessage;
using Window::WindowMove;

// A number out of range gives null just as a free slot does, so callers need only one test.
std::shared_ptr<CWindowFrameBase> Slot(int slot) {
    if (slot < 0 || slot >= Main::kWindowSlots) return nullptr;
    return Main::GetWindow(slot);
}
// Null means either an empty slot or a window of another type; callers that must tell the two
// apart also ask Slot().
template <class T> std::shared_ptr<T> As(int slot) {
    return std::dynamic_pointer_cast<T>(Slot(slot));
}

// Money windows are not covered, so WindowSetPos and WindowSetPosition leave them where they are.
// The result is a bare pointer into the window: use it at once and ask again on the next run, as
// CoWindowSetPosition does.
WindowMove* MoveOf(int slot) {
    const auto w = Slot(slot);
    if (auto m = std::dynamic_pointer_cast<CWindowMessage>(w)) return m->GetMove();
    if (auto s = std::dynamic_pointer_cast<SelectWindow>(w)) return s->GetMove();
    if (auto v = std::dynamic_pointer_cast<VariousWindow>(w)) return v->GetMove();
    return nullptr;
}

// A window without a move object counts as closed, so it can never be reported as open.
int MoveState(WindowMove* m) {
    return m ? m->GetState() : WindowMove::StateClosed;
}

// Holds the slot number, not the window, and looks it up on each run; a window put into the slot
// meanwhile is judged in place of the first.
class CoWindowEnable : public Behaviour::Co {
public:
    explicit CoWindowEnable(int slot) : m_slot(slot) {}
    bool operator()(Behaviour::Ptr) override {
        const bool open = m_slot == 4 && As<MoneyWindow>(4) ? Behaviour::IsMoneyWindowOpen(4)
                                                            : Behaviour::IsWindowOpen(m_slot);
        // A slot that has been emptied meanwhile has nothing left to wait for.
        return !open && Slot(m_slot) != nullptr;
    }

private:
    int m_slot;
};

// An empty slot counts as closed, so the wait also ends when the window has been released by other
// means.
class CoWindowDisable : public Behaviour::Co {
public:
    CoWindowDisable(int slot, int mode) : m_slot(slot), m_mode(mode) {}
    bool operator()(Behaviour::Ptr) override {
        const bool closed = m_slot == 4 && As<MoneyWindow>(4) ? Behaviour::IsMoneyWindowClosed(4)
                                                              : Behaviour::IsWindowClosed(m_slot);
        if (!closed) return true;
        // Clearing waits for the closed state, so the closing move can play to its end before the
        // slot lets go of the window.
        if (m_mode & 0x4000) Main::ClearWindow(m_slot);
        return false;
    }

private:
    int m_slot, m_mode;
};

class CoWindowSetPosition : public Behaviour::Co {
public:
    explicit CoWindowSetPosition(int slot) : m_slot(slot) {}
    bool operator()(Behaviour::Ptr) override {
        if (m_resume == 0) {
            WindowMove* m = MoveOf(m_slot);
            // No window, or one without a move, is treated as a move that has ended, so the wait
            // cannot hang on an emptied slot.
            if (m && m->MoveFrames() != 0) return true;
            m_count = 2;
            m_resume = 1;
            return true;
        }
        // Two more frames pass: the script goes on at the third run after the move ended.
        return --m_count > 0;
    }

private:
    int m_slot, m_count = 0;
};

// Ends when fadeStep reaches zero, and also when the slot no longer holds a VariousWindow.
class CoWindowSetFade2 : public Behaviour::Co {
public:
    explicit CoWindowSetFade2(int slot) : m_slot(slot) {}
    bool operator()(Behaviour::Ptr) override {
        const auto v = As<VariousWindow>(m_slot);
        return v && v->fadeStep != 0;
    }

private:
    int m_slot;
};

} // namespace BehaviourWindowsLocal

// Builds a window in a free slot, a CWindowMessage for slot 0 and a VariousWindow for the others,
// or adapts the one already there. An existing message window takes style, position and size; an
// existing VariousWindow takes only the style, so the new position and size are ignored. Select
// and money windows are left untouched.
void Behaviour::WindowCreate(int slot, int x, int y, unsigned width, unsigned height, int style) {
    const auto w = BehaviourWindowsLocal::Slot(slot);
    if (!w) {
        // Slot() gives null for a bad number as well as for a free slot; only the free slot may go
        // on to SetWindow.
        if (slot < 0 || slot >= Main::kWindowSlots) return;
        if (slot == 0)
            Main::SetWindow(0,
                            std::make_shared<BehaviourWindowsLocal::CWindowMessage>(
                                style, std::array<int, 2>{x, y},
                                std::array<float, 2>{static_cast<float>(width), static_cast<float>(height)}));
        else
            Main::SetWindow(slot,
                            std::make_shared<VariousWindow>(std::array<int, 2>{x, y},
                                                            std::array<unsigned, 2>{width, height}, style));
        return;
    }
    if (auto m = std::dynamic_pointer_cast<BehaviourWindowsLocal::CWindowMessage>(w)) {
        m->SetStyle(style);
        m->Position() = {x, y};
        m->SetSize(static_cast<float>(width), static_cast<float>(height));
    } else if (auto v = std::dynamic_pointer_cast<VariousWindow>(w)) {
        v->SetStyle(style);
    }
}

void Behaviour::WindowCreateSelect(int slot, int x, int y, unsigned width, unsigned height,
                                   bool cancelAllowed) {
    // An occupied slot is kept as it is, whatever it holds; call WindowRelease first to get a new
    // select window there.
    if (slot < 0 || slot >= Main::kWindowSlots || BehaviourWindowsLocal::Slot(slot)) return;
    Main::SetWindow(slot,
                    std::make_shared<SelectWindow>(std::array<int, 2>{x, y},
                                                   std::array<unsigned, 2>{width, height}, cancelAllowed));
}

// The slot argument is unused, as the money window lives in slot 4. If one is there already it
// keeps its place and size, and only its style, format and text are renewed; a window of another
// type in slot 4 is not replaced.
void Behaviour::WindowMoneyCreate(int, std::string_view format, int x, int y, unsigned width,
                                  unsigned height) {
    const auto w = BehaviourWindowsLocal::Slot(4);
    if (!w) {
        Main::SetWindow(4, std::make_shared<MoneyWindow>(std::array<int, 2>{x, y}, format,
                                                         std::array<unsigned, 2>{width, height}, 0));
        return;
    }
    if (auto m = std::dynamic_pointer_cast<MoneyWindow>(w)) {
        m->SetStyle(0);
        m->SetFormat(format);
        m->ResetEdit();
        // The text is rebuilt from the amount the window already holds, after the new format has
        // been set.
        m->BuildText(m->amount);
    }
}

void Behaviour::WindowMoneyCreateId(int slot, int32_t id, int x, int y, unsigned width, unsigned height) {
    WindowMoneyCreate(slot, GetText(id), x, y, width, height);
}

// Empties the slot at once, without a closing move; WindowDisable with bit 0x4000 plays the move
// first.
void Behaviour::WindowRelease(int slot) {
    if (slot >= 0 && slot < Main::kWindowSlots) Main::ClearWindow(slot);
}

// Open and closed are not opposites: a window in the middle of its move answers false to both
// questions. An empty slot is not open.
bool Behaviour::IsWindowOpen(int slot) {
    const auto w = BehaviourWindowsLocal::Slot(slot);
    if (!w) return false;
    if (auto m = std::dynamic_pointer_cast<BehaviourWindowsLocal::CWindowMessage>(w)) {
        const int s = m->GetState();
        // Message windows report states of their own: 1, 3 and 4 count as open here, and 2 is the
        // one IsWindowClosed accepts.
        return s == 1 || s == 3 || s == 4;
    }
    if (auto s = std::dynamic_pointer_cast<SelectWindow>(w))
        return BehaviourWindowsLocal::MoveState(s->GetMove()) == BehaviourWindowsLocal::WindowMove::StateOpen;
    if (auto v = std::dynamic_pointer_cast<VariousWindow>(w))
        return BehaviourWindowsLocal::MoveState(v->GetMove()) == BehaviourWindowsLocal::WindowMove::StateOpen;
    if (auto mw = std::dynamic_pointer_cast<MoneyWindow>(w))
        return BehaviourWindowsLocal::MoveState(mw->GetMove()) == BehaviourWindowsLocal::WindowMove::StateOpen;
    return false;
}

// An empty slot counts as closed, so WindowDisable returns at once for it and a running close wait
// can end.
bool Behaviour::IsWindowClosed(int slot) {
    const auto w = BehaviourWindowsLocal::Slot(slot);
    if (!w) return true;
    if (auto m = std::dynamic_pointer_cast<BehaviourWindowsLocal::CWindowMessage>(w)) return m->GetState() == 2;
    if (auto s = std::dynamic_pointer_cast<SelectWindow>(w))
        return BehaviourWindowsLocal::MoveState(s->GetMove()) == BehaviourWindowsLocal::WindowMove::StateClosed;
    if (auto v = std::dynamic_pointer_cast<VariousWindow>(w))
        return BehaviourWindowsLocal::MoveState(v->GetMove()) == BehaviourWindowsLocal::WindowMove::StateClosed;
    if (auto mw = std::dynamic_pointer_cast<MoneyWindow>(w))
        return BehaviourWindowsLocal::MoveState(mw->GetMove()) == BehaviourWindowsLocal::WindowMove::StateClosed;
    return false;
}

bool Behaviour::IsMoneyWindowOpen(int slot) {
    const auto m = BehaviourWindowsLocal::As<MoneyWindow>(slot);
    return m && BehaviourWindowsLocal::MoveState(m->GetMove()) == BehaviourWindowsLocal::WindowMove::StateOpen;
}

// True for an empty slot, but false when slot holds another type of window; such a window is
// neither open nor closed for this pair.
bool Behaviour::IsMoneyWindowClosed(int slot) {
    const auto w = BehaviourWindowsLocal::Slot(slot);
    if (!w) return true;
    const auto m = std::dynamic_pointer_cast<MoneyWindow>(w);
    return m && BehaviourWindowsLocal::MoveState(m->GetMove()) == BehaviourWindowsLocal::WindowMove::StateClosed;
}

bool Behaviour::WindowEnable(int slot, int mode) {
    // Minus one stands for no row count given, which the longer form needs to open anything but a
    // select window.
    return WindowEnable(slot, mode, -1);
}

// Returns true only when a wait was started; false covers a window already open, nothing to open,
// and bit 0x8000. A row count of zero or more applies to select windows alone: with one given,
// message and various windows are not opened.
bool Behaviour::WindowEnable(int slot, int mode, int visibleRows) {
    if (IsWindowOpen(slot)) return false;
    // The low 12 bits choose the kind of opening and the higher bits are flags. Mode 0x8004 opens
    // with kind 4 and returns false without waiting.
    const int kind = mode & 0xFFF;
    const auto w = BehaviourWindowsLocal::Slot(slot);
    bool opened = true;
    if (auto s = std::dynamic_pointer_cast<SelectWindow>(w))
        s->Open(kind, visibleRows < 0 ? 0 : visibleRows);
    else if (auto m = std::dynamic_pointer_cast<BehaviourWindowsLocal::CWindowMessage>(w); m && visibleRows < 0)
        m->Open(kind);
    else if (auto v = std::dynamic_pointer_cast<VariousWindow>(w); v && visibleRows < 0)
        v->OpenWithMove(kind);
    else
        opened = false;
    // Nothing opened, nothing to wait for.
    if (!opened || (mode & 0x8000)) return false;
    GetCoroutines().Start(std::make_shared<BehaviourWindowsLocal::CoWindowEnable>(slot));
    return true;
}

// Starts the closing move and, unless bit 0x8000 is set, a wait for its end. Only a VariousWindow
// is given the kind from the low 12 bits. Bit 0x4000 is acted on by the wait, so with 0xC000 the
// slot stays filled.
bool Behaviour::WindowDisable(int slot, int mode) {
    if (IsWindowClosed(slot)) return false;
    const auto w = BehaviourWindowsLocal::Slot(slot);
    if (auto m = std::dynamic_pointer_cast<BehaviourWindowsLocal::CWindowMessage>(w))
        m->Close();
    else if (auto s = std::dynamic_pointer_cast<SelectWindow>(w))
        s->CloseMove();
    else if (auto v = std::dynamic_pointer_cast<VariousWindow>(w))
        v->CloseMove(mode & 0xFFF);
    if (mode & 0x8000) return false;
    GetCoroutines().Start(std::make_shared<BehaviourWindowsLocal::CoWindowDisable>(slot, mode));
    return true;
}

// The money window's pair always waits: a window that is open (or closed) already ends the wait in
// its first step, and the closing one releases slot 4 then.
bool Behaviour::WindowMoneyEnable(int, int) {
    // Both arguments are unused; the slot is fixed at 4. The open test keeps a window that is
    // already open from starting its move again.
    if (!IsMoneyWindowOpen(4))
        if (auto m = BehaviourWindowsLocal::As<MoneyWindow>(4)) m->OpenWithMove(4);
    GetCoroutines().Start(std::make_shared<BehaviourWindowsLocal::CoWindowEnable>(4));
    return true;
}

bool Behaviour::WindowMoneyDisable(int, int) {
    if (!IsMoneyWindowClosed(4))
        if (auto m = BehaviourWindowsLocal::As<MoneyWindow>(4)) m->CloseMove();
    // CoWindowDisable tests only bit 0x4000 of this mode, which empties slot 4 once the window is
    // closed.
    GetCoroutines().Start(std::make_shared<BehaviourWindowsLocal::CoWindowDisable>(4, 0x4004));
    return true;
}

// Turns the stored position plus the move's current offsets into script coordinates: divided by 3,
// with x then shifted by 160. With zero offsets, a stored (600, 300) gives (40, 100). Fractions
// are cut toward zero. Other kinds of window and empty slots give (0, 0), which looks the same as
// a real position there.
std::array<int, 2> Behaviour::WindowGetPosition(int slot) {
    const auto w = BehaviourWindowsLocal::Slot(slot);
    BehaviourWindowsLocal::WindowMove* m = nullptr;
    if (auto s = std::dynamic_pointer_cast<SelectWindow>(w))
        m = s->GetMove();
    else if (auto v = std::dynamic_pointer_cast<VariousWindow>(w))
        m = v->GetMove();
    if (!m) return {0, 0};
    const auto o = m->GetOffsets();
    return {static_cast<int>((static_cast<float>(m->Position()[0]) + o[0]) / 3.0f - 160.0f),
            static_cast<int>((static_cast<float>(m->Position()[1]) + o[1]) / 3.0f)};
}

// Writes the stored position directly, without the scaling WindowGetPosition applies: with zero
// offsets, an x of 600 set here reads back as 40.
void Behaviour::WindowSetPos(int slot, int x, int y) {
    if (BehaviourWindowsLocal::WindowMove* m = BehaviourWindowsLocal::MoveOf(slot)) m->Position() = {x, y};
}

bool Behaviour::WindowSetPosition(int slot, int dx, int dy, int sx, int sy) {
    // Here the no-wait flag travels in the slot number, so it must be stripped before any lookup:
    // 0x8003 means slot 3 without waiting.
    const bool noWait = (slot & 0x8000) != 0;
    slot &= ~0x8000;
    // Each axis needs distance over speed in frames, and the longer one sets the time for both.
    // With dx 40, sx 4, dy 30 and sy -2 that is 10 and 15, so 15 frames. A zero speed adds no
    // frames, but its distance is still covered if the other axis gives some.
    const int fx = sx ? std::abs(dx / sx) : 0, fy = sy ? std::abs(dy / sy) : 0;
    const int frames = std::max(fx, fy);
    // A distance shorter than its speed divides to 0, and with no frames on either axis the window
    // does not move. Distances count in steps of 8 stored units, so dx 40 moves the window by 320.
    if (BehaviourWindowsLocal::WindowMove* m = BehaviourWindowsLocal::MoveOf(slot); m && frames > 0)
        m->MoveTo(frames, {m->Position()[0] + dx * 8, m->Position()[1] + dy * 8});
    if (noWait) return false;
    // The wait starts even if no move did; it then passes after its few fixed runs.
    GetCoroutines().Start(std::make_shared<BehaviourWindowsLocal::CoWindowSetPosition>(slot));
    return true;
}

void Behaviour::WindowSetStyle(int slot, int style) {
    if (const auto w = BehaviourWindowsLocal::Slot(slot)) w->SetStyle(style);
}

void Behaviour::WindowSetTheme(int slot, int theme) {
    const auto w = BehaviourWindowsLocal::Slot(slot);
    if (!w) return;
    // Indexed by theme: 2 gives style 4, 3 gives 6, 4 and 5 give 11, and the rest give 0.
    static constexpr int kThemeStyles[8] = {0, 0, 4, 6, 11, 11, 0, 0};
    // A theme outside the table (8 is meant for style-17 windows only) takes the default, theme 0.
    if (w->GetStyle() != 17) w->SetStyle(kThemeStyles[theme >= 0 && theme < 8 ? theme : 0]);
    // The colour set is chosen apart from the style, so a style-17 window keeps its style but
    // still changes colours. Themes 1 and 6 share the plain style 0 and differ from theme 0 only
    // by this set.
    const int set = (theme == 1 || theme == 6) ? 1 : theme == 8 ? 2 : 0;
    if (auto m = std::dynamic_pointer_cast<BehaviourWindowsLocal::CWindowMessage>(w))
        m->paletteSet = set;
    else if (auto s = std::dynamic_pointer_cast<SelectWindow>(w))
        s->SetColorSet(set);
    else if (auto v = std::dynamic_pointer_cast<VariousWindow>(w))
        v->SetColorSet(set);
}

// The first byte ends up lowest and the top byte is always 0xFF: 0x10, 0x20, 0x30 give 0xFF302010.
void Behaviour::WindowSetColor(int slot, uint8_t b1, uint8_t b2, uint8_t b3) {
    if (auto v = BehaviourWindowsLocal::As<VariousWindow>(slot))
        v->SetTint(0xFF000000u | uint32_t(b3) << 16 | uint32_t(b2) << 8 | b1);
}

bool Behaviour::WindowSetFade2(int slot, int level, int) {
    const bool noWait = (slot & 0x8000) != 0;
    slot &= ~0x8000;
    // The low byte of level is copied into all three colour bytes, so 0x80 gives the grey tint
    // 0xFF808080; higher bits are dropped, and 0x180 gives the same.
    if (auto v = BehaviourWindowsLocal::As<VariousWindow>(slot))
        v->SetTint(0xFF000000u | static_cast<uint32_t>(level & 0xFF) * 0x010101u);
    if (noWait) return false;
    GetCoroutines().Start(std::make_shared<BehaviourWindowsLocal::CoWindowSetFade2>(slot));
    return true;
}

std::shared_ptr<SelectWindow> Behaviour::GetSelectWindow(int slot) {
    return BehaviourWindowsLocal::As<SelectWindow>(slot);
}
std::shared_ptr<VariousWindow> Behaviour::GetVariousWindow(int slot) {
    return BehaviourWindowsLocal::As<VariousWindow>(slot);
}

// Empties the contents but leaves the window in its slot. Select and money windows are not
// affected.
void Behaviour::WindowClear(int slot) {
    const auto w = BehaviourWindowsLocal::Slot(slot);
    if (auto m = std::dynamic_pointer_cast<BehaviourWindowsLocal::CWindowMessage>(w))
        m->ClearContent();
    else if (auto v = std::dynamic_pointer_cast<VariousWindow>(w))
        v->ClearItems();
}

void Behaviour::WindowAddNumber(int slot, int x, int y, int number, unsigned length) {
    // The number goes in as decimal text, so a negative one brings its minus sign with it as a
    // character.
    if (auto v = BehaviourWindowsLocal::As<VariousWindow>(slot))
        v->AddItemStringChar(std::to_string(number), length, 0, 4, static_cast<float>(x),
                             static_cast<float>(y));
}

// Shifts a mark below 8 to the variant that suits the fighter; higher numbers come back unchanged.
// A nonzero status[14] wins over the palette: mark 3 becomes 163. Otherwise a player with palette
// index 2 gets 3 + 16 + 168 = 187, while index 0 or a fighter who is not a player keeps 3.
int Behaviour::MarkNoForFighter(const GameWork::Param& fighter, int mark) {
    if (mark >= 8) return mark;
    if (fighter.status[14] != 0) return mark + 160;
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
        const GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
        // Players are recognised by address, not by content, so a copy of a player's Param finds
        // no match and keeps the plain mark.
        if (&p.p == &fighter) return p.paletteIndex > 0 ? mark + 8 * p.paletteIndex + 168 : mark;
    }
    return mark;
}

void Behaviour::WindowAddMark(int slot, int x, int y, int mark, const GameWork::Param* fighter) {
    // Without a fighter the mark is used exactly as given.
    if (fighter) mark = MarkNoForFighter(*fighter, mark);
    const auto w = BehaviourWindowsLocal::Slot(slot);
    if (auto v = std::dynamic_pointer_cast<VariousWindow>(w))
        v->AddMark(mark, static_cast<float>(x), static_cast<float>(y));
    else if (auto s = std::dynamic_pointer_cast<SelectWindow>(w))
        s->AddRow({x, y}, mark);
}

void Behaviour::WindowAddHpMeter(int slot, int x, int y, const GameWork::Param& fighter, int style) {
    if (auto v = BehaviourWindowsLocal::As<VariousWindow>(slot))
        v->AddHpMeter(
            std::make_shared<HpMeter>(static_cast<float>(x), static_cast<float>(y), fighter, style, false));
}

namespace BehaviourWindowsLocal {

// The handle keeps the item's address only to recognise it later and does not own it; the window
// may drop the item while a script still holds the handle.
std::shared_ptr<Behaviour::WinObj> Handle(int slot, const std::shared_ptr<VariousWindow::ItemObject>& item) {
    auto h = std::allocate_shared<Behaviour::WinObj>(QX::Allocator<Behaviour::WinObj>());
    h->slot = slot;
    h->item = item.get();
    return h;
}

// The item of a handle, found again in its window; null when it has gone.
VariousWindow::ItemObject* ItemOf(const std::shared_ptr<Behaviour::WinObj>& h) {
    if (!h) return nullptr;
    const auto v = As<VariousWindow>(h->slot);
    if (!v) return nullptr;
    // The stored address is compared, never followed; the pointer returned comes from the window's
    // own list, so a handle to a removed item gives null. The search runs in whatever window the
    // slot holds now.
    for (const auto& o : v->GetObjects())
        if (o.get() == h->item) return o.get();
    return nullptr;
}

} // namespace BehaviourWindowsLocal

// Takes the handle as an argument so that a null or outdated one can be passed: the call then does
// nothing. The other handle functions work alike.
void Behaviour::WinObj::SetPosition(const std::shared_ptr<WinObj>& h, int x, int y) {
    if (auto* o = BehaviourWindowsLocal::ItemOf(h)) {
        o->x = static_cast<float>(x);
        o->y = static_cast<float>(y);
    }
}

void Behaviour::WinObj::SetPaletteRow(const std::shared_ptr<WinObj>& h, int row) {
    // Only kinds 0 and 1 take a palette row from here; other items are left alone.
    if (auto* o = BehaviourWindowsLocal::ItemOf(h); o && (o->kind == 0 || o->kind == 1)) o->paletteRow = row;
}

void Behaviour::WinObj::Show(const std::shared_ptr<WinObj>& h) {
    // Limited to kind 1, the kind WindowAddObjectItemEx creates.
    if (auto* o = BehaviourWindowsLocal::ItemOf(h); o && o->kind == 1) o->visible = true;
}

std::shared_ptr<Behaviour::WinObj> Behaviour::WindowAddObject(int slot, int x, int y, unsigned width,
                                                              unsigned height, int sheetX, int sheetY,
                                                              int paletteRow) {
    const auto v = BehaviourWindowsLocal::As<VariousWindow>(slot);
    // A null handle is a valid result to pass on, since the WinObj functions ignore it.
    if (!v) return nullptr;
    return BehaviourWindowsLocal::Handle(slot, v->AddObjectItem({x, y}, {width, height}, sheetX, sheetY, paletteRow));
}

std::shared_ptr<Behaviour::WinObj> Behaviour::WindowAddObjectItem(int slot, int x, int y, unsigned width,
                                                                  unsigned height, int mark) {
    const auto v = BehaviourWindowsLocal::As<VariousWindow>(slot);
    if (!v) return nullptr;
    auto item = std::make_shared<VariousWindow::ItemObject>();
    item->kind = 0;
    item->x = static_cast<float>(x);
    item->y = static_cast<float>(y);
    item->glyph = mark;
    // A size of 48 is scale 1, so a width of 24 halves the item and 96 doubles it.
    item->scaleX = static_cast<float>(width) / 48.0f;
    item->scaleY = static_cast<float>(height) / 48.0f;
    item->paletteRow = -1;
    v->AddObject(item);
    return BehaviourWindowsLocal::Handle(slot, item);
}

// Like WindowAddObjectItem, but makes a kind 1 item, which blinks and can be shown again through
// its handle. The two unnamed arguments are unused.
std::shared_ptr<Behaviour::WinObj> Behaviour::WindowAddObjectItemEx(int slot, int x, int y, unsigned width,
                                                                    unsigned height, int, int, int blink,
                                                                    int piece) {
    const auto v = BehaviourWindowsLocal::As<VariousWindow>(slot);
    if (!v) return nullptr;
    auto item = std::make_shared<VariousWindow::ItemObject>();
    item->kind = 1;
    item->x = static_cast<float>(x);
    item->y = static_cast<float>(y);
    item->glyph = piece;
    item->scaleX = static_cast<float>(width) / 48.0f;
    item->scaleY = static_cast<float>(height) / 48.0f;
    item->paletteRow = 0;
    item->visible = true;
    // The counter begins halfway through the period: blink 15 gives a counter of 15 and a period
    // of 30.
    item->blinkCounter = blink;
    item->blinkPeriod = 2 * blink;
    v->AddObject(item);
    return BehaviourWindowsLocal::Handle(slot, item);
}

// Select and various windows both carry a WinFunc, so one base pointer serves for either; other
// windows ignore the call. A new callback replaces the one before.
void Behaviour::WindowSetFunc(int slot, std::function<void(Ptr)> callback, int mode) {
    const auto w = BehaviourWindowsLocal::Slot(slot);
    WinFunc* f = nullptr;
    if (auto s = std::dynamic_pointer_cast<SelectWindow>(w))
        f = s.get();
    else if (auto v = std::dynamic_pointer_cast<VariousWindow>(w))
        f = v.get();
    if (!f) return;
    f->callback = std::move(callback);
    // Bit 2 is set whatever mode the caller gives: mode 1 is stored as 3.
    f->flags = mode | 2;
    // Needs this script to be owned by a shared_ptr already, otherwise shared_from_this() throws.
    f->owner = shared_from_this();
}

void Behaviour::WindowResetFunc(int slot) {
    const auto w = BehaviourWindowsLocal::Slot(slot);
    // The qualified call names the Reset of the WinFunc base, so it is the callback part of the
    // window that is reset.
    if (auto s = std::dynamic_pointer_cast<SelectWindow>(w))
        s->WinFunc::Reset();
    else if (auto v = std::dynamic_pointer_cast<VariousWindow>(w))
        v->WinFunc::Reset();
}

namespace BehaviourWindowsLocal {
// The money flag decides which type is accepted: with it only a MoneyWindow reacts, without it
// only a select or various window. Anything else, and a negative slot, is ignored.
void Focus(int slot, bool on, bool money) {
    if (slot < 0) return;
    const auto w = Slot(slot);
    SelectFocus* f = nullptr;
    if (money) {
        if (auto m = std::dynamic_pointer_cast<MoneyWindow>(w)) f = m.get();
    } else if (auto s = std::dynamic_pointer_cast<SelectWindow>(w)) {
        f = s.get();
    } else if (auto v = std::dynamic_pointer_cast<VariousWindow>(w)) {
        f = v.get();
    }
    if (!f) return;
    // Set before the handler runs, so OnFocusGained and OnFocusLost already see the new state.
    f->focused = on;
    if (on)
        f->OnFocusGained();
    else
        f->OnFocusLost();
}
} // namespace BehaviourWindowsLocal

void Behaviour::FocusOn() {
    BehaviourWindowsLocal::Focus(m_focus, true, false);
}
void Behaviour::FocusOff() {
    BehaviourWindowsLocal::Focus(m_focus, false, false);
}
// SetFocus, PopFocus and FocusOn pass false for money, so a money window in the focused slot gains
// or loses focus only through this pair.
void Behaviour::MoneyFocusOn() {
    BehaviourWindowsLocal::Focus(m_focus, true, true);
}
void Behaviour::MoneyFocusOff() {
    BehaviourWindowsLocal::Focus(m_focus, false, true);
}
// The old window must lose focus before m_focus changes, because FocusOff works on the current
// number. Giving the same slot again still runs both handlers, and a negative slot leaves nothing
// focused.
void Behaviour::SetFocus(int slot) {
    FocusOff();
    m_focus = slot;
    FocusOn();
}
// Saves the number only; the current window keeps its focus until SetFocus moves it.
void Behaviour::PushFocus() {
    m_focusStack.push_back(m_focus);
}
// With focus on 1, PushFocus, SetFocus(2) and PopFocus take it from 2 and give it back to 1. On an
// empty stack m_focus stays, so the same window loses focus and gains it again.
void Behaviour::PopFocus() {
    FocusOff();
    if (!m_focusStack.empty()) {
        m_focus = m_focusStack.back();
        m_focusStack.pop_back();
    }
    FocusOn();
}

} // namespace QXFramework

// The text services of the scene script: typing into windows, the one-call message, the message
// window's opening, closing and key wait, and the coroutines that make the script wait for them.
#include "foundation/records/Est.h"
#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"
#include "framework/window/CWindowMessage.h"
#include "framework/script/Main.h"
#include "framework/text/MessageInput.h"
#include "framework/script/ScriptHost.h"
#include "framework/window/SelectWindow.h"
#include "framework/window/VariousWindow.h"

namespace QXFramework {

namespace BehaviourMessagesLocal {

using Window::CWindowMessage;

// Looks the slot up anew on each call, so the coroutines keep a slot number rather than a window
// between passes. Callers test the result, since the slot can hold another kind of window.
std::shared_ptr<CWindowMessage> MessageAt(int slot) {
    return Window::ToMessageWindow(Main::GetWindow(slot));
}

// The base of the message-window coroutines: the state of the message window they watch.
class CoMsgWinBase {
public:
    explicit CoMsgWinBase(int slot) : m_slot(slot) {}
    // The waits below hold the script while this is 0, and the opening wait ends at 1. An empty
    // slot reports 2, so a typing or key wait ends when its window disappears.
    int GetMessageState() const {
        const auto w = Main::GetWindow(m_slot);
        if (!w) return 2;
        const auto m = Window::ToMessageWindow(w);
        // Another kind put into the slot under a waiting script ends the wait.
        return m ? m->GetState() : 2;
    }

protected:
    int m_slot;
};

// Keeps the game-flag bit 0x20 set while the coroutine exists.
struct Flag20Guard {
    // As a member of a coroutine the guard sets the bit when the coroutine is made, before its
    // first step, and releases it when the coroutine is destroyed. Nested coroutines each push and
    // pop once.
    Flag20Guard() { GetScriptHost().PushFlag20(); }
    ~Flag20Guard() { GetScriptHost().PopFlag20(); }
    // A copy would pop a second time for a single push.
    Flag20Guard(const Flag20Guard&) = delete;
    Flag20Guard& operator=(const Flag20Guard&) = delete;
};

// Declines when a sync button is already active, so an inner coroutine neither starts nor stops
// the one an outer wait is using. The constructors store the answer, which keeps start and stop
// paired even if the active state changes in between.
bool SyncWanted(bool asked) {
    return asked && !String::GetMessageInput().IsSyncButtonActive();
}
bool SyncStart(const Behaviour::Ptr& b) {
    return String::GetMessageInput().SyncButtonStart(b);
}
bool SyncStop(const Behaviour::Ptr& b) {
    return String::GetMessageInput().SyncButtonStop(b);
}

// Waits for text that the caller has already put into the window with hold set. The steps are:
// start the sync button if wanted, release hold, wait while the state is 0, then stop the button.
class CoWindowTextOut : public Behaviour::Co, public CoMsgWinBase {
public:
    CoWindowTextOut(int slot, bool sync) : CoMsgWinBase(slot), m_sync(SyncWanted(sync)) {}
    bool operator()(Behaviour::Ptr b) override {
        switch (m_resume) {
        case 0:
            // The next step is stored before the call that may yield; otherwise the following pass
            // would start the sync button again.
            m_resume = 1;
            if (m_sync && SyncStart(b)) return true;
            [[fallthrough]];
        case 1:
            // Clears the hold set by WindowTextOut or WindowTextOutString, so it lasts until the
            // sync start is over.
            if (auto m = MessageAt(m_slot)) m->hold = false;
            m_resume = 2;
            [[fallthrough]];
        case 2:
            // m_resume stays 2 here, so each pass repeats this check.
            if (GetMessageState() == 0) return true;
            m_resume = 3;
            if (m_sync && SyncStop(b)) return true;
            [[fallthrough]];
        default:
            m_resume = -1;
            return false;
        }
    }

private:
    Flag20Guard m_flag;
    bool m_sync;
};

// Shared by the close and the key wait: types a key wait at the end of the text and waits for it.
class CoKeyWaitSteps : public Behaviour::Co, public CoMsgWinBase {
public:
    // Works on slot 0. MessageWindowClose passes close as true, with or without the key wait;
    // MessageKeyWaitHandle passes true and false, which leaves the window open.
    CoKeyWaitSteps(bool keyWait, bool close)
        : CoMsgWinBase(0), m_keyWait(keyWait), m_close(close), m_sync(SyncWanted(true)) {}
    bool operator()(Behaviour::Ptr b) override {
        switch (m_resume) {
        case 0:
            m_resume = 1;
            [[fallthrough]];
        case 1:
            // Text still being typed has to finish before a key wait is added or the window
            // closes.
            if (GetMessageState() == 0) return true;
            if (!m_keyWait) {
                // The jump skips the assignment under case 4, so the step number is set here.
                // Without a key wait the sync button is never started, and the jump passes over
                // its stop as well.
                m_resume = 5;
                goto close;
            }
            m_resume = 2;
            if (m_sync && SyncStart(b)) return true;
            [[fallthrough]];
        case 2:
            if (auto m = MessageAt(0)) {
                // With a text object the key wait is appended to the text; without one only the
                // mark is shown. The next step clears the mark in both cases.
                if (m->GetTextObject())
                    m->AddKeyWait();
                else
                    m->showMark = true;
            }
            String::CpuKeyPush(0x10, 30);
            String::AutoKeyRequest = true;
            m_resume = 3;
            [[fallthrough]];
        case 3:
            if (GetMessageState() == 0) return true;
            if (auto m = MessageAt(0)) m->showMark = false;
            m_resume = 4;
            if (m_sync && SyncStop(b)) return true;
            [[fallthrough]];
        case 4:
            m_resume = 5;
        close:
            if (!m_close) {
                m_resume = -1;
                return false;
            }
            // True means that the closing takes further passes: step 6 has no case of its own, so
            // the next resume lands in default and finishes. On false the coroutine finishes at
            // once.
            if (b->WindowDisable(0, 2)) {
                m_resume = 6;
                return true;
            }
            [[fallthrough]];
        default:
            m_resume = -1;
            return false;
        }
    }

private:
    Flag20Guard m_flag;
    bool m_keyWait, m_close, m_sync;
};

// Holds the script until window 0 reports state 1, or ends early when the slot is empty.
class CoMessageWindowOpen : public Behaviour::Co, public CoMsgWinBase {
public:
    CoMessageWindowOpen() : CoMsgWinBase(0) {}
    bool operator()(Behaviour::Ptr) override {
        return GetMessageState() != 1 && Main::GetWindow(0) != nullptr;
    }
};

// Runs a whole message as one coroutine: open window 0, type the text, then wait for a key and
// close. Each step pushes its own coroutine and yields, so the next step begins after that one has
// finished.
class CoMessage : public Behaviour::Co {
public:
    explicit CoMessage(std::string_view text) : m_text(text) {}
    bool operator()(Behaviour::Ptr b) override {
        switch (m_resume) {
        case 0:
            m_resume = 1;
            b->MessageWindowOpen({CWindowMessage::kDefault, CWindowMessage::kDefault},
                                 {CWindowMessage::kDefault, CWindowMessage::kDefault});
            return true;
        case 1:
            m_resume = 2;
            // False means that there was nothing to wait for, and the close step follows in the
            // same pass.
            if (b->WindowTextOutString(0, m_text, Behaviour::GetMessageSpeed(), 0, 0.0f, 0.0f)) return true;
            [[fallthrough]];
        case 2:
            m_resume = 3;
            if (b->MessageWindowClose(true)) return true;
            [[fallthrough]];
        default:
            m_resume = -1;
            return false;
        }
    }

private:
    Flag20Guard m_flag;
    // An own copy, because the text is first used on a later pass, when the caller's string may be
    // gone.
    std::string m_text;
};

} // namespace BehaviourMessagesLocal

unsigned Behaviour::GetMessageSpeed() {
    // Indexed by the speed option: 0 gives 10 frames per character and 3 gives none. A value
    // outside 0 to 3 falls back to entry 1, which is 5 frames.
    static constexpr unsigned kDelays[4] = {10, 5, 1, 0};
    const int speed = static_cast<int>(GameWork::Est::GetInstance().m_msgSpeed);
    return kDelays[speed >= 0 && speed < 4 ? speed : 1];
}

// Sends the text to whatever kind of window the slot holds. True means that a coroutine was pushed
// and the script has to yield; false means that the item was added at once or that no window took
// it.
bool Behaviour::WindowTextOut(int slot, std::string_view text, const std::vector<String_Arg>& args,
                              unsigned delay, int colour, int align, float cellWidth, float lineHeight) {
    // A slot outside the range counts as empty instead of reaching Main's window lookup.
    const auto w = slot >= 0 && slot < Main::kWindowSlots ? Main::GetWindow(slot) : nullptr;
    if (auto m = Window::ToMessageWindow(w)) {
        // The hold and the coroutine belong together: CoWindowTextOut is what clears the hold
        // again. A delay of 0 asks for no sync button.
        m->hold = true;
        m->SetText(text, args, colour, delay, true);
        GetCoroutines().Start(std::make_shared<BehaviourMessagesLocal::CoWindowTextOut>(slot, delay != 0));
        return true;
    }
    if (auto v = std::dynamic_pointer_cast<VariousWindow>(w)) {
        v->AddItemString(text, {0, 0}, args, {colour, align}, cellWidth, lineHeight);
        return false;
    }
    if (auto s = std::dynamic_pointer_cast<SelectWindow>(w)) s->AddItem(text, args, colour);
    return false;
}

// Handles a message window itself, pushing the wait with Call and the behaviour's own pointer
// where WindowTextOut uses Start. Other kinds of window go on to WindowTextOut with no arguments
// and align 0.
bool Behaviour::WindowTextOutString(int slot, std::string_view text, unsigned delay, int colour,
                                    float cellWidth, float lineHeight) {
    const auto w = slot >= 0 && slot < Main::kWindowSlots ? Main::GetWindow(slot) : nullptr;
    if (auto m = Window::ToMessageWindow(w)) {
        m->hold = true;
        m->SetText(text, {}, colour, delay, true);
        GetCoroutines().Call(std::make_shared<BehaviourMessagesLocal::CoWindowTextOut>(slot, delay != 0), shared_from_this());
        return true;
    }
    return WindowTextOut(slot, text, {}, delay, colour, 0, cellWidth, lineHeight);
}

bool Behaviour::WindowTextOutTimed(int slot, std::string_view text, const std::vector<String_Arg>& args,
                                   int colour) {
    return WindowTextOut(slot, text, args, GetMessageSpeed(), colour, 0, 0.0f, 0.0f);
}

bool Behaviour::WindowTextOutLayout(int slot, std::string_view text, const std::vector<String_Arg>& args,
                                    unsigned delay, int colour, float cellWidth, float lineHeight) {
    return WindowTextOut(slot, text, args, delay, colour, 0, cellWidth, lineHeight);
}

bool Behaviour::WindowTextOutStringId(int slot, int32_t id, unsigned delay, int colour, float cellWidth,
                                      float lineHeight) {
    return WindowTextOutString(slot, GetText(id), delay, colour, cellWidth, lineHeight);
}

bool Behaviour::WindowTextOutIdLayout(int slot, int32_t id, const std::vector<String_Arg>& args,
                                      unsigned delay, int colour, float cellWidth, float lineHeight) {
    return WindowTextOutLayout(slot, GetText(id), args, delay, colour, cellWidth, lineHeight);
}

bool Behaviour::WindowTextOutIdLayoutFlag(int slot, int32_t id, const std::vector<String_Arg>& args, unsigned,
                                          int colour, int, float cellWidth, float lineHeight) {
    // Delay 0 and align 1 are passed whatever the caller gives, so a message window gets no sync
    // step and a VariousWindow item gets the layout pair {colour, 1}.
    return WindowTextOut(slot, GetText(id), args, 0, colour, 1, cellWidth, lineHeight);
}

bool Behaviour::WindowAddStringId(int slot, int32_t id, const std::vector<String_Arg>& args,
                                  std::array<int, 2> layout, std::array<int, 2> position) {
    return WindowAddString(slot, GetText(id), args, layout, position);
}

bool Behaviour::WindowTextOutStringTimedId(int slot, int32_t id, int colour) {
    return WindowTextOutString(slot, GetText(id), GetMessageSpeed(), colour, 0.0f, 0.0f);
}

bool Behaviour::WindowTextOutTimedId(int slot, int32_t id, const std::vector<String_Arg>& args, int colour) {
    return WindowTextOutTimed(slot, GetText(id), args, colour);
}

bool Behaviour::WindowAddString(int slot, std::string_view text, const std::vector<String_Arg>& args,
                                std::array<int, 2> layout, std::array<int, 2> position) {
    // Adding an item takes no time, so the result is always false and the script need not yield.
    // Slots without a VariousWindow are left alone.
    if (auto v = GetVariousWindow(slot)) v->AddItemString(text, position, args, layout, 0.0f, 0.0f);
    return false;
}

void Behaviour::Message(std::string_view text) {
    // The coroutine is only pushed here; the window opens when it first runs, so the calling
    // script has to yield.
    GetCoroutines().Start(std::make_shared<BehaviourMessagesLocal::CoMessage>(text));
}
void Behaviour::MessageId(int32_t id) {
    Message(GetText(id));
}

void Behaviour::MessageWindowOpen(std::array<int, 2> position, std::array<int, 2> size) {
    if (const auto m = BehaviourMessagesLocal::MessageAt(0)) {
        // A message window that is not closed is left as it is, and no wait is pushed.
        if (m->GetState() != BehaviourMessagesLocal::CWindowMessage::Closed) return;
        m->Position() = position;
        // A closed window is reused, so default sizes are resolved here: a width left at kDefault
        // becomes 912 and a height 192. The position is stored unchanged, kDefault included.
        m->SetSize(static_cast<float>(size[0] == BehaviourMessagesLocal::CWindowMessage::kDefault ? 912 : size[0]),
                   static_cast<float>(size[1] == BehaviourMessagesLocal::CWindowMessage::kDefault ? 192 : size[1]));
        m->Open(2);
        m->keepText = false;
    } else if (Main::GetWindow(0)) {
        // Another kind of window keeps slot 0; nothing is replaced or waited for.
        return;
    } else {
        Main::SetWindow(0, std::make_shared<BehaviourMessagesLocal::CWindowMessage>(11, 2, position, size));
    }
    GetCoroutines().Start(std::make_shared<BehaviourMessagesLocal::CoMessageWindowOpen>());
}

bool Behaviour::MessageWindowClose(bool keyWait) {
    // False tells the script that there is no message window to close and nothing to wait for;
    // CoMessage then finishes in the same pass.
    if (!BehaviourMessagesLocal::MessageAt(0)) return false;
    GetCoroutines().Start(std::make_shared<BehaviourMessagesLocal::CoKeyWaitSteps>(keyWait, true));
    return true;
}

void Behaviour::MessageKeyWait() {
    MessageKeyWaitHandle();
}

// The window stays open afterwards. No window is required: without one the state reads 2, so
// neither state check holds the script.
std::shared_ptr<Behaviour::Co> Behaviour::MessageKeyWaitHandle() {
    auto co = QX::MakeShared<BehaviourMessagesLocal::CoKeyWaitSteps>(true, false);
    GetCoroutines().Start(co);
    return co;
}

int Behaviour::TextWidthCells(int32_t id) {
    String::CStringBase text(std::string_view(GetText(id)), 0, GetMessageSpeed(), String::CurrentMainFont(),
                             String::CurrentSubFont());
    // Measures the first line only, so the text must yield at least one.
    const int w = static_cast<int>(text.GetLines().front().width);
    // Divides the width by 3, rounds up to units of 8 and adds 2: a width of 72 gives 24, then 3,
    // then 5, while 75 gives 25, then 4, then 6.
    return ((w / 3) + 7) / 8 + 2;
}

} // namespace QXFramework

// The frame of the tour of every screen: what a resting screen holds (window slots, the sprite
// lists of the mode's behaviours, its objects), the person's hand on the keyboard (pad buttons
// every other frame, typed keys), phases of presses ("while this screen waits, press this until
// that holds") and the steps of the tour, each of which opens a screen, checks that it is open,
// closes it and checks that it has gone and left nothing behind.
#pragma once

#include "foundation/input/Gamepad.h"
#include "framework/object/Object.h"
#include "framework/script/Behaviour.h"
#include "framework/script/Main.h"
#include "framework/text/TextLayoutReport.h"
#include "framework/window/CWindowMessage.h"
#include "game/mode/GameMain.h"
#include "kernel/app/Application.h"
#include "kernel/platform/WindowMessages.h"
#include "screen/ModeManager.h"
#include "shell/GameMain.h"
#include "support/FrameWatchdog.h"
#include "support/ShownCharacters.h"
#include "title/shell/TitleMain.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Tour {

constexpr int kKeyboardSlot = 4;
// The pad buttons the person presses.
constexpr std::uint32_t kUp = 0x1, kDown = 0x2, kLeft = 0x4, kRight = 0x8, kDecide = 0x10, kCancel = 0x20,
                        kTop = 0x40, kSecret = 0x80, kClaim = 0x300, kFastForward = 0x200, kBack = 0x4000,
                        kStart = 0x8000;

inline std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : type.name();
}

// The Main of the mode that runs: the title's or the board's.
inline QXFramework::Main* ModeMain() {
    if (Title::TitleMain* title = dynamic_cast<Title::TitleMain*>(ModeManager::GetInstance().Current()))
        return &title->GetMain();
    if (Game::GameMain* board = Game::GameMain::Current()) return &board->GetMain();
    return nullptr;
}

// The first behaviour of type T of the mode's Main.
template <class T> std::shared_ptr<T> ModeBehaviour() {
    if (QXFramework::Main* main = ModeMain())
        for (const auto& behaviour : main->GetBehaviours())
            if (auto found = std::dynamic_pointer_cast<T>(behaviour)) return found;
    return nullptr;
}

// The first coroutine of type T on any stack of the mode's behaviours.
template <class T> std::shared_ptr<T> OnAnyStack() {
    if (QXFramework::Main* main = ModeMain())
        for (const auto& behaviour : main->GetBehaviours()) {
            const auto& stack = behaviour->GetCoroutines();
            for (std::size_t i = 0; i < stack.Size(); ++i)
                if (auto found = std::dynamic_pointer_cast<T>(stack.At(i))) return found;
        }
    return nullptr;
}

// A window slot holds a window.
inline bool Held(int slot) {
    return QXFramework::Main::GetWindow(slot) != nullptr;
}

inline std::shared_ptr<Window::CWindowMessage> MessageWindow() {
    return Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
}
// The cursor of the yes/no question of a message window that waits for an answer; -1 when none.
inline int QuestionCursor(const std::shared_ptr<Window::CWindowMessage>& message) {
    if (!message || !message->GetQuestion() || !message->GetQuestion()->GetChoice().active) return -1;
    return message->GetQuestion()->GetChoice().GetCursor();
}
inline int QuestionCursor() {
    return QuestionCursor(MessageWindow());
}
// The message window waits for a key to go on: the text stands at a key wait, or its page is full
// and the mark is shown.
inline bool AtKeyWait() {
    const auto message = MessageWindow();
    return message && message->GetTextObject() &&
           (message->GetTextObject()->NextIsKeyWait() || message->showMark);
}

// What a resting screen holds: the window slots with a window; per behaviour of the mode's Main its
// sprite list's length and the 2D objects it shows; the 2D objects of owners that are no behaviour
// of the Main (a screen that has gone, or the Main itself); and the 3D objects. A behaviour's hidden
// objects are not counted: several screens hide their marks when they close and remove them when
// they open again.
struct Holdings {
    struct Part {
        std::string type;
        std::weak_ptr<QXFramework::Behaviour> instance;
        std::size_t sprites = 0;
        std::size_t objects = 0;
        // The ids of its objects, for the report.
        std::vector<int> ids;
    };
    std::vector<int> windows;
    std::vector<Part> behaviours;
    std::size_t strayObjects = 0;
    std::size_t objects3D = 0;

    // The same windows, behaviours and sprite lists, and the same objects: a behaviour made anew in
    // the place of one of its type (the title menu after a screen it started) is not held to the
    // objects of the one before, but the objects of owners that have gone are counted.
    bool Matches(const Holdings& before) const {
        if (windows != before.windows || behaviours.size() != before.behaviours.size() ||
            strayObjects != before.strayObjects || objects3D != before.objects3D)
            return false;
        for (std::size_t i = 0; i < behaviours.size(); ++i) {
            const Part& a = behaviours[i];
            const Part& b = before.behaviours[i];
            if (a.type != b.type || a.sprites != b.sprites) return false;
            if (!b.instance.expired() && a.instance.lock() == b.instance.lock() && a.objects != b.objects)
                return false;
        }
        return true;
    }

    std::string Describe() const {
        std::ostringstream out;
        out << "windows {";
        for (const int slot : windows)
            out << " " << slot;
        out << " }, behaviours {";
        for (const Part& part : behaviours) {
            out << " " << part.type << ": " << part.sprites << " sprite lists, " << part.objects
                << " objects (";
            for (const int id : part.ids)
                out << " " << id;
            out << " );";
        }
        out << " }, " << strayObjects << " other 2D objects, " << objects3D << " 3D objects";
        return out.str();
    }
};

// Objects that a screen leaves parked off the screen for the next screen of its kind to take
// again (by behaviour type and object id); they are not counted.
inline std::function<bool(const std::string& type, int id)> parked;

inline Holdings Take() {
    Holdings holdings;
    for (int slot = 0; slot < QXFramework::Main::kWindowSlots; ++slot)
        if (Held(slot)) holdings.windows.push_back(slot);
    QXFramework::Main* main = ModeMain();
    if (!main) return holdings;
    for (const auto& behaviour : main->GetBehaviours()) {
        const auto& object = *behaviour;
        std::string type = TypeName(typeid(object));
        // Behaviour::Create's helper type is named after the class it makes.
        if (const auto open = type.find('<'); open != std::string::npos && type.back() == '>')
            type = type.substr(open + 1, type.size() - open - 2);
        holdings.behaviours.push_back({type, behaviour, behaviour->SpriteAnimeCount(), 0, {}});
    }
    for (const auto& order : main->GetObjects2D()) {
        auto owner = std::find_if(
            holdings.behaviours.begin(), holdings.behaviours.end(),
            [&](const Holdings::Part& part) { return part.instance.lock().get() == order->owner; });
        if (owner == holdings.behaviours.end()) {
            ++holdings.strayObjects;
        } else if (order->object && order->object->GetVisible() &&
                   !(parked && parked(owner->type, order->id))) {
            ++owner->objects;
            owner->ids.push_back(order->id);
        }
    }
    holdings.objects3D = main->GetObjects3D().size();
    return holdings;
}

// The mode's coroutine stacks, top first, for failure reports.
inline std::string Stacks() {
    std::ostringstream out;
    const Utility::Task<>* mode = ModeManager::GetInstance().Current();
    out << "mode " << (mode ? TypeName(typeid(*mode)) : std::string("(none)")) << "\n";
    if (QXFramework::Main* main = ModeMain())
        for (const auto& behaviour : main->GetBehaviours()) {
            const auto& object = *behaviour;
            const auto& stack = object.GetCoroutines();
            out << "  " << TypeName(typeid(object)) << " at " << object.GetResumePoint() << "\n";
            for (std::size_t i = stack.Size(); i-- > 0;) {
                const auto& co = *stack.At(i);
                out << "    " << TypeName(typeid(co)) << " at " << co.GetResumePoint() << "\n";
            }
        }

    if (const auto window = QXFramework::Main::GetWindow(0)) {
        const auto& frame = *window;
        out << "window 0: " << TypeName(typeid(frame)) << "\n";
    }
    if (const auto message = MessageWindow()) {
        out << "message window: \"" << TestSupport::ShownCharacters(message->GetTextObject()) << "\""
            << (AtKeyWait() ? ", waits for a key" : "") << (message->GetQuestion() ? ", with a question" : "")
            << ", state " << message->GetState() << (message->hold ? ", held" : "");
        if (QuestionCursor() >= 0) out << " at " << QuestionCursor();
        out << "\n";
    }
    return out.str();
}

// One frame's input: pad buttons of the keyboard's slot, and a key typed (a virtual key, given to
// the window procedure as the window thread gives it a key that goes down).
struct Press {
    std::uint32_t buttons = 0;
    std::uint32_t key = 0;
};

inline Press Buttons(std::uint32_t buttons) {
    return {buttons, 0};
}
inline Press Key(std::uint32_t virtualKey) {
    return {0, virtualKey};
}

// While the screen waits (when), press (a new press every other frame) until the phase is over.
// Meanwhile a message that waits for a key on the way is read and passed with decide, and with yes
// set, a question on the way is answered yes.
struct Phase {
    std::string what;
    std::function<bool()> when;
    std::function<Press()> press;
    std::function<bool()> until;
    int budget = 2000;
    bool yes = false;
};

inline std::function<Press()> Always(std::uint32_t buttons) {
    return [buttons] { return Buttons(buttons); };
}
inline std::function<bool()> Ever() {
    return [] { return true; };
}

// A screen on the tour. The approach phases lead from where the tour stands to the screen it is
// opened from; it is opened from there by the open phases, must then be open, is closed by the close
// phases and must then have gone. A step that comes back (back) must leave what the screen it was
// opened from held, slot by slot, sprite list by sprite list, object by object.
struct Step {
    std::string name = {};
    std::vector<Phase> approach = {};
    std::vector<Phase> open = {};
    std::function<bool()> isOpen = {};
    std::vector<Phase> close = {};
    std::function<bool()> isGone = {};
    bool back = true;
    // The frames the screen may take to come after its presses, and to go.
    int settle = 600;
    // The screen the step starts from is noted under mark; a step that leads back to a screen noted
    // before (sameAs) must leave what that screen held then.
    std::string mark = {};
    std::string sameAs = {};
};

// The person's hand: every frame before the game reads its pads, the phase that runs chooses the
// buttons of the keyboard's slot, pressed on every other frame; a typed key goes down and up.
// Anything else to run every frame (the other machine of the online screens) is given as extra.
class Hand {
public:
    explicit Hand(std::function<void()> extra = nullptr) : m_extra(std::move(extra)) {
        GameHarness::beforeFrame = [this] { Frame(); };
    }
    ~Hand() {
        GameHarness::beforeFrame = nullptr;
        GamepadInstance().Slot(kKeyboardSlot) = Gamepad::Words{};
    }
    Hand(const Hand&) = delete;
    Hand& operator=(const Hand&) = delete;

    void Follow(const Phase* phase) {
        m_phase = phase;
        m_tick = 0;
    }
    // The frames run and the presses given since the hand was made.
    std::uint64_t frames = 0;
    int presses = 0;

private:
    void Frame() {
        ++frames;
        if (m_extra) m_extra();
        Gamepad::Words& words = GamepadInstance().Slot(kKeyboardSlot);
        words = Gamepad::Words{};
        if (!m_phase) return;
        const bool waits = m_phase->when();
        const int question = waits || !m_phase->yes ? -1 : QuestionCursor();
        const bool reads = !waits && question < 0 && AtKeyWait();
        if (!waits && !reads && question < 0) {
            m_tick = 0;
            return;
        }
        if (m_tick++ % 2) return;
        const Press press = waits ? m_phase->press() : Buttons(question > 0 ? kUp : kDecide);
        words.hold = words.trigger = words.repeat = press.buttons;
        if (press.key) Kernel::WndProc(Kernel::WM_KEYDOWN, press.key, 0);
        if (press.buttons || press.key) ++presses;
    }

    std::function<void()> m_extra;
    const Phase* m_phase = nullptr;
    int m_tick = 0;
};

// Runs the steps of the tour in order with the hand, each under the frame watchdog, and stops at
// the first step that fails (the steps after it start where it should have left the game).
class Runner {
public:
    explicit Runner(Hand& hand) : m_hand(hand) {}

    bool RunPhase(const Phase& phase, const std::string& step) {
        m_hand.Follow(&phase);
        const bool done =
            TestSupport::FrameWatchdog().RunUntil(phase.until, phase.budget, step + ": " + phase.what);
        m_hand.Follow(nullptr);
        if (!done) ADD_FAILURE() << Stacks();
        return done;
    }

    bool RunPhases(const std::vector<Phase>& phases, const std::string& step) {
        for (const Phase& phase : phases)
            if (!RunPhase(phase, step)) return false;
        return true;
    }

    // Frames until done holds; messages that wait for a key meanwhile are read and passed.
    bool Wait(const std::function<bool()>& done, int budget, const std::string& what) {
        const Phase reading{what, [] { return false; }, [] { return Press{}; }, done, budget};
        m_hand.Follow(&reading);
        const bool waited = TestSupport::FrameWatchdog().RunUntil(done, budget, what);
        m_hand.Follow(nullptr);
        if (waited) return true;
        ADD_FAILURE() << Stacks() << "holding " << Take().Describe();
        return false;
    }

    bool RunStep(const Step& step) {
        SCOPED_TRACE(step.name);
        const std::uint64_t start = m_hand.frames;
        // The frames that may bring the step's screen are watched: its open phases, else its last
        // approach phase, else the closing of the screen before it.
        if (watch && (!step.open.empty() || !step.approach.empty())) watch(false);
        for (std::size_t i = 0; i < step.approach.size(); ++i) {
            if (watch && step.open.empty() && i + 1 == step.approach.size()) watch(true);
            if (!RunPhase(step.approach[i], step.name)) return false;
        }
        const Holdings before = Take();
        if (!step.mark.empty()) m_marks[step.mark] = before;
        if (watch && !step.open.empty()) watch(true);
        if (!RunPhases(step.open, step.name)) return false;
        if (!Wait(step.isOpen, step.settle, step.name + " open")) return false;
        Note(step.name);
        if (std::getenv("MASU_TOUR_VERBOSE"))
            std::printf("[ open     ] %s: %s\n", step.name.c_str(), Take().Describe().c_str());
        if (watch) watch(true);
        if (!RunPhases(step.close, step.name)) return false;
        if (!Wait(step.isGone, step.settle, step.name + " gone")) return false;
        if (step.back && !Compare(step.name, before, "the screen before it")) return false;
        if (!step.sameAs.empty() && !Compare(step.name, m_marks[step.sameAs], step.sameAs)) return false;
        if (std::getenv("MASU_TOUR_VERBOSE"))
            std::printf("[ closed   ] %s: %s\n", step.name.c_str(), Take().Describe().c_str());
        std::printf("[ tour     ] %-48s %6llu frames\n", step.name.c_str(),
                    static_cast<unsigned long long>(m_hand.frames - start));
        std::fflush(stdout);
        ++m_done;
        return true;
    }

    bool Run(const std::vector<Step>& steps) {
        if (watch) watch(true);
        for (const Step& step : steps)
            if (!RunStep(step)) return false;
        return true;
    }

    int StepsDone() const { return m_done; }

    // The holdings now against those of a screen before; false, with a failure, when they differ.
    bool Compare(const std::string& step, const Holdings& before, const std::string& screen) {
        const Holdings after = Take();
        if (after.Matches(before)) return true;
        ADD_FAILURE() << step << " left behind what " << screen
                      << " did not hold:\n  before: " << before.Describe()
                      << "\n  after:  " << after.Describe() << "\n"
                      << Stacks();
        return false;
    }
    const Holdings& Mark(const std::string& name) { return m_marks[name]; }

    // What the text layout report said of the frame in which a step found its screen open.
    struct Seen {
        std::string step;
        std::vector<String::TextLayoutReport::Fault> faults;
        std::vector<String::TextLayoutReport::Overlap> overlaps;
    };
    const std::vector<Seen>& Looks() const { return m_looks; }
    // Run, when set, with true where the frames that may bring a step's screen begin (its open
    // phases, else its last approach phase, else the closing of the screen before it) and with false
    // where they cannot yet, and look as each screen is found open, before the report of its frame
    // is taken: the frame in which the screen was found open is the last one run since watch(true),
    // and the one whose texts the report gives. Neither may run a frame of its own: the tour takes
    // the same course whether its screens are looked at or not.
    std::function<void(bool)> watch;
    std::function<void(const std::string& step)> look;

private:
    void Note(const std::string& step) {
        if (look) look(step);
        m_looks.push_back({step, String::TextLayoutReport::Faults(), String::TextLayoutReport::Overlaps()});
    }

    std::vector<Seen> m_looks;
    std::map<std::string, Holdings> m_marks;
    Hand& m_hand;
    int m_done = 0;
};

} // namespace Tour

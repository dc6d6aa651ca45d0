// Shop scenes in the board mode: a test shop on the shop kit whose script is a list of steps (each
// step runs when what the step before started has ended), visited from an idle board scene through
// the real CoShop, with a frame counter and the pad held as a person would, or pressed by a plan.
#pragma once

#include "game/BoardModeFixture.h"
#include "support/MessageRecorder.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "framework/window/MoneyWindow.h"
#include "framework/window/SelectWindow.h"
#include "framework/window/VariousWindow.h"
#include "framework/window/WindowMove.h"
#include "shop/base/ShopBehaviourCoShop.h"
#include "shop/base/ShopKit.h"

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace ShopTest {

class TestShop : public Shop::ShopKit {
public:
    using Step = std::function<void(TestShop&, const QXFramework::Behaviour::Ptr&)>;

    TestShop(Shop::ShopKind kind, int number, std::vector<Step> steps)
        : ShopKit(kind, number), m_steps(std::move(steps)) {}

    static std::shared_ptr<TestShop> Make(Shop::ShopKind kind, std::vector<Step> steps, int number = 0) {
        return QXFramework::Behaviour::Create<TestShop>(kind, number, std::move(steps));
    }

    bool operator()(QXFramework::Behaviour::Ptr self) override {
        if (m_next < m_steps.size()) {
            m_steps[m_next++](*this, self);
            return true;
        }
        m_resume = kFinished;
        return false;
    }
    std::size_t StepsRun() const { return m_next; }
    void CpuChoosePurchase() override {
        if (cpuChoice) cpuChoice(*this);
    }
    std::function<void(TestShop&)> cpuChoice;
    // The shop's draw hook 0 runs the kit's per-frame part, as every shop's hook does.
    void UseKitHook() {
        SetDrawHooks([](QXFramework::Behaviour::Ptr owner) { static_cast<TestShop&>(*owner).StepKit(owner); }, nullptr,
                     nullptr);
    }

private:
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
};

// The weapon shop's generated sprite sets lent to a shop whose own files are not written yet:
// entry to of the shop takes the weapon shop's entry from.
inline void BorrowArmsSprites(TestShop& shop, std::vector<std::pair<std::size_t, std::size_t>> entries) {
    static const auto arms = TestShop::Make(Shop::ShopKind::Arms, {});
    for (const auto& [to, from] : entries)
        if (to < shop.SpriteAnimeCount()) shop.SetSpriteAnime(to, arms->GetSpriteAnimes().at(from));
}

inline int XOf(const std::shared_ptr<QXFramework::Object>& object) {
    const auto* place = dynamic_cast<const QXFramework::Position*>(object.get());
    return place ? place->GetX() : -9999;
}

inline int SequenceOf(const std::shared_ptr<QXFramework::Object>& object) {
    const auto* sprite = dynamic_cast<const QXFramework::S2DObject*>(object.get());
    return sprite ? sprite->GetSequence() : -1;
}

// What shows that a press was taken in a shop: its coroutines with their resume points, then the
// cursor of the list in selection window 3 when one is open.
inline std::string StackSignature(const QXFramework::Behaviour& shop) {
    std::string sig;
    const auto& stack = shop.GetCoroutines();
    for (std::size_t i = 0; i < stack.Size(); ++i) {
        const auto& co = *stack.At(i);
        sig += std::string(typeid(co).name()) + ":" + std::to_string(co.GetResumePoint()) + " ";
    }
    return sig;
}

inline std::string ListCursorSignature() {
    if (!QXFramework::Behaviour::GetSelectWindow(3)) return "";
    return std::to_string(Game::GameBehaviour::GetSelCursor(3));
}

// Whether a shop waits for a press: a key wait, a list, a question, the panel menu, or a message
// typed up to its key mark.
inline bool WaitsForInput(const QXFramework::Behaviour& shop) {
    const auto& stack = shop.GetCoroutines();
    if (stack.Empty()) return false;
    const auto& topCo = *stack.Top();
    const std::string top = typeid(topCo).name();
    for (const char* wait : {"KeyWait", "CoMPnlWait", "YesNo"})
        if (top.find(wait) != std::string::npos) return true;
    if (stack.Size() < 2 || top.find("CoWindowTextOut") == std::string::npos) return false;
    const auto& below = *stack.At(stack.Size() - 2);
    return std::string(typeid(below).name()).find("CoMessageWait") != std::string::npos;
}

// Presses the buttons of a plan on pad slot 4 one at a time: each once the shop has been still (its
// stack, the list cursor and the messages shown unchanged) and waiting for a press for kStill
// frames, and again every kRetry frames when nothing took it; then tail the same way. each runs
// first in every frame; a non-zero answer is pressed at once instead.
class PadPlan {
public:
    static constexpr int kStill = 12, kRetry = 40;

    PadPlan(std::deque<std::uint32_t> plan, std::function<std::uint32_t()> each = nullptr, std::uint32_t tail = 0)
        : m_plan(std::move(plan)), m_each(std::move(each)), m_tail(tail) {}

    // The shop being driven (none: nothing is pressed but what each answers), and the messages
    // whose count is part of the stillness.
    std::shared_ptr<Shop::ShopKit> shop;
    const TestSupport::MessageRecorder* messages = nullptr;

    // The press of this frame.
    std::uint32_t Next() {
        std::uint32_t press = m_each ? m_each() : 0u;
        if (press != 0 || !shop) {
            m_still = 0;
            m_pending = 0;
            return press;
        }
        const std::string now = Signature();
        if (now != m_signature || !ShopTest::WaitsForInput(*shop)) {
            m_still = 0;
            m_pending = 0;
        } else if (m_pending != 0) {
            if (++m_waited >= kRetry) {
                press = m_pending;
                m_waited = 0;
            }
        } else if (++m_still >= kStill) {
            press = m_tail;
            if (!m_plan.empty()) {
                press = m_plan.front();
                m_plan.pop_front();
            }
            m_pending = press;
            m_waited = 0;
        }
        m_signature = now;
        return press;
    }
    bool Done() const { return m_plan.empty(); }
    // What runs first in every frame, set after the pad is made (it may look at the pad's shop).
    void Each(std::function<std::uint32_t()> each) { m_each = std::move(each); }

private:
    std::string Signature() const {
        return ShopTest::StackSignature(*shop) + std::to_string(ShopTest::XOf(shop->GetObject(10))) + " " +
               std::to_string(messages ? messages->messages.size() : 0) + " " + ShopTest::ListCursorSignature();
    }

    std::deque<std::uint32_t> m_plan;
    std::function<std::uint32_t()> m_each;
    std::uint32_t m_tail;
    std::uint32_t m_pending = 0;
    std::string m_signature;
    int m_still = 0;
    int m_waited = 0;
};

// A window's place on the screen: x, y, width, height in screen pixels.
using Rect = std::array<int, 4>;

// The screen rectangle of the window in slot while it stands open (its opening move over); nothing
// for an empty slot or a window that is not open.
inline std::optional<Rect> OpenWindowRect(int slot) {
    const auto window = QXFramework::Main::GetWindow(slot);
    Window::WindowMove* move = nullptr;
    if (auto w = std::dynamic_pointer_cast<QXFramework::SelectWindow>(window))
        move = w->GetMove();
    else if (auto w = std::dynamic_pointer_cast<QXFramework::VariousWindow>(window))
        move = w->GetMove();
    else if (auto w = std::dynamic_pointer_cast<QXFramework::MoneyWindow>(window))
        move = w->GetMove();
    if (!move || move->GetState() != Window::WindowMove::StateOpen) return std::nullopt;
    return Rect{move->Position()[0], move->Position()[1], int(window->GetWidth()), int(window->GetHeight())};
}

// Where the windows of some slots stood during a visit: the rectangles each slot's windows stood open
// at, in order (each new place once), and each pair of them that stood open over each other (once).
// Look runs once a frame.
class WindowPlaces {
public:
    explicit WindowPlaces(std::vector<int> slots) : m_slots(std::move(slots)) {}
    void Look() {
        std::vector<std::pair<int, Rect>> open;
        for (const int slot : m_slots)
            if (const auto rect = OpenWindowRect(slot)) {
                std::vector<Rect>& places = seen[slot];
                if (places.empty() || places.back() != *rect) places.push_back(*rect);
                open.emplace_back(slot, *rect);
            }
        for (std::size_t i = 0; i < open.size(); ++i)
            for (std::size_t j = i + 1; j < open.size(); ++j) {
                const Rect& a = open[i].second;
                const Rect& b = open[j].second;
                const std::string pair =
                    "windows " + std::to_string(open[i].first) + " and " + std::to_string(open[j].first);
                if (a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3] &&
                    std::find(overlaps.begin(), overlaps.end(), pair) == overlaps.end())
                    overlaps.push_back(pair);
            }
    }
    std::map<int, std::vector<Rect>> seen;
    std::vector<std::string> overlaps;

private:
    std::vector<int> m_slots;
};

} // namespace ShopTest

class ShopSceneTest : public BoardModeTest {
protected:
    void EnterWith(const TestSupport::BoardRecord& board) {
        UseRecord(board);
        scene = TestSupport::BoardScene::Idle();
        ASSERT_NE(Enter(scene), nullptr);
        frame = 0;
        Press(0);
    }
    // From now on the acting human's pad (slot 4) holds buttons in every frame.
    void Press(std::uint32_t buttons) {
        GameHarness::beforeFrame = [this, buttons] {
            ++frame;
            Gamepad::Words& words = GamepadInstance().Slot(4);
            words.hold = words.trigger = words.repeat = buttons;
        };
    }
    // The first frame presses buttons, the following ones only hold them.
    void PressOnce(std::uint32_t buttons) {
        GameHarness::beforeFrame = [this, buttons, first = std::make_shared<bool>(true)] {
            ++frame;
            Gamepad::Words& words = GamepadInstance().Slot(4);
            words.hold = buttons;
            words.trigger = words.repeat = *first ? buttons : 0;
            *first = false;
        };
    }
    // Starts the visit of shop from the board scene, as the square dispatch does.
    void Open(const std::shared_ptr<Shop::ShopBehaviour>& shop) { Shop::ShopBehaviour::StartCoShop(scene, shop); }
    // Frames until the visit has ended; false with a failure after budget frames.
    bool RunVisit(int budget = 3000) {
        for (int n = 0; n < budget; ++n) {
            if (scene->GetCoroutines().Size() <= 1) return true;
            GameHarness::Frame();
        }
        ADD_FAILURE() << "the visit did not end in " << budget << " frames\n" << TestSupport::FrameWatchdog().Report();
        return false;
    }

    std::shared_ptr<TestSupport::BoardScene> scene;
    int frame = 0;
};

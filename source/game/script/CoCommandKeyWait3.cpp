/*
 * Waits for an amount from a money window, returning true while it is being edited and false once
 * MoneyKeyWaitResult holds code 0 with the amount or code 1 with 0. Each frame syncs the pad, lets
 * the window take input and checks its result before a further automatic press is considered. For
 * an automatic amount, StartAutoEntry sets the first digit place, then AutoEntryStep compares one
 * place at a time with AutoMoneyDigits and queues presses. AutoMoney at -1 means no amount is left
 * to enter, while AutoMoneyPending stays set until Finish.
 */
#include "game/script/CoCommandKeyWait3.h"

#include "framework/script/Main.h"
#include "framework/window/MoneyWindow.h"
#include "game/mode/CpuKeys.h"
#include "game/script/KeyWait.h"
#include "net/SyncGamepad.h"

#include <algorithm>
#include <cstdio>

namespace Game {

namespace CoCommandKeyWait3Local {

constexpr int kFrame = 1;
constexpr int kUp = 0x1, kDown = 0x2, kLowerPlace = 0x8, kDecide = 0x10, kCancel = 0x20;

std::shared_ptr<QXFramework::MoneyWindow> MoneyWindowAt(int slot) {
    if (slot < 0 || slot >= QXFramework::Main::kWindowSlots) return nullptr;
    return std::dynamic_pointer_cast<QXFramework::MoneyWindow>(QXFramework::Main::GetWindow(slot));
}

// The decimal digits of a non-negative amount, units first.
std::array<std::int32_t, 16> DigitsOf(std::int64_t amount) {
    // An amount of 305 gives 5, 0, 3 and then zeros; 0 gives zeros throughout.
    std::array<std::int32_t, 16> digits{};
    for (std::size_t i = 0; i < digits.size() && amount > 0; ++i, amount /= 10)
        digits[i] = static_cast<std::int32_t>(amount % 10);
    return digits;
}

int TopNonZero(const std::array<std::int32_t, 16>& digits) {
    // The test comes before the decrement, so the unsigned index stops after 0 without wrapping.
    // The digits of 305 give place 2, and all zeros give -1.
    for (std::size_t i = digits.size(); i-- > 0;)
        if (digits[i] != 0) return static_cast<int>(i);
    return -1;
}

} // namespace CoCommandKeyWait3Local

CoCommandKeyWait3::CoCommandKeyWait3(int slot, int autoStepFrames)
    : m_slot(slot), m_autoStepFrames(autoStepFrames) {}

CoCommandKeyWait3::~CoCommandKeyWait3() {
    // A window that outlives the wait must not write into the wait's own amount.
    if (const auto window = CoCommandKeyWait3Local::MoneyWindowAt(m_slot); window && window->value == &m_ownAmount)
        window->value = nullptr;
}

bool CoCommandKeyWait3::operator()(QXFramework::Behaviour::Ptr) {
    const auto window = CoCommandKeyWait3Local::MoneyWindowAt(m_slot);
    if (!window) {
        std::fprintf(
            stderr,
            "Game::CoCommandKeyWait3: window slot %d holds no money window; the wait ends cancelled\n",
            m_slot);
        return Finish(1, 0);
    }
    if (m_resume == kStart) {
        m_resume = CoCommandKeyWait3Local::kFrame;
        if (AutoMoney != -1) StartAutoEntry(*window);
    }
    if (net::SyncGamepadInstance().SyncInput()) return true;
    if (window->externalInput) window->InputStep();
    // The amount is read as an argument before Finish sets the window's value pointer to null.
    if (window->result == 1) return Finish(0, window->value ? *window->value : 0);
    if (window->result != 0) return Finish(1, 0);
    if (AutoMoneyPending) AutoEntryStep(*window);
    return true;
}

void CoCommandKeyWait3::StartAutoEntry(QXFramework::MoneyWindow& window) {
    m_digits.fill(0);
    if (AutoMoneyPending && (AutoMoney < 0 || AutoMoney > window.amount || window.amount <= 0)) {
        // No presses can give this amount: the window would refuse it, or never show it.
        std::fprintf(
            stderr,
            "Game::CoCommandKeyWait3: the automatic amount %d cannot be entered (maximum %d); the entry "
            "is cancelled\n",
            AutoMoney, window.amount);
        AutoMoney = -1;
        // Together with AutoMoney at -1 this makes AutoEntryStep return at once, so no second
        // cancel is queued.
        m_cancelQueued = true;
        Queue(CoCommandKeyWait3Local::kCancel, 10);
        return;
    }
    // The places above the wanted amount's top place are turned down to 0 first.
    const int held = window.value ? CoCommandKeyWait3Local::TopNonZero(CoCommandKeyWait3Local::DigitsOf(std::max(*window.value, 0))) : -1;
    // With 4523 in the window and a wanted amount of 80, held is 3 and AutoMoneyTopDigit 1, so the
    // entry starts at place 3.
    window.digit = m_digitCursor = std::max(AutoMoneyTopDigit, held);
}

void CoCommandKeyWait3::AutoEntryStep(QXFramework::MoneyWindow& window) {
    if (AutoMoney == -1) {
        // After the automatic decide: when it has been pressed and the window still edits, the
        // window refused the amount; the entry is cancelled.
        if (!m_decideQueued || m_cancelQueued) return;
        const auto queue = AutoKeyQueue();
        if (std::any_of(queue.begin(), queue.end(), [](const AutoKey& key) { return key.button == CoCommandKeyWait3Local::kDecide; }))
            return;
        // The first call that finds the decide gone from the queue just notes it, which gives the
        // window one more frame to set its result before the cancel.
        if (!m_decidePressed) {
            m_decidePressed = true;
            return;
        }
        std::fprintf(stderr,
                     "Game::CoCommandKeyWait3: the money window refused the automatic amount; cancelling\n");
        m_cancelQueued = true;
        Queue(CoCommandKeyWait3Local::kCancel, -1);
        return;
    }
    if (m_autoStepCounter++ < m_autoStepFrames) return;
    m_autoStepCounter = 0;
    const std::int32_t amount = window.value ? *window.value : 0;
    m_digits = CoCommandKeyWait3Local::DigitsOf(std::max(amount, 0));
    m_digitCursor = window.digit;
    // Keeps the index within the 16 digits.
    const auto place = static_cast<std::size_t>(std::clamp(m_digitCursor, 0, 15));
    const std::int32_t wanted = m_digitCursor <= AutoMoneyTopDigit ? AutoMoneyDigits[place] : 0;
    if (m_digits[place] == wanted) {
        if (m_digitCursor > 0) {
            Queue(CoCommandKeyWait3Local::kLowerPlace, -1);
            return;
        }
        m_decideQueued = Queue(CoCommandKeyWait3Local::kDecide, 10);
        AutoMoney = -1;
        return;
    }
    // The places above already match, so comparing whole amounts gives this digit's direction: for
    // 250 with 900 in the window, 900 is above 250 and the hundreds go down to 2; then 200 is
    // below 250 and the tens go up to 5.
    Queue(amount < AutoMoney ? CoCommandKeyWait3Local::kUp : CoCommandKeyWait3Local::kDown, -1);
}

bool CoCommandKeyWait3::Queue(int button, int frames) {
    return CpuKeyPush(button, frames);
}

bool CoCommandKeyWait3::Finish(std::int32_t code, std::int32_t amount) {
    // The amount variable is the caller's again: the window stops writing into it.
    if (const auto window = CoCommandKeyWait3Local::MoneyWindowAt(m_slot)) window->value = nullptr;
    MoneyKeyWaitResult.code = code;
    MoneyKeyWaitResult.amount = amount;
    AutoMoneyPending = 0;
    m_resume = kFinished;
    return false;
}

} // namespace Game

// Bank visits on the running board: the villages' revenue set up per player and continent, and a
// person at the pad (slot 4) who answers the bank as a person would: each press once the bank has
// waited still for a moment, and again when nothing took it. The plan names the kind of wait each
// press is for (the panel menu, the money editor, a question, a list); plain messages are answered
// with the decide button.
#pragma once

#include "shop/ShopFixture.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/window/MoneyWindow.h"
#include "game/rules/Money.h"

#include <deque>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>

namespace BankTest {

constexpr std::uint32_t D = 0x10, C = 0x20, Up = 0x1, Down = 0x2, Left = 0x4, Right = 0x8;
constexpr std::uint32_t kHand0 = 0x80, kHand1 = 0x40, kHand2 = 0x10;

// No village has an owner and none holds revenue; then the bank records are rebuilt.
inline void ClearVillages() {
    for (GameWork::VILLAGE& village : GameWork::World().villages) {
        village.owner = 4;
        village.total = 0;
    }
    Game::SumVillageValues();
}

// Gives village `index` to player on continent with revenue total, and rebuilds the bank records.
inline void SetVillage(int index, int player, int continent, int total) {
    GameWork::VILLAGE& village = GameWork::World().villages[index];
    village.owner = unsigned(player);
    village.continent = unsigned(continent);
    village.total = total;
    Game::SumVillageValues();
}

enum class Wait { Message, Menu, Money, Question, List, None };

// What the shop waits for now.
inline Wait WaitOf(const QXFramework::Behaviour& shop) {
    if (!ShopTest::WaitsForInput(shop)) return Wait::None;
    const auto& topCo = *shop.GetCoroutines().Top();
    const std::string top = typeid(topCo).name();
    if (top.find("CoMPnlWait") != std::string::npos) return Wait::Menu;
    if (top.find("CoCommandKeyWait3") != std::string::npos) return Wait::Money;
    if (top.find("YesNo") != std::string::npos) return Wait::Question;
    if (top.find("KeyWait") != std::string::npos && top.find("Message") == std::string::npos) return Wait::List;
    return Wait::Message;
}

// The money editor's amount and place, and the cursor of the list in window 5 (with the panel
// cursor's place and the shop's coroutines, what shows that a press was taken).
inline std::string WindowsSignature() {
    std::string sig;
    if (auto money = std::dynamic_pointer_cast<QXFramework::MoneyWindow>(QXFramework::Main::GetWindow(4)))
        sig += std::to_string(money->value ? *money->value : -1) + "/" + std::to_string(money->digit) + " ";
    if (QXFramework::Main::GetWindow(5)) sig += std::to_string(Game::GameBehaviour::GetSelCursor(5));
    return sig;
}

// A person at pad 4 in a bank visit.
class BankPad {
public:
    using Step = std::pair<Wait, std::uint32_t>;

    BankPad(std::deque<Step> plan, std::function<std::uint32_t()> each = nullptr)
        : m_plan(std::move(plan)), m_each(std::move(each)) {}
    // The shop the pad answers (none: nothing is pressed).
    std::shared_ptr<QXFramework::Behaviour> shop;
    // Presses for this frame.
    std::uint32_t Frame() {
        if (!shop) return 0;
        if (const std::uint32_t now = m_each ? m_each() : 0u; now != 0) {
            m_still = 0;
            return now;
        }
        const std::string sig = ShopTest::StackSignature(*shop) + std::to_string(ShopTest::XOf(shop->GetObject(10))) + " " +
                                WindowsSignature();
        const Wait wait = WaitOf(*shop);
        std::uint32_t press = 0;
        if (sig != m_signature || wait == Wait::None) {
            m_still = 0;
        } else if (++m_still == kStill || (m_still > kStill && (m_still - kStill) % kRetry == 0)) {
            if (m_still == kStill) {
                m_pending = 0;
                if (!m_plan.empty() && m_plan.front().first == wait) {
                    m_pending = m_plan.front().second;
                    m_plan.pop_front();
                } else if (wait == Wait::Message) {
                    m_pending = D;
                }
            }
            press = m_pending;
        }
        m_signature = sig;
        return press;
    }
    bool Done() const { return m_plan.empty(); }

private:
    static constexpr int kStill = 10, kRetry = 40;

    std::deque<Step> m_plan;
    std::function<std::uint32_t()> m_each;
    std::uint32_t m_pending = 0;
    std::string m_signature;
    int m_still = 0;
};

} // namespace BankTest

// The once-per-battle status check of one fighter, run during the introduction for slot 0 and then
// slot 1. A human player's equipment acts first (HP drained or restored, a stat raised, a chance to
// cure a status), then the wound statuses (poisoned caltrops, bleeding, seizure) take their share
// of the current HP without ever bringing positive HP to 0, then every counted status ticks down by
// one battle, announcing each one that ends; a cure from a shield ends the first active status of
// the curable ones instead. The stats are recomputed at the end.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"

#include <string>

namespace GameWork {
class BT_STAT;
class Param;
} // namespace GameWork

namespace Battle {

class CoChkStatusRecover : public QXFramework::Behaviour::Co {
public:
    using Ptr = QXFramework::Behaviour::Ptr;

    explicit CoChkStatusRecover(int slot);

    bool operator()(Ptr self) override;

    // HP drained by a piece of equipment: never below 1; the red flash, the status window and
    // message 548 (name, amount).
    class CoBlotHp : public QXFramework::Behaviour::Co {
    public:
        CoBlotHp(int slot, int amount, std::string name) : m_slot(slot), m_amount(amount), m_name(std::move(name)) {}
        bool operator()(Ptr self) override;

    private:
        int m_slot;
        int m_amount;
        std::string m_name;
    };

    // HP restored by a piece of equipment up to the maximum: the green flash, the status window and
    // message 562 (name, amount).
    class CoRcvrHp : public QXFramework::Behaviour::Co {
    public:
        CoRcvrHp(int slot, int amount, std::string name) : m_slot(slot), m_amount(amount), m_name(std::move(name)) {}
        bool operator()(Ptr self) override;

    private:
        int m_slot;
        int m_amount;
        std::string m_name;
    };

    // The end of a status: kind 1 it ran out (its end text), kind 0 the shield cured it (the
    // shield's light, then the end text in the same window).
    class CoStatusChk : public QXFramework::Behaviour::Co {
    public:
        CoStatusChk(int kind, TextID text, int slot) : m_kind(kind), m_text(text), m_slot(slot) {}
        bool operator()(Ptr self) override;

    private:
        int m_kind;
        TextID m_text;
        int m_slot;
    };

    // Ticks one counter: 0 stays 0 silently; with the cure flag set the flag is cleared and the
    // status ends (kind 0); otherwise it counts down and is announced when it reaches 0 (kind 1).
    // The new value is left in Value(); true when a CoStatusChk was pushed (the caller yields).
    bool StatusChk(const Ptr& behaviour, int value, TextID text, int* cureFlag, int slot);
    int Value() const { return m_value; }

private:
    enum Resume : int {
        kBegin = 0,
        kWeapon,
        kShield,
        kShieldSecondStep,
        kShieldMessage,
        kArmour,
        kArmourMessage,
        kArmourDrain,
        kWounds,
        kCounterTick,
        kCounterAfter,
        kEnd,
    };

    bool Push(const Ptr& self, const std::shared_ptr<QXFramework::Behaviour::Co>& co, int next);
    bool Wait(bool started, int next);

    int m_slot;
    GameWork::Param* m_param;
    GameWork::BT_STAT* m_btStat;
    int m_cureFlag = 0;
    // The name of the piece of equipment being applied.
    std::string m_equipmentName;
    int m_value = 0;
    // The wound or counter being handled.
    int m_index = 0;
};

} // namespace Battle

#pragma once

#include "foundation/save/Serializer.h"

#include <array>

namespace GameWork {

// The rules of a game, chosen at game setup and saved with the game.
class Pev : public Utility::Serializer {
public:
    enum SW : int { Off = 0, On = 1 };
    enum WeekEvent : int {};
    enum LandEvent : int {};
    enum WarusaBother : int {};
    enum DeathRate : int {};
    enum WarusaCount : int {};
    enum AlliancePeriod : int {};
    enum BattleConvention : int {};
    enum AMagicCount : int {};
    enum LvUpBonus : int {};
    enum Darkness : int {};
    enum TreasureHanded : int {};

    Pev() { Reset(); }

    // Every rule back to its default.
    void Reset();

    SW GetOnline() const { return m_online; }
    int IsOnline() const { return m_online == On ? 1 : 0; }
    SW GetHandicapRaw(int player) const { return m_handi[std::size_t(player)]; }
    int GetHandicap(int player) const { return m_handi[std::size_t(player)] == On ? 1 : 0; }
    void SetHandicap(int player, int value) {
        if (value == 0 || value == 1) m_handi[std::size_t(player)] = SW(value);
    }
    BattleConvention GetBattleConvention() const { return m_BattleConvention; }
    int GetPlayWeek() const { return m_PlayWeek; }
    TreasureHanded GetTreasureHanded() const { return m_TreasureHanded; }
    // A magic count as shown: 99 while the unlimited-magic rule is on, except for none.
    int ApplyAMagicCount(int n) const { return n == 0 ? 0 : (m_AMagicCount ? 99 : n); }

    SW m_online;
    std::array<SW, 4> m_handi;
    WeekEvent m_WeekEvent;
    LandEvent m_LandEvent;
    WarusaBother m_WarusaBother;
    DeathRate m_DeathRate;
    WarusaCount m_WarusaCount;
    AlliancePeriod m_AlliancePeriod;
    BattleConvention m_BattleConvention;
    AMagicCount m_AMagicCount;
    LvUpBonus m_LvUpBonus;
    Darkness m_Darkness;
    int m_PlayWeek;
    TreasureHanded m_TreasureHanded;
    int m_DevilDay;

protected:
    void Register() override;
};

// The rules of the current game state (defaults until a game sets them).
Pev& PevInstance();

} // namespace GameWork

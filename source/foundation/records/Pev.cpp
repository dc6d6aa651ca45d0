/*
 * Sets the default rules of a game and registers them for saving. The constructor in the header
 * runs the reset, so a rules record has usable values before a game or a save changes them.
 */
#include "foundation/records/Pev.h"

namespace GameWork {

// The members have no initialisers of their own, so a rule added to the class must also be set
// here or it starts indeterminate.
void Pev::Reset() {
    m_online = On;
    m_handi = {On, On, On, On};
    m_WeekEvent = WeekEvent(1);
    m_LandEvent = LandEvent(1);
    m_WarusaBother = WarusaBother(1);
    m_DeathRate = DeathRate(2);
    m_WarusaCount = WarusaCount(1);
    m_AlliancePeriod = AlliancePeriod(1);
    m_BattleConvention = BattleConvention(0);
    // Zero turns the unlimited rule off: ApplyAMagicCount(5) then returns 5, while a nonzero value
    // here would make it 99.
    m_AMagicCount = AMagicCount(0);
    m_LvUpBonus = LvUpBonus(0);
    m_Darkness = Darkness(2);
    m_PlayWeek = 0;
    m_TreasureHanded = TreasureHanded(0);
    m_DevilDay = 15;
}

void Pev::Register() {
    AddElement("m_online", m_online);
    AddElement("m_handi", m_handi);
    AddElement("m_WeekEvent", m_WeekEvent);
    AddElement("m_LandEvent", m_LandEvent);
    AddElement("m_WarusaBother", m_WarusaBother);
    AddElement("m_DeathRate", m_DeathRate);
    AddElement("m_WarusaCount", m_WarusaCount);
    AddElement("m_AlliancePeriod", m_AlliancePeriod);
    AddElement("m_BattleConvention", m_BattleConvention);
    AddElement("m_AMagicCount", m_AMagicCount);
    AddElement("m_LvUpBonus", m_LvUpBonus);
    AddElement("m_Darkness", m_Darkness);
    AddElement("m_PlayWeek", m_PlayWeek);
    AddElement("m_TreasureHanded", m_TreasureHanded);
    AddElement("m_DevilDay", m_DevilDay);
}

} // namespace GameWork

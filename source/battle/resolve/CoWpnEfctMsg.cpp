#include "battle/resolve/CoWpnEfctMsg.h"

#include "battle/present/BattleCamera.h"
#include "battle/present/EquipSpark.h"
#include "battle/resolve/ResolveNames.h"
#include "battle/rules/state/BattleState.h"
#include "game/script/GameBehaviour.h"

#include <array>

namespace Battle {

namespace CoWpnEfctMsgLocal {
// Texts of effect codes 1-9.
constexpr std::array<int, 10> kTexts = {0, 543, 549, 551, 552, 553, 556, 557, 558, 559};
} // namespace CoWpnEfctMsgLocal

CoWpnEfctMsg::CoWpnEfctMsg(int slot) : m_slot(slot), m_weaponName(SlotWeaponName(slot)) {}

int CoWpnEfctMsg::TextOf(int effectCode) {
    return effectCode > 0 && effectCode < int(CoWpnEfctMsgLocal::kTexts.size()) ? CoWpnEfctMsgLocal::kTexts[std::size_t(effectCode)] : 0;
}

bool CoWpnEfctMsg::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume == kStart) {
        m_resume = 1;
        PlaySparkAtEquip(self, m_slot, false);
        MoveCameraToSlot(m_slot, 0, 360, 650.0f, 0);
        auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
        const int text = TextOf(State().effectCode);
        m_args = {QXFramework::String_Arg(m_weaponName)};
        if (game && text != 0 && game->MessageWaitString(GetText(text), 1, m_args)) return true;
    }
    m_resume = kFinished;
    return false;
}

} // namespace Battle

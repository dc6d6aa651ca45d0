#include "battle/resolve/CoWpnEfctMsg.h"

#include "battle/present/BattleCamera.h"
#include "battle/present/EquipSpark.h"
#include "battle/resolve/ResolveNames.h"
#include "battle/rules/state/BattleState.h"
#include "foundation/core/Service.h"
#include "game/script/MessageLog.h"

#include <array>

namespace Battle {

namespace CoWpnEfctMsgLocal {
// Texts of effect codes 1-9.
constexpr std::array<int, 10> kTexts = {0, 543, 549, 551, 552, 553, 556, 557, 558, 559};
constexpr int kMessageWindow = 0;
} // namespace CoWpnEfctMsgLocal

CoWpnEfctMsg::CoWpnEfctMsg(int slot) : m_slot(slot), m_weaponName(SlotWeaponName(slot)) {}

int CoWpnEfctMsg::TextOf(int effectCode) {
    return effectCode > 0 && effectCode < int(CoWpnEfctMsgLocal::kTexts.size())
               ? CoWpnEfctMsgLocal::kTexts[std::size_t(effectCode)]
               : 0;
}

bool CoWpnEfctMsg::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume == kStart) {
        m_resume = 1;
        PlaySparkAtEquip(self, m_slot, false);
        MoveCameraToSlot(m_slot, 0, 360, 650.0f, 0);
        // The text is typed into the message window that holds the action's announcement, at the
        // message speed, and the step goes on once it is typed.
        const int text = TextOf(State().effectCode);
        m_args = {QXFramework::String_Arg(m_weaponName)};
        if (text != 0) {
            Utility::Service<Game::IMessageLog>::Get().Shown(
                {text, std::string(GetText(text)), 0, m_args, -1});
            if (self->WindowTextOut(CoWpnEfctMsgLocal::kMessageWindow, GetText(text), m_args,
                                    QXFramework::Behaviour::GetMessageSpeed(), 0, 0, 0.0f, 0.0f))
                return true;
        }
    }
    m_resume = kFinished;
    return false;
}

} // namespace Battle

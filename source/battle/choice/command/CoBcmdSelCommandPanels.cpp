// The command detail panels of the selection: under the plates each side has a label with a glyph
// that opens a panel with its magic (attack magic when acting, defence magic when defending) and,
// when acting, its special skill. A panel opens in five frames, stays open until its button is
// pressed again or the choice may no longer look at it, and closes in five frames.
#include "battle/choice/command/CoBcmdSelCommand.h"

#include "battle/rules/BattleDamage.h"
#include "battle/rules/UnionMagicTable.h"
#include "battle/rules/state/BattleState.h"
#include "battle/state/SlotPad.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/script/SoundPlayer.h"
#include "gamework/rules/AttackMagicTable.h"
#include "gamework/rules/DefenceMagicTable.h"
#include "net/QXMatching.h"

#include <string>

namespace Battle {

namespace CoBcmdSelCommandPanelsLocal {

constexpr TextID kOffenceLabel = 152;
constexpr TextID kCloseLabel = 153;
constexpr TextID kDefenceLabel = 154;
constexpr TextID kMagicLine = 155;
constexpr TextID kSkillLine = 156;
constexpr int kSeOpen = 57;
constexpr int kSeClose = 58;
// An alpha this close to an end is at the end (five steps of 0.2 in floats).
constexpr float kAlphaSnap = 1e-4f;

// The text of id with its %s replaced by arg.
std::string WithArgument(TextID id, const std::string& arg) {
    std::string text = GetText(id);
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, arg);
    return text;
}

struct Names {
    TextID name = 0;
    TextID description = 0;
};

Names AttackMagicNames(int magic) {
    if (magic <= 0 || magic >= GameWork::kAttackMagicCount) return {};
    const GameWork::AttackMagicRow& row = GameWork::AttackMagicTable[std::size_t(magic)];
    return {row.name, row.description};
}

Names DefenceMagicNames(int magic) {
    if (magic <= 0 || magic >= GameWork::kDefenceMagicCount) return {};
    const GameWork::DefenceMagicRow& row = GameWork::DefenceMagicTable[std::size_t(magic)];
    return {row.name, row.description};
}

// The special skills' names and descriptions belong to the ability rows of the battle effects,
// which the choice does not have yet: their lines stay empty.
Names SkillNames(int) {
    return {};
}

int ControllingPlayer(int side) {
    const BattleSlot& slot = *GetSlot(side);
    if (slot.param && slot.param->status[29] >= 0) return slot.param->status[29];
    return slot.fighter;
}

} // namespace CoBcmdSelCommandPanelsLocal

void CoBcmdSelCommand::BuildDetailTexts() {
    const BattleState& state = State();
    for (int side = 0; side < 2; ++side) {
        const std::size_t s = std::size_t(side);
        const BattleSide& record = state.sides[s];
        const GameWork::Param* p = state.slots[s].param;
        labels[s] = GetText(record.defending ? CoBcmdSelCommandPanelsLocal::kDefenceLabel : CoBcmdSelCommandPanelsLocal::kOffenceLabel);
        magicNames[s].clear();
        magicTexts[s].clear();
        skillNames[s].clear();
        skillTexts[s].clear();
        if (!p) continue;
        CoBcmdSelCommandPanelsLocal::Names magic;
        CoBcmdSelCommandPanelsLocal::Names skill;
        if (record.defending) {
            magic = CoBcmdSelCommandPanelsLocal::DefenceMagicNames(int(p->m_def));
        } else {
            int id = int(p->m_atk);
            const GameWork::Param* partner = state.slots[s | 2].param;
            if (state.partnerPresent[s] && partner && partner->m_atk_n != 0 && id >= 0 &&
                id < int(UnionMagicTable.size()))
                id = UnionMagicTable[std::size_t(id)];
            magic = CoBcmdSelCommandPanelsLocal::AttackMagicNames(id);
            const int ability = GetSlotSpecialSkill(side);
            skill = CoBcmdSelCommandPanelsLocal::SkillNames(ability < 0 ? -ability : ability);
        }
        if (magic.name != 0) {
            magicNames[s] = CoBcmdSelCommandPanelsLocal::WithArgument(CoBcmdSelCommandPanelsLocal::kMagicLine, GetText(magic.name));
            magicTexts[s] = GetText(magic.description);
        }
        if (skill.name != 0) {
            skillNames[s] = CoBcmdSelCommandPanelsLocal::WithArgument(CoBcmdSelCommandPanelsLocal::kSkillLine, GetText(skill.name));
            skillTexts[s] = GetText(skill.description);
        }
    }
    labels[2] = GetText(CoBcmdSelCommandPanelsLocal::kCloseLabel);
}

bool CoBcmdSelCommand::IsSideLocal(int side) const {
    net::QXMatching& matching = net::QXMatchingInstance();
    if (!matching.IsInGroup()) return true;
    if (GetSlot(side)->kind != 1) return false;
    const int player = CoBcmdSelCommandPanelsLocal::ControllingPlayer(side);
    if (player < 0 || player >= 4 || player >= GameWork::GetPlayerCount()) return false;
    return matching.IsSelf(GameWork::GetPlayerParam(player).netPlayerId);
}

void CoBcmdSelCommand::DrawCommandPlates() {
    bool may = false;
    if (mode >= kSide0 && !decided) {
        if (mode == kSide0 || mode == kOnePad)
            may = IsSideLocal(0);
        else if (mode == kSide1)
            may = IsSideLocal(1);
        else
            may = true;
    }
    std::uint32_t b = 0;
    if (mode == kSide0 || mode == kOnePad || mode == kTwoPads) b |= GetSlotTrigger(0);
    if (mode == kSide1 || mode == kTwoPads) b |= GetSlotTrigger(1);
    for (std::size_t side = 0; side < 2; ++side) {
        const bool pressed = (b & kPanelButtons[side]) != 0;
        float& alpha = panelAlpha[side];
        float& speed = panelSpeed[side];
        if (pressed && may) {
            speed = kPanelStep;
            QXFramework::PlaySE(CoBcmdSelCommandPanelsLocal::kSeOpen);
        }
        if (alpha == 0.0f && speed == 0.0f) continue;
        // The panel itself and, while fully open, its four lines are drawn by the presentation.
        alpha += speed;
        if (alpha >= 1.0f - CoBcmdSelCommandPanelsLocal::kAlphaSnap) {
            alpha = 1.0f;
            speed = 0.0f;
        } else if (alpha <= CoBcmdSelCommandPanelsLocal::kAlphaSnap) {
            alpha = 0.0f;
            speed = 0.0f;
        }
        if (alpha == 1.0f && (pressed || !may)) {
            speed = -kPanelStep;
            QXFramework::PlaySE(CoBcmdSelCommandPanelsLocal::kSeClose);
        }
    }
}

} // namespace Battle

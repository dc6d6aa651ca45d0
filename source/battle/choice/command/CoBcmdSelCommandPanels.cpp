// The command detail panels of the selection: under the plates each side has a label with a glyph
// that opens a panel with its magic (attack magic when acting, defence magic when defending) and,
// when acting, its special skill. A panel opens in five frames, stays open until its button is
// pressed again or the choice may no longer look at it, and closes in five frames.
#include "battle/choice/command/CoBcmdSelCommand.h"

#include "battle/effects/EffectTables.h"

#include "battle/rules/BattleDamage.h"
#include "battle/rules/UnionMagicTable.h"
#include "battle/rules/state/BattleState.h"
#include "battle/state/SlotPad.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/script/SoundPlayer.h"
#include "framework/text/CStringBase.h"
#include "framework/text/MessageInput.h"
#include "gamework/rules/AttackMagicTable.h"
#include "gamework/rules/DefenceMagicTable.h"
#include "graphics_core/2d/UIPad.h"
#include "graphics_core/draw/CPolygonBox.h"
#include "kernel/graphics/Graphics.h"
#include "net/QXMatching.h"

#include <algorithm>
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

Names SkillNames(int skill) {
    const AbilityEntry* row = skill > 0 ? AbilityEffectRow(skill) : nullptr;
    if (!row) return {};
    return {row->name, row->description};
}

// The draw hook's layout: the panel glyphs of sides 0 and 1, the glyph's width and its gap to the
// label, the panel's box around its centre, and the text places in the panel.
constexpr std::array<std::int32_t, 2> kPanelGlyphs{9, 10};
constexpr float kGlyphWidth = 55.0f;
constexpr float kGlyphGap = 16.0f;
constexpr float kGlyphRowUp = 55.0f, kLabelRowUp = 39.0f;
// The box reaches from above the magic name to below the skill description, and stays clear of
// the glyph and label row at the foot of the screen.
constexpr float kPanelHalfWidth = 300.0f, kPanelAbove = 212.0f, kPanelBelow = 140.0f;
constexpr float kPanelEdgeY = 32.0f;
constexpr float kTextLeft = 281.5f, kNameUp = 193.5f, kDescriptionDown = 60.0f;
constexpr float kTextWidth = 2.0f * kTextLeft;
// The panel's box: a dark ground, nearly opaque so that the status window it lies over does not
// show through its lines, its alpha scaled by the panel's.
constexpr std::uint32_t kPanelGround = 0x00281810u;
constexpr float kPanelGroundAlpha = 240.0f;
constexpr std::size_t kFirstSideText = 3, kTextsPerSide = 4;

std::uint32_t GroundColour(float alpha) {
    return kPanelGround | (std::uint32_t(kPanelGroundAlpha * alpha) << 24);
}

int ControllingPlayer(int side) {
    const BattleSlot& slot = *GetSlot(side);
    if (slot.param && slot.param->status[29] >= 0) return slot.param->status[29];
    return slot.fighter;
}

} // namespace CoBcmdSelCommandPanelsLocal

void CoBcmdSelCommand::BuildDetailTexts() {
    for (auto& text : m_detailTexts)
        text.reset();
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
    const float width = float(Kernel::Graphics::kScreenWidth),
                height = float(Kernel::Graphics::kScreenHeight);
    const float cx = float(Kernel::Graphics::kScreenWidth / 2);
    String::CStringBase* firstLabel = DetailText(0);
    const float firstWidth = firstLabel ? firstLabel->GetWidest() : 0.0f;
    for (std::size_t side = 0; side < 2; ++side) {
        using namespace CoBcmdSelCommandPanelsLocal;
        const float glyphX = side == 0 ? cx - firstWidth - kGlyphWidth - kGlyphGap : cx + kGlyphGap;
        QX2D::UIPad::Current().DrawGlyph(kPanelGlyphs[side], 0, glyphX, height - kGlyphRowUp, 1.0f, 1.0f,
                                         0xFFFFFFFFu);
        if (String::CStringBase* label = DetailText(panelAlpha[side] != 0.0f ? 2 : side)) {
            // The label row, raised as far as the font's line needs to stay on the screen.
            const float line = std::max(label->GetFontMetrics(0)[1], label->GetFontMetrics(1)[1]);
            label->Draw(glyphX + kGlyphWidth, std::min(height - kLabelRowUp, height - line), 0, 0, -1, width,
                        {0.0f, 0.0f});
        }
        const bool pressed = (b & kPanelButtons[side]) != 0;
        float& alpha = panelAlpha[side];
        float& speed = panelSpeed[side];
        if (pressed && may) {
            speed = kPanelStep;
            QXFramework::PlaySE(CoBcmdSelCommandPanelsLocal::kSeOpen);
        }
        if (alpha == 0.0f && speed == 0.0f) continue;
        DrawPanel(int(side), alpha);
        alpha += speed;
        if (alpha >= 1.0f - CoBcmdSelCommandPanelsLocal::kAlphaSnap) {
            alpha = 1.0f;
            speed = 0.0f;
        } else if (alpha <= CoBcmdSelCommandPanelsLocal::kAlphaSnap) {
            alpha = 0.0f;
            speed = 0.0f;
        }
        if (alpha == 1.0f) {
            // The panel's four lines show only while it is fully open.
            const float x = PanelCentreX(int(side)) - CoBcmdSelCommandPanelsLocal::kTextLeft;
            const float y = PanelCentreY(int(side));
            const std::size_t first = CoBcmdSelCommandPanelsLocal::kFirstSideText +
                                      side * CoBcmdSelCommandPanelsLocal::kTextsPerSide;
            const std::array<float, 4> rows{y - CoBcmdSelCommandPanelsLocal::kNameUp,
                                            y - CoBcmdSelCommandPanelsLocal::kNameUp +
                                                CoBcmdSelCommandPanelsLocal::kDescriptionDown,
                                            y, y + CoBcmdSelCommandPanelsLocal::kDescriptionDown};
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (String::CStringBase* line = DetailText(first + i))
                    line->Draw(x, rows[i], 0, 0, -1, CoBcmdSelCommandPanelsLocal::kTextWidth, {0.0f, 0.0f});
        }
        if (alpha == 1.0f && (pressed || !may)) {
            speed = -kPanelStep;
            QXFramework::PlaySE(CoBcmdSelCommandPanelsLocal::kSeClose);
        }
    }
}

String::CStringBase* CoBcmdSelCommand::DetailText(std::size_t index) {
    if (index >= m_detailTexts.size()) return nullptr;
    std::unique_ptr<String::CStringBase>& text = m_detailTexts[index];
    if (!text) {
        const std::size_t side = (index - CoBcmdSelCommandPanelsLocal::kFirstSideText) /
                                 CoBcmdSelCommandPanelsLocal::kTextsPerSide;
        const std::size_t line = (index - CoBcmdSelCommandPanelsLocal::kFirstSideText) %
                                 CoBcmdSelCommandPanelsLocal::kTextsPerSide;
        const std::string& source = index < CoBcmdSelCommandPanelsLocal::kFirstSideText ? labels[index]
                                    : line == 0                                         ? magicNames[side]
                                    : line == 1                                         ? magicTexts[side]
                                    : line == 2                                         ? skillNames[side]
                                                                                        : skillTexts[side];
        if (source.empty()) return nullptr;
        text = std::make_unique<String::CStringBase>(source, 0, 0u, String::CurrentMainFont(),
                                                     String::CurrentSubFont());
        // Typed in full at once.
        while (text->Update()) {
        }
    }
    return text.get();
}

void CoBcmdSelCommand::DrawPanel(int side, float alpha) {
    if (!m_panelBox) m_panelBox = std::make_unique<Utility::CPolygonBox>();
    if (m_panelBox->GetVertices() == nullptr) return;
    const float x = PanelCentreX(side), y = PanelCentreY(side);
    using namespace CoBcmdSelCommandPanelsLocal;
    m_panelBox->SetRect(x - kPanelHalfWidth, y - kPanelAbove, 2.0f * kPanelHalfWidth,
                        kPanelAbove + kPanelBelow, GroundColour(alpha));
    m_panelBox->Draw(true);
}

float CoBcmdSelCommand::PanelCentreX(int side) {
    const int cx = Kernel::Graphics::kScreenWidth / 2;
    return float(side == 0 ? cx / 2 : cx + cx / 2);
}

float CoBcmdSelCommand::PanelCentreY(int side) {
    const int cy = Kernel::Graphics::kScreenHeight / 2;
    return float(side == 0 ? cy + cy / 2 : cy - cy / 2) +
           (side == 0 ? -CoBcmdSelCommandPanelsLocal::kPanelEdgeY : CoBcmdSelCommandPanelsLocal::kPanelEdgeY);
}

} // namespace Battle

#include "battle/aftermath/LevelUpSprite.h"

#include "battle/flow/BattleBehaviour.h"
#include "battle/rules/state/BattleSpeed.h"
#include "framework/display/S2DObject.h"

namespace Battle {

namespace LevelUpSpriteLocal {

constexpr int kFrameStartingRise = 3;
constexpr int kRise = 8;
constexpr std::uint32_t kAlphaStep = 12;
// The visible word of a sprite whose sequence has ended.
constexpr int kSequenceEnded = 3;

// Set once the sign has turned into its rising loop; the sign is one per battle.
bool s_rising = false;

void EndSign(QXFramework::Behaviour& behaviour) {
    behaviour.RemoveObject(kLevelUpSpriteId);
    if (auto* battle = dynamic_cast<BattleBehaviour*>(&behaviour))
        battle->RemoveFrameCallback(&LevelUpSpriteFrame);
    s_rising = false;
}

std::shared_ptr<QXFramework::S2DObject> MakeSign(QXFramework::Behaviour& behaviour, std::uint32_t extra) {
    return behaviour.CreateSpriteObjectAt(kLevelUpSpriteId, kLevelUpSpriteEntry, kLevelUpSpriteSequence, 0, 0,
                                          kLevelUpSpriteAttributes | extra);
}

} // namespace LevelUpSpriteLocal

void ShowLevelUpSprite(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    if (!behaviour) return;
    LevelUpSpriteLocal::s_rising = false;
    LevelUpSpriteLocal::MakeSign(*behaviour, 0);
    if (auto* battle = dynamic_cast<BattleBehaviour*>(behaviour.get()))
        battle->AddFrameCallback(&LevelUpSpriteFrame);
}

void LevelUpSpriteFrame(std::shared_ptr<QXFramework::Behaviour> behaviour) {
    if (!behaviour) return;
    auto sign = std::dynamic_pointer_cast<QXFramework::S2DObject>(behaviour->GetObject(kLevelUpSpriteId));
    // No sign (no sprite loaded, or something else removed it): nothing is left to drive.
    if (!sign) {
        LevelUpSpriteLocal::EndSign(*behaviour);
        return;
    }
    if (!LevelUpSpriteLocal::s_rising) {
        // A sequence that ended before its rising frame would otherwise stand for good.
        if (sign->GetVisible() == LevelUpSpriteLocal::kSequenceEnded) {
            LevelUpSpriteLocal::EndSign(*behaviour);
            return;
        }
        if (int(sign->GetPlayer()->frame) != LevelUpSpriteLocal::kFrameStartingRise) return;
        sign = LevelUpSpriteLocal::MakeSign(*behaviour, QXFramework::S2DObject::kLoop);
        if (!sign) {
            LevelUpSpriteLocal::EndSign(*behaviour);
            return;
        }
        LevelUpSpriteLocal::s_rising = true;
    }
    sign->SetY(sign->GetY() - SpeedDivideInt(LevelUpSpriteLocal::kRise));
    const std::uint32_t colour = sign->GetColor();
    const std::uint32_t alpha = colour >> 24;
    if (alpha > LevelUpSpriteLocal::kAlphaStep) {
        sign->SetColor(((alpha - LevelUpSpriteLocal::kAlphaStep) << 24) | (colour & 0x00FFFFFFu));
        return;
    }
    LevelUpSpriteLocal::EndSign(*behaviour);
}

} // namespace Battle

// What the battle's loaders made: one global record that each loader fills with its own entries and
// the game thread reads only after the loader has been seen finished (BattleBehaviour::IsReadDone).
// Every entry is empty until loaded; the flow's clean-up and the behaviour's destructor reset the
// record after every loader thread has ended.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace QX2D {
class BG;
class SpriteAnime;
class TXD;
} // namespace QX2D
namespace QX3D {
class AnimeModelData;
class ModelData;
} // namespace QX3D

namespace Battle {

class BattleMap;

// The model of one battle slot, by kind: 0 nothing loaded, 1 player character, 2 enemy, 3 boss.
struct FighterModelRecord {
    std::int32_t kind = 0;
    std::shared_ptr<QX3D::AnimeModelData> model;
    // The weapon model, or a monster's extra model.
    std::shared_ptr<QX3D::ModelData> heldModel;
    // A bow's second copy.
    std::shared_ptr<QX3D::ModelData> secondHeldModel;
    std::shared_ptr<QX3D::ModelData> shieldModel;
    std::int32_t shieldIndex = -1;
    // 1 while the held model is shown.
    std::uint8_t showHeldModel = 0;
};

struct BattleResources {
    std::shared_ptr<BattleMap> stage;
    std::array<FighterModelRecord, 4> fighters{};
    // The counter-pose dolls of slots 0 and 1.
    std::array<std::shared_ptr<QX3D::ModelData>, 2> dolls{};
    // BICON_00, BICON_01, VS.
    std::array<std::shared_ptr<QX2D::SpriteAnime>, 3> icons{};
    std::shared_ptr<QX3D::ModelData> coinModel;
    std::shared_ptr<QX2D::SpriteAnime> coinSprite;
    std::array<std::shared_ptr<QX2D::TXD>, 2> coinDictionaries{};
    // EFCT_00, EFCT_01, B_MK_00.
    std::array<std::shared_ptr<QX2D::SpriteAnime>, 3> markSprites{};
    std::shared_ptr<QX3D::ModelData> markModel;
    // P_BF_MG, DFC, DM04_00, DM04_01, SP00_00.
    std::array<std::shared_ptr<QX3D::AnimeModelData>, 5> markEffectModels{};
    std::shared_ptr<QX2D::TXD> digits;
    std::array<std::shared_ptr<QX2D::SpriteAnime>, 2> flowerSprites{};
    std::shared_ptr<QX2D::SpriteAnime> levelSprite;
    std::shared_ptr<QX3D::AnimeModelData> textModel;
    // DEAD0_00 (anime 12), models 263, 264, 265, DEAD1_01 (anime 13).
    std::shared_ptr<QX3D::AnimeModelData> coinEffectAnime0;
    std::array<std::shared_ptr<QX3D::ModelData>, 3> coinEffectModels{};
    std::shared_ptr<QX3D::AnimeModelData> coinEffectAnime1;
    std::shared_ptr<QX2D::SpriteAnime> deathSprite;
    // NENAI_00, REVIVE_00, REVIVE_01, NIT_00, NIT_01, NIT_02.
    std::array<std::shared_ptr<QX3D::AnimeModelData>, 6> reviveModels{};
    // next_00, H_next_00.
    std::array<std::shared_ptr<QX2D::BG>, 2> nextBackgrounds{};
};

BattleResources& Resources();
// Empties every entry (the caller has made sure no loader runs).
void ResetBattleResources();

} // namespace Battle

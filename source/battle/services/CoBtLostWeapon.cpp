/*
 * Draws one worn piece, clears it in the player's record, shatters it and tells the result, all in
 * the first call. If a message was requested, the second call only ends the coroutine. A slot
 * without a player record ends at once, before any draw or message.
 */
#include "battle/services/CoBtLostWeapon.h"

#include "battle/influence/InfluenceSupport.h"
#include "battle/rules/state/BtChance.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/state/SlotModels.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/GoodsCategory.h"

#include <array>

namespace Battle {

namespace CoBtLostWeaponLocal {

constexpr TextID kLost = 530;
constexpr TextID kNothingHappened = 531;
constexpr TextID kNoEffect = 532;
constexpr unsigned int kDevilClass = 8;

} // namespace CoBtLostWeaponLocal

bool CoBtLostWeapon::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume != kStart) {
        m_resume = kFinished;
        return false;
    }
    m_resume = kFinished;
    GameWork::PlayerParam* record = GetSlotPlayerParam(m_slot);
    if (!record) return false;
    GameWork::PlayerParam& player = *record;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    // Setting the step to 1 makes the entry after the message finish instead of drawing a second
    // piece.
    const auto say = [&](TextID text, const Game::GameBehaviour::TextArgs& args) {
        m_resume = 1;
        return game && game->MessageWaitString(GetText(text), 0, args);
    };

    // Worn kinds are packed to the front so that the draw sees no gaps: a weapon and armour
    // without a shield give those two and a count of 2.
    std::array<int, 3> candidates{};
    int count = 0;
    if (player.weapon != 0) candidates[std::size_t(count++)] = GameWork::kGoodsWeapon;
    if (player.shield != 0) candidates[std::size_t(count++)] = GameWork::kGoodsShield;
    if (player.armor != 0) candidates[std::size_t(count++)] = GameWork::kGoodsArmor;
    if (count == 0) return say(CoBtLostWeaponLocal::kNothingHappened, {});

    const int category = PickRandom(candidates.data(), count);
    // The class is tested after the draw, so a fighter of class 8 can still lose a shield or
    // armour when one of those is drawn.
    if (category == GameWork::kGoodsWeapon && player.p.type == CoBtLostWeaponLocal::kDevilClass)
        return say(CoBtLostWeaponLocal::kNoEffect, {Influence::GoodsArg(category, player.weapon)});
    // A reference, so that setting it to 0 below empties the field in the record itself.
    unsigned int& piece = category == GameWork::kGoodsWeapon   ? player.weapon
                          : category == GameWork::kGoodsShield ? player.shield
                                                               : player.armor;
    // Copied because the shattering still needs the number after the field has been cleared.
    const unsigned int id = piece;
    // The name is taken before the piece is gone; goods outside the tables have an empty name.
    const QXFramework::String_Arg name = Influence::GoodsArg(category, id);
    piece = 0;
    ShatterEquipment(self, m_slot, category | int(id), true);
    return say(CoBtLostWeaponLocal::kLost, {Influence::NameArg(player.p), name});
}

} // namespace Battle

#include "battle/services/CoBtLostWeapon.h"

#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/BtChance.h"
#include "battle/state/SlotModels.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"

#include <array>
#include <string>

namespace Battle {

namespace {

constexpr TextID kLost = 530;
constexpr TextID kNothingHappened = 531;
constexpr TextID kNoEffect = 532;
constexpr unsigned int kDevilClass = 8;

} // namespace

bool CoBtLostWeapon::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume != kStart) {
        m_resume = kFinished;
        return false;
    }
    m_resume = kFinished;
    const BattleSlot* slot = GetSlot(m_slot);
    if (slot->kind != 1 || slot->fighter < 0 || slot->fighter >= GameWork::GetPlayerCount()) return false;
    GameWork::PlayerParam& player = GameWork::GetPlayerParam(slot->fighter);
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    const auto say = [&](TextID text, const Game::GameBehaviour::TextArgs& args) {
        m_resume = 1;
        return game && game->MessageWait(text, 0, args);
    };

    std::array<int, 3> candidates{};
    int count = 0;
    if (player.weapon != 0) candidates[std::size_t(count++)] = GameWork::kGoodsWeapon;
    if (player.shield != 0) candidates[std::size_t(count++)] = GameWork::kGoodsShield;
    if (player.armor != 0) candidates[std::size_t(count++)] = GameWork::kGoodsArmor;
    if (count == 0) return say(kNothingHappened, {});

    const int category = PickRandom(candidates.data(), count);
    const GameWork::Goods& goods = GameWork::Goods::GetInstance();
    if (category == GameWork::kGoodsWeapon && player.p.type == kDevilClass) {
        const std::string name = goods.GetGoodsName(category, int(player.weapon));
        return say(kNoEffect, {QXFramework::String_Arg(name)});
    }
    unsigned int& piece = category == GameWork::kGoodsWeapon   ? player.weapon
                          : category == GameWork::kGoodsShield ? player.shield
                                                               : player.armor;
    const int id = int(piece);
    const std::string name = goods.GetGoodsName(category, id);
    piece = 0;
    ShatterEquipment(self, m_slot, category | id, true);
    return say(kLost, {QXFramework::String_Arg(player.p.name), QXFramework::String_Arg(name)});
}

} // namespace Battle

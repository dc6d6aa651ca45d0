/*
 * Gives the current player the bonuses of its treasures and character in a fixed order: a copied
 * item or spell, healing, money, a rigged roll, then a cure. Each step first names the step that
 * follows, so a bonus that does not apply just continues to the next one. Where a message is
 * shown, the effect is applied in the step after it. The choices made in one step are kept in
 * members, because the function returns between steps while something plays.
 */
#include "gamework/goods/CoCheckPocket.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "game/menu/MenuWork.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/TurnCounters.h"
#include "game/script/FighterServices.h"
#include "game/script/GameBehaviour.h"
#include "game/turn/TurnWords.h"
#include "gamework/goods/GoodsScenes.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "random/CRandom.h"

namespace GameWork {

namespace CoCheckPocketLocal {

// Treasures.
constexpr int kLuckyStarTreasure = 45;
constexpr int kHappyPurseTreasure = 46;
constexpr int kMagicPocketTreasure = 78;
constexpr int kRedHotChiliTreasure = 79;
constexpr int kLoadedDiceTreasure = 81;
constexpr int kMoneyGrubTreasure = 85;

// Characters.
constexpr unsigned kCopyingType = 7;
constexpr unsigned kCuringType = 5;

constexpr TextID kMagicPocketName = 4412;
constexpr TextID kRedHotChiliName = 4413;
constexpr TextID kPocketCopied = 2794;
constexpr TextID kCharacterCopied = 2329;
constexpr TextID kStarHealed = 2795;
constexpr TextID kPursePaid = 2796;
constexpr TextID kGrubPaid = 2797;
constexpr TextID kDiceRigged = 2798;
constexpr TextID kChiliCured = 2799;
constexpr TextID kCharacterCured = 2330;

constexpr int kPursePerWeek = 200;
constexpr int kGrubUpkeep = 10000;
constexpr int kJoyPose = 15;

// Grows with the week: week 5 pays 1000. It is worked out once for the message and again for the
// payment, so the week must not change between the two steps.
int PurseAmount() {
    return World().turn.week * kPursePerWeek;
}

bool Holds(int player, int treasure) {
    return Game::GetTreasureCount(player, treasure) > 0;
}

} // namespace CoCheckPocketLocal

// Items 46 to 48 and 50 to 64 are barred while 49 may be copied. The second range includes the
// Hungry Homer (51) and the Blackmail (53), whose effects strike their holder.
bool CoCheckPocket::IsUncopyableItem(int id) {
    return (id >= 46 && id <= 48) || (id >= 50 && id <= 64);
}

bool CoCheckPocket::IsUncopyableMagic(int id) {
    return id == 27 || id == 28 || id == 31 || id == 35 || (id >= 44 && id <= 48);
}

// Picks magic or items with even odds and then one slot of that list. An empty list gives true
// with m_goods at 0, which means nothing to copy, and the other list is not tried. False is kept
// for goods that were picked but may not be copied.
bool CoCheckPocket::PickCopy() {
    const PlayerParam& pp = GetPlayerParam(m_player);
    m_goods = 0;
    m_magic = CRandom::Rand() % 2 == 0;
    const unsigned count = m_magic ? pp.n_magic : pp.n_item;
    if (count == 0) return true;
    const unsigned slot = CRandom::Rand() % count;
    // The remainder keeps the index below 16 even if the stored count is larger.
    m_goods = int((m_magic ? pp.magic : pp.item)[slot % 16]);
    return !(m_magic ? IsUncopyableMagic(m_goods) : IsUncopyableItem(m_goods));
}

bool CoCheckPocket::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    // Read again at each resume, so the current player must stay the same until the check has
    // ended.
    m_player = World().currentPlayer;
    if (!game || m_player < 0 || m_player > 3 || m_player >= GetPlayerCount()) {
        m_resume = kFinished;
        return false;
    }
    PlayerParam& pp = GetPlayerParam(m_player);
    Param& p = pp.p;
    for (;;) {
        switch (m_resume) {
        // ---- The copy bonus ----
        case kBegin: {
            m_kind = 0;
            // The treasure is tested first, so a player without it uses up no random number. The
            // chance is one in twenty.
            if (CoCheckPocketLocal::Holds(m_player, CoCheckPocketLocal::kMagicPocketTreasure) && CRandom::Rand() % 20 == 0) {
                m_kind = 1;
                m_source = GetText(CoCheckPocketLocal::kMagicPocketName);
            }
            // Rolled even if the pocket has already succeeded. When both succeed the character's
            // name and line replace the pocket's, and still only one copy is made.
            if (p.type == CoCheckPocketLocal::kCopyingType && CRandom::Rand() % 8 == 0) {
                m_kind = 2;
                m_source = p.name;
            }
            m_resume = kLuckyStar;
            if (m_kind == 0) continue;
            // Goods that may not be copied end the whole check for this turn.
            if (!PickCopy()) {
                m_resume = kFinished;
                return false;
            }
            // Nothing was there to copy, so the message is skipped and the treasures follow.
            if (m_goods == 0) continue;
            const char* name = Goods::GetInstance().GetGoodsName(m_magic ? kGoodsMagic : kGoodsItem, m_goods);
            m_resume = kCopyShown;
            if (game->MessageWait(
                    m_kind == 1 ? CoCheckPocketLocal::kPocketCopied : CoCheckPocketLocal::kCharacterCopied, 0,
                    {QXFramework::String_Arg(m_source), QXFramework::String_Arg(name ? name : "")}))
                return true;
            continue;
        }
        case kCopyShown:
            m_resume = kLuckyStar;
            // Uses the kind and number picked before the message; picking again here could hand
            // over something other than what was announced.
            if (m_magic ? GoodsScenes::GetMagic(*game, m_player, m_goods, 0, 0, 0)
                        : GoodsScenes::GetItem(*game, m_player, m_goods, 0, 0, 0))
                return true;
            continue;

        // ---- The treasures' bonuses ----
        case kLuckyStar:
            m_resume = kHappyPurse;
            // The roll comes before the hp test, so a holder at full hp still uses up a random
            // number. Swapping the tests would change the later draws.
            if (!CoCheckPocketLocal::Holds(m_player, CoCheckPocketLocal::kLuckyStarTreasure) || CRandom::Rand() % 8 != 0 || p.hp >= p.max_hp)
                continue;
            m_resume = kStarShown;
            if (game->MessageWait(CoCheckPocketLocal::kStarHealed, 0)) return true;
            continue;
        case kStarShown:
            Game::AddHp(m_player, 9999);
            m_resume = kHappyPurse;
            continue;
        case kHappyPurse:
            m_resume = kMoneyGrub;
            if (!CoCheckPocketLocal::Holds(m_player, CoCheckPocketLocal::kHappyPurseTreasure)) continue;
            m_resume = kPurseShown;
            if (game->MessageWait(CoCheckPocketLocal::kPursePaid, 0, {QXFramework::String_Arg::FromNumber(CoCheckPocketLocal::PurseAmount())}))
                return true;
            continue;
        case kPurseShown:
            Game::AddCapped(p.money, CoCheckPocketLocal::PurseAmount(), 9, 1);
            m_resume = kMoneyGrub;
            continue;
        case kMoneyGrub:
            m_resume = kLoadedDice;
            // Applies only on day 0 of the week and needs no roll.
            if (!CoCheckPocketLocal::Holds(m_player, CoCheckPocketLocal::kMoneyGrubTreasure) || World().turn.day != 0) continue;
            m_resume = kGrubShown;
            if (game->MessageWait(CoCheckPocketLocal::kGrubPaid, 0, {QXFramework::String_Arg::FromNumber(CoCheckPocketLocal::kGrubUpkeep)}))
                return true;
            continue;
        case kGrubShown:
            // The amount is negative: the message shows 10000 and the player's money goes down by
            // it.
            Game::AddCapped(p.money, -CoCheckPocketLocal::kGrubUpkeep, 9, 1);
            m_resume = kLoadedDice;
            continue;
        case kLoadedDice:
            m_resume = kCure;
            // Any one of these three status entries, or a lucky roll that is already set, makes
            // the treasure pass without a message.
            if (!CoCheckPocketLocal::Holds(m_player, CoCheckPocketLocal::kLoadedDiceTreasure) || p.status[10] != 0 || p.status[25] != 0 ||
                p.status[3] != 0 || Game::LuckyRollFlag != 0)
                continue;
            m_resume = kDiceShown;
            if (game->MessageWait(CoCheckPocketLocal::kDiceRigged, 0)) return true;
            continue;
        case kDiceShown:
            Game::LuckyRollFlag = 1;
            m_resume = kCure;
            continue;

        // ---- The cure ----
        case kCure:
            // Cleared because the copy bonus uses the same member and may have left 1 or 2 in it.
            m_kind = 0;
            if (CoCheckPocketLocal::Holds(m_player, CoCheckPocketLocal::kRedHotChiliTreasure)) {
                m_kind = 1;
                m_source = GetText(CoCheckPocketLocal::kRedHotChiliName);
            }
            // The treasure works without a roll, while the character has a chance of one in six.
            // If both apply, the character is the one named in the line.
            if (p.type == CoCheckPocketLocal::kCuringType && CRandom::Rand() % 6 == 0) {
                m_kind = 2;
                m_source = p.name;
            }
            m_resume = kDone;
            // Tested after the roll, so the random number is used up even when there is no ailment
            // to cure.
            if (m_kind == 0 || Game::PocketCureCount(p.status) == 0) continue;
            // The ailments go before the flash starts, so the steps that follow already show a
            // cured player.
            Game::CurePocketAilments(p.status);
            m_resume = kCureFlash;
            if (game->Flash(255, 255, 255, 0, 10, 10)) return true;
            continue;
        case kCureFlash:
            m_resume = kCureMark;
            if (game->EntryStatusObject(m_player)) return true;
            continue;
        case kCureMark:
            m_resume = kCurePose;
            if (Game::PlayerObject(*game, m_player, CoCheckPocketLocal::kJoyPose, Game::CoPlayerObject::kPlayOnceWait))
                return true;
            continue;
        case kCurePose:
            m_resume = kCureLine;
            // m_kind still holds the choice made in kCure and must not be changed by the steps
            // between.
            if (game->MessageWait(m_kind == 1 ? CoCheckPocketLocal::kChiliCured : CoCheckPocketLocal::kCharacterCured, 0,
                                  {QXFramework::String_Arg(m_source)}))
                return true;
            continue;
        case kCureLine:
            m_resume = kDone;
            // Ends the joyful pose only after the line has been read.
            if (Game::PlayerObject(*game, m_player, Game::CoPlayerObject::kOrdinaryPose, 0)) return true;
            continue;
        case kDone:
        default:
            Game::MenuWork::Get().shopList = 0;
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork

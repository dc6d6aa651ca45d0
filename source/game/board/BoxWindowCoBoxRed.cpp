/*
 * Draws, names and carries out the outcomes of the red box. Each outcome is a row of RedBoxTable,
 * and its kind decides how its value is read. Apply is written to be entered again after each
 * wait: it hands back the result of the message or scene it starts, returns false once nothing is
 * left to do, and finds its place again through m_applyStep. Taking one item or spell spans two
 * calls, since LoseOne picks the slot and shows the message and the following Apply empties that
 * slot.
 */
#include "game/board/BoxWindowCoBoxRed.h"

#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/BoxRules.h"
#include "game/rules/Money.h"
#include "game/rules/Treasures.h"
#include "game/script/GameBehaviour.h"
#include "gamework/goods/GoodsScenes.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "random/CRandom.h"

#include <algorithm>

namespace Game {

namespace BoxWindowCoBoxRedLocal {

constexpr int kDesignerBag = 82;
constexpr int kPurseString = 83;
constexpr int kProtectiveCharm = 84;
constexpr int kNoMoneyLost = 2521;
constexpr int kNoDamage = 2450;
constexpr int kNoItemsLost = 2365;
constexpr int kNoMagicLost = 2366;
constexpr int kNoStatus = 2451;
constexpr int kDropped = 2396;
constexpr int kReaction = 22;

// The index is clamped before the cast to std::size_t, so -1 reads the first row and a number past
// the end reads the last one.
const RedBoxEntry& Entry(int content) {
    return RedBoxTable[std::size_t(std::clamp(content, 0, kRedBoxEntries - 1))];
}

} // namespace BoxWindowCoBoxRedLocal

BoxWindow::CoBoxRed::CoBoxRed(BoxWindow* window) : BoxRoulette(window, kRedBox) {}

// For items and magic a value of 0 or more is the id of a gain and a negative value is a number to
// lose, so 0 gets the gain sound there, while a money value of 0 shares the sound of a loss.
int BoxWindow::CoBoxRed::EntrySound(int entry) {
    const RedBoxEntry& e = BoxWindowCoBoxRedLocal::Entry(entry);
    switch (e.kind) {
    case RedKind::kMoney:
        return e.value < 1 ? 62 : 34;
    case RedKind::kItem:
        return e.value >= 0 ? 12 : 62;
    case RedKind::kMagic:
        return e.value >= 0 ? 4 : 62;
    case RedKind::kDamage:
    case RedKind::kStatus:
        return 62;
    default:
        return 34;
    }
}

int BoxWindow::CoBoxRed::DrawContent(int row) {
    return WeightedDraw(RedBoxWeights[std::size_t(row)].data(), kRedBoxEntries);
}

std::string BoxWindow::CoBoxRed::ContentName(int content) {
    const RedBoxEntry& e = BoxWindowCoBoxRedLocal::Entry(content);
    const int category = RedEntryCategory(e);
    if (category >= 0) return GoodsName(category, e.value);
    // A std::string must not be built from a null pointer, so a text that is not found becomes an
    // empty name.
    const char* name = GetText(e.name);
    return name ? name : "";
}

int BoxWindow::CoBoxRed::ContentIcon(int content) {
    return RedEntryIcon(content);
}

int BoxWindow::CoBoxRed::ContentSound(int content) {
    return EntrySound(content);
}

// The slot stays filled here and is cleared by the next call of Apply. With nothing held it
// returns false and leaves m_slot alone, which also keeps the modulo below from dividing by zero.
bool BoxWindow::CoBoxRed::LoseOne(QXFramework::Behaviour& self, bool magic) {
    auto& game = static_cast<GameBehaviour&>(self);
    const unsigned held = magic ? m_playerParam->n_magic : m_playerParam->n_item;
    if (held == 0) return false;
    // The remainder is always below held: with 3 held, a random 7 gives slot 1.
    m_slot = int(CRandom::Rand() % held);
    const unsigned id = magic ? m_playerParam->magic[std::size_t(m_slot)] : m_playerParam->item[std::size_t(m_slot)];
    return game.MessageWait(BoxWindowCoBoxRedLocal::kDropped, 0,
                            {QXFramework::String_Arg(m_param->name),
                             QXFramework::String_Arg(GoodsName(magic ? GameWork::kGoodsMagic : GameWork::kGoodsItem,
                                                               int(id)))});
}

bool BoxWindow::CoBoxRed::Apply(QXFramework::Behaviour& self, int content) {
    auto& game = static_cast<GameBehaviour&>(self);
    const RedBoxEntry& e = BoxWindowCoBoxRedLocal::Entry(content);
    // Later calls reuse these two pointers, so an outcome has to start at step 0.
    if (m_applyStep == 0) {
        m_playerParam = &GameWork::GetPlayerParam(m_player);
        m_param = &m_playerParam->p;
    }
    const int step = m_applyStep++;
    switch (e.kind) {
    case RedKind::kMoney:
        if (step != 0) return false;
        // The treasure is asked about only for a negative value, so gains go through with or
        // without it.
        if (e.value < 0 && GetTreasureCount(m_player, BoxWindowCoBoxRedLocal::kPurseString) > 0) return game.MessageWait(BoxWindowCoBoxRedLocal::kNoMoneyLost, 0);
        // The sum is made in 64 bits so that it cannot overflow before ClampMoney sees it.
        m_param->money = ClampMoney(static_cast<std::int64_t>(m_param->money) + e.value);
        return false;
    case RedKind::kTreasure:
        if (step == 0) AddTreasure(m_player, e.value, 1);
        return false;
    case RedKind::kDamage:
        if (step != 0) return false;
        if (GetTreasureCount(m_player, BoxWindowCoBoxRedLocal::kProtectiveCharm) > 0) return game.MessageWait(BoxWindowCoBoxRedLocal::kNoDamage, 0);
        // The amount is not among the arguments of PlayerDamage, so DamageValue has to be set
        // before the call.
        DamageValue = e.value;
        return game.PlayerDamage(m_player, m_player, 0);
    case RedKind::kItem:
    case RedKind::kMagic: {
        const bool magic = e.kind == RedKind::kMagic;
        if (e.value >= 0) {
            if (step != 0) return false;
            return magic ? GameWork::GoodsScenes::GetMagic(self, m_player, e.value, 0, 0, 0)
                         : GameWork::GoodsScenes::GetItem(self, m_player, e.value, 0, 0, 0);
        }
        if (step == 0) {
            if (GetTreasureCount(m_player, BoxWindowCoBoxRedLocal::kDesignerBag) > 0) {
                // A count of 0 makes the call after the message end the outcome with nothing
                // taken.
                m_applyCount = 0;
                return game.MessageWait(magic ? BoxWindowCoBoxRedLocal::kNoMagicLost : BoxWindowCoBoxRedLocal::kNoItemsLost, 0);
            }
            const unsigned held = magic ? m_playerParam->n_magic : m_playerParam->n_item;
            // A value of -3 with 2 held gives 2 losses; with none held the count is 0 and the
            // outcome ends at once without a message.
            m_applyCount = int(std::min<unsigned>(unsigned(-e.value), held));
            m_slot = -1;
        }
        // The slot whose message was shown goes now.
        if (m_slot >= 0) {
            if (magic) {
                m_playerParam->magic[std::size_t(m_slot)] = 0;
                GameWork::Goods::GetInstance().SortMagic(m_player);
            } else {
                m_playerParam->item[std::size_t(m_slot)] = 0;
                GameWork::Goods::GetInstance().SortItems(m_player);
            }
            // Without this reset the next call would empty the same slot again, which may hold
            // something else after the sort.
            m_slot = -1;
        }
        if (m_applyCount <= 0) return false;
        --m_applyCount;
        return LoseOne(self, magic);
    }
    case RedKind::kStatus:
        // The counter already stands at 1 here. If the reaction has to be waited for, the next
        // call raises it to 2 and sets the status; if not, it is put to 2 by hand and the status
        // follows in this same call. From 3 the next call raises it to 4 and ends.
        if (step == 0) {
            if (GetTreasureCount(m_player, BoxWindowCoBoxRedLocal::kProtectiveCharm) > 0) {
                m_applyStep = 3;
                return game.MessageWait(BoxWindowCoBoxRedLocal::kNoStatus, 0);
            }
            if (PlayerObject(game, m_player, BoxWindowCoBoxRedLocal::kReaction, CoPlayerObject::kPlayOnceWait)) return true;
            m_applyStep = 2;
        }
        if (m_applyStep == 2) {
            m_applyStep = 3;
            return game.PlSetStatus(m_player, e.value, 0);
        }
        return false;
    case RedKind::kWeapon:
        if (step != 0) return false;
        // GetArms takes the category and the id added into one number, while GetItem and GetMagic
        // above take the bare id.
        return GameWork::GoodsScenes::GetArms(self, m_player, GameWork::kGoodsWeapon + e.value, 0, 0);
    case RedKind::kArmor:
        if (step != 0) return false;
        return GameWork::GoodsScenes::GetArms(self, m_player, GameWork::kGoodsArmor + e.value, 0, 0);
    case RedKind::kShield:
        if (step != 0) return false;
        return GameWork::GoodsScenes::GetArms(self, m_player, GameWork::kGoodsShield + e.value, 0, 0);
    }
    return false;
}

} // namespace Game

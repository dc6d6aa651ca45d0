/*
 * Sets the acting player beside one fighter from the board cursor, page by page in two windows, as
 * a coroutine driven by m_resume. operator() copies the shared target list, shows the acting
 * player on the left, takes or asks for the fighter on the right, and walks through status,
 * equipment, items and magic. Returning true gives up control until the next run, while a continue
 * goes on to the next step at once. The helpers fill windows but never open them; the steps do
 * that with WindowEnable. m_lastKey carries the key of the last page to kBack, which decides
 * between another round and the end.
 */
#include "game/inspect/CoInspectCoInspectObject.h"

#include "foundation/records/Pev.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/inspect/InspectWindows.h"
#include "game/mode/GameFlags.h"
#include "game/rules/Fighters.h"
#include "game/rules/SquareChecks.h"
#include "game/script/GameBehaviour.h"
#include "game/script/KeyWait.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"

#include <algorithm>

namespace Game {

namespace CoInspectCoInspectObjectLocal {

using QXFramework::String_Arg;

// Values of m_resume, roughly in page order. The work is split wherever the coroutine may have to
// yield, so the step after a window call or key wait starts with that call already issued.
// kWaiting is shared by the calls of Wait and goes on at m_next.
enum Step : int {
    kCollect = 0,
    kWaiting,
    kActing,
    kActingClosedRight,
    kActingClosedLeft,
    kActingWrite,
    kActingOpened,
    kChoose,
    kListWait,
    kListChosen,
    kListClosed,
    kChosenWrite,
    kChosenOpened,
    kChosenKey,
    kEquipment,
    kEquipmentKey,
    kItems,
    kItemsWritten,
    kItemsOpen6,
    kItemsKey,
    kItemsKeyRead,
    kMagic,
    kMagicWritten,
    kMagicOpen6,
    kMagicKey,
    kMagicKeyRead,
    kBack,
    kEndRight,
    kEndLeft,
    kEnd,
    kDone,
};

// The same slots as CoInspect's kHeadSlot and kTitleSlot, so both are emptied before the view
// hands over.
constexpr int kLeft = 5, kRight = 6;
constexpr std::uint32_t kDecideOrCancel = 0x30;
constexpr std::uint32_t kCancel = 0x20;

constexpr TextID kStatusHead = 3805;
// Attack, defence, magic and speed, with the stat each one's text type follows.
constexpr std::array<TextID, 4> kStatTexts{3806, 3807, 3808, 3809};
// Maps the place of a text to the stat number that GetStatChangeType takes. The orders differ: the
// third text, magic, asks for stat 3 and the fourth, speed, for stat 2.
constexpr std::array<int, 4> kStatOfText{0, 1, 3, 2};
constexpr TextID kPlayerEquipment = 3810, kEnemyPrize = 3811, kEnemyPrizeNoExp = 3812;
constexpr TextID kListRow = 2693;

// The eight ailments (status entries 2-9): mark, x and y.
struct AilmentMark {
    int mark, x, y;
};
// The order matters, because entry i belongs to status[kFirstAilment + i]: the third mark, 68,
// stands for status[4]. The marks form two rows of four, 48 apart.
constexpr std::array<AilmentMark, 8> kAilmentMarks{{
    {18, 144, 336},
    {17, 192, 336},
    {68, 240, 336},
    {12, 288, 336},
    {14, 144, 384},
    {19, 192, 384},
    {34, 240, 384},
    {11, 288, 384},
}};
constexpr int kFirstAilment = 2;

// The list mark of an enemy by its rank.
constexpr std::array<int, 7> kEnemyListMarks{46, 47, 48, 64, 67, 65, 66};
constexpr int kNoMark = 255;

const GameWork::Goods& Goods() {
    return GameWork::Goods::GetInstance();
}

GameWork::Param& ParamOf(int fighter) {
    return FighterParam(fighter);
}

// A player's own mark, or an enemy's mark by its rank (the list) or its job (the status window).
int EnemyListMark(int fighter) {
    // Enemies are counted from 0 in their own records, so kFirstEnemy is taken off first. Ranks 0
    // to 6 pick from the table, rank 3 giving mark 64, and any other rank gives kNoMark.
    const int rank = GameWork::GetEnemy(fighter - kFirstEnemy).rank;
    return rank >= 0 && rank < int(kEnemyListMarks.size()) ? kEnemyListMarks[std::size_t(rank)] : kNoMark;
}

// An enemy has no player record, and that null pointer is what tells the two kinds apart here. A
// player's mark is added together with its parameters, an enemy's with null. A negative job mark
// adds nothing.
void AddOwnMark(GameBehaviour& game, int slot, int x, int y, int fighter, bool listMark) {
    if (const GameWork::PlayerParam* pp = GetFighterParams(fighter).first) {
        game.WindowAddMark(slot, x, y, GameWork::PlayerParam::GetIconNo(*pp), &pp->p);
        return;
    }
    const int mark = listMark ? EnemyListMark(fighter) : Goods().GetEnemyJob(fighter - kFirstEnemy);
    if (mark >= 0) game.WindowAddMark(slot, x, y, mark, nullptr);
}

} // namespace CoInspectCoInspectObjectLocal

// The acting fighter is taken once, when the object is built, and stays the same for the whole
// view even if currentPlayer changes.
CoInspect::CoInspectObject::CoInspectObject() : m_acting(GameWork::World().currentPlayer) {}

// Notes the count and the step to go on at, and returns true so that a step can yield with "return
// Wait(...)". After Wait(2, next) two more runs yield in kWaiting while m_frames goes from 2 to 0,
// and the third run moves on to next.
bool CoInspect::CoInspectObject::Wait(int frames, int next) {
    m_frames = frames;
    m_next = next;
    m_resume = CoInspectCoInspectObjectLocal::kWaiting;
    return true;
}

// Compares the whole value, not just the bit: 0x20 alone is a cancel, while 0x30 would count as
// deciding.
bool CoInspect::CoInspectObject::LastWasCancel() const {
    return m_lastKey == CoInspectCoInspectObjectLocal::kCancel;
}

// Creates and fills the window but leaves it closed, so that the caller can add the marks before
// it opens.
void CoInspect::CoInspectObject::MakeStatusWindow(GameBehaviour& game, int slot, int fighter) {
    using namespace CoInspectCoInspectObjectLocal;
    const int language = InspectLanguage();
    // Counts extra columns of 24 in the wider layouts. The HP number stands at x 120 when s is 0
    // and at 216 when s is 4, with the maximum 120 further right in both.
    const int s = StatusColumnOffset(language);
    CreateInspectWindow(game, slot, FighterStatusWindow(slot, language));
    // Held as a reference because GetStatChangeType below changes the stats in the record; a copy
    // would show the old values.
    const GameWork::Param& p = ParamOf(fighter);
    game.WindowAddHpMeter(slot, (s + 5) * 24, 294, p, 0);
    game.WindowAddNumber(slot, (s + 5) * 24, 312, p.hp, 4);
    game.WindowAddNumber(slot, (s + 10) * 24, 312, p.max_hp, 4);
    game.WindowTextOutTimed(slot, GetText(kStatusHead), {String_Arg(p.name), String_Arg::FromNumber(p.lv)},
                            0);
    for (std::size_t i = 0; i < kStatTexts.size(); ++i) {
        // The type first: it recomputes the stats that the line shows.
        const int type = GetStatChangeType(fighter, kStatOfText[i]);
        // Listed in the order of kStatTexts, so the index is i and not kStatOfText[i]. It is built
        // inside the loop to pick up the stats after they are recomputed.
        const int values[4] = {p.atk, p.def, p.mgc, p.spd};
        game.WindowAddStringId(slot, kStatTexts[i], {String_Arg::FromNumber(values[i])}, {type, 0}, {0, 0});
    }
}

// Needs the window that MakeStatusWindow created in the slot. An ailment is marked when its status
// entry is not 0, and base shifts the whole block sideways: with base 48 the mark listed at x 144
// lands at 192.
void CoInspect::CoInspectObject::AddStatusMarks(GameBehaviour& game, int slot, int fighter) {
    using namespace CoInspectCoInspectObjectLocal;
    const int base = StatusMarkBase(InspectLanguage());
    const GameWork::Param& p = ParamOf(fighter);
    for (std::size_t i = 0; i < kAilmentMarks.size(); ++i)
        if (p.status[kFirstAilment + i] != 0)
            game.WindowAddMark(slot, base + kAilmentMarks[i].x, kAilmentMarks[i].y, kAilmentMarks[i].mark,
                               nullptr);
    AddOwnMark(game, slot, 0, 0, fighter, false);
}

std::string CoInspect::CoInspectObject::ListRowText(int row) {
    const std::string text = GetText(CoInspectCoInspectObjectLocal::kListRow);
    // A Japanese row text places itself on its row; an English one, also where it stands in for a
    // Japanese one, is placed by the row.
    if (CurrentLanguage == 0 && !ShowsEnglishText(CoInspectCoInspectObjectLocal::kListRow, 0)) return text;
    // Two units per row keep the names level with the marks, which kChoose puts 48 apart: row 3
    // gets the prefix "%6y".
    return "%" + std::to_string(2 * row) + "y" + text;
}

// Fills an existing window from one of three texts: a player's gear with its powers, an enemy's
// experience and money, or the money alone when the experience is 0. The argument lists differ in
// length and order, so each has to be kept in step with its own text. The attack magic, its count
// and the defence magic end all three.
void CoInspect::CoInspectObject::WriteEquipment(GameBehaviour& game, int slot, int fighter) {
    using namespace CoInspectCoInspectObjectLocal;
    const auto [pp, p] = GetFighterParams(fighter);
    // The stored m_atk_n is not shown as it is; the window shows what ApplyAMagicCount makes of
    // it.
    const int count = GameWork::PevInstance().ApplyAMagicCount(p->m_atk_n);
    const String_Arg attack = GoodsNameArg(GameWork::kGoodsAttackMagic, int(p->m_atk));
    const String_Arg defence = GoodsNameArg(GameWork::kGoodsDefenceMagic, int(p->m_def));
    const int x = EquipmentIconColumn(InspectLanguage());
    if (pp) {
        const auto power = [](int category, unsigned id) {
            return String_Arg::FromNumber(Goods().GetGoodsPower(category, int(id)));
        };
        game.WindowTextOutTimed(
            slot, GetText(kPlayerEquipment),
            {GoodsNameArg(GameWork::kGoodsWeapon, int(pp->weapon)), power(GameWork::kGoodsWeapon, pp->weapon),
             GoodsNameArg(GameWork::kGoodsArmor, int(pp->armor)), power(GameWork::kGoodsArmor, pp->armor),
             GoodsNameArg(GameWork::kGoodsShield, int(pp->shield)), power(GameWork::kGoodsShield, pp->shield),
             attack, String_Arg::FromNumber(count), defence},
            0);
        const std::array<std::pair<int, unsigned>, 3> worn{{{GameWork::kGoodsWeapon, pp->weapon},
                                                            {GameWork::kGoodsArmor, pp->armor},
                                                            {GameWork::kGoodsShield, pp->shield}}};
        // Gear with id 0 gets no icon. The rows are 96 apart, so weapon, armour and shield stand
        // at 0, 96 and 192, and the two spells below carry on at 288 and 384.
        for (std::size_t i = 0; i < worn.size(); ++i)
            if (worn[i].second != 0)
                game.WindowAddMark(slot, x, int(i) * 96,
                                   Goods().GetGoodsIcon(worn[i].first, int(worn[i].second)), nullptr);
    } else if (p->exp != 0) {
        game.WindowTextOutTimed(slot, GetText(kEnemyPrize),
                                {String_Arg::FromNumber(p->exp), String_Arg::FromNumber(p->money), attack,
                                 String_Arg::FromNumber(count), defence},
                                0);
    } else {
        game.WindowTextOutTimed(
            slot, GetText(kEnemyPrizeNoExp),
            {String_Arg::FromNumber(p->money), attack, String_Arg::FromNumber(count), defence}, 0);
    }
    if (p->m_atk != 0)
        game.WindowAddMark(slot, x, 288, Goods().GetGoodsIcon(GameWork::kGoodsAttackMagic, int(p->m_atk)),
                           nullptr);
    if (p->m_def != 0)
        game.WindowAddMark(slot, x, 384, Goods().GetGoodsIcon(GameWork::kGoodsDefenceMagic, int(p->m_def)),
                           nullptr);
}

// An enemy gives false for both kinds of goods, since it has no player record to count them in.
bool CoInspect::CoInspectObject::HasGoods(int fighter, bool magic) const {
    const GameWork::PlayerParam* pp = GetFighterParams(fighter).first;
    return pp && (magic ? pp->n_magic : pp->n_item) != 0;
}

void CoInspect::CoInspectObject::WriteGoods(GameBehaviour& game, int slot, int fighter, bool magic) {
    const GameWork::PlayerParam* pp = GetFighterParams(fighter).first;
    if (!pp) return;
    const int category = magic ? GameWork::kGoodsMagic : GameWork::kGoodsItem;
    const auto& ids = magic ? pp->magic : pp->item;
    // Capped at the size of the array, so a larger stored count cannot make the loop read past its
    // end.
    const unsigned held = std::min<unsigned>(magic ? pp->n_magic : pp->n_item, unsigned(ids.size()));
    for (unsigned row = 0; row < held; ++row) {
        game.WindowAddMark(slot, 0, int(row) * 48,
                           CoInspectCoInspectObjectLocal::Goods().GetGoodsIcon(category, int(ids[row])),
                           nullptr);
        PanelText()
            .Add(CoInspectCoInspectObjectLocal::kListRow, {GoodsNameArg(category, int(ids[row]))})
            .WriteTo(game, slot, 0, int(row) * 48);
    }
}

// A step sets m_resume to its successor before it makes a window call or key wait, because a true
// return leaves the function and the next run enters the switch at m_resume. If m_resume were set
// only after that return, the same call would be issued again on the next run.
bool CoInspect::CoInspectObject::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoInspectCoInspectObjectLocal;
    auto& game = static_cast<GameBehaviour&>(*self);
    for (;;) {
        switch (m_resume) {
        case kCollect: {
            // A nonzero result, or an acting fighter without parameters, ends the view before it
            // has touched a window.
            if (CollectTargets(1, 1, LoadedMapId) != 0 || !GetFighterParams(m_acting).second) {
                m_resume = kFinished;
                return false;
            }
            // The targets are copied so that the view no longer depends on the shared TargetList
            // while it waits for keys. The count is held to the five places of m_targets.
            m_count = std::clamp(TargetList.count, 0, int(m_targets.size()));
            std::copy(TargetList.fighters.begin(), TargetList.fighters.begin() + m_count, m_targets.begin());
            m_listCursor = 0;
            m_resume = kActing;
            continue;
        }
        case kWaiting:
            if (m_frames-- > 0) return true;
            m_resume = m_next;
            continue;

        // ---- The acting player's status ----
        case kActing:
            // Each round starts here, the first as well as those that kBack sends round again, so
            // both slots are closed whatever they held before.
            m_resume = kActingClosedRight;
            if (CloseInspectWindow(game, kRight, 0x4004)) return true;
            continue;
        case kActingClosedRight:
            m_resume = kActingClosedLeft;
            if (CloseInspectWindow(game, kLeft, 0x4003)) return true;
            continue;
        case kActingClosedLeft:
            return Wait(2, kActingWrite);
        case kActingWrite:
            MakeStatusWindow(game, kLeft, m_acting);
            AddStatusMarks(game, kLeft, m_acting);
            m_resume = kActingOpened;
            if (game.WindowEnable(kLeft, 3)) return true;
            continue;
        case kActingOpened:
            return Wait(2, kChoose);

        // ---- The list of the fighters at the cursor ----
        case kChoose: {
            // A single fighter needs no list and goes straight to its status; the right window has
            // already been closed for it in this round.
            if (m_count == 1) {
                m_chosen = m_targets[0];
                m_resume = kChosenWrite;
                continue;
            }
            const InspectRect list = TargetListWindow(InspectLanguage(), m_count);
            game.WindowCreateSelect(kRight, list.x, list.y, unsigned(list.width), unsigned(list.height),
                                    true);
            for (int row = 0; row < m_count; ++row) {
                const int fighter = m_targets[std::size_t(row)];
                game.WindowTextOut(kRight, ListRowText(row), {String_Arg(ParamOf(fighter).name)}, 0, 0, 0,
                                   0.0f, 0.0f);
                AddOwnMark(game, kRight, 0, row * 48, fighter, true);
            }
            m_resume = kListWait;
            if (game.WindowEnable(kRight, 4)) return true;
            continue;
        }
        case kListWait: {
            const int slot = game.SelWinAlloc(kRight, 1, 1, 10, m_count, 1, 4);
            m_resume = kListChosen;
            // Passing m_listCursor starts the list on the fighter picked last, when the view comes
            // back here from the pages.
            game.CommandKeyWait(slot, m_listCursor);
            return true;
        }
        case kListChosen: {
            // The result is fetched first, and the selection on the right window is then freed
            // whether a fighter was chosen or not.
            const KeyWaitRecord result = GetKeyWaitResult();
            GameBehaviour::SelWinFree(kRight);
            // With several fighters this is the only way out of the view, because kBack sends them
            // to kActing whatever the key was.
            if (result.code == KeyWaitCode::kCancelled) {
                m_resume = kEndRight;
                continue;
            }
            // Keeps the index inside the list: with 3 fighters a cursor of 5 would become 2.
            m_listCursor = std::clamp(result.cursor, 0, m_count - 1);
            m_chosen = m_targets[std::size_t(m_listCursor)];
            m_resume = kListClosed;
            if (CloseInspectWindow(game, kRight, 0x4004)) return true;
            continue;
        }
        case kListClosed:
            return Wait(2, kChosenWrite);

        // ---- The chosen fighter's status and equipment ----
        case kChosenWrite:
            MakeStatusWindow(game, kRight, m_chosen);
            AddStatusMarks(game, kRight, m_chosen);
            m_resume = kChosenOpened;
            if (game.WindowEnable(kRight, 4)) return true;
            continue;
        case kChosenOpened:
            // Reset in each round. Left set by an earlier one, it would make kBack release the
            // status windows at once instead of leaving them for kActing to close.
            m_goodsPages = false;
            m_resume = kChosenKey;
            game.KeyWait(kDecideOrCancel, -1, 0);
            return true;
        case kChosenKey:
            // KeyWaitButtons is shared by all behaviours, so the key is kept in m_lastKey right
            // away; kBack still needs it some steps later.
            m_lastKey = QXFramework::Behaviour::KeyWaitButtons;
            m_resume = LastWasCancel() ? kBack : kEquipment;
            continue;
        case kEquipment:
            // The windows stay open at the size of the status page, and only their contents are
            // exchanged.
            game.WindowClear(kLeft);
            game.WindowClear(kRight);
            WriteEquipment(game, kLeft, m_acting);
            WriteEquipment(game, kRight, m_chosen);
            m_resume = kEquipmentKey;
            game.KeyWait(kDecideOrCancel, -1, 0);
            return true;
        case kEquipmentKey:
            m_lastKey = QXFramework::Behaviour::KeyWaitButtons;
            // The goods pages need a player on the right, so for an enemy the round ends here with
            // either key.
            m_resume = LastWasCancel() || !GetFighterParams(m_chosen).first ? kBack : kItems;
            continue;

        // ---- The goods pages of two players ----
        case kItems:
            // Tells kBack that it has to release the windows. They are released and created anew
            // because the goods pages use other rectangles than the status.
            m_goodsPages = true;
            game.WindowRelease(kLeft);
            game.WindowRelease(kRight);
            return Wait(4, kItemsWritten);
        case kItemsWritten:
            CreateInspectWindow(game, kLeft, GoodsWindow(kLeft, InspectLanguage()));
            CreateInspectWindow(game, kRight, GoodsWindow(kRight, InspectLanguage()));
            // With no items on either side the page is skipped before its windows open, and
            // m_lastKey still holds the key that was not a cancel. If there is no magic either,
            // kBack releases the unopened windows and starts the next round.
            if (!HasGoods(m_acting, false) && !HasGoods(m_chosen, false)) {
                m_resume = kMagic;
                continue;
            }
            WriteGoods(game, kLeft, m_acting, false);
            WriteGoods(game, kRight, m_chosen, false);
            m_resume = kItemsOpen6;
            if (game.WindowEnable(kLeft, 0)) return true;
            continue;
        case kItemsOpen6:
            m_resume = kItemsKey;
            if (game.WindowEnable(kRight, 0)) return true;
            continue;
        case kItemsKey:
            m_resume = kItemsKeyRead;
            game.KeyWait(kDecideOrCancel, -1, 0);
            return true;
        case kItemsKeyRead:
            m_lastKey = QXFramework::Behaviour::KeyWaitButtons;
            m_resume = LastWasCancel() ? kBack : kMagic;
            continue;
        case kMagic:
            // Magic on one side is enough for the page; the other window then stays empty.
            if (!HasGoods(m_acting, true) && !HasGoods(m_chosen, true)) {
                m_resume = kBack;
                continue;
            }
            game.WindowClear(kLeft);
            game.WindowClear(kRight);
            return Wait(1, kMagicWritten);
        case kMagicWritten:
            WriteGoods(game, kLeft, m_acting, true);
            WriteGoods(game, kRight, m_chosen, true);
            m_resume = kMagicOpen6;
            // When the item page was skipped, the windows have been created but not opened, so
            // they are enabled here as well.
            if (game.WindowEnable(kLeft, 0)) return true;
            continue;
        case kMagicOpen6:
            m_resume = kMagicKey;
            if (game.WindowEnable(kRight, 0)) return true;
            continue;
        case kMagicKey:
            m_resume = kMagicKeyRead;
            game.KeyWait(kDecideOrCancel, -1, 0);
            return true;
        case kMagicKeyRead:
            m_lastKey = QXFramework::Behaviour::KeyWaitButtons;
            // Either key leads to kBack, which reads m_lastKey itself.
            m_resume = kBack;
            continue;

        // ---- Back to the status, or the end ----
        case kBack:
            if (m_goodsPages) {
                game.WindowRelease(kLeft);
                game.WindowRelease(kRight);
            }
            // Cancel ends the view only for a single fighter. One target with cancel goes to
            // kEndRight, one target without it to kActing, and three targets go to kActing with
            // either key.
            m_resume = m_count > 1 || !LastWasCancel() ? kActing : kEndRight;
            continue;
        case kEndRight:
            m_resume = kEndLeft;
            if (CloseInspectWindow(game, kRight, 0x4004)) return true;
            continue;
        case kEndLeft:
            m_resume = kEnd;
            if (CloseInspectWindow(game, kLeft, 0x4003)) return true;
            continue;
        case kEnd:
            return Wait(2, kDone);
        case kDone:
            m_resume = kFinished;
            return false;
        default:
            return false;
        }
    }
}

} // namespace Game

/*
 * Gives a fighter one piece of equipment or battle magic and, when the place is taken, runs the
 * dialogue that decides which of the two pieces stays. operator() is a resumable state machine: it
 * stores the next state in m_resume before starting a message, window or key wait, returns true if
 * that call has to wait, and otherwise loops on at once. Index 0 stands for the held piece and
 * index 1 for the new one in m_entries, m_shownUses, the list rows, Name() and Cursed(). When the
 * place is taken it is written only after the question is answered with yes, and
 * CalcFighterParam() follows once a piece is in place.
 */
#include "gamework/goods/CoGetArms.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "game/message/MessageWords.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"
#include "game/script/KeyWait.h"
#include "gamework/cpu/CpuReceive.h"
#include "gamework/goods/GoodsReceiver.h"
#include "gamework/rules/ArmsComparison.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace GameWork {

namespace CoGetArmsLocal {

enum State : int {
    kStart = 0,
    kCursedEmpty,
    kListOpened,
    kPause,
    kAnnounced,
    kSelect,
    kKeyDone,
    kRefused,
    kAnswered,
    kCursedKept,
    kListClosed,
    kMessageClosed,
    kSyncStopped,
};

constexpr int kListSlot = 2;
constexpr int kMaxUses = 99;
constexpr int kAttackMagicMark = 44;
constexpr int kDefenceMagicMark = 45;

// Players are fighters 0 to 3, cut to those taking part: with two players, fighter 2 is no player
// and FighterOf() gives null for it.
bool IsPlayer(int fighter) {
    return fighter >= 0 && fighter < 4 && fighter < GetPlayerCount();
}

// Numbers from 4 up are enemies, so fighter 5 is enemy 1. A negative number or one past the last
// enemy gives null, which kStart turns into giving nothing.
Param* FighterOf(int fighter) {
    if (IsPlayer(fighter)) return &GetPlayerParam(fighter).p;
    if (fighter >= 4 && fighter - 4 < WorldRecord::kEnemyCount) return &GetEnemy(fighter - 4).p;
    return nullptr;
}

} // namespace CoGetArmsLocal

CoGetArms::CoGetArms(int receiver, int code, int uses, int flags)
    : m_receiver(receiver), m_code(code), m_uses(uses), m_flags(flags) {}

// A scene dropped halfway still has its pad target pushed. After Finish() the flag is false, so
// the target is not popped a second time.
CoGetArms::~CoGetArms() {
    if (m_targetPushed) GamepadInstance().PopTarget();
}

// The flag is cleared together with the pop because the destructor tests it again. Returning false
// lets operator() end with a plain return of this call.
bool CoGetArms::Finish() {
    if (m_targetPushed) GamepadInstance().PopTarget();
    m_targetPushed = false;
    m_resume = kFinished;
    return false;
}

// Needs m_category, so kStart sets that first. Weapon, armour and shield are fields of players
// only and give null for an enemy, while both magics sit in the Param that players and enemies
// share. An unknown category gives null too.
unsigned int* CoGetArms::Place() {
    Param* p = CoGetArmsLocal::FighterOf(m_receiver);
    if (!p) return nullptr;
    switch (m_category) {
    case kGoodsWeapon:
        return CoGetArmsLocal::IsPlayer(m_receiver) ? &GetPlayerParam(m_receiver).weapon : nullptr;
    case kGoodsArmor:
        return CoGetArmsLocal::IsPlayer(m_receiver) ? &GetPlayerParam(m_receiver).armor : nullptr;
    case kGoodsShield:
        return CoGetArmsLocal::IsPlayer(m_receiver) ? &GetPlayerParam(m_receiver).shield : nullptr;
    case kGoodsAttackMagic:
        return &p->m_atk;
    case kGoodsDefenceMagic:
        return &p->m_def;
    default:
        return nullptr;
    }
}

const char* CoGetArms::Name(int entry) const {
    const char* name = Goods::GetInstance().GetGoodsName(m_category, m_entries[std::size_t(entry)]);
    return name ? name : "";
}

bool CoGetArms::Cursed(int entry) const {
    return Goods::GetInstance().IsSpecialArms(m_category, m_entries[std::size_t(entry)]);
}

// Draws the held piece in row 0 and the new one in row 1, the same order that kKeyDone reads back
// from the cursor.
void CoGetArms::FillList(QXFramework::Behaviour& b) {
    const Goods& goods = Goods::GetInstance();
    const int language = CurrentLanguage;
    for (int entry = 0; entry < 2; ++entry) {
        const int id = m_entries[std::size_t(entry)];
        const int y = entry * 48;
        // Outside Japanese the row of a text line is set by a mark in front of it.
        const std::string row = language == 0 ? std::string() : "%" + std::to_string(entry * 2) + "y";
        // The row is set in one of two ways, never both: the new piece gets y 48 in Japanese, but
        // the mark %2y and y 0 in the other languages. Icons take the pixel row in either case.
        const std::array<int, 2> at = {0, language == 0 ? y : 0};
        const QXFramework::String_Arg name(Name(entry));
        switch (m_category) {
        case kGoodsWeapon:
        case kGoodsArmor:
        case kGoodsShield: {
            b.WindowAddMark(CoGetArmsLocal::kListSlot, 0, y, goods.GetGoodsIcon(m_category, id), nullptr);
            b.WindowAddString(CoGetArmsLocal::kListSlot, row + GetText(2693), {name}, {0, 0}, at);
            // Both rows are measured against the held piece, so row 0 compares that piece with
            // itself and row 1 carries the difference the choice is about.
            const ArmsComparison::Line line = ArmsComparison::Compare(m_category, m_entries[0], id);
            const std::string indent = language == 1 ? "%10x" : language >= 2 ? "%14x" : "";
            b.WindowAddString(CoGetArmsLocal::kListSlot, row + indent + GetText(3715),
                              {QXFramework::String_Arg(GetText(line.word)),
                               QXFramework::String_Arg::FromNumber(line.difference)},
                              {line.colour, 0}, at);
            break;
        }
        case kGoodsAttackMagic: {
            b.WindowAddMark(CoGetArmsLocal::kListSlot, 0, y, CoGetArmsLocal::kAttackMagicMark, nullptr);
            b.WindowAddString(CoGetArmsLocal::kListSlot, row + GetText(2693), {name}, {0, 0}, at);
            const std::string indent = language >= 2 ? "%10x" : "";
            b.WindowAddString(CoGetArmsLocal::kListSlot, row + indent + GetText(2420),
                              {QXFramework::String_Arg::FromNumber(m_shownUses[std::size_t(entry)])}, {0, 0}, at);
            break;
        }
        // Only defence magic gets here, since Place() has already turned away categories it
        // doesn't know.
        default:
            b.WindowAddMark(CoGetArmsLocal::kListSlot, 0, y, CoGetArmsLocal::kDefenceMagicMark, nullptr);
            b.WindowAddString(CoGetArmsLocal::kListSlot, row + GetText(2693), {name}, {0, 0}, at);
            break;
        }
    }
}

bool CoGetArms::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) return Finish();
    Game::GameBehaviour& b = *game;
    net::SyncGamepad& pad = net::SyncGamepadInstance();
    const net::BehaviourPtr online = net::AsOnline(self);

    for (;;) {
        switch (m_resume) {
        case kStart: {
            m_category = m_code & kGoodsCategoryMask;
            unsigned int* place = Place();
            Param* fighter = CoGetArmsLocal::FighterOf(m_receiver);
            // Tested before anything is written, so a receiver without a fitting place keeps what
            // it has.
            if (!place || !fighter) {
                std::fprintf(stderr, "GameWork::CoGetArms: fighter %d has no place for goods %d; nothing is given\n",
                             m_receiver, m_code);
                return Finish();
            }
            m_entries = {int(*place), m_code & kGoodsIdMask};
            if (m_category == kGoodsAttackMagic) {
                m_shownUses = {ArmsComparison::ShownUses(fighter->m_atk_n), ArmsComparison::ShownUses(m_uses)};
                // The same magic again needs no choice: 95 uses held and 10 shown for the new
                // piece make 105, which is cut to 99. Id 0 is excluded because it means an empty
                // place, which the next step handles.
                if (m_entries[0] == m_entries[1] && m_entries[0] != 0) {
                    fighter->m_atk_n = std::min(fighter->m_atk_n + m_shownUses[1], CoGetArmsLocal::kMaxUses);
                    return Finish();
                }
            }
            if (m_entries[0] == 0) {
                *place = unsigned(m_entries[1]);
                if (m_category == kGoodsAttackMagic) fighter->m_atk_n = m_uses;
                // Set before the message is tried, so a piece without a curse reaches the same
                // state through the loop and the fighter is still recalculated.
                m_resume = CoGetArmsLocal::kCursedEmpty;
                if (Cursed(1) && b.MessageWait(2412, unsigned(m_flags * 3), {QXFramework::String_Arg(Name(1))}))
                    return true;
                continue;
            }
            const bool wide = m_category == kGoodsWeapon || m_category == kGoodsArmor || m_category == kGoodsShield;
            // A cell is 24 wide, so the list measures 20 cells (480), or 24 cells (576) for
            // equipment in languages 2 and up. kSelect widens the cursor bar by the same step,
            // from 18 to 22 cells.
            m_widthStep = wide && CurrentLanguage >= 2 ? 4 : 0;
            b.WindowCreate(CoGetArmsLocal::kListSlot, 616, 48, unsigned(m_widthStep * 24 + 480), 144, 0);
            b.WindowClear(CoGetArmsLocal::kListSlot);
            FillList(b);
            m_resume = CoGetArmsLocal::kListOpened;
            if (b.WindowEnable(CoGetArmsLocal::kListSlot, 4)) return true;
            continue;
        }
        case CoGetArmsLocal::kCursedEmpty:
            Game::CalcFighterParam(m_receiver);
            return Finish();
        case CoGetArmsLocal::kListOpened:
            // Counted down in kPause: the calls that find 2 and 1 return true and the one that
            // finds 0 goes on. Setting it there instead would restart the pause on each call.
            m_frames = 2;
            m_resume = CoGetArmsLocal::kPause;
            [[fallthrough]];
        case CoGetArmsLocal::kPause: {
            if (m_frames-- > 0) return true;
            b.WindowClear(0);
            // The push comes before SetPadTarget(), so the earlier target can be popped back at
            // the end. The flag records that this pop is owed.
            GamepadInstance().PushTarget();
            m_targetPushed = true;
            GoodsReceiver::SetPadTarget(m_receiver);
            const Param* fighter = CoGetArmsLocal::FighterOf(m_receiver);
            m_resume = CoGetArmsLocal::kAnnounced;
            if (b.MessageWait(2418, unsigned(m_flags * 2 + 1), {QXFramework::String_Arg(fighter ? fighter->name : "")}))
                return true;
            continue;
        }
        case CoGetArmsLocal::kAnnounced:
            // Runs once, ahead of the first key wait, and no later state queues a choice again.
            // Enemies are left out.
            if (CoGetArmsLocal::IsPlayer(m_receiver)) CpuReceive::CpEquipChoice(m_receiver, m_category, m_entries[0], m_entries[1]);
            m_row = 0;
            m_resume = CoGetArmsLocal::kSelect;
            if (pad.Start(online, ResolveCharacterIndex(GoodsReceiver::Controller(m_receiver), false), false))
                return true;
            continue;
        case CoGetArmsLocal::kSelect:
            // Entered again after a refusal or a no. m_row survives both, so the cursor returns to
            // the row last chosen.
            b.SelWinAlloc(CoGetArmsLocal::kListSlot, 1, 1, m_widthStep + 18, 2, 0, 0);
            m_resume = CoGetArmsLocal::kKeyDone;
            if (b.CommandKeyWait(CoGetArmsLocal::kListSlot, m_row)) return true;
            continue;
        case CoGetArmsLocal::kKeyDone: {
            const Game::KeyWaitRecord answer = Game::GetKeyWaitResult();
            // The row becomes an index into the two-element arrays, so it must stay 0 or 1.
            m_row = std::clamp(answer.cursor, 0, 1);
            // There is no cancel: only a decide ends the wait.
            if (answer.code != Game::KeyWaitCode::kDecided) {
                m_resume = CoGetArmsLocal::kSelect;
                continue;
            }
            b.WindowClear(0);
            // Only the held piece can refuse to go. A new cursed piece in row 1 may be thrown
            // away, as it was never put on.
            if (m_row == 0 && Cursed(0)) {
                m_resume = CoGetArmsLocal::kSelect;
                if (b.MessageWait(2411, 3)) return true;
                continue;
            }
            // kAnswered takes 0 as yes, so an answer left from an earlier question must not remain
            // here.
            Game::YesNoResult = 0;
            // A computer confirms the row its presses chose. An answer left preset by an earlier
            // scene (a casino's card pick) would say no and bring back the list, where no press
            // of the computer's is queued any more: the scene would wait for ever.
            Game::CpuAnswerNo = 0;
            m_resume = CoGetArmsLocal::kAnswered;
            if (b.MessageWait(2414, 67, {QXFramework::String_Arg(Name(m_row))})) return true;
            continue;
        }
        case CoGetArmsLocal::kAnswered: {
            if (Game::YesNoResult != 0) {
                m_resume = CoGetArmsLocal::kSelect;
                continue;
            }
            // The chosen row is thrown away and the other one stays: row 0 gives kept 1 and the
            // new id is written, row 1 gives kept 0 and the held id is written back.
            const int kept = m_row == 0 ? 1 : 0;
            if (unsigned int* place = Place()) *place = unsigned(m_entries[std::size_t(kept)]);
            // The use count has to follow the magic that stays, or the kept spell would carry the
            // uses of the discarded one.
            if (m_category == kGoodsAttackMagic)
                if (Param* fighter = CoGetArmsLocal::FighterOf(m_receiver)) fighter->m_atk_n = m_shownUses[std::size_t(kept)];
            m_resume = CoGetArmsLocal::kCursedKept;
            // The curse is announced only when the new piece is put on; a held piece that stays
            // causes no message.
            if (kept == 1 && Cursed(1) && b.MessageWait(2412, 3, {QXFramework::String_Arg(Name(1))})) return true;
            continue;
        }
        case CoGetArmsLocal::kCursedKept:
            Game::GameBehaviour::SelWinFree(CoGetArmsLocal::kListSlot);
            m_resume = CoGetArmsLocal::kListClosed;
            if (b.WindowDisable(CoGetArmsLocal::kListSlot, 0x4004)) return true;
            continue;
        case CoGetArmsLocal::kListClosed:
            m_resume = CoGetArmsLocal::kMessageClosed;
            if (m_flags == 0 && b.MessageWindowClose(false)) return true;
            continue;
        case CoGetArmsLocal::kMessageClosed:
            m_resume = CoGetArmsLocal::kSyncStopped;
            // Ends the synchronised input begun in kAnnounced. The paths that finish without a
            // dialogue never started it and don't pass here.
            if (pad.Stop(online)) return true;
            continue;
        case CoGetArmsLocal::kSyncStopped:
        default:
            // Done after the place is final, whichever piece was kept, so the recalculation sees
            // the piece that stays.
            Game::CalcFighterParam(m_receiver);
            return Finish();
        }
    }
}

} // namespace GameWork

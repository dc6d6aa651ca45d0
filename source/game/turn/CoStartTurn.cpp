/*
 * Plays the messages that open a turn as a resumable step machine: operator() loops on m_resume,
 * and a step stores its successor before it starts anything that may wait. A call that answers
 * true yields to the behaviour, while false lets the loop go straight on to the stored step. On a
 * dungeon map the path begins with the name window and closes it again later; elsewhere both parts
 * are passed over. TurnText and DayNotice merely choose text numbers from the records, so the
 * steps keep the order and the waiting to themselves.
 */
#include "game/turn/CoStartTurn.h"

#include "event/base/WeekEventState.h"
#include "foundation/records/TURN.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/text/LatinText.h"
#include "game/mode/GameFlags.h"
#include "game/rules/FieldFormulas.h"
#include "game/script/GameBehaviour.h"
#include "game/turn/TurnSteps.h"
#include "kernel/memory/QXAllocator.h"

#include <string>

namespace Game {

namespace CoStartTurnLocal {

constexpr int kNameSlot = 1;
constexpr int kDevilType = 8;
constexpr int kFinalArea = 10;
constexpr int kHellMaps[] = {30, 31, 32, 33};
// Bits 22 to 26, together 0x7C00000; the message step drops them from the player's flg and leaves
// the other bits alone.
constexpr std::uint32_t kTurnFlagsCleared = 0x400000u | 0x800000u | 0x1000000u | 0x2000000u | 0x4000000u;
constexpr int kStillFace = 0x80;

enum Step : int {
    kBegin = 0,
    kNameTyped,
    kNameOpen,
    kMessage,
    kVoice,
    kClose,
    kPause,
    kNotice,
    kEnd,
};

} // namespace CoStartTurnLocal

CoStartTurn::CoStartTurn(GameWork::Param* fighter, GameWork::PlayerParam* player)
    : m_fighter(fighter), m_player(player) {}

std::shared_ptr<CoStartTurn> CoStartTurn::Create(GameWork::Param* fighter, GameWork::PlayerParam* player) {
    return std::allocate_shared<CoStartTurn>(QX::Allocator<CoStartTurn>(), fighter, player);
}

// The day count matters for type 8 alone: 3 days give 2422 and 0 days 2423, while type 0 gets 2494
// whatever the count.
std::int32_t CoStartTurn::TurnText(int type, int days) {
    if (type != CoStartTurnLocal::kDevilType) return 2494;
    return days != 0 ? 2422 : 2423;
}

// A nonzero shop is tested first, so 3003 takes precedence over whatever the day or the week's
// event would give.
std::int32_t CoStartTurn::DayNotice(const GameWork::TURN& turn) {
    if (turn.shop != 0) return 3003;
    if (turn.day < 5) {
        if (turn.w_event == Event::kWeekShopHoliday) return 3005;
        if (turn.w_event == Event::kWeekSale) return 2923;
        return 0;
    }
    if (turn.day == 5) {
        switch (turn.w_event) {
        case Event::kWeekShopHoliday:
            return 3006;
        case Event::kWeekSale:
            return 2924;
        // These three events leave day 5 without a notice; an event not listed here falls to 3002.
        case 156:
        case 159:
        case 162:
            return 0;
        default:
            return 3002;
        }
    }
    if (turn.day == 6) return 3004;
    return 0;
}

bool CoStartTurn::TypeMapName(QXFramework::Behaviour& board, int slot, int map) {
    board.WindowCreate(slot, 400, 72, 480, 96, 0);
    // Map 10 gives 3015 + 10 - 4 = 3021. A map below 4 would index before the first name, so the
    // turn start calls this for dungeon maps alone.
    const std::int32_t name = kMapNameText + map - kFirstDungeonMap;
    const unsigned speed = QXFramework::Behaviour::GetMessageSpeed();
    // A Japanese name is typed as it stands; the English one, also where it stands in for a name
    // the data does not hold, is centred in proportional letters (set at Japanese widths it wraps).
    return CurrentLanguage == 0 && !ShowsEnglishText(name, CurrentLanguage)
               ? board.WindowTextOutStringId(slot, name, speed, 0, 0.0f, 0.0f)
               : board.WindowTextOut(slot, String::LatinProportional("%9x\\C%S"),
                                     {QXFramework::String_Arg(name, {})}, speed, 0, 0, 0.0f, 0.0f);
}

bool CoStartTurn::operator()(QXFramework::Behaviour::Ptr self) {
    auto& board = static_cast<GameBehaviour&>(*self);
    GameWork::TURN& turn = GameWork::World().turn;
    const bool dungeon = LoadedMapId >= kFirstDungeonMap;
    for (;;) {
        switch (m_resume) {
        case CoStartTurnLocal::kBegin: {
            // Done before the dungeon test, so the entrances are updated even when the acting
            // player stands on a map below 4.
            if (turn.story == CoStartTurnLocal::kFinalArea)
                for (const int map : CoStartTurnLocal::kHellMaps)
                    MapEntryPos[static_cast<std::size_t>(map)] = {turn.hell_cx, turn.hell_cy};
            if (!dungeon) {
                m_resume = CoStartTurnLocal::kMessage;
                break;
            }
            m_resume = CoStartTurnLocal::kNameTyped;
            if (TypeMapName(board, CoStartTurnLocal::kNameSlot, LoadedMapId)) return true;
            break;
        }
        case CoStartTurnLocal::kNameTyped:
            m_resume = CoStartTurnLocal::kMessage;
            if (board.WindowEnable(CoStartTurnLocal::kNameSlot, 1)) return true;
            break;
        case CoStartTurnLocal::kMessage:
            // Automatic input skips the turn message, and with it the day count and the clearing
            // of flg. The voice is started just for a player record whose battle is 0.
            if (AutoInputFlag != 0) {
                m_resume = CoStartTurnLocal::kClose;
                if (m_player && m_player->battle == 0) {
                    m_resume = CoStartTurnLocal::kVoice;
                    board.StartCo(Makers::cpVoice1());
                    return true;
                }
                break;
            }
            m_days = m_player ? m_player->devil_cnt : 0;
            // With loadfl 0 a devil_cnt of 3 is shown as 2; a nonzero loadfl keeps the 3.
            if (turn.loadfl == 0) --m_days;
            // Held in a member, so the arguments stay alive with the coroutine if the message
            // yields.
            m_args = {QXFramework::String_Arg(m_fighter->name), QXFramework::String_Arg::FromNumber(m_days)};
            m_resume = CoStartTurnLocal::kClose;
            if (m_player) m_player->flg &= ~CoStartTurnLocal::kTurnFlagsCleared;
            if (board.MessageFace(TurnText(m_fighter->type, m_days), 0, m_fighter->type,
                                  CoStartTurnLocal::kStillFace, m_args))
                return true;
            break;
        case CoStartTurnLocal::kVoice:
            m_resume = CoStartTurnLocal::kClose;
            break;
        case CoStartTurnLocal::kClose:
            m_resume = CoStartTurnLocal::kNotice;
            if (dungeon) {
                m_resume = CoStartTurnLocal::kPause;
                m_frames = 2;
                if (board.WindowDisable(CoStartTurnLocal::kNameSlot, 0x4001)) return true;
            }
            break;
        case CoStartTurnLocal::kPause:
            // The count is tested before it drops: from 2 it yields twice and goes on at the third
            // entry.
            if (m_frames-- > 0) return true;
            m_resume = CoStartTurnLocal::kNotice;
            break;
        case CoStartTurnLocal::kNotice: {
            m_resume = CoStartTurnLocal::kEnd;
            const std::int32_t notice = DayNotice(turn);
            if (notice != 0 && board.MessageWait(notice, 0)) return true;
            break;
        }
        default:
            InputState = 0;
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game

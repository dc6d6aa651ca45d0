/*
 * Drives the level-up as one state machine that works on m_value, a copy of the slot's five stats,
 * and writes it back at two points. The automatic raises of the class and the companion are
 * written first; only then are the player's points capped, distributed by key presses and, after
 * the confirmation, written too. Because the slot holds the automatic raises but not yet the
 * points placed by hand, rereading it is enough to start the distribution again. The synchronised
 * pad is started before the distribution and stopped after the status window has closed, also when
 * there are no points to distribute.
 */
#include "battle/aftermath/CoLevelupDrctn.h"

#include "battle/aftermath/LevelUpSprite.h"
#include "battle/aftermath/LevelupStats.h"
#include "battle/rules/state/BattleSlot.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/records/Pev.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/text/GameText.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/MessageWords.h"
#include "game/rules/Treasures.h"
#include "game/script/GameBehaviour.h"
#include "game/script/KeyWait.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"

#include <algorithm>
#include <cstdio>

namespace Battle {

namespace CoLevelupDrctnLocal {

// kEnd has no case of its own: the default case catches it and finishes. kWaiting is no fixed
// place in the sequence but a pause shared by several steps, which goes on at m_next.
enum Resume : int {
    kAnnounced = 1,
    kStatusOpen,
    kGrow,
    kCompanion,
    kCompanionShown,
    kCompanionRaise,
    kWrite,
    kSyncStart,
    kCap,
    kPointsOpen,
    kAsk,
    kAsked,
    kChoose,
    kKeyDone,
    kAnswered,
    kPointsClosed,
    kCloseStatus,
    kStatusClosed,
    kEnd,
    kWaiting,
};

// The messages: one level, several levels, the companion's offer, the companion's raise, the
// request to distribute and the confirmation.
constexpr TextID kTextOneLevel = 472;
constexpr TextID kTextLevels = 473;
constexpr TextID kTextCompanion = 462;
constexpr TextID kTextCompanionRaise = 456;
constexpr TextID kTextDistribute = 470;
constexpr TextID kTextConfirm = 471;

constexpr int kCompanionFlag = 0x40;
constexpr int kMiracleCube = 13;
constexpr int kSeRaise = 57;
constexpr int kSeTakeBack = 58;
constexpr int kColourPlain = 0;
constexpr int kColourByHand = 2;
constexpr int kColourAutomatic = 3;
constexpr int kWindowMode = 1;
constexpr unsigned kMessageFlags = 3;
constexpr unsigned kQuestionFlags = 0x43;
constexpr int kSelectionFlags = 0xC0;

// Width in squares of the points window by language: Japanese, English, the two Chinese.
int PointsWindowSquares() {
    // The caller multiplies by 24, which gives widths of 312, 288 or 264; the last equals the
    // width of the status window directly below.
    switch (CurrentLanguage) {
    case 1:
        return 13;
    case 2:
    case 3:
        return 12;
    default:
        return 11;
    }
}

// 30 frames over the aftermath's wait divisor.
int StepWait() {
    // The max guards against a divisor of zero or less: 0 gives 30 frames and 2 gives 15. A
    // divisor above 30 gives 0, and then the wait does not hold up the pass at all.
    return 30 / std::max(FrameDivisor(), 1);
}

} // namespace CoLevelupDrctnLocal

// Only notes the pause; the caller must continue its loop so that kWaiting begins to count in the
// same pass. With 30 frames, 30 passes end in the wait and the next one goes on at the given step.
void CoLevelupDrctn::Wait(int frames, int next) {
    m_frames = frames;
    m_next = next;
    m_resume = CoLevelupDrctnLocal::kWaiting;
}

bool CoLevelupDrctn::Finish() {
    m_resume = kFinished;
    return false;
}

void CoLevelupDrctn::Show(QXFramework::Behaviour& behaviour) const {
    LevelupShowStats(behaviour, m_value, m_pointsLeft, m_colour);
}

// Relies on kWrite having stored the automatic raises in the slot: the reread keeps them and drops
// the points placed by hand. The colours are rebuilt from m_raised, so a row raised automatically
// gets its automatic colour back. Show comes last because it draws from all of these.
void CoLevelupDrctn::ResetAllocation(QXFramework::Behaviour& behaviour) {
    m_cursor = 0;
    m_pointsLeft = m_pointsTotal;
    for (std::size_t i = 0; i < m_colour.size(); ++i)
        m_colour[i] = m_raised[i] ? CoLevelupDrctnLocal::kColourAutomatic : CoLevelupDrctnLocal::kColourPlain;
    LevelupReadStats(m_value, m_slot);
    Show(behaviour);
}

// Changes only the working copy; the caller redraws. A point moves between m_pointsLeft and one
// row, so their sum stays equal to m_pointsTotal plus the starting values.
void CoLevelupDrctn::Apply(int code, int row) {
    const std::size_t r = std::size_t(std::clamp(row, 0, kLevelupStats - 1));
    switch (code) {
    case Game::KeyWaitCode::kDecided:
        // A press on a full stat costs no point. m_pointsLeft cannot fall below zero here, since
        // kChoose waits for a key only while points are left.
        if (m_value[r] < kLevelupStatMax) {
            --m_pointsLeft;
            ++m_value[r];
            m_colour[r] = CoLevelupDrctnLocal::kColourByHand;
        }
        break;
    case Game::KeyWaitCode::kCancelled:
        // Automatic raises cannot be taken back: from a start of 12, a row at 13 returns to 12 and
        // to its starting colour, and a further cancel changes nothing but still plays the sound.
        if (m_value[r] > m_startValue[r]) {
            ++m_pointsLeft;
            --m_value[r];
            if (m_value[r] == m_startValue[r]) m_colour[r] = m_startColour[r];
        }
        QXFramework::PlaySE(CoLevelupDrctnLocal::kSeTakeBack);
        break;
    default:
        break;
    }
}

bool CoLevelupDrctn::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) return Finish();
    Game::GameBehaviour& b = *game;
    net::SyncGamepad& pad = net::SyncGamepadInstance();

    // A continue runs the step named in m_resume within the same pass, while return true gives the
    // pass up until what was started is done. Each step therefore sets m_resume before a call that
    // may start something; set afterwards, the step would run a second time.
    for (;;) {
        switch (m_resume) {
        case kStart: {
            const BattleSlot* slot = GetSlot(m_slot);
            // No level gained is an ordinary case and ends silently, whereas a slot without a
            // player is reported below.
            if (m_levels <= 0) return Finish();
            if (!slot || !slot->param || !GetSlotPlayerParam(m_slot)) {
                std::fprintf(stderr,
                             "Battle::CoLevelupDrctn: slot %d holds no player; no level-up is shown\n",
                             m_slot);
                return Finish();
            }
            ShowLevelUpSprite(self);
            const QXFramework::String_Arg name(slot->param->name);
            // The level is shown as it stands in the param; nothing here raises it, so it must
            // already be the level reached.
            const auto level = QXFramework::String_Arg::FromNumber(slot->param->lv);
            m_resume = CoLevelupDrctnLocal::kAnnounced;
            const bool pushed =
                m_levels == 1
                    ? b.MessageWaitString(GetText(CoLevelupDrctnLocal::kTextOneLevel), CoLevelupDrctnLocal::kMessageFlags, {name, level})
                    : b.MessageWaitString(GetText(CoLevelupDrctnLocal::kTextLevels), CoLevelupDrctnLocal::kMessageFlags,
                                          {name, QXFramework::String_Arg::FromNumber(m_levels), level});
            if (pushed) return true;
            continue;
        }
        case CoLevelupDrctnLocal::kAnnounced: {
            b.WindowCreate(kLevelupStatusWindow, 832, 192, 264, 288, 0);
            b.WindowCreate(kLevelupPointsWindow, 832, 96, unsigned(24 * CoLevelupDrctnLocal::PointsWindowSquares()), 96, 0);
            const int fighter = GetSlot(m_slot)->fighter;
            const GameWork::Pev& rules = GameWork::PevInstance();
            // A fighter number outside m_handi counts as handicap On, which also keeps the index
            // within the array.
            const int handicap = fighter >= 0 && fighter < int(rules.m_handi.size())
                                     ? int(rules.m_handi[std::size_t(fighter)])
                                     : int(GameWork::Pev::On);
            const int perLevel = LevelupPointsPerLevel(int(rules.m_LvUpBonus), handicap,
                                                       Game::GetTreasureCount(fighter, CoLevelupDrctnLocal::kMiracleCube));
            // Both counters start at the full amount: 4 points per level over 3 levels give 12.
            // kCap may lower them later.
            m_pointsTotal = m_pointsLeft = perLevel * m_levels;
            m_colour.fill(CoLevelupDrctnLocal::kColourPlain);
            LevelupReadStats(m_value, m_slot);
            Show(b);
            m_resume = CoLevelupDrctnLocal::kStatusOpen;
            if (b.WindowEnable(kLevelupStatusWindow, CoLevelupDrctnLocal::kWindowMode)) return true;
            continue;
        }
        case CoLevelupDrctnLocal::kStatusOpen: {
            const GameWork::Param& p = *GetSlot(m_slot)->param;
            // Types from 8 up take their growth row from w_type instead of the type itself.
            m_classRow = p.type >= 8 ? int(GetSlotPlayerParam(m_slot)->w_type) : int(p.type);
            m_raised.fill(0);
            m_loop = 0;
            Wait(CoLevelupDrctnLocal::StepWait(), CoLevelupDrctnLocal::kGrow);
            continue;
        }
        case CoLevelupDrctnLocal::kGrow: {
            // A class outside the table has no automatic growth.
            const bool known = m_classRow >= 0 && m_classRow < kLevelupClasses;
            // Two raises per level, taken in turn from the two columns of the class row: 3 levels
            // run m_loop from 0 to 5 and read columns 0, 1, 0, 1, 0, 1.
            if (!known || m_loop >= 2 * m_levels) {
                Wait(CoLevelupDrctnLocal::StepWait(), CoLevelupDrctnLocal::kCompanion);
                continue;
            }
            int stat = LevelupClassGrowth[std::size_t(m_classRow)][std::size_t(m_loop % 2)];
            // Counted before the stat is tested, so a raise that finds its stat full is lost
            // without sound or pause. Counting only successful raises would leave the loop stuck
            // on a full stat.
            ++m_loop;
            if (stat == kLevelupRandomStat) stat = LevelupPickRandomStat(m_value);
            if (stat < 0 || m_value[std::size_t(stat)] >= kLevelupStatMax) continue;
            m_raised[std::size_t(stat)] = 1;
            ++m_value[std::size_t(stat)];
            m_colour[std::size_t(stat)] = CoLevelupDrctnLocal::kColourAutomatic;
            QXFramework::PlaySE(CoLevelupDrctnLocal::kSeRaise);
            Show(b);
            Wait(CoLevelupDrctnLocal::StepWait(), CoLevelupDrctnLocal::kGrow);
            continue;
        }
        case CoLevelupDrctnLocal::kCompanion: {
            const GameWork::PlayerParam* player = GetSlotPlayerParam(m_slot);
            // One stat is picked for all the levels together. It stays at -1 without the companion
            // or when the pick yields none, and the test below then skips her steps before m_stat
            // can serve as an index.
            m_stat = -1;
            if (player && (player->flg & CoLevelupDrctnLocal::kCompanionFlag)) m_stat = LevelupPickRandomStat(m_value);
            if (m_stat < 0) {
                m_resume = CoLevelupDrctnLocal::kWrite;
                continue;
            }
            m_resume = CoLevelupDrctnLocal::kCompanionShown;
            if (b.MessageWaitString(GetText(CoLevelupDrctnLocal::kTextCompanion), CoLevelupDrctnLocal::kMessageFlags)) return true;
            continue;
        }
        case CoLevelupDrctnLocal::kCompanionShown:
            // Set up in a step of its own because kCompanionRaise is entered again after each
            // wait, and the counters must not be cleared then.
            m_raised[std::size_t(m_stat)] = 1;
            m_extraRaises = 0;
            m_loop = 0;
            m_resume = CoLevelupDrctnLocal::kCompanionRaise;
            [[fallthrough]];
        case CoLevelupDrctnLocal::kCompanionRaise: {
            const std::size_t s = std::size_t(m_stat);
            // Stops early at the maximum: with 3 levels and a stat 2 below it, two raises are made
            // and the message reports 2, not 3.
            if (m_loop < m_levels && m_value[s] < kLevelupStatMax) {
                ++m_loop;
                ++m_extraRaises;
                ++m_value[s];
                m_colour[s] = CoLevelupDrctnLocal::kColourAutomatic;
                QXFramework::PlaySE(CoLevelupDrctnLocal::kSeRaise);
                Show(b);
                Wait(CoLevelupDrctnLocal::StepWait(), CoLevelupDrctnLocal::kCompanionRaise);
                continue;
            }
            m_resume = CoLevelupDrctnLocal::kWrite;
            const QXFramework::String_Arg name(GetSlot(m_slot)->param->name);
            if (b.MessageWaitString(GetText(CoLevelupDrctnLocal::kTextCompanionRaise), CoLevelupDrctnLocal::kMessageFlags,
                                    {name, QXFramework::String_Arg(LevelupStatNameTable[s], {}),
                                     QXFramework::String_Arg::FromNumber(m_extraRaises)}))
                return true;
            continue;
        }
        case CoLevelupDrctnLocal::kWrite:
            // Must come before the distribution, as ResetAllocation rereads the slot and would
            // otherwise lose the automatic raises.
            LevelupWriteStats(m_value, m_slot);
            Wait(CoLevelupDrctnLocal::StepWait(), CoLevelupDrctnLocal::kSyncStart);
            continue;
        case CoLevelupDrctnLocal::kSyncStart: {
            const GameWork::Param& p = *GetSlot(m_slot)->param;
            // status[29] names who operates the pad for this slot; at -1 the slot's own fighter
            // does.
            const int operating = p.status[29] != -1 ? p.status[29] : GetSlot(m_slot)->fighter;
            m_resume = CoLevelupDrctnLocal::kCap;
            if (pad.Start(net::AsOnline(self), operating, false)) return true;
            continue;
        }
        case CoLevelupDrctnLocal::kCap: {
            // The choice ends only when m_pointsLeft reaches zero, so points the stats have no
            // room for would keep it from ever ending. The cap is taken after the automatic
            // raises, which have already used up some of that room.
            const int capped = LevelupCapPoints(m_value, m_pointsTotal);
            if (capped < m_pointsTotal) {
                m_pointsTotal = m_pointsLeft = capped;
                Show(b);
            }
            // With nothing to distribute, the points window is not opened and no question is
            // asked.
            if (m_pointsTotal <= 0) {
                m_resume = CoLevelupDrctnLocal::kCloseStatus;
                continue;
            }
            m_resume = CoLevelupDrctnLocal::kPointsOpen;
            if (b.WindowEnable(kLevelupPointsWindow, CoLevelupDrctnLocal::kWindowMode)) return true;
            continue;
        }
        case CoLevelupDrctnLocal::kPointsOpen:
            m_selection = b.SelWinAlloc(kLevelupStatusWindow, 1, 1, 9, kLevelupStats, CoLevelupDrctnLocal::kSelectionFlags, 0);
            // Taken once, before any point is placed, as the floor for cancel. A restart goes back
            // to kAsk, behind this step, so the floor stays the same however often the player
            // begins again.
            m_startValue = m_value;
            m_startColour = m_colour;
            m_askedOnce = false;
            m_resume = CoLevelupDrctnLocal::kAsk;
            [[fallthrough]];
        case CoLevelupDrctnLocal::kAsk:
            m_resume = CoLevelupDrctnLocal::kAsked;
            if (b.MessageWaitString(GetText(CoLevelupDrctnLocal::kTextDistribute), CoLevelupDrctnLocal::kMessageFlags)) return true;
            continue;
        case CoLevelupDrctnLocal::kAsked:
            ResetAllocation(b);
            // Silent the first time; the sound marks a restart after the confirmation was
            // declined.
            if (m_askedOnce) QXFramework::PlaySE(CoLevelupDrctnLocal::kSeTakeBack);
            m_resume = CoLevelupDrctnLocal::kChoose;
            [[fallthrough]];
        case CoLevelupDrctnLocal::kChoose:
            // Placing the last point leads straight to the question, so from there a single point
            // can no longer be taken back: the player accepts or begins the whole distribution
            // again.
            if (m_pointsLeft != 0) {
                // Called ahead of the key wait so that a computer player's press is ready when the
                // wait looks for it.
                LevelupCpuChoose(m_value);
                m_resume = CoLevelupDrctnLocal::kKeyDone;
                if (b.CommandKeyWait(kLevelupStatusWindow, m_cursor)) return true;
                continue;
            }
            // YesNoResult is shared, so an earlier answer is cleared before the question is asked.
            Game::YesNoResult = 0;
            m_resume = CoLevelupDrctnLocal::kAnswered;
            if (b.MessageWaitString(GetText(CoLevelupDrctnLocal::kTextConfirm), CoLevelupDrctnLocal::kQuestionFlags)) return true;
            continue;
        case CoLevelupDrctnLocal::kKeyDone: {
            const Game::KeyWaitRecord answer = Game::GetKeyWaitResult();
            m_code = answer.code;
            m_cursor = std::clamp(answer.cursor, 0, kLevelupStats - 1);
            // The reset also moves the cursor back to row 0, overriding the row just taken from
            // the answer, and redraws by itself.
            if (m_code == Game::KeyWaitCode::kButton80) {
                ResetAllocation(b);
                QXFramework::PlaySE(CoLevelupDrctnLocal::kSeTakeBack);
            } else {
                Apply(m_code, m_cursor);
                Show(b);
            }
            m_resume = CoLevelupDrctnLocal::kChoose;
            continue;
        }
        case CoLevelupDrctnLocal::kAnswered:
            m_askedOnce = true;
            // Any value but 0 declines. Nothing placed by hand has reached the slot yet, so going
            // back needs no undoing.
            if (Game::YesNoResult != 0) {
                m_resume = CoLevelupDrctnLocal::kAsk;
                continue;
            }
            LevelupWriteStats(m_value, m_slot);
            Game::GameBehaviour::SelWinFree(kLevelupStatusWindow);
            m_resume = CoLevelupDrctnLocal::kPointsClosed;
            if (b.WindowDisable(kLevelupPointsWindow, CoLevelupDrctnLocal::kWindowMode)) return true;
            continue;
        case CoLevelupDrctnLocal::kPointsClosed:
            // Released only in the step after WindowDisable, since the closing may take further
            // passes and still needs the window.
            b.WindowRelease(kLevelupPointsWindow);
            m_resume = CoLevelupDrctnLocal::kCloseStatus;
            [[fallthrough]];
        case CoLevelupDrctnLocal::kCloseStatus:
            m_resume = CoLevelupDrctnLocal::kStatusClosed;
            if (b.WindowDisable(kLevelupStatusWindow, CoLevelupDrctnLocal::kWindowMode)) return true;
            continue;
        case CoLevelupDrctnLocal::kStatusClosed:
            b.WindowRelease(kLevelupStatusWindow);
            m_resume = CoLevelupDrctnLocal::kEnd;
            // Both the route through the distribution and the one without points pass here, so the
            // pad started in kSyncStart is stopped on either.
            if (pad.Stop(net::AsOnline(self))) return true;
            continue;
        case CoLevelupDrctnLocal::kWaiting:
            if (m_frames-- > 0) return true;
            m_resume = m_next;
            continue;
        default:
            return Finish();
        }
    }
}

} // namespace Battle

/*
 * Leads from a square into a battle against the fighters in TargetList, which must be filled
 * beforehand. It may first drop the story boss from the list or play the boss's charge, and the
 * charge can end in an event instead of a fight. Otherwise Enter builds BattleEntry, the
 * transition runs, and CoBattle takes over. MasuResult is set to 0 when there is no fight; once
 * CoBattle has started, the result is left to it.
 */
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "game/menu/MenuWords.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/Fighters.h"
#include "game/rules/SquareChecks.h"
#include "game/script/GameBehaviour.h"
#include "game/square/CoDisMasu.h"
#include "game/square/DispatchMakers.h"
#include "game/square/DispatchServices.h"
#include "game/turn/TurnWords.h"

#include <algorithm>

namespace Game {

namespace CoBtInLocal {

constexpr int kUntouchableStatus = 27;
constexpr int kFinalChapter = 10;
constexpr int kBossChargeChapter = 6;
constexpr int kFinalStep = 11;
constexpr unsigned kFirstMark = 0x100;
constexpr unsigned kSecondMark = 0x200;
constexpr int kBossBeatenEvent = 6;
constexpr int kSecondMarkEvent = 8;
constexpr int kMaxTargetsInEntry = 4;

bool AnyPlayerHas(unsigned flag) {
    const int players = std::min(GameWork::GetPlayerCount(), kPlayerSlots);
    for (int p = 0; p < players; ++p)
        if (GameWork::GetPlayerParam(p).flg & flag) return true;
    return false;
}

// In the final chapter a player who must not fight the story boss fights only the others with it.
void PruneStoryBoss(const GameWork::PlayerParam& acting, const GameWork::TURN& turn) {
    // A boss standing alone is kept, so pruning cannot empty the list.
    if (TargetList.count <= 1 || TargetList.fighters[0] != kBossFighter || turn.story != kFinalChapter) return;
    // The first mark bars its holder at step 11 exactly. From step 11 on, a second mark held by
    // another player bars everyone without one.
    const bool firstMarkOut = (acting.flg & kFirstMark) && turn.event == kFinalStep;
    const bool secondMarkOut = AnyPlayerHas(kSecondMark) && !(acting.flg & kSecondMark) && turn.event >= kFinalStep;
    if (!firstMarkOut && !secondMarkOut) return;
    // Closes the gap: boss, 2, 7 with count 3 becomes 2, 7 with count 2, and the last slot is set
    // to -1.
    for (std::size_t i = 0; i + 1 < TargetList.fighters.size(); ++i)
        TargetList.fighters[i] = TargetList.fighters[i + 1];
    TargetList.fighters.back() = -1;
    --TargetList.count;
}

} // namespace CoBtInLocal

std::shared_ptr<CoDisMasu::CoBtIn> CoDisMasu::CoBtIn::Create() {
    return GameBehaviour::MakeCo<CoBtIn>();
}

CoDisMasu::CoBtIn::CoBtIn()
    : m_player(GameWork::World().currentPlayer), m_playerParam(&GameWork::GetPlayerParam(m_player)) {
    m_param = &m_playerParam->p;
}

bool CoDisMasu::CoBtIn::Finish(int result) {
    MasuResult = result;
    m_resume = kFinished;
    return false;
}

// Puts the acting player first, followed by at most four targets, so an entry has no more than
// five fighters.
bool CoDisMasu::CoBtIn::Enter(GameBehaviour& game) {
    const int targets = std::clamp(TargetList.count, 0, CoBtInLocal::kMaxTargetsInEntry);
    BattleEntry.assign(1, m_player);
    for (int i = 0; i < targets; ++i)
        BattleEntry.push_back(TargetList.fighters[std::size_t(i)]);
    m_resume = kAfterTransition;
    // A player already in a battle gets no transition. The false sends the caller straight on to
    // start CoBattle.
    if (m_playerParam->battle != 0) return false;
    game.UpdateCurrentSquareKind();
    return game.BattleIn(0);
}

bool CoDisMasu::CoBtIn::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) return Finish(0);
    GameWork::TURN& turn = GameWork::World().turn;
    GameWork::PlayerParam& player = *m_playerParam;
    switch (m_resume) {
    case kBegin:
        if (m_param->status[CoBtInLocal::kUntouchableStatus] != 0) return Finish(0);
        CoBtInLocal::PruneStoryBoss(player, turn);
        // Tested after the pruning, so a boss taken off the list does not charge. The remainder
        // picks steps such as 1 and 11.
        if (player.battle == 0 && turn.event % 10 == 1 && TargetList.fighters[0] == kBossFighter) {
            PlayerObject(*game, m_player, 0, 0);
            m_resume = kAfterCharge;
            return game->StartCo(Makers::bossEvCharge());
        }
        [[fallthrough]];
    case kAfterCharge:
        // The first call can fall in here with m_resume still kBegin. The tests below are meant
        // for a charge that has just played, so that call skips them.
        if (m_resume == kAfterCharge) {
            if (turn.story == CoBtInLocal::kBossChargeChapter) {
                m_resume = kAfterEvent;
                if (RunBoardEvent(*game, CoBtInLocal::kBossBeatenEvent)) return true;
                // When the event starts nothing there is nothing to wait for, so the co ends here
                // with the result kAfterEvent would give.
                return Finish(0);
            }
            if (turn.story == CoBtInLocal::kFinalChapter && turn.event < 10 && (player.flg & CoBtInLocal::kSecondMark)) {
                // The step jumps to 11 before the event runs, so the event already sees the new
                // value.
                turn.event = CoBtInLocal::kFinalStep;
                m_resume = kAfterEvent;
                if (RunBoardEvent(*game, CoBtInLocal::kSecondMarkEvent)) return true;
                return Finish(0);
            }
            if (turn.story == CoBtInLocal::kFinalChapter && turn.event >= 10 && !(player.flg & CoBtInLocal::kFirstMark)) return Finish(0);
        }
        if (Enter(*game)) return true;
        [[fallthrough]];
    case kAfterTransition:
        if (QXFramework::Main* main = game->GetMain()) main->HideObjects();
        StartCoBattle(*game);
        // kDone falls to default, which ends the co without touching the battle's MasuResult.
        m_resume = kDone;
        return true;
    case kAfterEvent:
        return Finish(0);
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Game

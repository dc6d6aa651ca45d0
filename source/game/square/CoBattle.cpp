/*
 * Runs one battle from BattleEntry and then settles what a beaten boss leads to. Step is a state
 * machine on m_resume, and operator() repeats it as long as a step had nothing to wait for.
 * BossDefeatFlag, the square and the story choose between a plain clean-up, a board event and a
 * chapter scene. MasuResult becomes 1 through the clean-up and 0 after most scenes, while a
 * follow-on battle leaves its own result in place.
 */
#include "battle/flow/BattleScene.h"
#include "event/EventMakers.h"
#include "foundation/records/WorldRecord.h"
#include "game/map/BoardMap.h"
#include "game/menu/MenuWords.h"
#include "game/rules/BossDefeatTable.h"
#include "game/rules/Fighters.h"
#include "game/rules/ShadowMonster.h"
#include "game/rules/SquareChecks.h"
#include "game/script/GameBehaviour.h"
#include "game/square/CoDisMasu.h"
#include "game/square/DispatchMakers.h"
#include "game/square/DispatchServices.h"
#include "game/turn/TurnWords.h"

#include <algorithm>

namespace Game {

namespace CoBattleLocal {

constexpr int kVillageFreedEvent = 5;
constexpr int kBossBeatenEvent = 6;
constexpr int kDevilsMonsterRank = 1;
constexpr int kVillageBossRank = 2;
constexpr int kVillageFreedCount = 10;
constexpr int kBossBeatenCount = 20;
constexpr int kStoryOverlay = 0;
constexpr int kBossEntrance = 1;
// The same bit as kSecondMark in CoBtIn.cpp, so the two must change together.
constexpr unsigned kSecondMark = 0x200;

// Looks at no more slots than the array has, whatever count says. Fighters without a record count
// as fallen, and an empty list gives false.
bool AnyTargetStanding() {
    for (int i = 0; i < std::min(TargetList.count, int(TargetList.fighters.size())); ++i) {
        const GameWork::Param* param = GetFighterParams(TargetList.fighters[std::size_t(i)]).second;
        if (param && param->hp != 0) return true;
    }
    return false;
}

// Does nothing when no player is the devil.
void AddDevilCount(int amount) {
    const int devil = FindDevilPlayer();
    if (devil >= 0) GameWork::GetPlayerParam(devil).biri_cnt += amount;
}

} // namespace CoBattleLocal

std::shared_ptr<CoDisMasu::CoBattle> CoDisMasu::CoBattle::Create() {
    return GameBehaviour::MakeCo<CoBattle>();
}

// The current player is read once, here. The later steps work on these pointers into the records,
// even if currentPlayer changes while the co waits.
CoDisMasu::CoBattle::CoBattle()
    : m_player(GameWork::World().currentPlayer), m_playerParam(&GameWork::GetPlayerParam(m_player)) {
    m_param = &m_playerParam->p;
    m_ownMonster = &GameWork::GetEnemy(m_player + kOwnMonsterRecord).p;
}

bool CoDisMasu::CoBattle::Finish(int result) {
    MasuResult = result;
    m_resume = kFinished;
    return false;
}

// When something was started, the co gives up control and resumes at next. Otherwise again makes
// operator() run next in the same call, and the true returned here is ignored.
bool CoDisMasu::CoBattle::Then(bool started, int next, bool& again) {
    m_resume = next;
    again = !started;
    return true;
}

bool CoDisMasu::CoBattle::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) return Finish(0);
    for (;;) {
        bool again = false;
        const bool running = Step(*game, again);
        if (!again) return running;
    }
}

bool CoDisMasu::CoBattle::Step(GameBehaviour& game, bool& again) {
    GameWork::TURN& turn = GameWork::World().turn;
    using FollowUp = BossDefeatFollowUp;
    switch (m_resume) {
    case kBegin:
        m_resume = kAfterBattle;
        // BattleEntry must be filled before this co starts, as CoBtIn::Enter and the landing event
        // of CoDisMasu do.
        return Battle::BtStartBattle(game, int(BattleEntry.size()), BattleEntry.data());
    case kAfterBattle: {
        if (Battle::BossDefeatFlag == 0) return Then(false, kCleanUp, again);
        RecalcAllPlayers();
        const auto begin = TargetList.fighters.begin();
        // The clamp turns a negative count into an empty range and keeps a large one inside the
        // array.
        const auto end = begin + std::clamp(TargetList.count, 0, int(TargetList.fighters.size()));
        const auto boss = std::find(begin, end, kBossFighter);
        m_bossIndex = boss == end ? -1 : int(boss - begin);
        if (m_bossIndex < 0) {
            const int village = CurrentSquareKind - kFirstVillage;
            const bool onVillage = CurrentSquareKind >= kFirstVillage && CurrentSquareKind <= kLastVillage;
            // Off a village square the rank is 0, which takes the ordinary route of event 6 and a
            // count of 20.
            const int rank = onVillage ? GameWork::GetEnemy(village).rank : 0;
            if (rank == CoBattleLocal::kDevilsMonsterRank) {
                // The amount is only noted here; kBossBeaten adds it once the event is over.
                m_devil = CoBattleLocal::kVillageFreedCount;
                return Then(RunBoardEvent(game, CoBattleLocal::kVillageFreedEvent), kBossBeaten, again);
            }
            // Rank 2 has this one extra effect and then continues like any other rank.
            if (rank == CoBattleLocal::kVillageBossRank) turn.boss /= 2;
            m_devil = CoBattleLocal::kBossBeatenCount;
            return Then(RunBoardEvent(game, CoBattleLocal::kBossBeatenEvent), kBossBeaten, again);
        }
        // Kept in a member so that the later steps follow the same choice even if a scene moves
        // story or event on.
        m_followUp = int(BossDefeatFollowUpFor(turn.story, turn.event));
        switch (FollowUp(m_followUp)) {
        case FollowUp::kMarkOnly:
            MarkTurnPlayer(m_player);
            return Then(false, kCleanUp, again);
        case FollowUp::kTunnelBattle:
        case FollowUp::kBossEntrance:
        case FollowUp::kFinalChapter:
            MarkTurnPlayer(m_player);
            // The boss entrance keeps the board objects in view.
            if (FollowUp(m_followUp) != FollowUp::kBossEntrance) HideBoardObjects(game, 0);
            return Then(game.ReadOverlay(CoBattleLocal::kStoryOverlay), kScene, again);
        case FollowUp::kWhaleOut:
        case FollowUp::kDarkOut:
        case FollowUp::kSeaOut:
            // Here the event plays before the overlay is read; the cases above read it straight
            // away. Both meet again at kScene.
            return Then(RunBoardEvent(game, CoBattleLocal::kBossBeatenEvent), kOverlay, again);
        case FollowUp::kBossBeaten:
            m_devil = CoBattleLocal::kBossBeatenCount;
            return Then(RunBoardEvent(game, CoBattleLocal::kBossBeatenEvent), kBossBeaten, again);
        }
        return Then(false, kCleanUp, again);
    }
    case kBossBeaten:
        CoBattleLocal::AddDevilCount(m_devil);
        return Then(false, kCleanUp, again);
    case kOverlay:
        HideBoardObjects(game, 0);
        return Then(game.ReadOverlay(CoBattleLocal::kStoryOverlay), kScene, again);
    case kScene:
        switch (FollowUp(m_followUp)) {
        case FollowUp::kTunnelBattle:
            m_resume = kAfterScene;
            return game.StartCo(Event::Makers::evTutanIn());
        case FollowUp::kWhaleOut:
            m_resume = kEnd0;
            return game.StartCo(Makers::chapterExit(ChapterExit::Whale));
        case FollowUp::kDarkOut:
            m_resume = kEnd0;
            return game.StartCo(Makers::chapterExit(ChapterExit::Dark));
        case FollowUp::kSeaOut:
            m_resume = kEnd0;
            return game.StartCo(Makers::chapterExit(ChapterExit::Sea));
        case FollowUp::kBossEntrance:
            return Then(game.BossIn(CoBattleLocal::kBossEntrance), kEnd0, again);
        case FollowUp::kFinalChapter:
            // Only the Tenkai exit goes on to kAfterScene, where the second mark is tested. The
            // Makai exit ends with result 0.
            if (turn.event > 9) {
                m_resume = kAfterScene;
                return game.StartCo(Makers::chapterExit(ChapterExit::Tenkai));
            }
            m_resume = kEnd0;
            return game.StartCo(Makers::chapterExit(ChapterExit::Makai));
        default:
            return Then(false, kCleanUp, again);
        }
    case kAfterScene:
        if (FollowUp(m_followUp) == FollowUp::kTunnelBattle) {
            // Straight into the next battle entry against what still stands there; the clean-up is
            // that battle's. With nobody left to fight, this battle's clean-up follows.
            if (!CoBattleLocal::AnyTargetStanding()) return Then(false, kCleanUp, again);
            StartCoBtIn(game);
            // kEnd has no case of its own and lands in default, which leaves MasuResult as the
            // next battle set it.
            m_resume = kEnd;
            return true;
        }
        if (m_playerParam->flg & CoBattleLocal::kSecondMark) {
            StartCoEvEndbattle(game);
            m_resume = kEnd0;
            return true;
        }
        return Finish(0);
    case kCleanUp:
        HideBoardObjects(game, 0);
        // Clears mdr when the player's own monster is a shadow monster that has fallen.
        if (m_ownMonster->type == unsigned(kShadowMonster) && m_ownMonster->hp == 0) m_playerParam->mdr = 0;
        GameBehaviour::UpdateBattleMarks(-1);
        return Finish(1);
    case kEnd0:
        return Finish(0);
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Game

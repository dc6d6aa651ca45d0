/*
 * Clears enemy entries that no longer belong on the board, then decides which players are to fight
 * where they stand. MarkBattles goes through the enemies first and the players last, so
 * CollectTargets runs on a cleaned enemy list. The player pass works through shared state: it
 * points BoardCursor and world.currentPlayer at one candidate after another and reads the answer
 * from TargetList. The current player, the excluded player's map and the current player's own
 * target list are therefore put back at the end.
 */
#include "game/rules/BattleMarks.h"

#include "foundation/records/WorldRecord.h"
#include "game/rules/Fighters.h"
#include "game/rules/SquareChecks.h"

#include <algorithm>
#include <optional>

namespace Game {

namespace BattleMarksLocal {

constexpr int kFirstBossEntry = 55;
constexpr unsigned kDevilType = 8;
constexpr int kNobodysMap = 100;
constexpr int kFinalBossFighter = 58;

bool BattleSquare(int kind) { return kind < 40 || kind == 59 || (kind >= 120 && kind <= 179); }

int PlayerCount() { return std::min(GameWork::GetPlayerCount(), kPlayerSlots); }

} // namespace BattleMarksLocal

bool PresentOnBoard(int player) {
    const GameWork::PlayerParam& pp = GameWork::GetPlayerParam(player);
    const auto& s = pp.p.status;
    return s[0] == 0 && s[23] == 0 && s[27] == 0 && pp.ufo == 0;
}

void MarkBattles(const BoardCells& board, int loadedMap, int excluded) {
    GameWork::WorldRecord& world = GameWork::World();
    const int current = world.currentPlayer;
    const int players = BattleMarksLocal::PlayerCount();

    for (GameWork::Enemy& enemy : world.enemies) {
        const GameWork::Param& e = enemy.m_param.p;
        if (e.hp == 0 && e.status[0] == 0) enemy.m_param = GameWork::EnemyParam();
    }
    for (int entry = BattleMarksLocal::kFirstBossEntry; entry < GameWork::WorldRecord::kEnemyCount; ++entry) {
        const GameWork::Param& e = world.enemies[entry].m_param.p;
        bool attended = false;
        for (int m = 0; m < players && !attended; ++m) {
            // The excluded player does not count as company for a boss, so a boss that only this
            // player stands with is cleared.
            if (m == excluded || !PresentOnBoard(m)) continue;
            const GameWork::Param& p = GameWork::GetPlayerParam(m).p;
            attended = p.type != BattleMarksLocal::kDevilType && p.cx == e.cx && p.cy == e.cy && p.map == e.map;
        }
        if (!attended) world.enemies[entry].m_param = GameWork::EnemyParam();
    }

    const bool hasExcluded = excluded >= 0 && excluded < players;
    int excludedMap = 0;
    if (hasExcluded) {
        excludedMap = GameWork::GetPlayerParam(excluded).p.map;
        GameWork::GetPlayerParam(excluded).p.map = BattleMarksLocal::kNobodysMap;
    }
    // Loaded maps 0 to 3 all compare as map 0: with loadedMap 2 a player on map 0 qualifies, while
    // loadedMap 7 needs a player on map 7.
    const int mapKind = loadedMap >= 0 && loadedMap < 4 ? 0 : loadedMap;
    std::optional<TargetRecord> currentTargets;
    for (int m = 0; m < players; ++m) {
        GameWork::PlayerParam& player = GameWork::GetPlayerParam(m);
        // Reset before the tests, so a player skipped by one of them ends with 0 and not with an
        // earlier mark.
        player.battle = 0;
        if (m == excluded || !PresentOnBoard(m) || player.p.map != mapKind) continue;
        const int cx = static_cast<int>(player.p.cx), cy = static_cast<int>(player.p.cy);
        if (!BattleMarksLocal::BattleSquare(board.At(cx, cy))) continue;
        BoardCursor = {cx, cy};
        world.currentPlayer = m;
        CollectTargets(5 | kTargetStrict, player.p.type < BattleMarksLocal::kDevilType ? 1 : 0, loadedMap);
        if (TargetList.count == 0) continue;
        const bool bossAlone = TargetList.count == 1 && TargetList.fighters[0] == BattleMarksLocal::kFinalBossFighter;
        // At this one step fighter 58 alone gives no mark; a second opponent on the square still
        // does.
        if (world.turn.story == 10 && world.turn.event == 11 && bossAlone) continue;
        player.battle = 1;
        // Copied because a later player's CollectTargets call replaces TargetList.
        if (m == current) currentTargets = TargetList;
    }
    if (hasExcluded) GameWork::GetPlayerParam(excluded).p.map = excludedMap;
    world.currentPlayer = current;
    // A marked current player's dispatch fights from the target list: it is that player's, not the
    // last marked player's (which may hold the current player itself).
    if (currentTargets) TargetList = *currentTargets;
}

} // namespace Game

/*
 * Judges the square under the shared BoardCursor for one of seven jump modes. JumpCheckOn picks
 * the test by mode and combines the landing test with a search of the village records, a scan of
 * the players or a target collection. The cursor must be placed before the call, since it is read
 * directly and not passed in. Refusal is -1 in every mode, so 0 is a valid answer and must not be
 * read as false.
 */
#include "game/rules/JumpCheck.h"

#include "foundation/records/WorldRecord.h"
#include "game/rules/SquareChecks.h"

namespace Game {

namespace JumpCheckLocal {

constexpr int kCastleColumn = 66;
constexpr int kCastleRow = 60;
// The cell kinds from which a square holds no player to pick.
constexpr int kFirstClosedKind = 40;
// The enemy records whose piece bars picking a player on its square.
constexpr int kFirstBarringEnemy = 55;
constexpr int kLastBarringEnemy = 58;

bool AtCursor(unsigned cx, unsigned cy) {
    return int(cx) == BoardCursor.column && int(cy) == BoardCursor.row;
}

// A village at the cursor whose owner passes the test; the first failing village does not end the
// search.
template <class Test> bool VillageAtCursor(Test ownerPasses) {
    for (const GameWork::VILLAGE& village : GameWork::World().villages)
        if (AtCursor(village.cx, village.cy) && ownerPasses(village.owner)) return true;
    return false;
}

// The cell kind and the barring enemies are tested first, because either refuses the square
// whoever stands on it. After that the lowest player number that qualifies wins.
int PlayerToPick(const BoardCells& board, int loadedMap, int acting) {
    if (board.At(BoardCursor.column, BoardCursor.row) >= kFirstClosedKind) return -1;
    for (int e = kFirstBarringEnemy; e <= kLastBarringEnemy; ++e) {
        const GameWork::Param& enemy = GameWork::GetEnemy(e).p;
        if (enemy.map == loadedMap && AtCursor(enemy.cx, enemy.cy)) return -1;
    }
    for (int n = 0; n < GameWork::GetPlayerCount(); ++n) {
        if (n == acting) continue;
        const GameWork::PlayerParam& player = GameWork::GetPlayerParam(n);
        const GameWork::Param& p = player.p;
        // A player who fails a test is only skipped; another one on the same square can still be
        // picked.
        if (p.map != loadedMap || !AtCursor(p.cx, p.cy) || player.ufo != 0) continue;
        if (p.status[0] != 0 || p.status[23] != 0 || p.status[27] != 0) continue;
        return n;
    }
    return -1;
}

} // namespace JumpCheckLocal

// Only modes 1, 3, 4 and 6 run the landing test, so the other modes leave matchedArea untouched.
int JumpCheckOn(const BoardCells& board, int mode, int loadedMap, int acting, std::int32_t& matchedArea) {
    auto landing = [&](int flag) { return CheckLandingSquareOn(board, flag, loadedMap, matchedArea) == 0; };
    switch (mode) {
    case 0:
        if (BoardCursor.column == JumpCheckLocal::kCastleColumn && BoardCursor.row == JumpCheckLocal::kCastleRow) return 0;
        return JumpCheckLocal::VillageAtCursor([acting](unsigned owner) { return int(owner) == acting; }) ? 0 : -1;
    case 1:
        // The landing test comes first, so it runs even when no village matches. A village of
        // owner 5 is refused here but accepted by mode 3.
        return landing(0) && JumpCheckLocal::VillageAtCursor([](unsigned owner) { return owner < 5; }) ? 0 : -1;
    case 2:
        return JumpCheckLocal::PlayerToPick(board, loadedMap, acting);
    case 3:
        return landing(0) && JumpCheckLocal::VillageAtCursor([](unsigned owner) { return owner < 6; }) ? 0 : -1;
    case 4:
        return landing(0) ? 0 : -1;
    case 5:
        // The first target is read only after CollectTargets has returned 0.
        return CollectTargets(6, 1, loadedMap) == 0 ? TargetList.fighters[0] : -1;
    case 6:
        return landing(1) ? 0 : -1;
    default:
        return -1;
    }
}

} // namespace Game

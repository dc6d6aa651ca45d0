#include "support/FakeBattle.h"

#include "foundation/records/WorldRecord.h"

#include <algorithm>

namespace TestSupport {

namespace {

constexpr int kFirstEnemyFighter = 4;
constexpr int kLastEnemyFighter = kFirstEnemyFighter + GameWork::WorldRecord::kEnemyCount - 1;

// A beaten monster of these ranks is a boss for the board: anything but an ordinary monster (0)
// and an event monster in a player's own slot (5).
bool CountsAsBoss(int rank) { return rank != 0 && rank != 5; }

} // namespace

FakeBattle::Scope::Scope()
    : m_scope(Battle::Makers::battle,
              [](int count, const Battle::FighterList& fighters) -> std::shared_ptr<QXFramework::Behaviour::Co> {
                  return std::make_shared<FakeBattle>(count, fighters);
              }) {}

bool FakeBattle::operator()(QXFramework::Behaviour::Ptr) {
    BeatMonsters(m_count, m_fighters);
    m_resume = kFinished;
    return false;
}

void FakeBattle::BeatMonsters(int count, const Battle::FighterList& fighters) {
    Battle::BossDefeatFlag = 0;
    const int n = std::clamp(count, 0, Battle::kMaxBattleFighters);
    for (int i = 0; i < n; ++i) {
        const int fighter = fighters[static_cast<std::size_t>(i)];
        if (fighter < kFirstEnemyFighter || fighter > kLastEnemyFighter) continue;
        GameWork::EnemyParam& enemy = GameWork::World().enemies[fighter - kFirstEnemyFighter].m_param;
        enemy.p.hp = 0;
        if (CountsAsBoss(enemy.rank)) Battle::BossDefeatFlag = 1;
    }
}

} // namespace TestSupport

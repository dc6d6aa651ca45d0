/*
 * Runs the aftermath as a state machine: synchronise, cheer, install resources, the winner's
 * sequence, the partner's sequence, then the story scene if one is due. The acting player lives in
 * global state (current player, game flags, pad and turn marks), so MakeActing borrows it and
 * RestoreActing gives it back. m_restorePending records that debt, and the destructor settles it
 * if the coroutine is dropped early. A sequence that reports nothing pushed lets the loop go
 * straight on to the next state.
 */
#include "battle/aftermath/CoBedMain.h"

#include "battle/aftermath/AftermathMakers.h"
#include "battle/aftermath/AimAftermathCamera.h"
#include "battle/aftermath/BedTakeWork.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/load/BattleResources.h"
#include "battle/present/BattleModels.h"
#include "battle/present/ImageObjects.h"
#include "battle/rules/state/BattleState.h"
#include "foundation/records/Param.h"
#include "graphics/3d/AnimeModelData.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/AchievementStore.h"
#include "foundation/save/Achievements.h"
#include "framework/script/SoundPlayer.h"
#include "framework/text/MessageInput.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/mode/LeaveGame.h"
#include "game/rules/Fighters.h"
#include "graphics/scene/NetIcon.h"
#include "kernel/app/Application.h"
#include "kernel/sound/CSound.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncWait.h"

#include <array>
#include <memory>

namespace Battle {

namespace Makers {
Game::Maker<void(int)> storyAchievement{
    [](int achievement) { UnlockAchievement(AchievementStore::Instance(), achievement); }};
} // namespace Makers

namespace CoBedMainLocal {

constexpr int kCheerVoice = 6;
constexpr std::size_t kFirstAftermathSprite = 3;
constexpr std::size_t kAftermathModel = 14;
constexpr std::uint32_t kVoiceFade = 5;

bool HoldsPlayer(int slot) { return GetSlot(slot)->kind == 1; }

// The rank of the enemy record behind a monster slot; -1 for a player or a slot without a record.
int MonsterRank(int slot) {
    const BattleSlot& s = *GetSlot(slot);
    // The enemy test comes before the subtraction, and the range test before GetEnemy, so the
    // index always lies inside the enemy records.
    if (s.kind != 0 || !Game::IsEnemyFighter(s.fighter) ||
        s.fighter - Game::kFirstEnemy >= GameWork::WorldRecord::kEnemyCount)
        return -1;
    return GameWork::GetEnemy(s.fighter - Game::kFirstEnemy).rank;
}

// The player who operates for fighter: the character its status entry 29 names, else itself.
int OperatingPlayer(int fighter) {
    const GameWork::Param* param = nullptr;
    if (Game::IsPlayerFighter(fighter))
        param = &GameWork::GetPlayerParam(fighter).p;
    else if (Game::IsEnemyFighter(fighter) && fighter - Game::kFirstEnemy < GameWork::WorldRecord::kEnemyCount)
        param = &GameWork::GetEnemy(fighter - Game::kFirstEnemy).p;
    // An entry of -1 names nobody, and a fighter with no record leaves param null; in both cases
    // the fighter operates for itself.
    return param && param->status[29] != -1 ? param->status[29] : fighter;
}

// Player 2 gives 1 << 2 = 4. Anything outside 0-3, such as an enemy fighter, gives 0, which avoids
// an invalid shift and keeps other flags untouched.
std::uint32_t PlayerBit(int player) { return player >= 0 && player < 4 ? 1u << player : 0u; }

// The aftermath's sprites become entries 3-5 of the behaviour's list (whatever stood from entry 3
// on goes), its model entry 14.
void InstallAftermathResources(QXFramework::Behaviour& behaviour) {
    const BattleResources& r = Resources();
    const std::array<std::shared_ptr<QX2D::SpriteAnime>, 3> sprites{r.flowerSprites[0], r.flowerSprites[1],
                                                                    r.levelSprite};
    const std::size_t count = behaviour.SpriteAnimeCount();
    // The sizes are unsigned, so without this test a list of 2 entries would ask to erase a huge
    // count. A list of 7 loses entries 3 to 6.
    if (count > kFirstAftermathSprite)
        behaviour.EraseSpriteAnimes(kFirstAftermathSprite, count - kFirstAftermathSprite);
    for (std::size_t i = 0; i < sprites.size(); ++i)
        PutSpriteEntry(behaviour, kFirstAftermathSprite + i, sprites[i]);
    PutModelEntry(behaviour, kAftermathModel, std::shared_ptr<QX3D::ModelData>(r.textModel));
}

} // namespace CoBedMainLocal

CoBedMain::CoBedMain(int winner, int loser, int endCode) : m_winner(winner), m_loser(loser), m_endCode(endCode) {
    // A transformed loser faces the aftermath in its own form.
    if (GameWork::Param* param = GetSlot(loser)->param; param && param->bt_stat.transform)
        param->type = param->bt_stat.orgType;
    // Messages of the aftermath do not cut the winner's cheer.
    String::VoiceCut = false;
}

CoBedMain::~CoBedMain() {
    // An aftermath dropped half-way still gives the pad back.
    if (m_restorePending) RestoreActing();
    // Set to true whatever it was before the aftermath, and also after a normal finish, since the
    // destructor runs either way.
    String::VoiceCut = true;
    QXFramework::SoundPlayer& sound = QXFramework::SoundPlayerInstance();
    QXFramework::SoundPlayer::Voice* voice = sound.CurrentVoice();
    // All three tests are needed: there may be no voice, no sound system, or a voice that has
    // already ended.
    if (voice && Kernel::g_Sound && !Kernel::g_Sound->IsFinished(voice)) sound.StopVoice(CoBedMainLocal::kVoiceFade);
}

void CoBedMain::MakeActing(int slot, bool clearMarks) {
    const int fighter = GetSlot(slot)->fighter;
    GameWork::World().currentPlayer = fighter;
    Game::UpdateCpuInputFlag(fighter);
    // The call is given no fighter, so the current player and the input flag are set before it,
    // here and in RestoreActing.
    Game::SelectActingPad();
    m_operating = CoBedMainLocal::OperatingPlayer(fighter);
    // Replaces only the acting player bits and keeps every other flag. An operating player outside
    // 0-3 leaves them all clear.
    Game::GameFlags = (Game::GameFlags & ~Game::Flag::kActingPlayers) | CoBedMainLocal::PlayerBit(m_operating);
    // Happens at most once per aftermath, so the partner's turn does not wipe the marks a second
    // time.
    if (clearMarks && !m_marksCleared) {
        QX2D::NetIcon::ClearTurnMarks();
        m_marksCleared = true;
    }
    QX2D::NetIcon::SetTurnMark(m_operating, true);
}

void CoBedMain::RestoreActing() {
    // Cleared first, so the destructor does not restore again after a normal finish.
    m_restorePending = false;
    Game::GameFlags = (Game::GameFlags & ~Game::Flag::kActingPlayers) | std::uint32_t(m_savedBits);
    // With no saved player, only the flag bits are put back; current player, pad and marks are
    // left alone.
    if (m_savedPlayer == -1) return;
    // m_operating still names the aftermath's player here. Its mark must go out before the field
    // is overwritten below, or it would stay lit.
    QX2D::NetIcon::SetTurnMark(m_operating, false);
    GameWork::World().currentPlayer = m_savedPlayer;
    Game::UpdateCpuInputFlag(m_savedPlayer);
    Game::SelectActingPad();
    m_operating = CoBedMainLocal::OperatingPlayer(m_savedPlayer);
    QX2D::NetIcon::SetTurnMark(m_operating, true);
}

bool CoBedMain::StartSub(const BehaviourPtr& self, int taker) const {
    // Every code other than 2 runs the defeat sequence.
    return m_endCode == 2 ? SurrenderSub(self, taker, m_loser) : DeadSub(self, taker, m_loser);
}

bool CoBedMain::operator()(BehaviourPtr self) {
    for (;;) {
        switch (m_resume) {
        case kBegin:
            ResetTakeWork();
            m_resume = kSynced;
            if (net::SyncWait(net::AsOnline(self))) return true;
            continue;
        case kSynced:
            m_savedPlayer = -1;
            // Beating a monster of rank 0, or one without a record (-1), brings no cheer.
            if (CoBedMainLocal::HoldsPlayer(m_loser) || CoBedMainLocal::MonsterRank(m_loser) > 0) PlaySlotVoice(m_winner, CoBedMainLocal::kCheerVoice);
            m_resume = kLoaded;
            continue;
        case kLoaded: {
            // m_resume is left unchanged, so this state repeats on each call until the read is
            // done; the resources are installed only after that.
            if (!BattleBehaviour::IsReadDone(ReadId::Moji)) return true;
            CoBedMainLocal::InstallAftermathResources(*self);
            // Saved before MakeActing overwrites the bits. The restore is due from here on, even
            // if neither side holds a player.
            m_savedBits = int(Game::GameFlags & Game::Flag::kActingPlayers);
            m_restorePending = true;
            const int current = GameWork::World().currentPlayer;
            // A winning player chooses for itself; if the winner is not a player, a beaten player
            // becomes the acting one. With no player on either side nothing is switched.
            if (CoBedMainLocal::HoldsPlayer(m_winner)) {
                m_savedPlayer = current;
                MakeActing(m_winner, true);
            } else if (CoBedMainLocal::HoldsPlayer(m_loser)) {
                m_savedPlayer = current;
                MakeActing(m_loser, true);
            }
            m_resume = kWinnerDone;
            if (StartSub(self, m_winner)) return true;
            continue;
        }
        case kWinnerDone: {
            // Setting bit 1 gives the partner's slot: winner 0 has partner 2, winner 1 has partner
            // 3.
            const int partner = m_winner | 2;
            m_resume = kPartnerDone;
            if (!CoBedMainLocal::HoldsPlayer(m_winner) || !GetSlot(partner)->present) continue;
            // Done before MakeActing replaces m_operating, which is the only note of whose mark is
            // lit.
            QX2D::NetIcon::SetTurnMark(m_operating, false);
            MakeActing(partner, false);
            AimAftermathCamera(partner, m_loser);
            PlaySlotVoice(partner, CoBedMainLocal::kCheerVoice);
            if (StartSub(self, partner)) return true;
            continue;
        }
        case kPartnerDone: {
            if (CoBedMainLocal::HoldsPlayer(m_winner) && GetSlot(m_winner | 2)->present) QX2D::NetIcon::SetTurnMark(m_operating, false);
            // Comes before the story scene, so that scene runs with the player who was current
            // before the aftermath.
            RestoreActing();
            const int rank = CoBedMainLocal::MonsterRank(m_loser);
            const GameWork::TURN& turn = GameWork::World().turn;
            // Rank 3 qualifies in any story; rank 2 only in story 1 or 4 with a non-zero event. A
            // player as loser has rank -1 and never qualifies.
            const bool storyMonster =
                rank == 3 || (rank == 2 && (turn.story == 1 || turn.story == 4) && turn.event != 0);
            m_resume = kScenarioDone;
            // A surrender ends here even for a story monster; only a defeat leads to the scene and
            // the achievement.
            if (m_endCode != 1 || !storyMonster) {
                m_resume = kFinished;
                return false;
            }
            if (ScenarioMain(self, m_winner)) return true;
            continue;
        }
        case kScenarioDone:
            // The number is one above the story value: story 2 unlocks achievement 3. It is read
            // after the scene has finished.
            Makers::storyAchievement(GameWork::World().turn.story + 1);
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

bool StartBedMain(const QXFramework::Behaviour::Ptr& behaviour, int winner, int loser, int endCode) {
    // The constructor runs right here, so the loser's type and the voice cut change before the
    // coroutine's first step.
    behaviour->GetCoroutines().Start(std::make_shared<CoBedMain>(winner, loser, endCode));
    return true;
}

} // namespace Battle

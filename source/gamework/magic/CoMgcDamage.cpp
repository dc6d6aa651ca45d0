/*
 * Carries out one field spell's hit: it works out damage and chance, waits for the success check,
 * shows the hit, applies the damage, then settles death, prizes and a possible countdown.
 * Game::DamageValue holds the damage from the first state until it is applied, and m_result
 * carries the outcome to the death and prize checks. Some bosses are brought back with 1 hp
 * instead of dying. A player target's battle value is zeroed before the damage display and
 * restored in kLifted, through which every later path passes. The outcome is left in
 * Magic::hitResult.
 */
#include "gamework/magic/CoMgcDamage.h"

#include "foundation/records/EnemyParam.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/script/Main.h"
#include "game/map/BoardMap.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/FieldFormulas.h"
#include "game/rules/Fighters.h"
#include "game/script/FighterServices.h"
#include "game/script/GameBehaviour.h"
#include "gamework/magic/Magic.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/MagicDamage.h"

namespace GameWork {

namespace CoMgcDamageLocal {

constexpr int kFieldMagic = 256;
constexpr int kHitPose = 22;
constexpr int kNormalPose = 1;
constexpr int kVoltFrames = 40;
constexpr int kCountdownEntry = 30;
constexpr int kDeadEntry = 0;
constexpr TextID kReaperGone = 2373;
constexpr int kBossPriority = 11;
constexpr int kBossObjectBase = 46;
constexpr int kFirstVillageCell = 120;
constexpr int kLastVillageCell = 179;
constexpr int kMonsterOwner = 6;

bool IsVolt(int magic) {
    return magic == 1 || magic == 36 || magic == 2;
}
bool IsMagma(int magic) {
    return magic == 3 || magic == 37 || magic == 4;
}

// The index of a player-damage set when it was loaded, else -1.
int DamageSet(const QXFramework::Behaviour& self, int offset) {
    // Gives -1 when no sets were loaded, when the index lies past the list or when its entry is
    // empty. With the first set at 20, offset 1 gives 21.
    const int first = Magic::GetInstance().damageSpriteSet;
    if (first < 0) return -1;
    const std::size_t index = std::size_t(first + offset);
    const auto& sets = self.GetSpriteAnimes();
    return index < sets.size() && sets[index] ? int(index) : -1;
}

} // namespace CoMgcDamageLocal

// Hit is 0 when the spell failed or a record was missing, and 1 once it went through, even if the
// boss survived.
bool CoMgcDamage::Finish(int hit) {
    Magic::GetInstance().hitResult = hit;
    m_resume = kFinished;
    return false;
}

bool CoMgcDamage::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoMgcDamageLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    // The records are looked up again on every resume rather than kept across yields. The player
    // pointers are null for fighters that are not players, and the code below uses that as its
    // test.
    PlayerParam* casterPlayer = Game::GetFighterParams(m_caster).first;
    Param* casterParam = Game::GetFighterParams(m_caster).second;
    Param* targetParam = Game::GetFighterParams(m_target).second;
    PlayerParam* targetPlayer = Game::GetFighterParams(m_target).first;
    if (!game || !casterParam || !targetParam) return Finish(0);
    for (;;) {
        switch (m_resume) {
        case kBegin: {
            const int formula = Game::CalcFieldMagicDamage(m_caster, m_target, m_magic);
            Game::DamageValue = MagicDamage::HitDamage(casterParam->type, formula, targetParam->hp);
            Game::SuccessChance = Game::CalcSuccessChance(m_caster, m_target, m_magic);
            // Recorded before the check, so a spell that then fails still leaves its grudge.
            Goods::GetInstance().AddGrudge(kFieldMagic, m_magic, m_caster, m_target);
            m_resume = kChecked;
            // The verdict is read from Magic::failed only after the yield, in kChecked.
            Magic::GetInstance().CheckProbality(m_caster, m_target, self);
            return true;
        }
        case kChecked: {
            if (Magic::GetInstance().failed != 0) return Finish(0);
            QXFramework::Main* main = game->GetMain();
            const auto piece = main && targetPlayer ? main->GetObject(m_target) : nullptr;
            const int set = IsVolt(m_magic) ? DamageSet(*game, 1) : IsMagma(m_magic) ? DamageSet(*game, 0) : -1;
            if (targetPlayer && (IsVolt(m_magic) || IsMagma(m_magic))) {
                // The piece gives way to the player-damage sprite, anchored to the board map.
                int x = 0, y = 0;
                // The position is read from the piece so that the replacement sprite stands in the
                // same spot; without a piece it stays at 0, 0.
                if (const auto* at = dynamic_cast<const QXFramework::Object2D<QXFramework::ConvertSpritePosition>*>(piece.get())) {
                    x = at->GetX();
                    y = at->GetY();
                }
                if (piece) piece->SetVisible(0);
                if (set >= 0)
                    if (auto sprite = game->CreateSpriteObject(kDamageSprite, set, int(targetParam->type),
                                                               IsVolt(m_magic) ? 0x132u : 0x122u))
                        sprite->SetPosition(x, y);
                // This group is timed by a fixed 40-pass count, while the other waits for the
                // sprite's animation to end.
                if (IsVolt(m_magic)) {
                    m_frames = kVoltFrames;
                    m_resume = kVoltShown;
                    continue;
                }
                m_resume = kShown;
                if (game->AnimeWait(kDamageSprite, false)) return true;
                continue;
            }
            m_resume = kShown;
            if (Game::PlayerObject(*game, m_target, kHitPose, 1)) return true;
            continue;
        }
        case kVoltShown:
            if (m_frames-- > 0) return true;
            if (auto sprite = game->GetObject(kDamageSprite)) sprite->SetVisible(0);
            m_resume = kShown;
            continue;
        case kShown:
            m_resume = kNormal;
            if (Game::PlayerObject(*game, m_target, kNormalPose, 2)) return true;
            continue;
        case kNormal:
            if (targetPlayer) {
                // Kept in a member, as several yields lie between here and the restore in kLifted.
                m_savedBattle = targetPlayer->battle;
                targetPlayer->battle = 0;
            }
            m_resume = kDisplayed;
            if (game->DispDamage(Game::DamageValue)) return true;
            continue;
        case kDisplayed: {
            // Taken before the damage, so that kBossSaid can tell whether this very hit raised the
            // count.
            m_bossesBefore = casterPlayer ? casterPlayer->mas_m[2] : 0;
            m_result = Game::DamageFighter(m_target, m_caster, Game::DamageValue, true);
            // The order matters: GetEnemy is reached only for a target that is not a player, so
            // the index is never formed from a player's id.
            if (targetPlayer || m_result != Game::kDamageDead ||
                !MagicDamage::SurvivesFieldMagic(GetEnemy(m_target - Game::kFirstEnemy).rank)) {
                m_resume = kDeathChecked;
                if (game->PlChkDeath(m_target, m_result)) return true;
                continue;
            }
            const int row = int(targetParam->type);
            const TextID line = MagicDamage::BossLine(row);
            m_resume = kBossSaid;
            if (row == MagicDamage::kVillageTakerRow) {
                // The boss's piece is the board scene's sprite under the fighter's id + 46.
                QXFramework::Main* main = game->GetMain();
                if (main)
                    if (const auto object = game->GetObject(m_target + kBossObjectBase))
                        main->SetObjectPriority(object, kBossPriority);
                if (game->MessageFace(line, 0, 9, 1)) return true;
                continue;
            }
            // A line of 0 means this boss has nothing to say, and the state moves on without a
            // message.
            if (line != 0 && game->MessageWait(line, 0)) return true;
            continue;
        }
        case kBossSaid:
            if (int(targetParam->type) == MagicDamage::kVillageTakerRow && Game::LoadedMapId == 0) {
                // Cells 120 to 179 map to villages 0 to 59, so a boss on cell 125 hands village 5
                // to owner 6. The range test keeps the index in bounds on other cells.
                const int cell = Game::LoadedBoardCells(game->GetMain()).At(int(targetParam->cx), int(targetParam->cy));
                if (cell >= kFirstVillageCell && cell <= kLastVillageCell)
                    World().villages[cell - kFirstVillageCell].owner = kMonsterOwner;
            }
            // Both changes are needed: the new result makes the death and prize checks see a
            // survivor, and hp above 0 keeps kLifted from ending before the normal pose.
            targetParam->hp = 1;
            m_result = kBossSurvived;
            // The boss defeat is taken back only when this hit counted one.
            if (casterPlayer && casterPlayer->mas_m[2] > m_bossesBefore) --casterPlayer->mas_m[2];
            m_resume = kDeathChecked;
            if (game->PlChkDeath(m_target, m_result)) return true;
            continue;
        case kDeathChecked:
            // Casters that are not players skip both the prize and the countdown step.
            if (!Game::IsPlayerFighter(m_caster)) {
                m_resume = kLifted;
                continue;
            }
            m_resume = kPrized;
            if (game->PlChkPrize(m_caster, m_target, m_result)) return true;
            continue;
        case kPrized: {
            m_resume = kLifted;
            const int countdown = casterParam->status[kCountdownEntry];
            // The bits above the low four name the fighter the countdown is tied to: 35 >> 4 is 2,
            // so it ends when fighter 2 is dead. Zero is ruled out first, because 0 >> 4 would
            // match fighter 0.
            if (countdown != 0 && (countdown >> 4) == m_target && targetParam->status[kDeadEntry] != 0) {
                casterParam->status[kCountdownEntry] = 0;
                if (game->MessageWait(kReaperGone, 0)) return true;
            }
            continue;
        }
        case kLifted:
            Magic::GetInstance().InstallDrawHooks(*game);
            // A non-player target left at 0 hp ends here without a pose; a player target goes on
            // to the normal pose whatever its hp.
            if (targetPlayer) targetPlayer->battle = m_savedBattle;
            else if (targetParam->hp == 0) return Finish(1);
            m_resume = kEnd;
            if (Game::PlayerObject(*game, m_target, kNormalPose, 0)) return true;
            continue;
        case kEnd:
        default:
            return Finish(1);
        }
    }
}

} // namespace GameWork

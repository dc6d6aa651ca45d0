/*
 * Plays the whale scene as a state machine: each call of Step goes on from m_resume and runs
 * through steps until one has to wait. kTargets collects the players to lift in the shared
 * TargetList, and the three lift steps then loop over it with m_target as the index. During a
 * lift, Step only changes the words in m_lift; the draw hook installed in kTargets reads the same
 * words and puts the picture on the screen through DrawLift. The hook and the board effect word
 * are put back before the boss and the sinking whale are played, since those move ordinary sprite
 * objects.
 */
#include "game/story/CoEvWhaleOut.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "game/effects/BoardEffectStep.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/SquareChecks.h"
#include "game/script/GameBehaviour.h"
#include "game/story/AreaSceneSteps.h"
#include "game/story/ExitSteps.h"
#include "gamework/magic/MagicSprite.h"
#include "graphics/board/FieldPlayer.h"

namespace Game {

namespace CoEvWhaleOutLocal {

using Magic = GameWork::Magic;

// Values of m_resume, in playing order. kLiftNext, kLiftShown and kLiftRise repeat for each
// target, and kBossRise is entered only on the large map. kFadedOut has no case of its own and
// ends the scene through the default branch.
enum Step : int {
    kStart = 0,
    kShown,
    kWhaleUp,
    kWhaleOpen,
    kThanks,
    kTargets,
    kLiftNext,
    kLiftShown,
    kLiftRise,
    kBoss,
    kBossRise,
    kWhaleDown,
    kWhaleSink,
    kWhaleSquash,
    kEnd,
    kFadedOut,
};

constexpr int kSpout = 355;
constexpr int kMark = 5;
constexpr int kFirstWhaleMap = 13;
constexpr int kLastWhaleMap = 15;
// Step writes this value to BoardEffectMode[0] and DrawLift tests for it, so both have to use the
// same constant.
constexpr int kLiftMode = 2;
// Length of a player's lift and also of the boss's rise. At 2 units a frame either one climbs 180
// units.
constexpr int kLiftFrames = 90;
constexpr unsigned kMarked = 0x2;
constexpr int kLargeMap = 2;

} // namespace CoEvWhaleOutLocal

// Works on the lift words without changing them, so it can run for each draw while Step alone
// advances the motion.
void CoEvWhaleOut::DrawLift(QXFramework::Behaviour& behaviour, const Lift& lift) {
    using Magic = GameWork::Magic;
    // The hook is installed before the first lift has filled its words, so nothing may be drawn
    // until the mode says so.
    if (BoardEffectMode[0] != CoEvWhaleOutLocal::kLiftMode) return;
    QXFramework::Main* main = behaviour.GetMain();
    if (!main) return;
    // The player index doubles as the object id. The cast gives null both for an absent object and
    // for one of another kind, and either way nothing is drawn.
    auto piece = std::dynamic_pointer_cast<QXFramework::Object2DBase>(main->GetObject(lift[Magic::kFlyPlayer]));
    if (!piece) return;
    // The piece itself must stay hidden, or it would appear beside the spinning sprite that is
    // added below.
    piece->SetVisible(0);
    if (auto* player = dynamic_cast<QX2D::FieldPlayer*>(piece.get())) player->SetAnimePause(false);
    // A copy takes the position, because adding it to the shared words would pile up from draw to
    // draw. With the piece at (100, 50) and a lift offset of (-8, -14), the sprite goes to (92,
    // 36).
    Lift at = lift;
    if (auto* place = dynamic_cast<QXFramework::Position*>(piece.get())) {
        at[Magic::kFlyX] += place->GetX();
        at[Magic::kFlyY] += place->GetY();
    }
    main->AddObject(Magic::Sprite::Create(piece, at), nullptr, 0, 1);
}

// Returning true gives up the frame; a step with nothing to wait for sets m_resume and continues
// in the same call. The game pointer is used without a test, so the caller must pass a valid one.
bool CoEvWhaleOut::Step(GameBehaviour* game) {
    using Magic = GameWork::Magic;
    Lift& lift = *m_lift;
    for (;;) {
        switch (m_resume) {
        case CoEvWhaleOutLocal::kStart:
            ExitSteps::ResetDrawHooks(*game);
            game->ReadMap(0);
            game->SetMapPosition(54, 35);
            return Then(InitSprite(*game), CoEvWhaleOutLocal::kShown);
        case CoEvWhaleOutLocal::kShown:
            game->CreateSpriteObjectAt(AreaSceneSteps::kCompanionA, AreaSceneSteps::kBossList, 12, 1148, 724, 317);
            game->CreateSpriteObjectAt(AreaSceneSteps::kCompanionB, AreaSceneSteps::kBossList, 13, 1148, 724, 317);
            game->FadeIn(AreaSceneSteps::kFadeFrames);
            return Then(true, CoEvWhaleOutLocal::kWhaleUp);
        case CoEvWhaleOutLocal::kWhaleUp:
            // This index serves every later sprite taken from the whale's file, so the set has to
            // stay loaded until kEnd erases it.
            m_whale = ExitSteps::AppendSpriteFile(*game, kWhalePath);
            // Without the whale's file the waited-for object is gone rather than the one before.
            game->RemoveObject(AreaSceneSteps::kCompanionA);
            game->CreateSpriteObject(AreaSceneSteps::kCompanionA, m_whale, 3, 5389);
            return Then(game->AnimeWait(AreaSceneSteps::kCompanionA, false), CoEvWhaleOutLocal::kWhaleOpen);
        case CoEvWhaleOutLocal::kWhaleOpen:
            game->CreateSpriteObject(AreaSceneSteps::kCompanionA, m_whale, 4, 4381);
            return Wait(60, CoEvWhaleOutLocal::kThanks);
        case CoEvWhaleOutLocal::kThanks:
            // A null m_fighter is allowed and gives an empty name argument.
            return Then(ExitSteps::Message(*game, 4674, 0, {QXFramework::String_Arg(m_fighter ? m_fighter->name : std::string())}),
                        CoEvWhaleOutLocal::kTargets);
        case CoEvWhaleOutLocal::kTargets: {
            // The list is shared and may hold entries from earlier use, so it is emptied before
            // filling. The loop below stops at the player count or at the array's size, whichever
            // comes first.
            TargetList = TargetRecord{};
            for (int i = 0; i < GameWork::GetPlayerCount() && TargetList.count < int(TargetList.fighters.size()); ++i) {
                GameWork::PlayerParam& player = GameWork::GetPlayerParam(i);
                const bool inWhale =
                    player.p.map >= CoEvWhaleOutLocal::kFirstWhaleMap && player.p.map <= CoEvWhaleOutLocal::kLastWhaleMap;
                // The acting player is taken from any map. With player 0 acting on map 0, player 1
                // on map 14 and player 2 on map 16, the list becomes 0, 1.
                if (!inWhale && i != m_acting) continue;
                // All targets leave the whale here, before the first lift; this common square
                // holds until VillageDrop is called for each of them.
                player.p.map = 0;
                player.p.cx = 49;
                player.p.cy = 35;
                player.battle = 0;
                TargetList.fighters[std::size_t(TargetList.count++)] = i;
            }
            // The hook owns a share of the words, so they stay valid for as long as the hook
            // exists, and it sees each change Step makes to them.
            std::shared_ptr<Lift> shared = m_lift;
            ExitSteps::ResetDrawHooks(*game, [shared](QXFramework::Behaviour::Ptr owner) {
                if (owner) DrawLift(*owner, *shared);
            });
            m_target = 0;
            m_resume = CoEvWhaleOutLocal::kLiftNext;
            continue;
        }
        case CoEvWhaleOutLocal::kLiftNext:
            // Also taken at once for an empty list. The hook goes and the mode returns to 0 only
            // here, so both stay in force from one player to the next.
            if (m_target >= TargetList.count) {
                ExitSteps::ResetDrawHooks(*game);
                BoardEffectMode[0] = 0;
                m_resume = CoEvWhaleOutLocal::kBoss;
                continue;
            }
            return Then(PlayerObject(*game, TargetList.fighters[std::size_t(m_target)], 1, 0), CoEvWhaleOutLocal::kLiftShown);
        case CoEvWhaleOutLocal::kLiftShown: {
            const int p = TargetList.fighters[std::size_t(m_target)];
            const GameWork::PlayerParam& player = GameWork::GetPlayerParam(p);
            if (player.flg & CoEvWhaleOutLocal::kMarked) AreaSceneSteps::Hide(*game, CoEvWhaleOutLocal::kMark);
            // The two moves add up: a piece with status 23 ends 128 to the right and 12 up, any
            // other just 112 to the right.
            if (player.p.status[23] != 0) game->MoveObject(p, 16, -12, 0, 0, 0);
            game->MoveObject(p, 112, 0, 0, 0, 0);
            if (const auto piece = ExitSteps::PieceOf(*game, p))
                if (QXFramework::Main* main = game->GetMain()) main->SetObjectPriority(piece, 14);
            m_count = 0;
            return Wait(4, CoEvWhaleOutLocal::kLiftRise);
        }
        case CoEvWhaleOutLocal::kLiftRise: {
            const int p = TargetList.fighters[std::size_t(m_target)];
            // First frame of this player's lift: the words still hold the previous player's final
            // scale and angle, so they are cleared before the start offset and the neutral tint
            // are set.
            if (m_count == 0) {
                BoardEffectMode[0] = CoEvWhaleOutLocal::kLiftMode;
                lift = Lift{};
                lift[Magic::kFlyPlayer] = p;
                lift[Magic::kFlyX] = -8;
                lift[Magic::kFlyY] = -12;
                lift[Magic::kFlyRed] = lift[Magic::kFlyGreen] = lift[Magic::kFlyBlue] = 128;
                if (const auto piece = ExitSteps::PieceOf(*game, p)) piece->SetVisible(0);
            }
            // After 90 frames each scale word has grown by 11520, and the vertical offset has gone
            // from -12 to -192.
            if (m_count < CoEvWhaleOutLocal::kLiftFrames) {
                lift[Magic::kFlyScaleX] += 128;
                lift[Magic::kFlyScaleY] += 128;
                lift[Magic::kFlyAngle] += 81920;
                lift[Magic::kFlyY] -= 2;
                ++m_count;
                return true;
            }
            // Called once per target after its last frame. The drops use the game's generator, so
            // changing the order of the list changes who lands where.
            ExitSteps::VillageDrop(p);
            ++m_target;
            m_resume = CoEvWhaleOutLocal::kLiftNext;
            continue;
        }
        case CoEvWhaleOutLocal::kBoss:
            if (GameWork::World().turn.map_size != CoEvWhaleOutLocal::kLargeMap) {
                m_resume = CoEvWhaleOutLocal::kWhaleDown;
                continue;
            }
            game->CreateSpriteObjectAt(AreaSceneSteps::kBossObject, AreaSceneSteps::kBossList, 3, -8, -8, 286);
            // The boss starts at zero size and is grown by the moves in kBossRise.
            AreaSceneSteps::SetZoom(*game, AreaSceneSteps::kBossObject, 0.0f, 0.0f);
            m_count = 0;
            m_resume = CoEvWhaleOutLocal::kBossRise;
            continue;
        case CoEvWhaleOutLocal::kBossRise:
            if (m_count < CoEvWhaleOutLocal::kLiftFrames) {
                // At 128/4096 a frame the size reaches about 2.8 after 90 frames, and 20 degrees a
                // frame makes five full turns.
                game->MoveObject(AreaSceneSteps::kBossObject, 0, -2, 128, 128, 81920);
                ++m_count;
                return true;
            }
            m_resume = CoEvWhaleOutLocal::kWhaleDown;
            continue;
        case CoEvWhaleOutLocal::kWhaleDown:
            game->RemoveObject(AreaSceneSteps::kCompanionA);
            game->CreateSpriteObjectAt(AreaSceneSteps::kCompanionA, m_whale, 5, 0, -8, 5389);
            return Then(game->AnimeWait(AreaSceneSteps::kCompanionA, false), CoEvWhaleOutLocal::kWhaleSink);
        case CoEvWhaleOutLocal::kWhaleSink:
            game->CreateSpriteObjectAt(AreaSceneSteps::kCompanionA, AreaSceneSteps::kBossList, 12, 0, -8, 285);
            AreaSceneSteps::Hide(*game, AreaSceneSteps::kCompanionB);
            game->CreateSpriteObjectAt(CoEvWhaleOutLocal::kSpout, m_whale, 6, 0, -8, 4380);
            m_count = 0;
            return Wait(60, CoEvWhaleOutLocal::kWhaleSquash);
        case CoEvWhaleOutLocal::kWhaleSquash:
            // The squash has two halves of 16 frames. The first narrows by 2048 and stretches by
            // 1024; the second narrows by 2048 more and shrinks the height by 5120 while sinking
            // 16 units. Both scales thus lose 4096 in all, one whole size, and the whale vanishes
            // exactly at the end.
            if (m_count < 16) {
                game->MoveObject(AreaSceneSteps::kCompanionA, 0, 0, -128, 64, 0);
                ++m_count;
                return true;
            }
            if (m_count < 32) {
                game->MoveObject(AreaSceneSteps::kCompanionA, 0, 1, -128, -320, 0);
                ++m_count;
                return true;
            }
            game->CreateSpriteObject(CoEvWhaleOutLocal::kSpout, m_whale, 7, 4364);
            return Wait(80, CoEvWhaleOutLocal::kEnd);
        case CoEvWhaleOutLocal::kEnd:
            game->EraseSpriteAnime(std::size_t(m_whale));
            return Then(game->FadeOut(AreaSceneSteps::kFadeFrames), CoEvWhaleOutLocal::kFadedOut);
        // Reached from kFadedOut, once the fade-out is done.
        default:
            return Finish();
        }
    }
}

} // namespace Game

/*
 * Plays the quake, flings the players in heaven off the map, resets the conditions of all players
 * and shrinks the cloud and gate away. If the acting player is on the demon side, a second part
 * gathers everyone on one square and has them speak: the acting player twice, each other player
 * twice, then the acting player twice more. Step drives this, and `m_player` serves as the index
 * for both the flinging and the speaking loop. ResetConditions must keep the demon side flag,
 * since it decides later whether the second part is played.
 */
#include "game/story/CoEvTenkaiOut.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "game/effects/BoardEffectStep.h"
#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/Fighters.h"
#include "game/rules/FinalBoss.h"
#include "game/script/GameBehaviour.h"
#include "game/story/AreaSceneSteps.h"
#include "game/story/CoExitQuake.h"
#include "game/story/CoFlingPiece.h"
#include "game/story/ExitSteps.h"

namespace Game {

namespace CoEvTenkaiOutLocal {

enum Step : int {
    kStart = 0,
    kShown,
    kQuaked,
    kHeaven,
    kLoading,
    kPlayer,
    kFlung,
    kShrink,
    kShrinkStep,
    kFadedOut,
    kGathered,
    kFirstLine,
    kSecondLine,
    kOtherFirst,
    kOtherSecond,
    kThirdLine,
    kFourthLine,
};

constexpr int kBgm = 10;
constexpr int kFinalBossFighter = 58;
constexpr int kCastle = 117;
constexpr int kCloud = 115;
constexpr int kGate = 116;
constexpr int kFirstHeavenMap = 19;
constexpr int kLastHeavenMap = 20;
constexpr int kFlingSound = 7;
constexpr int kFloatMode = 6;
constexpr unsigned kDemonSide = 0x200;
constexpr int kOwnCharacter = 29;
constexpr int kFirstPlayerRock = 4;
// 16 rounds of 4 steps make 64, matching the zoom step of 1/64 used in kShrinkStep. The two belong
// together.
constexpr int kShrinkRounds = 16;
constexpr int kShrinkSteps = 4;
// The bases lie 8 apart, one text for each speaker type, and Speak adds the type: type 3 opens
// with 4028 + 3 = 4031.
constexpr TextID kActingFirst = 4028;
constexpr TextID kActingSecond = 4036;
constexpr TextID kOtherFirstLine = 4044;
constexpr TextID kOtherSecondLine = 4052;
constexpr TextID kActingThird = 4060;
constexpr TextID kActingFourth = 4068;

} // namespace CoEvTenkaiOutLocal

// Indexed by speaker type, then by part: 0 for the acting player's opening, 1 for the other
// players, 2 for the acting player's closing. The pair found there is passed on through
// MessageFaceVoice.
const std::array<std::array<std::array<int, 2>, 3>, 8> CoEvTenkaiOut::kVoices{{
    {{{919, 135}, {3085, 176}, {2667, 145}}},
    {{{0, 121}, {2667, 81}, {3085, 50}}},
    {{{0, 145}, {3484, 91}, {2667, 75}}},
    {{{0, 137}, {3085, 131}, {3484, 27}}},
    {{{0, 348}, {2667, 323}, {3085, 299}}},
    {{{0, 206}, {3085, 175}, {2667, 111}}},
    {{{0, 31}, {2667, 41}, {3085, 41}}},
    {{{919, 88}, {3484, 43}, {3085, 125}}},
}};

// Returns a player to a plain state, whether or not the player was in heaven.
void CoEvTenkaiOut::ResetConditions(int player) {
    GameWork::PlayerParam& record = GameWork::GetPlayerParam(player);
    // Drops every flag but the demon side one, which kFadedOut still has to test.
    record.flg &= CoEvTenkaiOutLocal::kDemonSide;
    record.p.bt_stat = GameWork::BT_STAT();
    record.p.status.fill(0);
    // Has to follow the fill, which would otherwise overwrite the -1 with 0.
    record.p.status[CoEvTenkaiOutLocal::kOwnCharacter] = -1;
    record.escape = 0;
    // The players' rocks start at entry 4, so player 0 owns rocks[4] and player 3 owns rocks[7].
    // Emptying the entry removes a rock left from before.
    GameWork::ROCK& rock = GameWork::World().rocks[player + CoEvTenkaiOutLocal::kFirstPlayerRock];
    rock.cx = 0;
    rock.cy = 0;
    rock.map = 0;
    rock.turn = 0;
    rock.attr.fill(0);
}

// Picks text and voice by speaker type, which must be 0 to 7 because it indexes kVoices unchecked.
// The character's own `type` goes to Face separately and need not be the same number.
bool CoEvTenkaiOut::Speak(GameBehaviour& game, int speaker, int voice, TextID line, int flags, int look) {
    const GameWork::PlayerParam& record = GameWork::GetPlayerParam(speaker);
    const int t = ExitSteps::SpeakerType(speaker);
    const auto& keys = kVoices[std::size_t(t)][std::size_t(voice)];
    // Bit 0x20 marks a line with a voice. Of each pair of lines the first passes 0x21 and sets it,
    // while the second passes 4 and leaves the global alone. It is filled before Face so that it
    // is ready when the message starts.
    if (flags & 0x20) MessageFaceVoice = {keys[0], keys[1], t};
    return ExitSteps::Face(game, line + t, flags, int(record.p.type), look, {QXFramework::String_Arg(record.p.name)});
}

bool CoEvTenkaiOut::Step(GameBehaviour* game) {
    for (;;) {
        switch (m_resume) {
        case CoEvTenkaiOutLocal::kStart:
            ExitSteps::ResetDrawHooks(*game);
            // The lookup can come back without a record, and the reset is then skipped.
            if (GameWork::Param* boss = GetFighterParams(CoEvTenkaiOutLocal::kFinalBossFighter).second) boss->status[0] = 0;
            game->ReadMap(m_fighter ? m_fighter->map : 0);
            for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
                GameWork::GetPlayerParam(i).battle = 0;
            if (m_fighter) game->SetMapPosition(int(m_fighter->cx), int(m_fighter->cy));
            return Then(InitSprite(*game), CoEvTenkaiOutLocal::kShown);
        case CoEvTenkaiOutLocal::kShown:
            AreaSceneSteps::Hide(*game, CoEvTenkaiOutLocal::kCastle);
            game->FadeIn(AreaSceneSteps::kFadeFrames);
            return Then(game->StartCo(GameBehaviour::MakeCo<CoExitQuake>(m_acting, CoEvTenkaiOutLocal::kBgm)),
                        CoEvTenkaiOutLocal::kQuaked);
        case CoEvTenkaiOutLocal::kQuaked:
            BoardEffectMode[1] = 0;
            game->ReadMap(0);
            game->SetMapPosition(10, 63);
            return Then(InitSprite(*game), CoEvTenkaiOutLocal::kHeaven);
        case CoEvTenkaiOutLocal::kHeaven:
            game->CreateSpriteObjectAt(CoEvTenkaiOutLocal::kCloud, AreaSceneSteps::kGateList, 2, 0, -8, 278);
            game->CreateSpriteObject(CoEvTenkaiOutLocal::kGate, AreaSceneSteps::kGateList, 7, 286);
            // Reading begins before the fade-in and goes on behind it; kLoading holds the scene
            // until it is done.
            m_load.Start(CoExitQuake::LoaderName(), CoExitQuake::QuakeEffectFiles());
            game->FadeIn(AreaSceneSteps::kFadeFrames);
            return Then(true, CoEvTenkaiOutLocal::kLoading);
        case CoEvTenkaiOutLocal::kLoading:
            if (m_load.Reading()) return true;
            m_load.Append(*game);
            m_effect = m_load.First();
            // The board effect step releases the floating motes from the entry kept here.
            DamageValue = m_effect;
            // Set in the same call as the entry above, so no frame sees the mode without it.
            BoardEffectMode[0] = CoEvTenkaiOutLocal::kFloatMode;
            m_player = 0;
            m_resume = CoEvTenkaiOutLocal::kPlayer;
            continue;
        case CoEvTenkaiOutLocal::kPlayer: {
            if (m_player >= GameWork::GetPlayerCount()) {
                m_count = 0;
                m_resume = CoEvTenkaiOutLocal::kShrink;
                continue;
            }
            const int map = GameWork::GetPlayerParam(m_player).p.map;
            // Stored before the map test, so both paths lead to kFlung: a player in heaven after
            // the fling has played, the others at once. That is how everybody gets reset.
            m_resume = CoEvTenkaiOutLocal::kFlung;
            if (map >= CoEvTenkaiOutLocal::kFirstHeavenMap && map <= CoEvTenkaiOutLocal::kLastHeavenMap)
                return game->StartCo(GameBehaviour::MakeCo<CoFlingPiece>(m_player, false, CoFlingPiece::Draws::kDecoration,
                                                                        CoEvTenkaiOutLocal::kFlingSound));
            continue;
        }
        case CoEvTenkaiOutLocal::kFlung:
            ResetConditions(m_player);
            ++m_player;
            m_resume = CoEvTenkaiOutLocal::kPlayer;
            continue;
        case CoEvTenkaiOutLocal::kShrink:
            // One step per wait of 3, 64 in total. The count is kept in `m_count` because the step
            // and the wait alternate across calls.
            if (m_count < CoEvTenkaiOutLocal::kShrinkRounds * CoEvTenkaiOutLocal::kShrinkSteps)
                return Wait(3, CoEvTenkaiOutLocal::kShrinkStep);
            QXFramework::StopSE(CoExitQuake::kQuakeSound, 15);
            QXFramework::StopBGM(AreaSceneSteps::kBgmFadeFrames);
            return Then(game->FadeOut(AreaSceneSteps::kFadeFrames), CoEvTenkaiOutLocal::kFadedOut);
        case CoEvTenkaiOutLocal::kShrinkStep:
            // 64 steps of 1/64 take off exactly 1.0 from both objects.
            AreaSceneSteps::AddZoom(*game, CoEvTenkaiOutLocal::kCloud, -1.0f / 64.0f, -1.0f / 64.0f);
            AreaSceneSteps::AddZoom(*game, CoEvTenkaiOutLocal::kGate, -1.0f / 64.0f, -1.0f / 64.0f);
            ++m_count;
            // Every fourth step also moves the cloud by 1 in y, 16 in total.
            if (m_count % CoEvTenkaiOutLocal::kShrinkSteps == 0) AreaSceneSteps::Move(*game, CoEvTenkaiOutLocal::kCloud, 0, 1);
            m_resume = CoEvTenkaiOutLocal::kShrink;
            continue;
        case CoEvTenkaiOutLocal::kFadedOut:
            // The effects are no longer needed in either ending, so they are erased before the
            // scene branches.
            m_load.Erase(*game);
            BoardEffectMode[0] = 0;
            ExitSteps::ResetDrawHooks(*game);
            // Without an acting player, or with one not on the demon side, the scene ends here
            // with the screen faded out.
            if (!m_actingPlayer || !(m_actingPlayer->flg & CoEvTenkaiOutLocal::kDemonSide)) return Finish();
            game->ReadMap(0);
            game->SetMapPosition(kGatherColumn, kGatherRow);
            // All players are put on the square just shown with full hit points, before InitSprite
            // sets up the pieces from their records.
            for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
                GameWork::PlayerParam& player = GameWork::GetPlayerParam(i);
                player.p.map = 0;
                player.p.cx = unsigned(kGatherColumn);
                player.p.cy = unsigned(kGatherRow);
                player.p.hp = player.p.max_hp;
                player.battle = 0;
            }
            return Then(InitSprite(*game), CoEvTenkaiOutLocal::kGathered);
        case CoEvTenkaiOutLocal::kGathered:
            game->FadeIn(AreaSceneSteps::kFadeFrames);
            return Then(true, CoEvTenkaiOutLocal::kFirstLine);
        case CoEvTenkaiOutLocal::kFirstLine:
            return Then(Speak(*game, m_acting, 0, CoEvTenkaiOutLocal::kActingFirst, 0x21, 0x41), CoEvTenkaiOutLocal::kSecondLine);
        case CoEvTenkaiOutLocal::kSecondLine:
            // Restarts the index, which the flinging loop left at the number of players.
            m_player = 0;
            return Then(Speak(*game, m_acting, 0, CoEvTenkaiOutLocal::kActingSecond, 4, 1), CoEvTenkaiOutLocal::kOtherFirst);
        case CoEvTenkaiOutLocal::kOtherFirst:
            // The acting player has lines of their own and is skipped. The range is tested after
            // the skip: with four players and the acting one at index 3, the index becomes 4 and
            // the loop ends.
            if (m_player == m_acting) ++m_player;
            if (m_player >= GameWork::GetPlayerCount()) {
                m_resume = CoEvTenkaiOutLocal::kThirdLine;
                continue;
            }
            return Then(Speak(*game, m_player, 1, CoEvTenkaiOutLocal::kOtherFirstLine, 0x21, 0x43), CoEvTenkaiOutLocal::kOtherSecond);
        case CoEvTenkaiOutLocal::kOtherSecond: {
            // The index moves on before the line is shown, so the next call to kOtherFirst already
            // finds the following player; the copy keeps the present speaker.
            const int speaker = m_player++;
            return Then(Speak(*game, speaker, 1, CoEvTenkaiOutLocal::kOtherSecondLine, 4, 3), CoEvTenkaiOutLocal::kOtherFirst);
        }
        case CoEvTenkaiOutLocal::kThirdLine:
            return Then(Speak(*game, m_acting, 2, CoEvTenkaiOutLocal::kActingThird, 0x21, 0x43), CoEvTenkaiOutLocal::kFourthLine);
        case CoEvTenkaiOutLocal::kFourthLine:
            // Leads to the default case, where the scene finishes once the last message is closed.
            return Then(Speak(*game, m_acting, 2, CoEvTenkaiOutLocal::kActingFourth, 4, 3), kFinished);
        default:
            return Finish();
        }
    }
}

} // namespace Game

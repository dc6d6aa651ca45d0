/*
 * Plays the release from hell in two scenes joined by a fade. In the first, the door opens at
 * hell's square, the players inside are flung out one by one through CoFlingPiece, and the door
 * narrows away. In the second, the view moves to the gathering square, where each player standing
 * there speaks two lines chosen by speaker type and cause. The loop over kPlayer and kThrown also
 * writes the new places that the speaker loop tests later, so it has to come first.
 */
#include "game/story/CoHellAnm.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"
#include "game/story/AreaSceneSteps.h"
#include "game/story/CoFlingPiece.h"
#include "game/story/ExitSteps.h"

namespace Game {

namespace CoHellAnmLocal {

// Values of m_resume. kPlayer and kThrown loop over all players with m_player, and kSpeaker,
// kSpeakSecond and kNextSpeaker do the same again for the talk.
enum Step : int {
    kStart = 0,
    kShown,
    kOpened,
    kPlayer,
    kThrown,
    kClose,
    kClosed,
    kNarrow,
    kPause,
    kFadedOut,
    kGathered,
    kSpeaker,
    kSpeakSecond,
    kNextSpeaker,
    kEnd,
    kDone,
};

constexpr int kGlow = 350;
constexpr int kDoor = AreaSceneSteps::kCompanionA;
constexpr int kDoorEdge = AreaSceneSteps::kCompanionB;
constexpr int kFirstHellMap = 30;
constexpr int kLastHellMap = 33;
constexpr unsigned kDemonSide = 0x200;
constexpr unsigned kDeceived = 0x100;
constexpr int kBgm = 15;
constexpr int kThrowSound = 82;
constexpr int kCloseSound = 9;
constexpr int kNarrowFrames = 64;
constexpr int kPauseFrames = 60;
// The first and second lines of type 0 under each cause.
constexpr std::array<TextID, 2> kFirstLine{3996, 4012};
// The speaker type is added to these bases, eight texts to a block. Under cause 1, type 3 says
// 4015 first and then 4023.
constexpr std::array<TextID, 2> kSecondLine{4004, 4020};

bool InHell(const GameWork::Param& param) {
    return param.map >= kFirstHellMap && param.map <= kLastHellMap;
}

bool OnGathering(const GameWork::Param& param) {
    return param.cx == unsigned(CoHellAnm::kGatherColumn) && param.cy == unsigned(CoHellAnm::kGatherRow);
}

} // namespace CoHellAnmLocal

// Indexed by speaker type, then by cause; the pair holds the two voice keys. Type 4 under cause 0
// gives 4142 and 182. The voices go with the first line only.
const std::array<std::array<std::array<int, 2>, 2>, 8> CoHellAnm::kVoices{{
    {{{2667, 145}, {3085, 176}}},
    {{{2667, 81}, {3085, 50}}},
    {{{0, 121}, {3085, 200}}},
    {{{0, 137}, {2667, 167}}},
    {{{4142, 182}, {2667, 323}}},
    {{{0, 206}, {3085, 175}}},
    {{{4142, 30}, {3085, 41}}},
    {{{3484, 43}, {3085, 125}}},
}};

// The fighter is looked up once, here, so the second line names whoever was the current player
// when the coroutine was made.
CoHellAnm::CoHellAnm(int cause) : m_cause(cause), m_fighter(GetFighterParams(GameWork::World().currentPlayer).second) {}

bool CoHellAnm::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    GameWork::TURN& turn = GameWork::World().turn;
    // Any cause other than 1 counts as 0, which keeps the table indexes below within their two
    // entries.
    const int cause = m_cause == 1 ? 1 : 0;
    for (;;) {
        switch (m_resume) {
        case CoHellAnmLocal::kStart:
            game->ReadMap(0);
            // Hell's square is still needed here; it is cleared only in kFadedOut.
            game->SetMapPosition(int(turn.hell_cx), int(turn.hell_cy));
            GameBehaviour::UpdateBattleMarks(-1);
            m_resume = CoHellAnmLocal::kShown;
            if (InitSprite(*game)) return true;
            continue;
        case CoHellAnmLocal::kShown:
            // The fade's result is not waited on, so the music and the door's opening start along
            // with it.
            game->FadeIn(AreaSceneSteps::kFadeFrames);
            QXFramework::PlayBGM(CoHellAnmLocal::kBgm, 0);
            game->CreateSpriteObjectAt(CoHellAnmLocal::kGlow, AreaSceneSteps::kBossList, 10, 0, -8, 274);
            game->CreateSpriteObjectAt(CoHellAnmLocal::kDoor, AreaSceneSteps::kBossList, 7, 0, -8, 1281);
            game->CreateSpriteObjectAt(CoHellAnmLocal::kDoorEdge, AreaSceneSteps::kBossList, 15, 0, -8, 273);
            m_resume = CoHellAnmLocal::kOpened;
            if (game->AnimeWait(CoHellAnmLocal::kDoor, false)) return true;
            continue;
        case CoHellAnmLocal::kOpened:
            // Once the opening has played, the same object is made again with the open door's
            // picture, ahead of the first throw.
            game->CreateSpriteObjectAt(CoHellAnmLocal::kDoor, AreaSceneSteps::kBossList, 8, 0, -8, 273);
            m_player = 0;
            m_resume = CoHellAnmLocal::kPlayer;
            continue;
        case CoHellAnmLocal::kPlayer:
            if (m_player >= GameWork::GetPlayerCount()) {
                m_resume = CoHellAnmLocal::kClose;
                continue;
            }
            // Set before the throw is started, so players who were not in hell pass through
            // kThrown as well.
            m_resume = CoHellAnmLocal::kThrown;
            // The throws run one after another in player order. Their velocities come from the
            // game's generator, so this order must not change between machines.
            if (CoHellAnmLocal::InHell(GameWork::GetPlayerParam(m_player).p))
                return game->StartCo(GameBehaviour::MakeCo<CoFlingPiece>(m_player, true, CoFlingPiece::Draws::kGame,
                                                                        CoHellAnmLocal::kThrowSound));
            continue;
        case CoHellAnmLocal::kThrown: {
            GameWork::PlayerParam& player = GameWork::GetPlayerParam(m_player);
            // Applies to players anywhere, not just those thrown out: whoever lacks flag 0x200 is
            // moved to the gathering square. A player with the flag keeps map and square, even
            // after being flung out.
            if (!(player.flg & CoHellAnmLocal::kDemonSide)) {
                player.p.map = 0;
                player.p.cx = unsigned(kGatherColumn);
                player.p.cy = unsigned(kGatherRow);
                player.ct = 0;
            }
            ++m_player;
            m_resume = CoHellAnmLocal::kPlayer;
            continue;
        }
        case CoHellAnmLocal::kClose:
            game->CreateSpriteObjectAt(CoHellAnmLocal::kDoor, AreaSceneSteps::kBossList, 9, 0, -8, 1281);
            m_resume = CoHellAnmLocal::kClosed;
            if (game->AnimeWait(CoHellAnmLocal::kDoor, false)) return true;
            continue;
        case CoHellAnmLocal::kClosed:
            AreaSceneSteps::Hide(*game, CoHellAnmLocal::kGlow);
            game->CreateSpriteObjectAt(CoHellAnmLocal::kDoor, AreaSceneSteps::kBossList, 6, 0, -8, 273);
            QXFramework::PlaySE(CoHellAnmLocal::kCloseSound);
            m_frame = 0;
            m_resume = CoHellAnmLocal::kNarrow;
            return true;
        case CoHellAnmLocal::kNarrow:
            // 64 steps of 1/64 take exactly one whole width off the door and its edge, leaving the
            // height as it was. The fraction is exact in binary, so no remainder is left.
            AreaSceneSteps::AddZoom(*game, CoHellAnmLocal::kDoor, -1.0f / 64.0f, 0.0f);
            AreaSceneSteps::AddZoom(*game, CoHellAnmLocal::kDoorEdge, -1.0f / 64.0f, 0.0f);
            if (++m_frame < CoHellAnmLocal::kNarrowFrames) return true;
            // The same counter now serves the pause, so it has to start from 0 again.
            m_frame = 0;
            m_resume = CoHellAnmLocal::kPause;
            return true;
        case CoHellAnmLocal::kPause:
            if (++m_frame < CoHellAnmLocal::kPauseFrames) return true;
            QXFramework::StopBGM(AreaSceneSteps::kBgmFadeFrames);
            m_resume = CoHellAnmLocal::kFadedOut;
            if (game->FadeOut(AreaSceneSteps::kFadeFrames)) return true;
            continue;
        case CoHellAnmLocal::kFadedOut:
            // turn refers to the world's own record, so this clears hell's square for the whole
            // game. It waits for the fade-out because the first scene is placed by it.
            turn.hell_cx = 0;
            turn.hell_cy = 0;
            // Only the view moves; map 0 has been loaded since kStart.
            game->SetMapPosition(kGatherColumn, kGatherRow);
            GameBehaviour::UpdateBattleMarks(-1);
            m_resume = CoHellAnmLocal::kGathered;
            if (InitSprite(*game)) return true;
            continue;
        case CoHellAnmLocal::kGathered:
            game->FadeIn(AreaSceneSteps::kFadeFrames);
            m_player = 0;
            m_resume = CoHellAnmLocal::kSpeaker;
            return true;
        case CoHellAnmLocal::kSpeaker: {
            if (m_player >= GameWork::GetPlayerCount()) {
                m_resume = CoHellAnmLocal::kEnd;
                continue;
            }
            GameWork::PlayerParam& player = GameWork::GetPlayerParam(m_player);
            // Set ahead of the square test, so under cause 1 every player gets the flag, including
            // those who do not speak.
            if (cause == 1) player.flg |= CoHellAnmLocal::kDeceived;
            // Skips players who are elsewhere, such as those with flag 0x200 who were left in
            // place. The loop goes on within the same call, so a skipped player costs no frame.
            if (!CoHellAnmLocal::OnGathering(player.p)) {
                ++m_player;
                continue;
            }
            const int t = ExitSteps::SpeakerType(m_player);
            // The mask keeps the row within the eight types, while the text number uses the type
            // unmasked.
            const auto& voice = kVoices[std::size_t(t & 7)][std::size_t(cause)];
            MessageFaceVoice = {voice[0], voice[1], t};
            m_resume = CoHellAnmLocal::kSpeakSecond;
            return ExitSteps::Face(*game, CoHellAnmLocal::kFirstLine[std::size_t(cause)] + t, 0x21, int(player.p.type), 0x43);
        }
        case CoHellAnmLocal::kSpeakSecond: {
            const GameWork::PlayerParam& player = GameWork::GetPlayerParam(m_player);
            // Worked out again because locals do not survive the wait between the two lines; only
            // members do.
            const int t = ExitSteps::SpeakerType(m_player);
            m_resume = CoHellAnmLocal::kNextSpeaker;
            return ExitSteps::Face(*game, CoHellAnmLocal::kSecondLine[std::size_t(cause)] + t, 4, int(player.p.type), 3,
                                   {QXFramework::String_Arg(m_fighter ? m_fighter->name : std::string())});
        }
        case CoHellAnmLocal::kNextSpeaker:
            ++m_player;
            m_resume = CoHellAnmLocal::kSpeaker;
            continue;
        case CoHellAnmLocal::kEnd:
            m_resume = CoHellAnmLocal::kDone;
            if (game->FadeOut(AreaSceneSteps::kFadeFrames)) return true;
            continue;
        case CoHellAnmLocal::kDone:
            // Done last, when the picture has already faded out.
            LoadedMapId = -1;
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game

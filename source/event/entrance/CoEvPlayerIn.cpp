/*
 * Plays a board scene in which the pieces of up to four players walk one after another to a common
 * square: in mode 1 after a host's greeting, otherwise after introductions and with a castle scene
 * to follow. The call operator is a resumable state machine: m_resume already names the next step
 * at each wait, a return of true gives up the frame and false ends the scene. m_player, m_segment
 * and m_frame carry the progress between calls, and m_player is set back to 0 for each new use.
 * Flag20 pushes and shared input opened in one step are closed in later ones, so steps cannot be
 * dropped or reordered freely.
 */
#include "event/entrance/CoEvPlayerIn.h"

#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/PieceStarters.h"
#include "game/script/GameBehaviour.h"
#include "game/pieces/FighterPoses.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"
#include "gamework/devil/Devil.h"

#include <algorithm>

namespace Event {

namespace CoEvPlayerInLocal {

// Values of m_resume. The kGather steps belong to mode 1, the kIntro steps and those from kCastle
// on to the other mode, and both share the steps before them and the walk from kTurnPiece to
// kWalkEnd.
enum Step : int {
    kReadMap = 0,
    kDevilReturn,
    kInitSprite,
    kFadeIn,
    kLines,
    kGatherFirst,
    kGatherSecond,
    kIntroFirst,
    kIntroSecond,
    kTurnPiece,
    kMovePiece,
    kWalkEnd,
    kGatherEnd,
    kCastle,
    kCastleFadeIn,
    kCastleLine,
    kMark,
    kMarkLine,
    kCastleEnd,
    kDone,
};

constexpr int kFadeFrames = 32;
constexpr int kDevilType = 8;
constexpr int kHiddenPiece = 0;
constexpr int kTurnFlags = 0x8000;
constexpr int kCastleMap = 6;
constexpr unsigned kCastleX = 13;
constexpr unsigned kCastleY = 32;
// The host of the gathering: the large portrait 10, with its voice group 15.
constexpr int kHostFace = 10;
constexpr int kHostVoiceGroup = 15;
constexpr int kOpeningBGM = 24;

// The group is not part of the entry, because SetVoice receives it separately: the character type
// for players, kHostVoiceGroup for the host.
struct Voice {
    int key1;
    int key2;
};
// By character type: the introduction, the first player's castle line and the others' castle line.
constexpr std::array<std::array<Voice, 3>, 8> kVoices{{
    {{{3085, 176}, {2667, 145}, {0, 95}}},
    {{{3085, 50}, {2667, 81}, {0, 121}}},
    {{{2667, 75}, {3085, 200}, {0, 121}}},
    {{{2667, 167}, {3085, 131}, {448, 181}}},
    {{{3085, 299}, {2667, 323}, {448, 180}}},
    {{{3085, 175}, {2667, 111}, {0, 206}}},
    {{{2667, 41}, {3085, 41}, {0, 31}}},
    {{{3085, 125}, {2667, 137}, {919, 88}}},
}};
// The step of a direction code (0 up, 1 down, 2 left, 3 right) in squares and in layout units.
constexpr std::array<std::array<int, 2>, 4> kDirections{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};
// These four bases lie eight apart, one text per character type: type 3 uses 3967, 3975, 3983 and
// 3991. A type of 8 would run into the next block, which is why TableType limits it.
constexpr TextID kIntroFirstText = 3964;
constexpr TextID kIntroSecondText = 3972;
constexpr TextID kCastleFirst = 3980;
constexpr TextID kCastleOthers = 3988;

// Capped at four because the result bounds the indexes into kStartSquares and kPaths, which have
// four rows.
int PlayerCount() {
    return std::min(GameWork::GetPlayerCount(), CoEvPlayerIn::kPlayers);
}

// The character type for the tables: a type outside 0-7 (a devil form) counts as type 0.
int TableType(unsigned type) {
    return type < kVoices.size() ? static_cast<int>(type) : 0;
}

// The voice travels in a global and not in the MessageFace call, so it has to be set before the
// line it belongs to.
void SetVoice(Voice voice, int group) {
    Game::MessageFaceVoice = {voice.key1, voice.key2, group};
}

// The board's normal draw pair, which also presses the computer players' keys: the scene runs
// before the turn cycle has installed it, or after an event has taken it away.
void InstallBoardHooks(Game::GameBehaviour& game, const QXFramework::Behaviour::Ptr& self) {
    QXFramework::Main* main = game.GetMain();
    std::shared_ptr<Game::MainLoop> loop = main ? Game::FindMainLoop(*main) : nullptr;
    // If no main loop is found, the behaviour running the scene takes its place, so the last hook
    // is still filled.
    game.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), loop ? QXFramework::Behaviour::Ptr(loop) : self);
}

GameWork::Param* ActingParam() {
    const int fighter = GameWork::World().currentPlayer;
    // Fighter numbers count the four player places first, so number 5 is enemy 1 (5 - 4).
    if (fighter >= CoEvPlayerIn::kPlayers) return &GameWork::GetEnemy(fighter - CoEvPlayerIn::kPlayers).p;
    return &GameWork::GetPlayerParam(fighter).p;
}

} // namespace CoEvPlayerInLocal

// The acting fighter is looked up once, here. The greeting therefore names whoever was acting when
// the scene was created, even if currentPlayer changes afterwards.
CoEvPlayerIn::CoEvPlayerIn(int mode, int finalWeek) : m_mode(mode), m_finalWeek(finalWeek), m_param(CoEvPlayerInLocal::ActingParam()) {}

bool CoEvPlayerIn::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) return false;
    // A continue runs the next step within the same call. Where a starter such as InitSprite or
    // FadeOut returns true the scene waits a frame first, so m_resume has to be set before that
    // call or the step would be repeated.
    for (;;) {
        switch (m_resume) {
        case CoEvPlayerInLocal::kReadMap:
            Game::Makers::readMap(*game, 0);
            game->SetMapPosition(66, 62);
            CoEvPlayerInLocal::InstallBoardHooks(*game, self);
            m_player = 0;
            m_resume = CoEvPlayerInLocal::kDevilReturn;
            continue;
        case CoEvPlayerInLocal::kDevilReturn: {
            if (m_player >= CoEvPlayerInLocal::PlayerCount()) {
                m_resume = CoEvPlayerInLocal::kInitSprite;
                continue;
            }
            // Advanced before DevilReturn can interrupt the step, so the next call goes on with
            // the following player.
            const int player = m_player++;
            GameWork::PlayerParam& pp = GameWork::GetPlayerParam(player);
            // The paths are relative moves, so both modes must put the players on these squares
            // first, wherever they stood before.
            pp.p.cx = static_cast<unsigned>(kStartSquares[static_cast<std::size_t>(player)][0]);
            pp.p.cy = static_cast<unsigned>(kStartSquares[static_cast<std::size_t>(player)][1]);
            pp.p.map = 0;
            pp.battle = 0;
            if (pp.p.type == CoEvPlayerInLocal::kDevilType && GameWork::Devil::GetInstance().DevilReturn(*game, player, 1)) return true;
            continue;
        }
        case CoEvPlayerInLocal::kInitSprite:
            m_resume = CoEvPlayerInLocal::kFadeIn;
            if (Game::InitSprite(*game)) return true;
            continue;
        case CoEvPlayerInLocal::kFadeIn:
            game->FadeIn(CoEvPlayerInLocal::kFadeFrames);
            m_resume = CoEvPlayerInLocal::kLines;
            return true;
        case CoEvPlayerInLocal::kLines:
            // The shared input and one Flag20 level stay open from here on; kGatherEnd or kDone
            // closes them, depending on the mode.
            Game::BeginSharedInput();
            Game::PushFlag20(true);
            m_player = 0;
            m_resume = m_mode == 1 ? CoEvPlayerInLocal::kGatherFirst : CoEvPlayerInLocal::kIntroFirst;
            if (m_mode != 1) QXFramework::PlayBGM(CoEvPlayerInLocal::kOpeningBGM, 0);
            continue;

        // ---- The gathering: the host greets the players ----
        case CoEvPlayerInLocal::kGatherFirst:
            m_resume = CoEvPlayerInLocal::kGatherSecond;
            // Only the low byte of m_finalWeek counts, so 0x100 is treated like 0. kGatherSecond
            // repeats this test and the two must agree, since text 3876 goes with 3877 and 3878
            // with 3879.
            if (GameWork::World().turn.map_size == 2 && (m_finalWeek & 0xFF) == 0) {
                Game::MessageFaceVoice = {0, 103, CoEvPlayerInLocal::kHostVoiceGroup};
                return game->MessageFace(3876, 0x21, CoEvPlayerInLocal::kHostFace, 32);
            }
            Game::MessageFaceVoice = {1123, 216, CoEvPlayerInLocal::kHostVoiceGroup};
            return game->MessageFace(3878, 0x21, CoEvPlayerInLocal::kHostFace, 32);
        case CoEvPlayerInLocal::kGatherSecond:
            m_player = 0;
            m_segment = 0;
            m_resume = CoEvPlayerInLocal::kTurnPiece;
            if (GameWork::World().turn.map_size == 2 && (m_finalWeek & 0xFF) == 0)
                return game->MessageFace(3877, 4, CoEvPlayerInLocal::kHostFace, 0, {QXFramework::String_Arg(m_param->name)});
            return game->MessageFace(3879, 4, CoEvPlayerInLocal::kHostFace, 0);

        // ---- The opening: each player introduces itself ----
        case CoEvPlayerInLocal::kIntroFirst:
            if (m_player >= CoEvPlayerInLocal::PlayerCount()) {
                // m_player has reached the player count here; without the reset Walk would find
                // nobody left to move.
                m_player = 0;
                m_segment = 0;
                m_resume = CoEvPlayerInLocal::kTurnPiece;
                continue;
            }
            // Kept in a member because kIntroSecond runs in a later call and advances m_player
            // before it shows its text.
            m_type = CoEvPlayerInLocal::TableType(GameWork::GetPlayerParam(m_player).p.type);
            CoEvPlayerInLocal::SetVoice(CoEvPlayerInLocal::kVoices[static_cast<std::size_t>(m_type)][0], m_type);
            m_resume = CoEvPlayerInLocal::kIntroSecond;
            return game->MessageFace(CoEvPlayerInLocal::kIntroFirstText + m_type, 0x21, m_type, 67);
        case CoEvPlayerInLocal::kIntroSecond:
            ++m_player;
            m_resume = CoEvPlayerInLocal::kIntroFirst;
            return game->MessageFace(CoEvPlayerInLocal::kIntroSecondText + m_type, 4, m_type, 3);

        // ---- The walk to the castle ----
        case CoEvPlayerInLocal::kTurnPiece:
        case CoEvPlayerInLocal::kMovePiece:
            // Walk reads m_resume itself to see whether the piece still has to turn, and changes
            // it as it goes, so kWalkEnd may be stored only after it returns false.
            if (Walk(*game)) return true;
            m_resume = CoEvPlayerInLocal::kWalkEnd;
            continue;
        case CoEvPlayerInLocal::kWalkEnd:
            // Replaces the pushed true by false without adding a level, so one pop is still owed
            // on either way out.
            Game::PopFlag20();
            Game::PushFlag20(false);
            m_resume = m_mode == 1 ? CoEvPlayerInLocal::kGatherEnd : CoEvPlayerInLocal::kCastle;
            if (game->FadeOut(CoEvPlayerInLocal::kFadeFrames)) return true;
            continue;
        case CoEvPlayerInLocal::kGatherEnd:
            Game::PopFlag20();
            Game::EndSharedInput();
            m_resume = kFinished;
            return false;

        // ---- The castle: the players before the king ----
        case CoEvPlayerInLocal::kCastle:
            Game::Makers::readMap(*game, CoEvPlayerInLocal::kCastleMap);
            game->SetMapPosition(static_cast<int>(CoEvPlayerInLocal::kCastleX), static_cast<int>(CoEvPlayerInLocal::kCastleY));
            for (int i = 0; i < CoEvPlayerInLocal::PlayerCount(); ++i) {
                GameWork::Param& p = GameWork::GetPlayerParam(i).p;
                p.cx = CoEvPlayerInLocal::kCastleX;
                p.cy = CoEvPlayerInLocal::kCastleY;
                p.map = CoEvPlayerInLocal::kCastleMap;
            }
            m_resume = CoEvPlayerInLocal::kCastleFadeIn;
            if (Game::InitSprite(*game)) return true;
            continue;
        case CoEvPlayerInLocal::kCastleFadeIn:
            game->FadeIn(CoEvPlayerInLocal::kFadeFrames);
            // The walk left m_player at the player count, at which CastleLines would end without a
            // line.
            m_player = 0;
            m_resume = CoEvPlayerInLocal::kCastleLine;
            return true;
        case CoEvPlayerInLocal::kCastleLine:
            if (CastleLines(*game)) return true;
            m_resume = CoEvPlayerInLocal::kMark;
            continue;
        case CoEvPlayerInLocal::kMark:
            // A second level on top of the one from kWalkEnd; kCastleEnd removes this one and
            // kDone the one below.
            Game::PushFlag20(true);
            game->ScrollBG(164, 108, 12);
            m_resume = CoEvPlayerInLocal::kMarkLine;
            return true;
        case CoEvPlayerInLocal::kMarkLine:
            game->CreateSpriteObjectAt(4, 0, 1, 0, 0, 0x13);
            m_resume = CoEvPlayerInLocal::kCastleEnd;
            return game->MessageWait(4084, 0);
        case CoEvPlayerInLocal::kCastleEnd:
            Game::PopFlag20();
            QXFramework::StopBGM(0);
            m_resume = CoEvPlayerInLocal::kDone;
            if (game->FadeOut(CoEvPlayerInLocal::kFadeFrames)) return true;
            continue;
        case CoEvPlayerInLocal::kDone:
            Game::PopFlag20();
            Game::EndSharedInput();
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

// One pass of the walk: true while it goes on (something started or a frame to wait).
bool CoEvPlayerIn::Walk(QXFramework::Behaviour& self) {
    while (m_player < CoEvPlayerInLocal::PlayerCount()) {
        const auto& path = kPaths[static_cast<std::size_t>(m_player)];
        // A path ends at a count of -1 or, if all four slots are used, at kSegments. The bound is
        // tested first so that the array is not read past its end.
        if (m_segment >= kSegments || path[static_cast<std::size_t>(m_segment)].count < 0) {
            if (QXFramework::Main* main = self.GetMain())
                if (auto piece = main->GetObject(m_player)) piece->SetVisible(CoEvPlayerInLocal::kHiddenPiece);
            ++m_player;
            m_segment = 0;
            m_resume = CoEvPlayerInLocal::kTurnPiece;
            continue;
        }
        const Segment segment = path[static_cast<std::size_t>(m_segment)];
        // If PlayerObject makes the scene wait, the next call arrives with kMovePiece and skips
        // this block, so the piece is turned once per segment. m_frame still holds the previous
        // segment's total and must be cleared.
        if (m_resume == CoEvPlayerInLocal::kTurnPiece) {
            m_step = 0;
            m_frame = 0;
            m_resume = CoEvPlayerInLocal::kMovePiece;
            if (Game::FighterPoses::Get().PlayerObject(self, m_player, segment.direction, CoEvPlayerInLocal::kTurnFlags)) return true;
        }
        // Seven squares take 42 frames of 4 units, 168 units in all or 24 per square. The frame
        // counts even if the piece is not found, so the walk still comes to its end.
        if (m_frame < segment.count * kFramesPerSquare) {
            ++m_frame;
            const auto move = CoEvPlayerInLocal::kDirections[static_cast<std::size_t>(segment.direction & 3)];
            if (QXFramework::Main* main = self.GetMain())
                if (auto* piece = dynamic_cast<QXFramework::Position*>(main->GetObject(m_player).get()))
                    piece->Move(move[0] * kWalkSpeed, move[1] * kWalkSpeed);
            return true;
        }
        GameWork::Param& p = GameWork::GetPlayerParam(m_player).p;
        const auto square = CoEvPlayerInLocal::kDirections[static_cast<std::size_t>(segment.direction & 3)];
        // The record follows only when the segment has been walked. Player 0 goes from (77, 60) to
        // (70, 60), (70, 65), (66, 65) and (66, 60). The sum is made in int because a step can be
        // negative.
        p.cx = static_cast<unsigned>(static_cast<int>(p.cx) + square[0] * segment.count);
        p.cy = static_cast<unsigned>(static_cast<int>(p.cy) + square[1] * segment.count);
        ++m_segment;
        m_resume = CoEvPlayerInLocal::kTurnPiece;
    }
    return false;
}

// One castle line a pass: the first player's, then the others'; false when all have spoken.
bool CoEvPlayerIn::CastleLines(QXFramework::Behaviour& self) {
    if (m_player >= CoEvPlayerInLocal::PlayerCount()) return false;
    // The cast holds because the call operator passes the GameBehaviour it has already checked.
    auto& game = static_cast<Game::GameBehaviour&>(self);
    const int player = m_player++;
    m_type = CoEvPlayerInLocal::TableType(GameWork::GetPlayerParam(player).p.type);
    const bool first = player == 0;
    // A first player of type 2 gets keys 3085 and 200 with text 3982; a later player of that type
    // gets 0 and 121 with text 3990.
    CoEvPlayerInLocal::SetVoice(CoEvPlayerInLocal::kVoices[static_cast<std::size_t>(m_type)][first ? 1 : 2], m_type);
    return game.MessageFace((first ? CoEvPlayerInLocal::kCastleFirst : CoEvPlayerInLocal::kCastleOthers) + m_type, 0, m_type, first ? 83 : 65);
}

} // namespace Event

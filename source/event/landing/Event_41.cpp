/*
 * Runs one of two scripts around a tournament, chosen on the first pass by EventBattleRequest:
 * Opening presents it, enters the participants and sets the request, Result settles the outcome,
 * pays the prize and clears it. Both are resumable through m_resume and return true to suspend;
 * operator() handles the shared states for waiting and jumping before it calls either, and calls
 * End when a script returns false. Beside them the draw hook FrameUpdate restores the music
 * volume, switches the speaker's pose and moves the confetti.
 */
#include "event/landing/Event_41.h"

#include "event/EventWords.h"
#include "event/base/EventPaths.h"
#include "foundation/records/Est.h"
#include "foundation/records/Param.h"
#include "foundation/records/Pev.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/AchievementStore.h"
#include "foundation/save/Achievements.h"
#include "framework/display/BGObject.h"
#include "framework/display/S2DObject.h"
#include "framework/object/Position.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/CpuKeys.h"
#include "game/rules/Fighters.h"
#include "game/rules/Money.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace Event {

namespace Event_41Local {

// Resume points of the script.
enum Step : int {
    kBegin = 0,
    kSpin,
    kShake,
    kShakeBack,
    kShaken,
    kStewardRoom,
    kStewardIn,
    kStewardSpeaks,
    kExclusions,
    kCannotJoin,
    kHandOver,
    kStewardOut,
    kArena,
    kModeratorIn,
    kOpened,
    kOpeningEnd,
    kResultIn,
    kResultJump,
    kAnnounce,
    kPrize,
    kVictory,
    kResultEnd,
    kJumping,
    kWaiting,
};

constexpr int kSceneY = 24;
constexpr int kSpeakerY = 31;
constexpr int kSpeakerLowY = 180;
constexpr std::uint32_t kSpeakerFlags = 279;
constexpr std::uint32_t kFrontFlags = 30, kStewardFrontFlags = 29, kBackFlags = 17, kRoomFlags = 30;
constexpr std::uint32_t kPictureFlags = 16;
constexpr int kRoomDx = 53;
constexpr float kRoomScale = 4.0f / 3.0f;
constexpr float kPictureScaleUp = 2.0f;
// Over the 90 spin frames this takes away 1.9995, nearly all of the 2.0 added when the picture is
// created, so it lands close to its normal size. The 40 degrees a frame make ten full turns.
// Change the frame count and both no longer fit.
constexpr float kSpinShrink = 0.022216796875f;
constexpr float kSpinDegrees = 40.0f;
constexpr int kSpinFrames = 90, kSpinSEPeriod = 10;
constexpr int kShakes = 4, kShakeDx = 4, kShakeFrames = 2, kPictureHold = 120;
constexpr int kFadeFrames = 32, kResultPause = 8;

// Background list: 0 the background's "_00", 1 its "_01", 2 the steward's room, 3 background 41's "_01".
constexpr int kRoomEntry = 2;
// Sprite list of the opening: 0 the steward, 1 the picture, 2 the moderator.
constexpr int kPictureEntry = 1;
constexpr int kStewardWaiting = 0, kStewardSpeaking = 1;
constexpr int kModeratorWaiting = 4, kModeratorSpeaking = 0;

constexpr int kSpinSE = 5, kShakeSE = 51, kJumpSE = 15, kFanfareSE = 153, kLoseSE = 25, kPrizeSE = 49;
constexpr int kOpeningBGM = 34;
constexpr float kDuckedVolume = 0.2f, kFullVolume = 1.0f;
constexpr int kBgmRestoreFrames = 130;

// The jump: an arc of 5-degree steps up to 140 degrees, a pause, then 5 pixels a frame up to 31.
constexpr int kArcStep = 5, kArcEnd = 140, kArcBase = 144, kArcHeight = 4096, kArcDivisor = 36;
constexpr int kJumpPause = 6, kJumpRise = 5, kJumpSettle = 2;

constexpr TextID kInvite = 2209, kCannotTakePart = 2215, kHandOverText = 2216, kOpen = 2219;
constexpr TextID kCongratulations = 2220, kVictoryText = 2221, kChampionWon = 2222;
constexpr int kClear = 1, kContinue = 0, kSpeech = 3;

// The confetti: restart chance 1 in 50 per hidden piece and frame, the field it stays in.
constexpr int kRestartChance = 50;
constexpr int kLeft = -480, kRight = 480, kBottom = 56, kTop = -102;
constexpr std::uint32_t kConfettiFlags = 22;

// The opening and the result both take the head count from here, so the participants marked,
// entered and settled cover the same players even if the game has more than kMaxPlayers.
int Players() {
    return std::min(GameWork::GetPlayerCount(), TournamentRules::kMaxPlayers);
}

} // namespace Event_41Local

Game::Maker<void(int, int)> Event_41::unlockAchievement{
    [](int player, int achievement) { UnlockAchievementForPlayer(AchievementStore::Instance(), player, achievement); }};

std::shared_ptr<EventBehaviour> Event_41::Create(int eventNo, int bgNo, int) {
    return QXFramework::Behaviour::Create<Event_41>(eventNo, bgNo);
}

Event_41::Event_41(int eventNo, int bgNo) : EventBehaviour(eventNo) {
    PathList bgs;
    bgs.push_back(MakeEventBGPath00(bgNo));
    bgs.push_back(MakeEventBGPath01(bgNo));
    bgs.push_back(MakeEventDirPath("EVSHEEP", "EVSHEEP_00.mpd", true, false));
    bgs.push_back(MakeEventBGPath01(kArenaBackground));
    LoadBGs(bgs);
    // The request must be set before the event is created: it is read here as well as on the first
    // pass.
    if (EventBattleRequest == 0) this->bgNo = bgNo;
}

bool Event_41::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume == Event_41Local::kBegin) {
        confetti = 0;
        pieces.fill(Confetti{});
        FadeBlack();
        SetDrawHooks(
            nullptr,
            [](QXFramework::Behaviour::Ptr owner) {
                if (auto* event = dynamic_cast<Event_41*>(owner.get())) event->FrameUpdate();
            },
            self);
        // Decided once and kept, because the scripts change EventBattleRequest themselves. Jump
        // reads resultRun too.
        resultRun = EventBattleRequest != 0;
    }
    // Neither script has a case for kWaiting or kJumping; reaching one with them would take the
    // default branch and end the event. Once the wait or jump is over, m_resume holds the
    // follow-up step and the script runs it in this same pass.
    if (m_resume == Event_41Local::kWaiting) {
        if (Waiting()) return true;
    }
    if (m_resume == Event_41Local::kJumping) {
        if (Jump()) return true;
    }
    const bool running = resultRun ? Result() : Opening();
    if (!running) End();
    return running;
}

bool Event_41::Opening() {
    using namespace Event_41Local;
    switch (m_resume) {
    case kBegin: {
        // Loaded here and not in the constructor because the two scripts need different lists: the
        // moderator is entry 2 here, but the only entry in the result.
        PathList sprites;
        sprites.push_back(MakeEventDirPath("EVSHEEP", "EVSHEEP_00.spranm", true, false));
        sprites.push_back(MakeEventDirPath("EVSHEEP", "EVSHEEP_01.spranm", true, true));
        sprites.push_back(MakeEventPath(eventNo, "N_O_11.spranm", true, false));
        LoadSpriteAnimes(sprites);
        if (auto room = CreateBGObjectAt(kRoomBG, kRoomEntry, 0, kSceneY, kRoomFlags)) {
            room->SetScale(kRoomScale, kRoomScale);
            MoveBGObject(kRoomBG, kRoomDx, 0, 0, 0);
        }
        if (auto picture = CreateSpriteObjectAt(kPicture, kPictureEntry, 0, 0, 0, kPictureFlags))
            picture->AddScale(kPictureScaleUp, kPictureScaleUp);
        loop = 0;
        m_resume = kSpin;
        FadeIn(kFadeFrames);
        return true;
    }
    case kSpin:
        if (loop < kSpinFrames) {
            if (loop % kSpinSEPeriod == 0) QXFramework::PlaySE(kSpinSE);
            if (auto picture = std::dynamic_pointer_cast<QXFramework::S2DObject>(GetObject(kPicture))) {
                picture->AddRotation(kSpinDegrees);
                picture->AddScale(-kSpinShrink, -kSpinShrink);
            }
            ++loop;
            return true;
        }
        loop = 0;
        [[fallthrough]];
    case kShake:
        // Each of the four rounds moves room and picture 4 to the left, waits, and lets kShakeBack
        // undo it. The room is moved by relative amounts only, so the two moves must stay equal or
        // it would drift with each round.
        if (loop < kShakes) {
            QXFramework::PlaySE(kShakeSE);
            MoveBGObject(kRoomBG, -kShakeDx, 0, 0, 0);
            MoveSprite(kPicture, -kShakeDx, 0);
            Wait(kShakeFrames, kShakeBack);
            return true;
        }
        SetSpriteX(kPicture, 0);
        Wait(kPictureHold, kShaken);
        return true;
    case kShakeBack:
        MoveBGObject(kRoomBG, kShakeDx, 0, 0, 0);
        SetSpriteX(kPicture, 0);
        ++loop;
        Wait(kShakeFrames, kShake);
        return true;
    case kShaken:
        m_resume = kStewardRoom;
        if (FadeOut(kFadeFrames)) return true;
        [[fallthrough]];
    case kStewardRoom:
        QXFramework::PlayBGM(kOpeningBGM, 0);
        SceneBG(kStewardFrontFlags);
        waitingSequence = kStewardWaiting;
        speakingSequence = kStewardSpeaking;
        Speaker(kStewardWaiting, kSpeakerY);
        Wait(1, kStewardIn);
        return true;
    case kStewardIn:
        m_resume = kStewardSpeaks;
        FadeIn(kFadeFrames);
        return true;
    case kStewardSpeaks:
        Speaker(kStewardSpeaking, kSpeakerY);
        m_resume = kExclusions;
        // Marks that the participants are not counted yet. kExclusions is entered again after each
        // line and must count and reset loop only the first time.
        participantCount = -1;
        if (MsgWait(kInvite, kClear, kSpeech)) return true;
        [[fallthrough]];
    case kExclusions:
        if (participantCount < 0) {
            participantCount = TournamentRules::MarkParticipants(participants, Players());
            loop = 0;
        }
        while (loop < Players()) {
            // Advanced before the line is shown, so that after a suspension the loop goes on with
            // the next player instead of repeating this one.
            const int i = loop++;
            if (participants[std::size_t(i)] != 0) continue;
            const GameWork::PlayerParam& player = GameWork::GetPlayerParam(i);
            textArgs = {QXFramework::String_Arg(player.p.name)};
            if (MsgWait(TournamentRules::ExclusionLine(player), kContinue, kSpeech)) return true;
        }
        m_resume = kCannotJoin;
        // Said once, after the single lines, and only if at least one player was left out.
        if (participantCount != Players() && MsgWait(kCannotTakePart, kContinue, kSpeech)) return true;
        [[fallthrough]];
    case kCannotJoin:
        m_resume = kHandOver;
        if (MsgWait(kHandOverText, kClear, kSpeech)) return true;
        [[fallthrough]];
    case kHandOver:
        m_resume = kStewardOut;
        if (FadeOut(kFadeFrames)) return true;
        [[fallthrough]];
    case kStewardOut:
        // SceneBG takes its front from entry 1 and Speaker its sheet from entry 0. Erasing the
        // steward's entries moves the arena's front and the moderator into those places, so the
        // same two helpers serve both scenes. It has to come after the fade-out, while the old
        // scene is out of sight.
        EraseBGs(1, 2);
        EraseSpriteAnimes(0, 2);
        m_resume = kArena;
        if (FadeOut(kFadeFrames)) return true;
        [[fallthrough]];
    case kArena:
        bgNo = kArenaBackground;
        SceneBG(kFrontFlags);
        Speaker(kModeratorWaiting, kSpeakerLowY);
        m_resume = kModeratorIn;
        FadeIn(kFadeFrames);
        return true;
    case kModeratorIn:
        waitingSequence = kModeratorWaiting;
        speakingSequence = kModeratorSpeaking;
        Speaker(kModeratorWaiting, kSpeakerY);
        QXFramework::PlaySE(kJumpSE);
        StartJump(kOpened);
        return true;
    case kOpened:
        Speaker(kModeratorSpeaking, kSpeakerY);
        m_resume = kOpeningEnd;
        if (MsgWait(kOpen, kClear, kSpeech)) return true;
        [[fallthrough]];
    case kOpeningEnd: {
        EventBattleRequest = 1;
        TournamentRules::EnterParticipants(participants, Players(),
                                           int(GameWork::PevInstance().m_BattleConvention));
        // The champion must be built before CalcFighterParam works on that fighter.
        TournamentRules::BuildChampion(participants, Players(), participantCount);
        Game::CalcFighterParam(TournamentRules::kChampionFighter);
        Speaker(kModeratorWaiting, kSpeakerY);
        return false;
    }
    default:
        return false;
    }
}

bool Event_41::Result() {
    using namespace Event_41Local;
    switch (m_resume) {
    case kBegin: {
        PathList sprites;
        sprites.push_back(MakeEventPath(eventNo, "N_O_11.spranm", true, false));
        LoadSpriteAnimes(sprites);
        winner = TournamentRules::kNoWinner;
        SceneBG(kFrontFlags);
        Speaker(kModeratorWaiting, kSpeakerLowY);
        m_resume = kResultIn;
        FadeIn(kFadeFrames);
        return true;
    }
    case kResultIn:
        Wait(kResultPause, kResultJump);
        return true;
    case kResultJump:
        waitingSequence = kModeratorWaiting;
        speakingSequence = kModeratorSpeaking;
        Speaker(kModeratorWaiting, kSpeakerY);
        QXFramework::SetBGMVolume(kDuckedVolume);
        bgmRestore = kBgmRestoreFrames;
        QXFramework::PlaySE(kFanfareSE);
        Speaker(kModeratorWaiting, kSpeakerY);
        StartJump(kAnnounce);
        return true;
    case kAnnounce:
        Speaker(kModeratorSpeaking, kSpeakerY);
        // Runs once, as both branches move m_resume on before they show a line. The winner is kept
        // in a member because later steps may run in another pass.
        winner = TournamentRules::SettleResult(Players());
        if (winner == TournamentRules::kNoWinner) {
            m_resume = kResultEnd;
            if (MsgWait(kChampionWon, kClear, kSpeech)) return true;
            // Reached when the line did not suspend; otherwise kResultEnd does the same closing
            // work on the next pass.
            QXFramework::PlaySE(kLoseSE);
            Speaker(kModeratorWaiting, kSpeakerY);
            EventBattleRequest = 0;
            return false;
        }
        nameText = GameWork::GetPlayerParam(winner).p.name;
        prizeText = std::to_string(TournamentRules::Prize(GameWork::World().turn.week));
        textArgs = {QXFramework::String_Arg(nameText), QXFramework::String_Arg(prizeText)};
        m_resume = kPrize;
        if (MsgWait(kCongratulations, kClear, kSpeech)) return true;
        [[fallthrough]];
    case kPrize:
        // Paid after the congratulations, and from the same Prize call for the week as the text,
        // so the sum shown is the one handed to AddCapped.
        Game::AddCapped(GameWork::GetPlayerParam(winner).p.money,
                        TournamentRules::Prize(GameWork::World().turn.week), 9, 1);
        QXFramework::PlaySE(kPrizeSE);
        textArgs = {QXFramework::String_Arg(nameText)};
        m_resume = kVictory;
        if (MsgWait(kVictoryText, kClear, kSpeech)) return true;
        [[fallthrough]];
    case kVictory:
        unlockAchievement(GameWork::World().currentPlayer, kAchievement);
        Speaker(kModeratorWaiting, kSpeakerY);
        EventBattleRequest = 0;
        return false;
    case kResultEnd:
        QXFramework::PlaySE(kLoseSE);
        Speaker(kModeratorWaiting, kSpeakerY);
        EventBattleRequest = 0;
        return false;
    default:
        return false;
    }
}

void Event_41::StartJump(int next) {
    afterJump = next;
    arc = 0;
    jumpPhase = 0;
    m_resume = Event_41Local::kJumping;
}

// Returns true while the jump lasts, one movement per pass. The arc takes 29 passes, from y 144 at
// 0 degrees over 31 at 90 (4096 / 36 cut to 113) to 71 at 140. After six still passes, eight moves
// of 5 bring it from 71 back to exactly 31, the height at which Speaker redraws the figure. Two
// more passes settle it, then afterJump takes over.
bool Event_41::Jump() {
    using namespace Event_41Local;
    switch (jumpPhase) {
    case 0:
        if (arc <= kArcEnd) {
            const double rise = double(kArcHeight) * std::sin(double(arc) * std::numbers::pi / 180.0) / kArcDivisor;
            jumpY = kArcBase - static_cast<int>(rise);
            SetSpriteY(kSpeaker, jumpY);
            arc += kArcStep;
            return true;
        }
        // The result run throws the confetti once the moderator is up.
        if (resultRun) confetti = 1;
        jumpPhase = 1;
        frames = kJumpPause;
        [[fallthrough]];
    case 1:
        if (frames-- > 0) return true;
        jumpPhase = 2;
        [[fallthrough]];
    case 2:
        if (jumpY > kSpeakerY) {
            jumpY -= kJumpRise;
            SetSpriteY(kSpeaker, jumpY);
            return true;
        }
        jumpPhase = 3;
        frames = kJumpSettle;
        [[fallthrough]];
    case 3:
        if (frames-- > 0) return true;
        m_resume = afterJump;
        return false;
    default:
        m_resume = afterJump;
        return false;
    }
}

// The step named by next runs on the count-th pass after this one: with 2, the next pass still
// waits and the second goes on. A count of 1 or less goes on with the next pass. The counter
// frames is shared with Jump, which is possible because m_resume holds only one of the two states
// at a time.
void Event_41::Wait(int count, int next) {
    frames = count;
    afterWait = next;
    m_resume = Event_41Local::kWaiting;
}

bool Event_41::Waiting() {
    if (--frames > 0) return true;
    m_resume = afterWait;
    return false;
}

// Re-creates the speaker from entry 0 of the sprite list, so that entry must hold the sheet of
// whoever is speaking.
void Event_41::Speaker(int sequence, int y) {
    CreateSpriteObjectAt(kSpeaker, 0, sequence, 0, y, Event_41Local::kSpeakerFlags);
}

void Event_41::SceneBG(unsigned frontFlags) {
    CreateBGObjectAt(kFrontBG, 1, 0, Event_41Local::kSceneY, frontFlags);
    CreateBGObjectAt(kBackBG, 0, 0, Event_41Local::kSceneY, Event_41Local::kBackFlags);
    SetupEventBG();
    if (GameWork::EstInstance().m_illustEffect == GameWork::Est::IllustHigh) {
        if (auto back = std::dynamic_pointer_cast<QXFramework::BGObject>(GetBGObject(kBackBG)))
            back->SetScreenPosition(0.0f, 0.0f);
    }
}

void Event_41::MoveSprite(int id, int dx, int dy) {
    if (auto* position = dynamic_cast<QXFramework::Position*>(GetObject(id).get())) position->Move(dx, dy);
}

void Event_41::SetSpriteX(int id, int x) {
    if (auto* position = dynamic_cast<QXFramework::Position*>(GetObject(id).get())) position->SetX(x);
}

void Event_41::SetSpriteY(int id, int y) {
    if (auto* position = dynamic_cast<QXFramework::Position*>(GetObject(id).get())) position->SetY(y);
}

void Event_41::End() {
    // A script that ends before the music's countdown does not leave it lowered.
    if (bgmRestore != 0) {
        bgmRestore = 0;
        QXFramework::SetBGMVolume(Event_41Local::kFullVolume);
    }
    m_resume = kFinished;
}

void Event_41::FrameUpdate() {
    // The countdown runs in the hook, so the volume comes back after 130 frames even while the
    // script is held by a message. At 0 it is idle.
    if (bgmRestore != 0 && --bgmRestore == 0) QXFramework::SetBGMVolume(Event_41Local::kFullVolume);
    Game::CpuKeyUpdate();
    const bool waiting = IsTalking();
    // Mode 3 is the speaking pose, mode 2 the waiting one; other modes leave the figure alone. The
    // sprite is re-created only when the mode changes, since doing so on each frame would keep
    // setting it up anew.
    if (waitMode == 3 && (waiting || waitMode2 != 0)) {
        waitMode = 2;
        Speaker(waitingSequence, Event_41Local::kSpeakerY);
    } else if (waitMode == 2 && !waiting && waitMode2 == 0) {
        waitMode = 3;
        Speaker(speakingSequence, Event_41Local::kSpeakerY);
    }
    if (confetti == 1) UpdateConfetti();
}

void Event_41::UpdateConfetti() {
    using namespace Event_41Local;
    for (int j = 0; j < kConfettiCount; ++j) {
        Confetti& piece = pieces[std::size_t(j)];
        const int id = kFirstConfetti + j;
        auto sprite = std::dynamic_pointer_cast<QXFramework::S2DObject>(GetObject(id));
        if (sprite && sprite->GetVisible() != 0) {
            // Sideways movement is slower than the fall: x changes only once in every 2 to 4
            // frames, y on each of them.
            if (++piece.periodCounter >= piece.period) {
                piece.periodCounter = 0;
                piece.x += piece.xStep;
            }
            piece.y += piece.yStep;
            sprite->AddRotation(float(piece.spin));
            // A piece falling 1 a frame passes the bottom after 159 frames and drifts at most 79
            // sideways by then. Starting no further out than 213, it leaves at the bottom well
            // before the side limits. Hiding it makes it a candidate for a restart.
            if (piece.x < kLeft || piece.x > kRight || piece.y > kBottom) {
                sprite->SetVisible(0);
                continue;
            }
            SetSpriteX(id, piece.x);
            SetSpriteY(id, piece.y);
            continue;
        }
        // Covers hidden pieces and those not created yet. The small chance spreads the starts, so
        // the pieces do not fall in one row.
        if (std::rand() % kRestartChance != 0) continue;
        // Gives a start between -213 and 212. Beyond 60 on either side the piece drifts outwards,
        // nearer the middle a coin toss picks the direction.
        piece.x = (std::rand() % 320 * 4 - 640) / 3;
        if (piece.x < -60)
            piece.xStep = -1;
        else if (piece.x > 60)
            piece.xStep = 1;
        else
            piece.xStep = std::rand() % 2 == 0 ? -1 : 1;
        piece.period = 2 + std::rand() % 3;
        piece.periodCounter = 0;
        piece.yStep = 1 + std::rand() % 2;
        piece.spin = std::rand() % 9 - 4;
        piece.y = kTop;
        // Sequences 1 to 3 of the moderator's own sheet are the confetti; he uses 0 and 4 himself.
        const int sequence = 1 + std::rand() % 3;
        const std::uint32_t flags = kConfettiFlags + std::uint32_t(std::rand() % 2);
        CreateSpriteObjectAt(id, 0, sequence, piece.x, piece.y, flags);
    }
}

} // namespace Event

/*
 * Plays the scene in which a UFO takes the acting player's piece away, or brings it back with
 * higher stats, as `returning` selects. operator() is a step machine that returns true to yield
 * and continues at m_resume, while UfoStep, called from a draw hook, swings the craft and moves
 * the beam's rings. The two sides share swingSpeed, beam, rings and ufoAnime, and the hook finds
 * the running scene through the static Current. Both variants share the flights in and out; only
 * the abduction first loads the map and darkens the screen.
 */
#include "event/ufo/CoUfo.h"

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/checks/BoardHooks.h"
#include "game/mode/FieldResources.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncWait.h"
#include "random/CRandom.h"

#include <algorithm>

namespace Event {

namespace CoUfoLocal {

// The steps do not run straight through. After kBeam an abduction takes kRise, kRisen and
// kAbductedWait, a return takes kBack to kReturnedWait, and both meet again at kLeave.
enum Step : int {
    kSync = 0,
    kHook,
    kMapRead,
    kSpritesMade,
    kDarkWait,
    kBlackFlash,
    kDarkened,
    kFlyIn,
    kFlyInWait,
    kBeam,
    kRise,
    kRisen,
    kAbductedWait,
    kBack,
    kBackPose,
    kDescend,
    kDescended,
    kReturnedWait,
    kLeave,
    kFlyOut,
    kMessage,
    kFadedOut,
    kEnd,
};

constexpr int kPieceObjects = 8;
constexpr int kFirstPieceObject = 10;
constexpr int kCompanionObject = 5;
constexpr unsigned kCompanionBit = 0x2;
constexpr int kDarkWaitFrames = 120;
constexpr int kDarkFrames = 32;
constexpr int kSceneSE = 132;
constexpr int kFlightSE = 137;
constexpr int kBeamSE = 138;
constexpr int kSEFade = 5;
constexpr int kUfoX = -6, kUfoY = -88;
constexpr int kFlightSequence = 10;
constexpr int kHoverSequence = 0;
constexpr std::uint32_t kLoop = 0x10;
// The flight in steps left while X is at least -5, so it covers 234 to -6 in 240 steps. It stops
// exactly at kUfoX, where the hovering sprite is then made, so the change of sprite causes no
// jump.
constexpr int kEntryX = 234;
constexpr int kEntryEndX = -5;
constexpr int kExitEndX = -233;
constexpr int kAfterEntryFrames = 40;
constexpr int kBeamFrames = 210;
constexpr int kAfterPieceFrames = 30;
constexpr int kBeamFadeFrames = 90;
constexpr int kAbductedTurns = 4;
constexpr int kReturnPose = 1;
constexpr int kDropHeight = 64;
// A 64th is exact in binary floating point, so repeated steps reach 0 and 1 without rounding
// drift.
constexpr float kPieceStep = 1.0f / 64.0f;
constexpr int kRingX = -4, kRingY = -76, kRingSinkY = -16;
// Both ring values are whole 4096ths: 1365/4096 for the starting scale and 80/4096 for the growth
// per frame.
constexpr float kRingScale = 0.333251953125f;
constexpr float kRingGrowth = 0.01953125f;
// Only the sinking flags contain the kLoop bit 0x10. The start and end sequences must play once,
// since StepRings waits for them to report kSequenceDone.
constexpr std::uint32_t kRingStartFlags = 0x501, kRingSinkFlags = 0x111, kRingEndFlags = 0x101;
constexpr int kRingStart = 1, kRingSink = 2, kRingEnd = 3;
constexpr int kRingPeriod = 10;
// A sprite made to play once and hold reports this state at its last frame.
constexpr int kSequenceDone = 3;
constexpr int kFadeOutFrames = 32;
constexpr TextID kTakenAway = 4542;
constexpr TextID kBackStronger = 4543;
constexpr unsigned kAbductionFlags = 1;
constexpr unsigned kReturnFlags = 0;

// Gives null for a missing object as well as for one of another type, so callers need a single
// check.
QXFramework::S2DObject* Sprite(const std::shared_ptr<QXFramework::Object>& object) {
    return dynamic_cast<QXFramework::S2DObject*>(object.get());
}

// The pieces belong to Main, while the UFO and the rings are objects of the scene's own behaviour;
// the two must not be looked up in the same place.
std::shared_ptr<QXFramework::Object> MainObject(Game::GameBehaviour& behaviour, int id) {
    QXFramework::Main* main = behaviour.GetMain();
    return main ? main->GetObject(id) : nullptr;
}

// The acting player's piece in Main (ids 0-3), which scales as a 2D object and moves as a position.
struct Piece {
    // Keeps the object alive while the two raw pointers below, which are views of the same object,
    // are in use.
    std::shared_ptr<QXFramework::Object> object;
    QXFramework::Object2DBase* look = nullptr;
    QXFramework::Position* place = nullptr;
    explicit operator bool() const { return look != nullptr && place != nullptr; }
};

Piece PieceOf(Game::GameBehaviour& behaviour, int player) {
    Piece piece;
    piece.object = MainObject(behaviour, player);
    piece.look = dynamic_cast<QXFramework::Object2DBase*>(piece.object.get());
    piece.place = dynamic_cast<QXFramework::Position*>(piece.object.get());
    return piece;
}

void Raise(int& stat, int gain) {
    stat = std::min(stat + gain, CoUfo::kStatCap);
}

} // namespace CoUfoLocal

// Static, so the value outlives a scene; UfoStep sets it back to 0 once swingSpeed is 0.
int CoUfo::SwingAngle = 0;
// Also outlives a scene and is not reset at its start, so the first ring may come up to 10 frames
// after the beam.
int CoUfo::RingCounter = 0;
CoUfo* CoUfo::Current = nullptr;

CoUfo::CoUfo(Game::GameBehaviour& behaviour, int returning) : behaviour(behaviour), returning(returning) {
    // Paired with the pop in the destructor, so the flag is held for the object's whole life, even
    // if the scene is dropped before its last step.
    Game::PushFlag20(true);
}

CoUfo::~CoUfo() {
    // Clears the pointer only if it still names this scene; another one may have replaced it.
    if (Current == this) Current = nullptr;
    Game::PopFlag20();
}

bool CoUfo::Wait() {
    // The test comes before the decrement: a count of 2 yields twice, then returns false and
    // leaves -1.
    return frames_-- > 0;
}

void CoUfo::MakeUfo(int sequence) {
    // Always places the craft at the hovering spot; a caller that wants another start sets X
    // afterwards.
    behaviour.CreateSpriteObjectAt(kUfoObject, ufoAnime, sequence, CoUfoLocal::kUfoX, CoUfoLocal::kUfoY,
                                   CoUfoLocal::kLoop);
}

// Each step stores the next one before a call that may yield, so the call is not issued again on
// resume. `continue` enters the next step within the same frame.
bool CoUfo::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoUfoLocal;
    for (;;) {
        switch (m_resume) {
        case kSync:
            player = GameWork::World().currentPlayer;
            std::tie(playerParam, param) = Game::GetFighterParams(player);
            m_resume = kHook;
            if (net::SyncWait(net::AsOnline(self))) return true;
            continue;
        case kHook: {
            // The hook below captures nothing and reaches the scene only through this pointer.
            Current = this;
            behaviour.SetDrawHooks(
                [](QXFramework::Behaviour::Ptr) {
                    if (Current) Current->UfoStep();
                },
                nullptr, nullptr);
            // A return needs neither the map load nor the darkening and goes straight to loading
            // the UFO.
            if (returning != kAbduction) {
                m_resume = kDarkened;
                continue;
            }
            const auto& road = Game::GetFieldResources().roadSprites;
            behaviour.AddSpriteAnimes(QXFramework::Behaviour::SpriteAnimeList(road.begin(), road.end()));
            behaviour.ReadMap(Game::LoadedMapId, &request);
            m_resume = kMapRead;
            continue;
        }
        case kMapRead:
            if (behaviour.ReadMapWait(request)) return true;
            // The request made in kHook has already used the id, so it is cleared only after that
            // read has finished.
            Game::LoadedMapId = -1;
            if (param) {
                behaviour.ReadMap(param->map);
                behaviour.SetMapPosition(int(param->cx), int(param->cy));
            }
            m_resume = kSpritesMade;
            if (Game::InitSprite(behaviour)) return true;
            continue;
        case kSpritesMade:
            // Each player owns eight consecutive ids from 10 on: player 2 has 26 to 33. Ids
            // without an object are skipped.
            for (int k = 0; k < kPieceObjects; ++k)
                if (auto object = MainObject(behaviour, kFirstPieceObject + kPieceObjects * player + k))
                    object->SetVisible(0);
            if (playerParam && (playerParam->flg & kCompanionBit) != 0)
                if (auto object = MainObject(behaviour, kCompanionObject)) object->SetVisible(0);
            StartWait(kDarkWaitFrames);
            m_resume = kDarkWait;
            continue;
        case kDarkWait:
            if (Wait()) return true;
            m_resume = kBlackFlash;
            if (behaviour.Flash(0, 0, 0, 0, kDarkFrames, 0)) return true;
            continue;
        case kBlackFlash:
            QXFramework::StopSE(kSceneSE, kSEFade);
            m_resume = kDarkened;
            continue;
        case kDarkened: {
            // The count before loading is the index the new sheet will get: with 12 sheets present
            // it is 12. Read after the load, it would point past the sheet.
            ufoAnime = int(behaviour.SpriteAnimeCount());
            QXFramework::Behaviour::PathList paths;
            paths.push_back(QXFramework::Behaviour::ResourcePath("/Field/UFO/", "UFO_00.spranm", false, false));
            behaviour.LoadSpriteAnimes(paths);
            swingSpeed = -kSwingSpeed;
            MakeUfo(kFlightSequence);
            QXFramework::PlaySE(kFlightSE);
            if (auto* ufo = Sprite(behaviour.GetObject(kUfoObject))) ufo->SetX(kEntryX);
            m_resume = kFlyIn;
            continue;
        }
        case kFlyIn: {
            // A UFO whose sheet is missing is not there to fly: the flight has ended.
            auto* ufo = Sprite(behaviour.GetObject(kUfoObject));
            if (ufo && ufo->GetX() >= kEntryEndX) {
                ufo->MoveX(-1);
                return true;
            }
            StartWait(kAfterEntryFrames);
            m_resume = kFlyInWait;
            continue;
        }
        case kFlyInWait:
            if (Wait()) return true;
            MakeUfo(kHoverSequence);
            rings.fill(0);
            // 1 lets new rings start, -1 only lets the existing ones finish, and 0 stops StepRings
            // altogether. It must follow the loading of the sheet, because the rings are made from
            // ufoAnime.
            beam = 1;
            QXFramework::PlaySE(kBeamSE);
            StartWait(kBeamFrames);
            m_resume = kBeam;
            continue;
        case kBeam:
            if (Wait()) return true;
            QXFramework::PlaySE(kBeamSE);
            m_resume = returning == kAbduction ? kRise : kBack;
            continue;
        case kRise: {
            // The piece narrows into the beam a 64th a frame, then the last 64th goes as it vanishes.
            const Piece piece = PieceOf(behaviour, player);
            // From full width this takes 63 steps down to 1/64, and the block below removes the
            // rest. A missing piece goes straight to the wait.
            if (piece && piece.look->GetScaleX() > kPieceStep) {
                piece.look->AddScaleX(-kPieceStep);
                piece.place->MoveY(-1);
                return true;
            }
            if (piece) {
                piece.look->AddScaleX(-kPieceStep);
                piece.object->SetVisible(0);
            }
            StartWait(kAfterPieceFrames);
            m_resume = kRisen;
            continue;
        }
        case kRisen:
            if (Wait()) return true;
            // Written only once the piece has vanished.
            if (playerParam) playerParam->ufo = kAbductedTurns;
            beam = -1;
            // Gives rings already falling time to run out; any left when kLeave sets beam to 0
            // would stand still.
            StartWait(kBeamFadeFrames);
            m_resume = kAbductedWait;
            continue;
        case kAbductedWait:
        case kReturnedWait:
            if (Wait()) return true;
            m_resume = kLeave;
            continue;
        case kBack:
            // Draws once from CRandom, outside the null checks, so the number of draws does not
            // depend on the records. The result, 2 or 3, goes to all five stats and is kept for
            // the closing message.
            gain = 2 + int(CRandom::Rand() % 2);
            if (playerParam) Raise(playerParam->b_phy, gain);
            if (param) {
                Raise(param->b_atk, gain);
                Raise(param->b_def, gain);
                Raise(param->b_spd, gain);
                Raise(param->b_mgc, gain);
            }
            Game::PlayerObject(behaviour, player, kReturnPose, 0);
            m_resume = kBackPose;
            // Yields unconditionally, so the piece is looked up only on the next resume, after
            // PlayerObject has been called for the return pose.
            return true;
        case kBackPose: {
            const Piece piece = PieceOf(behaviour, player);
            if (piece) {
                // Lifts the piece and gives it zero width before the descent widens it; its height
                // scale is kept.
                piece.place->MoveY(-kDropHeight);
                piece.look->SetScale(0.0f, piece.look->GetScaleY());
            }
            m_resume = kDescend;
            continue;
        }
        case kDescend: {
            const Piece piece = PieceOf(behaviour, player);
            // From 0 the loop stops at 63/64, and the step after it brings the width to exactly 1.
            if (piece && piece.look->GetScaleX() + kPieceStep < 1.0f) {
                piece.look->AddScaleX(kPieceStep);
                piece.place->MoveY(1);
                return true;
            }
            if (piece) piece.look->AddScaleX(kPieceStep);
            StartWait(kAfterPieceFrames);
            m_resume = kDescended;
            continue;
        }
        case kDescended:
            if (Wait()) return true;
            beam = -1;
            StartWait(kBeamFadeFrames);
            m_resume = kReturnedWait;
            continue;
        case kLeave:
            beam = 0;
            QXFramework::PlaySE(kFlightSE);
            swingSpeed = -kSwingSpeed;
            MakeUfo(kFlightSequence);
            m_resume = kFlyOut;
            continue;
        case kFlyOut: {
            auto ufo = behaviour.GetObject(kUfoObject);
            auto* sprite = Sprite(ufo);
            // MakeUfo has put the craft back at -6, so it leaves in 228 steps and ends at -234.
            if (sprite && sprite->GetX() >= kExitEndX) {
                sprite->MoveX(-1);
                return true;
            }
            if (ufo) ufo->SetVisible(0);
            // Makes the next UfoStep level the angle, so a later scene does not inherit a tilt.
            swingSpeed = 0;
            // The craft is hidden before its sheet goes. The index is then set to -1 because it no
            // longer names a sheet.
            if (ufoAnime >= 0) behaviour.EraseSpriteAnime(std::size_t(ufoAnime));
            ufoAnime = -1;
            m_resume = kMessage;
            continue;
        }
        case kMessage: {
            const std::string name = param ? param->name : std::string();
            if (returning == kAbduction) {
                m_resume = kFadedOut;
                if (behaviour.MessageWait(kTakenAway, kAbductionFlags, {QXFramework::String_Arg(name)})) return true;
                continue;
            }
            m_resume = kEnd;
            if (behaviour.MessageWait(kBackStronger, kReturnFlags,
                                      {QXFramework::String_Arg(name), QXFramework::String_Arg::FromNumber(gain)}))
                return true;
            continue;
        }
        case kFadedOut:
            m_resume = kEnd;
            if (behaviour.FadeOut(kFadeOutFrames)) return true;
            continue;
        case kEnd:
            // Cleared before the hooks change, so a hook call from here on does nothing.
            Current = nullptr;
            // An abduction ends on a faded-out screen and leaves no hooks behind; a return hands
            // drawing back to the board.
            if (returning == kAbduction) {
                behaviour.SetDrawHooks(nullptr, nullptr, nullptr);
            } else {
                Game::RestoreBoardDrawHooks(behaviour);
            }
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

void CoUfo::UfoStep() {
    // The sign of swingSpeed is the direction. At a limit the angle rests for one frame while the
    // sign flips, then swings the other way.
    if (swingSpeed > 0) {
        if (SwingAngle < kSwingLimit) {
            SwingAngle += swingSpeed;
        } else {
            swingSpeed = -kSwingSpeed;
        }
    } else if (swingSpeed < 0) {
        if (SwingAngle <= -kSwingLimit) {
            swingSpeed = kSwingSpeed;
        } else {
            SwingAngle += swingSpeed;
        }
    } else {
        SwingAngle = 0;
    }
    // The angle is counted in 4096ths: 1024 becomes 0.25.
    if (auto* ufo = CoUfoLocal::Sprite(behaviour.GetObject(kUfoObject))) ufo->SetRotation(float(SwingAngle) / 4096.0f);
    if (beam != 0) StepRings();
    // This scene's hook stands in for the board's, so it passes the frame on to the field update
    // itself. The main loop is the preferred owner, with this behaviour as the fallback.
    QXFramework::Main* main = behaviour.GetMain();
    std::shared_ptr<QXFramework::Behaviour> owner = main ? Game::FindMainLoop(*main) : nullptr;
    if (!owner) owner = behaviour.shared_from_this();
    if (auto hook = Game::Makers::fieldFrameUpdate()) hook(owner);
}

// Treats a fixed range of ids as a pool, where a missing or invisible object is a free slot. A
// ring plays its start, sinks in a loop, and plays its end at the bottom; rings[k] records which
// of these is running.
void CoUfo::StepRings() {
    using namespace CoUfoLocal;
    bool started = false;
    for (int k = 0; k < kRings; ++k) {
        const int id = kFirstRing + k;
        auto object = behaviour.GetObject(id);
        if (!object || object->GetVisible() == 0) {
            // At most one ring starts per frame, and only at counter 0; without `started`, all
            // free slots would fill at once.
            if (RingCounter != 0 || started || beam == -1) continue;
            object = behaviour.CreateSpriteObjectAt(id, ufoAnime, kRingStart, kRingX, kRingY, kRingStartFlags);
            started = true;
            if (auto* ring = Sprite(object)) ring->SetScale(kRingScale, kRingScale);
            rings[std::size_t(k)] = kRingStart;
            if (!object) continue;
        }
        auto* ring = Sprite(object);
        if (!ring) continue;
        const float scale = ring->GetScaleX();
        // The exact comparison works because Y starts at -76 and moves by 1, reaching -16 after 60
        // steps. The new sprite takes over the ring's scale, about 1.505 by then, and moves on
        // below, so this does not fire twice.
        if (ring->GetY() == kRingSinkY) {
            object = behaviour.CreateSpriteObjectAt(id, ufoAnime, kRingEnd, kRingX, ring->GetY(), kRingEndFlags);
            ring = Sprite(object);
            if (!ring) continue;
            ring->SetScale(scale, scale);
            rings[std::size_t(k)] = kRingEnd;
        }
        if (object->GetVisible() == kSequenceDone) {
            // A finished start goes over to the sinking loop at the same height and scale; a
            // finished end hides the ring, which frees its slot.
            if (rings[std::size_t(k)] == kRingStart) {
                object = behaviour.CreateSpriteObjectAt(id, ufoAnime, kRingSink, kRingX, ring->GetY(), kRingSinkFlags);
                ring = Sprite(object);
                if (!ring) continue;
                ring->SetScale(scale, scale);
                rings[std::size_t(k)] = kRingSink;
            } else {
                object->SetVisible(0);
            }
        }
        ring->MoveY(1);
        ring->SetScale(ring->GetScaleX() + kRingGrowth, ring->GetScaleY() + kRingGrowth);
    }
    // The counter runs from 0 to 10, so a new ring can start every 11th frame.
    if (++RingCounter > kRingPeriod) RingCounter = 0;
}

// kAbduction takes the piece away; any other value of `returning` brings it back.
bool Ufo(Game::GameBehaviour& behaviour, int returning) {
    return behaviour.StartCo(Game::GameBehaviour::MakeCo<CoUfo>(behaviour, returning));
}

} // namespace Event

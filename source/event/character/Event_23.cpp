/*
 * Stages a travel prize: a host swings in on an arc, settles, announces the trip and sends the
 * player to another square. Steps drives the scene one pass at a time and stores the next step
 * before each wait, while Announce plans the trip, moves the player and picks the branch. A paid
 * trip goes through the fare step, and a free one skips it. hostY carries the host's height
 * between the entry steps and every remake of his sprite. Confetti runs beside this from
 * IdleEffects, in slots that are reused once a piece has left the stage.
 */
#include "event/character/Event_23.h"

#include "event/character/CharacterRules.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/display/S2DObject.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/GameFlags.h"
#include "random/CRandom.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace Event {

namespace Event_23Local {

// kRise and kRiseMove alternate until the host stands. kEnded has no case of its own and falls to
// the default, which ends the scene.
enum Step : int {
    kFanfare = 0,
    kEntryArc,
    kEntryPause,
    kRise,
    kRiseMove,
    kRisePause,
    kAnnounce,
    kPay,
    kFarewell,
    kEnded,
};

constexpr std::uint32_t kHostFlags = 0x117;
constexpr int kHostX = 0;
constexpr int kHostStandY = 31;
// The entry arc: y = 144 - sin(angle) * 4096 / 36 for angle 0, 5 .. 140 degrees.
constexpr int kArcBaseY = 144;
constexpr double kArcHeight = 4096.0 / 36.0;
constexpr int kArcStep = 5;
constexpr int kArcLastAngle = 140;
constexpr int kEntryPauseFrames = 6;
constexpr int kRiseStep = 5;
constexpr int kRisePauseFrames = 2;

constexpr int kFanfareSE = 153;
constexpr int kVoiceKey1 = 177, kVoiceKey2 = 181, kVoiceGroup = 26;

constexpr int kPlateChars = 10;
constexpr TextID kPlate = 1876;
constexpr TextID kFanfareLine = 1871;
constexpr TextID kPaidTrip = 1872;
constexpr TextID kFarewellLine = 1873;
constexpr TextID kFreeTrip = 1874;
constexpr TextID kFareTaken = 1877;
constexpr int kSpeechFlags = 33; // a new page, ending with a key wait
constexpr int kPageFlags = 1;
constexpr int kSpeech = 3;
constexpr int kNarration = 1;

// The event's own layer replaces the front layer once the host stands.
constexpr int kOwnLayer = 2;
constexpr int kOwnLayerY = -40;
constexpr std::uint32_t kOwnLayerFlags = 30;

// Confetti: started with chance 1 in 50 a pass, falling from y -102 until it leaves the stage.
constexpr int kConfettiChance = 50;
constexpr int kConfettiTop = -102;
constexpr int kConfettiSideLimit = 480;
constexpr int kConfettiFloor = 56;
constexpr int kConfettiCentre = 60;
constexpr std::uint32_t kConfettiFlagsBack = 22, kConfettiFlagsFront = 23;

} // namespace Event_23Local

std::shared_ptr<EventBehaviour> Event_23::Create(int eventNo, int bgNo, int) {
    return QXFramework::Behaviour::Create<Event_23>(eventNo, bgNo);
}

Event_23::Event_23(int eventNo, int bgNo) : CharacterEvent(eventNo, bgNo, "N_O_11.spranm", "N_N_01.mpd") {
    // The host stays idle (and no confetti falls) until the fanfare's line.
    waitMode = 0;
    hostY = Event_23Local::kHostStandY;
}

// Makes the sprite again at the present hostY, so a change of pose keeps the height the entry
// reached.
void Event_23::SetPose(int newPose) {
    pose = newPose;
    CreateSpriteObjectAt(kCharacterSprite, 0, newPose, Event_23Local::kHostX, hostY,
                         Event_23Local::kHostFlags);
}

// Moves the existing sprite without making it again. With no sprite only hostY counts, and the
// next SetPose uses it.
void Event_23::PlaceHost() {
    if (auto host = std::dynamic_pointer_cast<QXFramework::S2DObject>(GetObject(kCharacterSprite)))
        host->SetPosition(Event_23Local::kHostX, hostY);
}

bool Event_23::Steps(const QXFramework::Behaviour::Ptr&) {
    for (;;) {
        switch (step) {
        case Event_23Local::kFanfare:
            // An enemy fighter has no record of a trip: the scene ends after its opening.
            if (playerParam == nullptr) return false;
            DuckMusic();
            QXFramework::PlaySE(Event_23Local::kFanfareSE);
            // The first arc step follows in this same pass, so the host is moved to y 144 before
            // the pass ends.
            SetPose(kTalkingPose);
            angle = 0;
            step = Event_23Local::kEntryArc;
            continue;
        case Event_23Local::kEntryArc:
            if (angle <= Event_23Local::kArcLastAngle) {
                const double radians = angle * std::numbers::pi / 180.0;
                // y grows downwards. The arc starts at 144, peaks at 30 for 90 degrees (144 -
                // 113.8, cut to an integer) and has dropped to 70 by 140 degrees, the last of its
                // 29 passes.
                hostY = static_cast<int>(Event_23Local::kArcBaseY -
                                         std::sin(radians) * Event_23Local::kArcHeight);
                PlaceHost();
                angle += Event_23Local::kArcStep;
                return true;
            }
            StartFrameWait(Event_23Local::kEntryPauseFrames);
            step = Event_23Local::kEntryPause;
            continue;
        case Event_23Local::kEntryPause:
            if (FrameWait()) return true;
            step = Event_23Local::kRise;
            continue;
        case Event_23Local::kRise:
            // Lifts the host 5 a pass until he is no longer below the standing height. From 70 he
            // goes 65, 60 and so on to 35 and then 30, where the test fails, so he need not stop
            // exactly on 31.
            if (hostY > Event_23Local::kHostStandY) {
                step = Event_23Local::kRiseMove;
                return true;
            }
            StartFrameWait(Event_23Local::kRisePauseFrames);
            step = Event_23Local::kRisePause;
            continue;
        case Event_23Local::kRiseMove:
            hostY -= Event_23Local::kRiseStep;
            PlaceHost();
            step = Event_23Local::kRise;
            continue;
        case Event_23Local::kRisePause:
            if (FrameWait()) return true;
            OpenNameWindow(Event_23Local::kPlateChars, Event_23Local::kPlate);
            QXFramework::PlayVoiceByKey(Event_23Local::kVoiceKey1, Event_23Local::kVoiceKey2,
                                        Event_23Local::kVoiceGroup);
            SetPose(kSilentPose);
            CreateBGObjectAt(kFrontBG, Event_23Local::kOwnLayer, 0, Event_23Local::kOwnLayerY,
                             Event_23Local::kOwnLayerFlags);
            ScaleEventBG();
            step = Event_23Local::kAnnounce;
            if (MsgWait(Event_23Local::kFanfareLine, Event_23Local::kSpeechFlags, Event_23Local::kSpeech))
                return true;
            continue;
        case Event_23Local::kAnnounce:
            // Announce sets the next step itself, since a free and a paid trip continue
            // differently; false means only that there is nothing to wait for.
            if (Announce()) return true;
            continue;
        case Event_23Local::kPay:
            // The fare is taken after the announcement has been shown, from the sum Announce
            // stored.
            PayCharacter(fare);
            SetTextArgs({QXFramework::String_Arg::FromNumber(fare)});
            step = Event_23Local::kFarewell;
            if (MsgWait(Event_23Local::kFareTaken, Event_23Local::kPageFlags, Event_23Local::kNarration))
                return true;
            continue;
        case Event_23Local::kFarewell:
            SetPose(kSilentPose);
            step = Event_23Local::kEnded;
            if (MsgWait(Event_23Local::kFarewellLine, Event_23Local::kPageFlags, Event_23Local::kSpeech))
                return true;
            continue;
        default:
            return false;
        }
    }
}

// Needs the player record that kFanfare has checked. The move is written before the message
// appears, so the player's place has already changed while the host speaks.
bool Event_23::Announce() {
    GameWork::PlayerParam& player = *playerParam;
    const TravelTrip trip = PlanTravelTrip(Game::LoadedMapId, GameWork::World().turn.story, player.ct,
                                           param->money, [] { return CRandom::Rand(); });
    people = trip.people;
    if (trip.freeTrip) {
        // Home for free: the square changes, the board map does not.
        param->cx = player.rev_x;
        param->cy = player.rev_y;
        SetTextArgs({QXFramework::String_Arg::FromNumber(people)});
        // Goes past kPay, so nothing is charged; fare is not set on this path.
        step = Event_23Local::kFarewell;
        return MsgWait(Event_23Local::kFreeTrip, Event_23Local::kSpeechFlags, Event_23Local::kSpeech);
    }
    destination = static_cast<std::int16_t>(trip.destination);
    fare = trip.fare;
    // The index is not checked here: the plan must name an entry of the table.
    const TravelDestination& place = TravelDestinationTable[static_cast<std::size_t>(destination)];
    // Town and square change together with the map, which is set to 0 for a paid trip; leaving one
    // out would mix the old place with the new.
    player.ct = destination;
    param->map = 0;
    param->cx = place.x;
    param->cy = place.y;
    const std::array<QXFramework::String_Arg, 3> args{QXFramework::String_Arg::FromNumber(people),
                                                      QXFramework::String_Arg(place.name, std::string()),
                                                      QXFramework::String_Arg::FromNumber(fare)};
    // The sentence needs its arguments in an order that depends on the language. An order of 1, 0,
    // 2 would give place, people, fare; each index must be 0 to 2.
    TextArgs ordered;
    for (const int k : TravelArgumentOrder(CurrentLanguage))
        ordered.push_back(args[static_cast<std::size_t>(k)]);
    SetTextArgs(ordered);
    step = Event_23Local::kPay;
    return MsgWait(Event_23Local::kPaidTrip, Event_23Local::kSpeechFlags, Event_23Local::kSpeech);
}

void Event_23::IdleEffects() {
    if (waitMode == 0) return;
    for (int n = 0; n < kConfettiCount; ++n) {
        if (confetti[static_cast<std::size_t>(n)].active == 0) {
            // Each free slot has its own 1 in 50 chance, so several pieces can start in one pass.
            // A new piece first moves on the next pass.
            if (std::rand() % Event_23Local::kConfettiChance == 0) StartConfetti(n);
        } else {
            MoveConfetti(n);
        }
    }
}

void Event_23::StartConfetti(int n) {
    Confetti& c = confetti[static_cast<std::size_t>(n)];
    // Spreads 320 draws over the stage width in steps of 4/3: 0 gives -213 and 319 gives 212.
    c.x = (std::rand() % 320 * 4 - 640) / 3;
    c.y = Event_23Local::kConfettiTop;
    // Pieces starting beyond 60 to either side drift outwards, and those between take a side at
    // random.
    if (c.x < -Event_23Local::kConfettiCentre)
        c.xStep = -1;
    else if (c.x > Event_23Local::kConfettiCentre)
        c.xStep = 1;
    else
        c.xStep = std::rand() % 2 == 0 ? -1 : 1;
    // A sideways move of 1 comes every 2 to 4 passes, while the fall of 1 or 2 comes on each pass.
    // A slow piece needs 159 passes from -102 to get below 56 and drifts at most 79 in that time.
    c.xPeriod = std::rand() % 3 + 2;
    c.yStep = std::rand() % 2 + 1;
    c.yPeriod = 1;
    c.xCounter = 0;
    c.yCounter = 0;
    // An even multiple of pi from -8 to 8; the middle draw gives 0, and that piece does not turn.
    c.rotationSpeed = static_cast<float>((std::rand() % 9 * 2 - 8) * std::numbers::pi);
    c.rotation = 0.0f;
    const std::uint32_t flags =
        std::rand() % 2 == 0 ? Event_23Local::kConfettiFlagsBack : Event_23Local::kConfettiFlagsFront;
    const int sequence = std::rand() % 3 + 1;
    CreateSpriteObjectAt(kFirstConfetti + n, 0, sequence, c.x, Event_23Local::kConfettiTop, flags);
    c.active = 1;
}

void Event_23::MoveConfetti(int n) {
    Confetti& c = confetti[static_cast<std::size_t>(n)];
    if (++c.xCounter >= c.xPeriod) {
        c.xCounter = 0;
        c.x += c.xStep;
    }
    if (++c.yCounter >= c.yPeriod) {
        c.yCounter = 0;
        c.y += c.yStep;
    }
    // Position and rotation advance even when the sprite is missing, so the slot still comes free
    // in the end.
    c.rotation += c.rotationSpeed;
    const auto piece = std::dynamic_pointer_cast<QXFramework::S2DObject>(GetObject(kFirstConfetti + n));
    if (piece) {
        piece->SetPosition(c.x, c.y);
        piece->SetRotation(c.rotation);
    }
    if (c.x < -Event_23Local::kConfettiSideLimit || c.x > Event_23Local::kConfettiSideLimit ||
        c.y > Event_23Local::kConfettiFloor) {
        // Frees the slot for StartConfetti, which makes a new sprite under the same id; until then
        // the old one is hidden.
        c.active = 0;
        if (piece) piece->SetVisible(0);
    }
}

int Event_23::ActiveConfetti() const {
    int count = 0;
    for (const Confetti& c : confetti)
        count += c.active != 0 ? 1 : 0;
    return count;
}

} // namespace Event

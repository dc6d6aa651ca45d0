/*
 * Shows a tornado with debris sucked into it, while the words and the result text come through the
 * shared announced event. BeforeWords changes the villages, and AfterWords names the continent and
 * ends the wind. HookEffects runs the debris separately: each piece is launched by chance, flies
 * inward while shrinking, and is hidden when its time is up. The wind sound spans the whole scene,
 * started in CreateSprites and stopped in AfterWords, so the two must stay paired.
 */
#include "event/world/Event_61.h"

#include "event/base/EventWork.h"
#include "event/world/WorldEventRules.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/object/Object.h"
#include "framework/script/SoundPlayer.h"

#include <cstdlib>

namespace Event {

namespace Event_61Local {

constexpr int kTwister = WorldEvent::kFirstSprite, kFirstDebris = WorldEvent::kFirstSprite + 1;
constexpr std::uint32_t kTwisterFlags = 284, kDebrisFlags = 27;
constexpr int kSpriteY = 40;
constexpr int kWindSE = 128, kWindFade = 30;
constexpr int kCrashSE = 70;
// A cry, then: a tornado, everyone run.
constexpr AnnouncedWorldEvent::Words kWords{617, 53, 2249, 35, 2250, 3};
constexpr TextID kBlownAway = 2251;
constexpr TextID kContinentNames = 817;
constexpr int kResultFlags = 0; // open, show, close: the text waits for the key itself
constexpr int kLaunchChance = 512;
// Spin and shrink are kept as whole numbers in units of 1/4096 and divided by this when applied.
constexpr float kFixed = 4096.0f;
constexpr float kStartScale = 3.0f;

} // namespace Event_61Local

std::shared_ptr<EventBehaviour> Event_61::Create(int eventNo, int, int) {
    return QXFramework::Behaviour::Create<Event_61>(eventNo);
}

Event_61::Event_61(int eventNo) : AnnouncedWorldEvent(eventNo, Event_61Local::kWords) {}

void Event_61::CreateSprites() {
    CreateSpriteObjectAt(Event_61Local::kTwister, 0, 0, 0, Event_61Local::kSpriteY,
                         Event_61Local::kTwisterFlags);
    // The wind howls from the fade-in to the end of the scene.
    QXFramework::PlaySE(Event_61Local::kWindSE);
}

void Event_61::BeforeWords() {
    // The wipe comes before any word of it.
    TornadoWipe(GameWork::World().villages, Work.continentSel);
}

bool Event_61::AfterWords(const QXFramework::Behaviour::Ptr&) {
    // The phase moves on before the message opens, so the text is shown once and the next call
    // goes straight to stopping the wind. If no message opens, the wind stops on this same call.
    if (phase == 0) {
        phase = 1;
        // The Japanese text names the continent twice, the others once.
        const TextID name = Event_61Local::kContinentNames + StruckContinent(Work.continentSel);
        texts[0] = texts[1] = GetText(name);
        if (MessageWait(
                Event_61Local::kBlownAway, Event_61Local::kResultFlags,
                {QXFramework::String_Arg(name, std::string()), QXFramework::String_Arg(name, std::string())}))
            return true;
    }
    QXFramework::StopSE(Event_61Local::kWindSE, Event_61Local::kWindFade);
    return false;
}

// Sets a new path for piece i and makes its sprite. A duration of 30 to 44 steps is drawn first
// because the shrink depends on it.
void Event_61::Launch(int i) {
    Debris& d = debris[static_cast<std::size_t>(i)];
    d.frame = 0;
    d.duration = static_cast<std::int16_t>(std::rand() % 15 + 30);
    if (std::rand() % 2 != 0) {
        // From the top or the bottom edge.
        d.startX = static_cast<std::int16_t>(std::rand() % 192 - 96);
        d.startY = static_cast<std::int16_t>(std::rand() % 2 != 0 ? 48 : -120);
    } else {
        // From the left or the right edge.
        d.startX = static_cast<std::int16_t>(std::rand() % 2 != 0 ? 96 : -96);
        d.startY = static_cast<std::int16_t>(std::rand() % 168 - 120);
    }
    // All pieces end near the middle, x from -8 to 7 and y from -16 to -1, whichever edge they
    // came from.
    d.endX = static_cast<std::int16_t>(std::rand() % 16 - 8);
    d.endY = static_cast<std::int16_t>(std::rand() % 16 - 16);
    d.spin = static_cast<std::int16_t>((std::rand() % 3) * 4096);
    // 12288 is the starting scale of 3 in 1/4096 units, spread over the flight. Duration 30 gives
    // 409 a step, 12270 in all, so the piece ends just above zero; rounding down keeps the scale
    // from going negative.
    d.shrink = static_cast<std::int16_t>(12288 / d.duration);
    // Sequence 0 is the twister itself, so debris uses 1 to 7.
    const int sequence = std::rand() % 7 + 1;
    auto piece = CreateSpriteObjectAt(Event_61Local::kFirstDebris + i, 0, sequence, d.startX, d.startY,
                                      Event_61Local::kDebrisFlags);
    if (piece) piece->SetScale(Event_61Local::kStartScale, Event_61Local::kStartScale);
    if (sequence == 1) QXFramework::PlaySE(Event_61Local::kCrashSE);
}

void Event_61::HookEffects() {
    for (int i = 0; i < kDebris; ++i) {
        Debris& d = debris[static_cast<std::size_t>(i)];
        auto piece =
            std::dynamic_pointer_cast<QXFramework::S2DObject>(GetObject(Event_61Local::kFirstDebris + i));
        if (piece && piece->GetVisible() != 0) {
            const int t = ++d.frame;
            // Step t equal to duration still draws the piece exactly at its end point; it is
            // hidden one pass later.
            if (t > d.duration) {
                piece->SetVisible(0);
                continue;
            }
            // With startX 96, endX 0 and duration 32, step 16 gives 96 - 16 * 96 / 32 = 48. The
            // duration cannot be zero here, as a piece becomes visible only through Launch.
            piece->SetPosition(d.startX - t * (d.startX - d.endX) / d.duration,
                               d.startY - t * (d.startY - d.endY) / d.duration);
            piece->AddScale(-d.shrink / Event_61Local::kFixed, -d.shrink / Event_61Local::kFixed);
            piece->AddRotation(d.spin / Event_61Local::kFixed);
        } else if (std::rand() % Event_61Local::kLaunchChance == 0) {
            Launch(i);
        }
    }
}

} // namespace Event

/*
 * Runs a continent event whose picture is one shaking sprite with rubble dropping through it.
 * HookEffects calls Fall for every piece; each call either moves a visible piece one step or draws
 * whether a hidden one starts again. The pieces array holds the paths and the sprite objects hold
 * what is seen, matched by index: piece k belongs to object kFirstSprite + k. Strike clears that
 * array as well as changing the villages.
 */
#include "event/world/Event_53.h"

#include "event/world/WorldEventRules.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/object/Object.h"

#include <cstdlib>

namespace Event {

namespace Event_53Local {

constexpr WorldEvent::TimedSound kSound{80, 22, 0};
constexpr std::int16_t kSoundStart = 80;
// Objects 40 to 44 belong to the rubble, so the shaking sprite must stay clear of them or Fall
// would move and hide it.
constexpr int kShaking = WorldEvent::kFirstSprite + 5; // 45
constexpr int kSpriteX = 0, kSpriteY = 40;
constexpr std::uint32_t kSpriteFlags = 27;
constexpr ContinentLevelEvent::Lines kLines{617, 53, 2231, 35, 2232, 3, 2233};
// Rubble: four small pieces that fall often, one large one that falls seldom and slowly.
constexpr int kSmallPieces = 4;
constexpr int kSmallChance = 64, kLargeChance = 512;
constexpr int kSmallDuration = 30, kLargeDuration = 60, kDurationSpread = 30;
constexpr int kSmallSequences = 4, kLargeSequence = 4;
constexpr int kFallSpread = 144, kFallTop = -96, kFallBottom = 24;
// Spin is 0 to 8 units less 16384, so -16384 to 16384, which divided by 4096 turns a piece by -4
// to 4 a step. Both ends fit in 16 bits.
constexpr int kSpinSteps = 9, kSpinUnit = 4096, kSpinOffset = -16384;

} // namespace Event_53Local

std::shared_ptr<EventBehaviour> Event_53::Create(int eventNo, int, int) {
    return QXFramework::Behaviour::Create<Event_53>(eventNo);
}

Event_53::Event_53(int eventNo) : ContinentLevelEvent(eventNo, Event_53Local::kSound, Event_53Local::kSoundStart, Event_53Local::kLines) {}

void Event_53::CreateSprites() {
    CreateSpriteObjectAt(Event_53Local::kShaking, 0, 5, Event_53Local::kSpriteX, Event_53Local::kSpriteY,
                         Event_53Local::kSpriteFlags);
}

void Event_53::HookEffects() {
    for (int k = 0; k < Event_53Local::kSmallPieces; ++k)
        Fall(k, Event_53Local::kSmallChance, Event_53Local::kSmallDuration, -1);
    // The large piece takes the slot after the small ones, index 4, the last that kPieces allows.
    Fall(Event_53Local::kSmallPieces, Event_53Local::kLargeChance, Event_53Local::kLargeDuration,
         Event_53Local::kLargeSequence);
}

void Event_53::Fall(int k, int chance, int baseDuration, int sequence) {
    FallingPiece& piece = pieces[static_cast<std::size_t>(k)];
    const int id = kFirstSprite + k;
    auto object = std::dynamic_pointer_cast<QXFramework::S2DObject>(GetObject(id));
    if (object && object->GetVisible() != 0) {
        ++piece.step;
        // Testing the duration here also protects the divisions below: a piece cleared by Strike
        // while still visible has duration 0 and is hidden instead of moved.
        if (piece.step > piece.duration || piece.duration <= 0) {
            object->SetVisible(0);
            return;
        }
        const int x = piece.startX - piece.step * (piece.startX - piece.endX) / piece.duration;
        // Worked out from the start point each time, so rounding does not build up. With duration
        // 30, step 15 gives -96 - 15 * (-120) / 30 = -36, half way down.
        const int y = piece.startY - piece.step * (piece.startY - piece.endY) / piece.duration;
        object->SetPosition(x, y);
        object->SetRotation(object->GetRotation() + static_cast<float>(piece.spin / Event_53Local::kSpinUnit));
        return;
    }
    if (std::rand() % chance != 0) return;
    piece.step = 0;
    // Small pieces take 30 to 59 steps, the large one 60 to 89.
    piece.duration = static_cast<std::int16_t>(std::rand() % Event_53Local::kDurationSpread + baseDuration);
    const int x = std::rand() % Event_53Local::kFallSpread - Event_53Local::kFallSpread / 2;
    piece.startX = piece.endX = static_cast<std::int16_t>(x);
    piece.startY = Event_53Local::kFallTop;
    piece.endY = Event_53Local::kFallBottom;
    const int spin = std::rand() % Event_53Local::kSpinSteps;
    piece.spin = static_cast<std::int16_t>(spin * Event_53Local::kSpinUnit + Event_53Local::kSpinOffset);
    const int shown = sequence >= 0 ? sequence : std::rand() % Event_53Local::kSmallSequences;
    CreateSpriteObjectAt(id, 0, shown, x, Event_53Local::kFallTop, Event_53Local::kSpriteFlags);
}

void Event_53::Strike(int continent) {
    pieces = {};
    ShakeContinent(GameWork::World().villages, continent, GameWork::GetPlayerCount());
}

} // namespace Event

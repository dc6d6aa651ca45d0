/*
 * Runs the fireworks through two frame callbacks that share one static state and four sprite
 * slots. The launcher puts a rocket with a random fuse into a free slot, and the mover lifts it
 * until the fuse is spent, then replaces it with a burst under the same sprite id. The slot thus
 * stays taken until the burst is gone, which limits the number on screen. The sprite's sequence
 * number tells a rocket from a burst.
 */
#include "battle/aftermath/Fireworks.h"

#include "battle/flow/BattleBehaviour.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "framework/display/S2DObject.h"

#include <cstdint>
#include <cstdlib>

namespace Battle {
namespace FireworksLocal {

// Sprite list entries 3 and 4 of the aftermath: "HANA_00A" and "HANA_00B".
constexpr int kRocketEntry = 3;
constexpr int kSecondBurstEntry = 4;
// A rocket plays sequence 2 of "HANA_00A", looping; a burst plays sequence 0 or 1 once and then
// leaves Main, which frees its slot.
constexpr int kRocketSequence = 2;
constexpr std::uint32_t kRocketAttributes = 272;
constexpr std::uint32_t kBurstAttributes = 256;
constexpr int kRocketStartX = 127;
constexpr int kRocketStartY = 120;
constexpr int kRise = 5;
constexpr int kBurstSound = 51;

void ToFront(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
             const std::shared_ptr<QXFramework::S2DObject>& object) {
    QXFramework::Main* main = behaviour->GetMain();
    if (main && object) main->SetObjectPriority(object, QXFramework::Main::kFrontPriority);
}

} // namespace FireworksLocal

FireworksState& Fireworks() {
    static FireworksState state;
    return state;
}

void StartFireworks(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    // Done before the battle check, so the state is fresh even when no callback can be added.
    Fireworks() = FireworksState{};
    auto* battle = dynamic_cast<BattleBehaviour*>(behaviour.get());
    if (!battle) return;
    battle->AddFrameCallback(&LaunchFireworks);
    battle->AddFrameCallback(&MoveFireworks);
}

void StopFireworks(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    if (!behaviour) return;
    if (auto* battle = dynamic_cast<BattleBehaviour*>(behaviour.get())) {
        // The callbacks go before the sprites, so that no new rocket fills a slot that is being
        // emptied.
        battle->RemoveFrameCallback(&LaunchFireworks);
        battle->RemoveFrameCallback(&MoveFireworks);
    }
    for (int k = 0; k < kRocketSlots; ++k)
        behaviour->RemoveObject(kFirstRocketSprite + k);
}

void LaunchFireworks(std::shared_ptr<QXFramework::Behaviour> behaviour) {
    FireworksState& state = Fireworks();
    // The old value is tested, so a fresh state with countdown 0 launches on the first call.
    if (state.launchCountdown-- != 0) return;
    // Gives 5 to 8, so the next launch comes 6 to 9 calls later. It is set before the slots are
    // searched: when all four are taken, the launch is dropped and a whole new interval runs.
    state.launchCountdown = 5 + (std::rand() & 3);
    if (!behaviour) return;
    // At most one rocket per launch, in the first slot whose object has left Main.
    for (int k = 0; k < kRocketSlots; ++k) {
        const int id = kFirstRocketSprite + k;
        if (behaviour->GetObject(id)) continue;
        // An even number from 10 to 40.
        state.fuses[std::size_t(k)] = 10 + 2 * (std::rand() & 15);
        const auto rocket =
            behaviour->CreateSpriteObject(id, FireworksLocal::kRocketEntry, FireworksLocal::kRocketSequence, FireworksLocal::kRocketAttributes);
        // An offset of 0 to 255 puts the start anywhere from x 127 to -128.
        const int offset = std::rand() & 0xFF;
        if (rocket) rocket->SetPosition(FireworksLocal::kRocketStartX - offset, FireworksLocal::kRocketStartY);
        FireworksLocal::ToFront(behaviour, rocket);
        return;
    }
}

void MoveFireworks(std::shared_ptr<QXFramework::Behaviour> behaviour) {
    if (!behaviour) return;
    FireworksState& state = Fireworks();
    for (int k = 0; k < kRocketSlots; ++k) {
        const int id = kFirstRocketSprite + k;
        const auto rocket = std::dynamic_pointer_cast<QXFramework::S2DObject>(behaviour->GetObject(id));
        // Only rockets rise; a burst stays where its rocket was.
        if (!rocket || rocket->GetSequence() != FireworksLocal::kRocketSequence) continue;
        rocket->SetPosition(rocket->GetX(), rocket->GetY() - FireworksLocal::kRise);
        int& fuse = state.fuses[std::size_t(k)];
        // The value before the decrement counts, so a fuse of 10 lasts 11 moves. At 5 per move the
        // rocket climbs 55 and bursts at y 65.
        const int left = fuse--;
        // The last frames of the flight are not shown.
        if (left < 3) rocket->SetColor(rocket->GetColor() & 0x00FFFFFFu);
        if (left != 0) continue;
        // The position is read before the object is removed, because the burst is placed there.
        const int x = rocket->GetX(), y = rocket->GetY();
        behaviour->RemoveObject(id);
        QXFramework::PlaySE(FireworksLocal::kBurstSound);
        const int entry = (std::rand() & 1) != 0 ? FireworksLocal::kSecondBurstEntry : FireworksLocal::kRocketEntry;
        // Sequence 0 or 1 differs from the rocket's 2, so the next pass skips the burst.
        const int sequence = std::rand() & 1;
        const auto burst = behaviour->CreateSpriteObject(id, entry, sequence, FireworksLocal::kBurstAttributes);
        if (burst) burst->SetPosition(x, y);
        FireworksLocal::ToFront(behaviour, burst);
    }
}

} // namespace Battle

/*
 * Drives the one flash object of Main, which holds an additive and a subtractive fade. Each effect
 * sets colours, targets and frame counters on it and then calls ShowFlashObject to have it drawn.
 * Since the object is shared, a new effect takes over from the running one, and ScreenFlashReturn
 * relies on the targets the previous effect left there. Without a Main or a flash object the flash
 * calls do nothing.
 */
#include "battle/state/ScreenFlash.h"

#include "battle/present/BattleLight.h"
#include "framework/object/FlashObject.h"
#include "framework/script/Main.h"

#include <algorithm>

namespace Battle {

namespace ScreenFlashLocal {

constexpr int kReturnPriority = 0x70000;
constexpr int kFadePriority = 4;
constexpr int kFullLight = 100;
// The battle registers the flash in the 3D list under the id of its other scene objects.
constexpr int kFlashId3D = -1;

QXFramework::FlashObject* FlashOf(const BehaviourPtr& behaviour) {
    QXFramework::Main* main = behaviour ? behaviour->GetMain() : nullptr;
    return main ? main->GetFlashObject().get() : nullptr;
}

} // namespace ScreenFlashLocal

void ShowFlashObject(const BehaviourPtr& behaviour, int priority) {
    QXFramework::Main* main = behaviour ? behaviour->GetMain() : nullptr;
    if (!main) return;
    const std::shared_ptr<QXFramework::Object> flash = main->GetFlashObject();
    // A flash already in the 3D list is not added a second time; just its priority is changed, and
    // only when it differs.
    if (main->FindRegistered3D(flash)) {
        if (main->GetObjectPriority3D(flash) != priority) main->SetObjectPriority3D(flash, priority);
        return;
    }
    if (main->FindRegistered(flash)) main->RemoveObject(flash);
    main->AddObject3D(flash, ScreenFlashLocal::kFlashId3D, priority);
}

void ScreenFlash(const BehaviourPtr& behaviour, const FlashColour& colour, int priority, int frames) {
    QXFramework::FlashObject* flash = ScreenFlashLocal::FlashOf(behaviour);
    if (!flash) return;
    frames = std::max(frames, 1);
    const auto [r, g, b] = colour;
    // The colour is split by sign: (40, -20, 0) sends the additive fade to red 40 and the
    // subtractive one to green 20.
    flash->GetAddFade().SetTarget(QXFramework::FlashObject::PackAdd(r, g, b), frames);
    flash->GetSubFade().SetTarget(QXFramework::FlashObject::PackSub(r, g, b), frames);
    flash->SetFrameCounters(frames, 0);
    ShowFlashObject(behaviour, priority);
}

void ScreenFlashReturn(const BehaviourPtr& behaviour, const FlashColour& colour, int frames) {
    QXFramework::FlashObject* flash = ScreenFlashLocal::FlashOf(behaviour);
    if (!flash) return;
    frames = std::max(frames, 1);
    const auto [r, g, b] = colour;
    QXFramework::FlashObject::Fade& add = flash->GetAddFade();
    QXFramework::FlashObject::Fade& sub = flash->GetSubFade();
    // The way back leads to where the flash was headed, not to where it happens to be.
    const std::uint32_t addBack = add.GetTarget();
    const std::uint32_t subBack = sub.GetTarget();
    // Both old targets have been read by now, because SetTarget replaces them below. A second
    // return started during the first therefore still ends at the same tint.
    add.SetColor(QXFramework::FlashObject::PackAdd(r, g, b));
    sub.SetColor(QXFramework::FlashObject::PackSub(r, g, b));
    add.SetTarget(addBack, frames);
    sub.SetTarget(subBack, frames);
    flash->SetFrameCounters(frames, 0);
    ShowFlashObject(behaviour, ScreenFlashLocal::kReturnPriority);
}

void SetScreenFlash(const BehaviourPtr& behaviour, const FlashColour& from, const FlashColour& to,
                    int priority, int frames) {
    QXFramework::FlashObject* flash = ScreenFlashLocal::FlashOf(behaviour);
    if (!flash) return;
    flash->SetFlash(from.data(), to.data(), frames);
    ShowFlashObject(behaviour, priority);
}

void ScreenFade(const BehaviourPtr& behaviour, int r, int g, int b, int frames) {
    SetScreenFlash(behaviour, {r, g, b}, {0, 0, 0}, ScreenFlashLocal::kFadePriority, frames);
    // The lighting is restored even when there is no flash object, as SetScreenFlash then just
    // returns.
    SetLighting(ScreenFlashLocal::kFullLight, ScreenFlashLocal::kFullLight, 0);
}

bool IsScreenFlashBusy(const BehaviourPtr& behaviour) {
    // No flash object counts as not busy, so a wait on this ends at once.
    const QXFramework::FlashObject* flash = ScreenFlashLocal::FlashOf(behaviour);
    return flash && (flash->GetForwardFrames() != 0 || flash->GetBackFrames() != 0);
}

} // namespace Battle

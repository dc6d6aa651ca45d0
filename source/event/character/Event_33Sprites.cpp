/*
 * Animates the event's main figure after each draw, switching it between talking and still
 * sequences. HooksOn installs OnDrawEnd, which leads to FrameUpdate, and that runs either the
 * grifter's or the merchant's routine depending on `grifter`. Both routines share waitMode, where
 * 2 means talking and 3 means still, and both draw under the one object id kMerchant. DispChara
 * stores the pose in currentPose so that later frames can redraw it without being told again.
 */
#include "event/character/Event_33.h"

#include "framework/display/S2DObject.h"
#include "game/mode/CpuKeys.h"

#include <array>
#include <cstdlib>

namespace Event {

namespace Event_33SpritesLocal {

// The merchant's sequences for poses 0-3: talking, and still.
constexpr std::array<int, 4> kTalking{0, 3, 5, 7};
// Indexed by pose like kTalking, so the two arrays must keep the same length: DispChara checks the
// pose against kTalking alone.
constexpr std::array<int, 4> kStill{1, 4, 6, 9};
constexpr int kFightPose = 3;
constexpr int kOverlaySequence = 8;
constexpr int kIdleSequence = 2;
constexpr std::uint32_t kHoldFlags = 1035;
constexpr std::uint32_t kLoopFlags = 27;
constexpr std::uint32_t kOverlayFlags = 28;
constexpr int kGrifterLoop = 2;
constexpr int kGrifterX = 0, kGrifterY = 40;
constexpr int kSlideStep = 8;
constexpr int kPanels = 5;

// Null when the id has no object or the object is not an S2DObject. The pointer carries no
// ownership, so use it at once and do not store it.
QXFramework::S2DObject* Sprite(const Event_33& event, int id) {
    return dynamic_cast<QXFramework::S2DObject*>(event.GetObject(id).get());
}

} // namespace Event_33SpritesLocal

// A pose outside 0-3 is ignored and leaves currentPose as it was.
void Event_33::DispChara(int pose, int still) {
    namespace L = Event_33SpritesLocal;
    if (pose < 0 || pose >= static_cast<int>(L::kTalking.size())) return;
    currentPose = static_cast<std::int16_t>(pose);
    const int sequence = still ? L::kStill[std::size_t(pose)] : L::kTalking[std::size_t(pose)];
    // Only the talking sequence of pose 0 gets kHoldFlags, because MerchantTalking waits for its
    // visible state 3 before choosing what to play next. The other sequences loop.
    const std::uint32_t flags = pose == 0 && !still ? L::kHoldFlags : L::kLoopFlags;
    int x = 0, y = 0;
    // The position is read before the sprite is created again under the same id, so a merchant
    // moved by SlideMerchant keeps his place. Without a merchant the position is 0, 0.
    if (const QXFramework::S2DObject* merchant = L::Sprite(*this, kMerchant)) {
        x = merchant->GetX();
        y = merchant->GetY();
    }
    CreateSpriteObjectAt(kMerchant, kMerchantSheet, sequence, x, y, flags);
    auto overlay =
        CreateSpriteObjectAt(kOverlay, kMerchantSheet, L::kOverlaySequence, x, y, L::kOverlayFlags);
    // The overlay is created for every pose at the merchant's position but stays visible in pose 3
    // only.
    if (overlay && pose != L::kFightPose) overlay->SetVisible(0);
}

// The grifter takes over the merchant's object id at a fixed position. Sequence 2 loops; the
// others are held, so that GrifterTalking can see them end.
void Event_33::DispGrifter(int sequence) {
    namespace L = Event_33SpritesLocal;
    CreateSpriteObjectAt(kMerchant, kGrifterSheetEntry, sequence, L::kGrifterX, L::kGrifterY,
                         sequence == L::kGrifterLoop ? L::kLoopFlags : L::kHoldFlags);
}

// Works through the owner handed to the hook, and does nothing when that owner is not an Event_33.
void Event_33::OnDrawEnd(QXFramework::Behaviour::Ptr owner) {
    if (auto* event = dynamic_cast<Event_33*>(owner.get())) event->FrameUpdate(owner);
}

void Event_33::HooksOn(const QXFramework::Behaviour::Ptr& self) {
    SetDrawHooks(nullptr, &Event_33::OnDrawEnd, self);
}

void Event_33::HooksOff(const QXFramework::Behaviour::Ptr& self) {
    SetDrawHooks(nullptr, nullptr, self);
}

void Event_33::FrameUpdate(const QXFramework::Behaviour::Ptr&) {
    ShowGoodsHelp();
    Game::CpuKeyUpdate();
    if (grifter != 0) {
        grifterShown = 1;
        GrifterTalking();
    } else {
        MerchantTalking();
    }
}

void Event_33::GrifterTalking() {
    namespace L = Event_33SpritesLocal;
    const bool talking = IsTalking();
    if (waitMode != 2 && talking) {
        // Set from any value but 2, so the grifter's first line also starts the mouth when
        // waitMode has not yet been 3.
        waitMode = 2;
        // Marked as played through: the mouth starts again below in this pass.
        if (auto figure = GetObject(kMerchant)) figure->SetVisible(3);
    } else if (waitMode == 2 && !talking) {
        waitMode = 3;
        DispGrifter(L::kGrifterLoop);
    }
    if (waitMode == 2) {
        auto figure = GetObject(kMerchant);
        // Decoration only: a blink now and then, drawn with rand().
        if (figure && figure->GetVisible() == 3) DispGrifter(std::rand() % 16 != 0 ? 0 : 1);
    }
}

void Event_33::MerchantTalking() {
    namespace L = Event_33SpritesLocal;
    const bool talking = IsTalking() || waitMode2 != 0;
    // The switches happen only between 3 and 2, so each sprite is created once per change and not
    // on every frame. Any other waitMode passes through to the pose 0 branch.
    if (waitMode == 3 && talking) {
        waitMode = 2;
        DispChara(currentPose, 0);
    } else if (waitMode == 2 && !talking) {
        waitMode = 3;
        DispChara(currentPose, 1);
    } else if (currentPose == 0 && waitMode != 3) {
        QXFramework::S2DObject* merchant = L::Sprite(*this, kMerchant);
        // Waits until the current sequence has played through, and leaves a merchant alone while
        // his horizontal scale is not 1.
        if (!merchant || merchant->GetVisible() != 3 || merchant->GetScaleX() != 1.0f) return;
        // Decoration only: now and then an idle flourish instead of the talking loop.
        if (std::rand() % 64 != 0)
            DispChara(0, 0);
        else
            CreateSpriteObjectAt(kMerchant, kMerchantSheet, L::kIdleSequence, merchant->GetX(),
                                 merchant->GetY(), L::kHoldFlags);
    }
}

// Moves one step per call and returns true if it moved, including on the step that arrives; the
// next call returns false. A distance of 20 takes steps of 8, 8 and 4.
bool Event_33::SlideMerchant(int targetX) {
    namespace L = Event_33SpritesLocal;
    QXFramework::S2DObject* merchant = L::Sprite(*this, kMerchant);
    // A merchant who is not there has nowhere to go.
    if (!merchant || merchant->GetX() == targetX) return false;
    const int distance = targetX - merchant->GetX();
    // The last step stops on the target, whatever the start.
    const int step = distance < -L::kSlideStep  ? -L::kSlideStep
                     : distance > L::kSlideStep ? L::kSlideStep
                                                : distance;
    merchant->MoveX(step);
    // The overlay moves by the same step, not to the same target, so it keeps its offset from the
    // merchant.
    if (QXFramework::S2DObject* overlay = L::Sprite(*this, kOverlay)) overlay->MoveX(step);
    return true;
}

// Both ends are included, and indexes from 5 up are cut off. Panel and label k are switched
// together.
void Event_33::ShowPanels(int first, int last, bool visible) {
    for (int k = first; k <= last && k < Event_33SpritesLocal::kPanels; ++k)
        for (int id : {kFirstPanel + k, kFirstLabel + k})
            if (auto object = GetObject(id)) object->SetVisible(visible ? 1 : 0);
}

} // namespace Event

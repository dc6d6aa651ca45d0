/*
 * Runs the clock of an animated model and applies the current key frame's packets to the
 * instance's own nodes. Update works once per frame: it sets a byte that blocks further calls
 * until Draw clears it. Instances made from the same AnimeModelData share it, so Draw sets the
 * face there just before drawing.
 */
#include "graphics/3d/AnimeModel.h"

#include "kernel/memory/QXAllocator.h"

#include <algorithm>

namespace QX3D {
namespace AnimeModelLocal {

// Shared by all models: the number of updates per unit of tickLength. A new value counts from the
// next reload of a countdown.
std::uint32_t g_timeUnit = 2;

} // namespace AnimeModelLocal

// Gives std::allocate_shared a public constructor to call, as AnimeModel's own is protected.
struct AnimeModel::CreateHelper : AnimeModel {
    explicit CreateHelper(std::shared_ptr<AnimeModelData> d) : AnimeModel(std::move(d)) {}
};

AnimeModel::AnimeModel(std::shared_ptr<AnimeModelData> d)
    : Model(d), nodes(std::allocate_shared<AnimeModelData::Nodes>(QX::Allocator<AnimeModelData::Nodes>())) {
    nodes->reserve(d->nodeCapacity);
}

std::shared_ptr<AnimeModel> AnimeModel::Create(std::shared_ptr<AnimeModelData> d) {
    if (d == nullptr) return nullptr;
    auto model = std::allocate_shared<CreateHelper>(QX::Allocator<CreateHelper>(), std::move(d));
    model->Start(0);
    return model;
}

void AnimeModel::Start(std::uint32_t first) {
    animation = first;
    loop = 0;
    stopped = 0;
    Rewind();
    Update();
    updated = 0;
}

void AnimeModel::SetTimeUnit(std::uint32_t multiplier) {
    AnimeModelLocal::g_timeUnit = multiplier;
}
std::uint32_t AnimeModel::TimeUnit() {
    return AnimeModelLocal::g_timeUnit;
}

const AnimeModelData::Animation* AnimeModel::Current() const {
    const auto& list = Data().animations;
    return animation < list.size() ? &list[animation] : nullptr;
}

std::uint32_t AnimeModel::Rewind() {
    keyFrame = 0;
    tick = 0;
    const AnimeModelData::Animation* a = Current();
    countdown = a ? static_cast<std::uint32_t>(std::max(a->tickLength, 0)) * AnimeModelLocal::g_timeUnit : 0;
    return countdown;
}

void AnimeModel::SetAnime(const PlayState& state) {
    stopped = state.stopped;
    loop = state.loop;
    animation = static_cast<std::uint32_t>(state.animation);
    keyFrame = static_cast<std::uint32_t>(state.keyFrame);
    tick = state.tick;
    countdown = state.countdown;
    const AnimeModelData::Animation* a = Current();
    if (a == nullptr) return;
    // A key frame holds only changes to the nodes, so the pose of frame 3 needs frames 0 to 3
    // applied in order.
    for (std::uint32_t f = 0; f <= keyFrame && f < a->frames.size(); ++f)
        Data().ApplyFrame(*nodes, a->frames[f]);
}

void AnimeModel::Update() {
    if (updated) return;
    updated = 1;
    const AnimeModelData::Animation* a = Current();
    if (a == nullptr || a->frames.empty()) {
        // A motion the model does not have plays nothing: played once, it has ended at once, so
        // whoever waits for its end goes on.
        if (!loop) stopped = 1;
        return;
    }
    if (keyFrame >= a->frames.size()) keyFrame = static_cast<std::uint32_t>(a->frames.size() - 1);
    Data().ApplyFrame(*nodes, a->frames[keyFrame]);
    if (stopped || paused) return;
    // With tickLength 3 and time unit 2 a tick lasts six updates; a countdown of 0 ends its tick
    // at once.
    const bool tickEnds = countdown <= 1;
    if (countdown > 0) --countdown;
    if (!tickEnds) return;
    bool looped = false;
    // endTick is inclusive: frame 0 with endTick 2 covers ticks 0, 1 and 2. The next frame's
    // packets are applied by the following Update.
    if (tick >= a->frames[keyFrame].endTick) {
        if (keyFrame + 1 < a->frames.size()) {
            ++keyFrame;
        } else if (loop) {
            keyFrame = 0;
            looped = true;
        } else {
            stopped = 1;
        }
    }
    countdown = static_cast<std::uint32_t>(std::max(a->tickLength, 0)) * AnimeModelLocal::g_timeUnit;
    tick = looped ? 0 : tick + 1;
}

void AnimeModel::Draw(bool skip) {
    Data().SetFace(face);
    drawn = 0;
    if (!skip) DrawData();
    // Cleared even when the drawing is skipped, so the animation keeps its pace.
    updated = 0;
}

void AnimeModel::Attach(std::size_t object, const std::shared_ptr<Model>& model, std::uint32_t bit) {
    if (model) Data().AttachModel(*nodes, object, model->data, bit);
}

void AnimeModel::Detach(std::size_t object, std::uint32_t bit) {
    Data().DetachModel(*nodes, object, bit);
}

} // namespace QX3D

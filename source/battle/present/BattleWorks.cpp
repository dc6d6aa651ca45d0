/*
 * Runs the battle's timed effects as lists of small records, one list per kind: texture scrolls,
 * palette cycles, light sweeps, fades and lights tied to a transform. An Add function works out
 * start, target and step per pass; the Step functions advance the records and write the values
 * into the object or model, and finished light sweeps and fades leave their lists by themselves.
 * Callers get raw pointers to records the lists own, so a fade's end is asked for by address with
 * IsTaWorkDone. Colours are mostly integers scaled by 4096, which keeps steps smaller than one
 * colour unit.
 */
#include "battle/present/BattleWorks.h"

#include "battle/present/BattleCamera.h"
#include "battle/present/ModelPrimitives.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/state/Explosion.h"
#include "battle/state/ScreenFlash.h"
#include "foundation/core/FinalizerList.h"
#include "framework/script/Main.h"
#include "graphics_core/draw/Draw.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/memory/QXAllocator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Battle {

namespace BattleWorksLocal {

using QXFramework::S3DObject;

// A palette row is 16 texels of 4 bytes, so 64 bytes are copied at a time.
constexpr std::int32_t kPaletteRowTexels = 16;
constexpr std::int32_t kPaletteTexelBytes = 4;

// Compares addresses and does not read through work, so a pointer to a record that has already
// left the list, or null, changes nothing.
template <class T> void Erase(WorkList<T>& list, const T* work) {
    auto it = std::find_if(list.begin(), list.end(), [&](const std::shared_ptr<T>& p) { return p.get() == work; });
    if (it != list.end()) list.erase(it);
}

// The works hold scene objects, and with them the device's buffers and textures: they go when the
// game shuts down, while the device still lives. Left for the next game they would hand the old
// device's objects to the next device, where a freed object's address may already name one of its
// own, which the release would then destroy under its owner.
bool g_releaseRegistered = false;
void ReleaseWorks();
void ReleaseAtShutdown() {
    // Registers once per game run; ReleaseWorks clears the flag, so the first work of the next
    // game registers again.
    if (g_releaseRegistered) return;
    RegisterFinalizer(&ReleaseWorks);
    g_releaseRegistered = true;
}

// The returned pointer stays good when the list grows, because each record is its own allocation;
// it ends when the record is erased, unless someone else shares it.
template <class T> T* Append(WorkList<T>& list) {
    ReleaseAtShutdown();
    list.push_back(std::allocate_shared<T>(QX::Allocator<T>()));
    return list.back().get();
}

void AddAttr(S3DObject& object, std::uint32_t bits) {
    object.SetAttr(object.GetAttr() | bits);
}
void ClearAttr(S3DObject& object, std::uint32_t bits) {
    object.SetAttr(object.GetAttr() & ~bits);
}

// Turns a colour scaled by 4096 into the 0 to 1 range: 255 * 4096 becomes 1.0.
S3DObject::Vector ColourOf(const Int3& fixed) {
    return {static_cast<float>(fixed[0]) / 4096.0f / 255.0f, static_cast<float>(fixed[1]) / 4096.0f / 255.0f,
            static_cast<float>(fixed[2]) / 4096.0f / 255.0f, 1.0f};
}

Int3 Shifted(const Int3& colour) {
    return {colour[0] * 4096, colour[1] * 4096, colour[2] * 4096};
}

// Copies texel row row + 1 of the model's palette texture over row 0. Nothing without a device, a
// palette texture of that number or a row inside the texture.
void ApplyPaletteRow(const QX3D::Model& model, int palette, int row) {
    if (Kernel::Graphics::GetObject() == nullptr || !model.data) return;
    const auto& palettes = model.data->palettes;
    if (palette < 0 || static_cast<std::size_t>(palette) >= palettes.size()) return;
    Kernel::TextureHandle* texture = palettes[static_cast<std::size_t>(palette)];
    if (texture == nullptr) return;
    const std::uint64_t texels = std::uint64_t(Kernel::Graphics::GetTextureWidth(texture)) *
                                 Kernel::Graphics::GetTextureHeight(texture);
    // The source is row + 1, so row + 2 whole rows must fit. A texture of 64 texels holds 4 rows:
    // row 2 needs 64 texels and passes, row 3 needs 80 and is refused.
    if (row < 0 || std::uint64_t(row + 2) * kPaletteRowTexels > texels) return;
    auto* bytes = static_cast<std::uint8_t*>(Kernel::Graphics::LockTextureAddress(texture, false, true));
    if (bytes == nullptr) return;
    // Row 0 of the texture is the one overwritten, and the rows to choose from start at 1. For row
    // 1, bytes 128 to 191 go to bytes 0 to 63. The former content of row 0 is not kept.
    std::memmove(bytes, bytes + std::size_t(row + 1) * kPaletteRowTexels * kPaletteTexelBytes,
                 std::size_t(kPaletteRowTexels) * kPaletteTexelBytes);
    Kernel::Graphics::UnlockTextureAddress(texture);
}

// The size of the texture an object's model draws with; 0 without a device or a texture.
std::array<std::uint32_t, 2> TextureSize(const S3DObject& object) {
    const std::shared_ptr<QX3D::Model>& model = object.GetModel();
    if (Kernel::Graphics::GetObject() == nullptr || !model || !model->data || !model->data->texture) return {0, 0};
    return {Kernel::Graphics::GetTextureWidth(model->data->texture),
            Kernel::Graphics::GetTextureHeight(model->data->texture)};
}

// Turns texels into a texture coordinate; an unknown size of 0 gives 0 instead of a division by
// zero.
float Fraction(int texels, std::uint32_t size) {
    return size == 0 ? 0.0f : static_cast<float>(texels) / static_cast<float>(size);
}

void StepLightWorks() {
    WorkList<OlWork>& works = OlWorks();
    for (std::size_t i = 0; i < works.size();) {
        OlWork& work = *works[i];
        int arrived = StepToward3(work.targetDirection, work.directionStep, work.direction);
        arrived += StepColourToward3(work.targetColour, work.colourStep, work.colour);
        if (work.object)
            work.object->SetLight(1,
                                  {static_cast<float>(work.direction[0]), static_cast<float>(work.direction[1]),
                                   static_cast<float>(work.direction[2]), 1.0f},
                                  ColourOf(work.colour));
        // Three direction and three colour components make six, so the work ends only when both
        // have arrived. Bit 0x8000 of frames leaves the object's lights switched on afterwards.
        if (arrived == 6) {
            if (!(work.frames & 0x8000) && work.object) ClearAttr(*work.object, S3DObject::kLights12);
            works.erase(works.begin() + static_cast<std::ptrdiff_t>(i));
            // After the erase the next work sits at index i, so i must not advance or that work
            // would miss this pass.
            continue;
        }
        ++i;
    }
}

void StepFades() {
    WorkList<TaWork>& works = TaWorks();
    const BattleLight& battleLight = GetBattleLight();
    // Runs from the back, so erasing a finished fade does not shift the ones still to be stepped.
    for (std::size_t i = works.size(); i-- > 0;) {
        TaWork& work = *works[i];
        S3DObject* object = work.object.get();
        if (!(work.flags & TaWork::kAlphaDone)) {
            if (work.flags & TaWork::kAlpha) {
                work.alphaCurrent += work.alphaStep;
                // The sign of the step decides which side counts as arrived. A rise ends on
                // reaching its target, a fall only below it: from 1.0 with step -0.25 the value is
                // 0 on the fourth pass and the fade is marked done on the fifth.
                if ((work.alphaStep >= 0.0f && work.alphaCurrent >= work.alphaTarget) ||
                    (work.alphaStep < 0.0f && work.alphaCurrent < work.alphaTarget)) {
                    work.alphaCurrent = work.alphaTarget;
                    work.flags |= TaWork::kAlphaDone;
                }
                if (object) object->alpha = work.alphaCurrent;
            } else {
                // A fade without alpha has nothing to wait for here, so the colour part alone
                // decides when it ends.
                work.flags |= TaWork::kAlphaDone;
            }
        }
        if (!(work.flags & TaWork::kColourDone)) {
            const int arrived = StepToward3(work.ambientTarget, work.ambientStep, work.ambientCurrent) +
                                StepToward3(work.lightTarget, work.lightStep, work.lightCurrent);
            // The last part of a fade out runs at one colour unit per pass.
            if ((work.flags & TaWork::kFadeOut) && work.lightCurrent[0] <= 10 * 4096) {
                // The first light component decides for all three. A light unit is 4096, while
                // 4096 of ambient means 1.0, so ambient falls by 1/256 per pass. A light of 100
                // over 20 passes falls by 5 each time, reaches 10 after 18 passes and then slows
                // to 1 per pass, so a fade out can outlast its frames.
                work.ambientStep = {-16, -16, -16};
                work.lightStep = {-4096, -4096, -4096};
            }
            if (object) {
                object->ambient = {static_cast<float>(work.ambientCurrent[0]) / 4096.0f,
                                   static_cast<float>(work.ambientCurrent[1]) / 4096.0f,
                                   static_cast<float>(work.ambientCurrent[2]) / 4096.0f, 1.0f};
                // Only the colour is written; the light's direction stays as AddTaWork set it.
                object->lights[0].colour = ColourOf(work.lightCurrent);
            }
            if (arrived == 6) {
                if (object) {
                    if (object->GetAttr() != 0) {
                        // The object's own light 0 was needed for the fade only and is switched
                        // off. Its own ambient goes too only where it equals the battle's current
                        // ambient, compared in 4096ths; otherwise it stays on, as after a fade out
                        // to black while the battle's ambient is not zero.
                        std::uint32_t clear = S3DObject::kLight0;
                        bool sceneAmbient = true;
                        for (std::size_t c = 0; c < 3; ++c)
                            sceneAmbient = sceneAmbient && static_cast<std::int32_t>(object->ambient[c] * 4096.0f) ==
                                                               battleLight.ambientCurrent[c];
                        if (sceneAmbient) clear |= S3DObject::kAmbient;
                        ClearAttr(*object, clear);
                    }
                    // AddTaWork switched this mode on for a fade without alpha; kDrawModeOn says
                    // whether it stays on afterwards. With alpha the mode was not touched, so it
                    // is left alone.
                    if (!(work.flags & TaWork::kAlpha))
                        SetModelPrimitivesMode(work.object, (work.flags & TaWork::kDrawModeOn) != 0);
                    SetModelPrimitivesFlag(work.object, !(work.flags & TaWork::kPrimitivesOff));
                    // The faded object is only hidden; it is not taken out of Main here.
                    if (work.flags & TaWork::kFadeOut) ClearAttr(*object, S3DObject::kVisible);
                }
                work.flags |= TaWork::kColourDone;
            }
        }
        // Alpha and colour may finish in different passes; the record stays until both have, and
        // the part that is done is skipped meanwhile.
        if ((work.flags & TaWork::kAlphaDone) && (work.flags & TaWork::kColourDone))
            works.erase(works.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

} // namespace BattleWorksLocal

// Each list is created on first use and outlives a single battle; ReleaseWorks empties it at
// shutdown.
WorkList<TsWork>& TsWorks() {
    static WorkList<TsWork> works;
    return works;
}
WorkList<PcWork>& PcWorks() {
    static WorkList<PcWork> works;
    return works;
}
WorkList<OlWork>& OlWorks() {
    static WorkList<OlWork> works;
    return works;
}
WorkList<TaWork>& TaWorks() {
    static WorkList<TaWork> works;
    return works;
}

namespace BattleWorksLocal {

// Clearing the lists drops their shared references to objects and models. The flag is reset so
// that works added later register the release anew.
void ReleaseWorks() {
    TsWorks().clear();
    PcWorks().clear();
    OlWorks().clear();
    TaWorks().clear();
    g_releaseRegistered = false;
}

} // namespace BattleWorksLocal

TsWork* AddTsWork(const std::shared_ptr<BattleWorksLocal::S3DObject>& object, int left, int top, int width, int height, int speed,
                  int flags) {
    TsWork* work = BattleWorksLocal::Append(TsWorks());
    work->object = object;
    const std::array<std::uint32_t, 2> size = object ? BattleWorksLocal::TextureSize(*object) : std::array<std::uint32_t, 2>{0, 0};
    // A width or height of 0 means the whole texture. On a texture 256 texels wide, left 64 with
    // width 0 gives u = 0.25 and du = 1.0.
    if (width == 0) width = static_cast<int>(size[0]);
    if (height == 0) height = static_cast<int>(size[1]);
    work->u = BattleWorksLocal::Fraction(left, size[0]);
    work->v = BattleWorksLocal::Fraction(top, size[1]);
    work->du = BattleWorksLocal::Fraction(width, size[0]);
    work->dv = BattleWorksLocal::Fraction(height, size[1]);
    // Bit 2 of flags scrolls along v, otherwise along u; length is the window's size in texels on
    // that axis.
    work->vertical = (flags & 2) ? 1 : 0;
    work->speed = speed;
    work->offset = 0;
    work->length = work->vertical ? height : width;
    return work;
}

void RemoveTsWork(TsWork* work) {
    WorkList<TsWork>& works = TsWorks();
    auto it = std::find_if(works.begin(), works.end(), [&](const std::shared_ptr<TsWork>& p) { return p.get() == work; });
    if (it == works.end()) return;
    // The window and offset written by StepTextureScrolls stay in the object until they are
    // cleared, so they are reset before the record goes.
    if (BattleWorksLocal::S3DObject* object = (*it)->object.get()) {
        object->blockA = {};
        object->blockB = {};
    }
    works.erase(it);
}

PcWork* AddPcWork(const std::shared_ptr<QX3D::Model>& model, int palette, int count, int period) {
    PcWork* work = BattleWorksLocal::Append(PcWorks());
    work->model = model;
    work->palette = palette;
    work->cycle.row = 0;
    work->cycle.count = count;
    // The period is scaled by the battle speed once, here; a later change of speed does not alter
    // a running cycle.
    work->cycle.period = work->cycle.countdown = SpeedScale(period);
    // Shows the first row at once, since StepPaletteCycles copies only when the row changes. Cycle
    // row 0 is texture row 1.
    if (model) BattleWorksLocal::ApplyPaletteRow(*model, palette, 0);
    return work;
}

// The texture keeps the row that was copied last.
void RemovePcWork(PcWork* work) {
    BattleWorksLocal::Erase(PcWorks(), work);
}

OlWork* AddOlWork(const std::shared_ptr<BattleWorksLocal::S3DObject>& object, const std::array<std::int32_t, 6>& from,
                  const std::array<std::int32_t, 6>& to, int frames) {
    WorkList<OlWork>& works = OlWorks();
    // An object has one light work at most: a second call restarts the existing record, and the
    // pointer given out before stays the same. Works without an object are not matched and each
    // get their own record.
    auto it = std::find_if(works.begin(), works.end(),
                           [&](const std::shared_ptr<OlWork>& p) { return object && p->object == object; });
    OlWork* work = it != works.end() ? it->get() : BattleWorksLocal::Append(works);
    work->frames = frames;
    work->light = 1;
    work->object = object;
    // A length of 0 would divide by zero: it takes one pass.
    const int n = std::max(frames & 0x7FFF, 1);
    for (std::size_t i = 0; i < 3; ++i) {
        work->targetDirection[i] = to[i];
        // The target colour is stored in plain units, unlike colour and colourStep, which are
        // scaled by 4096. From 0 to 255 over 20 passes the step is 52224, or 12.75 units;
        // unscaled, the division would cut it to 12.
        work->targetColour[i] = to[i + 3];
        work->direction[i] = from[i];
        work->colour[i] = from[i + 3] * 4096;
        work->directionStep[i] = (to[i] - from[i]) / n;
        work->colourStep[i] = (to[i + 3] - from[i + 3]) * 4096 / n;
    }
    if (object) BattleWorksLocal::AddAttr(*object, BattleWorksLocal::S3DObject::kLights12);
    return work;
}

void SweepLightFlash(const std::shared_ptr<QXFramework::Behaviour>& behaviour, const std::shared_ptr<BattleWorksLocal::S3DObject>& object,
                     int r, int g, int b) {
    float x = 0.0f;
    if (object && object->GetModel()) x = object->GetModel()->GetPosition()[0];
    // The light comes from the side the model stands on; x = 0 or no model counts as the positive
    // side.
    const std::int32_t d = x >= 0.0f ? 100 : -100;
    // Start and end differ in z only, so the light swings from 1000 to -1000 by 100 per pass over
    // 20 passes while its colour stays the same.
    AddOlWork(object, {d, 0, 1000, r, g, b}, {d, 0, -1000, r, g, b}, 20);
    SetScreenFlash(behaviour, {r / 2, g / 2, b / 2}, {0, 0, 0}, QXFramework::Main::kFlash3DPriority, 10);
}

TaWork* AddTaWork(const std::shared_ptr<BattleWorksLocal::S3DObject>& object, int frames, const Int3* ambient, const BattleLight* light,
                  int flags) {
    // A length of 0 would divide by zero: the fade takes one pass.
    frames = std::max(frames, 1);
    // Both pointers are read during this call only, so the caller may pass locals. The ambient is
    // expected scaled, with 4096 as 1.0, the light's colour in plain 0 to 255 units.
    const BattleLight& lightRecord = light ? *light : GetBattleLight();
    const Int3 ambientColour = ambient ? *ambient : GetBattleLight().ambientCurrent;
    auto work = std::allocate_shared<TaWork>(QX::Allocator<TaWork>());
    work->object = object;
    // StepFades owns the two done bits; if they came in with the flags, the fade would be dropped
    // without a step.
    work->flags = flags & ~(TaWork::kAlphaDone | TaWork::kColourDone);
    const bool fadeOut = (flags & TaWork::kFadeOut) != 0;
    const float f = static_cast<float>(frames);
    if (!(flags & TaWork::kAlpha)) {
        SetModelPrimitivesMode(object, true);
    } else if (fadeOut) {
        work->alphaTarget = 0.0f;
        // Starts from the object's present alpha, so an object that is already half faded does not
        // jump back to full.
        work->alphaCurrent = object ? object->alpha : 1.0f;
        work->alphaStep = -(work->alphaCurrent / f);
    } else {
        work->alphaCurrent = 0.0f;
        // kAlphaHalf goes before kDrawModeOn when both are set.
        work->alphaTarget = (flags & TaWork::kAlphaHalf) ? 0.5f : (flags & TaWork::kDrawModeOn) ? 0.7f : 1.0f;
        work->alphaStep = work->alphaTarget / f;
    }
    if (object) {
        // Visible is set for a fade out too, as the object must be drawn until StepFades hides it.
        // Its own ambient and light 0 are switched on because the fade changes exactly these.
        BattleWorksLocal::AddAttr(*object, BattleWorksLocal::S3DObject::kVisible | BattleWorksLocal::S3DObject::kAmbient | BattleWorksLocal::S3DObject::kLight0);
        object->SetLight(0,
                         {static_cast<float>(lightRecord.direction[0]), static_cast<float>(lightRecord.direction[1]),
                          static_cast<float>(lightRecord.direction[2]), 1.0f},
                         {static_cast<float>(lightRecord.colour[0]) / 255.0f,
                          static_cast<float>(lightRecord.colour[1]) / 255.0f,
                          static_cast<float>(lightRecord.colour[2]) / 255.0f, 1.0f});
    }
    SetModelPrimitivesFlag(object, true);
    // Brings the light to the same 4096 scale as the ambient, so one stepping routine serves both.
    const Int3 lightColour = BattleWorksLocal::Shifted(lightRecord.colour);
    for (std::size_t i = 0; i < 3; ++i) {
        if (fadeOut) {
            // A fade out runs from the given colours to black, a fade in from black to them.
            work->ambientCurrent[i] = ambientColour[i];
            work->lightCurrent[i] = lightColour[i];
            work->ambientTarget[i] = work->lightTarget[i] = 0;
            work->ambientStep[i] = -(work->ambientCurrent[i] / frames);
            work->lightStep[i] = -(work->lightCurrent[i] / frames);
        } else {
            work->ambientCurrent[i] = work->lightCurrent[i] = 0;
            work->ambientTarget[i] = ambientColour[i];
            work->lightTarget[i] = lightColour[i];
            // Integer division drops the remainder, so a fade can need a pass more than its
            // frames: a light of 200 over 30 frames has the step 27306 and is still 20 short of
            // 819200 after 30 passes.
            work->ambientStep[i] = work->ambientTarget[i] / frames;
            work->lightStep[i] = work->lightTarget[i] / frames;
        }
    }
    BattleWorksLocal::ReleaseAtShutdown();
    // Unlike AddOlWork, this leaves a running fade of the same object in the list; RemoveTaWork
    // takes it out.
    TaWorks().push_back(work);
    return work.get();
}

// Done means no longer in the list, so a fade that was removed or cleared by ResetBattleEffects
// counts as done, and so does null.
bool IsTaWorkDone(const TaWork* work) {
    const WorkList<TaWork>& works = TaWorks();
    return std::none_of(works.begin(), works.end(), [&](const std::shared_ptr<TaWork>& p) { return p.get() == work; });
}

// Stops the fade where it is: the object keeps the alpha, colours and attributes reached so far.
void RemoveTaWork(const TaWork* work) {
    BattleWorksLocal::Erase(TaWorks(), work);
}

SfWork* AddSfWork(const std::shared_ptr<Kernel::CMatrix>& transform, const Int3& fromColour, const Int3& toColour,
                  int frames) {
    SfWork* work = BattleWorksLocal::Append(SfWorks());
    // The sign bit is a flag beside the length, not a negative count: 0x80000014 means keep, with
    // 20 frames. The mask removes the bit without negating the number.
    work->keep = frames < 0;
    const int n = frames & 0x7FFFFFFF;
    work->lightIndex = 2;
    work->transform = transform;
    work->current = BattleWorksLocal::Shifted(fromColour);
    if (n != 0) {
        work->done = false;
        for (std::size_t i = 0; i < 3; ++i)
            work->step[i] = (toColour[i] - fromColour[i]) * 4096 / n;
        work->target = BattleWorksLocal::Shifted(toColour);
    } else {
        // With length 0 the light stands at fromColour from the start, and toColour is not used.
        work->done = true;
        work->target = work->current;
    }
    return work;
}

void RemoveSfWork(const SfWork* work) {
    SfWorkList& works = SfWorks();
    auto it = std::find_if(works.begin(), works.end(), [&](const std::shared_ptr<SfWork>& p) { return p.get() == work; });
    if (it == works.end()) return;
    const float zero[3] = {0.0f, 0.0f, 0.0f};
    // The light is set to black before the record goes; otherwise the draw side would keep the
    // last colour given for that index.
    Draw::SetLight(static_cast<std::uint32_t>((*it)->lightIndex), zero, zero);
    works.erase(it);
}

void StepTextureScrolls() {
    for (const std::shared_ptr<TsWork>& work : TsWorks()) {
        work->offset = StepTextureScroll(work->offset, work->speed, work->length);
        if (BattleWorksLocal::S3DObject* object = work->object.get()) {
            object->blockA = {work->u, work->v, work->du, work->dv};
            // The offset counts texels; the draw moves texture coordinates, so it goes as the same
            // fraction of the window as it is of the window's texels.
            const float window = work->vertical ? work->dv : work->du;
            // A window of 64 texels on a texture of 256 has dv = 0.25; an offset of 16 texels
            // gives 16 * 0.25 / 64 = 0.0625, which is 16 / 256.
            const float offset =
                work->length == 0 ? 0.0f : static_cast<float>(work->offset) * window / static_cast<float>(work->length);
            object->blockB = work->vertical ? std::array<float, 2>{0.0f, offset} : std::array<float, 2>{offset, 0.0f};
        }
    }
}

void StepPaletteCycles() {
    for (const std::shared_ptr<PcWork>& work : PcWorks())
        if (StepPaletteCycle(work->cycle) && work->model)
            BattleWorksLocal::ApplyPaletteRow(*work->model, work->palette, work->cycle.row);
}

void UpdateSlotShadows() {
    BattleState& state = State();
    for (BattleSlot& slot : state.slots) {
        if (!slot.present) continue;
        auto* model = dynamic_cast<BattleWorksLocal::S3DObject*>(slot.model.get());
        auto* shadow = dynamic_cast<BattleWorksLocal::S3DObject*>(slot.shadow.get());
        if (!model || !shadow || !model->GetModel() || !shadow->GetModel()) continue;
        const std::array<float, 4>& at = model->GetModel()->GetPosition();
        std::array<float, 4>& own = shadow->GetModel()->coordinate[0].position;
        // Only x and z follow the fighter, so the shadow keeps its own height when the fighter
        // rises. The position is written directly, hence the dirty mark below.
        own[0] = at[0];
        own[2] = at[2];
        shadow->GetModel()->matrixDirty = 1;
        if (!(model->GetAttr() & BattleWorksLocal::S3DObject::kVisible) || !(shadow->GetAttr() & BattleWorksLocal::S3DObject::kVisible)) continue;
        // A fighter that rises fades its shadow, which is gone at a height of 300.
        const int m = 200 - std::abs(static_cast<int>(at[1] * 2.0f / 3.0f));
        const float level = m > 0 ? static_cast<float>(m) / 200.0f * model->alpha : 0.0f;
        shadow->colour = {level, level, level, 1.0f};
    }
}

// One call is one pass, the unit in which the frames given to AddOlWork and AddTaWork are counted.
void UpdateBattleWorks() {
    UpdateExplosions();
    StepPointLights();
    BattleWorksLocal::StepLightWorks();
    BattleWorksLocal::StepFades();
    StepLightTween();
}

void ResetBattleEffects(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    // The works are dropped without their final step, so the objects keep the light and visibility
    // they have now. Texture scrolls and palette cycles are not touched.
    TaWorks().clear();
    OlWorks().clear();
    // The explosions are only let go of; Main keeps whatever objects it holds.
    Explosions().clear();
    // Fades added without their own colours read this record, so from here on they start from its
    // default values.
    GetBattleLight() = BattleLight{};
    ResetBattleCamera(behaviour);
}

} // namespace Battle

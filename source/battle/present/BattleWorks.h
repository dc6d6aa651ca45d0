// The battle's timed works: a texture window that scrolls, a palette that cycles, an object's own
// light that sweeps over it, and a fade of an object in or out. Each work is a record in a global
// list, advanced once per drawn frame (scroll and palette, in the begin-of-draw hook) or once per
// pass of Main::Exec (light works and fades, in Battle::UpdateBattleWorks) until it has arrived. The
// record's plain pointer is the handle its starter waits on or removes it by. The same holds for the
// point lights of BattleLight.h.
#pragma once

#include "battle/present/BattleLight.h"
#include "battle/rules/present/WorkSteps.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace QX3D {
class Model;
}
namespace QXFramework {
class Behaviour;
class S3DObject;
} // namespace QXFramework

namespace Battle {

// Texture scroll of one object.
struct TsWork {
    std::shared_ptr<QXFramework::S3DObject> object;
    // The window as fractions of the texture's size.
    float u = 0, v = 0, du = 0, dv = 0;
    std::int32_t vertical = 0;
    // Texels per drawn frame; positive scrolls toward smaller offsets.
    std::int32_t speed = 0;
    std::int32_t offset = 0;
    std::int32_t length = 0;
};

// Palette row cycling of one model: row 0 of the 16-texel-wide palette texture is overwritten with
// rows 1..count in turn.
struct PcWork {
    std::shared_ptr<QX3D::Model> model;
    std::int32_t palette = 0;
    PaletteCycle cycle;
};

// Tween of an object's own light 1 (one record per object).
struct OlWork {
    // Bit 0x8000 keeps the object's own lights on after the end; the low 15 bits are the length.
    std::int32_t frames = 0;
    std::int32_t light = 1;
    std::shared_ptr<QXFramework::S3DObject> object;
    Int3 targetDirection{}, targetColour{};
    Int3 direction{}, directionStep{};
    // The colour shifted left by 12.
    Int3 colour{}, colourStep{};
};

// Fade of one object in or out.
struct TaWork {
    enum Flags : std::int32_t {
        kFadeOut = 0x2,
        kPrimitivesOff = 0x4,
        kDrawModeOn = 0x8,
        kAlpha = 0x10000,
        kAlphaHalf = 0x20000,
        kAlphaDone = 1 << 28,
        kColourDone = 1 << 29,
    };
    std::shared_ptr<QXFramework::S3DObject> object;
    std::int32_t flags = 0;
    float alphaTarget = 0, alphaCurrent = 0, alphaStep = 0;
    Int3 ambientTarget{}, ambientStep{}, ambientCurrent{};
    Int3 lightTarget{}, lightStep{}, lightCurrent{};
};

template <class T> using WorkList = std::vector<std::shared_ptr<T>>;
WorkList<TsWork>& TsWorks();
WorkList<PcWork>& PcWorks();
WorkList<OlWork>& OlWorks();
WorkList<TaWork>& TaWorks();

// Works (also reachable as the BattleBehaviour statics of the same names).
TsWork* AddTsWork(const std::shared_ptr<QXFramework::S3DObject>& object, int left, int top, int width, int height,
                  int speed, int flags);
void RemoveTsWork(TsWork* work);
PcWork* AddPcWork(const std::shared_ptr<QX3D::Model>& model, int palette, int count, int period);
void RemovePcWork(PcWork* work);
// from and to: direction (x, y, z) and colour (r, g, b).
OlWork* AddOlWork(const std::shared_ptr<QXFramework::S3DObject>& object, const std::array<std::int32_t, 6>& from,
                  const std::array<std::int32_t, 6>& to, int frames);
// ambient null: the battle's current ambient; light null: the battle light record.
TaWork* AddTaWork(const std::shared_ptr<QXFramework::S3DObject>& object, int frames, const Int3* ambient,
                  const BattleLight* light, int flags);
bool IsTaWorkDone(const TaWork* work);
void RemoveTaWork(const TaWork* work);
// fromColour and toColour 0..255; frames with the sign bit set keeps the light after it arrives.
SfWork* AddSfWork(const std::shared_ptr<Kernel::CMatrix>& transform, const Int3& fromColour, const Int3& toColour,
                  int frames);
void RemoveSfWork(const SfWork* work);

// A light that sweeps across a model from the front to the back, with a flash of half its colour.
void SweepLightFlash(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                     const std::shared_ptr<QXFramework::S3DObject>& object, int r, int g, int b);

// The per-drawn-frame steps of the begin-of-draw hook.
void StepTextureScrolls();
void StepPaletteCycles();
void UpdateSlotShadows();

// The per-pass update, in its fixed order: explosions, point lights, light works, fades, the light
// tween.
void UpdateBattleWorks();

// Empties the fade, light-work and explosion lists, zeroes the light record (nothing is applied to
// the renderer) and resets the camera onto the behaviour's Main.
void ResetBattleEffects(const std::shared_ptr<QXFramework::Behaviour>& behaviour);

} // namespace Battle

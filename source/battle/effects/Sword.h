// Sword Dancer (magic row 35, also played for the union magics that convert to it): the screen
// darkens and the target vanishes; a glowing swordsman rises from the caster high into the air, a
// flash narrows the view and a sword dancer takes shape with six glowing blades; with the stage
// gone the target stands alone between six great swords that strike in turn as the dancer moves,
// then all at once, throwing the target up; a crater opens under it and a rain of blades pours
// down; the view widens again, the dancer strikes a last time, and a red flash, a burst of shards
// and a white flash end the scene (hit code 3, at the very end).
//
// StartBlades draws six numbers from CRandom for each of its sixteen blades; nothing else of the
// scene draws from it. The blade sound repeats by the kernel's frame count, which decides sounds
// only.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/load/FileImage.h"
#include "battle/magic/MGC_CNTRL.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Kernel {
struct CMatrix;
}
namespace QXFramework {
class S3DObject;
}

namespace Battle {

struct TsWork;

class Sword : public EffectClass<Sword> {
public:
    using Ptr = std::shared_ptr<QXFramework::Behaviour>;
    using Point = std::array<float, 4>;
    using Object3D = std::shared_ptr<QXFramework::S3DObject>;
    static constexpr int kSwords = 6;
    static constexpr int kBlades = 16;

    static void LoadResource();
    static void Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);

    void StartFigure(const Ptr& behaviour, const Point& position);
    void StartDancer(const Ptr& behaviour, const Point& position, const Point& rotation);
    void StepDancer(const Ptr& behaviour);
    void StartSwords(const Ptr& behaviour, const Point& position, const Point& rotation);
    void StartCrater(const Ptr& behaviour, const Point& position);
    void StartBlades(const Ptr& behaviour, std::shared_ptr<Kernel::CMatrix> parent);
    void UpdateBlades(const Ptr& behaviour);
    void ClearBlades(const Ptr& behaviour);

    Object3D crater;
    Object3D figure;
    Object3D aura;
    Object3D dancer;
    std::array<Object3D, kSwords> swords{};
    TsWork* scroll = nullptr;
    float savedDistance = 0.0f;
    // Entries of the image-object table; -1 for a trail the table could not give.
    std::array<int, kSwords> trails{-1, -1, -1, -1, -1, -1};
    int counter = 0;
    std::array<Object3D, kBlades> blades{};
    bool bladesEnding = false;
    std::uint64_t whooshStamp = 0;

private:
    friend class Utility::SingletonR<Sword>;
    Sword() = default;

    const float* FigurePosition() const;
    const float* DancerPosition() const;
    void RemoveTrails(const Ptr& behaviour);

    std::array<FileImage, 6> m_files{};
    bool m_read = false;
    // Where the figure and the dancer stand when their models are missing.
    Point m_figurePlace{0, 0, 0, 1};
    Point m_dancerPlace{0, 0, 0, 1};
    // The camera's field of view is narrowed (from state 3 until state 15 gives it back).
    bool m_narrowed = false;
};

} // namespace Battle

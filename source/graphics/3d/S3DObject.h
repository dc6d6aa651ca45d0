// A model instance in the 3D scene with its own transform, three directional lights, an ambient
// colour, depth and blend options, per-primitive overrides and an animation-end policy: the 3D
// figures of battles, events and the ending.
#pragma once

#include "framework/object/Object.h"
#include "graphics_core/2d/CSprite.h"
#include "graphics/3d/Model.h"
#include "kernel/graphics/CMatrix.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace QXFramework {

class S3DObject : public Object {
public:
    using Vector = std::array<float, 4>;
    struct Light {
        Vector direction;
        Vector colour;
    };
    struct Primitive {
        // A primitive's cull choice and blend kind, saved while an override replaces them.
        struct Mode {
            std::uint8_t culling;
            std::int32_t blend;
        };
    };

    // Attribute bits.
    static constexpr std::uint32_t kVisible = 0x2, kAmbient = 0x8, kLights12 = 0x10, kAltOrder = 0x80,
                                   kLight0 = 0x100, kBattleLights = 0x200, kCopy = 0x800;
    // Anime mode bits.
    static constexpr std::uint32_t kPaused = 0x1, kWatchEnd = 0x2, kFreezeAtEnd = 0x4;

    static std::shared_ptr<S3DObject> Create(std::shared_ptr<QX3D::Model> model);
    explicit S3DObject(std::shared_ptr<QX3D::Model> model);

    const std::shared_ptr<QX3D::Model>& GetModel() const { return m_model; }
    Vector& GetAngularVelocity() { return angularVelocity; }
    void AssignSharedOrDefault(std::shared_ptr<Kernel::CMatrix> matrix);
    const std::shared_ptr<Kernel::CMatrix>& GetWorldMatrix() const { return world; }
    // Stores a light and normalises its direction; returns the direction's length. A zero direction
    // is kept as it is. Index above 2: std::out_of_range, nothing changed.
    float SetLight(std::uint32_t index, const Vector& direction, const Vector& colour);
    const Light& GetLight(std::uint32_t index) const { return lights.at(index); }
    std::uint32_t GetAttr() const { return attributes; }
    void SetAttr(std::uint32_t word);
    std::uint32_t GetAnimeMode() const { return animeMode; }
    void SetAnimeMode(std::uint32_t mode);
    void SetDepthTest(bool on) { depthFlags = (depthFlags & ~3u) | (on ? 1u : 0u); }
    // The render bit: bit 0 of the render-flag word := on, bit 1 cleared.
    void SetRenderBit(bool on) { SetDepthTest(on); }
    std::int32_t GetUserValue() const { return userValue; }
    void SetUserValue(std::int32_t value) { userValue = value; }
    void SetBlendHalf();

    bool Draw() override;
    bool DrawIfVisible() override;
    std::optional<std::array<float, 3>> GetWorldPosition() const override;
    bool IsSharedOutlineCandidate() const override;

    // The battle's light work: sets lights 1 and 2 for a world position (installed by the battle).
    static std::function<void(const Vector& worldPosition)> BattleLights;

    Vector angularVelocity{0, 0, 0, 1};
    Vector velocity{0, 0, 0, 1};
    Vector copyOffset{0, 0, 0, 1};
    std::shared_ptr<Kernel::CMatrix> parent;
    std::shared_ptr<Kernel::CMatrix> world;
    std::array<Light, 3> lights{Light{{0, 0, 1, 1}, {1, 1, 1, 1}}, Light{{0, 0, 0, 1}, {0, 0, 0, 1}},
                                Light{{0, 0, 0, 1}, {0, 0, 0, 1}}};
    Vector ambient{0, 0, 0, 1};
    std::uint32_t attributes = kVisible;
    std::uint32_t animeMode = 0;
    std::uint32_t depthFlags = 3; // bit 0 depth test, bit 1 depth write, bit 2 clear depth after drawing
    std::int32_t blend = -1;
    float alpha = 1.0f;
    Utility::CSprite sprite;
    std::uint32_t clearFlags = 0;
    Vector colour{1, 1, 1, 1};
    std::array<float, 4> blockA{};
    std::array<float, 2> blockB{};
    std::uint32_t overrides = 0; // bit 0 cull choice, bit 1 blend kind
    std::uint32_t cullOverride = 0;
    std::int32_t blendOverride = 0;
    std::int32_t userValue = -1;
    std::int32_t objectFilter = -1;
    std::int32_t hideCounter = 0;

private:
    struct UpdateResult {
        bool ended;
        Vector local;
    };
    UpdateResult Update();
    void RestoreLocal(const Vector& local);
    bool DrawModel();
    bool DrawComposited();

    std::shared_ptr<QX3D::Model> m_model;
};

} // namespace QXFramework

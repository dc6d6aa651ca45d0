/*
 * Holds the drawing state of a 2D object as plain values: setters replace a value, the Add methods
 * accumulate onto it, and nothing is clamped or wrapped. Behaviour::MoveObject and MoveBGObject
 * feed their converted script deltas in through AddScale, and MoveObject also through AddRotation.
 */
#pragma once

#include "framework/object/Object.h"

#include <cstdint>
#include <utility>

namespace QXFramework {

// Common base of the 2D display objects: scale, rotation, colour and the palette and shader fields
// that the sprite draw reads.
class Object2DBase : public Object {
public:
    // Points at the member itself, so a write through it changes this object's scale; the pointer
    // must not outlive the object.
    std::pair<float, float>* GetScale() { return &m_scale; }
    float GetScaleX() const { return m_scale.first; }
    float GetScaleY() const { return m_scale.second; }
    void SetScale(float sx, float sy) { m_scale = {sx, sy}; }
    void AddScaleX(float d) { m_scale.first += d; }
    void AddScaleY(float d) { m_scale.second += d; }
    void AddScale(float dx, float dy) {
        m_scale.first += dx;
        m_scale.second += dy;
    }
    float GetRotation() const { return m_rotation; }
    void SetRotation(float degrees) { m_rotation = degrees; }
    // The sum is kept as it is: 350 plus 20 gives 370, not 10.
    void AddRotation(float degrees) { m_rotation += degrees; }
    uint32_t GetColor() const { return m_color; }
    void SetColor(uint32_t c) { m_color = c; }
    int32_t GetPaletteBank() const { return m_paletteBank; }
    void SetPaletteBank(int32_t v) { m_paletteBank = v; }
    int32_t GetTextureOffset() const { return m_textureOffset; }
    void SetTextureOffset(int32_t v) { m_textureOffset = v; }
    int32_t GetShaderKind() const { return m_shaderKind; }
    void SetShaderKind(int32_t v) { m_shaderKind = v; }

protected:
    Object2DBase() = default;

private:
    std::pair<float, float> m_scale{1.0f, 1.0f};
    float m_rotation = 0.0f;
    uint32_t m_color = 0xFFFFFFFFu;
    int32_t m_paletteBank = 0;
    int32_t m_textureOffset = 0;
    int32_t m_shaderKind = 0;
};

} // namespace QXFramework

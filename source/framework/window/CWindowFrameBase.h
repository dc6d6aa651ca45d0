#pragma once

#include "framework/text/CValue.h"
#include "framework/window/FrameStyleTable.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Utility {
class CSpriteParts;
}

namespace Window {

void SetFrameParts(std::shared_ptr<Utility::CSpriteParts> parts);
const std::shared_ptr<Utility::CSpriteParts>& GetFrameParts();

// Alphas of the window that draws itself now; 1.0 outside a window's drawing.
extern float FrameAlpha;
extern float TextAlpha;

// The base of every window: a frame style, a size, an animated offset pair and the frame drawn from
// ten sprite parts.
class CWindowFrameBase {
public:
    CWindowFrameBase() = default;
    CWindowFrameBase(int style, unsigned width, unsigned height)
        : m_style(style), m_size{static_cast<float>(width), static_cast<float>(height)} {}
    virtual ~CWindowFrameBase() = default;
    // Once per exec pass; the registry ignores the result.
    virtual bool Update() { return true; }
    // Once per draw pass.
    virtual void Draw(float x, float y) {
        (void)x;
        (void)y;
    }
    virtual void DrawFrame(float dx, float dy);

    // The room for content: the size less a 24-pixel inset on each side, none for styles 17 and 18.
    std::array<float, 2> GetTextArea() const;
    // The content inset of the style (24, or 0 for styles 17 and 18).
    float Inset() const { return m_style >= 17 ? 0.0f : 24.0f; }

    int GetStyle() const { return m_style; }
    void SetStyle(int style) { m_style = style; }
    float GetWidth() const { return m_size[0]; }
    float GetHeight() const { return m_size[1]; }
    void SetSize(float w, float h) { m_size = {w, h}; }
    std::array<CValue, 2>& Offsets() { return m_offsets; }
    const std::array<CValue, 2>& Offsets() const { return m_offsets; }

protected:
    int m_style = 0;
    std::array<float, 2> m_size{};
    std::array<CValue, 2> m_offsets;
};

} // namespace Window

// A full-screen character picture that fades in or out: the backdrop of the character selection.
#pragma once

#include "framework/object/Object.h"
#include "framework/object/ObjectPosition.h"
#include "graphics_core/2d/CSprite.h"

#include <memory>

namespace Kernel {
struct TextureHandle;
}

namespace Title {

class TitlePlayerBgObject : public QXFramework::Object,
                            public QXFramework::ObjectPosition<QXFramework::ConvertPosition>,
                            public Utility::CSprite {
public:
    // The picture of a kind: 0-6 their own, 7 and any other kind the last one.
    static const char* PicturePath(int kind);

    // Visible, alpha 0 and no fade; (x, y) are sprite coordinates. The caller registers it in its Main.
    static std::shared_ptr<TitlePlayerBgObject> Create(int kind, float x, float y);
    ~TitlePlayerBgObject() override;

    // Added to alpha on every draw until alpha reaches 255 (positive step) or 0 (negative step).
    void SetFadeStep(float step) { m_step = step; }
    // Steps the fade and draws the picture with the integer part of alpha.
    bool Draw() override;

    int Kind() const { return m_kind; }
    float Alpha() const { return m_alpha; }
    float FadeStep() const { return m_step; }
    Kernel::TextureHandle* Texture() const { return m_texture; }

protected:
    TitlePlayerBgObject(int kind, float x, float y);

private:
    void StepFade();

    int m_kind;
    float m_x, m_y;
    float m_alpha = 0.0f;
    float m_step = 0.0f;
    Kernel::TextureHandle* m_texture = nullptr;
};

} // namespace Title

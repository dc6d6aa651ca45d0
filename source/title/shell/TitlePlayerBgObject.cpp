/*
 * Holds one full-screen picture from construction to destruction and draws it as a quad whose
 * alpha moves a step on each draw. The kind picks the texture once, in the constructor; after that
 * only alpha and its step change. Draw advances the fade before it uses alpha, so the speed of a
 * fade follows the number of draws, not elapsed time.
 */
#include "title/shell/TitlePlayerBgObject.h"

#include "kernel/graphics/Graphics.h"

#include <array>

namespace Title {

namespace TitlePlayerBgObjectLocal {

// The position is the kind, and the two name series are interleaved: kind 3 gives CSTIM1_02 and
// kind 4 gives CSTIM2_01. Sorting the list would change the pictures.
constexpr std::array<const char*, 8> kPictures = {
    "/Title/CSTIM1_00.tex", "/Title/CSTIM1_01.tex", "/Title/CSTIM2_00.tex", "/Title/CSTIM1_02.tex",
    "/Title/CSTIM2_01.tex", "/Title/CSTIM1_03.tex", "/Title/CSTIM2_02.tex", "/Title/CSTIM2_03.tex",
};

} // namespace TitlePlayerBgObjectLocal

const char* TitlePlayerBgObject::PicturePath(int kind) {
    // The range is checked before the cast, since a negative kind would turn into a huge index.
    // Kinds -1 and 9 both end at entry 7.
    return TitlePlayerBgObjectLocal::kPictures[kind >= 0 && kind < 7 ? static_cast<std::size_t>(kind) : 7];
}

std::shared_ptr<TitlePlayerBgObject> TitlePlayerBgObject::Create(int kind, float x, float y) {
    return QXFramework::CreateObject<TitlePlayerBgObject>(kind, x, y);
}

TitlePlayerBgObject::TitlePlayerBgObject(int kind, float x, float y) : m_kind(kind), m_x(x), m_y(y) {
    m_texture = Kernel::Graphics::LoadTexture(PicturePath(kind));
}

TitlePlayerBgObject::~TitlePlayerBgObject() {
    if (m_texture) Kernel::Graphics::ReleaseTextureLater(m_texture);
}

void TitlePlayerBgObject::StepFade() {
    // A step of 0 is also the finished state: both ends below set it, so a fade runs once until a
    // new step is given.
    if (m_step == 0.0f) return;
    m_alpha += m_step;
    if (m_step > 0.0f && m_alpha >= 255.0f) {
        // Alpha must stay within one byte for Draw. From 250 a step of 10 gives 260, which would
        // wrap to 4 when shifted into the top byte.
        m_alpha = 255.0f;
        m_step = 0.0f;
    } else if (m_step < 0.0f && m_alpha <= 0.0f) {
        m_alpha = 0.0f;
        m_step = 0.0f;
    }
}

bool TitlePlayerBgObject::Draw() {
    StepFade();
    // The fade has already moved on, so Alpha and FadeStep still reach their ends when there is no
    // texture.
    if (!m_texture) return true;
    Sprite_s sprite;
    sprite.texture = m_texture;
    sprite.x = m_x;
    sprite.y = m_y;
    const auto alpha = static_cast<std::uint32_t>(m_alpha);
    // White keeps the picture's own colours and only the top byte varies: alpha 128.7 becomes
    // 0x80FFFFFF.
    const std::uint32_t colour = (alpha << 24) | 0x00FFFFFFu;
    sprite.colour = {colour, colour, colour, colour};
    SetDrawState(1, true);
    DrawQuad(sprite);
    return true;
}

} // namespace Title

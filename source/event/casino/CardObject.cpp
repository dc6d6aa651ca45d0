/*
 * Draws one casino card per call by turning the slot's CardInfo into a textured strip. Draw picks
 * the face or back picture, fills the slot's CardSprite record from it, lets CasinoRules::CardQuad
 * turn and project the corners, then writes them into the slot's vertex buffer and issues the
 * strip. The card is only read here: its angles, position and backShown must already be stepped
 * for the pass. Since the card is held by pointer and the event by reference, both must outlive
 * the object.
 */
#include "event/casino/Event_70.h"
#include "event/casino/CardObject.h"
#include "event/casino/CardSprite.h"

#include "graphics_core/draw/Draw.h"
#include "graphics_core/draw/SharedBuffers.h"
#include "graphics_core/resource/TXD.h"
#include "kernel/graphics/DrawBatch.h"
#include "kernel/graphics/Graphics.h"

namespace Event {

namespace CardObjectLocal {

// The card's picture is drawn about (x - 72, y - 84) plus half its size: the card's centre.
constexpr float kOffsetX = 72.0f, kOffsetY = 84.0f;
constexpr std::uint32_t kStrip = 3;

} // namespace CardObjectLocal

Event_70::CardObject::~CardObject() {
    m_dictionary.reset();
}

bool Event_70::CardObject::Draw() {
    const CardInfo& card = *m_card;
    const bool back = card.backShown != 0;
    // Backs come from dictionary 0 whatever sheet the face uses: a card with sheet 1 and backImage
    // 11 shows entry 11 of dictionary 0 until it is turned.
    std::shared_ptr<QX2D::TXD> dictionary = m_event.Dictionary(back ? 0 : card.sheet);
    const int image = back ? card.backImage : card.faceImage;
    m_dictionary = dictionary;
    m_image = image;
    CardSprite* cardSprite = m_event.Sprite(m_slot);
    if (!dictionary || !dictionary->texture || image < 0 || std::size_t(image) >= dictionary->parts.size() ||
        cardSprite == nullptr || cardSprite->Buffer() == nullptr) {
        // An image of -1 tells LastImage readers that nothing was drawn; the strip count also
        // stays as it was.
        m_image = -1;
        return true;
    }
    if (dictionary->paletteCount > 0)
        dictionary->BeginDrawPalette(0, -1);
    else
        dictionary->BeginDraw();

    const QX2D::TXD::Parts& part = dictionary->parts[std::size_t(image)];
    Utility::CSprite::Sprite_s& s = cardSprite->sprite;
    s = Utility::CSprite::Sprite_s{};
    s.texture = dictionary->texture->texture;
    s.uLeft = part.uLeft;
    s.vTop = part.vTop;
    s.uRight = part.uRight;
    s.vBottom = part.vBottom;
    s.x = card.x - CardObjectLocal::kOffsetX;
    s.y = card.y - CardObjectLocal::kOffsetY;
    s.scaleX = s.scaleY = cardSprite->scale;
    const Utility::CSprite::UvSize size = Utility::CSprite::GetUvSize(s);
    float w = size.width, h = size.height;
    if (dictionary->texture->convertInfo <= 1) {
        w *= 3.0f;
        h *= 3.0f;
    }
    // The quad is placed by its centre, so a 144 by 168 picture turns exactly about (card.x,
    // card.y), while another size shifts the centre by half the difference.
    const auto quad = CasinoRules::CardQuad(w, h, card.angleX, card.angleY, card.angleZ, back, s.x + w / 2.0f,
                                            s.y + h / 2.0f);
    // The strip's corners are left top, right top, left bottom, right bottom; the sprite writer
    // takes left top, left bottom, right top, right bottom.
    const std::array<Utility::CSprite::Point, 4> corners{Utility::CSprite::Point{quad[0].x, quad[0].y},
                                                         Utility::CSprite::Point{quad[2].x, quad[2].y},
                                                         Utility::CSprite::Point{quad[1].x, quad[1].y},
                                                         Utility::CSprite::Point{quad[3].x, quad[3].y}};
    // The batch object lives until the function returns, so it spans the lock, the vertex write
    // and the draw.
    const Kernel::Graphics::DrawBatch batch;
    auto* v = static_cast<QX2D::SpriteVertex*>(Kernel::Graphics::LockBufferAddress(cardSprite->Buffer()));
    if (v != nullptr) Utility::CSprite::MakeQuadFromPoints(v, s, corners);
    Kernel::Graphics::UnlockBufferAddress(cardSprite->Buffer());
    if (v == nullptr) return true;
    Kernel::Graphics::SetTexture(0, s.texture, 2, 1, 4, 2);
    Draw::DrawPrimitives(CardObjectLocal::kStrip, cardSprite->Buffer(), CardSprite::kVertices, nullptr, 0, 0);
    ++m_draws;
    return true;
}

} // namespace Event

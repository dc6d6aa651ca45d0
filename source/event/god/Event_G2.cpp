/*
 * Stages the goddess with the same pattern of resumable entrance and draw hook as the god, adding
 * drifting particles and a pulsing halo. The entrance loads her sheet, shifts the frame sprites
 * inside it, installs the hook and then poses her; the first pose prepares the colours the halo
 * builds on. From then on the hook applies the halo once a frame, to the palette texture or to the
 * figure's colour. Pose, bob, halo and palette copies live in the global Appearance, so the
 * palette must be saved from the current sheet before the halo is written.
 */
#include "event/god/Event_G2.h"

#include "event/god/GodAppearance.h"
#include "event/god/GodFiles.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "framework/display/S2DObject.h"
#include "kernel/graphics/Graphics.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Event {

namespace Event_G2Local {

constexpr unsigned kBGAttr = 30;
constexpr unsigned kGoddessAttr = 285;
constexpr unsigned kFaceAttr = 1036;
constexpr unsigned kMouthAttr = 27;
constexpr unsigned kBackFrameAttr = 4378;
constexpr unsigned kParticleAttr = 281;
constexpr int kGoddessFaceSequence = 2;
constexpr int kBackFrameSequence = 5;
constexpr int kParticleSequence = 6;
// The frame behind her: its first eight sprites move apart to make room for her.
constexpr int kFrameMoveX[8] = {-130, -130, 127, 130, -133, -133, 127, 130};
constexpr int kFrameMoveY[8] = {-3, -3, -3, -3, 0, 0, 0, 0};

QXFramework::S2DObject* SpriteOf(const QXFramework::Behaviour& behaviour, int id) {
    return dynamic_cast<QXFramework::S2DObject*>(behaviour.GetObject(id).get());
}

// White with the alpha in the top byte: 128 gives 0x80FFFFFF. Only the low 8 bits of the argument
// count.
std::uint32_t HaloColour(int alpha) {
    return (std::uint32_t(alpha & 0xFF) << 24) | 0xFFFFFFu;
}

// The sprites of one frame of a sequence, in frame order; empty for a frame the sheet lacks.
const std::vector<std::uint32_t>* FrameSprites(const QX2D::SpriteAnime& sheet, std::uint32_t sequence,
                                               std::uint32_t frame) {
    const QX2D::SpriteAnime::Sequence* entry = sheet.GetSequenceFrame(sequence, frame);
    // Null comes back when the sequence has no such frame or its group number is past the end of
    // the list. Otherwise the pointer leads into the sheet and is good only while the sheet lives
    // and its groups stay as they are.
    if (entry == nullptr || entry->group >= sheet.groups.size()) return nullptr;
    return &sheet.groups[entry->group];
}

// A part number beyond the table counts as having no colour, like a part whose palette is
// 0xFFFFFFFF.
bool HasPartColour(const QX2D::SpriteAnime& sheet, const QX2D::SpriteAnime::Sprite& sprite) {
    return sprite.part < sheet.partsColor.size() && sheet.partsColor[sprite.part].palette != 0xFFFFFFFFu;
}

} // namespace Event_G2Local

// Keeps a reference to the event, which must outlive it. Unlike the god's entrance it has no dark
// variant, and its zoom covers only sprites 0-2, so the frame behind her is not scaled.
class Event_G2::CoGodesIN : public QXFramework::Behaviour::Co {
public:
    CoGodesIN(Event_G2& event, int pose, int zoom) : m_event(event), m_pose(pose), m_zoom(zoom) {}

    bool operator()(QXFramework::Behaviour::Ptr) override {
        switch (m_resume) {
        case kStart:
            LoadGodScene(m_event, "EVGODES_00");
            m_event.CreateBGObjectAt(kSceneBG, 0, 0, 0, Event_G2Local::kBGAttr);
            m_event.CreateSpriteObjectAt(kBackFrame, SpriteAnimeBase, Event_G2Local::kBackFrameSequence, -8, 40, Event_G2Local::kBackFrameAttr);
            // Appearance outlives the event, so the halo is put back to transparent and rising for
            // each entrance. The bob angle is left to run on.
            Appearance.haloAlpha = 0;
            Appearance.haloStep = GodAppearance::kHaloStep;
            // Adds to the coordinates in the loaded sheet itself, so a second run on the same
            // sheet would shift the frame twice. It therefore belongs to the step that loads the
            // sheet, which is not entered again.
            MoveFrameSprites();
            m_event.TrimEventBGColumns(1);
            m_event.SetDrawHooks(&Event_G2::GoddessIdleHook, nullptr, nullptr);
            m_resume = kFigure;
            if (m_zoom != 0) {
                m_event.FadeIn(kFadeFrames);
                return true;
            }
            [[fallthrough]];
        case kFigure:
            m_event.GoddessAnime(m_pose);
            m_event.HoldSprite(kGoddessMouth);
            if (m_zoom == 0) {
                m_resume = kEnd;
                m_event.FadeIn(kFadeFrames);
                return true;
            }
            m_scale = 0;
            m_resume = kZoom;
            [[fallthrough]];
        case kZoom:
            if (m_scale <= 4096) {
                m_event.ScaleSprites(kGoddess, kGoddessMouth, float(m_scale) / 4096.0f);
                m_scale += kZoomStep;
                return true;
            }
            if (m_wait++ < kZoomAfter) return true;
            [[fallthrough]];
        case kEnd:
        default:
            m_resume = kFinished;
            return false;
        }
    }

private:
    enum : int { kFigure = 1, kZoom, kEnd };

    void MoveFrameSprites() {
        const auto& sheets = m_event.GetSpriteAnimes();
        if (SpriteAnimeBase < 0 || std::size_t(SpriteAnimeBase) >= sheets.size()) return;
        QX2D::SpriteAnime* sheet = sheets[std::size_t(SpriteAnimeBase)].get();
        // The entry can be null when the sheet's file could not be read; the frame then stays
        // unmoved.
        if (sheet == nullptr) return;
        const std::vector<std::uint32_t>* sprites = Event_G2Local::FrameSprites(*sheet, Event_G2Local::kBackFrameSequence, 0);
        if (sprites == nullptr) return;
        // A sheet with fewer than eight sprites there is malformed; move what it has.
        const std::size_t count = std::min<std::size_t>(sprites->size(), 8);
        for (std::size_t k = 0; k < count; ++k) {
            const std::uint32_t index = (*sprites)[k];
            // A sprite index past the list is skipped but still uses up its k, so the sprites
            // after it keep their own offsets.
            if (index >= sheet->sprites.size()) continue;
            sheet->sprites[index].x += Event_G2Local::kFrameMoveX[k];
            sheet->sprites[index].y += Event_G2Local::kFrameMoveY[k];
        }
    }

    Event_G2& m_event;
    int m_pose;
    int m_zoom;
    int m_scale = 4096;
    int m_wait = 0;
};

Event_G2::Event_G2(int eventNo) : Event_G1(eventNo) {}

bool Event_G2::GodesIN(int pose, int zoom) {
    StartGodesIN(pose, zoom);
    return true;
}

std::shared_ptr<QXFramework::Behaviour::Co> Event_G2::StartGodesIN(int pose, int zoom) {
    return HandleCo(MakeCo<CoGodesIN>(*this, pose, zoom));
}

std::shared_ptr<QX2D::SpriteAnime> Event_G2::GoddessSheet() const {
    if (const QXFramework::S2DObject* goddess = Event_G2Local::SpriteOf(*this, kGoddess)) return goddess->GetPlayer()->anime;
    const auto& sheets = GetSpriteAnimes();
    if (SpriteAnimeBase < 0 || std::size_t(SpriteAnimeBase) >= sheets.size()) return nullptr;
    return sheets[std::size_t(SpriteAnimeBase)];
}

bool Event_G2::IsGoddessDirectColour() const {
    // A missing sheet or texture also counts as direct colour. That keeps SavePalette and
    // WriteHalo, which use the first palette unchecked, from being called without one.
    const std::shared_ptr<QX2D::SpriteAnime> sheet = GoddessSheet();
    return !sheet || !sheet->texture || sheet->texture->palettes.empty();
}

// Call only when IsGoddessDirectColour is false and the palette still holds its loaded colours.
void Event_G2::SavePalette() {
    Kernel::TextureHandle* palette = GoddessSheet()->texture->palettes.front();
    // One texel is one colour: a palette texture of 16 by 16 has 256.
    const std::size_t colours =
        std::size_t(Kernel::Graphics::GetTextureWidth(palette)) * Kernel::Graphics::GetTextureHeight(palette);
    Appearance.paletteCopy.assign(colours, 0);
    if (const auto* words = static_cast<const std::uint32_t*>(Kernel::Graphics::LockTextureAddress(palette, true, true))) {
        std::memcpy(Appearance.paletteCopy.data(), words, colours * sizeof(std::uint32_t));
        Kernel::Graphics::UnlockTextureAddress(palette);
    }
    // Cleared first so that a palette of fewer than 32 colours leaves no entries of an earlier
    // sheet behind.
    Appearance.savedPalette.fill(0);
    std::copy_n(Appearance.paletteCopy.begin(), std::min(colours, GodAppearance::kHaloColours),
                Appearance.savedPalette.begin());
}

// Needs a sheet with a palette. The alpha is put on the colours in savedPalette each time, not on
// the last result, so nothing builds up over the frames.
void Event_G2::WriteHalo() {
    Appearance.BuildWorkingPalette();
    Kernel::TextureHandle* palette = GoddessSheet()->texture->palettes.front();
    const std::size_t colours =
        std::size_t(Kernel::Graphics::GetTextureWidth(palette)) * Kernel::Graphics::GetTextureHeight(palette);
    // The saved copy belongs to another sheet when this one was never posed; write nothing then.
    if (Appearance.paletteCopy.size() != colours) return;
    std::copy_n(Appearance.workingPalette.begin(), std::min(colours, GodAppearance::kHaloColours),
                Appearance.paletteCopy.begin());
    auto* words = static_cast<std::uint32_t*>(Kernel::Graphics::LockTextureAddress(palette, false, false));
    // Without a lock this frame's upload is dropped; the next call builds the palette anew.
    if (words == nullptr) return;
    std::memcpy(words, Appearance.paletteCopy.data(), colours * sizeof(std::uint32_t));
    Kernel::Graphics::UnlockTextureAddress(palette);
}

void Event_G2::GoddessAnime(int pose) {
    Appearance.pose = pose;
    // Asked before the sprites are made, because RecreateSprite fills this id and the first pose
    // could then no longer be told from a later one.
    const bool firstPose = Event_G2Local::SpriteOf(*this, kGoddess) == nullptr;
    RecreateSprite(kGoddess, 0, Event_G2Local::kGoddessAttr);
    RecreateSprite(kGoddessFace, Event_G2Local::kGoddessFaceSequence, Event_G2Local::kFaceAttr);
    RecreateSprite(kGoddessMouth, pose == 0 ? 3 : 4, Event_G2Local::kMouthAttr);
    const std::shared_ptr<QX2D::SpriteAnime> sheet = GoddessSheet();
    if (!sheet) return;
    const bool direct = IsGoddessDirectColour();
    // By a later pose the texture already carries halo alphas, and saving it again would take
    // those for the loaded colours.
    if (firstPose) {
        if (!direct) {
            SavePalette();
        } else {
            // The figure's colour carries the halo: the parts without a colour of their own are drawn
            // plain white so that only the alpha shows.
            for (std::uint32_t frame = 0; frame < 4; ++frame)
                if (const std::vector<std::uint32_t>* sprites = Event_G2Local::FrameSprites(*sheet, 1, frame))
                    for (std::uint32_t index : *sprites)
                        if (index < sheet->sprites.size() && !Event_G2Local::HasPartColour(*sheet, sheet->sprites[index]))
                            sheet->sprites[index].flags |= QX2D::SpriteAnime::kWhite;
        }
    }
    // Gives the figure just made the current halo alpha at once, without waiting for the hook.
    if (direct)
        if (QXFramework::S2DObject* goddess = Event_G2Local::SpriteOf(*this, kGoddess)) goddess->SetColor(Event_G2Local::HaloColour(Appearance.haloAlpha));
}

void Event_G2::GoddessIdleHook(QXFramework::Behaviour::Ptr owner) {
    auto* event = dynamic_cast<Event_G2*>(owner.get());
    if (event == nullptr) return;
    QXFramework::S2DObject* face = Event_G2Local::SpriteOf(*event, kGoddessFace);
    QXFramework::S2DObject* mouth = Event_G2Local::SpriteOf(*event, kGoddessMouth);
    QXFramework::S2DObject* goddess = Event_G2Local::SpriteOf(*event, kGoddess);
    if (face && mouth && goddess) {
        const int y = Appearance.BobY();
        face->SetY(y);
        mouth->SetY(y);
        goddess->SetY(y);
        Appearance.AdvanceBob();
        if (face->GetPlayMode() == 1 && !face->GetPlayer()->playing && std::rand() % 128 == 0) {
            // The blink plays on a face made again, at the face's scale (a zoom may be under way).
            const float scaleX = face->GetScaleX(), scaleY = face->GetScaleY();
            if (auto blink = event->CreateSpriteObjectAt(kGoddessFace, SpriteAnimeBase,
                                                         Event_G2Local::kGoddessFaceSequence, face->GetX(), y,
                                                         Event_G2Local::kFaceAttr))
                blink->SetScale(scaleX, scaleY);
        }
        switch (SpeakingRule(*event)) {
        case Speech::Stop:
            event->HoldSprite(kGoddessMouth);
            break;
        case Speech::Restart:
            // Re-creates all three sprites, so face, mouth and goddess must not be used below this
            // switch.
            event->GoddessAnime(Appearance.pose);
            break;
        case Speech::Keep:
            break;
        }
        // Each id is a slot, moved when filled and otherwise filled with a chance of 1 in 128. One
        // emptied here can be filled again from the next frame on.
        for (int id = kFirstParticle; id <= kLastParticle; ++id) {
            if (QXFramework::S2DObject* particle = Event_G2Local::SpriteOf(*event, id)) {
                // One step left a frame: from 360 to -360 a particle lasts 720 frames.
                particle->SetX(particle->GetX() - 1);
                if (particle->GetX() <= kParticleEndX) event->RemoveObject(id);
            } else if (std::rand() % 128 == 0) {
                const int py = std::rand() % 120 - 60;
                // From full size to just under double.
                const float scale = float(std::rand() % 4096 + 4096) / 4096.0f;
                if (auto created = event->CreateSpriteObjectAt(id, SpriteAnimeBase, Event_G2Local::kParticleSequence,
                                                               kParticleStartX, py, Event_G2Local::kParticleAttr))
                    created->SetScale(scale, scale);
            }
        }
        // The goddess sprite may have been re-created above: look it up again.
        if (!event->IsGoddessDirectColour())
            event->WriteHalo();
        else if (QXFramework::S2DObject* figure = Event_G2Local::SpriteOf(*event, kGoddess))
            figure->SetColor(Event_G2Local::HaloColour(Appearance.haloAlpha));
        // Advanced after the halo is applied, so an entrance starts at alpha 0. Being inside the
        // sprite check, the pulse stands still until all three sprites exist.
        Appearance.AdvanceHalo();
    }
    EndOfFrameInput(*owner);
}

} // namespace Event

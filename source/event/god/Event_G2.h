// The goddess's scene on top of the god's: GodesIN loads and shows her with the frame behind her,
// GoddessAnime changes her pose, and GoddessIdleHook, installed as draw hook 0, bobs her, lets her
// face blink, drives her speaking part, lets particles drift past and makes her halo pulse. The halo
// rewrites the alpha of 11 of the sheet's first 32 palette colours each frame (a CPU copy of the
// palette is uploaded whole); a sheet without a palette pulses the figure's colour alpha instead.
#pragma once

#include "event/god/Event_G1.h"

#include <memory>

namespace Event {

class Event_G2 : public Event_G1 {
public:
    // Sprite ids of the goddess's scene.
    static constexpr int kGoddess = 0;
    static constexpr int kGoddessFace = 1;
    static constexpr int kGoddessMouth = 2;
    static constexpr int kBackFrame = 3;
    static constexpr int kFirstParticle = 4;
    static constexpr int kLastParticle = 6;
    // Particles enter at the right edge and go in the frame they reach the left one.
    static constexpr int kParticleStartX = 360;
    static constexpr int kParticleEndX = -360;

    // Sets the goddess's pose and re-creates her figure, face and speaking part where they stood;
    // the first pose of a scene saves the palette (or prepares the direct-colour halo).
    void GoddessAnime(int pose);

    // Draw hook 0 of the goddess's scene.
    static void GoddessIdleHook(QXFramework::Behaviour::Ptr owner);

    // True when the goddess sheet (the sheet of sprite 0) has no palette.
    bool IsGoddessDirectColour() const;

protected:
    class CoGodesIN;

    explicit Event_G2(int eventNo);

    bool GodesIN(int pose, int zoom);
    std::shared_ptr<QXFramework::Behaviour::Co> StartGodesIN(int pose, int zoom);

private:
    // The goddess sheet: the sheet of sprite 0, else the scene's entry of the sprite-sheet list.
    std::shared_ptr<QX2D::SpriteAnime> GoddessSheet() const;
    void SavePalette();
    void WriteHalo();
};

} // namespace Event

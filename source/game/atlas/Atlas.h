// The world map screen: the whole world map with a marker for every player and one for the final
// boss, a behaviour of its own that the board's world-map action attaches to Main and waits for.
// The near view shows the map at full size, scrolled with the pad between its limits with arrows at
// the edges it can still scroll to; decide zooms to the far view (about half size, centred) and
// back over 10 frames; cancel leaves. It reads the acting player's pad through the pad sync, so
// every machine of an online game scrolls alike. While it runs it owns draw hook 1 (the markers'
// rotation) and gives the board's per-frame update back when it ends.
#pragma once

#include "game/rules/AtlasMarkers.h"
#include "game/script/GameBehaviour.h"
#include "game/script/Maker.h"
#include "graphics_core/resource/ResourceFile.h"

#include <memory>
#include <string>

namespace QX2D {
class BG;
class SpriteAnime;
} // namespace QX2D

namespace Game {

class Atlas : public GameBehaviour {
public:
    // Object ids of the screen: the arrows (up, down, left, right), the final boss's sprite, the
    // markers from kFirstMarker, the help window's slot.
    static constexpr int kArrowUp = 350, kArrowDown = 351, kArrowLeft = 352, kArrowRight = 353;
    static constexpr int kBossSprite = 354;
    static constexpr int kFirstMarker = 360;
    static constexpr int kHelpSlot = 1;
    // The near view's scroll position at the start, and its limits.
    static constexpr int kStartX = 157, kStartY = 180;

    static std::shared_ptr<Atlas> Create();
    // The three resources of the screen, loaded once for the run: on the field-resource preload's
    // thread or by the first screen. A file that cannot be read is reported, and the screen shows
    // without it (and tries again when it opens next).
    static void LoadResource();
    static void ReleaseResource();

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // Fills the marker slots for the view scrolled to the cursor, and shows the final boss's sprite
    // while the boss shows as its animation.
    void PlaceMarkers(int cursorX, int cursorY, int view);
    // The per-frame marker priorities, as draw hook 1.
    void RotateMarkers();
    // Opens the help window with the near view's text.
    void OpenHelp();
    // Pushes the help window's change to the view's text: true.
    bool disp(int view);

    // What tests read.
    const AtlasMarkers& Markers() const { return m_markers; }
    const AtlasRotation& Rotation() const { return m_rotation; }
    int View() const { return m_view; }
    int CursorX() const { return m_cursorX; }
    int CursorY() const { return m_cursorY; }

protected:
    Atlas();

private:
    class CoDisp;

    // One frame of input in the views: the cursor and the scroll of this frame, a switch or the end.
    enum class Input { kNone, kSwitch, kCancel };
    Input ReadInput();
    void ScrollStep();
    void MakeMap();
    void MakeBackground();
    void SetZoomPivot();
    void ShowArrows(bool shown);
    void HideArrow(int id);
    void SetMapPriority(int priority);

    AtlasMarkers m_markers{};
    AtlasRotation m_rotation;
    int m_view = kAtlasNearView;
    int m_cursorX = kStartX;
    int m_cursorY = kStartY;
    int m_dx = 0;
    int m_dy = 0;
    int m_changed = 0;
    int m_zoomStep = 0;
    int m_acting = 0;
    // The markers' rotation as draw hook 1, and the owner of the hook the screen found.
    DrawHookFunction m_rotationHook;
    QXFramework::Behaviour::Ptr m_savedHookOwner;
};

namespace Makers {
// Reads a world-map file by its data path (empty when it cannot be read); tests replace it.
extern Maker<QX2D::ResourceBytes(const std::string& path)> atlasFile;
} // namespace Makers

} // namespace Game

/*
 * Shows a world map screen with a near view that scrolls and a far view that does not, and lets a
 * player switch between them. The call operator is a resumable state machine: it fades out, takes
 * over the draw hooks, builds map, help window, arrows and markers, then loops over synced input
 * until cancel and gives the hooks back. ReadInput only changes cursor, view and the movement of
 * the frame; ScrollStep applies that movement to backgrounds, markers and boss sprite. The loaded
 * graphics are shared by all instances and guarded by one mutex.
 */
#include "game/atlas/Atlas.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "foundation/text/ResourcePath.h"
#include "framework/display/BGObject.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "framework/window/VariousWindow.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/Fighters.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"
#include "graphics_core/2d/BG.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"

#include <cstdio>
#include <mutex>

namespace Game {

namespace Makers {
// LoadOne reads its files through this slot, so replacing the function changes the source of all
// three resources.
Maker<QX2D::ResourceBytes(const std::string&)> atlasFile{
    [](const std::string& path) { return QX2D::ReadResource(path); }};
} // namespace Makers

namespace AtlasLocal {

std::mutex s_mutex;
std::shared_ptr<QX2D::BG> s_map;
std::shared_ptr<QX2D::BG> s_background;
std::shared_ptr<QX2D::SpriteAnime> s_sprites;

constexpr int kMapFlags = 543;
constexpr int kBackgroundFlags = 31;
constexpr int kArrowFlags = 16;
constexpr int kBossFlags = 17;
constexpr int kBossSequence = 7;
constexpr int kScrollPriority = 15;
constexpr int kZoomPriority = 3;
constexpr int kStep = 4;
constexpr int kZoomFrames = 10;
constexpr int kZoomEnd = 48;
constexpr int kFadeFrames = 32;
constexpr int kSwitchSound = 57;
constexpr int kCloseSound = 58;
constexpr int kController = 29;
constexpr std::uint32_t kUp = 0x1, kDown = 0x2, kLeft = 0x4, kRight = 0x8, kDecide = 0x10, kCancel = 0x20;
constexpr TextID kNearHelp = 3216, kFarHelp = 3217;

struct Arrow {
    int id, sequence, x, y;
};
constexpr Arrow kArrows[] = {{Atlas::kArrowUp, 3, -8, -100},
                             {Atlas::kArrowDown, 4, -8, 100},
                             {Atlas::kArrowLeft, 5, -147, 0},
                             {Atlas::kArrowRight, 6, 144, 0}};

// Highest marker index, not a count: the loops run from 0 up to and including it, hence the cap at
// one below the number of slots.
int Players() {
    return std::min(GameWork::GetPlayerCount(), kAtlasMarkerSlots - 1);
}

// A filled slot is left alone, so later instances reuse the first load. After a failure the slot
// stays empty, a message is printed, and the next call tries again.
template <class T, class Make> void LoadOne(std::shared_ptr<T>& slot, const std::string& path, Make make) {
    if (slot) return;
    const QX2D::ResourceBytes file = Makers::atlasFile(path);
    if (file) slot = make(file, path);
    if (!slot)
        std::fprintf(stderr, "Game::Atlas: the world map's %s could not be read; the map shows without it\n",
                     path.c_str());
}

} // namespace AtlasLocal

// The help window's change to the other view's text.
class Atlas::CoDisp : public QXFramework::Behaviour::Co {
public:
    explicit CoDisp(int view) : m_view(view) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override {
        auto& atlas = static_cast<Atlas&>(*self);
        switch (m_resume) {
        case kStart:
            // The resume point is set before the call that may wait: on true the next run goes on
            // behind it, on false control falls through in the same run.
            m_resume = 1;
            if (atlas.WindowDisable(kHelpSlot, 0x4003)) return true;
            [[fallthrough]];
        case 1: {
            m_resume = 2;
            // Same place, size and marks as in OpenHelp, so a change to one belongs in the other
            // too. Language 4 gets a wider window, 288 instead of 192.
            atlas.WindowCreate(kHelpSlot, 184, 48, CurrentLanguage == 4 ? 288u : 192u, 144, 9);
            atlas.WindowEnable(kHelpSlot, 0x8003);
            atlas.WindowAddMark(kHelpSlot, 0, 0, 73, nullptr);
            atlas.WindowAddMark(kHelpSlot, 0, 48, 72, nullptr);
            const TextID text = m_view == kAtlasFarView ? AtlasLocal::kFarHelp : AtlasLocal::kNearHelp;
            // The text has to be put out before the next step, which changes text item 0 of this
            // window.
            if (atlas.WindowTextOutStringId(kHelpSlot, text, GetMessageSpeed(), 0, 0.0f, 0.0f)) return true;
            [[fallthrough]];
        }
        default:
            // The English help is narrowed to fit the window.
            if (CurrentLanguage == 1)
                if (const auto window = GetVariousWindow(kHelpSlot)) window->SetItemTextParam(0, 0.7f);
            m_resume = kFinished;
            return false;
        }
    }

private:
    int m_view;
};

std::shared_ptr<Atlas> Atlas::Create() {
    return QXFramework::Behaviour::Create<Atlas>();
}

Atlas::Atlas() {
    SetMovesOwnBG0(true);
    // LoadResource locks the same mutex, which is not recursive, so it must run before the lock
    // below is taken; the other order would deadlock.
    LoadResource();
    std::lock_guard lock(AtlasLocal::s_mutex);
    // The order gives the indices used later: 0 is the map, 1 the background.
    AddBGs({AtlasLocal::s_map, AtlasLocal::s_background});
    AddSpriteAnimes({AtlasLocal::s_sprites});
}

void Atlas::LoadResource() {
    std::lock_guard lock(AtlasLocal::s_mutex);
    const auto bg = [](const QX2D::ResourceBytes& file, const std::string& path) {
        return QX2D::BG::CreateFromFile(file.data, file.size, false, 0, path);
    };
    AtlasLocal::LoadOne(AtlasLocal::s_map,
                        std::string(GameWork::ResourcePath("/Field/Chizu/", "CHIZU1_00.mpd", false, true)),
                        bg);
    AtlasLocal::LoadOne(AtlasLocal::s_background, "/Field/Chizu/bg/bg_00.mpd", bg);
    AtlasLocal::LoadOne(AtlasLocal::s_sprites, "/Field/Chizu/CHIZU1_00.spranm",
                        [](const QX2D::ResourceBytes& file, const std::string& path) {
                            return QX2D::SpriteAnime::CreateFromFile(file.data, file.size, path);
                        });
}

// Empties the shared slots, so the next LoadResource reads the files again.
void Atlas::ReleaseResource() {
    std::lock_guard lock(AtlasLocal::s_mutex);
    AtlasLocal::s_map.reset();
    AtlasLocal::s_background.reset();
    AtlasLocal::s_sprites.reset();
}

void Atlas::MakeMap() {
    if (auto map = CreateBGObjectAt(0, 0, kStartX, kStartY, AtlasLocal::kMapFlags)) map->SetScale(1.0f, 1.0f);
}

void Atlas::MakeBackground() {
    CreateBGObjectAt(1, 1, 0, 0, AtlasLocal::kBackgroundFlags);
}

void Atlas::SetZoomPivot() {
    auto map = std::dynamic_pointer_cast<QXFramework::BGObject>(GetBGObject(0));
    if (!map || !map->GetBG()) return;
    const auto [w, h] = map->GetBG()->GetPixelSize();
    // Half of the size less 30 and 126: a map of 512 by 512 gets pivot 241, 193. The casts to int
    // come first so that a smaller size gives a negative number instead of wrapping around.
    map->SetPivot(float((int(w) - 30) / 2), float((int(h) - 126) / 2));
}

void Atlas::SetMapPriority(int priority) {
    QXFramework::Main* main = GetMain();
    if (const auto map = GetBGObject(0); main && map) main->SetObjectPriority(map, priority);
}

void Atlas::ShowArrows(bool shown) {
    for (const AtlasLocal::Arrow& arrow : AtlasLocal::kArrows)
        if (const auto sprite = GetObject(arrow.id)) sprite->SetVisible(shown ? 1 : 0);
}

void Atlas::HideArrow(int id) {
    if (const auto sprite = GetObject(id)) sprite->SetVisible(0);
}

// Fills m_markers for the given cursor and view; a boss sprite is created only if the result asks
// for one.
void Atlas::PlaceMarkers(int cursorX, int cursorY, int view) {
    const AtlasBossSprite boss = PlaceAtlasMarkers(m_markers, cursorX, cursorY, view, LoadedMapId);
    if (boss.shown)
        CreateSpriteObjectAt(kBossSprite, 0, AtlasLocal::kBossSequence, boss.x, boss.y,
                             AtlasLocal::kBossFlags);
}

// Runs from the draw hook, not from the steps of the call operator, so it goes on while those wait
// and stops when the hook is cleared.
void Atlas::RotateMarkers() {
    RotateAtlasMarkers(m_markers, m_rotation, m_view);
}

void Atlas::OpenHelp() {
    WindowCreate(kHelpSlot, 184, 48, CurrentLanguage == 4 ? 288u : 192u, 144, 9);
    WindowEnable(kHelpSlot, 0x8003);
    WindowAddMark(kHelpSlot, 0, 0, 73, nullptr);
    WindowAddMark(kHelpSlot, 0, 48, 72, nullptr);
    WindowTextOutStringId(kHelpSlot, AtlasLocal::kNearHelp, GetMessageSpeed(), 0, 0.0f, 0.0f);
}

// Always true, so the call operator can return it as its own wait for the next frame.
bool Atlas::disp(int view) {
    GetCoroutines().Start(MakeCo<CoDisp>(view));
    return true;
}

// Leaves the movement of this frame in m_dx and m_dy for ScrollStep. Directions count only in the
// near view, and decide wins over cancel if both are pressed in one frame.
Atlas::Input Atlas::ReadInput() {
    const Gamepad& keys = GamepadInstance();
    m_dx = m_dy = m_changed = 0;
    if (m_view == kAtlasNearView) {
        const std::uint32_t hold = keys.GetHoldMerged(true);
        if (hold & AtlasLocal::kLeft) m_cursorX -= AtlasLocal::kStep, m_dx = -AtlasLocal::kStep;
        if (hold & AtlasLocal::kRight) m_cursorX += AtlasLocal::kStep, m_dx = AtlasLocal::kStep;
        if (hold & AtlasLocal::kUp) m_cursorY -= AtlasLocal::kStep, m_dy = -AtlasLocal::kStep;
        if (hold & AtlasLocal::kDown) m_cursorY += AtlasLocal::kStep, m_dy = AtlasLocal::kStep;
    }
    const std::uint32_t trigger = keys.GetTrigger();
    if (trigger & AtlasLocal::kDecide) {
        QXFramework::PlaySE(AtlasLocal::kSwitchSound);
        m_changed = 1;
        if (m_view == kAtlasNearView) {
            m_view = kAtlasFarView;
            // The far view starts from the start position and takes no directions, so switching
            // back to the near view begins there as well.
            m_cursorX = kStartX;
            m_cursorY = kStartY;
            m_dx = m_dy = 0;
            // The map is made before SetZoomPivot, which sets the pivot on background object 0.
            MakeMap();
            PlaceMarkers(m_cursorX, m_cursorY, m_view);
            SetZoomPivot();
        } else {
            m_view = kAtlasNearView;
            SetZoomPivot();
            PlaceMarkers(m_cursorX, m_cursorY, m_view);
        }
        MakeBackground();
    } else if (trigger & AtlasLocal::kCancel) {
        return Input::kCancel;
    }
    // Must come before the limits below, which hide single arrows again; afterwards it would bring
    // them back.
    ShowArrows(m_view == kAtlasNearView);
    // At a limit the cursor is put back inside and the movement cleared, so the map does not
    // scroll: holding left at 92 gives 88, which becomes 89 with m_dx 0. The arrow is hidden only
    // in frames that hit the limit; at 89 without the key it shows again.
    if (m_cursorX <= 88) m_cursorX = 89, m_dx = 0, HideArrow(kArrowLeft);
    if (m_cursorX > 247) m_cursorX = 245, m_dx = 0, HideArrow(kArrowRight);
    if (m_cursorY <= 74) m_cursorY = 76, m_dy = 0, HideArrow(kArrowUp);
    if (m_cursorY > 307) m_cursorY = 304, m_dy = 0, HideArrow(kArrowDown);
    return m_changed ? Input::kSwitch : Input::kNone;
}

void Atlas::ScrollStep() {
    MoveBGObject(0, m_dx, m_dy, 0, 0);
    MoveBGObject(1, m_dx, m_dy, 0, 0);
    SetMapPriority(AtlasLocal::kScrollPriority);
    const int players = AtlasLocal::Players();
    if (m_dx != 0 || m_dy != 0) {
        for (int i = 0; i <= players; ++i) {
            // Markers are kept in screen coordinates, so they go against the scroll: 4 to the
            // right moves them 4 to the left.
            m_markers[std::size_t(i)].x -= m_dx;
            m_markers[std::size_t(i)].y -= m_dy;
        }
        // The boss sprite is not created anew here as the marks below are, so it has to be shifted
        // by the same amount.
        if (GameWork::GetEnemy(58 - 4).rank >= 3) MoveObject(kBossSprite, -m_dx, -m_dy, 0, 0, 0);
    }
    for (int i = 0; i <= players; ++i) {
        const AtlasMarker& marker = m_markers[std::size_t(i)];
        CreateMarkObject(kFirstMarker + i, marker.mark, marker.x, marker.y, marker.priority);
    }
}

// Each step sets m_resume before a call that may wait. True ends the frame and the next run goes
// on at the new step; false loops on to it at once.
bool Atlas::operator()(QXFramework::Behaviour::Ptr self) {
    enum Step {
        kFadedOut = 1,
        kFadedIn,
        kHelpFrame,
        kPadSynced,
        kInput,
        kZoom,
        kViewShown,
        kStopped,
        kWindowClosed,
        kClosed,
    };
    net::SyncGamepad& pad = net::SyncGamepadInstance();
    for (;;) {
        switch (m_resume) {
        case kStart:
            m_rotation = {};
            m_view = kAtlasNearView;
            m_resume = kFadedOut;
            if (FadeOut(AtlasLocal::kFadeFrames)) return true;
            continue;
        case kFadedOut: {
            // Saved before the hooks are cleared, as the fallback owner when the screen closes and
            // no MainLoop is found.
            m_savedHookOwner = DrawHook1.owner;
            DrawHook0 = {};
            DrawHook1 = {};
            m_markers = {};
            m_cursorX = kStartX;
            m_cursorY = kStartY;
            MakeMap();
            MakeBackground();
            // The hook is stored in this object, so a strong pointer inside it would make the
            // object hold itself alive.
            std::weak_ptr<QXFramework::Behaviour> weak = weak_from_this();
            m_rotationHook = [weak](QXFramework::Behaviour::Ptr) {
                if (auto atlas = std::static_pointer_cast<Atlas>(weak.lock())) atlas->RotateMarkers();
            };
            DrawHook1 = {m_rotationHook, self};
            FadeIn(AtlasLocal::kFadeFrames);
            m_resume = kFadedIn;
            return true;
        }
        case kFadedIn:
            OpenHelp();
            m_resume = kHelpFrame;
            return true;
        case kHelpFrame: {
            for (const AtlasLocal::Arrow& arrow : AtlasLocal::kArrows)
                CreateSpriteObjectAt(arrow.id, 0, arrow.sequence, arrow.x, arrow.y, AtlasLocal::kArrowFlags);
            PlaceMarkers(m_cursorX, m_cursorY, m_view);
            const int current = GameWork::World().currentPlayer;
            // A status of -1 means nobody else controls the current player: player 2 then acts for
            // himself, while a value of 0 hands the pad to player 0.
            const int controller = FighterParam(current).status[AtlasLocal::kController];
            m_acting = controller != -1 ? controller : current;
            m_resume = kPadSynced;
            if (pad.Start(net::AsOnline(self), m_acting, false)) return true;
            continue;
        }
        case kPadSynced:
            m_resume = kInput;
            continue;
        case kInput:
            // While the pad is still syncing the frame ends here, so cursor and view change only
            // on synced input.
            if (pad.SyncInput()) return true;
            switch (ReadInput()) {
            case Input::kCancel:
                m_resume = kStopped;
                if (pad.Stop(net::AsOnline(self))) return true;
                continue;
            case Input::kSwitch:
                SetMapPriority(AtlasLocal::kZoomPriority);
                // Without the hooks the markers do not rotate during the zoom; the rotation hook
                // returns after the last zoom step.
                DrawHook0 = {};
                DrawHook1 = {};
                m_zoomStep = 0;
                m_resume = kZoom;
                return true;
            case Input::kNone:
                ScrollStep();
                return true;
            }
            continue;
        case kZoom:
            // The view number itself is the zoom step, so its value matters beyond telling the
            // views apart. The first nine runs end below; the tenth goes on to the closing step
            // and the new help text.
            MoveBGObject(0, 0, 0, m_view, m_view);
            if (++m_zoomStep < AtlasLocal::kZoomFrames) return true;
            DrawHook1 = {m_rotationHook, self};
            MoveBGObject(0, 0, 0, m_view == kAtlasNearView ? -AtlasLocal::kZoomEnd : AtlasLocal::kZoomEnd,
                         m_view == kAtlasNearView ? -AtlasLocal::kZoomEnd : AtlasLocal::kZoomEnd);
            m_resume = kViewShown;
            return disp(m_view);
        case kViewShown:
            // A switch leaves m_dx and m_dy at 0, so nothing scrolls here; the call brings back
            // the scroll priority and the marks.
            ScrollStep();
            m_resume = kInput;
            return true;
        case kStopped:
            QXFramework::PlaySE(AtlasLocal::kCloseSound);
            m_resume = kWindowClosed;
            if (WindowDisable(kHelpSlot, 0x4003)) return true;
            continue;
        case kWindowClosed:
            m_resume = kClosed;
            if (FadeOut(AtlasLocal::kFadeFrames)) return true;
            continue;
        default: {
            // The board's per-frame update comes back, owned by the turn cycle.
            QXFramework::Main* main = GetMain();
            std::shared_ptr<MainLoop> loop = main ? FindMainLoop(*main) : nullptr;
            DrawHook0 = {};
            DrawHook1 = {};
            // The running MainLoop is preferred as owner; the one saved at the start serves only
            // if there is none.
            SetDrawHooks(nullptr, Makers::fieldFrameUpdate(),
                         loop ? QXFramework::Behaviour::Ptr(loop) : m_savedHookOwner);
            // Drops the references that would keep the former owner and the hook alive after the
            // screen has closed.
            m_savedHookOwner.reset();
            m_rotationHook = nullptr;
            for (const AtlasLocal::Arrow& arrow : AtlasLocal::kArrows)
                RemoveObjectEntry(arrow.id + kSpriteBand);
            // The same range as in ScrollStep, so each mark made there is taken out. Entries are
            // found under the creation id plus kSpriteBand.
            for (int i = 0; i <= AtlasLocal::Players(); ++i)
                RemoveObjectEntry(kFirstMarker + i + kSpriteBand);
            m_resume = kFinished;
            return false;
        }
        }
    }
}

} // namespace Game

/*
 * Keeps the state of the ten boxes and draws them, while the opening, selection and closing run as
 * separate coroutines that are handed this window. The box picture is one dictionary shared by all
 * windows behind a mutex. A sequence resets the window and fills it before starting the
 * coroutines; drawing then depends on the visible flag and each entry's scale, not on the active
 * flag.
 */
#include "game/board/BoxWindow.h"

#include "foundation/records/WorldRecord.h"
#include "framework/text/MessageInput.h"
#include "game/board/BoxWindowCoEnd.h"
#include "game/board/BoxWindowCoOpen.h"
#include "game/board/BoxWindowCoSelect.h"
#include "game/mode/GameFlags.h"
#include "game/mode/GameMain.h"
#include "game/rules/BoxRules.h"
#include "game/rules/HudLooks.h"
#include "game/script/GameBehaviour.h"
#include "graphics_core/2d/CSprite.h"
#include "graphics_core/2d/Mark.h"
#include "graphics_core/draw/CoverRecord.h"
#include "graphics_core/draw/Draw.h"
#include "graphics_core/resource/TXD.h"
#include "kernel/graphics/Graphics.h"
#include "random/CRandom.h"

#include <mutex>

namespace Game {

std::int32_t BoxChoice = -1;
std::int32_t BoxKind = 0;

namespace BoxWindowLocal {

// Guards s_dictionary in loading, release and lookup.
std::mutex s_resourceMutex;
std::shared_ptr<QX2D::TXD> s_dictionary;

constexpr int kLabelColour = 16;
// The box picture's top-left corner and the icon, from the box's anchor.
constexpr float kBoxLeft = 72.0f;
constexpr float kBoxTop = 24.0f;
constexpr float kIconLeft = 48.0f;
// Labels wrap nowhere inside a box.
constexpr float kLabelWrap = 1280.0f;
constexpr std::uint32_t kBoxPaletteRow = 96;
// The two Chinese languages set their labels smaller.
constexpr float kNarrowLabelScale = 0.65f;
// Both ends of this language range are included.
constexpr int kFirstNarrowLanguage = 2;
constexpr int kLastNarrowLanguage = 3;

} // namespace BoxWindowLocal

// Every window asks for the picture, but only the first successful load does the work. After a
// failed load the pointer is still null, so the next window built tries again.
BoxWindow::BoxWindow() {
    LoadResource();
}

BoxWindow::~BoxWindow() = default;

std::unique_ptr<String::CStringBase> BoxWindow::NewText(TextID id, std::vector<String::CStringBase::Arg> args,
                                                        int colour, unsigned delay) {
    return std::make_unique<String::CStringBase>(GetText(id), std::move(args), colour, delay,
                                                 String::CurrentMainFont(), String::CurrentSubFont());
}

// Overwriting an entry also frees its label, and scale 0 keeps the box off the screen until
// something raises it. cpuChoice and BoxChoice are left as they were.
void BoxWindow::Reset() {
    for (BoxEntry& entry : entries)
        entry = BoxEntry{};
    contents.fill(0);
    m_active = true;
    m_visible = true;
}

void BoxWindow::SetLabel(int index, std::vector<String::CStringBase::Arg> args) {
    // An index outside the ten boxes is ignored before any text is built.
    if (index < 0 || index >= kBoxes) return;
    std::unique_ptr<String::CStringBase> label = NewText(kLabelText, std::move(args), BoxWindowLocal::kLabelColour, 0);
    label->SetDrawMode(kHudOutlineMode, kHudOutlineColour);
    if (CurrentLanguage >= BoxWindowLocal::kFirstNarrowLanguage && CurrentLanguage <= BoxWindowLocal::kLastNarrowLanguage)
        label->SetProportionalScale(BoxWindowLocal::kNarrowLabelScale);
    label->Update();
    entries[std::size_t(index)].label = std::move(label);
}

// The random number is taken before the player is looked at, so human and computer turns both use
// up this draw. With com 2 the limit is 60: a remainder of 59 aims and 60 does not. With com 0
// nothing is below the limit, and from com 4 on (120) every remainder is.
void BoxWindow::ChooseForCpu(int kind) {
    // Cleared first so that an aim from an earlier box cannot carry over when this draw fails.
    cpuChoice = -1;
    BoxKind = kind;
    const std::uint32_t r = CRandom::Rand();
    const int player = GameWork::World().currentPlayer;
    const unsigned com =
        player >= 0 && player < GameWork::GetPlayerCount() ? GameWork::GetPlayerParam(player).com : 0;
    if (r % 100 < 30 * com) cpuChoice = CpuBoxChoice(kind, contents);
}

// The coroutine gets a plain pointer and no share in ownership, so the window must outlive it; the
// same goes for the other two.
std::shared_ptr<QXFramework::Behaviour::Co> BoxWindow::MakeOpen() {
    return GameBehaviour::MakeCo<CoOpen>(this);
}

std::shared_ptr<QXFramework::Behaviour::Co> BoxWindow::MakeSelect() {
    return GameBehaviour::MakeCo<CoSelect>(this);
}

std::shared_ptr<QXFramework::Behaviour::Co> BoxWindow::MakeEnd() {
    return GameBehaviour::MakeCo<CoEnd>(this);
}

// The result is always true, which lets a sequence start the phase and yield in one return
// statement.
bool BoxWindow::StartOpen(QXFramework::Behaviour& behaviour) {
    behaviour.GetCoroutines().Start(MakeOpen());
    return true;
}

bool BoxWindow::StartSelect(QXFramework::Behaviour& behaviour) {
    behaviour.GetCoroutines().Start(MakeSelect());
    return true;
}

bool BoxWindow::StartEnd(QXFramework::Behaviour& behaviour) {
    behaviour.GetCoroutines().Start(MakeEnd());
    return true;
}

// Only the picture takes the entry's colour; the icon is drawn in plain white. Without a picture
// the label and icon are still drawn.
void BoxWindow::DrawBox(QX2D::TXD* box, const BoxEntry& entry, float x, float y) {
    if (box && !box->parts.empty()) {
        box->BeginDrawPalette(BoxWindowLocal::kBoxPaletteRow, -1);
        Utility::CSprite::Draw(*box, 0, x - BoxWindowLocal::kBoxLeft, y - BoxWindowLocal::kBoxTop, 1.0f, 1.0f, entry.colour);
    }
    if (entry.label) entry.label->Draw(x, y, 0, 0, -1, BoxWindowLocal::kLabelWrap, {0.0f, 0.0f});
    QX2D::Mark::Current().Draw(entry.icon, x - BoxWindowLocal::kIconLeft, y, 1.0f, 1.0f, 0, 0xFFFFFFFFu);
}

void BoxWindow::Draw() {
    if (MorePassesFollow != 0 || !m_visible) return;
    // Holding a shared pointer for the whole call keeps the picture alive even if ReleaseResource
    // runs meanwhile.
    const std::shared_ptr<QX2D::TXD> box = GetDictionary();
    const float w = box && !box->parts.empty() ? box->parts[0].width : 0.0f;
    const float h = box && !box->parts.empty() ? box->parts[0].height : 0.0f;
    for (const BoxEntry& entry : entries) {
        if (entry.scale == 0) continue;
        const float sx = entry.AnchorX(), sy = entry.AnchorY();
        Kernel::TextureHandle* target = BoardScreenTarget;
        // Without a work target a box that is growing or shrinking is drawn at its normal size.
        if (entry.scale == 100 || !target) {
            DrawBox(box.get(), entry, sx, sy);
            continue;
        }
        // A scaled box: drawn at the work target's origin, then put on the screen as one sprite.
        Kernel::TextureHandle* savedTarget = Kernel::Graphics::GetRenderTarget(0);
        // Target and depth buffer are remembered before either is changed, because both must be
        // put back before the box goes on the screen.
        Kernel::TextureHandle* savedDepth = Kernel::Graphics::GetDepthBuffer();
        Kernel::Graphics::SetRenderTarget(0, target);
        Kernel::Graphics::SetDepthBuffer(nullptr);
        ::Draw::ResetViewport();
        // All scaled boxes share this target, so it is cleared for each one; otherwise the
        // previous box's picture would remain behind this one.
        Kernel::Graphics::Clear(1, 0, 1.0f, 0);
        {
            // The grown box is put on the screen as one sprite below.
            const ::Draw::CoverRecord::Offscreen picture;
            // DrawBox subtracts the same two offsets, so the picture's top-left corner lands at
            // (0, 0) of the target.
            DrawBox(box.get(), entry, BoxWindowLocal::kBoxLeft, BoxWindowLocal::kBoxTop);
        }
        // The target is about to be read as a texture, so it must stop being the render target
        // first.
        Kernel::Graphics::SetRenderTarget(0, savedTarget);
        Kernel::Graphics::SetDepthBuffer(savedDepth);
        ::Draw::ResetViewport();
        Utility::CSprite::SetDrawState(1, true);
        Utility::CSprite::Sprite_s sprite;
        sprite.texture = target;
        sprite.flags = Utility::CSprite::kCentre;
        // This is the middle of the box at normal size, so scaling leaves the centre in place. For
        // example, with x = 0 and a picture 200 wide, the anchor is 160, the left edge 88 and the
        // centre 188; at scale 120 the box spans 68 to 308.
        sprite.x = sx + w / 2 - BoxWindowLocal::kBoxLeft;
        sprite.y = sy + h / 2 - BoxWindowLocal::kBoxTop;
        // Only the top-left w by h part of the target holds the box. The division takes the target
        // to be as large as the screen.
        sprite.uRight = w / static_cast<float>(Kernel::Graphics::ScreenWidth);
        sprite.vBottom = h / static_cast<float>(Kernel::Graphics::ScreenHeight);
        sprite.scaleX = sprite.scaleY = static_cast<float>(entry.scale) / 100.0f;
        Utility::CSprite::DrawQuad(sprite);
    }
}

void BoxWindow::LoadResource() {
    // The lock is held during the load, so a second thread waits and then finds the dictionary
    // already there.
    std::lock_guard lock(BoxWindowLocal::s_resourceMutex);
    if (BoxWindowLocal::s_dictionary) return;
    BoxWindowLocal::s_dictionary = QX2D::TXD::Load("/Field/TXD/BoxWin.txd", true, true);
    if (BoxWindowLocal::s_dictionary && BoxWindowLocal::s_dictionary->texture) BoxWindowLocal::s_dictionary->texture->SetShaderByType(2);
}

void BoxWindow::ReleaseResource() {
    // This drops only the shared reference; a caller still holding one from GetDictionary keeps
    // its copy valid.
    std::lock_guard lock(BoxWindowLocal::s_resourceMutex);
    BoxWindowLocal::s_dictionary.reset();
}

std::shared_ptr<QX2D::TXD> BoxWindow::GetDictionary() {
    std::lock_guard lock(BoxWindowLocal::s_resourceMutex);
    return BoxWindowLocal::s_dictionary;
}

} // namespace Game

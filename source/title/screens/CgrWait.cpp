/*
 * Runs the waiting room of a group as a coroutine: plates slide in, the host waits for enough
 * members to start, and a guest waits for the host's start. The call operator is a state machine
 * on m_resume: a state either returns true to be called again later or continues straight into the
 * next state. News from the network arrives through flags and lists in the shared ContinueGroup,
 * and continueChanged is also raised here to force a redraw. Drawing is split between the draw
 * hook, which moves the plates, and a post-draw hook for the rules line. Exits record s_result and
 * end in kClosed, which takes the draw hooks off before finishing.
 */
#include "title/screens/CgrWait.h"

#include "title/screens/PlateText.h"

#include "foundation/core/Service.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/sound/ISoundEffects.h"
#include "foundation/text/GameText.h"
#include "framework/display/S2DObject.h"
#include "framework/display/UIPadObject.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/text/MessageInput.h"
#include "framework/window/VariousWindow.h"
#include "graphics/scene/NetIcon.h"
#include "graphics_core/2d/UIPad.h"
#include "kernel/memory/QXAllocator.h"
#include "net/FrameworkBehaviour.h"
#include "net/QXMatching.h"
#include "title/flow/ContinueGroup.h"
#include "title/screens/CompositionTable.h"
#include "title/screens/HiddenTaste.h"
#include "title/shell/TitleText.h"

#include <algorithm>

namespace Title {

int TitleGo::CgrWait::s_result = 0;
int TitleGo::CgrWait::s_status = 0;

namespace CgrWaitLocal {

using Behaviour = QXFramework::Behaviour;

constexpr int kStyle = 17;
constexpr int kPlateWidth = 192, kPlateHeight = 96, kLevelWidth = 528, kBarHeight = 48, kCell = 24;
constexpr int kHintWidth = 240, kHintHeight = 144;
// Slide positions are in units of three window pixels, so windows use value * 3 plus an origin
// while sprites use the value itself. The bars' y and the slide distances below are in the same
// units.
constexpr int kPlayerY = 8, kStatusY = -14, kSlideIn = 320, kSlideOut = 480;
constexpr int kLevelX = -48, kCompositionX = 96, kBarsFromY = -132, kBarsToY = -52;
constexpr int kLevelTextStyle = 14, kCompositionTextStyle = 11;
constexpr int kFaceLayer = 28, kMarkLayer = 23, kBarLayer = 24, kHintLayer = 27, kGlyphLayer = 8;
// Pad slots below this one get a numbered mark on the plate; this slot and above get none.
constexpr int kKeyboardSlot = 4;
constexpr int kBackSlot = 20, kBackSprite = 420;

constexpr TextID kPlateText = 2884, kReady = 2833, kJoining = 2836, kLevelText = 2815, kFirstLevelName = 4117;
constexpr TextID kRulesHint = 2894, kStartHint = 2893, kBack = 4264, kDisband = 2891;
constexpr TextID kRecruiting = 2878, kAllHere = 2879, kAllHereKeyboard = 2880, kTooFew = 2881;
constexpr TextID kAllFilled = 2868, kMinimumMet = 2888, kPreparingText = 2890;
constexpr TextID kDisbandQuestion = 2875, kLeaveQuestion = 2830, kWaitingToBegin = 2837;
// The first half of each name tells whether there is a week limit, the second whether the
// advantage applies; ShowRulesLine picks by both.
constexpr TextID kNoLimitNo = 2871, kNoLimitYes = 2872, kLimitNo = 2873, kLimitYes = 2874;

constexpr int kSeCancel = 58, kSeRefuse = 60;
// Any other answer from GetYesNo is treated as no.
constexpr int kYes = 0;

// Gives -112, -39, 34 and 107 for plates 0 to 3. In window pixels the plates are 219 apart and 192
// wide, which leaves a gap of 27.
int PlateX(int i) {
    return (i % 4) * 73 - 112;
}

// An object that is null or has no position is skipped, so AnimatePlates can place pads and marks
// without asking whether the plate has them.
void Place(Behaviour& behaviour, int id, int x, int y) {
    if (auto object = std::dynamic_pointer_cast<QXFramework::Position>(behaviour.GetObject(id)))
        object->SetPosition(x, y);
}

void PlaySE(int effect) {
    Utility::Service<ISoundEffects>::Get().PlaySE(std::uint32_t(effect));
}

// Clears the slot first, so a hint can be made again with another colour, as ShowStartHint does on
// each change. The glyph and sprite are placed relative to the position read back from the window.
void MakeHint(Behaviour& behaviour, int slot, int y, TextID text, int colour, int glyph, int sprite) {
    QXFramework::Main::ClearWindow(slot);
    behaviour.WindowCreate(slot, 1144, y, kHintWidth, kHintHeight, kStyle);
    SetLabelFont(text, 2);
    behaviour.WindowTextOutStringId(slot, text, 0, colour, 0.0f, 0.0f);
    NarrowEnglishLabel(slot, text);
    ResetLabelFonts();
    behaviour.WindowEnable(slot, 0x8000);
    const std::array<int, 2> at = Behaviour::WindowGetPosition(slot);
    if (auto pad = behaviour.CreateUIPadObject(glyph, 7, at[0] - 41, at[1] - 116, kGlyphLayer, false))
        pad->SetScale(0.6f, 0.6f);
    behaviour.CreateSpriteObjectAt(sprite, 16, 3, at[0] + 110, at[1] + 37, kHintLayer);
}

void RemoveHint(Behaviour& behaviour, int slot, int glyph, int sprite) {
    QXFramework::Main::ClearWindow(slot);
    behaviour.RemoveObject(glyph);
    behaviour.RemoveObject(sprite);
}

} // namespace CgrWaitLocal

// The hook captures a raw `this` and draws only while m_rulesLine is set. The result starts as
// kLeft, so an early finish counts as having left; being static, it can still be read once the
// screen is gone.
TitleGo::CgrWait::CgrWait(ContinueGroup* flow, bool host)
    : GoCoroutine(&s_status), m_flow(flow), m_host(host),
      m_rulesHook(
          [this](QXFramework::Main&) {
              if (m_rulesLine)
                  m_rulesLine->Draw(220.0f, CurrentLanguage == 1 ? 54.0f : 66.0f, 0, 0, -1, -1.0f,
                                    {0.0f, 0.0f});
          },
          0) {
    s_result = kLeft;
}

// Takes the post-draw hook off while its captured `this` is still valid.
TitleGo::CgrWait::~CgrWait() {
    HideRulesLine();
}

// The weak self pointer can only be filled after construction; SetHooks needs it for the animation
// hook.
std::shared_ptr<TitleGo::CgrWait> TitleGo::CgrWait::Create(ContinueGroup* flow, bool host) {
    auto screen = std::allocate_shared<CgrWait>(QX::Allocator<CgrWait>(), flow, host);
    screen->m_self = screen;
    return screen;
}

std::shared_ptr<TitleGo::CgrWait> TitleGo::StartCgrWait(ContinueGroup* flow, std::uint8_t flag) {
    std::shared_ptr<CgrWait> screen = CgrWait::Create(flow, flag != 0);
    GetCoroutines().Start(screen);
    return screen;
}

// Parks the machine in kWaiting, whose case polls StillWaiting and then carries on with `next`.
bool TitleGo::CgrWait::Wait(int frames, int next) {
    return WaitIn(kWaiting, frames, next);
}

int TitleGo::CgrWait::PresentPlates() const {
    return m_flow ? m_flow->filledCount : 0;
}

// The count that is still too few: a start needs strictly more plates. With 4 players, 3 humans
// and 1 of them the host's, it is 4 + 1 - 3 = 2, so a third plate has to be filled.
int TitleGo::CgrWait::MinimumPlates() const {
    return m_flow ? m_flow->players + m_flow->hostHumans - m_flow->humans : 0;
}

// The animation holds the screen weakly, so a hook left on the behaviour neither keeps the screen
// alive nor calls into a destroyed one. Without `animate` an empty function is passed. Reads
// m_flow unchecked, as the call operator has tested it.
void TitleGo::CgrWait::SetHooks(QXFramework::Behaviour& behaviour, bool animate,
                                const QXFramework::Behaviour::Ptr& owner) {
    std::weak_ptr<CgrWait> self = m_self;
    QXFramework::Behaviour::DrawHookFunction animation;
    if (animate)
        animation = [self](QXFramework::Behaviour::Ptr b) {
            if (auto screen = self.lock()) screen->AnimatePlates(*b);
        };
    behaviour.SetDrawHooks(m_flow->frameHook, animation, owner);
}

// Advances each moving slide by one step and moves its window and sprites together. Slides 0-3 are
// the plates and 4-7 their status windows, each in window slot s + 1; the two bars have indices of
// their own and are tested first.
void TitleGo::CgrWait::AnimatePlates(QXFramework::Behaviour& behaviour) {
    using namespace CgrWaitLocal;
    for (int s = 0; s < int(m_slides.size()); ++s) {
        PlateSlide& slide = m_slides[std::size_t(s)];
        if (!slide.IsMoving()) continue;
        const auto [c, e] = slide.Step();
        if (s == kLevelSlide) {
            behaviour.WindowSetPos(kLevelWindow, c * 3 + 376, e * 3 + 288);
            Place(behaviour, kLevelObject, c, e);
        } else if (s == kCompositionSlide) {
            // Only the window is shifted by the frame's offset; the icon stays on the slide's own
            // x.
            const int offset =
                CompositionTable::FrameOf(CurrentLanguage, s_playMode, m_flow->compositionIndex).offset;
            behaviour.WindowSetPos(kCompositionWindow, (c + offset) * 3 + 160, e * 3 + 300);
            Place(behaviour, kCompositionObject, c, e);
        } else if (s < 4) {
            behaviour.WindowSetPos(s + 1, c * 3 + 544, (e + 98) * 3);
            Place(behaviour, kFaceObject + s, c, e);
            Place(behaviour, kBadgeObject + s, c - 24, e - 24);
            // These offsets have to match the ones in ShowPlate, or pad and mark would jump when
            // the slide begins.
            if (m_flow->shownEntries[std::size_t(s)].IsComputer()) {
                Place(behaviour, kMarkObject + s, c, e + 22);
            } else {
                Place(behaviour, kPadObject + s, c, e + 10);
                Place(behaviour, kMarkObject + s, c - 16, e + 22);
            }
        } else {
            behaviour.WindowSetPos(s + 1, c * 3 + 544, (e + (CurrentLanguage == 1 ? 94 : 98)) * 3);
        }
    }
}

// Builds plate i or refreshes it in place: the name goes in window i + 1 and the status in window
// i + 5. A new plate starts 320 units to the right and slides in, plate 0 from 208 to -112; an
// open one gets from equal to to, so the loop at the end starts no movement.
void TitleGo::CgrWait::ShowPlate(QXFramework::Behaviour& behaviour, int i) {
    using namespace CgrWaitLocal;
    const PlayerPlate& plate = m_flow->shownEntries[std::size_t(i)];
    const int x = PlateX(i);
    for (const int s : {i, i + 4}) {
        const int slot = s + 1;
        const int y = s < 4 ? kPlayerY : kStatusY;
        PlateSlide& slide = m_slides[std::size_t(s)];
        if (QXFramework::Behaviour::IsWindowOpen(slot)) {
            // An open plate stays where it is.
            slide.fromX = slide.toX;
            behaviour.WindowClear(slot);
        } else {
            // Only the end points are set here; Move at the end of the method starts the slide,
            // once the sprites exist at its starting position.
            slide = PlateSlide{0, 0, x + kSlideIn, y, x, y};
            behaviour.WindowCreate(slot, slide.fromX * 3 + 544, (y + 98) * 3, kPlateWidth, kPlateHeight,
                                   kStyle);
        }
        if (s < 4) {
            behaviour.WindowAddStringId(
                slot, kPlateText, {String::CStringBase::Arg(std::string(plate.Name()))}, {0, 0}, {12, 1});
            PlateText::FitLastItem(slot);
        }
        // A window that is already open is not enabled a second time on a refresh.
        if (!QXFramework::Behaviour::IsWindowOpen(slot)) behaviour.WindowEnable(slot, 0x8000);
    }
    const std::vector<GameWork::Player>& records = GameWork::PlayerVector();
    // Plates and player records share the index; a plate beyond the records gets no character
    // mark.
    if (std::size_t(i) < records.size())
        behaviour.WindowAddMark(i + 1, -6, -72, plate.character, &records[std::size_t(i)].m_param.p);

    // Sprites are created at the start of the slide, which for an open plate is already its
    // resting place.
    const PlateSlide& at = m_slides[std::size_t(i)];
    const int cx = at.fromX, cy = at.fromY;
    const TextID state = plate.present != 0 ? kReady : kJoining;
    SetLabelFont(state, 1);
    behaviour.WindowAddStringId(i + 5, state, {}, {0, 0}, {12, 1});
    PlateText::FitLastItem(i + 5);
    ResetLabelFonts();
    // A plate has three looks: computer, joined person, and a greyed face for a seat still being
    // filled. Each branch removes the objects the other looks may have left, since a refresh can
    // change the kind of plate.
    if (plate.present != 0 && plate.IsComputer()) {
        if (auto face = behaviour.CreateSpriteObjectAt(kFaceObject + i, 17, 9, cx, cy, kFaceLayer))
            face->SetColor(0xFFFFFFFFu);
        behaviour.RemoveObject(kPadObject + i);
        behaviour.CreateSpriteObjectAt(kMarkObject + i, 2, 9, cx, cy + 22, kMarkLayer);
    } else if (plate.present != 0) {
        if (auto face = behaviour.CreateSpriteObjectAt(kFaceObject + i, 1, 0, cx, cy, kFaceLayer))
            face->SetColor(0xFFFFFFFFu);
        behaviour.CreateUIPadObject(kPadObject + i, std::uint32_t(plate.padKind), cx, cy + 10, kMarkLayer,
                                    false);
        // Removed before the slot test, so a pad without a number does not keep the previous one.
        // Slots 0-3 use sequences 5-8, for example slot 2 uses 7.
        behaviour.RemoveObject(kMarkObject + i);
        if (plate.padSlot >= 0 && plate.padSlot < kKeyboardSlot)
            behaviour.CreateSpriteObjectAt(kMarkObject + i, 2, 5 + plate.padSlot, cx - 16, cy + 22,
                                           kMarkLayer);
    } else {
        if (auto face = behaviour.CreateSpriteObjectAt(kFaceObject + i, 17, 10, cx, cy, kFaceLayer))
            face->SetColor(0xFF7F7F7Fu);
        behaviour.RemoveObject(kPadObject + i);
        behaviour.RemoveObject(kMarkObject + i);
    }
    for (const int s : {i, i + 4}) {
        PlateSlide& slide = m_slides[std::size_t(s)];
        if (slide.fromX != slide.toX || slide.fromY != slide.toY)
            slide.Move(slide.fromX, slide.fromY, slide.toX, slide.toY, kSlideFrames);
    }
}

// An index outside the table still gives a window and a slide, but with zero width, no label and
// no icon, so the table is not read out of range here.
void TitleGo::CgrWait::ShowComposition(QXFramework::Behaviour& behaviour) {
    using namespace CgrWaitLocal;
    const int index = m_flow->compositionIndex;
    const bool known = index >= 0 && index < CompositionTable::Count(s_playMode);
    const CompositionTable::Frame frame =
        known ? CompositionTable::FrameOf(CurrentLanguage, s_playMode, index) : CompositionTable::Frame{0, 0};
    behaviour.WindowCreate(kCompositionWindow, (kCompositionX + frame.offset) * 3 + 160, kBarsFromY * 3 + 300,
                           unsigned(frame.width * kCell), kBarHeight, kStyle);
    behaviour.WindowClear(kCompositionWindow);
    if (known) {
        const CompositionTable::Composition& c = CompositionTable::At(s_playMode, index);
        behaviour.WindowTextOutIdLayout(kCompositionWindow, c.label, {}, 0, kCompositionTextStyle, 0.0f,
                                        0.0f);
        behaviour.CreateSpriteObjectAt(kCompositionObject, c.iconSprite, c.iconSequence, kCompositionX,
                                       kBarsFromY, kBarLayer);
    }
    behaviour.WindowEnable(kCompositionWindow, 0x8000);
    m_slides[kCompositionSlide].Move(kCompositionX, kBarsFromY, kCompositionX, kBarsToY, kSlideFrames);
}

void TitleGo::CgrWait::ShowStartHint(QXFramework::Behaviour& behaviour) {
    if (!m_host) return;
    const int present = PresentPlates();
    // Colour 0 means every player is there, 3 that a start is possible, 4 that it would be
    // refused. With 4 players and a minimum of 2, the colours for 4, 3 and 2 plates are 0, 3 and
    // 4.
    const int colour = present >= m_flow->players ? 0 : present > MinimumPlates() ? 3 : 4;
    CgrWaitLocal::MakeHint(behaviour, kStartWindow, 528, CgrWaitLocal::kStartHint, colour, kStartGlyph,
                           kStartSprite);
}

void TitleGo::CgrWait::ShowHints(QXFramework::Behaviour& behaviour) {
    CgrWaitLocal::MakeHint(behaviour, kRulesWindow, 480, CgrWaitLocal::kRulesHint, 0, kRulesGlyph,
                           kRulesSprite);
    ShowStartHint(behaviour);
}

// Zero weeks means no limit and selects a text without arguments; 12 weeks offline selects
// kLimitYes with 12 filled in.
void TitleGo::CgrWait::ShowRulesLine(QXFramework::Behaviour& behaviour) {
    using namespace CgrWaitLocal;
    const GameWork::Pev& pev = GameWork::PevInstance();
    const int weeks = pev.GetPlayWeek();
    const bool advantage = !pev.IsOnline();
    const TextID id =
        weeks == 0 ? (advantage ? kNoLimitYes : kNoLimitNo) : (advantage ? kLimitYes : kLimitNo);
    m_rulesLine =
        NewTextArgs(id,
                    weeks == 0 ? String::CStringBase::Args{}
                               : String::CStringBase::Args{String::CStringBase::Arg::FromNumber(weeks)},
                    0, 0);
    // The hook is added once and its Main remembered, so a later call replaces only the text.
    if (!m_hookMain && behaviour.GetMain()) {
        m_hookMain = behaviour.GetMain();
        m_hookMain->GetPostDrawHooks().Add(m_rulesHook);
    }
}

// May be called repeatedly, as BeginClose and the destructor both do; the hook is removed from the
// same Main it was added to.
void TitleGo::CgrWait::HideRulesLine() {
    m_rulesLine.reset();
    if (!m_hookMain) return;
    m_hookMain->GetPostDrawHooks().Remove(m_rulesHook);
    m_hookMain = nullptr;
}

// The wording for a full group depends on the pad kind in current use, where 4 selects the
// keyboard text.
void TitleGo::CgrWait::ShowHostMessage(QXFramework::Behaviour& behaviour) {
    using namespace CgrWaitLocal;
    auto* title = dynamic_cast<TitleBehaviour*>(&behaviour);
    if (!title) return;
    if (PresentPlates() < m_flow->players)
        title->MsgWait(kRecruiting, TitleBehaviour::kMsgClear);
    else
        title->MsgWait(QX2D::UIPad::Current().GetPadKind() == 4 ? kAllHereKeyboard : kAllHere,
                       TitleBehaviour::kMsgClear);
}

// `next` has to be a state that reads GetYesNo. The return value is always true so that callers
// can return it directly.
bool TitleGo::CgrWait::Ask(QXFramework::Behaviour& behaviour, TextID id, int next) {
    m_resume = next;
    if (auto* title = dynamic_cast<TitleBehaviour*>(&behaviour))
        title->MsgWait(id, TitleBehaviour::kMsgClear | TitleBehaviour::kMsgYesNo);
    return true;
}

// Result and next state are stored first because both ways out need them. When a leave request
// goes out, the coroutine waits for it; otherwise it re-enters itself and runs kLeaving in the
// same call. Callers must therefore return at once.
bool TitleGo::CgrWait::Leave(const QXFramework::Behaviour::Ptr& owner, int result) {
    s_result = result;
    m_resume = kLeaving;
    net::QXMatching& qx = net::QXMatchingInstance();
    if (qx.IsInGroup() && qx.LeaveGroup(net::AsOnline(owner))) return true;
    return (*this)(owner);
}

// Hints and rules line vanish at once, while the bars slide up and the plates slide out to the
// left, plate 0 from -112 to -592. After 16 frames kClosing removes everything and continues with
// `next`.
bool TitleGo::CgrWait::BeginClose(QXFramework::Behaviour& behaviour, int next) {
    using namespace CgrWaitLocal;
    RemoveHint(behaviour, kRulesWindow, kRulesGlyph, kRulesSprite);
    RemoveHint(behaviour, kStartWindow, kStartGlyph, kStartSprite);
    HideRulesLine();
    for (const int s : {int(kLevelSlide), int(kCompositionSlide)}) {
        PlateSlide& slide = m_slides[std::size_t(s)];
        slide.Move(slide.toX, slide.toY, slide.toX, kBarsFromY, kSlideFrames);
    }
    for (int s = 0; s < 8; ++s) {
        // With fewer than four players some slots were never opened and have nothing to slide.
        if (!QXFramework::Behaviour::IsWindowOpen(s + 1)) continue;
        PlateSlide& slide = m_slides[std::size_t(s)];
        slide.Move(slide.toX, slide.toY, slide.toX - kSlideOut, slide.toY, kSlideFrames);
    }
    m_afterClose = next;
    return Wait(16, kClosing);
}

// Clearing the windows and the slides together lets kBegin open the screen afresh after the rules
// view: ShowPlate then finds no open window and slides each plate in again.
void TitleGo::CgrWait::RemovePlates(QXFramework::Behaviour& behaviour) {
    behaviour.RemoveObject(kLevelObject);
    behaviour.RemoveObject(kCompositionObject);
    for (int i = 0; i < 4; ++i) {
        QXFramework::Main::ClearWindow(i + 1);
        QXFramework::Main::ClearWindow(i + 5);
        behaviour.RemoveObject(kFaceObject + i);
        behaviour.RemoveObject(kPadObject + i);
        behaviour.RemoveObject(kMarkObject + i);
    }
    QXFramework::Main::ClearWindow(kLevelWindow);
    QXFramework::Main::ClearWindow(kCompositionWindow);
    m_slides = {};
}

// Locals are lost between calls, so progress is kept in members such as m_resume, m_plate and
// m_frames. Calling Finish on a foreign owner or a missing flow here is what allows the other
// methods to use m_flow directly.
bool TitleGo::CgrWait::operator()(QXFramework::Behaviour::Ptr owner) {
    using namespace CgrWaitLocal;
    auto* go = dynamic_cast<TitleGo*>(owner.get());
    if (!go || !m_flow) return Finish();
    net::QXMatching& qx = net::QXMatchingInstance();
    Gamepad& pad = GamepadInstance();
    for (;;) {
        switch (m_resume) {
        // ---- Opening ----
        case kBegin: {
            // shownEntries is the copy the plates are drawn from. AnimatePlates reads it to choose
            // offsets, so it is replaced only where the plates are drawn again.
            m_flow->shownEntries = m_flow->entries;
            m_players = std::min(m_flow->players, int(TotalCoroutine::kSeats));
            SetHooks(*go, true, owner);
            go->WindowCreate(kLevelWindow, kLevelX * 3 + 376, kBarsFromY * 3 + 288, kLevelWidth, kBarHeight,
                             kStyle);
            go->WindowClear(kLevelWindow);
            // Clamping keeps the name within the three texts 4117-4119; a level of 5 would show
            // 4119.
            const int level = std::clamp(GameWork::World().gameLevel, 0, 2);
            // Set before the text call because both outcomes go on there: true comes back later,
            // false continues at once.
            m_resume = kLevelTyped;
            if (go->WindowTextOutIdLayout(kLevelWindow, kLevelText,
                                          {String::CStringBase::Arg(kFirstLevelName + level, "")}, 0,
                                          kLevelTextStyle, 0.0f, 0.0f))
                return true;
            continue;
        }
        case kWaiting:
            if (StillWaiting()) return true;
            continue;
        case kLevelTyped:
            go->WindowEnable(kLevelWindow, 0x8000);
            go->CreateSpriteObjectAt(kLevelObject, 1, 6, kLevelX, kBarsFromY, kBarLayer);
            m_slides[kLevelSlide].Move(kLevelX, kBarsFromY, kLevelX, kBarsToY, kSlideFrames);
            ShowComposition(*go);
            m_plate = 0;
            m_resume = kOpened;
            continue;
        case kOpened:
            // The plates come in one after another, then the hints.
            if (m_plate < m_players) {
                ShowPlate(*go, m_plate++);
                return Wait(10, kOpened);
            }
            ShowHints(*go);
            ShowRulesLine(*go);
            // Entries may have changed during the opening, so the first pass of kLoop redraws the
            // plates and, for the host, also puts up the message.
            m_flow->continueChanged = 1;
            m_frames = 0;
            m_resume = kLoop;
            return true;

        // ---- Waiting ----
        case kLoop: {
            const std::uint32_t trigger = pad.GetTrigger();
            if (!m_host) {
                // The order matters for a guest: a vanished group comes before a start, and both
                // come before the guest's own buttons.
                if (m_flow->ownerChanged) return Leave(owner, kGroupGone);
                if (m_flow->startSyncReceived) {
                    s_result = kStarted;
                    return BeginClose(*go, kClosed);
                }
                if (m_flow->continueChanged) {
                    m_flow->continueChanged = 0;
                    m_flow->shownEntries = m_flow->entries;
                    for (int i = 0; i < m_players; ++i)
                        ShowPlate(*go, i);
                }
                if (trigger & kCancelButton) {
                    PlaySE(kSeCancel);
                    return Ask(*go, kLeaveQuestion, kLeaveAnswered);
                }
            } else {
                // Unlike the guest's refresh this one ends the pass, so a button pressed in the
                // same call is not acted on.
                if (m_flow->continueChanged) {
                    m_flow->continueChanged = 0;
                    m_flow->shownEntries = m_flow->entries;
                    for (int i = 0; i < m_players; ++i)
                        ShowPlate(*go, i);
                    ShowStartHint(*go);
                    ShowHostMessage(*go);
                    return true;
                }
                if (trigger & kStartButton) {
                    // The same comparison colours the start hint, so hint and button agree. With a
                    // minimum of 2, three of four plates ask kMinimumMet and two are refused.
                    if (PresentPlates() > MinimumPlates())
                        return Ask(*go, PresentPlates() >= m_players ? kAllFilled : kMinimumMet,
                                   kStartAnswered);
                    PlaySE(kSeRefuse);
                    m_resume = kRefused;
                    if (auto* title = dynamic_cast<TitleBehaviour*>(go))
                        title->MsgWait(kTooFew, TitleBehaviour::kMsgClear | TitleBehaviour::kMsgKeyWait);
                    return true;
                }
                if (trigger & kCancelButton) {
                    PlaySE(kSeCancel);
                    return Ask(*go, kDisbandQuestion, kDisbandAnswered);
                }
            }
            // Works for host and guest alike; the plates slide out before the rules view opens.
            if (trigger & kRulesButton) return BeginClose(*go, kRulesClosed);
            return true;
        }
        case kRefused:
            // Raising the flag makes kLoop bring back the host message that the refusal replaced.
            // Declined questions of the host do the same.
            m_flow->continueChanged = 1;
            m_resume = kLoop;
            continue;
        case kStartAnswered:
            if (go->GetYesNo() != kYes) {
                m_flow->continueChanged = 1;
                m_resume = kLoop;
                continue;
            }
            s_result = kStarted;
            QX2D::NetIcon::GetInstance().ShowConnecting();
            go->MsgWait(kPreparingText, TitleBehaviour::kMsgClear);
            m_frames = 0;
            m_resume = kPreparing;
            return true;
        case kPreparing:
            // Members can still come and go while the start is prepared, so the plates keep
            // following the entries.
            if (m_flow->continueChanged) {
                m_flow->continueChanged = 0;
                m_flow->shownEntries = m_flow->entries;
                for (int i = 0; i < m_players; ++i)
                    ShowPlate(*go, i);
            }
            // The counter stands first in the condition, so it advances on every pass. The start
            // goes on only after the minimum number of frames, with no pending ids, no unsent data
            // and no member message in flight.
            if (++m_frames < kPreparingFrames || !m_flow->pendingIds.empty() || !qx.IsSendIdle() ||
                m_flow->continueMemberInFlight)
                return true;
            QX2D::NetIcon::GetInstance().CloseConnecting();
            // The count is compared again because it may have dropped since the host pressed
            // start.
            if (PresentPlates() <= MinimumPlates()) {
                // A member left meanwhile: no start.
                m_flow->continueChanged = 1;
                m_resume = kLoop;
                return true;
            }
            // The entry is closed before the start is sent; kLastPending then waits once more for
            // anything that was still pending.
            m_resume = kEntryClosed;
            if (qx.CloseGroupEntry(net::AsOnline(owner))) return true;
            continue;
        case kEntryClosed:
            QX2D::NetIcon::GetInstance().ShowConnecting();
            m_resume = kLastPending;
            continue;
        case kLastPending: {
            if (!m_flow->pendingIds.empty() || !qx.IsSendIdle()) return true;
            QX2D::NetIcon::GetInstance().CloseConnecting();
            // Static, so the bytes outlive this call, which can return while the send is still
            // under way.
            static std::array<std::uint8_t, StartSync::kSize> buffer;
            StartSync start;
            // The length comes from uuid, so gameId must be at least as long.
            std::copy(std::begin(GameWork::World().uuid), std::end(GameWork::World().uuid),
                      start.gameId.begin());
            Encode(start, buffer);
            m_resume = kStartSent;
            if (qx.SendData(net::AsOnline(owner), StartSync::kKind, buffer.data(),
                            std::uint32_t(buffer.size())))
                return true;
            continue;
        }
        case kStartSent:
            return BeginClose(*go, kClosed);
        case kDisbandAnswered:
            if (go->GetYesNo() != kYes) {
                m_flow->continueChanged = 1;
                m_resume = kLoop;
                continue;
            }
            return Leave(owner, kLeft);
        case kLeaveAnswered:
            // The start wins over leaving.
            if (m_flow->startSyncReceived) {
                s_result = kStarted;
                return BeginClose(*go, kClosed);
            }
            if (go->GetYesNo() != kYes) {
                // The guest's refresh in kLoop shows no message, so the waiting text is put back
                // here instead of through continueChanged.
                m_resume = kLoop;
                go->MsgWait(kWaitingToBegin, TitleBehaviour::kMsgClear);
                return true;
            }
            return Leave(owner, kLeft);
        case kLeaving:
            // While the connection is lost the online layer takes over; nothing more happens here.
            if (qx.IsConnectionLost()) return true;
            return BeginClose(*go, kClosed);

        // ---- Closing, and the rules view ----
        case kClosing:
            RemovePlates(*go);
            // Leads on to kRulesClosed or kClosed, as BeginClose was told.
            m_resume = m_afterClose;
            continue;
        case kRulesClosed:
            go->WindowClear(kBackSlot);
            SetLabelFont(kBack, 1);
            go->WindowTextOutStringId(kBackSlot, kBack, 0, 0, 0.0f, 0.0f);
            NarrowEnglishLabel(kBackSlot, kBack);
            ResetLabelFonts();
            go->WindowAddObject(kBackSlot, 6, -6, 36, 36, 722, 344, 4);
            // The plates are gone by now, so the hooks are set without the animation until kBegin
            // sets them again.
            SetHooks(*go, false, owner);
            go->StartHiddenTasteView(m_flow, 1);
            m_resume = kRulesViewed;
            return true;
        case kRulesViewed:
            if (!m_host) {
                // The group may have gone or the start arrived while the rules were open, so both
                // are checked before the room is rebuilt.
                if (m_flow->ownerChanged) return Leave(owner, kGroupGone);
                if (m_flow->startSyncReceived) {
                    s_result = kStarted;
                    // Goes straight to kClosed: the plates were already removed and need no
                    // closing slide.
                    m_resume = kClosed;
                    continue;
                }
                go->MsgWait(kWaitingToBegin, TitleBehaviour::kMsgClear);
            } else {
                // The rules view used the back label in this slot; for the host it becomes the
                // disband label again.
                go->WindowClear(kBackSlot);
                SetLabelFont(kDisband, 1);
                go->WindowTextOutStringId(kBackSlot, kDisband, 0, 0, 0.0f, 0.0f);
                NarrowEnglishLabel(kBackSlot, kDisband);
                ResetLabelFonts();
                go->WindowAddObject(kBackSlot, 6, -6, 36, 36, 722, 344, 4);
            }
            // Reopens from the first state, with a fresh copy of the entries and the full
            // slide-in.
            m_resume = kBegin;
            return true;
        case kClosed:
        default:
            // The hooks come off before the coroutine ends; an unknown state takes the same way
            // out.
            go->SetDrawHooks(nullptr, nullptr, nullptr);
            return Finish();
        }
    }
}

} // namespace Title

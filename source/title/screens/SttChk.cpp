/*
 * Presents the chosen setup for a last confirmation and then fades the title out. operator() is a
 * state machine on m_resume that brings in the level plate, the composition plate and one plate
 * per player, then waits for decide. Each plate is created at its starting point with a slide in
 * m_slides, and the draw hook AnimatePlates moves window and sprites along it. The player plates
 * combine the flow's entries with GameWork's player list, which may be the shorter of the two.
 * Local play leaves the key wait to the message itself, while online play polls for decide and
 * passes it on.
 */
#include "title/screens/SttChk.h"

#include "foundation/core/Service.h"
#include "foundation/core/Utf8.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Pev.h"
#include "foundation/records/Ttl.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/sound/ISoundEffects.h"
#include "framework/display/S2DObject.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "framework/window/CWindowMessage.h"
#include "game/mode/CpuKeys.h"
#include "kernel/memory/QXAllocator.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"
#include "title/flow/StartStand.h"
#include "title/screens/CompositionTable.h"
#include "title/screens/PlateText.h"
#include "title/shell/TitleText.h"

#include <algorithm>
#include <cstring>

namespace Title {

int TitleGo::SttChk::s_status = 0;

namespace SttChkLocal {

constexpr int kPlateStyle = 17;
constexpr int kLevelWidth = 528, kPlateHeight = 48, kPlayerWidth = 192, kCell = 24;
constexpr int kLevelTextStyle = 14, kCompositionTextStyle = 11;
constexpr int kPlateText = 2815, kFirstLevelName = 4117, kComputerText = 4076, kNameText = 4078;
// With kOpen the callers check whether WindowEnable wants to suspend; with kOpenNoWait MakePlate
// goes straight on.
constexpr int kOpen = 0, kOpenNoWait = 0x8000;
constexpr int kPlateLayer = 24, kFaceLayer = 28, kMarkLayer = 23;
constexpr int kLevelEntry = 1, kLevelSequence = 6;
// These sequences share one sprite sheet: 5 to 8 mark pad slots 0 to 3, 9 marks a computer player,
// and 10 onwards are the badges by player index.
constexpr int kBadgeEntry = 2, kFaceEntry = 3, kComputerMark = 9, kFirstPadMark = 5, kBadgeFirst = 10;
constexpr int kKeyboardSlot = 4;
constexpr int kLevelX = -48, kCompositionX = 96, kPlatesFromY = -84, kPlatesToY = -52, kPlayerY = 8;
constexpr int kWindowSlots = 21;
constexpr std::uint32_t kDecide = 0x10;
constexpr int kSeDecide = 57;
constexpr int kBgmFade = 30, kFadeFrames = 32;
constexpr int kAllPads = 3;

// Gives the same columns as the play-order screen's plates: player 0 at -112, player 3 at 107.
int PlayerX(int i) {
    return (i % 4) * 73 - 112;
}

// Ids without an object are passed over, so the caller need not know which sprites were really
// made for a plate.
void PlaceObject(QXFramework::Behaviour& behaviour, int id, int x, int y) {
    if (auto object = std::dynamic_pointer_cast<QXFramework::Position>(behaviour.GetObject(id)))
        object->SetPosition(x, y);
}

std::shared_ptr<Window::CWindowMessage> MessageWindow() {
    return Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
}

} // namespace SttChkLocal

TitleGo::SttChk::SttChk(TotalCoroutine* flow, int composition)
    : GoCoroutine(&s_status), m_flow(flow), m_composition(composition) {}

std::shared_ptr<TitleGo::SttChk> TitleGo::SttChk::Create(TotalCoroutine* flow) {
    // The composition is read once, here, and stays fixed for the life of the screen. Without a
    // flow it is 0, and operator() then finishes at its first call.
    auto screen =
        std::allocate_shared<SttChk>(QX::Allocator<SttChk>(), flow, flow ? flow->GetCompositionType() : 0);
    // The draw hook is built from this reference; if it were left unset, the hook could never
    // reach the screen and no plate would move.
    screen->m_self = screen;
    return screen;
}

std::shared_ptr<TitleGo::SttChk> TitleGo::StartSttChk(TotalCoroutine* flow) {
    std::shared_ptr<SttChk> screen = SttChk::Create(flow);
    GetCoroutines().Start(screen);
    return screen;
}

bool TitleGo::SttChk::Wait(int frames, int next) {
    return WaitIn(kWaiting, frames, next);
}

// kLocalWait is stored just before the message is started, so this is already true while the local
// message waits for its key.
bool TitleGo::SttChk::IsWaiting() const {
    return m_resume == kLocalWait || m_resume == kOnlineWait;
}

// The slide index decides what is moved: the level and composition slides have fixed indices, and
// the others belong to players below the player count. That count is 0 without a flow, so no
// player entry is looked up.
void TitleGo::SttChk::AnimatePlates(QXFramework::Behaviour& behaviour) {
    const int players = m_flow ? std::min(m_flow->players, int(TotalCoroutine::kSeats)) : 0;
    for (int s = 0; s < int(m_slides.size()); ++s) {
        PlateSlide& slide = m_slides[std::size_t(s)];
        if (!slide.IsMoving()) continue;
        const auto [c, e] = slide.Step();
        if (s == kLevelSlide) {
            // The window and its sprite share one layout position, but the window needs its own
            // scale and origin: (-48, -84) becomes (232, 36). kBegin creates the window with the
            // same formula.
            behaviour.WindowSetPos(kLevelWindow, c * 3 + 376, e * 3 + 288);
            SttChkLocal::PlaceObject(behaviour, kLevelObject, c, e);
        } else if (s == kCompositionSlide) {
            const int offset = CompositionTable::FrameOf(CurrentLanguage, s_playMode, m_composition).offset;
            behaviour.WindowSetPos(kCompositionWindow, (c + offset) * 3 + 160, e * 3 + 300);
            SttChkLocal::PlaceObject(behaviour, kCompositionObject, c, e);
        } else if (s < players) {
            behaviour.WindowSetPos(s + 1, c * 3 + 544, e * 3 + 294);
            SttChkLocal::PlaceObject(behaviour, kFaceObject + s, c, e);
            // The offsets of badge, pad and marks repeat those in MakePlate. If one is changed in
            // a single place, the sprite jumps at the first step of the slide.
            SttChkLocal::PlaceObject(behaviour, kBadgeObject + s, c - 24, e - 24);
            // A computer player has one centred mark. A human has a pad picture with the slot mark
            // 16 units to its left. The size check covers a player list shorter than the flow's
            // player count.
            if (GameWork::PlayerVector().size() > std::size_t(s) &&
                GameWork::PlayerVector()[std::size_t(s)].m_param.com != 0) {
                SttChkLocal::PlaceObject(behaviour, kMarkObject + s, c, e + 22);
            } else {
                SttChkLocal::PlaceObject(behaviour, kPadObject + s, c, e + 10);
                SttChkLocal::PlaceObject(behaviour, kMarkObject + s, c - 16, e + 22);
            }
        }
    }
}

// Writes the name into a window that MakePlate has already created and cleared. A negative number
// marks an empty seat and leaves the plate blank.
void TitleGo::SttChk::ShowPlate(QXFramework::Behaviour& behaviour, int i) {
    const PlayerPlate& plate = m_flow->entries[std::size_t(i)];
    if (plate.number < 0) return;
    if (plate.number >= PlayerPlate::kFirstComputer) {
        // Computer players are labelled by number - 15, so number 16 reads as 1.
        behaviour.WindowAddStringId(i + 1, SttChkLocal::kComputerText,
                                    {String::CStringBase::Arg::FromNumber(plate.number - 15)}, {0, 0}, {12, 1});
        return;
    }
    // The saved name may fill its whole field: it is read only up to its end.
    const SaveData::PSN& record = m_flow->seatRecords[std::size_t(i)];
    const std::string_view name =
        Utility::Utf8Prefix(std::string_view(record.name, strnlen(record.name, sizeof record.name)), sizeof record.name);
    // Leaving here also skips FitLastItem, which works on the last item added; with no name there
    // would be none.
    if (name.empty()) return;
    behaviour.WindowAddStringId(i + 1, SttChkLocal::kNameText, {String::CStringBase::Arg(std::string(name))},
                                {0, 0}, {12, 1});
    // A long name in wide letters is narrowed to its plate.
    PlateText::FitLastItem(i + 1);
}

// Plates come in from 320 units to the right. Player 1 rests at x = -39, so it starts at 281, and
// its window at 281 * 3 + 544 = 1387.
void TitleGo::SttChk::MakePlate(QXFramework::Behaviour& behaviour, int i) {
    const int x = SttChkLocal::PlayerX(i);
    const int fromX = x + 320;
    m_slides[std::size_t(i)].Move(fromX, SttChkLocal::kPlayerY, x, SttChkLocal::kPlayerY, kSlideFrames);
    behaviour.WindowCreate(i + 1, fromX * 3 + 544, SttChkLocal::kPlayerY * 3 + 294, SttChkLocal::kPlayerWidth, SttChkLocal::kPlateHeight, SttChkLocal::kPlateStyle);
    behaviour.WindowClear(i + 1);
    ShowPlate(behaviour, i);
    behaviour.WindowEnable(i + 1, SttChkLocal::kOpenNoWait);

    // If the player list has no entry i, param stays null: the face falls back to character 0 and
    // the plate is drawn like a human's.
    const GameWork::PlayerParam* param =
        GameWork::PlayerVector().size() > std::size_t(i) ? &GameWork::PlayerVector()[std::size_t(i)].m_param : nullptr;
    const int character = param ? int(param->p.type) : 0;
    if (auto face = behaviour.CreateSpriteObjectAt(kFaceObject + i, SttChkLocal::kFaceEntry, character, fromX, SttChkLocal::kPlayerY, SttChkLocal::kFaceLayer))
        face->SetColor(0xFFFFFFFFu);
    behaviour.CreateSpriteObjectAt(kBadgeObject + i, SttChkLocal::kBadgeEntry, i + SttChkLocal::kBadgeFirst, fromX - 24, SttChkLocal::kPlayerY - 24,
                                   SttChkLocal::kMarkLayer);
    const PlayerPlate& plate = m_flow->entries[std::size_t(i)];
    // A computer player has no pad, so the pad picture and slot mark below are not made.
    if (param && param->com != 0) {
        behaviour.CreateSpriteObjectAt(kMarkObject + i, SttChkLocal::kBadgeEntry, SttChkLocal::kComputerMark, fromX, SttChkLocal::kPlayerY + 22, SttChkLocal::kMarkLayer);
        return;
    }
    behaviour.CreateUIPadObject(kPadObject + i, std::uint32_t(plate.padKind), fromX, SttChkLocal::kPlayerY + 10, SttChkLocal::kMarkLayer, false);
    // The keyboard slot gets no mark. With slot 4 the sum would be 5 + 4 = 9, which is the
    // computer's mark.
    if (plate.padSlot >= 0 && plate.padSlot < SttChkLocal::kKeyboardSlot)
        behaviour.CreateSpriteObjectAt(kMarkObject + i, SttChkLocal::kBadgeEntry, SttChkLocal::kFirstPadMark + plate.padSlot, fromX - 16,
                                       SttChkLocal::kPlayerY + 22, SttChkLocal::kMarkLayer);
}

// Returns an index into the player list, not a pad slot: if player 0 is a computer and player 1
// pressed on slot 2, the result is 1. Should several press in the same frame, the lowest index
// wins. The keyboard slot counts as a pad here, and -1 means that no listed human's slot shows the
// press.
int TitleGo::SttChk::DecidingPlayer() {
    const std::vector<GameWork::Player>& players = GameWork::PlayerVector();
    for (std::size_t p = 0; p < players.size(); ++p) {
        const GameWork::PlayerParam& param = players[p].m_param;
        if (param.com != 0 || param.pad_slot < 0 || param.pad_slot > SttChkLocal::kKeyboardSlot) continue;
        if (GamepadInstance().Slot(param.pad_slot).trigger & SttChkLocal::kDecide) return int(p);
    }
    return -1;
}

// Each state names its successor in m_resume before a call that may suspend. If that call returns
// true the frame ends there, otherwise continue enters the successor at once.
bool TitleGo::SttChk::operator()(QXFramework::Behaviour::Ptr owner) {
    auto* go = dynamic_cast<TitleGo*>(owner.get());
    if (!go || !m_flow) return Finish();
    for (;;) {
        switch (m_resume) {
        case kBegin: {
            // A weak reference lets the hook outlast the screen without keeping it alive.
            std::weak_ptr<SttChk> self = m_self;
            go->SetDrawHooks(
                nullptr,
                [self](QXFramework::Behaviour::Ptr behaviour) {
                    if (auto screen = self.lock()) screen->AnimatePlates(*behaviour);
                },
                owner);
            go->WindowCreate(kLevelWindow, SttChkLocal::kLevelX * 3 + 376, SttChkLocal::kPlatesFromY * 3 + 288, SttChkLocal::kLevelWidth, SttChkLocal::kPlateHeight,
                             SttChkLocal::kPlateStyle);
            // The level picks one of three consecutive name texts, so it is held to 0 to 2: a
            // level of 5 would use 2 and text 4119.
            const int level = std::clamp(GameWork::World().gameLevel, 0, 2);
            m_resume = kLevelTyped;
            if (go->WindowTextOutIdLayout(kLevelWindow, SttChkLocal::kPlateText,
                                          {String::CStringBase::Arg(SttChkLocal::kFirstLevelName + level, "")}, 0,
                                          SttChkLocal::kLevelTextStyle, 0.0f, 0.0f))
                return true;
            continue;
        }
        case kWaiting:
            if (StillWaiting()) return true;
            continue;
        case kLevelTyped:
            m_resume = kLevelOpened;
            if (go->WindowEnable(kLevelWindow, SttChkLocal::kOpen)) return true;
            continue;
        case kLevelOpened: {
            go->CreateSpriteObjectAt(kLevelObject, SttChkLocal::kLevelEntry, SttChkLocal::kLevelSequence, SttChkLocal::kLevelX, SttChkLocal::kPlatesFromY, SttChkLocal::kPlateLayer);
            m_slides[kLevelSlide].Move(SttChkLocal::kLevelX, SttChkLocal::kPlatesFromY, SttChkLocal::kLevelX, SttChkLocal::kPlatesToY, kSlideFrames);
            // A composition outside the table for this play mode gets a window of width 0 and no
            // text, instead of an access beyond the table.
            const bool known = m_composition >= 0 && m_composition < CompositionTable::Count(s_playMode);
            const CompositionTable::Frame frame =
                known ? CompositionTable::FrameOf(CurrentLanguage, s_playMode, m_composition) : CompositionTable::Frame{0, 0};
            // The frame's width counts cells of 24, so 10 cells make a window 240 wide. The offset
            // is in layout units and is added before the scaling by 3; it shifts the window but
            // not the icon.
            go->WindowCreate(kCompositionWindow, (SttChkLocal::kCompositionX + frame.offset) * 3 + 160, SttChkLocal::kPlatesFromY * 3 + 300,
                             unsigned(frame.width * SttChkLocal::kCell), SttChkLocal::kPlateHeight, SttChkLocal::kPlateStyle);
            m_resume = kCompositionTyped;
            if (known && go->WindowTextOutIdLayout(kCompositionWindow,
                                                   CompositionTable::At(s_playMode, m_composition).label, {}, 0,
                                                   SttChkLocal::kCompositionTextStyle, 0.0f, 0.0f))
                return true;
            continue;
        }
        case kCompositionTyped:
            m_resume = kCompositionOpened;
            if (go->WindowEnable(kCompositionWindow, SttChkLocal::kOpen)) return true;
            continue;
        case kCompositionOpened:
            // The range is tested again because the earlier result was a local of another state
            // and did not survive the return.
            if (m_composition >= 0 && m_composition < CompositionTable::Count(s_playMode)) {
                const CompositionTable::Composition& c = CompositionTable::At(s_playMode, m_composition);
                go->CreateSpriteObjectAt(kCompositionObject, c.iconSprite, c.iconSequence, SttChkLocal::kCompositionX,
                                         SttChkLocal::kPlatesFromY, SttChkLocal::kPlateLayer);
            }
            m_slides[kCompositionSlide].Move(SttChkLocal::kCompositionX, SttChkLocal::kPlatesFromY, SttChkLocal::kCompositionX, SttChkLocal::kPlatesToY, kSlideFrames);
            // The next player to show is kept in a member, since kPlate is left and re-entered for
            // each plate.
            m_plate = 0;
            return Wait(16, kPlate);
        case kPlate:
            // Makes one plate per entry and comes back after 10 frames, so four plates start at
            // frames 0, 10, 20 and 30. Once they are done, 6 more frames pass, and the closing
            // message follows 16 frames after the last plate was made.
            if (m_plate < std::min(m_flow->players, int(TotalCoroutine::kSeats))) {
                MakePlate(*go, m_plate++);
                return Wait(10, kPlate);
            }
            return Wait(6, kWeek);
        case kWeek: {
            // With no weeks played the header label is left as it was.
            if (const int weeks = GameWork::PevInstance().GetPlayWeek(); weeks > 0) {
                m_flow->stepLabels[StartStand::kHeader] =
                    NewTextArgs(kWeekText, {String::CStringBase::Arg::FromNumber(weeks)}, 0, 0);
                LayOutText(*m_flow->stepLabels[StartStand::kHeader]);
            }
            // The input mode and the shared input set up here are both undone in kConfirmed, which
            // the local and the online path each pass through.
            GamepadInstance().SetInputMode(SttChkLocal::kAllPads);
            Game::BeginSharedInput();
            if (s_playMode == 1) {
                // Online, the message is shown without a key wait of its own, because the press
                // also has to be sent on; kOnlineWait looks for it instead.
                m_resume = kOnlineShown;
                go->MsgWait(kClosingText, 0);
                return true;
            }
            m_resume = kLocalWait;
            go->MsgWait(kClosingText, TitleBehaviour::kMsgKeyWait);
            return true;
        }
        // Reached when the message with the key wait is done, so the confirmation has already been
        // given and there is nothing to poll.
        case kLocalWait:
            m_resume = kConfirmed;
            continue;
        case kOnlineShown:
            // The message was started without a key wait, so the mark that invites a press is
            // switched on by hand. kOnlineWait switches it off again.
            if (auto message = SttChkLocal::MessageWindow()) message->showMark = true;
            m_resume = kOnlineWait;
            if (net::SyncGamepadInstance().OneshotStart(net::AsOnline(owner))) return true;
            continue;
        case kOnlineWait: {
            net::SyncGamepad& sync = net::SyncGamepadInstance();
            sync.OneshotReceive();
            // Without decide the state is kept and the poll repeats at the next call.
            if ((GamepadInstance().GetTrigger() & SttChkLocal::kDecide) == 0) return true;
            Utility::Service<ISoundEffects>::Get().PlaySE(SttChkLocal::kSeDecide);
            // The press is sent under the index of the player who made it. If DecidingPlayer finds
            // nobody, nothing is sent, but this machine still goes on.
            if (const int player = DecidingPlayer(); player >= 0) sync.OneshotSend(player, SttChkLocal::kDecide);
            if (auto message = SttChkLocal::MessageWindow()) message->showMark = false;
            m_resume = kConfirmed;
            if (sync.OneshotStop(net::AsOnline(owner))) return true;
            continue;
        }
        // Releases the input before the fade, so presses during it are no longer taken as shared
        // input. The music is given 30 frames and the picture 32, which lets the sound end first.
        case kConfirmed:
            Game::EndSharedInput();
            GamepadInstance().SetInputMode(0);
            QXFramework::StopBGM(SttChkLocal::kBgmFade);
            GameWork::Ttl::GetInstance().SetTotal(m_flow->total);
            m_resume = kFaded;
            if (go->FadeOut(SttChkLocal::kFadeFrames)) return true;
            continue;
        case kFaded:
            // The hook goes before the windows do, so that AnimatePlates cannot move a window that
            // has been released.
            go->SetDrawHooks(nullptr, nullptr, nullptr);
            // Covers slots 0 to 20, which takes in the message window at slot 0 as well as the
            // plates.
            for (int slot = 0; slot < SttChkLocal::kWindowSlots; ++slot)
                go->WindowRelease(slot);
            go->SetDrawHooks(nullptr, nullptr, nullptr);
            return Finish();
        default:
            return Finish();
        }
    }
}

} // namespace Title

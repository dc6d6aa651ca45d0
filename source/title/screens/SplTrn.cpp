/*
 * Drives the play-order screen as a state machine that is called again and again. operator()
 * switches on m_resume, returns true to give up the frame, and uses continue to enter the next
 * state within the same call. The shuffle works on private copies of the flow's plates and
 * records; WriteBack is the one place that puts them into the flow, so a cancel has nothing to
 * undo. States start movements by setting up m_slides, and the draw hook AnimatePlates plays them
 * out between calls. After a decide, the two SyncWait steps enclose the exchange of the order, and
 * the numbers are shown after the second.
 */
#include "title/screens/SplTrn.h"

#include "foundation/core/Service.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/sound/ISoundEffects.h"
#include "foundation/text/GameText.h"
#include "random/CRandom.h"
#include "framework/script/Main.h"
#include "framework/script/ScriptHost.h"
#include "framework/window/CWindowMessage.h"
#include "game/message/MessageWindow.h"
#include "game/mode/GameFlags.h"
#include "framework/display/S2DObject.h"
#include "kernel/memory/QXAllocator.h"
#include "net/IMember.h"
#include "net/QXMatching.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncWait.h"
#include "title/screens/PlateText.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace Title {

// Static, so a caller can still read it after the screen object is gone. It becomes 0 in kLeaving;
// the cancel path never writes it and so leaves the constructor's -1.
int TitleGo::SplTrn::s_result = -1;
int TitleGo::SplTrn::s_status = 0;

namespace SplTrnLocal {

// Plate n has sprite 242 + n and order number i has sprite 246 + i. The number ids follow directly
// on the four plate ids, so slide 4 + i gives 242 + 4 + i, which is number i's sprite.
// AnimatePlates relies on this to move both kinds with one formula.
constexpr int kPlateSprite = 242, kNumberSprite = 246;
constexpr int kPlateSheet = 1, kNumberSheet = 2;
constexpr int kPlateSequence = 3, kFirstNumberSequence = 10;
constexpr int kPlatePriority = 28, kNumberPriority = 23;
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;
constexpr int kPlateWindows = 8;
constexpr int kGuideSlot = 20, kGuideSprite = 420;
constexpr int kGuideDx = 106, kGuideDy = 37;
constexpr int kAdjustText = 4537, kSetText = 4538;
constexpr std::uint32_t kDecide = 0x10, kCancel = 0x20;
constexpr int kSeTick = 55, kSeDecide = 57, kSeCancel = 58;
constexpr int kOnlineInput = 3, kAllPadsInput = 2;
constexpr int kEnterDrop = 80, kCancelRise = 96, kLeaveDistance = 512;
constexpr int kOutFrames = 16;

void PlaySE(int effect) {
    Utility::Service<ISoundEffects>::Get().PlaySE(static_cast<std::uint32_t>(effect));
}

std::string_view PlateName(const PlayerPlate& plate) {
    return plate.Name();
}

// A missing owner counts as not being the owner, so kExchange then takes the member's path and
// waits to receive an order.
bool IsGroupOwner() {
    const std::shared_ptr<net::IMember> owner = net::QXMatchingInstance().GetOwnerMember();
    return owner && owner->IsSelf();
}

} // namespace SplTrnLocal

// Clears the result of an earlier run, since s_result is shared by successive screens.
TitleGo::SplTrn::SplTrn(TotalCoroutine* flow) : GoCoroutine(&s_status), m_flow(flow) {
    s_result = -1;
}

std::shared_ptr<TitleGo::SplTrn> TitleGo::SplTrn::Create(TotalCoroutine* flow) {
    auto screen = std::allocate_shared<SplTrn>(QX::Allocator<SplTrn>(), flow);
    // The screen keeps only a weak reference to itself, as a shared one would stop it from ever
    // being freed. kBegin hands this reference to the draw hook.
    screen->m_self = screen;
    return screen;
}

std::shared_ptr<TitleGo::SplTrn> TitleGo::StartSplTrn(TotalCoroutine* flow) {
    std::shared_ptr<SplTrn> screen = SplTrn::Create(flow);
    GetCoroutines().Start(screen);
    return screen;
}

// Four plates to a row, 73 units apart, with rows 50 units apart: n = 2 gives (34, -52) and n = 5
// gives (-39, -2).
std::array<int, 2> TitleGo::SplTrn::PlateRest(int n) {
    return {(n % 4) * 73 - 112, (n / 4) * 50 - 52};
}

// Number n sits 20 units left of and 24 above plate n in the first row: number 0 is at (-132,
// -76), plate 0 at (-112, -52).
std::array<int, 2> TitleGo::SplTrn::NumberRest(int n) {
    return {n * 73 - 132, -76};
}

// n is the place on screen and k the entry shown there; they can differ online, where humans are
// placed first. Slide n must be set before the call, because window and sprite are made at its
// starting point. An entry with a negative number gets neither.
void TitleGo::SplTrn::ShowPlate(QXFramework::Behaviour& behaviour, int n, int k) {
    const PlayerPlate& plate = m_plates[static_cast<std::size_t>(k)];
    if (plate.number < 0) return;
    const PlateSlide& slide = m_slides[static_cast<std::size_t>(n)];
    PlateText::Open(behaviour, n + 1, 24 * slide.fromX + 160, 24 * slide.fromY, plate, SplTrnLocal::PlateName(plate));
    if (auto sprite = behaviour.CreateSpriteObjectAt(SplTrnLocal::kPlateSprite + n, SplTrnLocal::kPlateSheet, SplTrnLocal::kPlateSequence, slide.fromX,
                                                     slide.fromY, SplTrnLocal::kPlatePriority))
        sprite->SetColor(SplTrnLocal::kOpaqueWhite);
}

// Plates and records are swapped together, so index i means the same player in both arrays. With A
// B C D and the draws 2, 0, 2, 1 the order goes C B A D, B C A D, unchanged, B D A C. With no
// plates the loop does not run, so the remainder by count is never taken with zero.
void TitleGo::SplTrn::Shuffle() {
    const int count = m_plateCount;
    for (int i = 0; i < count; ++i) {
        m_lastRandom = static_cast<int>(CRandom::Rand() % static_cast<std::uint32_t>(count));
        if (m_lastRandom == i) continue;
        std::swap(m_plates[static_cast<std::size_t>(i)], m_plates[static_cast<std::size_t>(m_lastRandom)]);
        std::swap(m_records[static_cast<std::size_t>(i)], m_records[static_cast<std::size_t>(m_lastRandom)]);
    }
}

// The windows keep their places and only their text changes: window i + 1 now shows entry i.
// Online, the humans-first arrangement from kBegin therefore lasts until the first shuffle.
void TitleGo::SplTrn::RefreshPlates(QXFramework::Behaviour& behaviour) {
    for (int i = 0; i < m_plateCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        behaviour.WindowClear(i + 1);
        PlateText::Write(behaviour, i + 1, m_plates[k], PlateText::NameOf(m_records[k]));
    }
}

// Runs from the draw hook, apart from operator(), and shares m_slides with it. Slides at rest are
// skipped, so a finished plate is not repositioned.
void TitleGo::SplTrn::AnimatePlates(QXFramework::Behaviour& behaviour) {
    for (int n = 0; n < kSlides; ++n) {
        PlateSlide& slide = m_slides[static_cast<std::size_t>(n)];
        if (!slide.IsMoving()) continue;
        const std::array<int, 2> at = slide.Step();
        // The cast yields null for a missing object as well as for one of another type, and both
        // are passed over.
        if (auto object = std::dynamic_pointer_cast<QXFramework::S2DObject>(behaviour.GetObject(SplTrnLocal::kPlateSprite + n)))
            object->SetPosition(at[0], at[1]);
        // Layout units are converted to window units here: (-112, -52) becomes (208, 138). The
        // limit keeps slide 8, which has no window of its own, from moving window 9.
        if (n < SplTrnLocal::kPlateWindows && QXFramework::Behaviour::IsWindowOpen(n + 1))
            behaviour.WindowSetPos(n + 1, 3 * at[0] + 544, 3 * at[1] + 294);
    }
    // The glyph is tied to its window on every draw, whether or not a slide is moving, and
    // disappears once that window is closed.
    if (auto guide = std::dynamic_pointer_cast<QXFramework::S2DObject>(behaviour.GetObject(SplTrnLocal::kGuideSprite))) {
        if (QXFramework::Behaviour::IsWindowOpen(SplTrnLocal::kGuideSlot)) {
            const std::array<int, 2> at = QXFramework::Behaviour::WindowGetPosition(SplTrnLocal::kGuideSlot);
            guide->SetPosition(at[0] + SplTrnLocal::kGuideDx, at[1] + SplTrnLocal::kGuideDy);
        } else {
            guide->SetVisible(0);
        }
    }
}

// Parks the screen in kWaiting for the given frames; next is the state to go on with afterwards.
bool TitleGo::SplTrn::Wait(int frames, int next) {
    return WaitIn(kWaiting, frames, next);
}

// Both arrays are copied together to keep each plate with its record. The group owner calls this
// before sending, and every run that gets as far as kNumbered calls it there.
void TitleGo::SplTrn::WriteBack() {
    if (!m_flow) return;
    m_flow->entries = m_plates;
    m_flow->seatRecords = m_records;
}

// Each new movement starts at the end point of the previous one, so slides should have come to
// rest before this is called. With numbers set, i = 1 moves slides 1 and 5; without it, the -1
// entry is skipped. A dx of -512 takes plate 1 from x = -39 to x = -551.
void TitleGo::SplTrn::SlideAll(int plates, int dx, int dy, bool numbers) {
    for (int i = 0; i < plates; ++i)
        for (int n : {i, numbers ? 4 + i : -1}) {
            if (n < 0) continue;
            PlateSlide& slide = m_slides[static_cast<std::size_t>(n)];
            slide.Move(slide.toX, slide.toY, slide.toX + dx, slide.toY + dy, kSlideFrames);
        }
}

void TitleGo::SplTrn::SendDecide() {
    // The press goes out as the press of the player whose pad gave it.
    QXFramework::ScriptHost& host = QXFramework::GetScriptHost();
    host.OneshotSend(host.FindKeySender(0, SplTrnLocal::kDecide), SplTrnLocal::kDecide);
}

// A state stores its successor in m_resume before making a call that may suspend, because the next
// entry starts again at the switch. Locals are lost at each return true, so whatever must last is
// kept in members.
bool TitleGo::SplTrn::operator()(std::shared_ptr<QXFramework::Behaviour> self) {
    QXFramework::Behaviour& behaviour = *self;
    auto* title = dynamic_cast<TitleBehaviour*>(&behaviour);
    Gamepad& pad = GamepadInstance();
    QXFramework::ScriptHost& host = QXFramework::GetScriptHost();
    for (;;) {
        switch (m_resume) {
        case kBegin: {
            if (!m_flow || !title) {
                std::fprintf(stderr, "Title::SplTrn: made without a setup flow or a title behaviour; no order\n");
                return Finish();
            }
            m_online = TitleGo::s_playMode == 1;
            m_plates = m_flow->entries;
            m_records = m_flow->seatRecords;
            // The count bounds every later loop over the plates, so a negative player count
            // becomes 0 and one above the seats is cut to the seat count.
            m_plateCount = std::clamp(m_flow->players, 0, TotalCoroutine::kSeats);
            if (!m_online) {
                // The plates stand where the saved players' screen left them.
                for (int n = 0; n < m_plateCount; ++n) {
                    const std::array<int, 2> rest = PlateRest(n);
                    m_slides[static_cast<std::size_t>(n)].Rest(rest[0], rest[1]);
                    if (!QXFramework::Behaviour::IsWindowOpen(n + 1)) ShowPlate(behaviour, n, n);
                }
            } else {
                // Humans first, then the computer players, each dropping in from above.
                int n = 0;
                // Two passes over the same entries, with n running on between them. For human,
                // computer, human, computer, places 0 and 1 take entries 0 and 2, and places 2 and
                // 3 take entries 1 and 3. A first-row plate drops from y = -132 to y = -52.
                for (const bool computers : {false, true})
                    for (int k = 0; k < m_plateCount; ++k) {
                        if (m_plates[static_cast<std::size_t>(k)].IsComputer() != computers) continue;
                        const std::array<int, 2> rest = PlateRest(n);
                        m_slides[static_cast<std::size_t>(n)].Move(rest[0], rest[1] - SplTrnLocal::kEnterDrop, rest[0], rest[1],
                                                                   kSlideFrames);
                        ShowPlate(behaviour, n, k);
                        ++n;
                    }
            }
            // The hook holds a weak reference, so it does not keep the screen alive and does
            // nothing once the screen is gone.
            std::weak_ptr<SplTrn> weak = m_self;
            behaviour.SetDrawHooks(
                [weak](QXFramework::Behaviour::Ptr b) {
                    if (auto screen = weak.lock(); screen && b) screen->AnimatePlates(*b);
                },
                nullptr, nullptr);
            m_resume = kIntroduced;
            return title->MsgWait(SplTrnLocal::kAdjustText, TitleBehaviour::kMsgClear);
        }
        case kIntroduced:
            GameWork::World().currentPlayer = 0;
            Game::AutoInputFlag = 0;
            pad.SetInputMode(m_online ? SplTrnLocal::kOnlineInput : SplTrnLocal::kAllPadsInput);
            m_resume = kShuffle;
            if (host.OneshotStart(self)) return true;
            continue;
        // Ends the frame after one shuffle. kPoll runs at the next call, before another shuffle,
        // so a decide keeps exactly the order that was last written to the windows.
        case kShuffle:
            Shuffle();
            RefreshPlates(behaviour);
            // The tick sounds on shuffles 0, 4, 8 and so on; at every shuffle it would be four
            // times as dense.
            if (m_shuffles % 4 == 0) SplTrnLocal::PlaySE(SplTrnLocal::kSeTick);
            ++m_shuffles;
            m_resume = kPoll;
            return true;
        case kPoll: {
            host.OneshotReceive();
            const std::uint32_t trigger = pad.GetTrigger();
            if (trigger & SplTrnLocal::kDecide) {
                SplTrnLocal::PlaySE(SplTrnLocal::kSeDecide);
                if (m_online) SendDecide();
                m_resume = kDecided;
                continue;
            }
            // Decide is tested first and wins if both keys arrive together. Online a cancel is
            // ignored and the shuffle goes on.
            if ((trigger & SplTrnLocal::kCancel) && !m_online) {
                SplTrnLocal::PlaySE(SplTrnLocal::kSeCancel);
                behaviour.WindowClear(0);
                SlideAll(m_plateCount, 0, -SplTrnLocal::kCancelRise, false);
                return Wait(SplTrnLocal::kOutFrames, kCancelOut);
            }
            m_resume = kShuffle;
            continue;
        }
        // Entered after a wait of 16 frames, one more than the 15 a slide is given, so the plates
        // have finished rising before their windows are cleared.
        case kCancelOut:
            for (int n = 0; n < SplTrnLocal::kPlateWindows; ++n)
                QXFramework::Main::ClearWindow(n + 1);
            for (int i = 0; i < m_plateCount; ++i)
                if (auto plate = behaviour.GetObject(SplTrnLocal::kPlateSprite + i)) plate->SetVisible(0);
            behaviour.SetDrawHooks(nullptr, nullptr, nullptr);
            m_resume = kCancelEnd;
            return true;
        case kCancelEnd:
            m_resume = kCancelStopped;
            if (host.OneshotStop(self)) return true;
            continue;
        // Ends without WriteBack and without touching s_result.
        case kCancelStopped:
            pad.SetInputMode(0);
            return Finish();
        case kDecided:
            m_resume = kExchange;
            if (net::SyncWait(net::AsOnline(self))) return true;
            continue;
        // Outside a group there is no one to exchange with, and the machine's own order stands.
        case kExchange:
            if (!net::QXMatchingInstance().IsInGroup()) {
                m_resume = kSecondBarrier;
                continue;
            }
            if (SplTrnLocal::IsGroupOwner()) {
                // The order has to be in the flow before the request is raised, since the sending
                // is done by the flow.
                WriteBack();
                m_flow->parentMemberRequested = 1;
                m_resume = kOwnerSending;
            } else {
                // Lowering the flag first makes kMemberWaiting wait for a new arrival instead of
                // accepting one left from before.
                m_flow->parentMemberValid = 0;
                m_resume = kMemberWaiting;
            }
            continue;
        // Calls the sender again on each entry until the request is taken up and nothing is in
        // flight.
        case kOwnerSending:
            m_flow->SendParentMember();
            if (m_flow->parentMemberRequested || m_flow->parentMemberInFlight) return true;
            // A lost connection ends the screen through the matching layer's return to the title.
            if (net::QXMatchingInstance().IsConnectionLost()) {
                m_resume = kLost;
                return true;
            }
            m_resume = kSecondBarrier;
            continue;
        case kMemberWaiting:
            m_flow->ReceiveParentMember();
            if (!m_flow->parentMemberValid) return true;
            // The received order replaces the local shuffle. Without this copy, WriteBack in
            // kNumbered would overwrite the owner's order in the flow with this machine's own.
            m_plates = m_flow->entries;
            m_records = m_flow->seatRecords;
            m_resume = kSecondBarrier;
            continue;
        case kSecondBarrier:
            m_resume = kNumbered;
            if (net::SyncWait(net::AsOnline(self))) return true;
            continue;
        case kNumbered:
            WriteBack();
            // A member's windows still show its own last shuffle, so the texts are written again
            // from the agreed order.
            RefreshPlates(behaviour);
            for (int i = 0; i < m_plateCount; ++i) {
                const std::array<int, 2> rest = NumberRest(i);
                // Giving the number slides a rest position lets SlideAll later start from it.
                // Number 2 rests at (14, -76), with sprite 248 and sequence 12.
                m_slides[static_cast<std::size_t>(4 + i)].Rest(rest[0], rest[1]);
                behaviour.CreateSpriteObjectAt(SplTrnLocal::kNumberSprite + i, SplTrnLocal::kNumberSheet, SplTrnLocal::kFirstNumberSequence + i, rest[0],
                                               rest[1], SplTrnLocal::kNumberPriority);
            }
            behaviour.WindowClear(0);
            m_resume = kClosing;
            if (host.OneshotStop(self)) return true;
            continue;
        case kClosing:
            if (m_online) {
                m_resume = kOnlineCloseShown;
                continue;
            }
            // The closing message waits for its key ("\k").
            title->MsgWait(SplTrnLocal::kSetText, TitleBehaviour::kMsgClear);
            m_resume = kLeaving;
            return true;
        case kOnlineCloseShown: {
            const std::string text = GetText(SplTrnLocal::kSetText);
            const std::size_t keyWait = text.find("\\k");
            // The text is cut before the key-wait mark, so the message does not stop for a key of
            // its own and kOnlineClose can handle the press. If there is no mark, find returns
            // npos and substr keeps the whole text.
            m_text = text.substr(0, keyWait);
            title->MsgWaitString(m_text, TitleBehaviour::kMsgClear);
            m_resume = kOnlineClose;
            return true;
        }
        case kOnlineClose:
            // This state is entered once per frame until decide is pressed, and m_loop makes the
            // mark and the OneshotStart happen on the first entry only.
            if (m_loop == 0) {
                if (auto window = Game::MessageWindow()) window->showMark = true;
                m_loop = 1;
                if (host.OneshotStart(self)) return true;
            }
            host.OneshotReceive();
            if (pad.GetTrigger() & SplTrnLocal::kDecide) {
                SplTrnLocal::PlaySE(SplTrnLocal::kSeDecide);
                SendDecide();
                if (auto window = Game::MessageWindow()) window->showMark = false;
                m_resume = kLeaving;
                if (host.OneshotStop(self)) return true;
                continue;
            }
            return true;
        // The local and online endings meet here. The result is set before the plates slide out,
        // so it reads 0 some 16 frames before the screen finishes.
        case kLeaving:
            pad.SetInputMode(0);
            s_result = 0;
            SlideAll(m_plateCount, -SplTrnLocal::kLeaveDistance, 0, true);
            // The draw hook hides the glyph only when this window is closed; the window is merely
            // cleared here, so the glyph is hidden directly.
            if (QXFramework::Behaviour::IsWindowOpen(SplTrnLocal::kGuideSlot)) {
                behaviour.WindowClear(SplTrnLocal::kGuideSlot);
                if (auto guide = behaviour.GetObject(SplTrnLocal::kGuideSprite)) guide->SetVisible(0);
            }
            return Wait(SplTrnLocal::kOutFrames, kLeft);
        case kLeft:
            behaviour.SetDrawHooks(nullptr, nullptr, nullptr);
            return Finish();
        // Once the wait is over, continue goes back to the switch, where m_resume has to name the
        // state that was given to Wait.
        case kWaiting:
            if (StillWaiting()) return true;
            continue;
        // Stays here without finishing, so the screen does not report an end of its own.
        case kLost:
            return true;
        default:
            return Finish();
        }
    }
}

} // namespace Title

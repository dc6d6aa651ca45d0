/*
 * Shows a message with an animated portrait, as a step machine on m_resume. The portrait is
 * reused, taken from the store or read by a worker thread; then the window opens, the portrait
 * makes its entrance, voice and text play, and the message either closes or stays open. Meanwhile
 * LipSync runs from the draw hook and picks the portrait's next sequence from m_speaking, which
 * the steps set. The hook found at the start is saved and must be put back before the end. Each
 * step stores its successor before a call that may wait.
 */
#include "game/message/CoMessageFace.h"

#include "foundation/core/Service.h"
#include "foundation/records/Est.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "framework/text/MessageInput.h"
#include "game/message/MessageFaceStore.h"
#include "game/message/MessageWindow.h"
#include "game/message/MessageWords.h"
#include "game/script/MessageLog.h"
#include "graphics/board/Face.h"
#include "kernel/thread/CThread.h"
#include "kernel/thread/Thread.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncWait.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace Game {

namespace Makers {
// Loading and voice go through makers so that either can be replaced; StoreKey includes the
// loader's generation for that reason.
Maker<std::shared_ptr<QX2D::Face>(int)> faceLoader{&QX2D::Face::Create};
Maker<void(int, int, int)> faceVoice{&QXFramework::PlayVoiceByKey};
} // namespace Makers

namespace CoMessageFaceLocal {

// Portrait sequences (played on the animation row).
constexpr int kRest = 0;
constexpr int kBlink = 1;
constexpr int kSpeak = 2;
constexpr int kOpening = 3;

constexpr int kLargeFace = 10;
// The entrance moves the portrait by (-4, 2) a frame: 30 frames lead from (200, -60) to (80, 0),
// the place where the exit starts.
constexpr int kEntranceFrames = 30;
constexpr int kExitFrames = 45;

// Resume points.
enum Step {
    kPortrait = 0,
    kLoading,
    kWindow,
    kWindowPause,
    kEntrance,
    kEntranceWait,
    kLargeEntrance,
    kHook,
    kOpeningVoice,
    kOpeningStart,
    kOpeningAnimation,
    kTextVoice,
    kSync,
    kTyping,
    kVoiceWait,
    kKeyWait,
    kClosingKeyWait,
    kCloseStart,
    kLargeExit,
    kRemove,
    kRestoreHook,
    kEnd,
};

// A portrait in the slot is not enough: it must also be known to Main, or it is not being drawn
// and updated. A missing Main counts as not registered.
bool Registered(const QXFramework::Behaviour& owner, const std::shared_ptr<QX2D::Face>& face) {
    QXFramework::Main* main = owner.GetMain();
    return face && main && main->FindRegistered(face);
}

// What a portrait of face is kept under: the files differ with the illustration option, and a
// portrait made by another loader (a test's) is not this loader's.
MessageFaceStore::Key StoreKey(int face) {
    const auto* est = GameWork::Est::GetInstancePointer();
    return {face, est ? static_cast<int>(est->m_illustEffect) : 0, Makers::faceLoader.Generation()};
}

} // namespace CoMessageFaceLocal

// Every face above 9 loads portrait 10, while m_faceGiven keeps the number asked for: face 14
// loads 10 but is logged as 14. look is split by bits: 0x63 gives expression 3, not still, with
// voice bits 0x40 and 0x20 both set. The low four bits of flags are the mode, so 0x21 is mode 1
// with the key wait bit 0x20.
CoMessageFace::CoMessageFace(std::string_view text, int flags, int face, int look, Args args)
    : m_flags(flags), m_face(face > 9 ? CoMessageFaceLocal::kLargeFace : face), m_expression(look & 0x0F),
      m_still(look & 0x80), m_voiceBits(look & 0x70), m_mode(flags & 0x0F), m_faceGiven(face),
      m_lookGiven(look & 0x0F), m_text(text), m_args(std::move(args)) {}

std::shared_ptr<CoMessageFace> CoMessageFace::Create(std::string_view text, int flags, int face, int look,
                                                     const Args& args) {
    return GameBehaviour::MakeCo<CoMessageFace>(text, flags, face, look, args);
}

// The text is looked up once, at creation. The id is kept beside it, since the other overload
// receives only the text.
std::shared_ptr<CoMessageFace> CoMessageFace::Create(TextID id, int flags, int face, int look,
                                                     const Args& args) {
    auto co = Create(GetText(id), flags, face, look, args);
    co->SetSourceId(id);
    return co;
}

std::shared_ptr<QX2D::Face> CoMessageFace::LoadFace(int face) {
    return Makers::faceLoader(face);
}

// False as well when there is no window or no text object yet, so the portrait goes on speaking in
// that case.
bool CoMessageFace::IsAtKeyWait() {
    const auto window = MessageWindow();
    return window && window->GetTextObject() && window->GetTextObject()->NextIsKeyWait();
}

// False when there is no portrait, which lets the callers carry on without one.
bool CoMessageFace::Play(int sequence) const {
    return MessageFaceSlot && MessageFaceSlot->Play(m_expression, sequence, false, false);
}

// The voice is read from the shared words at the moment it plays, so they must still hold this
// message's voice then.
void CoMessageFace::PlayVoice() const {
    Makers::faceVoice(MessageFaceVoice.key1, MessageFaceVoice.key2, MessageFaceVoice.group);
}

// Called from the draw hook. A new sequence starts only when the current one has ended, so a mouth
// movement or blink is never cut short here.
void CoMessageFace::LipSync(const QXFramework::Behaviour::Ptr& owner) {
    const std::shared_ptr<QX2D::Face>& face = MessageFaceSlot;
    if (!face) return;
    const auto& animation = face->Expression();
    if (animation && !animation->playing) {
        // While text is typed the portrait speaks, but it rests when the text has reached a key
        // wait. Otherwise it rests, with a blink about once in 32 choices.
        if (m_speaking == 1)
            Play(IsAtKeyWait() ? CoMessageFaceLocal::kRest : CoMessageFaceLocal::kSpeak);
        else
            // A visual choice: the C library's generator, never the game's.
            Play(std::rand() % 32 == 0 ? CoMessageFaceLocal::kBlink : CoMessageFaceLocal::kRest);
    }
    // Large portraits sway: every sixth pass moves them one pixel, four times down and four times
    // up, so 48 passes bring them back. Pass 18 gives step 3 and +1, pass 24 gives step 4 and -1.
    if (m_faceGiven >= CoMessageFaceLocal::kLargeFace && owner) {
        if (QXFramework::Main* main = owner->GetMain(); main && main->GetPassCount() % 6 == 0) {
            m_step = static_cast<int>((main->GetPassCount() / 6) % 8);
            face->MoveY(m_step < 4 ? 1 : -1);
        }
    }
}

bool CoMessageFace::SlideIn() {
    // The counter runs even without a portrait, so the message keeps the same timing when the file
    // could not be read.
    if (m_slideStep >= CoMessageFaceLocal::kEntranceFrames) return false;
    ++m_slideStep;
    if (MessageFaceSlot) MessageFaceSlot->Move(-4, 2);
    return true;
}

bool CoMessageFace::SlideOut() {
    if (m_slideStep >= CoMessageFaceLocal::kExitFrames) return false;
    // The upward speed grows by an eighth of a pixel each frame. After 45 frames the sum 1 + 2 +
    // ... + 45 = 1035 makes the accumulator -1035, and shifting by 3 gives y = -130, while x has
    // moved from 80 to -55.
    m_slideStep += 1;
    m_yAccumulator -= m_slideStep;
    if (MessageFaceSlot) {
        MessageFaceSlot->MoveX(-3);
        MessageFaceSlot->SetY(m_yAccumulator >> 3);
    }
    return true;
}

void CoMessageFace::StartLoader() {
    // The result lives in its own shared holder. The worker has a copy of the pointer, so it can
    // still store its portrait if the coroutine has been destroyed meanwhile.
    m_loaded = std::make_shared<std::shared_ptr<QX2D::Face>>();
    auto result = m_loaded;
    const int face = m_face;
    // A portrait shown a moment ago is still in memory: no thread, no file read.
    m_storeKey = CoMessageFaceLocal::StoreKey(face);
    // With a stored portrait no loader is created, and the loading step finds nothing to wait for.
    if ((*result = MessageFaceStore::Instance().Take(m_storeKey))) return;
    // Without the thread system the file is read here, and the game waits for it.
    if (!Kernel::g_Thread) {
        *result = LoadFace(face);
        return;
    }
    // Only the holder and the number are captured, not the coroutine, so the worker touches no
    // member.
    m_loader = Utility::Thread::Create([result, face] {
        *result = LoadFace(face);
        return 0;
    });
    m_loader->Start("Read Face", Kernel::CThread::GetCurrentThreadPriority() + 1);
}

void CoMessageFace::TakePortrait(QXFramework::Behaviour& owner) {
    std::shared_ptr<QX2D::Face> face = m_loaded ? std::move(*m_loaded) : nullptr;
    m_loaded.reset();
    // A missing portrait does not stop the message: it is reported, and every later use of the
    // slot tests for null.
    if (!face)
        std::fprintf(stderr,
                     "Game::CoMessageFace: portrait %d could not be read; the message shows without it\n",
                     m_face);
    // The store gets its copy first, because the next line moves the pointer away and leaves face
    // empty.
    MessageFaceStore::Instance().Keep(m_storeKey, face);
    KeepMessageFace(std::move(face));
    if (!MessageFaceSlot) return;
    // A starting place for the small portraits; large ones are placed again by BeginSlideIn.
    MessageFaceSlot->SetPosition(0, 40);
    if (QXFramework::Main* main = owner.GetMain())
        main->AddObject(MessageFaceSlot, this, kPortraitId,
                        m_faceGiven < CoMessageFaceLocal::kLargeFace ? 1 : 0);
}

// Steps that need no wait follow each other within one call through the loop. A return of true
// hands control back until the next frame or until a started coroutine has ended.
bool CoMessageFace::operator()(QXFramework::Behaviour::Ptr owner) {
    using QXFramework::Behaviour;
    Behaviour& self = *owner;
    for (;;) {
        switch (m_resume) {
        case CoMessageFaceLocal::kPortrait:
            // Logged in the first step, which is never entered again, so each message is recorded
            // once however long it waits.
            Utility::Service<IMessageLog>::Get().Shown(
                {m_textId, std::string(m_text), m_flags, m_args, m_faceGiven});
            if (CoMessageFaceLocal::Registered(self, MessageFaceSlot)) {
                // A portrait kept from an earlier message may have been hidden since (a battle
                // hides every object of the board); hidden, it would never step its animation.
                MessageFaceSlot->SetVisible(1);
                m_resume = CoMessageFaceLocal::kWindow;
                continue;
            }
            StartLoader();
            m_resume = CoMessageFaceLocal::kLoading;
            // Waits a frame even when the portrait was already in the store.
            return true;
        case CoMessageFaceLocal::kLoading:
            // Polled once a frame; the portrait is touched only after the worker has ended.
            if (m_loader && m_loader->Pending()) return true;
            m_loader.reset();
            TakePortrait(self);
            m_resume = CoMessageFaceLocal::kWindow;
            continue;
        case CoMessageFaceLocal::kWindow:
            // The hook is saved before anything replaces it. Mode 5 leaves the hook alone, so it
            // can end without restoring it.
            m_savedHook = Behaviour::DrawHook0;
            if (m_mode == 5) {
                // Mode 5 only slides a large portrait in and shows no text; with a small one there
                // is nothing to do.
                if (m_faceGiven < CoMessageFaceLocal::kLargeFace) return End();
                BeginSlideIn();
                m_resume = CoMessageFaceLocal::kLargeEntrance;
                continue;
            }
            // No hook runs while the window opens; LipSync is installed only after the entrance.
            Behaviour::DrawHook0 = {};
            // Modes 3 and 4 go on in the open window with its old text removed, mode 2 without
            // clearing it.
            if (m_mode == 3 || m_mode == 4) self.WindowClear(0);
            m_resume = CoMessageFaceLocal::kEntrance;
            if (m_mode < 2) {
                m_resume = CoMessageFaceLocal::kWindowPause;
                // Whether the window needs time to open is seen from the coroutine stack: if it
                // grew, say from 2 to 3, this step waits for the new entry.
                const std::size_t depth = self.GetCoroutines().Size();
                self.MessageWindowOpen({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX});
                if (self.GetCoroutines().Size() > depth) return true;
            }
            continue;
        case CoMessageFaceLocal::kWindowPause:
            m_resume = CoMessageFaceLocal::kEntrance;
            return true;
        case CoMessageFaceLocal::kEntrance:
            m_resume = CoMessageFaceLocal::kHook;
            // Only modes 0 and 1 have an entrance; the later modes continue with a portrait that
            // is already in place.
            if (m_mode >= 2) continue;
            if (m_faceGiven >= CoMessageFaceLocal::kLargeFace) {
                BeginSlideIn();
                m_resume = CoMessageFaceLocal::kLargeEntrance;
                continue;
            }
            // The entrance layer unfolds once per portrait.
            if (MessageFaceSlot) MessageFaceSlot->ShowOverlay();
            m_resume = CoMessageFaceLocal::kEntranceWait;
            continue;
        case CoMessageFaceLocal::kEntranceWait:
            // A height from 0 up to but not including 1 means the layer is still unfolding. A
            // portrait not registered with Main is not waited for, since its layer might never
            // finish.
            if (CoMessageFaceLocal::Registered(self, MessageFaceSlot) &&
                MessageFaceSlot->OverlayHeight() >= 0.0f && MessageFaceSlot->OverlayHeight() < 1.0f)
                return true;
            m_resume = CoMessageFaceLocal::kHook;
            continue;
        case CoMessageFaceLocal::kLargeEntrance:
            if (SlideIn()) return true;
            if (m_mode == 5) return End();
            m_resume = CoMessageFaceLocal::kHook;
            continue;
        case CoMessageFaceLocal::kHook: {
            // The hook is shared and may outlast this message, so it holds only a weak pointer: it
            // keeps nothing alive and does nothing once the coroutine is gone.
            std::weak_ptr<CoMessageFace> weak = weak_from_this();
            Behaviour::DrawHook0 = {[weak](Behaviour::Ptr b) {
                                        if (auto co = weak.lock()) co->LipSync(b);
                                    },
                                    owner};
            m_opening = !m_still && m_mode < 2;
            m_resume = CoMessageFaceLocal::kOpeningStart;
            // Voice bit 0x40 plays the voice before the opening animation, 0x20 before the text.
            // Both wait for the net synchronisation first, so the voice has a step of its own
            // after that wait.
            if (m_opening && (m_voiceBits & 0x40)) {
                m_resume = CoMessageFaceLocal::kOpeningVoice;
                if (net::SyncWait(net::AsOnline(owner))) return true;
            }
            continue;
        }
        case CoMessageFaceLocal::kOpeningVoice:
            PlayVoice();
            m_resume = CoMessageFaceLocal::kOpeningStart;
            continue;
        case CoMessageFaceLocal::kOpeningStart:
            // Without a portrait, or when the sequence does not start, the opening is dropped and
            // the next step does not wait for it.
            m_opening = m_opening && Play(CoMessageFaceLocal::kOpening);
            m_resume = CoMessageFaceLocal::kOpeningAnimation;
            continue;
        case CoMessageFaceLocal::kOpeningAnimation:
            if (m_opening && MessageFaceSlot && MessageFaceSlot->Expression() &&
                MessageFaceSlot->Expression()->playing)
                return true;
            Play(m_still ? CoMessageFaceLocal::kRest : CoMessageFaceLocal::kSpeak);
            // From here the hook keeps the mouth moving. A still portrait stays at 0 and only
            // rests or blinks.
            m_speaking = m_still ? 0 : 1;
            m_resume = CoMessageFaceLocal::kSync;
            if (m_voiceBits & 0x20) {
                m_resume = CoMessageFaceLocal::kTextVoice;
                if (net::SyncWait(net::AsOnline(owner))) return true;
            }
            continue;
        case CoMessageFaceLocal::kTextVoice:
            PlayVoice();
            m_resume = CoMessageFaceLocal::kSync;
            continue;
        case CoMessageFaceLocal::kSync:
            m_resume = CoMessageFaceLocal::kTyping;
            if (String::GetMessageInput().SyncButtonStart(owner)) return true;
            continue;
        case CoMessageFaceLocal::kTyping: {
            m_resume = CoMessageFaceLocal::kVoiceWait;
            // Without an open window the portrait is shown and animated alone.
            m_windowOpen = MessageWindowIsOpen();
            if (!m_windowOpen) continue;
            const unsigned delay = Behaviour::GetMessageSpeed();
            // A text without arguments takes the plain string call; one with arguments goes
            // through the call that inserts them.
            const bool pushed = m_args.empty()
                                    ? self.WindowTextOutString(0, m_text, delay, 0, 0.0f, 0.0f)
                                    : self.WindowTextOut(0, m_text, m_args, delay, 0, 0, 0.0f, 0.0f);
            if (pushed) return true;
            continue;
        }
        case CoMessageFaceLocal::kVoiceWait:
            // The typing is over, so the mouth stops even while the voice is still playing.
            m_speaking = 0;
            m_resume = CoMessageFaceLocal::kKeyWait;
            if (auto* player = QXFramework::SoundPlayer::GetInstancePointer();
                player && player->WaitVoice(owner))
                return true;
            continue;
        case CoMessageFaceLocal::kKeyWait:
            m_resume = CoMessageFaceLocal::kClosingKeyWait;
            // This is bit 0x20 of flags, not the voice bit of the same value in look.
            if ((m_flags & 0x20) && m_windowOpen) {
                self.MessageKeyWait();
                return true;
            }
            continue;
        case CoMessageFaceLocal::kClosingKeyWait:
            // A message that stays open keeps its window and portrait for the next one and only
            // gives the hook back.
            if (!ClosesAtEnd()) {
                m_resume = CoMessageFaceLocal::kRestoreHook;
                continue;
            }
            m_resume = CoMessageFaceLocal::kCloseStart;
            if (m_windowOpen) {
                self.MessageKeyWait();
                return true;
            }
            continue;
        case CoMessageFaceLocal::kCloseStart:
            // Stops LipSync, whose swaying would otherwise disturb the exit movement.
            Behaviour::DrawHook0 = {};
            m_resume = CoMessageFaceLocal::kRemove;
            if (m_faceGiven >= CoMessageFaceLocal::kLargeFace) {
                Play(CoMessageFaceLocal::kRest);
                if (MessageFaceSlot) MessageFaceSlot->SetPosition(80, 0);
                m_yAccumulator = 0;
                // The entrance and the exit share this counter. Left at 30 from the entrance, it
                // would cut the exit to 15 frames.
                m_slideStep = 0;
                m_resume = CoMessageFaceLocal::kLargeExit;
            }
            continue;
        case CoMessageFaceLocal::kLargeExit:
            if (SlideOut()) return true;
            m_resume = CoMessageFaceLocal::kRemove;
            continue;
        case CoMessageFaceLocal::kRemove:
            // The portrait is taken from Main while the slot still holds it; the slot is emptied
            // only afterwards.
            if (QXFramework::Main* main = self.GetMain(); main && MessageFaceSlot)
                main->RemoveObject(MessageFaceSlot);
            MessageFaceSlot.reset();
            m_resume = CoMessageFaceLocal::kRestoreHook;
            if (self.WindowDisable(0, 0x4000)) return true;
            continue;
        case CoMessageFaceLocal::kRestoreHook:
            // The copy is emptied once the hook is back, so this message no longer holds on to
            // whatever the hook refers to.
            Behaviour::DrawHook0 = m_savedHook;
            m_savedHook = {};
            m_resume = CoMessageFaceLocal::kEnd;
            if (String::GetMessageInput().SyncButtonStop(owner)) return true;
            continue;
        default:
            return End();
        }
    }
}

// Sets the starting point that SlideIn counts from; it must be called before the first SlideIn.
void CoMessageFace::BeginSlideIn() {
    Play(CoMessageFaceLocal::kRest);
    if (MessageFaceSlot) MessageFaceSlot->SetPosition(200, -60);
    m_slideStep = 0;
}

// Marks the coroutine finished and returns false, so a step can end the message with a single
// return.
bool CoMessageFace::End() {
    m_resume = kFinished;
    return false;
}

} // namespace Game

/*
 * Plays the help as a chain of steps that fall through whenever a call has nothing to wait for.
 * The next step is stored before each waiting call, so a resume goes on behind it. The same text
 * is requested twice with different flags, before and after the window is opened, and the two
 * flashes at either end mirror each other.
 */
#include "battle/services/CoBtHelpMessage.h"

#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "framework/object/FlashObject.h"
#include "framework/script/Main.h"
#include "game/script/GameBehaviour.h"
#include "kernel/memory/QXAllocator.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncWait.h"

namespace Battle {

namespace CoBtHelpMessageLocal {

constexpr int kGuideFace = 11;
constexpr int kFaceFlags = 5;
constexpr int kWindowFlags = 2;
constexpr int kMessageSlot = 0;
constexpr int kDark = -153;
constexpr int kFlashPriority = 4;
constexpr int kFadeFrames = 15;
// A flash that never comes to rest (a tint left on) must not hold the battle: the help goes on
// after this many frames.
constexpr int kMaxFlashWait = 300;

} // namespace CoBtHelpMessageLocal

bool CoBtHelpMessage::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    switch (m_resume) {
    case kFlashSettles:
        if (QXFramework::Main* main = self->GetMain(); main && m_waited < CoBtHelpMessageLocal::kMaxFlashWait) {
            const auto& flash = main->GetFlashObject();
            // A flash object still registered with Main counts as running. Each entry that finds
            // it so adds one to m_waited, and at 300 the check is given up.
            if (flash && main->FindRegistered3D(flash)) {
                ++m_waited;
                return true;
            }
        }
        // Storing kBarrier first keeps a resume after the synchronisation from going back to the
        // flash wait.
        m_resume = kBarrier;
        if (net::SyncWait(net::AsOnline(self))) return true;
        [[fallthrough]];
    case kBarrier:
    case kDarken:
        // The tint runs from 0 to -153 on all three channels, over 15 frames adjusted by
        // SpeedScale.
        self->FlashSet({{0, 0, 0}, {CoBtHelpMessageLocal::kDark, CoBtHelpMessageLocal::kDark, CoBtHelpMessageLocal::kDark}, CoBtHelpMessageLocal::kFlashPriority, SpeedScale(CoBtHelpMessageLocal::kFadeFrames)});
        m_resume = kFace;
        // Without a GameBehaviour both text steps are passed over, yet the window and flashes
        // still run.
        if (game && game->MessageFace(m_text, CoBtHelpMessageLocal::kFaceFlags, CoBtHelpMessageLocal::kGuideFace, 0)) return true;
        [[fallthrough]];
    case kFace:
        self->WindowCreate(CoBtHelpMessageLocal::kMessageSlot, 184, 480, 912, 192, 2);
        m_resume = kWindow;
        if (self->WindowEnable(CoBtHelpMessageLocal::kMessageSlot, 2)) return true;
        [[fallthrough]];
    case kWindow:
        m_resume = kText;
        if (game && game->MessageFace(m_text, CoBtHelpMessageLocal::kWindowFlags, CoBtHelpMessageLocal::kGuideFace, 0)) return true;
        [[fallthrough]];
    case kText:
    case kBrighten:
    default:
        // The start colour must equal the end colour of the darkening, or the brightness would
        // jump.
        self->FlashSet({{CoBtHelpMessageLocal::kDark, CoBtHelpMessageLocal::kDark, CoBtHelpMessageLocal::kDark}, {0, 0, 0}, CoBtHelpMessageLocal::kFlashPriority, SpeedScale(CoBtHelpMessageLocal::kFadeFrames)});
        m_resume = kFinished;
        return false;
    }
}

bool BtHelpMessage(QXFramework::Behaviour& behaviour, TextID text) {
    // On false no coroutine was started, so the caller has nothing to wait for.
    if (State().helpMessage != 1) return false;
    behaviour.GetCoroutines().Start(std::allocate_shared<CoBtHelpMessage>(QX::Allocator<CoBtHelpMessage>(), text));
    return true;
}

} // namespace Battle

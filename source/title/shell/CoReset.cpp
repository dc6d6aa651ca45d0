/*
 * Brings the matching layer to a settled state and then switches to the title. A closed layer
 * needs nothing, a lost connection is closed and opened again, and a group still joined is left;
 * every path ends in Finish. Each matching call that returns true has work under way, so the
 * coroutine yields; on false the loop goes straight on to the next step in the same call.
 */
#include "title/shell/CoReset.h"

#include "foundation/records/WorldRecord.h"
#include "foundation/save/SaveDataService.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/scene/NetIcon.h"
#include "net/FrameworkBehaviour.h"
#include "net/QXMatching.h"
#include "screen/ModeManager.h"
#include "title/shell/TitleState.h"

namespace Reset {

std::shared_ptr<CoReset> CoReset::Create() {
    return QXFramework::Behaviour::Create<CoReset>();
}

// Resuming is offered only when autosave names a group slot whose save exists. A group slot
// without a save is reset to -1, while a value outside the group range is left as it is.
bool CoReset::Finish() {
    GameWork::WorldRecord& world = GameWork::World();
    Title::ResumeSetup = 0;
    if (world.autosave >= kFirstGroupSlot && world.autosave <= kLastGroupSlot) {
        if (SaveData::Service::Instance().SlotExists(world.autosave)) Title::ResumeSetup = 1;
        else world.autosave = -1;
    }
    ChangeModeToTitle();
    ModeManager& modes = ModeManager::GetInstance();
    modes.m_fadeInFrames = 1;
    modes.m_fadeOutFrames = 0;
    modes.m_fadeColor = 0xFF000000;
    m_resume = kFinished;
    return false;
}

bool CoReset::operator()(QXFramework::Behaviour::Ptr owner) {
    net::QXMatching& matching = net::QXMatchingInstance();
    for (;;) {
        switch (m_resume) {
        case kBegin:
            QXFramework::StopBGM(0);
            if (!matching.IsOpened()) return Finish();
            if (matching.IsConnectionLost()) {
                // Read before Close, so that the layer is opened again with the type it had.
                m_savedType = static_cast<int>(matching.GetType());
                m_resume = kReopen;
                if (matching.Close(net::AsOnline(owner))) return true;
                continue;
            }
            m_resume = kResume;
            if (matching.IsInGroup()) {
                QX2D::NetIcon::Current().ShowConnecting();
                // Set before the call: whether LeaveGroup yields or returns false, the next step
                // is the one that takes the connecting icon down.
                m_resume = kAfterLeave;
                if (matching.LeaveGroup(net::AsOnline(owner))) return true;
            }
            continue;
        case kReopen:
            QX2D::NetIcon::Current().ShowConnecting();
            m_resume = kAfterReopen;
            if (matching.Open(net::AsOnline(owner), static_cast<net::QXMatching::Type>(m_savedType))) return true;
            continue;
        case kAfterReopen:
            QX2D::NetIcon::Current().CloseConnecting();
            m_resume = kResume;
            // A reopening that did not mend the connection leaves the layer closed: the title
            // starts offline.
            if (matching.IsConnectionLost() && matching.Close(net::AsOnline(owner))) return true;
            continue;
        case kAfterLeave:
            QX2D::NetIcon::Current().CloseConnecting();
            m_resume = kResume;
            continue;
        case kResume:
            return Finish();
        default:
            return false;
        }
    }
}

} // namespace Reset

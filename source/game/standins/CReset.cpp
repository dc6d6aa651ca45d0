/*
 * Asks for the title mode on the first update and then sets the fade on the shared mode manager.
 */
#include "game/standins/CReset.h"

#include "foundation/core/StandIns.h"
#include "screen/ModeManager.h"

namespace Reset {

std::unique_ptr<Utility::Task<>> CReset::Create() {
    return std::make_unique<CReset>();
}

void CReset::Update() {
    // Later updates stop here, so the change is requested once per object.
    if (m_requested) return;
    m_requested = true;
    Utility::NoteStandIn("Reset::CReset");
    ChangeModeToTitle();
    ModeManager& modes = ModeManager::GetInstance();
    modes.m_fadeInFrames = 1;
    modes.m_fadeOutFrames = 0;
    modes.m_fadeColor = 0xFF000000;
}

} // namespace Reset

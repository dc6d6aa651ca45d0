// The scene of Transform, run once a frame on the behaviour's stack: it waits for the intro model,
// grows the copy in height and then in depth, transforms the caster, waits 90 runs and brings the
// rebuilt caster onto the stage (waiting for its model loader), and ends the scene when the flash
// back from white is over.
#pragma once

#include "battle/magic/MGC_CNTRL.h"
#include "framework/script/Behaviour.h"

namespace Battle {

class CoSSHenshin : public QXFramework::Behaviour::Co {
public:
    explicit CoSSHenshin(MGC_CNTRL* control);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    static constexpr int kPause = 90;

private:
    MGC_CNTRL* m_control;
    int m_wait = 0;
    bool m_placing = false;
};

} // namespace Battle

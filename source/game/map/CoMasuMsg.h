// The refusal of a stop: a sound, the status window of slot 8 closes, and the reason is shown with
// the current fighter's name.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"

namespace Game {

class CoMasuMsg : public QXFramework::Behaviour::Co {
public:
    explicit CoMasuMsg(TextID text) : m_text(text) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;
    TextID Text() const { return m_text; }

private:
    TextID m_text;
};

} // namespace Game

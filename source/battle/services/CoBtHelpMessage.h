// A battle help text: once the screen's flash has settled and every machine of an online game has
// met, the screen darkens, the guide speaks the text with its face, the message window opens and
// the text is shown in it, and the screen brightens again.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"

namespace Battle {

class CoBtHelpMessage : public QXFramework::Behaviour::Co {
public:
    explicit CoBtHelpMessage(TextID text) : m_text(text) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Step : int { kFlashSettles = 0, kBarrier, kDarken, kFace, kWindow, kText, kBrighten };

    TextID m_text;
    int m_waited = 0;
};

// While the battle's help-message flag is 1: pushes CoBtHelpMessage on the behaviour's stack and
// returns true (the caller yields until it has ended). Otherwise nothing, false.
bool BtHelpMessage(QXFramework::Behaviour& behaviour, TextID text);

} // namespace Battle

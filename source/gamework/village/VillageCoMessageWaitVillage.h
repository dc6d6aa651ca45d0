// The speaker says a text (Village::MessageWaitVillage): the voice, the talking state that the
// frame update turns into the talking animation, the board's message-and-wait with the village's
// message arguments and the flags, and `declined` from the answer.
#pragma once

#include "gamework/village/Village.h"

namespace GameWork {

class Village::CoMessageWaitVillage : public QXFramework::Behaviour::Co {
public:
    CoMessageWaitVillage(Village& village, TextID text, unsigned flags, int voice)
        : m_village(village), m_text(text), m_flags(flags), m_voice(voice) {}
    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    enum Step { kBegin, kTyped };
    Village& m_village;
    TextID m_text;
    unsigned m_flags;
    int m_voice;
};

} // namespace GameWork

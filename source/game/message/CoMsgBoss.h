// The boss's line: the boss portrait (face 9) alone, then the line typed beside it with the
// boss's voice, and the portrait leaves with the window.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"

#include <memory>

namespace Game {

class CoMsgBoss : public QXFramework::Behaviour::Co {
public:
    // The portrait of the boss.
    static constexpr int kBossFace = 9;

    // id: the line (the text of the current language); value: the portrait's animation row and
    // the voice of the line (0, 1 and 3 have their voice; other values keep the voice keys).
    CoMsgBoss(TextID id, int value);

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

    const char* Text() const { return m_text; }
    int Value() const { return m_value; }

private:
    // Looked up once; the game text stays valid for the whole run.
    const char* m_text;
    int m_value;
    TextID m_id;
};

// Makes the boss's line without starting it.
std::shared_ptr<CoMsgBoss> MakeCoMsgBoss(TextID id, int value);
// Starts the boss's line on the behaviour; the caller yields until its stack is empty again.
std::shared_ptr<CoMsgBoss> MsgBoss(QXFramework::Behaviour& behaviour, TextID id, int value);

} // namespace Game

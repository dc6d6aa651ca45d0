// Stand-in bodies until the event base lands: messages go through the board's message service.
#include "event/base/EventBehaviour.h"

#include "game/mode/CpuKeys.h"

namespace Event {

int SpriteAnimeBase = 0;

EventBehaviour::EventBehaviour(int eventNo) : eventNo(eventNo) {
    SpriteAnimeBase = 0;
}

EventBehaviour::~EventBehaviour() {
    if (m_holdsInputFlag) Game::PopFlag20();
}

EventNo EventBehaviour::FollowUp() const {
    return kNoFollowUp;
}

void EventBehaviour::HoldInputFlag() {
    if (m_holdsInputFlag) return;
    Game::PushFlag20(false);
    m_holdsInputFlag = true;
}

bool EventBehaviour::MsgWait(TextID text, int flags, int mode) {
    waitMode = mode;
    const unsigned mode4 = (flags & 0x01) ? 3u : 1u;
    const bool started = MessageWait(text, mode4 | unsigned(flags & 0x60), textArgs);
    textArgs.clear();
    return started;
}

void EventBehaviour::DispMoney() {}
void EventBehaviour::OpenNameWindow(int, TextID) {}
bool EventBehaviour::IsTalking() {
    return false;
}
void EventBehaviour::SetupEventBG() {}
void EventBehaviour::TrimEventBGColumns(int) {}
void EventBehaviour::ScaleEventBG() {}

void BeginCommonInput() {
    Game::BeginSharedInput();
}
void EndCommonInput() {
    Game::EndSharedInput();
}
void BeginLocalSharedInput() {
    Game::BeginSharedInput();
}
void EndLocalSharedInput() {
    Game::EndSharedInput();
}
bool AllPlayersCpu() {
    return false;
}

} // namespace Event

// The message key and the automatic presses while the board game runs: the board's key test and its
// automatic key queue, with the online decision sync of the shell's message input. Outside the board
// mode, nothing feeds the board's queue, so the framework's own path serves there.
#pragma once

#include "shell/OnlineMessageInput.h"

namespace Game {

class BoardMessageInput : public OnlineMessageInput {
public:
    bool CheckMessageKey(bool keyWait) override;
    void CpuKeyPush(std::uint32_t mask, int frames) override;
};

} // namespace Game

// The script host of the running game: the shell's host, with the board game's bit 0x20 saved and
// restored around the framework's key waits.
#pragma once

#include "shell/GameScriptHost.h"

namespace Game {

class BoardScriptHost : public GameScriptHost {
public:
    void PushFlag20() override;
    void PopFlag20() override;
};

} // namespace Game

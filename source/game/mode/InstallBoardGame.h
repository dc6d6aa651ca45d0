#pragma once

namespace Game {

// Installs the board game: its mode factory and type in the mode manager, the reset mode while
// there is none, and the services it answers to the lower layers (the frame loop's, the pad
// layer's, the message key with its automatic presses, the script host, the online layer's game link
// and the turn icon's host).
void InstallBoardGame();

} // namespace Game

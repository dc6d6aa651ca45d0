// The board game's rules for voices, installed in the sound player: the voice option, fast-forward
// and whether the acting player waits for a voice to end before its script goes on.
#pragma once

namespace Game {

// True when the voice option is off: no voice line is played.
bool VoicesOff();
// True while fast-forward is held here or on the acting machine.
bool VoiceFastForward();
// True while the board game runs and its acting player is driven by the computer (or the world
// record's work asks every player to wait): scripts wait for a voice before they go on.
bool ShouldWaitForVoice();
// Installs the three rules in the sound player.
void InstallVoiceRules();

} // namespace Game

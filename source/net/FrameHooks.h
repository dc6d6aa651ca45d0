// Puts the online layer into the game's frame loop: the matching layer's update with the resend of
// a refused message at the start of each frame, and the pad synchroniser's step after the pads were
// read. Called once at start-up.
#pragma once

namespace net {

void InstallFrameHooks();

} // namespace net

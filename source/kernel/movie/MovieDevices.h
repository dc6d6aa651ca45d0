// Connects movie playback to the graphics device (frame slots as device textures, conversion on the
// GPU) and to the sound mixer (a sample queue playing as a voice of the music group).
#pragma once

namespace Kernel::Utility {

// Called by the kernel start once the graphics device and the sound output exist.
void ConnectMovieDevices();

} // namespace Kernel::Utility

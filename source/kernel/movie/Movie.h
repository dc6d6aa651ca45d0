// The global movie player: made by the kernel start, destroyed by the kernel exit.
#pragma once

namespace Kernel {

class CMovie;

// The player of the process (null before CreateMovie and after DestroyMovie).
extern CMovie* g_Movie;

// Makes a new, empty player and stores it as the global one; a player that still exists is
// destroyed first (closing its movies).
void CreateMovie();
// Destroys the global player, closing every movie still open.
void DestroyMovie();

} // namespace Kernel

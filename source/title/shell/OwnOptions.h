// This machine's own option values around an online game: a member plays with the host's options,
// and gets its own back when it leaves the group.
#pragma once

namespace Title {

// Copies the current option values into this machine's settings.
void SaveOwnOptions();
// Puts this machine's settings back into the current options.
void RestoreOwnOptions();

} // namespace Title

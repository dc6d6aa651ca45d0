/*
 * Copies option values between the Est instance and this machine's settings, in either direction.
 */
#include "title/shell/OwnOptions.h"

#include "foundation/records/Est.h"

namespace Title {

void SaveOwnOptions() {
    GameWork::StoreOptionsInSettings(GameWork::EstInstance());
}

void RestoreOwnOptions() {
    GameWork::ApplySettingsToOptions(GameWork::EstInstance());
}

} // namespace Title

/*
 * Supplies a touch panel that holds no state.
 */
#include "kernel/CTouchPanel.h"

namespace Kernel {

CTouchPanel::CTouchPanel() = default;
CTouchPanel::~CTouchPanel() = default;

} // namespace Kernel

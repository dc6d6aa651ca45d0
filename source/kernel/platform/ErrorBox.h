#pragma once

namespace Kernel::Platform {

// Writes the report to standard error and, where there is a display, shows it in a message box.
void ShowErrorBox(const char* caption, const char* text);

} // namespace Kernel::Platform

// The error report: "<Api>() error.\n" with the source file, line and function, shown in a box
// titled "Error" (on standard error, and in a message box where there is a display).
#pragma once

namespace Kernel {

// Shows the report, posts a close to the window and ends the process with exit code 1.
[[noreturn]] void ReportFatalError(const char* file, int line, const char* function, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// Shows the same report, posts a close to the window and returns: the game shuts down in order at
// the end of its frame.
void ReportError(const char* file, int line, const char* function, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

} // namespace Kernel

#define KERNEL_FATAL(...) ::Kernel::ReportFatalError(__FILE__, __LINE__, __func__, __VA_ARGS__)
#define KERNEL_ERROR(...) ::Kernel::ReportError(__FILE__, __LINE__, __func__, __VA_ARGS__)

/*
 * Both report functions format their arguments into one text, show it in the error box and then
 * post WM_CLOSE; only the fatal one goes on to end the process.
 */
#include "kernel/app/ErrorReport.h"

#include "kernel/platform/ErrorBox.h"
#include "kernel/platform/OsWindow.h"
#include "kernel/platform/WindowMessages.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace Kernel {
namespace ErrorReportLocal {

std::string Format(const char* file, int line, const char* function, const char* format, va_list args) {
    char head[512];
    // A head beyond 511 characters is cut, while the message added below may have any length.
    std::snprintf(head, sizeof(head), "%s\n%d\n%s\n", file, line, function);
    std::string text = head;
    // Measuring uses up a va_list, so it runs on a copy and args stays fresh for the writing pass.
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n > 0) {
        // "%s() error.\n" with "fopen" measures 15: 16 bytes hold the terminator, which the resize
        // drops again.
        std::string body(static_cast<std::size_t>(n) + 1, '\0');
        std::vsnprintf(body.data(), body.size(), format, args);
        body.resize(static_cast<std::size_t>(n));
        text += body;
    }
    return text;
}

} // namespace ErrorReportLocal

void ReportFatalError(const char* file, int line, const char* function, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = ErrorReportLocal::Format(file, line, function, format, args);
    va_end(args);
    Platform::ShowErrorBox("Error", text.c_str());
    Platform::PostWindowMessage(WM_CLOSE, 0, 0);
    // _exit does not flush stdio, so buffered output would be lost without this.
    std::fflush(nullptr);
    // Other threads may still run: leave without static destructors.
    _exit(1);
}

void ReportError(const char* file, int line, const char* function, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = ErrorReportLocal::Format(file, line, function, format, args);
    va_end(args);
    Platform::ShowErrorBox("Error", text.c_str());
    Platform::PostWindowMessage(WM_CLOSE, 0, 0);
}

} // namespace Kernel

// Under AddressSanitizer the leak checker runs at the very end of the process. A shared library
// unloaded before then (the OpenGL driver, which SDL and the EGL loader close at shutdown) leaves
// its leaks as addresses of no module, which no suppression can name. Closing a library is made a
// no-op in the sanitizer build, so the driver's own leaks are reported, and suppressed, by its name.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MASU_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MASU_ADDRESS_SANITIZER 1
#endif

#ifdef MASU_ADDRESS_SANITIZER
extern "C" int dlclose(void*) {
    return 0;
}
#endif

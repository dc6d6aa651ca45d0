/*
 * Holds the language number, 0 until GameStartup sets it from the locale.
 */
#include "foundation/CurrentLanguage.h"

std::int32_t CurrentLanguage = 0;

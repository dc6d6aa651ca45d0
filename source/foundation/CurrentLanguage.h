// The language of the game text, set once at start-up: 0 Japanese, 1 English, 2 Simplified
// Chinese, 3 Traditional Chinese. Text tables, fonts and language folders follow it.
#pragma once

#include <cstdint>

extern std::int32_t CurrentLanguage;

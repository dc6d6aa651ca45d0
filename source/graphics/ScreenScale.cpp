/*
 * Defines the global screen scale, which starts at 1.
 */
#include "graphics/ScreenScale.h"

float ScreenScale = 1.0f;

#include "foundation/ScreenScale.h"

float ScreenScale = 1.0f;

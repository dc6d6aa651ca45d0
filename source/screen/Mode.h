#pragma once

#include "foundation/core/Task.h"

// The base of every top-level mode (logo, opening movie, title, board game, reset).
class Mode : public Utility::Task<> {};

// The precompiled header of every test program: the standard library headers most tests include,
// and GoogleTest. Only headers that change with the compiler are here, so a change of the project
// rebuilds no precompiled header of the lower layers' tests.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

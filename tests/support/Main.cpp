#include <gtest/gtest.h>

#include <cstdlib>

// Tests run headless: the tests on the real devices get an OpenGL context on an offscreen surface and
// a silent audio device; the tests on the null devices need neither.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

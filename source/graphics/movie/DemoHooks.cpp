#include "graphics/movie/DemoHooks.h"

namespace Demo {
namespace {

DemoHooks& Hooks() {
    static DemoHooks hooks;
    return hooks;
}

} // namespace

void SetDemoHooks(DemoHooks hooks) {
    Hooks() = std::move(hooks);
}

const DemoHooks& GetDemoHooks() {
    return Hooks();
}

} // namespace Demo

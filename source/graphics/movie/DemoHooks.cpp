/*
 * Keeps one program-wide hook set, built on first use; setting it replaces the whole set at once.
 */
#include "graphics/movie/DemoHooks.h"

namespace Demo {
namespace DemoHooksLocal {

DemoHooks& Hooks() {
    static DemoHooks hooks;
    return hooks;
}

} // namespace DemoHooksLocal

void SetDemoHooks(DemoHooks hooks) {
    DemoHooksLocal::Hooks() = std::move(hooks);
}

const DemoHooks& GetDemoHooks() {
    return DemoHooksLocal::Hooks();
}

} // namespace Demo

#include "framework/script/ScriptHost.h"

namespace QXFramework {

namespace {
ScriptHost g_defaultHost;
ScriptHost* g_host = &g_defaultHost;
} // namespace

ScriptHost::~ScriptHost() = default;

ScriptHost& GetScriptHost() {
    return *g_host;
}
void SetScriptHost(ScriptHost* host) {
    g_host = host ? host : &g_defaultHost;
}
bool IsScriptHostSet() {
    return g_host != &g_defaultHost;
}

} // namespace QXFramework

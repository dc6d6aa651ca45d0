/*
 * Forwards to Utility::Service<ScriptHost>, so these functions and ScriptHostScope all act on the
 * same binding.
 */
#include "framework/script/ScriptHost.h"

namespace QXFramework {

ScriptHost::~ScriptHost() = default;

ScriptHost& GetScriptHost() {
    return Utility::Service<ScriptHost>::Get();
}
void SetScriptHost(ScriptHost* host) {
    Utility::Service<ScriptHost>::Bind(host);
}
bool IsScriptHostSet() {
    return Utility::Service<ScriptHost>::IsBound();
}

} // namespace QXFramework

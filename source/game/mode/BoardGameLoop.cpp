/*
 * Passes the frame loop's calls on to the key configuration, the field resources and the settings
 * loader. The per-frame calls look up an existing key configuration and do nothing without one,
 * while LoadResources and RequestKeyConfig go through GetInstance.
 */
#include "game/mode/BoardGameLoop.h"

#include "game/mode/FieldResources.h"
#include "game/mode/GameFlags.h"
#include "game/options/KeyConfig.h"
#include "game/options/SettingResources.h"

namespace Game {

bool BoardGameLoop::FastForward() {
    return (GameFlags & Flag::kSkipBits) != 0;
}

bool BoardGameLoop::KeyConfigActive() {
    const KeyConfig* config = KeyConfig::GetInstancePointer();
    return config && config->IsActive();
}

void BoardGameLoop::RequestKeyConfig() {
    // The online test comes first, so an online game never gets as far as the request.
    if (OnlineGame == 1) return;
    KeyConfig::GetInstance().RequestOpen();
}

void BoardGameLoop::KeyConfigStep() {
    if (KeyConfig* config = KeyConfig::GetInstancePointer()) config->FrameEnd();
}

void BoardGameLoop::FrameEndDraw() {
    // The slot may be empty, in which case the frame end draws nothing here.
    if (FieldFrameEnd) FieldFrameEnd();
}

void BoardGameLoop::LoadResources() {
    // The key icons of keyboard glyphs stay loaded from the start.
    KeyConfig::GetInstance();
    PreloadFieldResources();
}

void BoardGameLoop::ReleaseResources() {
    ReleaseFieldResources();
    SettingResources::Release();
}

void BoardGameLoop::StartSettingLoader() {
    SettingResources::StartLoader();
}

void BoardGameLoop::StopSettingLoader() {
    SettingResources::Stop();
}

} // namespace Game

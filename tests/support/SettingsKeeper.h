#pragma once

#include "kernel/file/Settings.h"

#include <array>
#include <cstdint>

namespace TestSupport {

// The machine's settings (the values Setting.ini holds) as they were, put back when the scope ends:
// the options of every game state made later are taken from them.
class SettingsKeeper {
public:
    SettingsKeeper() { Take(); }
    ~SettingsKeeper() { Put(); }

private:
    void Take();
    void Put();
    std::array<std::int32_t, 17> m_ints{};
    std::array<float, 3> m_floats{};
};

inline void SettingsKeeper::Take() {
    namespace S = Kernel::Settings;
    m_ints = {S::ExchangeAB,     S::WindowRectX,  S::WindowRectY,    S::WindowRectW,  S::WindowRectH,
              S::WindowMaximize, S::ScreenMode,   S::RememberWindow, S::ButtonType,   S::MsgSpeed,
              S::MoveSpeed,      S::DoubleSpd,    S::DotEffect,      S::IllustEffect, S::ModelEffect,
              S::BattleBgm,      S::VoiceLanguage};
    m_floats = {S::SeVolume, S::BgmVolume, S::VoiceVolume};
}

inline void SettingsKeeper::Put() {
    namespace S = Kernel::Settings;
    std::int32_t* ints[] = {&S::ExchangeAB,   &S::WindowRectX,    &S::WindowRectY, &S::WindowRectW,
                            &S::WindowRectH,  &S::WindowMaximize, &S::ScreenMode,  &S::RememberWindow,
                            &S::ButtonType,   &S::MsgSpeed,       &S::MoveSpeed,   &S::DoubleSpd,
                            &S::DotEffect,    &S::IllustEffect,   &S::ModelEffect, &S::BattleBgm,
                            &S::VoiceLanguage};
    for (std::size_t i = 0; i < m_ints.size(); ++i)
        *ints[i] = m_ints[i];
    S::SeVolume = m_floats[0];
    S::BgmVolume = m_floats[1];
    S::VoiceVolume = m_floats[2];
}

} // namespace TestSupport

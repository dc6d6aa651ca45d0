#pragma once

#include "kernel/file/Settings.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace TestSupport {

// The machine's settings (the values Setting.ini holds) as they were, put back when the scope ends:
// the options of every game state made later are taken from them.
class SettingsKeeper {
public:
    SettingsKeeper() {
        for (std::size_t i = 0; i < m_ints.size(); ++i)
            m_ints[i] = *Ints()[i];
        for (std::size_t i = 0; i < m_floats.size(); ++i)
            m_floats[i] = *Floats()[i];
    }
    ~SettingsKeeper() {
        for (std::size_t i = 0; i < m_ints.size(); ++i)
            *Ints()[i] = m_ints[i];
        for (std::size_t i = 0; i < m_floats.size(); ++i)
            *Floats()[i] = m_floats[i];
    }
    SettingsKeeper(const SettingsKeeper&) = delete;
    SettingsKeeper& operator=(const SettingsKeeper&) = delete;

private:
    static std::array<std::int32_t*, 17> Ints() {
        namespace S = Kernel::Settings;
        return {&S::ExchangeAB,     &S::WindowRectX,  &S::WindowRectY,    &S::WindowRectW,  &S::WindowRectH,
                &S::WindowMaximize, &S::ScreenMode,   &S::RememberWindow, &S::ButtonType,   &S::MsgSpeed,
                &S::MoveSpeed,      &S::DoubleSpd,    &S::DotEffect,      &S::IllustEffect, &S::ModelEffect,
                &S::BattleBgm,      &S::VoiceLanguage};
    }
    static std::array<float*, 3> Floats() {
        namespace S = Kernel::Settings;
        return {&S::SeVolume, &S::BgmVolume, &S::VoiceVolume};
    }

    std::array<std::int32_t, 17> m_ints{};
    std::array<float, 3> m_floats{};
};

} // namespace TestSupport

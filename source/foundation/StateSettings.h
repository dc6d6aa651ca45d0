#pragma once

namespace GameWork {

// The option values of the machine's settings file ([State] section), as the options see them.
struct StateSettings {
    int MsgSpeed = 1;
    int MoveSpeed = 1;
    int DoubleSpd = 0;
    int DotEffect = 0;
    int IllustEffect = 1;
    int ModelEffect = 0;
    float SeVolume = 0.6f;
    float BgmVolume = 0.6f;
    float VoiceVolume = 0.6f;
    unsigned int BattleBgm = 0;
    int VoiceLanguage = -1;
};

// The machine's settings of this run.
StateSettings& MachineSettings();

} // namespace GameWork

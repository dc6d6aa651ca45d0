#pragma once

#include "foundation/save/Serializer.h"

namespace GameWork {

// The player's options. Setting an option applies it at once to the part of the game it governs.
class Est : public Utility::Serializer {
public:
    enum Speed : int { SpeedSlow = 0, SpeedNormal = 1, SpeedFast = 2 };
    enum SW : int { On = 0, Off = 1 };
    enum DoubleSpeed : int { DoubleOff = 0, DoubleOn = 1 };
    enum DotEffect : int { DotNone = 0, Dot1 = 1, Dot2 = 2 };
    enum ModelEffect : int { ModelFull = 0, ModelLight = 1, ModelOff = 2 };
    enum IllustEffect : int { IllustClassic = 0, IllustHigh = 1 };

    Speed GetMoveSpeed() const { return InRange(m_moveSpeed, 2) ? m_moveSpeed : SpeedSlow; }
    void SetMoveSpeed(int v) {
        if (InRange(v, 2)) m_moveSpeed = Speed(v);
    }
    Speed GetMsgSpeed() const { return InRange(m_msgSpeed, 2) ? m_msgSpeed : SpeedSlow; }
    void SetMsgSpeed(int v) {
        if (InRange(v, 2)) m_msgSpeed = Speed(v);
    }
    SW GetVoice() const { return InRange(m_voice, 1) ? m_voice : On; }
    void SetVoice(int v) {
        if (InRange(v, 1)) m_voice = SW(v);
    }
    SW GetHelp() const { return InRange(m_help, 1) ? m_help : On; }
    void SetHelp(int v) {
        if (InRange(v, 1)) m_help = SW(v);
    }
    DoubleSpeed GetDoubleSpeed() const { return InRange(m_doublespd, 1) ? m_doublespd : DoubleOff; }
    void SetDoubleSpeed(int v) {
        if (InRange(v, 1)) m_doublespd = DoubleSpeed(v);
    }
    unsigned int GetBattleBgm() const { return m_battlebgm; }
    void SetBattleBgm(unsigned int v) { m_battlebgm = v; }
    DotEffect GetDotEffect() const { return InRange(m_doteffect, 2) ? m_doteffect : DotNone; }
    void SetDotEffect(int v);
    ModelEffect GetModelEffect() const { return InRange(m_modeleffect, 2) ? m_modeleffect : ModelFull; }
    void SetModelEffect(int v);
    float GetSeVolume() const { return m_SeVolume; }
    void SetSeVolume(float v);
    float GetBgmVolume() const { return m_BgmVolume; }
    void SetBgmVolume(float v);
    float GetVoiceVolume() const { return m_VoiceVolume; }
    void SetVoiceVolume(float v);
    void ApplyVolumes() const;
    IllustEffect GetIllustEffect() const {
        return InRange(m_illustEffect, 1) ? m_illustEffect : IllustClassic;
    }
    // Only 0 and 1 exist; another value is refused (false) and changes nothing.
    bool SetIllustEffect(int v);
    unsigned int GetVoiceLanguage() const { return m_voiceLanguage; }
    void SetVoiceLanguage(unsigned int v);
    bool GetBattleHelp() const { return m_bt_help; }
    void SetBattleHelp(bool v) { m_bt_help = v; }

    // The options of the current game state, as EstInstance gives them.
    static Est& GetInstance();
    // The same once the game has asked for them; null before.
    static Est* GetInstancePointer();

    // Takes the options from the machine settings at start-up; an unknown voice language becomes the
    // default of the game language and is written back into the settings.
    void LoadFromSettings();
    void ResetAll();
    void ResetSoundAndDisplay();

    Speed m_moveSpeed = SpeedNormal;
    Speed m_msgSpeed = SpeedNormal;
    SW m_voice = On;
    SW m_help = On;
    DoubleSpeed m_doublespd = DoubleOff;
    DotEffect m_doteffect = DotNone;
    ModelEffect m_modeleffect = ModelFull;
    unsigned int m_battlebgm = 0;
    bool m_bt_help = false;
    float m_SeVolume = 0.6f;
    float m_BgmVolume = 0.6f;
    float m_VoiceVolume = 0.6f;
    IllustEffect m_illustEffect = IllustHigh;
    unsigned int m_voiceLanguage = 0;

protected:
    void Register() override;

private:
    static bool InRange(int v, int max) { return v >= 0 && v <= max; }
};

// The options of the current game state, taken from the machine settings on first use.
Est& EstInstance();

// Move option values between the options and the machine settings ([State] of the settings file).
void StoreOptionsInSettings(const Est& est);
void ApplySettingsToOptions(Est& est);
// The same without the two speeds and double speed.
void ApplyDisplaySettingsToOptions(Est& est);

} // namespace GameWork

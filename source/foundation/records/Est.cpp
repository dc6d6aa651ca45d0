/*
 * Carries the player's options between the record, the machine settings and the parts of the game
 * they govern. A setter stores the value, and several also pass it on at once to the mixer or the
 * IOptionEffects service. Values arrive from Kernel::Settings through LoadFromSettings or the two
 * Apply functions and go back through StoreOptionsInSettings. The record keeps volumes unscaled;
 * the mixer factors are applied only on the way out.
 */
#include "foundation/records/Est.h"

#include "foundation/core/Service.h"
#include "foundation/records/GameState.h"
#include "foundation/records/IOptionEffects.h"
#include "foundation/text/GameText.h"

#include "kernel/app/Application.h"
#include "kernel/file/Settings.h"
#include "kernel/sound/CSound.h"

#include <cstdio>

namespace GameWork {

namespace EstLocal {

// A group's gain is the option times its factor: the default 0.6 gives 0.6 * 0.7 = 0.42 for the SE
// and BGM groups and 0.6 * 0.6 = 0.36 for voices.
constexpr float kSeFactor = 0.7f;
constexpr float kBgmFactor = 0.7f;
constexpr float kVoiceFactor = 0.6f;
// Sound groups of the mixer.
constexpr int kBgmGroup = 0;
constexpr int kSeGroup = 1;
constexpr int kVoiceGroup = 2;

// The mixer's group gain (nothing while the sound device is not open).
void SetGroupVolume(int group, float volume) {
    if (Kernel::g_Sound) Kernel::g_Sound->SetGroupVolume(group, volume);
}

IOptionEffects& Effects() { return Utility::Service<IOptionEffects>::Get(); }

// Language 0 gives voice 0; any other language gives voice 1.
unsigned int DefaultVoiceLanguage() {
    return ::CurrentLanguage == 0 ? 0u : 1u;
}

// Goes through the setters so that each effect takes hold at once. An illustration effect or voice
// language other than 0 or 1 is skipped, leaving the option as it was; LoadFromSettings instead
// replaces such a voice language with the default.
void ApplyDisplaySettings(Est& est) {
    namespace settings = Kernel::Settings;
    est.SetDotEffect(settings::DotEffect);
    if (settings::IllustEffect == 0 || settings::IllustEffect == 1)
        est.SetIllustEffect(settings::IllustEffect);
    est.SetModelEffect(settings::ModelEffect);
    est.SetSeVolume(settings::SeVolume);
    est.SetBgmVolume(settings::BgmVolume);
    est.SetVoiceVolume(settings::VoiceVolume);
    est.SetBattleBgm(unsigned(settings::BattleBgm));
    if (settings::VoiceLanguage == 0 || settings::VoiceLanguage == 1)
        est.SetVoiceLanguage(unsigned(settings::VoiceLanguage));
}

} // namespace EstLocal

void Est::SetDotEffect(int v) {
    if (!InRange(v, 2)) return;
    m_doteffect = DotEffect(v);
    EstLocal::Effects().SetDotEffect(v);
}

void Est::SetModelEffect(int v) {
    if (!InRange(v, 2)) return;
    m_modeleffect = ModelEffect(v);
    // Static storage keeps the arrays valid after the call, as the service receives only a pointer
    // to them.
    static constexpr std::array<float, 3> kFull = {0.6f, 1.0f, 0.2f};
    static constexpr std::array<float, 3> kLight = {0.6f, 0.0f, 0.0f};
    if (v == 0) EstLocal::Effects().SetModelEffect(true, &kFull);
    if (v == 1) EstLocal::Effects().SetModelEffect(true, &kLight);
    if (v == 2) EstLocal::Effects().SetModelEffect(false, nullptr);
}

void Est::SetSeVolume(float v) {
    m_SeVolume = v;
    EstLocal::SetGroupVolume(EstLocal::kSeGroup, v * EstLocal::kSeFactor);
}

void Est::SetBgmVolume(float v) {
    m_BgmVolume = v;
    EstLocal::SetGroupVolume(EstLocal::kBgmGroup, v * EstLocal::kBgmFactor);
}

void Est::SetVoiceVolume(float v) {
    m_VoiceVolume = v;
    EstLocal::SetGroupVolume(EstLocal::kVoiceGroup, v * EstLocal::kVoiceFactor);
}

// Sends the stored volumes again without changing them. A volume set while the sound device was
// closed reached only the record, so this is how it gets to the mixer later.
void Est::ApplyVolumes() const {
    EstLocal::SetGroupVolume(EstLocal::kSeGroup, m_SeVolume * EstLocal::kSeFactor);
    EstLocal::SetGroupVolume(EstLocal::kBgmGroup, m_BgmVolume * EstLocal::kBgmFactor);
    EstLocal::SetGroupVolume(EstLocal::kVoiceGroup, m_VoiceVolume * EstLocal::kVoiceFactor);
}

bool Est::SetIllustEffect(int v) {
    if (!InRange(v, 1)) return false;
    m_illustEffect = IllustEffect(v);
    return true;
}

// Takes the value unchecked; the callers in this file pass only 0 or 1.
void Est::SetVoiceLanguage(unsigned int v) {
    m_voiceLanguage = v;
    EstLocal::Effects().SetVoiceLanguage(v);
}

// GameState::SettledOptions calls this with its recursive lock held and the options already marked
// as settled, so a nested request for the options on the same thread returns this half-filled
// record instead of loading again.
void Est::LoadFromSettings() {
    namespace settings = Kernel::Settings;
    m_voice = On;
    m_bt_help = false;
    SetMsgSpeed(settings::MsgSpeed);
    SetMoveSpeed(settings::MoveSpeed);
    SetDoubleSpeed(settings::DoubleSpd);
    SetDotEffect(settings::DotEffect);
    // A value outside 0-1 is refused and the option keeps its value.
    if (!SetIllustEffect(settings::IllustEffect))
        std::fprintf(stderr, "Setting.ini: IllustEffect %d is neither 0 nor 1; kept %d\n",
                     int(settings::IllustEffect), int(m_illustEffect));
    SetModelEffect(settings::ModelEffect);
    SetSeVolume(settings::SeVolume);
    SetBgmVolume(settings::BgmVolume);
    SetVoiceVolume(settings::VoiceVolume);
    m_battlebgm = unsigned(settings::BattleBgm);
    if (settings::VoiceLanguage == 0 || settings::VoiceLanguage == 1) {
        m_voiceLanguage = unsigned(settings::VoiceLanguage);
    } else {
        m_voiceLanguage = EstLocal::DefaultVoiceLanguage();
        // Written back so that the settings and the record agree on the language chosen.
        settings::VoiceLanguage = int(m_voiceLanguage);
    }
}

// The voice, help and battle help switches keep their values.
void Est::ResetAll() {
    m_moveSpeed = SpeedNormal;
    m_msgSpeed = SpeedNormal;
    m_doublespd = DoubleOff;
    ResetSoundAndDisplay();
}

void Est::ResetSoundAndDisplay() {
    m_battlebgm = 0;
    SetSeVolume(0.6f);
    SetBgmVolume(0.6f);
    SetVoiceVolume(0.6f);
    SetDotEffect(0);
    SetModelEffect(0);
    m_illustEffect = IllustHigh;
    SetVoiceLanguage(EstLocal::DefaultVoiceLanguage());
}

void Est::Register() {
    AddElement("m_moveSpeed", m_moveSpeed);
    AddElement("m_msgSpeed", m_msgSpeed);
    AddElement("m_voice", m_voice);
    AddElement("m_help", m_help);
    AddElement("m_doublespd", m_doublespd);
    AddElement("m_doteffect", m_doteffect);
    AddElement("m_modeleffect", m_modeleffect);
    AddElement("m_battlebgm", m_battlebgm);
    AddElement("m_bt_help", m_bt_help);
    AddElement("m_SeVolume", m_SeVolume);
    AddElement("m_BgmVolume", m_BgmVolume);
    AddElement("m_VoiceVolume", m_VoiceVolume);
    AddElement("m_illustEffect", m_illustEffect);
    AddElement("m_voiceLanguage", m_voiceLanguage);
}

Est& Est::GetInstance() {
    return EstInstance();
}

// Asks without settling: unlike GetInstance, it never starts the load from the settings.
Est* Est::GetInstancePointer() {
    GameState& state = CurrentState();
    return state.OptionsSettled() ? &state.options : nullptr;
}

void StoreOptionsInSettings(const Est& est) {
    namespace settings = Kernel::Settings;
    // The fields are public and also filled by the serializer, so they may hold values the setters
    // would refuse. Such a value is stored as 0, matching what the getters answer: a message speed
    // of 5 becomes 0, SpeedSlow.
    const auto keep = [](int v, int max) { return v >= 0 && v <= max ? v : 0; };
    settings::MsgSpeed = keep(est.m_msgSpeed, 2);
    settings::MoveSpeed = keep(est.m_moveSpeed, 2);
    settings::DoubleSpd = est.m_doublespd == 1 ? 1 : 0;
    settings::DotEffect = keep(est.m_doteffect, 2);
    settings::IllustEffect = int(est.m_illustEffect);
    settings::ModelEffect = keep(est.m_modeleffect, 2);
    settings::SeVolume = est.m_SeVolume;
    settings::BgmVolume = est.m_BgmVolume;
    settings::VoiceVolume = est.m_VoiceVolume;
    settings::BattleBgm = int(est.m_battlebgm);
    settings::VoiceLanguage = int(est.m_voiceLanguage);
}

// The range checks in the setters apply, so a speed outside its range in the settings leaves the
// current one standing.
void ApplySettingsToOptions(Est& est) {
    namespace settings = Kernel::Settings;
    est.SetMsgSpeed(settings::MsgSpeed);
    est.SetMoveSpeed(settings::MoveSpeed);
    est.SetDoubleSpeed(settings::DoubleSpd);
    EstLocal::ApplyDisplaySettings(est);
}

void ApplyDisplaySettingsToOptions(Est& est) {
    EstLocal::ApplyDisplaySettings(est);
}

} // namespace GameWork

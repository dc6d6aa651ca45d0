#pragma once

#include <array>
#include <functional>
#include <string>

namespace GameWork {

// Services of higher layers that the saved records and the save service call. Each stays empty until
// the layer that owns the service installs it; an empty hook means "nothing to do" or a zero value.
struct GameHooks {
    // A trick name given in another language, replaced by the current language's form.
    std::function<std::string(const std::string& name)> localizeTrickName;
    // The name of a monster table row in the current language.
    std::function<std::string(unsigned int row)> monsterName;
    // The equipment masters: weapon attack, armour defence and shield strength of a row.
    std::function<int(unsigned int id)> weaponAttack;
    std::function<int(unsigned int id)> armorDefence;
    std::function<int(unsigned int id)> shieldStrength;
    // Fills the villages of the world record from the static village data.
    std::function<void()> initVillages;
    // The 8-byte state of the game's random number generator.
    std::function<void(int state[2])> randomState;
    // While a shared-input phase overrides the acting player's control: that player's index and real
    // `com` value. Returns false when no such phase runs.
    std::function<bool(int& player, unsigned int& com)> sharedInputOverride;
    // Option side effects: sound group volume, texture dot effect, model effect, voice pack.
    std::function<void(int group, float volume)> setGroupVolume;
    std::function<void(int mode)> setDotEffect;
    // constants is null when the mode keeps the draw layer's constants as they are.
    std::function<void(bool enabled, const std::array<float, 3>* constants)> setModelEffect;
    std::function<void(unsigned int language)> setVoiceLanguage;
};

GameHooks& Hooks();

} // namespace GameWork

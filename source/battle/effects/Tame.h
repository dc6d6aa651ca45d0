// The effect class of 21 ability rows. The six stat rows (abilities 1, 3, 6, 10, 11 and 16): the
// opponent leaves the view, the screen and the fighter's outline take the row's colour while
// fifteen particles gather into its chest, the camera turns to it, then a flash of the colour ends
// the scene; the closing coroutine gives the status with its message. The healing rows (Perfect
// Health 2, Healing Light 32, Blood Siphon 31) move HP in their own scenes; Caltrops (4), Copycat
// (7), Vanish (19) and Sing (26) play their scenes and change the records in their closing
// coroutines.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/load/FileImage.h"
#include "battle/magic/BtMagic.h"
#include "battle/magic/MGC_CNTRL.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace QXFramework {
class S3DObject;
}

namespace Battle {

class Tame : public EffectClass<Tame> {
public:
    // A row's colour: the sprite animation of its gathering particles and red, green, blue 0-255.
    struct RowColour {
        std::int8_t animation;
        std::int32_t r, g, b;
    };
    struct Caltrop {
        bool active = false;
        std::shared_ptr<QXFramework::S3DObject> object;
    };
    struct CameraPreset {
        std::int32_t direction;
        std::int32_t elevation;
    };
    struct Note {
        std::int32_t state = 0;
        std::shared_ptr<QXFramework::S3DObject> object;
        std::array<float, 4> target{0, 0, 0, 1};
    };
    // A model file a LoadResource entry read on the loader thread; the game thread builds it.
    struct ReadModel {
        std::int32_t number = 0;
        bool animated = false;
        FileImage file;
    };

    static constexpr int kColourRows = 12;

    static void InitStatUp(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void UpdateStatUp(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void ScriptStatUp(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Starts the closing coroutine of the stat rows (the status with its message).
    static void SC_Tame(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Run on a loader thread with the acting battle slot (not read). LoadResource loads nothing;
    // the other two read the caltrop model (288) and the singing model (animated model 71).
    static void LoadResource(int slot);
    static void LoadResourceCaltrops(int slot);
    static void LoadResourceSing(int slot);
    // Game thread: builds the models read by LoadResource into the model list and installs them
    // into the behaviour (model list entries 14 up). A file that was missing or damaged is left out.
    static void InstallResources(const std::shared_ptr<QXFramework::Behaviour>& behaviour);

    // ---- Healing, Caltrops, Copycat, Vanish and Sing ----
    // Perfect Health: the user heals 9999 HP after its particles have gathered.
    static void InitPerfectHealth(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void UpdatePerfectHealth(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void ScriptPerfectHealth(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Healing Light: the user, then the opponent, heal 9999 HP.
    static void InitHealingLight(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void UpdateHealingLight(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void ScriptHealingLight(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Blood Siphon: the opponent loses half its HP at once, the user gains it after the number.
    static void InitBloodSiphon(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void UpdateBloodSiphon(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void ScriptBloodSiphon(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Caltrops: 24 thrown caltrops land, a red flash; CoSCMaki halves the opponent's HP and gives
    // it the caltrop status.
    static void InitCaltrops(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void UpdateCaltrops(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void ScriptCaltrops(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void SC_Maki(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Copycat: camera cuts around the opponent and back and forth; CoSCPakuri copies stats.
    static void InitCopycat(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void UpdateCopycat(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void ScriptCopycat(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void SC_Pakuri(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Vanish: the user glows white and dims half transparent; then it turns invisible (status 12).
    static void InitVanish(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void UpdateVanish(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void ScriptVanish(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void SC_Kieru(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Sing: notes fly at the opponent's head, the camera spins; then the opponent is confused.
    static void InitSing(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void UpdateSing(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void ScriptSing(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void SC_Uta(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // ---- end of the healing, Caltrops, Copycat, Vanish and Sing rows ----
    // ---- The rows that take from the opponent or cut it down: Steal, Magic Attract, the
    // Iron-Slicing Sword, Tickle, Bite, Chomp, Exploit, Vital Strike and Rampage ----
    // Steal: the scene waits for the strike of the user's action; then the steal order is drawn
    // (kept in counters[0] until the Script hands it to the closing coroutine).
    static void InitSteal(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void UpdateSteal(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void ScriptSteal(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void SC_Nusumu(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control, int order);
    // Magic Attract: magenta and dark flashes while the camera closes in, then sparks from the
    // opponent's chest (counters[0] the flash count, counters[1] the phase).
    static void InitMagicAttract(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void UpdateMagicAttract(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void ScriptMagicAttract(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void SC_Mabiki(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Iron-Slicing Sword: a blue tint, then the scene strobes until the user's strike lands
    // (counters[0] the strobe counter).
    static void InitIronSlicingSword(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void UpdateIronSlicingSword(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void ScriptIronSlicingSword(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void SC_Zantetsu(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Tickle, Bite and Chomp: a sound (and a red flash), the impact at once; the scene ends in its
    // first Update.
    static void InitTickle(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void UpdateInstant(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void ScriptTickle(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void SC_Kocho(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void InitBite(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void ScriptBite(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void ScriptChomp(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void SC_Kamitsuki(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void SC_Gaburi(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Exploit and Vital Strike: a purple flash; the HP cut comes in the Script.
    static void InitExploit(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void UpdateExploit(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void ScriptExploit(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void ScriptVitalStrike(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Rampage: rings of smoke and roars from the user's feet while the camera closes in on the
    // opponent (counters[0] the puff countdown).
    static void InitRampage(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void UpdateRampage(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void ScriptRampage(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void SC_Abareru(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);

    // The colour of an ability row; rows past the table (16) take row 0's.
    const RowColour& ColourOf(int ability) const;

    std::array<std::int32_t, 9> counters{};
    std::array<Caltrop, 24> caltrops{};
    bool caltropSoundPlayed = false;
    BtMagic::AbsorbList absorb{};
    std::array<RowColour, kColourRows> colours{};
    std::array<CameraPreset, 6> cameraPresets{};
    std::array<Note, 8> notes{};
    std::int32_t noteCountdown = 0;
    std::vector<ReadModel> readModels;

private:
    friend class Utility::SingletonR<Tame>;
    Tame();
};

} // namespace Battle

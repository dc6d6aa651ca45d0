// The battle forecast after an exchange in which both fighters still stand: for the next meeting of
// the same two fighters it rates four kinds of attack in each direction, waits for a press of a
// human who operates one of the sides (or a virtual press) and fades to black. It changes no game
// record; its ratings draw from CRandom as the damage rules do, in the same order on every machine.
#pragma once

#include "battle/rules/aftermath/BnxForecast.h"
#include "framework/script/Behaviour.h"

namespace Battle {

class CoBnxMain : public QXFramework::Behaviour::Co {
public:
    CoBnxMain() = default;
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // Starts the forecast's key wait (CoKeyWait, CoBnxKeyWait.h) on the behaviour's stack; the caller
    // yields until it has ended.
    static void KeyWait(QXFramework::Behaviour::Ptr behaviour);

    class CoKeyWait;

private:
    enum Step : int { kBegin = 0, kFadedIn, kWaited, kFadedOut };

    // Background, sprites, forecasts, windows and their texts, draw hook; then the fade-in.
    void Build(QXFramework::Behaviour& self);
    // Puts the attack magic of the side and its uses into m_magic and m_uses; returns its name.
    const char* SideAttackMagicName(int side);

    BnxForecast m_attack0;
    BnxForecast m_attack1;
    int m_magic = 0;
    int m_uses = 0;
};

} // namespace Battle

// Handing a fighter a weapon, armour, shield, attack magic or defence magic. An empty place takes the
// piece at once (the attack magic with the uses given; the same attack magic again adds its uses, at
// most 99). Otherwise the held and the new piece are listed side by side with the strength
// difference, and the receiver (the computer by a queued answer) throws one of them away; worn
// cursed equipment cannot be thrown away, and cursed equipment announces itself when put on.
#pragma once

#include "framework/script/Behaviour.h"

#include <array>

namespace GameWork {

class CoGetArms : public QXFramework::Behaviour::Co {
public:
    // code: category + id; uses: the attack magic's uses; flags: message flags (0 closes the
    // message window at the end).
    CoGetArms(int receiver, int code, int uses, int flags);
    ~CoGetArms() override;
    CoGetArms(const CoGetArms&) = delete;
    CoGetArms& operator=(const CoGetArms&) = delete;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    bool Finish();
    // The place of the receiver the category goes to; null when the receiver has none.
    unsigned int* Place();
    void FillList(QXFramework::Behaviour& b);
    const char* Name(int entry) const;
    bool Cursed(int entry) const;

    int m_receiver;
    int m_code;
    int m_uses;
    int m_flags;
    int m_category = 0;
    std::array<int, 2> m_entries{};
    std::array<int, 2> m_shownUses{};
    int m_widthStep = 0;
    int m_frames = 0;
    int m_row = 0;
    bool m_targetPushed = false;
};

} // namespace GameWork

// The closing coroutine "give slot s status k with its message, then end": on its first run it
// gives the slot the status with its message (the status coroutine runs above it), and ends when it
// runs again. The stat-raising ability rows use it for the acting fighter and their row's status; a
// row without a status (16) ends at once. Other ability rows that end on one status (Vanish, Sing,
// Bite, Chomp, the status rows) make it with their slot and status. It keeps what it needs itself:
// the effect instance is gone by the time it runs.
#pragma once

#include "battle/magic/MGC_CNTRL.h"
#include "framework/script/Behaviour.h"

#include <memory>

namespace Battle {

class CoSCTame : public QXFramework::Behaviour::Co {
public:
    // Gives slot `slot` status `status` (a BST value; -1: none, the coroutine ends at once).
    CoSCTame(int slot, int status);
    // The stat rows: the acting fighter and the status of the record's ability row.
    explicit CoSCTame(const MGC_CNTRL* control);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // Starts the coroutine for slot and status on the behaviour's coroutine stack.
    static void Start(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot, int status);

    // The status an ability row gives (-1: none).
    static int StatusOfRow(int ability);

private:
    int m_slot = 0;
    int m_status = -1;
};

} // namespace Battle

// Marking up to a number of goods in one player's item pocket or field-magic list, shown in two
// columns, with a counter of the marks left, a confirmation naming the marked goods and, once the
// windows are gone, their removal from the owner's pocket. A computer chooser walks to the picks
// its choice preset (TakeWork().cpuItemPicks / cpuMagicPicks). Started by CoBedMain::SelectBelong;
// the results are TakeWork().pickedCount and the ids written at out in pocket order.
#pragma once

#include "framework/script/Behaviour.h"

#include <array>
#include <vector>

namespace GameWork {
class PlayerParam;
}

namespace Battle {

class CoSelectBelong : public QXFramework::Behaviour::Co {
public:
    CoSelectBelong(int chooserSlot, int ownerSlot, int limit, int windowBase, bool isMagic, int* out);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The list shows at most this many goods (7 rows of 2).
    static constexpr int kMaxShown = 14;

private:
    enum Resume : int {
        kBegin = 0,
        kCounterTyped,
        kSyncStarted,
        kLoop,
        kKeyDone,
        kRetyped,
        kAnswered,
        kClosed,
        kStopped,
    };

    int Rows(int column) const { return m_rows[std::size_t(column)]; }
    std::array<unsigned int, 16>& Pocket();
    // Clears and types the counter; true when it asks to wait.
    bool TypeCounter(QXFramework::Behaviour& self);
    // The computer chooser's preset for the next key wait (nothing for a human).
    void PresetCpu();
    bool Close(const QXFramework::Behaviour::Ptr& self);
    bool Finish();

    int m_chooserSlot;
    int m_ownerSlot;
    int m_limit;
    int m_windowBase;
    bool m_isMagic;
    int* m_out;
    int m_count = 0;
    std::array<int, 2> m_rows{};
    std::array<std::array<bool, 7>, 2> m_marks{};
    int m_marked = 0;
    bool m_finished = false;
    int m_selection = 0;
    int m_lastResult = 0;
    std::vector<QXFramework::String_Arg> m_names;
    GameWork::PlayerParam* m_owner = nullptr;
    int m_ownerPlayer = -1;
};

} // namespace Battle

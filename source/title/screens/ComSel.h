// The computer players' types: after the characters are chosen, the local player sets each computer
// player to type A (0) or type B (1) with left and right; back puts the types the screen started
// with back, decide writes them into the game's player records. Without computer players the
// screen ends at once.
#pragma once

#include "title/setup/GoCoroutine.h"
#include "title/setup/TotalCoroutine.h"

#include <array>
#include <memory>

namespace Title {

class TitleGo::ComSel : public TitleGo::GoCoroutine {
public:
    static constexpr int kMaxComputers = 4;
    static constexpr int kWindow = 14;

    // Takes the computer players of the game's player records, in player order, with their types.
    // The flow that makes the screen hands itself over; the screen needs nothing of it.
    explicit ComSel(TotalCoroutine* flow);
    static std::shared_ptr<ComSel> Create(TotalCoroutine* flow);

    bool operator()(std::shared_ptr<QXFramework::Behaviour> self) override;
    // The draw hook: the help text of the type under the cursor, written when it changes.
    void ShowTypeHelp(QXFramework::Behaviour& behaviour);

    // True while the screen waits on its open list.
    bool IsChoosing() const;
    int GetCount() const { return m_count; }
    int GetType(int row) const { return m_type[static_cast<std::size_t>(row)]; }
    int GetCursor() const { return m_cursor; }
    int GetShownType() const { return m_shownType; }

    static int s_status;

private:
    // The player of this machine that operates the screen: the first human player whose network
    // player id is this machine's (0 on one machine); -1 when there is none.
    static int FindLocalPlayer();
    static void RouteInput(int player);
    void BuildList(QXFramework::Behaviour& behaviour);

    std::weak_ptr<ComSel> m_self;
    int m_count = 0;
    std::array<int, kMaxComputers> m_player{};
    std::array<int, kMaxComputers> m_type{};
    std::array<int, kMaxComputers> m_savedType{};
    int m_shownType = -1;
    int m_cursor = 0;
};

} // namespace Title

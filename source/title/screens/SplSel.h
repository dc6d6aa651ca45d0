// The saved-player selection: the players at this machine say who they are. Eight plates show the
// saved players of the play mode's group (empty ones are free places); each human picks one, or
// names a new player on a free place, until as many have joined as the composition has humans at
// this machine. The screen also renames saved players and deletes them (with what the others
// recorded against them). When the seats are accepted the rest go to computer players, the totals
// are written if anything changed, and the screen ends.
#pragma once

#include "title/screens/PlateSlide.h"
#include "title/setup/GoCoroutine.h"
#include "title/setup/TotalCoroutine.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Game {
class CoNameIn;
}

namespace Title {

class TitleGo::SplSel : public TitleGo::GoCoroutine {
public:
    static constexpr int kPlates = 8;
    // The eight plates and the delete button.
    static constexpr int kMovers = 9;
    static constexpr int kDeleteButton = 8;
    static constexpr int kSlideFrames = 15;

    // -1 when made (back to the player count), 0 the seats were accepted, 1 the totals could not be
    // written (back to the title).
    static int s_result;
    // 1 when the last name entry gave a name, else 0.
    static int s_status;

    explicit SplSel(TotalCoroutine* flow);
    static std::shared_ptr<SplSel> Create(TotalCoroutine* flow);

    bool operator()(std::shared_ptr<QXFramework::Behaviour> owner) override;

    // True while the screen waits for the player's next press.
    bool IsChoosing() const;
    // The cursor: 0-7 a plate, 8 the delete button.
    int GetCursor() const { return m_index; }
    bool InDeleteMode() const { return m_deleteMode; }
    // Players seated on this screen so far.
    int GetSeated() const { return m_seated; }
    bool IsJoined(int plate) const;
    const std::array<PlateSlide, kMovers>& GetMovers() const { return m_movers; }

    // The movers, the behaviour's end-of-draw hook while the screen is open.
    void MovePlates(QXFramework::Behaviour& behaviour);

    // Where plate p (0-7) rests, and the delete button.
    static int PlateX(int plate) { return (plate % 4) * 73 - 112; }
    static int PlateY(int plate) { return (plate / 4) * 50 - 52; }

private:
    bool HasName(int plate) const;
    int SeatLimit() const;

    // The steps; each returns what operator() returns (true: yield).
    bool Input(TitleGo& go, const std::shared_ptr<QXFramework::Behaviour>& owner);
    void StartInPlate(TitleGo& go, int next);
    void StartOutPlate(TitleGo& go, int next);
    bool Sliding() const;
    // Shows the hints and the record of the plate under the cursor; true when it pushed a wait.
    bool DispPlate(TitleGo& go, int index);
    bool StartJoin(TitleGo& go, int plate);
    bool Leave(TitleGo& go, int plate);
    void ClrJoin(TitleGo& go);
    bool StartCallName(TitleGo& go, bool joinAfter);
    bool StartSave(const std::shared_ptr<QXFramework::Behaviour>& owner, int next);
    void PlaceComputerAndSeatPlates(TitleGo& go);

    void MakePlate(TitleGo& go, int id, int sequence, int x, int y, bool white, int priority = 28);
    void ShowCursor(TitleGo& go, bool shown);
    void PlaceCursor(TitleGo& go);

    TotalCoroutine* m_flow = nullptr;
    std::weak_ptr<SplSel> m_self;
    int m_index = 0;
    int m_prevIndex = 0;
    int m_column = 0, m_row = 0;
    bool m_deleteMode = false;
    bool m_joinAfterName = false;
    bool m_nameAccepted = false;
    int m_seated = 0;
    std::array<int, kPlates> m_joined{};
    std::array<PlateSlide, kMovers> m_movers{};
    // The plate that joins, or is being deleted; the frames its joining animation has played.
    int m_plate = 0;
    int m_animFrames = 0;
    // The step after a slide or a save, and the frames left to wait.
    int m_afterSlide = 0;
    int m_afterOut = 0;
    int m_afterSave = 0;
    int m_wait = 0;
    std::shared_ptr<Game::CoNameIn> m_nameEntry;
};

} // namespace Title

// The final check of a new game: the level, the composition and the week limit, one plate per player
// with name, face, player badge and controller, then a closing message. One confirmation moves on
// (on this machine any key of the message; online the first decide press of any machine, passed to
// every machine); the totals go to the game, the screen fades out and every window is released.
#pragma once

#include "title/screens/PlateSlide.h"
#include "title/setup/GoCoroutine.h"
#include "title/setup/TotalCoroutine.h"

#include <array>
#include <memory>

namespace Title {

class TitleGo::SttChk : public TitleGo::GoCoroutine {
public:
    static constexpr int kSlideFrames = 15;
    // Slides 0-3 the player plates, 4 the level plate, 5 the composition plate.
    static constexpr int kLevelSlide = 4, kCompositionSlide = 5;
    static constexpr int kLevelWindow = 5, kCompositionWindow = 6;
    static constexpr int kLevelObject = 350, kCompositionObject = 351;
    static constexpr int kFaceObject = 242, kBadgeObject = 246, kPadObject = 250, kMarkObject = 254;
    static constexpr int kClosingText = 815, kWeekText = 816;

    static int s_status;

    // Made for the flow, with the flow's composition.
    SttChk(TotalCoroutine* flow, int composition);
    static std::shared_ptr<SttChk> Create(TotalCoroutine* flow);

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

    // Moves the plates and windows along their slides; the end-of-draw hook while the screen runs.
    void AnimatePlates(QXFramework::Behaviour& behaviour);
    // Writes plate i's text into its window: "CPU" and the ordinal for a computer, else the name.
    void ShowPlate(QXFramework::Behaviour& behaviour, int i);

    // True while the closing message waits for the confirmation.
    bool IsWaiting() const;
    const std::array<PlateSlide, 6>& GetSlides() const { return m_slides; }

private:
    enum Resume : int {
        kBegin = 0,
        kWaiting,
        kLevelTyped,
        kLevelOpened,
        kCompositionTyped,
        kCompositionOpened,
        kPlate,
        kWeek,
        kLocalWait,
        kOnlineShown,
        kOnlineWait,
        kConfirmed,
        kFaded,
    };

    bool Wait(int frames, int next);
    void MakePlate(QXFramework::Behaviour& behaviour, int i);
    // The player that pressed decide at one of this machine's pads, -1 when none did.
    static int DecidingPlayer();

    std::weak_ptr<SttChk> m_self;
    TotalCoroutine* m_flow;
    int m_composition;
    int m_plate = 0;
    std::array<PlateSlide, 6> m_slides{};
};

} // namespace Title

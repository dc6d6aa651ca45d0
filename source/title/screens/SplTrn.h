// The play order of a new game: the player plates are shuffled on screen once per frame, like a
// roulette, until a human presses decide; the order at that moment is the play order, and it is
// written back into the setup flow, whose plates then list the players in play order. In a group
// every machine shuffles on its own, but the owner's order is sent to the members, which adopt it,
// so all machines leave with the same order. Cancel (only on one machine) goes back to the saved
// players with the flow's plates untouched.
#pragma once

#include "foundation/records/PSN.h"
#include "title/SetupRecords.h"
#include "title/screens/PlateSlide.h"
#include "title/setup/GoCoroutine.h"
#include "title/setup/TotalCoroutine.h"

#include <array>
#include <memory>
#include <string>

namespace Title {

class TitleGo::SplTrn : public TitleGo::GoCoroutine {
public:
    static constexpr int kSlides = 9;
    static constexpr int kSlideFrames = 15;

    explicit SplTrn(TotalCoroutine* flow);
    static std::shared_ptr<SplTrn> Create(TotalCoroutine* flow);

    bool operator()(std::shared_ptr<QXFramework::Behaviour> self) override;

    // Makes plate window n + 1 at slide n's start and its sprite, with the text of work entry k.
    void ShowPlate(QXFramework::Behaviour& behaviour, int n, int k);
    // One shuffle of the work order: for each plate i, one draw c, and entries i and c change places.
    void Shuffle();
    // Writes each plate window's text anew from the work order.
    void RefreshPlates(QXFramework::Behaviour& behaviour);
    // The draw hook: moves the sliding plates, numbers and windows, and the guide's button glyph.
    void AnimatePlates(QXFramework::Behaviour& behaviour);

    // The rest positions, in layout units, of plate n and of order number n.
    static std::array<int, 2> PlateRest(int n);
    static std::array<int, 2> NumberRest(int n);

    TotalCoroutine* GetFlow() const { return m_flow; }
    int GetShuffleCount() const { return m_shuffles; }
    int GetPlateCount() const { return m_plateCount; }
    const std::array<PlayerPlate, 4>& GetWorkPlates() const { return m_plates; }
    const std::array<PlateSlide, kSlides>& GetSlides() const { return m_slides; }
    // True while the roulette runs and a decide stops it.
    bool IsChoosing() const { return m_resume == kPoll; }
    // True while the closing message waits for its key.
    bool IsClosing() const { return m_resume == kLeaving || m_resume == kOnlineClose; }

    // -1 when made (not decided, or cancelled back to the saved players), 0 the order accepted.
    static int s_result;
    static int s_status;

private:
    enum Resume : int {
        kBegin = 0,
        kIntroduced,
        kShuffle,
        kPoll,
        kCancelOut,
        kCancelEnd,
        kCancelStopped,
        kDecided,
        kExchange,
        kOwnerSending,
        kMemberWaiting,
        kSecondBarrier,
        kNumbered,
        kClosing,
        kOnlineCloseShown,
        kOnlineClose,
        kLeaving,
        kLeft,
        kWaiting,
        kLost,
    };

    bool Wait(int frames, int next);
    void WriteBack();
    void SlideAll(int plates, int dx, int dy, bool numbers);
    // Sends decide (0x10) to the other machines as the press of the pad that pressed it.
    static void SendDecide();

    std::weak_ptr<SplTrn> m_self;
    TotalCoroutine* m_flow;
    int m_shuffles = 0;
    int m_loop = 0;
    int m_lastRandom = 0;
    int m_plateCount = 0;
    bool m_online = false;
    std::string m_text;
    std::array<PlayerPlate, 4> m_plates{};
    std::array<SaveData::PSN, 4> m_records{};
    std::array<PlateSlide, kSlides> m_slides{};
};

} // namespace Title

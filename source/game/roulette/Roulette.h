// The movement roulette: one to five wheels of the numbers 0-6, whose values are drawn from CRandom
// before anything turns, so that every machine of an online game computes the same numbers. The
// player only chooses when the needles begin to slow down (decide) or backs out before that
// (cancel); the needles then decelerate along a fixed schedule that ends inside the arc of the drawn
// number. A one-wheel roulette for a player who has called their roll is a menu of the numbers
// instead. The result is the sum of the wheels; CoRoulette runs a roulette and waits for it.
#pragma once

#include "game/rules/RouletteRules.h"
#include "game/script/GameBehaviour.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Game {

class Roulette : public GameBehaviour {
public:
    static constexpr std::int32_t kRunning = -2;
    static constexpr std::int32_t kCancelled = -1;
    // Script ids of the roulette's objects: wheel k's ring 400 + k, its needle 390 + k, its number n
    // 350 + 7k + n. Every clean-up sweeps the whole range.
    static constexpr int kRingId = 400;
    static constexpr int kNeedleId = 390;
    static constexpr int kNumberId = 350;
    static constexpr int kFirstId = 350;
    static constexpr int kLastId = 409;
    // The window slot of the called-roll menu and its text.
    static constexpr int kMenuSlot = 5;
    static constexpr std::int32_t kMenuText = 2710;

    // A roulette drawn in the style's look (0 normal, 1 Cash Spin): result kRunning, no wheels yet;
    // both looks are appended to its sprite list, so that the style is the index of its sprites.
    static std::shared_ptr<Roulette> Create(int style);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    std::int32_t result = kRunning;
    std::int32_t map = 0;
    std::int32_t wheels = 0;
    std::array<std::int32_t, kRouletteMaxWheels> value{};
    std::int32_t halved = 0;
    std::int32_t style = 0;
    std::array<RouletteNeedle, kRouletteMaxWheels> needle{};
    // During set-up the layout row; while spinning, not 0 once the decide press was taken.
    std::int32_t layoutOrStop = 0;
    // The grow-in's frame count; while spinning, the sum of all speeds.
    std::int32_t counter = 0;

protected:
    explicit Roulette(int style);

private:
    enum Resume : int {
        kBegin = 0,
        kDraw,
        kGrow,
        kSpin,
        kCancelEnd,
        kStopped,
        kShowTotal,
        kMenuOpened,
        kMenuSynced,
        kMenuAnswered,
        kMenuClosed,
        kMenuEnd,
        kMenuDone,
    };

    bool Finish(std::int32_t total);
    void DrawWheels();
    void SetUpWheels();
    // Every present object of the roulette's id range.
    template <class F> void ForEachObject(F&& f);
    void RemoveObjects();
    void ShowLargeNumbers();
    int OperatingPlayer() const;

    int m_menuCursor = 0;
    int m_waitFrames = 0;
};

} // namespace Game

/*
 * Decides the outcomes of the dog's visit and animates its spray. The outcome functions return a
 * decision or an amount and change no record; the caller applies it. StepSpray is the one function
 * that keeps state between calls, in the Spray it is given, and PlaceLine turns each line's angle
 * and depths into screen ends. All draws come from the shared CRandom, so their number and order
 * affect whatever is drawn next.
 */
#include "event/rules/StrayDogRules.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Event::StrayDogRules {

namespace StrayDogRulesLocal {

constexpr std::int16_t kStartNear = 2500;
constexpr int kStartFar = 2400, kFarSpread = 2000;
constexpr int kFloorLeast = 32, kFloorSpread = 128;
constexpr int kAngleLeast = 91, kAngleSpread = 179;
constexpr int kColour1Least = 192, kColour1Spread = 48;
constexpr int kColour2Least = 128, kColour2Spread = 64;
constexpr double kReach = 4096.0, kOriginX = 16.0, kOriginY = 48.0;
constexpr std::uint32_t kStartChance = 64;

void PlaceLine(SprayLine& s) {
    const double radians = double(s.angle) * std::numbers::pi / 180.0;
    const double sine = std::sin(radians), cosine = std::cos(radians);
    // Dividing by the depth gives the perspective: at sine 1 a depth of 2048 lies 2 units from the
    // origin x of 16, a depth of 32 lies 128 units away. A depth must never be 0; StepSpray keeps
    // both at 31 or more.
    s.x0 = static_cast<std::int32_t>(sine / s.nearDepth * kReach + kOriginX);
    s.y0 = static_cast<std::int32_t>(cosine / s.nearDepth * kReach + kOriginY);
    s.x1 = static_cast<std::int32_t>(sine / s.farDepth * kReach + kOriginX);
    s.y1 = static_cast<std::int32_t>(cosine / s.farDepth * kReach + kOriginY);
}

} // namespace StrayDogRulesLocal

int DrawCpuAnswerNo() {
    return static_cast<int>(CRandom::Rand() % 2u);
}

bool DrawWandersOff() {
    return CRandom::Rand() % 4u == 0;
}

int DrawSprayDays() {
    return static_cast<int>(CRandom::Rand() % 3u) + 4;
}

bool AnyPlayerHolds(int item) {
    for (int p = 0; p < GameWork::GetPlayerCount(); ++p) {
        const GameWork::PlayerParam& player = GameWork::GetPlayerParam(p);
        // The count is limited to the slots that exist, so a larger n_item cannot read past the
        // array.
        const unsigned held = std::min<unsigned>(player.n_item, unsigned(player.item.size()));
        for (unsigned i = 0; i < held; ++i)
            if (player.item[i] == unsigned(item)) return true;
    }
    return false;
}

bool DrawFoundGood(bool unwantedHeld) {
    if (unwantedHeld) return true;
    return CRandom::Rand() % 2u != 0;
}

Dig DrawDig(int hp, int money) {
    // A fall that cannot happen is drawn again instead of replaced; the loop can end for any hp
    // and money because 0-4 is always accepted.
    for (;;) {
        const std::uint32_t r = CRandom::Rand() % 9u;
        if (r <= 1) return Dig::Treasure;
        if (r <= 4) return Dig::Bone;
        if (r <= 7) {
            if (hp > 1) return Dig::HurtFall;
            continue;
        }
        if (money > 0) return Dig::MoneyFall;
    }
}

int DrawTreasure() {
    return kRewardTreasures[CRandom::Rand() & 3u];
}

int MoneyFallLoss(int money) {
    return money / 2;
}

int HurtFallLoss(unsigned lv, int hp) {
    const long long twice = 2LL * lv;
    // Level 5 with 8 hit points loses min(10, 7) = 7. With hp 0 the inner result is -1, and the
    // outer max turns it into no loss.
    return static_cast<int>(std::max(0LL, std::min(twice, static_cast<long long>(hp) - 1)));
}

void StepSpray(Spray& spray) {
    using namespace StrayDogRulesLocal;
    for (SprayLine& s : spray) {
        if (s.active == 0) {
            if (CRandom::Rand() % kStartChance != 0) continue;
            s.active = 1;
            s.nearDepth = kStartNear;
            // The far depth starts at 401-2400, always below the near depth of 2500.
            s.farDepth = static_cast<std::int16_t>(kStartFar - int(CRandom::Rand() % std::uint32_t(kFarSpread)));
            s.floor = static_cast<std::int16_t>(int(CRandom::Rand() % std::uint32_t(kFloorSpread)) + kFloorLeast);
            s.angle = static_cast<std::int32_t>(CRandom::Rand() % std::uint32_t(kAngleSpread)) + kAngleLeast;
            // Each colour has its own statement so that the draws happen in a fixed order.
            const std::int32_t c1 = static_cast<std::int32_t>(CRandom::Rand() % std::uint32_t(kColour1Spread)) + kColour1Least;
            const std::int32_t c2 = static_cast<std::int32_t>(CRandom::Rand() % std::uint32_t(kColour2Spread)) + kColour2Least;
            s.c1 = c1;
            s.c2 = c2;
            PlaceLine(s);
            // A new line is shown at its starting depths for this frame and first moves on the
            // next call.
            continue;
        }
        // The near depth stops exactly on the floor, so a line is placed there once and is freed
        // on the following call.
        if (s.floor >= s.nearDepth) {
            s.active = 0;
            continue;
        }
        // 2500 becomes 2000, then 1600. The far end may go one below the floor, so the streak
        // keeps some depth even at its last position.
        s.nearDepth = static_cast<std::int16_t>(std::max(s.nearDepth * 4 / 5, int(s.floor)));
        s.farDepth = static_cast<std::int16_t>(std::max(s.farDepth * 4 / 5, s.floor - 1));
        PlaceLine(s);
    }
}

} // namespace Event::StrayDogRules

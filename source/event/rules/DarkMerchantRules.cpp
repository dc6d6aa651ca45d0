#include "event/rules/DarkMerchantRules.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"

#include <algorithm>

namespace Event::DarkMerchantRules {

namespace DarkMerchantRulesLocal {

constexpr float kCentreY = 0.41944444f;
constexpr float kBottomY = 0.7f;

// Which triangle corner is which: the outer points in fan order; slot 1 of each triangle is the
// centre.
constexpr int kOuter = 8;

// The triangles on the left side (their centre copies go left) and on the right side.
constexpr std::array<int, 4> kLeftTriangles{0, 1, 2, 7};
constexpr std::array<int, 4> kRightTriangles{3, 4, 5, 6};

} // namespace DarkMerchantRulesLocal

int ContractDays(bool landing, int week, int devilDays) {
    if (landing) return kLandingDays;
    if (devilDays > 0 && devilDays < week) return devilDays;
    return week;
}

void SellSoul(int player) {
    GameWork::PlayerParam& self = GameWork::GetPlayerParam(player);
    const int partner = self.union_p;
    if (partner < 0 || partner >= GameWork::GetPlayerCount()) return;
    GameWork::PlayerParam& other = GameWork::GetPlayerParam(partner);
    other.union_d = 0;
    self.union_d = 0;
    other.union_p = -1;
    self.union_p = -1;
    const unsigned pool = self.union_t;
    if (pool >= 2) return;
    unsigned int(&shared)[100] = GameWork::World().unionTreasures[pool];
    for (std::size_t i = 0; i < self.trs.size(); ++i) {
        const unsigned e = shared[i] & kCountMask;
        if (e == 0) continue;
        const unsigned own = self.trs[i];
        self.trs[i] = (own & kMark) | std::min<unsigned>(e + (own & kCountMask), kTreasureCap);
    }
    std::fill(std::begin(shared), std::end(shared), 0u);
}

Fan MakeFan(float w, float h) {
    namespace L = DarkMerchantRulesLocal;
    const std::array<std::array<float, 2>, L::kOuter> outer{{{0, h / 6},
                                                              {0, L::kCentreY * h},
                                                              {0, L::kBottomY * h},
                                                              {w / 2, L::kBottomY * h},
                                                              {w, L::kBottomY * h},
                                                              {w, L::kCentreY * h},
                                                              {w, h / 6},
                                                              {w / 2, h / 6}}};
    const std::array<float, 2> centre{w / 2, L::kCentreY * h};
    auto point = [w, h](const std::array<float, 2>& p) { return FanPoint{p[0], p[1], p[0] / w, p[1] / h}; };
    Fan fan{};
    for (int k = 0; k < kFanTriangles; ++k) {
        fan[std::size_t(3 * k)] = point(outer[std::size_t(k)]);
        fan[std::size_t(3 * k + 1)] = point(centre);
        fan[std::size_t(3 * k + 2)] = point(outer[std::size_t((k + 1) % L::kOuter)]);
    }
    return fan;
}

void TearSides(Fan& fan, float d) {
    namespace L = DarkMerchantRulesLocal;
    for (int k : L::kLeftTriangles)
        fan[std::size_t(3 * k + 1)].x -= d;
    for (int k : L::kRightTriangles)
        fan[std::size_t(3 * k + 1)].x += d;
    // The edges' middle points: (0, centre) ends triangle 0 and starts triangle 1, (W, centre)
    // ends triangle 4 and starts triangle 5.
    fan[2].x -= d;
    fan[3].x -= d;
    fan[14].x += d;
    fan[15].x += d;
}

void TearMiddles(Fan& fan, float d) {
    // (W/2, 0.7·H) ends triangle 2 and starts triangle 3; (W/2, H/6) ends triangle 6 and starts 7.
    fan[8].x -= d;
    fan[9].x += d;
    fan[21].x -= d;
    fan[20].x += d;
}

} // namespace Event::DarkMerchantRules

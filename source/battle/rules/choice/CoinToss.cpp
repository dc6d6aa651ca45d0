/*
 * Keeps the toss's single coin record and converts coin positions from the holder's space to the
 * scene. The holder's transform is a cached matrix: after its rotation or position changes,
 * UpdateCoinPair must run before CoinWorldPosition gives matching results. Once DetachCoins has
 * run, positions are already in the scene and the matrix no longer matters to them.
 */
#include "battle/rules/choice/CoinToss.h"

#include <cmath>

namespace Battle {

namespace CoinTossLocal {

CoinToss s_coins;

using Matrix = std::array<float, 16>;

Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a[std::size_t(i * 4 + k)] * b[std::size_t(k * 4 + j)];
            r[std::size_t(i * 4 + j)] = sum;
        }
    return r;
}

Matrix Rotation(int axis, float degrees) {
    const float r = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    Matrix m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The two axes other than the rotation axis, in cyclic order: axis 1 gives 2 and 0, which
    // keeps the turning sense alike for all three.
    const int a = (axis + 1) % 3, b = (axis + 2) % 3;
    m[std::size_t(a * 4 + a)] = c;
    m[std::size_t(a * 4 + b)] = -s;
    m[std::size_t(b * 4 + a)] = s;
    m[std::size_t(b * 4 + b)] = c;
    return m;
}

} // namespace CoinTossLocal

CoinToss& Coins() { return CoinTossLocal::s_coins; }

// Assigns over the same object, so references from Coins() stay valid while the record's shared
// pointers are released.
void ResetCoins() { CoinTossLocal::s_coins = CoinToss{}; }

void UpdateCoinPair() {
    CoinToss& t = CoinTossLocal::s_coins;
    // Column vectors: z after y after x.
    CoinTossLocal::Matrix m = CoinTossLocal::Multiply(CoinTossLocal::Rotation(2, t.holderRotation[2]),
                        CoinTossLocal::Multiply(CoinTossLocal::Rotation(1, t.holderRotation[1]), CoinTossLocal::Rotation(0, t.holderRotation[0])));
    // The translation goes into the last column, elements 3, 7 and 11.
    for (int i = 0; i < 3; ++i)
        m[std::size_t(i * 4 + 3)] = t.holderPosition[std::size_t(i)];
    t.holderTransform = m;
}

std::array<float, 3> CoinWorldPosition(int coin) {
    // Only the lowest bit of the index counts, which keeps it within the two coins.
    const CoinToss::Coin& c = CoinTossLocal::s_coins.coins[std::size_t(coin & 1)];
    if (CoinTossLocal::s_coins.detached) return c.position;
    const CoinTossLocal::Matrix& m = CoinTossLocal::s_coins.holderTransform;
    std::array<float, 3> out{};
    for (int i = 0; i < 3; ++i)
        out[std::size_t(i)] = m[std::size_t(i * 4)] * c.position[0] + m[std::size_t(i * 4 + 1)] * c.position[1] +
                              m[std::size_t(i * 4 + 2)] * c.position[2] + m[std::size_t(i * 4 + 3)];
    return out;
}

void DetachCoins() {
    // A second call must not touch positions that are already in the scene.
    if (CoinTossLocal::s_coins.detached) return;
    // Both places are computed before the flag is set, because CoinWorldPosition skips the
    // holder's transform once it is.
    const std::array<float, 3> first = CoinWorldPosition(0), second = CoinWorldPosition(1);
    CoinTossLocal::s_coins.coins[0].position = first;
    CoinTossLocal::s_coins.coins[1].position = second;
    CoinTossLocal::s_coins.detached = true;
}

bool CoinFacesVisible() { return CoinTossLocal::s_coins.coins[0].faceScale > 0.0f && CoinTossLocal::s_coins.coins[1].faceScale > 0.0f; }

} // namespace Battle

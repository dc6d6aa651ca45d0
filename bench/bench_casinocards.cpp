// One pass of the card casino's cards without the device: eight cards that move and turn, each
// advanced by the card step, ordered for drawing by depth and turned into their screen corners.
// The figure is the arithmetic the casino's end-of-pass hook and its card objects do per pass.
#include "event/casino/CasinoRules.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

using namespace Event::CasinoRules;

void BM_CasinoCardPass(benchmark::State& state) {
    std::array<Event::CardInfo, kCardSlots> cards{};
    std::array<bool, kCardSlots> objects{};
    objects.fill(true);
    const auto deal = [&cards] {
        for (int i = 0; i < kCardSlots; ++i) {
            Event::CardInfo& card = cards[std::size_t(i)];
            card.value = std::int16_t(14 + i % 7);
            setCard(card);
            card.angleY = 2048;
            card.targetAngleY = 0;
            card.moveFrames = 30;
            card.moveCount = 0;
            card.startX = 640.0f;
            card.startY = -120.0f;
            card.targetX = float(186 * (i % 4) + 352);
            card.targetY = float(171 * (i / 4) + 228);
            card.depth = float(1000 + i % 3);
        }
    };
    deal();
    int passes = 0;
    for (auto _ : state) {
        if (++passes % 32 == 0) deal();
        for (Event::CardInfo& card : cards)
            StepCard(card);
        const std::vector<int> order = RegistrationOrder(cards, objects, true);
        for (int slot : order) {
            const Event::CardInfo& card = cards[std::size_t(slot)];
            benchmark::DoNotOptimize(CardQuad(144.0f, 168.0f, card.angleX, card.angleY, card.angleZ,
                                              card.backShown != 0, card.x, card.y));
        }
    }
}
BENCHMARK(BM_CasinoCardPass);

} // namespace

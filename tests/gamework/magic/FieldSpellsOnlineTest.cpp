// Field spells online: a person's Mix-up and Purse Cutter, and the Status Storm link that the status
// check at the start of a turn casts, each played on player 0's machine and as the other machine
// plays it, end with the same game state and generator on both. The other machine's play runs
// with another C rand() seed: the decoration's draws change nothing that both machines share.
#include "gamework/magic/FieldMagicOnline.h"

#include "game/menu/MenuSteps.h"
#include "game/menu/MenuWords.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace FieldSpellsOnlineTestLocal {

using namespace FieldMagicOnlineSupport;
using FieldItemSupport::kDecide;

constexpr int kPurseCutter = 32;
constexpr int kMixUp = 33;

// Players 0-2 with money, items and field magic of their own, so that a swap or a theft shows.
void FillPockets() {
    for (int i = 0; i < 3; ++i) {
        GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
        p.p.money = 1000 * (i + 1) + 7 * i;
        p.item = {};
        p.n_item = 0;
        for (unsigned k = 0; k < unsigned(2 + i); ++k)
            p.item[k] = 1 + k + 3 * unsigned(i);
        p.n_item = unsigned(2 + i);
        if (i == 0) continue; // the caster holds the spell alone
        p.magic = {};
        p.magic[0] = unsigned(7 + i);
        p.n_magic = 1;
    }
}

// What the goods spells change: money, items and field magic of players 0-2.
std::vector<long long> Goods() {
    std::vector<long long> goods;
    for (int i = 0; i < 3; ++i) {
        const GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
        goods.push_back(p.p.money);
        goods.insert(goods.end(), p.item.begin(), p.item.end());
        goods.insert(goods.end(), p.magic.begin(), p.magic.end());
    }
    return goods;
}

// The decision messages (keys, text ends, stops) among the batches.
std::size_t Decisions(const std::vector<Batch>& batches) {
    std::size_t n = 0;
    for (const Batch& b : batches)
        n += b.tag != Tag::TagPad && b.tag != Tag::TagValue;
    return n;
}

class FieldSpellsOnline : public FieldMagicOnline {
protected:
    std::vector<long long> before;
    std::vector<long long> after;

    // The cast over filled pockets; before and after hold the goods around it. The C library's
    // generator is seeded differently on the two machines.
    Play CastOnGoods(bool decidingHere, const std::vector<Batch>& send, int magic, std::deque<std::uint32_t> listKeys) {
        std::srand(decidingHere ? 1u : 977u);
        Play play = Cast(decidingHere, send, magic, std::move(listKeys), [this] {
            FillPockets();
            before = Goods();
        });
        after = Goods();
        return play;
    }
};

// Mix-up lists every fighter and asks first; its shuffle message is the last thing the cast
// shows, so its decision stop leaves this machine in the cast's last frame.
TEST_F(FieldSpellsOnline, APersonsMixUpEndsAlikeOnBothMachines) {
    const Play here = CastOnGoods(true, {}, kMixUp, {});
    EXPECT_EQ(here.result, 1) << "cast";
    EXPECT_EQ(here.row, 0) << "the person said yes";
    const std::vector<long long> shuffled = after;

    const Play there = CastOnGoods(false, here.batches, kMixUp, {});
    EXPECT_TRUE(Presses(there.batches).empty()) << "the other machine sends no pad";
    EXPECT_EQ(Decisions(there.batches), 0u) << "nor decides a window of player 0";
    ExpectSamePlay(there, here);
    EXPECT_EQ(after, shuffled);
}

TEST_F(FieldSpellsOnline, APersonsPurseCutterTakesTheSameGoodsOnBothMachines) {
    const Play here = CastOnGoods(true, {}, kPurseCutter, {kDecide});
    EXPECT_EQ(here.result, 1) << "cast";
    EXPECT_NE(after, before) << "something was taken";
    const std::vector<long long> cut = after;

    const Play there = CastOnGoods(false, here.batches, kPurseCutter, {});
    EXPECT_EQ(Decisions(there.batches), 0u) << "the other machine decides no window of player 0";
    ExpectSamePlay(there, here);
    EXPECT_EQ(after, cut);
}

// Status Storm's chain bit of Fear (the link after Fear).
constexpr unsigned kStormFear = GameWork::PlayerParam::FLG_STORM_FEAR;
constexpr int kFear = 2;

// Player 0's Fear runs out at the start of its turn while the storm's Fear bit is set: the
// status check says so (a message of player 0's) and casts the next link, (-1, 0, 1), through the
// link's maker, on both machines.
TEST_F(FieldSpellsOnline, AStatusStormLinkAtTheTurnCheckEndsAlikeOnBothMachines) {
    std::vector<std::string> links;
    decltype(GameWork::MagicSteps::uramigorosi)::Scope watch{
        GameWork::MagicSteps::uramigorosi,
        [&links, real = GameWork::MagicSteps::uramigorosi.Get()](int user, int target, int link) {
            links.push_back(std::to_string(user) + " " + std::to_string(target) + " " + std::to_string(link));
            return real(user, target, link);
        }};
    const auto check = [this](bool decidingHere, const std::vector<Batch>& send) {
        std::srand(decidingHere ? 1u : 977u);
        Game::PlayerStatusResult = -2;
        return PlayOnline(
            decidingHere, send,
            [] {
                GameWork::PlayerParam& p = GameWork::GetPlayerParam(0);
                return Game::MenuSteps::playerCheckStatus(&p.p, &p);
            },
            {},
            [] {
                GameWork::PlayerParam& p = GameWork::GetPlayerParam(0);
                p.p.status[kFear] = 1;
                p.flg |= kStormFear;
            });
    };

    const Play here = check(true, {});
    EXPECT_EQ(Game::PlayerStatusResult, 0) << "the player acts";
    EXPECT_EQ(links, (std::vector<std::string>{"-1 0 1"}));
    EXPECT_GE(Decisions(here.batches), 3u) << "the courage message's key, text end and stop at least";
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.status[kFear], 0);

    links.clear();
    const Play there = check(false, here.batches);
    EXPECT_EQ(Game::PlayerStatusResult, 0);
    EXPECT_EQ(links, (std::vector<std::string>{"-1 0 1"}));
    EXPECT_EQ(Decisions(there.batches), 0u);
    ExpectSamePlay(there, here);
}

} // namespace FieldSpellsOnlineTestLocal

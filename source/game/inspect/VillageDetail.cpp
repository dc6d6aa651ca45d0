/*
 * Draws one village's window from its world record. The language gives the window's place and
 * width, VillageMarkColumn the column of the marks, and the caller the ids of the words. The
 * window is made first, because the texts and marks go into its slot; revenue, name, size and
 * owner then follow in that order. The owner number decides which record the last rows are read
 * from.
 */
#include "game/inspect/VillageDetail.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/inspect/InspectWindows.h"
#include "game/rules/Fighters.h"
#include "game/rules/VillageTexts.h"
#include "game/script/GameBehaviour.h"

#include <algorithm>

namespace Game {

namespace VillageDetailLocal {

using QXFramework::String_Arg;

constexpr int kTreasureMark = 63;
constexpr int kVillageMonsterMark = 47;
constexpr int kFinalBossMark = 48;
constexpr int kNobody = 4, kVillageMonster = 5, kFinalBoss = 6;
constexpr int kFinalBossRecord = 54;

// By language; the English window is wide enough for its name column (column 20).
struct Layout {
    int x, width;
};
// One entry for each value InspectLanguage can give, 0 to 4. Each pair centres the window on x =
// 640: 376 + 528 / 2 and 280 + 720 / 2 both give 640, so a new width needs a new x.
constexpr std::array<Layout, 5> kLayouts{{{376, 528}, {280, 720}, {256, 768}, {352, 576}, {352, 576}}};

} // namespace VillageDetailLocal

int VillageMarkColumn() {
    return InspectLanguage() == 1 ? 5 : 9;
}

void WriteVillageDetail(GameBehaviour& game, int village, const VillageDetailTexts& texts) {
    using namespace VillageDetailLocal;
    // A village out of range returns before the window is made, so slot 7 keeps what it showed.
    if (village < 0 || village >= GameWork::WorldRecord::kVillageCount) return;
    const GameWork::VILLAGE& v = GameWork::World().villages[village];
    const Layout layout = kLayouts[std::size_t(InspectLanguage())];
    const int slot = kVillageDetailSlot;
    const int markX = VillageMarkColumn() * 24;
    game.WindowCreate(slot, layout.x, 144, unsigned(layout.width), 432, 0);
    if (v.trs != -1) game.WindowAddMark(slot, markX, 0, kTreasureMark, nullptr);
    game.WindowTextOutTimed(slot, GetText(texts.revenue),
                            {String_Arg::FromNumber(v.income), String_Arg::FromNumber(v.total)}, 0);
    game.WindowAddStringId(slot, texts.name, {String_Arg(VillageNameText(village), {})}, {0, 0}, {0, 0});
    game.WindowAddStringId(slot, texts.size, {String_Arg(VillageSizeText(v.lv), {})}, {0, 0}, {0, 0});
    const int owner = int(v.owner);
    if (owner == kNobody) {
        game.WindowTextOutTimedId(slot, texts.nobody, {}, 0);
    } else if (owner >= 0 && owner < std::min(GameWork::GetPlayerCount(), kPlayerSlots)) {
        const GameWork::PlayerParam& pp = GameWork::GetPlayerParam(owner);
        game.WindowAddStringId(slot, texts.owner, {String_Arg(pp.p.name)}, {0, 0}, {0, 0});
        game.WindowAddMark(slot, markX, 48, GameWork::PlayerParam::GetIconNo(pp), &pp.p);
        game.WindowTextOutTimed(slot, GetText(texts.nextLevel), {String_Arg::FromNumber(v.next)}, 0);
    } else if (owner == kVillageMonster || owner == kFinalBoss) {
        // A village's monster has the village's own index, so village 12 reads enemies[12]; the
        // final boss has one record for whatever village he holds.
        const int record = owner == kVillageMonster ? village : kFinalBossRecord;
        game.WindowAddStringId(slot, texts.owner,
                               {String_Arg(GameWork::World().enemies[record].m_param.p.name)}, {0, 0},
                               {0, 0});
        game.WindowAddMark(slot, markX, 48, owner == kVillageMonster ? kVillageMonsterMark : kFinalBossMark,
                           nullptr);
    }
}

} // namespace Game

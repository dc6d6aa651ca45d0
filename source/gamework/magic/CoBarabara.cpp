/*
 * Takes a shuffle spell from player to player and leaves behind the list of those it reached.
 * operator() is a state machine: kNext picks the entry at m_position, the states after it run the
 * mirror, the roll and the flight of icons, and each way out of a visit raises m_position and
 * returns to kNext until the list is used up. The results are left in shared state: struck entries
 * in Game::TargetList and the drawn mode in Magic::shuffleMode. Magic::icons and fxMode carry the
 * flying icons, which Fly moves by one step per call.
 */
#include "gamework/magic/CoBarabara.h"

#include "foundation/records/PlayerParam.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/map/BoardMap.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/FieldFormulas.h"
#include "game/rules/SquareChecks.h"
#include "gamework/magic/CoGoToSquare.h"
#include "gamework/magic/Magic.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsSpellRules.h"
#include "graphics/board/FieldMap.h"
#include "random/CRandom.h"

#include <algorithm>

namespace GameWork {

namespace CoBarabaraLocal {

constexpr int kFieldMagic = 256;
constexpr int kSoulSprite = 350;
constexpr int kStandPose = 2;
constexpr int kStruckPose = 20;
constexpr int kIconMode = 8;
constexpr int kIconTop = -130;

void NoClouds(Game::GameBehaviour& game) {
    if (QX2D::FieldMap* map = Game::LoadedFieldMap(game.GetMain())) map->DisableCloud();
}

} // namespace CoBarabaraLocal

CoBarabara::CoBarabara(int caster, int magic) : CoDamageSpell(caster, magic) {}

bool CoBarabara::SoulShuffle() const {
    return m_magic == GoodsSpellRules::kSoulShuffle;
}

// The entry is overwritten instead of removed, so count and the positions of later entries stay
// valid, and kNext passes over negative entries. It works on m_position, so it must run before
// that is raised.
void CoBarabara::StrikeOut() {
    Game::TargetList.fighters[std::size_t(m_position)] = -1;
}

// An icon slot is free when its y is 0. A launched icon starts at -8 and its y falls with each
// step, so it cannot look free while it is in the air.
bool CoBarabara::Fly(Game::GameBehaviour& game) {
    Magic& m = Effects();
    bool anyFlying = false;
    for (const auto& icon : m.icons)
        anyFlying = anyFlying || icon[Magic::kIconY] != 0;
    // Both conditions are needed: the last symbol leaves m_symbols at launch, while its icon still
    // has to fly out.
    if (m_symbols.empty() && !anyFlying) return false;
    if (SoulShuffle())
        if (const QXFramework::Main* main = game.GetMain())
            Game::PlayerObject(game, m_target, kFacings[std::size_t((main->GetPassCount() >> 2) & 3u)],
                               CoBarabaraLocal::kStandPose);
    const std::uint32_t r = CRandom::Rand() % 8u;
    // At most one symbol leaves per call, taken from the back of the list. When all slots are in
    // use the symbol stays in the list and waits for a later draw.
    if (r == 0 && !m_symbols.empty())
        for (std::size_t k = 0; k < m.icons.size(); ++k) {
            auto& icon = m.icons[k];
            if (icon[Magic::kIconY] != 0) continue;
            icon.fill(0);
            icon[Magic::kIconMark] = m_symbols.back();
            m_symbols.pop_back();
            icon[Magic::kIconX] = 0;
            icon[Magic::kIconY] = -8;
            QXFramework::PlaySE(12);
            // The sideways step is -6 to 5 and the climb 2 to 5. The climb must not be 0, or the
            // icon would hang in its slot and the flight would not end.
            m_dx[k] = int(CRandom::Rand() % 12u) - 6;
            m_dy[k] = int(CRandom::Rand() % 4u) + 2;
            break;
        }
    for (std::size_t k = 0; k < m.icons.size(); ++k) {
        auto& icon = m.icons[k];
        // Clearing the slot sets y to 0, which also makes the move below skip it. With a climb of
        // 5, an icon goes from -8 to -133 in 25 moves and is cleared by the next call.
        if (icon[Magic::kIconY] < CoBarabaraLocal::kIconTop) icon.fill(0);
        if (icon[Magic::kIconY] != 0) {
            icon[Magic::kIconX] += m_dx[k];
            icon[Magic::kIconY] -= m_dy[k];
        }
    }
    return true;
}

bool CoBarabara::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoBarabaraLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    Magic& m = Effects();
    for (;;) {
        switch (m_resume) {
        case kBegin: {
            m.InstallDrawHooks(*game);
            // The mode is drawn once, before the first visit, so all players in the list are
            // treated by the same one.
            m_mode = GoodsSpellRules::DrawShuffleMode(m_magic);
            for (auto& icon : m.icons)
                icon.fill(0);
            Game::TargetRecord& list = Game::TargetList;
            // The count is brought into the range of the array before it is used as an index. The
            // caster is then appended if a slot is left; a full list stays as it is.
            list.count = std::max(0, std::min(list.count, int(list.fighters.size())));
            if (list.count < int(list.fighters.size())) list.fighters[std::size_t(list.count++)] = m_caster;
            m_position = 0;
            m_resume = kNext;
            if (Game::PlayerObject(*game, m_caster, kSpellPose, 1)) return true;
            continue;
        }
        case kNext:
            if (m_position >= Game::TargetList.count) {
                m_resume = kEnd;
                continue;
            }
            m_target = Game::TargetList.fighters[std::size_t(m_position)];
            if (m_target < 0) {
                ++m_position;
                continue;
            }
            m_resume = kThere;
            // The move to the target's square runs as its own coroutine; this one gives up control
            // with kThere already stored as the place to go on.
            game->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoGoToSquare>(m_target, true));
            return true;
        case kThere:
            NoClouds(*game);
            Game::SuccessChance = Game::CalcSuccessChance(m_caster, m_target, m_magic);
            if (m_target != m_caster) {
                Goods::GetInstance().AddGrudge(kFieldMagic, m_magic, m_caster, m_target);
                m_resume = kMirrored;
                m.MagicMirror(m_caster, m_target, 1, self);
                return true;
            }
            // No mirror runs for the caster, so the result left by the previous target's mirror is
            // cleared here.
            m.reflected = 0;
            m_resume = kMirrored;
            continue;
        case kMirrored:
            // A reflected spell ends the visit before the field is darkened or the effect set is
            // loaded, so there is nothing to undo and the next entry can start at once.
            if (m_target != m_caster && m.reflected != 0) {
                StrikeOut();
                ++m_position;
                m_resume = kNext;
                continue;
            }
            Game::PlayerObject(*game, m_target, kNormalPose, kStandPose);
            LoadSet("Read F_EF_09", {"EFFECT09_00.spranm", "EFFECT09_01.spranm"});
            m_resume = kDarkened;
            if (Darken(*game)) return true;
            continue;
        case kDarkened:
            AfterDarken(*game);
            m_resume = kLoaded;
            continue;
        case kLoaded:
            if (SetLoading(*game)) return true;
            // The caster's own roll is raised to 100, replacing the chance worked out in kThere.
            // It has to be set before CheckProbality is started.
            if (m_target == m_caster) Game::SuccessChance = 100;
            m_resume = kProbed;
            m.CheckProbality(m_caster, m_target, self);
            return true;
        case kProbed:
            // A miss comes after the darkening and the loading, so unlike a reflection it has to
            // drop the set and brighten the field before moving on.
            if (m.failed != 0) {
                StrikeOut();
                Drop(*game);
                m_resume = kMissedBrightened;
                if (game->FieldBrighten(3)) return true;
                continue;
            }
            m_resume = kStruck;
            if (m_target != m_caster && m_mode != GoodsSpellRules::kShuffleAll &&
                Game::PlayerObject(*game, m_target, kStruckPose, 7))
                return true;
            continue;
        case kStruck:
            // The symbols are collected afresh for each player reached. With none to show, the
            // first call of Fly returns false and the flight ends at once.
            m_symbols = GoodsSpellRules::ShuffleSymbols(m_target, m_mode);
            m.fxMode = kIconMode;
            m_resume = kFlight;
            // Soul Shuffle plays an opening animation first and goes through kSoulOpened; Mix-up
            // goes straight to kFlight.
            if (SoulShuffle()) {
                Put(*game, kSoulSprite, S + 1, 3, 0, 0, 5376);
                m_resume = kSoulOpened;
                if (game->AnimeWait(kSoulSprite, false)) return true;
            }
            continue;
        case kMissedBrightened:
            ++m_position;
            m_resume = kNext;
            continue;
        case kSoulOpened:
            Put(*game, kSoulSprite, S + 1, 2, 0, 0, 4368);
            m_resume = kFlight;
            continue;
        case kFlight:
            if (Fly(*game)) return true;
            // The icon mode is switched off as soon as the flight ends, before the closing
            // animation and the next visit.
            m.fxMode = 0;
            Game::PlayerObject(*game, m_target, kNormalPose, kStandPose);
            m_resume = kSoulClosed;
            if (SoulShuffle()) {
                Put(*game, kSoulSprite, S + 1, 4, 0, 0, 4352);
                if (game->AnimeWait(kSoulSprite, false)) return true;
            }
            continue;
        case kSoulClosed:
            Drop(*game);
            m_resume = kBrightened;
            if (game->FieldBrighten(3)) return true;
            continue;
        case kBrightened:
            ++m_position;
            m_resume = kNext;
            continue;
        case kEnd:
            Game::PlayerObject(*game, m_caster, kNormalPose, 0);
            // The mode is handed over at the very end, when the list holds its final set of struck
            // entries.
            m.shuffleMode = m_mode;
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork

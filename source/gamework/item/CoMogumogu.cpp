/*
 * Runs a creature's visit to the current player's piece as a coroutine and empties one pocket
 * slot. After the walk out the pocket decides the branch: with something edible the creature
 * bites, walks back and one drawn item or magic goes; with nothing edible it is squashed away and
 * a Hungry Homer slot is cleared instead. Both branches meet in kVanished. The pictures depend on
 * m_set, while the steps and the pocket change run without it. m_frames and m_steps count the
 * waits and are set before each use.
 */
#include "gamework/item/CoMogumogu.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/script/GameBehaviour.h"
#include "gamework/item/Item.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "random/CRandom.h"

#include <algorithm>

namespace GameWork {

namespace CoMogumoguLocal {

constexpr const char* kEffectFile = "EFFECT43_00.spranm";
constexpr TextID kAteLine = 2477;
constexpr TextID kWentAwayLine = 2478;
// The creature walks 32 units out beside the piece and back, growing to full size on the way out.
constexpr int kWalk = 32;
// Each step takes 1/16 off the width and adds 1/16 to the height, so 16 steps turn a full size of
// 1.0 by 1.0 into 0 by 2.0.
constexpr int kSquashSteps = 16;
constexpr int kPauseFrames = 30;
constexpr int kGoAwayFrames = 80;
constexpr std::uint32_t kLooping = 274;
constexpr std::uint32_t kEating = 1280;
constexpr std::uint32_t kVanishing = 258;
constexpr int kEatingPose = 20;
constexpr int kPiecePriority = 1;

// Null when the sprite was not made or is of another type, so callers test it. The pointer is only
// borrowed and is fetched anew in each step.
QXFramework::S2DObject* Creature(QXFramework::Behaviour& self) {
    return dynamic_cast<QXFramework::S2DObject*>(self.GetObject(CoMogumogu::kSprite).get());
}

} // namespace CoMogumoguLocal

// The owner is held weakly and may be gone first; then there is no list left to erase from. After
// kVanished the second erase does nothing.
CoMogumogu::~CoMogumogu() {
    // The set goes whichever way the sequence ends.
    if (const auto owner = m_owner.lock()) EraseSet(*owner);
}

// m_load is null until kBegin has run, as when the object is destroyed without being started.
void CoMogumogu::EraseSet(QXFramework::Behaviour& self) {
    if (m_load) m_load->EraseSets(self);
}

// Counts the held slots, Homers left out: 3 items of which 1 is a Homer, and 2 magic, give 3 - 1 +
// 2 = 4. The counts are capped at the list sizes so that no slot past the end is read.
int CoMogumogu::EdibleCount(const PlayerParam& player) {
    const std::size_t items = std::min<std::size_t>(player.n_item, player.item.size());
    const auto homers =
        std::count(player.item.begin(), player.item.begin() + std::ptrdiff_t(items), unsigned(kHungryHomer));
    return int(items) - int(homers) + int(std::min<std::size_t>(player.n_magic, player.magic.size()));
}

// Returns whether the food is magic, and its slot. The first draw picks the kind by its parity, so
// one magic beside nine items is taken about half the time. It needs EdibleCount above 0:
// otherwise neither branch could return and the loop would not end.
std::pair<bool, int> CoMogumogu::ChooseFood(const PlayerParam& player) {
    const unsigned items = std::min<unsigned>(player.n_item, unsigned(player.item.size()));
    const unsigned magic = std::min<unsigned>(player.n_magic, unsigned(player.magic.size()));
    // EdibleCount exceeds the magic count only when an item other than a Homer is held. With 2
    // Homers and 1 magic it is 1, which is not above 1, so items are ruled out.
    const bool edibleItem = int(items) > 0 && EdibleCount(player) > int(magic);
    for (;;) {
        if (CRandom::Rand() % 2 != 0) {
            // An odd draw without magic is dropped and the kind is drawn again. The number of
            // draws thus varies, with two as the least.
            if (magic > 0) return {true, int(CRandom::Rand() % magic)};
            continue;
        }
        // Item slots are drawn again while they hold a Homer, so only while another item is held.
        if (!edibleItem) continue;
        for (;;) {
            // Drawing again, rather than stepping to the next slot, keeps the chances equal among
            // the other items.
            const unsigned slot = CRandom::Rand() % items;
            if (player.item[slot] != unsigned(kHungryHomer)) return {false, int(slot)};
        }
    }
}

// Swaps the creature for another sequence of the set under the same id, keeping its place and
// size. Null when there is no creature or no set, which tells the caller that there is no
// animation to wait for.
std::shared_ptr<QXFramework::S2DObject> CoMogumogu::Replace(QXFramework::Behaviour& self, int sequence,
                                                            std::uint32_t attributes) {
    const QXFramework::S2DObject* old = CoMogumoguLocal::Creature(self);
    if (!old || m_set < 0) return nullptr;
    // Read before the new sprite takes over the id, since the old one may not outlive that.
    const int x = old->GetX(), y = old->GetY();
    const float sx = old->GetScaleX(), sy = old->GetScaleY();
    auto fresh = self.CreateSpriteObject(kSprite, m_set, sequence, attributes);
    if (fresh) {
        fresh->SetPosition(x, y);
        fresh->SetScale(sx, sy);
    }
    return fresh;
}

bool CoMogumogu::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    // Read anew on each call, so the current player must not change while the scene runs, or later
    // steps would work on another pocket.
    m_player = World().currentPlayer;
    // Ends the scene before GetPlayerParam is asked for a player out of range.
    if (!game || m_player < 0 || m_player > 3 || m_player >= GetPlayerCount()) {
        m_resume = kFinished;
        return false;
    }
    PlayerParam& pp = GetPlayerParam(m_player);
    for (;;) {
        switch (m_resume) {
        case kBegin:
            // Kept from the first step on, so that the destructor can reach the sprite-set list
            // even when the scene is cut short.
            m_owner = self;
            if (QXFramework::Main* main = game->GetMain())
                if (const auto piece = main->GetObject(m_player))
                    main->SetObjectPriority(piece, CoMogumoguLocal::kPiecePriority);
            m_load = CoLoadEffectSets::Create("Read F_EF_43", {CoMogumoguLocal::kEffectFile}, false);
            m_resume = kLoading;
            // m_resume is moved on before the call, here and in later steps, so a wait and an
            // immediate return both go on at the right place.
            if (game->StartCo(m_load)) return true;
            continue;
        case kLoading:
            // A file that could not be read shows no creature; the pocket still changes.
            m_set = m_load->Missing().empty() ? m_load->First() : -1;
            QXFramework::PlaySE(12);
            if (m_set >= 0) {
                Item::PutSprite(kSprite, m_set, 0, 0, -8, int(CoMogumoguLocal::kLooping), self);
                // Starts at nothing; the 32 steps of 1/32 in kAppear bring it to 1.0.
                if (auto* creature = CoMogumoguLocal::Creature(*game)) creature->SetScale(0.0f, 0.0f);
            }
            m_steps = 0;
            m_resume = kAppear;
            continue;
        case kAppear:
            // The walk is timed by m_steps and not by the sprite, so it takes as long when there
            // is no creature.
            if (m_steps == CoMogumoguLocal::kWalk) {
                m_frames = CoMogumoguLocal::kPauseFrames;
                m_resume = kPause;
                continue;
            }
            if (auto* creature = CoMogumoguLocal::Creature(*game)) {
                creature->Move(1, 0);
                creature->AddScale(1.0f / CoMogumoguLocal::kWalk, 1.0f / CoMogumoguLocal::kWalk);
            }
            ++m_steps;
            return true;
        case kPause:
            if (m_frames-- > 0) return true;
            // Decided once and kept, as kAfterEffect must follow the same branch. ChooseFood
            // relies on it too, so the pocket must not lose its last edible slot in between.
            m_nothingToEat = EdibleCount(pp) == 0;
            if (m_nothingToEat) {
                Replace(*game, 2, CoMogumoguLocal::kLooping);
                m_frames = CoMogumoguLocal::kGoAwayFrames;
                m_resume = kGoAway;
                continue;
            }
            m_resume = kBite;
            if (Game::PlayerObject(*game, m_player, CoMogumoguLocal::kEatingPose, 8)) return true;
            continue;
        case kBite:
            QXFramework::PlaySE(36);
            m_resume = kEat;
            // Without a new sprite the animation wait is left out and kEat follows in the same
            // pass.
            if (Replace(*game, 1, CoMogumoguLocal::kEating) && game->AnimeWait(kSprite, false)) return true;
            continue;
        case kEat:
            QXFramework::PlaySE(37);
            m_steps = 0;
            m_resume = kLeave;
            continue;
        case kLeave:
            // Yields first and moves in the pass after, one step a frame. After 32 steps the
            // creature is back where it started, with scale 0.
            m_resume = m_steps == CoMogumoguLocal::kWalk ? kVanished : kLeaveStep;
            if (m_resume == kLeaveStep) return true;
            continue;
        case kLeaveStep:
            if (auto* creature = CoMogumoguLocal::Creature(*game)) {
                creature->Move(-1, 0);
                creature->AddScale(-1.0f / CoMogumoguLocal::kWalk, -1.0f / CoMogumoguLocal::kWalk);
            }
            ++m_steps;
            m_resume = kLeave;
            continue;
        case kGoAway:
            if (m_frames-- > 0) return true;
            QXFramework::PlaySE(37);
            m_steps = 0;
            m_resume = kSquash;
            continue;
        case kSquash:
            // The same pairing as kLeave and kLeaveStep: yield here, change the scale in the next
            // pass.
            if (m_steps < CoMogumoguLocal::kSquashSteps) {
                m_resume = kSquashStep;
                return true;
            }
            QXFramework::PlaySE(9);
            m_resume = kVanished;
            if (Replace(*game, 3, CoMogumoguLocal::kVanishing) && game->AnimeWait(kSprite, false)) return true;
            continue;
        case kSquashStep:
            if (auto* creature = CoMogumoguLocal::Creature(*game))
                creature->AddScale(-1.0f / CoMogumoguLocal::kSquashSteps, 1.0f / CoMogumoguLocal::kSquashSteps);
            ++m_steps;
            m_resume = kSquash;
            continue;
        case kVanished: {
            // Hidden before its set is erased, so the sprite is not shown without its pictures.
            if (auto creature = game->GetObject(kSprite)) creature->SetVisible(0);
            EraseSet(*game);
            m_resume = kAfterEffect;
            continue;
        }
        case kAfterEffect: {
            Goods& goods = Goods::GetInstance();
            if (m_nothingToEat) {
                // Only the first Homer found goes, even when several are held.
                const auto homer = std::find(pp.item.begin(), pp.item.end(), unsigned(kHungryHomer));
                if (homer != pp.item.end()) *homer = 0;
                goods.SortItems(m_player);
                m_resume = kGoneShown;
                if (game->MessageWait(CoMogumoguLocal::kWentAwayLine, 0)) return true;
                continue;
            }
            const auto [magic, slot] = ChooseFood(pp);
            auto& list = magic ? pp.magic : pp.item;
            // The name has to be looked up before the slot is zeroed below. A null name becomes an
            // empty text.
            const char* name =
                goods.GetGoodsName(magic ? kGoodsMagic : kGoodsItem, int(list[std::size_t(slot)]));
            m_eaten = name ? name : "";
            // The slot stays zero while the line shows; sorting waits for kEatenShown.
            list[std::size_t(slot)] = 0;
            m_resume = kEatenShown;
            // m_eaten is a member, so the text lives on after this call returns to wait.
            if (game->MessageWait(CoMogumoguLocal::kAteLine, 0, {QXFramework::String_Arg(m_eaten)})) return true;
            continue;
        }
        case kEatenShown:
            Goods::GetInstance().SortItems(m_player);
            // Both lists are sorted, since the kind that was eaten is not kept past kAfterEffect.
            Goods::GetInstance().SortMagic(m_player);
            m_resume = kGoneShown;
            continue;
        case kGoneShown:
            m_resume = kDone;
            // Both branches end here, though only the eating one changed the pose.
            if (Game::PlayerObject(*game, m_player, Game::CoPlayerObject::kOrdinaryPose, 0)) return true;
            continue;
        case kDone:
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork

/*
 * Fuses the recipes the customer can complete, one story scene each, in a single pass through the
 * recipe table. The shop's loopIndex is the place in the table, and fusionWalkedIn records that
 * the shopkeeper has already made his entrance; ShopItem resets both before starting this.
 * Treasures change only in kFuse, after the scene's last line.
 */
#include "shop/item/ShopItemCoFusion.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "shop/rules/ItemShopRules.h"

#include <climits>

namespace Shop {

namespace ShopItemCoFusionLocal {

enum Step { kRecipe, kWindowOpen, kWalkedOff, kWalkedIn, kOpening, kAnnounced, kClosing, kFuse };

constexpr int kStoryPose = 6;
constexpr int kAnnouncePose = 5;
constexpr int kAnnounceVoice = 6;

} // namespace ShopItemCoFusionLocal

bool ShopItem::CoFusion::operator()(QXFramework::Behaviour::Ptr owner) {
    using namespace ShopItemCoFusionLocal;
    ShopItem& s = m_shop;
    for (;;) {
        s.RefreshCustomer();
        switch (m_resume) {
        case kRecipe: {
            // Without a player record no recipe matches and the search runs to the end. It comes
            // before the panels are hidden, so a customer with no complete set sees no scene.
            while (std::size_t(s.loopIndex) < FusionRecipes.size() &&
                   !(s.customerPlayerParam && CanFuse(*s.customerPlayerParam, FusionRecipes[std::size_t(s.loopIndex)])))
                ++s.loopIndex;
            if (std::size_t(s.loopIndex) >= FusionRecipes.size()) {
                m_resume = kFinished;
                return false;
            }
            m_line = 0;
            // If recipes 1 and 3 can be fused, recipe 1 brings the shopkeeper in and recipe 3 goes
            // straight to its story.
            if (s.fusionWalkedIn) {
                m_resume = kOpening;
                continue;
            }
            s.ShowPanels(false, false);
            if (auto mark = s.GetObject(kNewMark)) mark->SetVisible(0);
            const std::size_t depth = s.GetCoroutines().Size();
            s.MessageWindowOpen({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX});
            m_resume = kWindowOpen;
            if (s.GetCoroutines().Size() > depth) return true;
            continue;
        }
        case kWindowOpen:
            s.ShowCoNpcMove(owner, 0, 200, 8);
            m_resume = kWalkedOff;
            return true;
        case kWalkedOff:
            ShopNpcPose = kStoryPose;
            s.SetNpcAnime(owner, 0);
            s.ShowCoNpcMove(owner, 0, 0, -8);
            m_resume = kWalkedIn;
            return true;
        case kWalkedIn:
            s.fusionWalkedIn = true;
            m_resume = kOpening;
            continue;
        case kOpening: {
            const FusionRecipe& recipe = FusionRecipes[std::size_t(s.loopIndex)];
            // A recipe fused before this one leaves the announcing pose behind, so the story pose
            // is set again at the first line.
            if (m_line == 0) {
                ShopNpcPose = kStoryPose;
                s.SetNpcAnime(owner, 0);
            }
            // The step resumes here for each line: with three lines, passes 0 to 2 show them and
            // the next pass makes the announcement.
            if (m_line < int(recipe.opening.size())) {
                s.ShowCoNpcMsg(owner, recipe.opening[std::size_t(m_line++)], 0x23, -1);
                return true;
            }
            ShopNpcPose = kAnnouncePose;
            s.SetNpcAnime(owner, 0);
            s.ShowCoNpcMsg(owner, kFusionAnnouncement, 0x23, kAnnounceVoice);
            m_line = 0;
            m_resume = kClosing;
            return true;
        }
        case kClosing: {
            const FusionRecipe& recipe = FusionRecipes[std::size_t(s.loopIndex)];
            // closingCount sets how many lines are spoken; at 0 the fusion follows at once.
            if (m_line < recipe.closingCount) {
                s.ShowCoNpcMsg(owner, recipe.closing[std::size_t(m_line++)], 0x23, -1);
                return true;
            }
            m_resume = kFuse;
            continue;
        }
        case kFuse:
            Fuse(GameWork::World().currentPlayer, FusionRecipes[std::size_t(s.loopIndex)]);
            // The search goes on behind this recipe and tests the treasures as the fusion left
            // them.
            ++s.loopIndex;
            m_resume = kRecipe;
            continue;
        default:
            return false;
        }
    }
}

} // namespace Shop

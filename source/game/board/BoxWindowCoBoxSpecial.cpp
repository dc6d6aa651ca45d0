/*
 * Opens a locked box and hands its fixed content to the current player, as a coroutine that keeps
 * its place in m_resume. The first step finds the square's entry and tests the means of opening;
 * success leads through a short pause and a message to the handover, failure goes from the locked
 * message straight to the end. Each step stores the next one before it starts a wait, because the
 * following call enters the switch there. m_box and m_player are set in the first step and used by
 * the later ones.
 */
#include "game/board/BoxWindowCoBoxSpecial.h"

#include "foundation/records/WorldRecord.h"
#include "game/board/BoxRoulette.h"
#include "game/rules/BoxRules.h"
#include "game/rules/Treasures.h"
#include "game/script/GameBehaviour.h"
#include "gamework/goods/GoodsScenes.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"

namespace Game {

namespace BoxWindowCoBoxSpecialLocal {

enum Step : int { kBegin = 0, kOpened, kWaiting, kAnnounced, kDone };

constexpr int kLupinWire = 86;
constexpr int kMagicKey = 27;
constexpr int kLupinText = 2519;
constexpr int kKeyText = 2517;
constexpr int kLockedText = 2520;
constexpr int kGotText = 2518;
constexpr int kOpenFrames = 20;

} // namespace BoxWindowCoBoxSpecialLocal

bool BoxWindow::CoBoxSpecial::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game || !fighter) {
        m_resume = kFinished;
        return false;
    }
    const std::vector<QXFramework::String_Arg> name{QXFramework::String_Arg(fighter->name)};
    for (;;) {
        switch (m_resume) {
        case BoxWindowCoBoxSpecialLocal::kBegin:
            m_player = GameWork::World().currentPlayer;
            // The square's content is looked up before anything is used.
            m_box = FindSpecialBox(fighter->map, int(fighter->cx), int(fighter->cy));
            if (!m_box) {
                // Going to kDone skips the steps that read m_box, which is null here.
                m_resume = BoxWindowCoBoxSpecialLocal::kDone;
                return game->MessageWait(BoxWindowCoBoxSpecialLocal::kLockedText, 0, name);
            }
            m_resume = BoxWindowCoBoxSpecialLocal::kOpened;
            // The treasure is tested first, so the item is not even looked for when the player has
            // both.
            if (GetTreasureCount(m_player, BoxWindowCoBoxSpecialLocal::kLupinWire) > 0) return game->MessageWait(BoxWindowCoBoxSpecialLocal::kLupinText, 0, name);
            if (GameWork::Goods::GetInstance().FindGoods(m_player, GameWork::kGoodsItem, BoxWindowCoBoxSpecialLocal::kMagicKey, 1) != 0)
                return game->MessageWait(BoxWindowCoBoxSpecialLocal::kKeyText, 0, name);
            m_resume = BoxWindowCoBoxSpecialLocal::kDone;
            return game->MessageWait(BoxWindowCoBoxSpecialLocal::kLockedText, 0, name);
        case BoxWindowCoBoxSpecialLocal::kOpened:
            m_frame = 0;
            m_resume = BoxWindowCoBoxSpecialLocal::kWaiting;
            continue;
        case BoxWindowCoBoxSpecialLocal::kWaiting: {
            // Returns true on 20 calls, while m_frame goes from 0 to 19, and moves on at the 21st.
            if (m_frame++ < BoxWindowCoBoxSpecialLocal::kOpenFrames) return true;
            const int category = m_box->goods & GameWork::kGoodsCategoryMask;
            const int id = m_box->goods & GameWork::kGoodsIdMask;
            m_resume = BoxWindowCoBoxSpecialLocal::kAnnounced;
            return game->MessageWait(
                BoxWindowCoBoxSpecialLocal::kGotText, 0, {QXFramework::String_Arg(BoxRoulette::GoodsName(category, id))});
        }
        case BoxWindowCoBoxSpecialLocal::kAnnounced: {
            const int category = m_box->goods & GameWork::kGoodsCategoryMask;
            const int id = m_box->goods & GameWork::kGoodsIdMask;
            // Stored before the goods are given, so they are given once whether or not the scene
            // below needs a wait.
            m_resume = BoxWindowCoBoxSpecialLocal::kDone;
            switch (category) {
            case GameWork::kGoodsItem:
                if (GameWork::GoodsScenes::GetItem(*self, m_player, id, 0, 0, 0)) return true;
                continue;
            case GameWork::kGoodsMagic:
                if (GameWork::GoodsScenes::GetMagic(*self, m_player, id, 0, 0, 0)) return true;
                continue;
            case GameWork::kGoodsTreasure:
                // Adding a treasure starts no scene, so the loop goes on to the end in the same
                // call.
                AddTreasure(m_player, id, 1);
                continue;
            default:
                // Any other category is passed on as the whole goods number, since GetArms needs
                // the category bits as well as the id.
                if (GameWork::GoodsScenes::GetArms(*self, m_player, m_box->goods, 0, 0)) return true;
                continue;
            }
        }
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game

/*
 * Plays the appraisal as a scene in which one sprite, object 0, stands for both shopkeeper and
 * appraiser by changing pose while off to the side. The count taken at the start sets the fee, and
 * the shop's result field carries each answer into the next step. Refusing, lacking the money and
 * finishing the readings all meet in kClosing, which removes the count window and swaps the two
 * people back; only a count of zero skips it. The readings are gathered before the treasures are
 * marked, since marking ends their unappraised state.
 */
#include "shop/item/ShopItemCoAppraise.h"

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "framework/script/SoundPlayer.h"
#include "framework/window/VariousWindow.h"
#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"
#include "game/rules/Money.h"
#include "gamework/rules/TreasureTable.h"
#include "shop/rules/ItemShopRules.h"

#include <string>
#include <string_view>

namespace Shop {

namespace ShopItemCoAppraiseLocal {

enum Step {
    kCount, kCalled, kFetched, kCalledBack, kWalkedIn, kCountShown, kWelcomed, kPondered, kAsked, kPaid, kReading, kRead,
    kClosing, kLeftAgain, kBackAgain, kClosed
};

constexpr int kCountSlot = 3;
constexpr int kFeeSE = 49;
constexpr float kEnglishTextScale = 0.68f;
constexpr int kAppraiserPose = 5;
constexpr TextID kNothing = 3113;
constexpr TextID kHoldOn = 3116;
constexpr TextID kCallAppraiser = 3117;
constexpr TextID kCountLine = 3199;
constexpr TextID kWelcome = 3118;
constexpr TextID kPonder = 3111;
constexpr TextID kFeeQuestion = 3112;
constexpr TextID kShort = 3119;
constexpr TextID kHearQuestion = 3114;
constexpr TextID kReadingText = 3115;
constexpr unsigned kReadingFlags = 3;

// A text as an argument inside another: without its page mark.
std::string Bare(TextID id) {
    // A string_view must not be built from a null pointer, so a missing text becomes an empty one.
    std::string_view t(GetText(id) ? GetText(id) : "");
    // Only a leading mark is cut, two characters long: \pRing becomes Ring.
    if (t.starts_with("\\p")) t.remove_prefix(2);
    return std::string(t);
}

} // namespace ShopItemCoAppraiseLocal

bool ShopItem::CoAppraise::operator()(QXFramework::Behaviour::Ptr owner) {
    using namespace ShopItemCoAppraiseLocal;
    ShopItem& s = m_shop;
    for (;;) {
        s.RefreshCustomer();
        switch (m_resume) {
        case kCount:
            // shopHand keeps the number of kinds for the whole scene: the count window, the fee
            // asked and the fee taken all use it, so they agree.
            s.shopHand = s.CountUnappraised();
            if (s.shopHand == 0) {
                // The message closes its window itself.
                s.ShowCoNpcMsg(owner, kNothing, 0x24, -1);
                // The shopkeeper has not moved and the count window does not exist yet, so
                // kClosing and the walks are skipped.
                m_resume = kRead;
                return true;
            }
            s.ShowCoNpcMsg(owner, kHoldOn, 0x03, -1);
            m_resume = kCalled;
            return true;
        case kCalled:
            // The shopkeeper walks off to the right and calls the appraiser.
            s.ShowCoNpcMove(owner, 0, 256, 8);
            m_resume = kFetched;
            return true;
        case kFetched:
            s.ShowCoNpcMsg(owner, kCallAppraiser, 0x03, 1);
            m_resume = kCalledBack;
            return true;
        case kCalledBack:
            // The pose changes while the sprite is out at 256; the walk back to 0 then brings in
            // the appraiser.
            ShopNpcPose = kAppraiserPose;
            s.SetNpcAnime(owner, 0);
            s.ShowCoNpcMove(owner, 0, 0, -8);
            m_resume = kWalkedIn;
            return true;
        case kWalkedIn:
            s.WindowCreate(kCountSlot, 736, 48, 360, 96, 0);
            m_resume = kCountShown;
            if (s.WindowTextOutIdLayout(kCountSlot, kCountLine, {QXFramework::String_Arg::FromNumber(s.shopHand)},
                                        QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f, 0.0f))
                return true;
            continue;
        case kCountShown:
            // The English count line is set smaller; a Japanese game showing it in English does so too.
            if (ShowsEnglishText(kCountLine, CurrentLanguage))
                if (auto window = s.GetVariousWindow(kCountSlot)) window->SetItemTextParam(0, kEnglishTextScale);
            // Enabled only now, after the text is laid out and scaled, so the window first appears
            // in its final form.
            s.WindowEnable(kCountSlot, 0x8004);
            s.ShowCoNpcMsg(owner, kWelcome, 0x23, -1);
            m_resume = kWelcomed;
            return true;
        case kWelcomed:
            s.ShowCoNpcMsg(owner, kPonder, 0x23, 5);
            m_resume = kPondered;
            return true;
        case kPondered:
            // Automatic input answers 0, which kAsked takes as agreement. The fee must be in
            // msgStrings before the question is shown; three kinds give 300.
            Game::CpuAnswerNo = 0;
            s.msgStrings[0] = std::to_string(AppraisalFee(s.shopHand));
            s.ShowCoNpcMsg(owner, kFeeQuestion, 0x43, -1);
            m_resume = kAsked;
            return true;
        case kAsked: {
            if (s.result != 0 || !s.customerParam) {
                m_resume = kClosing;
                continue;
            }
            const std::int64_t fee = AppraisalFee(s.shopHand);
            // Exactly the fee is enough: for three kinds, 300 passes and 299 gets the refusal.
            if (s.customerParam->money < fee) {
                s.ShowCoNpcMsg(owner, kShort, 0x23, -1);
                m_resume = kClosing;
                return true;
            }
            // The fee is taken before the second question, so declining the readings does not
            // bring it back.
            Game::AddCapped(s.customerParam->money, -fee, 9, 1);
            QXFramework::PlaySE(kFeeSE);
            s.DispPayMoney(owner);
            s.ShowCoNpcMsg(owner, kHearQuestion, 0x43, -1);
            m_resume = kPaid;
            return true;
        }
        case kPaid:
            // The list stays empty when the readings are declined, so kReading goes straight to
            // the marking.
            m_readings.clear();
            if (s.result == 0 && s.customerPlayerParam) {
                m_readings = UnappraisedReadings(*s.customerPlayerParam, false);
                const std::vector<int> shared = UnappraisedReadings(*s.customerPlayerParam, true);
                m_readings.insert(m_readings.end(), shared.begin(), shared.end());
            }
            s.loopIndex = 0;
            m_resume = kReading;
            continue;
        case kReading: {
            if (std::size_t(s.loopIndex) >= m_readings.size()) {
                // Marked whether or not the readings were heard: the fee is paid.
                if (s.customerPlayerParam) MarkAppraised(*s.customerPlayerParam);
                m_resume = kClosing;
                continue;
            }
            // The index moves on before the wait, so the step resumes at the next reading. With
            // two readings, entries 0 and 1 are shown; the third pass finds the index at 2 and
            // marks the treasures.
            const GameWork::TreasureRow& row = GameWork::TreasureTable[std::size_t(m_readings[std::size_t(s.loopIndex++)])];
            m_resume = kReading;
            // Each reading on a page of its own: the window's text (the question, the reading before)
            // is cleared first, and the window stays open for the next.
            if (s.MessageWait(kReadingText, kReadingFlags,
                              {QXFramework::String_Arg(Bare(row.name)),
                               QXFramework::String_Arg::FromNumber(row.price),
                               QXFramework::String_Arg(Bare(row.description))}))
                return true;
            continue;
        }
        case kClosing:
            m_resume = kLeftAgain;
            if (s.WindowDisable(kCountSlot, 0x4004)) return true;
            continue;
        case kLeftAgain:
            s.ShowCoNpcMove(owner, 0, 256, 8);
            m_resume = kBackAgain;
            return true;
        case kBackAgain:
            // The shopkeeper's pose returns while the sprite is out at the side again.
            ShopNpcPose = 0;
            s.SetNpcAnime(owner, 0);
            s.ShowCoNpcMove(owner, 0, 0, -8);
            m_resume = kClosed;
            return true;
        case kClosed:
            m_resume = kRead;
            if (s.MessageWindowClose(false)) return true;
            continue;
        case kRead:
            s.dealingEnd = DealingEnd::Menu;
            m_resume = kFinished;
            return false;
        default:
            return false;
        }
    }
}

} // namespace Shop

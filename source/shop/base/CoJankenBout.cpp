/*
 * Plays one rock-paper-scissors bout as a coroutine that resumes at a stored step. It sets up the
 * glyphs and hands, runs the round as a nested coroutine, then settles the two hands, shows them
 * for a while and hides everything. While the round runs it reports back through two hooks, one
 * redrawing the opponent's hand as it shuffles and one ticking as it waits. Reveal() may still
 * change the opponent's hand, so the hands and the outcome count only once the bout has ended.
 */
#include "shop/base/CoJankenBout.h"

#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/display/UIPadObject.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/GameFlags.h"
#include "graphics_core/2d/UIPad.h"
#include "random/CRandom.h"
#include "screen/QXDraw.h"

#include <array>

namespace Shop {

namespace CoJankenBoutLocal {

enum Step : int { kBegin = 0, kRound, kRevealed };

constexpr int kHands = 3;
// Glyphs of the buttons of hands 0-2 and where the glyphs and hands stand.
constexpr std::array<int, kHands> kGlyphs = {7, 8, 5};
constexpr std::array<int, kHands> kColumns = {-80, 0, 80};
constexpr int kGlyphRow = 88;
constexpr int kHandRow = 60;
constexpr int kPriority = 5;
// Priority 5, looped.
constexpr std::uint32_t kHandFlags = 0x15;
constexpr int kFirstPlayerSequence = 3;
constexpr int kFirstOpponentSequence = 6;
constexpr int kTickEvery = 4;
constexpr std::uint32_t kDimmed = PackColor(64, 64, 64, 255);
constexpr std::uint32_t kChosen = PackColor(192, 192, 192, 255);

// Each shuffle step and the final reveal use the same object id, with the sequence picked by the
// hand: hand 2 shows sequence 8.
void ShowOpponent(QXFramework::Behaviour& self, int entry, int hand) {
    self.CreateSpriteObjectAt(CoJankenBout::kOpponentHand, entry, kFirstOpponentSequence + hand, 0, 0, kHandFlags);
}

} // namespace CoJankenBoutLocal

CoJankenBout::Bias CoJankenBout::AutomaticInputBias() {
    return [](int& opponentHand, int playerHand) {
        if (Game::AutoInputFlag == 0) return;
        const int acting = GameWork::ResolveCharacterIndex(GameWork::World().currentPlayer, false);
        const std::uint32_t com =
            acting >= 0 && acting < GameWork::GetPlayerCount() ? GameWork::GetPlayerParam(acting).com : 0;
        // With com 0 the remainder is 0 for any draw, so the hand is left alone; with com 3 about
        // three draws in four turn it. Player hand 2 gives opponent hand (2 + 1) % 3 = 0. The draw
        // is made even for com 0, so it still advances CRandom.
        if (CRandom::Rand() % (com + 1) != 0) opponentHand = (playerHand + 1) % CoJankenBoutLocal::kHands;
    };
}

void CoJankenBout::SetUp(QXFramework::Behaviour& self) {
    for (int h = 0; h < CoJankenBoutLocal::kHands; ++h) {
        const int x = CoJankenBoutLocal::kColumns[std::size_t(h)];
        self.CreateUIPadObject(kFirstGlyph + h, std::uint32_t(CoJankenBoutLocal::kGlyphs[std::size_t(h)]), x,
                               CoJankenBoutLocal::kGlyphRow, CoJankenBoutLocal::kPriority, false);
        self.CreateSpriteObjectAt(kFirstHand + h, m_setup.spriteEntry, CoJankenBoutLocal::kFirstPlayerSequence + h, x,
                                  CoJankenBoutLocal::kHandRow, CoJankenBoutLocal::kHandFlags);
    }
    // The swap stays off while the round is played; Reveal() puts the caller's setting back.
    QX2D::UIPad::SetGlyphSwap(false);
}

void CoJankenBout::Reveal(QXFramework::Behaviour& self) {
    QX2D::UIPad::SetGlyphSwap(m_setup.glyphSwap);
    QXFramework::PlaySE(kRevealSound);
    if (m_setup.bias) m_setup.bias(m_opponentHand, m_playerHand);
    // Must follow the bias, which can itself change who ties. The redraw is over all three hands
    // and happens once, so about one tie in three remains and is reported as such.
    if (m_opponentHand == m_playerHand) m_opponentHand = int(CRandom::Rand() % CoJankenBoutLocal::kHands);
    CoJankenBoutLocal::ShowOpponent(self, m_setup.spriteEntry, m_opponentHand);
    for (int h = 0; h < CoJankenBoutLocal::kHands; ++h)
        if (auto* hand = dynamic_cast<QXFramework::S2DObject*>(self.GetObject(kFirstHand + h).get()))
            hand->SetColor(h == m_playerHand ? CoJankenBoutLocal::kChosen : CoJankenBoutLocal::kDimmed);
}

bool CoJankenBout::operator()(QXFramework::Behaviour::Ptr self) {
    for (;;) {
        switch (m_resume) {
        case CoJankenBoutLocal::kBegin: {
            m_connectionLost = false;
            SetUp(*self);
            const int entry = m_setup.spriteEntry;
            QXFramework::Behaviour* owner = self.get();
            Event::CoJankenRound::Hooks hooks;
            // The hooks hold a plain pointer and a copy of the entry, so they do not keep the
            // owner alive themselves.
            hooks.shuffled = [owner, entry](int hand) { CoJankenBoutLocal::ShowOpponent(*owner, entry, hand); };
            hooks.waited = [owner] {
                if (QXFramework::Main* main = owner->GetMain(); main && main->GetPassCount() % CoJankenBoutLocal::kTickEvery == 0)
                    QXFramework::PlaySE(kTickSound);
            };
            m_round = std::make_shared<Event::CoJankenRound>(std::move(hooks));
            // Set before the call: if the round does not need to wait, the loop goes straight on
            // to kRound in the same pass.
            m_resume = CoJankenBoutLocal::kRound;
            if (self->GetCoroutines().Call(m_round, self)) return true;
            continue;
        }
        case CoJankenBoutLocal::kRound:
            if (m_round->ConnectionLost()) {
                // The hands are not taken over from the round here, so a caller has to test
                // ConnectionLost() before it trusts Outcome().
                m_connectionLost = true;
                return Finish();
            }
            m_opponentHand = m_round->OpponentHand();
            m_playerHand = m_round->PlayerHand();
            Reveal(*self);
            m_wait = m_setup.revealWait;
            m_resume = CoJankenBoutLocal::kRevealed;
            return true;
        case CoJankenBoutLocal::kRevealed:
            // A wait of 60 returns here 59 times and ends on the 60th pass; 0 or 1 ends on the
            // first.
            if (--m_wait > 0) return true;
            // The glyphs, the player's hands and the opponent's hand have consecutive ids, 50 to
            // 56, so one loop hides them all. An object added outside this range would stay
            // visible.
            for (int id = kFirstGlyph; id <= kOpponentHand; ++id)
                if (const auto object = self->GetObject(id)) object->SetVisible(0);
            return Finish();
        default:
            return false;
        }
    }
}

} // namespace Shop

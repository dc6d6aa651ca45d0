/*
 * Plays a light-and-sprite scene for the player m_user, then sets that player's hit points to the
 * maximum and clears status[0] and prize. The scene is a state machine: m_resume holds the next
 * step, and the operator runs steps in a loop until one has to wait. The light is held in the Item
 * singleton's lightLines, which the rising steps brighten and the fading steps darken, with
 * effectMode and EffectPhase changed alongside. The records change only after the message, near
 * the end, and the last step restores the board's draw hooks.
 */
#include "gamework/item/CoEngel.h"

#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "game/checks/BoardHooks.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/Fighters.h"
#include "gamework/item/Item.h"

namespace GameWork {

namespace CoEngelLocal {

// The numbering starts at CoItemScene::kStart because these steps are kept in m_resume, which
// BaseStep is given the chance to handle first. kEnd has no case of its own and lands in default.
enum Step {
    kStart = CoItemScene::kStart,
    kLoaded,
    kRise,
    kAngel,
    kAngelSound,
    kAngelShown,
    kFade,
    kFaded,
    kWhite,
    kCleared,
    kJoy,
    kTold,
    kEnd,
};

constexpr int kAngelSprite = 350;
// With kAngelSprite this bounds the inclusive range of ids hidden in kWhite, 350 to 379, thirty in
// all.
constexpr int kLastHidden = 379;
constexpr int kPiecePriority = 2;
constexpr int kDrawnBlend = 0x50000000;
constexpr int kTop = -120;
// A line's fields: attribute, x0, y0, x1, y1, first end's colour, second end's colour.
constexpr std::size_t kAttr = 0, kX0 = 1, kY0 = 2, kX1 = 3, kY1 = 4, kBlue0 = 7, kBlue1 = 10;
constexpr int kNoBlue = 140;
constexpr int kAngelFrames = 20;
constexpr int kAfterFade = 60;
constexpr int kFlashFrames = 8;
constexpr int kJoyPose = 15;
constexpr TextID kBackToLife = 2509;

using Line = std::array<int, 11>;

// Both ends of a line brighter (sign 1) or darker (sign -1) by red and green 5, blue 8.
void Shade(Line& line, int sign) {
    // The colours sit at indices 5 to 7 and 8 to 10, red, green, blue. Three brightenings of a
    // black line give 15, 15, 24 at both ends, and three darkenings bring it back to exactly 0.
    for (const std::size_t first : {std::size_t(5), std::size_t(8)}) {
        line[first] += 5 * sign;
        line[first + 1] += 5 * sign;
        line[first + 2] += 8 * sign;
    }
}

} // namespace CoEngelLocal

bool CoEngel::operator()(Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) return Finish();
    Item& item = Item::GetInstance();
    for (;;) {
        bool running = false;
        // A true result means BaseStep dealt with this pass, and running is then the answer to the
        // caller. Otherwise the switch below runs the step.
        if (BaseStep(*game, running)) return running;
        switch (m_resume) {
        case CoEngelLocal::kStart:
            item.effectMode = 0;
            InstallEffectHooks(*game);
            if (Open(*game, CoEngelLocal::kPiecePriority, CoEngelLocal::kLoaded, "Read F_EF_25",
                     Files("25", 3)))
                return true;
            continue;
        case CoEngelLocal::kLoaded: {
            // 46 vertical lines one unit apart, from the screen's middle up to its top, black.
            for (int i = 0; i < kLines; ++i) {
                CoEngelLocal::Line& line = item.lightLines[std::size_t(i)];
                line.fill(0);
                line[CoEngelLocal::kAttr] = CoEngelLocal::kDrawnBlend;
                line[CoEngelLocal::kX0] = line[CoEngelLocal::kX1] = i - kLines / 2;
                line[CoEngelLocal::kY0] = 0;
                line[CoEngelLocal::kY1] = CoEngelLocal::kTop;
            }
            // The mode is switched on only once every line has been filled, so no values from an
            // earlier use of the shared array remain.
            item.effectMode = 9;
            EffectPhase = 1;
            m_step = 0;
            QXFramework::PlaySE(2);
            return Wait(kRiseFrames, CoEngelLocal::kRise);
        }
        case CoEngelLocal::kRise:
            // Pairs of lines from the middle out brighten, one more pair each step.
            if (++m_step == kRiseSteps) {
                m_resume = CoEngelLocal::kAngel;
                continue;
            }
            // Earlier pairs are shaded again each round, so the middle ends up brightest. With 46
            // lines, round 1 shades 22 and 23, and round 2 shades those again plus 21 and 24.
            // kRiseSteps may be at most kLines / 2 + 1, or the left index would drop below zero.
            for (int i = 0; i < m_step; ++i) {
                CoEngelLocal::Line& left = item.lightLines[std::size_t(kLines / 2 - 1 - i)];
                if (left[CoEngelLocal::kBlue0] == CoEngelLocal::kNoBlue ||
                    left[CoEngelLocal::kBlue1] == CoEngelLocal::kNoBlue)
                    continue;
                CoEngelLocal::Shade(left, 1);
                CoEngelLocal::Shade(item.lightLines[std::size_t(kLines / 2 + i)], 1);
            }
            return Wait(kRiseFrames, CoEngelLocal::kRise);
        case CoEngelLocal::kAngel:
            Put(self, CoEngelLocal::kAngelSprite, 0, 0, 0, 0, 257);
            return Wait(CoEngelLocal::kAngelFrames, CoEngelLocal::kAngelSound);
        case CoEngelLocal::kAngelSound:
            QXFramework::PlaySE(34);
            // The next step is stored before the call, since a true return suspends here and the
            // next run resumes from m_resume. A false return goes straight on through continue.
            m_resume = CoEngelLocal::kAngelShown;
            if (game->AnimeWait(CoEngelLocal::kAngelSprite, false)) return true;
            continue;
        case CoEngelLocal::kAngelShown:
            EffectPhase = 2;
            item.sparkleSlot.fill(-1);
            QXFramework::PlaySE(1);
            m_step = kRiseSteps;
            return Wait(kFadeFrames, CoEngelLocal::kFade);
        case CoEngelLocal::kFade:
            if (--m_step == 0) return Wait(CoEngelLocal::kAfterFade, CoEngelLocal::kFaded);
            for (int i = 0; i < kLines / 2; ++i) {
                CoEngelLocal::Line& line = item.lightLines[std::size_t(i)];
                // Pairs run from the outside in, and one already back at black is skipped so its
                // colours don't go negative. The outer pairs, brightened fewer times, therefore go
                // dark first and the middle pair last.
                if (line[CoEngelLocal::kBlue0] == 0 || line[CoEngelLocal::kBlue1] == 0) continue;
                CoEngelLocal::Shade(line, -1);
                CoEngelLocal::Shade(item.lightLines[std::size_t(kLines - 1 - i)], -1);
            }
            return Wait(kFadeFrames, CoEngelLocal::kFade);
        case CoEngelLocal::kFaded:
            QXFramework::PlaySE(4);
            m_resume = CoEngelLocal::kWhite;
            if (game->Flash(255, 255, 255, 0, CoEngelLocal::kFlashFrames, 0)) return true;
            continue;
        case CoEngelLocal::kWhite:
            // The clearing up is done between the two flashes: the mode goes off before the
            // sprites are hidden and the sets erased.
            item.effectMode = 0;
            for (int id = CoEngelLocal::kAngelSprite; id <= CoEngelLocal::kLastHidden; ++id)
                Hide(*game, id);
            EraseSets();
            m_resume = CoEngelLocal::kCleared;
            if (game->Flash(0, 0, 0, 0, CoEngelLocal::kFlashFrames, 0)) return true;
            continue;
        case CoEngelLocal::kCleared:
            m_resume = CoEngelLocal::kJoy;
            if (Game::PlayerObject(*game, m_user, CoEngelLocal::kJoyPose, 0)) return true;
            continue;
        case CoEngelLocal::kJoy: {
            const Param* p = Game::GetFighterParams(m_user).second;
            m_resume = CoEngelLocal::kTold;
            if (game->MessageWait(CoEngelLocal::kBackToLife, 0,
                                  {QXFramework::String_Arg(p ? p->name : std::string())}))
                return true;
            continue;
        }
        case CoEngelLocal::kTold: {
            // The records are looked up afresh, because pointers from an earlier step don't
            // outlive the return to the caller. Either may be null and is checked separately.
            const auto [pp, p] = Game::GetFighterParams(m_user);
            if (p) {
                p->hp = p->max_hp;
                p->status[0] = 0;
            }
            if (pp) pp->prize = 0;
            m_resume = CoEngelLocal::kEnd;
            if (Game::PlayerObject(*game, m_user, Game::CoPlayerObject::kOrdinaryPose, 0)) return true;
            continue;
        }
        default:
            Game::RestoreBoardDrawHooks(*game);
            return Finish();
        }
    }
}

} // namespace GameWork

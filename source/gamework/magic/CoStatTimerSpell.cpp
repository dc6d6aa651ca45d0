#include "gamework/magic/CoStatTimerSpell.h"

#include "game/pieces/CoPlayerObject.h"

namespace GameWork {

namespace CoStatTimerSpellLocal {

constexpr int kCastPose = 9;
constexpr int kCastWait = 1;
constexpr int kBracePose = 19;
constexpr int kStandPose = 1;
constexpr int kBrightenFrames = 3;

enum Open : int { kLoad = 0, kCast, kDarkened, kScrolled, kBraced, kOpen };
enum Close : int { kBrighten = 0, kBrightened, kStood, kClosed };

} // namespace CoStatTimerSpellLocal

CoStatTimerSpell::CoStatTimerSpell(int caster, int target, std::string threadName, std::string file, int braceFlags)
    : CoDamageSpell(caster, 0), m_threadName(std::move(threadName)), m_file(std::move(file)), m_braceFlags(braceFlags) {
    m_target = target;
}

CoStatTimerSpell::~CoStatTimerSpell() = default;

bool CoStatTimerSpell::Opening(Game::GameBehaviour& game) {
    using namespace CoStatTimerSpellLocal;
    for (;;) {
        switch (m_open) {
        case kLoad:
            LoadSet(m_threadName, {m_file});
            m_open = kCast;
            if (Game::PlayerObject(game, m_caster, kCastPose, kCastWait)) return true;
            continue;
        case kCast:
            m_open = kDarkened;
            if (Darken(game)) return true;
            continue;
        case kDarkened:
            AfterDarken(game);
            ScrollTo(game, m_target);
            m_open = kScrolled;
            return true;
        case kScrolled:
            m_open = kBraced;
            if (Game::PlayerObject(game, m_target, kBracePose, m_braceFlags)) return true;
            continue;
        case kBraced:
            if (SetLoading(game)) return true;
            m_open = kOpen;
            continue;
        default:
            return false;
        }
    }
}

bool CoStatTimerSpell::Closing(Game::GameBehaviour& game) {
    using namespace CoStatTimerSpellLocal;
    for (;;) {
        switch (m_close) {
        case kBrighten:
            m_close = kBrightened;
            if (game.FieldBrighten(kBrightenFrames)) return true;
            continue;
        case kBrightened:
            m_close = kStood;
            if (Game::PlayerObject(game, m_target, kStandPose, 0)) return true;
            continue;
        case kStood:
            Drop(game);
            m_close = kClosed;
            continue;
        default:
            return false;
        }
    }
}

} // namespace GameWork

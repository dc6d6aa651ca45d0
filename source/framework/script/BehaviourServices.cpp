/*
 * Gives a scene script its lists of backgrounds and sprite animations, and its timed steps: key
 * waits, fades, flashes and board-map scrolling. A timed call sets up its effect and then hands an
 * object to m_coroutines; that object's call operator returns true to be run again and false when
 * the wait is over, with m_resume holding where to go on. Input and fade state come from
 * GetScriptHost(), the flash object and the field map from GetMain(). The result of a key wait and
 * the two draw hooks are static, so they are shared by all scripts.
 */
#include "foundation/text/GameText.h"
#include "foundation/text/ResourcePath.h"
#include "framework/script/Behaviour.h"
#include "framework/script/CoScrollBG.h"
#include "framework/object/FieldMapBase.h"
#include "framework/object/FlashObject.h"
#include "framework/script/Main.h"
#include "framework/script/ScriptHost.h"

#include <array>
#include <cstdlib>

namespace QXFramework {

// Zeroed by the first step of a key wait and filled when a press is accepted, so it must be read
// before another wait starts.
uint32_t Behaviour::KeyWaitButtons = 0;
Behaviour::DrawHookSlot Behaviour::DrawHook0;
Behaviour::DrawHookSlot Behaviour::DrawHook1;

// ---- Resource paths and lists ----

std::kstring Behaviour::ResourcePath(std::string_view folder, std::string_view name, bool hd,
                                     bool localized) {
    return GameWork::ResourcePath(folder, name, hd, localized);
}

void Behaviour::LoadBGs(const PathList& paths) {
    for (const std::kstring& path : paths)
        m_bgs.push_back(GetScriptHost().LoadBG(path));
}

void Behaviour::AddBGs(const BGList& bgs) {
    m_bgs.insert(m_bgs.end(), bgs.begin(), bgs.end());
}

// The count is cut to what the list holds: with 5 entries, index 3 and count 10 remove the last
// two. The index test comes first because the unsigned subtraction would otherwise wrap.
void Behaviour::EraseBGs(std::size_t index, std::size_t count) {
    if (index >= m_bgs.size()) return;
    count = std::min(count, m_bgs.size() - index);
    m_bgs.erase(m_bgs.begin() + static_cast<std::ptrdiff_t>(index),
                m_bgs.begin() + static_cast<std::ptrdiff_t>(index + count));
}

void Behaviour::LoadSpriteAnimes(const PathList& paths) {
    for (const std::kstring& path : paths)
        m_spriteAnimes.push_back(GetScriptHost().LoadSpriteAnime(path));
}

void Behaviour::AddSpriteAnimes(const SpriteAnimeList& animes) {
    m_spriteAnimes.insert(m_spriteAnimes.end(), animes.begin(), animes.end());
}

// Replaces an existing entry only; at() throws std::out_of_range for an index beyond the list,
// where the erase calls just return.
void Behaviour::SetSpriteAnime(std::size_t index, std::shared_ptr<QX2D::SpriteAnime> anime) {
    m_spriteAnimes.at(index) = std::move(anime);
}

void Behaviour::EraseSpriteAnime(std::size_t index) {
    EraseSpriteAnimes(index, 1);
}

void Behaviour::EraseSpriteAnimes(std::size_t index, std::size_t count) {
    if (index >= m_spriteAnimes.size()) return;
    count = std::min(count, m_spriteAnimes.size() - index);
    m_spriteAnimes.erase(m_spriteAnimes.begin() + static_cast<std::ptrdiff_t>(index),
                         m_spriteAnimes.begin() + static_cast<std::ptrdiff_t>(index + count));
}

void Behaviour::ClearSpriteAnimes() {
    m_spriteAnimes.clear();
}

// ---- Key wait ----

namespace BehaviourServicesLocal {

// State 0 resets the result, 1 spends one extra run after OneshotStart, 2 polls the input, and 3
// is the run after OneshotStop that ends the wait. A negative player skips the whole oneshot
// exchange.
class CoKeyWait : public Behaviour::Co {
public:
    CoKeyWait(uint32_t mask, uint32_t holdMask, int player)
        : m_mask(mask), m_holdMask(holdMask), m_player(player) {
        // Paired with the pop in the destructor, so the flag stays pushed for as long as anyone
        // holds this object, not just until the wait ends.
        GetScriptHost().PushFlag20();
    }
    ~CoKeyWait() override { GetScriptHost().PopFlag20(); }

    bool operator()(Behaviour::Ptr self) override {
        ScriptHost& host = GetScriptHost();
        switch (m_resume) {
        case 0:
            Behaviour::KeyWaitButtons = 0;
            m_syncActive = host.IsSyncActive();
            if (m_player >= 0 && host.OneshotStart(self)) {
                m_resume = 1;
                return true;
            }
            m_resume = 2;
            return true;
        case 1:
            m_resume = 2;
            return true;
        case 2: {
            // m_syncActive is sampled once in state 0. While SyncInput() returns true the input is
            // not looked at.
            if (m_syncActive || m_syncWaited) {
                m_syncWaited = host.SyncInput();
                if (m_syncWaited) return true;
            }
            if (m_player >= 0) host.OneshotReceive();
            uint32_t buttons = host.GetRepeat() & m_mask;
            if (buttons == 0) return true;
            // Held buttons are added only after a masked repeat has been seen, so holding alone
            // never ends the wait. With mask 1 and holdMask 4, hold 4 keeps waiting, while repeat
            // 1 with hold 4 gives 5.
            buttons |= host.GetHold() & m_holdMask;
            Behaviour::KeyWaitButtons = buttons;
            if (m_player < 0) break;
            host.OneshotSend(host.FindKeySender(m_player, m_mask), buttons);
            if (host.OneshotStop(self)) {
                m_resume = 3;
                return true;
            }
            break;
        }
        default:
            break;
        }
        m_resume = kFinished;
        return false;
    }

private:
    uint32_t m_mask;
    uint32_t m_holdMask;
    int m_player;
    bool m_syncActive = false;
    bool m_syncWaited = false;
};

class CoFadeWait : public Behaviour::Co {
public:
    explicit CoFadeWait(bool hide) : m_hide(hide) {}
    bool operator()(Behaviour::Ptr self) override {
        ScriptHost& host = GetScriptHost();
        if (host.GetFadeColor() != host.GetFadeTarget()) {
            m_resume = 1;
            return true;
        }
        // Objects are hidden only once the fade has reached its target, so they stay in place
        // while it is still running.
        if (m_hide && self->GetMain()) self->GetMain()->HideObjects();
        m_resume = kFinished;
        return false;
    }

private:
    bool m_hide;
};

// Waits for the forward frames alone; the backward part of the flash may still be running when the
// script goes on.
class CoFlash : public Behaviour::Co {
public:
    bool operator()(Behaviour::Ptr self) override {
        Main* main = self->GetMain();
        if (main && main->GetFlashObject()->GetForwardFrames() != 0) {
            m_resume = 1;
            return true;
        }
        m_resume = kFinished;
        return false;
    }
};

} // namespace BehaviourServicesLocal

void Behaviour::KeyWait(uint32_t mask, int player, uint32_t holdMask) {
    m_coroutines.Start(QX::MakeShared<BehaviourServicesLocal::CoKeyWait>(mask, holdMask, player));
}

// Hands out the wait so that the caller can keep it; keeping it also delays the PopFlag20 in its
// destructor. No held buttons are added to the result.
std::shared_ptr<Behaviour::Co> Behaviour::KeyWaitEx(uint32_t mask, int player) {
    auto co = QX::MakeShared<BehaviourServicesLocal::CoKeyWait>(mask, 0u, player);
    m_coroutines.Start(co);
    return co;
}

// ---- Fades ----

void Behaviour::FadeBlack() {
    ScriptHost& host = GetScriptHost();
    // A colour below 0x01000000 has a zero top byte, so a screen already partly covered, such as
    // 0x80000000, is left as it is.
    if (host.GetFadeColor() < 0x01000000u) host.StartFade(1, 0, 0xFF000000u);
}

void Behaviour::FadeIn(int frames) {
    GetScriptHost().StartFade(frames, 0xFF000000u, 0);
    FadeWait(false);
}

// Returns true when a wait was started. A screen that is already black gives false, and then the
// objects are not hidden either.
bool Behaviour::FadeOut(int frames) {
    ScriptHost& host = GetScriptHost();
    if (host.GetFadeColor() == 0xFF000000u) return false;
    host.StartFade(frames, 0, 0xFF000000u);
    FadeWait(true);
    return true;
}

void Behaviour::FadeWait(bool hide) {
    m_coroutines.Start(QX::MakeShared<BehaviourServicesLocal::CoFadeWait>(hide));
}

// ---- Flash ----

void Behaviour::RegisterFlash(int priority, bool allow3D) {
    Main* main = GetMain();
    if (!main) return;
    std::shared_ptr<Object> flash = main->GetFlashObject();
    // A flash already in the ordinary list only has its priority adjusted; allow3D plays no part
    // then.
    if (main->FindRegistered(flash)) {
        if (main->GetObjectPriority(flash) != priority) main->SetObjectPriority(flash, priority);
        return;
    }
    if (allow3D && priority == Main::kFlash3DPriority) {
        if (!main->FindRegistered3D(flash)) main->AddObject3D(flash, Main::kFlashId, Main::kFlash3DPriority);
        return;
    }
    // Taken off the 3D list first, so that the flash is not registered in both lists.
    if (main->FindRegistered3D(flash)) main->RemoveObject3D(flash);
    main->AddObject(flash, this, Main::kFlashId, priority);
}

bool Behaviour::Flash(int r, int g, int b, int priority, int frames, int backFrames) {
    Main* main = GetMain();
    if (!main) return false;
    main->GetFlashObject()->StartFlash(r, g, b, frames, backFrames);
    RegisterFlash(priority, false);
    // Bit 0x100 in frames means the script does not wait: 0x10A starts the flash and returns
    // false.
    if (frames & 0x100) return false;
    m_coroutines.Start(QX::MakeShared<BehaviourServicesLocal::CoFlash>());
    return true;
}

void Behaviour::FlashSet(const FlashParam& param) {
    if (param.frames == 0) return;
    Main* main = GetMain();
    if (!main) return;
    main->GetFlashObject()->SetFlash(param.from, param.to, param.frames);
    RegisterFlash(param.priority, true);
}

// ---- Draw hooks ----

void Behaviour::SetDrawHooks(DrawHookFunction first, DrawHookFunction second, Ptr owner) {
    // Both tests are made before the moves, because a moved-from std::function has an unspecified
    // state. An empty function also clears its owner, so passing two empty ones removes both
    // hooks.
    const bool hasFirst = static_cast<bool>(first);
    const bool hasSecond = static_cast<bool>(second);
    DrawHook0.function = std::move(first);
    DrawHook0.owner = hasFirst ? shared_from_this() : nullptr;
    DrawHook1.function = std::move(second);
    if (!hasSecond)
        DrawHook1.owner = nullptr;
    else
        DrawHook1.owner = owner ? std::move(owner) : shared_from_this();
}

Behaviour::DrawHookFunction Behaviour::GetDrawHook1() {
    return DrawHook1.function;
}

// ---- Board-map scrolling ----

void Behaviour::ScrollBG(int x, int y, int speed) {
    ScrollBGHandle(x, y, speed);
}

std::shared_ptr<CoScrollBG> Behaviour::ScrollBGHandle(int x, int y, int speed) {
    auto co = QX::MakeShared<CoScrollBG>(x, y, speed);
    m_coroutines.Start(co);
    return co;
}

// State 0 lets one run pass, state 1 moves the map a step per run, and state 2 counts down after
// arrival. If there is no field map the scroll simply ends.
bool CoScrollBG::operator()(Behaviour::Ptr self) {
    switch (m_resume) {
    case 0:
        m_resume = 1;
        return true;
    case 1: {
        Main* main = self->GetMain();
        std::shared_ptr<FieldMapBase> map = main ? main->GetFieldMap() : nullptr;
        if (!map) break;
        const int x = map->GetX();
        const int y = map->GetY();
        if (x == m_targetX && y == m_targetY) {
            // State 2 counts this down before testing it: two runs return true and the third
            // finishes.
            m_frame = 3;
            m_resume = 2;
            return true;
        }
        const int dx = m_targetX - x;
        const int dy = m_targetY - y;
        const int ax = std::abs(dx);
        const int ay = std::abs(dy);
        int stepX;
        int stepY;
        // The longer axis moves at full speed and the shorter in proportion, in whole tenths. With
        // speed 8, dx 100 and dy 50, the ratio is 5, so the step is 8 by 4. The divisor cannot be
        // zero, since equal positions were handled above.
        if (ax < ay) {
            stepY = m_speed;
            stepX = m_speed * ((ax * 10) / ay) / 10;
        } else {
            stepX = m_speed;
            stepY = m_speed * ((ay * 10) / ax) / 10;
        }
        // Never past the target: the last step takes only what remains.
        const int moveX = dx > 0 ? std::min(stepX, dx) : dx < 0 ? -std::min(stepX, -dx) : 0;
        const int moveY = dy > 0 ? std::min(stepY, dy) : dy < 0 ? -std::min(stepY, -dy) : 0;
        map->SetPosition(x + moveX, y + moveY);
        return true;
    }
    case 2:
        if (--m_frame > 0) return true;
        break;
    default:
        break;
    }
    m_resume = kFinished;
    return false;
}

} // namespace QXFramework

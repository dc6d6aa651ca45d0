/*
 * Slides small status plates and a column of player icons in from the right edge of the screen and
 * out again. Each is a resumable object that NetIcon::Update calls once and drops when it returns
 * false; a close request only sets a flag, answered after the opening is complete. The turn
 * indicator also merges marks, messages, shared-input changes and timers into state bits per
 * player, which its Draw reads. Questions about the game and the group go through a replaceable
 * Host.
 */
#include "graphics/scene/NetIcon.h"

#include "foundation/core/Service.h"
#include "foundation/input/IBoardInput.h"

#include "screen/Fade.h"
#include "foundation/text/GameText.h"
#include "foundation/input/Gamepad.h"
#include "foundation/text/ResourcePath.h"
#include "graphics_core/draw/DrawTxdPart.h"
#include "graphics_core/2d/Mark.h"
#include "graphics_core/resource/TXD.h"
#include "kernel/graphics/Graphics.h"

namespace QX2D {
namespace NetIconLocal {

NetIcon::Host g_defaultHost;
// Never null, since SetHost falls back to the default. The pointer does not own its host, so a
// replacement must outlive its use.
NetIcon::Host* g_host = &g_defaultHost;
NetIcon* g_current = nullptr;

// Controller badge part by button-layout type 0-7.
constexpr std::array<std::int32_t, 8> kLayoutBadge = {9, 6, 7, 8, 8, 8, 9, 10};

float ScreenWidth() {
    return static_cast<float>(Kernel::Graphics::ScreenWidth);
}
float ScreenHeight() {
    return static_cast<float>(Kernel::Graphics::ScreenHeight);
}

} // namespace NetIconLocal

std::uint32_t NetIcon::TurnMask = 0;

NetIcon::Host::~Host() = default;

bool NetIcon::Host::IsBoardSharedInput() {
    return Utility::Service<GameWork::IBoardInput>::Get().SharedInputState() == 3;
}

bool NetIcon::Host::IsLocalSharedInput() {
    const std::int32_t mode = Gamepad::GetInstance().GetInputMode();
    return mode == 2 || mode == 3 || IsBoardSharedInput();
}

// A release counts too, so letting go of a held button also restarts the idle countdown.
bool NetIcon::Host::HasInput(std::int32_t pad) {
    const Gamepad::Words& words = Gamepad::GetInstance().Slot(pad);
    return (words.hold | words.trigger | words.release) != 0;
}

std::int32_t NetIcon::Host::GetLanguage() {
    return CurrentLanguage;
}

void NetIcon::SetHost(Host* host) {
    NetIconLocal::g_host = host ? host : &NetIconLocal::g_defaultHost;
}
NetIcon::Host& NetIcon::GetHost() {
    return *NetIconLocal::g_host;
}

// ---- Slide ----

NetIcon::Slide::Slide(float targetX, float targetY) : m_targetX(targetX), m_targetY(targetY) {
    // The slide starts at the right edge and covers the distance in six steps: with a width of
    // 1280 and a target of 1066 the offset is 214 and the step about -35.67, reaching 0 on the
    // sixth move.
    m_offset = NetIconLocal::ScreenWidth() - targetX;
    m_step = -m_offset / 6.0f;
    m_end = 0.0f;
}

// State 0 is moving, 1 open and 2 closed; Close sets it back to 0, which lets this method work
// again.
void NetIcon::Slide::Update() {
    if (m_state != 0) return;
    // An opening waits while the screen fades.
    if (!m_closing && !m_started) {
        // Checked only until the first move: a fade that begins later does not stop a slide under
        // way.
        if (!Fade::GetInstance().IsFinished()) return;
        m_started = true;
    }
    if (m_step != 0.0f) {
        m_offset += m_step;
        // A sixth of the distance six times may fall short of it by a rounding error.
        constexpr float kSlack = 1e-3f;
        if ((m_step < 0.0f && m_offset <= m_end + kSlack) || (m_step > 0.0f && m_offset >= m_end - kSlack)) {
            m_offset = m_end;
            m_step = 0.0f;
        }
        return;
    }
    // After the last step the slide rests for two updates before it reports open or closed.
    if (++m_settle >= 2) m_state = m_closing ? 2 : 1;
}

// Starts from an offset of 0, so callers first wait for state 1; a half-open slide would jump.
void NetIcon::Slide::Close() {
    m_closing = true;
    m_state = 0;
    m_settle = 0;
    m_offset = 0.0f;
    m_end = NetIconLocal::ScreenWidth() - m_targetX;
    m_step = m_end / 6.0f;
}

// ---- Plates ----

NetIcon::Plate::Plate(std::int32_t p, float rightOffset, float dots)
    : part(p), move(NetIconLocal::ScreenWidth() - rightOffset, 30.0f), dotsX(dots) {}

bool NetIcon::Plate::operator()() {
    move.Update();
    // Every 30 updates the dot count moves on through 0, 1, 2, 3 and back to 0, also while
    // sliding.
    if (++frameCounter > 29) {
        frameCounter = 0;
        dots = (dots + 1) % 4;
    }
    switch (m_resume) {
    case 0:
        if (move.GetState() != 1) return true;
        m_resume = 1;
        [[fallthrough]];
    case 1:
        // A close asked for during the opening is met only here, so even a short operation shows
        // the full slide in.
        if (!closeRequested) return true;
        move.Close();
        m_resume = 2;
        return true;
    case 2:
        if (move.GetState() != 2) return true;
        m_resume = -1;
        return false;
    default:
        return false;
    }
}

void NetIcon::Plate::Draw(NetIcon& icon) const {
    const auto& dictionary = icon.GetDictionary();
    const float x = move.GetX(), y = move.GetY();
    DrawTxdPart(dictionary, static_cast<std::uint32_t>(part), x, y);
    for (std::int32_t i = 0; i < dots; ++i)
        DrawTxdPart(dictionary, 2, x + dotsX + 13.0f * static_cast<float>(i), y + 17);
}

NetIcon::AutoSaving::AutoSaving() : Plate(0, 214, 173) {}
NetIcon::Connecting::Connecting() : Plate(1, 192, GetHost().GetLanguage() == 1 ? 150.0f : 130.0f) {}

// ---- Turn indicator ----

NetIcon::TurnIcon::TurnIcon() : move(NetIconLocal::ScreenWidth() - 60, NetIconLocal::ScreenHeight() - 60) {}

bool NetIcon::TurnIcon::operator()() {
    move.Update();
    switch (m_resume) {
    case 0:
        if (move.GetState() != 1) return true;
        m_resume = 1;
        [[fallthrough]];
    case 1:
        if (!closeRequested) {
            UpdateState();
            return true;
        }
        move.Close();
        // Lowered at once, because UpdateState no longer runs to ease them down.
        for (Entry& e : entries)
            e.raise = 0;
        m_resume = 2;
        return true;
    case 2:
        if (move.GetState() != 2) return true;
        m_resume = -1;
        return false;
    default:
        return false;
    }
}

void NetIcon::TurnIcon::End() {
    // Makes later updates stop once their messages are read, so the counters zeroed below cannot
    // set off the idle rule again.
    ended = true;
    for (Countdown& c : countdowns) {
        c.text.reset();
        c.framesLeft = 0;
        c.secondsShown = 0;
    }
}

// Chooses which flag makes a player passive: com outside board shared input, a missing pad inside
// it. In a ranking event com is used again, except that the acting player answers with savedCom.
bool NetIcon::TurnIcon::IsPassive(const std::vector<TurnPlayer>& players, std::size_t k) const {
    if (k >= players.size()) return false;
    Host& host = GetHost();
    if (!host.IsBoardSharedInput()) return players[k].com;
    if (!rankingEvent) return players[k].padSlot < 0;
    if (static_cast<std::int32_t>(k) == host.GetActingPlayer()) return players[k].savedCom;
    return players[k].com;
}

// With only computer players a shared entry alone is not shown; otherwise passive players
// disappear as soon as anybody has confirmed or entered shared input.
bool NetIcon::TurnIcon::IsShown(const std::vector<TurnPlayer>& players, std::size_t k) const {
    const std::uint32_t state = entries[k].state;
    if (allComputer) return (state & (kMark | kConfirmed)) != 0;
    if (anyConfirmedOrRequested && IsPassive(players, k)) return false;
    return (state & (kMark | kConfirmed | kShared)) != 0;
}

// Order matters: marks and messages come in first, then local changes and timers, then the end of
// shared input, so that the icon heights and the idle rule work on this update's states. Without a
// connection, group or own account everything stays as it was.
void NetIcon::TurnIcon::UpdateState() {
    Host& host = GetHost();
    std::uint64_t self = 0;
    if (host.CheckConnectionLost() || !host.IsInGroup() || !host.GetSelfAccount(&self)) return;
    const std::vector<TurnPlayer> players = host.GetPlayers();
    const std::size_t n = std::min<std::size_t>(players.size(), entries.size());
    // Game code may set marks through the global mask directly.
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i].state = (entries[i].state & ~kMark) | ((TurnMask >> i) & 1u);

    // False for an empty list. Both flags are taken before messages are read, so a confirmation
    // arriving now hides passive players only from the next update on.
    allComputer = n > 0;
    anyConfirmedOrRequested = false;
    for (std::size_t i = 0; i < n; ++i) {
        allComputer = allComputer && players[i].com;
        anyConfirmedOrRequested = anyConfirmedOrRequested || (entries[i].state & (kConfirmed | kShared)) != 0;
    }

    // Several players may share the sender's id, so the search does not stop at the first. The
    // change is applied before the confirmation: with both at 1, kShared is set first and is
    // enough to let kConfirmed follow.
    for (const Received& message : host.TakeTurnIconMessages()) {
        for (std::size_t i = 0; i < n; ++i) {
            if (players[i].netPlayerId != message.sender) continue;
            std::uint32_t& state = entries[i].state;
            if (message.change > 0)
                state = (state & ~kSharedLeft) | kShared;
            else if (message.change < 0)
                state |= kSharedLeft;
            if (message.confirmed > 0 && (state & (kMark | kConfirmed | kShared)) != 0) state |= kConfirmed;
        }
    }
    // All waiting messages are taken but only the first acts. Nothing is posted back, so machines
    // do not echo each other.
    for (std::int32_t k = host.TakeIdleEndMessages(); k > 0; --k) {
        if (ended) break;
        End();
        host.GoToTitle(6);
    }
    if (ended) return;

    // Local shared-input change.
    std::int32_t change = 0;
    // The first player of this machine stands for all of them; n means there is none, and no
    // change is looked for.
    std::size_t first = n;
    for (std::size_t i = 0; i < n; ++i)
        if (players[i].netPlayerId == self) {
            first = i;
            break;
        }
    if (first < n) {
        const bool shared = host.IsLocalSharedInput();
        const std::uint32_t state = entries[first].state;
        const bool inShared = (state & kShared) && !(state & kSharedLeft);
        if (inShared && !shared) {
            change = -1;
            for (std::size_t i = first; i < n; ++i)
                if (players[i].netPlayerId == self) entries[i].state |= kSharedLeft;
        } else if (!inShared && shared) {
            change = 1;
            for (std::size_t i = first; i < n; ++i)
                if (players[i].netPlayerId == self)
                    entries[i].state = (entries[i].state | kShared) & ~kSharedLeft;
        }
    }

    // Waiting timers: the first to run out confirms every waiting entry that is expected to act.
    std::int32_t confirmed = 0;
    // Example: player 0 starts waiting at 60 and player 1 ten updates later. Fifty updates on,
    // player 0 reaches 0 and both stop waiting, player 1 with 11 left. An entry without a mark,
    // confirmation or shared state loses kWaiting but is not confirmed.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!(entries[i].state & kWaiting)) continue;
        if (--entries[i].waitTimer != 0) continue;
        bool gained = false;
        for (Entry& e : entries) {
            if (!(e.state & kWaiting)) continue;
            e.state &= ~kWaiting;
            e.waitTimer = 0;
            if (e.state & (kMark | kConfirmed | kShared)) {
                e.state |= kConfirmed;
                gained = true;
            }
        }
        confirmed = gained ? 1 : 0;
        break;
    }
    if (change != 0 || confirmed != 0) host.PostTurnIcon(confirmed, change);

    // Withdrawal: once everybody in shared input has left it, the phase is over everywhere.
    bool anyShared = false, allLeft = true;
    // Leaving only adds kSharedLeft, so kShared still counts the members here: while one of two
    // remains nothing is cleared, and when the second goes both bits are cleared everywhere.
    // kConfirmed stays.
    for (const Entry& e : entries)
        if (e.state & kShared) {
            anyShared = true;
            allLeft = allLeft && (e.state & kSharedLeft);
        }
    if (anyShared && allLeft)
        for (Entry& e : entries)
            e.state &= ~(kShared | kSharedLeft);

    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = entries[i];
        e.raise = IsShown(players, i) ? std::min(e.raise + 4.0f, 16.0f) : std::max(e.raise - 4.0f, 0.0f);
    }

    // The idle rule for the players of this machine.
    for (std::size_t i = 0; i < n; ++i) {
        if (players[i].netPlayerId != self) continue;
        const std::uint32_t state = entries[i].state;
        Countdown& countdown = countdowns[i];
        const bool expected = (state & kMark) || ((state & kShared) && !(state & kSharedLeft));
        if (!expected || (state & kConfirmed)) {
            countdown.Reset();
            continue;
        }
        const std::int32_t pad = players[i].padSlot;
        if (pad < 0 || pad > 4) continue;
        if (host.HasInput(pad)) {
            countdown.Reset();
            continue;
        }
        if (countdown.framesLeft > 0) --countdown.framesLeft;
        if (countdown.framesLeft <= kCountdownFrames) {
            // Rounded down: 120 frames left give 2, 119 give 1 and the last 59 give 0.
            const std::int32_t seconds = countdown.framesLeft / 60;
            if (seconds != countdown.secondsShown) {
                countdown.secondsShown = seconds;
                countdown.text = seconds;
            }
        }
        if (countdown.framesLeft == 0) {
            // The group is told before this machine leaves for the title.
            host.PostIdleEnd();
            host.GoToTitle(6);
            End();
            return;
        }
    }
}

void NetIcon::TurnIcon::Draw(NetIcon& icon) const {
    Host& host = GetHost();
    const std::vector<TurnPlayer> players = host.GetPlayers();
    const std::size_t n = std::min<std::size_t>(players.size(), entries.size());
    const float x = move.GetX(), y = move.GetY();
    const auto& dictionary = icon.GetDictionary();
    // The last player sits at y and each earlier one 48 higher: with four players, player 0 is at
    // y - 144.
    for (std::size_t k = n; k-- > 0;) {
        const float yk = y - 48.0f * static_cast<float>(n - 1 - k);
        const Entry& e = entries[k];
        const TurnPlayer& p = players[k];
        std::int32_t glyph = p.icon;
        // An icon below 8 changes with the palette: icon 3 with palette 2 gives 3 + 16 + 168 =
        // 187.
        if (p.icon < 8 && p.paletteIndex > 0) glyph += p.paletteIndex * 8 + 168;
        // The raise also sets the brightness: 0 gives a grey of 127, 16 gives 255.
        const auto grey = static_cast<std::uint32_t>(127.0f + 8.0f * e.raise) & 0xFF;
        Mark::Current().Draw(glyph, x - e.raise, yk, 1, 1, 0, 0xFF000000u | grey << 16 | grey << 8 | grey);
        if (!closeRequested && IsShown(players, k) && dictionary) {
            const float bx = x - e.raise - 50, by = yk;
            dictionary->BeginDraw();
            if (IsPassive(players, k)) {
                DrawTxdPart(dictionary, 4, bx, by);
                DrawTxdPart(dictionary, 5, bx + 1, by - 3);
            } else if (e.state & kConfirmed) {
                DrawTxdPart(dictionary, 3, bx - 5, by + 10);
            } else if (p.padSlot >= 0) {
                const std::int32_t t = Gamepad::GetInstance().GetButtonLayoutType(p.padSlot);
                if (t >= 0 && t < 8) {
                    DrawTxdPart(dictionary, 4, bx, by);
                    DrawTxdPart(dictionary,
                                static_cast<std::uint32_t>(NetIconLocal::kLayoutBadge[static_cast<std::size_t>(t)]), bx + 1,
                                by - 5);
                }
            }
        }
        if (countdowns[k].text) host.DrawCountdown(*countdowns[k].text, x - e.raise, yk);
    }
}

// ---- The singleton ----

NetIcon::NetIcon() {
    const std::kstring path = GameWork::ResourcePath("/Field/TXD/", "net.txd", false, true);
    m_dictionary = TXD::Load(path.c_str(), true, true);
}

NetIcon::NetIcon(std::shared_ptr<TXD> dictionary) : m_dictionary(std::move(dictionary)) {}

// Keeps Current from returning a destroyed icon.
NetIcon::~NetIcon() {
    if (NetIconLocal::g_current == this) NetIconLocal::g_current = nullptr;
}

NetIcon& NetIcon::Current() {
    return NetIconLocal::g_current ? *NetIconLocal::g_current : GetInstance();
}
void NetIcon::SetCurrent(NetIcon* icon) {
    NetIconLocal::g_current = icon;
}

void NetIcon::ShowAutoSaving() {
    m_autoSaving = std::make_unique<AutoSaving>();
}
void NetIcon::CloseAutoSaving() {
    if (m_autoSaving) m_autoSaving->closeRequested = true;
}
void NetIcon::ShowConnecting() {
    m_connecting = std::make_unique<Connecting>();
}
void NetIcon::CloseConnecting() {
    if (m_connecting) m_connecting->closeRequested = true;
}
void NetIcon::ShowTurnIcon() {
    if (GetHost().IsInGroup()) m_turnIcon = std::make_unique<TurnIcon>();
}
void NetIcon::CloseTurnIcon() {
    if (m_turnIcon) m_turnIcon->closeRequested = true;
}

void NetIcon::ClearTurnMarks() {
    TurnMask = 0;
    NetIcon* icon = NetIconLocal::g_current ? NetIconLocal::g_current : GetInstancePointer();
    if (icon && icon->m_turnIcon)
        for (auto& e : icon->m_turnIcon->entries)
            e.state &= ~kMark;
}

// Writes the mask as well as the entry: UpdateState rebuilds kMark from the mask, so a change to
// the entry alone would be lost. With no indicator yet, the mask keeps the mark.
void NetIcon::SetTurnMark(std::int32_t player, bool on) {
    if (player < 0 || player > 3) return;
    const std::uint32_t bit = 1u << player;
    TurnMask = on ? TurnMask | bit : TurnMask & ~bit;
    NetIcon* icon = NetIconLocal::g_current ? NetIconLocal::g_current : GetInstancePointer();
    if (icon && icon->m_turnIcon) {
        auto& state = icon->m_turnIcon->entries[static_cast<std::size_t>(player)].state;
        state = on ? state | kMark : state & ~kMark;
    }
}

void NetIcon::SetWaiting(std::int32_t player) {
    if (!m_turnIcon || player < 0 || player > 3) return;
    auto& e = m_turnIcon->entries[static_cast<std::size_t>(player)];
    e.state |= kWaiting;
    // Calling again while the player waits starts the 60 updates over.
    e.waitTimer = 60;
}

void NetIcon::Update() {
    if (m_autoSaving && !(*m_autoSaving)()) m_autoSaving.reset();
    if (m_connecting && !(*m_connecting)()) m_connecting.reset();
    if (m_turnIcon && !(*m_turnIcon)()) m_turnIcon.reset();
}

void NetIcon::Draw() {
    if (m_dictionary && (m_autoSaving || m_connecting)) m_dictionary->BeginDraw();
    if (m_autoSaving) m_autoSaving->Draw(*this);
    if (m_connecting) m_connecting->Draw(*this);
    if (m_turnIcon) m_turnIcon->Draw(*this);
}

} // namespace QX2D

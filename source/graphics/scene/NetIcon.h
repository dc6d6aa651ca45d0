// The status plates of the screen corner (AutoSaving, Connecting) and the online turn indicator: one
// face per player, raised while that player is expected to act, with a badge for the controller or
// computer control. The indicator also runs the idle rule of online play: an acting player who
// presses nothing for five minutes ends the online game for everybody, with a countdown shown over
// the last 31 seconds.
#pragma once

#include "foundation/core/Singleton.h"
#include "framework/script/Coroutine.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace QX2D {

class TXD;

class NetIcon : public Utility::Singleton<NetIcon> {
public:
    // What the indicator needs of the game record and the online layer above the graphics layer.
    struct TurnPlayer {
        bool com = false;          // computer-controlled
        std::int32_t padSlot = -1; // pad number, negative for none
        std::uint64_t netPlayerId = 0;
        std::int32_t icon = 0; // mark glyph of the face
        std::int32_t paletteIndex = 0;
        bool savedCom = false; // the computer flag the shared-input phase put aside
    };
    struct Received {
        std::uint64_t sender = 0;
        std::int32_t confirmed = 0;
        std::int32_t change = 0;
    };
    class Host {
    public:
        virtual ~Host();
        virtual bool IsInGroup() { return false; }
        virtual bool CheckConnectionLost() { return false; }
        // The own account id; false when this machine has no member in the group.
        virtual bool GetSelfAccount(std::uint64_t* id) { return false; }
        // Received game messages of kind 14 (turn icon state) and the count of kind 13 (idle end).
        virtual std::vector<Received> TakeTurnIconMessages() { return {}; }
        virtual std::int32_t TakeIdleEndMessages() { return 0; }
        // Posts kind 14 {confirmed, change} / kind 13; a failed send marks the connection lost.
        virtual void PostTurnIcon(std::int32_t confirmed, std::int32_t change) {}
        virtual void PostIdleEnd() {}
        virtual void GoToTitle(std::int32_t reason) {}
        virtual std::vector<TurnPlayer> GetPlayers() { return {}; }
        // The acting player (the pad layer's current player, else the game's).
        virtual std::int32_t GetActingPlayer() { return 0; }
        // The board's shared-input state (input state 3).
        virtual bool IsBoardSharedInput();
        // This machine's shared-input phase: pad input mode 2 or 3, or the board's state 3.
        virtual bool IsLocalSharedInput();
        // Any input on a pad this frame.
        virtual bool HasInput(std::int32_t pad);
        // Draws the countdown text (text 3914 with the seconds) at a position.
        virtual void DrawCountdown(std::int32_t seconds, float x, float y) {}
        virtual std::int32_t GetLanguage();
    };
    static void SetHost(Host* host);
    static Host& GetHost();

    // Entry state bits.
    static constexpr std::uint32_t kMark = 1, kConfirmed = 2, kShared = 4, kWaiting = 16, kSharedLeft = 32;
    static constexpr std::int32_t kIdleFrames = 18000;
    static constexpr std::int32_t kCountdownFrames = 1860;

    // A slide in from the right edge to a target and back out: the x offset moves a sixth of the
    // distance per frame, two frames settle each move; the opening waits for a screen fade to end.
    class Slide {
    public:
        Slide(float targetX, float targetY);
        void Update();
        void Close();
        // 0 moving, 1 open, 2 closed.
        std::int32_t GetState() const { return m_state; }
        float GetX() const { return m_targetX + m_offset; }
        float GetY() const { return m_targetY; }

    private:
        float m_targetX, m_targetY;
        float m_offset, m_step, m_end;
        std::int32_t m_state = 0;
        std::int32_t m_settle = 0;
        bool m_closing = false;
        bool m_started = false;
    };

    class Plate : public Utility::Coroutine<> {
    public:
        Plate(std::int32_t part, float rightOffset, float dotsX);
        bool operator()() override;
        void Draw(NetIcon& icon) const;

        std::int32_t part;
        Slide move;
        bool closeRequested = false;
        float dotsX;
        std::int32_t frameCounter = 0;
        std::int32_t dots = 0;
    };
    class AutoSaving : public Plate {
    public:
        AutoSaving();
    };
    class Connecting : public Plate {
    public:
        Connecting();
    };

    class TurnIcon : public Utility::Coroutine<> {
    public:
        struct Entry {
            float raise = 0;
            std::int32_t waitTimer = 0;
            std::uint32_t state = 0;
        };
        struct Countdown {
            std::optional<std::int32_t> text; // the seconds the shown text tells, none without text
            std::int32_t framesLeft = kIdleFrames;
            std::int32_t secondsShown = 0;
            void Reset() {
                text.reset();
                framesLeft = kIdleFrames;
                secondsShown = 0;
            }
        };
        TurnIcon();
        bool operator()() override;
        void Draw(NetIcon& icon) const;
        void End();
        bool IsPassive(const std::vector<TurnPlayer>& players, std::size_t index) const;

        Slide move;
        bool closeRequested = false;
        std::array<Entry, 4> entries{};
        std::array<Countdown, 4> countdowns{};
        bool ended = false;
        bool allComputer = false;
        bool anyConfirmedOrRequested = false;
        bool rankingEvent = false;

    private:
        void UpdateState();
        bool IsShown(const std::vector<TurnPlayer>& players, std::size_t index) const;
    };

    NetIcon();
    explicit NetIcon(std::shared_ptr<TXD> dictionary);
    ~NetIcon() override;
    static NetIcon& Current();
    static void SetCurrent(NetIcon* icon);

    void ShowAutoSaving();
    void CloseAutoSaving();
    void ShowConnecting();
    void CloseConnecting();
    void ShowTurnIcon();
    void CloseTurnIcon();
    static void ClearTurnMarks();
    static void SetTurnMark(std::int32_t player, bool on);
    // Sets bit 16 with a 60-frame timer on the given players (the barrier's local players).
    void SetWaiting(std::int32_t player);

    // The frame end: runs each plate and the indicator once, frees what has ended, then draws.
    void Update();
    void Draw();

    AutoSaving* GetAutoSaving() const { return m_autoSaving.get(); }
    Connecting* GetConnecting() const { return m_connecting.get(); }
    TurnIcon* GetTurnIcon() const { return m_turnIcon.get(); }
    const std::shared_ptr<TXD>& GetDictionary() const { return m_dictionary; }

    // Bit n: player n is expected to act (mirrors the mark bits of the indicator's entries).
    static std::uint32_t TurnMask;

private:
    std::shared_ptr<TXD> m_dictionary;
    std::unique_ptr<AutoSaving> m_autoSaving;
    std::unique_ptr<Connecting> m_connecting;
    std::unique_ptr<TurnIcon> m_turnIcon;
};

} // namespace QX2D

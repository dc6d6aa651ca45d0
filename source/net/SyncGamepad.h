// Lock-step input: the acting player's machine records that player's pad in each input frame and
// sends it in batches; every other machine replays the same words into that player's pad slot.
// The same slot runs the one-shot exchange (a wait that the first human to press may answer) and
// the decision sync that keeps message windows in step. Offline everything here does nothing.
#pragma once

#include "net/QXMatching.h"

#include <deque>
#include <tuple>

namespace net {

class SyncGamepad {
public:
    class Impl : public std::enable_shared_from_this<Impl> {
    public:
        enum class Kind { Pad, Oneshot, Button };
        virtual ~Impl() = default;
        // -1 connection lost (abandon the game), 1 finished (drop it), 0 runs on.
        virtual std::int32_t Update() = 0;
        virtual bool Start(const BehaviourPtr& behaviour) = 0;
        virtual bool Stop(const BehaviourPtr& behaviour) = 0;
        virtual Kind GetKind() const = 0;
    };

    class SyncBase : public Impl {
    public:
        struct SendData {
            std::int32_t player;
            std::int32_t end;
            std::int32_t style;
            PadButtons entries[10];
            std::uint32_t count;
            std::int64_t firstFrame;
        };
        static_assert(sizeof(SendData) == 184);

        SyncBase(SyncGamepad& owner, int player, bool strict, std::shared_ptr<Impl> previous)
            : m_owner(owner), m_playerIndex(player), m_strict(strict), m_previous(std::move(previous)) {}
        ~SyncBase() override;
        Kind GetKind() const override { return Kind::Pad; }
        virtual bool SyncInput() = 0;
        int GetPlayerIndex() const { return m_playerIndex; }
        bool IsStrict() const { return m_strict; }
        const std::shared_ptr<Impl>& GetPrevious() const { return m_previous; }

    protected:
        std::int32_t PadKind() const;
        SyncGamepad& m_owner;
        int m_playerIndex;
        bool m_strict;
        std::shared_ptr<Impl> m_previous;
    };

    class SyncHost;
    class SyncClient;
    class Oneshot;
    class SyncButton;
    class SyncButtonCom;
    class SyncButtonSender;
    class SyncButtonReceiver;

    explicit SyncGamepad(QXMatching& matching);
    ~SyncGamepad();
    SyncGamepad(const SyncGamepad&) = delete;
    SyncGamepad& operator=(const SyncGamepad&) = delete;

    QXMatching& GetMatching() { return m_matching; }
    IGameLink& GetGame() { return m_matching.GetGame(); }

    // Pad syncs.
    bool Start(const BehaviourPtr& behaviour, int player, bool strict);
    bool Stop(const BehaviourPtr& behaviour);
    bool SyncInput();
    bool IsSyncActive() const { return m_impl && m_impl->GetKind() == Impl::Kind::Pad; }
    int GetOperatingPlayer(int player) const { return m_operatingPlayer >= 0 ? m_operatingPlayer : player; }
    void SetSyncEnable(bool enable) { m_syncEnable = enable; }
    void ClearPadRecords();
    void BeginOwnerOperation();
    void EndOwnerOperation();
    // The frame loop's step, after the pads were read and before the mode runs.
    void FrameStep();
    // Back to the state of a new object (the return to the title).
    void ResetState();

    // One-shot values.
    bool OneshotStart(const BehaviourPtr& behaviour);
    void OneshotSend(int player, std::int32_t buttons);
    void OneshotReceive();
    bool OneshotStop(const BehaviourPtr& behaviour);

    // Decision syncs.
    bool SyncButtonStart(const BehaviourPtr& behaviour);
    bool SyncButtonStop(const BehaviourPtr& behaviour);
    bool IsSyncButtonActive() const { return m_impl && m_impl->GetKind() == Impl::Kind::Button; }
    void SetSyncButtonEnable(bool enable) { m_buttonSyncEnable = enable; }
    bool IsSyncButtonEnabled() const { return m_buttonSyncEnable; }
    // The running decision synchroniser, or nullptr.
    SyncButton* GetSyncButton();

    const std::shared_ptr<Impl>& GetImpl() const { return m_impl; }
    bool inputHold = false;
    bool systemSuspend = false;
    // Set while a window of this machine alone is open (the notice of a lost controller): message
    // windows then take their decisions from local input, not through the decision sync.
    bool localWindow = false;
    std::int32_t operatingPlayer() const { return m_operatingPlayer; }
    void SetOperatingPlayer(std::int32_t player) { m_operatingPlayer = player; }

private:
    friend class SyncHost;
    friend class SyncClient;
    friend class Oneshot;
    friend class SyncButtonSender;
    friend class SyncButtonReceiver;
    bool StartImpl(const BehaviourPtr& behaviour, int player, bool strict, std::shared_ptr<Impl> previous);
    bool StopImpl(const BehaviourPtr& behaviour);
    bool InRoomWithFreeInput() const;
    bool ValidPlayer(int player) const { return player >= 0 && player < GetGameConst().PlayerCount(); }
    const IGameLink& GetGameConst() const { return const_cast<QXMatching&>(m_matching).GetGame(); }

    QXMatching& m_matching;
    std::shared_ptr<Impl> m_impl;
    std::shared_ptr<Impl> m_suspended;
    bool m_buttonSyncEnable = true;
    bool m_syncEnable = true;
    std::int32_t m_operatingPlayer = -1;
    std::int32_t m_savedPlayer = 0;
    std::int32_t m_savedCom = 0;
    bool m_savedAutoInput = false;
    std::int32_t m_savedOperatingPlayer = 0;
};

class SyncGamepad::SyncHost : public SyncBase {
public:
    SyncHost(SyncGamepad& owner, int player, bool strict, std::shared_ptr<Impl> previous);
    std::int32_t Update() override;
    bool Start(const BehaviourPtr&) override { return false; }
    bool Stop(const BehaviourPtr& behaviour) override;
    bool SyncInput() override;

private:
    void Record();
    void Send();
    SendData m_batch{};
    std::shared_ptr<bool> m_failed = std::make_shared<bool>(false);
    std::uint64_t m_frameCounter = 0;
    std::int32_t m_state = 0;
    std::uint32_t m_threshold = 10;
    PadButtons m_saved[5];
};

class SyncGamepad::SyncClient : public SyncBase {
public:
    // The end mark's frame number.
    static constexpr std::uint64_t kEndMark = ~0ull;
    // Entries a client keeps waiting at most.
    static constexpr std::size_t kMaxQueue = 16384;
    using Entry = std::tuple<std::uint64_t, std::int32_t, PadButtons>;

    using SyncBase::SyncBase;
    std::int32_t Update() override;
    bool Start(const BehaviourPtr&) override { return false; }
    bool Stop(const BehaviourPtr& behaviour) override;
    bool SyncInput() override;
    std::size_t QueueSize() const { return m_queue.size(); }

private:
    std::int32_t m_receivedPlayer = -1;
    bool m_done = false;
    bool m_endReceived = false;
    std::uint64_t m_replayed = 0;
    std::deque<Entry> m_queue;
};

// The one-shot value: the first human who presses sends that player's buttons once.
struct OneshotSendData {
    std::int32_t player;
    std::int32_t style;
    std::int32_t buttons;
};
static_assert(sizeof(OneshotSendData) == 12);

class SyncGamepad::Oneshot : public Impl {
public:
    explicit Oneshot(SyncGamepad& owner) : m_owner(owner) {}
    ~Oneshot() override;
    std::int32_t Update() override;
    bool Start(const BehaviourPtr& behaviour) override;
    bool Stop(const BehaviourPtr& behaviour) override;
    Kind GetKind() const override { return Kind::Oneshot; }
    std::shared_ptr<bool> failed = std::make_shared<bool>(false);
    bool done = false;

private:
    SyncGamepad& m_owner;
};

class SyncGamepad::SyncButton : public Impl {
public:
    Kind GetKind() const override { return Kind::Button; }
    std::int32_t Update() override;
    bool Start(const BehaviourPtr&) override { return false; }
    virtual void SendKey(int index) = 0;
    virtual bool PollKey(int index) = 0;
    virtual void SendValue(bool value) = 0;
    // 0 nothing yet, 1 true, 2 false.
    virtual std::int32_t PollValue() = 0;
    virtual void SendTextEnd() = 0;
    virtual void Tick() = 0;
    bool done = false;

protected:
    explicit SyncButton(SyncGamepad& owner) : m_owner(owner) {}
    ~SyncButton() override;
    SyncGamepad& m_owner;
};

class SyncGamepad::SyncButtonCom : public SyncButton {
public:
    explicit SyncButtonCom(SyncGamepad& owner) : SyncButton(owner) {}
    bool Stop(const BehaviourPtr&) override {
        done = true;
        return false;
    }
    void SendKey(int) override {}
    bool PollKey(int) override { return false; }
    void SendValue(bool) override {}
    std::int32_t PollValue() override { return 0; }
    void SendTextEnd() override {}
    void Tick() override {}
};

class SyncGamepad::SyncButtonSender : public SyncButton {
public:
    explicit SyncButtonSender(SyncGamepad& owner) : SyncButton(owner) {}
    bool Stop(const BehaviourPtr& behaviour) override;
    void SendKey(int index) override;
    bool PollKey(int) override { return false; }
    void SendValue(bool value) override;
    std::int32_t PollValue() override { return 0; }
    void SendTextEnd() override;
    void Tick() override {}

private:
    void Post(std::int32_t tag, const void* payload, std::uint32_t size);
};

class SyncGamepad::SyncButtonReceiver : public SyncButton {
public:
    // `sender`: the member whose player operates the window (0 when unknown).
    SyncButtonReceiver(SyncGamepad& owner, std::uint64_t sender) : SyncButton(owner), m_sender(sender) {}
    bool Stop(const BehaviourPtr& behaviour) override;
    void SendKey(int) override {}
    bool PollKey(int index) override;
    void SendValue(bool) override {}
    std::int32_t PollValue() override;
    void SendTextEnd() override {}
    void Tick() override { ++frames; }

    bool textEnded = false;
    std::int32_t waited = 0;
    std::int32_t decisions = 0;
    std::int32_t average = 0;
    std::int32_t sum = 0;
    std::int32_t frames = 0;

private:
    // One step of the stop's wait for the operating machine's stop signal; true while waiting.
    bool StopStep();
    // Takes one message of the button family's tag at the current sequence; false when none, or
    // when it came from another member than the operating one (which breaks the protocol).
    bool Take(std::int32_t tag);
    std::uint64_t m_sender;
};

// The process-wide pad synchroniser, over the process-wide facade.
SyncGamepad& SyncGamepadInstance();

} // namespace net

#include "net/SyncWait.h"

#include <algorithm>
#include <set>
#include <string>

namespace net {

std::function<void(const SyncWaitEntry&)> syncWaitLog;

namespace SyncWaitLocal {

void Log(SyncWaitEntry::Event event, std::int32_t sequence, std::string_view step, std::string_view caller,
         std::uint64_t self, bool owner) {
    if (syncWaitLog) syncWaitLog(SyncWaitEntry{event, sequence, step, caller, self, owner});
}

bool KindInRange(std::int32_t kind) {
    return kind >= kMinPadKind && kind <= kMaxPadKind;
}

void FillLayout(IGameLink& game, std::uint64_t self, std::int32_t (&layout)[3]) {
    std::fill(std::begin(layout), std::end(layout), -1);
    int n = 0;
    for (int p = 0; p < game.PlayerCount() && n < 3; ++p)
        if (game.NetPlayerId(p) == self) layout[n++] = game.GetButtonLayoutType(game.PadSlot(p));
}

// False when a value is out of range: the sender broke the protocol.
bool ApplyLayout(IGameLink& game, std::uint64_t sender, const std::int32_t (&layout)[3]) {
    for (std::int32_t kind : layout)
        if (!KindInRange(kind)) return false;
    int n = 0;
    for (int p = 0; p < game.PlayerCount() && n < 3; ++p) {
        if (game.NetPlayerId(p) != sender) continue;
        int slot = game.PadSlot(p);
        std::int32_t kind = layout[n++];
        if (slot >= 0 && slot < kPadSlots) game.ResetPadRecord(slot, kind);
    }
    return true;
}

class CoSyncWaitBase : public Coroutine {
public:
    CoSyncWaitBase(QXMatching& matching, const BehaviourPtr& behaviour, std::string_view step, bool owner)
        : m_matching(matching), m_behaviour(behaviour), m_step(step),
          m_caller(syncWaitLog ? behaviour->Caller() : ""), m_owner(owner) {
        m_matching.GetGame().SetBarrierActive(true);
        m_matching.GetGame().PushNoFastForward();
        auto self = m_matching.GetSelfMember();
        m_self = self ? self->GetAccountId() : 0;
        m_answered.insert(m_self);
        Log(SyncWaitEntry::Event::Start, m_matching.GetSequences().barrier, m_step, m_caller, m_self,
            m_owner);
    }
    ~CoSyncWaitBase() override {
        if (m_passed)
            Log(SyncWaitEntry::Event::Pass, m_matching.GetSequences().barrier, m_step, m_caller, m_self,
                m_owner);
        IGameLink& game = m_matching.GetGame();
        game.SetBarrierActive(false);
        game.PopNoFastForward();
        game.SetWaitMarks(false);
        auto& sequence = m_matching.GetSequences().barrier;
        ++sequence;
        m_matching.DropStale(QXMatching::TagHost, QXMatching::TagClient, sequence);
    }

protected:
    std::int32_t Kind(std::int32_t tag) const {
        return QXMatching::MakeKind(m_matching.GetSequences().barrier, tag);
    }
    // Counts a member's answer once; a second answer of the same member breaks the protocol.
    bool Count(std::uint64_t sender) {
        if (!m_answered.insert(sender).second) {
            m_matching.MarkConnectionLost();
            return false;
        }
        return true;
    }
    // Every current member has answered. A count would let the answer of a member who has left
    // stand in for one who has not arrived yet.
    bool Complete() const { return m_matching.AllMembersIn(m_answered); }
    // Steps 1-3 of both sides: wait for an idle send path, then send. True while waiting.
    bool SendStep(std::int32_t tag, const void* payload, std::uint32_t size) {
        if (m_resume == 1) {
            if (!m_matching.IsSendIdle()) return true;
            m_resume = 2;
            auto behaviour = m_behaviour.lock();
            if (behaviour && m_matching.SendData(behaviour, Kind(tag), payload, size)) return true;
        }
        return false;
    }

    QXMatching& m_matching;
    std::weak_ptr<IBehaviour> m_behaviour;
    // The log's step name (the caller's text, kept for the barrier's life) and whether it passed.
    std::string m_step;
    std::string m_caller;
    bool m_owner = false;
    bool m_passed = false;
    std::uint64_t m_self = 0;
    std::set<std::uint64_t> m_answered;
};

class CoSyncWaitHost : public CoSyncWaitBase {
public:
    using CoSyncWaitBase::CoSyncWaitBase;
    bool operator()() override {
        IGameLink& game = m_matching.GetGame();
        if (m_resume == 0) {
            RandomState state = game.GetRandomState();
            std::copy(state.begin(), state.end(), m_data.random);
            FillLayout(game, m_self, m_data.layout);
            m_resume = 1;
        }
        if (m_resume == 1 && SendStep(QXMatching::TagHost, &m_data, sizeof m_data)) return true;
        m_resume = 3;
        if (m_matching.CheckConnectionLost()) return false;
        m_passed = Finish();
        return !m_passed;
    }

private:
    // True once every member has answered.
    bool Finish() {
        while (true) {
            auto [sender, answer] = m_matching.TakeReceivedAs<ClientSendData>(Kind(QXMatching::TagClient));
            if (!answer) break;
            if (!Count(sender) || !ApplyLayout(m_matching.GetGame(), sender, answer->layout)) {
                m_matching.MarkConnectionLost();
                return false;
            }
            if (Complete()) return Pass();
        }
        // A member that leaves without answering completes the barrier as well.
        return Complete() && Pass();
    }
    bool Pass() {
        // The numbers drawn here while the barrier ran are taken back.
        RandomState state;
        std::copy(std::begin(m_data.random), std::end(m_data.random), state.begin());
        m_matching.GetGame().SetRandomState(state);
        return true;
    }
    HostSendData m_data{};
};

class CoSyncWaitClient : public CoSyncWaitBase {
public:
    using CoSyncWaitBase::CoSyncWaitBase;
    bool operator()() override {
        IGameLink& game = m_matching.GetGame();
        if (m_resume == 0) {
            FillLayout(game, m_self, m_data.layout);
            m_resume = 1;
        }
        if (m_resume == 1 && SendStep(QXMatching::TagClient, &m_data, sizeof m_data)) return true;
        m_resume = 3;
        if (m_matching.CheckConnectionLost()) return false;
        m_passed = Take();
        return !m_passed;
    }

private:
    // True once every member has answered.
    bool Take() {
        const std::uint64_t ownerId = m_ownerAtStart;
        while (true) {
            auto [sender, host] = m_matching.TakeReceivedAs<HostSendData>(Kind(QXMatching::TagHost));
            if (!host) break;
            // The random state is taken from the room owner only.
            if (sender != ownerId || !Count(sender)) {
                m_matching.MarkConnectionLost();
                return false;
            }
            m_host = *host;
            m_hostId = sender;
            if (Complete()) return Finish();
        }
        while (true) {
            auto [sender, answer] = m_matching.TakeReceivedAs<ClientSendData>(Kind(QXMatching::TagClient));
            if (!answer) break;
            if (sender == ownerId || !Count(sender) ||
                !ApplyLayout(m_matching.GetGame(), sender, answer->layout)) {
                m_matching.MarkConnectionLost();
                return false;
            }
            if (Complete()) return Finish();
        }
        // A member that leaves (its answer dropped with it) completes the barrier as well.
        return Complete() && Finish();
    }
    bool Finish() {
        IGameLink& game = m_matching.GetGame();
        // When the owner left before its state arrived, this machine keeps its own state; the game
        // is abandoned by the member checks in that case.
        if (m_hostId != 0) {
            RandomState state;
            std::copy(std::begin(m_host.random), std::end(m_host.random), state.begin());
            game.SetRandomState(state);
            if (!ApplyLayout(game, m_hostId, m_host.layout)) m_matching.MarkConnectionLost();
        }
        return true;
    }
    ClientSendData m_data{};
    HostSendData m_host{};
    std::uint64_t m_hostId = 0;
    // The room owner when the barrier began: its state is the one to take, even when it has left
    // (and the ownership has passed) by the time its message is read.
    std::uint64_t m_ownerAtStart = [this] {
        const auto owner = m_matching.GetOwnerMember();
        return owner ? owner->GetAccountId() : 0;
    }();
};

} // namespace SyncWaitLocal

bool SyncWait(const BehaviourPtr& behaviour, QXMatching& matching, std::string_view step) {
    if (!matching.IsInGroup()) return false;
    IGameLink& game = matching.GetGame();
    if (game.InBoardGame() && (game.InputMode() == 2 || game.InputMode() == 3 || game.InputState() == 3))
        return false;
    auto self = matching.GetSelfMember();
    if (!self) return false;
    game.SetWaitMarks(true);
    std::shared_ptr<Coroutine> coroutine;
    if (self->IsOwner())
        coroutine = std::make_shared<SyncWaitLocal::CoSyncWaitHost>(matching, behaviour, step, true);
    else
        coroutine = std::make_shared<SyncWaitLocal::CoSyncWaitClient>(matching, behaviour, step, false);
    return behaviour->Call(coroutine);
}

bool SyncWait(const BehaviourPtr& behaviour, std::string_view step) {
    return SyncWait(behaviour, QXMatchingInstance(), step);
}

} // namespace net

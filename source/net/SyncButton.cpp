/*
 * Mirrors the button presses and yes/no values of one decision window from the machine operating
 * it to the others. Starting first stops any running synchroniser, then installs a sender, a
 * receiver or a computer variant; stopping restarts the pad sync put aside at the start. Sender
 * and receiver share no state but the messages: each side advances its own decision and value
 * counters at the same events, and a message is found only under the number the receiver has
 * reached.
 */
#include "net/SyncGamepad.h"

#include "net/SyncWait.h"

namespace net {

namespace SyncButtonLocal {

constexpr std::int32_t kKeyTag[2] = {QXMatching::TagKey, QXMatching::TagSkip};

} // namespace SyncButtonLocal

SyncGamepad::SyncButton* SyncGamepad::GetSyncButton() {
    return IsSyncButtonActive() ? static_cast<SyncButton*>(m_impl.get()) : nullptr;
}

bool SyncGamepad::SyncButtonStart(const BehaviourPtr& behaviour) {
    if (!m_matching.IsInGroup() || !m_buttonSyncEnable) return false;
    IGameLink& game = GetGame();
    if (game.InputMode() == 2 || game.InputMode() == 3 || game.InputState() == 3) return false;
    bool humanTarget = !game.AutoInput() && !game.TargetIsCom() && game.TargetPad() != kNoPad;
    // With nothing running and no human at the window there is nothing to do; a running
    // synchroniser is still replaced, by the computer variant.
    if (!m_impl && !humanTarget) return false;
    int target = game.TargetPad();
    bool local = target >= 0 && target <= 4;
    auto step = std::make_shared<int>(0);
    std::weak_ptr<IBehaviour> weak = behaviour;
    auto make = [this, local, target] {
        IGameLink& g = GetGame();
        std::shared_ptr<SyncButton> sync;
        if (g.AutoInput() || g.TargetIsCom() || g.TargetPad() == kNoPad) {
            sync = std::make_shared<SyncButtonCom>(*this);
        } else if (local) {
            sync = std::make_shared<SyncButtonSender>(*this);
        } else {
            std::uint64_t sender = 0;
            // If no player's slot matches, the sender stays 0, which the receiver treats as no
            // particular sender.
            for (int p = 0; p < g.PlayerCount(); ++p)
                if (g.PadSlot(p) == target) sender = g.NetPlayerId(p);
            sync = std::make_shared<SyncButtonReceiver>(*this, sender);
        }
        m_impl = sync;
        auto behaviour = std::shared_ptr<IBehaviour>();
        sync->Start(behaviour);
    };
    // The step is shared and set before StopImpl, so a resumed run goes straight to make() instead
    // of stopping again. The weak reference keeps the coroutine from owning the behaviour.
    return behaviour->Call(MakeCoroutine([this, step, weak, make] {
        if (*step == 0) {
            *step = 1;
            if (m_impl) {
                // The running synchroniser is put aside; a pad sync starts again afterwards.
                if (m_impl->GetKind() == Impl::Kind::Pad) m_suspended = m_impl;
                auto behaviour = weak.lock();
                if (behaviour && StopImpl(behaviour)) return true;
            }
        }
        make();
        return false;
    }));
}

bool SyncGamepad::SyncButtonStop(const BehaviourPtr& behaviour) {
    if (!m_impl) return false;
    // Starts a fresh pad sync from the settings of the suspended one. They are read out before the
    // reset, because sync points into the object m_suspended holds.
    auto resume = [this](const BehaviourPtr& b) {
        if (!m_suspended) return false;
        auto* sync = static_cast<SyncBase*>(m_suspended.get());
        int player = sync->GetPlayerIndex();
        bool strict = sync->IsStrict();
        auto previous = sync->GetPrevious();
        m_suspended.reset();
        return StartImpl(b, player, strict, previous);
    };
    struct CoStopAndResume : Coroutine {
        SyncGamepad& owner;
        std::weak_ptr<IBehaviour> behaviour;
        std::shared_ptr<Impl> stopping;
        std::function<bool(const BehaviourPtr&)> after;
        bool operator()() override {
            auto b = behaviour.lock();
            switch (m_resume) {
            case 0:
                m_resume = 1;
                if (stopping && b && stopping->Stop(b)) return true;
                [[fallthrough]];
            case 1:
                if (owner.GetMatching().CheckConnectionLost()) return false;
                // Waits, step after step, until the owner has let go of the stopped synchroniser;
                // restarting earlier would run into the one still installed.
                if (owner.GetImpl() && owner.GetImpl() == stopping) return true;
                // Dropping this reference before the restart lets the old synchroniser's
                // destructor clear its stale messages first, if no one else holds it.
                stopping.reset();
                m_resume = 2;
                if (b && after(b)) return true;
                [[fallthrough]];
            default:
                return false;
            }
        }
        CoStopAndResume(SyncGamepad& o, const BehaviourPtr& b, std::function<bool(const BehaviourPtr&)> a)
            : owner(o), behaviour(b), stopping(o.GetImpl()), after(std::move(a)) {}
    };
    return behaviour->Call(std::make_shared<CoStopAndResume>(*this, behaviour, resume));
}

SyncGamepad::SyncButton::~SyncButton() {
    // Whatever of this decision sync was not taken will never be.
    QXMatching& matching = m_owner.GetMatching();
    auto& sequences = matching.GetSequences();
    // Two calls are needed for the decision counter because TagValue (8) lies between TagTextEnd
    // (7) and TagDecisionStop (9) and follows its own counter.
    matching.DropStale(QXMatching::TagKey, QXMatching::TagTextEnd, sequences.decision);
    matching.DropStale(QXMatching::TagDecisionStop, QXMatching::TagDecisionStop, sequences.decision);
    matching.DropStale(QXMatching::TagValue, QXMatching::TagValue, sequences.value);
}

// Returns -1 when the connection is lost, 1 when the sync has finished, 0 while it goes on.
std::int32_t SyncGamepad::SyncButton::Update() {
    if (m_owner.GetMatching().IsConnectionLost()) return -1;
    if (done) return 1;
    Tick();
    return 0;
}

// ---- Sender ----

void SyncGamepad::SyncButtonSender::Post(std::int32_t tag, const void* payload, std::uint32_t size) {
    QXMatching& matching = m_owner.GetMatching();
    std::int32_t sequence =
        tag == QXMatching::TagValue ? matching.GetSequences().value : matching.GetSequences().decision;
    // The callback captures the matching object, not this sender, which may be gone when the
    // result arrives.
    QXMatching* target = &matching;
    matching.PostData(QXMatching::MakeKind(sequence, tag), payload, size, [target](RoomResult result) {
        if (result != RoomResult::Success && static_cast<std::int32_t>(result) != -9)
            target->MarkConnectionLost();
    });
}

void SyncGamepad::SyncButtonSender::SendKey(int index) {
    if (index < 0 || index > 1) return;
    Post(SyncButtonLocal::kKeyTag[index], nullptr, 0);
    // A skip does not advance the counter, so it shares the number of the next key: at decision 7
    // the skip is kind 1798 and the key 1797, and only the key moves on to 8.
    if (index == 0) ++m_owner.GetMatching().GetSequences().decision;
}

void SyncGamepad::SyncButtonSender::SendValue(bool value) {
    std::uint8_t byte = value ? 1 : 0;
    Post(QXMatching::TagValue, &byte, 1);
    ++m_owner.GetMatching().GetSequences().value;
}

void SyncGamepad::SyncButtonSender::SendTextEnd() {
    Post(QXMatching::TagTextEnd, nullptr, 0);
    ++m_owner.GetMatching().GetSequences().decision;
}

// From decision 7 this sends the text end as 7 and the stop as 8 and leaves the counter at 9;
// StopStep arrives at the same 9.
bool SyncGamepad::SyncButtonSender::Stop(const BehaviourPtr&) {
    SendTextEnd();
    Post(QXMatching::TagDecisionStop, nullptr, 0);
    ++m_owner.GetMatching().GetSequences().decision;
    done = true;
    return false;
}

// ---- Receiver ----

bool SyncGamepad::SyncButtonReceiver::Take(std::int32_t tag) {
    // Takes the message at the current sequence but leaves the counter alone; callers advance it,
    // since a skip must not.
    QXMatching& matching = m_owner.GetMatching();
    std::int32_t sequence =
        tag == QXMatching::TagValue ? matching.GetSequences().value : matching.GetSequences().decision;
    auto data = matching.TakeReceivedData(QXMatching::MakeKind(sequence, tag));
    if (!data) return false;
    if (m_sender != 0 && data->sender != m_sender) {
        // Only the machine whose player operates the window decides it.
        matching.MarkConnectionLost();
        return false;
    }
    return true;
}

bool SyncGamepad::SyncButtonReceiver::PollKey(int index) {
    if (index < 0 || index > 1) return false;
    auto& sequences = m_owner.GetMatching().GetSequences();
    if (Take(SyncButtonLocal::kKeyTag[index])) {
        if (index == 1) return true;
        // Discards an unpolled skip with the same number, which could not be found once the
        // counter moves on.
        Take(QXMatching::TagSkip);
        ++sequences.decision;
        // The first key has no earlier key to measure from. Gaps of 20 and then 40 frames give
        // averages of 20 and 30.
        if (decisions > 0) {
            sum += frames;
            average = sum / decisions;
        }
        frames = 0;
        ++decisions;
        return true;
    }
    if (textEnded) {
        if (index == 1) return true;
        ++waited;
        // After the text end a press is made up once the operator's usual pace has passed, capped
        // at 30: with an average of 10, the 11th waiting poll returns true. A real key is still
        // tried first.
        if (waited > std::min(average, 30)) {
            waited = 0;
            return true;
        }
        return false;
    }
    if (Take(QXMatching::TagTextEnd)) {
        ++sequences.decision;
        textEnded = true;
        waited = 0;
    }
    return false;
}

// Returns 0 while nothing has arrived, 1 for true and 2 for false; a message without payload
// counts as false.
std::int32_t SyncGamepad::SyncButtonReceiver::PollValue() {
    QXMatching& matching = m_owner.GetMatching();
    auto& sequences = matching.GetSequences();
    auto data = matching.TakeReceivedData(QXMatching::MakeKind(sequences.value, QXMatching::TagValue));
    if (!data) return 0;
    if (m_sender != 0 && data->sender != m_sender) {
        matching.MarkConnectionLost();
        return 0;
    }
    ++sequences.value;
    bool value = data->bytes.size() > QXMatching::kHeaderSize && data->bytes[QXMatching::kHeaderSize] != 0;
    return value ? 1 : 2;
}

bool SyncGamepad::SyncButtonReceiver::Stop(const BehaviourPtr& behaviour) {
    std::weak_ptr<SyncButtonReceiver> weak = std::static_pointer_cast<SyncButtonReceiver>(shared_from_this());
    return behaviour->Call(MakeCoroutine([weak] {
        auto self = weak.lock();
        if (!self) return false;
        return self->StopStep();
    }));
}

bool SyncGamepad::SyncButtonReceiver::StopStep() {
    QXMatching& matching = m_owner.GetMatching();
    auto& sequences = matching.GetSequences();
    // Ends the wait here, as the stop message may never come.
    if (matching.CheckConnectionLost()) {
        done = true;
        return false;
    }
    // Found only once every earlier key and text end has been counted, so the loops below move the
    // counter towards it and the next step tries again.
    if (Take(QXMatching::TagDecisionStop)) {
        Take(QXMatching::TagSkip);
        ++sequences.decision;
        done = true;
        return false;
    }
    // Catch up with the keys and text ends not polled.
    while (Take(QXMatching::TagKey)) {
        Take(QXMatching::TagSkip);
        ++sequences.decision;
    }
    while (Take(QXMatching::TagTextEnd))
        ++sequences.decision;
    return true;
}

} // namespace net

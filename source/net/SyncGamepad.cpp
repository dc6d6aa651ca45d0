/*
 * Keeps one synchroniser in m_impl that either records the acting player's pad and posts it,
 * replays what another member posted, or carries a single one-shot value. FrameStep updates it
 * every frame and is where a finished synchroniser is dropped, while the mode calls SyncInput in
 * frames that need input. Stopping is therefore spread over frames: a coroutine asks the
 * synchroniser to stop, FrameStep later sees it finished, and the coroutine then goes on. Messages
 * carry a sequence number that advances when a synchroniser is destroyed, so the machines must
 * start and stop their synchronisers in the same order.
 */
#include "net/SyncGamepad.h"

#include "net/SyncWait.h"

#include <algorithm>
#include <set>

namespace net {

namespace SyncGamepadLocal {

bool KindInRange(std::int32_t kind) {
    return kind >= kMinPadKind && kind <= kMaxPadKind;
}
// PadSlot can give a negative number for a player without a pad, so slots are checked here before
// buttons are read or written through them.
bool SlotInRange(int slot) {
    return slot >= 0 && slot < kPadSlots;
}

// Stops the running synchroniser and waits until the frame step has dropped it; then runs `after`,
// which may push a further wait (true) or be done (false).
class CoStop : public Coroutine {
public:
    using After = std::function<bool(const BehaviourPtr&)>;
    // The synchroniser to stop is fixed at construction. With none running, m_stopping is null and
    // the first call goes straight on to `after`.
    CoStop(SyncGamepad& owner, const BehaviourPtr& behaviour, After after = nullptr)
        : m_owner(owner), m_behaviour(behaviour), m_stopping(owner.GetImpl()), m_after(std::move(after)) {}
    bool operator()() override {
        auto behaviour = m_behaviour.lock();
        switch (m_resume) {
        case 0:
            // Moved on before Stop is called: if Stop pushes a wait, the next call must resume
            // behind it and not stop the synchroniser a second time.
            m_resume = 1;
            if (m_stopping && behaviour && m_stopping->Stop(behaviour)) return true;
            [[fallthrough]];
        case 1:
            // A lost connection ends the wait without running `after`, so no new synchroniser is
            // started on the way out.
            if (m_owner.GetMatching().CheckConnectionLost()) return false;
            if (m_owner.GetImpl() && m_owner.GetImpl() == m_stopping) return true;
            // Gives up this wait's reference before `after` runs. If it was the last one, the
            // destructor advances the sequence number now, and a synchroniser started by `after`
            // uses the new number.
            m_stopping.reset();
            m_resume = 2;
            if (m_after && behaviour && m_after(behaviour)) return true;
            [[fallthrough]];
        default:
            return false;
        }
    }

private:
    SyncGamepad& m_owner;
    std::weak_ptr<IBehaviour> m_behaviour;
    std::shared_ptr<SyncGamepad::Impl> m_stopping;
    After m_after;
};

} // namespace SyncGamepadLocal

// ---- SyncGamepad ----

SyncGamepad::SyncGamepad(QXMatching& matching) : m_matching(matching) {
    m_matching.AttachSyncGamepad(this);
}

// The synchronisers go first because their destructors reach the matching object through this
// owner. The pointer is cleared only if it still names this object, so a later attachment is left
// alone.
SyncGamepad::~SyncGamepad() {
    m_impl.reset();
    m_suspended.reset();
    if (m_matching.GetSyncGamepad() == this) m_matching.AttachSyncGamepad(nullptr);
}

void SyncGamepad::ResetState() {
    m_impl.reset();
    m_suspended.reset();
    inputHold = false;
    m_buttonSyncEnable = true;
    m_syncEnable = true;
    m_operatingPlayer = -1;
}

// An Update result of 1 releases m_impl here, and that release is what CoStop waits for. A
// synchroniser's own Stop only marks it as finished or begins the wait for that.
void SyncGamepad::FrameStep() {
    if (inputHold) ClearPadRecords();
    if (!m_impl) return;
    std::int32_t r = m_impl->Update();
    if (r == -1)
        m_matching.GoToTitle(QXMatching::LostConnection);
    else if (r == 1)
        m_impl.reset();
}

// Empties the buttons of every listed slot, and gives slots 6 to 8 their controller's own style
// back, since a replay may have overwritten it. Slot 5 is not touched.
void SyncGamepad::ClearPadRecords() {
    IGameLink& game = GetGame();
    for (int slot : {0, 1, 2, 3, 4, 6, 7, 8})
        game.SetButtons(slot, {});
    for (int slot : {6, 7, 8})
        game.SetStyle(slot, game.GetControllerType(slot));
}

// True means that a wait was pushed onto the behaviour, false that nothing was started. A set
// operating player replaces the one passed in.
bool SyncGamepad::Start(const BehaviourPtr& behaviour, int player, bool strict) {
    if (!m_matching.IsInGroup() || !m_syncEnable) return false;
    if (m_operatingPlayer >= 0) player = m_operatingPlayer;
    if (!ValidPlayer(player)) return false;
    IGameLink& game = GetGame();
    // A computer player's input is computed alike on every machine: the machines only meet.
    if (game.Com(player) != 0 || game.AutoControlled(player) == 1) return SyncWait(behaviour, m_matching);
    if (!m_impl) return StartImpl(behaviour, player, strict, nullptr);
    auto stopped = m_impl;
    // Only a pad sync is remembered as the one to resume; Stop relies on this when it casts the
    // previous synchroniser to SyncBase.
    auto previous = stopped->GetKind() == Impl::Kind::Pad ? stopped : nullptr;
    auto restart = [this, player, strict, previous](const BehaviourPtr& b) {
        return StartImpl(b, player, strict, previous);
    };
    return behaviour->Call(std::make_shared<SyncGamepadLocal::CoStop>(*this, behaviour, restart));
}

bool SyncGamepad::StartImpl(const BehaviourPtr& behaviour, int player, bool strict,
                            std::shared_ptr<Impl> previous) {
    std::shared_ptr<SyncBase> sync;
    // The machine that owns the player records, and the others replay. All of them must call this
    // for the same player, or no machine or more than one would act as host.
    if (m_matching.IsSelf(GetGame().NetPlayerId(player)))
        sync = std::make_shared<SyncHost>(*this, player, strict, std::move(previous));
    else
        sync = std::make_shared<SyncClient>(*this, player, strict, std::move(previous));
    m_impl = sync;
    sync->Start(behaviour);
    // Every pad sync begins with a barrier; the frame step runs the new synchroniser meanwhile.
    return SyncWait(behaviour, m_matching);
}

bool SyncGamepad::StopImpl(const BehaviourPtr& behaviour) {
    return behaviour->Call(std::make_shared<SyncGamepadLocal::CoStop>(*this, behaviour));
}

// Ends the running synchroniser and, if it had interrupted another pad sync, starts that one
// again. For example, if B was started over A, stopping B starts a new synchroniser with A's
// player, strictness and predecessor.
bool SyncGamepad::Stop(const BehaviourPtr& behaviour) {
    if (!m_impl) return false;
    auto* base = m_impl->GetKind() == Impl::Kind::Pad ? static_cast<SyncBase*>(m_impl.get()) : nullptr;
    auto previous = base ? base->GetPrevious() : nullptr;
    if (!previous) return StopImpl(behaviour);
    auto* outer = static_cast<SyncBase*>(previous.get());
    int player = outer->GetPlayerIndex();
    bool strict = outer->IsStrict();
    auto outerPrevious = outer->GetPrevious();
    // A new object is built because the interrupted one has already been stopped: its state says
    // finished, and FrameStep would drop it at its next Update.
    auto restart = [this, player, strict, outerPrevious](const BehaviourPtr& b) {
        return StartImpl(b, player, strict, outerPrevious);
    };
    return behaviour->Call(std::make_shared<SyncGamepadLocal::CoStop>(*this, behaviour, restart));
}

bool SyncGamepad::SyncInput() {
    if (systemSuspend || !IsSyncActive()) return false;
    return static_cast<SyncBase*>(m_impl.get())->SyncInput();
}

// Hands control to a player of the room's owner until EndOwnerOperation. The saved fields hold one
// level only, so the calls must come in pairs and must not be nested.
void SyncGamepad::BeginOwnerOperation() {
    if (!m_matching.IsInGroup()) return;
    IGameLink& game = GetGame();
    auto owner = m_matching.GetOwnerMember();
    int chosen = -1;
    // The owner's first player: the owner's machine may seat two humans.
    for (int p = 0; owner && p < game.PlayerCount() && chosen < 0; ++p)
        if (game.NetPlayerId(p) == owner->GetAccountId()) chosen = p;
    if (chosen < 0) return;
    // If that player is run by the computer, the next human in turn order is taken. With four
    // players and chosen 2, the search tries 3, 0 and 1; if none is human, 2 stays and is switched
    // to human control below.
    if (game.Com(chosen) != 0) {
        for (int i = 1; i < game.PlayerCount(); ++i) {
            int p = (chosen + i) % game.PlayerCount();
            if (game.Com(p) == 0) {
                chosen = p;
                break;
            }
        }
    }
    m_savedPlayer = game.CurrentPlayer();
    m_savedCom = game.Com(m_savedPlayer);
    m_savedAutoInput = game.AutoInput();
    m_savedOperatingPlayer = m_operatingPlayer;
    game.SetCurrentPlayer(chosen);
    game.SetCom(chosen, 0);
    game.SetAutoInput(false);
    // Cleared so that Start and OneshotSend use the player they are given during the owner's
    // operation, not an earlier override.
    m_operatingPlayer = -1;
    game.PushTarget();
    int pad = game.PadSlot(chosen);
    game.SetTarget(pad < 0 ? kNoPad : pad, false);
    game.MarkOperator(chosen);
}

void SyncGamepad::EndOwnerOperation() {
    if (!m_matching.IsInGroup()) return;
    IGameLink& game = GetGame();
    game.SetCurrentPlayer(m_savedPlayer);
    game.SetCom(m_savedPlayer, m_savedCom);
    game.SetAutoInput(m_savedAutoInput);
    m_operatingPlayer = m_savedOperatingPlayer;
    game.PopTarget();
    game.MarkOperator(m_savedPlayer);
}

// ---- Pad syncs ----

SyncGamepad::SyncBase::~SyncBase() {
    // PadKind reads this counter at each call, so raising it separates the next pad sync from
    // batches still on their way for this one.
    auto& sequence = m_owner.GetMatching().GetSequences().pad;
    ++sequence;
    m_owner.GetMatching().DropStale(QXMatching::TagPad, QXMatching::TagPad, sequence);
}

std::int32_t SyncGamepad::SyncBase::PadKind() const {
    return QXMatching::MakeKind(m_owner.GetMatching().GetSequences().pad, QXMatching::TagPad);
}

SyncGamepad::SyncHost::SyncHost(SyncGamepad& owner, int player, bool strict, std::shared_ptr<Impl> previous)
    : SyncBase(owner, player, strict, std::move(previous)) {
    // Set once: Send clears only the entries and the count, so the player stays in place for every
    // batch.
    m_batch.player = player;
}

std::int32_t SyncGamepad::SyncHost::Update() {
    // The flag is set by the completion callback of a post, so a failed send shows up here at a
    // later frame.
    if (m_owner.GetMatching().IsConnectionLost() || *m_failed) return -1;
    if (m_state == 2) return 1;
    IGameLink& game = m_owner.GetGame();
    // The game sees the pad only in frames in which it asks for input.
    for (int slot = 0; slot < 5; ++slot)
        m_saved[slot] = game.GetButtons(slot);
    m_owner.ClearPadRecords();
    return 0;
}

// Puts back the pads that Update took away this frame, then records them, so this machine plays on
// exactly the input it sends. It never has to wait, hence false.
bool SyncGamepad::SyncHost::SyncInput() {
    IGameLink& game = m_owner.GetGame();
    for (int slot = 0; slot < 5; ++slot)
        game.SetButtons(slot, m_saved[slot]);
    Record();
    ++m_frameCounter;
    return false;
}

void SyncGamepad::SyncHost::Record() {
    // Taken at the first entry of a batch, so frames skipped in a quiet stretch still count. If
    // frames 10 to 14 were dropped, the next batch starts at 15.
    if (m_batch.count == 0) m_batch.firstFrame = static_cast<std::int64_t>(m_frameCounter);
    // When stopping, no new entry is added: the partly filled batch goes out with the end mark,
    // even if it holds no entries.
    if (m_state == 2) {
        m_batch.end = 1;
        Send();
        return;
    }
    IGameLink& game = m_owner.GetGame();
    int slot = game.PadSlot(m_playerIndex);
    // One style serves the whole batch, so the value of the last recorded frame applies to all its
    // entries.
    m_batch.style = game.GetButtonLayoutType(slot);
    // A player without a usable slot still gets an empty entry, which keeps one entry per input
    // frame.
    m_batch.entries[m_batch.count++] = SyncGamepadLocal::SlotInRange(slot) ? game.GetButtons(slot) : PadButtons{};
    // The first batch leaves after 10 frames, giving the replaying side a reserve. Later ones
    // leave after 5, or after 10 following a quiet batch that was dropped.
    if (m_batch.count >= m_threshold) {
        Send();
        m_state = 1;
    }
}

void SyncGamepad::SyncHost::Send() {
    bool quiet =
        std::all_of(m_batch.entries, m_batch.entries + m_batch.count, [](auto& e) { return e.Empty(); });
    // Batches without input are not sent once the first has gone out. A client that is not strict
    // runs on with cleared pads when its queue is empty, which gives the same empty input. A
    // strict client waits for every frame, so there everything is sent; the end batch is also
    // exempt because the state is then 2.
    if (!m_strict && m_state == 1 && quiet) {
        std::fill(std::begin(m_batch.entries), std::end(m_batch.entries), PadButtons{});
        m_batch.count = 0;
        m_threshold = 10;
        return;
    }
    // The callback holds its own reference to the flag, so it may run after this host has been
    // destroyed. Result -9 is not counted as a failure.
    auto failed = m_failed;
    m_owner.GetMatching().PostData(PadKind(), &m_batch, sizeof m_batch, [failed](RoomResult result) {
        if (result != RoomResult::Success && static_cast<std::int32_t>(result) != -9) *failed = true;
    });
    std::fill(std::begin(m_batch.entries), std::end(m_batch.entries), PadButtons{});
    m_batch.count = 0;
    m_threshold = 5;
}

// Nothing to wait for: the end batch is posted at once, and the next Update returns 1.
bool SyncGamepad::SyncHost::Stop(const BehaviourPtr&) {
    m_state = 2;
    Record();
    return false;
}

std::int32_t SyncGamepad::SyncClient::Update() {
    // Cleared every frame, so the game sees input only when SyncInput replays an entry.
    m_owner.ClearPadRecords();
    QXMatching& matching = m_owner.GetMatching();
    if (matching.IsConnectionLost()) return -1;
    if (m_done) return 1;
    // After the end mark no more batches are read, but the client stays until m_done is set by the
    // wait in Stop.
    if (m_endReceived) return 0;
    IGameLink& game = m_owner.GetGame();
    while (true) {
        // Takes every batch that has arrived, not just one, so a client that fell behind has them
        // all queued.
        auto [sender, batch] = matching.TakeReceivedAs<SendData>(PadKind());
        if (!batch) break;
        // Input is taken only for the acting player, only from the member who owns that player, and
        // only in the amounts a batch can hold.
        bool valid = sender == game.NetPlayerId(m_playerIndex) && batch->player == m_playerIndex &&
                     batch->count <= 10 && (batch->end == 0 || batch->end == 1) &&
                     SyncGamepadLocal::KindInRange(batch->style) && m_queue.size() + batch->count < kMaxQueue;
        if (!valid) {
            matching.MarkConnectionLost();
            return -1;
        }
        m_receivedPlayer = batch->player;
        for (std::uint32_t i = 0; i < batch->count; ++i)
            m_queue.emplace_back(static_cast<std::uint64_t>(batch->firstFrame) + i, batch->style,
                                 batch->entries[i]);
        if (batch->end == 1) {
            // The mark is queued behind the real entries, so these are replayed first.
            m_queue.emplace_back(kEndMark, -1, PadButtons{});
            m_endReceived = true;
            break;
        }
    }
    return 0;
}

bool SyncGamepad::SyncClient::SyncInput() {
    // True means that no input is there yet and the frame should wait. A client that is not strict
    // waits only until its first entry has been replayed; after that an empty queue counts as no
    // input.
    if (m_queue.empty()) return m_strict || m_replayed == 0;
    auto& [frame, style, buttons] = m_queue.front();
    // The mark is left at the front, so each later call also returns false without replaying
    // anything.
    if (frame == kEndMark) {
        m_replayed = 0;
        return false;
    }
    IGameLink& game = m_owner.GetGame();
    int slot = game.PadSlot(m_receivedPlayer);
    if (SyncGamepadLocal::SlotInRange(slot)) {
        game.SetButtons(slot, buttons);
        game.SetStyle(slot, style);
    }
    m_queue.pop_front();
    ++m_replayed;
    return false;
}

bool SyncGamepad::SyncClient::Stop(const BehaviourPtr& behaviour) {
    // Holds the client weakly: a return to the title may drop it while this waits.
    struct CoWaitEnd : Coroutine {
        std::weak_ptr<SyncClient> client;
        explicit CoWaitEnd(std::weak_ptr<SyncClient> c) : client(std::move(c)) {}
        // Set on destruction, so the client finishes however the wait ends, and FrameStep can then
        // drop it.
        ~CoWaitEnd() override {
            if (auto c = client.lock()) c->m_done = true;
        }
        bool operator()() override {
            auto c = client.lock();
            if (!c || c->m_owner.GetMatching().CheckConnectionLost()) return false;
            return !c->m_endReceived;
        }
    };
    return behaviour->Call(
        std::make_shared<CoWaitEnd>(std::static_pointer_cast<SyncClient>(shared_from_this())));
}

// ---- One-shot values ----

bool SyncGamepad::InRoomWithFreeInput() const {
    if (!m_matching.IsInGroup()) return false;
    const IGameLink& game = GetGameConst();
    if (game.InputMode() == 2 || game.InputMode() == 3 || game.InputState() == 3) return false;
    return true;
}

bool SyncGamepad::OneshotStart(const BehaviourPtr& behaviour) {
    if (!m_matching.IsInGroup()) return false;
    if (GetGame().InBoardGame() && !InRoomWithFreeInput()) return false;
    m_impl = std::make_shared<Oneshot>(*this);
    return m_impl->Start(behaviour);
}

// Every machine may call this for the same player; only the one that owns that player, and only if
// a human plays it, posts the value.
void SyncGamepad::OneshotSend(int player, std::int32_t buttons) {
    if (systemSuspend || !m_impl) return;
    if (m_operatingPlayer >= 0) player = m_operatingPlayer;
    if (!ValidPlayer(player)) return;
    IGameLink& game = GetGame();
    if (game.Com(player) != 0 || game.AutoControlled(player) == 1) return;
    if (!m_matching.IsSelf(game.NetPlayerId(player))) return;
    OneshotSendData data{player, game.GetButtonLayoutType(game.PadSlot(player)), buttons};
    // If another kind of synchroniser is running, the result goes into a flag that nobody reads.
    // With a one-shot running it is that object's flag, and its Update reports the failure.
    std::shared_ptr<bool> failed = std::make_shared<bool>(false);
    if (m_impl->GetKind() == Impl::Kind::Oneshot) failed = static_cast<Oneshot*>(m_impl.get())->failed;
    std::int32_t kind = QXMatching::MakeKind(m_matching.GetSequences().oneshot, QXMatching::TagOneshot);
    m_matching.PostData(kind, &data, sizeof data, [failed](RoomResult result) {
        if (result != RoomResult::Success && static_cast<std::int32_t>(result) != -9) *failed = true;
    });
}

// Handles at most one value per call. A value for a player without a usable slot is taken and then
// ignored.
void SyncGamepad::OneshotReceive() {
    if (systemSuspend || !m_impl) return;
    std::int32_t kind = QXMatching::MakeKind(m_matching.GetSequences().oneshot, QXMatching::TagOneshot);
    auto [sender, value] = m_matching.TakeReceivedAs<OneshotSendData>(kind);
    if (!value) return;
    IGameLink& game = GetGame();
    // A value counts only for a player of the member who sent it.
    if (!ValidPlayer(value->player) || game.NetPlayerId(value->player) != sender ||
        !SyncGamepadLocal::KindInRange(value->style)) {
        m_matching.MarkConnectionLost();
        return;
    }
    int slot = game.PadSlot(value->player);
    if (!SyncGamepadLocal::SlotInRange(slot)) return;
    auto word = static_cast<std::uint32_t>(value->buttons);
    // Only one button word is sent, so it fills three of the four fields and the third stays 0. A
    // word of 4 gives 4, 4, 0, 4.
    game.SetButtons(slot, {word, word, 0, word});
    game.SetStyle(slot, value->style);
}

bool SyncGamepad::OneshotStop(const BehaviourPtr& behaviour) {
    if (!m_impl) return false;
    return behaviour->Call(std::make_shared<SyncGamepadLocal::CoStop>(*this, behaviour));
}

SyncGamepad::Oneshot::~Oneshot() {
    // Values and acknowledgements share this counter, so leftovers of both are dropped together.
    auto& sequence = m_owner.GetMatching().GetSequences().oneshot;
    ++sequence;
    m_owner.GetMatching().DropStale(QXMatching::TagOneshot, QXMatching::TagOneshotAck, sequence);
}

std::int32_t SyncGamepad::Oneshot::Update() {
    if (m_owner.GetMatching().IsConnectionLost() || *failed) return -1;
    return done ? 1 : 0;
}

bool SyncGamepad::Oneshot::Start(const BehaviourPtr& behaviour) {
    return SyncWait(behaviour, m_owner.GetMatching());
}

bool SyncGamepad::Oneshot::Stop(const BehaviourPtr& behaviour) {
    // Every machine acknowledges once its own value (if any) has left; all wait for everyone.
    class CoAck : public Coroutine {
    public:
        CoAck(std::weak_ptr<Oneshot> oneshot, const BehaviourPtr& behaviour)
            : m_oneshot(std::move(oneshot)), m_behaviour(behaviour) {}
        // Marks the exchange as done even if the wait is abandoned; Update then returns 1 and the
        // outer CoStop can end.
        ~CoAck() override {
            if (auto oneshot = m_oneshot.lock()) oneshot->done = true;
        }
        bool operator()() override {
            auto oneshot = m_oneshot.lock();
            if (!oneshot) return false;
            QXMatching& matching = oneshot->m_owner.GetMatching();
            std::int32_t sequence = matching.GetSequences().oneshot;
            switch (m_resume) {
            case 0: {
                // The acknowledgement must not overtake this machine's own value, so nothing is
                // signalled while a send is pending.
                if (!matching.IsSendIdle()) return true;
                // Set before the signal, because that call may push a wait and the acknowledgement
                // must go out once only.
                m_resume = 1;
                auto behaviour = m_behaviour.lock();
                if (behaviour &&
                    matching.SendSignal(behaviour, QXMatching::MakeKind(sequence, QXMatching::TagOneshotAck)))
                    return true;
                [[fallthrough]];
            }
            case 1:
                // This machine counts itself directly and then needs messages from the other
                // members only.
                if (auto self = matching.GetSelfMember()) m_acks.insert(self->GetAccountId());
                m_resume = 2;
                [[fallthrough]];
            case 2:
                // A loss is noted first and ends the wait at the next call.
                if (m_lostSeen) return false;
                if (matching.CheckConnectionLost()) {
                    m_lostSeen = true;
                    return true;
                }
                // With members 1, 2 and 3 on machine 1, the set starts as {1}, and the wait ends
                // once 2 and 3 have been added. A second message from 2 adds nothing and breaks
                // the connection.
                while (!matching.AllMembersIn(m_acks)) {
                    auto [sender, ack] = matching.TakeReceivedAs<QXMatching::TransEmptyData>(
                        QXMatching::MakeKind(sequence, QXMatching::TagOneshotAck));
                    if (!ack) return true;
                    // Members are counted, not messages.
                    if (!m_acks.insert(sender).second) {
                        matching.MarkConnectionLost();
                        return true;
                    }
                }
                // A value still waiting under this number is taken out unread, as the exchange is
                // over.
                matching.TakeReceivedData(QXMatching::MakeKind(sequence, QXMatching::TagOneshot));
                return false;
            }
            return false;
        }

    private:
        std::weak_ptr<Oneshot> m_oneshot;
        std::weak_ptr<IBehaviour> m_behaviour;
        std::set<std::uint64_t> m_acks;
        bool m_lostSeen = false;
    };
    return behaviour->Call(
        std::make_shared<CoAck>(std::static_pointer_cast<Oneshot>(shared_from_this()), behaviour));
}

// Built on the first call. The matching object is fetched first and must outlive this one, whose
// destructor still uses it.
SyncGamepad& SyncGamepadInstance() {
    static SyncGamepad instance(QXMatchingInstance());
    return instance;
}

} // namespace net

// The confirmation, message and file steps of the save and load screen.
#include "game/fileio/CoFileIO.h"

#include "foundation/records/Est.h"
#include "foundation/records/Player.h"
#include "foundation/records/Ttl.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/SaveDataService.h"
#include "framework/script/Main.h"
#include "framework/window/CWindowMessage.h"
#include "game/message/YesNoCheck.h"
#include "game/script/GameBehaviour.h"
#include "game/script/KeyWait.h"
#include "shell/Syuukei.h"

#include <algorithm>
#include <span>

namespace Game {

namespace CoFileIOStepsLocal {

constexpr TextID kYesNo = 4090;
constexpr TextID kInProgress = 811;
constexpr TextID kSaving = 809;
constexpr TextID kLoading = 807;
constexpr TextID kDeleting = 804;
constexpr TextID kSaveComplete = 810;
constexpr TextID kSaveFailedText = 1711;
constexpr TextID kLoadFailedText = 1707;
constexpr TextID kDeleteFailed = 1712;
constexpr int kYesState = 3;

bool Pending() {
    return SaveData::GetStatus() == SaveData::StatusPending;
}

void CreateMessageWindow(QXFramework::Behaviour& b) {
    b.WindowCreate(CoFileIO::kMessageWindow, 184, 480, 912, 192, 0);
}

bool Type(QXFramework::Behaviour& b, int window, TextID text,
          const std::vector<QXFramework::String_Arg>& args = {}) {
    return b.WindowTextOut(window, GetText(text), args, QXFramework::Behaviour::GetMessageSpeed(), 0, 0, 0.0f,
                           0.0f);
}

int MessageState() {
    const auto m = Window::ToMessageWindow(QXFramework::Main::GetWindow(CoFileIO::kMessageWindow));
    return m ? m->GetState() : -1;
}

// A step of the screen as a table of stages, run from the first. A stage does its work and returns
// true to wait for the next pass (it pushed a coroutine, or the file service is busy), false to go
// on at once; the step resumes at the next stage unless the stage chose another (Again, Jump) or
// ended the step (End). Past the last stage the step is over. A file step opens with its verb "in
// progress" and waits until the file service is idle before its first stage.
class Stages : public QXFramework::Behaviour::Co {
public:
    using Ptr = QXFramework::Behaviour::Ptr;
    using Stage = bool (*)(Stages& step, const Ptr& b);

    Stages(CoFileIO& screen, std::span<const Stage> table, int value, TextID verb)
        : s(screen), value(value), m_table(table), m_verb(verb), m_opening(verb != 0 ? kShowVerb : kOpened) {}

    bool operator()(Ptr b) override {
        if (m_opening == kShowVerb) {
            m_opening = kWaitIdle;
            s.dispExec(b, m_verb);
            return true;
        }
        if (m_opening == kWaitIdle) {
            if (Pending()) return true;
            m_opening = kOpened;
        }
        while (m_resume >= 0 && std::size_t(m_resume) < m_table.size()) {
            m_stage = m_resume++;
            if (m_table[std::size_t(m_stage)](*this, b)) return true;
        }
        m_resume = kFinished;
        return false;
    }

    // Waits for the next pass and runs this stage again.
    bool Again() {
        m_resume = m_stage;
        return true;
    }
    // Goes on at the given stage of the table.
    void Jump(Stage stage) {
        const auto at = std::find(m_table.begin(), m_table.end(), stage);
        m_resume = at == m_table.end() ? kFinished : int(at - m_table.begin());
    }
    void End() { m_resume = kFinished; }

    CoFileIO& s;
    // The question or text the step shows, or the slot it works on.
    const int value;

private:
    enum Opening : int { kShowVerb, kWaitIdle, kOpened };

    std::span<const Stage> m_table;
    TextID m_verb;
    Opening m_opening;
    int m_stage = 0;
};

// The local coroutine of one table (with the verb of a file step, 0 for none).
template <const auto& kTable, TextID kVerb = 0> class StagesOf : public Stages {
public:
    StagesOf(CoFileIO& screen, int value) : Stages(screen, kTable, value, kVerb) {}
};

using Ptr = Stages::Ptr;

// While the file service works, the stage waits and runs again on the next pass.
bool Busy(Stages& st) {
    return Pending() && st.Again();
}

// The last stage of a step: its outcome goes to the screen and the step ends.
template <std::uint8_t CoFileIO::*kOutcome, std::uint8_t kValue> bool Outcome(Stages& st, const Ptr&) {
    st.s.*kOutcome = kValue;
    st.End();
    return false;
}

// The question with the Yes/No labels; the answer goes to the screen.
constexpr Stages::Stage kKakuninStages[] = {
    [](Stages&, const Ptr& b) {
        CreateMessageWindow(*b);
        return b->WindowEnable(CoFileIO::kMessageWindow, 2);
    },
    [](Stages& st, const Ptr& b) { return Type(*b, CoFileIO::kMessageWindow, st.value); },
    [](Stages&, const Ptr& b) {
        b->WindowCreate(CoFileIO::kYesNoWindow, 880, 504, 192, 144, 0);
        Type(*b, CoFileIO::kYesNoWindow, kYesNo);
        b->WindowEnable(CoFileIO::kYesNoWindow, 0x8000);
        // The cursor bar of the labels; a screen over a plain behaviour shows them alone.
        if (auto* game = dynamic_cast<GameBehaviour*>(b.get()))
            game->SelWinAlloc(CoFileIO::kYesNoWindow, 1, 1, 6, 2, 0, 0);
        return StartYesNoCheck(*b, 0);
    },
    [](Stages& st, const Ptr& b) {
        st.s.answer = MessageState() == kYesState ? 1 : 0;
        GameBehaviour::SelWinFree(CoFileIO::kYesNoWindow);
        b->WindowRelease(CoFileIO::kYesNoWindow);
        return b->WindowDisable(CoFileIO::kMessageWindow, 0x4000);
    },
};

// The verb with "in progress"; the window stays open for the step that follows.
constexpr Stages::Stage kDispExecStages[] = {
    [](Stages&, const Ptr& b) {
        CreateMessageWindow(*b);
        return b->WindowEnable(CoFileIO::kMessageWindow, 0);
    },
    [](Stages& st, const Ptr& b) {
        return Type(*b, CoFileIO::kMessageWindow, st.value, {QXFramework::String_Arg(kInProgress, {})});
    },
};

// A failure's text in the message window, which closes after it.
constexpr Stages::Stage kDispErrorStages[] = {
    [](Stages& st, const Ptr& b) {
        if (QXFramework::Behaviour::IsWindowOpen(CoFileIO::kMessageWindow)) {
            b->WindowClear(CoFileIO::kMessageWindow);
        } else {
            CreateMessageWindow(*b);
            b->WindowEnable(CoFileIO::kMessageWindow, 0x8000);
        }
        return Type(*b, CoFileIO::kMessageWindow, st.value);
    },
    [](Stages&, const Ptr& b) {
        b->WindowRelease(CoFileIO::kMessageWindow);
        return true;
    },
};

// Saving: the tally and the totals first, then the game, whose header is read back for its row. A
// failed write is said and the row rebuilt.
bool SaveFailed(Stages& st, const Ptr& b) {
    st.s.dispError(b, kSaveFailedText);
    return true;
}

// The last write went well; otherwise the step goes on at the failure.
bool Written(Stages& st) {
    if (SaveData::GetStatus() == SaveData::StatusOk) return true;
    st.Jump(&SaveFailed);
    return false;
}

constexpr Stages::Stage kSaveStages[] = {
    [](Stages&, const Ptr& b) {
        // The finished weeks are folded into the totals, which are written before the game.
        SaveData::StartSyuukei(*b, GameWork::Ttl::GetInstance().Total());
        return true;
    },
    [](Stages&, const Ptr&) {
        SaveData::SaveTotal(GameWork::Ttl::GetInstance().Total());
        return false;
    },
    [](Stages& st, const Ptr&) {
        if (Busy(st)) return true;
        if (Written(st)) SaveData::SaveGame(st.value);
        return false;
    },
    [](Stages& st, const Ptr&) {
        if (Busy(st)) return true;
        if (!Written(st)) return false;
        const std::size_t slot = std::size_t(st.value);
        st.s.rowStatus[std::size_t(st.s.list.row)] = SlotWindow::kRead;
        st.s.summaryStatus[slot] = SlotWindow::kRead;
        SaveData::Service::Instance().ReadSlotSummary(st.value, st.s.summaries[slot]);
        return false;
    },
    [](Stages& st, const Ptr& b) {
        if (Busy(st)) return true;
        // The game is saved either way; a header that does not read back shows as damaged.
        if (SaveData::GetStatus() != SaveData::StatusOk)
            st.s.summaryStatus[std::size_t(st.value)] = SlotWindow::kUnreadable;
        st.s.makeFwin(b, st.s.list.row, st.value);
        return true;
    },
    [](Stages&, const Ptr& b) { return Type(*b, CoFileIO::kMessageWindow, kSaveComplete); },
    [](Stages& st, const Ptr& b) {
        b->WindowClear(CoFileIO::kMessageWindow);
        b->WindowRelease(CoFileIO::kMessageWindow);
        st.s.saved = 1;
        st.End();
        return false;
    },
    &SaveFailed,
    [](Stages& st, const Ptr& b) {
        st.s.makeFwin(b, st.s.list.row, st.value);
        return true;
    },
    &Outcome<&CoFileIO::saved, 0>,
};

// Loading: a failure puts the title's default game record back.
constexpr Stages::Stage kLoadStages[] = {
    [](Stages& st, const Ptr&) {
        SaveData::LoadGame(st.value);
        return false;
    },
    [](Stages& st, const Ptr& b) {
        if (Busy(st)) return true;
        if (SaveData::GetStatus() != SaveData::StatusOk) {
            // Whatever half-arrived goes: the game record is the title's default again.
            GameWork::ResetWorldState();
            GameWork::PlayerVector().assign(3, GameWork::Player());
            st.Jump(&Outcome<&CoFileIO::loaded, 0>);
            st.s.dispError(b, kLoadFailedText);
            return true;
        }
        SetAutoIntervals(GameWork::EstInstance().m_msgSpeed);
        b->WindowRelease(CoFileIO::kMessageWindow);
        return true;
    },
    &Outcome<&CoFileIO::loaded, 1>,
    &Outcome<&CoFileIO::loaded, 0>,
};

// Deleting: the row shows the slot empty, or as it was when the file stays.
bool KeepRow(Stages& st, const Ptr& b) {
    st.End();
    st.s.makeFwin(b, st.s.list.row, st.value);
    return true;
}

constexpr Stages::Stage kDelStages[] = {
    [](Stages& st, const Ptr& b) {
        SaveData::Service& service = SaveData::Service::Instance();
        service.DeleteGame(st.value);
        // A file that is already gone counts as deleted.
        const bool deleted = SaveData::GetStatus() == SaveData::StatusOk || !service.SlotExists(st.value);
        if (!deleted) {
            st.s.dispError(b, kDeleteFailed);
            st.Jump(&KeepRow);
            return true;
        }
        st.s.summaryStatus[std::size_t(st.value)] = SlotWindow::kNoFile;
        st.s.makeFwin(b, st.s.list.row, st.value);
        return true;
    },
    [](Stages& st, const Ptr& b) {
        b->WindowRelease(CoFileIO::kMessageWindow);
        st.End();
        return false;
    },
    &KeepRow,
};

} // namespace CoFileIOStepsLocal

void CoFileIO::kakunin(const Ptr& self, TextID question) {
    using CoKakunin = CoFileIOStepsLocal::StagesOf<CoFileIOStepsLocal::kKakuninStages>;
    self->GetCoroutines().Start(QX::MakeShared<CoKakunin>(*this, question));
}

void CoFileIO::dispExec(const Ptr& self, TextID verb) {
    using CoDispExec = CoFileIOStepsLocal::StagesOf<CoFileIOStepsLocal::kDispExecStages>;
    self->GetCoroutines().Start(QX::MakeShared<CoDispExec>(*this, verb));
}

void CoFileIO::dispError(const Ptr& self, TextID text) {
    using CoDispError = CoFileIOStepsLocal::StagesOf<CoFileIOStepsLocal::kDispErrorStages>;
    self->GetCoroutines().Start(QX::MakeShared<CoDispError>(*this, text));
}

void CoFileIO::save(const Ptr& self, int slot, int withMessages) {
    using CoSave = CoFileIOStepsLocal::StagesOf<CoFileIOStepsLocal::kSaveStages, CoFileIOStepsLocal::kSaving>;
    // The screen always saves with its messages.
    (void)withMessages;
    self->GetCoroutines().Start(QX::MakeShared<CoSave>(*this, slot));
}

void CoFileIO::load(const Ptr& self, int slot) {
    using CoLoad =
        CoFileIOStepsLocal::StagesOf<CoFileIOStepsLocal::kLoadStages, CoFileIOStepsLocal::kLoading>;
    self->GetCoroutines().Start(QX::MakeShared<CoLoad>(*this, slot));
}

void CoFileIO::del(const Ptr& self, int slot) {
    using CoDel = CoFileIOStepsLocal::StagesOf<CoFileIOStepsLocal::kDelStages, CoFileIOStepsLocal::kDeleting>;
    self->GetCoroutines().Start(QX::MakeShared<CoDel>(*this, slot));
}

} // namespace Game

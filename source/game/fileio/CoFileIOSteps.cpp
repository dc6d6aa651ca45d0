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

namespace Game {

namespace CoFileIOStepsLocal {

constexpr TextID kYesNo = 4090;
constexpr TextID kInProgress = 811;
constexpr TextID kSaving = 809;
constexpr TextID kLoading = 807;
constexpr TextID kDeleting = 804;
constexpr TextID kSaveComplete = 810;
constexpr TextID kSaveFailed = 1711;
constexpr TextID kLoadFailed = 1707;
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

// The base of the steps: the screen they work for.
class Step : public QXFramework::Behaviour::Co {
public:
    explicit Step(CoFileIO& screen) : s(screen) {}

protected:
    CoFileIO& s;
};

} // namespace CoFileIOStepsLocal

void CoFileIO::kakunin(const Ptr& self, TextID question) {
    class CoKakunin : public CoFileIOStepsLocal::Step {
    public:
        CoKakunin(CoFileIO& screen, TextID question)
            : CoFileIOStepsLocal::Step(screen), m_question(question) {}
        bool operator()(Ptr b) override {
            for (;;) {
                switch (m_resume) {
                case kStart:
                    CoFileIOStepsLocal::CreateMessageWindow(*b);
                    m_resume = 1;
                    if (b->WindowEnable(kMessageWindow, 2)) return true;
                    continue;
                case 1:
                    m_resume = 2;
                    if (CoFileIOStepsLocal::Type(*b, kMessageWindow, m_question)) return true;
                    continue;
                case 2:
                    b->WindowCreate(kYesNoWindow, 880, 504, 192, 144, 0);
                    CoFileIOStepsLocal::Type(*b, kYesNoWindow, CoFileIOStepsLocal::kYesNo);
                    b->WindowEnable(kYesNoWindow, 0x8000);
                    // The cursor bar of the labels; a screen over a plain behaviour shows them alone.
                    if (auto* game = dynamic_cast<GameBehaviour*>(b.get()))
                        game->SelWinAlloc(kYesNoWindow, 1, 1, 6, 2, 0, 0);
                    m_resume = 3;
                    if (StartYesNoCheck(*b, 0)) return true;
                    continue;
                case 3:
                    s.answer = CoFileIOStepsLocal::MessageState() == CoFileIOStepsLocal::kYesState ? 1 : 0;
                    GameBehaviour::SelWinFree(kYesNoWindow);
                    b->WindowRelease(kYesNoWindow);
                    m_resume = 4;
                    if (b->WindowDisable(kMessageWindow, 0x4000)) return true;
                    continue;
                default:
                    m_resume = kFinished;
                    return false;
                }
            }
        }

    private:
        TextID m_question;
    };
    self->GetCoroutines().Start(QX::MakeShared<CoKakunin>(*this, question));
}

void CoFileIO::dispExec(const Ptr& self, TextID verb) {
    class CoDispExec : public CoFileIOStepsLocal::Step {
    public:
        CoDispExec(CoFileIO& screen, TextID verb) : CoFileIOStepsLocal::Step(screen), m_verb(verb) {}
        bool operator()(Ptr b) override {
            for (;;) {
                switch (m_resume) {
                case kStart:
                    CoFileIOStepsLocal::CreateMessageWindow(*b);
                    m_resume = 1;
                    if (b->WindowEnable(kMessageWindow, 0)) return true;
                    continue;
                case 1:
                    // The window stays open for the step that follows.
                    m_resume = 2;
                    if (CoFileIOStepsLocal::Type(
                            *b, kMessageWindow, m_verb,
                            {QXFramework::String_Arg(CoFileIOStepsLocal::kInProgress, {})}))
                        return true;
                    continue;
                default:
                    m_resume = kFinished;
                    return false;
                }
            }
        }

    private:
        TextID m_verb;
    };
    self->GetCoroutines().Start(QX::MakeShared<CoDispExec>(*this, verb));
}

void CoFileIO::dispError(const Ptr& self, TextID text) {
    class CoDispError : public CoFileIOStepsLocal::Step {
    public:
        CoDispError(CoFileIO& screen, TextID text) : CoFileIOStepsLocal::Step(screen), m_text(text) {}
        bool operator()(Ptr b) override {
            for (;;) {
                switch (m_resume) {
                case kStart:
                    if (QXFramework::Behaviour::IsWindowOpen(kMessageWindow)) {
                        b->WindowClear(kMessageWindow);
                    } else {
                        CoFileIOStepsLocal::CreateMessageWindow(*b);
                        b->WindowEnable(kMessageWindow, 0x8000);
                    }
                    m_resume = 1;
                    if (CoFileIOStepsLocal::Type(*b, kMessageWindow, m_text)) return true;
                    continue;
                case 1:
                    b->WindowRelease(kMessageWindow);
                    m_resume = 2;
                    return true;
                default:
                    m_resume = kFinished;
                    return false;
                }
            }
        }

    private:
        TextID m_text;
    };
    self->GetCoroutines().Start(QX::MakeShared<CoDispError>(*this, text));
}

void CoFileIO::save(const Ptr& self, int slot, int withMessages) {
    class CoSave : public CoFileIOStepsLocal::Step {
    public:
        CoSave(CoFileIO& screen, int slot) : CoFileIOStepsLocal::Step(screen), m_slot(slot) {}
        bool operator()(Ptr b) override {
            for (;;) {
                switch (m_resume) {
                case kStart:
                    m_resume = kTally;
                    s.dispExec(b, CoFileIOStepsLocal::kSaving);
                    return true;
                case kTally:
                    if (CoFileIOStepsLocal::Pending()) return true;
                    // The finished weeks are folded into the totals, which are written before the game.
                    m_resume = kWriteTotal;
                    SaveData::StartSyuukei(*b, GameWork::Ttl::GetInstance().Total());
                    return true;
                case kWriteTotal:
                    SaveData::SaveTotal(GameWork::Ttl::GetInstance().Total());
                    m_resume = kTotalWritten;
                    continue;
                case kTotalWritten:
                    if (CoFileIOStepsLocal::Pending()) return true;
                    if (SaveData::GetStatus() != SaveData::StatusOk) {
                        m_resume = kFailed;
                        continue;
                    }
                    SaveData::SaveGame(m_slot);
                    m_resume = kGameWritten;
                    continue;
                case kGameWritten:
                    if (CoFileIOStepsLocal::Pending()) return true;
                    if (SaveData::GetStatus() != SaveData::StatusOk) {
                        m_resume = kFailed;
                        continue;
                    }
                    s.rowStatus[std::size_t(s.list.row)] = SlotWindow::kRead;
                    s.summaryStatus[std::size_t(m_slot)] = SlotWindow::kRead;
                    SaveData::Service::Instance().ReadSlotSummary(m_slot, s.summaries[std::size_t(m_slot)]);
                    m_resume = kReread;
                    continue;
                case kReread:
                    if (CoFileIOStepsLocal::Pending()) return true;
                    // The game is saved either way; a header that does not read back shows as damaged.
                    if (SaveData::GetStatus() != SaveData::StatusOk)
                        s.summaryStatus[std::size_t(m_slot)] = SlotWindow::kUnreadable;
                    m_resume = kShown;
                    s.makeFwin(b, s.list.row, m_slot);
                    return true;
                case kShown:
                    m_resume = kCompleteTyped;
                    if (CoFileIOStepsLocal::Type(*b, kMessageWindow, CoFileIOStepsLocal::kSaveComplete))
                        return true;
                    continue;
                case kCompleteTyped:
                    b->WindowClear(kMessageWindow);
                    b->WindowRelease(kMessageWindow);
                    s.saved = 1;
                    m_resume = kFinished;
                    return false;
                case kFailed:
                    m_resume = kFailShown;
                    s.dispError(b, CoFileIOStepsLocal::kSaveFailed);
                    return true;
                case kFailShown:
                    m_resume = kFailRebuilt;
                    s.makeFwin(b, s.list.row, m_slot);
                    return true;
                default:
                    s.saved = 0;
                    m_resume = kFinished;
                    return false;
                }
            }
        }

    private:
        enum : int {
            kTally = 1,
            kWriteTotal,
            kTotalWritten,
            kGameWritten,
            kReread,
            kShown,
            kCompleteTyped,
            kFailed,
            kFailShown,
            kFailRebuilt
        };
        int m_slot;
    };
    // The screen always saves with its messages.
    (void)withMessages;
    self->GetCoroutines().Start(QX::MakeShared<CoSave>(*this, slot));
}

void CoFileIO::load(const Ptr& self, int slot) {
    class CoLoad : public CoFileIOStepsLocal::Step {
    public:
        CoLoad(CoFileIO& screen, int slot) : CoFileIOStepsLocal::Step(screen), m_slot(slot) {}
        bool operator()(Ptr b) override {
            for (;;) {
                switch (m_resume) {
                case kStart:
                    m_resume = 1;
                    s.dispExec(b, CoFileIOStepsLocal::kLoading);
                    return true;
                case 1:
                    if (CoFileIOStepsLocal::Pending()) return true;
                    SaveData::LoadGame(m_slot);
                    m_resume = 2;
                    continue;
                case 2:
                    if (CoFileIOStepsLocal::Pending()) return true;
                    if (SaveData::GetStatus() != SaveData::StatusOk) {
                        // Whatever half-arrived goes: the game record is the title's default again.
                        GameWork::ResetWorldState();
                        GameWork::PlayerVector().assign(3, GameWork::Player());
                        m_resume = 4;
                        s.dispError(b, CoFileIOStepsLocal::kLoadFailed);
                        return true;
                    }
                    SetAutoIntervals(GameWork::EstInstance().m_msgSpeed);
                    b->WindowRelease(kMessageWindow);
                    m_resume = 3;
                    return true;
                case 3:
                    s.loaded = 1;
                    m_resume = kFinished;
                    return false;
                default:
                    s.loaded = 0;
                    m_resume = kFinished;
                    return false;
                }
            }
        }

    private:
        int m_slot;
    };
    self->GetCoroutines().Start(QX::MakeShared<CoLoad>(*this, slot));
}

void CoFileIO::del(const Ptr& self, int slot) {
    class CoDel : public CoFileIOStepsLocal::Step {
    public:
        CoDel(CoFileIO& screen, int slot) : CoFileIOStepsLocal::Step(screen), m_slot(slot) {}
        bool operator()(Ptr b) override {
            for (;;) {
                switch (m_resume) {
                case kStart:
                    m_resume = 1;
                    s.dispExec(b, CoFileIOStepsLocal::kDeleting);
                    return true;
                case 1: {
                    if (CoFileIOStepsLocal::Pending()) return true;
                    SaveData::Service& service = SaveData::Service::Instance();
                    service.DeleteGame(m_slot);
                    // A file that is already gone counts as deleted.
                    const bool deleted =
                        SaveData::GetStatus() == SaveData::StatusOk || !service.SlotExists(m_slot);
                    if (!deleted) {
                        // The list keeps the slot as it was.
                        m_resume = 3;
                        s.dispError(b, CoFileIOStepsLocal::kDeleteFailed);
                        return true;
                    }
                    s.summaryStatus[std::size_t(m_slot)] = SlotWindow::kNoFile;
                    m_resume = 2;
                    s.makeFwin(b, s.list.row, m_slot);
                    return true;
                }
                case 2:
                    b->WindowRelease(kMessageWindow);
                    m_resume = kFinished;
                    return false;
                case 3:
                    m_resume = kFinished;
                    s.makeFwin(b, s.list.row, m_slot);
                    return true;
                default:
                    m_resume = kFinished;
                    return false;
                }
            }
        }

    private:
        int m_slot;
    };
    self->GetCoroutines().Start(QX::MakeShared<CoDel>(*this, slot));
}

} // namespace Game

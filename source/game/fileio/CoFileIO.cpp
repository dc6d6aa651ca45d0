/*
 * Runs the slot selection as two stacked coroutines. CoFileIO sets up the slot list, starts
 * CoSelFile and, once that has ended, publishes the result. CoSelFile is a state machine that
 * reads the slot headers one at a time, builds three rows, takes input and hands each longer step
 * (question, save, load, delete, row rebuild) to a further coroutine. The two share the CoFileIO
 * object: the steps leave answer, saved and loaded there, and CoSelFile reads them when it
 * resumes. A state therefore sets m_resume before it starts a step and yields straight afterwards.
 */
#include "game/fileio/CoFileIO.h"

#include "foundation/input/Gamepad.h"
#include "foundation/save/SaveDataService.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"

#include <cmath>
#include <string>

namespace Game {

namespace CoFileIOLocal {

constexpr int kMoveSE = 56;
constexpr int kDecideSE = 57;
constexpr int kCancelSE = 58;
// The arrows' and the badge's sprite attribute word and sequences.
constexpr std::uint32_t kSpriteFlags = 16;
constexpr int kUpArrowSequence = 8;
constexpr int kDownArrowSequence = 9;
constexpr int kBadgeSequence = 11;
constexpr int kArrowX = 144;
// Both rest heights are where a bounce ends: 42 + 6 = 48 for the up arrow and 265 - 6 = 259 for
// the down arrow. Change them together with the bases in StepArrows, or the arrows jump when a
// bounce finishes.
constexpr int kUpArrowRest = 48;
constexpr int kDownArrowRest = 259;
constexpr int kSpriteLoadFrames = 8;
constexpr int kDimmed = 180;
constexpr int kLit = 255;

constexpr TextID kAskSave = 4089;
constexpr TextID kAskOverwrite = 4088;
constexpr TextID kAskLoad = 4087;
constexpr TextID kAskResume = 108;
// Besides being shown, this id steers the flow: kAsked compares m_question with it to tell a
// delete from a load.
constexpr TextID kAskDelete = 4085;
constexpr TextID kOtherLanguage = 3229;

bool Pending() {
    return SaveData::GetStatus() == SaveData::StatusPending;
}

// The screen's slot group of a slot's file is found by the file's existence alone; the header is
// read afterwards, one file at a time.
bool FileExists(int slot) {
    return SaveData::Service::Instance().SlotExists(slot);
}

// Packs the date bytes into one number with the last byte most significant, so that two saves
// compare with a single >=. Bytes {1, 2} give 2 * 256 + 1 = 513.
std::uint64_t Stamp(const SaveData::SlotSummary& s) {
    std::uint64_t stamp = 0;
    for (std::size_t i = s.date.size(); i-- > 0;)
        stamp = stamp << 8 | s.date[i];
    return stamp;
}

// The bounce offset of an arrow k frames into its bounce (1-6).
int Bounce(int k) {
    // An ease-out cubic: t runs from -5/6 to 0, so the offset rises fast and then settles. After
    // truncation the frames 1 to 6 give 2, 4, 5, 5, 5, 6.
    const double t = k / 6.0 - 1.0;
    return int(6.0 * (1.0 + t * t * t));
}

// The cast yields null for a missing object or one without a position, and the call then does
// nothing.
void SetSpriteY(QXFramework::Behaviour& self, int id, int y) {
    if (auto p = std::dynamic_pointer_cast<QXFramework::Position>(self.GetObject(id)))
        p->SetPosition(kArrowX, y);
}

} // namespace CoFileIOLocal

CoFileIO::CoFileIO(int mode) : mode(mode) {}

CoFileIO::~CoFileIO() = default;

// Returns a reference into the static array, so an assignment through it outlives this screen and
// sets where the next one of the same mode starts.
int& CoFileIO::Remembered() {
    return RememberedSlots[std::size_t(SlotList::ModeOf(mode).remembered)];
}

bool CoFileIO::operator()(Ptr self) {
    switch (m_resume) {
    case 0: {
        const SlotList::Mode& m = SlotList::ModeOf(mode);
        list = SlotList(m.first, m.last);
        // A continue starts where the group's last save or load was.
        if (SlotList::IsLoadMode(mode)) {
            // The first slot of the mode's range identifies the group: below 21 is group 0, 21 to
            // 40 is group 1, anything higher is group 2.
            const int group = m.first < 21 ? 0 : m.first < 41 ? 1 : 2;
            Remembered() = SaveData::Service::Instance().LastSlot(group);
        }
        // CoSelFile now runs on top of this coroutine, which resumes in the default branch after
        // it has ended and result is final.
        selFile(self);
        m_resume = 1;
        return true;
    }
    default:
        FileIOResult = result;
        m_resume = kFinished;
        return false;
    }
}

// Clears the callback on all three windows before removing the sprite, because MoveBadge creates
// the sprite again whenever it finds none.
void CoFileIO::DropBadge(QXFramework::Behaviour& self) {
    for (int w = kFirstSlotWindow; w < kFirstSlotWindow + 3; ++w)
        self.WindowResetFunc(w);
    if (self.GetObject(kBadge)) self.RemoveObject(kBadge);
}

// At most one row can show slot 0. With Top() at 0 it is row 0 and the badge goes to window 8;
// with Top() at 5 no row matches and badgeWindow stays -1.
void CoFileIO::PlaceBadge(QXFramework::Behaviour& self) {
    badgeWindow = -1;
    for (int r = 0; r < 3; ++r)
        if (list.Top() + r == 0) {
            badgeWindow = kFirstSlotWindow + r;
            // The callback captures a raw this, so it tests the weak pointer first; that expires
            // with the screen, and the callback then does nothing.
            std::weak_ptr<int> alive = m_alive;
            self.WindowSetFunc(
                badgeWindow,
                [this, alive](const QXFramework::Behaviour::Ptr& owner) {
                    if (!alive.expired() && owner) MoveBadge(*owner);
                },
                1);
            break;
        }
}

// Places the badge relative to its window and creates the sprite on the first call, so PlaceBadge
// only has to install the callback. A window at (100, 200) puts it at (440, 236), or at (472, 236)
// in languages 2 and 3.
void CoFileIO::MoveBadge(QXFramework::Behaviour& self) const {
    if (badgeWindow < 0 || !QXFramework::Behaviour::IsWindowOpen(badgeWindow)) return;
    const std::array<int, 2> at = QXFramework::Behaviour::WindowGetPosition(badgeWindow);
    const bool wide = ::CurrentLanguage == 2 || ::CurrentLanguage == 3;
    const int x = at[0] + (wide ? 372 : 340), y = at[1] + 36;
    if (auto badge = std::dynamic_pointer_cast<QXFramework::Position>(self.GetObject(kBadge)))
        badge->SetPosition(x, y);
    else
        self.CreateSpriteObjectAt(kBadge, int(spriteIndex), CoFileIOLocal::kBadgeSequence, x, y, CoFileIOLocal::kSpriteFlags);
}

// A counter of 1 starts a bounce and 0 means rest. The up arrow passes through 44, 46, 47, 47, 47,
// 48 and the down arrow through 263, 261, 260, 260, 260, 259; the sixth step lands on the rest
// height and clears the counter.
void CoFileIO::StepArrows(QXFramework::Behaviour& self) {
    if (upArrowCount > 0) {
        CoFileIOLocal::SetSpriteY(self, kUpArrow, 42 + CoFileIOLocal::Bounce(upArrowCount));
        if (++upArrowCount > 6) upArrowCount = 0;
    }
    if (downArrowCount > 0) {
        CoFileIOLocal::SetSpriteY(self, kDownArrow, 265 - CoFileIOLocal::Bounce(downArrowCount));
        if (++downArrowCount > 6) downArrowCount = 0;
    }
}

void CoFileIO::RestArrows(QXFramework::Behaviour& self) {
    upArrowCount = downArrowCount = 0;
    CoFileIOLocal::SetSpriteY(self, kUpArrow, CoFileIOLocal::kUpArrowRest);
    CoFileIOLocal::SetSpriteY(self, kDownArrow, CoFileIOLocal::kDownArrowRest);
}

void CoFileIO::selFile(const Ptr& self) {
    // Each state either continues, which enters the next state in the same pass, or returns true
    // to yield. After starting another coroutine it has to yield, since the outcome exists only
    // once that coroutine has ended.
    class CoSelFile : public QXFramework::Behaviour::Co {
    public:
        explicit CoSelFile(CoFileIO& screen) : s(screen) {}

        bool operator()(Ptr b) override {
            for (;;) {
                switch (m_resume) {
                case kStart:
                    // A remembered slot of another group is no start slot here.
                    m_preferred = s.Remembered();
                    if (m_preferred < s.list.first || m_preferred > s.list.last) m_preferred = -1;
                    m_slot = s.list.first;
                    m_resume = kNextFile;
                    continue;

                case kNextFile:
                    if (m_slot > s.list.last) {
                        m_resume = kOpen;
                        continue;
                    }
                    // A slot without a file costs no pass: it is marked and the loop moves
                    // straight on to the next one.
                    if (!CoFileIOLocal::FileExists(m_slot)) {
                        s.summaryStatus[std::size_t(m_slot)] = SlotWindow::kNoFile;
                        ++m_slot;
                        continue;
                    }
                    if (CoFileIOLocal::Pending()) return true;
                    // The status is set to read in advance; kReading changes it to unreadable if
                    // the request fails.
                    s.summaryStatus[std::size_t(m_slot)] = SlotWindow::kRead;
                    SaveData::Service::Instance().ReadSlotSummary(m_slot, s.summaries[std::size_t(m_slot)]);
                    m_resume = kReading;
                    continue;

                case kReading: {
                    if (CoFileIOLocal::Pending()) return true;
                    const std::size_t i = std::size_t(m_slot);
                    if (SaveData::GetStatus() != SaveData::StatusOk) {
                        s.summaryStatus[i] = SlotWindow::kUnreadable;
                    } else if (m_preferred == -1) {
                        // The newest save is the start; on equal stamps the later slot.
                        const std::uint64_t stamp = CoFileIOLocal::Stamp(s.summaries[i]);
                        // With m_bestStamp starting at 0, even a zero stamp qualifies, so any
                        // readable save beats the fallback to the first slot. Unreadable slots
                        // never get here and cannot become the start this way.
                        if (stamp >= m_bestStamp) {
                            m_bestStamp = stamp;
                            s.Remembered() = m_slot;
                        }
                    }
                    ++m_slot;
                    m_resume = kNextFile;
                    continue;
                }

                case kOpen: {
                    const int start = s.Remembered();
                    // The remembered slot can still be unset or belong to another group when no
                    // header was readable; the list then opens on its first slot.
                    s.list.Open(start >= s.list.first && start <= s.list.last ? start : s.list.first);
                    for (std::size_t r = 0; r < 3; ++r) {
                        s.initialRows[r] = s.list.Top() + int(r);
                        s.rowStatus[r] = s.summaryStatus[std::size_t(s.initialRows[r])];
                    }
                    // The count before loading is the index the new animation will have. The
                    // arrows, the badge and the final erase all use it.
                    s.spriteIndex = b->SpriteAnimeCount();
                    b->LoadSpriteAnimes({QXFramework::Behaviour::ResourcePath(
                        "/Title/", "NEW_TITLE_00.spranm", false, true)});
                    m_frames = CoFileIOLocal::kSpriteLoadFrames;
                    m_resume = kSpritesLoaded;
                    return true;
                }

                case kSpritesLoaded:
                    // Counting down from 8, this yields seven times and goes on in the eighth
                    // pass.
                    if (--m_frames > 0) return true;
                    m_row = 0;
                    m_resume = kFirstRows;
                    continue;

                case kFirstRows:
                    // One row is built per pass, because makeFwin starts a coroutine that must end
                    // before the next row begins.
                    if (m_row < 3) {
                        s.makeFwin(b, m_row, s.initialRows[std::size_t(m_row)]);
                        ++m_row;
                        return true;
                    }
                    b->WindowEnable(kFirstSlotWindow, 3 | 0x8000);
                    b->WindowEnable(kFirstSlotWindow + 1, 4 | 0x8000);
                    m_resume = kRowsOpen;
                    // The results of the first two calls are ignored; only the third decides
                    // whether to wait. m_resume is already set, so both outcomes lead to
                    // kRowsOpen.
                    if (b->WindowEnable(kFirstSlotWindow + 2, 3)) return true;
                    continue;

                case kRowsOpen: {
                    s.PlaceBadge(*b);
                    const TextID intro = SlotList::ModeOf(s.mode).intro;
                    // A mode whose intro text is 0 skips the message window and goes straight to
                    // the arrows.
                    if (intro == 0) {
                        m_resume = kArrows;
                        continue;
                    }
                    b->WindowCreate(kMessageWindow, 184, 480, 912, 192, 0);
                    m_resume = kIntroOpen;
                    if (b->WindowEnable(kMessageWindow, 0)) return true;
                    continue;
                }

                case kIntroOpen:
                    m_resume = kIntroTyped;
                    if (b->WindowTextOut(kMessageWindow, GetText(SlotList::ModeOf(s.mode).intro), {},
                                         QXFramework::Behaviour::GetMessageSpeed(), 0, 0, 0.0f, 0.0f))
                        return true;
                    continue;

                case kIntroTyped:
                    m_resume = kIntroClosed;
                    if (b->WindowDisable(kMessageWindow, 0x4000)) return true;
                    continue;

                case kIntroClosed:
                    m_resume = kArrows;
                    return true;

                case kArrows:
                    b->CreateSpriteObjectAt(kUpArrow, int(s.spriteIndex), CoFileIOLocal::kUpArrowSequence, CoFileIOLocal::kArrowX,
                                            CoFileIOLocal::kUpArrowRest, CoFileIOLocal::kSpriteFlags);
                    b->CreateSpriteObjectAt(kDownArrow, int(s.spriteIndex), CoFileIOLocal::kDownArrowSequence, CoFileIOLocal::kArrowX,
                                            CoFileIOLocal::kDownArrowRest, CoFileIOLocal::kSpriteFlags);
                    m_resume = kSelect;
                    return true;

                case kSelect:
                    if (Select(b)) return true;
                    continue;

                case kMoved:
                    // After the rows were rebuilt where the list scrolled, the new cursor row is lit.
                    if (m_rebuild && m_row < 3) {
                        s.makeFwin(b, m_row, s.list.Top() + m_row);
                        ++m_row;
                        return true;
                    }
                    if (m_rebuild) s.PlaceBadge(*b);
                    b->WindowSetFade2((kFirstSlotWindow + s.list.row) | 0x8000, CoFileIOLocal::kLit, 0);
                    m_resume = kSelect;
                    return true;

                case kCancelled:
                    s.result = 0;
                    m_resume = kFinish;
                    continue;

                case kDecided:
                    m_resume = kAsked;
                    s.kakunin(b, m_question);
                    return true;

                case kAsked:
                    // The order of the tests matters. A delete question must be caught before the
                    // language test, because it may concern a slot whose header was unreadable and
                    // whose version therefore means nothing.
                    if (!s.answer) {
                        m_resume = kBack;
                        continue;
                    }
                    if (SlotList::IsSaveMode(s.mode)) {
                        m_resume = kSaved;
                        s.save(b, s.list.cursor, 1);
                        return true;
                    }
                    if (SlotList::IsChooseMode(s.mode)) {
                        s.Remembered() = s.list.cursor;
                        FileIOSlot = s.list.cursor;
                        s.result = 1;
                        m_resume = kFinish;
                        continue;
                    }
                    if (m_question == CoFileIOLocal::kAskDelete) {
                        m_resume = kBack;
                        s.del(b, s.list.cursor);
                        return true;
                    }
                    if (!SlotWindow::SameLanguage(s.summaries[std::size_t(s.list.cursor)].version,
                                                  ::CurrentLanguage)) {
                        // Refused before any file is read.
                        m_resume = kBack;
                        s.dispError(b, CoFileIOLocal::kOtherLanguage);
                        return true;
                    }
                    m_resume = kLoaded;
                    s.load(b, s.list.cursor);
                    return true;

                case kSaved:
                    if (!s.saved) {
                        m_resume = kBack;
                        continue;
                    }
                    s.Remembered() = s.list.cursor;
                    s.result = 1;
                    m_resume = kFinish;
                    continue;

                case kLoaded:
                    // A failed load loops back through kDecided with the delete question. Yes then
                    // deletes the file, No returns to the list, and both end in kBack.
                    if (!s.loaded) {
                        // What cannot be loaded may be deleted.
                        m_question = CoFileIOLocal::kAskDelete;
                        m_resume = kDecided;
                        continue;
                    }
                    s.Remembered() = s.list.cursor;
                    FileIOSlot = s.list.cursor;
                    // Loading slot 0 leaves the remembered save slot alone. Loading slot 7 in mode
                    // 1 sets SaveSlot to 7.
                    if (s.list.cursor > 0) {
                        // The save screens of the group start on the loaded slot from now on.
                        const int other = s.mode == 1   ? SaveSlot
                                          : s.mode == 3 ? OnlineAutosaveSlot
                                                        : LocalAutosaveSlot;
                        RememberedSlots[std::size_t(other)] = s.list.cursor;
                    }
                    s.result = 1;
                    m_resume = kFinish;
                    continue;

                // Undoes the moveFwin(b, false) of Decide, so every path that returns from a
                // question to the list has to pass through here.
                case kBack:
                    m_resume = kSelect;
                    s.moveFwin(b, true);
                    return true;

                case kFinish:
                    // The windows go before the sprites, because the badge callback of an open
                    // window could create the badge again. The animation is erased last, after the
                    // sprites that use it.
                    for (int w = kFirstSlotWindow; w < kFirstSlotWindow + 3; ++w)
                        b->WindowRelease(w);
                    m_resume = kCleanUp;
                    return true;

                case kCleanUp:
                    b->RemoveObject(kUpArrow);
                    b->RemoveObject(kDownArrow);
                    if (b->GetObject(kBadge)) b->RemoveObject(kBadge);
                    b->EraseSpriteAnime(s.spriteIndex);
                    m_resume = kFinished;
                    return false;

                default:
                    m_resume = kFinished;
                    return false;
                }
            }
        }

    private:
        // These values share a switch with the inherited kStart, so none of them may equal it.
        enum : int {
            kNextFile = 1,
            kReading,
            kOpen,
            kSpritesLoaded,
            kFirstRows,
            kRowsOpen,
            kIntroOpen,
            kIntroTyped,
            kIntroClosed,
            kArrows,
            kSelect,
            kMoved,
            kCancelled,
            kDecided,
            kAsked,
            kSaved,
            kLoaded,
            kBack,
            kFinish,
            kCleanUp,
        };

        // One frame of the selection loop; true to yield, false when m_resume was set to go on at once.
        bool Select(const Ptr& b) {
            s.StepArrows(*b);
            Gamepad& pad = GamepadInstance();
            // The list changes its row while moving, so the old row is kept here for Moved to dim.
            // Only one input counts per pass: paging comes before line moves, and those before
            // cancel and decide.
            const int before = s.list.row;
            SlotList::Move move;
            if (pad.RepeatSide4())
                move = s.list.PageUp();
            else if (pad.RepeatSide8())
                move = s.list.PageDown();
            else if (pad.RepeatUp())
                move = s.list.LineUp();
            else if (pad.RepeatDown())
                move = s.list.LineDown();
            else if (pad.IsTrigger(0x20))
                return Cancel(*b);
            else if (pad.IsTrigger(0x10))
                return Decide(b);
            else
                return true;
            if (move.kind == SlotList::Move::None) return true;
            return Moved(*b, move, before);
        }

        bool Moved(QXFramework::Behaviour& b, const SlotList::Move& move, int before) {
            // The row the cursor left is dimmed before anything else changes.
            QXFramework::PlaySE(CoFileIOLocal::kMoveSE);
            b.WindowSetFade2((kFirstSlotWindow + before) | 0x8000, CoFileIOLocal::kDimmed, 0);
            if (move.arrow < 0) s.upArrowCount = 1;
            if (move.arrow > 0) s.downArrowCount = 1;
            m_rebuild = move.kind == SlotList::Move::Rebuild;
            // The badge must go before the rows are rebuilt, since its window may be about to show
            // another slot; kMoved places it again afterwards.
            if (m_rebuild) s.DropBadge(b);
            m_row = 0;
            m_resume = kMoved;
            return false;
        }

        bool Cancel(QXFramework::Behaviour& b) {
            s.RestArrows(b);
            QXFramework::PlaySE(CoFileIOLocal::kCancelSE);
            s.DropBadge(b);
            b.WindowDisable(kFirstSlotWindow, 3 | 0x8000);
            b.WindowDisable(kFirstSlotWindow + 1, 4 | 0x8000);
            m_resume = kCancelled;
            // True waits for the last window to close; false lets the loop enter kCancelled at
            // once.
            return b.WindowDisable(kFirstSlotWindow + 2, 3);
        }

        bool Decide(const Ptr& b) {
            // Select is what steps the bounce and it does not run while a question is open, so an
            // arrow in motion would otherwise freeze partway.
            s.RestArrows(*b);
            const int status = s.rowStatus[std::size_t(s.list.row)];
            if (SlotList::IsLoadMode(s.mode)) {
                // An empty slot has nothing to load.
                if (status == SlotWindow::kNoFile) return true;
                m_question = status == SlotWindow::kRead ? (s.mode == 1 ? CoFileIOLocal::kAskLoad : CoFileIOLocal::kAskResume) : CoFileIOLocal::kAskDelete;
            } else {
                // An unreadable file counts as present here, so saving over it asks to overwrite.
                m_question = status != SlotWindow::kNoFile ? CoFileIOLocal::kAskOverwrite : CoFileIOLocal::kAskSave;
            }
            QXFramework::PlaySE(CoFileIOLocal::kDecideSE);
            m_resume = kDecided;
            s.moveFwin(b, false);
            return true;
        }

        CoFileIO& s;
        int m_preferred = -1;
        // Highest stamp so far; used only while m_preferred is -1.
        std::uint64_t m_bestStamp = 0;
        int m_slot = 0;
        // Next row to build, used by both kFirstRows and kMoved; each resets it before it starts.
        int m_row = 0;
        int m_frames = 0;
        bool m_rebuild = false;
        TextID m_question = 0;
    };
    // The coroutine keeps a reference to this screen, which must therefore stay alive until it has
    // ended.
    self->GetCoroutines().Start(QX::MakeShared<CoSelFile>(*this));
}

} // namespace Game

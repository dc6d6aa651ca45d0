// The slot windows of the save and load screen: building one row's window, and moving the chosen
// row to the top and back.
#include "game/fileio/CoFileIO.h"

#include "framework/object/Object.h"
#include "framework/script/Main.h"

namespace Game {

namespace CoFileIOWindowsLocal {

void ShowArrows(QXFramework::Behaviour& b, bool visible) {
    for (int id : {CoFileIO::kUpArrow, CoFileIO::kDownArrow})
        if (auto arrow = b.GetObject(id)) arrow->SetVisible(visible ? 1 : 0);
}

} // namespace CoFileIOWindowsLocal

// The coroutine's first run creates and tints the window, then the loop fills it in the order
// SlotWindow::Make listed the parts. slot indexes the screen's summaries and statuses and row its
// rowStatus, so both have to be in range.
void CoFileIO::makeFwin(const Ptr& self, int row, int slot) {
    class CoMakeFwin : public QXFramework::Behaviour::Co {
    public:
        CoMakeFwin(CoFileIO& screen, int row, int slot)
            : s(screen), m_row(row), m_slot(slot), m_summary(screen.summaries[std::size_t(slot)]) {}
        bool operator()(Ptr b) override {
            if (m_resume == kStart) {
                const int status = s.summaryStatus[std::size_t(m_slot)];
                // The summary is the copy taken at construction, but the status, the cursor's row
                // and the language are read here, on the first run.
                m_window = SlotWindow::Make(m_row, m_slot, s.list.row, status, m_summary, ::CurrentLanguage);
                b->WindowClear(m_window.window);
                b->WindowCreate(m_window.window, m_window.x, m_window.y, unsigned(m_window.width),
                                unsigned(m_window.height), m_window.style);
                b->WindowSetFade2(m_window.window | 0x8000, m_window.tint, 0);
                s.rowStatus[std::size_t(m_row)] = status;
                m_next = 0;
                m_resume = 1;
            }
            // Lines typed into a slot window appear without a wait; a typing that waits is waited for.
            while (m_next < m_window.parts.size()) {
                // m_next moves on before the part is written. If the typing has to wait, the next
                // run takes the following part and doesn't type the same line twice.
                const SlotWindow::Part& part = m_window.parts[m_next++];
                switch (part.kind) {
                case SlotWindow::Part::Typed:
                    if (b->WindowTextOut(m_window.window, GetText(part.text), part.args,
                                         QXFramework::Behaviour::GetMessageSpeed(), part.colour, 0, 0.0f,
                                         0.0f))
                        return true;
                    break;
                case SlotWindow::Part::Item:
                    b->WindowAddStringId(m_window.window, part.text, part.args, {part.colour, 0},
                                         {part.x, part.y});
                    break;
                case SlotWindow::Part::Icon:
                    b->WindowAddObject(m_window.window, part.x, part.y, 48, 48, part.u, part.v, 0);
                    break;
                }
            }
            m_resume = kFinished;
            return false;
        }

    private:
        CoFileIO& s;
        int m_row, m_slot;
        // The summary as it was when the window was asked for.
        SaveData::SlotSummary m_summary;
        SlotWindow m_window;
        std::size_t m_next = 0;
    };
    self->GetCoroutines().Start(QX::MakeShared<CoMakeFwin>(*this, row, slot));
}

void CoFileIO::moveFwin(const Ptr& self, bool back) {
    // The windows to act on are picked at construction while the steps read the list's row as they
    // run, so the list must not move until the coroutine ends.
    class CoMoveFwin : public QXFramework::Behaviour::Co {
    public:
        CoMoveFwin(CoFileIO& screen, bool back) : s(screen), m_back(back) {
            const int r = screen.list.row;
            // The windows of the two rows not chosen, lower number first: row 0 gives 9 and 10,
            // row 1 gives 8 and 10, row 2 gives 8 and 9.
            m_a = r == 0 ? 9 : 8;
            m_b = r == 2 ? 9 : 10;
        }
        bool operator()(Ptr b) override { return m_back ? Back(b) : Away(b); }

    private:
        // The other two rows close and go; the chosen one slides up into row 0.
        bool Away(const Ptr& b) {
            // Each step stores the next one before a call that may wait; if no wait is needed, the
            // loop goes on to that step in the same run.
            for (;;) {
                switch (m_resume) {
                case kStart:
                    CoFileIOWindowsLocal::ShowArrows(*b, false);
                    b->WindowResetFunc(m_a);
                    // The badge stays up when the chosen slot is 0.
                    if (b->GetObject(kBadge) && s.list.cursor != 0) b->RemoveObject(kBadge);
                    b->WindowDisable(m_a, 3 | 0x8000);
                    m_resume = 1;
                    // The first close's result isn't tested: this second one decides whether to
                    // wait before both windows are released.
                    if (b->WindowDisable(m_b, 4)) return true;
                    continue;
                case 1:
                    b->WindowRelease(m_a);
                    b->WindowRelease(m_b);
                    m_resume = 2;
                    // Row 2 lies twice as far from row 0 as row 1 does, hence twice the offset and
                    // twice the last argument. Row 0 is in place already and moves nothing.
                    if (s.list.row == 1 && b->WindowSetPosition(9, 0, -24, 0, 3)) return true;
                    if (s.list.row == 2 && b->WindowSetPosition(10, 0, -48, 0, 6)) return true;
                    continue;
                default:
                    m_resume = kFinished;
                    return false;
                }
            }
        }

        // Everything back as it was before the choice.
        bool Back(const Ptr& b) {
            const int cursor = s.list.cursor;
            for (;;) {
                switch (m_resume) {
                case kStart:
                    m_resume = 1;
                    // Away's offsets with the sign turned, so the window goes back to its own row.
                    // This comes before the rebuilding because row 0 has to be free for its new
                    // window.
                    if (s.list.row == 1 && b->WindowSetPosition(9, 0, 24, 0, 3)) return true;
                    if (s.list.row == 2 && b->WindowSetPosition(10, 0, 48, 0, 6)) return true;
                    continue;
                case 1:
                    m_resume = 2;
                    // Row r shows slot cursor - row + r. With cursor 7 in row 2, m_a is window 8,
                    // so row 0 gets slot 5 here and row 1 gets slot 6 in the next step.
                    if (s.list.row == 0)
                        s.makeFwin(b, 1, cursor + 1);
                    else
                        s.makeFwin(b, m_a - 8, cursor - s.list.row);
                    // makeFwin gives no result to test, so the step yields without condition after
                    // starting the build.
                    return true;
                case 2:
                    m_resume = 3;
                    if (s.list.row == 0)
                        s.makeFwin(b, 2, cursor + 2);
                    else
                        s.makeFwin(b, m_b - 8, s.list.row == 1 ? cursor + 1 : cursor - 1);
                    return true;
                case 3:
                    CoFileIOWindowsLocal::ShowArrows(*b, true);
                    b->WindowEnable(m_a, 3 | 0x8000);
                    m_resume = 4;
                    if (b->WindowEnable(m_b, 4)) return true;
                    continue;
                case 4:
                    s.PlaceBadge(*b);
                    m_resume = kFinished;
                    return false;
                default:
                    m_resume = kFinished;
                    return false;
                }
            }
        }

        CoFileIO& s;
        bool m_back;
        int m_a = 9, m_b = 10;
    };
    self->GetCoroutines().Start(QX::MakeShared<CoMoveFwin>(*this, back));
}

} // namespace Game

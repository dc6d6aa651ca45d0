// The secret-ingredient display of the options screen: the three pages of the rules the game was set
// up with, the chosen value of each row highlighted, and the one value that may still change, the
// week limit of weekly play. Online every machine runs it on the acting player's replayed input.
#include "game/options/CoSetting.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "framework/text/MessageInput.h"
#include "framework/window/VariousWindow.h"
#include "game/message/MessageWords.h"
#include "game/rules/SecretInfoRules.h"
#include "game/script/GameBehaviour.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"

namespace Game {

namespace CoSettingTasteLocal {

namespace Rules = SecretInfoRules;

// Numbers of the two windows this display owns: the message window below and the list of rules
// above it.
constexpr int kMessage = 0, kList = 5;
constexpr int kLeftGlyph = 410, kRightGlyph = 411;
constexpr TextID kIntro = 2787, kAskWeek = 2788, kPageWord = 2790;
constexpr std::uint32_t kDecide = 0x10, kCancel = 0x20, kPrevPage = 0x100, kNextPage = 0x200, kLeave = 0x8000;
constexpr std::uint32_t kLeft = 0x4, kRight = 0x8;
constexpr int kCursorSE = 56, kDecideSE = 57, kCancelSE = 58;

// Runs as a step machine: m_resume names the step to go on with. A step sets m_resume before it
// makes a call that may wait, so when that call returns true and the frame ends, the next run goes
// on behind it. When nothing waits, the loop takes the next step in the same frame.
class CoDispTaste : public QXFramework::Behaviour::Co {
public:
    CoDispTaste(CoSetting& screen, std::weak_ptr<int> alive, int minimumWeek)
        : m_screen(screen), m_alive(std::move(alive)), m_minimumWeek(minimumWeek) {
        // The rows are copied once. The display works on this copy, and the record itself changes
        // in one place, when a new week is confirmed.
        m_values = Rules::RowValues(GameWork::PevInstance());
    }

    bool operator()(QXFramework::Behaviour::Ptr self) override {
        auto* game = dynamic_cast<GameBehaviour*>(self.get());
        if (!game) return Finish();
        net::SyncGamepad& sync = net::SyncGamepadInstance();
        for (;;) {
            switch (m_resume) {
            case kStart: {
                const int acting = GameWork::ResolveCharacterIndex(GameWork::World().currentPlayer, false);
                // Set before Start, as in the steps below: if it came after, a wait would run
                // Start again on the next frame.
                m_resume = kSynced;
                if (sync.Start(net::AsOnline(self), acting, false)) return true;
                continue;
            }
            case kSynced:
                game->WindowCreate(kMessage, 184, 480, 912, 192, 0);
                m_resume = kMessageOpen;
                if (game->WindowEnable(kMessage, 2)) return true;
                continue;
            case kMessageOpen:
                m_resume = kIntroTyped;
                if (game->WindowTextOutStringId(kMessage, kIntro, 0, 0, 0.0f, 0.0f)) return true;
                continue;
            case kIntroTyped:
                game->WindowCreate(kList, 184, 48, 912, 408, 0);
                if (auto list = QXFramework::Behaviour::GetVariousWindow(kList)) list->externalInput = true;
                game->WindowEnable(kList, 0x8000);
                game->CreateUIPadObject(kLeftGlyph, 9, 86, -92, 0, false);
                game->CreateUIPadObject(kRightGlyph, 10, 120, -92, 0, false);
                m_redraw = true;
                m_resume = kInput;
                continue;
            case kInput:
                // A redraw comes before any input is read, so a page change or a new week is seen
                // before the next key can act on it.
                if (m_redraw) {
                    m_redraw = false;
                    Draw(*game);
                    // The page shows for a frame before the next input.
                    return true;
                }
                // The flag is up before SyncInput, so the screen also counts as waiting for input
                // in frames where the synced input has not come yet.
                Waiting(true);
                if (sync.SyncInput()) return true;
                if (Input(*game, self)) {
                    // The flag stays up only if the frame's input changed nothing: with a new step
                    // or a redraw pending the display is busy.
                    Waiting(m_resume == kInput && !m_redraw);
                    return true;
                }
                // Input returned false: the call it made did not wait, and m_resume already names
                // the step to go on with in this frame.
                Waiting(false);
                continue;
            case kAsked:
                // A result of 1 puts the old week back; any other result writes the new one to the
                // record. Both settle m_week before EndEditing, which copies it into the shown
                // row.
                if (YesNoResult == 1) {
                    m_week = m_savedWeek;
                    QXFramework::PlaySE(kCancelSE);
                } else {
                    GameWork::PevInstance().m_PlayWeek = m_week;
                    QXFramework::PlaySE(kDecideSE);
                }
                m_resume = kMessageAgain;
                EndEditing(*game);
                game->WindowClear(kMessage);
                if (game->WindowEnable(kMessage, 2)) return true;
                continue;
            case kMessageAgain:
                m_resume = kRetyped;
                if (game->WindowTextOutStringId(kMessage, kIntro, 0, 0, 0.0f, 0.0f)) return true;
                continue;
            case kRetyped:
                // The list still shows the state from before the editing ended, so it is drawn
                // again before input goes on.
                m_redraw = true;
                m_resume = kInput;
                continue;
            // Input has already begun to close the list. The message window follows, and the input
            // sync stops last, so it spans the whole time the display is open.
            case kClosedList:
                m_resume = kClosedMessage;
                if (game->WindowDisable(kMessage, 0x4002)) return true;
                continue;
            case kClosedMessage:
                m_resume = kStopped;
                if (sync.Stop(net::AsOnline(self))) return true;
                continue;
            case kStopped:
            default:
                return Finish();
            }
        }
    }

private:
    enum Step : int {
        kSynced = 1,
        kMessageOpen,
        kIntroTyped,
        kInput,
        kAsked,
        kMessageAgain,
        kRetyped,
        kClosedList,
        kClosedMessage,
        kStopped
    };

    // Takes the waiting flag down on the way out, so the screen does not go on reporting that it
    // waits for this display's input.
    bool Finish() {
        Waiting(false);
        m_resume = kFinished;
        return false;
    }

    // m_screen is a plain reference and the coroutine may outlive the screen, so m_alive is asked
    // before each write through it.
    void Waiting(bool waiting) {
        if (!m_alive.expired()) m_screen.secretRulesInput = waiting;
    }

    // One frame's input; true when the frame ends here (something was pushed or it waits).
    bool Input(GameBehaviour& game, const QXFramework::Behaviour::Ptr&) {
        Gamepad& pad = GamepadInstance();
        const std::uint32_t trigger = pad.GetTrigger(), repeat = pad.GetRepeat();
        // The keys are tested in a fixed order and one acts per frame: with both page keys down,
        // the previous page wins.
        if (!m_editing) {
            if (trigger & kPrevPage) {
                // The pages go round: with three pages, 0 steps back to 2, and below 2 steps
                // forward to 0.
                m_page = m_page == 0 ? Rules::kPages - 1 : m_page - 1;
                QXFramework::PlaySE(kCursorSE);
                m_redraw = true;
            } else if (trigger & kNextPage) {
                m_page = m_page == Rules::kPages - 1 ? 0 : m_page + 1;
                QXFramework::PlaySE(kCursorSE);
                m_redraw = true;
            } else if ((trigger & kDecide) && m_page == 0) {
                // Row 0 on page 0 is the one that can be edited. The old week is kept in
                // m_savedWeek, so that cancelling here or at the question can bring it back.
                m_editing = true;
                m_week = m_values[0];
                m_savedWeek = m_week;
                QXFramework::PlaySE(kDecideSE);
                if (auto list = QXFramework::Behaviour::GetVariousWindow(kList)) {
                    // Puts the highlight bar on the first row; EndEditing takes it away again by
                    // setting its width to 0.
                    list->barX = 24;
                    list->barY = 60;
                    list->barWidth = 816;
                    list->cursorRow = 0;
                    list->focused = true;
                }
            } else if (trigger & (kLeave | kCancel)) {
                QXFramework::PlaySE(kCancelSE);
                game.RemoveObject(kLeftGlyph);
                game.RemoveObject(kRightGlyph);
                // Set before WindowDisable, so the closing goes on with the message window whether
                // or not the list makes the frame wait.
                m_resume = kClosedList;
                return game.WindowDisable(kList, 0x4000);
            }
            return true;
        }
        // Left and right use the repeat, so holding a key runs through the weeks; deciding and
        // cancelling need a fresh press.
        if (repeat & kLeft) {
            // Both directions pass the week the game was in when the display was opened, which the
            // rule takes as the lower bound.
            m_week = Rules::WeekLeft(m_week, m_minimumWeek);
            QXFramework::PlaySE(kCursorSE);
            m_redraw = true;
        } else if (repeat & kRight) {
            m_week = Rules::WeekRight(m_week, m_minimumWeek);
            QXFramework::PlaySE(kCursorSE);
            m_redraw = true;
        } else if (trigger & kDecide) {
            // The question uses the same window as the intro, so the intro is cleared first.
            // kAsked then reads the answer from YesNoResult.
            game.WindowClear(kMessage);
            m_resume = kAsked;
            return game.MessageWait(kAskWeek, 0x40);
        } else if (trigger & kCancel) {
            // Cancelling does not touch the record. The old week must be back in m_week before
            // EndEditing copies it into the row.
            m_week = m_savedWeek;
            QXFramework::PlaySE(kCancelSE);
            EndEditing(game);
            game.WindowClear(kMessage);
            m_resume = kRetyped;
            return game.WindowTextOutStringId(kMessage, kIntro, 0, 0, 0.0f, 0.0f);
        }
        return true;
    }

    // Expects m_week to hold the final value, chosen or restored, since it becomes the value of
    // row 0.
    void EndEditing(GameBehaviour&) {
        m_editing = false;
        m_values[0] = m_week;
        if (auto list = QXFramework::Behaviour::GetVariousWindow(kList)) {
            list->barWidth = 0;
            list->focused = false;
        }
    }

    void Draw(GameBehaviour& game) {
        // While editing, the week being chosen is shown although the record still holds the old
        // one.
        if (m_editing) m_values[0] = m_week;
        game.WindowClear(kList);
        const int language = ::CurrentLanguage;
        if (language <= 1)
            String::SetSubFontIndex(1);
        else
            String::SetFontIndex(2);
        game.WindowAddStringId(kList, kPageWord, {}, {0, 0}, {0, 0});
        // The page word may have used font 2, so the font goes back to 0 before the header, and
        // the sub font goes back to 0 after it.
        String::SetFontIndex(0);
        String::SetSubFontIndex(1);
        game.WindowAddStringId(kList, Rules::PageHeaders[std::size_t(m_page)], {}, {0, 0}, {0, 0});
        String::SetSubFontIndex(0);
        for (int r = 0; r < Rules::kRows; ++r) {
            // m_values holds the pages one after another: row r of page 1 is at kRows + r.
            const int row = m_page * Rules::kRows + r;
            const int value = m_values[std::size_t(row)];
            // A text ID of 0 means nothing to print here. The number text is tested on its own, so
            // a row can have either, both or neither.
            if (const TextID text = Rules::RowText(row, value))
                game.WindowTextOutString(kList, GetText(text), 0, 0, 48.0f, 60.0f);
            if (const TextID number = Rules::NumberText(row, value))
                game.WindowTextOut(kList, GetText(number), {QXFramework::String_Arg::FromNumber(value)}, 0, 0,
                                   0, 48.0f, 60.0f);
        }
    }

    CoSetting& m_screen;
    std::weak_ptr<int> m_alive;
    int m_minimumWeek;
    bool m_editing = false;
    bool m_redraw = true;
    int m_page = 0;
    // The values of all pages in row order; element 0 is the week limit.
    std::array<int, Rules::kPages * Rules::kRows> m_values{};
    int m_week = 0;
    int m_savedWeek = 0;
};

} // namespace CoSettingTasteLocal

void CoSetting::DispTaste(GameBehaviour& game) {
    // m_alive goes along so that the coroutine can tell when this screen is gone.
    game.StartCo(
        GameBehaviour::MakeCo<CoSettingTasteLocal::CoDispTaste>(*this, m_alive, GameWork::World().turn.week));
}

} // namespace Game

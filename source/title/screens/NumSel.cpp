/*
 * Lets the player pick a group composition from a grid of windows with icons. The coroutine steps
 * through m_resume while a draw hook, MoveWindows, carries the windows along the paths stored in
 * m_movers; the two share nothing but those movers and are matched by Wait, which holds the steps
 * for the length of a slide. The cursor lives as a column and row, and s_index is derived from
 * them through CompositionTable. Deciding copies the chosen entry into the statics, but s_result
 * turns 0 only once the windows have slid out.
 */
#include "title/screens/NumSel.h"

#include "foundation/core/Service.h"
#include "foundation/input/Gamepad.h"
#include "foundation/sound/ISoundEffects.h"
#include "foundation/text/GameText.h"
#include "framework/display/S2DObject.h"
#include "title/screens/CompositionTable.h"
#include "title/screens/ScreenMessage.h"

namespace Title {

namespace C = CompositionTable;

int TitleGo::NumSel::s_result = -1;
int TitleGo::NumSel::s_index = 0;
int TitleGo::NumSel::s_humans = 0;
int TitleGo::NumSel::s_total = 0;
int TitleGo::NumSel::s_localHumans = 0;
int TitleGo::NumSel::s_guests = 0;

namespace NumSelLocal {

enum Resume : int {
    kBegin = 0,
    kWaiting,
    kSlidIn,
    kIntroduced,
    kInput,
    kLeft,
};

constexpr int kIconSprite = 242;
constexpr int kCursorSprite = 4;
constexpr int kWindowStyle = 17;
constexpr int kSelectText = 4135;
constexpr unsigned kNoWait = 0x8000;
constexpr std::uint32_t kGrey = 0xFF7F7F7Fu, kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kDecide = 0x10, kCancel = 0x20;
constexpr int kSeCursor = 56, kSeDecide = 57, kSeCancel = 58;

void PlaySE(int effect) {
    Utility::Service<ISoundEffects>::Get().PlaySE(static_cast<std::uint32_t>(effect));
}

} // namespace NumSelLocal

std::shared_ptr<TitleGo::NumSel> TitleGo::NumSel::Create() {
    auto screen = QXFramework::Behaviour::Create<NumSel>();
    screen->m_self = screen;
    // Any play mode other than 1 uses table 0.
    screen->m_mode = s_playMode == 1 ? 1 : 0;
    screen->m_count = C::Count(screen->m_mode);
    s_result = -1;
    return screen;
}

std::shared_ptr<TitleGo::NumSel> TitleGo::StartNumSel() {
    std::shared_ptr<NumSel> screen = NumSel::Create();
    GetCoroutines().Start(screen);
    return screen;
}

bool TitleGo::NumSel::Finish() {
    // kFinished has no case of its own in the coroutine, so a further call lands in the default
    // branch and ends again.
    m_resume = kFinished;
    return false;
}

bool TitleGo::NumSel::Wait(int frames, int next) {
    // The call that starts the wait counts as one frame. Wait(16, next) stores 15: this call and
    // the 15 after it yield, and the next step runs in the 16th call after this one.
    m_wait = frames - 1;
    m_next = next;
    m_resume = NumSelLocal::kWaiting;
    return true;
}

void TitleGo::NumSel::Tint(QXFramework::Behaviour& behaviour, int index, bool bright) {
    // An icon that does not exist, or is another kind of object, is passed over.
    if (auto icon =
            std::dynamic_pointer_cast<QXFramework::S2DObject>(behaviour.GetObject(NumSelLocal::kIconSprite + index)))
        icon->SetColor(bright ? NumSelLocal::kWhite : NumSelLocal::kGrey);
}

void TitleGo::NumSel::MoveWindows(QXFramework::Behaviour& behaviour) {
    for (int i = 0; i < m_count; ++i) {
        Mover& m = m_movers[static_cast<std::size_t>(i)];
        // Duration 0 marks a window at rest, and also keeps the divisions below from dividing by
        // zero.
        if (m.duration == 0) continue;
        // Linear in integers: elapsed 0 gives the start and elapsed equal to duration gives
        // exactly the end. From 0 to -512, halfway gives 0 - 512 / 2 = -256.
        const int x = m.fromX - (m.fromX - m.toX) * m.elapsed / m.duration;
        const int y = m.fromY - (m.fromY - m.toY) * m.elapsed / m.duration;
        if (auto icon =
                std::dynamic_pointer_cast<QXFramework::S2DObject>(behaviour.GetObject(NumSelLocal::kIconSprite + i)))
            icon->SetPosition(x, y);
        // Window 0 is the message window, so composition i uses window i + 1.
        if (QXFramework::Behaviour::IsWindowOpen(i + 1)) {
            const int offset =
                C::FrameOf(LayoutLanguage(C::At(m_mode, i).label, CurrentLanguage), m_mode, i).offset;
            // Windows use a scale three times that of the icons, with their own origin: x + offset
            // = 10 gives 3 * 10 + 160 = 190. The same formula places them in kBegin and must stay
            // equal, or they would jump when the slide starts.
            behaviour.WindowSetPos(i + 1, 3 * (x + offset) + 160, 3 * y + 300);
        }
        // The end position has been drawn by now, so a slide takes duration + 1 draws before the
        // mover rests.
        if (++m.elapsed > m.duration) m.elapsed = m.duration = 0;
    }
}

// The way out after decide or cancel: the windows slide out to the left.
bool TitleGo::NumSel::Leave(QXFramework::Behaviour& behaviour) {
    behaviour.WindowClear(0);
    if (auto cursor = behaviour.GetObject(NumSelLocal::kCursorSprite)) cursor->SetVisible(0);
    for (int i = 0; i < m_count; ++i) {
        Mover& m = m_movers[static_cast<std::size_t>(i)];
        m.elapsed = 0;
        m.duration = kSlideFrames;
        // fromX is still the resting column, since the way in changed only y. fromY, however,
        // still holds the start 136 above the row, so it is set to the resting row to keep the way
        // out level.
        m.toX = m.fromX - 512;
        m.fromY = m.toY;
    }
    return Wait(16, NumSelLocal::kLeft);
}

bool TitleGo::NumSel::IsChoosing() const {
    return m_resume == NumSelLocal::kInput;
}

bool TitleGo::NumSel::operator()(QXFramework::Behaviour::Ptr owner) {
    auto* go = dynamic_cast<TitleGo*>(owner.get());
    if (!go) return Finish();
    const Gamepad& pad = GamepadInstance();
    for (;;) {
        switch (m_resume) {
        case NumSelLocal::kBegin: {
            s_index = 0;
            m_column = m_row = m_prevColumn = m_prevRow = 0;
            for (m_loop = 0; m_loop < m_count; ++m_loop) {
                const int i = m_loop;
                const C::Cell cell = C::CellOf(m_mode, i);
                const C::Composition& entry = C::At(m_mode, i);
                // A label showing its English stand-in takes the English frame.
                const C::Frame frame = C::FrameOf(LayoutLanguage(entry.label, CurrentLanguage), m_mode, i);
                Mover& m = m_movers[static_cast<std::size_t>(i)];
                // Starts each window 136 units above its row, in its own column, so it slides
                // straight down.
                m = Mover{0,
                          kSlideFrames,
                          C::ColumnX(cell.column),
                          C::RowY(cell.row) - 136,
                          C::ColumnX(cell.column),
                          C::RowY(cell.row)};
                go->WindowCreate(i + 1, 3 * (m.fromX + frame.offset) + 160, 3 * m.fromY + 300,
                                 static_cast<unsigned>(frame.width * 24), 48, NumSelLocal::kWindowStyle);
                go->WindowAddStringId(i + 1, entry.label, {}, {0, 0}, {11, 0});
                go->WindowEnable(i + 1, NumSelLocal::kNoWait);
                go->CreateSpriteObjectAt(NumSelLocal::kIconSprite + i, entry.iconSprite, entry.iconSequence, m.fromX,
                                         m.fromY, 24);
                // Every icon starts grey; the selected one is brightened when the cursor appears.
                Tint(*go, i, false);
            }
            // The hook gets a weak pointer, so it does not keep the screen alive and does nothing
            // once the screen is gone.
            std::weak_ptr<NumSel> self = m_self;
            go->SetDrawHooks(
                nullptr,
                [self](QXFramework::Behaviour::Ptr behaviour) {
                    if (auto screen = self.lock()) screen->MoveWindows(*behaviour);
                },
                nullptr);
            return Wait(16, NumSelLocal::kSlidIn);
        }
        case NumSelLocal::kWaiting:
            if (m_wait > 0) {
                --m_wait;
                return true;
            }
            m_resume = m_next;
            continue;
        case NumSelLocal::kSlidIn:
            m_resume = NumSelLocal::kIntroduced;
            return go->MsgWait(NumSelLocal::kSelectText, kMsgClear);
        case NumSelLocal::kIntroduced:
            // The cursor and the first highlight wait until the introduction is over, so that
            // nothing looks selectable before input is read.
            go->CreateSpriteObjectAt(NumSelLocal::kCursorSprite, 2, 15, C::ColumnX(m_column), C::RowY(m_row), 16);
            Tint(*go, s_index, true);
            m_resume = NumSelLocal::kInput;
            ShowScreenMessage(*go, C::At(m_mode, s_index).help);
            return true;
        case NumSelLocal::kInput: {
            // Only the four direction bits are passed on, with the stick counted as the pad. A
            // result equal to the previous cell means no move, and decide and cancel are looked at
            // only then.
            const C::Cell cell =
                C::Move(m_mode, {m_column, m_row}, Gamepad::MergeStickIntoDpad(pad.GetRepeat()) & 0xFu);
            m_column = cell.column;
            m_row = cell.row;
            if (m_column == m_prevColumn && m_row == m_prevRow) {
                const std::uint32_t trigger = pad.GetTrigger();
                if (trigger & NumSelLocal::kDecide) {
                    NumSelLocal::PlaySE(NumSelLocal::kSeDecide);
                    const C::Composition& entry = C::At(m_mode, s_index);
                    // Copied on decide alone: after a cancel these still hold the values of an
                    // earlier choice, so s_result has to be checked first.
                    s_humans = entry.humans;
                    s_total = entry.total;
                    s_localHumans = entry.localHumans;
                    s_guests = entry.guests;
                    // Remembers the outcome during the slide out; kLeft turns it into s_result.
                    m_decided = true;
                    return Leave(*go);
                }
                if (trigger & NumSelLocal::kCancel) {
                    NumSelLocal::PlaySE(NumSelLocal::kSeCancel);
                    m_decided = false;
                    return Leave(*go);
                }
                return true;
            }
            NumSelLocal::PlaySE(NumSelLocal::kSeCursor);
            // The old icon must be greyed before s_index is overwritten, or two icons would stay
            // bright.
            Tint(*go, s_index, false);
            s_index = C::IndexOf(m_mode, cell);
            Tint(*go, s_index, true);
            if (auto cursor = std::dynamic_pointer_cast<QXFramework::S2DObject>(go->GetObject(NumSelLocal::kCursorSprite)))
                cursor->SetPosition(C::ColumnX(m_column), C::RowY(m_row));
            m_prevColumn = m_column;
            m_prevRow = m_row;
            // Typed while the screen goes on taking input, from the next frame.
            ShowScreenMessage(*go, C::At(m_mode, s_index).help);
            return true;
        }
        case NumSelLocal::kLeft:
            for (int i = 0; i < m_count; ++i) {
                go->WindowRelease(i + 1);
                if (auto icon = go->GetObject(NumSelLocal::kIconSprite + i)) icon->SetVisible(0);
            }
            // A cancelled screen leaves the -1 set by Create.
            if (m_decided) s_result = 0;
            // Takes MoveWindows out of the drawing now that its windows are released and its icons
            // hidden.
            go->SetDrawHooks(nullptr, nullptr, nullptr);
            return Finish();
        default:
            return Finish();
        }
    }
}

} // namespace Title

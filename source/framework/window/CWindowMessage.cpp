/*
 * Runs a message window as a chain of coroutines: CoOpenMsg waits for the opening movement and
 * starts CoTextMsg, which types the text and puts the question, and CoCloseMsg waits for the
 * closing movement. Update advances the movement and then the coroutines, and m_state tells
 * callers how far the window has got. Adding text, a key wait or a question starts a text
 * coroutine only when none is running. Before a question takes input, the shared QuestionReady
 * flag is raised and must be cleared from outside.
 */
#include "framework/window/CWindowMessage.h"

#include "foundation/input/Gamepad.h"
#include "framework/text/LatinText.h"
#include "framework/text/MessageInput.h"
#include "framework/text/TextLayoutReport.h"
#include "graphics_core/2d/Mark.h"
#include "graphics_core/2d/SpriteAnimePlayer.h"

namespace Window {

bool QuestionReady = false;

namespace CWindowMessageLocal {
std::shared_ptr<QX2D::SpriteAnime> s_interfaceAnime;

std::shared_ptr<QX2D::SpriteAnimePlayer> MakeKeyMark() {
    // Without an animation the mark stays null. Windows make their mark on construction, so
    // installing an animation later does not reach existing ones.
    if (!s_interfaceAnime) return nullptr;
    auto player = QX2D::SpriteAnimePlayer::Create(s_interfaceAnime);
    player->Start(8, true);
    return player;
}
} // namespace CWindowMessageLocal

void SetInterfaceAnime(std::shared_ptr<QX2D::SpriteAnime> anime) {
    CWindowMessageLocal::s_interfaceAnime = std::move(anime);
}

const std::shared_ptr<QX2D::SpriteAnime>& GetInterfaceAnime() {
    return CWindowMessageLocal::s_interfaceAnime;
}

namespace CWindowMessageLocal {

struct Layout {
    int x, y, w, h;
};
constexpr Layout kLayouts[5] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {184, 480, 912, 192}, {0, 0, 0, 0}, {0, 0, 0, 0}};
// Kinds outside the table (the fade) take the row of kind 0.
const Layout& LayoutOf(int kind) {
    return kLayouts[kind >= 0 && kind < 5 ? kind : 0];
}

int NonEmptyLines(const String::CStringBase::Lines& lines) {
    int n = 0;
    for (const auto& l : lines)
        if (l.count > 0) ++n;
    return n;
}

} // namespace CWindowMessageLocal

// Types the text, then puts the question if there is one. m_resume is the step to continue with on
// the next call, and a finished step falls through to the next in the same call. True means call
// again; -1 marks the end.
class CoTextMsg : public CWindowMessage::Co {
public:
    bool operator()(CWindowMessage& w) override {
        switch (m_resume) {
        case 0:
            m_resume = 1;
            [[fallthrough]];
        case 1:
            // Tested only before typing starts; setting hold later does not stop this run.
            if (w.hold) return true;
            m_resume = 2;
            [[fallthrough]];
        case 2:
            if (w.m_text && w.m_text->Update()) return true;
            if (!w.m_question) {
                w.m_state = CWindowMessage::Shown;
                m_resume = -1;
                return false;
            }
            QuestionReady = true;
            m_resume = 3;
            return true;
        case 3:
            w.m_questionPresent = w.m_questionShown = true;
            // The question now shows without a bar and without input, so this Update only advances
            // its text.
            w.m_question->GetChoice().active = false;
            w.m_question->GetChoice().bar = false;
            w.m_question->Update();
            m_resume = 4;
            [[fallthrough]];
        case 4:
            if (QuestionReady) return true;
            // A delay of 12 holds the question back for twelve more calls, 0 for none.
            m_delay = GamepadInstance().GetTargetPad() < 5 ? 12 : 0;
            m_resume = 5;
            [[fallthrough]];
        case 5:
            if (m_delay-- > 0) return true;
            w.m_question->GetChoice().active = true;
            w.m_question->GetChoice().bar = true;
            m_resume = 6;
            [[fallthrough]];
        case 6:
            // A row set by AnswerQuestion during the earlier steps is kept and ends the question
            // here at once.
            if (w.m_question->Update()) return true;
            // The answer has to be read before the question is destroyed below.
            w.m_state = w.m_question->IsYes() ? CWindowMessage::Yes : CWindowMessage::No;
            w.m_question.reset();
            w.m_questionPresent = w.m_questionShown = false;
            m_resume = -1;
            return false;
        }
        return false;
    }

private:
    int m_delay = 0;
};

// Waits until the movement is open, then hands over to CoTextMsg, or ends at Shown if there is no
// text.
class CoOpenMsg : public CWindowMessage::Co {
public:
    bool operator()(CWindowMessage& w) override {
        // After the handover this coroutine is still on the manager; its next call ends it here.
        if (m_resume == -1) return false;
        if (m_resume == 0) {
            w.m_move->Open();
            m_resume = 1;
        }
        // With keepText the text goes on typing during the opening movement.
        if (w.keepText && w.m_text) w.m_text->Update();
        if (w.m_move->GetState() != WindowMove::StateOpen) return true;
        m_resume = -1;
        if (!w.m_text) {
            w.m_state = CWindowMessage::Shown;
            return false;
        }
        // The text types from the next frame, above this coroutine.
        w.m_coroutines.Start(std::make_shared<CoTextMsg>());
        w.m_state = CWindowMessage::Busy;
        return true;
    }
};

// Closes the movement and waits for its end; a window that never had one is Closed on the first
// call.
class CoCloseMsg : public CWindowMessage::Co {
public:
    bool operator()(CWindowMessage& w) override {
        if (m_resume == 0) {
            if (w.m_move) w.m_move->Close();
            m_resume = 1;
        }
        if (w.m_move && w.m_move->GetState() != WindowMove::StateClosed) return true;
        w.m_state = CWindowMessage::Closed;
        m_resume = -1;
        return false;
    }
};

CWindowMessage::CWindowMessage(int style, int kind, std::array<int, 2> position, std::array<int, 2> size)
    : CWindowFrameBase(style, 0, 0), m_position(position) {
    m_keyMark = CWindowMessageLocal::MakeKeyMark();
    const CWindowMessageLocal::Layout& d = CWindowMessageLocal::LayoutOf(kind);
    SetSize(static_cast<float>(size[0] == kDefault ? d.w : size[0]),
            static_cast<float>(size[1] == kDefault ? d.h : size[1]));
    // The size is set first because Open passes it to the movement; Open itself resolves the
    // position.
    Open(kind);
}

CWindowMessage::CWindowMessage(int style, std::array<int, 2> position, std::array<float, 2> size)
    : CWindowFrameBase(style, 0, 0), m_position(position), m_keyMark(CWindowMessageLocal::MakeKeyMark()) {
    SetSize(size[0], size[1]);
}

CWindowMessage::~CWindowMessage() = default;

void CWindowMessage::Start(const std::shared_ptr<Co>& co) {
    m_coroutines.Restart(co);
    // Clears an earlier result such as Yes or Shown, so a caller polling GetState does not take it
    // for the new run's.
    m_state = Busy;
}

void CWindowMessage::StartText() {
    Start(std::make_shared<CoTextMsg>());
}

void CWindowMessage::Open(int kind) {
    const CWindowMessageLocal::Layout& d = CWindowMessageLocal::LayoutOf(kind);
    // The resolved coordinates are stored, so opening again with another kind keeps them.
    if (m_position[0] == kDefault) m_position[0] = d.x;
    if (m_position[1] == kDefault) m_position[1] = d.y;
    // The movement works on this window's own offsets and size through pointers, which is how it
    // animates the frame.
    m_move = WindowMove::Create(&m_offsets, &m_size, kind, m_position, true);
    Start(std::make_shared<CoOpenMsg>());
}

void CWindowMessage::ClearContent() {
    m_text.reset();
    m_question.reset();
    m_questionPresent = false;
}

void CWindowMessage::Close() {
    Start(std::make_shared<CoCloseMsg>());
    // The closing coroutine is started first, because CoTextMsg uses m_question untested from step
    // 3 on. With keepText the content stays through the closing movement.
    if (!keepText) ClearContent();
}

void CWindowMessage::SetText(std::string_view text, String::CStringBase::Args args, int colour,
                             unsigned delay, bool append) {
    if (m_coroutines.Empty()) StartText();
    auto fresh =
        String::CStringBase::CreateDefault(String::LatinProportional(text), std::move(args), colour, delay);
    if (!append || !m_text) {
        m_text = std::move(fresh);
        return;
    }
    const auto& tokens = m_text->GetTokens();
    // When three or more filled lines end in a break, the window waits for a key and then scrolls
    // by the filled lines of the new text. A two-line addition thus appends a key wait, a scroll
    // of 2 and then its own tokens. The wait must precede the scroll, or the old lines would move
    // before they are read.
    if (CWindowMessageLocal::NonEmptyLines(m_text->GetLines()) >= 3 && !tokens.empty() &&
        tokens.back().kind == String::CStringBase::KBreak) {
        m_text->GetTokens().push_back({String::CStringBase::KKeyWait, 0});
        m_text->GetTokens().push_back({String::CStringBase::KScroll, CWindowMessageLocal::NonEmptyLines(fresh->GetLines())});
    }
    m_text->AppendTokens(fresh->GetTokens(), fresh->GetLines());
}

void CWindowMessage::AddKeyWait() {
    if (!m_text) return;
    m_text->AppendKeyWait();
    if (m_coroutines.Empty()) StartText();
}

void CWindowMessage::OpenYesNo(int defaultRow) {
    // Cancelling is allowed and counts as No, since IsYes requires an uncancelled row 0. The
    // question is not drawn until CoTextMsg sets its flags.
    m_question = std::make_unique<CWindowYesNo>(defaultRow, true);
    if (m_coroutines.Empty()) StartText();
}

void CWindowMessage::AnswerQuestion(bool yes) {
    if (m_question) m_question->GetChoice().Decide(yes ? 0 : 1);
}

bool CWindowMessage::Update() {
    // Runs before the coroutines, so that their open and closed tests see this frame's movement.
    if (m_move) m_move->Update();
    if (m_text) m_text->SetPaletteSet(paletteSet);
    return m_coroutines.Run(*this);
}

void CWindowMessage::Draw(float, float) {
    // The place comes from the movement and not from the arguments, so a window that was never
    // opened draws nothing.
    if (!m_move) return;
    FrameAlpha = TextAlpha = m_move->GetAlpha();
    const auto& pos = m_move->Position();
    const float px = static_cast<float>(pos[0]), py = static_cast<float>(pos[1]);
    // DrawFrame adds the offsets itself and so gets the bare position; the content below uses ox
    // and oy, which include them.
    DrawFrame(px, py);
    const float ox = px + m_offsets[0].value, oy = py + m_offsets[1].value;
    const String::TextLayoutReport::Holder holder("message window", {ox, oy, GetWidth(), GetHeight()},
                                                  WindowMove::AtRest(m_move.get()));
    if (keepText || m_move->GetState() != WindowMove::StateMoving) {
        if (m_text) {
            const auto metrics = m_text->GetFontMetrics(0);
            // The advance is narrowed by 4 for this draw only. Without the restore below, each
            // frame would take off another 4.
            m_text->SetFontMetrics(metrics[0] - 4, metrics[1]);
            m_text->Draw(ox + 24, oy + 24, 0, 0, -1, GetTextArea()[0], {0.0f, 0.0f});
            m_text->SetFontMetrics(metrics[0], metrics[1]);
        }
        if (m_keyMark && ((m_text && m_text->NextIsKeyWait()) || showMark)) {
            m_keyMark->Step();
            m_keyMark->Draw(ox + GetWidth() / 2, oy + GetHeight(), 0xFFFFFFFFu, 0, 0);
        }
        if (m_question && m_questionPresent && m_questionShown) {
            // The question's left edge lies c cells of 24 in from the right edge: 9 cells are 216,
            // so a 912 wide window puts it at 696.
            const int c = CurrentLanguage == 1 ? 6 : (CurrentLanguage == 2 || CurrentLanguage == 3) ? 5 : 9;
            m_question->DrawFrame(ox + GetWidth() - static_cast<float>(c * 24), oy + 24);
        }
    }
    for (const Mark& m : marks)
        QX2D::Mark::Current().Draw(m.glyph, ox + 24 + m.dx, oy + 24 + m.dy, 1, 1, 0, 0xFFFFFFFF);
    // Resets the shared alphas, or whatever is drawn next would inherit this window's fade.
    FrameAlpha = TextAlpha = 1.0f;
}

// Gives null when the window is of another type.
std::shared_ptr<CWindowMessage> ToMessageWindow(const std::shared_ptr<CWindowFrameBase>& window) {
    return std::dynamic_pointer_cast<CWindowMessage>(window);
}

} // namespace Window

#pragma once

#include "framework/text/CStringBase.h"
#include "framework/window/CWindowFrameBase.h"
#include "framework/window/CWindowYesNo.h"
#include "framework/script/Coroutine.h"
#include "framework/window/WindowMove.h"

#include <array>
#include <memory>
#include <vector>

namespace QX2D {
class SpriteAnime;
class SpriteAnimePlayer;
} // namespace QX2D

namespace Window {

// Set while a question waits for the asker to start its online decision; the asker clears it.
extern bool QuestionReady;

// The common interface animation whose sequence 8 is the key-wait mark; the title layer installs it
// when it loads the animation. Without one no mark is drawn.
void SetInterfaceAnime(std::shared_ptr<QX2D::SpriteAnime> anime);
const std::shared_ptr<QX2D::SpriteAnime>& GetInterfaceAnime();

// The message window: opens with a movement, types a markup text, waits for the message key with an
// animated mark, scrolls a full window, asks yes/no questions and closes.
class CWindowMessage : public CWindowFrameBase {
public:
    enum State { Busy = 0, Shown = 1, Closed = 2, Yes = 3, No = 4 };
    static constexpr int kDefault = 0x7FFFFFFF;
    struct Mark {
        int glyph;
        float dx, dy;
    };
    using Co = Utility::Coroutine<CWindowMessage&>;

    // Resolves defaults of the kind and opens at once.
    CWindowMessage(int style, int kind, std::array<int, 2> position, std::array<int, 2> size);
    // Position and size already resolved; stays closed.
    CWindowMessage(int style, std::array<int, 2> position, std::array<float, 2> size);
    ~CWindowMessage() override;

    void Open(int kind);
    void SetText(std::string_view text, String::CStringBase::Args args, int colour, unsigned delay,
                 bool append);
    void AddKeyWait();
    void OpenYesNo(int defaultRow);
    // Decides the open question as another machine answered it (yes: the first choice).
    void AnswerQuestion(bool yes);
    void Close();
    int GetState() const { return m_state; }
    void Start(const std::shared_ptr<Co>& co);

    bool Update() override;
    void Draw(float x, float y) override;

    std::array<int, 2>& Position() { return m_position; }
    WindowMove* GetMove() { return m_move.get(); }
    String::CStringBase* GetTextObject() { return m_text.get(); }
    CWindowYesNo* GetQuestion() { return m_question.get(); }
    // Whether the question stands beside the typed text (it takes input once QuestionReady is down).
    bool IsQuestionShown() const { return m_question && m_questionShown; }
    bool HasRunningCoroutine() const { return !m_coroutines.Empty(); }
    void StartText();
    void ClearContent();

    bool keepText = false;
    bool hold = false;
    bool showMark = false;
    int paletteSet = 0;
    std::vector<Mark> marks;

private:
    friend class CoOpenMsg;
    friend class CoTextMsg;
    friend class CoCloseMsg;

    std::array<int, 2> m_position{};
    std::unique_ptr<WindowMove> m_move;
    int m_state = Closed;
    std::shared_ptr<QX2D::SpriteAnimePlayer> m_keyMark;
    std::unique_ptr<String::CStringBase> m_text;
    std::unique_ptr<CWindowYesNo> m_question;
    bool m_questionPresent = false, m_questionShown = false;
    Co::Manager m_coroutines;
};

std::shared_ptr<CWindowMessage> ToMessageWindow(const std::shared_ptr<CWindowFrameBase>& window);

} // namespace Window

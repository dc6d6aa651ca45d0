// A text-input dialog for tests, bound for its own lifetime: each opening is answered at once
// with the next scripted answer (OK with a text, or Cancel), and what the dialog was shown is kept.
#pragma once

#include "foundation/core/Service.h"
#include "game/names/TextInputDialog.h"

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace TestSupport {

class ScriptedTextInputDialog : public Game::TextInputDialog {
public:
    struct Answer {
        bool ok = true;
        std::u16string text;
    };
    struct Shown {
        std::string caption, prompt, ok, cancel;
        std::u16string text;
    };

    ScriptedTextInputDialog() : m_scope(*this) {}

    void Ok(std::u16string text) { m_answers.push_back({true, std::move(text)}); }
    void Cancel() { m_answers.push_back({false, {}}); }

    bool Run(const Texts& texts, std::u16string& text) override {
        shown.push_back({std::string(texts.caption), std::string(texts.prompt), std::string(texts.ok),
                         std::string(texts.cancel), text});
        if (m_answers.empty()) return false;
        Answer answer = std::move(m_answers.front());
        m_answers.pop_front();
        if (!answer.ok) return false;
        // The field takes no more than it holds.
        if (answer.text.size() > kMaxUnits) answer.text.resize(kMaxUnits);
        text = std::move(answer.text);
        return true;
    }

    std::vector<Shown> shown;

private:
    std::deque<Answer> m_answers;
    Utility::Service<Game::TextInputDialog>::Scope m_scope;
};

} // namespace TestSupport

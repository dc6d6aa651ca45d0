// What a hand at the options screen looks at: whether the screen waits for a press, and what the
// message window and the list windows show. Shared by the options tests and the options peer.
#pragma once

#include "framework/script/Main.h"
#include "framework/window/CWindowMessage.h"
#include "framework/window/SelectWindow.h"
#include "framework/window/VariousWindow.h"
#include "game/fileio/CoFileIO.h"
#include "game/options/CoSetting.h"
#include "game/options/KeyConfig.h"
#include "game/script/CoCommandKeyWait.h"

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace OptionsTest {

// The message window of slot 0.
inline std::shared_ptr<Window::CWindowMessage> Message() {
    return Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
}

// Whether tokens end with the tokens of text id (with its arguments).
inline bool EndsWith(const String::CStringBase::Tokens& tokens, TextID id,
                     const std::vector<QXFramework::String_Arg>& args = {}) {
    const auto expected = String::CStringBase::CreateDefault(GetText(id), args, 0, 0);
    const auto& want = expected->GetTokens();
    return !want.empty() && tokens.size() >= want.size() &&
           std::equal(want.begin(), want.end(), tokens.end() - std::ptrdiff_t(want.size()));
}

// Whether the list window of slot shows text id (as one of its text items).
inline bool WindowShows(int slot, TextID id, const std::vector<QXFramework::String_Arg>& args = {}) {
    const auto v = QXFramework::Behaviour::GetVariousWindow(slot);
    if (!v) return false;
    for (const auto& item : v->GetTexts())
        if (EndsWith(item.text->GetTokens(), id, args)) return true;
    return false;
}

// The key wait on top of the behaviour's stack whose window is open, or null.
inline std::shared_ptr<Game::CoCommandKeyWait> OpenKeyWait(const QXFramework::Behaviour& behaviour) {
    const auto& stack = behaviour.GetCoroutines();
    if (stack.Empty()) return nullptr;
    auto wait = std::dynamic_pointer_cast<Game::CoCommandKeyWait>(stack.Top());
    if (!wait) return nullptr;
    const auto window = QXFramework::Main::GetWindow(wait->Slot());
    if (auto list = std::dynamic_pointer_cast<QXFramework::VariousWindow>(window))
        return list->GetMove() && list->GetMove()->GetState() == Window::WindowMove::StateOpen ? wait
                                                                                               : nullptr;
    if (auto select = std::dynamic_pointer_cast<QXFramework::SelectWindow>(window))
        return select->GetMove() && select->GetMove()->GetState() == Window::WindowMove::StateOpen ? wait
                                                                                                   : nullptr;
    return nullptr;
}

// The screen waits for a press: the list of a key wait is open, or the instruction pages or the
// secret rules take input.
inline bool Waiting(const QXFramework::Behaviour& behaviour, const Game::CoSetting& screen) {
    if (Game::KeyConfig::GetInstance().IsActive()) return false;
    if (screen.AtInstructionPages() || screen.AtSecretRules()) return true;
    const auto& stack = behaviour.GetCoroutines();
    if (stack.Empty()) return false;
    // The save screen's list takes its keys itself while its arrows stand.
    const auto& top = *stack.Top();
    if (std::string(typeid(top).name()).find("CoSelFile") != std::string::npos &&
        behaviour.GetObject(Game::CoFileIO::kUpArrow))
        return true;
    return OpenKeyWait(behaviour) != nullptr;
}

} // namespace OptionsTest

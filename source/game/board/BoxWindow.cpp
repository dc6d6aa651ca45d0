#include "game/board/BoxWindow.h"

#include "framework/text/MessageInput.h"

namespace Game {

BoxWindow::BoxWindow() {
    LoadResource();
}

BoxWindow::~BoxWindow() = default;

std::unique_ptr<String::CStringBase> BoxWindow::NewText(TextID id, std::vector<String::CStringBase::Arg> args,
                                                        int colour, unsigned delay) {
    return std::make_unique<String::CStringBase>(GetText(id), std::move(args), colour, delay,
                                                 String::CurrentMainFont(), String::CurrentSubFont());
}

void BoxWindow::Draw() {}

void BoxWindow::LoadResource() {}

void BoxWindow::ReleaseResource() {}

} // namespace Game

#include "title/shell/TitleResourcePath.h"

#include "foundation/text/ResourcePath.h"
#include "graphics/2d/SpriteAnime.h"
#include "framework/window/CWindowMessage.h"

namespace Title {

std::kstring TitleResourcePath(std::string_view name, bool language) {
    return GameWork::ResourcePath("/Title/", name, false, language);
}

void LoadTitleLogo() {
    const std::kstring path = TitleResourcePath("CSFIX_00.spranm", false);
    Window::SetInterfaceAnime(QX2D::SpriteAnime::Create(path.c_str()));
}

} // namespace Title

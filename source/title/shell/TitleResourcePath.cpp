/*
 * Builds paths below "/Title/" through one helper, which the shared sprite list and the logo
 * loader both use.
 */
#include "title/shell/TitleResourcePath.h"

#include "foundation/text/ResourcePath.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "framework/window/CWindowMessage.h"

#include <string>

namespace Title {

std::kstring TitleResourcePath(std::string_view name, bool language) {
    return GameWork::ResourcePath("/Title/", name, false, language);
}

QXFramework::Behaviour::PathList TitleSpritePaths(std::string_view last, bool lastLanguage) {
    // Screens find a sprite by its position, so the order of this list and of the appends below is
    // fixed. These six take 0-5, the loop 6-13, the next three 14-16 and the caller's entry 17. A
    // new entry in between would shift all that follow.
    QXFramework::Behaviour::PathList paths = {
        TitleResourcePath("INTROPI_00.spranm", true), TitleResourcePath("INTROPI_01.spranm", true),
        TitleResourcePath("INTROPI_02.spranm", true), TitleResourcePath("INTROPI_03.spranm", false),
        TitleResourcePath("CSFIX_00.spranm", false),  TitleResourcePath("CSFIX_01.spranm", false)};
    for (int k = 0; k < 8; ++k)
        paths.push_back(TitleResourcePath("CSFIX_02_" + std::to_string(k) + ".spranm", false));
    paths.push_back(TitleResourcePath("CSFIX_03.spranm", true));
    paths.push_back(TitleResourcePath("CSFIX_04.spranm", true));
    paths.push_back(TitleResourcePath("NEW_TITLE_00.spranm", false));
    paths.push_back(TitleResourcePath(last, lastLanguage));
    return paths;
}

void LoadTitleLogo() {
    const std::kstring path = TitleResourcePath("CSFIX_00.spranm", false);
    // The named string keeps the characters behind c_str() alive during the call.
    Window::SetInterfaceAnime(QX2D::SpriteAnime::Create(path.c_str()));
}

} // namespace Title

#include "event/god/GodFiles.h"

#include "event/base/EventPaths.h"
#include "framework/script/Behaviour.h"
#include "graphics_core/2d/BG.h"
#include "graphics_core/2d/SpriteAnime.h"

namespace Event {

Game::Maker<QX2D::ResourceBytes(const std::string& path)> readGodFile{
    [](const std::string& path) { return QX2D::ReadResource(path); }};

void LoadGodScene(QXFramework::Behaviour& behaviour, std::string_view name) {
    const std::string base(name);
    const std::string sheetPath(MakeEventDirPath("EVGOD", base + ".spranm", true, false));
    const std::string bgPath(MakeEventDirPath("EVGOD", base + ".mpd", true, false));
    std::shared_ptr<QX2D::SpriteAnime> sheet;
    if (const QX2D::ResourceBytes bytes = readGodFile(sheetPath))
        sheet = QX2D::SpriteAnime::CreateFromFile(bytes.data, bytes.size, sheetPath);
    std::shared_ptr<QX2D::BG> bg;
    if (const QX2D::ResourceBytes bytes = readGodFile(bgPath))
        bg = QX2D::BG::CreateFromFile(bytes.data, bytes.size, false, 0, bgPath);
    behaviour.AddSpriteAnimes({sheet});
    behaviour.AddBGs({bg});
}

} // namespace Event

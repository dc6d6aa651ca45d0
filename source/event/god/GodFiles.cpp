/*
 * Builds the file paths of the god and goddess scenes and loads one scene's sprite sheet and
 * background into a behaviour. Both reads go through readGodFile, and each file is handled on its
 * own, so one can fail without stopping the other.
 */
#include "event/god/GodFiles.h"

#include "event/base/EventPaths.h"
#include "framework/script/Behaviour.h"
#include "game/mode/FilesAhead.h"
#include "graphics_core/2d/BG.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "kernel/graphics/DecodedImages.h"

namespace Event {

Game::Maker<QX2D::ResourceBytes(const std::string& path)> readGodFile{&Game::FilesAhead::ReadOrAhead};

namespace GodFilesLocal {

// The same names the two entrances pass to LoadGodScene; a scene left out here would be missing
// from GodScenePaths.
constexpr std::string_view kScenes[] = {"EVGOD_00", "EVGODES_00"};

std::string SheetPath(std::string_view name) {
    return std::string(MakeEventDirPath("EVGOD", std::string(name) + ".spranm", true, false));
}
std::string BGPath(std::string_view name) {
    return std::string(MakeEventDirPath("EVGOD", std::string(name) + ".mpd", true, false));
}

} // namespace GodFilesLocal

std::vector<std::string> GodScenePaths() {
    std::vector<std::string> paths;
    for (std::string_view name : GodFilesLocal::kScenes) {
        paths.push_back(GodFilesLocal::SheetPath(name));
        paths.push_back(GodFilesLocal::BGPath(name));
    }
    return paths;
}

void LoadGodScene(QXFramework::Behaviour& behaviour, std::string_view name) {
    const std::string sheetPath = GodFilesLocal::SheetPath(name);
    const std::string bgPath = GodFilesLocal::BGPath(name);
    std::shared_ptr<QX2D::SpriteAnime> sheet;
    if (const QX2D::ResourceBytes bytes = readGodFile(sheetPath)) {
        // A named object, so that it lives until the sheet on the next line has been built.
        const Kernel::Utility::DecodedImages::Use pictures(Game::FilesAhead::PicturesOf(sheetPath, bytes));
        sheet = QX2D::SpriteAnime::CreateFromFile(bytes.data, bytes.size, sheetPath);
    }
    std::shared_ptr<QX2D::BG> bg;
    if (const QX2D::ResourceBytes bytes = readGodFile(bgPath)) {
        const Kernel::Utility::DecodedImages::Use pictures(Game::FilesAhead::PicturesOf(bgPath, bytes));
        bg = QX2D::BG::CreateFromFile(bytes.data, bytes.size, false, 0, bgPath);
    }
    // Handed on even when null after a failed read, so users of the sheet list must test the
    // entry, as MoveFrameSprites does.
    behaviour.AddSpriteAnimes({sheet});
    behaviour.AddBGs({bg});
}

} // namespace Event

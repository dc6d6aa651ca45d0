/*
 * Decides by stage number which files a stage needs and reads them into one StageFiles value. The
 * two switch tables are independent, so a stage such as 28 can have both snow and a sprite; images
 * not asked for stay default.
 */
#include "battle/stage/StageFiles.h"

#include "battle/stage/BattleMap.h"
#include "foundation/text/GameText.h"
#include "graphics/3d/ModelData.h"

namespace Battle {
namespace StageFilesLocal {

constexpr int kFirstStageModel = 206;
constexpr const char* kSnowDictionary = "/Battle/Etc/BM_GR_01.txd";

} // namespace StageFilesLocal

bool StageFiles::Snowy(int stage) {
    switch (stage) {
    case 6:
    case 21:
    case 24:
    case 25:
    case 28:
    case 31:
    case 34:
    case 48:
        return true;
    default:
        return false;
    }
}

bool StageFiles::HasSprite(int stage) {
    switch (stage) {
    case 2:
    case 7:
    case 17:
    case 26:
    case 27:
    case 28:
    case 44:
        return true;
    default:
        return false;
    }
}

StageFiles StageFiles::Read(int stage) {
    StageFiles files;
    // The replacement comes before the number is stored, so the files of 45 are marked as stage 0
    // and every path below uses 0.
    if (stage == 45) stage = 0;
    files.stage = stage;
    if (stage < 0 || stage > 48) return files;
    const std::string name = BattleMap::StageName(stage);
    files.background = FileImage::Read("/Battle/Map/" + name + ".mpd");
    // Stage 3, for example, takes model 209, with the path chosen for the current language.
    files.model = FileImage::Read(QX3D::ModelData::ModelPath(stage + StageFilesLocal::kFirstStageModel, CurrentLanguage));
    if (HasSprite(stage)) files.sprite = FileImage::Read("/Battle/Map/" + name + ".spranm");
    if (Snowy(stage)) files.snow = FileImage::Read(StageFilesLocal::kSnowDictionary);
    return files;
}

} // namespace Battle

/*
 * Loads the models of the fighter in a battle slot. A request is sorted into a player or a
 * monster, its paths and model numbers are worked out, and two steps go to LoaderList. Both steps
 * share one heap struct through a shared_ptr: the read step fills its images on the loader thread,
 * and the install step, run by Poll after that thread has ended, builds the models from them. The
 * install replaces the slot's whole record in Resources().fighters, so nothing of the slot's
 * former fighter stays there.
 */
#include "battle/load/FighterModelLoaders.h"

#include "battle/load/BattleResources.h"
#include "battle/load/FileBuilds.h"
#include "battle/load/FileImage.h"
#include "battle/load/LoaderList.h"
#include "battle/load/ReadId.h"
#include "battle/rules/state/BattleState.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "gamework/rules/ShieldTable.h"
#include "gamework/rules/WeaponTable.h"
#include "graphics/3d/AnimationLists.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/BossModel.h"
#include "graphics/3d/EnemyModel.h"
#include "graphics/3d/ModelData.h"
#include "kernel/file/CFile.h"

#include <cstdio>
#include <memory>
#include <string>

namespace Battle {
namespace FighterModelLoadersLocal {

constexpr int kDollClass = 3;
constexpr int kNoEquipmentClass = 8;
constexpr std::int32_t kDollModel = 192;
// Model numbers run in blocks of 24 per class: class 2 has 48 to 71, and its shield model is 2 *
// 24 + 23 = 71.
constexpr std::int32_t kModelsPerClass = 24;
constexpr std::int32_t kShieldModel = 23;
constexpr int kBowType = 7;
constexpr int kFirstBossMonster = 150;
constexpr int kLastNamedMonster = 253;
constexpr int kFillerBoss = 152;

// An optional file (an edge file): read when it exists, nothing reported when it does not.
FileImage ReadIfPresent(const std::string& path) {
    if (Kernel::g_File == nullptr || !Kernel::g_File->Exists(path)) return FileImage{path, {}, nullptr};
    return FileImage::Read(path);
}

// The plain fields are set before the loader starts and the images by its read step; the install
// only reads. These phases follow one another, so the struct needs no lock. A weaponModel of -1
// means that no weapon is built.
struct PlayerFiles {
    int slot = 0;
    int characterClass = 0;
    std::int32_t weaponModel = -1;
    bool bow = false;
    std::int32_t shieldIndex = -1;
    bool shield = false;
    bool doll = false;
    FileImage body, edge, dollFile, weapon, shieldFile;
};

struct MonsterFiles {
    int slot = 0;
    MonsterModel model;
    bool enemyOutline = true;
    std::string bossEdge;
    FileImage body, edge, held;
};

// Slots 0 to 3 map to loaders 4 to 7. LoaderList joins a loader of the same number that is still
// listed and drops its install, so a slot started twice ends with the later fighter.
void Start(int slot, std::function<void()> read, std::function<void()> install) {
    const ReadId id = SlotReadId(slot);
    LoaderList::Instance().Start(static_cast<int>(id), ReadThreadName(id), std::move(read), std::move(install));
}

} // namespace FighterModelLoadersLocal

MonsterModel MonsterModelOf(int monster) {
    MonsterModel m;
    if (monster < 0) return m;
    // The enemy models E000-E149 are the monsters of the same numbers.
    if (monster < QX3D::kEnemyModels) {
        m.kind = 2;
        m.index = monster;
        // The monsters that hold a model come in threes 50 apart: 40, 90 and 140 take 193 to 195,
        // and the groups from 43 and 45 follow on up to 201.
        switch (monster) {
        case 40: m.heldModel = 193; break;
        case 90: m.heldModel = 194; break;
        case 140: m.heldModel = 195; break;
        case 43: m.heldModel = 196; break;
        case 93: m.heldModel = 197; break;
        case 143: m.heldModel = 198; break;
        case 45: m.heldModel = 199; break;
        case 95: m.heldModel = 200; break;
        case 145: m.heldModel = 201; break;
        default: break;
        }
        return m;
    }
    // B150-B253 name the monsters of the same numbers; the last two rows take B152.
    const int name = monster <= FighterModelLoadersLocal::kLastNamedMonster ? monster : FighterModelLoadersLocal::kFillerBoss;
    // The boss list: B150-B178, B180, B181, B200-B253.
    int index = -1;
    // The list closes the gaps between the names: 150-178 become 0-28, 180 and 181 become 29 and
    // 30, and 200-253 become 31-84. Monster 214 gives 31 + 214 - 200 = 45. A name in a gap, such
    // as 179, keeps index -1 and so ends as kind 0.
    if (name >= FighterModelLoadersLocal::kFirstBossMonster && name <= 178)
        index = name - FighterModelLoadersLocal::kFirstBossMonster;
    else if (name == 180 || name == 181)
        index = 29 + name - 180;
    else if (name >= 200 && name <= 253)
        index = 31 + name - 200;
    if (index < 0) return m;
    m.kind = 3;
    m.index = index;
    // These cases are list indexes, not monster numbers: 14, 45, 63 and 81 are monsters 164, 214,
    // 232 and 250.
    switch (index) {
    case 14: m.heldModel = 202; break;
    case 45: m.heldModel = 203; break;
    case 63: m.heldModel = 204; break;
    case 81: m.heldModel = 205; break;
    default: break;
    }
    return m;
}

void StartPlayerModelRead(int slot, int characterClass, unsigned weapon, unsigned shield) {
    auto files = std::make_shared<FighterModelLoadersLocal::PlayerFiles>();
    // f may be written only until Start is called; from then on the loader thread uses the same
    // struct.
    FighterModelLoadersLocal::PlayerFiles& f = *files;
    f.slot = slot;
    f.characterClass = characterClass;
    // An unknown class still starts a loader: its paths stay empty, nothing is read, and the
    // install stores a record of kind 1 with a null model.
    const bool known = characterClass >= 0 && characterClass < QX3D::kPlayerModels;
    char body[48] = "", edge[48] = "";
    if (known) {
        std::snprintf(body, sizeof body, "/Battle/Player/P%02d.mdl", characterClass);
        std::snprintf(edge, sizeof edge, "/Battle/Player/P%02d_edge.bin", characterClass);
    } else {
        std::fprintf(stderr, "Battle: player model %d: no model file for this class\n", characterClass);
    }
    std::string weaponPath, shieldPath;
    if (known && characterClass != FighterModelLoadersLocal::kNoEquipmentClass) {
        f.doll = characterClass == FighterModelLoadersLocal::kDollClass && slot >= 0 && slot <= 1;
        // Number 0 means no weapon, and the upper bound keeps the table index in range. A rejected
        // number leaves the path empty and weaponModel at -1.
        if (weapon > 0 && weapon < unsigned(GameWork::kWeaponCount)) {
            const GameWork::WeaponRow& row = GameWork::WeaponTable[weapon];
            f.weaponModel = row.model + characterClass * FighterModelLoadersLocal::kModelsPerClass;
            f.bow = row.type == FighterModelLoadersLocal::kBowType;
            weaponPath = ModelFile(f.weaponModel);
        }
        if (shield > 0 && shield < unsigned(GameWork::kShieldCount)) {
            // The shield row's last column picks the picture on the class's shield model.
            f.shield = true;
            f.shieldIndex = GameWork::ShieldTable[shield].special;
            shieldPath = ModelFile(characterClass * FighterModelLoadersLocal::kModelsPerClass + FighterModelLoadersLocal::kShieldModel);
        }
    }
    const std::string bodyPath = body, edgePath = edge;
    FighterModelLoadersLocal::Start(
        slot,
        [files, bodyPath, edgePath, weaponPath, shieldPath] {
            FighterModelLoadersLocal::PlayerFiles& p = *files;
            p.body = FileImage::Read(bodyPath);
            if (!edgePath.empty()) p.edge = FighterModelLoadersLocal::ReadIfPresent(edgePath);
            if (p.doll) p.dollFile = FileImage::Read("/Battle/Player/P03_DOLL_00.mdl");
            // An empty path gives an empty image without an error line, so a fighter with no
            // weapon or shield needs no test here.
            p.weapon = FileImage::Read(weaponPath);
            p.shieldFile = FileImage::Read(shieldPath);
        },
        [files] {
            const FighterModelLoadersLocal::PlayerFiles& p = *files;
            FighterModelRecord record;
            record.kind = 1;
            if (p.body) {
                record.model = QX3D::AnimeModelData::MakeShared(p.characterClass, p.body.bytes.data,
                                                                 p.body.bytes.size, true, p.body.path);
                if (record.model && p.edge) record.model->ApplyEdgeFile(p.edge.bytes.data, p.edge.bytes.size, p.edge.path);
            }
            BattleResources& r = Resources();
            if (p.doll) r.dolls[std::size_t(p.slot)] = BuildModelDataAs(FighterModelLoadersLocal::kDollModel, p.dollFile, true);
            if (p.weaponModel >= 0) {
                record.heldModel = BuildModelData(p.weaponModel, p.weapon);
                // A bow fills both held entries, each from its own build of the same file.
                if (p.bow) record.secondHeldModel = BuildModelData(p.weaponModel, p.weapon);
            }
            if (p.shield) {
                record.shieldIndex = p.shieldIndex;
                record.shieldModel = BuildModelData(p.characterClass * FighterModelLoadersLocal::kModelsPerClass + FighterModelLoadersLocal::kShieldModel, p.shieldFile);
            }
            r.fighters[std::size_t(p.slot)] = std::move(record);
        });
}

void StartMonsterModelRead(int slot, int monster) {
    auto files = std::make_shared<FighterModelLoadersLocal::MonsterFiles>();
    FighterModelLoadersLocal::MonsterFiles& f = *files;
    f.slot = slot;
    // Kind 0 leaves every path empty; the loader still runs so that its install clears the slot's
    // record.
    f.model = MonsterModelOf(monster);
    std::string bodyPath, heldPath, edgePath;
    if (f.model.kind == 2) {
        const int i = f.model.index;
        bodyPath = QX3D::EnemyModel::EnemyPath(i);
        // Enemies 10, 14 and 20, and the same numbers plus 50 and plus 100, are built without an
        // outline.
        f.enemyOutline = !(i == 10 || i == 14 || i == 20 || i == 60 || i == 64 || i == 70 || i == 110 || i == 114 ||
                           i == 120);
    } else if (f.model.kind == 3) {
        const int i = f.model.index;
        bodyPath = "/Battle/Boss/" + QX3D::BossModel::BossName(i) + ".mdl";
        // Some bosses share the outline marks of another boss's edge file.
        const char* edge = (i == 9 || i == 40 || i == 58 || i == 76) ? "B159" : i == 28 ? "B178" : nullptr;
        // The tests above are on list indexes: 9 is monster 159 itself, while 40, 58 and 76 are
        // 209, 227 and 245, which borrow its file.
        if (edge) edgePath = std::string("/Battle/Boss/") + edge + "_edge.bin";
    }
    if (f.model.heldModel >= 0) heldPath = ModelFile(f.model.heldModel);
    FighterModelLoadersLocal::Start(
        slot,
        [files, bodyPath, heldPath, edgePath] {
            FighterModelLoadersLocal::MonsterFiles& m = *files;
            m.body = FileImage::Read(bodyPath);
            if (!edgePath.empty()) m.edge = FighterModelLoadersLocal::ReadIfPresent(edgePath);
            m.held = FileImage::Read(heldPath);
        },
        [files] {
            const FighterModelLoadersLocal::MonsterFiles& m = *files;
            FighterModelRecord record;
            if (m.model.kind != 0) {
                record.kind = m.model.kind;
                if (m.body) {
                    const bool outline = m.model.kind == 2 ? m.enemyOutline : true;
                    record.model = QX3D::AnimeModelData::MakeShared(m.model.index, m.body.bytes.data, m.body.bytes.size,
                                                                     outline, m.body.path);
                }
                if (record.model) {
                    if (m.model.kind == 2)
                        QX3D::EnemyModel::Setup(*record.model, m.model.index);
                    else
                        QX3D::BossModel::Setup(*record.model, m.model.index);
                    if (m.edge) record.model->ApplyEdgeFile(m.edge.bytes.data, m.edge.bytes.size, m.edge.path);
                }
                // The held model does not depend on the body: it is built even when the body is
                // null.
                if (m.model.heldModel >= 0) record.heldModel = BuildModelData(m.model.heldModel, m.held);
            }
            Resources().fighters[std::size_t(m.slot)] = std::move(record);
        });
}

void StartSlotModelRead(int slot, const SlotModelRequest& request) {
    // A slot out of range starts nothing, so the calls below may index with it.
    if (slot < 0 || slot >= kBattleSlots) return;
    if (!request.playerModel) {
        StartMonsterModelRead(slot, request.type);
        return;
    }
    unsigned weapon = 0, shield = 0;
    const BattleSlot& s = *GetSlot(slot);
    // A player brings its own equipment. Any other slot shown with a player model uses the battle
    // stats in its param; with neither source both numbers stay 0, meaning none.
    if (s.kind == 1) {
        if (const GameWork::PlayerParam* player = GetSlotPlayerParam(slot)) {
            weapon = player->weapon;
            shield = player->shield;
        }
    } else if (s.param) {
        weapon = s.param->bt_stat.weapon;
        shield = s.param->bt_stat.shield;
    }
    StartPlayerModelRead(slot, request.type, weapon, shield);
}

} // namespace Battle

/*
 * Turns a boss number into a file name, loads that model and marks which of its parts get an
 * outline. LoadData names, reads and builds the data, runs Setup on it, and for five bosses adds
 * marks from a separate edge file. Create then wraps the finished data in a model. The data is
 * shared, so marks set on it show in the models made from it.
 */
#include "graphics/3d/BossModel.h"

#include "graphics_core/resource/ResourceFile.h"
#include "kernel/file/CFile.h"
#include "kernel/memory/QXAllocator.h"

#include <algorithm>
#include <cstdio>

namespace QX3D {

// The inherited constructor is protected, so allocate_shared cannot reach it; this derived type
// gives it a public one.
struct BossModel::CreateHelper : BossModel {
    CreateHelper(std::shared_ptr<AnimeModelData> d, const AnimationList& list)
        : BossModel(std::move(d), list) {}
};

std::string BossModel::BossName(std::int32_t boss) {
    if (boss < 0 || boss >= kBossModels) return {};
    // Numbers 0 to 28 give B150 to B178, 29 and 30 give B180 and B181, and 31 onwards give B200
    // upwards, so boss 40 is B209.
    const int number = boss <= 28 ? 150 + boss : boss <= 30 ? 180 + boss - 29 : 200 + boss - 31;
    char name[8];
    std::snprintf(name, sizeof name, "B%03d", number);
    return name;
}

// Object numbers are positions in the model's object list. A boss in no list keeps the marks its
// file came with.
void BossModel::Setup(AnimeModelData& data, std::int32_t n) {
    const auto in = [n](std::initializer_list<int> list) {
        return std::find(list.begin(), list.end(), n) != list.end();
    };
    if (in({0, 31, 49, 67})) data.SetEdgeObjects({5, 6, 8, 9, 13, 16, 17, 18});
    if (in({1, 32, 50, 68})) data.SetEdgeObjects({5, 9});
    if (in({2, 3, 6, 13, 20, 21, 24, 33, 34, 37, 44, 51, 52, 55, 62, 69, 70, 73, 80})) data.SetEdgeAll();
    if (in({4, 35, 53, 71})) data.SetEdgeObjects({14, 17});
    if (in({5, 36, 54, 72})) data.SetEdgeObjects({2, 3, 4, 5, 7, 8, 9, 13, 14, 15, 16, 18, 19, 20, 21});
    if (in({7, 38, 56, 74})) data.SetEdgeObjects({10, 13, 14, 15});
    if (in({8, 39, 57, 75})) data.SetEdgeObjects({10, 11, 12, 15, 16, 17});
    if (in({11, 42, 60, 78, 18})) data.SetEdgeObjects({10, 13, 14});
    if (in({12, 43, 61, 79})) data.SetEdgeObject(7, true);
    if (in({14, 45, 63, 81})) data.SetEdgeObjects({11, 14});
    if (in({15, 46, 64, 82})) data.SetEdgeObjects({4, 7, 8, 12, 15});
    // In object 2 just the vertices of one exact colour are marked, and that colour differs
    // between the four models; objects 5 and 8 are marked whole.
    if (in({16, 47, 65, 83})) {
        data.SetEdgeByColor(2, n == 16   ? 0xff666666u
                               : n == 47 ? 0xff4b898du
                               : n == 65 ? 0xff7f667fu
                                         : 0xff19337fu);
        data.SetEdgeObjects({5, 8});
    }
    if (in({17, 48, 66, 84})) data.SetEdgeObjects({7, 8, 12, 15, 16, 18, 19});
    if (in({19})) data.SetEdgeObjects({3, 6, 10, 13, 14, 15});
    if (in({22})) data.SetEdgeObjects({0, 5, 8});
    if (in({26})) data.SetEdgeObjects({5, 8});
    if (in({30})) data.SetEdgeObjects({3, 6, 11, 14});
}

std::shared_ptr<AnimeModelData> BossModel::LoadData(std::int32_t boss) {
    const std::string name = BossName(boss);
    if (name.empty()) {
        QX2D::ReportResourceError("boss " + std::to_string(boss), "no model file for this number");
        return nullptr;
    }
    const std::string path = "/Battle/Boss/" + name + ".mdl";
    const QX2D::ResourceBytes file = QX2D::ReadResource(path);
    if (!file) return nullptr;
    auto data = AnimeModelData::MakeShared(boss, file.data, file.size, true, path);
    if (data == nullptr) return nullptr;
    Setup(*data, boss);
    // Some bosses share the outline marks of another boss's edge file.
    const char* edge = (boss == 9 || boss == 40 || boss == 58 || boss == 76) ? "B159"
                       : boss == 28                                          ? "B178"
                                                                             : nullptr;
    // None of these five numbers is listed in Setup, so their added marks come from the edge file
    // alone. A file that does not exist is skipped, and the model is returned even when
    // ApplyEdgeFile fails.
    if (edge != nullptr) {
        const std::string edgePath = std::string("/Battle/Boss/") + edge + "_edge.bin";
        if (Kernel::g_File != nullptr && Kernel::g_File->Exists(edgePath)) {
            const QX2D::ResourceBytes bytes = QX2D::ReadResource(edgePath);
            if (bytes) data->ApplyEdgeFile(bytes.data, bytes.size, edgePath);
        }
    }
    return data;
}

std::shared_ptr<BossModel> BossModel::Create(std::shared_ptr<AnimeModelData> data) {
    if (data == nullptr) return nullptr;
    // The id must be read before data is moved into the helper, because the move leaves the
    // pointer null.
    const AnimationList& list = BossAnimationList(data->id);
    return std::allocate_shared<CreateHelper>(QX::Allocator<CreateHelper>(), std::move(data), list);
}

} // namespace QX3D

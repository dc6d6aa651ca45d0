/*
 * Loads enemy models by number, adjusts their outlines, blending, culling and draw order, and
 * builds animated models on top of them. LoadData applies Setup to the fresh data before anyone
 * shares it, and Create looks up the animation list by the id stored in that data.
 */
#include "graphics/3d/EnemyModel.h"

#include "graphics_core/resource/ResourceFile.h"
#include "kernel/memory/QXAllocator.h"

#include <algorithm>
#include <cstdio>

namespace QX3D {

struct EnemyModel::CreateHelper : EnemyModel {
    CreateHelper(std::shared_ptr<AnimeModelData> d, const AnimationList& list)
        : EnemyModel(std::move(d), list) {}
};

EnemyModel::EnemyModel(std::shared_ptr<AnimeModelData> d, const AnimationList& list)
    : AnimeModel(std::move(d)) {
    // The tables have to be filled before Start, which takes its animation from slot 0. A list of
    // (3, kind 9) and (2, kind 4) gives slot 0 count 3 and start 0, and slot 1 count 2 and start
    // 3. Slots the list does not mention stay at 0.
    BuildActionTable(list, kEnemyKindSlots, &counts, &starts);
    face = 0;
    Start(static_cast<std::uint32_t>(starts[0]));
}

std::string EnemyModel::EnemyPath(std::int32_t enemy) {
    if (enemy < 0 || enemy >= kEnemyModels) return {};
    char path[48];
    std::snprintf(path, sizeof path, "/Battle/Enemy/E%03d.mdl", enemy);
    return path;
}

// Numbers 50 and 100 apart share a setup, such as 14, 64 and 114.
void EnemyModel::Setup(AnimeModelData& data, std::int32_t n) {
    const auto in = [n](std::initializer_list<int> list) {
        return std::find(list.begin(), list.end(), n) != list.end();
    };
    if (in({8, 13, 29, 42, 49, 58, 63, 79, 92, 99, 108, 113, 129, 142, 149})) data.SetEdgeAll();
    if (in({14, 64, 114}))
        data.ForEachPrimitive([](ModelData::Primitive& b, std::size_t object) {
            if (object == 2) b.blend = 1;
        });
    if (in({18, 68, 118})) {
        // Object 5 gets marks just on vertices of one exact colour, which depends on the enemy;
        // objects 8 and 11 are marked whole.
        data.SetEdgeByColor(5, n == 18 ? 0xff39dff0u : n == 68 ? 0xffb5b16au : 0xff7f59d8u);
        data.SetEdgeObjects({8, 11});
    }
    // The list replaces the whole order, so it has to name each object that should be drawn; here
    // 2 and 3 come before 0 and 1.
    if (in({20, 70, 120})) data.SetDrawOrder({2, 3, 0, 1, 4, 5, 6, 7});
    if (in({32, 82, 132, 48, 98, 148})) data.SetEdgeObjects({3, 6, 10, 13});
    if (in({45, 95, 145})) {
        data.SetEdgeObject(0, true);
        data.ForEachPrimitive([](ModelData::Primitive& b, std::size_t object) {
            if (object == 0) b.culling = 0;
        });
    }
    if (in({47, 97, 147})) data.SetEdgeObjects({7, 11});
}

std::shared_ptr<AnimeModelData> EnemyModel::LoadData(std::int32_t enemy) {
    const std::string path = EnemyPath(enemy);
    if (path.empty()) {
        QX2D::ReportResourceError("enemy " + std::to_string(enemy), "no model file for this number");
        return nullptr;
    }
    const QX2D::ResourceBytes file = QX2D::ReadResource(path);
    if (!file) return nullptr;
    // These nine numbers turn the outline off for the whole model, whatever marks its vertices
    // carry.
    const bool outline = !(enemy == 10 || enemy == 14 || enemy == 20 || enemy == 60 || enemy == 64 ||
                           enemy == 70 || enemy == 110 || enemy == 114 || enemy == 120);
    auto data = AnimeModelData::MakeShared(enemy, file.data, file.size, outline, path);
    if (data) Setup(*data, enemy);
    return data;
}

std::shared_ptr<EnemyModel> EnemyModel::Create(std::shared_ptr<AnimeModelData> data) {
    if (data == nullptr) return nullptr;
    const AnimationList& list = EnemyAnimationList(data->id);
    return std::allocate_shared<CreateHelper>(QX::Allocator<CreateHelper>(), std::move(data), list);
}

} // namespace QX3D

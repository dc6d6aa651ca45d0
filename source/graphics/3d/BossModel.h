// Boss fighters: enemy models with their own files, setups and animation lists.
#pragma once

#include "graphics/3d/EnemyModel.h"

namespace QX3D {

class BossModel : public EnemyModel {
public:
    static std::shared_ptr<AnimeModelData> LoadData(std::int32_t boss);
    static std::string BossName(std::int32_t boss);
    static void Setup(AnimeModelData& data, std::int32_t boss);
    static std::shared_ptr<BossModel> Create(std::shared_ptr<AnimeModelData> data);

protected:
    using EnemyModel::EnemyModel;

private:
    struct CreateHelper;
};

} // namespace QX3D

// The nine player characters in battle: animated models with 28 action slots, a held weapon and a
// second attachment that follow the model between an update and the next draw, colour variants
// and emblem patches.
#pragma once

#include "graphics/3d/EnemyModel.h"
#include "graphics_core/resource/TXD.h"

namespace QX3D {

class PlayerModel : public AnimeModel {
public:
    static std::shared_ptr<AnimeModelData> LoadData(std::int32_t character);
    static std::shared_ptr<PlayerModel> Load(std::int32_t character, std::int32_t variant);
    static std::shared_ptr<PlayerModel> Create(std::shared_ptr<AnimeModelData> data, std::int32_t variant);

    std::int32_t GetCharacter() const { return data->id; }
    void SetHeldModel(const std::shared_ptr<ModelData>& weapon);
    void ClearHeldModel();
    void SetPart(std::int32_t part, std::shared_ptr<Model> model);
    std::int32_t GetWeaponSlot(std::int32_t weapon) const;
    std::int32_t GetDefaultSlot() const;
    static bool IsWeapon23Model(std::int32_t id);

    void ApplyColorTables(ModelData& target) const;
    static void RecolourPixels(std::uint32_t key, std::uint32_t color, float distance, std::uint32_t* pixels,
                               std::size_t count);
    // Copies emblem n of the emblem dictionary into the data's texture (and its palette row 6).
    static void ApplyFacePatch(ModelData& target, std::int32_t n);
    // The emblem dictionary "/Battle/Etc/BM_GR_00.txd" that the board mode preloads.
    static void SetEmblemDictionary(std::shared_ptr<QX2D::TXD> dictionary);

    void Update() override;
    void Draw(bool skip) override;

    std::array<std::int32_t, 28> counts{};
    std::array<std::int32_t, 28> starts{};
    std::int32_t heldWeapon = -1;
    std::int32_t heldObject = -1;
    std::shared_ptr<Model> heldModel;
    std::int32_t part = -1;
    std::int32_t partObject = -1;
    std::shared_ptr<Model> partModel;
    std::int32_t variant = 0;

protected:
    PlayerModel(std::shared_ptr<AnimeModelData> data, std::int32_t variant);

private:
    struct CreateHelper;
};

} // namespace QX3D

/*
 * Builds a battle character from its model file, recolours it for a variant and lets it carry a
 * weapon and a second model. Load passes the result of LoadData to Create, and the constructor
 * sets up the animations and colours. Recolouring and emblem patching write into the model data
 * itself, so models that share data share the result. Update attaches the carried models and Draw
 * detaches them again, so an Update has to come before each Draw that should show them.
 */
#include "graphics/3d/PlayerModel.h"

#include "graphics/3d/CharacterPaletteColors.h"
#include "graphics_core/resource/ResourceFile.h"
#include "kernel/file/CFile.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/memory/QXAllocator.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace QX3D {
namespace PlayerModelLocal {

std::shared_ptr<QX2D::TXD> g_emblems;

// Attachment objects per character: held weapon, held bow, second attachment.
constexpr std::array<std::int32_t, 9> kWeaponObject{7, 7, 11, 8, 7, 8, 9, 8, 8};
// Character 2, for example, holds a weapon at object 11, a bow at object 8 and its second
// attachment at object 10.
constexpr std::array<std::int32_t, 9> kBowObject{4, 4, 8, 5, 4, 5, 6, 4, 5};
constexpr std::array<std::int32_t, 9> kPartObject{6, 6, 10, 7, 6, 7, 8, 7, 7};

// Colour keys (low 24 bits of a vertex colour) and the colour-row entry that replaces them.
struct Key {
    std::uint32_t key;
    std::uint32_t entry;
};
// Indexed by character. The first matching key in a list wins; the empty list of character 8 means
// no recolouring.
const std::array<std::vector<Key>, 9> kColorKeys{{
    {{0x664c4c, 10}, {0x333333, 13}, {0x19cce5, 7}, {0xe59972, 10}, {0x33cce5, 7}},
    {{0xd87f99, 9}, {0xd866e5, 13}},
    {{0x4c2633, 13}, {0x92dfff, 12}, {0xf2338c, 7}},
    {{0x598c00, 9}, {0x00d87f, 12}, {0x4cb200, 8}, {0x00cc72, 13}},
    {{0x1966e5, 10}, {0x4ca5e5, 9}, {0x33669b, 13}, {0x3a7299, 12}, {0x21597f, 13}, {0x0c337f, 14}},
    {{0xe5664c, 4}, {0x4c4c4c, 6}, {0xb2ffff, 7}, {0xe54c33, 5}},
    {{0x994c33, 13}, {0x3f668c, 6}, {0x7fe5ff, 2}, {0xb2e500, 8}},
    {{0x99d8ea, 4}, {0x66e5ea, 7}, {0x337fea, 8}, {0x337fff, 8}},
    {},
}};

bool IsBow(std::int32_t weapon) {
    return weapon == 21 || weapon == 22;
}

} // namespace PlayerModelLocal

struct PlayerModel::CreateHelper : PlayerModel {
    CreateHelper(std::shared_ptr<AnimeModelData> d, std::int32_t v) : PlayerModel(std::move(d), v) {}
};

// One dictionary serves all instances; while it is null, ApplyFacePatch does nothing.
void PlayerModel::SetEmblemDictionary(std::shared_ptr<QX2D::TXD> dictionary) {
    PlayerModelLocal::g_emblems = std::move(dictionary);
}

std::shared_ptr<AnimeModelData> PlayerModel::LoadData(std::int32_t character) {
    if (character < 0 || character >= kPlayerModels) {
        QX2D::ReportResourceError("player " + std::to_string(character), "no model file for this number");
        return nullptr;
    }
    char path[48], edge[48];
    std::snprintf(path, sizeof path, "/Battle/Player/P%02d.mdl", character);
    std::snprintf(edge, sizeof edge, "/Battle/Player/P%02d_edge.bin", character);
    const QX2D::ResourceBytes file = QX2D::ReadResource(path);
    if (!file) return nullptr;
    auto data = AnimeModelData::MakeShared(character, file.data, file.size, true, path);
    if (data == nullptr) return nullptr;
    // A missing edge file marks nothing.
    if (Kernel::g_File != nullptr && Kernel::g_File->Exists(edge)) {
        const QX2D::ResourceBytes bytes = QX2D::ReadResource(edge);
        // The result is not used: a damaged edge file keeps the marks made before the damage, and
        // the model still loads.
        if (bytes) data->ApplyEdgeFile(bytes.data, bytes.size, edge);
    }
    return data;
}

std::shared_ptr<PlayerModel> PlayerModel::Load(std::int32_t character, std::int32_t variant) {
    return Create(LoadData(character), variant);
}

std::shared_ptr<PlayerModel> PlayerModel::Create(std::shared_ptr<AnimeModelData> d, std::int32_t variant) {
    if (d == nullptr) return nullptr;
    return std::allocate_shared<CreateHelper>(QX::Allocator<CreateHelper>(), std::move(d), variant);
}

PlayerModel::PlayerModel(std::shared_ptr<AnimeModelData> d, std::int32_t v)
    : AnimeModel(std::move(d)), variant(v) {
    // Has to come before Start, which takes its first action from starts[0].
    BuildActionTable(PlayerAnimationList(data->id), kPlayerKindSlots, &counts, &starts);
    face = 0;
    Start(static_cast<std::uint32_t>(starts[0]));
    const std::int32_t character = data->id;
    // Character 8 takes emblem 1 on its own texture and skips all recolouring.
    if (character == 8) {
        ApplyFacePatch(*data, 1);
        return;
    }
    ApplyColorTables(*data);
    // Variants 1 to 3 pick rows 0 to 2; other values, such as 0, keep the colours of the file. The
    // check also guards both table indexes.
    if (variant <= 0 || variant > 3 || character < 0 || character > 8) return;
    const auto& row = QX2D::CharacterPaletteColors[static_cast<std::size_t>(character)]
                                                  [static_cast<std::size_t>(variant - 1)];
    // The pixels are handled as 32-bit colours, so a texture with palettes is left out. Key
    // 0x3a7299 with entry 12 is also in this character's kColorKeys list, so texture and vertices
    // get the same colour.
    if (character == 4 && data->texture != nullptr && data->palettes.empty()) {
        const std::uint32_t w = Kernel::Graphics::GetTextureWidth(data->texture),
                            h = Kernel::Graphics::GetTextureHeight(data->texture);
        auto* pixels =
            static_cast<std::uint32_t*>(Kernel::Graphics::LockTextureAddress(data->texture, false, true));
        if (pixels != nullptr) {
            RecolourPixels(0x3a7299, row[12], 25.0f, pixels, static_cast<std::size_t>(w) * h);
            Kernel::Graphics::UnlockTextureAddress(data->texture);
        }
    }
    // The face pixels are stored apart from the texture and need their own pass; key and entry
    // again match kColorKeys.
    if (character == 7) {
        AnimeModelData& anime = Data();
        if (anime.faceBytesPerPixel == 4)
            RecolourPixels(0x99d8ea, row[4], 50.0f, reinterpret_cast<std::uint32_t*>(anime.facePixels.data()),
                           anime.facePixels.size() / 4);
    }
}

// Replaces key colours in the untextured batches of target, which can be this model's own data or
// that of a weapon or part; keys and row follow this model's character and variant, not target. A
// replaced vertex has lost its key, so a later call with another variant passes it by unless the
// new colour is itself a key.
void PlayerModel::ApplyColorTables(ModelData& target) const {
    const std::int32_t character = data->id;
    if (variant <= 0 || variant > 3 || character < 0 || character > 8) return;
    const auto& keys = PlayerModelLocal::kColorKeys[static_cast<std::size_t>(character)];
    if (keys.empty()) return;
    const auto& row = QX2D::CharacterPaletteColors[static_cast<std::size_t>(character)]
                                                  [static_cast<std::size_t>(variant - 1)];
    target.ForEachPrimitive([&](ModelData::Primitive& batch, std::size_t) {
        if (batch.textured) return;
        auto* v = static_cast<Vertex*>(Kernel::Graphics::LockBufferAddress(batch.buffer));
        if (v == nullptr) return;
        for (std::uint32_t i = 0; i < batch.vertexCount; ++i) {
            for (const PlayerModelLocal::Key& k : keys) {
                if ((v[i].color & 0xFFFFFFu) != k.key) continue;
                // Alpha stays: for character 0, 0xFF333333 becomes 0xFF000000 combined with the
                // low 24 bits of entry 13.
                v[i].color = (v[i].color & 0xFF000000u) | (row[k.entry] & 0xFFFFFFu);
                // Without this stop, a new colour that equals a later key would be replaced again.
                break;
            }
        }
        Kernel::Graphics::UnlockBufferAddress(batch.buffer);
    });
}

// Gives one flat colour, with the old alpha, to pixels whose straight-line distance from key is
// below distance. For key 0x3a7299 (red 153, green 114, blue 58) and distance 25, a pixel 10 off
// in each channel is 17.3 away and changes; one 15 off is 26.0 away and stays.
void PlayerModel::RecolourPixels(std::uint32_t key, std::uint32_t color, float distance,
                                 std::uint32_t* pixels, std::size_t count) {
    const float kr = static_cast<float>(key & 0xFF), kg = static_cast<float>((key >> 8) & 0xFF),
                kb = static_cast<float>((key >> 16) & 0xFF);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = pixels[i];
        const float r = static_cast<float>(p & 0xFF) - kr, g = static_cast<float>((p >> 8) & 0xFF) - kg,
                    b = static_cast<float>((p >> 16) & 0xFF) - kb;
        if (std::sqrt(r * r + g * g + b * b) < distance) pixels[i] = (p & 0xFF000000u) | (color & 0xFFFFFFu);
    }
}

// Copies emblem n over a part of target's texture. The emblem gives the size and the part only the
// top left corner; a patch that would not fit is skipped whole.
void PlayerModel::ApplyFacePatch(ModelData& target, std::int32_t n) {
    const auto& dict = PlayerModelLocal::g_emblems;
    const std::size_t destPart = target.id == 8 ? 1 : 0;
    if (dict == nullptr || n < 0 || static_cast<std::size_t>(n) >= dict->parts.size() ||
        target.texture == nullptr || destPart >= target.parts.size() || dict->width <= 0 || dict->height <= 0)
        return;
    const auto& src = dict->parts[static_cast<std::size_t>(n)];
    const float W = static_cast<float>(dict->width), H = static_cast<float>(dict->height);
    const int left = static_cast<int>(std::trunc(W * src.uLeft)),
              top = static_cast<int>(std::trunc(H * src.vTop));
    // Both edges are truncated before the subtraction: in a dictionary 256 wide, uLeft 0.25 and
    // uRight 0.5 give left 64 and width 64.
    const int width = static_cast<int>(std::trunc(W * src.uRight)) - left;
    const int height = static_cast<int>(std::trunc(H * src.vBottom)) - top;
    const std::uint32_t tw = Kernel::Graphics::GetTextureWidth(target.texture);
    const std::uint32_t th = Kernel::Graphics::GetTextureHeight(target.texture);
    const int dx = static_cast<int>(std::trunc(static_cast<float>(tw) * target.parts[destPart].uLeft));
    const int dy = static_cast<int>(std::trunc(static_cast<float>(th) * target.parts[destPart].vTop));
    const std::size_t bpp = target.palettes.empty() ? 4 : 1;
    const std::size_t dictBpp = dict->paletteFormat == 2 ? 4 : 1;
    // Rows are copied as raw bytes, so both images need the same pixel size.
    if (bpp != dictBpp || left < 0 || top < 0 || width <= 0 || height <= 0 || left + width > dict->width ||
        top + height > dict->height || dx < 0 || dy < 0 || dx + width > static_cast<int>(tw) ||
        dy + height > static_cast<int>(th) ||
        dict->pixels.size() <
            static_cast<std::size_t>(dict->width) * static_cast<std::size_t>(dict->height) * bpp)
        return;
    auto* pixels =
        static_cast<std::uint8_t*>(Kernel::Graphics::LockTextureAddress(target.texture, false, true));
    if (pixels == nullptr) return;
    for (int row = 0; row < height; ++row)
        std::memcpy(pixels + (static_cast<std::size_t>(dy + row) * tw + static_cast<std::size_t>(dx)) * bpp,
                    dict->pixels.data() +
                        (static_cast<std::size_t>(top + row) * static_cast<std::size_t>(dict->width) +
                         static_cast<std::size_t>(left)) *
                            bpp,
                    static_cast<std::size_t>(width) * bpp);
    Kernel::Graphics::UnlockTextureAddress(target.texture);
    // Paletted data takes the emblem's 16 colours into row 6 of its first palette.
    if (bpp == 1 && !target.palettes.empty() &&
        dict->paletteColours.size() >= (static_cast<std::size_t>(n) + 1) * 64) {
        auto* palette =
            static_cast<std::uint8_t*>(Kernel::Graphics::LockTextureAddress(target.palettes[0], false, true));
        if (palette != nullptr) {
            // Row 6 starts at entry 96, byte 384. Emblem 2 reads bytes 128 to 191, hence the test
            // for (n + 1) * 64 bytes.
            std::memcpy(palette + 96 * 4, dict->paletteColours.data() + static_cast<std::size_t>(n) * 64, 64);
            Kernel::Graphics::UnlockTextureAddress(target.palettes[0]);
        }
    }
}

// Model ids come in blocks of 24 per character, and this matches the last of each block: 23, 47
// and so on to 191.
bool PlayerModel::IsWeapon23Model(std::int32_t id) {
    return id >= 0 && id <= 191 && id % 24 == 23;
}

// The weapon number is the id within the character's block: id 170 on character 7 is weapon 2.
// Null keeps the present weapon; ClearHeldModel removes it.
void PlayerModel::SetHeldModel(const std::shared_ptr<ModelData>& weapon) {
    if (weapon == nullptr) return;
    heldWeapon = weapon->id - GetCharacter() * 24;
    heldModel = Model::Create(weapon);
    if (weapon->id >= 168 && weapon->id <= 190) ApplyColorTables(*weapon);
}

// Leaves heldObject alone, so that Draw still detaches a weapon that Update has already attached.
void PlayerModel::ClearHeldModel() {
    heldWeapon = -1;
    heldModel.reset();
}

// A null model keeps the part model already there, or loads the character's default if there is
// none. Colours are applied only to a newly stored model. Update uses value as the emblem number
// and attaches nothing when it is outside 0 to 5.
void PlayerModel::SetPart(std::int32_t value, std::shared_ptr<Model> model) {
    part = value;
    bool stored = false;
    if (model) {
        partModel = std::move(model);
        stored = true;
    } else if (partModel == nullptr) {
        partModel = Model::Load(GetCharacter() * 24 + 23);
        stored = partModel != nullptr;
    }
    if (stored && partModel && IsWeapon23Model(partModel->data->id)) ApplyColorTables(*partModel->data);
}

std::int32_t PlayerModel::GetWeaponSlot(std::int32_t weapon) const {
    // The clamp keeps the index inside the nine-entry tables.
    const auto c = static_cast<std::size_t>(std::clamp(GetCharacter(), 0, 8));
    return weapon <= 22 && PlayerModelLocal::IsBow(weapon) ? PlayerModelLocal::kBowObject[c] : PlayerModelLocal::kWeaponObject[c];
}

std::int32_t PlayerModel::GetDefaultSlot() const {
    return PlayerModelLocal::kPartObject[static_cast<std::size_t>(std::clamp(GetCharacter(), 0, 8))];
}

// A negative heldObject or partObject means not attached, so two calls without a Draw between them
// attach once. The emblem is patched at each attachment, which picks up a changed part number.
void PlayerModel::Update() {
    if (heldWeapon >= 0 && heldWeapon <= 22 && heldObject < 0 && heldModel) {
        heldObject = GetWeaponSlot(heldWeapon);
        Attach(static_cast<std::size_t>(heldObject), heldModel, 2);
    }
    if (part >= 0 && part <= 5 && partObject < 0 && partModel) {
        partObject = GetDefaultSlot();
        Attach(static_cast<std::size_t>(partObject), partModel, 4);
        ApplyFacePatch(*partModel->data, part);
    }
    AnimeModel::Update();
}

void PlayerModel::Draw(bool skip) {
    AnimeModel::Draw(skip);
    if (heldObject >= 0) Detach(static_cast<std::size_t>(heldObject), 2);
    if (partObject >= 0) Detach(static_cast<std::size_t>(partObject), 4);
    // Lets the next Update attach again, with the weapon and part set by then; a second Draw
    // without an Update shows neither.
    heldObject = -1;
    partObject = -1;
}

} // namespace QX3D

/*
 * Builds a board map's ground and cloud layers from numbered resource files and draws them at the
 * current scroll position. Create picks the class for a kind, UseFiles may hand over files already
 * in memory, and Build then makes the display objects, so UseFiles must come before Build to
 * matter. ReadFiles and both LoadLayers take their sprite set paths from LayerPaths, which keeps
 * the paths read ahead equal to those looked up later. A path absent from the set is read on the
 * spot, while an entry without bytes counts as a failure.
 */
#include "graphics/board/FieldMap.h"

#include "foundation/records/WorldRecord.h"
#include "graphics/board/FieldMap_Field.h"
#include "graphics/board/FieldMap_SkyCastle.h"
#include "graphics/board/MapObjectTable.h"
#include "kernel/graphics/DecodedImages.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace QX2D {
namespace FieldMapLocal {

// Cell animations of the ground of kinds 0-3 and 30 and of the clouds of kinds 24 and 25.
const std::array<BG_CellAnime::AnimeTable, 5> kFieldAnimes{{{{268, 269, 270, 269}, 68, 16},
                                                            {{271, 272, 273}, 69, 16},
                                                            {{274, 275, 276, 275}, 140, 16},
                                                            {{277, 278, 279, 278}, 150, 16},
                                                            {{280, 281, 282, 281}, 163, 16}}};
const std::array<BG_CellAnime::AnimeTable, 4> kKind30Animes{{{{75, 76, 77, 76}, 40, 16},
                                                             {{78, 79, 80, 79}, 64, 16},
                                                             {{81, 82, 83, 82}, 68, 16},
                                                             {{84, 85, 86, 85}, 70, 16}}};
const BG_CellAnime::AnimeTable kCloudAnime{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0, 8};

bool WrapsGround(std::int32_t kind) {
    static constexpr std::array<int, 19> wrapping{0,  1,  2,  3,  4,  5,  7,  13, 14, 15,
                                                  16, 17, 18, 21, 24, 25, 26, 27, 30};
    return std::find(wrapping.begin(), wrapping.end(), kind) != wrapping.end();
}

// Cloud motion by kind: velocity x, y, parallax and start offset.
struct Motion {
    float vx, vy, parallax, ox, oy;
};
Motion CloudMotion(std::int32_t kind) {
    switch (kind) {
    case 0:
        return {0.25f, -0.25f, 1, 0, 0};
    case 3:
        return {0, -0.25f, 1, 0, 0};
    case 5:
        return {-8, 0, 1, 0, 0};
    case 7:
    case 24:
    case 25:
        return {0, 0, 0.5f, 0, 0};
    case 8:
    case 9:
    case 10:
    case 22:
    case 23:
        // With parallax 0 and no velocity the layer stays fixed on the screen while the map
        // scrolls. The first draw brings the negative offset into range: on a layer 960 wide, -192
        // becomes 768.
        return {0, 0, 0, -192, 96};
    case 11:
    case 12:
    case 31:
    case 32:
    case 33:
        return {0, 0, 0, 0, 96};
    default:
        return {0.25f, 0, 1, 0, 0};
    }
}

} // namespace FieldMapLocal

struct FieldMapMaker {
    static std::shared_ptr<FieldMap> Make(std::int32_t kind) {
        if (kind >= 0 && kind <= 3)
            return std::allocate_shared<Of<FieldMap_Field>>(QX::Allocator<Of<FieldMap_Field>>(), kind);
        if (kind == 19 || kind == 20)
            return std::allocate_shared<Of<FieldMap_SkyCastle>>(QX::Allocator<Of<FieldMap_SkyCastle>>(),
                                                                kind);
        return std::allocate_shared<Of<FieldMap>>(QX::Allocator<Of<FieldMap>>(), kind);
    }
    // The map constructors are protected, but allocate_shared constructs from outside the class.
    // This derived type gives it a public constructor to call.
    template <class T> struct Of : T {
        explicit Of(std::int32_t kind) : T(kind) {}
    };
};

FieldMap::FieldMap(std::int32_t kind) : m_kind(kind) {}
FieldMap::~FieldMap() = default;

std::shared_ptr<FieldMap> FieldMap::Create(std::int32_t kind) {
    return FieldMapMaker::Make(kind);
}

std::string FieldMap::MapName(std::int32_t kind) {
    if (kind < 0 || kind > 33) return {};
    char name[8];
    std::snprintf(name, sizeof name, "F_%02d", kind);
    return name;
}

void FieldMap::AddObject(std::int32_t priority, std::shared_ptr<Object> object) {
    m_objects.emplace_back(std::move(object), priority);
}

bool FieldMap::Build() {
    const std::string name = MapName(m_kind);
    // Negative kinds leave here too, so the tests for m_kind <= 3 below mean exactly 0-3.
    if (name.empty()) return false;
    const auto layer = [this](const std::string& path, bool noBlend,
                              std::int32_t mode) -> std::shared_ptr<BG_CellAnime> {
        const File* file = m_files ? m_files->Find(path) : nullptr;
        if (file == nullptr) return BG_CellAnime::Create(path, noBlend, mode);
        // A file the set could not read was reported then.
        if (!file->bytes) return nullptr;
        // Must stay in scope until the layer is created, since the decoded pictures are taken up
        // during that call.
        const Kernel::Utility::DecodedImages::Use pictures(file->pictures.get());
        return BG_CellAnime::CreateFromFile(file->bytes.data, file->bytes.size, noBlend, mode, path);
    };
    auto ground = layer("/Field/Map/" + name + "_MD_00.mpd", true, m_kind == 21 ? 2 : 0);
    if (!ground) return false;
    if (m_kind <= 3)
        for (const auto& table : FieldMapLocal::kFieldAnimes)
            ground->AddAnime(table);
    if (m_kind == 30)
        for (const auto& table : FieldMapLocal::kKind30Animes)
            ground->AddAnime(table);
    // The pointer and the pixel size are taken before the move below empties the local pointer.
    // GroundObject then owns the layer, so m_ground is valid only while that object lives.
    m_ground = ground.get();
    const auto [w, h] = ground->GetPixelSize();
    m_pixelWidth = static_cast<std::int32_t>(w);
    m_pixelHeight = static_cast<std::int32_t>(h);
    AddObject(15, QXFramework::CreateObject<GroundObject>(this, std::move(ground),
                                                          FieldMapLocal::WrapsGround(m_kind)));
    if (m_kind != 1 && m_kind != 6) {
        auto cloud = layer("/Field/Map/" + name + "_MD_01.mpd", false, 0);
        // A cloud layer that cannot be made is left out and Build still succeeds; only the ground
        // is required.
        if (cloud) {
            if (m_kind == 24 || m_kind == 25) cloud->AddAnime(FieldMapLocal::kCloudAnime);
            const bool high = m_kind == 19 || m_kind == 20 || (m_kind >= 26 && m_kind <= 29);
            AddObject(high ? 16 : 3, QXFramework::CreateObject<CloudObject>(this, std::move(cloud), m_kind));
        }
    }
    // Sets the first visibility from the world state, so it has to follow the adding of the cloud
    // object.
    EnableCloud();
    return true;
}

FieldMap::CloudObject* FieldMap::Cloud() const {
    // The sky castle's puffs derive straight from Object and do not match this cast, so
    // EnableCloud and DisableCloud leave them alone.
    for (const auto& [object, priority] : m_objects)
        if (auto* cloud = dynamic_cast<CloudObject*>(object.get())) return cloud;
    return nullptr;
}

void FieldMap::EnableCloud() {
    CloudObject* cloud = Cloud();
    if (cloud == nullptr) return;
    // Only these kinds hide their clouds while the turn's dark value is set; other kinds with
    // clouds show them regardless.
    const bool darkBoard = m_kind == 0 || m_kind == 2 || m_kind == 3;
    cloud->SetVisible(darkBoard && GameWork::World().turn.dark != 0 ? 0 : 1);
}

void FieldMap::DisableCloud() {
    if (CloudObject* cloud = Cloud()) cloud->SetVisible(0);
}

namespace FieldMapLocal {

// The decoration sprite sets of a map kind, in the order the board sprites address them.
std::vector<std::string> LayerPaths(std::int32_t kind) {
    const std::string name = FieldMap::MapName(kind);
    std::vector<std::pair<std::int32_t, std::string>> keyed;
    for (const MapObjectEntry& e : MapObjectTable(kind)) {
        // Sixteen animation numbers share one sprite set: numbers 35, 3 and 33 give sets 2, 0 and
        // 2, and the list ends up as _MD_00, _MD_02.
        const std::int32_t set = e.anime / 16, key = set * 65536;
        if (std::any_of(keyed.begin(), keyed.end(), [key](const auto& k) { return k.first == key; }))
            continue;
        char file[64];
        std::snprintf(file, sizeof file, "/Field/Map/%s_MD_%02d.spranm", name.c_str(), set);
        keyed.emplace_back(key, file);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (auto& [key, path] : keyed)
        out.push_back(std::move(path));
    // The fixed extras go after the sorted sets, so they do not shift the positions of the sets
    // from the table.
    if (kind == 4) out.emplace_back("/Field/Map/F_04_MD_01.spranm");
    if (kind == 18) out.emplace_back("/Field/Map/F_18_MD_01.spranm");
    if (kind == 33) {
        out.emplace_back("/Field/Map/F_33_MD_00.spranm");
        out.emplace_back("/Field/Map/F_33_MD_01.spranm");
    }
    return out;
}

} // namespace FieldMapLocal

std::vector<std::shared_ptr<SpriteAnime>> FieldMap::LoadLayers(std::int32_t kind) {
    std::vector<std::shared_ptr<SpriteAnime>> out;
    for (const std::string& path : FieldMapLocal::LayerPaths(kind))
        out.push_back(SpriteAnime::Create(path));
    return out;
}

std::vector<std::shared_ptr<SpriteAnime>> FieldMap::LoadLayers(const Files& files) {
    std::vector<std::shared_ptr<SpriteAnime>> out;
    for (const std::string& path : FieldMapLocal::LayerPaths(files.kind)) {
        const File* file = files.Find(path);
        if (file == nullptr) {
            out.push_back(SpriteAnime::Create(path));
        } else if (!file->bytes) {
            // The null holds the place of the unread set; leaving it out would move every later
            // set to a wrong position.
            out.push_back(nullptr);
        } else {
            const Kernel::Utility::DecodedImages::Use pictures(file->pictures.get());
            out.push_back(SpriteAnime::CreateFromFile(file->bytes.data, file->bytes.size, path));
        }
    }
    return out;
}

FieldMap::Files FieldMap::ReadFiles(std::int32_t kind) {
    Files files;
    files.kind = kind;
    const std::string name = MapName(kind);
    if (name.empty()) return files;
    const auto read = [&files](const std::string& path) {
        File file{path, ReadResource(path), nullptr};
        file.pictures = DecodeTexturePicture(file.bytes);
        files.entries.push_back(std::move(file));
    };
    read("/Field/Map/" + name + "_MD_00.mpd");
    // Must match the kinds Build skips: an entry here that cannot be read makes the whole set
    // incomplete, and FieldMapStore then refuses to keep it.
    if (kind != 1 && kind != 6) read("/Field/Map/" + name + "_MD_01.mpd");
    for (const std::string& path : FieldMapLocal::LayerPaths(kind))
        read(path);
    if (kind <= 3)
        for (const std::string& path : FieldMap_Field::VillageFiles())
            read(path);
    return files;
}

const FieldMap::File* FieldMap::Files::Find(std::string_view path) const {
    // The result points into entries, so it holds only while that vector is unchanged.
    for (const File& file : entries)
        if (file.path == path) return &file;
    return nullptr;
}

bool FieldMap::Files::Complete() const {
    // all_of is true for an empty list, so without the first test the empty set of an invalid kind
    // would pass as complete.
    return !entries.empty() && std::all_of(entries.begin(), entries.end(),
                                           [](const File& f) { return static_cast<bool>(f.bytes); });
}

std::size_t FieldMap::Files::Bytes() const {
    std::size_t bytes = 0;
    for (const File& file : entries) {
        bytes += file.bytes.size;
        if (file.pictures) bytes += file.pictures->PixelBytes();
    }
    return bytes;
}

FieldMap::GroundObject::GroundObject(FieldMap* map, std::shared_ptr<BG_CellAnime> ground, bool wrap)
    : Object(map), m_ground(std::move(ground)), m_wrap(wrap) {}

bool FieldMap::GroundObject::Draw() {
    m_ground->Draw(m_map->scrollX, m_map->scrollY, m_wrap);
    return true;
}

FieldMap::CloudObject::CloudObject(FieldMap* map, std::shared_ptr<BG_CellAnime> cloud, std::int32_t kind)
    : Object(map), m_cloud(std::move(cloud)) {
    const FieldMapLocal::Motion m = FieldMapLocal::CloudMotion(kind);
    velocityX = m.vx, velocityY = m.vy, parallax = m.parallax, offsetX = m.ox, offsetY = m.oy;
}

// Corrects by one size only, so the value must lie within one size of the range: with size 960, -8
// gives 952 and 970 gives 10, but 2000 gives 1040.
float FieldMap::CloudObject::WrapOnce(float value, float size) {
    if (value < 0) return value + size;
    if (value >= size) return value - size;
    return value;
}

bool FieldMap::CloudObject::Draw() {
    const auto [w, h] = m_cloud->GetPixelSize();
    const float width = static_cast<float>(w), height = static_cast<float>(h);
    // Wrapping the stored drift keeps it from growing without bound. The sum with the scroll can
    // leave the range again and is wrapped separately: width 960, offset 900 and scroll 200 make
    // 1100, drawn at 140.
    offsetX = WrapOnce(offsetX + velocityX, width);
    offsetY = WrapOnce(offsetY + velocityY, height);
    drawnX = WrapOnce(parallax * m_map->scrollX + offsetX, width);
    drawnY = WrapOnce(parallax * m_map->scrollY + offsetY, height);
    m_cloud->Draw(drawnX, drawnY, true);
    return true;
}

} // namespace QX2D

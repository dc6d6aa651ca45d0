/*
 * Adds a bobbing signboard above each village of the main boards, with the owner's icon and a
 * coloured name plate. Build runs the base build first and then creates the village object, which
 * takes its pictures from the preloaded files where they are present and otherwise loads them
 * itself. Each draw advances the shared animation and bob once, then walks the map object table,
 * whose order of village entries gives the index into the world's village records.
 */
#include "graphics/board/FieldMap_Field.h"

#include "foundation/records/WorldRecord.h"
#include "foundation/text/ResourcePath.h"
#include "graphics/board/MapObjectTable.h"
#include "graphics_core/2d/CSprite.h"
#include "graphics_core/2d/Mark.h"
#include "kernel/file/CFile.h"
#include "kernel/graphics/DecodedImages.h"
#include "kernel/graphics/Graphics.h"

namespace QX2D {

const std::uint32_t VillagePlateColors[10][2] = {{0xFF30D8E8u, 0xFF0062A3u}, {0xFFD890F8u, 0xFF9838A8u},
                                                 {0xFFF858D0u, 0xFF703068u}, {0xFF58D080u, 0xFF406840u},
                                                 {0xFF3880D8u, 0xFF103088u}, {0xFFF88090u, 0xFFA84868u},
                                                 {0xFFC0C070u, 0xFF906840u}, {0xFFA8D0E8u, 0xFF285890u},
                                                 {0xFF581840u, 0xFFFFA1D5u}, {0xFFF0F0F0u, 0xFFA86890u}};

namespace FieldMap_FieldLocal {

constexpr const char* kSignboard = "/Field/Map/F_00_RD_03.spranm";

// The preloaded set is searched by this exact path, so a dictionary read under another path is not
// matched and the constructor loads the right one.
std::string PlatesPath() {
    return GameWork::ResourcePath("/Field/TXD/", "F_00_FD_02_txt.txd", false, true).c_str();
}

} // namespace FieldMap_FieldLocal

bool FieldMap_Field::Build() {
    if (!FieldMap::Build()) return false;
    // The file set is only borrowed for the constructor, which keeps no pointer to it.
    AddObject(6, QXFramework::CreateObject<VillageBoardObject>(this, m_files.get()));
    return true;
}

std::vector<std::string> FieldMap_Field::VillageFiles() {
    std::vector<std::string> paths{FieldMap_FieldLocal::kSignboard};
    std::string plates = FieldMap_FieldLocal::PlatesPath();
    // Listed only when present, because a listed file that cannot be read would make the whole set
    // incomplete. Without the dictionary the signboards and icons are still drawn, just no plates.
    if (Kernel::g_File != nullptr && Kernel::g_File->Exists(plates)) paths.push_back(std::move(plates));
    return paths;
}

FieldMap_Field::VillageBoardObject::VillageBoardObject(FieldMap* map, const Files* files) : Object(map) {
    const std::string plates = FieldMap_FieldLocal::PlatesPath();
    const File* platesFile = files ? files->Find(plates) : nullptr;
    if (platesFile && platesFile->bytes) {
        const Kernel::Utility::DecodedImages::Use pictures(platesFile->pictures.get());
        m_plates = TXD::CreateFromFile(platesFile->bytes.data, platesFile->bytes.size, true, true, plates);
    } else if (!platesFile && Kernel::g_File != nullptr && Kernel::g_File->Exists(plates)) {
        m_plates = TXD::Load(plates, true, true);
    }
    std::shared_ptr<SpriteAnime> board;
    // An entry without bytes leaves the signboard null and is not read again; only a path missing
    // from the set is loaded here.
    if (const File* file = files ? files->Find(FieldMap_FieldLocal::kSignboard) : nullptr) {
        const Kernel::Utility::DecodedImages::Use pictures(file->pictures.get());
        if (file->bytes)
            board = SpriteAnime::CreateFromFile(file->bytes.data, file->bytes.size,
                                                FieldMap_FieldLocal::kSignboard);
    } else {
        board = SpriteAnime::Create(FieldMap_FieldLocal::kSignboard);
    }
    if (board) {
        m_signboard = SpriteAnimePlayer::Create(std::move(board));
        m_signboard->Start(0, true);
    }
}

// Stays within the ten rows of VillagePlateColors for any input. Owner 2 with character 3 gives 3,
// owner 6 gives 8, and an owner slot without a player arrives with character -1 and gives 9.
std::int32_t FieldMap_Field::VillageBoardObject::PlateColorIndex(std::uint32_t owner,
                                                                 std::int32_t character) {
    if (owner >= 5) return 8;
    if (owner == 4) return 9;
    return character >= 0 && character <= 9 ? character : 9;
}

std::int32_t FieldMap_Field::VillageBoardObject::OwnerIcon(std::int32_t character,
                                                           std::int32_t paletteIndex) {
    // Characters from 8 up and palette 0 use the plain icon. Character 3 with palette 2 gives 3 +
    // 16 + 168 = 187.
    return character < 8 && paletteIndex > 0 ? character + paletteIndex * 8 + 168 : character;
}

void FieldMap_Field::VillageBoardObject::StepBob() {
    ++counter;
    // Counts 2 to 30 take 15 steps up to -15, counts 32 to 62 take 16 steps down to 1, and from 64
    // on the offset swings between -15 and 1 every 64 draws.
    if (counter % 2 == 0) bob += (counter & 32) ? 1.0f : -1.0f;
}

void FieldMap_Field::VillageBoardObject::DrawPlate(std::size_t village, float x, float y) {
    const std::uint32_t owner = GameWork::World().villages[village].owner;
    std::int32_t character = -1;
    // Slots 0-3 may lie beyond the number of players, so the count is checked before the player's
    // record is read.
    if (owner <= 3 && static_cast<int>(owner) < GameWork::GetPlayerCount()) {
        const auto& player = GameWork::GetPlayerParam(static_cast<int>(owner));
        character = static_cast<std::int32_t>(player.p.type);
        Mark::Current().Draw(OwnerIcon(character, player.paletteIndex), x - 24, y - 68, 1, 1, 0, 0xFFFFFFFFu);
    }
    if (!m_plates) return;
    const std::uint32_t* colors = VillagePlateColors[PlateColorIndex(owner, character)];
    m_plates->BeginDraw();
    // The plate, part 55, is drawn first so that the name, whose part number is the village index,
    // lies on top of it.
    for (const auto& [part, colour] :
         {std::pair<std::uint32_t, std::uint32_t>{55, colors[0]},
          std::pair<std::uint32_t, std::uint32_t>{static_cast<std::uint32_t>(village), colors[1]}}) {
        if (part >= m_plates->parts.size()) continue;
        Utility::CSprite::Draw(*m_plates, part, x, y, 1, 1, colour, Utility::CSprite::kCentre);
    }
}

bool FieldMap_Field::VillageBoardObject::Draw() {
    // Stepped once per draw, before any visibility test, so all signs move together and keep
    // moving off screen.
    if (m_signboard) m_signboard->Step();
    StepBob();
    if (!m_signboard) return true;
    const SpriteAnime::Vec2 extent = m_signboard->anime->GetFirstPartSize();
    const float W = static_cast<float>(Kernel::Graphics::ScreenWidth),
                H = static_cast<float>(Kernel::Graphics::ScreenHeight);
    std::size_t village = 0;
    for (const MapObjectEntry& e : MapObjectTable(m_map->Kind())) {
        if (e.kind != 1) continue;
        // Counted before the visibility test; otherwise a sign off screen would shift the owners
        // of those after it.
        const std::size_t i = village++;
        if (i >= static_cast<std::size_t>(GameWork::WorldRecord::kVillageCount)) break;
        // Squares are 72 pixels wide and 36 reaches the centre: column 2 is at 180, or 340 on
        // screen with scrollX at -160.
        const float x = static_cast<float>(e.x * 72 + 36) - m_map->scrollX;
        const float y = static_cast<float>(e.y * 72 + 36) - m_map->scrollY + bob - 96;
        if (x + extent.x < 0 || x - extent.x >= W || y + extent.y < 0 || y - extent.y >= H) continue;
        m_signboard->Draw(x, y, 0xFFFFFFFFu, 1, 0);
        DrawPlate(i, x, y - 18);
    }
    return true;
}

} // namespace QX2D

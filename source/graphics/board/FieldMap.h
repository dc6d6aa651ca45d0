// The board map display: a position object (the map point shown at the layout's top-left corner)
// that owns the board's display objects (ground, drifting clouds and per-kind extras) and lends
// them to the scene's Main with fixed draw priorities. The ground layer's attributes are the board's
// square kinds.
#pragma once

#include "framework/object/FieldMapBase.h"
#include "framework/object/Object.h"
#include "graphics_core/2d/BG_CellAnime.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics_core/resource/ResourceFile.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Kernel::Utility {
class DecodedImages;
}

namespace QX2D {

class FieldMap : public QXFramework::FieldMapBase {
public:
    class Object : public QXFramework::Object {
    public:
        explicit Object(FieldMap* map) : m_map(map) {}

    protected:
        FieldMap* m_map;
    };

    class GroundObject : public Object {
    public:
        GroundObject(FieldMap* map, std::shared_ptr<BG_CellAnime> ground, bool wrap);
        bool Draw() override;
        const std::shared_ptr<BG_CellAnime>& Ground() const { return m_ground; }
        bool Wraps() const { return m_wrap; }

    private:
        std::shared_ptr<BG_CellAnime> m_ground;
        bool m_wrap;
    };

    class CloudObject : public Object {
    public:
        CloudObject(FieldMap* map, std::shared_ptr<BG_CellAnime> cloud, std::int32_t kind);
        bool Draw() override;
        // Brings a value once into [0, size): adds the size below 0, subtracts it at or above.
        static float WrapOnce(float value, float size);

        float offsetX = 0, offsetY = 0, velocityX = 0, velocityY = 0, parallax = 1;
        // The map point the last draw showed.
        float drawnX = 0, drawnY = 0;

    private:
        std::shared_ptr<BG_CellAnime> m_cloud;
    };

    // The files of a map kind read into memory with their pictures decoded (a loader thread may
    // read them; nothing of the graphics kernel is touched): the ground and cloud layers and the
    // decoration sprite sets, each under its path. A file that could not be read is left empty.
    struct File {
        std::string path;
        ResourceBytes bytes;
        // The file's texture picture decoded from bytes (null when it has none), which the game
        // thread takes instead of decoding it again while it makes the textures.
        std::shared_ptr<const Kernel::Utility::DecodedImages> pictures;
    };
    struct Files {
        std::int32_t kind = -1;
        std::vector<File> entries;
        // The entry of path, or null when the set holds none (then the file is read when used).
        const File* Find(std::string_view path) const;
        // Whether every file of the set was read.
        bool Complete() const;
        // The bytes held: the files and their decoded pixels.
        std::size_t Bytes() const;
    };

    ~FieldMap() override;

    // The display for a map kind: the board (0-3) and sky castle (19, 20) kinds get their own
    // classes. The objects are made by Build.
    static std::shared_ptr<FieldMap> Create(std::int32_t kind);
    // "F_" and the kind in two digits; empty outside 0-33.
    static std::string MapName(std::int32_t kind);
    // The decoration sprite sets of a map, in the order the board sprites address them.
    static std::vector<std::shared_ptr<SpriteAnime>> LoadLayers(std::int32_t kind);
    // The same from files read beforehand (a file missing from them is read now).
    static std::vector<std::shared_ptr<SpriteAnime>> LoadLayers(const Files& files);
    // Reads the files of the ground, the clouds and the decoration sets of a kind into memory and
    // decodes their pictures.
    static Files ReadFiles(std::int32_t kind);
    // Build then takes the ground and the clouds from these files.
    void UseFiles(std::shared_ptr<const Files> files) { m_files = std::move(files); }

    // Makes the display objects; false when the ground layer cannot be read.
    virtual bool Build();
    void AddObject(std::int32_t priority, std::shared_ptr<Object> object);
    BG_CellAnime* GetGroundBG() const { return m_ground; }
    void EnableCloud();
    void DisableCloud();
    // The first cloud object, or null for a map without clouds.
    CloudObject* Cloud() const;

    int GetX() const override { return m_scriptX; }
    int GetY() const override { return m_scriptY; }
    void SetPosition(int x, int y) override {
        SetX(x);
        SetY(y);
    }
    void SetX(int x) override {
        m_scriptX = x;
        scrollX = static_cast<float>(3 * x - 160);
    }
    void SetY(int y) override {
        m_scriptY = y;
        scrollY = static_cast<float>(3 * y);
    }
    const EntryList& GetDisplayObjects() const override { return m_objects; }

    std::int32_t Kind() const { return m_kind; }
    std::int32_t PixelWidth() const { return m_pixelWidth; }
    std::int32_t PixelHeight() const { return m_pixelHeight; }

    float scrollX = 0, scrollY = 0;

protected:
    explicit FieldMap(std::int32_t kind);

    std::int32_t m_scriptX = 0, m_scriptY = 0;
    std::int32_t m_kind;
    std::int32_t m_pixelWidth = 0, m_pixelHeight = 0;
    BG_CellAnime* m_ground = nullptr;
    EntryList m_objects;
    std::shared_ptr<const Files> m_files;

private:
    friend struct FieldMapMaker;
};

} // namespace QX2D

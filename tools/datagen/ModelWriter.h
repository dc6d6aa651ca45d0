// Writes model files (.mdl): coloured boxes and textured squares as objects, and the node
// animation of an animated model (one node per object, each animation a set-up frame and two short
// key frames), with an optional texture and face sheet.
#pragma once

#include "ChunkWriter.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace DataGen {

struct Vertex {
    float x, y, z, nx, ny, nz;
    std::uint32_t color;
    float u, v;
};
static_assert(sizeof(Vertex) == 36);

struct Primitive {
    std::uint8_t type, culling, variant, textured;
    std::int16_t blend;
    std::uint16_t unused, palette, paletteRow;
    std::uint32_t count, first;
};
static_assert(sizeof(Primitive) == 20);

struct Coord {
    float rx, ry, rz, sx, sy, sz, px, py, pz;
};

struct Packet {
    std::uint16_t node;
    std::uint8_t kind, sub;
    std::uint32_t value;
};

class ModelWriter {
public:
    // The primitives made after this call take the lights of the scene (shader variant 1) or are
    // drawn in their own colours (variant 0, the default).
    void SetLit(bool lit) { m_variant = lit ? 1 : 0; }

    // A box of half size h around the origin as 12 triangles, colour c.
    void Box(float hx, float hy, float hz, std::uint32_t color) { BoxAt(0, 0, 0, hx, hy, hz, color); }

    // The same box around (cx, cy, cz): for models without nodes, whose objects stay where their
    // vertices put them.
    void BoxAt(float cx, float cy, float cz, float hx, float hy, float hz, std::uint32_t color) {
        const std::uint32_t first = static_cast<std::uint32_t>(m_primitives.size());
        static constexpr int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                            {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        static constexpr float normals[6][3] = {{-1, 0, 0}, {1, 0, 0},  {0, -1, 0},
                                                {0, 1, 0},  {0, 0, -1}, {0, 0, 1}};
        for (int f = 0; f < 6; ++f) {
            float p[4][3];
            for (int k = 0; k < 4; ++k) {
                const int c = faces[f][k];
                p[k][0] = (c & 4) ? hx : -hx, p[k][1] = (c & 2) ? hy : -hy, p[k][2] = (c & 1) ? hz : -hz;
            }
            for (const auto& tri : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
                Primitive prim{0, 1, m_variant, 0, -1,
                               0, 0, 0,         3, static_cast<std::uint32_t>(m_vertices.size())};
                for (int k : tri)
                    m_vertices.push_back({cx + p[k][0], cy + p[k][1], cz + p[k][2], normals[f][0],
                                          normals[f][1], normals[f][2], color, 0, 0});
                m_primitives.push_back(prim);
            }
        }
        m_objects.push_back({12, first});
    }

    // A textured square of side s facing the camera (strip quad), texture coordinates of part 0.
    void Face(float s, float u1, float v1) {
        const std::uint32_t first = static_cast<std::uint32_t>(m_primitives.size());
        const std::uint32_t v0 = static_cast<std::uint32_t>(m_vertices.size());
        m_vertices.push_back({-s, -s, -s, 0, 0, -1, 0xFFFFFFFFu, 0, 0});
        m_vertices.push_back({-s, s, -s, 0, 0, -1, 0xFFFFFFFFu, 0, v1});
        m_vertices.push_back({s, -s, -s, 0, 0, -1, 0xFFFFFFFFu, u1, 0});
        m_vertices.push_back({s, s, -s, 0, 0, -1, 0xFFFFFFFFu, u1, v1});
        m_primitives.push_back({1, 0, m_variant, 1, -1, 0, 0, 0, 4, v0});
        m_objects.push_back({1, first});
    }

    std::size_t Objects() const { return m_objects.size(); }

    // One node per object, node k + 1 driving object k, all children of node 1; animations after
    // the list, each: the shared set-up frame, then two frames of one of four motions.
    void Animate(int total, const std::vector<Coord>& places) {
        const std::uint32_t setupFirst = 0;
        const std::uint32_t setupCount = SetUpNodes(places);
        // Motions: the whole figure bobs, leans, turns or grows; the second step returns.
        std::array<std::pair<std::uint32_t, std::uint32_t>, 8> motion{};
        const Coord& root = places.front();
        const std::array<Coord, 4> moved{
            {{root.rx, root.ry, root.rz, root.sx, root.sy, root.sz, root.px, root.py - 12, root.pz},
             {root.rx, root.ry, root.rz + 12, root.sx, root.sy, root.sz, root.px, root.py, root.pz},
             {root.rx, root.ry + 30, root.rz, root.sx, root.sy, root.sz, root.px, root.py, root.pz},
             {root.rx, root.ry, root.rz, root.sx * 1.2f, root.sy * 1.2f, root.sz * 1.2f, root.px, root.py,
              root.pz}}};
        for (int m = 0; m < 4; ++m) {
            motion[static_cast<std::size_t>(m * 2)] = {static_cast<std::uint32_t>(m_packets.size()), 1};
            m_packets.push_back({1, 1, 14, static_cast<std::uint32_t>(m_coords.size())});
            m_coords.push_back(moved[static_cast<std::size_t>(m)]);
            motion[static_cast<std::size_t>(m * 2 + 1)] = {static_cast<std::uint32_t>(m_packets.size()), 1};
            m_packets.push_back({1, 1, 14, 0});
        }
        for (int a = 0; a < total; ++a) {
            const std::uint32_t firstFrame = static_cast<std::uint32_t>(m_frames.size() / 3);
            const auto& [outFirst, outCount] = motion[static_cast<std::size_t>((a % 4) * 2)];
            const auto& [backFirst, backCount] = motion[static_cast<std::size_t>((a % 4) * 2 + 1)];
            const std::int32_t e1 = 1 + a % 2, e2 = e1 + 1 + a % 3;
            for (const auto& f : {std::array<std::int64_t, 3>{0, setupCount, setupFirst},
                                  std::array<std::int64_t, 3>{e1, outCount, outFirst},
                                  std::array<std::int64_t, 3>{e2, backCount, backFirst}})
                for (std::int64_t w : f)
                    m_frames.push_back(static_cast<std::uint32_t>(w));
            m_anime.push_back({1, 3, firstFrame});
        }
    }

    // The nodes as Animate makes them, and one motion in which node 1 (with every object under it)
    // passes through the key places, each reached at its tick: a model that travels.
    void AnimateTravel(const std::vector<Coord>& places,
                       const std::vector<std::pair<std::int32_t, Coord>>& keys) {
        AnimateMotions(places, {keys});
    }

    // The same nodes with one such motion per list of keys: animation k travels through keys k.
    void AnimateMotions(const std::vector<Coord>& places,
                        const std::vector<std::vector<std::pair<std::int32_t, Coord>>>& motions) {
        const std::uint32_t setupCount = SetUpNodes(places);
        for (const auto& keys : motions) {
            const std::uint32_t firstFrame = static_cast<std::uint32_t>(m_frames.size() / 3);
            for (std::uint32_t w : {0u, setupCount, 0u})
                m_frames.push_back(w);
            for (const auto& [tick, place] : keys) {
                m_frames.push_back(static_cast<std::uint32_t>(tick));
                m_frames.push_back(1);
                m_frames.push_back(static_cast<std::uint32_t>(m_packets.size()));
                m_packets.push_back({1, 1, 14, static_cast<std::uint32_t>(m_coords.size())});
                m_coords.push_back(place);
            }
            m_anime.push_back({1, static_cast<std::uint32_t>(keys.size() + 1), firstFrame});
        }
    }

    void SetTexture(const Bytes& image, const std::vector<DataGen::Part>& parts) {
        m_image = image;
        m_parts = parts;
    }
    // Colour tables of a texture of palette indexes (256 colours each, red in the low byte); the
    // model's primitives use table 0.
    void AddPalette(const std::array<std::uint32_t, 256>& colours) {
        for (std::uint32_t c : colours)
            Append(m_palettes, c);
        ++m_paletteCount;
    }
    void SetFaceSheet(std::uint32_t width, std::uint32_t height, std::uint32_t size, const Bytes& pixels) {
        m_face.clear();
        Append(m_face, width);
        Append(m_face, height);
        Append(m_face, size);
        Append(m_face, std::uint32_t{4});
        Append(m_face, pixels);
    }

    Bytes Finish() const {
        DataGen::ChunkList file;
        if (!m_image.empty()) {
            DataGen::ChunkList inner;
            inner.Add("Texture", m_image).Add("Parts", DataGen::PartsPayload(m_parts));
            file.Add("TextureParts", inner.End());
        }
        file.Add("Vertex", Counted(m_vertices))
            .Add("Primitive", Counted(m_primitives))
            .Add("Object", Counted(m_objects));
        if (!m_anime.empty()) {
            Bytes frames;
            Append(frames, static_cast<std::uint32_t>(m_frames.size() / 3));
            for (std::uint32_t w : m_frames)
                Append(frames, w);
            file.Add("Anime", Counted(m_anime))
                .Add("AnimeFrame", frames)
                .Add("AnimePacket", Counted(m_packets));
            file.Add("AnimeCoord", Counted(m_coords));
        }
        if (!m_face.empty()) file.Add("Face", m_face);
        if (m_paletteCount != 0) {
            Bytes palettes;
            Append(palettes, m_paletteCount);
            palettes.insert(palettes.end(), m_palettes.begin(), m_palettes.end());
            file.Add("Palette", palettes);
        }
        return file.End();
    }

private:
    // One node per object, node k + 1 driving object k, all children of node 1; returns the number
    // of set-up packets (they start the packet list).
    std::uint32_t SetUpNodes(const std::vector<Coord>& places) {
        for (std::size_t k = 0; k < places.size(); ++k) {
            const auto node = static_cast<std::uint16_t>(k + 1);
            m_packets.push_back({node, 8, 0, 0});
            m_packets.push_back({node, 2, 0, static_cast<std::uint32_t>(k + 1)});
            if (k > 0) m_packets.push_back({node, 3, 0, 1});
            m_packets.push_back({node, 1, 14, static_cast<std::uint32_t>(m_coords.size())});
            m_coords.push_back(places[k]);
        }
        return static_cast<std::uint32_t>(m_packets.size());
    }

    template <class T> static Bytes Counted(const std::vector<T>& list) {
        Bytes out;
        Append(out, static_cast<std::uint32_t>(list.size()));
        for (const T& t : list)
            Append(out, t);
        return out;
    }

    struct ObjectRecord {
        std::uint32_t count, first;
    };
    struct AnimeRecord {
        std::int32_t tickLength;
        std::uint32_t frames, first;
    };
    std::vector<Vertex> m_vertices;
    std::vector<Primitive> m_primitives;
    std::uint8_t m_variant = 0;
    std::vector<ObjectRecord> m_objects;
    std::vector<AnimeRecord> m_anime;
    std::vector<std::uint32_t> m_frames;
    std::vector<Packet> m_packets;
    std::vector<Coord> m_coords;
    Bytes m_image;
    std::vector<DataGen::Part> m_parts;
    Bytes m_face;
    Bytes m_palettes;
    std::uint32_t m_paletteCount = 0;
};

} // namespace DataGen

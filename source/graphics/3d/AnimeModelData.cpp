/*
 * Loads animated models from chunk files and turns their key frames into object matrices.
 * MakeShared has Build read the model, then BuildAnimations read the animation, frame and packet
 * records, each pointing at a range of the next. ApplyFrame plays one frame's packets on the
 * caller's node list, and ComposeNodes writes the result into the objects, which belong to the
 * data and so hold the pose composed last. SetFace copies a face into the texture, and AttachModel
 * and DetachModel tie a second model to an object.
 */
#include "graphics/3d/AnimeModelData.h"
#include "graphics_core/resource/ReadHelpers.h"

#include "graphics_core/draw/DrawSuspend.h"
#include "graphics_core/resource/ResourceFile.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/memory/QXAllocator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace QX3D {
namespace AnimeModelDataLocal {

using ReadHelpers::Fail;
using ReadHelpers::Read;

struct Array {
    const std::uint8_t* base = nullptr;
    std::uint32_t count = 0;
    bool found = false;
};

// Returns true for a chunk the file does not have, leaving the count at 0; false means a malformed
// one. Any index into an absent array then fails the caller's range check.
bool ReadArray(const CChunk& file, const char* name, std::uint32_t size, Array* out, std::string* error) {
    const CChunk::Result chunk = file.Find(name);
    if (!chunk.found) return true;
    if (chunk.size < 4) return Fail(error, std::string("\"") + name + "\" chunk shorter than its count");
    out->count = Read<std::uint32_t>(chunk.data);
    // Dividing the size instead of multiplying the count keeps a huge count from wrapping around.
    // A chunk of 40 bytes with 12-byte records holds (40 - 4) / 12 = 3.
    if ((chunk.size - 4) / size < out->count)
        return Fail(error, std::string("\"") + name + "\" declares " + std::to_string(out->count) +
                               " records, holds " + std::to_string((chunk.size - 4) / size));
    out->base = chunk.data + 4;
    out->found = true;
    return true;
}

// The position is the model number, and AnimePath picks the folder by ranges of it, so inserting a
// name shifts both.
constexpr const char* kNames[75] = {
    "P_BF_MG",   "DFC",       "DM04_00",  "DM04_01", "SP00_00",  "MOJI",     "NENAI_00", "REVIVE_00",
    "REVIVE_01", "NIT_00",    "NIT_01",   "NIT_02",  "DEAD0_00", "DEAD1_01", "DM01_00",  "DM02_00",
    "DM02_01",   "DM03_00",   "EM00_00",  "EM01_00", "EM02_00",  "EM03_00",  "EM04_00",  "EM04_01",
    "EM06_00",   "EM06_01",   "M00_00",   "M00_01",  "M01_00",   "M01_01",   "M01_02",   "M02_00",
    "M02_01",    "M02_02",    "M02_03",   "M02_04",  "M03_00",   "M03_01",   "M04_00",   "M05_00",
    "M07_00",    "M07_01",    "M10_00",   "M10_01",  "M10_03",   "M13_01",   "MM00_02",  "MM00_03",
    "MM01B_00",  "MM01B_01",  "MM01B_02", "MM02_00", "MM02_01",  "MM02_02",  "MM02_03",  "MM02_05",
    "MM03_00",   "MM03_03",   "MM03B_00", "MM04_01", "MM04_02",  "MM04_03",  "MM04B_00", "SP05_00",
    "SP08_00",   "SP13_00",   "SP15_00",  "SP15_01", "SP22_00",  "SP24_00",  "SP25_00",  "SP26_00",
    "SP30_00",   "ENDING_01", "ENDING_02"};

// Ids are not positions: node 7 may stand at position 2, and moves down when an earlier node is
// erased. Gives -1 when no node in the list has the id.
int FindNode(const AnimeModelData::Nodes& nodes, std::uint16_t id) {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].id == id) return static_cast<int>(i);
    return -1;
}

} // namespace AnimeModelDataLocal

struct AnimeModelData::CreateHelper : AnimeModelData {
    CreateHelper() = default;
};

// Empty outside 0 to 74, which Load takes as no file. Number 14 gives "/Battle/Magic/DM01_00.mdl".
std::string AnimeModelData::AnimePath(std::int32_t number) {
    if (number < 0 || number > 74) return {};
    const char* folder = number <= 13   ? "/Battle/Etc"
                         : number <= 62 ? "/Battle/Magic"
                         : number <= 72 ? "/Battle/Ability"
                                        : "/Ending";
    return std::string(folder) + "/" + AnimeModelDataLocal::kNames[number] + ".mdl";
}

std::shared_ptr<AnimeModelData> AnimeModelData::Load(std::int32_t number) {
    const std::string path = AnimePath(number);
    if (path.empty()) {
        QX2D::ReportResourceError("animated model " + std::to_string(number),
                                  "no model file for this number");
        return nullptr;
    }
    const QX2D::ResourceBytes file = QX2D::ReadResource(path);
    if (!file) return nullptr;
    auto data = MakeShared(number, file.data, file.size, number == 73 || number == 74, path);
    if (data && number == 73) {
        data->SetEdgeByColor(4, 0xff5aeaffu);
        data->SetEdgeByColor(5, 0xff5aeaffu);
    }
    if (data && number == 74) data->SetEdgeObjects({5, 8, 9, 12, 15});
    return data;
}

std::shared_ptr<AnimeModelData> AnimeModelData::MakeShared(std::int32_t number, const void* bytes,
                                                           std::size_t size, bool outline,
                                                           std::string_view name) {
    const QX2D::ResourceBytes file = QX2D::ExpandResource(bytes, size, name);
    if (!file) return nullptr;
    auto data = std::allocate_shared<CreateHelper>(QX::Allocator<CreateHelper>());
    std::string error;
    const CChunk chunks(file.data, file.size);
    if (!data->Build(number, chunks, outline, &error) || !data->BuildAnimations(chunks, &error)) {
        QX2D::ReportResourceError(name, error);
        return nullptr;
    }
    return data;
}

// Everything kept is copied out of the file's bytes. Packets get their attribute or coordinate
// values inlined here, so ApplyFrame has no index left to check against those arrays.
bool AnimeModelData::BuildAnimations(const CChunk& file, std::string* error) {
    AnimeModelDataLocal::Array anime, frames, packets, attributes, coordinates;
    // The calls without a namespace still find ReadArray, through the namespace of their Array
    // argument.
    if (!AnimeModelDataLocal::ReadArray(file, "Anime", 12, &anime, error) || !ReadArray(file, "AnimeFrame", 12, &frames, error) ||
        !ReadArray(file, "AnimePacket", 8, &packets, error) ||
        !ReadArray(file, "AnimeAttr", 8, &attributes, error) ||
        !ReadArray(file, "AnimeCoord", 36, &coordinates, error))
        return false;
    if (!anime.found) return AnimeModelDataLocal::Fail(error, "no \"Anime\" chunk");
    animations.reserve(anime.count);
    for (std::uint32_t a = 0; a < anime.count; ++a) {
        const std::uint8_t* r = anime.base + a * 12;
        Animation animation;
        animation.tickLength = AnimeModelDataLocal::Read<std::int32_t>(r);
        const std::uint32_t frameCount = AnimeModelDataLocal::Read<std::uint32_t>(r + 4), firstFrame = AnimeModelDataLocal::Read<std::uint32_t>(r + 8);
        // Checking firstFrame first keeps the subtraction from going below zero. Frames 4+3 of 6
        // are refused, as 3 > 6 - 4.
        if (firstFrame > frames.count || frameCount > frames.count - firstFrame)
            return AnimeModelDataLocal::Fail(error, "\"Anime\" record " + std::to_string(a) + ": key frames " +
                                   std::to_string(firstFrame) + "+" + std::to_string(frameCount) + " of " +
                                   std::to_string(frames.count));
        // Counts nodes alive at once in this animation, creations less removals, and the peak,
        // from which AnimeModel reserves its node list. Two creations, a removal and one more
        // creation peak at 2.
        int alive = 0, most = 0;
        for (std::uint32_t f = firstFrame; f < firstFrame + frameCount; ++f) {
            const std::uint8_t* fr = frames.base + f * 12;
            Animation::Frame frame;
            frame.endTick = AnimeModelDataLocal::Read<std::int32_t>(fr);
            const std::uint32_t packetCount = AnimeModelDataLocal::Read<std::uint32_t>(fr + 4),
                                firstPacket = AnimeModelDataLocal::Read<std::uint32_t>(fr + 8);
            if (firstPacket > packets.count || packetCount > packets.count - firstPacket)
                return AnimeModelDataLocal::Fail(error, "\"AnimeFrame\" record " + std::to_string(f) + ": packets " +
                                       std::to_string(firstPacket) + "+" + std::to_string(packetCount) +
                                       " of " + std::to_string(packets.count));
            for (std::uint32_t p = firstPacket; p < firstPacket + packetCount; ++p) {
                const std::uint8_t* pr = packets.base + p * 8;
                AnimationPacket packet;
                packet.node = AnimeModelDataLocal::Read<std::uint16_t>(pr);
                packet.kind = pr[2];
                packet.sub = pr[3];
                const std::uint32_t value = AnimeModelDataLocal::Read<std::uint32_t>(pr + 4);
                const std::string where = "\"AnimePacket\" record " + std::to_string(p);
                if (packet.kind == 0) {
                    if (value >= attributes.count)
                        return AnimeModelDataLocal::Fail(error, where + ": attribute " + std::to_string(value) + " of " +
                                               std::to_string(attributes.count));
                    std::memcpy(packet.value.data(), attributes.base + value * 8, 8);
                } else if (packet.kind == 1) {
                    if (value >= coordinates.count)
                        return AnimeModelDataLocal::Fail(error, where + ": coordinate " + std::to_string(value) + " of " +
                                               std::to_string(coordinates.count));
                    std::memcpy(packet.value.data(), coordinates.base + value * 36, 36);
                } else if (packet.kind == 8) {
                    alive += packet.sub == 0 ? 1 : -1;
                    most = std::max(most, alive);
                } else {
                    std::memcpy(packet.value.data(), &value, 4);
                }
                frame.packets.push_back(packet);
            }
            animation.frames.push_back(std::move(frame));
        }
        nodeCapacity = std::max(nodeCapacity, static_cast<std::uint32_t>(most));
        animations.push_back(std::move(animation));
    }
    const CChunk::Result face = file.Find("Face");
    if (face.found) {
        if (face.size < 16) return AnimeModelDataLocal::Fail(error, "\"Face\" chunk shorter than its 16-byte head");
        faceWidth = AnimeModelDataLocal::Read<std::uint32_t>(face.data);
        faceHeight = AnimeModelDataLocal::Read<std::uint32_t>(face.data + 4);
        faceSize = AnimeModelDataLocal::Read<std::uint32_t>(face.data + 8);
        faceBytesPerPixel = AnimeModelDataLocal::Read<std::uint32_t>(face.data + 12);
        const std::uint64_t bytes = static_cast<std::uint64_t>(faceWidth) * faceHeight * faceBytesPerPixel;
        // A face is a square of faceSize, so the sheet needs at least that many rows. The width is
        // left to SetFace, which knows the face asked for.
        if ((faceBytesPerPixel != 1 && faceBytesPerPixel != 4) || bytes > face.size - 16 ||
            faceSize > faceHeight)
            return AnimeModelDataLocal::Fail(error, "\"Face\" at byte 0: sheet " + std::to_string(faceWidth) + " x " +
                                   std::to_string(faceHeight) + " x " + std::to_string(faceBytesPerPixel) +
                                   " does not fit its " + std::to_string(face.size - 16) + " bytes");
        facePixels.assign(face.data + 16, face.data + 16 + bytes);
    }
    currentFace = -1;
    return true;
}

// Packets run in file order and change the nodes step by step, so a node must be created before a
// packet can set it. Packets of kinds 0 to 3 for an absent node are ignored.
void AnimeModelData::ApplyFrame(Nodes& nodes, const Animation::Frame& frame) {
    for (const AnimationPacket& p : frame.packets) {
        const int n = AnimeModelDataLocal::FindNode(nodes, p.node);
        switch (p.kind) {
        case 0:
            if (n >= 0) {
                // Bits set in the mask are kept, then the new bits are added. Mask 0x7fffffff with
                // bits 0 clears only bit 31, which makes ComposeNodes show the object.
                const std::uint32_t mask = AnimeModelDataLocal::Read<std::uint32_t>(p.value.data()),
                                    bits = AnimeModelDataLocal::Read<std::uint32_t>(p.value.data() + 4);
                nodes[static_cast<std::size_t>(n)].attributes =
                    (nodes[static_cast<std::size_t>(n)].attributes & mask) | bits;
            }
            break;
        case 1:
            if (n >= 0) {
                Object& node = nodes[static_cast<std::size_t>(n)];
                float v[9];
                std::memcpy(v, p.value.data(), sizeof v);
                // The bits of sub pick which parts change: 10 = 2 + 8 sets rotation and position
                // and keeps the scale. The fourth component stays as it was.
                if (p.sub & 2) node.coordinate.rotation = {v[0], v[1], v[2], node.coordinate.rotation[3]};
                if (p.sub & 4) node.coordinate.scale = {v[3], v[4], v[5], node.coordinate.scale[3]};
                if (p.sub & 8) node.coordinate.position = {v[6], v[7], v[8], node.coordinate.position[3]};
                node.dirty = 1;
            }
            break;
        case 2:
            if (n >= 0) {
                // Targets are stored one higher: 1 means object 0, and 0 means none. The wider
                // type lets 0 become -1 instead of wrapping.
                const std::int64_t target =
                    static_cast<std::int64_t>(AnimeModelDataLocal::Read<std::uint32_t>(p.value.data())) - 1;
                nodes[static_cast<std::size_t>(n)].target =
                    target >= 0 && target < static_cast<std::int64_t>(objects.size())
                        ? static_cast<std::int32_t>(target)
                        : -1;
            }
            break;
        case 3:
            if (n >= 0) {
                // The packet names the parent by id, but the node keeps a position in the list, so
                // the parent must already be created. An unknown id, or the node's own, leaves it
                // without a parent.
                const int parent =
                    AnimeModelDataLocal::FindNode(nodes, static_cast<std::uint16_t>(AnimeModelDataLocal::Read<std::uint32_t>(p.value.data())));
                nodes[static_cast<std::size_t>(n)].parent = parent == n ? -1 : parent;
            }
            break;
        case 8:
            if (p.sub == 0) {
                // Creating a node that is alive leaves it as it is, so a looping animation can
                // pass its creation packets again.
                if (n < 0) {
                    Object node;
                    node.id = p.node;
                    nodes.push_back(node);
                }
            } else if (n >= 0) {
                nodes.erase(nodes.begin() + n);
                // Parents point into the list by position: follow the move.
                for (Object& o : nodes) {
                    // With position 3 erased, parent 5 becomes 4, and a child of 3 becomes a root.
                    if (o.parent == n)
                        o.parent = -1;
                    else if (o.parent > n)
                        --o.parent;
                }
            }
            break;
        default:
            break;
        }
    }
    // While drawing is suspended the nodes still change and keep their dirty marks, so the next
    // composition catches up.
    if (!DrawSuspend) ComposeNodes(nodes);
}

// A node's own matrix is cached and rebuilt only when dirty; the product with its ancestors is
// worked out afresh at each call, so a moved parent carries its children without marking them.
void AnimeModelData::ComposeNodes(Nodes& nodes) {
    const auto refresh = [](Object& node) {
        if (node.dirty) {
            node.dirty = 0;
            node.matrix = node.coordinate.MakeMatrix();
        }
    };
    for (Object& node : nodes) {
        if (node.target < 0 || static_cast<std::size_t>(node.target) >= objects.size()) continue;
        refresh(node);
        Kernel::CMatrix m = node.matrix;
        // A parent chain longer than the list means a loop in the data: stop there.
        std::size_t steps = 0;
        // Goes from the node up to its root, applying the nearest parent first: node, parent, then
        // grandparent.
        for (int p = node.parent;
             p >= 0 && static_cast<std::size_t>(p) < nodes.size() && steps <= nodes.size(); ++steps) {
            Object& ancestor = nodes[static_cast<std::size_t>(p)];
            refresh(ancestor);
            m = Multiply(m, ancestor.matrix);
            p = ancestor.parent;
        }
        ModelData::Object& target = objects[static_cast<std::size_t>(node.target)];
        target.matrix = m;
        // Bit 31 of the node's own attributes becomes hide bit 0. Ancestors' bits do not count,
        // and the other hide bits stay, among them those set by AttachModel.
        const std::uint32_t hidden = (node.attributes >> 31) & 1u;
        target.hide = (target.hide & ~1u) | hidden;
        if (node.drivesAttachment && target.attached) {
            // The attached model moves as one piece: each of its objects takes the node's matrix
            // and visibility in place of its own.
            for (ModelData::Object& o : target.attached->objects) {
                o.matrix = m;
                o.hide = (o.hide & ~1u) | hidden;
            }
        }
    }
}

void AnimeModelData::SetFace(std::int32_t n) {
    if (texture == nullptr || n < 0 || n == currentFace || parts.empty() || faceSize == 0) return;
    const std::uint32_t bpp = palettes.empty() ? 4 : 1;
    if (bpp != faceBytesPerPixel) return;
    // Faces lie side by side: in a sheet 256 wide with faces of 64, face 3 ends at 4 * 64 = 256
    // and face 4 is refused.
    if (static_cast<std::uint64_t>(n + 1) * faceSize > faceWidth) return; // the sheet has no such face
    const std::uint32_t W = Kernel::Graphics::GetTextureWidth(texture),
                        H = Kernel::Graphics::GetTextureHeight(texture);
    // The face goes to the upper left corner of the first part's texture area: uLeft 0.5 of a
    // texture 256 wide gives x = 128.
    const std::uint32_t x = static_cast<std::uint32_t>(std::trunc(static_cast<float>(W) * parts[0].uLeft));
    const std::uint32_t y = static_cast<std::uint32_t>(std::trunc(static_cast<float>(H) * parts[0].vTop));
    if (x + faceSize > W || y + faceSize > H) return;
    currentFace = n;
    auto* pixels = static_cast<std::uint8_t*>(Kernel::Graphics::LockTextureAddress(texture, false, true));
    if (pixels == nullptr) return;
    // Copies row by row, as texture and sheet may differ in width. Face 2 of size 64 in a sheet
    // 256 wide starts row 1 at pixel 256 + 128 = 384.
    for (std::uint32_t i = 0; i < faceSize; ++i)
        std::memcpy(pixels + (static_cast<std::size_t>(y + i) * W + x) * bpp,
                    facePixels.data() +
                        (static_cast<std::size_t>(i) * faceWidth + static_cast<std::size_t>(n) * faceSize) *
                            bpp,
                    static_cast<std::size_t>(faceSize) * bpp);
    Kernel::Graphics::UnlockTextureAddress(texture);
}

// The mask in bit stays in hide until DetachModel gets the same one. Bit 0 would not last, as
// ComposeNodes rewrites it for an object that a node targets.
void AnimeModelData::AttachModel(Nodes& nodes, std::size_t object, std::shared_ptr<ModelData> data,
                                 std::uint32_t bit) {
    if (object >= objects.size()) return;
    objects[object].attached = std::move(data);
    objects[object].hide |= bit;
    // The flag goes to nodes aimed at the object now, so attach after the frame that sets the
    // target.
    for (Object& node : nodes)
        if (node.target == static_cast<std::int32_t>(object)) node.drivesAttachment = 1;
}

void AnimeModelData::DetachModel(Nodes& nodes, std::size_t object, std::uint32_t bit) {
    if (object >= objects.size()) return;
    objects[object].attached.reset();
    objects[object].hide &= ~bit;
    for (Object& node : nodes)
        if (node.target == static_cast<std::int32_t>(object)) node.drivesAttachment = 0;
}

} // namespace QX3D

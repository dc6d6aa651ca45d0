/*
 * Keeps the shader choice, matrices, lights and colours of the draw layer in one static state and
 * hands them to the device draw by draw. The setters mostly just store values;
 * UploadDrawConstants, registered by Initialize as the draw callback, copies them into a fresh
 * record of the pool for each draw. The pool has two halves, and ResetFrameState closes the
 * current one with a fence and moves to the other once the device is done with it. Initialize has
 * to run before the first draw, and Finalize waits for both halves before it releases them.
 */
#include "graphics_core/draw/Draw.h"

#include "kernel/graphics/DrawBatch.h"

#include <cmath>
#include <cstring>

namespace Draw {
namespace DrawLocal {

// The dirty mark means the matrix has changed since it was last taken up by an upload.
struct MatrixRecord {
    Kernel::CMatrix matrix = Kernel::CMatrix::Identity();
    bool dirty = false;
};

// One block of per-draw records: three structured buffers cut into records. A half holds 4000
// records (16 blocks of 256) and grows by blocks.
struct PoolBlock {
    Kernel::StructuredBuffer* vertex = nullptr;
    Kernel::StructuredBuffer* world = nullptr;
    Kernel::StructuredBuffer* pixel = nullptr;
};

// Two halves let one frame be written while the device may still read the one before. The counter
// is the next free record and so also the number of draws taken.
struct PoolHalf {
    std::vector<PoolBlock> blocks;
    std::uint32_t counter = 0;
    void* fence = nullptr; // set when the half's frame ended; waited on before it is written again
};

// World slot n is kept in record n + 2, so the lights share storage with world slots 2 and 3, and
// SetWorld on those slots overwrites them.
constexpr std::uint32_t kLightDirections = 4; // record of world slot 2
constexpr std::uint32_t kLightColours = 5;    // record of world slot 3

struct State {
    bool initialized = false;
    std::vector<std::shared_ptr<Shader_s>> vertexShaders;
    std::vector<std::shared_ptr<Shader_s>> pixelShaders;
    std::int32_t current = kNoShader;
    // Record 0 is the projection, record 1 the view, and records 2 to 57 are the 56 world slots.
    std::array<MatrixRecord, 58> records{};
    // A packed copy of the world slots, 16 floats each. Only changed slots are refreshed in it,
    // but it is uploaded whole.
    std::array<float, 56 * 16> worldArray{};
    float vertexExtraA[4] = {0, 0, 0, 0};
    float vertexExtraB[4] = {0, 0, 0, 0};
    float modulate[4] = {1, 1, 1, 1};
    float pixelExtra[4] = {0, 0, 0, 0};
    float material[4] = {0, 0, 0, 0};
    float spriteColour[4] = {0, 0, 0, 0};
    float scrollRect[4] = {0, 0, 1, 1};
    float scrollOffset[4] = {0, 0, 0, 0};
    float outline[4] = {0.04f, 1, 1, 0};
    float textColour[4] = {0, 0, 0, 0};
    bool worldUpload = false;
    // On the null device nothing reads the constant blocks: a draw takes its record and leaves the
    // matrices marked as uploaded, without copying them.
    bool countOnly = false;
    std::array<PoolHalf, 2> pool;
    std::uint32_t half = 0;
    std::uint32_t vertexStride = 0, worldStride = 0, pixelStride = 0;
};

State& S() {
    static State state;
    return state;
}

// With alignment 256, 200 becomes 256 and 256 stays as it is. The alignment must not be zero.
std::uint32_t RoundUp(std::uint32_t value, std::uint32_t alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

// Needs the strides in the state to be set already. Adding a block can move the others, so a
// reference to a block must be taken after this call.
void AddBlock(PoolHalf& half) {
    State& s = S();
    PoolBlock block;
    block.vertex = Kernel::Graphics::CreateStructuredBuffer(s.vertexStride * kRecordsPerBlock);
    block.world = Kernel::Graphics::CreateStructuredBuffer(s.worldStride * kRecordsPerBlock);
    block.pixel = Kernel::Graphics::CreateStructuredBuffer(s.pixelStride * kRecordsPerBlock);
    half.blocks.push_back(block);
}

void ReleasePool() {
    for (PoolHalf& half : S().pool) {
        // The device may still be reading the half, so its buffers are released only after the
        // wait.
        Kernel::Graphics::WaitFence(half.fence);
        half.fence = nullptr;
        for (PoolBlock& block : half.blocks) {
            Kernel::Graphics::ReleaseStructuredBuffer(block.vertex);
            Kernel::Graphics::ReleaseStructuredBuffer(block.world);
            Kernel::Graphics::ReleaseStructuredBuffer(block.pixel);
        }
        half.blocks.clear();
        half.counter = 0;
    }
}

void SetDefaults() {
    State& s = S();
    s.current = kNoShader;
    for (MatrixRecord& r : s.records)
        r = MatrixRecord{};
    s.worldArray.fill(0.0f);
    // Elements 0, 5, 10 and 15 of a 4x4 matrix are its diagonal, so every slot starts as the
    // identity, matching the records reset above.
    for (std::uint32_t slot = 0; slot < 56; ++slot)
        for (int i = 0; i < 4; ++i)
            s.worldArray[slot * 16 + static_cast<std::uint32_t>(i) * 5] = 1.0f;
    const float fill4[4] = {0, 0, 0, 0};
    std::memcpy(s.vertexExtraA, fill4, sizeof fill4);
    std::memcpy(s.vertexExtraB, fill4, sizeof fill4);
    std::memcpy(s.pixelExtra, fill4, sizeof fill4);
    std::memcpy(s.material, fill4, sizeof fill4);
    std::memcpy(s.spriteColour, fill4, sizeof fill4);
    std::memcpy(s.scrollOffset, fill4, sizeof fill4);
    std::memcpy(s.textColour, fill4, sizeof fill4);
    const float one4[4] = {1, 1, 1, 1};
    std::memcpy(s.modulate, one4, sizeof one4);
    const float rect[4] = {0, 0, 1, 1};
    std::memcpy(s.scrollRect, rect, sizeof rect);
    const float outline[4] = {0.04f, 1, 1, 0};
    std::memcpy(s.outline, outline, sizeof outline);
    s.worldUpload = false;
    // Each component is about 0.577, which gives the default light direction a length of 1.
    const float k = 1.0f / std::sqrt(3.0f);
    SetLightDirection(0, -k, -k, -k);
    SetLightDirection(1, 0, 0, 0);
    SetLightDirection(2, 0, 0, 0);
    SetLightColor(0, 1, 1, 1);
    SetLightColor(1, 0, 0, 0);
    SetLightColor(2, 0, 0, 0);
    SetAmbient(0.3f, 0.3f, 0.3f);
    // The setters above marked the lights as changed. Clearing that loses nothing, since
    // UploadDrawConstants marks both again whenever it uploads the world array.
    s.records[kLightDirections].dirty = false;
    s.records[kLightColours].dirty = false;
}

} // namespace DrawLocal

// Runs when the last shared pointer to the shader goes, which may be after Finalize if someone
// took a copy from VertexShaders() or PixelShaders().
Shader_s::~Shader_s() {
    Kernel::Graphics::ReleaseShader(vertexShader);
    Kernel::Graphics::ReleaseShader(pixelShader);
}

void Initialize() {
    DrawLocal::State& s = DrawLocal::S();
    // A second call starts over; otherwise the shaders would be appended behind the old ones and
    // the indices would no longer match.
    if (s.initialized) Finalize();
    for (const Kernel::ShaderCode::Entry& entry : Kernel::ShaderCode::VertexShaders) {
        auto shader = std::make_shared<Shader_s>();
        shader->vertexShader = Kernel::Graphics::CreateVertexShader(entry.code, entry.size);
        shader->flags = static_cast<std::int32_t>(entry.flags);
        // The position in the list is the shader's index, on which ShaderTable and SetShader rely,
        // so the order of the entries has to be kept.
        s.vertexShaders.push_back(std::move(shader));
    }
    for (const Kernel::ShaderCode::Entry& entry : Kernel::ShaderCode::PixelShaders) {
        auto shader = std::make_shared<Shader_s>();
        shader->pixelShader = Kernel::Graphics::CreatePixelShader(entry.code, entry.size);
        shader->flags = static_cast<std::int32_t>(entry.flags);
        s.pixelShaders.push_back(std::move(shader));
    }
    DrawLocal::SetDefaults();
    // Each record is bound at its own offset into a buffer, so the strides are rounded up to the
    // alignment the device reports. They must be known before AddBlock sizes its buffers.
    const std::uint32_t alignment = Kernel::Graphics::GetStructuredBufferAlignment();
    s.vertexStride = DrawLocal::RoundUp(kVertexBlockBytes, alignment);
    s.worldStride = DrawLocal::RoundUp(kWorldArrayBytes, alignment);
    s.pixelStride = DrawLocal::RoundUp(kPixelBlockBytes, alignment);
    s.half = 0;
    for (DrawLocal::PoolHalf& half : s.pool) {
        half.counter = 0;
        // At 256 records a block, 15 blocks hold 3840 and fall short of 4000, so the loop stops at
        // 16.
        while (half.blocks.size() * kRecordsPerBlock < kRecordsPerHalf)
            AddBlock(half);
    }
    s.countOnly = Kernel::Graphics::GetDeviceKind() == Kernel::Graphics::DeviceKind::Null;
    Kernel::Graphics::SetDrawCallback(&UploadDrawConstants, nullptr);
    s.initialized = true;
}

void Finalize() {
    DrawLocal::State& s = DrawLocal::S();
    if (!s.initialized) return;
    // The callback and the shaders are detached before the things they use are released. Without a
    // device there is nothing to detach from.
    if (Kernel::Graphics::GetObject() != nullptr) {
        Kernel::Graphics::SetDrawCallback(nullptr, nullptr);
        Kernel::Graphics::SetShaders(nullptr, nullptr);
    }
    DrawLocal::ReleasePool();
    s.vertexShaders.clear();
    s.pixelShaders.clear();
    s.current = kNoShader;
    s.initialized = false;
}

bool IsInitialized() {
    return DrawLocal::S().initialized;
}

// The index chooses the pixel shader directly, and ShaderTable gives the vertex shader that goes
// with it, so several pixel shaders can share one vertex shader.
void SetShader(std::int32_t index) {
    DrawLocal::State& s = DrawLocal::S();
    // Skips binding a shader that is already current. ResetFrameState sets the current one to
    // kNoShader, so the first real shader of a frame is bound again.
    if (index == s.current) return;
    s.current = index;
    // The index has been stored by now, so GetShader returns it even when it is out of range or no
    // shaders are loaded.
    if (index < 0 || index >= kNoShader || s.pixelShaders.empty()) {
        Kernel::Graphics::SetShaders(nullptr, nullptr);
        return;
    }
    Kernel::Graphics::SetShaders(s.vertexShaders[ShaderTable[static_cast<std::size_t>(index)]]->vertexShader,
                                 s.pixelShaders[static_cast<std::size_t>(index)]->pixelShader);
}

std::int32_t GetShader() {
    return DrawLocal::S().current;
}
const std::vector<std::shared_ptr<Shader_s>>& VertexShaders() {
    return DrawLocal::S().vertexShaders;
}
const std::vector<std::shared_ptr<Shader_s>>& PixelShaders() {
    return DrawLocal::S().pixelShaders;
}

void ResetViewport() {
    Kernel::Graphics::SetViewport(0, 0, 0, 0, true);
    Kernel::Graphics::SetScissor(0, 0, 0, 0, true);
}

// Takes effect at the next draw. Records 0 and 1 are copied for every uploaded draw, whether
// marked or not.
void SetProjection(const Kernel::CMatrix& matrix) {
    DrawLocal::S().records[0] = {matrix, true};
}
void SetView(const Kernel::CMatrix& matrix) {
    DrawLocal::S().records[1] = {matrix, true};
}
void SetWorld(std::uint32_t slot, const Kernel::CMatrix& matrix) {
    // A slot of 56 or more is ignored without notice.
    if (slot < 56) DrawLocal::S().records[slot + 2] = {matrix, true};
}
// A record number of 58 or more throws. The reference is to the live record and changes with the
// next setter.
const Kernel::CMatrix& GetMatrixRecord(std::uint32_t record) {
    return DrawLocal::S().records.at(record).matrix;
}
bool IsMatrixRecordDirty(std::uint32_t record) {
    return DrawLocal::S().records.at(record).dirty;
}

void SetLight(std::uint32_t n, const float direction[3], const float colour[3]) {
    SetLightDirection(n, direction[0], direction[1], direction[2]);
    SetLightColor(n, colour[0], colour[1], colour[2]);
}

// Each light takes one row of the matrix. The direction is stored as given, without being
// normalised, and a light above 2 is ignored.
void SetLightDirection(std::uint32_t n, float x, float y, float z) {
    if (n > 2) return;
    DrawLocal::MatrixRecord& r = DrawLocal::S().records[DrawLocal::kLightDirections];
    r.matrix.m[n][0] = x;
    r.matrix.m[n][1] = y;
    r.matrix.m[n][2] = z;
    r.matrix.m[n][3] = 0.0f;
    r.dirty = true;
}

// Colours lie the other way round from directions: light n takes column n, one channel a row.
// Light 1's red, green and blue go to m[0][1], m[1][1] and m[2][1].
void SetLightColor(std::uint32_t n, float red, float green, float blue) {
    if (n > 2) return;
    DrawLocal::MatrixRecord& r = DrawLocal::S().records[DrawLocal::kLightColours];
    r.matrix.m[0][n] = red;
    r.matrix.m[1][n] = green;
    r.matrix.m[2][n] = blue;
    r.matrix.m[3][n] = 0.0f;
    r.dirty = true;
}

// The ambient colour takes column 3, which the three lights leave free. GetAmbient returns 0 as
// its fourth value, not the 1 stored here.
void SetAmbient(float red, float green, float blue) {
    DrawLocal::MatrixRecord& r = DrawLocal::S().records[DrawLocal::kLightColours];
    r.matrix.m[0][3] = red;
    r.matrix.m[1][3] = green;
    r.matrix.m[2][3] = blue;
    r.matrix.m[3][3] = 1.0f;
    r.dirty = true;
}

std::array<float, 4> GetLightDirection(std::uint32_t n) {
    if (n > 2) return {0, 0, 0, 0};
    const Kernel::CMatrix& m = DrawLocal::S().records[DrawLocal::kLightDirections].matrix;
    return {m.m[n][0], m.m[n][1], m.m[n][2], 0.0f};
}

std::array<float, 4> GetLightColor(std::uint32_t n) {
    if (n > 2) return {0, 0, 0, 0};
    const Kernel::CMatrix& m = DrawLocal::S().records[DrawLocal::kLightColours].matrix;
    return {m.m[0][n], m.m[1][n], m.m[2][n], 0.0f};
}

std::array<float, 4> GetAmbient() {
    const Kernel::CMatrix& m = DrawLocal::S().records[DrawLocal::kLightColours].matrix;
    return {m.m[0][3], m.m[1][3], m.m[2][3], 0.0f};
}

// Shares the material vector with SetMaterialSwitch: the row is element 0 and the switch element
// 1, so neither disturbs the other.
void SetPaletteRow(std::uint32_t row) {
    DrawLocal::S().material[0] = static_cast<float>(row);
}
void SetMaterialSwitch(bool on) {
    DrawLocal::S().material[1] = on ? 1.0f : 0.0f;
}

void SetSpriteColor(float r, float g, float b, float a) {
    float* c = DrawLocal::S().spriteColour;
    c[0] = r, c[1] = g, c[2] = b, c[3] = a;
}

void SetModulateColor(float r, float g, float b, float a) {
    float* c = DrawLocal::S().modulate;
    c[0] = r, c[1] = g, c[2] = b, c[3] = a;
}

std::uint32_t ModulateColour() {
    std::uint32_t packed = 0;
    for (int k = 0; k < 4; ++k) {
        const float c = DrawLocal::S().modulate[k];
        // Packs the first component into the lowest byte and the fourth into the highest.
        // Fractions are cut off, so 0.5 becomes 127; values outside 0 to 1 are held at the ends so
        // that they cannot spill into the next byte.
        packed |= (c <= 0.0f ? 0u : c >= 1.0f ? 0xFFu : std::uint32_t(c * 255.0f)) << (8 * k);
    }
    return packed;
}

void SetColorBlocks(float u, float v, float width, float height, float offsetU, float offsetV) {
    DrawLocal::State& s = DrawLocal::S();
    s.scrollRect[0] = u, s.scrollRect[1] = v, s.scrollRect[2] = width, s.scrollRect[3] = height;
    // Only the first two elements are set; the other two stay at the zeros from SetDefaults.
    s.scrollOffset[0] = offsetU, s.scrollOffset[1] = offsetV;
}

int ModelEffectSwitch = 1;

void SetModelEffectA(float value) {
    DrawLocal::S().outline[0] = value;
}
void SetModelEffectB(float value) {
    DrawLocal::S().outline[1] = value;
}
void SetModelEffectC(float value) {
    DrawLocal::S().outline[2] = value;
}

// The fourth element is left at zero.
void SetTextColor(float r, float g, float b) {
    float* c = DrawLocal::S().textColour;
    c[0] = r, c[1] = g, c[2] = b;
}

// Red is the lowest byte and the top byte is ignored: 0x00FF8000 gives red 0, green 128 / 255 and
// blue 1.
void SetPackedColor(std::uint32_t color) {
    SetTextColor(static_cast<float>(color & 0xFF) / 255.0f, static_cast<float>((color >> 8) & 0xFF) / 255.0f,
                 static_cast<float>((color >> 16) & 0xFF) / 255.0f);
}

// While this is off, changed world matrices keep their marks and are taken up by the first draw
// after it is turned on.
void EnableWorldMatrices(bool on) {
    DrawLocal::S().worldUpload = on;
}

// Sets the material switch along with the render states, so a later SetMaterialSwitch overrides
// that part. A kind not listed leaves everything as it was.
void SetBlendMode(std::int32_t kind) {
    using Kernel::Graphics::SetRenderState;
    switch (kind) {
    case 0:
        SetRenderState(0, 1, 0, 0);
        SetRenderState(1, 6, 7, 6, 7);
        SetMaterialSwitch(true);
        break;
    case 1:
        SetRenderState(0, 1, 0, 0);
        SetRenderState(1, 6, 1, 6, 1);
        SetMaterialSwitch(false);
        break;
    case 2:
        SetRenderState(0, 1, 4, 4);
        SetRenderState(1, 6, 1, 6, 1);
        SetMaterialSwitch(false);
        break;
    case 3:
        SetRenderState(0, 1, 0, 0);
        SetRenderState(1, 10, 1, 10, 1);
        // Set for this kind alone; the other kinds leave the value standing.
        SetRenderState(2, 0x40404040);
        SetMaterialSwitch(false);
        break;
    // The same render states as kind 0; the two differ only in the material switch.
    case -1:
        SetRenderState(0, 1, 0, 0);
        SetRenderState(1, 6, 7, 6, 7);
        SetMaterialSwitch(false);
        break;
    default:
        break;
    }
}

// Leftover vertices that do not complete a primitive are dropped: 7 make 2 as type 2 and 5 as type
// 3. The tests for short counts keep the unsigned subtraction from wrapping to a huge number.
std::uint32_t PrimitiveCount(std::uint32_t type, std::uint32_t count) {
    switch (type) {
    case 0:
        return count / 2;
    case 1:
        return count == 0 ? 0 : count - 1;
    case 2:
        return count / 3;
    case 3:
        return count < 2 ? 0 : count - 2;
    default:
        return 0;
    }
}

void DrawPrimitives(std::uint32_t type, Kernel::BufferHandle* vertexBuffer, std::uint32_t vertexCount,
                    Kernel::BufferHandle* indexBuffer, std::uint32_t indexCount, std::uint32_t start) {
    // An indexed draw counts its primitives from the indices, since vertices may be shared.
    const std::uint32_t count = indexCount != 0 ? indexCount : vertexCount;
    const Kernel::Graphics::DrawBatch batch;
    Kernel::Graphics::SetVertexBuffer(vertexBuffer);
    if (indexBuffer != nullptr) Kernel::Graphics::SetVertexBuffer(indexBuffer);
    Kernel::Graphics::DrawPrimitive(type, PrimitiveCount(type, count), vertexCount, indexCount, start);
}

void UploadDrawConstants(void*, const Kernel::Graphics::CallbackBlock*) {
    DrawLocal::State& s = DrawLocal::S();
    if (!s.initialized) return;
    const std::int32_t index = s.current;
    // An index out of range falls back to the table's entry for kNoShader, so there is still a
    // vertex shader whose flags can be read.
    const std::uint32_t vertexIndex =
        ShaderTable[static_cast<std::size_t>(index >= 0 && index <= kNoShader ? index : kNoShader)];
    const std::uint32_t vertexFlags = static_cast<std::uint32_t>(s.vertexShaders[vertexIndex]->flags);

    DrawLocal::PoolHalf& half = s.pool[s.half];
    // The record is taken before the null device leaves below, so DrawsThisFrame counts there too.
    // Each draw needs a new one, because the device may not have read the earlier ones yet.
    const std::uint32_t record = half.counter++;
    // A frame with more draws than the half holds grows the pool by another block.
    while (record / kRecordsPerBlock >= half.blocks.size())
        DrawLocal::AddBlock(half);
    // Taken after the pool has grown, since growth can move the blocks. With 256 records a block,
    // record 600 is slot 88 of block 2.
    const DrawLocal::PoolBlock& block = half.blocks[record / kRecordsPerBlock];
    const std::uint32_t slot = record % kRecordsPerBlock;
    if (s.countOnly) {
        s.records[0].dirty = s.records[1].dirty = false;
        if (s.worldUpload)
            for (std::uint32_t r = 2; r < 58; ++r)
                s.records[r].dirty = false;
        return;
    }

    std::uint8_t* vertex = block.vertex->mapped + slot * s.vertexStride;
    std::memcpy(vertex, s.records[0].matrix.Data(), 64);
    std::memcpy(vertex + 64, s.records[1].matrix.Data(), 64);
    s.records[0].dirty = s.records[1].dirty = false;
    // The flags say which optional parts the vertex shader reads. The others are not written and
    // keep whatever an earlier frame left in the record.
    if (vertexFlags & 0x08) std::memcpy(vertex + 128, s.vertexExtraA, 16);
    if (vertexFlags & 0x10) std::memcpy(vertex + 144, s.vertexExtraB, 16);
    if (vertexFlags & 0x20) std::memcpy(vertex + 160, s.modulate, 16);
    Kernel::Graphics::SetShaderSlot(0, {block.vertex, slot * s.vertexStride, kVertexBlockBytes, nullptr});

    if (s.worldUpload) {
        // The lights are copied into the array at every upload, whatever their marks said; this is
        // what lets SetDefaults clear them.
        s.records[DrawLocal::kLightDirections].dirty = true;
        s.records[DrawLocal::kLightColours].dirty = true;
        for (std::uint32_t r = 2; r < 58; ++r) {
            if (!s.records[r].dirty) continue;
            std::memcpy(&s.worldArray[(r - 2) * 16], s.records[r].matrix.Data(), 64);
            s.records[r].dirty = false;
        }
        // Every record must hold all 56 matrices, since the device reads it on its own, so the
        // whole array is copied even if one slot changed.
        std::memcpy(block.world->mapped + slot * s.worldStride, s.worldArray.data(), kWorldArrayBytes);
        Kernel::Graphics::SetShaderSlot(1, {block.world, slot * s.worldStride, kWorldArrayBytes, nullptr});
    }

    // Without a real pixel shader there are no flags to look up, and the pixel slot is left as it
    // was.
    if (index >= 0 && index < kNoShader) {
        const std::uint32_t pixelFlags =
            static_cast<std::uint32_t>(s.pixelShaders[static_cast<std::size_t>(index)]->flags);
        std::uint8_t* pixel = block.pixel->mapped + slot * s.pixelStride;
        if (pixelFlags & (1u << 3)) std::memcpy(pixel + 0, s.pixelExtra, 16);
        if (pixelFlags & (1u << 4)) std::memcpy(pixel + 16, s.material, 16);
        if (pixelFlags & (1u << 5)) std::memcpy(pixel + 32, s.spriteColour, 16);
        if (pixelFlags & (1u << 6)) std::memcpy(pixel + 48, s.scrollRect, 16);
        if (pixelFlags & (1u << 7)) std::memcpy(pixel + 64, s.scrollOffset, 16);
        // The light matrices take 64 bytes each where the other parts take 16, which is why the
        // offsets jump from 80 to 144 and then to 208.
        if (pixelFlags & (1u << 8)) std::memcpy(pixel + 80, s.records[DrawLocal::kLightDirections].matrix.Data(), 64);
        if (pixelFlags & (1u << 9)) std::memcpy(pixel + 144, s.records[DrawLocal::kLightColours].matrix.Data(), 64);
        if (pixelFlags & (1u << 10)) std::memcpy(pixel + 208, s.outline, 16);
        if (pixelFlags & (1u << 11)) std::memcpy(pixel + 224, s.textColour, 16);
        Kernel::Graphics::SetShaderSlot2(3, {block.pixel, slot * s.pixelStride, kPixelBlockBytes, nullptr});
    }
}

void ResetFrameState() {
    DrawLocal::State& s = DrawLocal::S();
    // Done even before Initialize, so that the next SetShader does not take its shader for one
    // already bound.
    s.current = kNoShader;
    if (!s.initialized) return;
    // The fence goes in after the frame's last draw and belongs to the half just filled, so it
    // must be set before the halves change over.
    s.pool[s.half].fence = Kernel::Graphics::InsertFence();
    s.half ^= 1;
    DrawLocal::PoolHalf& next = s.pool[s.half];
    // The counter may go back to zero only after this wait; otherwise new draws would overwrite
    // records the device is still reading.
    Kernel::Graphics::WaitFence(next.fence);
    next.fence = nullptr;
    next.counter = 0;
}

// Counts since the last ResetFrameState, so it has to be read before that call ends the frame.
std::uint32_t DrawsThisFrame() {
    return DrawLocal::S().pool[DrawLocal::S().half].counter;
}

} // namespace Draw

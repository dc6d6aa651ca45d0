// The draw layer: between all game drawing and the graphics device. It owns the game's shader set,
// selects a shader pair by one index, keeps the shader constants (projection, view, 56 world
// matrices, three lights, ambient colour and a handful of colour and material values) and uploads
// them before every draw into per-draw records of a double-buffered pool.
#pragma once

#include "kernel/graphics/CMatrix.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/graphics/ShaderCodeTables.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Draw {

// One compiled shader and its flag word.
struct Shader_s {
    Kernel::ShaderHandle* vertexShader = nullptr;
    Kernel::ShaderHandle* pixelShader = nullptr;
    std::int32_t flags = 0;

    Shader_s() = default;
    Shader_s(const Shader_s&) = delete;
    Shader_s& operator=(const Shader_s&) = delete;
    ~Shader_s();
};

// Pixel shader n draws with vertex shader ShaderTable[n]; index 37 is the empty set.
inline constexpr const std::array<std::uint8_t, 38>& ShaderTable = Kernel::ShaderCode::PixelToVertex;
inline constexpr std::int32_t kNoShader = 37;
inline constexpr std::uint32_t kRecordsPerHalf = 4000;
// Records are cut from blocks of this many; small blocks keep the device's per-draw cost low.
inline constexpr std::uint32_t kRecordsPerBlock = 256;

// Byte layout of the per-draw blocks as the shaders read them.
inline constexpr std::uint32_t kVertexBlockBytes = 176;
inline constexpr std::uint32_t kWorldArrayBytes = 56 * 64;
inline constexpr std::uint32_t kPixelBlockBytes = 240;

void Initialize();
void Finalize();
bool IsInitialized();

void SetShader(std::int32_t index);
std::int32_t GetShader();
const std::vector<std::shared_ptr<Shader_s>>& VertexShaders();
const std::vector<std::shared_ptr<Shader_s>>& PixelShaders();
void ResetViewport();

void SetProjection(const Kernel::CMatrix& matrix);
void SetView(const Kernel::CMatrix& matrix);
void SetWorld(std::uint32_t slot, const Kernel::CMatrix& matrix);
const Kernel::CMatrix& GetMatrixRecord(std::uint32_t record); // 0 projection, 1 view, 2.. world slots
bool IsMatrixRecordDirty(std::uint32_t record);

void SetLight(std::uint32_t n, const float direction[3], const float colour[3]);
void SetLightDirection(std::uint32_t n, float x, float y, float z);
void SetLightColor(std::uint32_t n, float r, float g, float b);
void SetAmbient(float r, float g, float b);
std::array<float, 4> GetLightDirection(std::uint32_t n);
std::array<float, 4> GetLightColor(std::uint32_t n);
std::array<float, 4> GetAmbient();

void SetPaletteRow(std::uint32_t row);
void SetMaterialSwitch(bool on);
void SetSpriteColor(float r, float g, float b, float a);
void SetModulateColor(float r, float g, float b, float a);
// The colour the 3D draws are modulated with now, packed (alpha in the top byte, red in the low).
std::uint32_t ModulateColour();
void SetColorBlocks(float u, float v, float width, float height, float offsetU, float offsetV);
// 1 while the 3D model effect (outlines) is drawn, 0 while it is not; the model pass reads it.
extern int ModelEffectSwitch;
void SetModelEffectA(float value);
void SetModelEffectB(float value);
void SetModelEffectC(float value);
void SetTextColor(float r, float g, float b);
void SetPackedColor(std::uint32_t color);
void EnableWorldMatrices(bool on);

// Blending by blend kind: 0 half-transparent alpha blend, 1 additive, 2 subtractive, 3 the blend
// factor 0x40404040 added, -1 plain alpha blend; other kinds change nothing.
void SetBlendMode(std::int32_t kind);

// Number of primitives a draw of count vertices or indices makes for a primitive type.
std::uint32_t PrimitiveCount(std::uint32_t type, std::uint32_t count);
void DrawPrimitives(std::uint32_t type, Kernel::BufferHandle* vertexBuffer, std::uint32_t vertexCount,
                    Kernel::BufferHandle* indexBuffer, std::uint32_t indexCount, std::uint32_t start);

// The per-draw upload, installed as the device's draw callback.
void UploadDrawConstants(void* data, const Kernel::Graphics::CallbackBlock* block);
// At the end of every frame: no shader selected, the other pool half current and empty.
void ResetFrameState();
// Records of the current half taken so far this frame.
std::uint32_t DrawsThisFrame();

} // namespace Draw

// GLSL of the draw layer's shaders. Every vertex shader takes the thirteen elements of input layout A
// and reads G_sVSBuffer (binding 0; G_sVSBuffer2 at binding 1 for the 3D ones); pixel shaders read
// G_Texture0..2 (units 0..2) and G_sPSBuffer (binding 3). Matrices are stored row by row and points
// are row vectors, so the blocks are declared row_major and positions multiply from the left.
// Varyings match by location: 0 COLOR0, 1 TEXCOORD0, 2 NORMAL, 3 COLOR1, 4 TEXCOORD3.
#include "kernel/graphics/ShaderCodeTables.h"

namespace Kernel::ShaderCode {
namespace ShaderCodeLocal {

// Each shader is one string literal built by adjacent-literal concatenation: a head, optional
// blocks of declarations and functions, then main. The head must come first because GLSL accepts
// #version only before other code, and a block must follow the blocks whose names it uses. The
// std430 block fixes the byte offsets the CPU side has to write: Projection 0, View 64, ExtraA
// 128, ExtraB 144, Modulate 160, 176 bytes in total. Inserting a member shifts all those after it.
#define VS_HEAD                                                                                              \
    "#version 430 core\n"                                                                                    \
    "layout(location = 0) in vec4 POSITION;\n"                                                               \
    "layout(location = 1) in vec3 NORMAL;\n"                                                                 \
    "layout(location = 2) in vec4 COLOR;\n"                                                                  \
    "layout(location = 3) in vec2 TEXCOORD0;\n"                                                              \
    "layout(location = 4) in vec2 TEXCOORD1;\n"                                                              \
    "layout(location = 5) in vec3 TANGENT;\n"                                                                \
    "layout(location = 6) in vec3 BINORMAL;\n"                                                               \
    "layout(location = 7) in uvec4 BLENDINDICES;\n"                                                          \
    "layout(location = 8) in vec4 BLENDWEIGHT;\n"                                                            \
    "layout(location = 9) in vec4 TEXCOORD2;\n"                                                              \
    "layout(location = 10) in vec4 TEXCOORD3;\n"                                                             \
    "layout(location = 11) in vec4 TEXCOORD4;\n"                                                             \
    "layout(location = 12) in vec4 TEXCOORD5;\n"                                                             \
    "layout(std430, binding = 0, row_major) readonly buffer VSBlock {\n"                                     \
    "    mat4 Projection; mat4 View; vec4 ExtraA; vec4 ExtraB; vec4 Modulate;\n"                             \
    "} G_sVSBuffer;\n"                                                                                       \
    "out gl_PerVertex { vec4 gl_Position; };\n"                                                              \
    "layout(location = 0) out vec4 vColor;\n"

// Row vectors apply the matrices from left to right, so World[1] acts first, then World[0], View
// and Projection; swapping factors changes the result. The normal gets w = 0, which drops the
// translation rows, and it is not normalised, so any scale in the matrices stays in its length.
// VS_LIGHT calls WorldNormal and reads slots 2 and 3 of the same array, so it has to come after
// this block.
#define VS_WORLD                                                                                             \
    "layout(std430, binding = 1, row_major) readonly buffer VSBlock2 { mat4 World[56]; } G_sVSBuffer2;\n"    \
    "vec4 WorldPosition() {\n"                                                                               \
    "    return POSITION * G_sVSBuffer2.World[1] * G_sVSBuffer2.World[0] * G_sVSBuffer.View *\n"             \
    "           G_sVSBuffer.Projection;\n"                                                                   \
    "}\n"                                                                                                    \
    "vec3 WorldNormal() { return (vec4(NORMAL, 0.0) * G_sVSBuffer2.World[1] * G_sVSBuffer2.World[0]).xyz; "  \
    "}\n"

// Light k's direction is row k of world slot 2; the colours are the columns of world slot 3.
#define VS_LIGHT                                                                                             \
    "vec4 Lit() {\n"                                                                                         \
    "    mat4 directions = transpose(G_sVSBuffer2.World[2]);\n"                                              \
    "    vec4 n = vec4(WorldNormal(), 1.0);\n"                                                               \
    "    vec4 t = vec4(clamp(dot(directions[0], n), 0.0, 1.0), clamp(dot(directions[1], n), 0.0, 1.0),\n"    \
    "                  clamp(dot(directions[2], n), 0.0, 1.0), clamp(dot(directions[3], n), 0.0, 1.0));\n"   \
    "    return G_sVSBuffer2.World[3] * t;\n"                                                                \
    "}\n"

// Partner of the input in PS_TEX. A pixel shader with PS_TEX needs a vertex shader that has this
// block, since an input the previous stage does not write is undefined.
#define VS_TEX "layout(location = 1) out vec2 vTexcoord;\n"
// Partner of the three inputs in PS_3D; kVs11 and kVs12 fill them. Locations and types must stay
// equal on both sides, because the stages are matched by number and not by name.
#define VS_OUTLINE                                                                                           \
    "layout(location = 2) out vec4 vNormal;\n"                                                               \
    "layout(location = 3) out vec4 vColor1;\n"                                                               \
    "layout(location = 4) out vec4 vTexcoord3;\n"

// Only Projection is applied, so positions must already be in the space it expects; View and the
// world matrices have no effect here.
constexpr char kVs0[] = VS_HEAD "void main() {\n"
                                "    gl_Position = POSITION * G_sVSBuffer.Projection;\n"
                                "    vColor = COLOR;\n"
                                "}\n";
// Serves five slots of VertexShaders (1, 2, 4, 5 and 13), so a change here reaches all of them.
constexpr char kVs1[] = VS_HEAD VS_TEX "void main() {\n"
                                       "    gl_Position = POSITION * G_sVSBuffer.Projection;\n"
                                       "    vColor = COLOR;\n"
                                       "    vTexcoord = TEXCOORD0;\n"
                                       "}\n";
// Doubles the vertex colour but not its alpha, so 0.5 becomes the neutral value: 0.5 gives 1.0 and
// leaves a texel it multiplies unchanged, while 1.0 gives 2.0 and brightens it. The varying is a
// float and is not clamped on the way to the pixel shader.
constexpr char kVs3[] = VS_HEAD VS_TEX "void main() {\n"
                                       "    gl_Position = POSITION * G_sVSBuffer.Projection;\n"
                                       "    vColor = COLOR * vec4(2.0, 2.0, 2.0, 1.0);\n"
                                       "    vTexcoord = TEXCOORD0;\n"
                                       "}\n";
// Modulate multiplies alpha as well as colour, so it can fade a whole draw without touching the
// vertices.
constexpr char kVs6[] = VS_HEAD VS_WORLD "void main() {\n"
                                         "    gl_Position = WorldPosition();\n"
                                         "    vColor = COLOR * G_sVSBuffer.Modulate;\n"
                                         "}\n";
// Lit() returns the light sum in all four components, so the output alpha also depends on the
// fourth component of the light colours: if those sum to 0, the result is fully transparent. The
// normal enters the dot products with w = 1, so the fourth number of each direction row acts as a
// constant added to that light. A row (0, 0, 0, 1) therefore gives full strength whatever the
// normal is.
constexpr char kVs7[] = VS_HEAD VS_WORLD VS_LIGHT "void main() {\n"
                                                  "    gl_Position = WorldPosition();\n"
                                                  "    vColor = Lit() * COLOR * G_sVSBuffer.Modulate;\n"
                                                  "}\n";
// Dividing by 6 instead of 3 gives half the average, so a white vertex becomes 0.5 before
// lighting. Modulate is not applied here, unlike in kVs7, so changing it does not affect these
// draws.
constexpr char kVs8[] = VS_HEAD VS_WORLD VS_LIGHT "void main() {\n"
                                                  "    gl_Position = WorldPosition();\n"
                                                  "    float grey = (COLOR.r + COLOR.g + COLOR.b) / 6.0;\n"
                                                  "    vColor = Lit() * vec4(grey, grey, grey, COLOR.a);\n"
                                                  "}\n";
// The unlit textured case: World[2] and World[3] are not read, so stale light data in those slots
// does no harm.
constexpr char kVs9[] = VS_HEAD VS_TEX VS_WORLD "void main() {\n"
                                                "    gl_Position = WorldPosition();\n"
                                                "    vColor = COLOR * G_sVSBuffer.Modulate;\n"
                                                "    vTexcoord = TEXCOORD0;\n"
                                                "}\n";
// Same lighting as kVs7 plus the texture coordinate. The light is worked out per vertex and
// interpolated, whereas Toon() in the pixel shaders works it out per pixel.
constexpr char kVs10[] =
    VS_HEAD VS_TEX VS_WORLD VS_LIGHT "void main() {\n"
                                     "    gl_Position = WorldPosition();\n"
                                     "    vColor = Lit() * COLOR * G_sVSBuffer.Modulate;\n"
                                     "    vTexcoord = TEXCOORD0;\n"
                                     "}\n";
// Outline pass: the lit normal, the edge normal (the vertex normal scaled by its u, the edge mark of
// the model files) and the clip position for the depth target.
constexpr char kVs11[] = VS_HEAD VS_OUTLINE VS_WORLD "void main() {\n"
                                                     "    gl_Position = WorldPosition();\n"
                                                     "    vNormal = vec4(WorldNormal(), 1.0);\n"
                                                     "    vColor = COLOR * G_sVSBuffer.Modulate;\n"
                                                     "    vColor1 = vec4(NORMAL * TEXCOORD0.x, 1.0);\n"
                                                     "    vTexcoord3 = gl_Position;\n"
                                                     "}\n";
// TEXCOORD0 holds real texture coordinates here, so its x cannot double as the edge mark as it
// does in kVs11. The edge normal is written as zero instead, which gives kPs26 no normal edges
// inside such a surface; only depth steps, or neighbours with another edge normal, can draw a
// line.
constexpr char kVs12[] = VS_HEAD VS_TEX VS_OUTLINE VS_WORLD "void main() {\n"
                                                            "    gl_Position = WorldPosition();\n"
                                                            "    vNormal = vec4(WorldNormal(), 1.0);\n"
                                                            "    vColor = COLOR * G_sVSBuffer.Modulate;\n"
                                                            "    vColor1 = vec4(0.0, 0.0, 0.0, 1.0);\n"
                                                            "    vTexcoord = TEXCOORD0;\n"
                                                            "    vTexcoord3 = gl_Position;\n"
                                                            "}\n";

// Under std430 the members start at bytes 0, 16, 32, 48 and 64 for the first five vectors, 80 for
// LightDirection, 144 for LightColor, 208 for Outline and 224 for TextColor, 240 bytes in total.
// The CPU-side data must follow this layout. Every vertex shader writes vColor at location 0, so
// this head fits all of them.
#define PS_HEAD                                                                                              \
    "#version 430 core\n"                                                                                    \
    "layout(std430, binding = 3, row_major) readonly buffer PSBlock {\n"                                     \
    "    vec4 PixelExtra; vec4 Material; vec4 SpriteColor; vec4 ScrollRect; vec4 ScrollOffset;\n"            \
    "    mat4 LightDirection; mat4 LightColor; vec4 Outline; vec4 TextColor;\n"                              \
    "} G_sPSBuffer;\n"                                                                                       \
    "layout(location = 0) in vec4 vColor;\n"                                                                 \
    "layout(location = 0) out vec4 SV_Target0;\n"
// Declares unit 0 only. Units 1 and 2 are left to other blocks because their types differ:
// PS_PALETTE needs an integer sampler on unit 1, while kPs26 reads a float texture there.
#define PS_TEX                                                                                               \
    "layout(location = 1) in vec2 vTexcoord;\n"                                                              \
    "layout(binding = 0) uniform sampler2D G_Texture0;\n"
#define PS_3D                                                                                                \
    "layout(location = 2) in vec4 vNormal;\n"                                                                \
    "layout(location = 3) in vec4 vColor1;\n"                                                                \
    "layout(location = 4) in vec4 vTexcoord3;\n"                                                             \
    "layout(location = 1) out vec4 SV_Target1;\n"                                                            \
    "layout(location = 2) out vec4 SV_Target2;\n"                                                            \
    "void WriteDepthAndEdge() {\n"                                                                           \
    "    float depth = vTexcoord3.z / vTexcoord3.w;\n"                                                       \
    "    SV_Target1 = vec4(depth, depth, depth, 1.0);\n"                                                     \
    "    SV_Target2 = vec4(vColor1.xyz * 0.5 + 0.5, 1.0);\n"                                                 \
    "}\n"
// Each of the three lights has just two levels: 0.77 where the surface faces it and 0.25 where the
// dot product is below 0.001. A dot of 0.1 and one of 0.9 therefore shade alike, and vNormal needs
// no normalising. t[3] stays 1, so the fourth column of LightColor is added in full as a constant
// term. Alpha is forced to 1, which leaves transparency to the other factors.
#define PS_TOON                                                                                              \
    "vec4 Toon() {\n"                                                                                        \
    "    mat4 directions = transpose(G_sPSBuffer.LightDirection);\n"                                         \
    "    vec4 t = vec4(1.0);\n"                                                                              \
    "    for (int k = 0; k < 3; ++k) {\n"                                                                    \
    "        float d = clamp(dot(vNormal.xyz, directions[k].xyz), 0.0, 1.0);\n"                              \
    "        t[k] = d < 0.001 ? 0.25 : 0.77;\n"                                                              \
    "    }\n"                                                                                                \
    "    return vec4((G_sPSBuffer.LightColor * t).rgb, 1.0);\n"                                              \
    "}\n"
// Returns half the average of the channels: (0.9, 0.6, 0.3) sums to 1.8 and gives 0.3. Alpha
// passes through, so blending is unaffected.
#define PS_GREY "vec4 Grey(vec4 c) { float g = (c.r + c.g + c.b) / 6.0; return vec4(g, g, g, c.a); }\n"

// The palette (G_Texture1, integer RGBA 0..255) looked up by an index plus the palette row. An entry
// of alpha 254 is see-through black, or half transparent while the half-transparency switch is on.
#define PS_PALETTE                                                                                           \
    "layout(binding = 1) uniform usampler2D G_Texture1;\n"                                                   \
    "vec4 PaletteEntry(int index) {\n"                                                                       \
    "    uvec4 e = texelFetch(G_Texture1, ivec2(index + int(G_sPSBuffer.Material.x), 0), 0);\n"              \
    "    vec4 c = vec4(e);\n"                                                                                \
    "    if (e.a == 254u)\n"                                                                                 \
    "        c.a = (e.r == 0u && e.g == 0u && e.b == 0u) ? 0.0 : (G_sPSBuffer.Material.y != 0.0 ? 128.0 : "  \
    "255.0);\n"                                                                                              \
    "    return c / 255.0;\n"                                                                                \
    "}\n"                                                                                                    \
    "int IndexOf(float red) { return int(red * 255.0 + 0.5); }\n"

// The dot effect: G_Texture2 holds the indexes, G_Texture0 only gives the output pixel grid.
#define PS_DOT_COMMON                                                                                        \
    "layout(binding = 2) uniform sampler2D G_Texture2;\n"                                                    \
    "int IndexAt(ivec2 p) {\n"                                                                               \
    "    ivec2 size = textureSize(G_Texture2, 0);\n"                                                         \
    "    if (any(lessThan(p, ivec2(0))) || any(greaterThanEqual(p, size))) return 0;\n"                      \
    "    return IndexOf(texelFetch(G_Texture2, p, 0).r);\n"                                                  \
    "}\n"                                                                                                    \
    "ivec2 OutputPixel() {\n"                                                                                \
    "    ivec2 size = textureSize(G_Texture0, 0);\n"                                                         \
    "    return clamp(ivec2(floor(vTexcoord * vec2(size))), ivec2(0), size - 1);\n"                          \
    "}\n"
// Compares palette indexes, not colours, so two entries with the same colour still count as
// different. PS_SAME_MAP defines the same function; a shader takes exactly one of the two, placed
// before the scaler that calls it.
#define PS_SAME_PLAIN "bool Same(int a, int b) { return a == b; }\n"
// Index 0 never matches itself, so an edge made of zeros cannot eat into a drawn pixel. With B = D
// = 0 and E = F = H = 7, PS_SCALE2X would turn the top-left output pixel into 0 under the plain
// test; here it stays 7. IndexAt also returns 0 outside the texture, so the border is treated the
// same way.
#define PS_SAME_MAP "bool Same(int a, int b) { return a == b && !(a == 0 && b == 0); }\n"
// The Scale2x rule. Each source texel E becomes a 2x2 block, so G_Texture0 must be twice the size
// of G_Texture2 for the grid to fit. Output pixel (5, 8) gives s = (2, 4) and sub = (1, 0), the
// block's second pixel in x and first in y, which takes F if B and F match. When B matches H or D
// matches F there is no corner to round, and E is kept for the whole block.
#define PS_SCALE2X                                                                                           \
    "int ScaledIndex() {\n"                                                                                  \
    "    ivec2 p = OutputPixel();\n"                                                                         \
    "    ivec2 s = p / 2;\n"                                                                                 \
    "    ivec2 sub = p - s * 2;\n"                                                                           \
    "    int E = IndexAt(s), B = IndexAt(s + ivec2(0, -1)), D = IndexAt(s + ivec2(-1, 0));\n"                \
    "    int F = IndexAt(s + ivec2(1, 0)), H = IndexAt(s + ivec2(0, 1));\n"                                  \
    "    if (Same(B, H) || Same(D, F)) return E;\n"                                                          \
    "    if (sub == ivec2(0, 0)) return Same(D, B) ? D : E;\n"                                               \
    "    if (sub == ivec2(1, 0)) return Same(B, F) ? F : E;\n"                                               \
    "    if (sub == ivec2(0, 1)) return Same(D, H) ? D : E;\n"                                               \
    "    return Same(H, F) ? F : E;\n"                                                                       \
    "}\n"
#define PS_SCALE3X                                                                                           \
    "int ScaledIndex() {\n"                                                                                  \
    "    ivec2 p = OutputPixel();\n"                                                                         \
    "    ivec2 s = p / 3;\n"                                                                                 \
    "    ivec2 sub = p - s * 3;\n"                                                                           \
    "    int A = IndexAt(s + ivec2(-1, -1)), B = IndexAt(s + ivec2(0, -1)), C = IndexAt(s + ivec2(1, "       \
    "-1));\n"                                                                                                \
    "    int D = IndexAt(s + ivec2(-1, 0)), E = IndexAt(s), F = IndexAt(s + ivec2(1, 0));\n"                 \
    "    int G = IndexAt(s + ivec2(-1, 1)), H = IndexAt(s + ivec2(0, 1)), I = IndexAt(s + ivec2(1, 1));\n"   \
    "    bool db = Same(D, B) && !Same(B, F) && !Same(D, H);\n"                                              \
    "    bool bf = Same(B, F) && !Same(B, D) && !Same(F, H);\n"                                              \
    "    bool dh = Same(D, H) && !Same(D, B) && !Same(H, F);\n"                                              \
    "    bool hf = Same(H, F) && !Same(D, H) && !Same(B, F);\n"                                              \
    "    int n = sub.y * 3 + sub.x;\n"                                                                       \
    "    if (n == 0) return db ? D : E;\n"                                                                   \
    "    if (n == 1) return (db && !Same(E, C)) || (bf && !Same(E, A)) ? B : E;\n"                           \
    "    if (n == 2) return bf ? F : E;\n"                                                                   \
    "    if (n == 3) return (db && !Same(E, G)) || (dh && !Same(E, A)) ? D : E;\n"                           \
    "    if (n == 4) return E;\n"                                                                            \
    "    if (n == 5) return (bf && !Same(E, I)) || (hf && !Same(E, C)) ? F : E;\n"                           \
    "    if (n == 6) return dh ? D : E;\n"                                                                   \
    "    if (n == 7) return (dh && !Same(E, I)) || (hf && !Same(E, G)) ? H : E;\n"                           \
    "    return hf ? F : E;\n"                                                                               \
    "}\n"
// Texture coordinates inside the scroll rectangle move by the scroll offset, wrapped in the rectangle.
#define PS_SCROLL                                                                                            \
    "vec2 Scrolled(vec2 uv) {\n"                                                                             \
    "    vec4 r = G_sPSBuffer.ScrollRect;\n"                                                                 \
    "    if (r.z == 0.0) return uv;\n"                                                                       \
    "    if (all(greaterThanEqual(uv, r.xy)) && all(lessThan(uv, r.xy + r.zw)))\n"                           \
    "        uv = r.xy + mod(uv - r.xy + G_sPSBuffer.ScrollOffset.xy, r.zw);\n"                              \
    "    return uv;\n"                                                                                       \
    "}\n"                                                                                                    \
    "vec4 ScrollPalette() {\n"                                                                               \
    "    vec4 c = PaletteEntry(IndexOf(texture(G_Texture0, Scrolled(vTexcoord)).r));\n"                      \
    "    if (c.a == 0.0) discard;\n"                                                                         \
    "    return c;\n"                                                                                        \
    "}\n"
// The sampled colour is used as it is, without a palette. Material.y is the same switch
// PaletteEntry reads, but here it halves whatever alpha results: 0.8 becomes 0.4. Fully
// transparent texels are not discarded.
#define PS_DIRECT                                                                                            \
    "vec4 Direct() {\n"                                                                                      \
    "    vec4 c = texture(G_Texture0, vTexcoord) * vColor;\n"                                                \
    "    if (G_sPSBuffer.Material.y != 0.0) c.a *= 0.5;\n"                                                   \
    "    return c;\n"                                                                                        \
    "}\n"

// Needs no texture and no varying but the colour, so it can follow any of the vertex shaders.
constexpr char kPs0[] = PS_HEAD "void main() { SV_Target0 = vColor; }\n";
// A white vertex colour leaves the texel unchanged. The product may exceed 1 after kVs3, and a
// normalised target then clamps it.
constexpr char kPs1[] =
    PS_HEAD PS_TEX "void main() { SV_Target0 = texture(G_Texture0, vTexcoord) * vColor; }\n";
// The tinted texel is subtracted from twice TextColor, so the brightness is inverted around
// TextColor. With TextColor 0.5, a product of 1.0 gives 0 and 0.25 gives 0.75; with TextColor 1.0,
// a product of 1.0 gives 1.0. Alpha is an ordinary product and keeps the glyph shape.
constexpr char kPs2[] =
    PS_HEAD PS_TEX "void main() {\n"
                   "    vec4 t = texture(G_Texture0, vTexcoord);\n"
                   "    SV_Target0 = vec4(2.0 * G_sPSBuffer.TextColor.rgb - t.rgb * vColor.rgb,\n"
                   "                      t.a * vColor.a);\n"
                   "}\n";
// The red channel carries a palette index. IndexOf adds 0.5 before truncating, so byte 37, which
// may come back as 36.9999 after scaling, still gives 37. G_Texture0 needs nearest filtering: a
// blend of indexes 10 and 20 would select the unrelated entry 15.
constexpr char kPs3[] = PS_HEAD PS_TEX PS_PALETTE
    "void main() { SV_Target0 = PaletteEntry(IndexOf(texture(G_Texture0, vTexcoord).r)) * vColor; }\n";
// SpriteColor is added after the multiplication, so it shows even where vColor is black. Its alpha
// is added too: unless that is 0, see-through palette entries become visible.
constexpr char kPs4[] = PS_HEAD PS_TEX PS_PALETTE "void main() {\n"
                                                  "    SV_Target0 = PaletteEntry(IndexOf(texture(G_Texture0, "
                                                  "vTexcoord).r)) * vColor + G_sPSBuffer.SpriteColor;\n"
                                                  "}\n";
// Scaling picks one of the existing indexes and the palette is applied afterwards, so no blended
// colours appear and a palette change needs no rescaling. PS_PALETTE has to precede PS_DOT_COMMON,
// which calls IndexOf.
constexpr char kPs5[] = PS_HEAD PS_TEX PS_PALETTE PS_DOT_COMMON PS_SAME_PLAIN PS_SCALE2X
    "void main() { SV_Target0 = PaletteEntry(ScaledIndex()) * vColor; }\n";
// SpriteColor is added to the finished pixel and plays no part in edge detection, so a flash or
// tint does not alter the scaled shape.
constexpr char kPs6[] = PS_HEAD PS_TEX PS_PALETTE PS_DOT_COMMON PS_SAME_PLAIN PS_SCALE2X
    "void main() { SV_Target0 = PaletteEntry(ScaledIndex()) * vColor + G_sPSBuffer.SpriteColor; }\n";
// Differs from kPs5 only in the comparison, which keeps index 0 from spreading into neighbouring
// pixels.
constexpr char kPs7[] = PS_HEAD PS_TEX PS_PALETTE PS_DOT_COMMON PS_SAME_MAP PS_SCALE2X
    "void main() { SV_Target0 = PaletteEntry(ScaledIndex()) * vColor; }\n";
// Threefold counterpart of kPs5. ScaledIndex has the same name and signature in both scalers, so
// main stays the same and only one scaler may be included.
constexpr char kPs8[] = PS_HEAD PS_TEX PS_PALETTE PS_DOT_COMMON PS_SAME_PLAIN PS_SCALE3X
    "void main() { SV_Target0 = PaletteEntry(ScaledIndex()) * vColor; }\n";
// Threefold counterpart of kPs6, with the same effect of SpriteColor's alpha on see-through
// pixels.
constexpr char kPs9[] = PS_HEAD PS_TEX PS_PALETTE PS_DOT_COMMON PS_SAME_PLAIN PS_SCALE3X
    "void main() { SV_Target0 = PaletteEntry(ScaledIndex()) * vColor + G_sPSBuffer.SpriteColor; }\n";
// Threefold counterpart of kPs7. The zero rule also reaches the middle pixels of each side,
// through the negated comparisons of E with the corners.
constexpr char kPs10[] = PS_HEAD PS_TEX PS_PALETTE PS_DOT_COMMON PS_SAME_MAP PS_SCALE3X
    "void main() { SV_Target0 = PaletteEntry(ScaledIndex()) * vColor; }\n";
// Material.y alone separates this from kPs1: when it is 0, both give the same result.
constexpr char kPs11[] = PS_HEAD PS_TEX PS_DIRECT "void main() { SV_Target0 = Direct(); }\n";
// The addition comes after Direct() has halved the alpha, so SpriteColor is applied at full
// strength even in the half-transparent case.
constexpr char kPs12[] =
    PS_HEAD PS_TEX PS_DIRECT "void main() { SV_Target0 = Direct() + G_sPSBuffer.SpriteColor; }\n";
// Only an alpha of exactly 0 is raised to 0.5; 0.01 stays as it is. A zero vertex alpha triggers
// this as well as a zero texel, so this shader cannot fade a draw out completely.
constexpr char kPs13[] = PS_HEAD PS_TEX "void main() {\n"
                                        "    vec4 c = texture(G_Texture0, vTexcoord) * vColor;\n"
                                        "    if (c.a == 0.0) c.a = 0.5;\n"
                                        "    SV_Target0 = c;\n"
                                        "}\n";
// With a rectangle starting at 0.25 and 0.5 wide and an offset of 0.3, u = 0.6 moves to 0.25 +
// mod(0.65, 0.5) = 0.40. A width of 0 switches scrolling off and avoids a mod by zero in x. The
// discard tests the palette alpha before vColor is applied, so a faded vertex does not discard,
// while a see-through entry writes neither colour nor depth.
constexpr char kPs14[] =
    PS_HEAD PS_TEX PS_PALETTE PS_SCROLL "void main() { SV_Target0 = ScrollPalette() * vColor; }\n";
// The grey is taken after vColor is multiplied in, so a tint changes only the brightness and no
// hue survives.
constexpr char kPs15[] = PS_HEAD PS_TEX PS_PALETTE PS_SCROLL PS_GREY
    "void main() { SV_Target0 = Grey(ScrollPalette() * vColor); }\n";
// Grey() keeps alpha, so the halving done in Direct() still holds in the result.
constexpr char kPs16[] = PS_HEAD PS_TEX PS_DIRECT PS_GREY "void main() { SV_Target0 = Grey(Direct()); }\n";
// Toon() has alpha 1, so transparency comes from vColor alone. PS_3D stands before PS_TOON because
// it declares the vNormal that Toon() reads. The vertex shader must be one with VS_OUTLINE.
constexpr char kPs17[] =
    PS_HEAD PS_3D PS_TOON "void main() { SV_Target0 = Toon() * vColor; WriteDepthAndEdge(); }\n";
// Needs both the texture coordinate and the outline varyings, which only kVs12 writes together.
// The same holds for the other shaders that combine PS_TEX and PS_3D.
constexpr char kPs18[] = PS_HEAD PS_TEX PS_3D PS_TOON
    "void main() { SV_Target0 = Toon() * vColor * texture(G_Texture0, vTexcoord); WriteDepthAndEdge(); }\n";
// When ScrollPalette() discards, all three targets are left untouched, so see-through texels cut
// holes in the depth and edge data too and kPs26 can outline the visible shape rather than the
// polygon.
constexpr char kPs19[] = PS_HEAD PS_TEX PS_3D PS_TOON PS_PALETTE PS_SCROLL
    "void main() { SV_Target0 = Toon() * vColor * ScrollPalette(); WriteDepthAndEdge(); }\n";
// Only SV_Target0 turns grey; depth and edge data are written as in kPs17, so outlines stay the
// same.
constexpr char kPs20[] = PS_HEAD PS_3D PS_TOON PS_GREY
    "void main() { SV_Target0 = Grey(Toon() * vColor); WriteDepthAndEdge(); }\n";
// The whole lit and textured product goes into Grey(), so coloured lights affect only the
// brightness.
constexpr char kPs21[] =
    PS_HEAD PS_TEX PS_3D PS_TOON PS_GREY "void main() { SV_Target0 = Grey(Toon() * vColor * "
                                         "texture(G_Texture0, vTexcoord)); WriteDepthAndEdge(); }\n";
// Combines the cut-out of kPs19 with the grey of kPs15. The half-transparency switch still acts
// through the palette alpha, which Grey() preserves.
constexpr char kPs22[] = PS_HEAD PS_TEX PS_3D PS_TOON PS_PALETTE PS_SCROLL PS_GREY
    "void main() { SV_Target0 = Grey(Toon() * vColor * ScrollPalette()); WriteDepthAndEdge(); }\n";
// Leaves out Toon(), so the light matrices are not read and the vertex colour appears flat, yet
// the surface still takes part in the outline pass.
constexpr char kPs23[] = PS_HEAD PS_3D "void main() { SV_Target0 = vColor; WriteDepthAndEdge(); }\n";
// Direct() never discards, so texels with alpha 0 still write depth and edge values, and the
// outline follows the polygon instead of the picture.
constexpr char kPs24[] =
    PS_HEAD PS_TEX PS_3D PS_DIRECT "void main() { SV_Target0 = Direct(); WriteDepthAndEdge(); }\n";
// The unlit form of kPs19: the discard still keeps see-through texels out of all three targets.
constexpr char kPs25[] = PS_HEAD PS_TEX PS_3D PS_PALETTE PS_SCROLL
    "void main() { SV_Target0 = ScrollPalette() * vColor; WriteDepthAndEdge(); }\n";
// Outline resolve: Laplacian edges of the depth and normal targets darken the colour target.
constexpr char kPs26[] =
    PS_HEAD "layout(location = 1) in vec2 vTexcoord;\n"
            "layout(binding = 0) uniform sampler2D G_Texture0;\n"
            "layout(binding = 1) uniform sampler2D G_Texture1;\n"
            "layout(binding = 2) uniform sampler2D G_Texture2;\n"
            "void main() {\n"
            "    ivec2 size = textureSize(G_Texture0, 0);\n"
            "    ivec2 p = clamp(ivec2(floor(vTexcoord * vec2(size))), ivec2(0), size - 1);\n"
            "    float depth = 0.0;\n"
            "    vec3 normal = vec3(0.0);\n"
            "    for (int y = -1; y <= 1; ++y) {\n"
            "        for (int x = -1; x <= 1; ++x) {\n"
            "            ivec2 q = clamp(p + ivec2(x, y), ivec2(0), size - 1);\n"
            "            float w = (x == 0 && y == 0) ? 8.0 : -1.0;\n"
            "            depth += w * texelFetch(G_Texture1, q, 0).r;\n"
            "            normal += w * (texelFetch(G_Texture2, q, 0).xyz * 2.0 - 1.0);\n"
            "        }\n"
            "    }\n"
            "    float depthEdge = abs(depth);\n"
            "    float normalEdge = (abs(normal.x) + abs(normal.y) + abs(normal.z)) / 3.0;\n"
            "    vec4 colour = texelFetch(G_Texture0, p, 0);\n"
            "    vec4 o = G_sPSBuffer.Outline;\n"
            "    float k = (1.0 - (depthEdge > o.x ? o.y : 0.0)) * (1.0 - normalEdge * o.z);\n"
            "    SV_Target0 = vec4(colour.rgb * k, colour.a) * vColor;\n"
            "}\n";

// sizeof - 1 is the text length without the closing zero. It works only on a char array: given a
// pointer, sizeof would yield the pointer's size, so the sources must stay declared as arrays. The
// flags are stored as given and are not checked against the source.
#define ENTRY(code, flags)                                                                                   \
    Entry {                                                                                                  \
        code, static_cast<std::uint32_t>(sizeof(code) - 1), flags                                            \
    }

// The position is the program number that PixelShaderCode refers to, so kPsN must stay at index N.
// Inserting one in the middle would silently redirect all later numbers; a new program goes at the
// end, together with a larger kDistinctPixelShaders.
constexpr std::array<Entry, kDistinctPixelShaders> kPixelPrograms = {
    ENTRY(kPs0, 0),    ENTRY(kPs1, 1),    ENTRY(kPs2, 2049), ENTRY(kPs3, 19),   ENTRY(kPs4, 51),
    ENTRY(kPs5, 19),   ENTRY(kPs6, 51),   ENTRY(kPs7, 19),   ENTRY(kPs8, 19),   ENTRY(kPs9, 51),
    ENTRY(kPs10, 19),  ENTRY(kPs11, 17),  ENTRY(kPs12, 49),  ENTRY(kPs13, 1),   ENTRY(kPs14, 211),
    ENTRY(kPs15, 211), ENTRY(kPs16, 17),  ENTRY(kPs17, 768), ENTRY(kPs18, 785), ENTRY(kPs19, 979),
    ENTRY(kPs20, 768), ENTRY(kPs21, 785), ENTRY(kPs22, 979), ENTRY(kPs23, 0),   ENTRY(kPs24, 17),
    ENTRY(kPs25, 211), ENTRY(kPs26, 1031)};

// Expands the list of distinct programs into one entry per pixel shader number, so callers index
// directly and need no second lookup. Every value in PixelShaderCode must be below
// kDistinctPixelShaders, as the lookup has no check of its own.
constexpr std::array<Entry, kPixelShaderCount> MakePixelTable() {
    std::array<Entry, kPixelShaderCount> table{};
    // Entries are copied by value, so numbers that share a program get equal entries, and editing
    // that program changes the drawing of all of them.
    for (std::size_t i = 0; i < kPixelShaderCount; ++i)
        table[i] = kPixelPrograms[PixelShaderCode[i]];
    return table;
}

} // namespace ShaderCodeLocal

// Indexed by vertex shader number, so the order is fixed. Here the sharing is written out by hand:
// kVs1 is repeated where slots 2, 4, 5 and 13 need the same program, which is why no sources carry
// those numbers.
const std::array<Entry, kVertexShaderCount> VertexShaders = {
    ENTRY(ShaderCodeLocal::kVs0, 1),   ENTRY(ShaderCodeLocal::kVs1, 1),   ENTRY(ShaderCodeLocal::kVs1, 1),   ENTRY(ShaderCodeLocal::kVs3, 1), ENTRY(ShaderCodeLocal::kVs1, 1),
    ENTRY(ShaderCodeLocal::kVs1, 1),   ENTRY(ShaderCodeLocal::kVs6, 35),  ENTRY(ShaderCodeLocal::kVs7, 35),  ENTRY(ShaderCodeLocal::kVs8, 3), ENTRY(ShaderCodeLocal::kVs9, 35),
    ENTRY(ShaderCodeLocal::kVs10, 35), ENTRY(ShaderCodeLocal::kVs11, 35), ENTRY(ShaderCodeLocal::kVs12, 35), ENTRY(ShaderCodeLocal::kVs1, 1)};

// Built by the function instead of by hand, so the sharing between numbers lives only in
// PixelShaderCode. A number is moved to another program there, not here.
const std::array<Entry, kPixelShaderCount> PixelShaders = ShaderCodeLocal::MakePixelTable();

} // namespace Kernel::ShaderCode

#undef VS_HEAD
#undef VS_WORLD
#undef VS_LIGHT
#undef VS_TEX
#undef VS_OUTLINE
#undef PS_HEAD
#undef PS_TEX
#undef PS_3D
#undef PS_TOON
#undef PS_GREY
#undef PS_PALETTE
#undef PS_DOT_COMMON
#undef PS_SAME_PLAIN
#undef PS_SAME_MAP
#undef PS_SCALE2X
#undef PS_SCALE3X
#undef PS_SCROLL
#undef PS_DIRECT
#undef ENTRY

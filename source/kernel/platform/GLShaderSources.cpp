/*
 * Holds the GLSL 4.30 text of one vertex shader and three pixel shaders as string constants. The
 * stages meet by location number: the vertex shader writes the texture coordinate to location 1,
 * where each pixel shader reads it. The vertex stage redeclares gl_PerVertex, as separately linked
 * shader programs require. Both conversion shaders start with the same macro text, which the
 * compiler joins to their own main().
 */
#include "kernel/platform/GLShaderSources.h"

namespace Kernel::GLShaderSources {

// Layout C in, everything passed through unchanged, w = 1.
const char* const BlitVertex = R"(#version 430 core
layout(location = 0) in vec3 POSITION;
layout(location = 1) in vec3 NORMAL;
layout(location = 2) in vec4 COLOR;
layout(location = 3) in vec2 TEXCOORD0;
out gl_PerVertex { vec4 gl_Position; };
layout(location = 0) out vec4 vColor;
layout(location = 1) out vec2 vTexcoord;
layout(location = 2) out vec4 vNormal;
void main() {
    gl_Position = vec4(POSITION, 1.0);
    vColor = COLOR;
    vTexcoord = TEXCOORD0;
    vNormal = vec4(NORMAL, 0.0);
}
)";

// Samples texture unit 0 and ignores the vertex colour and normal.
const char* const BlitPixel = R"(#version 430 core
layout(binding = 0) uniform sampler2D G_Texture0;
layout(location = 1) in vec2 vTexcoord;
layout(location = 0) out vec4 SV_Target0;
void main() { SV_Target0 = texture(G_Texture0, vTexcoord); }
)";

// Reads Y, U and V from the red channels of three textures. Subtracting 0.0625 and scaling by
// 1.1644 stretches limited-range luma: with U and V at 0.5, Y = 0.0625 gives 0 and Y = 235/255
// gives about 1. The result isn't clamped, so the keyed shader's test also counts negative
// channels as dark.
#define MASU_CONVERT_HEAD                                                                                    \
    "#version 430 core\n"                                                                                    \
    "layout(binding = 0) uniform sampler2D G_Texture0;\n"                                                    \
    "layout(binding = 1) uniform sampler2D G_Texture1;\n"                                                    \
    "layout(binding = 2) uniform sampler2D G_Texture2;\n"                                                    \
    "layout(location = 1) in vec2 vTexcoord;\n"                                                              \
    "layout(location = 0) out vec4 SV_Target0;\n"                                                            \
    "vec3 Convert() {\n"                                                                                     \
    "    float y = texture(G_Texture0, vTexcoord).r - 0.0625;\n"                                             \
    "    float u = texture(G_Texture1, vTexcoord).r - 0.5;\n"                                                \
    "    float v = texture(G_Texture2, vTexcoord).r - 0.5;\n"                                                \
    "    return vec3(1.1644 * y + 1.7927 * v, 1.1644 * y - 0.2133 * u - 0.5329 * v, 1.1644 * y + 2.1124 * "  \
    "u);\n"                                                                                                  \
    "}\n"

// Limited-range BT.709 to RGB, opaque.
const char* const ConvertOpaque = MASU_CONVERT_HEAD "void main() { SV_Target0 = vec4(Convert(), 1.0); }\n";

// The same with black (all channels below 0.1) made transparent.
const char* const ConvertKeyed =
    MASU_CONVERT_HEAD "void main() {\n"
                      "    vec3 c = Convert();\n"
                      "    SV_Target0 = vec4(c, all(lessThan(c, vec3(0.1))) ? 0.0 : 1.0);\n"
                      "}\n";

} // namespace Kernel::GLShaderSources

#undef MASU_CONVERT_HEAD

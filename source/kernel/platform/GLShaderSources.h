// GLSL sources of the kernel's own shaders: the blit of the screen target onto the window and the
// two movie-conversion passes.
#pragma once

namespace Kernel::GLShaderSources {

extern const char* const BlitVertex;
extern const char* const BlitPixel;
extern const char* const ConvertOpaque;
extern const char* const ConvertKeyed;

} // namespace Kernel::GLShaderSources

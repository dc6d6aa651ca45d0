// The outline pass of character models: the models draw into three off-screen targets (colour,
// depth, edge normals), which are then composited onto the saved target by an edge-detecting
// full-screen pass.
#pragma once

#include "kernel/graphics/TextureHandle.h"

#include <cstdint>

namespace Draw {

// Binds the three pass targets, clears them and returns the target that was bound at index 0.
Kernel::TextureHandle* BeginModelPass();
// Binds the saved target again and composites the pass targets onto it.
void ResolvePass(Kernel::TextureHandle* saved);
// The blend kind of the composite: -1 unless a 3D object sets its own around its draw.
extern std::int32_t ResolveBlend;
// The four corner colours of the composite (0xAABBGGRR): opaque white unless a 3D object sets its
// own opacity around its draw.
extern std::uint32_t ResolveColour;
// Releases the pass targets (the device is going away).
void ReleaseModelPassTargets();

} // namespace Draw

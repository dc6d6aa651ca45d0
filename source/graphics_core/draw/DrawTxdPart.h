#pragma once

#include <cstdint>
#include <memory>

namespace QX2D {

class TXD;

// Draws part n of a dictionary whose draw state the caller has prepared, top-left at (x, y), scale 1,
// white; a picture authored at one third of screen scale is tripled.
void DrawTxdPart(const std::shared_ptr<TXD>& dictionary, std::uint32_t part, float x, float y);

} // namespace QX2D

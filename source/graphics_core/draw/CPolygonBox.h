// A four-vertex coloured box drawn as one triangle strip with alpha blending.
#pragma once

#include "graphics_core/draw/CPolygonBase.h"

#include <memory>

namespace Utility {

class CPolygonBox : public CPolygonBase {
public:
    CPolygonBox() : CPolygonBase(4) {}
    static std::shared_ptr<CPolygonBox> Create();

    void Draw(bool setProjection) override;
};

} // namespace Utility

#pragma once

#include "framework/window/CChoiceBase.h"
#include "framework/text/CValue.h"

#include <array>

namespace Utility {
class CPolygonBox;
}

namespace Choice {

// A choice with a pulsing cursor bar.
class CChoiceBox : public CChoiceBase {
public:
    CChoiceBox(const std::vector<std::string>& entries, int defaultRow, bool cancelAllowed);
    CChoiceBox(std::shared_ptr<String::CStringBase> text, int defaultRow, bool cancelAllowed, int visibleRows,
               int top);

    bool Update() override;
    void Draw(float x, float y) override;
    void SetBarColors(std::uint32_t a, std::uint32_t b, float frames);
    // Back to the first colour (a bar that stands still).
    void ResetBarColors();
    std::uint32_t BarColor() const;
    void DrawBar(float x, float y, float width);

    std::array<CValue, 3> channels; // blue, green, red bytes

protected:
    std::shared_ptr<Utility::CPolygonBox> m_bar;
    std::array<float, 3> m_start{};
};

} // namespace Choice

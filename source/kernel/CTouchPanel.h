#pragma once

namespace Kernel {

// The touch panel.
class CTouchPanel {
public:
    CTouchPanel();
    ~CTouchPanel();
    CTouchPanel(const CTouchPanel&) = delete;
    CTouchPanel& operator=(const CTouchPanel&) = delete;
};

} // namespace Kernel

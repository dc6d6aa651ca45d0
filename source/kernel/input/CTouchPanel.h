// Kernel::CTouchPanel: the touch input object. Nothing delivers touches on this platform; the
// object holds one neutral touch point and is otherwise unused.
#pragma once

#include "kernel/thread/CSemaphoreSuper.h"

#include <cstdint>
#include <vector>

namespace Kernel {

class CTouchPanelBase : public CSemaphoreSuper {
public:
    struct Contact {
        std::int64_t time = 0;
        int state = 0;
        std::int64_t id = -1;
        int flags = 0;
    };
    struct Point {
        float x = 0.0f, y = 0.0f;
        float scale = 1.0f;
        int id = -1, previousId = -1;
        Contact contacts[2];
    };

    CTouchPanelBase() : m_points(1) {}
    const std::vector<Point>& Points() const { return m_points; }

protected:
    std::vector<Point> m_points;
};

class CTouchPanelTouch : public CSemaphoreSuper {
public:
    float x = 0.0f, y = 0.0f;
    bool down = false;
};

class CTouchPanel : public CTouchPanelBase {
public:
    CTouchPanel() = default;
    ~CTouchPanel() override = default;
    CTouchPanel(const CTouchPanel&) = delete;
    CTouchPanel& operator=(const CTouchPanel&) = delete;

    CTouchPanelTouch& Touch() { return m_touch; }

private:
    CTouchPanelTouch m_touch;
};

} // namespace Kernel

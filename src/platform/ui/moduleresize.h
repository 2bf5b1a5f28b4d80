#pragma once

#include "platform/scalingsettings.h"
#include "platform/windowscaling.h"

#include <QSize>
#include <optional>

class QWidget;

namespace tarvonel {

class Prompts;

// Scales windows to the screen: the first call (the main menu) fixes the design and target
// sizes, every later call scales a window, its controls and their fonts by the same factors.
// In desktop mode windows keep their design size and the main menu is maximised.
// One instance per run of the program; it keeps the reference sizes of the first call.
// The settings are read at the first call, after the start-up has set them.
class ModuleResize {
public:
    ModuleResize(ScalingSettings settings, Prompts &prompts) : m_settings(settings), m_prompts(prompts) {}

    // Called by a scaled window when it loads, before it is shown; firstCall only for the main menu.
    void resizeForm(QWidget &window, bool firstCall);
    // Turns desktop mode on when "desktopMode.dat" is in the program folder; never turns it off.
    void checkDesktopModeFile();
    // Maximises a window in desktop mode (the main menu and the order screen); a window of
    // fixed size keeps its size as its minimum.
    static void maximize(QWidget &window);

    // The size scaled to instead of the available geometry of the window's screen (tests).
    void setScreenSize(const QSize &size) { m_screenOverride = size; }

    const WindowScaling &scaling() const { return m_scaling; }

    // The vertical factor a window's controls were scaled by (1 for a window never scaled), for
    // windows that set grid column widths again after the grid's model changed.
    static double verticalFactor(const QWidget &window);

private:
    QSize screenSize(const QWidget &window) const;

    ScalingSettings m_settings;
    Prompts &m_prompts;
    WindowScaling m_scaling;
    std::optional<QSize> m_screenOverride;
};

} // namespace tarvonel

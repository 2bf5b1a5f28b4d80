#pragma once

#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>

namespace tarvonel {

// The arithmetic of window scaling: the reference (main menu) window fixes a design size and a
// target size taken from the screen; every scaled window then grows or shrinks by the same two
// factors, and its controls follow the change of its client area. No widgets here.
class WindowScaling {
public:
    // What a control of a given kind gets when its window is scaled.
    enum class ControlKind { Ordinary, Container, Grid, List, Line };
    struct ControlRule {
        bool scaleGeometry = true;     // left, top, width, height by the client's two factors
        bool scaleFont = true;         // font size by the vertical factor
        bool scaleGridMetrics = false; // heading font, column widths and row height by the vertical factor
        bool hide = false;             // hidden (lines outside desktop mode)
    };
    // The two factors by which the controls of one window move and stretch.
    struct Factors {
        double x = 1.0;
        double y = 1.0;
    };

    // The first call: the reference window's name and outer size at design, the screen's
    // available size, the vertical share of the screen (portrait factor) and desktop mode.
    // Outside desktop mode the target is the screen's width by portraitFactor × its height;
    // in desktop mode it is the design size itself, so both factors are 1.
    void setReference(const QString &name, const QSize &designOuter, const QSize &screen, double portraitFactor,
                      bool desktopMode);
    bool hasReference() const { return m_hasReference; }

    const QString &referenceName() const { return m_referenceName; }
    QSizeF designSize() const { return m_design; }
    QSizeF targetSize() const { return m_target; }
    bool desktopMode() const { return m_desktopMode; }
    double horizontalFactor() const;
    double verticalFactor() const;

    // The outer size a window of this name and design outer size is given. The reference
    // window gets the target size (its design size in desktop mode); every other window is
    // scaled by the two factors and, when that would not fit the screen, shrunk evenly until
    // it does, so no scaled window reaches past the screen. Without a reference: unchanged.
    QSize outerSize(const QString &name, const QSize &outer) const;

    // The factors for the controls of a window whose client area went from before to after.
    static Factors clientFactors(const QSize &before, const QSize &after);

    static ControlRule rule(ControlKind kind, bool desktopMode);

    // A control's rectangle (relative to its container) after its window was scaled.
    static QRect scaleRect(const QRect &rect, const Factors &f);
    // Font sizes, grid column widths and row heights follow the vertical factor only.
    static double scaleFontSize(double size, const Factors &f);
    static int scaleVertical(int length, const Factors &f);

private:
    bool m_hasReference = false;
    bool m_desktopMode = false;
    QString m_referenceName;
    QSizeF m_design;
    QSizeF m_target;
    QSizeF m_screen;
};

} // namespace tarvonel

#pragma once

#include <QFont>
#include <QRect>
#include <QString>

namespace tarvonel {

// Positions and fonts of windows laid out at their design size: twips become pixels
// (15 twips a pixel) and the original font faces map onto the fonts a Linux desktop has.
namespace DesignLayout {

constexpr int TwipsPerPixel = 15;

inline int px(int twips) { return (twips + TwipsPerPixel / 2) / TwipsPerPixel; }
inline QRect twips(int left, int top, int width, int height) { return QRect(px(left), px(top), px(width), px(height)); }

// "MS Sans Serif", "Arial" and "Times New Roman" at their design point sizes.
QFont font(const QString &face, double pointSize, bool bold = true, bool italic = false);

} // namespace DesignLayout
} // namespace tarvonel

#pragma once

#include <QProxyStyle>

class QScrollBar;

namespace tarvonel {

// The application's style, except that a tall scroll bar is drawn in bands of rows, each into a
// picture of its own rows and copied in. The raster painter hands the filling of an area many rows
// tall to helper threads, whose start and wait cost several times the fill itself (a fifth of a
// millisecond for the order grid's scroll bar); a band of at most BandRows rows is filled by the
// painting thread. What is drawn is the same, pixel for pixel.
class BandedScrollBarStyle : public QProxyStyle {
public:
    static constexpr int BandRows = 48;

    // Gives the bar this style, kept by the bar.
    static void install(QScrollBar &bar);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
};

} // namespace tarvonel

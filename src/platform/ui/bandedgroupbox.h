#pragma once

#include <QGroupBox>

namespace tarvonel {

// A group box that draws its frame and title through the style in bands of PaintBandRows rows,
// each band clipped to its rows, so that the fills of a tall box stay on the painting thread
// (the style draws a group box's frame from a bitmap, cut and stretched to the box's height).
// What is drawn is the same within a level of rounding.
class BandedGroupBox : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tarvonel

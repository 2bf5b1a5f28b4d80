#pragma once

#include <QGroupBox>
#include <QList>
#include <QPixmap>
#include <QStyle>

namespace tarvonel {

// A group box that draws its frame and title once and keeps the picture: a repaint of the box,
// as when a label inside it changes, copies the kept picture instead of drawing the frame again
// through the style (the Fusion style draws it from a bitmap, cut and stretched, every time).
// A picture is kept for each of the last few looks (enabled and disabled, say); a new size,
// title, state, palette, font or style draws a new one.
class KeptGroupBox : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Look {
        QSize size;
        qreal pixelRatio = 0;
        QStyle::State state;
        QString title;
        qint64 palette = 0;
        QString font;
        const QStyle *style = nullptr;
        bool operator==(const Look &) const = default;
    };
    static constexpr int KeptLooks = 4;
    QList<std::pair<Look, QPixmap>> m_pictures; // the look used last first
};

} // namespace tarvonel

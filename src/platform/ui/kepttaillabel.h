#pragma once

#include <QLabel>

namespace tarvonel {

// A label whose text ends in a part that must stay in sight, such as " : 10008" after a
// customer's name: when the text is wider than the label, the part before the last separator
// gives way, elided, and the part from the separator on is drawn whole. text() stays whole.
class KeptTailLabel : public QLabel {
public:
    KeptTailLabel(const QString &separator, QWidget *parent = nullptr);

    // The text as drawn at the label's present width and font.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_separator;
};

} // namespace tarvonel

#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

namespace tarvonel {

// Limits what can be typed into a text box to a number of characters while leaving the text the
// program sets whole: a stored value longer than the limit is shown and kept as it is, can be
// shortened, but never grows by typing.
class TypedLengthLimit : public QObject {
    Q_OBJECT
public:
    // Attaches the limit to the box (owned by it). The box itself keeps no length limit.
    static void apply(QLineEdit *box, int maxLength);

private:
    TypedLengthLimit(QLineEdit *box, int maxLength);
    void edited(const QString &text);

    QLineEdit *m_box;
    int m_maxLength;
    QString m_current;  // the box's text
    QString m_previous; // its text before the last change
};

} // namespace tarvonel

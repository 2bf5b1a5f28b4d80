#pragma once

#include <QObject>

class QApplication;

namespace tarvonel {

// Keeps Alt+key from typing: a printable key pressed with Alt (not AltGr, not with Ctrl or
// Meta) that no shortcut or mnemonic took is dropped instead of reaching the focused box.
// One filter for the whole application; open menus still choose their items by Alt+letter.
class AltKeyFilter : public QObject {
public:
    explicit AltKeyFilter(QObject *parent = nullptr) : QObject(parent) {}

    // Installs one filter on the application, owned by it.
    static void install(QApplication &app);

    // Whether a key press with these modifiers and this text is an Alt+key that must not type.
    static bool isAltTyping(Qt::KeyboardModifiers modifiers, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace tarvonel

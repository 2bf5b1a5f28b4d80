#pragma once

#include "platform/prompts.h"

#include <QPointer>

class QInputDialog;
class QMessageBox;
class QWidget;

namespace tarvonel {

// Shows the program's message and input boxes as Qt dialogs, titled exactly as asked.
class QtPrompts : public Prompts {
public:
    // Boxes are centred over parent; with none, over the window that is active at the time.
    explicit QtPrompts(QWidget *parent = nullptr);

    Answer message(const QString &text, const QString &title, Buttons buttons = Buttons::Ok,
                   Icon icon = Icon::None) override;
    bool input(const QString &prompt, const QString &title, QString &value, bool masked = false) override;
    void beep() override;

    // The box message() shows, built but not shown; the caller owns it.
    static QMessageBox *buildBox(const QString &text, const QString &title, Buttons buttons, Icon icon,
                                 QWidget *parent = nullptr);
    // The input box input() shows, built but not shown, holding value; the caller owns it.
    static QInputDialog *buildInput(const QString &prompt, const QString &title, const QString &value, bool masked,
                                    QWidget *parent = nullptr);
    // The answer for the button that closed a box of the given buttons (nullptr: closed
    // by Escape or the window's close button, which counts as the box's cancelling button).
    static Answer answerFor(const QMessageBox &box, Buttons buttons);

private:
    QWidget *parentWidget() const;

    QPointer<QWidget> m_parent;
};

} // namespace tarvonel

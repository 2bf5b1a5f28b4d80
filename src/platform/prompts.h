#pragma once

#include <QString>

namespace tarvonel {

// Every message box, question and input box of the program goes through this service.
// The window side shows Qt dialogs; tests answer from a script and record what was asked.
class Prompts {
public:
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
    enum class Icon { None, Information, Warning, Critical, Question };
    enum class Answer { Ok, Cancel, Yes, No, Retry };

    virtual ~Prompts() = default;
    virtual Answer message(const QString &text, const QString &title, Buttons buttons = Buttons::Ok,
                           Icon icon = Icon::None) = 0;
    // An input box: returns false on Cancel (value is then "").
    virtual bool input(const QString &prompt, const QString &title, QString &value, bool masked = false) = 0;
    virtual void beep() {}

    // Shorthands for the common boxes.
    void inform(const QString &text, const QString &title) { message(text, title, Buttons::Ok, Icon::Information); }
    bool askYesNo(const QString &text, const QString &title)
    {
        return message(text, title, Buttons::YesNo, Icon::Question) == Answer::Yes;
    }
    // The box the error boundary and the failure handlers show: "Error: " & number.
    void showError(int number, const QString &description);
};

} // namespace tarvonel

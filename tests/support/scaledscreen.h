#pragma once

#include "platform/ui/moduleresize.h"
#include "support/testservices.h"

#include <QMainWindow>

namespace tarvonel::test {

// Window scaling as on a screen larger than the design (desktop mode off): 1600x1200 against a
// main window of 800x600, which fixes the factors every later window is scaled by. Hand
// resize() to the context for the windows that should scale.
class ScaledScreen {
public:
    ScaledScreen(TestServices &t, const QString &programPath) : m_resize(prepared(t, programPath), t.prompts)
    {
        m_resize.setScreenSize({1600, 1200});
        m_reference.setObjectName("MainMenu");
        m_reference.setCentralWidget(new QWidget);
        m_reference.setFixedSize(800, 600);
        m_resize.resizeForm(m_reference, true);
    }

    ModuleResize &resize() { return m_resize; }

private:
    // The state the scaling reads when it is made.
    static SharedState &prepared(TestServices &t, const QString &programPath)
    {
        t.state.portraitFactor = 1.0;
        t.state.programPath = programPath;
        return t.state;
    }

    ModuleResize m_resize;
    QMainWindow m_reference;
};

} // namespace tarvonel::test

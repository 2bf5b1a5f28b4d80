#pragma once

#include "platform/ui/modalrunner.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace tarvonel::bench {

// A modal runner that never waits for a person: a window is handled by the function registered
// for its objectName, which returns the result; any other window is closed at once and noted.
class ScriptedWindows : public ModalRunner {
public:
    using Handler = std::function<int(QDialog &)>;

    void on(const QString &objectName, Handler handler) { m_handlers.insert(objectName, std::move(handler)); }
    int run(QDialog &dialog) override;

    QStringList unexpected;

private:
    QHash<QString, Handler> m_handlers;
};

} // namespace tarvonel::bench

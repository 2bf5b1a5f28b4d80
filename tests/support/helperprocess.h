#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

namespace tarvonel::test {

// This test program started again as a helper process of a test: it runs only the named helper
// test, with an environment variable saying what to work on (the helper skips itself when the
// variable is not set). The helper marks its progress with lines on its output; the test waits
// for one and may kill the helper (SIGKILL) wherever it then is.
class HelperProcess {
public:
    HelperProcess(const char *helperTest, const char *variable, const QString &value);
    ~HelperProcess();
    HelperProcess(const HelperProcess &) = delete;
    HelperProcess &operator=(const HelperProcess &) = delete;

    // Reads the output until the line has come; false when the helper ended without it.
    bool waitForLine(const QByteArray &line);
    // Kills the helper with SIGKILL and waits for its end.
    void kill();
    // Waits for the helper to end by itself and reads the rest of its output.
    bool waitForFinished();
    // The output read so far.
    const QByteArray &output() const { return m_output; }
    QProcess &process() { return m_process; }

private:
    QProcess m_process;
    QByteArray m_output;
};

} // namespace tarvonel::test

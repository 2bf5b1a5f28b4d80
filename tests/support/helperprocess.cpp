#include "support/helperprocess.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

namespace tarvonel::test {

namespace {

// Bounds the waits only so that a hung helper fails the test instead of the run.
constexpr int WaitLimitMs = 60000;

} // namespace

HelperProcess::HelperProcess(const char *helperTest, const char *variable, const QString &value)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(variable), value);
    // The helper runs its one case whole, even when this run is one shard of the executable.
    for (const char *shardVariable : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        env.remove(QString::fromLatin1(shardVariable));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_process.setProcessEnvironment(env);
    m_process.setProgram(QCoreApplication::applicationFilePath());
    m_process.setArguments({QStringLiteral("--gtest_filter=") + QString::fromLatin1(helperTest)});
    m_process.start();
}

HelperProcess::~HelperProcess()
{
    if (m_process.state() != QProcess::NotRunning)
        kill();
}

bool HelperProcess::waitForLine(const QByteArray &line)
{
    const QByteArray wanted = line + '\n';
    if (!m_process.waitForStarted(WaitLimitMs))
        return false;
    while (!m_output.contains(wanted) && m_process.waitForReadyRead(WaitLimitMs))
        m_output += m_process.readAllStandardOutput();
    m_output += m_process.readAllStandardOutput();
    return m_output.contains(wanted);
}

void HelperProcess::kill()
{
    m_process.kill();
    m_process.waitForFinished(WaitLimitMs);
    m_output += m_process.readAllStandardOutput();
}

bool HelperProcess::waitForFinished()
{
    const bool finished = m_process.waitForFinished(WaitLimitMs);
    m_output += m_process.readAllStandardOutput();
    return finished;
}

} // namespace tarvonel::test

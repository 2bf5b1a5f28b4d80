#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <thread>

namespace tarvonel::test {

// A modem and the host behind it on the far side of a pseudo-terminal: answers AT commands,
// "connects" a dial, plays the host's side of the log-in and receives the file with rz.
// The program under test opens devicePath() as its modem.
class PtyHost {
public:
    enum class Script {
        Good,            // prompt, answer checked, "Connected", file received
        ConnectedAtOnce, // "Connected" straight after the call is up, file received
        PromptTwice,     // prompt, answer, prompt again, answer again, then silence
        WrongPrompt,     // a text the program does not wait for, then silence
        NoCarrier,       // the dial fails with NO CARRIER
        NoModem,         // nothing answers at all
        DropInTransfer,  // the line is dropped once the file has started to arrive
    };

    PtyHost(Script script, QString hostPrompt, QString expectedAnswer, QString receiveFolder);
    ~PtyHost();

    QString devicePath() const { return m_slavePath; }
    // Waits for the host to finish its script (the program hung up or the file arrived).
    void join();
    // What the program sent in answer to the prompt(s), and how many answers came.
    int answersReceived() const { return m_answers; }
    bool rzSucceeded() const { return m_rzOk; }

private:
    void run();
    bool readLine(QByteArray &line, int timeoutMs);
    void send(const QByteArray &text);
    bool receiveFile();
    void hangUpWhenTheFileStarts();

    Script m_script;
    QByteArray m_prompt;
    QByteArray m_answer;
    QString m_receiveFolder;
    int m_master = -1;
    QString m_slavePath;
    QByteArray m_pending;
    std::atomic<int> m_answers{0};
    std::atomic<bool> m_rzOk{false};
    std::atomic<bool> m_stop{false};
    bool m_heard = false;
    std::thread m_thread;
};

} // namespace tarvonel::test

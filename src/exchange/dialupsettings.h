#pragma once

#include <QString>

namespace tarvonel {

// What the dial-up transfer reads of the workstation's settings: the texts exchanged with the
// host, the modem, the number dialled and how long to wait for each text.
struct DialupSettings {
    QString hostPrompt;   // connect_Host: the text the host sends first
    QString remoteAnswer; // connect_Remote: the text that answers it
    QString deviceName;   // deviceName: the modem
    QString phoneNumber;  // dialupPhoneNumber
    bool noPhoneNumber = true;
    int timeoutMs = 15000; // transferTimeout

    // The first LocalControl row of the control database; Null texts read as "".
    static DialupSettings read(const QString &controlDatabasePath, int transferTimeoutMs);
    // Stores the chosen modem in the LocalControl row (edited in place).
    static void storeDevice(const QString &controlDatabasePath, const QString &deviceName);
};

} // namespace tarvonel

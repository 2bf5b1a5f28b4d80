#pragma once

#include "exchange/deliveryjournal.h"
#include "exchange/orderfilewriter.h"

#include <QString>

namespace tarvonel {

struct SharedState;
struct Services;
class SendDestination;
class OrderTransports;
class SendHolds;

// "&Send Orders": confirms by destination, writes the order file and hands it to dial-up, FTP
// or the output folder, and marks the orders written as transmitted the moment the file is
// delivered (journalled first, so that a marking that fails is done at the next send). In
// route-sales mode it hands over to the route upload instead. An order open in another copy of
// the program is left out of the send, unsent, and the send says so.
class OrderSend {
public:
    OrderSend(SharedState &state, Services &services, SendDestination &destination, OrderTransports &transports);

    // The whole send ("&Send Orders" on the main menu).
    void run();

    // What the last run left, as the main menu's public variables hold it.
    QString myFile;
    QString orderFilePath;
    qint32 totalSent = 0;
    bool noOrders = false;
    const OrderFileResult &fileResult() const { return m_file; }

    // The text naming the orders left out of the file; empty when none was.
    static QString leftOutText(const QList<LeftOutOrder> &leftOut);

    // The text saying that the file went out but its orders could not be marked transmitted;
    // `recorded`: the journal of delivered orders holds them for the next chance.
    static QString notMarkedText(const QString &fileName, const QList<qint64> &orders, const QString &reason,
                                 bool recorded);

private:
    bool confirm();
    // Whether every unsent order can be held at once; says why not when it cannot.
    bool roomForHolds();
    void createOrderFile(SendHolds &holds, const DeliveryJournal::Replay &deliveredBefore);
    void updateStatus(SendHolds &holds);
    void purgeFiles(SendHolds &holds);

    SharedState &m_state;
    Services &m_services;
    SendDestination &m_destination;
    OrderTransports &m_transports;
    OrderFileResult m_file;
};

} // namespace tarvonel

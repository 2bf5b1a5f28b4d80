#include "exchange/ordersend.h"

#include "exchange/deliveryjournal.h"
#include "exchange/localdatainuse.h"
#include "exchange/messagelist.h"
#include "exchange/ordertransports.h"
#include "exchange/routeday.h"
#include "exchange/routeuploadstart.h"
#include "exchange/senddestination.h"
#include "exchange/sendholds.h"
#include "exchange/transmittedorders.h"
#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/services.h"
#include "shared/sharedstate.h"

#include <QSet>

namespace tarvonel {

namespace {

const QString CrLf2 = QStringLiteral("\r\n\r\n");

// Outside route-sales mode: whether the local data, as it is now, holds a route day begun in
// another copy of the program (today's, route work, or a copy still in route-sales mode); says
// so. Its orders are the truck's, not the office's, and go by that copy's route upload. Data
// that cannot be read (another copy holds it, as a route upload does) cannot tell: the send
// stops then too, and says so.
bool routeDayBegunElsewhere(const SharedState &state, Services &services)
{
    try {
        db::Database local = db::Database::open(state.localDatabasePath, db::Database::Mode::ReadOnly);
        if (!RouteDay::isOpen(local, services.clock.today()))
            return false;
    } catch (const AppError &e) {
        LocalDataInUse::show(services.prompts, e, QStringLiteral("Send Orders"));
        return true;
    }
    services.prompts.message(RouteDay::BegunElsewhereText, QStringLiteral("Send Orders"));
    return true;
}

} // namespace

OrderSend::OrderSend(SharedState &state, Services &services, SendDestination &destination, OrderTransports &transports)
    : m_state(state)
    , m_services(services)
    , m_destination(destination)
    , m_transports(transports)
{
}

QString OrderSend::leftOutText(const QList<LeftOutOrder> &leftOut)
{
    if (leftOut.isEmpty())
        return {};
    QStringList named;
    for (const LeftOutOrder &o : leftOut)
        named << QStringLiteral("order %1 (customer %2)")
                     .arg(o.orderNumber)
                     .arg(OrderFileWriter::plainNumber(o.customerNumber));
    return QString::number(leftOut.size()) +
           QStringLiteral(" order(s) not sent and not marked transmitted: the customer is not in the local customer "
                          "list (") +
           MessageList::text(named) + QStringLiteral(").");
}

bool OrderSend::confirm()
{
    QString title = QStringLiteral("Send Orders");
    QString text;
    switch (m_destination.destination()) {
    case SendDestination::Kind::Ftp:
        if (m_destination.sendOverride()) {
            title = QStringLiteral("Send Orders Via Internet");
            text = QStringLiteral("OVERRIDE - You are about to send order(s) and update status to 'Transmitted'.") +
                   CrLf2 + QStringLiteral("INTERNET FTP Destination: ") + m_state.ftpSite + CrLf2 +
                   QStringLiteral("Do you wish to proceed ?");
        } else {
            // Only the options can give FTP without the override: named as the FTP send all the same.
            title = QStringLiteral("Send Orders Via Internet");
            text = QStringLiteral("You are about to send order(s) and update status to 'Transmitted'.") + CrLf2 +
                   QStringLiteral("INTERNET FTP Destination: ") + m_state.ftpSite + CrLf2 +
                   QStringLiteral("Do you wish to proceed ?");
        }
        break;
    case SendDestination::Kind::OutputFolder:
        text = QString(m_destination.sendOverride() ? QStringLiteral("OVERRIDE - ") : QString()) +
               QStringLiteral("You are about to export order(s) and update status to 'Transmitted'.") + CrLf2 +
               QStringLiteral("Destination: ") + m_state.outputPath + CrLf2 +
               QStringLiteral("Do you wish to proceed ?");
        break;
    case SendDestination::Kind::DialUp:
        text = QStringLiteral("You are about to dial-up/transmit your order(s). Do you wish to proceed ?");
        break;
    }
    return m_services.prompts.askYesNo(text, title);
}

void OrderSend::run()
{
    Prompts &prompts = m_services.prompts;
    if (m_state.routeMode()) {
        RouteUploadRequest request{m_state, m_services, [this](const QString &t) { m_transports.showProgress(t); }};
        runRouteUpload(request);
        return;
    }
    const SendDestination::Kind kind = m_destination.destination();
    // The data decides when the button is pressed, again after the answer, before anything is
    // written, and a last time in the writing's own read (createOrderFile).
    if (routeDayBegunElsewhere(m_state, m_services)) {
        noOrders = true;
        return;
    }
    if (!confirm())
        return;
    if (routeDayBegunElsewhere(m_state, m_services)) {
        noOrders = true;
        return;
    }
    // The orders written stay held from the writing to their marking: no other copy changes them
    // in between.
    SendHolds holds(m_state.dataPath);
    if (!roomForHolds())
        return;
    // Orders of a file delivered before whose marking failed are marked first, those still as
    // they were delivered; any that cannot be marked yet stay out of this file (all of them when
    // the database cannot be opened, which the writing below reports), and one changed since
    // goes again with its change.
    const DeliveryJournal::Replay deliveredBefore =
        DeliveryJournal(m_state.dataPath).settle(m_state.localDatabasePath, holds);
    myFile = OrderFileWriter::fileName(m_state.salesmanNumber, m_state.posMode, m_services.clock.now());
    if (kind != SendDestination::Kind::OutputFolder)
        purgeFiles(holds);
    createOrderFile(holds, deliveredBefore);
    if (noOrders)
        return;
    if (kind != SendDestination::Kind::OutputFolder)
        holds.holdFile(orderFilePath); // until the transfer has ended

    const QString leftBehind = MessageList::paragraphs(
        {leftOutText(m_file.leftOut), SendHolds::leftOpenText(holds.leftOpen()), deliveredBefore.text()});
    // The orders are marked the moment the file is delivered, before any box or window waits
    // for the salesperson: a program ended while it waits has marked them already.
    bool marked = false;
    const OrderTransports::Delivered delivered = [this, &holds, &marked] {
        if (marked)
            return;
        marked = true;
        updateStatus(holds);
        // Marked, or recorded for a later marking: the holds end before any box or window waits.
        holds.releaseOrders();
    };
    bool sent = false;
    if (kind == SendDestination::Kind::DialUp) {
        sent = m_transports.transmitOrderFile(orderFilePath, delivered);
    } else if (kind == SendDestination::Kind::Ftp) {
        sent = m_transports.ftpOrderFile(myFile, delivered);
    } else {
        delivered(); // the file has its name in the output folder
        prompts.message(
            MessageList::paragraphs(
                {QStringLiteral("Process complete. Total orders exported: ") + QString::number(totalSent), leftBehind}),
            QStringLiteral("Export Orders"));
        return;
    }
    if (!sent)
        return;  // every status stays; the file waits in the data folder for the next send
    delivered(); // a transport that said so only at its end
    if (!leftBehind.isEmpty())
        prompts.message(leftBehind, QStringLiteral("Send Orders"));
}

bool OrderSend::roomForHolds()
{
    qint64 unsent = 0;
    try {
        db::Database local = db::Database::open(m_state.localDatabasePath);
        unsent = OrderFileWriter::unsentCount(local);
    } catch (const AppError &e) {
        // Without the count the send cannot tell whether its holds fit: it stops before anything
        // is written.
        LocalDataInUse::show(m_services.prompts, e, QStringLiteral("Send Orders"));
        noOrders = true;
        return false;
    }
    const qint64 room = SendHolds::room();
    if (unsent <= room)
        return true;
    // Refused before the clean-up and the file: a send cut off midway would only end in an error.
    m_services.prompts.message(SendHolds::tooManyText(unsent, room), QStringLiteral("Send Orders"));
    noOrders = true;
    return false;
}

void OrderSend::purgeFiles(SendHolds &holds)
{
    try {
        db::Database local = db::Database::open(m_state.localDatabasePath);
        TransmittedOrders(local).purgeBeforeSend(m_state.dataPath, holds);
    } catch (const AppError &) {
        // The clean-up reports nothing; the writing below reports a database it cannot open.
    }
}

void OrderSend::createOrderFile(SendHolds &holds, const DeliveryJournal::Replay &deliveredBefore)
{
    const QSet<qint64> delivered(deliveredBefore.waiting.begin(), deliveredBefore.waiting.end());
    m_file = OrderFileResult();
    totalSent = 0;
    bool begunElsewhere = false;
    try {
        db::Database local = db::Database::open(m_state.localDatabasePath);
        // The last route-day check and the writing share one read of the data: a route day
        // another copy begins meanwhile is recorded only once the file is written, never between
        // the check and the file.
        db::ReadScope oneRead(local);
        begunElsewhere = RouteDay::isOpen(local, m_services.clock.today());
        if (!begunElsewhere) {
            OrderFileWriter writer(local, m_state.options.overrideOtherFields, m_state.options.orderCreationSortBy);
            m_file = writer.write(m_destination.folder(), myFile,
                                  [&](qint64 order) { return !delivered.contains(order) && holds.take(order); });
        }
    } catch (const AppError &e) {
        LocalDataInUse::show(m_services.prompts, e, QStringLiteral("Send Orders"));
        noOrders = true;
        return;
    }
    if (begunElsewhere) {
        m_services.prompts.message(RouteDay::BegunElsewhereText, QStringLiteral("Send Orders"));
        noOrders = true;
        return;
    }
    if (m_file.noOrders) {
        m_services.prompts.message(
            MessageList::paragraphs({QStringLiteral("No orders to send."), SendHolds::leftOpenText(holds.leftOpen()),
                                     deliveredBefore.text()}),
            QStringLiteral("Send Orders"));
        noOrders = true;
        return;
    }
    myFile = m_file.fileName; // a later second when another file had the name
    orderFilePath = m_file.path;
    totalSent = m_file.totalSent;
    noOrders = false;
}

QString OrderSend::notMarkedText(const QString &fileName, const QList<qint64> &orders, const QString &reason,
                                 bool recorded)
{
    return QStringLiteral("The order file ") + fileName +
           QStringLiteral(" was delivered, but its orders could not be marked transmitted:") + CrLf2 + reason + CrLf2 +
           QStringLiteral("Orders in the file: ") + SendHolds::numbersText(orders) +
           (recorded
                ? QStringLiteral(". They are recorded as delivered: the next send, or the next start of the "
                                 "program, marks them transmitted without sending them again; an order changed before "
                                 "then stays unsent and goes again with its change.")
                : QStringLiteral(". They are still marked unsent: the next send delivers them again."));
}

void OrderSend::updateStatus(SendHolds &holds)
{
    // First the journal, so that a marking that fails or is cut off is done at the next chance.
    QString entry;
    try {
        entry = DeliveryJournal(m_state.dataPath).record(myFile, m_file.sentOrders, m_file.fingerprints);
    } catch (const AppError &) {
        // Without the journal the marking below is the only record.
    }
    try {
        db::Database local = db::Database::open(m_state.localDatabasePath);
        TransmittedOrders(local).markSent(m_file.sentOrders, holds);
    } catch (const AppError &e) {
        // The file is out already: say so, and which orders it held, whatever kept them unmarked.
        m_services.prompts.message(notMarkedText(myFile, m_file.sentOrders, e.description(), !entry.isEmpty()),
                                   QStringLiteral("Send Orders - Error:") + QString::number(e.number()));
        return;
    }
    if (!entry.isEmpty())
        DeliveryJournal::remove(entry);
}

} // namespace tarvonel

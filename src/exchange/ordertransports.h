#pragma once

#include <QString>
#include <functional>

namespace tarvonel {

// The ways the order file leaves the laptop, as the send asks them of the main menu (which
// shows their windows): dial-up, FTP, and the progress line the route upload writes to.
class OrderTransports {
public:
    // Called by a transport the moment the file is delivered (the host received it, the upload
    // completed), before its window waits for anyone: the send marks the orders then.
    using Delivered = std::function<void()>;

    virtual ~OrderTransports() = default;
    // transmitOrderFile: the dial-up transfer of the file; true when the host received it.
    virtual bool transmitOrderFile(const QString &orderFilePath, const Delivered &delivered) = 0;
    // ftpOrderFile: the FTP upload of the file (in the data folder); true when it arrived.
    virtual bool ftpOrderFile(const QString &fileName, const Delivered &delivered) = 0;
    // The main menu's progress line; an empty text hides it.
    virtual void showProgress(const QString &text) = 0;
};

} // namespace tarvonel

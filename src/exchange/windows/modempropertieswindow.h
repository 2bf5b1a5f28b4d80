#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

namespace tarvonel {

class ModemLine;
struct UiContext;

// "Connection Properties": chooses the modem among the serial devices that answer as one and
// stores it in the workstation's settings.
class ModemPropertiesWindow : public QDialog {
    Q_OBJECT
public:
    ModemPropertiesWindow(UiContext &context, ModemLine &modem, QWidget *parent = nullptr);

    // Lists the modems; with none says so, with one takes it at once, with several asks.
    void chooseModem();

private:
    void okClicked();

    UiContext &m_context;
    ModemLine &m_modem;
    QComboBox *m_deviceList = nullptr; // cboDevice
    QPushButton *m_okButton = nullptr; // cmdOK
};

} // namespace tarvonel

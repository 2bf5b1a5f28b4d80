#pragma once

#include "exchange/ftpsettingsedit.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tarvonel {

struct UiContext;

// "FTP Host Settings - Edit": the FTP site and user for the rest of the run; nothing is saved.
class FtpEditWindow : public QDialog {
    Q_OBJECT
public:
    explicit FtpEditWindow(UiContext &context, QWidget *parent = nullptr);

    // After the window has closed: it was left with Cancel (or Esc).
    bool cancelled() const { return m_cancelled; }

protected:
    void reject() override;

private:
    void okClicked();
    void cancelClicked();

    UiContext &m_context;
    FtpSettingsEdit m_settings;
    bool m_cancelled = false;
    QLineEdit *m_siteBox = nullptr; // Text1
    QLineEdit *m_userBox = nullptr; // Text2
};

} // namespace tarvonel

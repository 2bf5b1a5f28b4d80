/*
 * Builds the fixed-size scope prompt for an update from the host, places each control at twip
 * coordinates through DesignLayout, and presets it from UpdateScopeDefaults for the current
 * options, salesperson and today's date. The caller may adjust it with offerPdfDocuments and
 * withholdAllCustomers before running it modally. OK accepts only when the since text parses as a
 * date; it then packs that date and the four check boxes into an UpdateScope held in m_answer.
 * Cancel clears m_answer and rejects. The caller reads answer() once the dialog has closed.
 */
#include "exchange/windows/hostdatepromptwindow.h"

#include "exchange/updatescopedefaults.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "shared/windows/uicontext.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvonel {

using DesignLayout::twips;

HostDatePromptWindow::HostDatePromptWindow(UiContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
{
    setObjectName("datePrompt");
    setWindowTitle("Load Data From Host");
    setFixedSize(DesignLayout::px(5340), DesignLayout::px(3780));
    const QFont font = DesignLayout::controlFont();

    m_sinceCaption =
        DesignLayout::place<QLabel>(this, "Label1", twips(360, 345, 2055, 285), font, "Include data since:");
    m_sinceBox = DesignLayout::place<QLineEdit>(this, "Text1", twips(2520, 270, 1575, 390),
                                                DesignLayout::font("MS Sans Serif", 9.75));
    // Caps the since text at ten characters, which is all that parseDate is handed on OK.
    m_sinceBox->setMaxLength(10);

    m_allDataBox = DesignLayout::place<QCheckBox>(this, "Check1", twips(360, 855, 4695, 315), font,
                                                  "Include all available customer data");
    m_receivablesBox =
        DesignLayout::place<QCheckBox>(this, "Check3", twips(360, 1245, 4695, 315), font, "Load Customer Receivables");
    m_allCustomersBox =
        DesignLayout::place<QCheckBox>(this, "Check2", twips(360, 1635, 4695, 315), font, "All Customers");

    // Shown instead of "All Customers" when the salesperson is held to their own customers.
    m_restrictedFrame = new QFrame(this);
    m_restrictedFrame->setObjectName("Frame2");
    m_restrictedFrame->setGeometry(twips(240, 1560, 4860, 735));
    m_restrictedFrame->setFrameShape(QFrame::Box);
    m_restrictedCaption = DesignLayout::place<QLabel>(m_restrictedFrame, "Label2", twips(120, 90, 4575, 255), font,
                                                      "Load Customers For:");
    m_salespersonLabel = DesignLayout::place<QLabel>(m_restrictedFrame, "Label3", twips(120, 390, 4575, 255),
                                                     DesignLayout::font("MS Sans Serif", 8.25, false));
    m_salespersonLabel->setStyleSheet("color: blue;");
    // The frame starts hidden and is shown only by showScopeDefaults when the defaults restrict
    // the salesperson to their own customers.
    m_restrictedFrame->hide();

    m_pdfBox =
        DesignLayout::place<QCheckBox>(this, "Check4", twips(360, 2445, 4695, 315), font, "Update PDF Documents");

    m_okButton = DesignLayout::place<QPushButton>(this, "Command1", twips(1020, 3015, 1275, 435), font, "OK");
    m_okButton->setDefault(true);
    m_cancelButton = DesignLayout::place<QPushButton>(this, "Command2", twips(3045, 3015, 1275, 435), font, "Cancel");

    connectGuarded(m_okButton, &QPushButton::clicked, this, m_context.prompts(), &HostDatePromptWindow::okClicked);
    connectGuarded(m_cancelButton, &QPushButton::clicked, this, m_context.prompts(),
                   &HostDatePromptWindow::cancelClicked);

    // Runs last because it writes to the since box, the All Customers box, the salesperson label
    // and the frame, which must all exist by now.
    showScopeDefaults();
}

void HostDatePromptWindow::showScopeDefaults()
{
    const SharedState &s = m_context.state;
    // The defaults depend on today's date from the context clock, so the since text can differ
    // from one day to the next with the same options.
    const UpdateScopeDefaults d =
        UpdateScopeDefaults::forSalesperson(s.options, s.salesmanNumber, m_context.clock().today());
    m_allCustomersBox->setChecked(d.allCustomersChecked);
    // A restricted salesperson has the checked value from the defaults overridden to false and the
    // box hidden, so OK always reports allCustomers false; the framed salesperson caption stands
    // in its place.
    if (d.restricted) {
        m_salespersonLabel->setText(UpdateScopeDefaults::salespersonCaption(s.localDatabasePath, s.salesmanNumber));
        m_allCustomersBox->setChecked(false);
        m_allCustomersBox->hide();
        m_restrictedFrame->show();
    }
    m_sinceBox->setText(d.sinceText);
}

void HostDatePromptWindow::offerPdfDocuments(bool offered)
{
    // The box starts visible and unchecked from the constructor, so this call decides both its
    // state and whether it shows.
    m_pdfBox->setChecked(offered);
    m_pdfBox->setVisible(offered);
}

void HostDatePromptWindow::withholdAllCustomers()
{
    // The box is cleared as well as hidden, so OK reports allCustomers false even if the defaults
    // had checked it.
    m_allCustomersBox->setChecked(false);
    m_allCustomersBox->hide();
}

void HostDatePromptWindow::okClicked()
{
    const std::optional<QDate> since = UpdateScopeDefaults::parseDate(m_sinceBox->text());
    // On a bad date the dialog stays open and m_answer is left as it was, so the user can correct
    // the text and press OK again.
    if (!since) {
        m_context.prompts().message("Invalid Date", "Invalid date");
        m_sinceBox->setFocus();
        return;
    }
    UpdateScope scope;
    scope.cutoffDate = *since;
    scope.allData = m_allDataBox->isChecked();
    scope.allCustomers = m_allCustomersBox->isChecked();
    scope.rLoad = m_receivablesBox->isChecked();
    scope.pdfLoad = m_pdfBox->isChecked();
    // m_answer is set only here; Esc goes through QDialog's reject and leaves it empty, the same
    // as Cancel.
    m_answer = scope;
    accept();
}

void HostDatePromptWindow::cancelClicked()
{
    m_answer.reset();
    reject();
}

} // namespace tarvonel

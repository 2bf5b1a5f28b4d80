/*
 * Collects the entries for one invoice in a dialog that closes only through OK. The constructor
 * lays out a grid with the cash box, reference, copies list and delivery charge; the bundles and
 * message boxes are built but hidden. preset prepares the dialog for one invoice. okClicked stores
 * an Answer in m_answer before accepting, so callers read answer() once exec returns. F5 switches
 * the cash box both through an event filter on every child and through keyPressEvent on the dialog
 * itself.
 */
#include "orders/windows/invoiceentrieswindow.h"

#include "platform/currency.h"
#include "platform/ui/errorboundary.h"
#include "platform/valueconversions.h"
#include "shared/windows/uicontext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvonel {

InvoiceEntriesWindow::InvoiceEntriesWindow(UiContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
{
    setObjectName("Bundles");
    setWindowTitle("Invoice Entries");

    auto *grid = new QGridLayout(this);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    auto caption = [&](const QString &text, int row) {
        auto *label = new QLabel(text, this);
        grid->addWidget(label, row, 0, Qt::AlignRight);
        return label;
    };
    auto box = [&](const char *name, int maxLength) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setMaxLength(maxLength);
        return edit;
    };

    m_cashBox = new QCheckBox("Cash Invoice:", this);
    m_cashBox->setObjectName("Check1");
    // Right-to-left puts the caption left of the box, in line with the captions below.
    m_cashBox->setLayoutDirection(Qt::RightToLeft);
    m_cashKeyLabel = new QLabel("F5 -  On/Off", this);
    m_cashKeyLabel->setObjectName("Label5");
    grid->addWidget(m_cashBox, 0, 0, Qt::AlignRight);
    grid->addWidget(m_cashKeyLabel, 0, 1);

    caption("Reference:", 1);
    m_referenceBox = box("Text3", 10);
    grid->addWidget(m_referenceBox, 1, 1);

    caption("Invoice copies:", 2);
    m_copiesList = new QComboBox(this);
    m_copiesList->setObjectName("Combo1");
    m_copiesList->addItems({"0", "1", "2", "3", "4"});
    // Nothing is selected until preset chooses an entry, so an OK before that reports copies as
    // -1.
    m_copiesList->setCurrentIndex(-1);
    grid->addWidget(m_copiesList, 2, 1, Qt::AlignLeft);

    caption("Delivery Charge:", 3);
    m_deliveryBox = box("Text4", 32767);
    m_deliveryBox->setAlignment(Qt::AlignRight);
    grid->addWidget(m_deliveryBox, 3, 1);

    QLabel *bundlesCaption = caption("Total Bundles:", 4);
    m_bundlesBox = box("Text1", 3);
    // The bundles box is hidden and never changed here, so OK reports 1 bundle.
    m_bundlesBox->setText("1");
    grid->addWidget(m_bundlesBox, 4, 1);
    QLabel *messageCaption = caption("Message:", 5);
    m_messageBox = box("Text2", 50);
    grid->addWidget(m_messageBox, 5, 1);
    // These are hidden but still read by okClicked; preset fills the message box.
    for (QWidget *w : std::initializer_list<QWidget *>{bundlesCaption, m_bundlesBox, messageCaption, m_messageBox})
        w->hide();

    auto *ok = new QPushButton("&OK", this);
    ok->setObjectName("Command1");
    ok->setDefault(true);
    grid->addWidget(ok, 6, 1, Qt::AlignRight);
    grid->setColumnMinimumWidth(1, 160);
    connectGuarded(ok, &QPushButton::clicked, this, context.prompts(), &InvoiceEntriesWindow::okClicked);

    // The dialog sees every key first: F5 anywhere in it switches the cash box.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    // Hidden widgets take no layout space, so the fixed size fits only the visible rows.
    setFixedSize(sizeHint());
}

// A copiesIndex outside 0 to 4 selects nothing. The box is checked even when hidden, so
// preset(false, true, …) still reports a cash invoice.
void InvoiceEntriesWindow::preset(bool allowCash, bool cashChecked, int copiesIndex, const QString &message)
{
    m_cashBox->setChecked(cashChecked);
    m_cashBox->setVisible(allowCash);
    m_cashKeyLabel->setVisible(allowCash);
    m_copiesList->setCurrentIndex(copiesIndex);
    m_messageBox->setText(message);
}

bool InvoiceEntriesWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true consumes F5, so the focused child never handles it as well.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F5) {
        toggleCash();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void InvoiceEntriesWindow::keyPressEvent(QKeyEvent *event)
{
    // This covers F5 when the dialog itself has key focus and no filtered child sees the key.
    if (event->key() == Qt::Key_F5) {
        toggleCash();
        return;
    }
    QDialog::keyPressEvent(event);
}

void InvoiceEntriesWindow::toggleCash()
{
    // Without cash invoices the box is hidden and F5 leaves it as it is.
    if (m_cashBox->isHidden())
        return;
    m_cashBox->setChecked(!m_cashBox->isChecked());
}

// Escape calls reject, and with this empty body it leaves the dialog open.
void InvoiceEntriesWindow::reject()
{
}

void InvoiceEntriesWindow::okClicked()
{
    Answer answer;
    // The hidden bundles box goes through conv::toInteger like any other entry.
    answer.entries.bundles = conv::toInteger(m_bundlesBox->text());
    answer.entries.message = m_messageBox->text().trimmed();
    answer.entries.reference = m_referenceBox->text().trimmed();
    answer.entries.cashInvoice = m_cashBox->isChecked();
    answer.copies = qint16(m_copiesList->currentIndex());

    const QString charge = m_deliveryBox->text();
    // A blank charge leaves deliveryCharge empty with no message. A non-numeric one warns, yet the
    // dialog still closes with no charge.
    if (!charge.trimmed().isEmpty()) {
        if (conv::isNumeric(charge))
            answer.deliveryCharge = Currency::fromDouble(Currency::roundMoney(charge));
        else
            m_context.prompts().message(QStringLiteral("Warning: Non-numeric delivery charge entry."),
                                        QStringLiteral("Invalid Entry"));
    }
    // The answer is stored before accept so it is in place when exec returns.
    m_answer = answer;
    accept();
}

} // namespace tarvonel

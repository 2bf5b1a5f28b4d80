/*
 * Dialog that picks the customer a payment is for. The constructor builds a name list over
 * CustomerListModel, which is backed by a CustomerLookup on the caller's database. It also builds
 * a frame with five detail labels and a box for typing a customer number. F5 flips m_byName, and
 * applyMode then enables either the list or the number box. Moving through the list fills the
 * labels. Double-click or OK sets m_choice and accepts, so choice() stays empty after Cancel.
 */
#include "customers/windows/paymentlookupwindow.h"

#include "platform/apperror.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/moduleresize.h"
#include "platform/valueconversions.h"
#include "shared/windows/uicontext.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

namespace tarvonel {

using DesignLayout::place;
using DesignLayout::twips;

PaymentLookupWindow::PaymentLookupWindow(UiContext &context, db::Database &db, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_context(context)
    , m_lookup(db)
    , m_model(m_lookup)
{
    setObjectName("paymentLookup");
    setWindowTitle("New Payment: Customer Selection");
    setFixedSize(DesignLayout::px(9780), DesignLayout::px(4500));
    const QFont font = DesignLayout::controlFont();
    Prompts &prompts = m_context.prompts();

    m_list = place<QListView>(this, "DBList1", twips(120, 120, 4455, 3405),
                              DesignLayout::font("MS Sans Serif", 9.75, false));
    m_list->setModel(&m_model);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setUniformItemSizes(true);

    auto *details = place<QFrame>(this, "Frame1", twips(4740, 60, 4845, 1800), font);
    details->setFrameShape(QFrame::Box);
    const char *names[] = {"Label1", "Label2", "Label3", "Label4", "Label5"};
    for (int i = 0; i < 5; ++i)
        m_labels[i] = place<QLabel>(details, names[i], twips(150, 120 + i * 320, 4545, 285),
                                    DesignLayout::font("MS Sans Serif", 9.75), QString());

    m_numberFrame = place<QFrame>(this, "Frame3", twips(4740, 2000, 2655, 1035), font);
    m_numberFrame->setFrameShape(QFrame::Box);
    place<QLabel>(m_numberFrame, "Label8", twips(120, 120, 2415, 255), font, "Enter Customer Number");
    m_numberBox =
        place<QLineEdit>(m_numberFrame, "Text1", twips(120, 450, 2415, 375), DesignLayout::font("MS Sans Serif", 9.75));
    m_numberBox->setMaxLength(6);
    m_modeHint = place<QLabel>(this, "Label9", twips(120, 3660, 4455, 285), font, "F5 : Enter Customer Number");

    auto *ok = place<QPushButton>(this, "Command1", twips(4740, 3600, 1500, 495), font, "O&K");
    ok->setDefault(true);
    auto *cancel = place<QPushButton>(this, "Command2", twips(6360, 3600, 1500, 495), font, "&Cancel");
    connectGuarded(ok, &QPushButton::clicked, this, prompts, &PaymentLookupWindow::okClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connectGuarded(m_list, &QListView::doubleClicked, this, prompts, [this] {
        showCustomer();
        selectCustomer();
    });
    connectGuarded(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, prompts,
                   &PaymentLookupWindow::showCustomer);
    // Rounds what was typed to a whole number, for example "12.5" becomes 13 and "abc" becomes 0.
    connect(m_numberBox, &QLineEdit::editingFinished, this, [this] {
        // The box keeps the whole number of what was typed.
        bool ok = false;
        const double value = m_numberBox->text().trimmed().toDouble(&ok);
        m_numberBox->setText(QString::number(ok ? qint64(std::llround(value)) : 0));
    });

    if (m_context.resize)
        m_context.resize->resizeForm(*this, false);
    // The lookup loads its rows before the model reloads from it.
    m_lookup.getData(false);
    m_model.reload(false);
}

void PaymentLookupWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs after the base show, so the current row and focus are set on a visible dialog; the
    // first show is always in name mode.
    guarded(m_context.prompts(), [this] { applyMode(); });
}

void PaymentLookupWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5) {
        guarded(m_context.prompts(), [this] {
            // Each F5 toggles the mode, and every other key keeps QDialog's handling, such as Esc
            // and Enter.
            m_byName = !m_byName;
            applyMode();
        });
        return;
    }
    QDialog::keyPressEvent(event);
}

void PaymentLookupWindow::applyMode()
{
    if (m_byName) {
        m_list->setEnabled(true);
        const int row = m_lookup.current();
        // When the lookup has no current row, the list is left without a current index.
        if (row >= 0)
            m_list->selectionModel()->setCurrentIndex(m_model.index(row, 0), QItemSelectionModel::ClearAndSelect);
        m_list->setFocus();
        m_modeHint->setText("F5 : Enter Customer Number");
        m_numberFrame->hide();
    } else {
        m_list->setEnabled(false);
        m_numberFrame->show();
        m_modeHint->setText("F5 : Enter Customer Name");
        // The box is emptied each time number mode is entered, so an earlier entry is never
        // reused.
        m_numberBox->clear();
        m_numberBox->setFocus();
    }
}

void PaymentLookupWindow::showCustomer()
{
    const std::optional<db::Recordset> row = m_model.highlight(m_list->currentIndex());
    // When the index has no row, the labels keep what they showed before.
    if (!row)
        return;
    const char *fields[] = {"C_Name", "C_Address", "C_City", "C_State", "C_Number"};
    // The field order matches the labels: name, address, city, state, number.
    for (int i = 0; i < 5; ++i)
        m_labels[i]->setText(conv::toText(conv::nzText(row->value(fields[i]))));
}

void PaymentLookupWindow::selectCustomer()
{
    // Reads the lookup's current row, not the list's index; at eof the dialog stays open and no
    // choice is made.
    db::Recordset customer = m_lookup.customerRow(m_lookup.current());
    if (customer.eof())
        return;
    const QVariant number = customer.value("C_Number");
    // The caption joins the name and number, for example "name : 1234".
    m_choice = Choice{qint32(conv::toLong(number)),
                      conv::toText(conv::nzText(customer.value("C_Name"))) + " : " + conv::toText(number)};
    accept();
}

void PaymentLookupWindow::okClicked()
{
    if (!m_byName) {
        bool ok = false;
        const double typed = m_numberBox->text().trimmed().toDouble(&ok);
        // Uses the same rounding as the box; unparsable text is looked up as 0.
        const int row = m_lookup.rowOf(ok ? QVariant(qint64(std::llround(typed))) : QVariant(0));
        if (row < 0) {
            // Not found: the dialog stays open with focus back in the box.
            m_context.prompts().message("Customer number not found.", "Invalid Customer Number");
            m_numberBox->setFocus();
            return;
        }
        // Making the typed customer current in both the lookup and the list lets selectCustomer
        // pick it up.
        m_lookup.setCurrent(row);
        m_list->selectionModel()->setCurrentIndex(m_model.index(row, 0), QItemSelectionModel::ClearAndSelect);
    }
    // In name mode, OK takes the lookup's current row as it stands.
    selectCustomer();
}

} // namespace tarvonel

/*
 * Shows the customer-selection dialog for a new order and lets F5 switch between two modes. In
 * list mode a list view over m_model shows the customers and the details of the highlighted one.
 * In typed mode a customer number is typed and resolved by findTyped. Both paths end in
 * takeCustomer, which reads the customer row and asks the order entry window to create the order
 * header; the dialog is accepted only if that succeeds. The current row of m_lookup is the shared
 * state: highlightCurrent copies it into the list's selection, and getData rereads the list under
 * the active-only filter. F11 and F2 pick cash or delivered pricing.
 */
#include "orders/windows/orderlookup.h"

#include "orders/ordercontext.h"
#include "orders/windows/orderentrywindow.h"
#include "platform/apperror.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/moduleresize.h"
#include "platform/valueconversions.h"
#include "shared/windows/uicontext.h"
#include "shared/windows/windowopeners.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarvonel {

using DesignLayout::twips;

namespace {

using DesignLayout::controlFont;

// Places a label at its design geometry; the font defaults to the control font.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry,
                  const QFont &font = controlFont())
{
    return DesignLayout::place<QLabel>(parent, name, geometry, font, text);
}

QRadioButton *makeOption(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    return DesignLayout::place<QRadioButton>(parent, name, geometry, controlFont(), text);
}

// Converts a database value to the text shown in the detail labels, using the conv helpers for
// every field.
QString shown(const QVariant &value)
{
    return conv::toText(conv::nzText(value));
}

} // namespace

OrderLookup::OrderLookup(UiContext &context, OrderEntryWindow &orderEntry, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_context(context)
    , m_orderEntry(orderEntry)
    , m_lookup(orderEntry.orderContext().myDb())
    , m_model(m_lookup)
{
    setObjectName("OrderLookup");
    setWindowTitle("New Order: Customer Selection");

    auto [menuBar, client] = DesignLayout::addMenuBarAndClient(*this);
    client->setFont(controlFont());

    QMenu *options = menuBar->addMenu("Options");
    options->setObjectName("mnuOptions");
    m_addItem = options->addAction("Add New Customer");
    m_addItem->setObjectName("mnuAdd");
    m_addItem->setShortcut(Qt::Key_F2);

    buildControls(client);
    // The design size covers only the client area, so the menu bar's height is added to it.
    setFixedSize(DesignLayout::px(DesignWidth), DesignLayout::px(DesignHeight) + menuBar->sizeHint().height());

    // The window opens in list mode on the customer list of the chosen filter.
    if (m_context.resize)
        m_context.resize->resizeForm(*this, false);
    // List mode is set before the first show, because showEvent reads m_aLookup to decide which
    // mode's controls to display.
    m_aLookup = true;
    // The Active/All filter is offered only when inactive customers are allowed; otherwise getData
    // ignores the radio buttons.
    m_filterFrame->setVisible(m_context.state.options.allowInactive);
    getData();
    m_addItem->setEnabled(m_context.state.routeMode());
    connectGuarded(m_addItem, &QAction::triggered, this, m_context.prompts(), &OrderLookup::addCustomerTriggered);
}

OrderLookup::~OrderLookup() = default;

void OrderLookup::buildControls(QWidget *client)
{
    Prompts &prompts = m_context.prompts();

    m_list = new QListView(client);
    m_list->setObjectName("DBList1");
    m_list->setGeometry(twips(120, 120, 4455, 3405));
    m_list->setModel(&m_model);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setFont(DesignLayout::font("MS Sans Serif", 9.75, false));
    // Uniform item sizes let the view skip measuring every row of a long customer list.
    m_list->setUniformItemSizes(true);

    m_detailsFrame = new QGroupBox(client);
    m_detailsFrame->setObjectName("Frame1");
    m_detailsFrame->setGeometry(twips(4740, 60, 4845, 2355));
    const QFont detailFont = DesignLayout::font("MS Sans Serif", 9.75);
    m_numberLabel = makeLabel(m_detailsFrame, "Label5", "", twips(150, 150, 4545, 270), detailFont);
    m_nameLabel = makeLabel(m_detailsFrame, "Label1", "", twips(150, 435, 4545, 270), detailFont);
    m_addressLabel = makeLabel(m_detailsFrame, "Label2", "", twips(150, 720, 4545, 270), detailFont);
    m_cityLabel = makeLabel(m_detailsFrame, "Label3", "", twips(150, 1005, 4545, 270), detailFont);
    m_stateLabel = makeLabel(m_detailsFrame, "Label4", "", twips(150, 1290, 4545, 270), detailFont);
    m_phoneLabel = makeLabel(m_detailsFrame, "Label11", "", twips(150, 1575, 4545, 270), detailFont);
    m_inactiveLabel = makeLabel(m_detailsFrame, "Label10", "INACTIVE CUSTOMER", twips(150, 1935, 4545, 300),
                                DesignLayout::font("MS Sans Serif", 9.75));
    m_inactiveLabel->setStyleSheet("color: red;");
    m_inactiveLabel->hide();

    m_typedFrame = new QFrame(client);
    m_typedFrame->setObjectName("Frame3");
    m_typedFrame->setGeometry(twips(4740, 2490, 2655, 1035));
    m_typedFrame->setFrameShape(QFrame::Box);
    m_typedFrame->setFrameShadow(QFrame::Sunken);
    makeLabel(m_typedFrame, "Label8", "Enter Customer Number", twips(120, 120, 2415, 255));
    m_typedBox = new QLineEdit(m_typedFrame);
    m_typedBox->setObjectName("Text1");
    m_typedBox->setGeometry(twips(120, 450, 2415, 375));
    m_typedBox->setFont(DesignLayout::font("MS Sans Serif", 9.75));
    m_typedBox->setMaxLength(12);
    m_typedFrame->hide();

    m_priceFrame = new QFrame(client);
    m_priceFrame->setObjectName("Frame2");
    m_priceFrame->setGeometry(twips(7500, 2490, 2085, 1035));
    m_priceFrame->setFrameShape(QFrame::Box);
    m_priceFrame->setFrameShadow(QFrame::Sunken);
    // The cash and delivered buttons have no text of their own; the labels beside them carry the
    // F11/F2 hints. Cash starts checked.
    m_cash = makeOption(m_priceFrame, "Option1", "", twips(120, 180, 300, 285));
    makeLabel(m_priceFrame, "Label6", "F11: Cash", twips(480, 195, 1500, 255));
    m_delivered = makeOption(m_priceFrame, "Option2", "", twips(120, 585, 300, 285));
    makeLabel(m_priceFrame, "Label7", "F2: Delivered", twips(480, 600, 1500, 255));
    m_cash->setChecked(true);
    m_priceFrame->hide();

    m_filterFrame = new QFrame(client);
    m_filterFrame->setObjectName("Frame4");
    m_filterFrame->setGeometry(twips(120, 3600, 4455, 600));
    m_filterFrame->setFrameShape(QFrame::Box);
    m_filterFrame->setFrameShadow(QFrame::Sunken);
    m_activeOnly = makeOption(m_filterFrame, "Option4", "Active Only", twips(150, 150, 1950, 300));
    m_allCustomers = makeOption(m_filterFrame, "Option3", "All Customers", twips(2250, 150, 2055, 300));
    m_activeOnly->setChecked(true);
    m_filterFrame->hide();

    m_modeHint = makeLabel(client, "Label9", "F5 : Enter Customer Number", twips(4740, 3660, 2520, 255));
    m_modeHint->setStyleSheet("color: blue;");

    m_okButton = new QPushButton("O&K", client);
    m_okButton->setObjectName("Command1");
    m_okButton->setGeometry(twips(7380, 3600, 1005, 405));
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton("&Cancel", client);
    m_cancelButton->setObjectName("Command2");
    m_cancelButton->setGeometry(twips(8505, 3600, 1080, 405));
    m_cancelButton->setAutoDefault(false);

    connectGuarded(m_okButton, &QPushButton::clicked, this, prompts, &OrderLookup::okClicked);
    connectGuarded(m_cancelButton, &QPushButton::clicked, this, prompts, [this] { reject(); });
    connectGuarded(m_list, &QListView::doubleClicked, this, prompts, [this] { takeCustomer(); });
    // Moving the list's current row refreshes the detail labels.
    connectGuarded(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, prompts,
                   [this] { showCustomer(); });
    // Either filter button rereads the list and shows its current customer again.
    connectGuarded(m_activeOnly, &QRadioButton::clicked, this, prompts, &OrderLookup::filterChanged);
    connectGuarded(m_allCustomers, &QRadioButton::clicked, this, prompts, &OrderLookup::filterChanged);
}

void OrderLookup::getData()
{
    // When inactive customers are not allowed, the model is always reloaded with false, even if
    // Active Only is checked.
    const bool activeOnly = m_context.state.options.allowInactive && m_activeOnly->isChecked();
    m_model.reload(activeOnly);
}

void OrderLookup::addCustomerTriggered()
{
    // A return of 0 is treated as no customer added; the list is reread either way.
    const qint64 added = m_context.openers->addCustomer(m_context, this);
    // The list is read again; a customer just added stands highlighted for the new order.
    getData();
    if (added != 0) {
        // rowOf is negative when the new number is not in the reread list (for example, filtered
        // out by Active Only); the current row is then left as the reload set it.
        const int row = m_lookup.rowOf(added);
        if (row >= 0)
            m_lookup.setCurrent(row);
    }
    highlightCurrent();
    showCustomer();
}

void OrderLookup::selectCash(bool cash)
{
    m_cash->setChecked(cash);
    m_delivered->setChecked(!cash);
}

bool OrderLookup::cashSelected() const
{
    return m_cash->isChecked();
}

void OrderLookup::showPriceChoice(bool show)
{
    m_priceFrame->setVisible(show);
}

void OrderLookup::highlightCurrent()
{
    // A negative current row means there is nothing to highlight, so the selection is left as it
    // is.
    const int row = m_lookup.current();
    if (row < 0)
        return;
    const QModelIndex index = m_model.index(row, 0);
    // When this changes the current index, currentChanged fires and showCustomer also runs through
    // the connection made in buildControls.
    m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_list->scrollTo(index);
}

void OrderLookup::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Every show reapplies the controls of the mode in m_aLookup, so a reopened dialog comes back
    // in the mode it was left in.
    guarded(m_context.prompts(), [this] {
        if (m_aLookup) {
            m_list->setEnabled(true);
            highlightCurrent();
            showCustomer();
            m_list->setFocus();
            m_modeHint->setText("F5 : Enter Customer Number");
            m_typedFrame->hide();
        } else {
            m_list->setEnabled(false);
            m_typedFrame->show();
            m_modeHint->setText("F5 : Enter Customer Name");
            m_typedBox->clear();
            m_typedBox->setFocus();
        }
    });
}

void OrderLookup::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F11:
        selectCash(true);
        return;
    case Qt::Key_F2:
        // In route-sales mode F2 belongs to "Add New Customer", whose shortcut takes it first.
        selectCash(false);
        return;
    case Qt::Key_F5:
        guarded(m_context.prompts(), [this] { switchMode(); });
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void OrderLookup::switchMode()
{
    const bool allowInactive = m_context.state.options.allowInactive;
    if (m_aLookup) {
        m_aLookup = false;
        m_list->setEnabled(false);
        m_typedFrame->show();
        if (allowInactive) {
            m_filterFrame->hide();
            m_inactiveLabel->hide();
        }
        m_modeHint->setText("F5 : Enter Customer Name");
        m_typedBox->clear();
        m_typedBox->setFocus();
    } else {
        m_aLookup = true;
        m_list->setEnabled(true);
        highlightCurrent();
        m_list->setFocus();
        m_modeHint->setText("F5 : Enter Customer Number");
        m_typedFrame->hide();
        if (allowInactive)
            m_filterFrame->show();
    }
}

void OrderLookup::showCustomer()
{
    // When the model returns no row, the labels keep the customer shown before.
    const std::optional<db::Recordset> row = m_model.highlight(m_list->currentIndex());
    if (!row)
        return;
    m_nameLabel->setText(shown(row->value("C_Name")));
    m_addressLabel->setText(shown(row->value("C_Address")));
    m_cityLabel->setText(shown(row->value("C_City")));
    m_stateLabel->setText(shown(row->value("C_State")));
    m_numberLabel->setText(shown(row->value("C_Number")));
    m_phoneLabel->setText(shown(row->value("C_Phone")));
    m_inactiveLabel->setVisible(conv::toBool(row->value("C_Inactive")));
}

void OrderLookup::takeCustomer()
{
    try {
        const int row = m_lookup.current();
        if (row < 0)
            return; // nothing listed, nothing to take
        // The customer is read again from the database rather than taken from the list, so a
        // customer deleted since the list was read is caught below.
        db::Recordset customer = m_lookup.customerRow(row);
        if (customer.eof()) {
            // Removed since the list was read (another copy's update): said as a new order for a
            // missing customer says it, and the lookup stays open.
            customer.close();
            m_orderEntry.orderContext().myDb().endReads(); // nothing is kept locked while the message waits
            // The number comes from the list entry, because the record itself is gone.
            m_context.prompts().message(OrderContext::customerMissingText(m_lookup.entries()[row].number),
                                        QStringLiteral("Invalid Customer Number"));
            return;
        }
        // If creating the header fails, the dialog stays open so another customer can be chosen.
        if (m_orderEntry.createOrderHeader(customer, cashSelected()))
            accept();
    } catch (const AppError &e) {
        // Any AppError raised while reading the customer or creating the header is shown with its
        // number and description; the dialog stays open.
        m_context.prompts().message(QString::number(e.number()) + " " + e.description(), "Input Error");
    }
}

void OrderLookup::okClicked()
{
    if (m_aLookup) {
        takeCustomer();
        return;
    }
    CustomerLookup::TypedResult found;
    try {
        // A failure here is reported the same way, and nothing is selected or taken.
        found = m_lookup.findTyped(m_typedBox->text());
    } catch (const AppError &e) {
        m_context.prompts().message(QString::number(e.number()) + " " + e.description(), "Input Error");
        return;
    }
    using Kind = CustomerLookup::TypedResult::Kind;
    switch (found.kind) {
    // Empty typed text does nothing and shows no message.
    case Kind::Empty:
        return;
    case Kind::NumberNotFound:
        m_context.prompts().message("Customer not found.", "Invalid Customer Number");
        m_typedBox->setFocus();
        return;
    case Kind::AlternateNotFound:
        m_context.prompts().message("Customer Not Found", "Invalid ALT Customer Number or Phone Number");
        m_typedBox->setFocus();
        return;
    case Kind::Found:
        // The found row becomes current and is highlighted in the disabled list before it is
        // taken, so switching back to list mode shows it.
        m_lookup.setCurrent(found.row);
        highlightCurrent();
        takeCustomer();
        return;
    }
}

void OrderLookup::filterChanged()
{
    // The filter is read inside getData; the current row of m_lookup is then highlighted again and
    // its details shown.
    getData();
    highlightCurrent();
    showCustomer();
    m_list->setFocus();
}

} // namespace tarvonel

/*
 * Shows the Add New Customer form at fixed design positions and fills its three tax-code lists
 * from the local database when it opens. On Add it copies the boxes into a TemporaryCustomer,
 * checks the required fields and stores the row. addedNumber() gives the stored number once the
 * dialog is accepted; Cancel rejects and leaves it 0. The CodeList members are kept because each
 * combo's index is mapped back to its list's entry on Add.
 */
#include "customers/windows/addcustomerwindow.h"

#include "customers/temporarycustomer.h"
#include "platform/db/database.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/moduleresize.h"
#include "shared/windows/uicontext.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tarvonel {

using DesignLayout::place;
using DesignLayout::twips;

AddCustomerWindow::AddCustomerWindow(UiContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
{
    setObjectName("addCustRemote");
    setWindowTitle("Add New Customer");
    // Positions and sizes are in twips, converted by DesignLayout; the fixed size stops the user
    // from resizing.
    setFixedSize(DesignLayout::px(7740), DesignLayout::px(6300));
    const QFont font = DesignLayout::controlFont();
    const QFont boxFont = DesignLayout::font("MS Sans Serif", 8.25, false);

    auto caption = [&](const char *text, int top) {
        // Captions end at 1980 (120 + 1860), just left of the boxes at 2040, and are right-aligned
        // against them.
        auto *label = place<QLabel>(this, QString(), twips(120, top, 1860, 315), font, text);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    auto box = [&](const char *name, int left, int top, int width, int maxLength) {
        auto *edit = place<QLineEdit>(this, name, twips(left, top, width, 315), boxFont);
        // The limit caps typing, for example 2 characters for the state.
        edit->setMaxLength(maxLength);
        return edit;
    };
    caption("Name:", 120);
    m_name = box("C_NAME", 2040, 120, 4200, 30);
    caption("c/o Name:", 520);
    m_coName = box("C_CoName", 2040, 520, 3600, 25);
    caption("Primary Address:", 920);
    m_address = box("C_Address", 2040, 920, 3600, 25);
    caption("City/State/Zip:", 1320);
    m_city = box("C_City", 2040, 1320, 2820, 25);
    m_state = box("C_State", 4920, 1320, 540, 2);
    m_zip = box("C_Zip", 5520, 1320, 1500, 10);
    caption("Phone:", 1720);
    m_phone = box("C_Phone", 2040, 1720, 1800, 12);
    caption("Sales Tax #:", 2120);
    m_salesTaxNumber = box("C_SalesTaxNumber", 2040, 2120, 2820, 20);
    caption("Cigt License #:", 2520);
    m_licenseNumber = box("C_CigtLicenseNumber", 2040, 2520, 2820, 20);

    // Opened read only, just to fill the lists.
    db::Database db = db::Database::open(m_context.state.localDatabasePath, db::Database::Mode::ReadOnly);
    m_stateCodes = CodeList::taxCodes(db, "TaxRates", "No State Tax");
    m_countyCodes = CodeList::taxCodes(db, "TaxRates_County", "No County Tax");
    m_cityCodes = CodeList::taxCodes(db, "TaxRates_City", "No City Tax");
    auto combo = [&](const char *text, const char *name, int top, const CodeList &codes) {
        caption(text, top);
        auto *list = place<QComboBox>(this, name, twips(2040, top, 3600, 315), boxFont);
        list->addItems(codes.texts());
        // Each list starts on its first entry, so a customer added without touching a list gets
        // the code that entry carries.
        list->setCurrentIndex(0);
        return list;
    };
    m_stateTax = combo("Tax Code (State):", "Combo3", 2920, m_stateCodes);
    m_countyTax = combo("Tax Code (County):", "Combo6", 3320, m_countyCodes);
    m_cityTax = combo("Tax Code (City):", "Combo7", 3720, m_cityCodes);

    caption("Notes:", 4120);
    m_notes = place<QPlainTextEdit>(this, "Text1", twips(2040, 4120, 5100, 1200), boxFont);

    auto *add = place<QPushButton>(this, "Command1", twips(2040, 5520, 1500, 435), font, "Add");
    // As the default button, Add is pressed by Enter in a line edit.
    add->setDefault(true);
    add->setAutoDefault(true);
    auto *cancel = place<QPushButton>(this, "Command2", twips(4140, 5520, 1500, 435), font, "Cancel");
    connectGuarded(add, &QPushButton::clicked, this, m_context.prompts(), &AddCustomerWindow::addClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The resizer is optional; without one the form keeps its design size.
    if (m_context.resize)
        m_context.resize->resizeForm(*this, false);
}

void AddCustomerWindow::addClicked()
{
    TemporaryCustomer customer;
    customer.name = m_name->text();
    customer.coName = m_coName->text();
    customer.address = m_address->text();
    customer.city = m_city->text();
    customer.state = m_state->text();
    customer.zip = m_zip->text();
    customer.phone = m_phone->text();
    customer.salesTaxNumber = m_salesTaxNumber->text();
    customer.cigtLicenseNumber = m_licenseNumber->text();
    customer.notes = m_notes->toPlainText();
    // Each list's entry carries the real tax code it stands for.
    customer.stateTaxCode = m_stateCodes.entries().value(m_stateTax->currentIndex()).code;
    customer.countyTaxCode = m_countyCodes.entries().value(m_countyTax->currentIndex()).code;
    customer.cityTaxCode = m_cityCodes.entries().value(m_cityTax->currentIndex()).code;

    const QString missing = customer.missingField();
    // The dialog stays open with everything typed, so the user can fill in the field.
    if (!missing.isEmpty()) {
        m_context.prompts().message(missing, "Invalid Entry", Prompts::Buttons::Ok, Prompts::Icon::Information);
        return;
    }
    // Opened without ReadOnly, since add() writes.
    db::Database db = db::Database::open(m_context.state.localDatabasePath);
    // m_added is set before done(), so addedNumber() is ready when exec() returns Accepted.
    m_added = customer.add(db);
    done(QDialog::Accepted);
}

} // namespace tarvonel

/*
 * Runs the line change window. The constructor lays out the menu, the boxes, the price calculator
 * frame and OK/Cancel. preset fills the controls from a stored OrderLine and hides or locks parts
 * according to the options, the pricing option and the line's category. okClicked reads every
 * control into an OrderLineChange::Entry and hands it to OrderLineChange. A refusal shows its
 * message and returns the focus to the box it names; otherwise apply rewrites the line. preset has
 * to run before the window is shown, because it stores the line and tax rate that apply later
 * receives.
 */
#include "orders/windows/orderchangeline.h"

#include "orders/windows/typedlengthlimit.h"
#include "platform/currency.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/moduleresize.h"
#include "platform/valueconversions.h"
#include "shared/windows/uicontext.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tarvonel {

using DesignLayout::place;
using DesignLayout::twips;

namespace {

// Wraps the Currency in a QVariant so it goes through the shared conversion; preset uses this for
// the price, the cost and the discounted price.
QString moneyText(Currency value)
{
    return conv::toText(QVariant::fromValue(value));
}

} // namespace

OrderChangeLine::OrderChangeLine(UiContext &context, OrderLineChange &change, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_context(context)
    , m_change(change)
{
    setObjectName("OrderChangeLine");
    setWindowTitle("Order Entry:  Change Line");

    // The menu bar sits above a client widget that holds every control; the fixed height below
    // adds the menu bar's height to the design height, so the client keeps its designed size.
    auto [menuBar, client] = DesignLayout::addMenuBarAndClient(*this);
    client->setFont(DesignLayout::controlFont());

    QMenu *options = menuBar->addMenu("Options");
    options->setObjectName("mnuOptions");
    m_calcPriceItem = options->addAction("Calculate Price");
    m_calcPriceItem->setObjectName("mnuCalcPrice");
    m_calcPriceItem->setShortcut(Qt::Key_F9);

    buildControls(client);
    setFixedSize(DesignLayout::px(8160), DesignLayout::px(4680) + menuBar->sizeHint().height());

    Prompts &prompts = m_context.prompts();
    // F9 only clicks Calculate while that button is enabled and the calculator frame is shown;
    // preset also disables the menu item itself when the calculator is off or the price is locked.
    connectGuarded(m_calcPriceItem, &QAction::triggered, this, prompts, [this] {
        if (m_calculateButton->isEnabled() && m_calculator->isVisible())
            m_calculateButton->click();
    });

    // The resize helper is optional: without one the window keeps its design size in pixels.
    if (m_context.resize)
        m_context.resize->resizeForm(*this, false);
}

// Each control is placed at its design position in twips; captions get the control font and boxes
// the larger 9.75-point font through the two helper lambdas.
void OrderChangeLine::buildControls(QWidget *client)
{
    const QFont font = DesignLayout::controlFont();
    const QFont boxFont = DesignLayout::font("MS Sans Serif", 9.75);
    auto caption = [&](const char *name, const QString &text, const QRect &geometry) {
        return place<QLabel>(client, name, geometry, font, text);
    };
    auto box = [&](const char *name, const QRect &geometry) {
        return place<QLineEdit>(client, name, geometry, boxFont);
    };

    m_heading = caption("Label1(3)", "Line Number:  ", twips(240, 120, 3600, 300));
    m_heading->setFont(DesignLayout::font("MS Sans Serif", 9.75));

    caption("Label1(0)", "Item Number", twips(240, 540, 1260, 255));
    // The item number is shown but cannot be changed: the box is both disabled and read-only, and
    // it is kept readable while disabled.
    m_itemBox = box("Text1(0)", twips(240, 795, 1260, 360));
    m_itemBox->setEnabled(false);
    m_itemBox->setReadOnly(true);
    DesignLayout::keepReadableWhenDisabled(m_itemBox);
    caption("Label1(1)", "Size", twips(1620, 540, 1140, 255));
    m_sizeBox = box("Text1(1)", twips(1620, 795, 1140, 360));
    caption("Label1(8)", "Pack", twips(2880, 540, 720, 255));
    m_packBox = box("Text1(8)", twips(2880, 795, 720, 360));
    m_packBox->setAlignment(Qt::AlignRight);
    caption("Label1(2)", "Description", twips(3720, 540, 4200, 255));
    m_descriptionBox = box("Text1(2)", twips(3720, 795, 4200, 360));

    caption("Label1(5)", "Ordered:", twips(240, 1395, 960, 255))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_quantityBox = box("Text1(5)", twips(1260, 1335, 1020, 360));
    caption("Label1(4)", "Price:", twips(2400, 1395, 660, 255))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_priceBox = box("Text1(3)", twips(3120, 1335, 1140, 360));
    caption("Label1(6)", "Item Code:", twips(4380, 1395, 1020, 255))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The delivery code list stays empty here; preset rebuilds it for each line.
    m_codeList = place<QComboBox>(client, "Combo1", twips(5460, 1335, 960, 360), boxFont);
    m_taxableBox = place<QCheckBox>(client, "Check1", twips(6600, 1365, 1320, 300), font, "Taxable");

    m_retailLabel = caption("Label1(11)", "Retail Price: ", twips(240, 1935, 2760, 255));
    // The discounted cigarette price and its caption start hidden; preset shows them only for the
    // VRD pricing option on sales category 1.
    m_discountCaption = caption("Label1(10)", "Discounted Cigarette Price:", twips(3000, 1935, 2880, 255));
    m_discountCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_discountBox = box("Text1(7)", twips(5940, 1875, 1140, 360));
    m_discountCaption->hide();
    m_discountBox->hide();

    // Hidden until preset finds the line's category price-locked.
    m_lockedNotice =
        caption("Label2", "Price Change Not Authorized For This Item Category", twips(240, 2400, 7680, 285));
    m_lockedNotice->setStyleSheet("color: red;");
    m_lockedNotice->hide();

    // The calculator starts hidden; preset shows it only when the priceCalcExpanded option is on
    // and the price is not locked.
    m_calculator = place<QFrame>(client, "Frame3", twips(240, 2760, 7680, 900), font);
    m_calculator->setFrameShape(QFrame::Box);
    m_calculator->setFrameShadow(QFrame::Sunken);
    m_methodList = place<QComboBox>(m_calculator, "Combo3", twips(120, 270, 1680, 360), boxFont);
    // The list's position is the method calculateClicked uses: index 0 is cost plus, and 1 to 4
    // are passed to levelPrice as the price level, so "Price 2" asks for level 2.
    m_methodList->addItems({"Cost Plus", "Price 1", "Price 2", "Price 3", "Price 4"});
    m_methodList->setCurrentIndex(0);
    m_percentBox = place<QComboBox>(m_calculator, "Combo4", twips(1920, 270, 840, 360), boxFont);
    // The percent can be typed as well as picked; the default is "10" at index 1, and
    // costPlusPrice parses whatever text is there.
    m_percentBox->setEditable(true);
    m_percentBox->addItems({"05", "10", "12"});
    m_percentBox->setCurrentIndex(1);
    place<QLabel>(m_calculator, "Label3", twips(2820, 315, 240, 255), font, "%");
    m_calculateButton =
        place<QPushButton>(m_calculator, "Command3", twips(3180, 240, 2340, 435), font, "Calculate Price (F9)");
    // Without auto-default, Enter still presses OK while the focus is on the calculate button, so
    // a typed price is not recalculated by accident.
    m_calculateButton->setAutoDefault(false);
    m_costLabel = place<QLabel>(m_calculator, "Label4", twips(5640, 315, 1920, 255), font, "Cost:");
    m_calculator->hide();

    // Never shown: the line's cost and its promotion.
    m_costBox = box("Text1(4)", twips(240, 3720, 960, 360));
    m_costBox->hide();
    // Although the promotion list stays hidden, okClicked sends its current text as
    // entry.promotion, so preset still fills it and selects an entry.
    m_promotionList = place<QComboBox>(client, "Combo2", twips(1320, 3720, 2400, 360), boxFont);
    m_promotionList->hide();

    auto *ok = place<QPushButton>(client, "Command1", twips(2160, 3960, 1560, 480), font, "O&K");
    ok->setDefault(true);
    auto *cancel = place<QPushButton>(client, "Command2", twips(4440, 3960, 1560, 480), font, "&Cancel");
    cancel->setAutoDefault(false);

    TypedLengthLimit::apply(m_sizeBox, 8);
    TypedLengthLimit::apply(m_packBox, 4);
    TypedLengthLimit::apply(m_descriptionBox, 28);
    // These four boxes hold amounts; the event filter below selects their text on focus and rounds
    // it when the focus leaves.
    for (QLineEdit *numeric : {m_priceBox, m_quantityBox, m_discountBox, m_costBox})
        numeric->installEventFilter(this);

    Prompts &prompts = m_context.prompts();
    connectGuarded(ok, &QPushButton::clicked, this, prompts, &OrderChangeLine::okClicked);
    connectGuarded(cancel, &QPushButton::clicked, this, prompts, [this] { reject(); });
    connectGuarded(m_calculateButton, &QPushButton::clicked, this, prompts, &OrderChangeLine::calculateClicked);
}

void OrderChangeLine::preset(const OrderLine &line, const QString &pricingOption, double headerTaxRate)
{
    m_line = line;
    m_headerTaxRate = headerTaxRate;

    // The calculator and its F9 item follow the priceCalcExpanded option. The cost label and the
    // item and cost the calculator works from are set only while the option is on.
    const bool calculator = m_context.state.options.priceCalcExpanded;
    if (calculator) {
        m_costLabel->setText(QStringLiteral("Cost: ") + OrderLineChange::dollarText(line.cost));
        m_calculatorCost = line.cost;
        m_calculatorItem = line.itemNumber;
    }
    m_calculator->setVisible(calculator);
    m_calcPriceItem->setEnabled(calculator);
    // This runs after the option is applied, so a locked category always wins: the calculator is
    // hidden and both F9 and the price box are disabled, even with the option on.
    if (m_change.priceLocked(line.salesCategory)) {
        // The host's price stands for this category.
        m_lockedNotice->show();
        m_calculator->hide();
        m_calcPriceItem->setEnabled(false);
        m_priceBox->setEnabled(false);
    }

    m_heading->setText(QStringLiteral("Line Number:  %1").arg(line.lineNumber));
    m_retailLabel->setText(QStringLiteral("Retail Price: ") + OrderLineChange::dollarText(line.retail));

    m_itemBox->setText(QString::number(line.itemNumber));
    m_sizeBox->setText(line.size);
    m_descriptionBox->setText(line.description);
    m_priceBox->setText(moneyText(line.price));
    m_packBox->setText(QString::number(line.pack));
    m_costBox->setText(moneyText(line.cost));
    // The discounted price box is filled even when it stays hidden, and okClicked sends its text
    // in every case.
    m_discountBox->setText(moneyText(line.priceReference));

    // Only the option text "VRD" together with category 1 shows the discounted price; any other
    // option or category hides the box and its caption.
    const bool discounted = pricingOption == QLatin1String("VRD") && line.salesCategory == 1;
    m_discountBox->setVisible(discounted);
    m_discountCaption->setVisible(discounted);

    const QStringList codes = m_change.deliveryCodes();
    // Clearing first keeps a second preset from adding the codes twice.
    m_codeList->clear();
    m_codeList->addItems(codes);
    if (OrderLineChange::isUnitSale(line.deliveryCode)) {
        // A unit sale keeps its code.
        m_codeList->addItem(QStringLiteral("U"));
        // The "U" entry is added after the standard codes, so the last index selects it, and the
        // list is locked.
        m_codeList->setCurrentIndex(m_codeList->count() - 1);
        m_codeList->setEnabled(false);
    } else {
        m_codeList->setCurrentIndex(OrderLineChange::deliveryCodeIndex(codes, line.deliveryCode));
    }

    m_taxableBox->setChecked(line.taxable);

    const PromotionChoice promotions = m_change.promotionChoice(line);
    m_promotionList->clear();
    m_promotionList->addItems(promotions.entries);
    // promotionChoice supplies the entries, which one to select, and whether the list may be
    // changed.
    m_promotionList->setCurrentIndex(promotions.selected);
    m_promotionList->setEnabled(promotions.enabled);

    m_quantityBox->setText(conv::toText(line.quantityOrdered));
}

// Maps the box a refusal names to its line edit, so okClicked can send the focus back there.
QLineEdit *OrderChangeLine::boxOf(OrderLineChange::Box box) const
{
    switch (box) {
    case OrderLineChange::Box::Quantity:
        return m_quantityBox;
    case OrderLineChange::Box::Price:
        return m_priceBox;
    case OrderLineChange::Box::DiscountedPrice:
        return m_discountBox;
    case OrderLineChange::Box::Pack:
        return m_packBox;
    }
    // Reached only for a value outside the four named boxes; such a value falls back to the
    // quantity box.
    return m_quantityBox;
}

void OrderChangeLine::okClicked()
{
    // Every control is read as its text, including the hidden cost, discount and promotion, and
    // OrderLineChange::check judges the whole entry.
    OrderLineChange::Entry entry;
    entry.size = m_sizeBox->text();
    entry.description = m_descriptionBox->text();
    entry.pack = m_packBox->text();
    entry.quantity = m_quantityBox->text();
    entry.price = m_priceBox->text();
    entry.discountedPrice = m_discountBox->text();
    entry.cost = m_costBox->text();
    entry.deliveryCode = m_codeList->currentText();
    entry.taxable = m_taxableBox->isChecked();
    entry.promotion = m_promotionList->currentText();

    if (const std::optional<OrderLineChange::Refusal> refusal = m_change.check(entry)) {
        m_context.prompts().message(refusal->text, refusal->title);
        // The named box takes the focus only if it can hold it; a locked price box or a hidden
        // discount box leaves the focus where it was, and the window stays open for a correction.
        QLineEdit *box = boxOf(refusal->box);
        if (box->isEnabled() && box->isVisible())
            box->setFocus();
        return;
    }
    // Applies the entry to the line and tax rate that preset stored, then closes the window as
    // accepted.
    m_change.apply(m_line, entry, m_headerTaxRate);
    accept();
}

void OrderChangeLine::calculateClicked()
{
    const int method = m_methodList->currentIndex();
    // An index of -1 (nothing selected) also counts as cost plus. The margin comes from the
    // percent box's text applied to the cost preset stored; a failure fills the refusal with the
    // message to show.
    if (method <= 0) {
        OrderLineChange::Refusal refusal;
        if (const std::optional<Currency> price =
                OrderLineChange::costPlusPrice(m_calculatorCost, m_percentBox->currentText(), &refusal)) {
            m_priceBox->setText(OrderLineChange::priceText(*price));
        } else {
            m_context.prompts().message(refusal.text, refusal.title);
        }
        return;
    }
    // Methods 1 to 4 ask for that price level of the preset item, so "Price 3" is level 3. A found
    // price only fills the price box and takes effect when OK is pressed.
    if (const std::optional<Currency> price = m_change.levelPrice(m_calculatorItem, method))
        m_priceBox->setText(OrderLineChange::priceText(*price));
    else
        m_context.prompts().message(QStringLiteral("Item Pricing Not Found"), QStringLiteral("Invalid Entry"));
}

bool OrderChangeLine::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        // The selection is made on the next event-loop pass; selecting at once would be undone by
        // the line edit's own focus-in handling, for example by the cursor placement of a mouse
        // click.
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
    } else if (box && event->type() == QEvent::FocusOut) {
        // A numeric box left for another control holds its value rounded to cents as a plain
        // number; a message box or another window taking the focus leaves it as typed.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            box->setText(OrderLineChange::roundedText(box->text()));
    }
    // The event always goes on to the base filter, so the boxes keep their normal focus handling.
    return QDialog::eventFilter(watched, event);
}

} // namespace tarvonel

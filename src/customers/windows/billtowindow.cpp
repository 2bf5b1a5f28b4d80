/*
 * Shows and edits a customer's bill-to address through BillToAddress. The constructor builds one
 * line edit per BillToAddress field from a table of positions, then loads the values by customer
 * number. When no address is found, the frame is disabled. Return writes the texts back through
 * save() only when an address was found, then accepts. The boxes are kept in field order, and that
 * is how load's values and save's texts line up by index.
 */
#include "customers/windows/billtowindow.h"

#include "customers/customernumber.h"
#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "shared/windows/uicontext.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvonel {

using DesignLayout::place;
using DesignLayout::twips;

BillToWindow::BillToWindow(UiContext &context, const QString &customerNumber, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
    , m_customerNumber(customerNumber)
{
    setObjectName("billTo");
    setWindowTitle("Customer Bill To:");
    setFixedSize(DesignLayout::px(6060), DesignLayout::px(3180));
    const QFont font = DesignLayout::controlFont();
    const QFont boxFont = DesignLayout::font("MS Sans Serif", 8.25, false);

    m_frame = place<QGroupBox>(this, "Frame1", twips(120, 60, 5820, 2340), font);
    struct Box {
        const char *caption;
        int left, top, width;
    };
    // Name, c/o name, address, then city, state and zip on one line.
    const Box boxes[] = {{"Name:", 1500, 360, 3900},     {"c/o Name:", 1500, 780, 3300},
                         {"Address:", 1500, 1200, 3300}, {"City/ST/Zip:", 1500, 1620, 2460},
                         {nullptr, 4020, 1620, 480},     {nullptr, 4560, 1620, 1140}};
    // The loop runs to fields().size() and indexes boxes, so the six-entry table must have at
    // least as many entries as there are fields.
    for (int i = 0; i < BillToAddress::fields().size(); ++i) {
        const Box &b = boxes[i];
        // State and zip have no caption of their own; they share the City/ST/Zip line.
        if (b.caption) {
            auto *caption = place<QLabel>(m_frame, QString(), twips(60, b.top, 1380, 315), font, b.caption);
            caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        const BillToAddress::Field &field = BillToAddress::fields()[i];
        auto *box = place<QLineEdit>(m_frame, field.name, twips(b.left, b.top, b.width, 315), boxFont);
        // The length limit comes from the field's definition, not from this window.
        box->setMaxLength(field.maxLength);
        m_boxes << box;
    }

    auto *returnButton = place<QPushButton>(this, "Command1", twips(2280, 2580, 1500, 435), font, "Return");
    returnButton->setDefault(true);
    connectGuarded(returnButton, &QPushButton::clicked, this, m_context.prompts(), &BillToWindow::returnClicked);

    // Load.
    m_frame->setTitle(QStringLiteral("Customer Number: ") + m_customerNumber);
    db::Database db = db::Database::open(m_context.state.localDatabasePath, db::Database::Mode::ReadOnly);
    // When load fails, the boxes stay empty and the disabled frame blocks typing.
    if (m_address.load(db, CustomerNumber::parameter(m_customerNumber))) {
        for (int i = 0; i < m_boxes.size(); ++i) {
            // value(i) gives an empty text when fewer values than boxes were loaded.
            m_boxes[i]->setText(m_address.values().value(i));
            // Moving the cursor to 0 shows the start of a text longer than its box.
            m_boxes[i]->setCursorPosition(0);
        }
    } else {
        m_frame->setEnabled(false);
    }
}

void BillToWindow::returnClicked()
{
    // With no address loaded nothing is stored, and Return just closes.
    if (m_address.found()) {
        QStringList texts;
        for (QLineEdit *box : m_boxes)
            texts << box->text();
        try {
            // Opened without ReadOnly, since save() writes.
            db::Database db = db::Database::open(m_context.state.localDatabasePath);
            m_address.save(db, texts);
        } catch (const AppError &e) {
            // The typed values stay on the screen to be stored again or corrected.
            m_context.prompts().showError(e.number(), e.description());
            return;
        }
    }
    // Reached after a successful store, or when no address was found.
    done(QDialog::Accepted);
}

} // namespace tarvonel

/*
 * Builds a fixed-size salesperson prompt whose combo box is filled from SalesmanList::load on the
 * local database path. Each item carries the salesperson's number as its data. The starting row
 * comes from SalesmanList::preselect with the current salesmanNumber. OK copies the chosen entry
 * and writes its number into the shared state before accepting.
 */
#include "app/windows/salesmanselectwindow.h"

#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "shared/windows/uicontext.h"

#include <QComboBox>
#include <QFrame>
#include <QPushButton>

namespace tarvonel {

using DesignLayout::twips;

SalesmanSelectWindow::SalesmanSelectWindow(UiContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
{
    setObjectName("salesmanselect");
    setWindowTitle("Salesman Selection");
    setFixedSize(DesignLayout::px(4680), DesignLayout::px(1875));

    auto *frame = new QFrame(this);
    frame->setObjectName("Frame1");
    frame->setGeometry(twips(240, 120, 4200, 825));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);

    m_salesmanList = new QComboBox(frame);
    m_salesmanList->setObjectName("Combo1");
    m_salesmanList->setGeometry(twips(180, 210, 3840, 405));
    m_salesmanList->setFont(DesignLayout::font("MS Sans Serif", 9.75));
    m_salesmanList->setEditable(false);

    m_okButton = new QPushButton("OK", this);
    m_okButton->setObjectName("Command1");
    m_okButton->setGeometry(twips(1665, 1170, 1350, 435));
    m_okButton->setFont(DesignLayout::font("MS Sans Serif", 8.25));
    m_okButton->setDefault(true);

    m_entries = SalesmanList::load(m_context.state.localDatabasePath);
    for (const SalesmanList::Entry &e : m_entries)
        m_salesmanList->addItem(e.text, e.number);
    // If preselect gives -1 the box shows no row, and OK then leaves salesmanNumber as it was.
    m_salesmanList->setCurrentIndex(SalesmanList::preselect(m_entries, m_context.state.salesmanNumber));

    connectGuarded(m_okButton, &QPushButton::clicked, this, m_context.prompts(), &SalesmanSelectWindow::okClicked);
}

void SalesmanSelectWindow::okClicked()
{
    // currentIndex is -1 when the box is empty or has no row selected; the range check against
    // m_entries turns both cases into no choice.
    const int chosen = m_salesmanList->currentIndex();
    // With no salesperson in the table there is nothing to choose: the number stays.
    if (chosen >= 0 && chosen < m_entries.size()) {
        // The entry comes from m_entries rather than the box's text, so chosen() returns the
        // loaded entry whole.
        m_chosen = m_entries[chosen];
        m_context.state.salesmanNumber = m_chosen->number;
    }
    accept();
}

} // namespace tarvonel

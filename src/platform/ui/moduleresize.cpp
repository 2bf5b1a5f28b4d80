/*
 * Rescales a window and its controls against a reference set on the first call. resizeForm
 * measures the client area, resizes the window to the size m_scaling gives, lays it out again and
 * derives factors from the client size before and after. It then visits the client's controls,
 * each container followed by its contents, and hides, moves, refonts or rescales grid metrics
 * according to the rule for each control's kind. The vertical factor is kept on the window as a
 * property that verticalFactor() reads back.
 */
#include "platform/ui/moduleresize.h"

#include "platform/apperror.h"
#include "platform/files/filenames.h"
#include "platform/prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QListView>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTableView>
#include <QWidget>
#include <vector>

namespace tarvonel {

namespace {

// Dynamic property name under which resizeForm stores the vertical factor.
constexpr const char *ScaleProperty = "tarvonelVerticalScale";

using Kind = WindowScaling::ControlKind;

// The widget that holds a window's controls: the central widget of a main window, a child
// named after the window with "Client" (a dialog with a menu bar), or the window itself.
QWidget *clientOf(QWidget &window)
{
    if (auto *main = qobject_cast<QMainWindow *>(&window); main && main->centralWidget())
        return main->centralWidget();
    const QString name = window.objectName() + "Client";
    for (QObject *child : window.children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && !w->isWindow() && w->objectName() == name)
            return w;
    }
    return &window;
}

bool isLine(const QWidget &w)
{
    // The meta-object is compared exactly, so only a plain QFrame counts, not a subclass such as
    // QLabel.
    if (w.metaObject() != &QFrame::staticMetaObject)
        return false;
    const auto shape = static_cast<const QFrame &>(w).frameShape();
    return shape == QFrame::HLine || shape == QFrame::VLine;
}

Kind kindOf(const QWidget &w)
{
    if (isLine(w))
        return Kind::Line;
    if (qobject_cast<const QTableView *>(&w))
        return Kind::Grid;
    if (qobject_cast<const QListView *>(&w))
        return Kind::List;
    // Group boxes and plain QFrame or QWidget objects hold other controls and are walked into;
    // every other widget class is Ordinary.
    if (qobject_cast<const QGroupBox *>(&w) || w.metaObject() == &QFrame::staticMetaObject ||
        w.metaObject() == &QWidget::staticMetaObject)
        return Kind::Container;
    return Kind::Ordinary;
}

struct Control {
    QWidget *widget;
    Kind kind;
    QFont font; // as it was before anything was scaled
};

// The controls of a container in their order, containers followed by what they hold.
void collectControls(QWidget &container, std::vector<Control> &out)
{
    for (QObject *child : container.children()) {
        auto *w = qobject_cast<QWidget *>(child);
        // Separate windows, menu bars and status bars are skipped together with everything they
        // contain.
        if (!w || w->isWindow() || qobject_cast<QMenuBar *>(w) || qobject_cast<QStatusBar *>(w))
            continue;
        const Kind kind = kindOf(*w);
        out.push_back({w, kind, w->font()});
        if (kind == Kind::Container)
            collectControls(*w, out);
    }
}

QFont scaledFont(QFont font, const WindowScaling::Factors &f)
{
    // Point-sized fonts are scaled in points; pixel-sized fonts are rounded to a whole pixel of at
    // least 1, so a result of 0.4 becomes 1. A font with neither size is returned unchanged.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(WindowScaling::scaleFontSize(font.pointSizeF(), f));
    else if (font.pixelSize() > 0)
        font.setPixelSize(qMax(1, qRound(WindowScaling::scaleFontSize(font.pixelSize(), f))));
    return font;
}

bool managedByLayout(const QWidget &w)
{
    const QWidget *parent = w.parentWidget();
    // True only when the parent's layout holds this widget; the layout places such a widget, so
    // resizeForm leaves its geometry alone.
    return parent && parent->layout() && parent->layout()->indexOf(&w) >= 0;
}

void scaleGrid(QTableView &grid, const WindowScaling::Factors &f)
{
    for (QHeaderView *header : {grid.horizontalHeader(), grid.verticalHeader()}) {
        // Only a header whose font was set explicitly is refonted; the others keep inheriting.
        if (header->testAttribute(Qt::WA_SetFont))
            header->setFont(scaledFont(header->font(), f));
    }
    // Setting the default size resizes every section, so the widths are read first.
    QHeaderView *columns = grid.horizontalHeader();
    QList<int> widths;
    for (int i = 0; i < columns->count(); ++i)
        widths.append(columns->sectionSize(i));
    columns->setDefaultSectionSize(WindowScaling::scaleVertical(columns->defaultSectionSize(), f));
    for (int i = 0; i < widths.size(); ++i) {
        // A column that stretches to fill the grid keeps doing so.
        const bool stretched = columns->sectionResizeMode(i) == QHeaderView::Stretch ||
                               (columns->stretchLastSection() && i == widths.size() - 1);
        if (!stretched)
            columns->resizeSection(i, WindowScaling::scaleVertical(widths[i], f));
    }
    QHeaderView *rows = grid.verticalHeader();
    const int rowHeight = WindowScaling::scaleVertical(rows->defaultSectionSize(), f);
    // The minimum is lowered when needed so that rows can shrink to the scaled height: a default
    // of 30 scaled to 24 under a minimum of 27 lowers the minimum to 24.
    rows->setMinimumSectionSize(qMin(rows->minimumSectionSize(), rowHeight));
    rows->setDefaultSectionSize(rowHeight);
}

void setOuterSize(QWidget &window, const QSize &size)
{
    // A fixed-size window (minimum equal to maximum) is fixed again at the new size, because
    // resize() cannot take it past its limits.
    if (window.size() == size)
        return;
    if (window.minimumSize() == window.maximumSize())
        window.setFixedSize(size);
    else
        window.resize(size);
}

// Lays out a window that is not shown yet, so its client area has its real size.
void layOut(QWidget &window)
{
    if (QLayout *layout = window.layout()) {
        layout->invalidate();
        layout->activate();
    }
}

QSize clientSize(const QWidget &window, const QWidget &client)
{
    return &client == &window ? window.size() : client.size();
}

} // namespace

void ModuleResize::resizeForm(QWidget &window, bool firstCall)
{
    // First call only: apply the desktop-mode file, record this window as the reference against
    // the available screen size, and maximise it in desktop mode.
    if (firstCall) {
        checkDesktopModeFile();
        m_scaling.setReference(window.objectName(), window.size(), screenSize(window), m_settings.portraitFactor,
                               m_settings.desktopMode);
        if (m_settings.desktopMode)
            maximize(window);
    }
    if (!m_scaling.hasReference())
        return; // nothing to scale against: the window keeps its design size

    QWidget *client = clientOf(window);
    layOut(window);
    const QSize before = clientSize(window, *client);

    // The maximised main menu keeps its design size as its normal size.
    if (!(m_scaling.desktopMode() && window.objectName() == m_scaling.referenceName()))
        setOuterSize(window, m_scaling.outerSize(window.objectName(), window.size()));
    layOut(window);
    // When the window has no layout, the client is stretched by hand from its position to the
    // window's right and bottom edges.
    if (client != &window && !window.layout())
        client->resize(window.width() - client->x(), window.height() - client->y());
    const QSize after = clientSize(window, *client);

    // The factors come from the client area, so the menu bar outside the client does not enter
    // them.
    const WindowScaling::Factors f = WindowScaling::clientFactors(before, after);
    window.setProperty(ScaleProperty, f.y);

    std::vector<Control> controls;
    // Every font is read before any is changed, so a child that inherits its font from a container
    // is scaled from its own unscaled font, not from the container's already scaled one.
    collectControls(*client, controls);
    for (const Control &c : controls) {
        const WindowScaling::ControlRule rule = WindowScaling::rule(c.kind, m_scaling.desktopMode());
        if (rule.hide) {
            c.widget->hide();
            continue;
        }
        if (rule.scaleGeometry && !managedByLayout(*c.widget))
            c.widget->setGeometry(WindowScaling::scaleRect(c.widget->geometry(), f));
        if (rule.scaleFont)
            c.widget->setFont(scaledFont(c.font, f));
        // The cast relies on the rule setting scaleGridMetrics only for kinds that are QTableView
        // widgets.
        if (rule.scaleGridMetrics)
            scaleGrid(static_cast<QTableView &>(*c.widget), f);
    }
}

void ModuleResize::checkDesktopModeFile()
{
    try {
        const QString folder = m_settings.programPath.isEmpty() ? QDir::currentPath() : m_settings.programPath;
        if (QFileInfo::exists(FileNames::resolve(folder, "desktopMode.dat")))
            m_settings.desktopMode = true;
    } catch (const AppError &e) {
        // A failed file name lookup is shown as a message, and desktop mode stays as it was.
        m_prompts.message(QString::number(e.number()) + " " + e.description(), "Desktop Mode");
    }
}

void ModuleResize::maximize(QWidget &window)
{
    // A fixed-size window is first unfixed, with its design size kept as the minimum, because a
    // fixed window could not be maximised.
    if (window.minimumSize() == window.maximumSize()) {
        const QSize design = window.size();
        window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window.setMinimumSize(design);
    }
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

double ModuleResize::verticalFactor(const QWidget &window)
{
    const QVariant v = window.property(ScaleProperty);
    return v.isValid() ? v.toDouble() : 1.0;
}

QSize ModuleResize::screenSize(const QWidget &window) const
{
    // A set screen size wins; otherwise the window's screen is used, then the primary screen, then
    // the window's own size.
    if (m_screenOverride)
        return *m_screenOverride;
    QScreen *screen = window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : window.size();
}

} // namespace tarvonel

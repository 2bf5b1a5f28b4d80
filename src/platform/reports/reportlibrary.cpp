/*
 * Maps a control's report file to a registered layout and builds its document. Layouts are keyed
 * by lower-cased base name. build first tries the whole base name as variant 0, then splits a
 * trailing number off as a variant, which counts only if that layout listed it. Every other path
 * ends in throwNotFound.
 */
#include "platform/reports/reportlibrary.h"

#include "platform/apperror.h"
#include "platform/reportcontrol.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace tarvonel {

void ReportLibrary::add(const QString &baseName, Layout layout, const QList<int> &variants)
{
    // insert replaces any layout registered earlier under the same name, regardless of case.
    m_layouts.insert(baseName.toLower(), Entry{std::move(layout), variants});
}

void ReportLibrary::throwNotFound(const QString &reportFile)
{
    throw AppError(AppError::ReportNotFound, QStringLiteral("Report not found: %1").arg(reportFile), reportFile);
}

QString ReportLibrary::reportPath(const QString &folder, const QString &name)
{
    // Rejects names that could reach outside the folder: path separators, a drive colon, or a
    // leading dot, which also covers "..".
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')) || name.startsWith(QLatin1Char('.')))
        throwNotFound(name + QStringLiteral(".rpt"));
    return folder + name + QStringLiteral(".rpt");
}

ReportDocument ReportLibrary::build(db::Database &db, const ReportControl &control) const
{
    const QFileInfo file(control.reportFileName);
    if (control.reportFileName.isEmpty() || file.suffix().compare(QLatin1String("rpt"), Qt::CaseInsensitive) != 0)
        throwNotFound(control.reportFileName);
    const QString base = file.completeBaseName().toLower();
    if (auto it = m_layouts.constFind(base); it != m_layouts.constEnd())
        return it->layout(db, control, 0);

    // The greedy first group must end in a non-digit, so the second group takes every trailing
    // digit. For example, "invc01route3" gives "invc01route" and 3. A name made only of digits
    // never matches.
    static const QRegularExpression numbered(QStringLiteral("^(.*\\D)(\\d+)$"));
    if (const QRegularExpressionMatch m = numbered.match(base); m.hasMatch()) {
        if (auto it = m_layouts.constFind(m.captured(1)); it != m_layouts.constEnd()) {
            const int variant = m.captured(2).toInt();
            if (it->variants.contains(variant))
                return it->layout(db, control, variant);
        }
    }
    // Also reached for a known base name whose number is not one of its variants.
    throwNotFound(control.reportFileName);
}

} // namespace tarvonel

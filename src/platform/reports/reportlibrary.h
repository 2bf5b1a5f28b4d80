#pragma once

#include "platform/reports/reportdocument.h"

#include <QList>
#include <QMap>
#include <QString>
#include <functional>

namespace tarvonel {

class ReportControl;
namespace db {
class Database;
}

// The report layouts built into the program, found by the base name of a control's report file
// ("invc01route" for ".../invc01route.rpt", without regard to letter case). A layout may take
// numbered variants ("invc01route3"). Building a report reads its rows with the control's
// selection and formulas; a name the program does not know is the "report not found" error.
class ReportLibrary {
public:
    // Builds the document from the database with the control's settings; variant is 0 for the
    // base name, else the number that followed it.
    using Layout = std::function<ReportDocument(db::Database &, const ReportControl &, int variant)>;

    void add(const QString &baseName, Layout layout, const QList<int> &variants = {});

    // The document of the control's report file.
    ReportDocument build(db::Database &db, const ReportControl &control) const;

    // The report file name of a base name in `folder`: folder & name & ".rpt". A name with
    // folder parts (it comes from options or data) is refused as "report not found".
    static QString reportPath(const QString &folder, const QString &name);
    // "Report not found: <file>" under its own number.
    [[noreturn]] static void throwNotFound(const QString &reportFile);

private:
    struct Entry {
        Layout layout;
        QList<int> variants;
    };
    QMap<QString, Entry> m_layouts; // by base name in lower case
};

} // namespace tarvonel

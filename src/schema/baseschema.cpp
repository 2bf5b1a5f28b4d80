/*
 * Reads the schema SQL scripts compiled into the Qt resources under ":/schema/". The resource set
 * is registered once, on the first read. Each public function returns the text of one or two
 * scripts. A missing resource throws AppError carrying the resource path.
 */
#include "schema/baseschema.h"

#include "platform/apperror.h"

#include <QFile>

// Resources of a static library are registered by hand before the first read.
static void initSchemaResources()
{
    // The initialiser of a function-local static runs only once, so Q_INIT_RESOURCE is called a
    // single time however many scripts are read.
    static const bool done = [] {
        Q_INIT_RESOURCE(schema);
        return true;
    }();
    (void)done;
}

namespace tarvonel::schema {

namespace {

QString readScript(const QString &name)
{
    initSchemaResources();
    QFile file(":/schema/" + name);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(AppError::FileNotFoundRuntime, "File not found", file.fileName());
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString hostSchemaSql()
{
    // The scratch table's script is appended to the host script so one run creates both. The
    // newline keeps the two scripts' text apart.
    return readScript("host_schema.sql") + "\n" + readScript("temp_schema.sql");
}

QString controlSchemaSql()
{
    return readScript("control_schema.sql");
}

QString tempSchemaSql()
{
    return readScript("temp_schema.sql");
}

} // namespace tarvonel::schema

// make_sample <root-folder>: builds a sample installation (program, data, host and output
// folders) under the root folder.
#include "platform/apperror.h"
#include "platform/db/database.h"
#include "schema/sampleinstallation.h"

#include <QCoreApplication>
#include <QTextStream>

using tarvonel::AppError;
using tarvonel::db::Database;
using tarvonel::schema::SampleInstallation;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "usage: make_sample <root-folder>\n";
        return 2;
    }

    try {
        SampleInstallation sample(args.at(1));
        sample.build();

        // The rows of the tables the start-up upgrade creates go in once the upgrade has run.
        for (const QString &path : {sample.localDatabasePath(), sample.hostDatabasePath()}) {
            Database db = Database::open(path);
            if (db.hasTable("TaxRates_OTP")) {
                SampleInstallation::addUpgradedData(db);
            } else {
                out << "note: " << path << " has the base schema only; its OTP tax rates and options rows"
                    << " are added once the database is upgraded\n";
            }
        }
        out << "sample installation written to " << args.at(1) << "\n";
    } catch (const AppError &e) {
        err << "make_sample: " << e.description() << " (" << e.number() << ")";
        if (!e.context().isEmpty())
            err << ": " << e.context();
        err << "\n";
        return 1;
    }
    return 0;
}

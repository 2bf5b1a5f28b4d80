// make_sample [--route-sales] <root-folder>: builds a sample installation (program, data, host
// and output folders) under the root folder. With --route-sales the host's options turn
// route-sales mode on at the workstation's first update from the host.
#include "platform/apperror.h"
#include "platform/prompts.h"
#include "schema/sampleinstallation.h"

#include <QCoreApplication>
#include <QTextStream>

using tarvonel::AppError;
using tarvonel::schema::SampleInstallation;

namespace {

// The upgrade's messages, written to the console instead of shown.
class ConsolePrompts : public tarvonel::Prompts {
public:
    explicit ConsolePrompts(QTextStream &out) : m_out(out) {}
    Answer message(const QString &text, const QString &title, Buttons, Icon) override
    {
        m_out << "  " << title << ": " << text << "\n";
        return Answer::Ok;
    }
    bool input(const QString &, const QString &, QString &value, bool) override
    {
        value.clear();
        return false;
    }

private:
    QTextStream &m_out;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    const bool routeSales = args.removeAll(QStringLiteral("--route-sales")) > 0;
    if (args.size() != 1 || args.at(0).startsWith(QLatin1Char('-'))) {
        err << "usage: make_sample [--route-sales] <root-folder>\n";
        return 2;
    }

    try {
        SampleInstallation sample(args.at(0));
        sample.setRouteSales(routeSales);
        // The installation ships upgraded, as the program itself upgrades its databases.
        ConsolePrompts prompts(out);
        sample.buildUpgraded(prompts);
        out << (routeSales ? "route-sales sample installation written to " : "sample installation written to ")
            << args.at(0) << "\n";
    } catch (const AppError &e) {
        err << "make_sample: " << e.description() << " (" << e.number() << ")";
        if (!e.context().isEmpty())
            err << ": " << e.context();
        err << "\n";
        return 1;
    }
    return 0;
}

// Printing through a real print queue: a private CUPS server of the test's own (on a socket in a
// temporary folder, reached through CUPS_SERVER) with a PDF printer. The start-up finds the
// printer, the order screen's printer set-up takes it by name, and an invoice printed with two
// copies arrives as a PDF holding the invoice.
#include "app/startup.h"
#include "orders/ordereditfixture.h"
#include "platform/reportcontrol.h"
#include "platform/ui/qtprinterlist.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <poppler-qt6.h>
#include <unistd.h>

using namespace tarvonel;

namespace {

const QString Queue = QStringLiteral("TarvonelPDF%1").arg(::getpid());

// cupsd on a socket in a temporary folder, with one PDF queue. With root rights the queue is the
// cups-pdf printer (its backend runs only as root, and it reads its settings from
// /etc/cups/cups-pdf-<queue>.conf, removed again at the end); without them the queue prints
// nowhere and only the start-up and the printer set-up are tested.
class PrivateCups {
public:
    ~PrivateCups()
    {
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(5000))
                m_cupsd.kill();
            m_cupsd.waitForFinished(2000);
        }
        if (!m_queueConf.isEmpty())
            QFile::remove(m_queueConf);
    }

    // Empty when it runs; else why not.
    QString start()
    {
        if (!QFile::exists("/usr/sbin/cupsd") || !QFile::exists("/usr/sbin/lpadmin"))
            return "cupsd or lpadmin is not installed (Debian packages cups, cups-client)";
        if (!m_dir.isValid())
            return "no temporary folder";
        const QString d = m_dir.path();
        for (const char *sub :
             {"etc", "etc/ppd", "spool", "spool/tmp", "cache", "state", "log", "out", "out/pdf", "cpspool"})
            QDir().mkpath(d + "/" + sub);
        // The print system's own user reads the spool below this folder.
        QProcess::execute("chmod", {"-R", "a+rwX", d});
        socket = d + "/cups.sock";
        outDir = d + "/out";
        write(d + "/etc/cupsd.conf", QStringLiteral("Listen %1\nLogLevel info\nWebInterface No\nBrowsing No\n"
                                                    "DefaultAuthType None\n<Location />\nOrder allow,deny\n"
                                                    "Allow all\n</Location>\n<Location /admin>\nOrder allow,deny\n"
                                                    "Allow all\n</Location>\n<Policy default>\n<Limit All>\n"
                                                    "Order deny,allow\n</Limit>\n</Policy>\n")
                                         .arg(socket));
        write(d + "/etc/cups-files.conf",
              QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\n"
                             "StateDir %1/state\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                             "PageLog %1/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                             "FileDevice Yes\nSandboxing Relaxed\n")
                  .arg(d));
        m_cupsd.start("/usr/sbin/cupsd", {"-f", "-c", d + "/etc/cupsd.conf", "-s", d + "/etc/cups-files.conf"});
        if (!m_cupsd.waitForStarted(5000))
            return "cupsd did not start: " + m_cupsd.errorString();
        QElapsedTimer wait;
        wait.start();
        while (!QFile::exists(socket) && wait.elapsed() < 10000 && m_cupsd.state() == QProcess::Running)
            QThread::msleep(50);
        if (!QFile::exists(socket))
            return "cupsd did not open its socket: " + QString::fromUtf8(m_cupsd.readAllStandardError()) +
                   readFile(d + "/log/error_log");

        QStringList add{"-h", socket, "-p", Queue, "-E"};
        if (::geteuid() == 0 && QFile::exists("/usr/lib/cups/backend/cups-pdf")) {
            m_queueConf = "/etc/cups/cups-pdf-" + Queue + ".conf";
            write(m_queueConf,
                  QStringLiteral("Out %1\nAnonDirName %1\nSpool %2/cpspool\nUserUMask 0000\nLog %2/log\nLogType 3\n")
                      .arg(outDir + "/pdf", d));
            // The backend reads /etc/cups/cups-pdf-<name>.conf for the URI "cups-pdf:/<name>".
            add << "-v"
                << "cups-pdf:/" + Queue << "-P"
                << "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
            cupsPdf = true;
        } else {
            add << "-v"
                << "file:///dev/null";
        }
        QProcess lpadmin;
        lpadmin.start("/usr/sbin/lpadmin", add);
        lpadmin.waitForFinished(20000);
        if (lpadmin.exitCode() != 0)
            return "lpadmin failed: " + QString::fromUtf8(lpadmin.readAllStandardError());
        QProcess::execute("/usr/sbin/lpadmin", {"-h", socket, "-d", Queue});
        return {};
    }

    // The first PDF that arrives in the output folder `sub`, complete; "" after the time-out.
    QString waitForPdf(const QString &sub, int ms) const
    {
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < ms) {
            QDirIterator it(outDir + "/" + sub, {"*.pdf"}, QDir::Files);
            if (it.hasNext()) {
                const QString path = it.next();
                std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(path);
                if (pdf && pdf->numPages() > 0)
                    return path;
            }
            QThread::msleep(200);
        }
        return {};
    }

    // The server's and the PDF backend's logs, for a failure message.
    QString errorLog() const
    {
        QString text;
        QDirIterator files(outDir, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            text += "-- " + path + " " + QString::number(QFileInfo(path).size()) + "\n";
        }
        QDirIterator it(m_dir.path() + "/log", QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            text += "== " + path + "\n" + readFile(path).right(3000);
        }
        return text;
    }

    QString socket;
    QString outDir;
    bool cupsPdf = false; // the first queue is the cups-pdf printer

private:
    static void write(const QString &path, const QString &text)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(text.toUtf8());
    }
    static QString readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir m_dir;
    QProcess m_cupsd;
    QString m_queueConf;
};

class CupsPrinting : public test::OrderEditFixture {};

TEST_F(CupsPrinting, StartupSetUpAndAnInvoiceOfTwoCopies)
{
    PrivateCups cups;
    if (const QString why = cups.start(); !why.isEmpty())
        GTEST_SKIP() << "no private print server: " << why.toStdString();
    qputenv("CUPS_SERVER", cups.socket.toUtf8());

    QtPrinterList printers;
    ASSERT_TRUE(printers.printers().contains(Queue)) << printers.printers().join(", ").toStdString();

    // The start-up finds a printer: no 484, printing stays on.
    {
        test::FixtureFolders start;
        QVariantMap control = test::defaultLocalControl(start);
        test::createControlDatabase(start.controlDatabasePath(), control);
        {
            db::Database db = test::createLocalDatabase(start.localDatabasePath());
            test::insertRequiredRows(db);
        }
        test::TestServices s;
        Services services{s.prompts, s.clock, printers, s.launcher};
        const QString cwd = QDir::currentPath();
        Startup(s.state, services).run(start.programPath());
        QDir::setCurrent(cwd);
        EXPECT_FALSE(s.prompts.titles().contains("Error: 484")) << s.prompts.texts().join(" | ").toStdString();
        EXPECT_FALSE(s.state.printingDisabled);
    }

    // The order screen's set-up takes the workstation's printer by name; an invoice of two
    // copies goes to it.
    t.state.options.routeMode = true;
    Services services{t.prompts, t.clock, printers, t.launcher};
    UiContext context{t.state, services, t.modal};
    local().execute("UPDATE Settings SET Bundle_Flag = 0, Invoice_Copies = 2");
    auto screen = std::make_unique<OrderEntryWindow>(context, tables);
    ASSERT_TRUE(screen->load());
    EXPECT_EQ(screen->pickReport().printerName, Queue);
    EXPECT_EQ(screen->pickReport().destination, ReportControl::Destination::Printer);
    if (!cups.cupsPdf)
        GTEST_SKIP() << "printing a job needs the cups-pdf backend, which the print system runs only with root rights";
    expectLookup([](OrderLookup &lookup) { typeCustomer(lookup, "101"); });
    newOrder(*screen);
    insertLine(Order, 1,
               {{"Item_Number", 30007},
                {"Description", "BIG RED GUM"},
                {"Sales_Category", 12},
                {"Quantity_Ordered", 3.0},
                {"Quantity_Shipped", 3.0},
                {"Price", 8.25}});
    screen->orderReport().destination = ReportControl::Destination::Printer;
    screen->orderReport().printerName = screen->pickReport().printerName;
    test::child<QAction>(*screen, "mnuInvoice")->trigger();
    EXPECT_TRUE(t.prompts.shown.empty()) << t.prompts.texts().join(" | ").toStdString();
    EXPECT_EQ(screen->orderReport().copiesToPrinter, 2);

    const QString path = cups.waitForPdf("pdf", 30000);
    ASSERT_FALSE(path.isEmpty()) << "no PDF arrived\n" << cups.errorLog().toStdString();
    std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(path);
    ASSERT_TRUE(pdf);
    if (cups.cupsPdf) {
        EXPECT_EQ(pdf->numPages(), 2); // one page, two copies
    }

    // cups-pdf rebuilds the PDF from PostScript, which keeps the pages but not a text layer
    // that can be read back: the document is known by its title and the print system's page
    // log. (The text of the same rendering is read back from the PDF destination in
    // the pricing tests.)
    EXPECT_TRUE(pdf->info("Title").contains("INVOICE")) << pdf->info("Title").toStdString();
    // The page log is written when the job has ended, just after the file.
    const QRegularExpression twoCopies(Queue + " root \\d+ \\[[^\\]]+\\] total 2 .*INVOICE");
    QElapsedTimer wait;
    wait.start();
    while (!cups.errorLog().contains(twoCopies) && wait.elapsed() < 10000)
        QThread::msleep(100);
    EXPECT_TRUE(cups.errorLog().contains(twoCopies)) << cups.errorLog().toStdString();
}

} // namespace

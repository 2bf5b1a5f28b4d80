#include "platform/ui/pdfpages.h"

#include "platform/apperror.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

namespace tarvonel {

namespace {

using OpenPages = decltype(&tarvonelOpenPdfPages);

// The module beside the program, or where the build put it (tests run from their own folder).
OpenPages loadModule()
{
    static OpenPages open = nullptr;
    if (open)
        return open;
    QStringList tried;
    for (const QString &folder : {QCoreApplication::applicationDirPath(), QStringLiteral(TARVONEL_MODULE_DIR)}) {
        QLibrary module(folder + QStringLiteral("/tarvonel_pdf.so"));
        open = reinterpret_cast<OpenPages>(module.resolve("tarvonelOpenPdfPages"));
        if (open)
            return open; // the library stays loaded for the rest of the run
        tried << module.errorString();
    }
    throw AppError(AppError::LibraryNotLoaded, QStringLiteral("Error in loading DLL: the PDF module cannot be loaded."),
                   tried.join(QStringLiteral("; ")));
}

} // namespace

std::unique_ptr<PdfPages> PdfPages::open(const QString &path)
{
    return std::unique_ptr<PdfPages>(loadModule()(path));
}

} // namespace tarvonel

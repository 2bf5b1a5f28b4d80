#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>

namespace tarvonel {

// The pages of an open PDF file: their sizes, pictures and words. They are read by the PDF
// library, which sits in a module of its own (tarvonel_pdf.so) loaded when the first file is
// opened, so that the program does not load it at start.
class PdfPages {
public:
    struct Word {
        QRectF box; // in points
        QString text;
    };

    virtual ~PdfPages() = default;
    virtual int pageCount() const = 0;
    // A page's size in points; empty for a page that is not there. Pages count from 0.
    virtual QSizeF pageSize(int page) const = 0;
    virtual QImage render(int page, double dotsPerInch) const = 0;
    virtual QList<Word> words(int page) const = 0;

    // The file's pages; nullptr when it is missing, no PDF, damaged or locked by a password. Only
    // pages are read: links, launch actions and scripts are never acted on. A module that cannot
    // be loaded is error LibraryNotLoaded.
    static std::unique_ptr<PdfPages> open(const QString &path);
};

} // namespace tarvonel

// The module's one entry: the pages of a file, or nullptr (see PdfPages::open).
extern "C" tarvonel::PdfPages *tarvonelOpenPdfPages(const QString &path);

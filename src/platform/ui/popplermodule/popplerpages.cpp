// The PDF module (tarvonel_pdf.so): PdfPages over the poppler library, loaded by the program when
// it opens its first PDF file.
#include "platform/ui/pdfpages.h"

#include <poppler-qt6.h>

namespace tarvonel {

namespace {

// Owns the poppler document for as long as the pages object lives. Each call fetches its page
// afresh. A page number out of range gives a null page, and so an empty size, a null image or no
// words.
class PopplerPages : public PdfPages {
public:
    explicit PopplerPages(std::unique_ptr<Poppler::Document> document) : m_document(std::move(document)) {}

    int pageCount() const override { return m_document->numPages(); }

    QSizeF pageSize(int page) const override
    {
        // The page object is freed when this scope ends; only the size is kept.
        const std::unique_ptr<Poppler::Page> p = m_document->page(page);
        return p ? p->pageSizeF() : QSizeF();
    }

    QImage render(int page, double dotsPerInch) const override
    {
        const std::unique_ptr<Poppler::Page> p = m_document->page(page);
        return p ? p->renderToImage(dotsPerInch, dotsPerInch) : QImage();
    }

    QList<Word> words(int page) const override
    {
        QList<Word> out;
        // Each text box the page reports becomes one Word, with its box in points and its text.
        if (const std::unique_ptr<Poppler::Page> p = m_document->page(page)) {
            for (const auto &word : p->textList())
                out.push_back({word->boundingBox(), word->text()});
        }
        return out;
    }

private:
    std::unique_ptr<Poppler::Document> m_document;
};

} // namespace

} // namespace tarvonel

// The caller owns the returned object; PdfPages::open wraps it in a unique_ptr at once.
extern "C" Q_DECL_EXPORT tarvonel::PdfPages *tarvonelOpenPdfPages(const QString &path)
{
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    // A file that fails to load, is locked by a password or has no pages gives nullptr, so the
    // program never sees an empty or unreadable document.
    if (!document || document->isLocked() || document->numPages() < 1)
        return nullptr;
    // Both hints apply to every render() of this document.
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    return new tarvonel::PopplerPages(std::move(document));
}

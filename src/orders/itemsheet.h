#pragma once

#include <QSizeF>
#include <QString>
#include <optional>

namespace tarvonel {

// The widget-free rules of an item sheet (an item's PDF in the data folder's PDF folder):
// where its file is, the window caption, the page shown and the zoom resolution.
class ItemSheet {
public:
    // The windows that open an item sheet; each has its own failure message.
    enum class Opener { OrderLookupItem, QuickEntry };

    // The item as its opener shows it; the caption is made of these.
    struct Item {
        QString itemNumber;
        QString description;
        QString size; // as shown: Null is one space
        QString pack; // the pack as text, without "Pack: "
    };

    static constexpr int OpeningDotsPerInch = 60;
    static constexpr int ZoomStep = 10;
    // Zooming out stops here instead of reaching zero or below.
    static constexpr int SmallestDotsPerInch = ZoomStep;
    // A page is drawn with at most this many pixels; a higher zoom draws it at the
    // resolution that fits (memory, not sharpness, is the limit there).
    static constexpr double MaxPagePixels = 40.0e6;

    // The title of the opener's failure box: the program's title.
    static inline const QString MessageTitle = QStringLiteral("Tarvonel");

    // The sheet file of itemNumber: dataPath & "PDF/" & itemNumber & ".pdf", folder and file
    // found without regard to letter case. Nothing when there is no such file or when the
    // name would lead outside the data folder.
    static std::optional<QString> findFile(const QString &dataPath, const QString &itemNumber);

    // item number, description, size and "Pack: " & pack, two spaces apart.
    static QString caption(const Item &item);

    static QString failureText(Opener opener);

    // A newly opened document of pageTotal pages: page 1 at the opening zoom.
    void open(int pageTotal);

    int page() const { return m_page; }
    int pageTotal() const { return m_pageTotal; }
    int dotsPerInch() const { return m_dotsPerInch; }
    // Values below the smallest step are raised to it.
    void setDotsPerInch(int dotsPerInch);

    // Each returns the page to show; it stays where it is at either end.
    int nextPage();
    int previousPage();
    void zoomIn() { setDotsPerInch(m_dotsPerInch + ZoomStep); }
    void zoomOut() { setDotsPerInch(m_dotsPerInch - ZoomStep); }

    // "Page 2 / 5".
    QString pageLabel() const;

    // The resolution a page of pageSize points is drawn at for the zoom dotsPerInch: the zoom
    // itself, or less when the page would pass MaxPagePixels.
    static double renderResolution(int dotsPerInch, const QSizeF &pageSize);

private:
    int m_page = 1;
    int m_pageTotal = 0;
    int m_dotsPerInch = OpeningDotsPerInch;
};

} // namespace tarvonel

/*
 * Holds a read-only recordset of the specials that have a picture, joined to their inventory
 * items. It moves through them one sheet at a time and maps a sheet's picture name to a file in
 * the data folder. open must run before next, previous or value can read anything.
 */
#include "orders/dealsheets.h"

#include "platform/db/database.h"
#include "platform/files/filenames.h"

#include <QFileInfo>

namespace tarvonel {

void DealSheets::open(db::Database &db)
{
    // Every special with a picture, whatever its dates, in the order the specials are stored.
    m_deals = db.openRecordset(
        QStringLiteral("SELECT Inventory_Specials.Item_Number, Inventory_Specials.Start_Date, "
                       "Inventory_Specials.End_Date, Inventory_Specials.Price, Inventory_Specials.Special_Message, "
                       "Inventory_Specials.ImageName, Inventory.Description, Inventory.Pack, Inventory.Size, "
                       "Inventory.Price1, Inventory.Retail1 FROM Inventory_Specials INNER JOIN Inventory "
                       "ON Inventory_Specials.Item_Number = Inventory.Item_Number "
                       "WHERE Inventory_Specials.ImageName IS NOT NULL ORDER BY Inventory_Specials.rowid"),
        {}, true);
}

bool DealSheets::next()
{
    if (isEmpty())
        return false;
    // Moving past the last row leaves the cursor at EOF. moveLast puts it back so value() still
    // reads a real row: with three deals at position 2, next returns false and stays at 2.
    m_deals.moveNext();
    if (!m_deals.eof())
        return true;
    m_deals.moveLast();
    return false;
}

bool DealSheets::previous()
{
    if (isEmpty())
        return false;
    m_deals.movePrevious();
    if (!m_deals.bof())
        return true;
    // At the front the cursor is brought back from BOF to the first row in the same way.
    m_deals.moveFirst();
    return false;
}

DealSheets::Picture DealSheets::pictureFor(const QString &dataPath, const QVariant &imageName)
{
    const QString name = imageName.isNull() ? QString() : imageName.toString().trimmed();
    // The test is on the last three letters only, so "promo.AVI" and any other name ending in
    // "avi" get no picture area.
    if (name.isEmpty() || name.endsWith(QLatin1String("avi"), Qt::CaseInsensitive))
        return {};
    QString relative = name;
    // Backslashes become slashes so names stored with Windows separators still resolve.
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString path = FileNames::resolve(dataPath, relative);
    // A path that resolves outside the data folder is treated like a missing file.
    if (!FileNames::isInside(dataPath, path) || !QFileInfo(path).isFile())
        return {Picture::Kind::Empty, {}};
    return {Picture::Kind::File, path};
}

} // namespace tarvonel

#pragma once

#include "platform/db/recordset.h"

#include <QString>
#include <QVariant>

namespace tarvonel {

namespace db {
class Database;
}

// The deal sheets: every special whose picture name is set, with its item's description, size
// and pack, one sheet at a time; and where each sheet's picture is.
class DealSheets {
public:
    struct Picture {
        enum class Kind {
            None,  // the sheet shows no picture area
            Empty, // the picture area is shown empty (the file is missing or outside the data folder)
            File,  // the picture at path
        };
        Kind kind = Kind::None;
        QString path;
        bool operator==(const Picture &) const = default;
    };

    // Reads the deals from the local data database; the first becomes current.
    void open(db::Database &db);
    bool isEmpty() const { return !m_deals.isOpen() || m_deals.recordCount() == 0; }
    int count() const { return m_deals.isOpen() ? m_deals.recordCount() : 0; }
    // Counted from 0.
    int position() const { return m_deals.absolutePosition(); }

    // Moves to the next (previous) deal; at the last (first) it stays there and returns false.
    bool next();
    bool previous();

    // A field of the current deal: Item_Number, Description, Size, Pack, Special_Message,
    // ImageName, Start_Date, End_Date, Price, Price1, Retail1.
    QVariant value(const QString &field) const { return m_deals.value(field); }

    // The current deal's picture under the data folder.
    Picture picture(const QString &dataPath) const { return pictureFor(dataPath, value(QStringLiteral("ImageName"))); }
    // No picture for a Null or blank name or a name ending in "avi" (any case); the file of the
    // name (relative to the data folder, found without regard to letter case, "\" taken as "/")
    // when it exists inside the data folder; otherwise an empty picture.
    static Picture pictureFor(const QString &dataPath, const QVariant &imageName);

private:
    db::Recordset m_deals;
};

} // namespace tarvonel

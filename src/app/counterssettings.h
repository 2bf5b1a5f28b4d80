#pragma once

#include <QString>
#include <array>
#include <optional>

namespace tarvonel {

class Prompts;

// The two local counters as the counter settings window shows and sets them: the last order
// number and the last invoice number of the data folder's Counters files, and the highest
// numbers the local database holds, to compare with.
class CountersSettings {
public:
    enum Counter { Order = 0, Invoice = 1 };

    CountersSettings(const QString &dataPath, QString localDatabasePath, Prompts &prompts);

    // The counter file of a row.
    const QString &fileName(int id) const { return m_files[id]; }

    // Reads a counter (one exclusive read); on failure shows the error under
    // "Error Accessing File " & the file's name and gives nothing.
    std::optional<qint32> getCounter(int id);
    // Writes a counter (one exclusive write); on failure shows the error as above, false.
    bool setCounter(int id, qint64 value);

    // The value of a box: a number, rounded to the nearest whole number (a half to the even
    // one); nothing for text that is no number.
    static std::optional<qint64> parseValue(const QString &text);

    // Sets both counters from the boxes' texts, order row first. A box that is no number is
    // refused with "Nonnumeric Data. Counter n Was Not Set"; the other row is still set.
    // "Values Were Updated." follows only when both were stored. True when both were.
    bool setValues(const std::array<QString, 2> &texts);

    // The highest Order_Number of Order_Header and Invoice_Number of Invoices (0 when none).
    qint64 highestOrderNumber() const;
    qint64 highestInvoiceNumber() const;

private:
    void reportFileError(int id, const QString &description);

    std::array<QString, 2> m_files;
    QString m_localDatabasePath;
    Prompts &m_prompts;
};

} // namespace tarvonel

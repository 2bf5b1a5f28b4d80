#pragma once

#include <QString>

namespace tarvonel {

class Prompts;
class ProgressReport;

// The rotating backup of the local data database taken before a route upload: the first free
// slot of morvex_remote1.mdb .. morvex_remote10.mdb in the data folder, or, when all ten exist,
// the oldest dropped, the others moved down one and the new copy in slot 10.
class RouteBackup {
public:
    static constexpr int Slots = 10;

    RouteBackup(QString dataPath, Prompts &prompts, ProgressReport &progress);

    // The file of slot n (1 to 10), the number without leading zeros.
    static QString slotPath(const QString &dataPath, int n);

    // Takes the copy; on failure shows its message and returns false.
    bool create();

private:
    void rotate();
    void failed(int number, const QString &description);

    QString m_dataPath;
    Prompts &m_prompts;
    ProgressReport &m_progress;
};

} // namespace tarvonel

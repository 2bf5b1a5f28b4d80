#pragma once

#include <QString>

namespace tarvonel {

class AppError;
class Prompts;

// What a guard that must read the local data before it lets an operation go on (the send's
// route-day check, its count of the orders to hold, the update's refusal) says when it cannot
// read it: another copy of the program holds the file (a route upload and an update from the
// host hold it for their whole run), or the file cannot be read at all. The guard then refuses;
// it never goes on as if the data held nothing.
class LocalDataInUse {
public:
    static const QString Text;

    // Shows the refusal for the error met while deciding: Text under `title` when another
    // connection holds the file, else the error's description under `title` and its number.
    static void show(Prompts &prompts, const AppError &error, const QString &title);
};

} // namespace tarvonel

#pragma once

#include <QStringList>

namespace tarvonel {

// How a message names the members of a list (orders, most often): the first ten, then how many
// more ("815, 816, ..., 824 and 865 more"), so that a box stays within the screen.
class MessageList {
public:
    static constexpr qsizetype MaxNamed = 10;

    static QString text(const QStringList &names);
    // The texts that are not empty, one paragraph each, a blank line between them: the notes of
    // one box.
    static QString paragraphs(const QStringList &texts);
};

} // namespace tarvonel

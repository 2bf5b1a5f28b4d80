#pragma once

#include <QString>

namespace tarvonel {

// The quantity typed on the input line, split into the quantity and the line's code letters:
// a delivery code after the number (5C, 2n), or the unit code with a second code (3UT, 3UD).
struct QuantityEntry {
    QString quantity; // the text left for the quantity box
    QString dChar;    // "" or one of D, M, P, T, C, U, F, N, O
    QString dChar2;   // "T" or "D" after a unit code; otherwise the last two characters, or ""

    // The letters are matched without regard to case. Text that ends in no code letter is left
    // as typed with no codes (so a stray letter leaves a quantity that is not a number). A lone
    // code letter has no second code: it is not the end of a unit entry.
    static QuantityEntry split(const QString &typed);
    static bool isCodeLetter(const QString &letter);
};

} // namespace tarvonel

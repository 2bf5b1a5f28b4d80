/*
 * Checks a reader that splits bytes into items. itemsOf drains the reader by calling next until it
 * returns false. A table of inputs shows how items end at commas, CR, LF or CRLF, how leading
 * blanks are dropped and how quotes and blank lines are handled. A second test checks that opening
 * a missing file raises the file-not-found error.
 */
#include "platform/apperror.h"
#include "shared/delimitedreader.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace tarvonel;

namespace {

QStringList itemsOf(const QByteArray &bytes)
{
    DelimitedReader reader(bytes);
    QStringList items;
    QString item;
    while (reader.next(item))
        items << item;
    return items;
}

TEST(DelimitedReader, ItemsEndAtCommasAndLineEnds)
{
    // The text after a closing quote is dropped up to the comma, so "\"A, B\" tail,C" gives A, B
    // and C. Bytes that are not valid UTF-8 are read as Latin-1.
    struct {
        QByteArray input;
        QStringList items;
    } cases[] = {
        {"", {}},
        {"A=1", {"A=1"}},
        {"A=1\r\nB=2\r\n", {"A=1", "B=2"}},
        {"A=1,B=2\nC=3", {"A=1", "B=2", "C=3"}},
        {"   A=1 ,  B", {"A=1 ", "B"}},
        {"A\r\n\r\nB\r\n", {"A", "", "B"}},
        {"\"A, B\" tail,C", {"A, B", "C"}},
        {"  \"quoted\"\r\n", {"quoted"}},
        {"\tA\rB", {"A", "B"}},
        {"A,\r\nB", {"A", "", "B"}},
        {"caf\xc3\xa9", {QString::fromUtf8("caf\xc3\xa9")}},
        {"caf\xe9", {QString::fromLatin1("caf\xe9")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(itemsOf(c.input), c.items) << c.input.constData();
}

TEST(DelimitedReader, MissingFileIsAnError)
{
    try {
        DelimitedReader::fromFile("/nonexistent/folder/file.txt");
        FAIL() << "expected an error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), AppError::FileNotFoundRuntime);
    }
}

} // namespace

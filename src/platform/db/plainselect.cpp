/*
 * Recognises a single-table SELECT that can be split into parts and returns those parts, or
 * nullopt for anything else. tokenize splits the text into tokens tagged with their parenthesis
 * depth and skips comments. parse then scans depth-0 words for FROM, WHERE and ORDER BY and
 * refuses joins, grouping, set operations, limits, DISTINCT, numbered or named parameters, and
 * aggregates. It also checks that FROM names only [schema.]table with an optional alias. The
 * result holds the select list, FROM, WHERE and ORDER BY text sliced from the original SQL, the
 * unquoted table and schema, and the count of "?" in each part.
 */
#include "platform/db/plainselect.h"

#include <QList>
#include <QSet>

namespace tarvonel::db {

namespace {

// upper holds the upper-cased text of words and the character of punctuation; quoted names,
// strings, numbers and parameters leave it empty, so keyword comparisons never match them.
struct Token {
    enum Kind { Word, QuotedName, String, Number, Param, OtherParam, Punct };
    Kind kind;
    int start;
    int end;   // one past the last character
    int depth; // parenthesis depth the token stands at
    QString upper;
};

bool isWordStart(QChar c)
{
    // Any non-ASCII character counts as a word character, so names in other scripts form one word.
    return c.isLetter() || c == '_' || c.unicode() > 127;
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == '_' || c == '$' || c.unicode() > 127;
}

// Splits SQL into tokens, skipping comments; nullopt on an unterminated quote or comment.
std::optional<QList<Token>> tokenize(const QString &sql)
{
    QList<Token> tokens;
    int depth = 0;
    int i = 0;
    const int n = sql.size();
    while (i < n) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // A line comment runs to the newline, or to the end of the text when none follows, so it
        // can never be unterminated.
        if (c == '-' && i + 1 < n && sql.at(i + 1) == '-') {
            while (i < n && sql.at(i) != '\n')
                ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && sql.at(i + 1) == '*') {
            const int close = sql.indexOf("*/", i + 2);
            if (close < 0)
                return std::nullopt;
            i = close + 2;
            continue;
        }
        const int start = i;
        // A single quote makes a string; a double quote, backtick or bracket makes a quoted name.
        // A doubled closing character stays inside, except in brackets, which end at the first ].
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const QChar closing = c == '[' ? QChar(']') : c;
            ++i;
            for (;;) {
                if (i >= n)
                    return std::nullopt;
                if (sql.at(i) == closing) {
                    if (c != '[' && i + 1 < n && sql.at(i + 1) == closing) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            tokens.append({c == '\'' ? Token::String : Token::QuotedName, start, i, depth, {}});
            continue;
        }
        if (isWordStart(c)) {
            while (i < n && isWordChar(sql.at(i)))
                ++i;
            tokens.append({Token::Word, start, i, depth, sql.mid(start, i - start).toUpper()});
            continue;
        }
        // A number runs over letters, digits and dots, plus a sign right after e or E, so 1.5e-3
        // and 0x1F are each one token.
        if (c.isDigit() || (c == '.' && i + 1 < n && sql.at(i + 1).isDigit())) {
            while (i < n &&
                   (sql.at(i).isLetterOrNumber() || sql.at(i) == '.' ||
                    ((sql.at(i) == '+' || sql.at(i) == '-') && (sql.at(i - 1) == 'e' || sql.at(i - 1) == 'E'))))
                ++i;
            tokens.append({Token::Number, start, i, depth, {}});
            continue;
        }
        // A bare ? is a positional parameter; ?NNN, :name, @name and $name become OtherParam,
        // which parse refuses.
        if (c == '?') {
            ++i;
            if (i < n && sql.at(i).isDigit()) {
                while (i < n && sql.at(i).isDigit())
                    ++i;
                tokens.append({Token::OtherParam, start, i, depth, {}});
            } else {
                tokens.append({Token::Param, start, i, depth, {}});
            }
            continue;
        }
        if ((c == ':' || c == '@' || c == '$') && i + 1 < n && isWordChar(sql.at(i + 1))) {
            ++i;
            while (i < n && isWordChar(sql.at(i)))
                ++i;
            tokens.append({Token::OtherParam, start, i, depth, {}});
            continue;
        }
        if (c == '(') {
            tokens.append({Token::Punct, start, i + 1, depth, "("});
            ++depth;
            ++i;
            continue;
        }
        if (c == ')') {
            // A closing parenthesis is stored at the depth outside it, the same depth as its
            // opening one; one with no opening fails the tokenize.
            --depth;
            if (depth < 0)
                return std::nullopt;
            tokens.append({Token::Punct, start, i + 1, depth, ")"});
            ++i;
            continue;
        }
        tokens.append({Token::Punct, start, i + 1, depth, QString(c)});
        ++i;
    }
    if (depth != 0)
        return std::nullopt;
    return tokens;
}

bool isName(const Token &t)
{
    static const QSet<QString> reserved = {"SELECT", "FROM",  "WHERE", "ORDER", "BY",      "GROUP", "HAVING",  "JOIN",
                                           "ON",     "USING", "IN",    "AS",    "INDEXED", "NOT",   "NATURAL", "LEFT",
                                           "RIGHT",  "INNER", "OUTER", "CROSS", "FULL",    "UNION", "LIMIT"};
    // A quoted name always counts as a name; a bare word counts unless it is one of these
    // keywords.
    return t.kind == Token::QuotedName || (t.kind == Token::Word && !reserved.contains(t.upper));
}

QString unquote(const QString &text)
{
    if (text.size() >= 2) {
        const QChar first = text.front();
        // Bracketed text has no escaping, so only the brackets are removed; for a double quote or
        // backtick, doubled characters collapse to one.
        if (first == '[')
            return text.mid(1, text.size() - 2);
        if (first == '"' || first == '`')
            return text.mid(1, text.size() - 2).replace(QString(2, first), QString(first));
    }
    return text;
}

bool hasAggregate(const QList<Token> &tokens, int from, int to)
{
    static const QSet<QString> aggregates = {"COUNT", "SUM",   "AVG",          "MIN",
                                             "MAX",   "TOTAL", "GROUP_CONCAT", "STRING_AGG"};
    for (int i = from; i < to; ++i) {
        const Token &t = tokens.at(i);
        // Only depth-0 calls count, so MAX inside ABS(MAX(x)) or inside a subquery is not seen as
        // an aggregate.
        if (t.depth == 0 && t.kind == Token::Word && aggregates.contains(t.upper) && i + 1 < to &&
            tokens.at(i + 1).upper == "(")
            return true;
    }
    return false;
}

int countParams(const QList<Token> &tokens, int from, int to)
{
    int count = 0;
    for (int i = from; i < to; ++i)
        if (tokens.at(i).kind == Token::Param)
            ++count;
    return count;
}

} // namespace

std::optional<PlainSelect> PlainSelect::parse(const QString &sql)
{
    auto tokenized = tokenize(sql);
    if (!tokenized)
        return std::nullopt;
    QList<Token> tokens = *tokenized;
    // Trailing semicolons are dropped; any other semicolon is refused below, so only one statement
    // passes.
    while (!tokens.isEmpty() && tokens.back().upper == ";")
        tokens.removeLast();
    // SELECT, one column, FROM and a table make at least four tokens.
    if (tokens.size() < 4 || tokens.front().kind != Token::Word || tokens.front().upper != "SELECT")
        return std::nullopt;
    if (tokens.at(1).upper == "DISTINCT" || tokens.at(1).upper == "ALL")
        return std::nullopt;

    static const QSet<QString> refused = {"GROUP",  "HAVING", "UNION", "INTERSECT", "EXCEPT", "LIMIT",
                                          "OFFSET", "WINDOW", "INTO",  "OVER",      "JOIN",   "VALUES"};
    int fromAt = -1;
    int whereAt = -1;
    int orderAt = -1;
    const int count = int(tokens.size());
    for (int i = 0; i < count; ++i) {
        const Token &t = tokens.at(i);
        // Parameters other than ? and semicolons refuse at any depth; refused words count only at
        // depth 0.
        if (t.kind == Token::OtherParam || t.upper == ";")
            return std::nullopt;
        if (t.depth != 0 || t.kind != Token::Word)
            continue;
        if (refused.contains(t.upper))
            return std::nullopt;
        // The first FROM is taken; WHERE counts only after FROM and before ORDER, and ORDER only
        // when BY follows it. Later repeats are ignored.
        if (t.upper == "FROM" && fromAt < 0)
            fromAt = i;
        else if (t.upper == "WHERE" && fromAt >= 0 && whereAt < 0 && orderAt < 0)
            whereAt = i;
        else if (t.upper == "ORDER" && fromAt >= 0 && orderAt < 0 && i + 1 < count && tokens.at(i + 1).upper == "BY")
            orderAt = i;
    }
    // FROM at index 0 or 1 would leave an empty select list.
    if (fromAt < 2)
        return std::nullopt;
    // For "SELECT a FROM t WHERE x = ? ORDER BY a", fromAt is 2, whereAt 4 and orderAt 8, so FROM
    // spans tokens [3,4), WHERE [5,8) and ORDER BY [10,11).
    const int fromEnd = whereAt >= 0 ? whereAt : (orderAt >= 0 ? orderAt : count);
    const int whereEnd = orderAt >= 0 ? orderAt : count;

    // FROM [schema.]table [[AS] alias]
    QList<Token> from = tokens.mid(fromAt + 1, fromEnd - fromAt - 1);
    PlainSelect parts;
    int p = 0;
    if (p >= from.size() || !isName(from.at(p)))
        return std::nullopt;
    parts.table = unquote(sql.mid(from.at(p).start, from.at(p).end - from.at(p).start));
    ++p;
    // A dot followed by a name makes the first name the schema: main.t gives schema main and table
    // t.
    if (p + 1 < from.size() && from.at(p).upper == "." && isName(from.at(p + 1))) {
        parts.schema = parts.table;
        parts.table = unquote(sql.mid(from.at(p + 1).start, from.at(p + 1).end - from.at(p + 1).start));
        p += 2;
    }
    if (p < from.size() && from.at(p).upper == "AS")
        ++p;
    if (p < from.size() && isName(from.at(p)))
        ++p;
    // Anything left after the optional alias, such as a comma and a second table, refuses the
    // query.
    if (p != from.size())
        return std::nullopt;

    if (hasAggregate(tokens, 1, fromAt) || (orderAt >= 0 && hasAggregate(tokens, orderAt + 2, count)))
        return std::nullopt;
    if (orderAt >= 0) {
        // A term that is a bare number orders by result column position: not expressible by row id.
        bool termStart = true;
        // termStart is true at the first ORDER BY token and after each depth-0 comma, so ORDER BY
        // 2 and ORDER BY a, 1 are refused while ORDER BY a + 1 passes.
        for (int i = orderAt + 2; i < count; ++i) {
            const Token &t = tokens.at(i);
            if (termStart && t.kind == Token::Number)
                return std::nullopt;
            termStart = t.depth == 0 && t.upper == ",";
        }
        // An ORDER BY with no terms also refuses.
        if (orderAt + 2 >= count)
            return std::nullopt;
    }
    // A WHERE with no condition after it refuses too.
    if (whereAt >= 0 && whereAt + 1 >= whereEnd)
        return std::nullopt;

    // Slices keep the original spelling and spacing from the first token's start to the last
    // token's end.
    auto slice = [&](int first, int last) { // tokens [first, last)
        return sql.mid(tokens.at(first).start, tokens.at(last - 1).end - tokens.at(first).start);
    };
    parts.selectList = slice(1, fromAt);
    parts.from = slice(fromAt + 1, fromEnd);
    if (whereAt >= 0)
        parts.where = slice(whereAt + 1, whereEnd);
    if (orderAt >= 0)
        parts.orderBy = slice(orderAt + 2, count);
    // A ? inside FROM refuses the query; the counts that follow record how many ? each kept part
    // holds.
    if (countParams(tokens, fromAt, fromEnd) > 0)
        return std::nullopt;
    parts.selectParams = countParams(tokens, 1, fromAt);
    parts.whereParams = whereAt >= 0 ? countParams(tokens, whereAt + 1, whereEnd) : 0;
    parts.orderParams = orderAt >= 0 ? countParams(tokens, orderAt + 2, count) : 0;
    return parts;
}

} // namespace tarvonel::db

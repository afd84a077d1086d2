#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace db::sql {

// The pieces of a SQL text, so that rewriting and parameter search touch
// only code, never strings, quoted identifiers, comments or dollar-quoted
// text. Concatenating the tokens' texts gives the input back.
struct Token {
    enum class Kind {
        Word,    // identifier, keyword or number: ASCII letters and digits, '_',
                 // any non-ASCII character, then also '$' and '#'
        Space,   // ASCII white space only, as PostgreSQL reads it
        Comment, // -- up to a line feed or carriage return, or /* ... */ (nested)
        String,  // '...' with '' inside, E'...' with backslash escapes
        Quoted,  // "..." identifier
        Dollar,  // $tag$ ... $tag$ (a tag of identifier characters, not starting with a digit)
        Symbol,  // any other single character
    };
    Kind kind;
    QString text;

    // A word that is a name rather than a number.
    bool isIdentifier() const;
    bool isSignificant() const { return kind != Kind::Space && kind != Kind::Comment; }
    bool isWord(QLatin1String word) const
    {
        return kind == Kind::Word && text.compare(word, Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(char symbol) const
    {
        return kind == Kind::Symbol && text.size() == 1 && text[0] == QLatin1Char(symbol);
    }
};

std::vector<Token> tokenize(QStringView text);
QString join(const std::vector<Token>& tokens);

} // namespace db::sql

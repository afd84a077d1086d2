/*
 * Decodes a fuzz input, splits off its first line and reads that as a number, while a failed
 * property ends the process.
 */
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace fuzz {

QString text(const std::uint8_t* data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

Lines firstLine(const QString& text)
{
    const qsizetype lineBreak = text.indexOf(u'\n');
    if (lineBreak < 0)
        return {text, QString()};
    // Skips the break itself: "1.5\nyyyy" gives "1.5" and "yyyy".
    return {text.left(lineBreak), text.mid(lineBreak + 1)};
}

double number(const QString& text)
{
    const QByteArray latin = text.trimmed().toLatin1();
    // Parsing stops at the first unusable character, so "1.5x" gives 1.5.
    return std::strtod(latin.constData(), nullptr);
}

void useUsersTimeZone()
{
    setenv("TZ", "America/Sao_Paulo", 1);
    // Makes the C library take up the changed TZ.
    tzset();
}

void require(bool holds, const char* property)
{
    if (holds)
        return;
    std::fprintf(stderr, "property failed: %s\n", property);
    std::abort();
}

} // namespace fuzz

/*
 * Turns a date and time into text by walking a mask from left to right, one run of equal letters
 * at a time. The public functions end in DateTimeFormatter, which splits the value into date and
 * time once and appends the text of each run to the output. Tokens that stand for a whole format
 * start a second formatter, one level deeper, on a mask of their own. An empty mask goes to
 * dateTimeToString, which comes back with the masks of the settings.
 */
#include "platform/core/format.h"

namespace core {

namespace {

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

// Gives empty text for an index outside the list, so a short name list, or month 0 of an invalid
// QDate (index -1), prints nothing.
QString nameAt(const QStringList& names, int index)
{
    return index >= 0 && index < names.size() ? names[index] : QString();
}

bool startsWithNoCase(QStringView text, qsizetype at, QLatin1String word)
{
    return text.mid(at).startsWith(word, Qt::CaseInsensitive);
}

class DateTimeFormatter {
public:
    DateTimeFormatter(DateTime value, const FormatSettings& settings)
        : date_(value.toQDate()), time_(value.toQTime()), value_(value), settings_(settings)
    {}

    // At depth 1 the tokens c, t and ddddd print nothing, so a settings format that contains one
    // of them cannot expand itself without end.
    QString format(QStringView mask, int depth = 0)
    {
        // Looked up before the loop because the marker can follow the hour it changes: in "h:nn
        // am/pm" the h must already know.
        twelveHour_ = mask.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
                      mask.contains(QLatin1String("a/p"), Qt::CaseInsensitive);
        QString out;
        bool lastWasHour = false;
        qsizetype i = 0;
        while (i < mask.size()) {
            const QChar c = mask[i];
            const char lower = static_cast<char>(c.toLower().toLatin1());
            qsizetype run = 1;
            // Letter case does not matter here, so "DD" equals "dd". Cases below may shorten run;
            // the letters left over then start the next token, so "hhh" reads as hh and h.
            while (i + run < mask.size() && mask[i + run].toLower() == c.toLower())
                ++run;
            bool hourToken = false;
            switch (lower) {
            case '"':
            case '\'': {
                const qsizetype end = mask.indexOf(c, i + 1);
                // Without a closing quote the rest of the mask is literal text, and i ends past
                // the mask, which stops the loop.
                const qsizetype stop = end < 0 ? mask.size() : end;
                out += mask.mid(i + 1, stop - i - 1);
                i = stop + 1;
                continue;
            }
            case 'd':
                out += days(run, depth);
                break;
            case 'm':
                if (lastWasHour) {
                    out += run >= 2 ? twoDigits(time_.minute()) : QString::number(time_.minute());
                    run = std::min<qsizetype>(run, 2);
                } else {
                    out += months(run);
                }
                break;
            case 'y':
                out += run <= 2 ? twoDigits(date_.year() % 100)
                                : QString::number(date_.year()).rightJustified(4, QLatin1Char('0'));
                break;
            case 'h': {
                run = std::min<qsizetype>(run, 2);
                int hour = time_.hour();
                if (twelveHour_) {
                    // Hours 0 and 12 both leave remainder 0 and show as 12, while 15 shows as 3.
                    hour %= 12;
                    if (hour == 0)
                        hour = 12;
                }
                out += run == 2 ? twoDigits(hour) : QString::number(hour);
                hourToken = true;
                break;
            }
            case 'n':
                run = std::min<qsizetype>(run, 2);
                out += run == 2 ? twoDigits(time_.minute()) : QString::number(time_.minute());
                break;
            case 's':
                run = std::min<qsizetype>(run, 2);
                out += run == 2 ? twoDigits(time_.second()) : QString::number(time_.second());
                break;
            case 'z':
                run = run >= 3 ? 3 : 1;
                out += run == 3 ? QString::number(time_.msec()).rightJustified(3, QLatin1Char('0'))
                                : QString::number(time_.msec());
                break;
            case 'a':
                run = ampm(mask, i, out);
                break;
            case 'c':
                run = 1;
                if (depth == 0) {
                    out += DateTimeFormatter(value_, settings_).format(settings_.shortDateFormat, 1);
                    if (value_.hasTime())
                        out += QLatin1Char(' ') +
                               DateTimeFormatter(value_, settings_).format(settings_.longTimeFormat, 1);
                }
                break;
            case 't':
                run = std::min<qsizetype>(run, 2);
                if (depth == 0)
                    out += DateTimeFormatter(value_, settings_)
                               .format(run == 2 ? settings_.longTimeFormat : QStringLiteral("hh:nn"), 1);
                break;
            case '/':
                run = 1;
                out += settings_.dateSeparator;
                break;
            case ':':
                run = 1;
                out += settings_.timeSeparator;
                break;
            default:
                run = 1;
                out += c;
                // A space keeps the hour mark, so "hh mm" still prints minutes; other plain
                // characters, as in "hh-mm", make the m a month.
                if (!c.isSpace())
                    lastWasHour = false;
                i += run;
                continue;
            }
            // A colon carries the mark on from the hour, so "hh:mm" prints minutes. Printing them
            // clears the mark: in "hh:mm mm" the last mm is the month.
            lastWasHour = hourToken || (lastWasHour && lower == ':');
            i += run;
        }
        return out;
    }

private:
    QString days(qsizetype run, int depth)
    {
        switch (run) {
        case 1:
            return QString::number(date_.day());
        case 2:
            return twoDigits(date_.day());
        case 3:
            // QDate counts Monday as 1 and Sunday as 7; the remainder by 7 moves Sunday to index
            // 0, where the name lists begin.
            return nameAt(settings_.shortDayNames, date_.dayOfWeek() % 7);
        case 4:
            return nameAt(settings_.longDayNames, date_.dayOfWeek() % 7);
        default:
            return depth == 0 ? DateTimeFormatter(value_, settings_).format(settings_.shortDateFormat, 1)
                              : QString();
        }
    }

    QString months(qsizetype run)
    {
        switch (run) {
        case 1:
            return QString::number(date_.month());
        case 2:
            return twoDigits(date_.month());
        case 3:
            return nameAt(settings_.shortMonthNames, date_.month() - 1);
        default:
            return nameAt(settings_.longMonthNames, date_.month() - 1);
        }
    }

    // "am/pm" and "a/p", keeping the letter case of the mask.
    qsizetype ampm(QStringView mask, qsizetype at, QString& out)
    {
        // Returns how many mask characters were used, which the caller takes as its run; an a that
        // starts no marker is copied alone and counts 1.
        const bool pm = time_.hour() >= 12;
        if (startsWithNoCase(mask, at, QLatin1String("am/pm"))) {
            const QStringView word = pm ? mask.mid(at + 3, 2) : mask.mid(at, 2);
            out += word;
            return 5;
        }
        if (startsWithNoCase(mask, at, QLatin1String("a/p"))) {
            out += pm ? mask[at + 2] : mask[at];
            return 3;
        }
        out += mask[at];
        return 1;
    }

    QDate date_;
    QTime time_;
    DateTime value_;
    const FormatSettings& settings_;
    bool twelveHour_ = false;
};

} // namespace

QString formatDateTime(const QString& mask, DateTime value, const FormatSettings& settings)
{
    if (mask.isEmpty())
        return dateTimeToString(value, settings);
    return DateTimeFormatter(value, settings).format(mask);
}

QString formatDateTime(const QString& mask, DateTime value)
{
    return formatDateTime(mask, value, formatSettings());
}

QString dateTimeToString(DateTime value, const FormatSettings& settings)
{
    QString text = formatDateTime(settings.shortDateFormat, value, settings);
    if (value.hasTime())
        text += QLatin1Char(' ') + formatDateTime(settings.longTimeFormat, value, settings);
    return text;
}

QString dateTimeToString(DateTime value)
{
    return dateTimeToString(value, formatSettings());
}

} // namespace core

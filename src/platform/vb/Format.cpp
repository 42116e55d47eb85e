#include "Format.h"

#include "Conversions.h"
#include "Dates.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vb {

namespace {

// One piece of a pattern: a placeholder character, or literal text.
struct Token {
    bool literal = false;
    QChar placeholder;
    QString text;
};

std::vector<Token> tokenize(const QString& pattern)
{
    std::vector<Token> tokens;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('"')) {
            const qsizetype close = pattern.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            tokens.push_back({true, QChar(), pattern.mid(i + 1, end - i - 1)});
            i = end;
        } else if (c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            tokens.push_back({true, QChar(), QString(pattern.at(++i))});
        } else {
            tokens.push_back({false, c, QString()});
        }
    }
    return tokens;
}

bool isDatePattern(const std::vector<Token>& tokens)
{
    for (const Token& t : tokens) {
        if (!t.literal && QStringLiteral("dmyhnsDMYHNS").contains(t.placeholder))
            return true;
    }
    return false;
}

bool isDigitPlace(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(',');
}

QString literalText(const Token& t) { return t.literal ? t.text : QString(t.placeholder); }

QString formatNumber(double number, const std::vector<Token>& tokens, const QLocale& locale)
{
    qsizetype first = -1, last = -1;
    bool percent = false;
    for (qsizetype i = 0; i < static_cast<qsizetype>(tokens.size()); ++i) {
        if (tokens[i].literal)
            continue;
        if (tokens[i].placeholder == QLatin1Char('%'))
            percent = true;
        if (isDigitPlace(tokens[i].placeholder)) {
            if (first < 0) first = i;
            last = i;
        }
    }
    QString prefix, suffix, places;
    for (qsizetype i = 0; i < static_cast<qsizetype>(tokens.size()); ++i) {
        if (first >= 0 && i >= first && i <= last) {
            if (!tokens[i].literal)
                places += tokens[i].placeholder;
        } else if (first < 0 || i < first) {
            prefix += literalText(tokens[i]);
        } else {
            suffix += literalText(tokens[i]);
        }
    }
    if (percent)
        number *= 100.0;

    const qsizetype point = places.indexOf(QLatin1Char('.'));
    const QString intPlaces = point < 0 ? places : places.left(point);
    const QString fracPlaces = point < 0 ? QString() : places.mid(point + 1);
    const qsizetype minInt = intPlaces.count(QLatin1Char('0'));
    const bool grouped = intPlaces.contains(QLatin1Char(','));
    const qsizetype maxFrac = fracPlaces.count(QLatin1Char('0')) + fracPlaces.count(QLatin1Char('#'));
    qsizetype minFrac = 0;
    for (qsizetype i = 0, d = 0; i < fracPlaces.size(); ++i) {
        if (fracPlaces.at(i) == QLatin1Char(',')) continue;
        ++d;
        if (fracPlaces.at(i) == QLatin1Char('0')) minFrac = d;
    }

    // The number's fifteen significant digits, rounded in decimal at the last place shown.
    const QString sci = QString::number(std::fabs(number), 'e', 14);   // d.ddddddddddddddde+XX
    const qsizetype e = sci.indexOf(QLatin1Char('e'));
    QString digits = sci.left(1) + sci.mid(2, e - 2);
    qsizetype pointPos = sci.mid(e + 1).toInt() + 1;
    if (pointPos <= 0) {
        digits.prepend(QString(1 - pointPos, QLatin1Char('0')));
        pointPos = 1;
    }
    if (pointPos > digits.size())
        digits.append(QString(pointPos - digits.size(), QLatin1Char('0')));
    const qsizetype keep = pointPos + maxFrac;
    if (keep < digits.size()) {
        const bool up = digits.at(keep) >= QLatin1Char('5');
        digits.truncate(keep);
        for (qsizetype i = keep - 1; up && i >= 0; --i) {
            if (digits.at(i) == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
                if (i == 0) {
                    digits.prepend(QLatin1Char('1'));
                    ++pointPos;
                }
            } else {
                digits[i] = QChar(digits.at(i).unicode() + 1);
                break;
            }
        }
    } else {
        digits.append(QString(keep - digits.size(), QLatin1Char('0')));
    }
    QString intDigits = digits.left(pointPos);
    QString fracDigits = digits.mid(pointPos);
    const bool zero = std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c == QLatin1Char('0'); });
    while (!intDigits.isEmpty() && intDigits.at(0) == QLatin1Char('0')) intDigits.remove(0, 1);
    while (fracDigits.size() > minFrac && fracDigits.endsWith(QLatin1Char('0'))) fracDigits.chop(1);
    if (intDigits.size() < minInt)
        intDigits.prepend(QString(minInt - intDigits.size(), QLatin1Char('0')));
    if (grouped) {
        for (qsizetype i = intDigits.size() - 3; i > 0; i -= 3)
            intDigits.insert(i, locale.groupSeparator());
    }
    QString text = number < 0 && !zero ? QStringLiteral("-") : QString();
    text += prefix + intDigits;
    if (point >= 0)
        text += locale.decimalPoint() + fracDigits;
    return text + suffix;
}

QString formatDate(double days, const std::vector<Token>& tokens)
{
    const QDateTime when = toDateTime(days);
    const QDate d = when.date();
    const QTime t = when.time();
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    QString out;
    bool afterHour = false;
    for (qsizetype i = 0; i < static_cast<qsizetype>(tokens.size());) {
        const Token& tok = tokens[i];
        const QChar c = tok.placeholder.toLower();
        if (tok.literal || !QStringLiteral("dmyhns").contains(c)) {
            out += literalText(tok);
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < static_cast<qsizetype>(tokens.size()) && !tokens[i + run].literal
               && tokens[i + run].placeholder.toLower() == c)
            ++run;
        bool minute = c == QLatin1Char('n');
        if (c == QLatin1Char('m') && run <= 2) {
            // "m" is the minute right after an hour or right before a second.
            minute = afterHour;
            for (qsizetype k = i + run; !minute && k < static_cast<qsizetype>(tokens.size()); ++k) {
                const QChar next = tokens[k].placeholder.toLower();
                if (!tokens[k].literal && QStringLiteral("dmyhn").contains(next)) break;
                if (!tokens[k].literal && next == QLatin1Char('s')) minute = true;
            }
        }
        if (minute) {
            out += run >= 2 ? two(t.minute()) : QString::number(t.minute());
        } else if (c == QLatin1Char('d')) {
            out += run >= 2 ? two(d.day()) : QString::number(d.day());
        } else if (c == QLatin1Char('m')) {
            out += run >= 2 ? two(d.month()) : QString::number(d.month());
        } else if (c == QLatin1Char('y')) {
            if (run >= 3) out += QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
            else if (run == 2) out += two(d.year() % 100);
            else out += QString::number(d.dayOfYear());
        } else if (c == QLatin1Char('h')) {
            out += run >= 2 ? two(t.hour()) : QString::number(t.hour());
        } else if (c == QLatin1Char('s')) {
            out += run >= 2 ? two(t.second()) : QString::number(t.second());
        }
        afterHour = c == QLatin1Char('h');
        i += run;
    }
    return out;
}

} // namespace

QString Format(const Value& value, const QString& pattern, const QLocale& locale)
{
    if (value.isNull())
        return QString();
    if (pattern.isEmpty())
        return value.toString();
    const std::vector<Token> tokens = tokenize(pattern);
    const bool datePattern = isDatePattern(tokens);
    double number = 0.0;
    if (value.isString()) {
        if (datePattern && parseDateText(value.stringRef(), number))
            return formatDate(number, tokens);
        if (!parseNumericText(value.stringRef(), number))
            return value.stringRef();
    } else {
        number = value.toDouble();
    }
    return datePattern ? formatDate(number, tokens) : formatNumber(number, tokens, locale);
}

} // namespace vb

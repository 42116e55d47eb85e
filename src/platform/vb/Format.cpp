/*
 * Writes a value as text by a pattern. Format splits the pattern into sections, turns the value
 * into a double, picks a section by its sign and has tokenize break it into placeholders and
 * literal text. isDatePattern then sends the tokens to formatDate or formatNumber, and the latter
 * takes its decimal digits from roundedDigits and lays them over the digit places. Quotes and
 * backslashes are read twice, by splitSections and by tokenize, and the two must agree on them.
 * Nothing is kept between calls.
 */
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
    // When set, the content is in `text` and `placeholder` is a null character, so test this
    // before relying on the letter.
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
            // A quote that is never closed runs to the end of the pattern. A backslash inside
            // quotes is plain text, as in splitSections.
            const qsizetype close = pattern.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            tokens.push_back({true, QChar(), pattern.mid(i + 1, end - i - 1)});
            i = end;
        } else if (c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            tokens.push_back({true, QChar(), QString(pattern.at(++i))});
        } else {
            // Each other character is a token of its own, even one that is neither a place nor a
            // date letter; literalText writes it as it stands. A backslash that ends the pattern
            // comes here too.
            tokens.push_back({false, c, QString()});
        }
    }
    return tokens;
}

bool isDigitPlace(QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('#'); }

// A pattern with a digit place ("0" or "#") is a number pattern, whatever letters it
// holds; otherwise a pattern with a date letter is a date pattern.
bool isDatePattern(const std::vector<Token>& tokens)
{
    bool dateLetter = false;
    for (const Token& t : tokens) {
        if (t.literal)
            continue;
        // One digit place settles it: "000 dias" is a number pattern in spite of its d and s.
        if (isDigitPlace(t.placeholder))
            return false;
        if (QStringLiteral("dmyhnsDMYHNS").contains(t.placeholder))
            dateLetter = true;
    }
    return dateLetter;
}

QString literalText(const Token& t) { return t.literal ? t.text : QString(t.placeholder); }

// The sections of a pattern, split at the ";" that are neither quoted nor escaped.
QStringList splitSections(const QString& pattern)
{
    // Quotes and backslashes stay in the section for tokenize to read. An empty pattern gives one
    // empty section, so the list has at least one entry and at(0) is valid.
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (!quoted && c == QLatin1Char(';')) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('\\') && i + 1 < pattern.size())
            current += pattern.at(++i);
    }
    sections << current;
    return sections;
}

// The digits of |number| rounded half away from zero at `fractionPlaces` decimals, on the
// number's fifteen significant digits: the whole part (no leading zeros) and the fraction.
void roundedDigits(double number, qsizetype fractionPlaces, QString& whole, QString& fraction)
{
    // Fifteen digits hide the binary error of a decimal: 1.005 is stored slightly below its value,
    // but comes out here as 100500000000000 with the point after the 1, so at two places its 5
    // rounds it up to 1.01.
    const QString sci = QString::number(std::fabs(number), 'e', 14);   // d.ddddddddddddddde+XX
    const qsizetype e = sci.indexOf(QLatin1Char('e'));
    QString digits = sci.left(1) + sci.mid(2, e - 2);
    qsizetype pointPos = sci.mid(e + 1).toInt() + 1;
    // A number below 1 gets zeros in front, so that the point has a digit before it: 0.05 has
    // exponent -2 and pointPos -1, two zeros go in, and 005 with the point after the first digit
    // reads 0.05.
    if (pointPos <= 0) {
        digits.prepend(QString(1 - pointPos, QLatin1Char('0')));
        pointPos = 1;
    }
    // Digits beyond the fifteenth are zeros: 1e20 has pointPos 21 and gains six.
    if (pointPos > digits.size())
        digits.append(QString(pointPos - digits.size(), QLatin1Char('0')));
    const qsizetype keep = pointPos + fractionPlaces;
    if (keep < digits.size()) {
        const bool up = digits.at(keep) >= QLatin1Char('5');
        digits.truncate(keep);
        // The carry runs leftwards through the nines. When it leaves the first digit the whole
        // part grows: 999.5 with no decimals goes from 999 to 000 to 1000, and pointPos from 3 to
        // 4, so that the fraction keeps its length.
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
    whole = digits.left(pointPos);
    fraction = digits.mid(pointPos);
    // Zero leaves `whole` empty. formatNumber pads it for the "0" places only, so 0 with "#"
    // writes nothing.
    while (!whole.isEmpty() && whole.at(0) == QLatin1Char('0'))
        whole.remove(0, 1);
}

// `number` written with one section of a number pattern. `withSign`: a negative number
// gets a minus sign in front of everything (the section of negative numbers writes none).
QString formatNumber(double number, const std::vector<Token>& tokens, const QLocale& locale, bool withSign)
{
    const auto count = static_cast<qsizetype>(tokens.size());
    // `first` to `last` is the stretch that holds the digit places, points and commas; tokens
    // outside it are plain text. `point` is the first point, and a later one is written as text.
    qsizetype first = -1, last = -1, point = -1;
    bool percent = false;
    for (qsizetype i = 0; i < count; ++i) {
        if (tokens[i].literal)
            continue;
        const QChar c = tokens[i].placeholder;
        if (c == QLatin1Char('%'))
            percent = true;
        if (isDigitPlace(c) || c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (first < 0) first = i;
            last = i;
        }
        if (c == QLatin1Char('.') && point < 0 && first >= 0)
            point = i;
    }
    // Scaled before rounding, so 0.125 with "0%" becomes 12.5 and gives 13%. The "%" itself is
    // written as text.
    if (percent)
        number *= 100.0;
    const auto isPlace = [&](qsizetype i) { return !tokens[i].literal && isDigitPlace(tokens[i].placeholder); };
    const auto isComma = [&](qsizetype i) { return !tokens[i].literal && tokens[i].placeholder == QLatin1Char(','); };

    // The places of the whole part and of the fraction; "," among the whole part's places
    // groups thousands.
    const qsizetype wholeEnd = point >= 0 ? point : last + 1;
    qsizetype wholePlaces = 0, minWhole = 0, fractionPlaces = 0, minFraction = 0;
    bool grouped = false;
    for (qsizetype i = std::max<qsizetype>(first, 0); first >= 0 && i <= last; ++i) {
        if (isComma(i) && i < wholeEnd)
            grouped = true;
        if (!isPlace(i))
            continue;
        const bool zero = tokens[i].placeholder == QLatin1Char('0');
        if (i < wholeEnd) {
            ++wholePlaces;
            if (zero) ++minWhole;
        } else {
            ++fractionPlaces;
            // The last "0" of the fraction fixes its least length, whatever "#" stands before it:
            // with "0.0##", 1.5 keeps one decimal and 1.25 keeps two.
            if (zero) minFraction = fractionPlaces;
        }
    }

    QString whole, fraction;
    roundedDigits(number, fractionPlaces, whole, fraction);
    // Judged on the rounded digits, so that -0.004 with "0.00" is written 0.00, without a minus
    // sign.
    const bool zero = std::all_of(whole.cbegin(), whole.cend(), [](QChar c) { return c == QLatin1Char('0'); })
        && std::all_of(fraction.cbegin(), fraction.cend(), [](QChar c) { return c == QLatin1Char('0'); });
    while (fraction.size() > minFraction && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (whole.size() < minWhole)
        whole.prepend(QString(minWhole - whole.size(), QLatin1Char('0')));

    QString text = withSign && number < 0 && !zero ? QStringLiteral("-") : QString();
    // With no place, point or comma the whole pattern is text, and none of the number's digits are
    // written.
    for (qsizetype i = 0; i < std::max<qsizetype>(first, 0) || (first < 0 && i < count); ++i)
        text += literalText(tokens[i]);
    if (first < 0)
        return text;

    // The whole part's digits fill its places from the right; digits beyond the places
    // go with the first one. Text that stands between places is written where it stands.
    const qsizetype shift = whole.size() - wholePlaces;
    qsizetype place = 0;
    const auto writeDigit = [&](qsizetype at) {
        // Groups are counted from the right of the digits, not of the places, so 1234567 with
        // "#,##0" gives 1,234,567 although the pattern has four places.
        const qsizetype fromRight = whole.size() - 1 - at;
        text += whole.at(at);
        if (grouped && fromRight > 0 && fromRight % 3 == 0)
            text += locale.groupSeparator();
    };
    // A pattern such as ".00" has no place for the whole part, so its digits go out before the
    // loop: 12.5 gives 12.50.
    if (wholePlaces == 0) {
        for (qsizetype d = 0; d < whole.size(); ++d)
            writeDigit(d);
    }
    qsizetype fractionAt = 0;
    for (qsizetype i = first; i <= last; ++i) {
        if (isComma(i))
            continue;
        // Written even when no decimals follow: 5 with "0.##" gives "5."
        if (i == point) {
            text += locale.decimalPoint();
        } else if (isPlace(i) && i < wholeEnd) {
            // 12345 with "00/00" has shift 1: the first place writes digits 0 and 1 and each later
            // place one digit, giving 123/45. 42 with "####" has shift -2: `at` is negative for
            // the first two places, which write nothing.
            const qsizetype at = place + shift;
            for (qsizetype d = place == 0 ? 0 : at; d <= at; ++d) {
                if (d >= 0)
                    writeDigit(d);
            }
            ++place;
        } else if (isPlace(i)) {
            // The fraction may have been trimmed; "#" places left over write nothing.
            if (fractionAt < fraction.size())
                text += fraction.at(fractionAt++);
        } else {
            text += literalText(tokens[i]);
        }
    }
    for (qsizetype i = last + 1; i < count; ++i)
        text += literalText(tokens[i]);
    return text;
}

// Reads the tokens in runs of one letter, in either case, the length of the run choosing the form.
// A date letter meant as text, such as the h in 10h30, must be quoted or escaped.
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
            // Looks past separators to the next date letter, and only a second makes this a
            // minute. In "dd/mm/yyyy hh:mm:ss" the first mm meets y and is the month, the second
            // follows hh and is the minute; in "mm:ss" the s decides.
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
        // Text between runs does not reach this line, so the ":" of "hh:mm" leaves the flag set
        // for the mm.
        afterHour = c == QLatin1Char('h');
        i += run;
    }
    return out;
}

} // namespace

QString Format(const Value& value, const QString& pattern, const QLocale& locale)
{
    const QStringList sections = splitSections(pattern);
    if (value.isNull()) {
        // The fourth section is the text of Null.
        if (sections.size() < 4)
            return QString();
        QString text;
        for (const Token& t : tokenize(sections.at(3)))
            text += literalText(t);
        return text;
    }
    if (pattern.isEmpty())
        return value.toString();
    double number = 0.0;
    // The section depends on the number, not known yet, so the first section alone decides whether
    // the text is tried as a date. One that fails as a date is still tried as a number.
    if (value.isString()) {
        if (!(isDatePattern(tokenize(sections.at(0))) && parseDateText(value.stringRef(), number))
            && !parseNumericText(value.stringRef(), number))
            return value.stringRef();
    } else {
        number = value.toDouble();
    }
    // roundedDigits needs the exponent in the number's text, which infinity and NaN do not have.
    if (!std::isfinite(number))
        raise(ErrOverflow);

    // Positive numbers (and any number, with one section) take the first section;
    // negative ones the second, written without their sign; zero the third. An empty
    // section falls back to the first.
    qsizetype section = 0;
    // The choice is made before rounding: with three sections, 0.001 takes the first even where
    // that shows 0.00.
    if (number < 0 && sections.size() >= 2 && !sections.at(1).isEmpty())
        section = 1;
    else if (number == 0 && sections.size() >= 3 && !sections.at(2).isEmpty())
        section = 2;
    const std::vector<Token> tokens = tokenize(sections.at(section));
    if (isDatePattern(tokens))
        return formatDate(number, tokens);
    // -1234.5 with "#,##0;(#,##0)" goes in as 1234.5 and gives (1,235). If the second section is
    // empty, the first is used and the minus sign is written.
    return section == 1 ? formatNumber(-number, tokens, locale, false) : formatNumber(number, tokens, locale, true);
}

} // namespace vb

#include "Conversions.h"

#include "Dates.h"
#include "Value.h"
#include "VbError.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace vb {

namespace {
template <typename T> T checkedRound(double x)
{
    if (std::isnan(x))
        raise(ErrOverflow);
    const double r = roundHalfEven(x);
    if (r < static_cast<double>(std::numeric_limits<T>::min()) || r > static_cast<double>(std::numeric_limits<T>::max()))
        raise(ErrOverflow);
    return static_cast<T>(r);
}
} // namespace

double roundHalfEven(double x)
{
    const double fl = std::floor(x);
    const double diff = x - fl;
    if (diff > 0.5) return fl + 1.0;
    if (diff < 0.5) return fl;
    return std::fmod(fl, 2.0) == 0.0 ? fl : fl + 1.0;
}

uint8_t CByte(double x) { return checkedRound<uint8_t>(x); }
int16_t CInt(double x) { return checkedRound<int16_t>(x); }
int32_t CLng(double x) { return checkedRound<int32_t>(x); }

namespace {

enum class RadixRead { NoPrefix, NoDigits, Ok, TooLarge };

// Reads "&H..." or "&O..." at the start of `t`: the digits up to the first one that does
// not belong to the base. `end` is the position after the last digit read. Up to four
// hexadecimal (six octal) digits up to &HFFFF are a 16-bit Integer, more a Long: both are
// signed, so "&HFFFF" is -1 and "&HFFFFFFFF" is -1 too.
RadixRead readRadixInteger(const QString& t, qsizetype& end, double& value)
{
    if (t.size() < 2 || t.at(0) != QLatin1Char('&'))
        return RadixRead::NoPrefix;
    const QChar kind = t.at(1).toUpper();
    if (kind != QLatin1Char('H') && kind != QLatin1Char('O'))
        return RadixRead::NoPrefix;
    const int base = kind == QLatin1Char('H') ? 16 : 8;
    qulonglong n = 0;
    qsizetype i = 2;
    for (; i < t.size(); ++i) {
        const char16_t c = t.at(i).unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9') digit = c - u'0';
        else if (c >= u'a' && c <= u'f') digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F') digit = c - u'A' + 10;
        if (digit < 0 || digit >= base)
            break;
        n = n * base + static_cast<qulonglong>(digit);
        if (n > 0xFFFFFFFFull)
            return RadixRead::TooLarge;
    }
    end = i;
    const qsizetype digits = i - 2;
    if (digits == 0)
        return RadixRead::NoDigits;
    if (n <= 0xFFFF && digits <= (base == 16 ? 4 : 6))
        value = static_cast<int16_t>(static_cast<uint16_t>(n));
    else
        value = static_cast<int32_t>(static_cast<uint32_t>(n));
    return RadixRead::Ok;
}

// Significant digits kept of a longer number: more than a double's nearest value can depend
// on (767), with one more digit standing for any that were dropped.
constexpr qsizetype kDigitsKept = 800;

// A decimal number's text ([+-]digits[.digits][e[+-]digits], already checked) read as
// QString::toDouble reads it, in a time that does not grow with its length beyond a copy: a
// lesson's value of a megabyte of digits is read in milliseconds, not in a second.
double decimalToDouble(const QString& number, bool* ok = nullptr)
{
    if (number.size() <= kDigitsKept)
        return number.toDouble(ok);
    qsizetype i = 0;
    QString sign;
    if (i < number.size() && (number.at(i) == QLatin1Char('+') || number.at(i) == QLatin1Char('-')))
        sign = number.at(i++) == QLatin1Char('-') ? QStringLiteral("-") : QString();
    const auto isDigit = [&number](qsizetype k) {
        return k < number.size() && number.at(k) >= QLatin1Char('0') && number.at(k) <= QLatin1Char('9');
    };
    // The digits before and after the point, read in place: only the kept ones are copied.
    const qsizetype intStart = i;
    while (isDigit(i))
        ++i;
    const qsizetype point = i - intStart;   // digits before the point
    qsizetype fracStart = i;
    if (i < number.size() && number.at(i) == QLatin1Char('.')) {
        fracStart = ++i;
        while (isDigit(i))
            ++i;
    }
    const qsizetype fracSize = i - fracStart;
    const qsizetype total = point + fracSize;
    const auto digitAt = [&](qsizetype k) { return number.at(k < point ? intStart + k : fracStart + k - point); };
    qint64 exponent = 0;
    if (i < number.size() && (number.at(i) == QLatin1Char('e') || number.at(i) == QLatin1Char('E'))) {
        ++i;
        const bool negative = i < number.size() && number.at(i) == QLatin1Char('-');
        if (i < number.size() && (number.at(i) == QLatin1Char('+') || number.at(i) == QLatin1Char('-')))
            ++i;
        // Past ten million the number is out of any double's range either way.
        for (; isDigit(i); ++i)
            exponent = std::min<qint64>(exponent * 10 + (number.at(i).unicode() - u'0'), 10'000'000);
        if (negative)
            exponent = -exponent;
    }
    qsizetype first = 0;
    while (first < total && digitAt(first) == QLatin1Char('0'))
        ++first;
    qsizetype last = total;
    while (last > first && digitAt(last - 1) == QLatin1Char('0'))
        --last;
    if (first == last)
        return (sign + QStringLiteral("0")).toDouble(ok);
    // 0.DIGITS times ten to the power of the point's place.
    QString kept;
    kept.reserve(kDigitsKept + 1);
    for (qsizetype k = first; k < last && k < first + kDigitsKept; ++k)
        kept += digitAt(k);
    if (last - first > kDigitsKept)
        kept += QLatin1Char('1');
    const qint64 place = qint64(point) - qint64(first) + exponent;
    return (sign + QStringLiteral("0.") + kept + QStringLiteral("e") + QString::number(place)).toDouble(ok);
}

} // namespace

bool parseNumericText(const QString& text, double& value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    qsizetype end = 0;
    double radix = 0.0;
    switch (readRadixInteger(t, end, radix)) {
    case RadixRead::Ok:
        if (end != t.size())
            return false;
        value = radix;
        return true;
    case RadixRead::NoDigits:
    case RadixRead::TooLarge:
        return false;
    case RadixRead::NoPrefix:
        break;
    }
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!number.match(t).hasMatch())
        return false;
    bool ok = false;
    value = decimalToDouble(t, &ok);
    return ok;
}

double Val(const QString& text)
{
    QString t;
    t.reserve(text.size());
    for (const QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            t.append(c);
    }
    qsizetype end = 0;
    double radix = 0.0;
    switch (readRadixInteger(t, end, radix)) {
    case RadixRead::Ok: return radix;
    case RadixRead::NoDigits: return 0.0;
    case RadixRead::TooLarge: raise(ErrOverflow);
    case RadixRead::NoPrefix: break;
    }
    // Sign, mantissa with at most one ".", then an exponent only when digits follow it.
    qsizetype i = 0;
    const auto digitAt = [&t](qsizetype k) { return k < t.size() && t.at(k) >= QLatin1Char('0') && t.at(k) <= QLatin1Char('9'); };
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
        ++i;
    qsizetype mantissaDigits = 0;
    while (digitAt(i)) { ++i; ++mantissaDigits; }
    if (i < t.size() && t.at(i) == QLatin1Char('.')) {
        ++i;
        while (digitAt(i)) { ++i; ++mantissaDigits; }
    }
    if (mantissaDigits == 0)
        return 0.0;
    QString number = t.left(i);
    if (i < t.size() && QStringLiteral("eEdD").contains(t.at(i))) {
        qsizetype j = i + 1;
        if (j < t.size() && (t.at(j) == QLatin1Char('+') || t.at(j) == QLatin1Char('-')))
            ++j;
        if (digitAt(j)) {
            while (digitAt(j)) ++j;
            number += QLatin1Char('e') + t.mid(i + 1, j - i - 1);
        }
    }
    if (number.startsWith(QLatin1Char('+')))
        number.remove(0, 1);
    const double value = decimalToDouble(number);
    if (std::isinf(value))
        raise(ErrOverflow);
    return value;
}

QString numberText(double value, int digits)
{
    if (value == 0.0)
        return QStringLiteral("0");
    // The exponent of the number once rounded to its significant digits decides: the E form
    // from `digits` places before the point on (999999999999999.9 rounds to 1E+15), and below
    // 0.0001; every other number is written in full.
    const QString scientific = QString::number(value, 'e', digits - 1);
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    const int exponent = scientific.mid(e + 1).toInt();
    const auto dropTrailingZeros = [](QString s) {
        if (s.contains(QLatin1Char('.'))) {
            while (s.endsWith(QLatin1Char('0'))) s.chop(1);
            if (s.endsWith(QLatin1Char('.'))) s.chop(1);
        }
        return s;
    };
    if (exponent >= digits || exponent < -4) {
        // The platform writes exponents in capitals with at least two digits: 1E+20, 1.5E-07.
        return dropTrailingZeros(scientific.left(e)) + QLatin1Char('E')
            + (exponent < 0 ? QLatin1Char('-') : QLatin1Char('+'))
            + QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
    }
    return dropTrailingZeros(QString::number(value, 'f', digits - 1 - exponent));
}

QString Str(const Value& value)
{
    double number = 0.0;
    int digits = 15;
    switch (value.type()) {
    case VarType::Null: raise(94);
    case VarType::Boolean:
    case VarType::Date:
        return value.toString();
    case VarType::String:
        if (!parseNumericText(value.stringRef(), number))
            raise(ErrTypeMismatch);
        break;
    case VarType::Single:
        number = *value.getIf<float>();
        digits = 7;
        break;
    default:
        number = value.toDouble();
        break;
    }
    QString text = numberText(number, digits);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return number < 0 ? text : QLatin1Char(' ') + text;
}

QString LTrim(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' ')) ++i;
    return text.mid(i);
}

QString RTrim(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' ')) --n;
    return text.left(n);
}

QString Trim(const QString& text) { return LTrim(RTrim(text)); }

QString dateText(double days)
{
    const QDateTime when = toDateTime(days);
    QString text = when.date().toString(QStringLiteral("dd/MM/yyyy"));
    if (when.time() != QTime(0, 0))
        text += when.time().toString(QStringLiteral(" hh:mm:ss"));
    return text;
}

bool parseDateText(const QString& text, double& days)
{
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2,4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    int year = m.captured(3).toInt();
    if (m.captured(3).size() <= 2)
        year += year < 30 ? 2000 : 1900;
    const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid() || year < 100)   // a Date holds the years 100 to 9999
        return false;
    double t = 0.0;
    if (!m.captured(4).isEmpty()) {
        const int h = m.captured(4).toInt(), mi = m.captured(5).toInt(), s = m.captured(6).toInt();
        if (h > 23 || mi > 59 || s > 59)
            return false;
        t = (h * 3600 + mi * 60 + s) / 86400.0;
    }
    const double day = fromDate(d);
    days = day < 0 ? day - t : day + t;   // before 30/12/1899 the time still runs forwards
    return true;
}

} // namespace vb

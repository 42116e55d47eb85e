#include "Conversions.h"

#include "VbError.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace vb {

namespace {
const QDate kDateZero(1899, 12, 30);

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

bool parseNumericText(const QString& text, double& value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) || t.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
        bool ok = false;
        const int base = t.at(1).toUpper() == QLatin1Char('H') ? 16 : 8;
        const qulonglong n = t.mid(2).toULongLong(&ok, base);
        if (!ok || t.size() == 2)
            return false;
        // Up to four hex digits are an Integer, more a Long: both are signed.
        if (n <= 0xFFFF && t.size() - 2 <= (base == 16 ? 4 : 6))
            value = static_cast<int16_t>(static_cast<uint16_t>(n));
        else if (n <= 0xFFFFFFFFull)
            value = static_cast<int32_t>(static_cast<uint32_t>(n));
        else
            return false;
        return true;
    }
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!number.match(t).hasMatch())
        return false;
    bool ok = false;
    value = t.toDouble(&ok);
    return ok;
}

QString numberText(double value, int digits)
{
    if (value == 0.0)
        return QStringLiteral("0");
    QString s = QString::number(value, 'g', digits);
    // CStr never writes "1e+06" for numbers it can write in full.
    if (s.contains(QLatin1Char('e'))) {
        const double mag = std::fabs(value);
        if (mag >= 1e-4 && mag < std::pow(10.0, digits)) {
            s = QString::number(value, 'f', digits);
            if (s.contains(QLatin1Char('.'))) {
                while (s.endsWith(QLatin1Char('0'))) s.chop(1);
                if (s.endsWith(QLatin1Char('.'))) s.chop(1);
            }
        }
    }
    return s;
}

QString dateText(double days)
{
    const double whole = std::floor(days);
    const QDate d = kDateZero.addDays(static_cast<qint64>(whole));
    QString text = d.toString(QStringLiteral("dd/MM/yyyy"));
    const long secs = std::lround((days - whole) * 86400.0);
    if (secs > 0 && secs < 86400)
        text += QStringLiteral(" %1:%2:%3")
                    .arg(secs / 3600, 2, 10, QLatin1Char('0'))
                    .arg((secs / 60) % 60, 2, 10, QLatin1Char('0'))
                    .arg(secs % 60, 2, 10, QLatin1Char('0'));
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
    if (!d.isValid())
        return false;
    double t = 0.0;
    if (!m.captured(4).isEmpty()) {
        const int h = m.captured(4).toInt(), mi = m.captured(5).toInt(), s = m.captured(6).toInt();
        if (h > 23 || mi > 59 || s > 59)
            return false;
        t = (h * 3600 + mi * 60 + s) / 86400.0;
    }
    days = static_cast<double>(kDateZero.daysTo(d)) + t;
    return true;
}

} // namespace vb

#include "Value.h"

#include "Conversions.h"

#include <QDate>
#include <QtDebug>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>

namespace vb {

namespace {
// 01/01/100 and 31/12/9999 as day counts.
constexpr double kFirstDay = -657434.0;
constexpr double kLastDay = 2958465.0;
} // namespace

QString errorDescription(int number)
{
    // The user reads these in message boxes as "number:description": in Portuguese, as the
    // runtime of a Portuguese system words them.
    switch (number) {
    case ErrInvalidCall: return QStringLiteral("Chamada de procedimento ou argumento inválido");
    case ErrOverflow: return QStringLiteral("Estouro");
    case ErrOutOfMemory: return QStringLiteral("Memória insuficiente");
    case ErrSubscript: return QStringLiteral("Subscrito fora do intervalo");
    case ErrDivisionByZero: return QStringLiteral("Divisão por zero");
    case ErrTypeMismatch: return QStringLiteral("Tipos incompatíveis");
    case ErrFileNotFound: return QStringLiteral("Arquivo não encontrado");
    case ErrFileAlreadyOpen: return QStringLiteral("Arquivo já aberto");
    case ErrPermissionDenied: return QStringLiteral("Permissão negada");
    case ErrFileAccess: return QStringLiteral("Erro de acesso ao caminho/arquivo");
    case ErrPathNotFound: return QStringLiteral("Caminho não encontrado");
    case ErrObjectNotSet: return QStringLiteral("Variável de objeto ou variável do bloco With não definida");
    case ErrInvalidUseOfNull: return QStringLiteral("Uso inválido de Null");
    case ErrNoSuchElement: return QStringLiteral("O elemento da matriz de controles não existe");
    case ErrAlreadyLoaded: return QStringLiteral("Objeto já carregado");
    case ErrUnloadDesignTime: return QStringLiteral("Não é possível descarregar controles criados em tempo de design");
    case ErrInvalidPropertyValue: return QStringLiteral("Valor de propriedade inválido");
    case ErrObjectRequired: return QStringLiteral("Objeto necessário");
    case ErrDuplicateKey: return QStringLiteral("Esta chave já está associada a um elemento desta coleção");
    case ErrInvalidPicture: return QStringLiteral("Imagem inválida");
    default: return QStringLiteral("Erro definido pelo aplicativo ou pelo objeto");
    }
}

void raise(int number) { throw VbError(number, errorDescription(number)); }


bool Value::isNumeric() const
{
    // Judged by type alone: Empty is not numeric although it converts to 0, nor is a text such as
    // "12".
    switch (type()) {
    case VarType::Boolean: case VarType::Byte: case VarType::Integer: case VarType::Long:
    case VarType::Single: case VarType::Double: case VarType::Date:
        return true;
    default:
        return false;
    }
}

double Value::toDouble() const
{
    switch (type()) {
    case VarType::Empty: return 0.0;
    // raise does not return, so Null cannot fall into the Boolean case, where std::get would throw
    // an exception that is no VbError.
    case VarType::Null: raise(94);
    case VarType::Boolean: return std::get<bool>(m_data) ? -1.0 : 0.0;
    case VarType::Byte: return std::get<uint8_t>(m_data);
    case VarType::Integer: return std::get<int16_t>(m_data);
    case VarType::Long: return std::get<int32_t>(m_data);
    case VarType::Single: return std::get<float>(m_data);
    case VarType::Double: return std::get<double>(m_data);
    case VarType::Date: return std::get<DateValue>(m_data).days;
    case VarType::String: {
        double d = 0.0;
        if (!parseNumericText(std::get<QString>(m_data), d))
            raise(ErrTypeMismatch);
        return d;
    }
    }
    // Each VarType has a case above; a type added without one would come here and read as 0.
    return 0.0;
}

namespace {

// The whole number a Byte, Integer or Long holds, when it holds one: it converts to a
// type wide enough for it without the rounding a fraction needs.
std::optional<int32_t> inteiro(const Value& v)
{
    switch (v.type()) {
    case VarType::Byte: return *v.getIf<uint8_t>();
    case VarType::Integer: return *v.getIf<int16_t>();
    case VarType::Long: return *v.getIf<int32_t>();
    default: return std::nullopt;
    }
}

template <typename T>
std::optional<T> inteiroQueCabe(const Value& v)
{
    // The limits are compared as int, so -1 is refused for a Byte instead of wrapping to 255. A
    // number out of range gives nothing, which sends the caller to CInt or CByte: a Long of 40000
    // takes that way to an Integer.
    const std::optional<int32_t> n = inteiro(v);
    if (n && *n >= std::numeric_limits<T>::min() && *n <= std::numeric_limits<T>::max())
        return static_cast<T>(*n);
    return std::nullopt;
}

} // namespace

int32_t Value::toLong() const
{
    // The three types all fit in 32 bits, so no range check is needed here. A Double of 2.5 is not
    // among them and is rounded by CLng, half to even, to 2.
    const std::optional<int32_t> n = inteiro(*this);
    return n ? *n : CLng(toDouble());
}

int16_t Value::toInteger() const
{
    const std::optional<int16_t> n = inteiroQueCabe<int16_t>(*this);
    return n ? *n : CInt(toDouble());
}

uint8_t Value::toByte() const
{
    const std::optional<uint8_t> n = inteiroQueCabe<uint8_t>(*this);
    return n ? *n : CByte(toDouble());
}
bool Value::toBool() const
{
    if (type() == VarType::Boolean)
        return std::get<bool>(m_data);
    if (type() == VarType::String) {
        const QString t = std::get<QString>(m_data).trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    }
    return toDouble() != 0.0;
}

QString Value::toString() const
{
    switch (type()) {
    case VarType::Empty: return QString();
    case VarType::Null: raise(94);
    case VarType::Boolean: return std::get<bool>(m_data) ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Byte: return QString::number(std::get<uint8_t>(m_data));
    case VarType::Integer: return QString::number(std::get<int16_t>(m_data));
    case VarType::Long: return QString::number(std::get<int32_t>(m_data));
    // A Single widened to double shows its binary error at fifteen digits: 0.1 would read
    // 0.100000001490116. Seven digits give 0.1 back.
    case VarType::Single: return numberText(std::get<float>(m_data), 7);
    case VarType::Double: return numberText(std::get<double>(m_data), 15);
    case VarType::Date: return dateText(std::get<DateValue>(m_data).days);
    case VarType::String: return std::get<QString>(m_data);
    }
    return QString();
}

double Value::toDate() const
{
    if (type() == VarType::Date)
        return std::get<DateValue>(m_data).days;
    if (type() == VarType::String) {
        double days = 0.0;
        if (parseDateText(std::get<QString>(m_data), days))
            return days;
    }
    // A Date holds the days from 01/01/100 to 31/12/9999.
    const double days = toDouble();
    const double day = std::trunc(days);   // before 30/12/1899 the fraction runs forwards
    // Written as a negated range so that NaN, which fails both comparisons, also raises. Testing
    // the whole day lets the last day keep its time: 2958465.75 passes.
    if (!(day >= kFirstDay && day <= kLastDay))
        raise(ErrOverflow);
    return days;
}

bool Value::vbEquals(const Value& other) const
{
    if (isNull() || other.isNull())
        return false;
    if (isString() && other.isString())
        return stringRef() == other.stringRef();
    if (isEmpty() && other.isString())
        return other.stringRef().isEmpty();
    if (isString() && other.isEmpty())
        return stringRef().isEmpty();
    double a = 0.0, b = 0.0;
    if (isString() && !parseNumericText(stringRef(), a))
        return false;
    if (other.isString() && !parseNumericText(other.stringRef(), b))
        return false;
    if (!isString()) a = toDouble();
    if (!other.isString()) b = other.toDouble();
    // Compared exactly as doubles: True equals -1 and Empty equals 0, but a Single of 0.1 differs
    // from a Double of 0.1.
    return a == b;
}

} // namespace vb

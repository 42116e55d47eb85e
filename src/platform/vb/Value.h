#pragma once
// A Variant: Empty, Null, or one of the player's scalar types, converted where it is used.
#include "VbError.h"

#include <QString>
#include <cstdint>
#include <variant>

namespace vb {

enum class VarType { Empty, Null, Boolean, Byte, Integer, Long, Single, Double, Date, String };

struct EmptyTag { bool operator==(const EmptyTag&) const = default; };
struct NullTag { bool operator==(const NullTag&) const = default; };
// A Date is a count of days since 1899-12-30, the fraction being the time of day.
struct DateValue {
    double days = 0.0;
    bool operator==(const DateValue&) const = default;
};

// Boolean of the platform: True is -1, False is 0.
constexpr int16_t vbTrue = -1;
constexpr int16_t vbFalse = 0;
inline int16_t vbBool(bool b) { return b ? vbTrue : vbFalse; }

class Value {
public:
    Value() = default;                       // Empty
    static Value null() { Value v; v.m_data = NullTag{}; return v; }
    static Value boolean(bool b) { Value v; v.m_data = b; return v; }
    static Value byte(uint8_t b) { Value v; v.m_data = b; return v; }
    static Value date(double days) { Value v; v.m_data = DateValue{days}; return v; }
    Value(int16_t i) : m_data(i) {}          // Integer
    Value(int32_t l) : m_data(l) {}          // Long
    Value(float f) : m_data(f) {}            // Single
    Value(double d) : m_data(d) {}           // Double
    Value(const QString& s) : m_data(s) {}   // String
    Value(const char* s) : m_data(QString::fromUtf8(s)) {}

    VarType type() const { return static_cast<VarType>(m_data.index()); }
    bool isEmpty() const { return type() == VarType::Empty; }
    bool isNull() const { return type() == VarType::Null; }
    bool isString() const { return type() == VarType::String; }
    bool isNumeric() const;   // Boolean, Byte, Integer, Long, Single, Double, Date

    // The conversions of the platform (CDbl, CLng, CInt, CByte, CBool, CStr, CDate).
    // They throw VbError: 13 for a text that is no number, 94 for Null, 6 on overflow.
    // CDate reads a text as a date "dd/mm/yyyy [hh:mm[:ss]]" of the years 100 to 9999
    // (two-digit years are 1930-2029), else as a number; a number outside those years is
    // an overflow.
    double toDouble() const;
    int32_t toLong() const;
    int16_t toInteger() const;
    uint8_t toByte() const;
    bool toBool() const;
    QString toString() const;
    double toDate() const;

    // Raw access for code that has already checked the type.
    const QString& stringRef() const { return std::get<QString>(m_data); }
    template <typename T> const T* getIf() const { return std::get_if<T>(&m_data); }

    // The platform's "=" on two Variants: Empty equals 0 and ""; texts compare exactly
    // (letter case included); a number and a numeric text compare as numbers; Null
    // equals nothing.
    bool vbEquals(const Value& other) const;

    // Structural equality (same type and same content): for tests and containers.
    bool operator==(const Value& other) const = default;

private:
    std::variant<EmptyTag, NullTag, bool, uint8_t, int16_t, int32_t, float, double, DateValue, QString> m_data;
};

} // namespace vb

#pragma once
// Reading the fields of the current row of a recordset (snapshot or table) as the loaders
// do: a Null that gives 0, a flag that counts as set, a number converted to its width
// (fractions rounded half to even; a value that does not fit raises 6, a text that is no
// number 13, a Null read without a default 94).
#include "platform/vb/Value.h"

#include <QString>
#include <cstdint>

namespace campos {

// The field itself where the recordset lends it in place (no copy of the value for each
// of a row's dozens of reads), else a copy; read it at once either way.
template <typename Rs>
decltype(auto) campo(const Rs& rs, const char* nome)
{
    if constexpr (requires { rs.fieldRef(nome); })
        return rs.fieldRef(nome);
    else
        return rs.field(nome);
}

template <typename Rs>
bool nulo(const Rs& rs, const char* nome)
{
    return campo(rs, nome).isNull();
}

// A flag: set only when its value is greater than 0; a Null flag is not set.
template <typename Rs>
bool ligado(const Rs& rs, const char* nome)
{
    const vb::Value& v = campo(rs, nome);
    return !v.isNull() && v.toDouble() > 0.0;
}

// Whether the field equals `valor`; a Null field equals nothing.
template <typename Rs>
bool igual(const Rs& rs, const char* nome, double valor)
{
    const vb::Value& v = campo(rs, nome);
    return !v.isNull() && v.toDouble() == valor;
}

template <typename Rs>
uint8_t byteOu(const Rs& rs, const char* nome, uint8_t seNulo)
{
    const vb::Value& v = campo(rs, nome);
    return v.isNull() ? seNulo : v.toByte();
}

template <typename Rs>
int16_t inteiroOu(const Rs& rs, const char* nome, int16_t seNulo)
{
    const vb::Value& v = campo(rs, nome);
    return v.isNull() ? seNulo : v.toInteger();
}

template <typename Rs>
int32_t longOu(const Rs& rs, const char* nome, int32_t seNulo)
{
    const vb::Value& v = campo(rs, nome);
    return v.isNull() ? seNulo : v.toLong();
}

template <typename Rs>
QString textoOu(const Rs& rs, const char* nome, const QString& seNulo)
{
    const vb::Value& v = campo(rs, nome);
    return v.isNull() ? seNulo : v.toString();
}

template <typename Rs> uint8_t byteOu0(const Rs& rs, const char* nome) { return byteOu(rs, nome, 0); }
template <typename Rs> int16_t inteiroOu0(const Rs& rs, const char* nome) { return inteiroOu(rs, nome, 0); }
template <typename Rs> int32_t longOu0(const Rs& rs, const char* nome) { return longOu(rs, nome, 0); }

// The place and size of an object (esquerdo, topo, largura, altura, none of them Null)
// into the X, Y, width and height of its add arguments.
template <typename Rs, typename Campos>
void lugar(const Rs& rs, Campos& a)
{
    a.nX = campo(rs, "esquerdo").toLong();
    a.nY = campo(rs, "topo").toLong();
    a.largura = campo(rs, "largura").toLong();
    a.altura = campo(rs, "altura").toLong();
}

} // namespace campos

#include "FonteRepetida.h"

const QFont& FonteRepetida::fonte(const QFont& base, const Pedido& pedido)
{
    // Fonts compare equal whatever they inherit from their widget: the inherited part
    // (the resolve mask) is compared too.
    if (m_feita && pedido == m_pedido && base == m_base && base.resolveMask() == m_base.resolveMask())
        return m_fonte;
    m_base = base;
    m_pedido = pedido;
    m_fonte = feita(base, pedido);
    m_feita = true;
    return m_fonte;
}

QFont FonteRepetida::feita(const QFont& base, const Pedido& pedido)
{
    QFont f = base;
    f.setFamily(pedido.familia);
    f.setItalic(pedido.italico);
    f.setBold(pedido.negrito);
    f.setUnderline(pedido.sublinhado);
    if (pedido.tamanho > 0)
        f.setPointSizeF(pedido.tamanho);
    return f;
}

#pragma once
// The font a label asks for, made once for a run of labels that ask for the same letters
// on the same font: a screen's labels mostly share theirs, and a font made anew for each
// costs the heap its own family list and private data.
#include <QFont>
#include <QString>

class FonteRepetida {
public:
    struct Pedido {
        QString familia;
        bool italico = false;
        bool negrito = false;
        bool sublinhado = false;
        float tamanho = 0.0f; // points; 0 or less keeps the base's size

        bool operator==(const Pedido&) const = default;
    };

    // `base` with the family, style and size asked for: the font made last time when the
    // base and the request are the same as then.
    const QFont& fonte(const QFont& base, const Pedido& pedido);

    // `base` with the family, style and size asked for, made anew.
    static QFont feita(const QFont& base, const Pedido& pedido);

private:
    bool m_feita = false;
    QFont m_base;
    Pedido m_pedido;
    QFont m_fonte;
};

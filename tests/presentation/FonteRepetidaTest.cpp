// The labels' font made once for a run of labels that ask for the same: each label still
// gets the very font made anew for its own base and request, whatever the label before it
// asked, and its widget reads it as it would read that one.
#include "presentation/FonteRepetida.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(FonteRepetida, EachLabelGetsTheFontItAsksForAndARunOfTheSameSharesOne)
{
    QFont base(QStringLiteral("DejaVu Sans"), 9);
    QFont outraBase = base;
    outraBase.setStretch(QFont::Condensed);
    // A base equal in its letters but inheriting its size from its widget.
    QFont herdada = base;
    herdada.setResolveMask(base.resolveMask() & ~uint(QFont::SizeResolved));

    const FonteRepetida::Pedido serif{QStringLiteral("DejaVu Serif"), false, false, false, 14.0f};
    const struct {
        const char* nome;
        const QFont* base;
        FonteRepetida::Pedido pedido;
        bool aMesma; // the font made for the label before is given again
    } casos[] = {
        {"first label", &base, serif, false},
        {"same letters", &base, serif, true},
        {"another family", &base, {QStringLiteral("DejaVu Sans Mono"), false, false, false, 14.0f}, false},
        {"italic", &base, {QStringLiteral("DejaVu Sans Mono"), true, false, false, 14.0f}, false},
        {"bold", &base, {QStringLiteral("DejaVu Sans Mono"), true, true, false, 14.0f}, false},
        {"underlined", &base, {QStringLiteral("DejaVu Sans Mono"), true, true, true, 14.0f}, false},
        {"no size: the base's", &base, {QStringLiteral("DejaVu Sans Mono"), true, true, true, 0.0f}, false},
        {"a base that inherits its size", &herdada, {QStringLiteral("DejaVu Sans Mono"), true, true, true, 0.0f}, false},
        {"another size", &base, {QStringLiteral("DejaVu Sans Mono"), true, true, true, 20.5f}, false},
        {"same again", &base, {QStringLiteral("DejaVu Sans Mono"), true, true, true, 20.5f}, true},
        {"another base", &outraBase, {QStringLiteral("DejaVu Sans Mono"), true, true, true, 20.5f}, false},
        {"back to the first", &base, serif, false},
    };
    FonteRepetida fontes;
    QFont anterior;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QFont dada = fontes.fonte(*c.base, c.pedido);
        const QFont esperada = FonteRepetida::feita(*c.base, c.pedido);
        EXPECT_EQ(dada, esperada);
        EXPECT_EQ(dada.resolveMask(), esperada.resolveMask());
        EXPECT_EQ(dada.isCopyOf(anterior), c.aMesma);
        // On a widget it reads as the font made for it.
        QWidget rotulo;
        rotulo.setFont(dada);
        QWidget comoAntes;
        comoAntes.setFont(esperada);
        EXPECT_EQ(rotulo.font(), comoAntes.font());
        EXPECT_EQ(rotulo.font().resolveMask(), comoAntes.font().resolveMask());
        anterior = dada;
    }
}

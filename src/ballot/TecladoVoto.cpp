/*
 * Builds the twelve-key keypad from a table of positions in twips. criaTeclado sends each key
 * through twipsTeclado for its pixels and botaoTeclado for its font and caption fit, then wires
 * its click to the caller's callback.
 */
#include "TecladoVoto.h"

#include "platform/forms/FitText.h"

#include <QPushButton>

namespace {
// A button's border and the room around its caption, in pixels.
constexpr int kMargemBotao = 8;
} // namespace

QRect twipsTeclado(int left, int top, int width, int height)
{
    // Integer division drops the remainder: a key 780 twips wide gets 52 pixels, while 100 twips
    // would give 6.
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

QFont fonteTeclado(const QString& familia, double pontos)
{
    QFont f(familia);
    f.setPointSizeF(pontos);
    f.setBold(true);
    return f;
}

QPushButton* botaoTeclado(QWidget* pai, const QString& legenda, QRect lugar, double pontos)
{
    auto* b = new QPushButton(legenda, pai);
    b->setGeometry(lugar);
    b->setFont(fonteTeclado(QStringLiteral("Arial"), pontos));
    forms::shrinkFontToFit(*b, legenda, kMargemBotao);
    b->setAutoDefault(false);
    return b;
}

std::array<QPushButton*, 12> criaTeclado(QWidget* pai, const std::function<void(const QString&)>& tecla)
{
    // Index, caption, left and top in twips.
    struct Tecla {
        int indice;
        const char* legenda;
        int left, top;
    };
    static const Tecla kTeclas[12] = {
        {7, "7", 285, 1260},  {8, "8", 1140, 1260}, {9, "9", 1995, 1260},  {4, "4", 285, 2055},
        {5, "5", 1140, 2055}, {6, "6", 1995, 2055}, {1, "1", 285, 2850},   {2, "2", 1140, 2850},
        {3, "3", 1995, 2850}, {0, "0", 285, 3630},  {10, ".", 1140, 3630}, {11, "/", 1995, 3630},
    };
    std::array<QPushButton*, 12> botoes{};
    for (const Tecla& t : kTeclas) {
        QPushButton* b = botaoTeclado(pai, QString::fromLatin1(t.legenda), twipsTeclado(t.left, t.top, 780, 705), 18);
        b->setObjectName(QStringLiteral("btnNumero%1").arg(t.indice));
        // The lambda holds its own copy of the callback, because the parameter may be gone by the
        // time of a click.
        QObject::connect(b, &QPushButton::clicked, pai, [tecla, b] { tecla(b->text()); });
        // Stored by indice, not by table order: the first entry goes to botoes[7]. The indices 0
        // to 11 occur once each, so no slot stays null.
        botoes[size_t(t.indice)] = b;
    }
    return botoes;
}

// The demo's screen "votacao": a ballot. A click on a picture counts a vote in the ballot's
// files; the label below shows the votes report.
#include "DemoTela.h"

Tela telaVotacao()
{
    return {
        .codigo = QStringLiteral("votacao"),
        .titulo = QStringLiteral("Votação"),
        .cor = bgr(236, 244, 236),
        .rotulos = {
            {QStringLiteral("Qual figura você prefere?"), 100, 30, 600, 50, 24, bgr(20, 40, 110), 0, 0, 1},
            {QStringLiteral("Clique numa figura para votar"), 100, 90, 600, 30, 14, bgr(20, 40, 110)},
            {QStringLiteral("Ver o resultado"), 300, 470, 200, 44, 14, kBranco, bgr(20, 90, 40), 1, 1, 2, 0, {}, 0, 0,
             {}, 0, 0, 0, 303},
        },
        .animacoes = {
            {{kCasaDemo}, {}, 80, 180, 180, 200, QStringLiteral("Casa"), QStringLiteral("Voto registrado: Casa")},
            {{kEstrelaDemo}, {}, 310, 180, 180, 200, QStringLiteral("Estrela")},
            {{kFlorDemo}, {}, 540, 180, 180, 200, QStringLiteral("Flor")},
        },
        .pastaVotos = QStringLiteral("votos"),
    };
}

// The demo's screen "abertura".
#include "DemoTela.h"

// telas() calls this builder first, so its screen opens the lesson.
Tela telaAbertura()
{
    // Designated initializers must keep the order in which Tela declares its members; a member
    // left out, such as the list of figures here, takes its default.
    return {
        .codigo = QStringLiteral("abertura"),
        .titulo = QStringLiteral("Abertura"),
        .cor = bgr(18, 32, 84),
        .comFundo = true,
        .som = kSomDemo,
        .rotulos = {
            {QStringLiteral("Bem-vindo ao Lumitrovo"), 100, 70, 600, 70, 30, kBranco, 0, 0, 1, 2, bgr(0, 0, 0)},
            {QStringLiteral("Uma pequena lição de demonstração"), 100, 160, 600, 40, 16, kAmarelo},
            {QStringLiteral("Page Down avança, Page Up volta, Alt+F4 encerra"), 100, 540, 600, 30, 11, kBranco},
        },
    };
}

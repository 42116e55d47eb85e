#pragma once
// What a choice test's box shows of its alternative, as a test reads it: the text without the
// places to break its layout was given and without the notice of its cut (or nothing, when
// the box shows only the notice that the alternative is left out).
#include "platform/controls/LimitesTexto.h"

#include <QString>

struct AlternativaMostrada {
    QString texto;
    bool cortada = false;   // it ends with the notice of its cut
    bool deFora = false;    // only the notice that it is left out

    explicit AlternativaMostrada(QString mostrado)
    {
        const QString aviso = QLatin1Char('\n') + controls::avisoTextoCortado();
        if (mostrado == controls::avisoTextoNaoMostrado()) {
            deFora = true;
            return;
        }
        if (mostrado.endsWith(aviso)) {
            cortada = true;
            mostrado.chop(aviso.size());
        }
        texto = mostrado.remove(QChar(0x200B)).remove(QLatin1Char('\n'));
    }
};

// An ordinary alternative of about 3,000 letters, as a teacher writes one, `n` telling them
// apart.
inline QString alternativaComum(int n)
{
    QString texto = QStringLiteral("Alternativa %1: ").arg(n);
    while (texto.size() < 3000)
        texto += QStringLiteral("a água do rio corre para o mar e volta como chuva sobre a serra; ");
    return texto;
}

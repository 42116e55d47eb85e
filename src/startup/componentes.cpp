#include "startup/componentes.h"

#include "platform/controls/FilmeFlash.h"
#include "platform/controls/MotorWeb.h"
#include "platform/speech/Sintetizador.h"

#include <QDebug>
#include <QString>
#include <QtGlobal>

bool VerificaReconhecimentoVoz()
{
    // The voice that speaks texts (espeak-ng's Brazilian Portuguese voice, in this process).
    // The recogniser and the capture device are looked at once the player starts: a
    // machine without them keeps the voice.
    return speech::sintetizadorDisponivel();
}

bool VerificaFlash()
{
    QString motivo = controls::motivoFlashIndisponivel();
    if (motivo.isEmpty() && !VerificaExplorer())
        motivo = QStringLiteral("o navegador não pode funcionar aqui");
    if (!motivo.isEmpty()) {
        qWarning("Os filmes Flash da aula mostram um aviso no seu lugar: %s", qUtf8Printable(motivo));
        return false;
    }
    return true;
}

bool construidoComNavegador()
{
    // Only looked for, not loaded: the engine is loaded at a lesson's first page.
    return !controls::bibliotecaWeb().isEmpty();
}

bool VerificaExplorer()
{
    // What the engine needs to start: its library, the helper program its pages run in, its
    // resources (without which it ends the whole process at its start) and, as root, its
    // sandbox switched off. Only looked for: the engine is loaded after the first screen.
    return controls::motivoMotorWebIndisponivel().isEmpty();
}

Componentes VerificaComponentes()
{
    Componentes c;
    c.lExisteSpeech = VerificaReconhecimentoVoz();
    c.lExisteFlash = VerificaFlash();
    // A player built with the browser shows its boxes even where the engine cannot run here:
    // the engine is then never started, and each box says why in its place rather than
    // leaving the learner a screen with a hole in it. The console says it once too.
    c.lExisteIE = construidoComNavegador();
    if (c.lExisteIE && !VerificaExplorer())
        qWarning().noquote() << QStringLiteral("O navegador das lições não pode funcionar neste computador: %1 As "
                                               "caixas de navegador dizem no seu lugar por que não mostram as suas páginas.")
                                    .arg(controls::motivoMotorWebIndisponivel());
    return c;
}

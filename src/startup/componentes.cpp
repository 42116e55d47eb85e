#include "startup/componentes.h"

#include "platform/controls/FilmeFlash.h"
#include "platform/controls/MotorWeb.h"
#include "platform/speech/Sintetizador.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QString>
#include <QtGlobal>

#include <unistd.h>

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
    if (!construidoComNavegador())
        return false;
    // The browser's pages run in a helper program, found where Qt WebEngine looks for it.
    QString helper = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    if (helper.isEmpty())
        helper = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/QtWebEngineProcess");
    const QFileInfo info(helper);
    if (!info.isFile() || !info.isExecutable())
        return false;
    // Its sandbox refuses to run as root unless it is switched off.
    if (::geteuid() == 0) {
        const bool sandboxOff = qEnvironmentVariableIntValue("QTWEBENGINE_DISABLE_SANDBOX") != 0
            || qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"));
        if (!sandboxOff)
            return false;
    }
    return true;
}

Componentes VerificaComponentes()
{
    Componentes c;
    c.lExisteSpeech = VerificaReconhecimentoVoz();
    c.lExisteFlash = VerificaFlash();
    c.lExisteIE = VerificaExplorer();
    return c;
}

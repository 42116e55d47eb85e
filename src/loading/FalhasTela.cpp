/*
 * Decides by number whether a failure is only logged, shown to the user or ends the player. The
 * counters live in the object and are not reset here, so each load or show needs its own object
 * for its first messages to appear.
 */
#include "loading/FalhasTela.h"

#include "loading/carregaTela.h"
#include "platform/forms/MousePointer.h"
#include "platform/vb/FalhasDaAula.h"
#include "platform/vb/VbError.h"


QString FalhasTela::onde(const QString& tela, const QString& arquivo)
{
    if (arquivo.isEmpty())
        return QStringLiteral("Tela \"%1\"").arg(tela);
    return QStringLiteral("Tela \"%1\" da aula %2").arg(tela, arquivo);
}

QString FalhasTela::comOnde(const QString& texto, const QString& onde)
{
    return onde.isEmpty() ? texto : texto + QStringLiteral("\n\n") + onde;
}

bool FalhasTela::trata(int numero, const QString& texto)
{
    const auto mostra = [this](const QString& t) {
        if (m_mensagem)
            m_mensagem(comOnde(t, m_onde));
    };
    forms::setMousePointer(forms::MousePointer::Default);
    switch (numero) {
    case vb::ErrFileNotFound:
    case 380: // invalid property value
    case 481: // invalid picture
        // Passed over without a message; the console keeps what and where, once a screen.
        vb::avisaFalhaDaAula(QStringLiteral("Falha da aula deixada de lado: %1 (%2) \u2014 %3")
                                 .arg(vb::descricaoEmPortugues(numero))
                                 .arg(numero)
                                 .arg(m_onde));
        break;
    case vb::ErrPathNotFound:
        mostra(kMsgPathNaoEncontrado);
        break;
    case 3021: // no current record
        // Counted apart from the other failures: a 3021 followed by a 13 shows both messages, a
        // second 3021 none.
        if (m_falhas3021++ == 0)
            mostra(texto);
        break;
    case 3043: // file access failed
        mostra(kMsgErroAcessoArquivo);
        if (m_encerraPlayer)
            m_encerraPlayer();
        // Leaves before the hourglass is set again, so the pointer stays the default one while the
        // player ends.
        return true;
    default:
        // One counter serves all the remaining numbers: after a 13 has been shown, a 6 stays
        // silent.
        if (m_outrasFalhas++ == 0)
            mostra(texto);
        break;
    }
    forms::setMousePointer(forms::MousePointer::Hourglass);
    return false;
}

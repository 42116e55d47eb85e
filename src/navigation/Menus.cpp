/*
 * Handlers for the presentation window's menus, each taking the shared context and the window it
 * runs on. They do nothing unless the window is the current level, then pass the work to the small
 * windows, the screen loading or the optional services. Reloading a screen and opening the screen
 * list first go through aposPausa, which may put the whole handler off to a later call.
 */
#include "navigation/JanelasNavegacao.h"
#include "navigation/Navegacao.h"
#include "navigation/NavegacaoInterna.h"

#include "loading/ContextoCarga.h"
#include "loading/apagaTela.h"
#include "loading/carregaTela.h"
#include "model/Modelo.h"
#include "platform/forms/MousePointer.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "window/controle.h"

namespace {

using namespace navegacao;

// The failure as Imprimir and Som show it: the number as Str writes it, ":" and the
// description.
QString textoFalha(int numero, const QString& descricao)
{
    return vb::Str(vb::Value(int32_t(numero))) + QStringLiteral(":") + descricao;
}

void chama(const std::function<void()>& f)
{
    // Calling an empty std::function throws std::bad_function_call, so a service left unconnected
    // is skipped here.
    if (f)
        f();
}

} // namespace

using namespace navegacao;

void mnudefinir_Click(ContextoNavegacao& c, controle& janela)
{
    if (!janela.nivelCorrente())
        return;
    mostraDefAula(c, c.rotulos);
}

void mnudefi_Click(ContextoNavegacao& c, controle& janela)
{
    if (!janela.nivelCorrente())
        return;
    mostraDefTela(c, c.rotulos);
}

void mnuimprimir_Click(ContextoNavegacao& c, controle& janela)
{
    // Without a print service the click ends silently; only a VbError raised by the printing
    // reaches the user as a message.
    if (!janela.nivelCorrente() || !c.servicos.imprimeTela)
        return;
    try {
        c.servicos.imprimeTela(janela);
    } catch (const vb::VbError& e) {
        mensagem(c, textoFalha(e.number, e.description));
    }
}

void mnureload_Click(ContextoNavegacao& c, controle& janela)
{
    if (aposPausa(janela, [&c, &janela] { mnureload_Click(c, janela); }))
        return;
    EstadoModelo& m = c.modelo;
    // Tested after the pause, since the level or the screen may have changed by the time the
    // deferred call runs.
    if (!janela.nivelCorrente() || !m.objTelaAtual)
        return;
    ponteiro(MousePointer::Hourglass);
    // The screen's errors go into the lesson total before the screen is cleared: 5 in total and 2
    // here give 7.
    m.nTotalErros = static_cast<int16_t>(m.nTotalErros + m.nErrosTela);
    // A copy, so that carregar_tela still has the code whatever the clearing does to objTelaAtual.
    const QString codigo = m.objTelaAtual->codigo;
    m.sProximaTela = codigo;
    apagar_Tela(c.carga);
    janela.imgFundo.Picture = QImage();
    carregar_tela(c.carga, codigo, 1);
    janela.mnuavancar->setEnabled(true);
    janela.mnuvoltar->setEnabled(true);
    ponteiro(MousePointer::Default);
}

void mnusom_Click(ContextoNavegacao& c, controle& janela)
{
    EstadoModelo& m = c.modelo;
    if (!janela.nivelCorrente())
        return;
    const ServicosNavegacao& s = c.servicos;
    try {
        // The caption holds the on/off state: "Silêncio" means a click stops the sound, any other
        // caption that it starts it. A sound name of three characters or fewer starts nothing and
        // leaves the caption alone.
        if (janela.mnusom->caption() == QStringLiteral("Silêncio")) {
            janela.lSomFundo = false;
            chama(s.ParaMp3);
            chama(s.ParaTego);
            chama(s.ParaTegoObj);
            chama(s.ParaMp3Obj);
            janela.mnusom->setCaption(QStringLiteral("S&om"));
        } else if (m.objTelaAtual && m.objTelaAtual->som.size() > 3) {
            ponteiro(MousePointer::Hourglass);
            const QString som = m.objTelaAtual->som;
            janela.lSomFundo = true;
            if (m.objTelaAtual->som_fim == 1)
                janela.lSomAvanca = true;
            // The last three letters choose the player, in either case: "aula.mp3" goes to
            // TocaMp3, "aula.mid" to TocaTego. The other player is stopped first.
            if (som.right(3).toUpper() == QStringLiteral("MP3")) {
                chama(s.ParaTego);
                if (s.TocaMp3)
                    s.TocaMp3(som);
            } else {
                chama(s.ParaMp3);
                if (s.TocaTego)
                    s.TocaTego(som);
            }
            // Reached only when the start did not throw, so after a failure the next click tries
            // to start again.
            janela.mnusom->setCaption(QStringLiteral("Silêncio"));
        }
        ponteiro(MousePointer::Default);
    } catch (const vb::VbError& e) {
        // The throw skipped the reset above, so the pointer is restored here before the message
        // shows.
        ponteiro(MousePointer::Default);
        mensagem(c, textoFalha(e.number, e.description));
    }
}

void mnunota_Click(ContextoNavegacao& c, controle& janela)
{
    if (!janela.nivelCorrente())
        return;
    mostraSituacao(c, janela, 1);
    ponteiro(MousePointer::Default);
}

void mnurascunho_Click(ContextoNavegacao& c, controle& janela)
{
    if (!janela.nivelCorrente())
        return;
    mostraRascunho(c);
}

// The screen list's choice loads a screen: the list opens after a pause.
void mnulista_Click(ContextoNavegacao& c, controle& janela)
{
    if (aposPausa(janela, [&c, &janela] { mnulista_Click(c, janela); }))
        return;
    if (!janela.nivelCorrente())
        return;
    janela.mnuavancar->setEnabled(true);
    janela.mnuvoltar->setEnabled(true);
    if (c.servicos.frmVerTela)
        c.servicos.frmVerTela(janela);
}

#include "LigaUrna.h"

#include "Inicio.h"
#include "ballot/RelatorioVotos.h"
#include "ballot/Urna.h"
#include "ballot/frmConsist.h"
#include "ballot/frmSenhaFim.h"
#include "platform/forms/Dialogs.h"
#include "window/controle.h"

#include <QTimer>

namespace {

ContextoUrna* urna(EstadoPlayer& p) { return p.urna.get(); }

// The voter keypad at the start of a turn: without its cancel button. A turn's start may
// ask for it twice (the screen's load, then its caller while no voter is identified); the
// keypad leaves either with a voter or with the voting ending, so it opens once: never
// while the voting ends. "Finaliza" with the password has the window quit at its next
// activation; a modal window's closing does not activate the window on every platform,
// so that activation is asked for here (the window quits once, whichever comes first).
void tecladoEleitor(EstadoPlayer& p, controle& janela)
{
    if (!p.urna || janela.nAcaoVoto == 1)
        return;
    {
        frmConsist teclado(*p.urna, janela);
        teclado.btnCancela->hide();
        if (p.urna->servicos.mostraModal)
            p.urna->servicos.mostraModal(teclado);
    }
    if (janela.nAcaoVoto == 1)
        QTimer::singleShot(0, &janela, [&janela] {
            if (!janela.descarregada() && janela.nAcaoVoto == 1)
                janela.Form_Activate();
        });
}

} // namespace

void preparaUrna(EstadoPlayer& p, forms::Dialogs& dialogs)
{
    p.urna = std::make_unique<ContextoUrna>(p.modelo, p.mapa);
    ContextoUrna& u = *p.urna;
    u.objBdProjeto = p.objBdProjeto.get();
    u.senhaUrna = p.carga->senhaUrna;
    u.sSenhaFimVoto = p.site.sSenhaFimVoto;
    u.sVotoCancelado = p.site.sVotoCancelado;
    forms::Dialogs* d = &dialogs;
    u.servicos.exibeMensagem = p.carga->servicos.exibeMensagem;
    u.servicos.perguntaSimNao = [&p, d](const QString& pergunta) { return perguntaSimNao(p, *d, pergunta); };
    u.servicos.escondeFundo = p.carga->servicos.escondeFundo;
    u.servicos.mostraModal = [d](forms::ModalForm& janela) { d->showModal(janela); };
    u.servicos.agora = [&p] {
        return p.nav && p.nav->servicos.agora ? p.nav->servicos.agora() : QDateTime::currentDateTime();
    };

    ServicosCarga& carga = p.carga->servicos;
    carga.PreparaContagemVotos = [&p](LTtela& tela) { PreparaContagemVotos(*urna(p), tela); };
    carga.fechaBancosVoto = [&p] { fechaBancosVoto(*urna(p)); };
    carga.votoNaEntrada = [&p](const LTtela& tela) {
        if (controle* janela = janelaAtual(p.modelo))
            votoNaEntrada(*urna(p), *janela, tela, [&p, janela] { tecladoEleitor(p, *janela); });
    };
    p.ativacao->servicos.ContaVoto = [&p](controle& janela, int32_t Index) { ContaVoto(*urna(p), janela, Index); };
    p.codigos->servicos.CancelaVoto = [&p](controle& janela) { CancelaVoto(*urna(p), janela); };
    p.codigos->servicos.RelatorioVotos = [&p](controle& janela) { RelatorioVotos(*urna(p), janela); };
    ServicosNavegacao& nav = p.nav->servicos;
    nav.AtualizaTelaVoto = [&p](controle& janela, int32_t n) { AtualizaTelaVoto(*urna(p), janela, n); };
    nav.mostraTecladoEleitor = [&p](controle& janela) { tecladoEleitor(p, janela); };
    nav.msgTimer = [d](const QString& texto) {
        msgTimer nota;
        nota.lbMsg->setText(texto);
        d->showModal(nota);
    };
}

void ligaUrnaJanela(EstadoPlayer& p, ControleServicos& s)
{
    s.mostraTecladoEleitor = [&p](controle& janela) { tecladoEleitor(p, janela); };
    s.fechaBancosVoto = [&p] {
        if (p.urna)
            fechaBancosVoto(*p.urna);
    };
}

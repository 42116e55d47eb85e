#include "navigation/Navegacao.h"
#include "navigation/NavegacaoInterna.h"
#include "navigation/RespostasDoLink.h"
#include "navigation/JanelasNavegacao.h"

#include "loading/ContextoCarga.h"
#include "loading/apagaTela.h"
#include "loading/carregaTela.h"
#include "model/Modelo.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/Tag.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "window/controle.h"

#include <cmath>
#include <functional>
#include <utility>

namespace {

using namespace navegacao;

void bipe(ContextoNavegacao& c)
{
    if (c.servicos.Beep)
        c.servicos.Beep();
}

// The check of the shown screen's exercises; with no check present the user goes on.
double testaExercicios(ContextoNavegacao& c, controle& janela, vb::Value& n)
{
    if (!c.servicos.testaExerciciosTela)
        return 0.0;
    return c.servicos.testaExerciciosTela(janela, n);
}

int16_t posicaoNaLicao(const EstadoModelo& m, const QString& codigo)
{
    for (int16_t i = 1; i < static_cast<int16_t>(m.vetCodTelas.size()) && i <= m.nTotalTelas; ++i) {
        if (m.vetCodTelas[static_cast<size_t>(i)] == codigo)
            return i;
    }
    return -1;
}

// The ballot starts again at its origin screen with no voter and no chosen option.
void reiniciaVotacao(ContextoNavegacao& c, bool perguntaEleitor)
{
    EstadoModelo& m = c.modelo;
    m.nTelaAtual = 1;
    if (controle* atual = janelaAtual(m))
        atual->sIdentEleitor.clear();
    const LTprojeto& projeto = *m.objProjetoAtual;
    if (!projeto.voto_tela_origem.isEmpty()) {
        m.nTelaAtual = posicaoNaLicao(m, projeto.voto_tela_origem);
        if (m.nTelaAtual < 1)
            m.nTelaAtual = 1;
    }
    carregaPosicao(c, m.nTelaAtual);
    ponteiro(MousePointer::Default);
    controle* atual = janelaAtual(m);
    if (atual)
        atual->nVotoSel = 0;
    if (perguntaEleitor && atual && projeto.voto_entrada == 1 && projeto.voto_senhainicio == 1 &&
        atual->sIdentEleitor.isEmpty() && c.servicos.mostraTecladoEleitor)
        c.servicos.mostraTecladoEleitor(*atual);
}

void esvaziaRascunho(ContextoNavegacao& c)
{
    c.estado.textoRascunho.clear();
}

// Past the last screen: review, ballot restart, loop of a timed last screen, or the end.
void alemDaUltima(ContextoNavegacao& c, controle& janela)
{
    EstadoModelo& m = c.modelo;
    const LTprojeto& projeto = *m.objProjetoAtual;

    // 1. Review of the pending exercises of an exam-style project.
    if (projeto.teste_vest == 1) {
        // A screen a link left unchecked is as open as its held answers leave it.
        tomaRespostasDoLink(c);
        const QString s = c.servicos.primeiraTelaPendente ? c.servicos.primeiraTelaPendente() : QString();
        if (!s.isEmpty()) {
            ponteiro(MousePointer::Default);
            c.estado.sTelaRever = s;
            mostraMensa(c, QStringLiteral("Exercícios pendentes"), kMsgPendentes, QStringLiteral("Rever"));
            if (janela.fechamentoPedido()) {
                // Put away by a close: the lesson closes on its last screen, as it is.
                c.estado.sTelaRever.clear();
                m.nTelaAtual = m.nTotalTelas;
                ponteiro(MousePointer::Default);
                return;
            }
            if (!c.estado.sTelaRever.isEmpty()) {
                m.nTelaAtual = static_cast<int16_t>(m.nTelaAtual - 1);
                if (m.objTelaAtual && c.estado.sTelaRever == m.objTelaAtual->codigo) {
                    c.estado.sTelaRever.clear();
                    return;
                }
                const int16_t d = posicaoNaLicao(m, s);
                if (d >= 1) {
                    c.estado.sTelaRever.clear();
                    m.nTelaAtual = d;
                    carregaPosicao(c, d);
                } else {
                    LinkTela(c, janela, s, true);
                }
                return;
            }
        }
    }

    // 2. A ballot starts again.
    if (projeto.voto_entrada == 1) {
        ponteiro(MousePointer::Default);
        reiniciaVotacao(c, true);
        return;
    }

    // 3. A lesson that ends on a timed screen runs again from its first screen.
    m.nTelaAtual = m.nTotalTelas;
    if (m.objTelaAtual && m.objTelaAtual->tempo_tela > 0 && m.nTotalTelas > 1) {
        m.nTelaAtual = 1;
        carregaPosicao(c, 1);
        ponteiro(MousePointer::Default);
        return;
    }

    // 4. The end of the lesson.
    bipe(c);
    ponteiro(MousePointer::Default);
    janela.nTentativas = 0;
    ponteiro(MousePointer::Hourglass);
    mostraSituacao(c, janela, 2);
    pula([&] { m.sProximaTela.clear(); });
    pula([&] { apagar_Tela(c.carga); });
    pula([&] { janela.zeraContadores(); });
    pula([&] { descarregaJanelasPequenas(c); });
    ponteiro(MousePointer::Default);
    pula([&] {
        if (controle* atual = janelaAtual(m))
            atual->Unload();
    });
}

} // namespace

using namespace navegacao;

void carregaPosicao(ContextoNavegacao& c, int16_t n)
{
    EstadoModelo& m = c.modelo;
    const QString codigo = m.vetCodTelas.at(static_cast<size_t>(n));
    m.sProximaTela = codigo;
    apagar_Tela(c.carga);
    carregar_tela(c.carga, codigo, 1);
}

namespace {

// Page Down or Page Up onto the screen whose answers are held: they go back on it, in
// either style, shown as he left them and his to be recorded once by the road that leaves it.
void carregaPosicaoComRespostas(ContextoNavegacao& c, int16_t n)
{
    carregaPosicao(c, n);
    if (controle* janela = janelaAtual(c.modelo))
        devolveRespostasSalvas(c, *janela);
}

// Back into the sequence from a screen out of it: the link chain is over, and the screen
// loaded next shows the sequence's menus.
void saiDaCadeia(ContextoNavegacao& c)
{
    EstadoModelo& m = c.modelo;
    m.nPilhaLinks = 0;
    m.vetPilhaLinks.assign(1, QString());
    m.nModoNavegacao = 1;
}

} // namespace

// mnuavançar_Click
void mnuavancar_Click(ContextoNavegacao& c, controle& janela)
{
    if (aposPausa(janela, [&c, &janela] { mnuavancar_Click(c, janela); }))
        return;
    EstadoModelo& m = c.modelo;
    if (!janela.nivelCorrente())
        return;
    if (janela.Timer2->enabled())
        return;

    // The end of a review: back along the link that reached the pending screen.
    if (m.objTelaAtual && m.objTelaAtual->codigo == c.estado.sTelaRever && m.nPilhaLinks == c.estado.nLinkRever) {
        c.estado.nLinkRever = 0;
        c.estado.sTelaRever.clear();
        mnuretornar_Click(c, janela);
        return;
    }

    m.nModoNavegacao = 1;
    janela.Timer3->setEnabled(false);
    janela.mnuavancar->setEnabled(false);
    janela.mnuvoltar->setEnabled(true);
    forms::setTag(janela.Timer2, QStringLiteral("avançar"));
    janela.Timer2->setEnabled(true);
    janela.escondeRotulo();
    janela.lSomAvanca = false;
    ponteiro(MousePointer::Hourglass);

    if (m.lDispensaAvaliacao == 0) {
        vb::Value n(m.nTelaAtual);
        const double r = testaExercicios(c, janela, n);
        m.nTelaAtual = static_cast<int16_t>(n.toInteger());
        if (r == -1.0) {
            ponteiro(MousePointer::Default);
            if (m.objTelaAtual && m.objTelaAtual->tempo_tela > 0)
                janela.Timer3->setEnabled(true);
            return;
        }
    }

    m.nTelaAtual = static_cast<int16_t>(m.nTelaAtual + 1);
    if (m.nTelaAtual <= m.nTotalTelas) {
        carregaPosicaoComRespostas(c, m.nTelaAtual);
        esvaziaRascunho(c);
        janela.nTentativas = 0;
        ponteiro(MousePointer::Default);
        return;
    }
    alemDaUltima(c, janela);
}

void mnuvoltar_Click(ContextoNavegacao& c, controle& janela)
{
    if (aposPausa(janela, [&c, &janela] { mnuvoltar_Click(c, janela); }))
        return;
    EstadoModelo& m = c.modelo;
    if (!janela.nivelCorrente())
        return;
    janela.mnuvoltar->setEnabled(false);
    janela.mnuavancar->setEnabled(true);
    forms::setTag(janela.Timer2, QStringLiteral("voltar"));
    janela.Timer2->setEnabled(true);
    janela.escondeRotulo();

    if (m.objTelaAtual && m.objTelaAtual->bloqueia_recuo == 1) {
        mensagem(c, kMsgRecuoBloqueado);
        return;
    }
    if (m.objProjetoAtual && m.objProjetoAtual->teste_vest == 1) {
        vb::Value zero(int16_t(0));
        testaExercicios(c, janela, zero);
    }
    ponteiro(MousePointer::Hourglass);
    m.nTelaAtual = static_cast<int16_t>(m.nTelaAtual - 1);
    if (m.nTelaAtual < 1) {
        m.nTelaAtual = 1;
        bipe(c);
        ponteiro(MousePointer::Default);
        return;
    }
    // In individual style the step back checks nothing: the answers on the screen left are
    // held as the list's move holds them, for his return or the next recording; so are those
    // of a screen a link, the search or the list reached (held while it is still shown as
    // such, so that right answers it shows are never taken for his). Answers held for the
    // screen he goes back to are set aside first, so that the hold does not take them into
    // the register: they go back on that screen once it is shown.
    RespostasSalvas volta;
    if (!(m.objProjetoAtual && m.objProjetoAtual->teste_vest == 1)) {
        volta = tiraRespostasDe(c, m.vetCodTelas.at(static_cast<size_t>(m.nTelaAtual)));
        ArmazenaVetorTestes(c, janela, false);
    }
    // From a screen out of the sequence the step back goes to the screen before the chain's
    // origin in the sequence, as the advance goes to the one after it.
    if (m.nModoNavegacao == 2)
        saiDaCadeia(c);
    carregaPosicaoComRespostas(c, m.nTelaAtual);
    if (controle* mostrada = janelaAtual(m))
        devolveRespostas(c, *mostrada, volta);
    esvaziaRascunho(c);
    janela.nTentativas = 0;
    ponteiro(MousePointer::Default);
}

void gravaAoFechar(ContextoNavegacao& c, controle& janela)
{
    // The answers he gave on the shown screen are taken as leaving it would take them.
    if (!c.modelo.objTelaAtual || !c.servicos.gravaSaidaTela)
        return;
    // A close taken inside a box of a check that is still open: the records are first put
    // back to what a close before the check records.
    if (const std::function<void()> fecho = std::exchange(janela.estadoExecucao().fechoSobreCaixa, {}))
        pula(fecho);
    // So are those of a screen a link left unchecked, which he will not come back to now.
    tomaRespostasDoLink(c);
    if (c.servicos.registraRespostasAoFechar)
        pula([&] { c.servicos.registraRespostasAoFechar(janela); });
    pula([&] { calculaAproveitamento(c, janela); });
    pula([&] { c.servicos.gravaSaidaTela(); });
}

void mnuabandonar_Click(ContextoNavegacao& c, controle& janela)
{
    if (aposPausa(janela, [&c, &janela] { mnuabandonar_Click(c, janela); }))
        return;
    EstadoModelo& m = c.modelo;
    if (!janela.nivelCorrente())
        return;
    // Closing the lesson (Alt+F4, "Sair", the close box, the session's end) keeps the
    // identified learner's work as an exit of the screen does. Without a progress file only
    // the count starts afresh.
    gravaAoFechar(c, janela);
    m.sProximaTela.clear();
    pula([&] { apagar_Tela(c.carga); });
    janela.zeraContadores();
    janela.nTentativas = 0;
    // Every other window of the player: the small windows of the navigation.
    pula([&] { descarregaJanelasPequenas(c); });
    if (janela.nNivelJanela > 0) {
        pula([&] {
            controle* abaixo = janelaAtual(m);
            if (abaixo && abaixo != &janela)
                abaixo->Unload();
        });
    }
    pula([&] { janela.Unload(); });
}

void defineDemo(ContextoNavegacao& c, controle& janela, const std::optional<QString>& resposta)
{
    try {
        if (!resposta || resposta->isEmpty()) {
            janela.Timer1->setEnabled(false);
            return;
        }
        double segundos = 0.0;
        if (!vb::parseNumericText(*resposta, segundos))
            vb::raise(13);
        if (segundos < 2.0) {
            mensagem(c, kMsgTempoPequeno);
            return;
        }
        const double ms = std::nearbyint(segundos * 1000.0);
        if (ms > 65535.0)
            vb::raise(380);
        janela.Timer1->setInterval(static_cast<int>(ms));
        janela.Timer1->setEnabled(true);
    } catch (const vb::VbError& e) {
        mensagem(c, vb::Str(vb::Value(int32_t(e.number))) + QStringLiteral(":") + e.description);
    }
}

void mnudemo_Click(ContextoNavegacao& c, controle& janela)
{
    if (!janela.nivelCorrente())
        return;
    const std::optional<QString> resposta =
        c.servicos.InputBox ? c.servicos.InputBox(QStringLiteral("Segundos por tela")) : std::nullopt;
    defineDemo(c, janela, resposta);
}

void Timer1_Timer(ContextoNavegacao& c, controle& janela)
{
    EstadoModelo& m = c.modelo;
    if (!janela.nivelCorrente())
        return;
    m.nTelaAtual = static_cast<int16_t>(m.nTelaAtual + 1);
    if (m.nTelaAtual > m.nTotalTelas)
        m.nTelaAtual = 1;
    ponteiro(MousePointer::Hourglass);
    carregaPosicao(c, m.nTelaAtual);
}

void TimerVoto_Timer(ContextoNavegacao& c, controle& janela)
{
    if (!janela.nivelCorrente() || forms::tag(janela.TimerVoto) == QStringLiteral("1"))
        return;
    EstadoModelo& m = c.modelo;
    const std::shared_ptr<LTtela> tela = m.objTelaAtual;
    const int intervalo = janela.TimerVoto->interval();
    janela.TimerVoto->setEnabled(false);
    forms::setTag(janela.TimerVoto, QStringLiteral("1"));
    // The ballot starts again at its origin screen.
    const auto reinicia = [&](bool perguntaEleitor) {
        if (c.servicos.exibeMensagem)
            c.servicos.exibeMensagem(kMsgTempoVoto);
        m.nModoNavegacao = 1;
        reiniciaVotacao(c, perguntaEleitor);
    };
    if (!janela.sIdentEleitor.isEmpty() && janela.nVotoSel > 0) {
        if (!janela.lConfirmouVoto && c.servicos.AtualizaTelaVoto)
            c.servicos.AtualizaTelaVoto(janela, janela.nVotoSel);
        if (m.nModoNavegacao == 2)
            reinicia(false);
        else
            mnuavancar_Click(c, janela);
    } else {
        reinicia(true);
    }
    // Still on the same screen, untouched by the clearing: the limit runs again.
    if (m.objTelaAtual == tela && forms::tag(janela.TimerVoto) == QStringLiteral("1") &&
        janela.TimerVoto->interval() == intervalo) {
        forms::setTag(janela.TimerVoto, QStringLiteral("0"));
        janela.TimerVoto->setEnabled(true);
    }
}

void Timer3_Timer(ContextoNavegacao& c, controle& janela)
{
    EstadoModelo& m = c.modelo;
    double periodos = 0.0;
    vb::parseNumericText(forms::tag(janela.Timer3), periodos);
    if (periodos > 0) {
        forms::setTag(janela.Timer3, QString::number(static_cast<long long>(periodos) - 1));
        janela.Timer3->setInterval(65000);
        return;
    }
    janela.Timer3->setEnabled(false);
    if (!janela.nivelCorrente())
        return;
    m.lTempoEsgotado = 1;
    // The films of the screen stop; animations go on.
    if (m.atual.colFilmesTela) {
        for (int32_t n = 1; n <= m.atual.colFilmesTela->Count(); ++n)
            pula([&] {
                if (QWidget* filme = janela.controleObjeto(QStringLiteral("filme_tela"), n))
                    QMetaObject::invokeMethod(filme, "stop");
            });
    }

    if (m.nModoNavegacao == 1) {
        if (!janela.sIdentEleitor.isEmpty() && m.lContadorAtivo && janela.nVotoSel > 0 && !janela.lConfirmouVoto) {
            if (c.servicos.AtualizaTelaVoto)
                c.servicos.AtualizaTelaVoto(janela, janela.nVotoSel);
        }
        if (!janela.sIdentEleitor.isEmpty() && m.lContadorAtivo && janela.nVotoSel == 0) {
            if (c.servicos.msgTimer)
                c.servicos.msgTimer(kMsgTempoVotacao);
            m.nModoNavegacao = 1;
            reiniciaVotacao(c, true);
            return;
        }
        mnuavancar_Click(c, janela);
        return;
    }

    // Hyperlink mode: the first label with a link decides.
    const auto& rotulos = m.atual.colRotulos;
    if (rotulos) {
        for (int32_t i = 1; i <= rotulos->Count(); ++i) {
            const auto& r = rotulos->Item(i);
            if (r->link && !r->link->link.isEmpty()) {
                controle* atual = janelaAtual(m);
                if (atual && r->link->link == atual->Tag())
                    mnuorigem_click(c, janela);
                else if (c.servicos.rotulo_Click)
                    c.servicos.rotulo_Click(janela, static_cast<int16_t>(i));
                return;
            }
        }
    }
    mnuretornar_Click(c, janela);
}

bool executaComandoNavegacao(ContextoNavegacao& c, controle& janela, const QString& palavra)
{
    if (palavra == QStringLiteral("cmd_avançar"))
        mnuavancar_Click(c, janela);
    else if (palavra == QStringLiteral("cmd_recuar")) {
        if (c.modelo.nModoNavegacao == 2)
            mnuretornar_Click(c, janela);
        else
            mnuvoltar_Click(c, janela);
    } else if (palavra == QStringLiteral("cmd_abandonar"))
        mnuabandonar_Click(c, janela);
    else if (palavra == QStringLiteral("cmd_origem"))
        mnuorigem_click(c, janela);
    else if (palavra == QStringLiteral("cmd_situacao"))
        mnunota_Click(c, janela);
    else if (palavra == QStringLiteral("cmd_recarregar"))
        mnureload_Click(c, janela);
    else if (palavra == QStringLiteral("cmd_demo"))
        mnudemo_Click(c, janela);
    else if (palavra.startsWith(QStringLiteral("lnk_")))
        CarregaTelaComando(c, janela, palavra.mid(4));
    else
        return false;
    return true;
}

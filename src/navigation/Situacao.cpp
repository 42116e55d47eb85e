#include "navigation/Navegacao.h"
#include "navigation/NavegacaoInterna.h"

#include "loading/ContextoCarga.h"
#include "model/Modelo.h"
#include "platform/paths/PathMapper.h"
#include "platform/paths/SafeWrite.h"
#include "platform/forms/MousePointer.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "window/controle.h"

#include <QDebug>
#include <QStringConverter>
#include <QStringEncoder>
#include <cmath>
#include <cstdlib>

namespace {

using namespace navegacao;

void tiraDoTopo(ContextoNavegacao& c, controle& janela)
{
    if (c.servicos.tiraSempreVisivel) {
        if (controle* atual = janelaAtual(c.modelo))
            c.servicos.tiraSempreVisivel(*atual);
        else
            c.servicos.tiraSempreVisivel(janela);
    }
}

QString strSingle(float v) { return vb::Str(vb::Value(v)); }
QString strInt(int16_t v) { return vb::Str(vb::Value(v)); }

QString textoPosicao(const EstadoModelo& m)
{
    return QStringLiteral("TELA ATUAL:") + vb::Trim(strInt(m.nTelaAtual)) + QStringLiteral("/") +
           vb::Trim(strInt(m.nTotalTelas));
}

void aplicaPorcentagem(ContextoNavegacao& c)
{
    c.estado.nPorcentagemAcertos =
        porcentagemAcertos(c.modelo.nTotalAcertos, c.estado.nTotalRespostas, c.estado.nPorcentagemAcertos);
}

} // namespace

// Writes the file whole, never through a link; false when it cannot be written, and then
// an earlier copy stays as it was.
bool navegacao::gravaArquivoNota(const QString& caminho, const QByteArray& conteudo)
{
    return paths::writeFileWhole(caminho, conteudo, paths::Links::Refuse);
}

using namespace navegacao;

float porcentagemAcertos(int32_t acertos, int32_t respostas, float atual)
{
    if (respostas == 0)
        return 100.0f;
    if (respostas < 0)
        return atual;
    // Whole numbers: 29 right of 100 give 29.
    return static_cast<float>(static_cast<int64_t>(acertos) * 100 / respostas);
}

int32_t minutosDecorridos(const QDateTime& inicio, const QDateTime& agora)
{
    // Minute boundaries crossed between the two, over whole dates, plus one.
    const qint64 de = inicio.toSecsSinceEpoch() / 60;
    const qint64 ate = agora.toSecsSinceEpoch() / 60;
    return static_cast<int32_t>(std::llabs(ate - de) + 1);
}

QByteArray conteudoArquivoNota(const QString& codigoProjeto, float porcentagem)
{
    const QString texto = QStringLiteral("\"Usuário\"\r\n\"") + codigoProjeto + QStringLiteral("\"\r\n\"") +
                          strSingle(porcentagem) + QStringLiteral("%\"\r\n");
    QStringEncoder cp1252("Windows-1252");
    if (cp1252.isValid())
        return cp1252.encode(texto);
    return texto.toLatin1();
}

namespace {

bool nomeDePasta(const QString& caminho)
{
    return caminho.endsWith(QLatin1Char('/')) || caminho.endsWith(QLatin1Char('\\'));
}

} // namespace

QString destinoArquivoNota(const QString& gravaNota)
{
    if (gravaNota.endsWith(QLatin1Char('*')))
        return gravaNota.left(gravaNota.size() - 1) + QStringLiteral("usuario.usu");
    return gravaNota;
}

void calculaAproveitamento(ContextoNavegacao& c, controle& janela)
{
    tiraDoTopo(c, janela);
    c.estado.nTotalRespostas = static_cast<int16_t>(c.modelo.nTotalAcertos + c.modelo.nTotalErros);
    ponteiro(MousePointer::Default);
    if (c.modelo.objProjetoAtual && c.modelo.objProjetoAtual->grava_teste_detalhe == 1 &&
        c.servicos.calculaNotaProjeto)
        c.servicos.calculaNotaProjeto();
    aplicaPorcentagem(c);
    ponteiro(MousePointer::Hourglass);
    ponteiro(MousePointer::Default);
}

void mostraSituacao(ContextoNavegacao& c, controle& janela, int modo)
{
    EstadoModelo& m = c.modelo;
    EstadoNavegacao& e = c.estado;
    const LTprojeto& projeto = *m.objProjetoAtual;

    tiraDoTopo(c, janela);
    const QDateTime agora = c.servicos.agora ? c.servicos.agora() : QDateTime::currentDateTime();
    e.nTotalMinutos = minutosDecorridos(e.dHoraInicio.isValid() ? e.dHoraInicio : agora, agora);
    // At the end the answers of a screen a link left unchecked are his too: counted before
    // the totals are read, so that the summary, the grade, the percentage and the aim see them.
    if (modo == 2)
        tomaRespostasDoLink(c);
    e.nTotalRespostas = static_cast<int16_t>(m.nTotalAcertos + m.nTotalErros);
    ponteiro(MousePointer::Default);
    e.lAvaliacaoPendente = false;
    bool porcentagemAplicada = false;
    if (modo == 2 && projeto.solicitaident == 1 && c.servicos.gravaSaidaTela) {
        // An identified learner's last stretch is recorded like an exit, whatever screens
        // he reached through links: the end counts the exercises still without an answer
        // as wrong, and each answer is counted once, so nothing of his work is left out of
        // his total or counted in it twice.
        struct FimDaLicao {
            EstadoModelo& m;
            explicit FimDaLicao(EstadoModelo& m) : m(m) { m.lFimLicao = true; }
            ~FimDaLicao() { m.lFimLicao = false; }
        } fim(m);
        calculaAproveitamento(c, janela);
        // The recording of the last stretch starts the next one with its counters at 0:
        // this summary is of the stretch just recorded.
        const int16_t respostas = e.nTotalRespostas;
        const float porcentagem = e.nPorcentagemAcertos;
        c.servicos.gravaSaidaTela();
        e.nTotalRespostas = respostas;
        e.nPorcentagemAcertos = porcentagem;
        porcentagemAplicada = true;
    } else if (modo == 2 && projeto.grava_teste_detalhe == 1) {
        if (c.servicos.calculaNotaProjeto)
            c.servicos.calculaNotaProjeto();
    } else if (modo == 1 && projeto.grava_teste_detalhe == 1 && c.servicos.calculaNotaProjeto) {
        // The answer rows weighed before the summary asks whether anything was answered, for
        // an identified learner too (his since the last recording, as his counts would be).
        c.servicos.calculaNotaProjeto();
    }

    // An identified learner's lesson ends in the total of his progress file, which sums
    // every stretch recorded (this run's and earlier runs'): the summary says that total,
    // so the grade announced is the one recorded.
    std::optional<TotalProjeto> gravado;
    if (modo == 2 && projeto.solicitaident == 1 && c.servicos.gravaTotalProjeto)
        gravado = c.servicos.gravaTotalProjeto();
    // The partial summary of a lesson that keeps counts only shows the answers held for a
    // screen a link or the list left unchecked as the road that records will count them,
    // without counting them now: coming back to that screen puts them back on it.
    const int32_t acertosRetidos = modo != 2 && projeto.grava_teste_detalhe != 1 ? e.salvas.nAcertosAoFechar : 0;
    const int32_t errosRetidos = modo != 2 && projeto.grava_teste_detalhe != 1 ? e.salvas.nErrosAoFechar : 0;
    const bool retidas = acertosRetidos != 0 || errosRetidos != 0;
    const bool respondeu = gravado ? gravado->acertos + gravado->erros > 0 : e.nTotalRespostas > 0 || retidas;
    const bool nadaRespondido = !respondeu;

    const bool soPosicao = projeto.omite_avaliacao != 0 || projeto.oculta_avaliacao != 0;
    const QString posicao = textoPosicao(m);
    if (modo != 2 && nadaRespondido) {
        mensagem(c, soPosicao ? posicao : posicao + QStringLiteral("\n\nNada foi avaliado"));
        return;
    }
    if (modo == 2 && nadaRespondido) {
        const float registrada = gravado ? gravado->nota : 100.0f;
        mensagem(c, soPosicao ? posicao
                              : posicao + QStringLiteral("\n\n") +
                                    (e.lAvaliacaoPendente || (gravado && gravado->pendente)
                                         ? QStringLiteral("Projeto com avaliação pendente.")
                                                          : QStringLiteral("Projeto sem avaliação.")) +
                                    QStringLiteral(" O sistema registrará ") + vb::Trim(strSingle(registrada)) +
                                    QStringLiteral("% de aproveitamento."));
        e.nPorcentagemAcertos = registrada;
    } else if (gravado) {
        e.nPorcentagemAcertos = gravado->nota;
    } else if (e.nTotalRespostas > 0 && !porcentagemAplicada) {
        aplicaPorcentagem(c);
    }
    ponteiro(MousePointer::Hourglass);
    if (modo == 2 && janela.fechamentoPedido()) {
        // The summary put away by a close (the session's end, the close box): nobody is
        // there to pick a learner in the grades window, and the close that was asked waits
        // for no window of the end.
        ponteiro(MousePointer::Default);
        return;
    }

    if (modo == 2) {
        if (projeto.solicitaident == 1) {
            ponteiro(MousePointer::Hourglass);
            return;
        }
        ponteiro(MousePointer::Default);
        bool janelaNotas = false;
        if (projeto.omite_avaliacao == 0 && (projeto.oculta_avaliacao == 0 || projeto.oculta_avaliacao == 2)) {
            if (projeto.acertos > 0 && projeto.acertos > e.nPorcentagemAcertos) {
                mensagem(c, QStringLiteral("Número de acertos:") + strInt(m.nTotalAcertos) +
                                QStringLiteral("\nNúmero de erros:") + strInt(m.nTotalErros) +
                                QStringLiteral("\nNOTA FINAL:") + strSingle(e.nPorcentagemAcertos) +
                                QStringLiteral("%\nMETA PARA O PROJETO: ") + QString::number(projeto.acertos) +
                                QStringLiteral("%\n*** NÃO CUMPRIU META - DEVERÁ SER REFEITO ***\n"));
            } else {
                if (c.servicos.mostraNotas)
                    c.servicos.mostraNotas();
                janelaNotas = true;
            }
        }
        const QByteArray conteudo = conteudoArquivoNota(projeto.codigo, e.nPorcentagemAcertos);
        if (!janelaNotas && !projeto.grava_nota.isEmpty()) {
            // The confirmation only for a file that was written whole.
            // The lesson names the file: it is written only inside the grades folder. A
            // folder (a grades folder given on the command line always ends so) is no file
            // to write the summary into: nothing is written, and the screen says nothing.
            const QString caminho = destinoArquivoNota(projeto.grava_nota);
            const bool pasta = nomeDePasta(caminho);
            const std::optional<QString> local = pasta ? std::nullopt : c.carga.mapa.gradesPath(caminho);
            if (pasta)
                qWarning().noquote() << "Resumo da nota não gravado:" << paths::showHiddenCharacters(caminho)
                                     << "é uma pasta, não um arquivo";
            else if (!local)
                mensagem(c, (paths::holdsHiddenCharacters(caminho) || !paths::partOfDotsAndBlanks(caminho).isEmpty()
                                 ? kMsgNomeNotaRecusado
                                 : kMsgCaminhoNotaRecusado)
                                + paths::showHiddenCharacters(caminho));
            else if (gravaArquivoNota(*local, conteudo))
                mensagem(c, kMsgAvaliacaoGravada + caminho);
            else
                mensagem(c, kMsgAvaliacaoNaoGravada + caminho);
        } else if (!janelaNotas && projeto.oculta_avaliacao == 1 && projeto.grava_nota.isEmpty()) {
            gravaArquivoNota(QStringLiteral("nota.dat"), conteudo);
        }
    } else {
        if (projeto.grava_teste_detalhe == 1 && c.servicos.calculaNotaProjeto)
            c.servicos.calculaNotaProjeto();
        ponteiro(MousePointer::Default);
        if (soPosicao) {
            mensagem(c, posicao);
        } else {
            const int32_t acertosVistos = m.nTotalAcertos + acertosRetidos;
            const int32_t errosVistos = m.nTotalErros + errosRetidos;
            const float porcentagem =
                retidas ? porcentagemAcertos(acertosVistos, acertosVistos + errosVistos, e.nPorcentagemAcertos)
                        : e.nPorcentagemAcertos;
            mensagem(c, posicao + QStringLiteral("\n\nNúmero de acertos:") +
                            strInt(static_cast<int16_t>(acertosVistos)) + QStringLiteral("\nNúmero de erros:") +
                            strInt(static_cast<int16_t>(errosVistos)) + QStringLiteral("\nNota Parcial:") +
                            strSingle(porcentagem) + QStringLiteral("%"));
        }
    }
    ponteiro(MousePointer::Hourglass);
}

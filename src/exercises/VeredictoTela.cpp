// The last phase of the screen check: the multiple-choice and exam-style tests and the
// links judged, the essays recorded, the screen's score against its aim, the attempt
// counted and the verdict (congratulation, score, retry with the screen reloaded, or the
// end of the attempts).
#include "VerificaTela.h"
#include "VerificacaoInterna.h"

#include "FimExercicios.h"

#include "evaluation/NotasRegistro.h"
#include "evaluation/RegistraResposta.h"
#include "model/TiposObjeto.h"

#include <QChar>
#include <cmath>

namespace verificacao {

namespace {

// `certos`: the tests that need no review (the right ones and those an earlier run recorded).
void revisaoTestes(Verificacao& v, int32_t total, int32_t certos, bool painel)
{
    if (certos >= total || v.tempoEsgotado() || v.tela.errado_nrespondido != 0 || v.exame())
        return;
    ponteiro(forms::MousePointer::Default);
    v.lMostrouRevisao = true;
    const int32_t errados = total - certos;
    v.mensagem(v.tela.som_mensagem_revejateste, v.tela.mensagem_revejateste,
               errados == 1 ? QStringLiteral("Reveja teste") : QStringLiteral("Reveja testes: ") + QString::number(errados));
    if (painel && v.tela.omiteindicacaoerro == 0)
        for (int32_t i = 1; i <= total; ++i)
            passo([&] { v.janela.teste[i]->setVisible(true); });
    ponteiro(forms::MousePointer::Hourglass);
    ++v.nMarcaErro;
    v.habilitaMenus();
}

struct Placar {
    int32_t nCertosTeste = 0;
    int32_t nCertosTesteVest = 0;
    int32_t nCertosLiga = 0;
    bool lErradoTeste = false;
    bool lErradoTesteVest = false;
};

void corrigeTestes(Verificacao& v, Placar& p)
{
    const auto& col = v.m.atual.colTestes;
    int32_t gravadosErrados = 0;
    for (int32_t i = 1; i <= conta(col); ++i) {
        passo([&] {
            if (const ExeObjeto* g = v.gravada(TipoObj::teste, i)) {
                ++(v.contaGravada(*g) ? p.nCertosTeste : gravadosErrados);
                return;
            }
            const LTteste& t = *col->Item(i);
            if (v.deixaNaoRespondidas() && !t.escolhida)
                return; // not chosen while shown: no new answer
            const QString letra = v.janela.teste[i]->caption();
            const QString certa = QString(QChar(64 + t.resposta));
            if (letra.toUpper() == certa) {
                ++p.nCertosTeste;
                v.registra(TipoObj::teste, i, 1, 0, certa, {}, 0, 0, 0);
                return;
            }
            v.somaErro();
            p.lErradoTeste = true;
            if (v.tela.errado_nrespondido == 1)
                v.nMarcaErro = 1;
            else if (v.tela.omiteindicacaoerro == 0)
                passo([&] { v.janela.teste[i]->setVisible(false); });
            v.registra(TipoObj::teste, i, 0, 0, letra, {}, 0, 0, 0);
        });
    }
    revisaoTestes(v, conta(col), p.nCertosTeste + gravadosErrados, true);

    const auto& vest = v.m.atual.colTestes_vest;
    int32_t vestGravadosErrados = 0;
    for (int32_t i = 1; i <= conta(vest); ++i) {
        passo([&] {
            if (const ExeObjeto* g = v.gravada(TipoObj::teste_vest, i)) {
                ++(v.contaGravada(*g) ? p.nCertosTesteVest : vestGravadosErrados);
                return;
            }
            const LTteste_vest& t = *vest->Item(i);
            if (v.deixaNaoRespondidas() && t.resposta_usu == 0)
                return; // no alternative chosen yet
            if (t.resposta_usu == t.resposta) {
                ++p.nCertosTesteVest;
                v.registra(TipoObj::teste_vest, i, 1, 0, {}, {}, 0, 0, t.resposta_usu);
                return;
            }
            v.somaErro();
            if (v.tela.errado_nrespondido == 1)
                v.nMarcaErro = 1;
            p.lErradoTesteVest = true;
            v.registra(TipoObj::teste_vest, i, 0, 0, {}, {}, 0, 0, t.resposta_usu);
        });
    }
    revisaoTestes(v, conta(vest), p.nCertosTesteVest + vestGravadosErrados, false);
}

void corrigeLigacoes(Verificacao& v, Placar& p)
{
    const auto& col = v.m.atual.colLiga1;
    for (int32_t i = 1; i <= conta(col); ++i) {
        passo([&] {
            const ExeObjeto* g = v.gravada(TipoObj::liga1, i);
            if (!g)
                g = v.ligacaoDevolvida(i);
            if (g) {
                p.nCertosLiga += v.contaGravada(*g) ? 1 : 0;
                return;
            }
            const LTliga1& l = *col->Item(i);
            if (ligacaoContadaNaHora(l)) {
                // A wrong link that came back standing was counted when it was made: it is
                // not counted again, but it is a wrong answer on the screen, so the check
                // marks it (no congratulation) and the screen is loaded again for a new try.
                v.lLigaErrada = true;
                v.nMarcaErro = 1;
                return;
            }
            if (l.liga_ponto_feito == 1) {
                ++p.nCertosLiga;
                v.registra(TipoObj::liga1, i, 1, i, {}, {}, l.pendente, 0, 0);
            } else if (l.pendente == 1) {
                v.lLigaErrada = true;
                v.somaErro();
                v.nMarcaErro = 1;
                v.registra(TipoObj::liga1, i, 0, l.indice_errado, {}, {}, l.pendente, 0, 0);
            } else if (l.liga_ponto_feito == 0 && v.tela.errado_nrespondido == 1 && !v.deixaNaoRespondidas()) {
                v.somaErro();
                v.nMarcaErro = 1;
                v.registra(TipoObj::liga1, i, 0, i, {}, {}, l.pendente, 0, 0);
            }
        });
    }
}

// The verdict's steps that read the totals and the score.
struct Nota {
    double nCertosTela = 0.0;
    double nTotalTela = 0.0;
    QString sPercentual;

    // The score computed, only when there is something weighed: right ÷ total × 100,
    // rounded down, written with a leading blank for the sign.
    void calcula()
    {
        if (nTotalTela > 0)
            sPercentual = QLatin1Char(' ') + QString::number(static_cast<int64_t>(std::floor(nCertosTela * 100.0 / nTotalTela)));
    }
    double valor() const { return sPercentual.isEmpty() ? 0.0 : sPercentual.trimmed().toDouble(); }
};

QString mensagemNota(const Verificacao& v, const Nota& n)
{
    return QStringLiteral("% Acertos=") + n.sPercentual + QLatin1Char('\n') + QStringLiteral("Meta=") +
           QString::number(v.tela.porcentagem_acertos);
}

bool avaliacaoVisivel(const Verificacao& v)
{
    return v.projeto.oculta_avaliacao == 0 && v.projeto.omite_avaliacao == 0;
}

QString textoRestantes(const Verificacao& v, int32_t limite)
{
    return QStringLiteral("Tentativas Restantes: ") + QString::number(limite - v.janela.nTentativas);
}

void mensagemRestantes(Verificacao& v, int32_t limite)
{
    ponteiro(forms::MousePointer::Default);
    v.mensagem(textoRestantes(v, limite));
    ponteiro(forms::MousePointer::Hourglass);
}

TiposErrados tiposErrados(const Verificacao& v, const Placar& p)
{
    return TiposErrados{v.lErradoPreenche,   v.lErradoGira,        v.lErradoGiraEfeito,     p.lErradoTeste,
                        v.lErradoArrastar,   v.lErradoArrastarImagem, v.lErradoArrastarN, p.lErradoTesteVest};
}

bool algumTipo(const TiposErrados& t)
{
    return t.preenchimento || t.gira || t.gira_efeito || t.teste || t.arrastar || t.arrastar_imagem || t.arrastar_n ||
           t.teste_vest;
}

// The wrong answers of the screen removed for a retry: every wrong one when unanswered
// counts as wrong, else those of the flagged kinds, else (when `senaoTodas`) every answer;
// nothing once a close was asked.
void removeParaNovaTentativa(Verificacao& v, const Placar& p, bool senaoTodas)
{
    if (v.fechoPedido())
        return;
    const TiposErrados tipos = tiposErrados(v, p);
    passo([&] {
        if (v.tela.errado_nrespondido == 1)
            removeErrados(v.m, v.sTelaVerificada);
        else if (algumTipo(tipos))
            removeErradosTipos(v.m, v.sTelaVerificada, tipos);
        else if (senaoTodas)
            limpaRespostasTela(v.m, v.sTelaVerificada);
    });
}

void apaga(Verificacao& v, const QString& proxima)
{
    v.m.nErrosTela = 0;
    v.m.sProximaTela = proxima;
    if (v.ctx.servicos.apagar_Tela)
        passo([&] { v.ctx.servicos.apagar_Tela(); });
}

void carrega(Verificacao& v)
{
    if (v.ctx.servicos.carregar_tela)
        passo([&] { v.ctx.servicos.carregar_tela(v.sTelaVerificada); });
}

// Reloading the screen under check: sProximaTela its code, cleared, loaded and shown.
void recarrega(Verificacao& v)
{
    apaga(v, v.sTelaVerificada);
    carrega(v);
}

void parabeniza(Verificacao& v)
{
    const LTtela& t = v.tela;
    if (!t.mensagem_parabens.isEmpty() || !v.lFaltouRegistro) {
        if (t.omite_mensagem_tela_parabens == QLatin1String("S")) {
            if (!t.som_mensagem_parabens.isEmpty())
                passo([&] { tocaSomParabens(v.ctx, v.janela, t.som_mensagem_parabens); });
        } else if (!t.mensagem_parabens.isEmpty()) {
            v.mensagem(t.som_mensagem_parabens, t.mensagem_parabens, {});
        } else {
            if (v.ctx.servicos.somMsg)
                v.ctx.servicos.somMsg(t.som_mensagem_parabens);
            passo([&] { v.janela.interrompe_Flash(); });
            v.mensagem(kMsgParabens);
        }
    }
}

// Whether a new try could change the screen's score: a wrong answer stands that an earlier
// run did not record.
bool algoARefazer(const Verificacao& v, const Nota& n)
{
    if (!v.gravando() || !v.m.objExeTelaAtual)
        return n.nTotalTela - n.nCertosTela > v.nErrosGravados;
    if (!v.m.objExeTelaAtual->temRespostas())
        return false;
    for (const auto& r : *v.m.objExeTelaAtual->ColExeObjetos)
        if (r && r->gravada == 0 && r->certoerrado == 0.0f && r->tipoobj != TipoObj::dissertativa)
            return true;
    return false;
}

double semMarca(Verificacao& v, Nota& n)
{
    const LTtela& t = v.tela;
    ponteiro(forms::MousePointer::Default);
    // A wrong answer an earlier run recorded still stands: the screen is not all right.
    if (avaliacaoVisivel(v) && !v.tempoEsgotado() && v.nErrosGravados == 0)
        parabeniza(v);
    ponteiro(forms::MousePointer::Hourglass);
    n.calcula();
    if (!n.sPercentual.isEmpty() && n.valor() < 100 && avaliacaoVisivel(v) && t.porcentagem_acertos > 0) {
        ponteiro(forms::MousePointer::Default);
        v.mensagem(mensagemNota(v, n));
        ponteiro(forms::MousePointer::Hourglass);
    }
    const double nota = n.valor();
    // A screen with nothing weighed (essays only) has no score to hold against the aim.
    // Below the aim only through answers an earlier run recorded: a new try cannot mend it.
    const bool abaixo = n.nTotalTela > 0 && nota < t.porcentagem_acertos && algoARefazer(v, n);
    if (abaixo && (t.tentativas_avancar > v.janela.nTentativas || t.tentativas_avancar == 0)) {
        ponteiro(forms::MousePointer::Default);
        v.mensagem(kMsgAbaixoMeta);
        if (t.tentativas_avancar > 0)
            v.mensagem(textoRestantes(v, t.tentativas_avancar));
        ponteiro(forms::MousePointer::Hourglass);
        if (v.gravando() && !v.fechoPedido())
            passo([&] { limpaRespostasTela(v.m, v.sTelaVerificada); });
        recarrega(v);
        return -1.0;
    }
    return nota;
}

double comMarca(Verificacao& v, Nota& n, const Placar& p)
{
    const LTtela& t = v.tela;
    const int32_t limite = t.tentativas_avancar;
    if (limite > 0 && v.janela.nTentativas >= limite) {
        ponteiro(forms::MousePointer::Default);
        v.mensagem(kMsgTentativasEsgotadas);
        if (n.nTotalTela > 0) {
            n.calcula();
            if (avaliacaoVisivel(v))
                v.mensagem(mensagemNota(v, n));
            ponteiro(forms::MousePointer::Hourglass);
            return n.valor();
        }
        return 0.0;
    }
    n.calcula();
    const double nota = n.valor();
    // A screen with nothing weighed (essays only) has no score below the aim.
    if (n.nTotalTela > 0 && nota < t.porcentagem_acertos) {
        if (avaliacaoVisivel(v))
            v.mensagem(mensagemNota(v, n));
        apaga(v, QString());
        if (limite > 0)
            mensagemRestantes(v, limite);
        // Removed once the boxes are answered: a close over one of them records the
        // answers the check saw, the wrong ones too.
        if (v.gravando())
            removeParaNovaTentativa(v, p, true);
        carrega(v);
        return -1.0;
    }
    if (limite > 0) {
        const bool recarregar = v.gravando() || v.lLigaErrada || v.lSoltarErrado;
        if (recarregar)
            apaga(v, QString());
        mensagemRestantes(v, limite);
        if (v.gravando() && t.porcentagem_acertos == 0)
            removeParaNovaTentativa(v, p, false);
        if (recarregar)
            carrega(v);
        return -1.0;
    }
    if (t.porcentagem_acertos > 0) {
        ponteiro(forms::MousePointer::Default);
        v.mensagem(kMsgTentativasEsgotadas + QStringLiteral("\n\n") + mensagemNota(v, n));
        return 0.0;
    }
    // No limit and no aim: the learner stays while wrong answers remain.
    double resultado = -1.0;
    if (v.gravando()) {
        if (t.errado_nrespondido == 1 && !v.lMostrouRevisao)
            v.mensagem(t.som_mensagem_alternativas_incorretas, t.mensagem_alternativas_incorretas, kMsgErrosNaTela);
        removeParaNovaTentativa(v, p, false);
        recarrega(v);
        return resultado;
    }
    ponteiro(forms::MousePointer::Default);
    if (t.errado_nrespondido != 1 && !v.lMostrouRevisao)
        v.mensagem(t.som_mensagem_alternativas_incorretas, t.mensagem_alternativas_incorretas,
                   kMsgAlternativasIncorretas);
    if (t.errado_nrespondido == 1 && !v.lMostrouRevisao)
        resultado = 0.0;
    if (v.lLigaErrada || v.lSoltarErrado)
        recarrega(v);
    return resultado;
}

} // namespace

double veredicto(Verificacao& v)
{
    Placar p;
    corrigeTestes(v, p);
    corrigeLigacoes(v, p);

    // Essays: recorded in register mode (the register takes their text from the box); an
    // essay not yet written is no answer on any road: it waits for the learner's text, and
    // one he has emptied (since a link took its text) is no answer any more.
    for (int32_t i = 1; i <= conta(v.m.atual.colDissertativas); ++i) {
        if (!dissertativaVazia(v, i))
            v.registra(TipoObj::dissertativa, i, 0, 0, {}, {}, 0, 0, 0);
        else if (v.gravando() && dissertativaEsvaziada(v, i))
            esqueceDissertativa(v.m, i);
    }

    EstadoModelo& m = v.m;
    Nota n;
    // A project that keeps counts only has no register to hold the answers for later: every
    // check, the exam-style one and a close included, adds the screen's counts to the totals.
    if (!v.gravando()) {
        n.nCertosTela = v.nCertosPreenche + v.nCertosArrastar + v.nCertosArrastarImagem + p.nCertosTeste +
                        v.nCertosGira + v.nCertosGiraEfeito + m.nRegistrados + p.nCertosLiga + v.nCertosArrastarN +
                        p.nCertosTesteVest;
        // A screen that shows its right answers holds none of the learner's to count. A close
        // on a screen counted already, or a check on one whose counted answers came back,
        // counts only the exercises answered since.
        if ((v.aoFechar || m.lTelaVoltouContada) && m.lTelaContada) {
            for (const auto& [exercicio, certo] : v.respondidas)
                if (m.exerciciosContados.insert(exercicio).second)
                    ++(certo ? m.nTotalAcertos : m.nTotalErros);
        } else if (!v.mostraSolucoes()) {
            m.nTotalAcertos = static_cast<int16_t>(m.nTotalAcertos + static_cast<int32_t>(n.nCertosTela));
            m.nTotalErros = static_cast<int16_t>(m.nTotalErros + m.nErrosTela);
            for (const auto& r : v.respondidas)
                m.exerciciosContados.insert(r.first);
        }
        m.lTelaContada = true;
        // Only the first check after the return meets answers counted before: a retry
        // follows a reload that cleared them, so its answers are new and all count.
        if (!v.aoFechar)
            m.lTelaVoltouContada = false;
    }

    if (v.exame()) {
        if (!v.gravando())
            m.nErrosTela = 0;
        return 0.0;
    }

    if (v.gravando()) {
        float certos = 0.0f, erros = 0.0f;
        if (v.ctx.registro)
            passo([&] { calculaNotaTela(*v.ctx.registro, v.sTelaVerificada, certos, erros); });
        n.nCertosTela = certos;
        m.nErrosTela = static_cast<int32_t>(std::nearbyint(erros));
    }
    n.nTotalTela = n.nCertosTela + m.nErrosTela;
    if (!v.gravando())
        m.nErrosTela = 0;

    if (n.nTotalTela == 0 && conta(m.atual.colDissertativas) == 0)
        return 0.0;
    v.janela.nTentativas = static_cast<int16_t>(v.janela.nTentativas + 1);

    return v.nMarcaErro == 0 ? semMarca(v, n) : comMarca(v, n, p);
}

} // namespace verificacao

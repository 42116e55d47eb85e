// The screen check as a whole, its prologue, the closing record of a screen whose time ran
// out or of an exam-style project, and the completeness checks that keep the learner on
// a screen whose exercises are not all answered.
#include "VerificaTela.h"

#include "RespostaExercicio.h"
#include "VerificacaoInterna.h"

#include "evaluation/BuscaResposta.h"
#include "evaluation/RegistraResposta.h"
#include "model/ContagemDoFecho.h"
#include "model/ExeTela.h"
#include "model/TiposObjeto.h"
#include "startup/mensagem.h"
#include "window/CaixaAberta.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace verificacao {

Verificacao::Verificacao(ContextoExercicios& ctx, controle& janela)
    : ctx(ctx), janela(janela), m(ctx.modelo), telaVerificada(ctx.modelo.objTelaAtual),
      projetoAtual(ctx.modelo.objProjetoAtual), tela(*telaVerificada), projeto(*projetoAtual)
{
}

const ExeObjeto* Verificacao::gravada(uint8_t tipo, int32_t indice, int32_t item) const
{
    if (!m.objExeTelaAtual || m.objExeTelaAtual->codigo != tela.codigo)
        return nullptr;
    return respostaGravada(m, tipo, indice, item);
}

const ExeObjeto* Verificacao::ligacaoDevolvida(int32_t i) const
{
    const LTliga1& l = *m.atual.colLiga1->Item(i);
    if (l.pendente != 1 || l.indice_errado != 0 || !m.objExeTelaAtual || m.objExeTelaAtual->codigo != tela.codigo)
        return nullptr;
    const int32_t posicao = localizaResposta(m, TipoObj::liga1, i, 0);
    return posicao > 0 ? m.objExeTelaAtual->ColExeObjetos->Item(posicao).get() : nullptr;
}

bool Verificacao::contaGravada(const ExeObjeto& r)
{
    if (r.certoerrado != 0.0f)
        return true;
    somaErro();
    ++nErrosGravados;
    return false;
}

void Verificacao::registra(uint8_t tipo, int32_t indice, int certo, int32_t parceiro, const QString& resposta,
                           const QString& digitado, uint8_t pendente, int32_t item, uint8_t alternativa)
{
    if (mostraSolucoes() && tipo != TipoObj::dissertativa)
        return;
    if (!gravando()) {
        if (tipo != TipoObj::dissertativa)
            respondidas.push_back({{tipo, indice, item}, certo != 0});
        return;
    }
    if (!ctx.registro)
        return;
    RespostaDada r;
    r.tipoobj = tipo;
    r.indice = indice;
    r.certoerrado = static_cast<float>(certo);
    r.indice_soltar = parceiro;
    r.resposta = resposta;
    r.textopreenchido = digitado;
    r.pendente_arrl = pendente;
    r.indice_obj = item;
    r.alternativa_selecionada = alternativa;
    passo([&] { registraResposta(*ctx.registro, tela.codigo, r); });
}

void Verificacao::mensagem(const QString& som, const QString& textoTela, const QString& padrao)
{
    if (aoFechar || fechoPedido())
        return;
    if (ctx.servicos.somMsg)
        ctx.servicos.somMsg(som);
    mensagem(textoTela.isEmpty() ? padrao : textoTela);
}

void Verificacao::mensagem(const QString& texto)
{
    if (!aoFechar && !fechoPedido() && ctx.servicos.exibeMensagem)
        ctx.servicos.exibeMensagem(kTituloMensagem, texto);
}

void Verificacao::habilitaMenus()
{
    if (aoFechar)
        return;
    janela.mnuvoltar->setEnabled(true);
    janela.mnuavancar->setEnabled(true);
}

namespace {

// Steps 2 to 6 of asking the learner to complete a kind; the result becomes -1.
bool pedeCompletar(Verificacao& v, const QString& som, const QString& textoTela, const QString& padrao)
{
    ponteiro(forms::MousePointer::Default);
    v.mensagem(som, textoTela, padrao);
    v.habilitaMenus();
    v.resultado = -1.0;
    return false;
}

// Step 1 for the blanks and the rotating pictures: controls 1 to i shown.
template <class Array>
void mostraAte(Array& array, int32_t i)
{
    for (int32_t k = 1; k <= i; ++k)
        passo([&] { array[k]->setVisible(true); });
}

// The completeness rule of a blank: its value trimmed is empty and it is not accepted empty.
bool preenchimentoVazio(const QString& valor, const LTpreenchimento& p)
{
    if (!valor.trimmed().isEmpty())
        return false;
    const QString primeira = p.OpcaoPreenche->Count() > 0 ? p.OpcaoPreenche->Item(1)->Texto : QString();
    if (primeira.trimmed().isEmpty() && p.ignora_branco == 1)
        return false;
    if (valor.isEmpty() && primeira.isEmpty())
        return false;
    return true;
}

// A text or picture drag-and-drop kind: how its pair i reads and where its results go.
struct TipoPar {
    uint8_t tipo;
    int32_t pares;
    std::function<bool(int32_t)> preenchido; // the target holds a piece
    std::function<uint8_t(int32_t)> pendente; // the target's pending mark
    bool Verificacao::*lErrado;
    int32_t Verificacao::*nCertos;
    // The source recorded as the partner of a filled target: its own by default.
    std::function<int32_t(int32_t)> parceiro = [](int32_t i) { return i; };
    // The target holds a wrong piece pasted into it, which comes back there at the next
    // showing; none by default.
    std::function<bool(int32_t)> colada = [](int32_t) { return false; };
    // The pair's own piece stands, wrong, on another target: the pair is not solved though
    // its target took nothing wrong; none by default.
    std::function<bool(int32_t)> emOutroAlvo = [](int32_t) { return false; };
};

// The partner `le` reads for target i; the target's own index when the reading fails.
template <class Le>
std::function<int32_t(int32_t)> ouProprio(Le le)
{
    return [le](int32_t i) {
        int32_t k = i;
        passo([&] { k = le(i); });
        return k;
    };
}

// The piece that stands in gap i: its own, or, in a gap that took a wrong piece (pending),
// the placed piece showing the gap's text that does not stand in its own gap. Recorded as
// the gap's partner, it brings the learner's piece back into the gap at his next start.
int32_t pecaNaLacuna(Verificacao& v, int32_t i)
{
    const NivelModelo& n = v.m.atual;
    if (n.colSoltar->Item(i)->pendente != 1)
        return i;
    const QString texto = v.janela.soltar[i]->caption();
    const int32_t lacunas = conta(n.colSoltar);
    for (int32_t k = 1; k <= conta(n.colArrastar); ++k) {
        if (k == i || !v.janela.arrastar.IsLoaded(k) || !v.janela.arrastar[k]->isHidden() ||
            v.janela.arrastar[k]->caption() != texto)
            continue;
        const bool naPropria = k <= lacunas && v.janela.soltar.IsLoaded(k) && v.janela.soltar[k]->caption() == texto &&
                               n.colSoltar->Item(k)->pendente == 0;
        if (!naPropria)
            return k;
    }
    return i;
}

TipoPar parTexto(Verificacao& v)
{
    const NivelModelo& n = v.m.atual;
    TipoPar t{TipoObj::arrastar, conta(n.colArrastar),
              [&v](int32_t i) { return !v.janela.soltar[i]->caption().isEmpty(); },
              [&n](int32_t i) { return n.colSoltar->Item(i)->pendente; }, &Verificacao::lErradoArrastar,
              &Verificacao::nCertosArrastar};
    t.parceiro = ouProprio([&v](int32_t i) { return pecaNaLacuna(v, i); });
    t.colada = [p = t.pendente, f = t.preenchido](int32_t i) { return p(i) == 1 && f(i); };
    return t;
}

// The picture that stands on target i: its own, or, on a target that took a wrong picture
// (pending), the dragged picture pasted there last. Recorded as the target's partner, it
// brings the learner's picture back onto the target at his next start.
int32_t figuraNoAlvo(const NivelModelo& n, int32_t i)
{
    const LTsoltar_imagem& s = *n.colSoltarImagens->Item(i);
    if (s.pendente != 1 || s.fonte_mostrada < 1 || s.fonte_mostrada > conta(n.colArrastarImagens))
        return i;
    return s.fonte_mostrada;
}

TipoPar parImagem(Verificacao& v)
{
    const NivelModelo& n = v.m.atual;
    TipoPar t{TipoObj::arrastar_imagem, conta(n.colArrastarImagens),
              [&v](int32_t i) { return !visivel(v.janela.arrastar_imagem[i]); },
              [&n](int32_t i) { return n.colSoltarImagens->Item(i)->pendente; }, &Verificacao::lErradoArrastarImagem,
              &Verificacao::nCertosArrastarImagem};
    t.parceiro = ouProprio([&n](int32_t i) { return figuraNoAlvo(n, i); });
    t.colada = [&n](int32_t i) {
        const LTsoltar_imagem& s = *n.colSoltarImagens->Item(i);
        return s.pendente == 1 && s.fonte_mostrada > 0;
    };
    // A picture is gone from its place wherever it was pasted: pasted onto another target
    // that takes wrong pictures, its own pair is wrong, not solved.
    t.emOutroAlvo = [&n](int32_t i) {
        for (int32_t k = 1; k <= conta(n.colSoltarImagens); ++k) {
            const LTsoltar_imagem& s = *n.colSoltarImagens->Item(k);
            if (k != i && s.pendente == 1 && s.fonte_mostrada == i)
                return true;
        }
        return false;
    };
    return t;
}

bool completaPares(Verificacao& v, const TipoPar& t)
{
    int32_t preenchidos = 0, certos = 0;
    for (int32_t i = 1; i <= t.pares; ++i) {
        if (const ExeObjeto* g = v.gravada(t.tipo, i)) {
            ++preenchidos;
            certos += v.contaGravada(*g) ? 1 : 0;
            continue;
        }
        const uint8_t pendente = condicao([&] { return t.pendente(i); });
        if (condicao([&] { return t.preenchido(i); })) {
            ++preenchidos;
            if (condicao([&] { return t.pendente(i) == 0 && !t.emOutroAlvo(i); })) {
                ++certos;
                v.registra(t.tipo, i, 1, i, {}, {}, pendente, 0, 0);
                continue;
            }
            v.lSoltarErrado = true;
        } else if (v.tela.errado_nrespondido != 1) {
            continue;
        }
        v.somaErro();
        v.nMarcaErro = 1;
        v.*t.lErrado = true;
        v.registra(t.tipo, i, 0, t.parceiro(i), {}, {}, pendente, 0, 0);
    }
    if (preenchidos < t.pares && v.tela.errado_nrespondido == 0)
        return pedeCompletar(v, v.tela.som_mensagem_faltaarrastar, v.tela.mensagem_faltaarrastar, kMsgFaltaArrastar);
    v.*t.nCertos = certos;
    return true;
}

// The closing record meets an answer an earlier run recorded (g not null): counted by its
// verdict outside exam mode, and recorded no more.
bool gravadaNoFecho(Verificacao& v, const ExeObjeto* g)
{
    if (g && !v.exame())
        v.contaGravada(*g);
    return g != nullptr;
}

// The closing record of a text or picture kind: an open pair (empty, or holding a wrong
// piece) is an error outside exam mode; a finished one is recorded right in exam mode. A
// wrong piece pasted into a gap that shows it again is the learner's answer on every road:
// it is recorded wrong with the piece as the gap's partner, so that it comes back there,
// and it is one of the screen's errors, which a lesson keeping counts only adds up.
void registraPares(Verificacao& v, const TipoPar& t)
{
    for (int32_t i = 1; i <= t.pares; ++i) {
        if (gravadaNoFecho(v, v.gravada(t.tipo, i)))
            continue;
        const uint8_t pendente = condicao([&] { return t.pendente(i); });
        const bool aberto =
            !condicao([&] { return t.preenchido(i); }) || pendente == 1 || condicao([&] { return t.emOutroAlvo(i); });
        const bool colada = condicao([&] { return t.colada(i); });
        if (aberto && !v.exame()) {
            v.somaErro();
            v.*t.lErrado = true;
            v.registra(t.tipo, i, 0, colada ? t.parceiro(i) : 0, {}, {}, pendente, 0, 0);
        } else if (colada) {
            v.somaErro();
            v.registra(t.tipo, i, 0, t.parceiro(i), {}, {}, pendente, 0, 0);
        } else if (!aberto && v.exame()) {
            ++(v.*t.nCertos);
            v.registra(t.tipo, i, 1, i, {}, {}, pendente, 0, 0);
        }
    }
}

// One record of a counting drag source: object and partner index its target's number.
void registraArrastarN(Verificacao& v, int32_t i, int certo)
{
    passo([&] {
        const LTarrastar_n& a = *v.m.atual.colArrastarN->Item(i);
        const int32_t alvo = a.posicao ? a.posicao->indice : 0;
        v.registra(TipoObj::arrastar_n, alvo, certo, alvo, {}, {}, a.pendente, a.indice_obj, 0);
    });
}

// The answer an earlier run recorded for counting source i (kept under its own target and
// number within the target's group), null when none.
const ExeObjeto* gravadaArrastarN(const Verificacao& v, int32_t i)
{
    const ExeObjeto* g = nullptr;
    passo([&] {
        const LTarrastar_n& a = *v.m.atual.colArrastarN->Item(i);
        if (a.posicao)
            g = v.gravada(TipoObj::arrastar_n, a.posicao->indice, a.indice_obj);
    });
    return g;
}

bool completaArrastarN(Verificacao& v)
{
    const NivelModelo& n = v.m.atual;
    int32_t soltos = 0, certos = 0, orfas = 0;
    for (int32_t i = 1; i <= v.nTotalArrastarN; ++i) {
        if (const ExeObjeto* g = gravadaArrastarN(v, i)) {
            ++soltos;
            certos += v.contaGravada(*g) ? 1 : 0;
            continue;
        }
        if (condicao([&] { return !visivel(v.janela.arrastar_n[i]); })) {
            ++soltos;
            if (condicao([&] { return n.colArrastarN->Item(i)->pendente == 0; })) {
                ++certos;
                registraArrastarN(v, i, 1);
                continue;
            }
            v.lSoltarErrado = true;
        } else if (v.tela.errado_nrespondido == 1 && condicao([&] { return n.colArrastarN->Item(i)->orfa == 0; })) {
            // charged below
        } else {
            if (condicao([&] { return n.colArrastarN->Item(i)->orfa == 1; }))
                ++orfas;
            continue;
        }
        v.somaErro();
        v.nMarcaErro = 1;
        v.lErradoArrastarN = true;
        registraArrastarN(v, i, 0);
    }
    if (soltos < v.nTotalArrastarN - orfas && v.tela.errado_nrespondido == 0)
        return pedeCompletar(v, v.tela.som_mensagem_faltaarrastar, v.tela.mensagem_faltaarrastar, kMsgFaltaArrastarN);
    v.nCertosArrastarN = certos;
    return true;
}

} // namespace

namespace {

controle& janelaDasDissertativas(Verificacao& v)
{
    controle* atual = dynamic_cast<controle*>(v.m.objJanelaAtual);
    return atual ? *atual : v.janela;
}

} // namespace

bool dissertativaVazia(Verificacao& v, int32_t i)
{
    controle& janela = janelaDasDissertativas(v);
    return condicao([&] { return dissertativaSemTexto(janela.Dissertativa[i]->toPlainText()); });
}

bool dissertativaEsvaziada(Verificacao& v, int32_t i)
{
    controle& janela = janelaDasDissertativas(v);
    return condicao([&] { return janela.Dissertativa[i]->teveTexto(); });
}

void registroFinal(Verificacao& v)
{
    EstadoModelo& m = v.m;
    const NivelModelo& n = m.atual;
    const bool exame = v.exame();
    // An answer object never clicked is no answer to a close: it waits like any other. A
    // lesson that keeps counts only has no register to hold the wrong drops and links given
    // on the screen: they stay its errors, for a close and the exam-style check to count as
    // the check counts them, and an object never clicked is no answer there either.
    if (v.gravando() || !(v.aoFechar || exame))
        m.nErrosTela = v.aoFechar ? 0 : m.nTotalRegistra - m.nRegistrados;

    for (int32_t i = 1; i <= conta(n.colLiga1); ++i) {
        passo([&] {
            const ExeObjeto* g = v.gravada(TipoObj::liga1, i);
            if (gravadaNoFecho(v, g ? g : v.ligacaoDevolvida(i)))
                return;
            const LTliga1& l = *n.colLiga1->Item(i);
            if (ligacaoContadaNaHora(l))
                return;
            const bool aberto = l.liga_ponto_feito == 0 || l.pendente == 1;
            if (aberto && !exame) {
                v.somaErro();
                if (l.indice_errado > 0)
                    v.registra(TipoObj::liga1, i, 0, l.indice_errado, {}, {}, 1, 0, 0);
                else
                    v.registra(TipoObj::liga1, i, 0, 0, {}, {}, 0, 0, 0);
            } else if (!aberto && exame && l.liga_ponto_feito == 1) {
                v.registra(TipoObj::liga1, i, 1, i, {}, {}, 0, 0, 0);
            }
        });
    }

    registraPares(v, parTexto(v));
    registraPares(v, parImagem(v));

    for (int32_t i = 1; i <= v.nTotalArrastarN; ++i) {
        passo([&] {
            if (gravadaNoFecho(v, gravadaArrastarN(v, i)))
                return;
            const LTarrastar_n& a = *n.colArrastarN->Item(i);
            const bool mostrada = condicao([&] { return visivel(v.janela.arrastar_n[i]); });
            const bool aberto = (mostrada && a.orfa == 0) || a.pendente == 1;
            if (aberto && !exame) {
                v.somaErro();
                v.lErradoArrastarN = true;
                registraArrastarN(v, i, 0);
            } else if (a.pendente == 1 && !mostrada) {
                // Taken away by a target that takes wrong pictures: the learner's answer on
                // every road, wrong, so that it is gone from its place at the next start.
                v.somaErro();
                registraArrastarN(v, i, 0);
            } else if (!aberto && exame && !mostrada && a.orfa == 0) {
                ++v.nCertosArrastarN;
                registraArrastarN(v, i, 1);
            }
        });
    }
}

bool verificaCompletude(Verificacao& v)
{
    const NivelModelo& n = v.m.atual;
    const LTtela& t = v.tela;
    const uint8_t deixa = t.errado_nrespondido;

    // 1. Exam-style tests without a choice.
    for (int32_t i = 1; i <= conta(n.colTestes_vest); ++i)
        if (deixa != 1 && !v.gravada(TipoObj::teste_vest, i) &&
            condicao([&] { return n.colTestes_vest->Item(i)->resposta_usu == 0; }))
            return pedeCompletar(v, t.som_mensagem_faltaselecionar, t.mensagem_faltaselecionar, kMsgFaltaSelecionar);

    // 2. Right-answer objects not all clicked.
    if (v.m.nRegistrados < v.m.nTotalRegistra) {
        if (deixa != 1)
            return pedeCompletar(v, t.som_mensagem_faltaselecionar, t.mensagem_faltaselecionar, kMsgFaltaSelecionar);
        if (v.ctx.servicos.atribuiErro)
            passo([&] { v.ctx.servicos.atribuiErro(v.janela); });
        v.lFaltouRegistro = true;
    }

    // 3. Links.
    for (int32_t i = 1; i <= conta(n.colLiga1); ++i)
        if (deixa == 0 && !v.gravada(TipoObj::liga1, i) && condicao([&] {
                const LTliga1& l = *n.colLiga1->Item(i);
                return l.liga_ponto_feito == 0 && l.pendente == 0;
            }))
            return pedeCompletar(v, t.som_mensagem_faltaliga, t.mensagem_faltaliga, kMsgFaltaLiga);

    // 4. Essays.
    for (int32_t i = 1; i <= conta(n.colDissertativas); ++i)
        if (deixa == 0 && !v.gravada(TipoObj::dissertativa, i) && dissertativaVazia(v, i))
            return pedeCompletar(v, t.som_mensagem_faltadissertativa, t.mensagem_faltadissertativa,
                                 kMsgFaltaDissertativa);

    // 5. Fill-in blanks.
    for (int32_t i = 1; i <= conta(n.colPreenchimentos); ++i)
        if (deixa == 0 && !v.gravada(TipoObj::preenchimento, i) && condicao([&] {
                return preenchimentoVazio(v.janela.preenchimento[i]->text(), *n.colPreenchimentos->Item(i));
            })) {
            mostraAte(v.janela.preenchimento, i);
            return pedeCompletar(v, t.som_mensagem_faltapreenche, t.mensagem_faltapreenche, kMsgFaltaPreenche);
        }

    // 6 and 7. Rotating pictures: an object with no picture to choose from.
    for (int32_t i = 1; i <= conta(n.colGiras); ++i)
        if (deixa == 0 && condicao([&] { return n.colGiras->Item(i)->Figuras_gira->Count() == 0; })) {
            mostraAte(v.janela.gira, i);
            return pedeCompletar(v, t.som_mensagem_faltagira, t.mensagem_faltagira, kMsgFaltaGira);
        }
    for (int32_t i = 1; i <= conta(n.colGirasEfeito); ++i)
        if (deixa == 0 && condicao([&] { return n.colGirasEfeito->Item(i)->Figuras_gira_efeito->Count() == 0; })) {
            mostraAte(v.janela.gira_efeito, i);
            return pedeCompletar(v, t.som_mensagem_faltagira, t.mensagem_faltagira, kMsgFaltaGira);
        }

    // 8 to 10. Drag-and-drop: every pair counted, charged and recorded before the decision.
    return completaPares(v, parTexto(v)) && completaPares(v, parImagem(v)) && completaArrastarN(v);
}

} // namespace verificacao

using namespace verificacao;

QString tiraBrancos(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto)
        if (c != QLatin1Char(' '))
            r.append(c);
    return r;
}

namespace {

// What a close of the lesson would record on the screen now, kept through the check: the
// rows it would add to the screen's register entry, taken out of it again, and the lesson's
// counts of right and wrong answers. The check records and counts by its own rules (an
// unturned letter is wrong to it); a close over one of its boxes, or over a box the click
// that made it shows next, keeps only what the learner had answered.
class RespostasDoFecho {
public:
    RespostasDoFecho(ContextoExercicios& ctx, controle& janela)
        : m_modelo(ctx.modelo), m_acertos(ctx.modelo.nTotalAcertos), m_erros(ctx.modelo.nTotalErros),
          m_contada(ctx.modelo.lTelaContada), m_entrada(ctx.modelo.objExeTelaAtual)
    {
        // A project that keeps counts only: the counts a close would add, the totals as they were.
        if (ctx.modelo.objProjetoAtual->grava_teste_detalhe != 1) {
            m_fecho = contagemDoFechoSemContar(ctx.modelo,
                                               [&] { passo([&] { registraRespostasAoFechar(ctx, janela); }); });
            m_soContagem = true;
            return;
        }
        // In exam style the check takes only what was answered already, and may change rows.
        if (!m_entrada || !ctx.registro || ctx.modelo.objProjetoAtual->teste_vest == 1)
            return;
        m_antes = m_entrada->ColExeObjetos->Count();
        passo([&] { registraRespostasAoFechar(ctx, janela); });
        for (int32_t n = m_antes + 1; n <= m_entrada->ColExeObjetos->Count(); ++n)
            m_linhas.push_back(m_entrada->ColExeObjetos->Item(n));
        poe(m_antes, {});
        m_comLinhas = true;
    }

    // The close came over a box: the entry holds what it held before the check and what the
    // close takes, whatever the check recorded; the counts are those before the check (a
    // project that records counts only has them as a close before the check counts them).
    void fechoSobreCaixa() const
    {
        m_modelo.nTotalAcertos = static_cast<int16_t>(m_acertos + (m_soContagem ? m_fecho.acertos : 0));
        m_modelo.nTotalErros = static_cast<int16_t>(m_erros + (m_soContagem ? m_fecho.erros : 0));
        // Counted now as the close counts them: the close that follows adds nothing more.
        m_modelo.lTelaContada = m_soContagem || m_contada;
        if (m_soContagem)
            m_modelo.exerciciosContados = m_fecho.contados;
        if (m_comLinhas)
            poe(m_antes, m_linhas);
    }

private:
    void poe(int32_t antes, const std::vector<std::shared_ptr<ExeObjeto>>& linhas) const
    {
        auto& col = *m_entrada->ColExeObjetos;
        while (col.Count() > antes)
            col.Remove(col.Count());
        for (const auto& l : linhas)
            col.AddObj(l);
    }

    EstadoModelo& m_modelo;
    int16_t m_acertos;
    int16_t m_erros;
    bool m_contada;
    ContagemAoFechar m_fecho;
    bool m_soContagem = false;
    std::shared_ptr<ExeTela> m_entrada;
    int32_t m_antes = 0;
    std::vector<std::shared_ptr<ExeObjeto>> m_linhas;
    bool m_comLinhas = false;
};

// The check itself: prologue, completeness, correction and verdict.
double verificaTela(ContextoExercicios& ctx, controle& janela)
{
    Verificacao v(ctx, janela);
    v.nTotalArrastarN = conta(v.m.atual.colArrastarN);
    v.sTelaVerificada = v.tela.codigo;
    if (!contaErros(ctx))
        return 0.0;
    v.nMarcaErro = 0;
    if (v.tempoEsgotado() || v.exame()) {
        registroFinal(v);
    } else if (!verificaCompletude(v)) {
        return -1.0;
    }
    corrigePreenchimentos(v);
    corrigeGiras(v);
    return veredicto(v);
}

} // namespace

double testaExerciciosTela(ContextoExercicios& ctx, controle& janela)
{
    EstadoExecucao& execucao = ctx.execucao;
    execucao.fechoAntesDaVerificacao = {};
    if (!ctx.modelo.objTelaAtual || !ctx.modelo.objProjetoAtual)
        return 0.0;
    // A lesson that keeps counts only: what the check counts, for a link that leaves the
    // screen after it to hold.
    EstadoModelo& m = ctx.modelo;
    m.ultimaVerificacao.reset();
    std::optional<ContagemDaVerificacao> contagem;
    if (m.objProjetoAtual->grava_teste_detalhe != 1)
        contagem = ContagemDaVerificacao{m.objTelaAtual->codigo, -m.nTotalAcertos, -m.nTotalErros, m.nErrosTela,
                                         m.lTelaContada, m.exerciciosContados};
    const auto doFecho = std::make_shared<const RespostasDoFecho>(ctx, janela);
    const std::function<void()> fecho = [doFecho] { doFecho->fechoSobreCaixa(); };
    double resultado = 0.0;
    {
        const CaixaAberta caixa(execucao, fecho);
        resultado = verificaTela(ctx, janela);
    }
    // A close asked over one of the check's boxes: the learner stays on the screen he was
    // checked on, and the close records there what he had answered when the box showed.
    if (!janela.fechamentoPedido()) {
        execucao.fechoAntesDaVerificacao = fecho;
        if (contagem) {
            contagem->acertos += m.nTotalAcertos;
            contagem->erros += m.nTotalErros;
            m.ultimaVerificacao = std::move(contagem);
        }
        return resultado;
    }
    fecho();
    return -1.0;
}

void registraRespostasAoFechar(ContextoExercicios& ctx, controle& janela)
{
    if (!ctx.modelo.objTelaAtual || !ctx.modelo.objProjetoAtual)
        return;
    Verificacao v(ctx, janela);
    v.aoFechar = true;
    v.nTotalArrastarN = conta(v.m.atual.colArrastarN);
    v.sTelaVerificada = v.tela.codigo;
    // The screen's error count belongs to the screen being left: the close leaves it so.
    const int32_t nErrosTela = v.m.nErrosTela;
    registroFinal(v);
    corrigePreenchimentos(v);
    corrigeGiras(v);
    veredicto(v);
    v.m.nErrosTela = nErrosTela;
}

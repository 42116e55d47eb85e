/*
 * Decides whether the exercises of a screen are finished and delivers the sounds and texts that
 * follow. fimExercicios goes through the current level's collections one kind at a time and stops
 * at the first unfinished object, taking a recorded answer before what the window shows.
 * verificaFimExercicios wraps it, turning a standard exception into "not done", and calls
 * mensagemFimExercicios on success. tocaSomParabens stands apart: it either starts a sound or
 * silences what plays, with the caption of mnusom as its state.
 */
#include "FimExercicios.h"

#include "ContextoExercicios.h"
#include "VerificaTela.h"

#include "evaluation/BuscaResposta.h"
#include "model/Arrastar.h"
#include "model/ArrastarImagens.h"
#include "model/ArrastarN.h"
#include "model/Giras.h"
#include "model/Liga.h"
#include "model/Modelo.h"
#include "model/Preenchimentos.h"
#include "model/Tela.h"
#include "model/TiposObjeto.h"
#include "model/Testes.h"
#include "platform/forms/MousePointer.h"
#include "startup/mensagem.h"
#include "window/controle.h"

#include <QChar>

namespace {

// Compares the last three characters in either case, without asking for a dot.
bool terminaEmMp3(const QString& arquivo)
{
    return arquivo.right(3).toUpper() == QLatin1String("MP3");
}

// Each item of a collection passes the test; the total grows by the collection's count
// as it is reached.
template <class Col, class Teste>
bool todos(const std::shared_ptr<Col>& colecao, int32_t& total, Teste passa)
{
    // A null collection holds nothing undone and adds nothing to the total.
    if (!colecao)
        return true;
    total += colecao->Count();
    for (int32_t i = 1; i <= colecao->Count(); ++i)
        if (!passa(i, *colecao->Item(i)))
            return false;
    return true;
}

// An exercise an earlier run recorded is done, and right or wrong as recorded there,
// whatever the screen shows now; `naTela` judges the others.
template <class NaTela>
bool feitoOuGravado(const EstadoModelo& m, uint8_t tipo, int32_t indice, bool exigeCerto, NaTela naTela,
                    int32_t item = 0)
{
    // With exigeCerto, a recorded certoerrado of 0 fails without naTela being called; without it,
    // any record is enough.
    if (const ExeObjeto* g = respostaGravada(m, tipo, indice, item))
        return !exigeCerto || g->certoerrado != 0.0f;
    return naTela();
}

bool preenchimentoFeito(const QString& valor, const LTpreenchimento& p)
{
    if (!valor.trimmed().isEmpty())
        return true;
    const QString primeira = p.OpcaoPreenche->Count() > 0 ? p.OpcaoPreenche->Item(1)->Texto : QString();
    // With ignora_branco at 1, a text of spaces passes when the first accepted answer is blank;
    // otherwise both must be strictly empty, so " " against "" fails.
    if (p.ignora_branco == 1 && primeira.trimmed().isEmpty())
        return true;
    return valor.isEmpty() && primeira.isEmpty();
}

} // namespace

bool fimExercicios(ContextoExercicios& ctx, controle& janela)
{
    EstadoModelo& m = ctx.modelo;
    const NivelModelo& n = m.atual;
    // Right-answer objects still unregistered settle the result before any collection is read.
    if (m.nTotalRegistra > m.nRegistrados)
        return false;
    // Starting from this count lets a screen with only right-answer objects end with a non-zero
    // total.
    int32_t total = m.nTotalRegistra;

    if (!todos(n.colLiga1, total, [&](int32_t i, const LTliga1& l) {
            return feitoOuGravado(m, TipoObj::liga1, i, false,
                                  [&] { return l.liga_ponto_feito != 0 || l.pendente != 0; });
        }))
        return false;
    // The essays are read from the current window.
    controle* atual = dynamic_cast<controle*>(m.objJanelaAtual);
    // The cast gives null when the current window is not a controle, and janela then serves.
    controle& janelaEssays = atual ? *atual : janela;
    if (!todos(n.colDissertativas, total, [&](int32_t i, const auto&) {
            return feitoOuGravado(m, TipoObj::dissertativa, i, false, [&] {
                return !dissertativaSemTexto(janelaEssays.Dissertativa[i]->toPlainText());
            });
        }))
        return false;
    if (!todos(n.colPreenchimentos, total, [&](int32_t i, const LTpreenchimento& p) {
            return feitoOuGravado(m, TipoObj::preenchimento, i, false,
                                  [&] { return preenchimentoFeito(janela.preenchimento[i]->text(), p); });
        }))
        return false;
    // A rotating picture must be right, not merely turned: one recorded wrong keeps the screen
    // unfinished even if the right picture now stands.
    if (!todos(n.colGiras, total, [&](int32_t i, const LTgira& g) {
            return feitoOuGravado(m, TipoObj::gira, i, true, [&] { return g.qual_escolhi == g.resposta; });
        }))
        return false;
    if (!todos(n.colGirasEfeito, total, [&](int32_t i, const LTgira_efeito& g) {
            return feitoOuGravado(m, TipoObj::gira_efeito, i, true, [&] { return g.qual_escolhi == g.resposta; });
        }))
        return false;
    if (!todos(n.colArrastar, total, [&](int32_t i, const auto&) {
            return feitoOuGravado(m, TipoObj::arrastar, i, false, [&] { return !janela.soltar[i]->caption().isEmpty(); });
        }))
        return false;
    // A dropped picture is recognised by being hidden. isVisibleTo judges it relative to picCorpo,
    // so a hidden window alone does not make it look dropped.
    if (!todos(n.colArrastarImagens, total, [&](int32_t i, const auto&) {
            return feitoOuGravado(m, TipoObj::arrastar_imagem, i, false,
                                  [&] { return !janela.arrastar_imagem[i]->isVisibleTo(janela.picCorpo); });
        }))
        return false;
    // These are recorded under the index of their posicao, with indice_obj as the item, not under
    // i like the other kinds. Without a record, a nonzero orfa counts as done with no drop needed.
    if (!todos(n.colArrastarN, total, [&](int32_t i, const LTarrastar_n& a) {
            return feitoOuGravado(
                m, TipoObj::arrastar_n, a.posicao ? a.posicao->indice : 0, false,
                [&] { return a.orfa != 0 || !janela.arrastar_n[i]->isVisibleTo(janela.picCorpo); }, a.indice_obj);
        }))
        return false;
    if (!todos(n.colTestes, total, [&](int32_t i, const LTteste& t) {
            return feitoOuGravado(m, TipoObj::teste, i, true, [&] {
                // Turns the 1-based answer into its letter: resposta 3 gives 64 + 3 = 67, "C".
                return janela.teste[i]->caption().toUpper() == QString(QChar(64 + t.resposta));
            });
        }))
        return false;
    if (!todos(n.colTestes_vest, total, [&](int32_t i, const LTteste_vest& t) {
            return feitoOuGravado(m, TipoObj::teste_vest, i, true, [&] { return t.resposta_usu == t.resposta; });
        }))
        return false;
    return total != 0;
}

void mensagemFimExercicios(ContextoExercicios& ctx, controle& janela)
{
    LTtela& tela = *ctx.modelo.objTelaAtual;
    ServicosExercicios& s = ctx.servicos;
    const QString som = tela.som_mensagem_fim_exercicios;
    if (!som.isEmpty()) {
        janela.lSomFundo = false;
        if (terminaEmMp3(som)) {
            if (s.ParaTegoObj) s.ParaTegoObj();
            if (s.TocaMp3Obj) s.TocaMp3Obj(som);
        } else {
            if (s.ParaMp3Obj) s.ParaMp3Obj();
            if (s.TocaTegoObj) s.TocaTegoObj(som);
        }
    }
    tela.som_mensagem_fim_exercicios.clear();
    // Copied and cleared before the message is shown, so another call made while it is open finds
    // no text to repeat.
    const QString texto = tela.mensagem_fim_exercicios;
    tela.mensagem_fim_exercicios.clear();
    if (!texto.isEmpty() && s.exibeMensagem)
        s.exibeMensagem(kTituloMensagem, texto);
}

void tocaSomParabens(ContextoExercicios& ctx, controle& janela, const QString& sSom)
{
    ServicosExercicios& s = ctx.servicos;
    janela.interrompe_Flash();
    // The caption is "Silêncio" once a sound was started here, so finding it makes this call stop
    // all four players and put "S&om" back.
    if (janela.mnusom->caption() == QStringLiteral("Silêncio")) {
        janela.lSomFundo = false;
        if (s.ParaMp3) s.ParaMp3();
        if (s.ParaMp3Obj) s.ParaMp3Obj();
        if (s.ParaTego) s.ParaTego();
        if (s.ParaTegoObj) s.ParaTegoObj();
        janela.mnusom->setCaption(QStringLiteral("S&om"));
    } else if (sSom.size() > 3) {
        forms::setMousePointer(forms::MousePointer::Hourglass);
        janela.lSomFundo = false;
        janela.lSomAvanca = false;
        if (terminaEmMp3(sSom)) {
            if (s.ParaTego) s.ParaTego();
            if (s.TocaMp3) s.TocaMp3(sSom);
        } else {
            if (s.ParaMp3) s.ParaMp3();
            if (s.TocaTego) s.TocaTego(sSom);
        }
        janela.mnusom->setCaption(QStringLiteral("Silêncio"));
    }
}

void verificaFimExercicios(ContextoExercicios& ctx, controle& janela)
{
    bool fim = false;
    try {
        fim = fimExercicios(ctx, janela);
    } catch (const std::exception&) {
        fim = false;
    }
    if (fim)
        mensagemFimExercicios(ctx, janela);
}

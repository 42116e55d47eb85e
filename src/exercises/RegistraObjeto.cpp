/*
 * Evaluates a click on a screen object that counts as a right or wrong answer, and charges the
 * right ones left unclicked. A click is first reduced to the fields the object kinds share, then
 * counted on the model's own object, recorded on its first click and answered with a message. Once
 * the evaluation is waived in the model, clicks bring messages but are no longer counted or
 * recorded. The charge for unclicked objects relies on the click counts kept here.
 */
#include "RegistraObjeto.h"

#include "ContextoExercicios.h"
#include "FimExercicios.h"
#include "RespostaExercicio.h"

#include "model/Animacoes.h"
#include "model/Filmes.h"
#include "model/Gifs.h"
#include "model/Imagens.h"
#include "model/Modelo.h"
#include "model/Projeto.h"
#include "model/Rotulos.h"
#include "model/TiposObjeto.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/Tag.h"
#include "startup/mensagem.h"
#include "window/controle.h"

namespace {

// The fields an answer object shares, whatever its kind.
struct ObjetoResposta {
    // 0 for an object that is no answer, 1 for a wrong answer, 2 for a right one, 3 to waive the
    // evaluation.
    int16_t registra = 0;
    // Nonzero on a right answer leaves out its message.
    int16_t avancar = 0;
    // Points into the model's object, so that counting a click changes the model and not this
    // copy; it must not be used after the object is gone.
    int16_t* clicadas = nullptr;
    QString mensagem_avalia;
    QWidget* controle = nullptr;
};

// Gives nothing for a missing collection or an index outside 1 to Count. An object without funcao
// keeps registra 0 and can still show its message.
template <class Col>
std::optional<ObjetoResposta> le(const std::shared_ptr<Col>& col, int32_t Index, QWidget* c)
{
    if (!col || Index < 1 || Index > col->Count())
        return std::nullopt;
    auto& o = *col->Item(Index);
    ObjetoResposta r;
    if (o.funcao) {
        r.registra = o.funcao->registra;
        r.avancar = o.funcao->avancar;
    }
    r.clicadas = &o.clicadas;
    r.mensagem_avalia = o.mensagem_avalia;
    r.controle = c;
    return r;
}

// The same index selects the object in its collection and the control in the window. The control
// may be null, so its users test it first.
std::optional<ObjetoResposta> objeto(const ContextoExercicios& ctx, controle& janela, uint8_t tipoobj, int32_t Index)
{
    const NivelModelo& n = ctx.modelo.atual;
    const auto c = [&](const char* nome) { return janela.controleObjeto(QString::fromLatin1(nome), Index); };
    switch (tipoobj) {
    case TipoObj::rotulo: return le(n.colRotulos, Index, c("rotulo"));
    case TipoObj::imagem: return le(n.colImagens, Index, c("imagem"));
    case TipoObj::imagem_efeito: return le(n.colImagensEfeitos, Index, c("imagem_efeito"));
    case TipoObj::animacao: return le(n.colAnimas, Index, c("anima"));
    case TipoObj::filme_tela: return le(n.colFilmesTela, Index, c("filme_tela"));
    case TipoObj::filme_wmp: return le(n.colFilmesWmp, Index, c("filme_wmp"));
    case TipoObj::anigif: return le(n.colGifs, Index, c("AniGif"));
    default: return std::nullopt;
    }
}

bool avaliacaoOculta(const ContextoExercicios& ctx)
{
    const auto& p = ctx.modelo.objProjetoAtual;
    return p && (p->oculta_avaliacao != 0 || p->omite_avaliacao != 0);
}

void mensagem(ContextoExercicios& ctx, const QString& texto)
{
    if (ctx.servicos.exibeMensagem)
        ctx.servicos.exibeMensagem(kTituloMensagem, texto);
}

// The evaluation message of a right or wrong answer.
void avaliacao(ContextoExercicios& ctx, const ObjetoResposta& o, bool certo)
{
    // Hides only the verdict on an answer; the message of an object with registra 0 does not pass
    // through here.
    if (avaliacaoOculta(ctx))
        return;
    if (!o.mensagem_avalia.isEmpty())
        mensagem(ctx, o.mensagem_avalia);
    else
        mensagem(ctx, certo ? QStringLiteral("Muito Bem !") : QStringLiteral("Pense a Respeito..."));
}

void restauraPonteiros(const ObjetoResposta& o, uint8_t tipoobj, bool lMudaMouse)
{
    forms::setMousePointer(forms::MousePointer::Default);
    if (tipoobj != TipoObj::anigif && lMudaMouse && o.controle)
        o.controle->unsetCursor();
}

void registra(ContextoExercicios& ctx, uint8_t tipoobj, int32_t Index, float certoerrado)
{
    RespostaDada r;
    r.tipoobj = tipoobj;
    r.indice = Index;
    r.certoerrado = certoerrado;
    registraRespostaTela(ctx, r);
}

// Each right answer (registra 2) with no click becomes one error, recorded with 0. With three such
// objects and one of them clicked, nErrosTela rises by 2. The click counts stay as they are, so a
// second call would charge the same objects again.
template <class Col>
void cobraNaoClicados(ContextoExercicios& ctx, const std::shared_ptr<Col>& col, uint8_t tipoobj)
{
    if (!col)
        return;
    for (int32_t i = 1; i <= col->Count(); ++i) {
        const auto& o = *col->Item(i);
        if (o.funcao && o.funcao->registra == 2 && o.clicadas == 0) {
            ++ctx.modelo.nErrosTela;
            registra(ctx, tipoobj, i, 0.0f);
        }
    }
}

} // namespace

void carregaCasca(controle& janela, const QRect& area)
{
    const std::vector<int> carregadas = janela.casca.loadedIndices();
    // The first shape takes index 1; when the last one loaded is 2, the next takes 3, so earlier
    // shapes stay on the screen.
    const int indice = carregadas.empty() ? 1 : carregadas.back() + 1;
    janela.Shape1->hide();
    forms::Shape* casca = janela.casca.Load(indice);
    forms::setTag(casca, QStringLiteral("casca"));
    casca->setGeometry(area);
    casca->show();
    casca->raise();
}

void avaliaFuncaoRegistraObj(ContextoExercicios& ctx, controle& janela, uint8_t tipoobj, int32_t Index,
                             bool lMudaMouse)
{
    const std::optional<ObjetoResposta> achado = objeto(ctx, janela, tipoobj, Index);
    if (!achado)
        return;
    const ObjetoResposta& o = *achado;
    EstadoModelo& m = ctx.modelo;
    const int r = o.registra;
    // The waiver is kept in the model, so it also governs the clicks on other objects that follow.
    if (r == 3)
        m.lDispensaAvaliacao = 1;

    if (m.lDispensaAvaliacao == 0 && r > 0 && r != 3) {
        // Every click is counted here, but only the first can be recorded below, so repeated
        // clicks add no further errors or right answers.
        const int16_t clicadas = ++*o.clicadas;
        if (r == 1) {
            if (contaErros(ctx) && clicadas == 1) {
                ++m.nErrosTela;
                registra(ctx, tipoobj, Index, 0.0f);
            }
            restauraPonteiros(o, tipoobj, lMudaMouse);
            avaliacao(ctx, o, false);
            return;
        }
        if (contaErros(ctx) && clicadas == 1) {
            ++m.nRegistrados;
            registra(ctx, tipoobj, Index, 1.0f);
            // The object's rectangle gets its shape before the end check runs, and the answer is
            // already recorded by then.
            if (o.controle)
                carregaCasca(janela, o.controle->geometry());
            verificaFimExercicios(ctx, janela);
        }
        // Here neither the pointers are restored nor a message shown.
        if (o.avancar != 0)
            return;
        restauraPonteiros(o, tipoobj, lMudaMouse);
        avaliacao(ctx, o, true);
        return;
    }

    // Reached without counting: either the object is no answer but has a message, or the
    // evaluation is waived and the click on an answer brings just its message.
    if ((r == 0 && !o.mensagem_avalia.isEmpty()) || (m.lDispensaAvaliacao == 1 && r > 0 && r != 3)) {
        restauraPonteiros(o, tipoobj, lMudaMouse);
        if (r == 1) {
            avaliacao(ctx, o, false);
        } else if (r == 2) {
            if (o.avancar == 0)
                avaliacao(ctx, o, true);
        } else if (r == 0) {
            mensagem(ctx, o.mensagem_avalia);
        }
    }
}

// Goes through five kinds of object; filme_wmp and anigif are not charged, though their clicks are
// evaluated above.
void atribuiErro(ContextoExercicios& ctx)
{
    const NivelModelo& n = ctx.modelo.atual;
    cobraNaoClicados(ctx, n.colRotulos, TipoObj::rotulo);
    cobraNaoClicados(ctx, n.colAnimas, TipoObj::animacao);
    cobraNaoClicados(ctx, n.colFilmesTela, TipoObj::filme_tela);
    cobraNaoClicados(ctx, n.colImagens, TipoObj::imagem);
    cobraNaoClicados(ctx, n.colImagensEfeitos, TipoObj::imagem_efeito);
}

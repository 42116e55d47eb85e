/*
 * Puts film buttons on the lesson's window and opens the film windows, both the one a button asks
 * for and the screen's automatic one. mostraBotaoFilme wires a click to Filme_Click, which stores
 * the index in nFilmeAtual; abreFormFilme reads it back from there, so it has to be set first.
 * abreFilmep serves the automatic film and takes its place from lugarFilmep. Both openings end in
 * exibe, which builds the window and hands it to exibeModal.
 */
#include "BotaoFilme.h"

#include "Apresentacao.h"
#include "AuxiliaresMostra.h"
#include "JanelaFilme.h"
#include "MostraFilmes.h"

#include "model/Modelo.h"
#include "platform/controls/LoteFiguras.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/Tag.h"
#include "platform/vb/VbError.h"
#include "window/controle.h"

#include <QPointer>

namespace {

// Each step runs under its own guard, so one that fails does not keep the next from running.
template <class F>
void passo(F&& f)
{
    vb::resumeNext(std::forward<F>(f), "film buttons");
}

// The design places of the two windows, twips.
constexpr int kLarguraProjeto = 3600;
constexpr int kAlturaProjeto = 3510;

// A film window's place, given on the lesson's screen: the body shows that screen, also
// where the display is larger and the body stands in its middle.
QRect lugarEmPixels(const controle& janela, int32_t esquerda, int32_t topo, int32_t largura, int32_t altura)
{
    // At 15 twips per pixel, an esquerda of 1755 is 117 pixels; a body starting at 100 puts the
    // film at 217.
    const QPoint origem = janela.picCorpo ? janela.picCorpo->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
    return janela.twips().toPixels(esquerda, topo, largura, altura).translated(origem);
}

void paraQuatroSons(ContextoApresentacao& ctx)
{
    ServicosApresentacao& s = ctx.servicos;
    for (const auto& para : {s.ParaTego, s.ParaMp3, s.ParaTegoObj, s.ParaMp3Obj})
        if (para)
            passo(para);
}

void exibe(ContextoFilmes& f, OpcoesJanelaFilme opcoes, controle& janela)
{
    opcoes.fabrica = janela.fabricaFilme;
    // The window lives on the stack, so exibeModal must not return before it is closed.
    JanelaFilme filme(std::move(opcoes), &janela);
    f.servicos.exibeModal(filme);
}

} // namespace

void mostraBotaoFilme(ContextoApresentacao& ctx, ContextoFilmes& f, int16_t indice)
{
    EstadoModelo& m = ctx.modelo;
    controle& janela = janelaDoNivel(ctx);
    const LTfilme& d = *m.atual.colFilmes->Item(indice);
    controls::BotaoGrafico* c = mostra::elemento(janela.Filme, indice, QStringLiteral("filme"));
    if (!c)
        return;
    passo([&] { mostra::posiciona(janela, *c, *d.posicao); });
    passo([&] {
        const QString nome = d.imagem ? d.imagem->arquivo : QString();
        // Leaves just this step, the raise below included; the text and the showing still follow.
        if (nome.size() <= 1)
            return;
        // Pictures of film buttons are never downloaded: a remote name is not a file here.
        const QString arquivo = mostra::remoto(nome) ? QString() : mostra::arquivoLocal(ctx, nome);
        // Read with the screen's other pictures when the screen is shown whole.
        if (mostra::figuraExiste(arquivo)) {
            if (ctx.figurasDaTela)
                ctx.figurasDaTela->pede(*c, arquivo);
            else
                passo([&] { c->loadPicture(arquivo); });
        }
        if (m.objTelaAtual && m.objTelaAtual->paletas == 1)
            c->raise();
    });
    passo([&] {
        c->setText(d.titulo);
        QFont fonte = c->font();
        fonte.setFamily(d.fonte);
        if (d.tamanho > 0)
            fonte.setPointSize(d.tamanho);
        c->setFont(fonte);
    });
    passo([&] {
        if (d.inicia_invisivel == 0)
            c->show();
    });
    passo([&] { c->repaint(); });
    m.sTipoObjAtual = QStringLiteral("filme");
    // The click keeps plain pointers to both contexts, which must outlive the button; the window
    // is watched by a QPointer and may go first.
    ContextoApresentacao* pc = &ctx;
    ContextoFilmes* pf = &f;
    QPointer<controle> dono = &janela;
    // elemento may return a button that was already loaded; without this its old connection would
    // stay and one click would open the film twice.
    QObject::disconnect(c, &QPushButton::clicked, nullptr, nullptr);
    QObject::connect(c, &QPushButton::clicked, c, [pc, pf, dono, indice] {
        if (dono)
            passo([&] { Filme_Click(*pc, *pf, *dono, indice); });
    });
}

void Filme_Click(ContextoApresentacao& ctx, ContextoFilmes& f, controle& janela, int16_t Index)
{
    if (!janela.nivelCorrente())
        return;
    // The modal film runs an event loop in which the screen's timer would go on firing, so it
    // stops until the film closes.
    janela.Timer3->setEnabled(false);
    f.nFilmeAtual = Index;
    forms::setMousePointer(forms::MousePointer::Hourglass);
    abreFormFilme(ctx, f);
    // Read after the film has closed, so the timer follows the screen that is current then.
    const LTtela* tela = ctx.modelo.objTelaAtual.get();
    if (tela && tela->tempo_tela > 0)
        janela.Timer3->setEnabled(true);
}

void abreFormFilme(ContextoApresentacao& ctx, ContextoFilmes& f)
{
    controle& janela = janelaDoNivel(ctx);
    const LTfilme& d = *ctx.modelo.atual.colFilmes->Item(f.nFilmeAtual);
    OpcoesJanelaFilme opcoes;
    opcoes.arquivo = mostra::arquivoLocal(ctx, d.Filme);
    opcoes.lugar = lugarEmPixels(janela, d.esquerdaf, d.topof, d.larguraf, d.alturaf);
    opcoes.lugarProjeto = lugarEmPixels(janela, 1755, 2085, kLarguraProjeto, kAlturaProjeto);
    ContextoApresentacao* pc = &ctx;
    QPointer<controle> dono = &janela;
    opcoes.paraSons = [pc, dono] {
        // Sounds stop just while the menu offers Silêncio; the new caption makes a second call
        // return here.
        if (!dono || dono->mnusom->caption() != QStringLiteral("Silêncio"))
            return;
        paraQuatroSons(*pc);
        dono->mnusom->setCaption(QStringLiteral("S&om"));
    };
    exibe(f, std::move(opcoes), janela);
}

std::optional<QRect> lugarFilmep(ContextoApresentacao& ctx)
{
    const LTtela* tela = ctx.modelo.objTelaAtual.get();
    const auto& filmes = ctx.modelo.atual.colFilmes;
    if (!tela || !filmes)
        return std::nullopt;
    // Both names go through arquivoLocal before they are compared, so two spellings of one file
    // can match; the first film that does gives the place.
    const QString automatico = mostra::arquivoLocal(ctx, tela->filme_autoexec);
    for (int32_t i = 1; i <= filmes->Count(); ++i) {
        const LTfilme& d = *filmes->Item(i);
        if (mostra::arquivoLocal(ctx, d.Filme) == automatico)
            return lugarEmPixels(janelaDoNivel(ctx), d.esquerdaf, d.topof, d.larguraf, d.alturaf);
    }
    return std::nullopt;
}

void abreFilmep(ContextoApresentacao& ctx, ContextoFilmes& f)
{
    controle& janela = janelaDoNivel(ctx);
    const LTtela* tela = ctx.modelo.objTelaAtual.get();
    if (!tela)
        return;
    OpcoesJanelaFilme opcoes;
    opcoes.arquivo = mostra::arquivoLocal(ctx, tela->filme_autoexec);
    opcoes.lugar = lugarFilmep(ctx);
    opcoes.lugarProjeto = lugarEmPixels(janela, 1860, 2190, kLarguraProjeto, kAlturaProjeto);
    ContextoApresentacao* pc = &ctx;
    // Unlike the button's film, this one stops the sounds without looking at the sound menu or
    // changing it.
    opcoes.paraSons = [pc] { paraQuatroSons(*pc); };
    exibe(f, std::move(opcoes), janela);
}

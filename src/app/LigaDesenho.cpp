/*
 * Installs two hooks among the function codes' services: one opens the drawing tool on a capture
 * of the shown screen, the other saves such a capture as a bitmap. Both follow the same path:
 * capturaTela renders the screen into the body's picture, the hook uses that picture, and
 * restauraTela puts the screen's background back. The picture must therefore be used between those
 * two calls. What the tool needs from the player comes through a set of services built anew on
 * each use.
 */
#include "app/LigaDesenho.h"

#include "accessories/RenderizaTela.h"
#include "accessories/rptObjeto.h"
#include "app/Inicio.h"
#include "drawing/FerramentasDesenho.h"
#include "drawing/frmDesenho.h"
#include "drawing/frmGetArq.h"
#include "model/ObjetosAuxiliares.h"
#include "platform/forms/MousePointer.h"
#include "records/ArvorePastas.h"

namespace {

const QString kTitulo = QStringLiteral("Lumitrovo - Apresentação");

desenho::ServicosDesenho servicosDesenho(EstadoPlayer& p, forms::Dialogs& dialogs, const ArquivoWebDesenho& web)
{
    desenho::ServicosDesenho s;
    s.dialogs = &dialogs;
    // Read each time the services are built, so an editor context made after preparaDesenho is
    // still found; without one the colours are null.
    s.cores = p.editor ? &p.editor->cores : nullptr;
    s.mensagem = [&p, &dialogs](const QString& texto) { mensagemPlayer(p, dialogs, kTitulo, texto); };
    s.pergunta = [&p, &dialogs](const QString& texto) { return mensagemPlayer(p, dialogs, kTitulo, texto, true); };
    s.unidades = [&p] { return UnidadesDaMaquina(p.mapa); };
    s.tamanhoTela = [&p] {
        const LTtela* tela = p.modelo.objTelaAtual.get();
        return tela ? QSize(tela->largura, tela->altura) : QSize();
    };
    s.imprime = [&p](const QImage& figura) {
        rptObjeto& r = impressaoDe(p).relatorio();
        r.mostraFiguraObjeto(figura);
        r.exibeModal();
    };
    // The stamp's web picture: "F", the screen's code, "Tmp" and the object last focused.
    s.baixaFigura = [&p, web](const QString& endereco) {
        // Code and object index are read at the moment of the download, not when the tool was
        // opened.
        const QString codigo = p.modelo.objTelaAtual ? p.modelo.objTelaAtual->codigo : QString();
        return web ? web(endereco, QStringLiteral("F"), codigo, QStringLiteral("Tmp"), p.modelo.nIndiceObjAtual)
                   : QString();
    };
    return s;
}

// The moving label hidden and the films and animations stopped, then the shown screen
// rendered into the body's picture.
void capturaTela(EstadoPlayer& p, controle& janela)
{
    janela.escondeRotulo();
    if (p.apresentacao && p.filmes)
        interrompeFilmes(*p.apresentacao, *p.filmes);
    capturaFundo(janela);
}

// The screen's own background back in the body.
void restauraTela(EstadoPlayer& p, controle& janela, const ArquivoWebDesenho& web)
{
    const LTtela* tela = p.modelo.objTelaAtual.get();
    if (!tela)
        return;
    // A screen without a picture gives an empty file name, leaving its code and colour to describe
    // the background.
    const FundoTela fundo{tela->imagem ? tela->imagem->arquivo : QString(), tela->codigo, tela->cor};
    restauraFundo(
        janela, fundo,
        [&web](const QString& nome, const QString& codigo) {
            return web ? web(nome, QStringLiteral("I"), codigo, QStringLiteral("Fun"), 0) : QString();
        },
        &p.mapa);
}

} // namespace

void preparaDesenho(EstadoPlayer& p, forms::Dialogs& dialogs, ArquivoWebDesenho web)
{
    // The function codes must have been prepared first; otherwise neither hook is installed.
    if (!p.codigos)
        return;
    ServicosCodigos& c = p.codigos->servicos;
    // The hook keeps its own copy of web, since the parameter ends with this call, but only
    // references to p and dialogs, which must outlive it.
    c.frmDesenho = [&p, &dialogs, web](controle& janela) {
        forms::setMousePointer(forms::MousePointer::Hourglass);
        capturaTela(p, janela);
        // One drawing tool at a time: an open one is closed first.
        if (p.janelaDesenho)
            p.janelaDesenho->close();
        auto* d = new desenho::frmDesenho(servicosDesenho(p, dialogs, web), &janela);
        p.janelaDesenho = d;
        // The capture is handed over before restauraTela runs, because after that the body no
        // longer holds it.
        d->desenhaTela(janela.picCorpo->picture(), janela.picCorpo->geometry());
        d->abre();
        restauraTela(p, janela, web);
        forms::setMousePointer(forms::MousePointer::Default);
    };
    c.salvaFiguraTela = [&p, &dialogs, web](controle& janela) {
        capturaTela(p, janela);
        desenho::ServicosDesenho s = servicosDesenho(p, dialogs, web);
        const QString caminho = desenho::frmGetArq::escolhe(s, &janela);
        // An empty path skips the writing, yet the background below is restored all the same.
        if (!caminho.isEmpty()) {
            QString erro;
            if (!desenho::gravaBmp(janela.picCorpo->picture(), caminho, &erro))
                s.mensagem(erro);
        }
        restauraTela(p, janela, web);
    };
}

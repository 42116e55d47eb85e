#include "MostraWeb.h"

#include "Apresentacao.h"

#include "model/FlashNavegadorProgramas.h"
#include "model/Modelo.h"
#include "model/TiposObjeto.h"
#include "platform/forms/Tag.h"
#include "platform/paths/PathMapper.h"
#include "platform/vb/VbError.h"
#include "window/controle.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

constexpr int kErrValorInvalido = 380; // invalid property value

// A local file of the lesson: it lies in the player's folder or the run's download folder,
// symbolic links followed (the current folder without a path mapper).
bool arquivoDaLicao(const paths::PathMapper* mapa, const QString& caminho)
{
    return mapa ? mapa->liesInLessonOrDownloads(caminho) : paths::liesIn(caminho, QDir::currentPath());
}

// The local file an address names: a "file:" address or a path from the root; "" for
// any other address (a web page).
QString arquivoDoEndereco(const QString& endereco)
{
    if (endereco.startsWith(QLatin1Char('/')))
        return endereco;
    const QUrl url(endereco);
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// A page from a file opens only from the project's folder or the download folder, symbolic
// links followed.
bool enderecoPermitido(const ContextoApresentacao& ctx, const QString& endereco)
{
    const QString arquivo = arquivoDoEndereco(endereco);
    if (arquivo.isEmpty())
        return true;
    const bool dentro = arquivoDaLicao(ctx.mapa, arquivo);
    if (!dentro)
        qWarning().noquote() << "Page not shown: the file" << endereco
                             << "lies neither in the player's folder nor in the download folder";
    return dentro;
}

// A width or height below zero is refused, as the control refuses it.
int32_t tamanho(int32_t valor)
{
    if (valor < 0)
        vb::raise(kErrValorInvalido);
    return valor;
}

} // namespace

LayoutIEbrowser calculaLayoutIEbrowser(int32_t X, int32_t Y, int32_t W, int32_t H, uint8_t botaonavega,
                                       uint8_t editaurl, int32_t Bw, int32_t Lw, int32_t Lh)
{
    LayoutIEbrowser l;
    l.faixa = botaonavega == 1;
    l.endereco = editaurl == 1;
    const int32_t esquerda = l.faixa ? X + Bw : X;
    const int32_t largura = l.faixa ? W - Bw : W;
    if (l.faixa)
        l.picIEB = QRect(X, Y, Bw, H);
    if (l.endereco) {
        l.lbBrow = QRect(esquerda, Y, Lw, Lh);
        l.txBrow = QRect(esquerda + Lw, Y, largura - Lw, 0);
    }
    const int32_t topo = l.endereco ? Y + Lh : Y;
    const int32_t altura = l.endereco ? H - Lh : H;
    l.ieBrowser = QRect(esquerda, topo, largura, altura);
    return l;
}

void mostraFlash(ContextoApresentacao& ctx, int16_t indice)
{
    EstadoModelo& m = ctx.modelo;
    controle& janela = janelaDoNivel(ctx);
    const LTflash& d = *m.atual.colFlashes->Item(indice);
    controls::FilmeFlash* filme = janela.Flash.Load(indice, QStringLiteral("flash"));
    const PosicaoObj& p = *d.posicao;
    filme->setGeometry(janela.twips().toPixels(p.X, p.Y, p.largura, p.altura));
    if (d.inicia_invisivel == 0)
        filme->show();
    if (d.arquivo.size() > 1) {
        // A remote movie is never fetched: the control shows its placeholder. A local one
        // plays only from the project's folder.
        if (paths::PathMapper::isRemote(d.arquivo)) {
            filme->setMovie(d.arquivo);
        } else {
            const std::optional<QString> arquivo = ctx.mapa
                ? ctx.mapa->mediaInPlayerFolder(d.arquivo)
                : paths::PathMapper(QDir::currentPath()).mediaInPlayerFolder(d.arquivo);
            if (arquivo)
                filme->setMovie(*arquivo);
            else
                filme->setMovieRecusado(d.arquivo);
        }
    }
    m.sTipoObjAtual = QStringLiteral("flash");
}

void mostraIEbrowser(ContextoApresentacao& ctx, const ServicosMostraWeb& s, int16_t n)
{
    EstadoModelo& m = ctx.modelo;
    controle& janela = janelaDoNivel(ctx);
    if (!janela.ieBrowser)
        vb::raise(vb::ErrObjectRequired);
    const LTiexplorer& d = *m.atual.colIEbrowsers->Item(n);

    // 1. The five controls of the box.
    controls::NavegadorWeb* pagina = janela.ieBrowser->Load(n, QStringLiteral("iebrowser"));
    QToolBar* barra = janela.tbBrow->Load(n, QStringLiteral("barbrowser"));
    QLabel* legenda = janela.lbBrow->Load(n, QStringLiteral("barbrowser"));
    QLineEdit* caixa = janela.txBrow->Load(n, QStringLiteral("barbrowser"));
    QWidget* faixa = janela.picIEB->Load(n, QStringLiteral("barbrowser"));

    // 2. The toolbar goes into its strip.
    barra->setParent(faixa);
    barra->move(0, 0);

    // 3. Layout, property by property in the order the box is built; a negative width or
    // height stops it there.
    const vb::Twips& t = janela.twips();
    const PosicaoObj& p = *d.posicao;
    const LayoutIEbrowser l = calculaLayoutIEbrowser(p.X, p.Y, p.largura, p.altura, d.botaonavega, d.editaurl,
                                                     t.toTwips(faixa->width()), t.toTwips(legenda->width()),
                                                     t.toTwips(legenda->height()));
    const auto esquerda = [&t](QWidget* w, int32_t x) { w->move(t.toPixels(x), w->y()); };
    const auto topo = [&t](QWidget* w, int32_t y) { w->move(w->x(), t.toPixels(y)); };
    const auto largura = [&t](QWidget* w, int32_t v) { w->resize(t.toPixels(tamanho(v)), w->height()); };
    const auto altura = [&t](QWidget* w, int32_t v) { w->resize(w->width(), t.toPixels(tamanho(v))); };
    if (l.faixa) {
        esquerda(faixa, l.picIEB.x());
        topo(faixa, l.picIEB.y());
        altura(faixa, l.picIEB.height());
    }
    esquerda(pagina, l.ieBrowser.x());
    largura(pagina, l.ieBrowser.width());
    if (l.endereco) {
        esquerda(legenda, l.lbBrow.x());
        topo(legenda, l.lbBrow.y());
        esquerda(caixa, l.txBrow.x());
        topo(caixa, l.txBrow.y());
        largura(caixa, l.txBrow.width());
    }
    topo(pagina, l.ieBrowser.y());
    altura(pagina, l.ieBrowser.height());
    if (l.endereco) {
        legenda->show();
        caixa->show();
        caixa->setText(d.endereco);
    }
    if (l.faixa) {
        faixa->show();
        barra->show();
    }

    // 4. The kind name of the object last shown (the page and the bar's four parts carry
    // theirs since they were loaded).
    m.sTipoObjAtual = QStringLiteral("iebrowser");

    // 5. and 6. The page shows and starts loading its address; its home page is the
    // player's setting, else the box's own address.
    pagina->show();
    const QString inicial = s.paginaInicial ? s.paginaInicial() : QString();
    pagina->setPaginaInicial(inicial.isEmpty() ? d.endereco : inicial);
    const paths::PathMapper* mapa = ctx.mapa;
    pagina->setArquivoPermitido([mapa](const QString& caminho) { return arquivoDaLicao(mapa, caminho); });
    if (enderecoPermitido(ctx, d.endereco))
        pagina->Navigate(d.endereco);
}

void registraMostraWeb(ContextoApresentacao& ctx, ServicosMostraWeb servicos)
{
    ContextoApresentacao* c = &ctx;
    auto s = std::make_shared<ServicosMostraWeb>(std::move(servicos));
    ctx.rotinas.registra(TipoObj::flash, {[](const NivelModelo& n) -> int32_t {
                                              return n.colFlashes ? n.colFlashes->Count() : 0;
                                          },
                                          [c](int16_t i) { mostraFlash(*c, i); }});
    if (ctx.lExisteIE)
        ctx.rotinas.registra(TipoObj::iebrowser, {[](const NivelModelo& n) -> int32_t {
                                                      return n.colIEbrowsers ? n.colIEbrowsers->Count() : 0;
                                                  },
                                                  [c, s](int16_t i) { mostraIEbrowser(*c, *s, i); }});
}

/*
 * Shows the moving label, the hint beside the object under the mouse. mostraRotuloMovel takes
 * text, image and position from a descriptor, and mostraRotuloTexto shows a bare text under the
 * object. Both work out a box in twips, put the label there and then call CriaBalaoRot, which
 * reads that box back to cut the label to a rectangle or a balloon. The placing and outline
 * functions near the top only calculate and touch no window.
 */
#include "RotuloMovel.h"

#include "common/Auxiliares.h"
#include "model/Animacoes.h"
#include "model/Filmes.h"
#include "model/Imagens.h"
#include "model/Modelo.h"
#include "model/Rotulos.h"
#include "model/Tela.h"
#include "platform/controls/LimitesTexto.h"
#include "platform/forms/MousePointer.h"
#include "platform/paths/PathMapper.h"
#include "window/controle.h"

#include <QFontMetrics>
#include <QPolygon>
#include <QScrollBar>
#include <cmath>

double getTopRotuloMovel(double nTop, double nHei, double nHeiText, double alturaCorpo)
{
    // The hint goes above only if it overflows the body below and fits above. With top 7000,
    // height 500, text 300 and body 7500, 7850 is too low and 6700 is returned. Without room above
    // it stays below, 50 twips under the object.
    if (nTop + nHei + nHeiText + 50 > alturaCorpo && nTop - nHeiText > 0)
        return nTop - nHeiText;
    return nTop + nHei + 50;
}

double getLefRotuloMovel(double nWid, double nLef, double nWidText, double larguraCorpo)
{
    // The shift is the difference of the two widths, which lines up the right edges when the text
    // is the wider one. With left 9000, width 500, text 1500 and body 10000, the result is 9000 -
    // 1000 = 8000, and both end at 9500.
    const double recuo = std::abs(nWidText - nWid);
    if (nLef + nWidText > larguraCorpo && nLef - recuo > 0)
        return nLef - recuo;
    return nLef;
}

QRectF corrigeBordaTela(QRectF r, double topoObjeto, QSizeF tela, bool menuInvisivel)
{
    // Only the part beyond the right edge is taken off: left 14000 and width 2000 on a screen of
    // 15360 exceed it by 640, so the left becomes 13360.
    const double excesso = r.width() + r.left() - tela.width();
    if (excesso > 0)
        r.moveLeft(r.left() - excesso);
    // The strip kept free at the bottom is 300 twips with the menu hidden and 600 otherwise. A box
    // reaching into it moves above the object.
    const double margem = menuInvisivel ? 300 : 600;
    if (r.height() + r.top() > tela.height() - margem)
        r.moveTop(topoObjeto - r.height() - 50);
    return r;
}

QRectF lugarRotulo(const ObjRotuloMovel& r, QRectF o, QRectF atual)
{
    const double largura = r.rotulo_largura, altura = r.rotulo_altura;
    // Positions 1 to 4 set the label off diagonally by 50 twips and keep its current size. For an
    // object at left 1000, width 500 and a label 800 wide, right is 1550 and left is 150. Position
    // 5 takes place and size from the descriptor; any other value returns the box unchanged.
    const double abaixo = o.top() + o.height() + 50, acima = o.top() - altura - 50;
    const double direita = o.left() + o.width() + 50, esquerda = o.left() - largura - 50;
    switch (r.rotulo_posicao) {
    case 1: atual.moveTo(direita, abaixo); break;
    case 2: atual.moveTo(esquerda, abaixo); break;
    case 3: atual.moveTo(esquerda, acima); break;
    case 4: atual.moveTo(direita, acima); break;
    case 5: atual = QRectF(r.rotulo_esquerda, r.rotulo_topo, largura, altura); break;
    default: break;
    }
    return atual;
}

bool SobBarra(const BarraRolagem& barV, const BarraRolagem& barH, double x, double y)
{
    bool resultado = false;
    // The vertical bar is tested by x alone and the horizontal one by y alone, with both ends
    // included. A hidden bar covers nothing.
    if (barV.visivel)
        resultado = barV.inicio <= x && x <= barV.inicio + barV.extensao;
    if (!resultado && barH.visivel)
        resultado = barH.inicio <= y && y <= barH.inicio + barH.extensao;
    return resultado;
}

bool SobBarra(const controle& janela, double x, double y)
{
    const vb::Twips& t = janela.twips();
    // The vertical bar gives its x and width, the horizontal one its y and height, matching the
    // axis each is tested on.
    BarraRolagem v{janela.barV->isVisible(), double(t.toTwips(janela.barV->x())), double(t.toTwips(janela.barV->width()))};
    BarraRolagem h{janela.barH->isVisible(), double(t.toTwips(janela.barH->y())), double(t.toTwips(janela.barH->height()))};
    return SobBarra(v, h, x, y);
}

std::optional<ContornoBalao> contornoBalao(int nPosi, double w, double h, const vb::Twips& t)
{
    const auto px = [&t](double twips) { return t.toPixels(twips); };
    const int W = px(w), H = px(h);
    ContornoBalao c;
    switch (nPosi) {
    case 0:
    case 5:
        c.poligono = {{0, 0}, {0, H}, {W, H}, {W, 0}};
        return c;
    case 1:
    case 2:
    case 3:
    case 4: {
        c.balao = true;
        c.esquerda = 0;
        c.direita = W;
        // The ellipse leaves a strip free on the side of the tip. With h 1200, positions 1 and 2
        // (label below the object) run from 204 to 1000, and positions 3 and 4 from 0 to 1000 with
        // the tip reaching down to 1200.
        c.topo = nPosi <= 2 ? px(0.17 * h) : 0;
        c.base = px(h / 1.2);
        const QPoint meio(px(w / 2), px(h / 2));
        // The tip is the label's corner nearest the object: top left for 1, top right for 2,
        // bottom right for 3, bottom left for 4. The other two points lie at half height, inside
        // the ellipse, so the two shapes join.
        switch (nPosi) {
        case 1: c.poligono = {{0, 0}, {px(w / 5), px(h / 2)}, meio}; break;
        case 2: c.poligono = {{W, 0}, {px(w * 4 / 5), px(h / 2)}, meio}; break;
        case 3: c.poligono = {{W, H}, {px(w * 4 / 5), px(h / 2)}, meio}; break;
        default: c.poligono = {{0, H}, {px(w / 5), px(h / 2)}, meio}; break;
        }
        return c;
    }
    default:
        return std::nullopt;
    }
}

QRegion regiaoContorno(const ContornoBalao& c)
{
    const QRegion poligono(QPolygon(QList<QPoint>(c.poligono.begin(), c.poligono.end())), Qt::OddEvenFill);
    if (!c.balao)
        return poligono;
    // A QRect built from two points includes the second one, hence the -1: with direita 100 the
    // last column is 99 and the width is 100.
    const QRegion elipse(QRect(QPoint(c.esquerda, c.topo), QPoint(c.direita - 1, c.base - 1)), QRegion::Ellipse);
    return elipse.united(poligono);
}

QRectF caixaTwips(const controle& janela, const QWidget& w)
{
    const vb::Twips& t = janela.twips();
    const QRect g = w.geometry();
    return QRectF(t.toTwips(g.x()), t.toTwips(g.y()), t.toTwips(g.width()), t.toTwips(g.height()));
}

void poeCaixaTwips(const controle& janela, QWidget& w, QRectF c)
{
    // The conversion ends in whole pixels, so a box read back with caixaTwips can differ slightly
    // from the one given.
    w.setGeometry(janela.twips().toPixels(c.left(), c.top(), c.width(), c.height()));
}

QSizeF medeTexto(const controle& janela, const QString& texto)
{
    const QFontMetrics fm(janela.rotulo_movel->font());
    // The huge rectangle and the missing word-wrap flag make lines break only where the text
    // itself has line breaks.
    const QSize s = fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, texto).size();
    const vb::Twips& t = janela.twips();
    return QSizeF(t.toTwips(s.width()), t.toTwips(s.height()));
}

namespace {

// The hint's text as the lesson gave it; the label shows it within the part of the bounds
// of a text its screen left it.
constexpr char kLegendaMostrada[] = "legendaMostrada";

void legenda(controls::FxLabel& rot, const QString& texto)
{
    // The full text is kept apart from the caption, which may be shortened; the checks for a hint
    // already on show compare with this property.
    rot.setProperty(kLegendaMostrada, texto);
    rot.setCaption(controls::limitaTextoCorrido(texto, rot));
}

} // namespace

QSizeF telaTwips(const controle& janela)
{
    const QSize s = janela.tamanhoDisplay();
    return QSizeF(janela.twips().toTwips(s.width()), janela.twips().toTwips(s.height()));
}

namespace {

bool menuInvisivel(const ContextoHover& ctx)
{
    // Without a current screen the menu counts as visible, which gives the larger bottom margin.
    return ctx.modelo.objTelaAtual && ctx.modelo.objTelaAtual->menu_invisivel == 1;
}

// The label's picture from the descriptor's file: a remote name through its downloaded
// copy, a full name as it is, any other in the player's folder. True when a file was
// found (loaded or not: `lida` tells).
bool carregaFigura(ContextoHover& ctx, controls::FxLabel& rotulo, const ObjRotuloMovel& r, const QString& cTipo,
                   const QString& cPref, int16_t Index, bool& lida)
{
    QString arquivo;
    if (r.imagem.left(5).toUpper() == QLatin1String("HTTP:") || r.imagem.left(4).toUpper() == QLatin1String("FTP:")) {
        if (ctx.servicos.ObtemArquivoWeb)
            arquivo = ctx.servicos.ObtemArquivoWeb(r.imagem, cTipo, QString(), cPref, Index);
    } else if (ctx.mapa) {
        // A name without ":" lies in the player's folder.
        const QString local = ctx.mapa->mediaFile(r.imagem);
        if (ArquivoExiste(local, *ctx.mapa))
            arquivo = local;
    }
    // lida keeps the caller's value when no file is found.
    if (arquivo.isEmpty())
        return false;
    lida = rotulo.loadPicture(arquivo);
    return true;
}

} // namespace

void mostraRotuloMovel(ContextoHover& ctx, controle& janela, const ObjRotuloMovel& r, QRectF objeto,
                       const QString& cTipo, const QString& cPref, int16_t Index)
{
    controls::FxLabel& rot = *janela.rotulo_movel;
    // Moves over an object repeat, so a hint already on show is not built again.
    if (rot.isVisible() && rot.property(kLegendaMostrada) == r.rotulo && r.imagem == janela.sImagemRotuloMovel)
        return;
    janela.sImagemRotuloMovel = r.imagem;
    legenda(rot, r.rotulo);
    // Position 0 shows text only, even when the descriptor names an image.
    if (r.rotulo_posicao != 0 && !r.imagem.trimmed().isEmpty()) {
        forms::setMousePointer(forms::MousePointer::Hourglass);
        bool lida = true;
        carregaFigura(ctx, rot, r, cTipo, cPref, Index, lida);
        forms::setMousePointer(forms::MousePointer::Default);
        // A file that is there but is no picture: the hint shows its text alone.
        rot.setPictureVisible(lida);
    } else {
        rot.setPicture(QImage());
        rot.setPictureVisible(false);
    }
    QRectF caixa = lugarRotulo(r, objeto, caixaTwips(janela, rot));
    // Position 0 has no size of its own: the label is measured from its caption, placed against
    // the body and then corrected against the screen, replacing the box found above.
    if (r.rotulo_posicao == 0) {
        const QSizeF texto = medeTexto(janela, rot.caption());
        const QRectF corpo = caixaTwips(janela, *janela.picCorpo);
        caixa = QRectF(getLefRotuloMovel(objeto.width(), objeto.left(), texto.width(), corpo.width()),
                       getTopRotuloMovel(objeto.top(), objeto.height(), texto.height(), corpo.height()),
                       texto.width(), texto.height());
        caixa = corrigeBordaTela(caixa, objeto.top(), telaTwips(janela), menuInvisivel(ctx));
    }
    // The box must be set before CriaBalaoRot, which takes the outline's size from the label.
    poeCaixaTwips(janela, rot, caixa);
    rot.setWordWrap(true);
    rot.setAutoSize(false);
    rot.raise();
    CriaBalaoRot(ctx, janela, r.rotulo_posicao);
    rot.show();
    // With the name emptied here, the early return at the top applies to hints without an image.
    janela.sImagemRotuloMovel.clear();
}

namespace {

// The moving-label descriptor of the object under the mouse, by its kind name.
const ObjRotuloMovel* descritorSobMouse(const EstadoModelo& m)
{
    const NivelModelo& n = m.atual;
    const int16_t i = m.nIndiceObjAtual;
    // A null collection or an index outside 1 to Count gives null, and so does an object without a
    // descriptor. The pointer returned still belongs to the object.
    const auto de = [i](const auto& col) -> const ObjRotuloMovel* {
        if (!col || i < 1 || i > col->Count())
            return nullptr;
        return col->Item(i)->rotulo_movel_obj.get();
    };
    const QString& tipo = m.sTipoObjAtual;
    if (tipo == QLatin1String("imagem_efeito")) return de(n.colImagensEfeitos);
    if (tipo == QLatin1String("rotulo")) return de(n.colRotulos);
    if (tipo == QLatin1String("filme_tela")) return de(n.colFilmesTela);
    if (tipo == QLatin1String("imagem")) return de(n.colImagens);
    if (tipo == QLatin1String("animacao")) return de(n.colAnimas);
    // Media-player films size their balloon from their own collection too.
    if (tipo == QLatin1String("filme_wmp")) return de(n.colFilmesWmp);
    return nullptr;
}

} // namespace

void CriaBalaoRot(ContextoHover& ctx, controle& janela, int nPosi)
{
    controls::FxLabel& rot = *janela.rotulo_movel;
    janela.hRgnElipse = QRegion();
    janela.hRgnPonta = QRegion();
    janela.hRgnBalao = QRegion();
    if (nPosi >= 1 && nPosi <= 4) {
        // The label keeps its corner and takes the descriptor's size; without a descriptor it
        // keeps the size it had.
        if (const ObjRotuloMovel* r = descritorSobMouse(ctx.modelo)) {
            QRectF c = caixaTwips(janela, rot);
            c.setWidth(r->rotulo_largura);
            c.setHeight(r->rotulo_altura);
            poeCaixaTwips(janela, rot, c);
        }
        rot.setAlignment(Qt::AlignCenter);
    }
    const QRectF caixa = caixaTwips(janela, rot);
    const auto contorno = contornoBalao(nPosi, caixa.width(), caixa.height(), janela.twips());
    // A position outside 0 to 5 ends here with the three regions empty and the label's mask
    // unchanged.
    if (!contorno)
        return;
    if (!contorno->balao) {
        janela.hRgnPonta = regiaoContorno(*contorno);
        // The rectangular mask is needed too: it replaces a balloon mask left by an earlier hint,
        // which would cut this text.
        rot.setMask(janela.hRgnPonta);
        rot.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return;
    }
    janela.hRgnBalao = regiaoContorno(*contorno);
    rot.setMask(janela.hRgnBalao);
}

void mostraRotuloTexto(ContextoHover& ctx, controle& janela, const QString& texto, QRectF objeto)
{
    controls::FxLabel& rot = *janela.rotulo_movel;
    if (rot.isVisible() && rot.property(kLegendaMostrada) == texto)
        return;
    legenda(rot, texto);
    rot.setPicture(QImage());
    rot.setPictureVisible(false);
    const QSizeF tamanho = medeTexto(janela, rot.caption());
    // The text starts 50 twips under the object; corrigeBordaTela moves it above if it comes too
    // close to the bottom of the screen.
    QRectF caixa(objeto.left(), objeto.top() + objeto.height() + 50, tamanho.width(), tamanho.height());
    caixa = corrigeBordaTela(caixa, objeto.top(), telaTwips(janela), menuInvisivel(ctx));
    poeCaixaTwips(janela, rot, caixa);
    rot.raise();
    rot.setWordWrap(true);
    rot.setAutoSize(false);
    // Position 0 gives the plain rectangle and does not look up the object's descriptor.
    CriaBalaoRot(ctx, janela, 0);
    rot.show();
    janela.sImagemRotuloMovel.clear();
}

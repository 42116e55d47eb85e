#include "RenderizaTela.h"

#include "model/Animacoes.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/Shapes.h"
#include "platform/forms/Tag.h"
#include "platform/paths/PathMapper.h"
#include "platform/vb/Colors.h"
#include "platform/vb/Twips.h"
#include "platform/vb/VbError.h"
#include "window/controle.h"

#include <QPainter>
#include <algorithm>
#include <exception>

namespace renderizacao {

namespace {

const QStringList kTodos = {
    QStringLiteral("imagem"),        QStringLiteral("texto"),         QStringLiteral("rotulo"),
    QStringLiteral("preenchimento"), QStringLiteral("teste"),         QStringLiteral("alternativa"),
    QStringLiteral("arrastar"),      QStringLiteral("soltar"),        QStringLiteral("filme"),
    QStringLiteral("mensagem"),      QStringLiteral("gira"),          QStringLiteral("imagem_efeito"),
    QStringLiteral("gira_efeito"),   QStringLiteral("arrastar_imagem"), QStringLiteral("soltar_imagem"),
    QStringLiteral("filme_tela"),    QStringLiteral("linha"),         QStringLiteral("retangulo"),
    QStringLiteral("anigif"),        QStringLiteral("liga1"),         QStringLiteral("liga2"),
    QStringLiteral("animacao"),      QStringLiteral("dissertativa"),  QStringLiteral("busca"),
    QStringLiteral("arrastar_n"),    QStringLiteral("soltar_n"),
};

QStringList semAnimacoes()
{
    QStringList l = kTodos;
    for (const char* fora : {"animacao", "arrastar_n", "soltar_n"})
        l.removeAll(QLatin1String(fora));
    return l;
}

// The tag that the drawing tool's own canvas carries; never drawn.
const QString kPicFundo = QStringLiteral("PICFUNDO");

// Where a control lies in the body, in the body's pixels.
QPoint noCorpo(const QWidget& c, const QWidget& corpo)
{
    return c.mapTo(c.window(), QPoint()) - corpo.mapTo(corpo.window(), QPoint());
}

QRect retanguloNoCorpo(const QWidget& c, const QWidget& corpo) { return QRect(noCorpo(c, corpo), c.size()); }

// The pen of the body's draw style taken from a border style: 0 and 1 solid, 2 to 5 the
// dashed styles, 6 invisible; wider than one pixel always solid.
QPen canetaDoEstilo(const QColor& cor, int estiloBorda, int largura)
{
    const int w = std::max(1, largura);
    const Qt::PenStyle estilo = estiloBorda == 6 ? Qt::NoPen : forms::penStyle(estiloBorda == 0 ? 1 : estiloBorda, w);
    QPen caneta(cor, w, estilo, Qt::SquareCap, Qt::MiterJoin);
    return caneta;
}

// The picture at its own size from the object's top-left corner, cut at its rectangle,
// white where it does not reach.
void figuraTamanhoProprio(QPainter& p, const QImage& figura, const QRect& r)
{
    p.fillRect(r, Qt::white);
    if (!figura.isNull())
        p.drawImage(r.topLeft(), figura, QRect(0, 0, std::min(r.width(), figura.width()),
                                               std::min(r.height(), figura.height())));
}

// The whole picture, framed in black when the border style is 1, stretched to the
// rectangle; the frame's right and bottom sides lie 10 twips inside the picture's edge.
void figuraEsticada(QPainter& p, const QImage& figura, int estiloBorda, const QRect& r, const vb::Twips& twips)
{
    if (figura.isNull() || r.isEmpty()) {
        p.fillRect(r, Qt::white);
        return;
    }
    QImage natural(figura.size(), QImage::Format_RGB32);
    natural.fill(Qt::white);
    {
        QPainter q(&natural);
        q.drawImage(0, 0, figura);
        if (estiloBorda == 1) {
            q.setPen(QPen(Qt::black, 1));
            q.setBrush(Qt::NoBrush);
            const int direita = twips.toPixels(double(figura.width()) * twips.perPixel - 10);
            const int baixo = twips.toPixels(double(figura.height()) * twips.perPixel - 10);
            q.drawRect(QRect(0, 0, direita, baixo));
        }
    }
    p.drawImage(r.topLeft(), natural.scaled(r.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void linha(QPainter& p, const forms::Line& l, const QWidget& corpo)
{
    const QPoint desloca = noCorpo(l, corpo) - l.pos();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(canetaDoEstilo(l.borderColor(), l.borderStyle(), l.borderWidth()));
    p.drawLine(QPoint(l.x1(), l.y1()) + desloca, QPoint(l.x2(), l.y2()) + desloca);
    p.restore();
}

void retangulo(QPainter& p, const forms::Shape& s, const QRect& r, Membro membro)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    if (membro == Membro::Impressao) {
        // Printed as its outline in its border colour and style.
        p.setPen(canetaDoEstilo(s.borderColor(), s.borderStyle(), s.borderWidth()));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    } else {
        // The body's fore colour (the window-text colour) with the shape's border width,
        // filled with its back colour; a hatch pattern in black over it.
        p.setPen(canetaDoEstilo(Qt::black, 1, s.borderWidth()));
        p.setBrush(s.backColor());
        p.drawRect(r);
        if (s.fillStyle() > 1) {
            p.setBrush(QBrush(Qt::black, forms::brushStyle(s.fillStyle())));
            p.drawRect(r);
        }
    }
    p.restore();
}

// Runs `f` with the label painting itself opaque or without its border, and puts back
// its border width, back style and visibility afterwards, whatever happened.
template <class F>
void comRotuloAjustado(controls::FxLabel& l, int backStyle, F&& f)
{
    const int borda = l.borderWidth();
    const int estilo = l.backStyle();
    const bool escondido = l.isHidden();
    struct Repoe {
        controls::FxLabel& l;
        int borda, estilo;
        bool escondido;
        ~Repoe()
        {
            l.setBorderWidth(borda);
            l.setBackStyle(estilo);
            l.setHidden(escondido);
        }
    } repoe{l, borda, estilo, escondido};
    l.setBorderWidth(0);
    l.setBackStyle(backStyle);
    f();
}

// A transparent label: every pixel of the label painted opaque that differs from its back
// colour replaces the canvas; elsewhere the canvas shows through. Drawn for print, the
// label paints its own text, so that it stays text.
void rotuloTransparente(QPainter& p, controls::FxLabel& l, const QRect& r, bool raster)
{
    if (!raster) {
        comRotuloAjustado(l, 0, [&] { l.render(&p, r.topLeft(), QRegion(), QWidget::DrawChildren); });
        return;
    }
    const QColor fundo = l.backColor();
    QImage opaco(r.size(), QImage::Format_RGB32);
    opaco.fill(fundo);
    // Letters without smoothing: a smoothed edge blends into the back colour, and the mask
    // would keep it as a dark fringe around the text.
    const QFont fonte = l.font();
    QFont semSuavizar = fonte;
    semSuavizar.setStyleStrategy(QFont::NoAntialias);
    l.setFont(semSuavizar);
    try {
        comRotuloAjustado(l, 1, [&] { l.render(&opaco, QPoint(), QRegion(), QWidget::DrawChildren); });
    } catch (...) {
        l.setFont(fonte);
        throw;
    }
    l.setFont(fonte);
    QImage mascarado(r.size(), QImage::Format_ARGB32);
    const QRgb chave = fundo.rgb() & 0xFFFFFF;
    for (int y = 0; y < opaco.height(); ++y) {
        const auto* de = reinterpret_cast<const QRgb*>(opaco.constScanLine(y));
        auto* para = reinterpret_cast<QRgb*>(mascarado.scanLine(y));
        for (int x = 0; x < opaco.width(); ++x)
            para[x] = (de[x] & 0xFFFFFF) == chave ? 0u : (de[x] | 0xFF000000u);
    }
    p.drawImage(r.topLeft(), mascarado);
}

// The control as it shows itself, its children included: where it paints no background
// of its own, what was drawn below it shows through, as on the display.
void copiaJanela(QPainter& p, QWidget& c, const QRect& r)
{
    c.render(&p, r.topLeft(), QRegion(), QWidget::DrawChildren);
}

} // namespace

const QStringList& tiposDesenhados(Membro membro)
{
    static const QStringList fundo = semAnimacoes();
    return membro == Membro::Fundo ? fundo : kTodos;
}

QSize tamanhoCanvas(QSizeF twips, const vb::Twips& escala)
{
    return QSize(escala.toPixels(twips.width()), escala.toPixels(twips.height()));
}

QSize tamanhoCorpo(const controle& janela)
{
    const vb::Twips& t = janela.twips();
    return tamanhoCanvas(QSizeF(double(janela.picCorpo->width()) * t.perPixel, double(janela.picCorpo->height()) * t.perPixel), t);
}

std::vector<QWidget*> controlesDesenhados(const QWidget& janela, Membro membro)
{
    const QStringList& tipos = tiposDesenhados(membro);
    std::vector<QWidget*> lista;
    for (QWidget* w : janela.findChildren<QWidget*>()) {
        // Templates and elements already unloaded are no controls of the screen.
        const QString t = forms::tag(w);
        if (forms::creationOrder(w) > 0 && t != kPicFundo && tipos.contains(t, Qt::CaseSensitive))
            lista.push_back(w);
    }
    std::stable_sort(lista.begin(), lista.end(),
                     [](QWidget* a, QWidget* b) { return forms::creationOrder(a) < forms::creationOrder(b); });
    return lista;
}

void desenhaFundoCorpo(QPainter& painter, const forms::PictureBox& corpo, QSize tamanho)
{
    painter.fillRect(QRect(QPoint(), tamanho), Qt::white);
    painter.fillRect(QRect(QPoint(), tamanho), corpo.backColor());
    if (!corpo.picture().isNull())
        painter.drawImage(QPoint(), corpo.picture());
}

bool desenhaControle(QPainter& painter, QWidget& c, controle& janela, Membro membro, bool raster)
{
    const QString metodo = forms::tag(&c).toUpper();
    const QRect r = retanguloNoCorpo(c, *janela.picCorpo);
    painter.save();
    try {
        if (metodo == QLatin1String("IMAGEM") || metodo == QLatin1String("ANIGIF")) {
            QImage figura;
            if (auto* fx = qobject_cast<controls::FxImage*>(&c))
                figura = fx->picture();
            else if (auto* gif = qobject_cast<controls::AnimatedGif*>(&c))
                figura = gif->quadroAtual();
            figuraTamanhoProprio(painter, figura, r);
        } else if (metodo == QLatin1String("GIRA")) {
            auto* fx = qobject_cast<controls::FxImage*>(&c);
            if (!fx)
                throw std::runtime_error("not a picture");
            figuraEsticada(painter, fx->picture(), fx->borderStyle(), r, janela.twips());
        } else if (metodo == QLatin1String("LINHA")) {
            auto* l = qobject_cast<forms::Line*>(&c);
            if (!l)
                throw std::runtime_error("not a line");
            linha(painter, *l, *janela.picCorpo);
        } else if (metodo == QLatin1String("RETANGULO")) {
            auto* s = qobject_cast<forms::Shape*>(&c);
            if (!s)
                throw std::runtime_error("not a shape");
            retangulo(painter, *s, r, membro);
        } else if (auto* l = qobject_cast<controls::FxLabel*>(&c); l && metodo == QLatin1String("ROTULO") &&
                                                                     l->backStyle() == 0) {
            if (membro == Membro::Impressao || !l->caption().trimmed().isEmpty())
                rotuloTransparente(painter, *l, r, raster);
        } else {
            copiaJanela(painter, c, r);
        }
    } catch (const std::exception&) {
        painter.restore();
        return false;
    }
    painter.restore();
    return true;
}

void desenhaControles(QPainter& painter, controle& janela, Membro membro, bool raster)
{
    for (QWidget* c : controlesDesenhados(janela, membro))
        desenhaControle(painter, *c, janela, membro, raster);
}

QImage renderiza(controle& janela, Membro membro)
{
    const QSize tamanho = tamanhoCorpo(janela);
    QImage canvas(tamanho, QImage::Format_RGB32);
    if (canvas.isNull())
        return canvas;
    QPainter p(&canvas);
    desenhaFundoCorpo(p, *janela.picCorpo, tamanho);
    desenhaControles(p, janela, membro, true);
    return canvas;
}

TelaGravada grava(controle& janela, Membro membro)
{
    TelaGravada tela;
    tela.tamanho = tamanhoCorpo(janela);
    // No clip on the recording painter: the window copies set their own, and a clip of the
    // recording left the first rich text of a screen out.
    QPainter p(&tela.figura);
    desenhaFundoCorpo(p, *janela.picCorpo, tela.tamanho);
    desenhaControles(p, janela, membro, false);
    p.end();
    tela.figura.setBoundingRect(QRect(QPoint(), tela.tamanho));
    return tela;
}

} // namespace renderizacao

namespace {

// The hourglass for the time of a rendering; the default pointer afterwards, also when
// the rendering failed.
struct Ampulheta {
    Ampulheta() { forms::setMousePointer(forms::MousePointer::Hourglass); }
    ~Ampulheta() { forms::setMousePointer(forms::MousePointer::Default); }
};

} // namespace

void capturaFundo(controle& janela)
{
    Ampulheta ampulheta;
    const QImage captura = renderizacao::renderiza(janela, renderizacao::Membro::Captura);
    janela.picCorpo->setPicture(captura);
}

void restauraFundo(controle& janela, const FundoTela& fundo, const ObtemArquivoWebFundo& obtemArquivoWeb,
                   const paths::PathMapper* mapa)
{
    const QString& f = fundo.arquivo;
    if (f.size() > 1) {
        QString local = f;
        if (f.left(5).toUpper() == QLatin1String("HTTP:") || f.left(4).toUpper() == QLatin1String("FTP:"))
            local = obtemArquivoWeb ? obtemArquivoWeb(f, fundo.codigo) : QString();
        if (!local.isEmpty()) {
            const QString arquivo = mapa ? mapa->mediaFile(local) : local;
            const bool lido = local.right(4).toUpper() == QLatin1String(".FUN") ? janela.imgFundo.LoadFromFileBMP(arquivo)
                                                                                : janela.imgFundo.LoadFromFile(arquivo);
            if (!lido)
                vb::raise(53);
            janela.picCorpo->setPicture(janela.imgFundo.Picture);
        }
    } else {
        janela.picCorpo->setPicture(QImage());
    }
    janela.picCorpo->setBackColor(vb::toQColor(fundo.cor));
    janela.repaint();
}

void GeraFundo(controle& janela, const ColAnimas* animacoes)
{
    using namespace renderizacao;
    janela.hBmpFundo = QImage();
    const QSize tamanho = tamanhoCorpo(janela);
    QImage canvas(tamanho, QImage::Format_RGB32);
    if (canvas.isNull())
        return;
    {
        QPainter p(&canvas);
        desenhaFundoCorpo(p, *janela.picCorpo, tamanho);
        // Three-state pictures lie under every other object; running animations stay out,
        // hidden: the composer paints them at every frame.
        const int n = animacoes ? int(animacoes->Count()) : 0;
        for (int i = 1; i <= n; ++i) {
            if (!janela.anima.IsLoaded(i))
                continue;
            controls::FxImage* c = janela.anima[i];
            if (animacoes->Item(i)->tempos_3 != 0) {
                desenhaControle(p, *c, janela, Membro::Fundo, true); // its window copy
            } else {
                c->setVisible(false);
            }
        }
        desenhaControles(p, janela, Membro::Fundo, true);
    }
    janela.hBmpFundo = canvas;
    janela.picCorpo->setPicture(canvas);
}

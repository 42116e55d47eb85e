// The presentation window's exercise controls: the templates of their control arrays and
// the built-in option pictures of exam-style alternatives.
#include "controle.h"
#include "FiguraOpcao.h"

#include "platform/forms/Tag.h"

#include <QPainter>
#include <QPainterPath>

QImage figuraOpcao(const vb::Twips& t, bool escolhida)
{
    QImage figura(t.toPixels(585), t.toPixels(420), QImage::Format_ARGB32);
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    const int raio = std::max(3, std::min(figura.width(), figura.height()) / 2 - 3);
    const QPointF centro(figura.width() / 2.0, figura.height() / 2.0);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
    p.setBrush(Qt::white);
    p.drawEllipse(centro, raio, raio);
    if (escolhida) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x20, 0x50, 0xB0));
        p.drawEllipse(centro, raio * 0.55, raio * 0.55);
    }
    return figura;
}

QImage figuraGiraVazia()
{
    QImage cinza(20, 16, QImage::Format_Indexed8);
    cinza.setColorTable({qRgb(192, 192, 192)});
    cinza.fill(0);
    return cinza;
}

// The drag-source placeholder of the picture drag-and-drop: a hand holding a written page,
// 64 x 68 in two colours (a white page and hand drawn in dark blue lines).
QImage figuraMaoPagina()
{
    QImage figura(64, 68, QImage::Format_RGB32);
    const QColor fundo(Qt::white);
    const QColor traco(0x10, 0x20, 0x80);
    figura.fill(fundo);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(traco, 1));
    p.setBrush(fundo);
    // Behind the page: the wrist, the palm and the fingers reaching round its right edge.
    p.drawRect(QRect(22, 56, 20, 11));
    p.drawRoundedRect(QRect(14, 38, 40, 21), 8, 8);
    for (int i = 0; i < 4; ++i)
        p.drawRoundedRect(QRect(46, 22 + i * 6, 11, 6), 3, 3);
    // The page, a little askew, with a folded corner and lines of writing.
    p.drawPolygon(QPolygon({QPoint(16, 2), QPoint(43, 3), QPoint(53, 13), QPoint(50, 50), QPoint(12, 47)}));
    p.drawPolyline(QPolygon({QPoint(43, 3), QPoint(43, 13), QPoint(53, 13)}));
    for (int i = 0; i < 7; ++i) {
        const int y = 10 + i * 5;
        const int fim = i < 2 ? 39 : (i % 3 == 2 ? 36 : 46); // clear of the folded corner
        p.drawLine(19, y, fim, y);
    }
    // The thumb over the page's left edge.
    p.drawRoundedRect(QRect(7, 34, 20, 8), 4, 4);
    p.drawLine(21, 35, 21, 40);
    p.end();
    return figura.convertToFormat(QImage::Format_Indexed8, {fundo.rgb(), traco.rgb()}, Qt::ThresholdDither);
}

// The drop-target placeholder: a filing cabinet with its top drawer open, 70 x 67 in a
// palette of 256 colours.
QImage figuraArquivo()
{
    QImage figura(70, 67, QImage::Format_RGB32);
    figura.fill(Qt::white);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor contorno(0x30, 0x30, 0x38);
    const QColor frente(0x9A, 0xA4, 0xB0);
    const QColor lado(0x6E, 0x78, 0x86);
    const QColor topo(0xC4, 0xCC, 0xD6);
    p.setPen(QPen(contorno, 1));
    // The cabinet: top, right side and front.
    p.setBrush(topo);
    p.drawPolygon(QPolygon({QPoint(14, 10), QPoint(22, 3), QPoint(66, 3), QPoint(58, 10)}));
    p.setBrush(lado);
    p.drawPolygon(QPolygon({QPoint(58, 10), QPoint(66, 3), QPoint(66, 58), QPoint(58, 65)}));
    p.setBrush(frente);
    p.drawRect(QRect(14, 10, 44, 55));
    // The two closed drawers, each with its handle and label holder.
    for (int i = 0; i < 2; ++i) {
        const QRect gaveta(17, 31 + i * 17, 38, 14);
        p.setBrush(frente.lighter(108));
        p.drawRect(gaveta);
        p.setBrush(contorno);
        p.drawRect(QRect(gaveta.center().x() - 5, gaveta.bottom() - 5, 10, 2));
        p.setBrush(Qt::white);
        p.drawRect(QRect(gaveta.center().x() - 4, gaveta.top() + 2, 8, 4));
    }
    // The top drawer pulled out towards the viewer: the dark opening in the cabinet, the
    // drawer's sides, the folders standing in it and its front with the handle.
    p.setBrush(QColor(0x20, 0x20, 0x28));
    p.drawRect(QRect(17, 13, 38, 14));
    p.setBrush(lado);
    p.drawPolygon(QPolygon({QPoint(17, 13), QPoint(55, 13), QPoint(49, 22), QPoint(5, 22)}));
    const QColor pastas[] = {QColor(0xF0, 0xC8, 0x40), QColor(0xE8, 0x78, 0x30), QColor(0x60, 0xA8, 0xE0),
                             QColor(0xF0, 0xC8, 0x40)};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(pastas[i]);
        p.drawRect(QRect(10 + i * 9, 14 + (i % 2), 10, 8));
        p.drawRect(QRect(12 + i * 9, 12 + (i % 2), 4, 2));
    }
    p.setBrush(frente.lighter(115));
    p.drawRect(QRect(5, 22, 44, 14));
    p.setBrush(lado);
    p.drawPolygon(QPolygon({QPoint(49, 22), QPoint(55, 13), QPoint(55, 27), QPoint(49, 36)}));
    p.setBrush(contorno);
    p.drawRect(QRect(22, 31, 10, 2));
    p.setBrush(Qt::white);
    p.drawRect(QRect(23, 24, 8, 4));
    p.end();
    return figura.convertToFormat(QImage::Format_Indexed8);
}

namespace {

forms::PictureBox* figuraOculta(QWidget* pai, const char* nome, const QImage& figura)
{
    auto* f = new forms::PictureBox(pai);
    f->setObjectName(QString::fromLatin1(nome));
    f->setPicture(figura);
    f->resize(figura.size());
    f->hide();
    return f;
}

// The placeholder of a linking item without a picture: an eye of 78 x 67 pixels, the white
// of the eye, a blue iris and a black pupil with its light spot, on a light ground.
QImage figuraOlho()
{
    QImage figura(78, 67, QImage::Format_RGB32);
    figura.fill(QColor(0xF4, 0xF1, 0xE8));
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath contorno;
    contorno.moveTo(5, 33.5);
    contorno.quadTo(39, -4, 73, 33.5);
    contorno.quadTo(39, 71, 5, 33.5);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2.5));
    p.setBrush(Qt::white);
    p.drawPath(contorno);
    p.setClipPath(contorno);
    p.setPen(QPen(QColor(0x10, 0x3A, 0x70), 1.5));
    p.setBrush(QColor(0x2E, 0x7D, 0xC8));
    p.drawEllipse(QPointF(39, 33.5), 14, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(39, 33.5), 6.5, 6.5);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(43, 29.5), 2.5, 2.5);
    return figura;
}

} // namespace

void controle::criaExercicios()
{
    // Each template is configured as its array makes it, at the array's first use.
    const vb::Twips& t = m_opcoes.twips;
    // Letter panels of 510 x 495 twips; the alternative beside it, a multi-line box with
    // a vertical scroll bar that shows the text and takes no typing.
    teste.setPreparation([this](controls::Painel3D& painel) {
        painel.resize(m_opcoes.twips.toPixels(510), m_opcoes.twips.toPixels(495));
    });
    alternativa.setPreparation([](QPlainTextEdit& caixa) {
        caixa.setPlainText(QStringLiteral("Teste"));
        caixa.setReadOnly(true);
        caixa.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    });
    // Pieces drag as soon as the button goes down; the gaps take drops.
    arrastar.setPreparation([](controls::Painel3D& peca) { peca.setDragMode(1); });
    soltar.setPreparation([](controls::Painel3D& lacuna) {
        lacuna.setAcceptDrops(true);
        lacuna.setFrameShadow(QFrame::Sunken);
    });
    alter_vest_opt.setPreparation([this](forms::PictureBox& opcao) {
        opcao.resize(m_opcoes.twips.toPixels(585), m_opcoes.twips.toPixels(420));
    });
    opt1 = figuraOculta(picCorpo, "opt1", figuraOpcao(t, false));
    opt2 = figuraOculta(picCorpo, "opt2", figuraOpcao(t, true));
    // Rotating pictures: a light grey placeholder of 20 x 16 stretched over the control,
    // with a single-line border and the arrow pointer.
    gira.setPreparation([](controls::FxImage& figura) {
        figura.setPicture(figuraGiraVazia());
        figura.setStretch(true);
        figura.setBorderStyle(1);
        figura.setCursor(Qt::ArrowCursor);
        forms::setTag(&figura, QStringLiteral("0"));
    });
    // Picture drag-and-drop and many-to-one drag-and-drop: the sources carry the hand with
    // its page, the targets the filing cabinet; the targets take drops.
    const auto fonte = [](controls::FxImage& figura) { figura.setPicture(figuraMaoPagina()); };
    const auto alvo = [](controls::FxImage& figura) {
        figura.setPicture(figuraArquivo());
        figura.setAcceptDrops(true);
    };
    arrastar_imagem.setPreparation(fonte);
    arrastar_n.setPreparation(fonte);
    soltar_imagem.setPreparation(alvo);
    soltar_n.setPreparation(alvo);
    // The targets painted over the background stay hidden; they take drops when shown.
    imgSol.setPreparation([](controls::ImagemCamadas& alvoFundo) { alvoFundo.setAcceptDrops(true); });
    // The linking items' templates carry the eye; their design places and sizes, and
    // those of the two template lines. The lines' templates stay hidden, as every
    // template: element 0 of Linha_liga is the line being drawn, element 0 of
    // Linha_anterior the one that closes a chain.
    liga1.setPreparation([this](controls::FxImage& item) {
        item.setPicture(figuraOlho());
        item.setGeometry(m_opcoes.twips.toPixels(3135, 4785, 735, 585));
    });
    liga2.setPreparation([this](controls::FxImage& item) {
        item.setPicture(figuraOlho());
        item.setGeometry(m_opcoes.twips.toPixels(4005, 4785, 720, 675));
    });
    const auto ponto = [this](double x, double y) {
        return QPoint(m_opcoes.twips.toPixels(x), m_opcoes.twips.toPixels(y));
    };
    Linha_liga.setPreparation([ponto](forms::Line& linha) { linha.setPoints(ponto(6600, 60), ponto(7245, 315)); });
    Linha_anterior.setPreparation(
        [ponto](forms::Line& linha) { linha.setPoints(ponto(6510, 300), ponto(7140, 585)); });
    // The frame over a right-answer object: a black border 3 pixels wide, hollow.
    casca.setPreparation([](forms::Shape& moldura) {
        moldura.setBorderWidth(3);
        moldura.setBorderColor(Qt::black);
        moldura.setFillStyle(1);
    });
    // The search box: light grey, "Busca".
    busca.setPreparation([](QLineEdit& caixa) {
        caixa.setText(QStringLiteral("Busca"));
        QPalette paleta = caixa.palette();
        paleta.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
        caixa.setPalette(paleta);
    });
}

// The presentation window's exercise controls: the templates of their control arrays and
// the built-in option pictures of exam-style alternatives.
#include "controle.h"

#include "platform/forms/Tag.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// An option picture of the design size of alter_vest_opt (585 x 420 twips): a round
// option, filled with a dot when chosen.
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
    const vb::Twips& t = m_opcoes.twips;
    // Letter panels of 510 x 495 twips; the alternative beside it, a multi-line box with
    // a vertical scroll bar.
    teste[0]->resize(t.toPixels(510), t.toPixels(495));
    alternativa[0]->setPlainText(QStringLiteral("Teste"));
    alternativa[0]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Pieces drag as soon as the button goes down; the gaps take drops.
    arrastar[0]->setDragMode(1);
    soltar[0]->setAcceptDrops(true);
    soltar[0]->setFrameShadow(QFrame::Sunken);
    alter_vest_opt[0]->resize(t.toPixels(585), t.toPixels(420));
    opt1 = figuraOculta(picCorpo, "opt1", figuraOpcao(t, false));
    opt2 = figuraOculta(picCorpo, "opt2", figuraOpcao(t, true));
    // Rotating pictures: a light grey placeholder of 20 x 16 stretched over the control,
    // with a single-line border and the arrow pointer.
    QImage cinza(20, 16, QImage::Format_Indexed8);
    cinza.setColorTable({qRgb(192, 192, 192)});
    cinza.fill(0);
    gira[0]->setPicture(cinza);
    gira[0]->setStretch(true);
    gira[0]->setBorderStyle(1);
    gira[0]->setCursor(Qt::ArrowCursor);
    forms::setTag(gira[0], QStringLiteral("0"));
    // The linking lines' templates stay hidden: element 0 of Linha_liga is the line being
    // drawn, element 0 of Linha_anterior the one that closes a chain.
    Linha_liga[0]->hide();
    Linha_anterior[0]->hide();
    // The linking items' templates carry the eye; their design places and sizes, and
    // those of the two template lines.
    const QImage olho = figuraOlho();
    liga1[0]->setPicture(olho);
    liga1[0]->setGeometry(t.toPixels(3135, 4785, 735, 585));
    liga2[0]->setPicture(olho);
    liga2[0]->setGeometry(t.toPixels(4005, 4785, 720, 675));
    const auto ponto = [&t](double x, double y) { return QPoint(t.toPixels(x), t.toPixels(y)); };
    Linha_liga[0]->setPoints(ponto(6600, 60), ponto(7245, 315));
    Linha_anterior[0]->setPoints(ponto(6510, 300), ponto(7140, 585));
    // The frame over a right-answer object: a black border 3 pixels wide, hollow.
    casca[0]->setBorderWidth(3);
    casca[0]->setBorderColor(Qt::black);
    casca[0]->setFillStyle(1);
    // The search box: light grey, "Busca".
    busca[0]->setText(QStringLiteral("Busca"));
    QPalette paleta = busca[0]->palette();
    paleta.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    busca[0]->setPalette(paleta);
}

/*
 * Applies the project's look to the widgets of the user windows and places their top part. The
 * aplicaEstilo functions copy settings into a widget and may be called again, since each
 * overwrites what an earlier call set. Texts and the grid get their font from fonteEstilo, while a
 * button keeps its own family and changes only the size. Positions come in twips for the top part
 * and in pixels for the folder line.
 */
#include "EstiloUsuarios.h"
#include "platform/paths/SafeRead.h"

#include "ListaUsuarios.h"
#include "platform/controls/FxLabel.h"
#include "platform/vb/Twips.h"
#include "platform/vb/Colors.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTableWidget>

#include <algorithm>

void AreaSelecao::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The colour goes first, so it shows through the transparent parts of the picture and alone
    // when there is none.
    painter.fillRect(rect(), cor);
    if (!imagem.isNull())
        painter.drawImage(rect(), imagem);
}

QFont fonteEstilo(const QString& nome, uint8_t negrito, uint8_t italico, int16_t tamanho)
{
    QFont fonte(nome.isEmpty() ? kFonteDesenhoUsuarios : nome);
    fonte.setBold(negrito != 0);
    fonte.setItalic(italico != 0);
    // With 0 or less no size is set, and the new QFont keeps Qt's default size, not that of the
    // widget it is meant for.
    if (tamanho > 0)
        fonte.setPointSize(tamanho);
    return fonte;
}

void aplicaEstiloArea(AreaSelecao& area, const QString& imagem, int32_t cor, const ArquivoImagem& arquivo)
{
    // Dropped first, so that a style without a picture does not keep the previous one.
    area.imagem = QImage();
    if (!imagem.isEmpty() && arquivo)
        area.imagem = paths::readImage(arquivo(imagem));
    area.cor = vb::toQColor(cor);
    area.update();
}

void aplicaEstiloBotao(controls::FxLabel& botao, const EstiloBotao& e, const QString& legenda,
                       const ArquivoImagem& arquivo)
{
    botao.setInnerColor(vb::toQColor(e.interna));
    botao.setOuterColor(vb::toQColor(e.externa));
    botao.setBorderWidth(e.borda);
    botao.setForeColor(vb::toQColor(e.letra));
    QFont fonte = botao.font();
    if (e.tamanho > 0)
        fonte.setPointSize(e.tamanho);
    botao.setFont(fonte);
    // Only the value 1 hides the caption; 0, 2 or 255 show `legenda`.
    botao.setCaption(e.semTexto == 1 ? QString() : legenda);
    // The tests run left to right: `arquivo` is called only when it is set and a picture is named.
    // If any of them fails, the null image removes an earlier picture.
    if (e.imagem.isEmpty() || !arquivo || !botao.loadPicture(arquivo(e.imagem)))
        botao.setPicture(QImage());
}

void aplicaEstiloTexto(QLabel& texto, const EstiloTexto& e)
{
    QPalette paleta = texto.palette();
    paleta.setColor(QPalette::WindowText, vb::toQColor(e.cor));
    paleta.setColor(QPalette::Window, vb::toQColor(e.fundo));
    texto.setPalette(paleta);
    texto.setFont(fonteEstilo(e.fonte, e.negrito, e.italico, e.tamanho));
    // Without auto fill the Window colour set above is not painted, and what lies behind the label
    // shows.
    texto.setAutoFillBackground(e.trans != 1);
}

void aplicaEstiloTabela(QTableWidget& grade, int32_t fundo, const QString& nome, uint8_t negrito, uint8_t italico,
                        int16_t tamanho)
{
    QPalette paleta = grade.palette();
    paleta.setColor(QPalette::Base, vb::toQColor(fundo));
    grade.setPalette(paleta);
    const QFont fonte = fonteEstilo(nome, negrito, italico, tamanho);
    grade.setFont(fonte);
    grade.horizontalHeader()->setFont(fonte);
}

void preparaBotaoUsuarios(controls::FxLabel& botao, const QString& legenda)
{
    botao.setAlignment(Qt::AlignCenter);
    botao.setCursor(Qt::PointingHandCursor);
    botao.setBackColor(vb::toQColor(vb::vbButtonFace));
    botao.setBorderWidth(1);
    botao.setOuterColor(vb::toQColor(0xFFFFFF));
    botao.setInnerColor(vb::toQColor(0x808080));
    botao.setCaption(legenda);
}

std::optional<QString> pastaNotasProjeto(const QString& grava_nota,
                                         const std::function<std::optional<QString>(const QString&)>& pastaProjeto,
                                         QString& sPathNota)
{
    // Returns before sPathNota is written, so the caller's text stays as it was.
    if (grava_nota.isEmpty())
        return std::nullopt;
    // Just one final "*" is cut: "notas*" gives "notas", and "notas**" gives "notas*".
    sPathNota = grava_nota.endsWith(QLatin1Char('*')) ? grava_nota.chopped(1) : grava_nota;
    return pastaProjeto ? pastaProjeto(sPathNota) : std::nullopt;
}

void posicionaTopoUsuarios(const vb::Twips& twips, QWidget& janela, int largura, int alturaInterna, AreaSelecao& vs,
                           int alturaVs, QLabel& Label6, QLabel& label4, QLabel& label2, ListaUsuarios& lista,
                           bool listaVisivel)
{
    janela.setFixedSize(twips.toPixels(largura), twips.toPixels(alturaInterna));
    vs.setGeometry(twips.toPixels(0, 0, largura, alturaVs));
    Label6.setGeometry(twips.toPixels(45, 45, 6570, 300));
    label4.setGeometry(twips.toPixels(45, 390, 1350, 285));
    label2.setGeometry(twips.toPixels(1410, 405, 5205, 285));
    // The boxes line up under their headings: the code box ends at 30 + 1350 = 1380, just before
    // the name box at 1410, and both end at 675 + 285 = 960, above the grid at 1005.
    lista.text2->setGeometry(twips.toPixels(30, 675, 1350, 285));
    lista.Text1->setGeometry(twips.toPixels(1410, 675, 5205, 285));
    lista.DataAlu->setGeometry(twips.toPixels(30, 1005, 6600, 2040));
    lista.DataAlu->setVisible(listaVisivel);
}

void posicionaGravarEm(QLabel& lbArq, const QRect& arq, QLabel& Label7, const QRect& pasta)
{
    constexpr int kEspaco = 4;
    const QRect caption(arq.topLeft(), arq.size().expandedTo(lbArq.sizeHint()));
    lbArq.setGeometry(caption);
    QRect folder = pasta;
    folder.setHeight(std::max(folder.height(), Label7.sizeHint().height()));
    // QRect::right() is left + width - 1. A caption at 10 and 70 wide ends at 79, so a folder
    // starting at 60 moves to 83; setLeft keeps the right edge, and a folder 200 wide shrinks to
    // 177.
    if (folder.left() < caption.right() + kEspaco)
        folder.setLeft(caption.right() + kEspaco);
    Label7.setGeometry(folder);
}

bool engoleEsc(QKeyEvent& evento)
{
    if (evento.key() != Qt::Key_Escape)
        return false;
    // The true result tells the caller not to hand the key on to QDialog, which would close the
    // window on Esc.
    evento.accept();
    return true;
}

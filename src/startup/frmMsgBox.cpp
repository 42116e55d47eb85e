/*
 * Shows a modal message with one answer, or a question with two, styled either in the standard
 * look or from the project's settings. The constructor creates the controls, then prepara measures
 * the text, places everything and picks the style, and it has to run before the box is shown.
 * Showing the box plays the pending sound once. Clicks, keys and press all end in clicaOk or
 * clicaNao, which record the answer to a question and close the dialog.
 */
#include "startup/frmMsgBox.h"
#include "platform/paths/SafeRead.h"

#include "common/Auxiliares.h"
#include "platform/forms/MousePointer.h"
#include "platform/media/SoundService.h"
#include "platform/paths/PathMapper.h"
#include "platform/system/WindowServices.h"
#include "platform/vb/Colors.h"

#include <QKeyEvent>
#include <QPainter>
#include <cmath>

namespace {

// Held in m_tag when the box asks a question; clicaOk and the Escape key behave differently when
// they find it there.
const QString kSimNao = QStringLiteral("simnao");

QFont fonteBotao()
{
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSizeF(8.25);
    return fonte;
}

} // namespace

// The colour goes first because the picture is drawn unscaled from the top left corner: whatever
// it leaves uncovered, or shows through its transparent parts, keeps the colour.
void AreaFundoMensagem::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), cor);
    if (!imagem.isNull())
        painter.drawImage(0, 0, imagem);
}

frmMsgBox::frmMsgBox(ContextoMensagem& contexto, QWidget* parent)
    : QDialog(parent), m_contexto(contexto)
{
    setWindowTitle(kTituloMensagem);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    m_vs = new AreaFundoMensagem(this);
    m_txMensagem = new controls::FxLabel(m_vs);
    m_txMensagem->setCaption(QStringLiteral("Mensagem"));
    m_btnOk = new controls::FxLabel(m_vs);
    m_brnNao = new controls::FxLabel(m_vs);
    for (controls::FxLabel* botao : {m_btnOk, m_brnNao}) {
        botao->setFont(fonteBotao());
        botao->setAlignment(Qt::AlignCenter);
        botao->setCursor(Qt::PointingHandCursor);
    }
    m_btnOk->setCaption(QStringLiteral("Ok"));
    m_brnNao->setCaption(QStringLiteral("Não"));
    // Stays hidden unless prepara is asked for a question. Its hidden state then tells question,
    // press and clicaTexto whether a second answer exists.
    m_brnNao->hide();

    connect(m_btnOk, &controls::FxLabel::clicked, this, [this] { clicaOk(); });
    connect(m_brnNao, &controls::FxLabel::clicked, this, [this] { clicaNao(); });
    connect(m_txMensagem, &controls::FxLabel::mouseMoved, this, [this](QPoint p) {
        m_nMouseX = m_twips.toTwips(p.x());
        m_nMouseY = m_twips.toTwips(p.y());
    });
    // The text label can lie over the buttons and would take their clicks, so its own clicks are
    // checked against the button rectangles.
    connect(m_txMensagem, &controls::FxLabel::clicked, this, [this](QPoint p) { clicaTexto(p); });

    // On loading: no Close button (the box closes only through its answers), and above
    // every other window.
    sys::HabilitaFechar(this, false);
    sys::JanelaSempreVisivel(this, true);
}

QRect frmMsgBox::emPixels(const RetanguloTwips& r) const
{
    return m_twips.toPixels(r.left, r.top, r.width, r.height);
}

QImage frmMsgBox::carregaImagem(const QString& arquivo) const
{
    // A picture that cannot be read is left out; the box opens all the same.
    QImage imagem;
    if (!arquivo.isEmpty())
        imagem = paths::readImage(m_contexto.mapa.mediaFile(arquivo));
    return imagem;
}

void frmMsgBox::prepara(const QString& titulo, const QString& mensagem, bool simnao)
{
    const LTprojeto& p = m_contexto.projeto;
    const bool padrao = p.msg_padrao == 1;
    // The layout is worked out in twips from the project's font and the pixel density; the placing
    // below and the hit test in clicaTexto both use this result.
    m_layout = dimensionaMensagem(p, mensagem, simnao, MedidorFonte(fonteMedida(p), m_twips.perPixel));
    m_txMensagem->setCaption(mensagem);

    if (simnao) {
        m_brnNao->show();
        m_tag = kSimNao;
        m_btnOk->setCaption(QStringLiteral("Sim"));
    }
    if (padrao) {
        setWindowTitle(titulo);
        estiloPadrao();
    } else {
        if (p.msg_frm_titulo == 0) {
            setWindowTitle(QString());
            // Changing window flags hides a window that is already visible, which is one more
            // reason to call prepara before showing the box.
            setWindowFlag(Qt::FramelessWindowHint, true);
        }
        estiloProjeto();
    }

    // Places and sizes. The text label is as wide as its widest line, rounded up to a
    // whole pixel so that the line does not wrap.
    setFixedSize(m_twips.toPixels(m_layout.larguraInterna), m_twips.toPixels(m_layout.alturaInterna));
    m_vs->setGeometry(emPixels(m_layout.vs));
    const RetanguloTwips& L = m_layout.txMensagem;
    m_txMensagem->setGeometry(m_twips.toPixels(L.left), m_twips.toPixels(L.top),
                              static_cast<int>(std::ceil(m_twips.toPixelsF(L.width))),
                              m_twips.toPixels(L.height));
    m_btnOk->setGeometry(emPixels(m_layout.btnOk));
    m_brnNao->setGeometry(emPixels(m_layout.brnNao));
    // Puts this button above its siblings, including the second button, which was created later
    // and would otherwise be stacked over it.
    m_btnOk->raise();
}

void frmMsgBox::estiloPadrao()
{
    const QColor face = vb::toQColor(vb::vbButtonFace);
    m_vs->cor = face;
    QFont fonte(msgbox::kFonteDesenho);
    fonte.setPointSizeF(8);
    m_txMensagem->setFont(fonte);
    m_txMensagem->setBackColor(face);
    m_txMensagem->setForeColor(Qt::black);
    for (controls::FxLabel* botao : {m_btnOk, m_brnNao}) {
        botao->setBackColor(face);
        botao->setForeColor(Qt::black);
        botao->setBorderWidth(1);
        botao->setOuterColor(vb::toQColor(0xFFFFFF));
        botao->setInnerColor(vb::toQColor(0x808080));
    }
}

void frmMsgBox::estiloProjeto()
{
    const LTprojeto& p = m_contexto.projeto;
    m_txMensagem->setBackColor(vb::toQColor(p.msg_msg_cor_fundo));
    m_txMensagem->setForeColor(vb::toQColor(p.msg_msg_cor));
    QFont fonte(p.msg_msg_fonte);
    fonte.setBold(p.msg_msg_negrito == 1);
    fonte.setItalic(p.msg_msg_italico == 1);
    // A size of 0 counts as not set and gives 8 points.
    fonte.setPointSizeF(p.msg_msg_tamanho == 0 ? 8 : p.msg_msg_tamanho);
    m_txMensagem->setFont(fonte);
    m_txMensagem->setAlignment(p.msg_msg_centralizado == 1 ? (Qt::AlignHCenter | Qt::AlignTop)
                                                           : (Qt::AlignLeft | Qt::AlignTop));
    m_vs->cor = vb::toQColor(p.msg_cor_fundo);
    m_vs->imagem = carregaImagem(p.msg_frm_imagem);
    estiloBotao(*m_btnOk);
    estiloBotao(*m_brnNao);
}

void frmMsgBox::estiloBotao(controls::FxLabel& botao)
{
    const LTprojeto& p = m_contexto.projeto;
    botao.setBackColor(vb::toQColor(vb::vbButtonFace));
    botao.setPicture(carregaImagem(p.msg_btn_imagem));
    botao.setBorderWidth(p.msg_btn_borda);
    botao.setInnerColor(vb::toQColor(p.msg_btn_cor_interna));
    botao.setOuterColor(vb::toQColor(p.msg_btn_cor_externa));
    botao.setForeColor(vb::toQColor(p.msg_btn_cor_letra));
    // A project without the size parameter keeps the designed caption size.
    if (p.msg_btn_tamanho > 0) {
        QFont fonte = botao.font();
        fonte.setPointSizeF(p.msg_btn_tamanho);
        botao.setFont(fonte);
    }
}

// Lists the captions in the order press expects: index 0 is the confirming button, index 1 the
// negative one. isHidden is used rather than isVisible because it reports only an explicit hide,
// so the answer is right even before the dialog is on screen.
forms::Question frmMsgBox::question() const
{
    QStringList botoes{m_btnOk->caption()};
    if (!m_brnNao->isHidden())
        botoes << m_brnNao->caption();
    return {windowTitle(), m_txMensagem->caption(), botoes};
}

// Answers as a click would. Index 1 in a box without a second button, or any other index, does
// nothing.
void frmMsgBox::press(int index)
{
    if (index == 0)
        clicaOk();
    else if (index == 1 && !m_brnNao->isHidden())
        clicaNao();
}

void frmMsgBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_contexto.projeto.msg_msg_transparente == 1)
        m_txMensagem->setTransparent(true);
    if (!m_contexto.estado.somMsg.isEmpty())
        tocaSom();
    // Cleared even when nothing was played, so the sound belongs to this one message and a later
    // box stays silent unless a new one is set.
    m_contexto.estado.somMsg.clear();
}

void frmMsgBox::tocaSom()
{
    forms::setMousePointer(forms::MousePointer::Hourglass);
    const QString som = m_contexto.estado.somMsg;
    if (ArquivoExiste(som, m_contexto.mapa)) {
        // The kind comes from the last three characters, whatever their case: "sino.mid" gives
        // "MID" and plays as Midi, while an ending other than MP3 or MID is played as Wave.
        const QString fim = som.right(3).toUpper();
        const media::SoundKind tipo = fim == QLatin1String("MP3") ? media::SoundKind::Mp3
                                    : fim == QLatin1String("MID") ? media::SoundKind::Midi
                                                                  : media::SoundKind::Wave;
        m_contexto.som.play(m_contexto.mapa.mediaFile(SemAspas(som)), tipo);
    }
    forms::setMousePointer(forms::MousePointer::Default);
}

void frmMsgBox::keyPressEvent(QKeyEvent* event)
{
    // Escape is handled here because QDialog would close the box by itself, without recording the
    // answer to a question.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        clicaOk();
        break;
    case Qt::Key_Escape:
        // Escape never confirms a question: in a yes/no box it answers "Não".
        if (m_tag == kSimNao)
            clicaNao();
        else
            clicaOk();
        break;
    default:
        QDialog::keyPressEvent(event);
    }
}

// A question stores -1 for yes, the Visual Basic True, before the dialog closes, so the answer is
// in place when the caller resumes. A plain message has nothing to answer and leaves the stored
// one untouched.
void frmMsgBox::clicaOk()
{
    if (m_tag == kSimNao)
        guardaResposta(m_contexto.estado, -1);
    done(QDialog::Accepted);
}

void frmMsgBox::clicaNao()
{
    guardaResposta(m_contexto.estado, 0);
    done(QDialog::Rejected);
}

void frmMsgBox::clicaTexto(QPoint posicao)
{
    m_nMouseX = m_twips.toTwips(posicao.x());
    m_nMouseY = m_twips.toTwips(posicao.y());
    // The click is relative to the label while the button rectangles are relative to the panel, so
    // the label's origin is added: with a label left of 300 twips, a click 450 twips inside it is
    // at x = 750.
    const double x = m_layout.txMensagem.left + m_nMouseX;
    const double y = m_layout.txMensagem.top + m_nMouseY;
    if (m_layout.btnOk.contem(x, y))
        clicaOk();
    else if (m_layout.brnNao.contem(x, y) && !m_brnNao->isHidden())
        clicaNao();
}

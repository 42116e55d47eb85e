/*
 * Asks for a password that ends a voting, and shows a short note that closes by itself. In
 * frmSenhaFim the key buttons and the keyboard feed one field, and only confirma writes the
 * caller's flag, through a reference, before accepting; the cancel button and the timer reject and
 * leave it untouched. msgTimer accepts on its button and on its timeout alike, so the dialog
 * result does not tell them apart. In both windows press clicks the real buttons, so it takes the
 * same path as the mouse.
 */
#include "frmSenhaFim.h"

#include "TecladoVoto.h"

#include "platform/forms/FitText.h"
#include "platform/forms/LugarNaTela.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/VbTimer.h"
#include "records/GerenciaUsuarios.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <functional>

// The flag is held by reference, so the caller's bool must outlive this window; the password is
// kept as the window's own copy.
frmSenhaFim::frmSenhaFim(bool& lFimVoto, const QString& senha, QWidget* parent)
    : QDialog(parent), m_lFimVoto(lFimVoto), m_senha(senha)
{
    setWindowTitle(QStringLiteral("Finalizar votação"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(twipsTeclado(0, 0, 4920, 4440).size());
    lbIdent = new QLabel(QStringLiteral("Entre com a senha para finalizar votaçao"), this);
    lbIdent->setGeometry(twipsTeclado(300, 135, 4425, 345));
    lbIdent->setFont(fonteTeclado(QStringLiteral("MS Sans Serif"), 9.75));
    lbIdent->setStyleSheet(QStringLiteral("color: #0000ff"));
    forms::shrinkFontToFit(*lbIdent, lbIdent->text(), 0);
    // The password never shows on the screen.
    txIdent = new QLineEdit(this);
    txIdent->setObjectName(QStringLiteral("txIdent"));
    txIdent->setEchoMode(QLineEdit::Password);
    txIdent->setGeometry(twipsTeclado(285, 570, 2925, 465));
    txIdent->setFont(fonteTeclado(QStringLiteral("MS Sans Serif"), 9.75));
    // A key adds its text at the end of the field, wherever the cursor stands, because the whole
    // text is set again.
    btnNumero = criaTeclado(this, [this](const QString& t) { txIdent->setText(txIdent->text() + t); });
    btnBack = botaoTeclado(this, QStringLiteral("<<"), twipsTeclado(3090, 1275, 1620, 570), 18);
    btnCancela = botaoTeclado(this, QStringLiteral("Cancela"), twipsTeclado(3090, 1890, 1620, 555), 14.25);
    btnOK = botaoTeclado(this, QStringLiteral("Confirma"), twipsTeclado(3105, 3120, 1620, 1215), 14.25);
    connect(btnBack, &QPushButton::clicked, this, [this] {
        QString t = txIdent->text();
        // On an empty field chop removes nothing, so the key is harmless there.
        t.chop(1);
        txIdent->setText(t);
    });
    connect(btnCancela, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { confirma(); });
    // The limit runs from the window's loading, whatever is typed meanwhile.
    Timer1 = new forms::VbTimer(true, kTempoLimite, this);
    connect(Timer1, &forms::VbTimer::tick, this, [this] {
        // Stopped before the window closes, so that one expiry gives one reject.
        Timer1->setEnabled(false);
        reject();
    });
    // Centred on the screen, not over the voter keypad, which stands beyond the screen's
    // right edge while this window is open.
    forms::centraNaTela(*this);
}

forms::Question frmSenhaFim::question() const
{
    // The order of the answers must match the indexes that press takes: 0 confirms, 1 cancels.
    return forms::Question{windowTitle(), lbIdent->text(), {QStringLiteral("Confirma"), QStringLiteral("Cancela")}};
}

void frmSenhaFim::press(int index)
{
    if (index == 0)
        btnOK->click();
    else if (index == 1)
        btnCancela->click();
}

void frmSenhaFim::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    forms::setMousePointer(forms::MousePointer::Default);
    txIdent->setFocus();
}

// A text that differs returns early: the window stays open, the field keeps what was typed and the
// time limit goes on running.
void frmSenhaFim::confirma()
{
    // The whole text, blanks and letter case included.
    if (!IguaisTempoConstante(txIdent->text(), m_senha))
        return;
    // Set before accept, so that the flag already holds when the opener gets control back.
    m_lFimVoto = true;
    accept();
}

msgTimer::msgTimer(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(twipsTeclado(0, 0, 3510, 1650).size());
    lbMsg = new QLabel(QStringLiteral("Tempo esgotado"), this);
    lbMsg->setAlignment(Qt::AlignCenter);
    lbMsg->setWordWrap(true);
    lbMsg->setGeometry(twipsTeclado(555, 405, 2355, 495));
    lbMsg->setFont(fonteTeclado(QStringLiteral("MS Sans Serif"), 9.75));
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setGeometry(twipsTeclado(1185, 1080, 1080, 375));
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, [this] { accept(); });
    // The interval stays 0 until event sets the 15 seconds, so the time is counted from the
    // showing and not from the construction.
    Timer1 = new forms::VbTimer(true, 0, this);
    connect(Timer1, &forms::VbTimer::tick, this, [this] {
        Timer1->setEnabled(false);
        accept();
    });
}

forms::Question msgTimer::question() const { return forms::Question{windowTitle(), lbMsg->text(), {btnOk->text()}}; }

void msgTimer::press(int index)
{
    if (index == 0)
        btnOk->click();
}

// Everything is computed from the design's sizes, not from the current geometry, so repeated calls
// do not add up. In design units the label becomes 3510 - 2 * 120 = 3270 wide; if its text needs
// 795 of height instead of 495, the button and the window's bottom move down by 300.
void msgTimer::ajusta()
{
    // The opener's text is wider than the design's label: the label takes the window's
    // width less a margin, in as many lines as the text needs, and the button and the
    // window's bottom follow it down by the design's gaps.
    const QRect janela = twipsTeclado(0, 0, 3510, 1650);
    const QRect rotulo = twipsTeclado(555, 405, 2355, 495);
    const QRect botao = twipsTeclado(1185, 1080, 1080, 375);
    const int margem = twipsTeclado(120, 0, 0, 0).left();
    const int largura = janela.width() - 2 * margem;
    lbMsg->setGeometry(margem, rotulo.top(), largura, std::max(rotulo.height(), lbMsg->heightForWidth(largura)));
    const int desce = lbMsg->geometry().bottom() - rotulo.bottom();
    btnOk->setGeometry(botao.translated(0, std::max(0, desce)));
    setFixedSize(janela.width(), janela.height() + std::max(0, desce));
}

bool msgTimer::event(QEvent* event)
{
    // The text is measured at these events because the opener can change lbMsg after the
    // constructor has run.
    if (event->type() == QEvent::Polish || event->type() == QEvent::Show)
        ajusta();
    // Every activation starts the 15 seconds anew.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) {
        // Going through 0 makes the next line a real change of value, even when the interval was
        // already 15000.
        Timer1->setInterval(0);
        Timer1->setInterval(kTempoLimite);
    }
    return QDialog::event(event);
}

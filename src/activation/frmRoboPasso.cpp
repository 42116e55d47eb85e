/*
 * Modal dialog that gives one typed number to the robo_passo of every animation in the current
 * screen's colAnimas. The constructor builds the widgets and routes the key presses of the text
 * field through eventFilter, which lets teclaAceita decide on typed characters. The model is
 * written only on OK, straight into the shared animation objects; Cancel closes without touching
 * it.
 */
#include "frmRoboPasso.h"

#include "model/Modelo.h"
#include "platform/vb/Conversions.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

frmRoboPasso::frmRoboPasso(EstadoModelo& modelo, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_modelo(modelo)
{
    setObjectName(QStringLiteral("frmRoboPasso"));
    setWindowTitle(QStringLiteral("Alterar passo em robôs"));
    setModal(true);

    auto* quadro = new QFrame(this);
    quadro->setObjectName(QStringLiteral("quadro"));
    // The selector needs the object name set above: QLabel derives from QFrame, so a plain QFrame
    // rule would style the message inside as well.
    quadro->setStyleSheet(QStringLiteral("QFrame#quadro { background: white; border-radius: 10px; }"));
    auto* mensagem = new QLabel(
        QStringLiteral("O passo de todos os comandos diretos para robô desta tela serão alterados para o valor "
                       "a ser definido a seguir."),
        quadro);
    mensagem->setObjectName(QStringLiteral("lbMensagem"));
    mensagem->setWordWrap(true);
    mensagem->setStyleSheet(QStringLiteral("color: #800000; font-weight: bold;"));
    auto* layoutQuadro = new QVBoxLayout(quadro);
    layoutQuadro->addWidget(mensagem);

    auto* rotulo = new QLabel(QStringLiteral("Passo (em milisegundos):"), this);
    txPasso = new QLineEdit(QStringLiteral("100"), this);
    txPasso->setObjectName(QStringLiteral("txPasso"));
    txPasso->setAlignment(Qt::AlignRight);
    // Without this filter, eventFilter would never see the field's keys, since they go to the
    // field and not to the dialog.
    txPasso->installEventFilter(this);
    rotulo->setBuddy(txPasso);

    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancela = new QPushButton(QStringLiteral("Cancela"), this);
    btnCancela->setObjectName(QStringLiteral("btnCancela"));
    connect(btnOk, &QPushButton::clicked, this, &frmRoboPasso::btnOk_Click);
    connect(btnCancela, &QPushButton::clicked, this, &frmRoboPasso::btnCancela_Click);

    auto* linhaPasso = new QHBoxLayout;
    linhaPasso->addWidget(rotulo);
    linhaPasso->addWidget(txPasso);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancela);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(quadro);
    layout->addLayout(linhaPasso);
    layout->addLayout(botoes);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The size must be settled before centring, because rect() is read below. On a 1920 x 1080
    // screen at the origin, a 300 x 200 dialog goes to (959 - 149, 539 - 99) = (810, 440).
    adjustSize();
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->geometry().center() - rect().center());
}

bool frmRoboPasso::teclaAceita(QChar c)
{
    // 9 is Tab and 46 is "."; a minus sign (45) is refused, so a negative step cannot be typed.
    const char16_t u = c.unicode();
    return u == 9 || u == 46 || (u >= u'0' && u <= u'9');
}

bool frmRoboPasso::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txPasso && event->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        const QString texto = tecla->text();
        // A key that types a character passes only as a digit, "." or Tab (Backspace
        // types character 8 and is dropped too); keys that type nothing are not touched.
        if (texto.size() == 1 && !teclaAceita(texto.at(0)))
            return true;
    }
    // Returning true above swallows the key; everything else takes the normal path.
    return QDialog::eventFilter(watched, event);
}

void frmRoboPasso::btnOk_Click()
{
    // With no collection nothing is written, and the dialog still closes as accepted.
    if (const auto& animas = m_modelo.atual.colAnimas) {
        // Item counts from 1, so the last index is Count() itself.
        for (int32_t i = 1; i <= animas->Count(); ++i) {
            try {
                animas->Item(i)->robo_passo = vb::CLng(vb::Val(txPasso->text()));
            } catch (const vb::VbError&) {
                // A value that does not fit leaves this animation as it was.
            }
        }
    }
    accept();
}

void frmRoboPasso::btnCancela_Click()
{
    reject();
}

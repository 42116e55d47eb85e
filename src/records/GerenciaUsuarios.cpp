/*
 * Asks for the management password and for a user's code and name in two modal windows.
 * PortaoSenhaGerencia shows the password window, receives the typed text through a label and
 * compares it with the project's password. The record window stores nothing itself: it checks its
 * boxes and hands their texts to the callback given at construction. In both windows the button
 * and press(0) lead to the same clicaOk.
 */
#include "GerenciaUsuarios.h"

#include "platform/system/WindowServices.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Runs over the longer text without leaving early and gathers the differences with OR: "ab"
// against "ac" leaves 0x62 ^ 0x63 = 1, so false. The UTF-8 bytes are compared, so letter case
// counts.
bool IguaisTempoConstante(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    const qsizetype n = std::max(x.size(), y.size());
    // Different lengths count as a difference from the start, because a missing byte is read as 0
    // below and would equal a real zero byte.
    unsigned diferenca = x.size() == y.size() ? 0u : 1u;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char cx = i < x.size() ? static_cast<unsigned char>(x[i]) : 0;
        const unsigned char cy = i < y.size() ? static_cast<unsigned char>(y[i]) : 0;
        diferenca |= static_cast<unsigned>(cx ^ cy);
    }
    return diferenca == 0;
}

frmSenhaGerencia::frmSenhaGerencia(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Senha para gerenciar usuários"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Senha:"), this));
    m_txSenha = new QLineEdit(this);
    m_txSenha->setEchoMode(QLineEdit::Password);
    layout->addWidget(m_txSenha);
    m_btnOk = new QPushButton(QStringLiteral("Ok"), this);
    m_btnOk->setDefault(true);
    layout->addWidget(m_btnOk);
    connect(m_btnOk, &QPushButton::clicked, this, [this] { clicaOk(); });
    sys::JanelaSempreVisivel(this, true);
}

forms::Question frmSenhaGerencia::question() const
{
    return forms::Question{windowTitle(), QStringLiteral("Senha:"), {QStringLiteral("Ok")}};
}

void frmSenhaGerencia::press(int index)
{
    if (index == 0)
        clicaOk();
}

void frmSenhaGerencia::clicaOk()
{
    // The text must be handed over before the box is cleared.
    if (m_objDestino)
        m_objDestino->setText(m_txSenha->text().trimmed());
    m_txSenha->clear();
    accept();
}

// Expects a senhaGerencia that is not empty, since an empty one would equal the empty label of a
// closed window; gerenciaAberta tests this before calling.
bool PortaoSenhaGerencia(ServicosUsuarios& servicos, const QString& senhaGerencia, QLabel& lbSenha)
{
    // Emptied first, so that a window closed without Ok leaves no earlier text to compare.
    lbSenha.clear();
    {
        frmSenhaGerencia janela;
        janela.setObj(&lbSenha);
        // showModal has to return only after the window closes, because the label is read right
        // after it.
        servicos.dialogs.showModal(janela);
    }
    const bool certa = IguaisTempoConstante(lbSenha.text(), senhaGerencia);
    lbSenha.clear();
    if (!certa && servicos.mensagem)
        servicos.mensagem(QStringLiteral("Senha"), QStringLiteral("Senha inválida !"));
    return certa;
}

// `servicos` is kept by reference and must outlive the window. Tag is set by the caller after
// construction and read when Ok is pressed.
frmCadUsu::frmCadUsu(ServicosUsuarios& servicos, Grava grava, QWidget* parent)
    : QDialog(parent), m_servicos(servicos), m_grava(std::move(grava))
{
    setWindowTitle(QStringLiteral("Cadastro"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setModal(true);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Código:"), this), 0, 0);
    m_txCod = new QLineEdit(this);
    m_txCod->setMaxLength(12);
    layout->addWidget(m_txCod, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Nome:"), this), 1, 0);
    m_txNome = new QLineEdit(this);
    m_txNome->setMaxLength(30);
    layout->addWidget(m_txNome, 1, 1);
    m_btnOk = new QPushButton(QStringLiteral("Ok"), this);
    m_btnOk->setDefault(true);
    layout->addWidget(m_btnOk, 2, 1, Qt::AlignRight);
    connect(m_btnOk, &QPushButton::clicked, this, [this] { clicaOk(); });
    sys::JanelaSempreVisivel(this, true);
}

forms::Question frmCadUsu::question() const
{
    return forms::Question{windowTitle(), Tag, {QStringLiteral("Ok")}};
}

void frmCadUsu::press(int index)
{
    if (index == 0)
        clicaOk();
}

void frmCadUsu::clicaOk()
{
    // Only a box without any character is refused; blanks alone pass and are handed on untrimmed.
    if (m_txCod->text().isEmpty()) {
        m_servicos.mensagem(kTituloUsuarios, QStringLiteral("Informe código !"));
        return;
    }
    if (m_txNome->text().isEmpty()) {
        m_servicos.mensagem(kTituloUsuarios, QStringLiteral("Informe nome !"));
        return;
    }
    // The callback gives no result, so the window closes even when saving failed; reporting that
    // is the callback's task.
    if (m_grava)
        m_grava(Tag, m_txCod->text(), m_txNome->text());
    accept();
}

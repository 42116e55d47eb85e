/*
 * Builds the save window in code and turns the selected folder and the typed name into one bitmap
 * path. escolhe runs the window and, once it has closed, reads sArquivoEscolhido, which
 * btnOk_Click fills only after its checks pass and Cancela empties. caminhoBmp does the joining
 * and needs no window.
 */
#include "drawing/frmGetArq.h"

#include "drawing/frmDesenho.h"
#include "platform/forms/Dialogs.h"
#include "records/ArvorePastas.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace desenho {

namespace {

// At 96 dots per inch a pixel is 15 twips: px(3855) is 257.
int px(int twips) { return twips / 15; }

} // namespace

QString caminhoBmp(const QString& pasta, const QString& nome)
{
    QString caminho = pasta;
    if (!caminho.endsWith(QLatin1Char('/')))
        caminho += QLatin1Char('/');
    // Trimmed before the extension is looked at: "foto.bmp " would otherwise end in "bmp " and get
    // a second ".bmp".
    const QString aparado = nome.trimmed();
    caminho += aparado;
    // Another extension is kept and followed by the new one: "foto.jpg" becomes "foto.jpg.bmp".
    if (aparado.right(4).toUpper() != QLatin1String(".BMP"))
        caminho += QStringLiteral(".bmp");
    return caminho;
}

frmGetArq::frmGetArq(ServicosDesenho& servicos, QWidget* parent) : DialogoCancelaOk(parent), m_s(servicos)
{
    setObjectName(QStringLiteral("frmGetArq"));
    setWindowTitle(QStringLiteral("Salvar fundo"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(px(3855) + 20, px(3930) - 20);
    auto* label1 = new QLabel(QStringLiteral("Selecione pasta e arquivo"), this);
    label1->setGeometry(px(195), px(75), px(3390), px(255));
    arvore = new ArvorePastas(this, m_s.unidades ? m_s.unidades() : std::vector<Unidade>{});
    arvore->trPasta->setGeometry(px(180), px(345), px(3435), px(2265));
    arvore->Label7->setVisible(false);
    auto* label2 = new QLabel(QStringLiteral("Arquivo:"), this);
    label2->move(px(225), px(2745));
    txArq = new QLineEdit(this);
    txArq->setObjectName(QStringLiteral("txArq"));
    txArq->setGeometry(px(1290) - 20, px(2715), px(2280) + 20, px(315) + 2);
    // Counts the typed text alone: 12 characters without the extension give a file name of 16.
    txArq->setMaxLength(12);
    // The buttons below the name box, and the window's bottom below them.
    const int abaixo = txArq->geometry().bottom() + 1 + px(120);
    btnCancela = new QPushButton(QStringLiteral("Cancela"), this);
    btnCancela->setGeometry(px(210), abaixo, px(1095), px(465));
    btnOk = new QPushButton(QStringLiteral("Ok"), this);
    btnOk->setGeometry(px(2460), abaixo, px(1095), px(465));
    // Replaces the provisional height set above; the width stays 277.
    setFixedSize(width(), btnOk->geometry().bottom() + 1 + px(120));
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &frmGetArq::btnOk_Click);
    connect(btnCancela, &QPushButton::clicked, this, [this] {
        sArquivoEscolhido.clear();
        reject();
    });
    arvore->AtualizaDir(QString());
}

// The first check that fails leaves the window open and sArquivoEscolhido untouched, so the user
// can correct the entry and press Ok again.
void frmGetArq::btnOk_Click()
{
    const auto mensagem = [this](const QString& texto) {
        if (m_s.mensagem)
            m_s.mensagem(texto);
    };
    const QString nome = txArq->text();
    if (nome.isEmpty()) {
        mensagem(kMsgInformeNome);
        return;
    }
    QTreeWidgetItem* no = arvore->trPasta->currentItem();
    if (!no) {
        mensagem(kMsgSelecionePasta);
        return;
    }
    // The folder comes from the tree alone.
    if (nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\'))) {
        mensagem(kMsgNomeComPasta);
        return;
    }
    const QString caminho = caminhoBmp(ArvorePastas::chave(no), nome);
    // Without a pergunta service nobody can agree, so an existing file is refused.
    if (QFileInfo::exists(caminho) && !(m_s.pergunta && m_s.pergunta(kMsgSobregrava)))
        return;
    sArquivoEscolhido = caminho;
    accept();
}

// How the window was closed is not asked: an empty string already means no choice.
QString frmGetArq::escolhe(ServicosDesenho& servicos, QWidget* pai)
{
    frmGetArq janela(servicos, pai);
    if (servicos.dialogs)
        servicos.dialogs->showModal(janela);
    else
        janela.exec();
    return janela.sArquivoEscolhido;
}

} // namespace desenho

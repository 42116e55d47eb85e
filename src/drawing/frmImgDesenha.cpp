/*
 * Lets the user pick a picture from a file list, a typed name or address, or the clipboard, and
 * holds that choice until OK. List clicks and Enter in the name box load through carrega, which
 * decodes into m_preview and shows a reduced copy in IMAGE1; a paste fills both directly.
 * sArquivoFigura and lFiguraColada record what was chosen, and Panel3d1_Click reads them to give
 * the drawing window either a path or an image. mostraPasta and defineP refill the list from the
 * shared m_pasta and m_padrao.
 */
#include "drawing/frmImgDesenha.h"

#include "drawing/frmDesenho.h"
#include "records/ArvorePastas.h"
#include "platform/paths/SafeRead.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

namespace desenho {

namespace {

// Twips to pixels at 15 to one: the window's 7080 become 472.
int px(int twips) { return twips / 15; }

// Looks at the prefix alone, in any letter case, so "ftp:x" counts as an address too; label1_Enter
// then asks for a slash as well.
bool eEndereco(const QString& texto)
{
    return texto.left(5).toUpper() == QLatin1String("HTTP:") || texto.left(4).toUpper() == QLatin1String("FTP:");
}

} // namespace

QString textoAjudaCarimbo()
{
    return QStringLiteral(
        "O botão de Colar transfere uma imagem da Área de Transferência do Windows para o objeto Arrastar c/ Imagem. "
        "O botão efeito é utilizado para inserir moldura na imagem e colocar 113 efeitos especiais na abertura desta "
        "imagem. O botão salvar é utilizado para Gravar a Imagem no formato bmp. O botão Transfere é o oposto do botão "
        "Colar: Transfere a imagem deste objeto para a Área de Transferência do Windows. O botão Apaga elimina o "
        "arquivo selecionado do disco (cuidado !).  O botão Tamanho Real altera o tamanho do objeto para se ajustar "
        "ao tamanho original da imagem. ");
}

frmImgDesenha::frmImgDesenha(frmDesenho& desenho, QWidget* parent) : QDialog(parent), m_desenho(desenho)
{
    setObjectName(QStringLiteral("frmImgDesenha"));
    setWindowTitle(QStringLiteral("Inserir figura"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* menu = new QMenuBar(this);
    QAction* ajuda = menu->addAction(QStringLiteral("Ajuda"));
    connect(ajuda, &QAction::triggered, this, &frmImgDesenha::mnuinstrucoes_Click);
    // The menu bar is a plain child and no layout makes room for it, so each control placed
    // directly on the window is moved down by its height.
    const int y0 = menu->sizeHint().height();
    // The width is final, the height provisional: it is set again once the reminder has its place.
    setFixedSize(px(7080), px(5640) + y0 - 20);

    auto* lbArq = new QLabel(QStringLiteral("Arquivo:"), this);
    lbArq->move(px(180), y0 + px(120));
    label1 = new QLineEdit(this);
    label1->setObjectName(QStringLiteral("label1"));
    label1->setGeometry(px(960), y0 + px(75), px(5985), px(315));
    label1->installEventFilter(this);
    arvore = new ArvorePastas(this, m_desenho.servicos().unidades ? m_desenho.servicos().unidades()
                                                                   : std::vector<Unidade>{});
    arvore->trPasta->setGeometry(px(135), y0 + px(465), px(3720), px(2265));
    arvore->Label7->setVisible(false);
    connect(arvore->trPasta, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* no, int) { mostraPasta(ArvorePastas::chave(no)); });
    // Collapsing the selected folder lists its own files; expanding one shows its first
    // sub-folder.
    connect(arvore->trPasta, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* no) {
        if (no == arvore->trPasta->currentItem())
            mostraPasta(ArvorePastas::chave(no));
    });
    connect(arvore->trPasta, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* no) {
        if (no->childCount() > 0)
            arvore->trPasta->scrollToItem(no->child(0));
    });
    File1 = new QListWidget(this);
    File1->setGeometry(px(150), y0 + px(2850), px(3705), px(1590));
    // itemClicked comes from the mouse: moving through the list with the arrow keys changes the
    // current row but loads no picture.
    connect(File1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { File1_Click(item->text()); });
    auto* ex = new QGroupBox(QStringLiteral("Extensão"), this);
    ex->setGeometry(px(150), y0 + px(4500), px(3720), px(795));
    // The two choices one under the other at their own size (the long one as wide as the
    // frame lets it be); the frame grows to hold them.
    Option3 = new QRadioButton(QStringLiteral("*.bmp;*.tif;*.pcx;*.jpg;*.gif;*.wmf"), ex);
    // setChecked emits no clicked signal, so defineP does not run here and the first listing uses
    // kPadraoInicial; kPadraoFiguras comes in when the user clicks this option.
    Option3->setChecked(true);
    Option4 = new QRadioButton(QStringLiteral("*.*"), ex);
    // The frame is 248 pixels wide; 6 on each side leave 236 for an option.
    const int larguraOpcao = ex->width() - 2 * px(90);
    Option3->setGeometry(px(90), px(270), std::min(larguraOpcao, Option3->sizeHint().width()),
                         Option3->sizeHint().height());
    Option4->setGeometry(px(90), Option3->geometry().bottom() + 3, std::min(larguraOpcao, Option4->sizeHint().width()),
                         Option4->sizeHint().height());
    ex->resize(ex->width(), std::max(ex->height(), Option4->geometry().bottom() + 1 + px(90)));
    connect(Option3, &QRadioButton::clicked, this, [this] { defineP(kPadraoFiguras); });
    connect(Option4, &QRadioButton::clicked, this, [this] { defineP(QStringLiteral("*.*")); });
    command3 = new QPushButton(QStringLiteral("Colar"), this);
    command3->setGeometry(px(4005), y0 + px(480), px(960), px(390));
    copia = new QPushButton(QStringLiteral("Copiar"), this);
    copia->setGeometry(px(4005), y0 + px(900), px(960), px(390));
    btotrans = new QPushButton(QStringLiteral("Transfere"), this);
    btotrans->setGeometry(px(4005), y0 + px(1320), px(960), px(390));
    connect(command3, &QPushButton::clicked, this, &frmImgDesenha::command3_Click);
    connect(copia, &QPushButton::clicked, this, &frmImgDesenha::copia_Click);
    connect(btotrans, &QPushButton::clicked, this, &frmImgDesenha::btotrans_Click);
    IMAGE1 = new QLabel(this);
    IMAGE1->setObjectName(QStringLiteral("IMAGE1"));
    IMAGE1->setGeometry(px(5070), y0 + px(495), px(1875), px(1935));
    IMAGE1->setFrameShape(QFrame::Box);
    IMAGE1->setAlignment(Qt::AlignCenter);
    Panel3d1 = new QPushButton(QStringLiteral("OK"), this);
    Panel3d1->setGeometry(px(5115), y0 + px(4785), px(1575), px(450));
    Panel3d1->setDefault(true);
    connect(Panel3d1, &QPushButton::clicked, this, &frmImgDesenha::Panel3d1_Click);
    lbMensagem = new QLabel(kMsgLembreteCarimbo, this);
    QFont f = lbMensagem->font();
    f.setBold(true);
    f.setPointSizeF(9.75);
    lbMensagem->setFont(f);
    // The reminder goes below the "Extensão" frame and OK, and the window ends below it.
    const int abaixo = std::max(ex->geometry().bottom(), Panel3d1->geometry().bottom()) + 4;
    lbMensagem->setGeometry(px(900), abaixo, px(4905) + 40, lbMensagem->sizeHint().height());
    setFixedSize(width(), lbMensagem->geometry().bottom() + 1 + px(90));
    // Timer1_Timer searches the style sheet for this colour text to know which colour is showing,
    // so the spelling must stay the same in both places.
    lbMensagem->setStyleSheet(QStringLiteral("color: #000000;"));
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmImgDesenha::Timer1_Timer);
    Timer1->start();

    // Opening: no choice yet; the drives, the first fixed one selected and listed.
    m_desenho.nSelFigura = 0;
    arvore->AtualizaDir(QString());
    // With no current folder the list and m_pasta stay empty until the user clicks one.
    if (QTreeWidgetItem* no = arvore->trPasta->currentItem())
        mostraPasta(ArvorePastas::chave(no));
}

void frmImgDesenha::mensagem(const QString& texto)
{
    if (m_desenho.servicos().mensagem)
        m_desenho.servicos().mensagem(texto);
}

// The folder is tested before anything changes: when it is missing, m_pasta and the list still
// belong together, and File1_Click goes on building correct paths from them.
void frmImgDesenha::mostraPasta(const QString& pasta)
{
    if (!QDir(pasta).exists()) {
        mensagem(editor::kMsgDriverIndisponivel);
        return;
    }
    m_pasta = pasta;
    File1->clear();
    QDir listagem(pasta);
    // Each pattern becomes a filter of its own, "*.bmp;*.gif" giving two. QDir ignores letter case
    // unless told otherwise, so "FOTO.BMP" is listed as well.
    listagem.setNameFilters(m_padrao.split(QLatin1Char(';')));
    listagem.setFilter(QDir::Files);
    listagem.setSorting(QDir::Name | QDir::IgnoreCase);
    File1->addItems(listagem.entryList());
}

// The pattern is kept even while no folder is shown; the next mostraPasta applies it.
void frmImgDesenha::defineP(const QString& padrao)
{
    m_padrao = padrao;
    if (!m_pasta.isEmpty())
        mostraPasta(m_pasta);
}

// Without a preview, btotrans_Click has nothing to send and refuses.
void frmImgDesenha::esvazia()
{
    m_preview = QImage();
    IMAGE1->clear();
}

// Returns true with m_preview and IMAGE1 filled. On failure it leaves both as they were, so
// clearing an old preview is the caller's part. formato tells the caller which message fits:
// msgFormatoFigura when it is true, the text in erro otherwise.
bool frmImgDesenha::carrega(const QString& arquivo, QString& erro, bool& formato)
{
    // Cleared first, so that a refusal before decoding counts as an access or size problem and not
    // as an unknown format.
    formato = false;
    // A listed or typed name may be a pipe or a device: refused before it is read.
    QFile dados(arquivo);
    if (!paths::openForReading(dados, &erro))
        return false;
    QImageReader leitor;
    if (QString motivo; !paths::readFrom(leitor, dados, arquivo, {}, &motivo)) {
        erro = paths::whyPictureRefused(arquivo, motivo);
        return false;
    }
    // A small file may declare a huge picture: refused before its pixels are decoded.
    if (!paths::withinPixelBound(leitor, arquivo, &erro))
        return false;
    const QImage img = paths::readUpright(leitor);
    if (img.isNull()) {
        // Only these two reader errors concern the file's format; other decoding failures are
        // reported through erro.
        formato = leitor.error() == QImageReader::UnsupportedFormatError
               || leitor.error() == QImageReader::InvalidDataError;
        erro = paths::whyNotReadImage(leitor, arquivo);
        return false;
    }
    // The full picture is kept here for OK and "Transfere"; the label gets a copy fitted into 123
    // by 127 pixels, its 125 by 129 less the frame. A picture of 1230 by 400 shows as 123 by 40.
    m_preview = img;
    // Scaled before it becomes a pixmap, so that a large picture is not copied whole.
    IMAGE1->setPixmap(QPixmap::fromImage(
        img.scaled(IMAGE1->size() - QSize(2, 2), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return true;
}

// The path goes into label1 first and is read back from there; if loading fails, the box is
// emptied again so that it does not name a picture that was not taken.
void frmImgDesenha::File1_Click(const QString& nome)
{
    // A root such as "C:/" already ends with the slash, while "C:/Fotos" needs one before the
    // name.
    QString pasta = m_pasta;
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    label1->setText(pasta + nome);
    QString erro;
    bool formato = false;
    if (!carrega(label1->text(), erro, formato)) {
        mensagem(formato ? msgFormatoFigura(label1->text()) : erro);
        esvazia();
        label1->clear();
        return;
    }
    // Recorded only after the file has loaded. Resetting the flag cancels an earlier paste, which
    // OK would otherwise prefer to this file.
    sArquivoFigura = label1->text();
    lFiguraColada = false;
}

// Runs on Enter in the name box. An address is downloaded and its local copy loaded; other text is
// taken as a file path.
void frmImgDesenha::label1_Enter()
{
    const QString texto = label1->text();
    if (eEndereco(texto)) {
        // An address without a slash, such as "http:foto", is ignored without a message, and the
        // preview stays.
        if (!texto.contains(QLatin1Char('/')))
            return;
        // A missing download service gives an empty path and so ends in the same message as a
        // failed download.
        const QString local = m_desenho.servicos().baixaFigura ? m_desenho.servicos().baixaFigura(texto) : QString();
        if (local.isEmpty()) {
            mensagem(kMsgNaoEncontradoSite);
            esvazia();
            label1->clear();
            return;
        }
        // The local copy becomes the choice before it is decoded: if the preview fails, the
        // message appears, but OK still hands over this path. A typed file name, further down, is
        // recorded only once it has loaded.
        lFiguraColada = false;
        sArquivoFigura = local;
        esvazia();
        QString erro;
        bool formato = false;
        if (!carrega(local, erro, formato))
            mensagem(formato ? msgFormatoFigura(local) : erro);
        return;
    }
    // Comes before the existence test, so a wrong or empty name also removes the old preview.
    esvazia();
    if (!QFileInfo::exists(texto))
        return; // a file that is not there: no message
    QString erro;
    bool formato = false;
    if (!carrega(texto, erro, formato)) {
        if (formato) {
            mensagem(msgFormatoFigura(texto));
            mensagem(kMsgTalvezWmf);
        } else {
            mensagem(erro);
        }
        esvazia();
        return;
    }
    sArquivoFigura = texto;
    lFiguraColada = false;
}

void frmImgDesenha::command3_Click()
{
    const QImage img = QApplication::clipboard()->image();
    // A clipboard without an image changes nothing: the preview and the earlier choice remain.
    if (img.isNull()) {
        mensagem(kMsgFormatoColar);
        return;
    }
    m_preview = img;
    // Scaled before it becomes a pixmap, so that a large picture is not copied whole.
    IMAGE1->setPixmap(QPixmap::fromImage(
        img.scaled(IMAGE1->size() - QSize(2, 2), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // Makes OK send m_preview; a path left in sArquivoFigura is then passed over.
    lFiguraColada = true;
}

void frmImgDesenha::btotrans_Click()
{
    const QListWidgetItem* item = File1->currentItem();
    // item is null while the list has no current row; the preview alone then decides.
    if (item && item->text().right(3) == QLatin1String("ico")) {
        mensagem(kMsgFormatoTransferir);
        return;
    }
    if (m_preview.isNull()) {
        mensagem(kMsgFormatoTransferir);
        return;
    }
    // Sends the picture at full size, not the reduced copy in the label.
    QApplication::clipboard()->setImage(m_preview);
    mensagem(kMsgCopiadoTransferencia);
}

void frmImgDesenha::copia_Click()
{
    const QString texto = label1->text();
    if (texto.isEmpty() || texto == QLatin1String("Área de Transferência"))
        mensagem(kMsgSelecioneCopiar);
}

void frmImgDesenha::Panel3d1_Click()
{
    // Counts the text in the name box: 100 characters pass, 101 keep the window open.
    if (label1->text().size() > 100) {
        mensagem(kMsgPath100);
        return;
    }
    // The constructor set 0, so a window closed without OK leaves that value. OK reports -1 even
    // when nothing was picked, and then LeFigura is not called.
    m_desenho.nSelFigura = -1;
    // A pasted picture is handed over as it is; a file by its name.
    if (lFiguraColada)
        m_desenho.LeFigura(m_preview);
    else if (!sArquivoFigura.isEmpty())
        m_desenho.LeFigura(sArquivoFigura);
    accept();
}

void frmImgDesenha::mnuinstrucoes_Click()
{
    mensagem(textoAjudaCarimbo());
}

// The style sheet itself holds the state: black is found and turns red, and at the next tick, a
// second later, it is not found and turns black.
void frmImgDesenha::Timer1_Timer()
{
    const bool preto = lbMensagem->styleSheet().contains(QLatin1String("#000000"));
    lbMensagem->setStyleSheet(preto ? QStringLiteral("color: #FF0000;") : QStringLiteral("color: #000000;"));
}

// Sees the name box's events before the box does, because the constructor installed this window as
// its filter. Whatever is not Return or the keypad's Enter goes on to QDialog.
bool frmImgDesenha::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == label1 && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            label1_Enter();
            return true; // Enter in the name box loads; it does not press OK
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

forms::Question frmImgDesenha::question() const
{
    return forms::Question{windowTitle(), QString(), {QStringLiteral("OK")}};
}

// The indexes follow the button list in question(), where OK is the only entry, at 0; another
// index closes the window without a choice.
void frmImgDesenha::press(int index)
{
    if (index == 0)
        Panel3d1_Click();
    else
        reject();
}

// Nothing is returned: before the local window is destroyed, OK has already passed the choice to
// desenho.
void frmImgDesenha::abre(frmDesenho& desenho)
{
    frmImgDesenha janela(desenho, &desenho);
    if (desenho.servicos().dialogs)
        desenho.servicos().dialogs->showModal(janela);
    else
        janela.exec();
}

} // namespace desenho

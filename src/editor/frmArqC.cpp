/*
 * Lets the user pick a colour by clicking on a picture. A folder chosen in the tree fills the file
 * list through mostraPasta; a file clicked there, or a path or web address confirmed with Enter,
 * goes through carregaFigura, and AtualizaImg then places the picture and sets the scroll bars.
 * m_imagem holds the pixels of what picSel shows, and a click reads the colour from it into the
 * sample box. The target receives that colour only when OK is pressed. Service functions may be
 * absent and are tested before being called.
 */
#include "editor/frmArqC.h"
#include "platform/controls/FigurasTexto.h"

#include "editor/Amostra.h"
#include "platform/forms/MousePointer.h"
#include "platform/vb/Colors.h"
#include "records/ArvorePastas.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

#include <cmath>

namespace editor {

namespace {

// Integer division drops the remainder, so positions round down to whole pixels.
int px(int twips) { return twips / 15; }

// The patterns of the file list.
const QStringList kPadroes = {QStringLiteral("*.bmp"), QStringLiteral("*.tiff"), QStringLiteral("*.pcx"),
                              QStringLiteral("*.jpg"), QStringLiteral("*.wmf")};

bool eEndereco(const QString& texto)
{
    return texto.startsWith(QLatin1String("HTTP:"), Qt::CaseInsensitive)
        || texto.startsWith(QLatin1String("FTP:"), Qt::CaseInsensitive);
}

// A scroll bar's range and steps for the part of the picture outside the view; hidden
// when the picture fits, which centres it.
int ajustaBarra(QScrollBar* barra, int figura, int vista)
{
    // Returns where the picture's edge goes along this axis. A picture of 1000 in a view of 247
    // gets a range of 753, steps of 38 and 75, and starts at 0; one of 100 hides the bar and
    // starts at 73. The lower bound of 1 matters for a small excess: 5 / 20 rounds to 0, and the
    // arrows would not move.
    if (figura > vista) {
        const int alcance = figura - vista;
        barra->setRange(0, alcance);
        barra->setSingleStep(std::max(1, int(std::nearbyint(alcance / 20.0))));
        barra->setPageStep(std::max(1, int(std::nearbyint(alcance / 10.0))));
        barra->setVisible(true);
        return 0;
    }
    barra->setVisible(false);
    return (vista - figura) / 2;
}

} // namespace

frmArqC::frmArqC(ServicosCor& servicos, QWidget* parent) : DialogoCancelaOk(parent), m_s(servicos)
{
    setObjectName(QStringLiteral("frmArqC"));
    setWindowTitle(QStringLiteral("Seleção de cor a partir de figura"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(7965), px(5790));
    QFont letra = font();
    letra.setPointSizeF(7.5);
    setFont(letra);

    auto* titulo = new QLabel(QStringLiteral("Selecione o arquivo e clique na figura para selecionar uma cor"), this);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    titulo->setGeometry(px(180), px(120), px(5730) + 60, px(285));
    auto* lbArq = new QLabel(QStringLiteral("Arquivo:"), this);
    lbArq->move(px(150), px(570));
    label1 = new QLineEdit(this);
    label1->setGeometry(px(885), px(540), px(6960), px(315));
    label1->installEventFilter(this);

    arvore = new ArvorePastas(this, m_s.unidades ? m_s.unidades() : std::vector<Unidade>{});
    arvore->trPasta->setGeometry(px(90), px(945), px(3675), px(2415));
    arvore->Label7->setVisible(false);
    connect(arvore->trPasta, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* no, int) { mostraPasta(ArvorePastas::chave(no)); });
    File1 = new QListWidget(this);
    File1->setGeometry(px(105), px(3450), px(3660), px(2175));
    connect(File1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { File1_Click(item->text()); });

    Picture1 = new QWidget(this);
    // Picture1 is the window onto the picture: picSel, its child, may be larger and is clipped by
    // it, so scrolling is done by moving picSel.
    Picture1->setGeometry(px(3855), px(900), px(3705), px(3900));
    picSel = new QLabel(Picture1);
    picSel->setGeometry(1, 0, px(11340), px(7560));
    picSel->setAutoFillBackground(true);
    QPalette p = picSel->palette();
    // picSel_Click samples the Window colour when no pixel is hit, so that role is given the same
    // colour the background shows.
    p.setColor(QPalette::Window, p.color(QPalette::Base));
    picSel->setPalette(p);
    picSel->installEventFilter(this);
    vS = new QScrollBar(Qt::Vertical, this);
    vS->setGeometry(px(7575), px(915), px(285), px(3870));
    hS = new QScrollBar(Qt::Horizontal, this);
    hS->setGeometry(px(3855), px(4815), px(3705), px(300));
    // Without tracking, a dragged bar reports its value on release, so the picture moves once and
    // not at each step of the drag.
    vS->setTracking(false);
    hS->setTracking(false);
    // Each bar changes one coordinate and keeps the other, so a picture centred along the other
    // axis stays centred.
    connect(hS, &QScrollBar::valueChanged, this, [this](int v) { picSel->move(-v, picSel->y()); });
    connect(vS, &QScrollBar::valueChanged, this, [this](int v) { picSel->move(picSel->x(), -v); });

    auto* lbSel = new QLabel(QStringLiteral("Cor selecionada:"), this);
    lbSel->move(px(3915), px(5355));
    picCorSel = new Amostra(this, kCorFaceBotao);
    picCorSel->setGeometry(px(5175), px(5280), px(435), px(390));
    btnCancela = new QPushButton(QStringLiteral("Cancela"), this);
    btnCancela->setGeometry(px(5760), px(5340), px(1035), px(375));
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setGeometry(px(6855), px(5340), px(1050), px(360));
    // In a dialog, Enter presses an auto-default button; here Enter belongs to the file box, where
    // it loads the picture.
    for (QPushButton* b : {btnCancela, btnOk})
        b->setAutoDefault(false);
    connect(btnOk, &QPushButton::clicked, this, &frmArqC::btnOk_Click);
    connect(btnCancela, &QPushButton::clicked, this, [this] { reject(); });

    // AtualizaDir: the drives, the first fixed one selected and listed.
    arvore->AtualizaDir(QString());
    // itemClicked answers to the user's clicks alone, so the folder selected by AtualizaDir has to
    // be listed explicitly.
    if (QTreeWidgetItem* no = arvore->trPasta->currentItem())
        mostraPasta(ArvorePastas::chave(no));
}

frmArqC::~frmArqC() = default;

// A folder that cannot be reached leaves the previous folder and its list in place. m_pasta and
// the list must change together, because File1_Click joins the clicked name to m_pasta.
void frmArqC::mostraPasta(const QString& pasta)
{
    const QDir dir(pasta);
    if (!dir.exists()) {
        if (m_s.MsgBox)
            m_s.MsgBox(kMsgDriverIndisponivel);
        return;
    }
    m_pasta = pasta;
    File1->clear();
    QDir listagem(pasta);
    listagem.setNameFilters(kPadroes);
    listagem.setFilter(QDir::Files);
    listagem.setSorting(QDir::Name | QDir::IgnoreCase);
    File1->addItems(listagem.entryList());
}

// Changes nothing until the picture has been read. The label then takes exactly the picture's
// size, so a mouse position in it is also a pixel position in m_imagem.
bool frmArqC::carregaFigura(const QString& arquivo, QString& erro)
{
    const QImage imagem = controls::figuraParaTexto(arquivo, &erro);
    if (imagem.isNull())
        return false;
    m_imagem = imagem;
    picSel->setPixmap(QPixmap::fromImage(imagem));
    picSel->resize(imagem.size());
    return true;
}

// Empties the pixels and the display together; until another picture loads, clicks sample the
// background.
void frmArqC::esvazia()
{
    m_imagem = QImage();
    picSel->clear();
}

void frmArqC::File1_Click(const QString& nome)
{
    label1->setText(QDir(m_pasta).filePath(nome));
    forms::setMousePointer(forms::MousePointer::Hourglass);
    QString erro;
    const bool ok = carregaFigura(label1->text(), erro);
    // The pointer is restored before the outcome is handled, so a message box does not appear
    // under the hourglass.
    forms::setMousePointer(forms::MousePointer::Default);
    if (ok) {
        AtualizaImg();
        return;
    }
    if (m_s.MsgBox)
        m_s.MsgBox(label1->text().endsWith(QLatin1String(".bmp")) ? kMsgFormatoNaoSuportado
                                                                   : QStringLiteral("20000:") + erro);
    // Comes after the message, whose choice depends on the path still being in the box.
    esvazia();
    label1->clear();
}

void frmArqC::label1_Enter()
{
    forms::setMousePointer(forms::MousePointer::Hourglass);
    // Emptied before anything is checked, so whichever exit is taken below, no earlier picture
    // stays beside a new path.
    esvazia();
    QString texto = label1->text();
    QString arquivo;
    QString erro;
    if (eEndereco(texto)) {
        if (texto.lastIndexOf(QLatin1Char('/')) < 0) {
            forms::setMousePointer(forms::MousePointer::Default);
            return;
        }
        arquivo = m_s.baixaFigura ? m_s.baixaFigura(texto, erro) : QString();
        if (arquivo.isEmpty()) {
            forms::setMousePointer(forms::MousePointer::Default);
            if (m_s.MsgBox)
                m_s.MsgBox(erro);
            return;
        }
        // The box now shows the local file, while texto keeps the address typed; the .bmp test at
        // the end looks at that address.
        label1->setText(arquivo);
    } else {
        arquivo = texto;
        // A missing file leaves the view empty without a message.
        if (!QFileInfo(arquivo).isFile()) {
            forms::setMousePointer(forms::MousePointer::Default);
            return;
        }
    }
    const bool ok = carregaFigura(arquivo, erro);
    forms::setMousePointer(forms::MousePointer::Default);
    if (ok) {
        AtualizaImg();
        return;
    }
    if (m_s.MsgBox)
        m_s.MsgBox(texto.endsWith(QLatin1String(".bmp")) ? kMsgFormatoNaoSuportado : QStringLiteral("20000:") + erro);
}

// Resetting the bars may fire their handlers, which also move picSel, so the final placement comes
// last. A picture of 1000 x 200 in the 247 x 260 view gets a horizontal bar, sits at the left edge
// and is centred 30 down.
void frmArqC::AtualizaImg()
{
    picSel->move(0, 0);
    hS->setValue(0);
    vS->setValue(0);
    const int topo = ajustaBarra(vS, picSel->height(), Picture1->height());
    const int esquerda = ajustaBarra(hS, picSel->width(), Picture1->width());
    picSel->move(esquerda, topo);
}

void frmArqC::picSel_Click(QPoint ponto)
{
    // A button released after dragging off the label still reports here, with negative or too
    // large coordinates; the test keeps pixelColor within the picture.
    if (m_imagem.isNull() || !m_imagem.rect().contains(ponto)) {
        // Only the background shows: its colour is sampled.
        picCorSel->setBackColorVb(vb::fromQColor(picSel->palette().color(QPalette::Window)));
        return;
    }
    picCorSel->setBackColorVb(vb::fromQColor(m_imagem.pixelColor(ponto)));
}

// m_alvo may be null, and the dialog then just closes as accepted. Cancelling leaves the target's
// colour as it was.
void frmArqC::btnOk_Click()
{
    if (m_alvo)
        m_alvo->setBackColorVb(picCorSel->BackColor());
    accept();
}

bool frmArqC::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == label1 && eEnter(evento)) {
        label1_Enter();
        // Enter ends here, so the dialog does not act on it as well. The mouse release below is
        // handled and still passed on.
        return true;
    }
    if (objeto == picSel && evento->type() == QEvent::MouseButtonRelease) {
        const QPointF p = static_cast<QMouseEvent*>(evento)->position();
        picSel_Click(QPoint(int(std::nearbyint(p.x())), int(std::nearbyint(p.y()))));
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace editor

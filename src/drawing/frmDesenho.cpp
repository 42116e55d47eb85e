/*
 * Wires the drawing window, its view and its floating palette to one shared FerramentasDesenho,
 * which holds the canvas and the state of the tools. A palette button or a mouse or key event of
 * the view changes that state first; sincroniza then brings the cursor, colour bar, palette and
 * view into line with it. PosicionaTelaDesenho lays out the view and scroll bars, and has to run
 * again when the colour bar appears or goes, since the bar takes height from the view. For use,
 * the canvas comes from desenhaTela and the window is shown by abre, which also creates the
 * palette.
 */
#include "drawing/frmDesenho.h"
#include "platform/paths/SafeRead.h"

#include "drawing/frmGetArq.h"
#include "drawing/frmImgDesenha.h"
#include "editor/Amostra.h"
#include "editor/frmCorGer.h"
#include "platform/vb/Colors.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QPixmap>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace desenho {

namespace {

// Lengths are given in twips, 15 to a pixel at 96 dpi; the division drops the remainder, so
// px(390) is 26.
int px(int twips) { return twips / 15; }

// The palette's buttons: key, description, tooltip, grouped.
struct BotaoPaleta {
    // Becomes the action's object name and is what Toolbar1_ButtonClick compares, so a key changed
    // here must change there too. A null key marks a separator.
    const char* chave;
    const char* descricao;
    const char* dica;
    // True makes the button checkable and a member of the exclusive group, so it stays pressed
    // until another is chosen; false is for one-off commands.
    bool agrupado;
};
const BotaoPaleta kBotoes[] = {
    {"Aponta", "Aponta", "", true},
    {"Lapis", "Lapis", "Desenho livre com o mouse", true},
    {"Linha", "Linha", "Desenha linha", true},
    {"Recorta", "Recorta", "Copia uma área do desenha para outra", true},
    {"Quadrado", "Quadrado", "Desenha quadrado vazio", true},
    {"QuadradoC", "Quadrado cheio", "Desenha quadrado cheio", true},
    {"Elipse", "Elipse", "Desenha elipse vazia", true},
    {"ElipseC", "Elipse cheia", "Desenha elipse cheia", true},
    {"Preenche", "Preenche", "Preenche uma área com a cor selecionada", true},
    {"Apaga", "Apaga", "Apaga área posicionada pelo mouse", true},
    {"Zoom", "Zoom", "Zoom de uma área, permitindo alteração", true},
    {"Imagem", "Imagem", "Carimbo com figura selecionada", true},
    {nullptr, nullptr, nullptr, false},
    {"ExecAnima", "Executa animação", "Roda animação", true},
    {"DelAnima", "Exclui animação", "Elimina animação", true},
    {"Grava", "Salva figura", "Salva figura", false},
    {"Imprime", "Imprime", "Imprime figura", false},
    {"Sair", "Sair", "Sai do módulo de desenho", false},
};

// Without autoFillBackground a child widget would let its parent's background show through and the
// palette colour would have no effect.
void pinta(QWidget* w, QColor cor)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
}

} // namespace

// The order is that of the bar's buttons: the entry at index i belongs to the button with id i +
// 1.
const std::array<int32_t, 16>& frmDesenho::coresPadrao()
{
    static const std::array<int32_t, 16> cores = {
        vb::RGB(0, 0, 0),       vb::RGB(0, 0, 128),   vb::RGB(0, 128, 0),     vb::RGB(0, 128, 128),
        vb::RGB(128, 0, 0),     vb::RGB(128, 0, 128), vb::RGB(128, 128, 0),   vb::RGB(192, 192, 192),
        vb::RGB(128, 128, 128), vb::RGB(0, 0, 255),   vb::RGB(0, 255, 0),     vb::RGB(0, 255, 255),
        vb::RGB(255, 0, 0),     vb::RGB(255, 0, 255), vb::RGB(255, 255, 0),   vb::RGB(255, 255, 255),
    };
    return cores;
}

// --- palette ---

frmPrimitivas::frmPrimitivas(frmDesenho& desenho, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_desenho(desenho)
{
    setObjectName(QStringLiteral("frmPrimitivas"));
    setWindowTitle(QStringLiteral("Desenho"));
    Toolbar1 = new QToolBar(this);
    Toolbar1->setOrientation(Qt::Vertical);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* grupo = new QActionGroup(this);
    grupo->setExclusive(true);
    for (const BotaoPaleta& b : kBotoes) {
        if (!b.chave) {
            Toolbar1->addSeparator();
            continue;
        }
        QAction* a = Toolbar1->addAction(QString::fromUtf8(b.descricao));
        a->setObjectName(QString::fromUtf8(b.chave));
        a->setToolTip(QString::fromUtf8(b.dica));
        if (b.agrupado) {
            a->setCheckable(true);
            grupo->addAction(a);
        }
        // The lambda keeps its own copy of the key, as the loop variable is gone by the time the
        // button is clicked.
        const QString chave = a->objectName();
        connect(a, &QAction::triggered, this, [this, chave] { Toolbar1_ButtonClick(chave); });
    }
    // setChecked emits toggled but not triggered, so this only marks the button and runs no tool
    // code.
    botao(QStringLiteral("Aponta"))->setChecked(true);
    Toolbar1->adjustSize();
    resize(Toolbar1->sizeHint());
}

// Separators have an empty object name, so a real key passes over them; an unknown key gives
// nullptr.
QAction* frmPrimitivas::botao(const QString& chave) const
{
    for (QAction* a : Toolbar1->actions())
        if (a->objectName() == chave)
            return a;
    return nullptr;
}

// Only marks the button. As triggered is not emitted, frmDesenho::SelAponta can call this without
// coming back through Toolbar1_ButtonClick.
void frmPrimitivas::pressiona(const QString& chave)
{
    if (QAction* a = botao(chave))
        a->setChecked(true);
}

// Clears the zoom flag, cursor and zoom hint of the previous tool, then hands the key to the
// matching member. Tools that need the window as well (pointer, picture, save, print) go through
// frmDesenho, the others straight to the tools, with sincroniza at the end showing the result.
void frmPrimitivas::Toolbar1_ButtonClick(const QString& chave)
{
    frmDesenho& d = m_desenho;
    d.SetZoom(false);
    d.unsetCursor();
    d.lbEsc->setVisible(false);
    d.ChecaStatusZoom();
    // Read before the branches below, which may themselves show or hide the bar.
    const bool barra = d.picCor->isVisible();
    const bool aponta = chave == QLatin1String("Aponta");
    // A new layout is wanted only when the bar is about to change: pointer with the bar shown, or
    // another button with it hidden. Going from pencil to line with the bar shown gives false,
    // which spares the view a jump back to scroll position 0.
    const bool lRedimensiona = (aponta && barra) || (!aponta && !barra);
    FerramentasDesenho& f = d.ferramentas;
    if (aponta) {
        d.SelAponta();
    } else if (chave == QLatin1String("Lapis")) {
        f.ClickLapis();
    } else if (chave == QLatin1String("Linha")) {
        f.ClickLinha();
    } else if (chave == QLatin1String("Recorta")) {
        f.ClickRecorta();
    } else if (chave == QLatin1String("Quadrado")) {
        f.ClickQuadrado();
    } else if (chave == QLatin1String("QuadradoC")) {
        f.ClickQuadradoCheio();
    } else if (chave == QLatin1String("Elipse")) {
        f.ClickElipse();
    } else if (chave == QLatin1String("ElipseC")) {
        f.ClickElipseCheia();
    } else if (chave == QLatin1String("Preenche")) {
        f.ClickPreenche();
    } else if (chave == QLatin1String("Apaga")) {
        f.ClickApaga();
    } else if (chave == QLatin1String("Zoom")) {
        f.ClickZoom();
        d.lbEsc->setVisible(true);
    } else if (chave == QLatin1String("Imagem")) {
        // The bar goes and the view is laid out without it before the picture window opens.
        if (barra) {
            d.picCor->setVisible(false);
            d.PosicionaTelaDesenho();
        }
        d.ClickImagem();
    } else if (chave == QLatin1String("Grava")) {
        d.ClickSalvar();
    } else if (chave == QLatin1String("Imprime")) {
        d.ClickPrint();
    } else if (chave == QLatin1String("Sair")) {
        // The window has WA_DeleteOnClose and its destructor deletes this palette, so nothing may
        // follow that still arranges either of them.
        d.close();
        return;
    }
    d.sincroniza();
    if (lRedimensiona)
        d.PosicionaTelaDesenho();
}

void frmPrimitivas::closeEvent(QCloseEvent* e)
{
    e->ignore();
}

// --- view ---

VistaDesenho::VistaDesenho(FerramentasDesenho& f, frmDesenho& janela) : QWidget(&janela), m_f(f), m_janela(janela)
{
    setObjectName(QStringLiteral("picCorpo"));
    // Moves must arrive with no button held too: the line tool works by two clicks, and its rubber
    // band follows the pointer between them.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    pinta(this, Qt::white);
}

void VistaDesenho::paintEvent(QPaintEvent*)
{
    if (!m_f.temCanvas())
        return;
    QPainter p(this);
    p.drawImage(0, 0, m_f.vista());
}

void VistaDesenho::mouseMoveEvent(QMouseEvent* e)
{
    // Takes the keyboard as soon as the pointer moves over the view, so that Esc and the arrow
    // keys work without a click first.
    setFocus();
    // Scrolling moves this whole widget inside the window, so positions within it are already
    // canvas pixels and need no scroll offset.
    m_f.mouseMove(e->buttons(), e->position().toPoint());
    m_janela.sincroniza();
}

void VistaDesenho::mousePressEvent(QMouseEvent*)
{
    m_pressionado = true;
}

void VistaDesenho::mouseReleaseEvent(QMouseEvent* e)
{
    // Kept from before mouseUp and click, as either may change the tool.
    const auto antes = m_f.nFerramenta;
    m_f.mouseUp();
    // The click follows the release of a button pressed over the view.
    if (m_pressionado && rect().contains(e->position().toPoint()))
        m_f.click();
    m_pressionado = false;
    // A tool that hands back to the pointer by itself (the copy, once it has copied): the
    // palette shows the pointer pressed again, as when it is chosen there.
    if (antes != Aponta && m_f.nFerramenta == Aponta)
        m_janela.SelAponta();
    else
        m_janela.sincroniza();
}

void VistaDesenho::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        m_f.teclaEsc();
        // teclaEsc resets the tools alone; this also lays out the window again and marks the
        // pointer in the palette.
        m_janela.SelAponta();
        return;
    }
    m_f.teclaSeta(e->key());
    m_janela.sincroniza();
}

// --- window ---

frmDesenho::frmDesenho(ServicosDesenho servicos, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_s(std::move(servicos))
{
    setObjectName(QStringLiteral("frmDesenho"));
    setAttribute(Qt::WA_DeleteOnClose);
    pinta(this, QColor(0x80, 0x80, 0x80));
    resize(px(9525), px(6660));

    // Created before the scroll bars and the colour bar, so these siblings lie above the view and
    // cover it where they overlap.
    picCorpo = new VistaDesenho(ferramentas, *this);
    barH = new QScrollBar(Qt::Horizontal, this);
    barV = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* b : {barH, barV}) {
        // The value is a percentage of the hidden extent; deslocamento turns it into the view's
        // position.
        b->setRange(0, 100);
        b->setSingleStep(2);
        b->setPageStep(10);
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
    }
    // A bar that is still hidden must not move the view, because PosicionaTelaDesenho sets its
    // value before showing it. The extent is read from the property at each change, so the newest
    // layout counts.
    connect(barH, &QScrollBar::valueChanged, this, [this](int v) {
        if (barH->isVisible())
            picCorpo->move(deslocamento(barH->property("extensao").toInt(), v), picCorpo->y());
    });
    connect(barV, &QScrollBar::valueChanged, this, [this](int v) {
        if (barV->isVisible())
            picCorpo->move(picCorpo->x(), deslocamento(barV->property("extensao").toInt(), v));
    });

    picCor = new QWidget(this);
    picCor->setObjectName(QStringLiteral("picCor"));
    picCor->setFixedHeight(px(900));
    pinta(picCor, palette().color(QPalette::Button));
    picCor->hide();
    auto* grupo = new QButtonGroup(this);
    static const char* const kChaves[16] = {"Preto", "Azul0", "Verde0", "Cyan0", "Vermelho0", "Magenta0",
                                            "Amarelo0", "Branco", "Cinza0", "Azul1", "Verde1", "Cyan1",
                                            "Vermelho1", "Magenta1", "Amarelo1", "Cinza1"};
    // 372 / 16 gives 23 pixels a button. The last starts at 5 + 15 * 23 = 350 and ends at 372,
    // just before picCorPerson at 373.
    const int lado = px(5580) / 16;
    for (int i = 0; i < 16; ++i) {
        auto* b = new QToolButton(picCor);
        b->setObjectName(QString::fromLatin1(kChaves[i]));
        b->setCheckable(true);
        QPixmap amostra(lado - 10, px(390) - 10);
        amostra.fill(vb::toQColor(coresPadrao()[size_t(i)]));
        b->setIcon(QIcon(amostra));
        b->setIconSize(amostra.size());
        b->setGeometry(px(75) + i * lado, px(255), lado, px(390));
        // Ids run from 1 to 16; Toolcor_ButtonClick takes the 1 off again to index the colours.
        grupo->addButton(b, i + 1);
        Toolcor[size_t(i)] = b;
    }
    Toolcor[0]->setChecked(true);
    connect(grupo, &QButtonGroup::idClicked, this, &frmDesenho::Toolcor_ButtonClick);
    picCorPerson = new QWidget(picCor);
    picCorPerson->setGeometry(px(5595), px(270), px(345), px(345));
    pinta(picCorPerson, Qt::black);
    picCorDentro = new editor::Amostra(picCorPerson, 0);
    // 21 pixels at offset 1 inside a black square of 23 leave a black frame one pixel wide.
    picCorDentro->setGeometry(1, 1, px(255) + 4, px(255) + 4);
    picCorPerson->hide();
    btnCores = new QPushButton(QStringLiteral("Outras cores..."), picCor);
    // At least 49 pixels, more when the caption needs it; the controls to the right are placed
    // from this button's real edge and shift along with it.
    btnCores->setGeometry(px(6015), px(225), std::max(px(735), btnCores->sizeHint().width()), px(420));
    connect(btnCores, &QPushButton::clicked, this, &frmDesenho::btnCores_Click);
    const int xLinha = btnCores->geometry().right() + 6;
    btnIncLin = new QPushButton(QStringLiteral("▲"), picCor);
    btnIncLin->setGeometry(xLinha, px(210), px(270), px(210));
    btnDecLin = new QPushButton(QStringLiteral("▼"), picCor);
    btnDecLin->setGeometry(xLinha, px(450), px(270), px(210));
    connect(btnIncLin, &QPushButton::clicked, this, &frmDesenho::btnIncLin_Click);
    connect(btnDecLin, &QPushButton::clicked, this, &frmDesenho::btnDecLin_Click);
    imLapis = new QLabel(picCor);
    imLapis->setGeometry(btnIncLin->geometry().right() + 4, px(135), px(660), px(600));
    imLapis->setText(QStringLiteral("✎"));
    imLapis->setAlignment(Qt::AlignCenter);
    LargLin = new QWidget(picCor);
    pinta(LargLin, Qt::black);
    LargLin->setGeometry(imLapis->geometry().right() - 10, px(405), px(900), 1);
    lbEsc = new QLabel(QStringLiteral("Tecla ESC para encerrar zoom"), picCor);
    lbEsc->setStyleSheet(QStringLiteral("color: #FF0000; font-weight: bold;"));
    lbEsc->move(LargLin->geometry().right() + 10, px(285));
    lbEsc->adjustSize();
    lbEsc->hide();
    atualizaAmostra();
}

// The palette holds a reference to this window, so it goes first, while the window's members still
// exist. The QPointer is null if it was never created or is already gone.
frmDesenho::~frmDesenho()
{
    if (paleta)
        delete paleta.data();
}

void frmDesenho::desenhaTela(const QImage& captura, const QRect& corpo)
{
    // The view and the canvas get the same size, so that one view pixel is one canvas pixel.
    picCorpo->setGeometry(corpo);
    ferramentas.desenhaTela(captura, corpo.size());
    nSelFigura = 0;
    unsetCursor();
    picCorpo->update();
}

void frmDesenho::abre()
{
    // The whole screen also where no window manager maximises windows.
    if (QScreen* tela = parentWidget() ? parentWidget()->screen() : screen())
        setGeometry(tela->availableGeometry());
    showMaximized();
    raise();
    activateWindow();
    // The first activation: the palette near the top, modeless.
    if (!paleta) {
        paleta = new frmPrimitivas(*this, this);
        // The palette is a top-level window, hence the global coordinates: 3 pixels in and 40 down
        // from this window's corner.
        paleta->move(mapToGlobal(QPoint(3, px(600))));
    }
    paleta->show();
    PosicionaTelaDesenho();
    picCorpo->setFocus();
}

void frmDesenho::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // Losing the activation sends the same event, so only the change to active goes on.
    if (e->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    unsetCursor();
    if (ferramentas.nFerramenta == Zoom)
        ferramentas.lDesenhando = true;
    ferramentas.pinta();
    picCorpo->update();
}

void frmDesenho::resizeEvent(QResizeEvent*)
{
    // Set here too, as PosicionaTelaDesenho returns early when no screen size is known.
    picCor->setGeometry(0, height() - picCor->height(), width(), picCor->height());
    PosicionaTelaDesenho();
}

// Sizes the view to the shown screen and places it by the computed layout, with both scroll bars
// back at 0. Calling it therefore loses the user's scroll position. Without a tamanhoTela service
// or with an empty size, everything stays where it is.
void frmDesenho::PosicionaTelaDesenho()
{
    const QSize tela = m_s.tamanhoTela ? m_s.tamanhoTela() : QSize();
    if (tela.width() <= 0 || tela.height() <= 0)
        return;
    picCor->setGeometry(0, height() - picCor->height(), width(), picCor->height());
    picCorpo->resize(tela);
    // The namespace is needed: the member of the same name hides the free function here.
    const LayoutDesenho l = desenho::PosicionaTelaDesenho(width(), height(), picCor->isVisible() ? picCor->height() : 0,
                                                          barH->sizeHint().height(), barV->sizeHint().width(),
                                                          tela.height(), tela.width());
    picCorpo->move(l.esquerda, l.topo);
    // Stored before setValue below: on a bar already visible and not at 0, setValue moves the view
    // at once, using this extent.
    barH->setProperty("extensao", l.extensaoH);
    barV->setProperty("extensao", l.extensaoV);
    if (l.barHVisivel) {
        barH->setGeometry(l.barH);
        barH->setValue(0);
    }
    if (l.barVVisivel) {
        barV->setGeometry(l.barV);
        barV->setValue(0);
    }
    barH->setVisible(l.barHVisivel);
    barV->setVisible(l.barVVisivel);
}

void frmDesenho::ChecaStatusZoom()
{
    ferramentas.ChecaStatusZoom();
    picCorpo->update();
}

// Back to the pointer in tools, window and palette together. The layout is explicit because
// sincroniza makes one only when the colour bar changes.
void frmDesenho::SelAponta()
{
    ferramentas.SelAponta();
    sincroniza();
    PosicionaTelaDesenho();
    if (paleta)
        paleta->pressiona(QStringLiteral("Aponta"));
}

// Runs on every mouse move, so bar and palette are touched only when they differ from the tools'
// state. A layout each time would throw the scroll position back to 0.
void frmDesenho::sincroniza()
{
    const FerramentasDesenho& f = ferramentas;
    if (f.ponteiro == 0)
        unsetCursor();
    else
        setCursor(f.ponteiro == 5 || f.ponteiro == 6 ? Qt::PointingHandCursor : Qt::CrossCursor);
    if (picCor->isVisible() != f.barraCores) {
        picCor->setVisible(f.barraCores);
        PosicionaTelaDesenho();
    }
    // While the window itself is hidden the palette is left as it is.
    if (paleta && paleta->isVisible() != f.paletaVisivel && isVisible())
        paleta->setVisible(f.paletaVisivel);
    picCorpo->update();
}

// The tools' state for the picture window is applied before it opens. Afterwards nSelFigura tells
// whether there is a picture: 0 means none and leads back to the pointer. It has to be set by the
// time abre returns.
void frmDesenho::ClickImagem()
{
    ferramentas.ClickImagem();
    sincroniza();
    frmImgDesenha::abre(*this);
    ferramentas.fimEscolhaImagem(nSelFigura != 0);
    // fimEscolhaImagem changes only the tools; this marks the pointer in the palette as well.
    if (nSelFigura == 0)
        SelAponta();
    sincroniza();
}

void frmDesenho::LeFigura(const QString& arquivo)
{
    QImage figura;
    if (!arquivo.isEmpty())
        figura = paths::readImage(arquivo);
    LeFigura(figura);
}

void frmDesenho::LeFigura(const QImage& figura)
{
    ferramentas.LeFigura(figura);
    sincroniza();
}

// The pointer is chosen before the file window opens. An empty path means no file was named and
// nothing is written; a failed write is reported with the text from grava, if there is a message
// service.
void frmDesenho::ClickSalvar()
{
    SelAponta();
    ferramentas.lFerramentaAtiva = false;
    const QString caminho = frmGetArq::escolhe(m_s, this);
    if (caminho.isEmpty())
        return;
    QString erro;
    if (!ferramentas.grava(caminho, &erro) && m_s.mensagem)
        m_s.mensagem(erro);
}

void frmDesenho::ClickPrint()
{
    SelAponta();
    // The palette stays on top of other windows and would cover the print preview.
    if (paleta)
        paleta->hide();
    if (m_s.imprime)
        m_s.imprime(ferramentas.canvas());
    if (paleta)
        paleta->show();
}

void frmDesenho::atualizaAmostra()
{
    const QColor cor = ferramentas.nCorAtual;
    pinta(LargLin, cor);
    const int n = ferramentas.nLarguraLinha;
    // Centres the sample on the pencil label, whose middle is at 9 + 40 / 2 = 29. Width 1 gives y
    // 29; width 40 gives 29 - 20 = 9, covering rows 9 to 48.
    LargLin->setGeometry(LargLin->x(), imLapis->y() + imLapis->height() / 2 - n / 2, LargLin->width(), n);
}

// posicao is the button id, 1 to 16. A standard colour replaces a custom one, so the custom swatch
// is hidden.
void frmDesenho::Toolcor_ButtonClick(int posicao)
{
    ferramentas.setCor(vb::toQColor(coresPadrao()[size_t(posicao - 1)]));
    atualizaAmostra();
    btnCores->setVisible(true);
    picCorPerson->setVisible(false);
}

void frmDesenho::btnCores_Click()
{
    if (!m_s.cores)
        return;
    // A negative result leaves colour, swatch and buttons as they were; colours in &HBBGGRR form
    // are not negative.
    const int32_t cor = editor::EscolheCor(*m_s.cores, picCorDentro, this);
    if (cor < 0)
        return;
    // The cast relies on the constructor, which creates picCorDentro as an Amostra although the
    // member is a plain QWidget pointer.
    static_cast<editor::Amostra*>(picCorDentro)->setBackColorVb(cor);
    ferramentas.setCor(vb::toQColor(cor));
    atualizaAmostra();
    picCorPerson->setVisible(true);
    QButtonGroup* grupo = Toolcor[0]->group();
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while all
    // 16 are cleared: a custom colour matches none of them.
    grupo->setExclusive(false);
    for (QToolButton* b : Toolcor)
        b->setChecked(false);
    grupo->setExclusive(true);
}

void frmDesenho::btnIncLin_Click()
{
    ferramentas.aumentaLargura();
    atualizaAmostra();
}

void frmDesenho::btnDecLin_Click()
{
    ferramentas.diminuiLargura();
    atualizaAmostra();
}

} // namespace desenho

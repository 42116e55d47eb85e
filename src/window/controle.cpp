#include "controle.h"

#include "model/TiposObjeto.h"
#include "platform/forms/ComposicaoJanela.h"
#include "platform/controls/FiguraAntecipada.h"

#include <QPainter>

#include "platform/forms/Keys.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/Tag.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QCloseEvent>
#include <QMenuBar>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>

namespace {

// Runs one step of a handler that must always finish: a failing step is passed over.
template <class F>
void pulaFalha(F&& passo)
{
    vb::resumeNext(std::forward<F>(passo), "presentation window");
}

void pintaPreto(QWidget& w)
{
    QPalette pal = w.palette();
    pal.setColor(QPalette::Window, Qt::black);
    w.setPalette(pal);
    w.setAutoFillBackground(true);
}

// The window is black through its palette, which its child widgets inherit. The menu bar
// takes the application's own colours for menu bars instead, every role of them, so its
// captions are drawn in the menu's text colour on the menu's background.
void coresPropriasMenu(QMenuBar& barra)
{
    QPalette propria = QApplication::palette(&barra);
    propria.setResolveMask(~QPalette::ResolveMask(0));
    barra.setPalette(propria);
}

QRect geometriaDisplay()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 800, 600);
}

QSize tamanhoTela()
{
    return geometriaDisplay().size();
}


// The small pictures kept with the window: a framed landscape, or a crossed box.
QImage figuraModelo(bool ausente)
{
    QImage figura(32, 32, QImage::Format_RGB32);
    figura.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter p(&figura);
    p.setPen(QPen(Qt::darkGray, 2));
    p.drawRect(1, 1, 30, 30);
    if (ausente) {
        p.setPen(QPen(Qt::red, 3));
        p.drawLine(6, 6, 26, 26);
        p.drawLine(26, 6, 6, 26);
    } else {
        p.setBrush(QColor(0x30, 0x90, 0x30));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygon({QPoint(3, 29), QPoint(14, 12), QPoint(29, 29)}));
        p.setBrush(QColor(0xF0, 0xC0, 0x20));
        p.drawEllipse(QPoint(23, 9), 4, 4);
    }
    return figura;
}

// The pictures of the browser toolbar's buttons: arrows, a house, a square and a circle.
QIcon iconeNavegador(const QString& chave)
{
    QPixmap figura(24, 24);
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30, 0x60, 0xB0));
    if (chave == QLatin1String("Avancar")) {
        p.drawPolygon(QPolygon({QPoint(6, 4), QPoint(20, 12), QPoint(6, 20)}));
    } else if (chave == QLatin1String("Recuar")) {
        p.drawPolygon(QPolygon({QPoint(18, 4), QPoint(4, 12), QPoint(18, 20)}));
    } else if (chave == QLatin1String("Origem")) {
        p.drawPolygon(QPolygon({QPoint(12, 3), QPoint(22, 12), QPoint(2, 12)}));
        p.drawRect(5, 12, 14, 9);
    } else if (chave == QLatin1String("Parar")) {
        p.setBrush(QColor(0xC0, 0x30, 0x30));
        p.drawRect(5, 5, 14, 14);
    } else {
        p.setPen(QPen(QColor(0x30, 0x90, 0x30), 3));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRect(4, 4, 16, 16), 60 * 16, 300 * 16);
    }
    return QIcon(figura);
}

} // namespace

controle::controle(EstadoModelo& modelo_, EstadoExecucao& estado_, ControleServicos servicos,
                   OpcoesControle opcoes, QWidget* parent)
    : EventosProtegidos(parent),
      modelo(modelo_),
      estado(estado_),
      m_servicos(std::move(servicos)),
      m_opcoes(opcoes),
      m_area(criaArea()),
      picCorpo(criaCorpo()),
      rotulo("rotulo", picCorpo),
      imagem("imagem", picCorpo),
      imagem_efeito("imagem_efeito", picCorpo),
      AniGif("AniGif", picCorpo),
      Filme("Filme", picCorpo),
      filme_tela("filme_tela", picCorpo),
      filme_wmp("filme_wmp", picCorpo),
      Mensagem("Mensagem", picCorpo),
      linha("linha", picCorpo),
      retangulo("retangulo", picCorpo),
      busca("busca", picCorpo),
      casca("casca", picCorpo),
      Texto("Texto", picCorpo),
      anima("anima", picCorpo),
      picAnim("picAnim", picCorpo),
      Dissertativa("Dissertativa", picCorpo),
      alter_vest("alter_vest", picCorpo),
      alter_vest_opt("alter_vest_opt", picCorpo),
      Flash("Flash", picCorpo, [this](QWidget* pai) { return new controls::FilmeFlash(pai, m_opcoes.comFlash); }),
      teste("teste", picCorpo),
      alternativa("alternativa", picCorpo),
      arrastar("arrastar", picCorpo),
      soltar("soltar", picCorpo),
      preenchimento("preenchimento", picCorpo),
      gira("gira", picCorpo),
      arrastar_imagem("arrastar_imagem", picCorpo),
      soltar_imagem("soltar_imagem", picCorpo),
      imgSol("imgSol", picCorpo),
      arrastar_n("arrastar_n", picCorpo),
      soltar_n("soltar_n", picCorpo),
      liga1("liga1", picCorpo),
      liga2("liga2", picCorpo),
      Linha_liga("Linha_liga", picCorpo),
      Linha_anterior("Linha_anterior", picCorpo),
      gira_efeito("gira_efeito", picCorpo),
      timer_filme("timer_filme", this),
      timer_filme_wmp("timer_filme_wmp", this),
      timerAnima("timerAnima", this),
      timerMove("timerMove", this),
      timerMoveObj("timerMoveObj", this),
      TimerSensor("TimerSensor", this)
{
    // Maximised: the whole display, without decorations; a fixed single border with a
    // title and no control box, minimise or maximise button while it is not maximised.
    aplicaMoldura();
    pintaPreto(*this);

    // The templates' small pictures: a picture frame for pictures and message buttons,
    // a crossed box for a missing file. Each array's template is configured as it is made,
    // at its first use.
    imagem.setPreparation([](controls::FxImage& modelo) { modelo.setPicture(figuraModelo(false)); });
    imagem_efeito.setPreparation([](controls::FxImage& modelo) {
        modelo.setPicture(figuraModelo(false));
        modelo.setStretch(true);
    });
    anima.setPreparation([](controls::FxImage& modelo) { modelo.setStretch(true); });
    anima.setLoadHandler([this](int index, controls::FxImage& c) {
        connect(&c, &controls::FxImage::clicked, this, [this, index] {
            pulaFalha([this, index] {
                if (m_servicos.anima_Click)
                    m_servicos.anima_Click(*this, static_cast<int16_t>(index));
            });
        });
    });
    Mensagem.setPreparation([](controls::BotaoGrafico& modelo) {
        modelo.setPicture(figuraModelo(false));
        modelo.setText(QStringLiteral("Mensagem"));
    });
    // Rectangles: an opaque background (their colour), black border and fill.
    retangulo.setPreparation([](forms::Shape& modelo) {
        modelo.setBackStyle(1);
        modelo.setBorderColor(Qt::black);
        modelo.setFillColor(Qt::black);
    });
    Image1 = new controls::FxImage(picCorpo);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPicture(figuraModelo(true));
    Image1->hide();
    criaBarras();
    if (m_opcoes.comNavegador)
        criaNavegador();
    criaFlash();
    criaAuxiliares();
    criaFilmes();
    criaExercicios();
    criaTimers();
    criaMenus();
    conectaCliques();
    conectaMovimentos();
    registraControlesTela();
    // A screen with a web page or a Flash movie has Qt remake the window's native window
    // (for OpenGL composition): the keyboard must come back to it.
    forms::mantemFocoAoRefazer(*this);
    Form_Load();
}

void controle::aplicaMoldura()
{
    const bool maximizada = m_windowState == 2;
    const bool decorada = m_borderStyle != 0 && !maximizada;
    Qt::WindowFlags flags = Qt::Window | (windowFlags() & Qt::WindowStaysOnTopHint);
    flags |= decorada ? (Qt::CustomizeWindowHint | Qt::WindowTitleHint) : Qt::FramelessWindowHint;
    if (flags != windowFlags()) {
        const bool visivel = isVisible();
        setWindowFlags(flags);
        if (visivel)
            show();
    }
    if (maximizada) {
        setWindowState(Qt::WindowFullScreen);
        setGeometry(geometriaDisplay());
    } else if (windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized)) {
        setWindowState(Qt::WindowNoState);
    }
}

void controle::setWindowStateVb(int estado)
{
    m_windowState = estado;
    aplicaMoldura();
}

void controle::setBorderStyle(int estilo)
{
    m_borderStyle = estilo;
    aplicaMoldura();
}

QSize controle::tamanhoDisplay() const
{
    return tamanhoTela();
}

QSize controle::tamanhoCliente() const
{
    QSize cliente = size();
    if (menuBar()->isVisibleTo(this))
        cliente.rheight() -= menuBar()->sizeHint().height();
    return cliente;
}

QSize controle::tamanhoNaoCliente() const
{
    return frameGeometry().size() - tamanhoCliente();
}

QSize controle::tamanhoNaoClienteComTitulo() const
{
    // Decorations show only once the window manager has drawn them: the title bar of a
    // window without one yet counts with the menu bar alone.
    return tamanhoNaoCliente();
}

void controle::setTamanhoExterno(QSize tamanho)
{
    resize(tamanho - (frameGeometry().size() - size()));
}

void controle::moveParaDisplay()
{
    setGeometry(geometriaDisplay());
}

QWidget* controle::controleObjeto(const QString& nome, int indice) const
{
    const auto it = m_controles.find(nome);
    return it == m_controles.end() ? nullptr : it->second(indice);
}

bool controle::ImagemFundo::LoadFromFile(const QString& arquivo)
{
    // The start-up may have had the first screen's background decoded ahead.
    Picture = controls::FiguraAntecipada::instancia().le(arquivo);
    return !Picture.isNull();
}

bool controle::ImagemFundo::LoadFromFileBMP(const QString& arquivo)
{
    Picture = controls::FiguraAntecipada::instancia().le(arquivo, "BMP");
    return !Picture.isNull();
}

forms::PictureBox* controle::criaArea()
{
    auto* area = new forms::PictureBox(this);
    area->setObjectName("area");
    area->setBackColor(Qt::black);
    setCentralWidget(area);
    connect(area, &forms::PictureBox::clicked, this, [this] { pulaFalha([this] { Form_Click(); }); });
    connect(area, &forms::PictureBox::doubleClicked, this, [this] { pulaFalha([this] { Form_DblClick(); }); });
    return area;
}

forms::PictureBox* controle::criaCorpo()
{
    auto* corpo = new forms::PictureBox(m_area);
    corpo->setObjectName("picCorpo");
    corpo->setBackColor(Qt::black);
    corpo->setFocusPolicy(Qt::StrongFocus);
    corpo->setGeometry(QRect(QPoint(0, 0), tamanhoTela()));
    connect(corpo, &forms::PictureBox::clicked, this, [this] { pulaFalha([this] { picCorpo_Click(); }); });
    connect(corpo, &forms::PictureBox::doubleClicked, this, [this] { pulaFalha([this] { picCorpo_DblClick(); }); });
    connect(corpo, &forms::PictureBox::painted, this, [this] { pulaFalha([this] { picCorpo_Paint(); }); });
    return corpo;
}

void controle::criaBarras()
{
    barH = new QScrollBar(Qt::Horizontal, m_area);
    barV = new QScrollBar(Qt::Vertical, m_area);
    barH->setObjectName("barH");
    barV->setObjectName("barV");
    for (QScrollBar* barra : {barH, barV}) {
        barra->setRange(0, 100);
        barra->setSingleStep(2);
        barra->setPageStep(10);
        barra->hide();
    }
    connect(barH, &QScrollBar::valueChanged, this, [this] { pulaFalha([this] { barH_Change(); }); });
    connect(barV, &QScrollBar::valueChanged, this, [this] { pulaFalha([this] { barV_Change(); }); });
}

void controle::criaNavegador()
{
    ieBrowser = std::make_unique<forms::ControlArray<controls::NavegadorWeb>>("ieBrowser", picCorpo);
    picIEB = std::make_unique<forms::ControlArray<QWidget>>("picIEB", picCorpo);
    // The toolbars live in the strip's template.
    tbBrow = std::make_unique<forms::ControlArray<QToolBar>>("tbBrow", [this] { return (*picIEB)[0]; });
    txBrow = std::make_unique<forms::ControlArray<QLineEdit>>("txBrow", picCorpo);
    lbBrow = std::make_unique<forms::ControlArray<QLabel>>("lbBrow", picCorpo);

    // The templates' sizes: the strip 600 twips wide, the toolbar 555 x 570, the caption
    // 930 x 270 with a single border, the address box 300 high.
    picIEB->setPreparation([this](QWidget& faixa) {
        faixa.resize(m_opcoes.twips.toPixels(600), m_opcoes.twips.toPixels(570));
    });
    tbBrow->setPreparation([this](QToolBar& barra) {
        barra.resize(m_opcoes.twips.toPixels(555), m_opcoes.twips.toPixels(570));
        barra.setOrientation(Qt::Vertical);
        barra.setToolButtonStyle(Qt::ToolButtonIconOnly);
    });
    lbBrow->setPreparation([this](QLabel& legenda) {
        legenda.setText(QStringLiteral("Endereço:"));
        legenda.setFrameStyle(QFrame::Box | QFrame::Plain);
        legenda.setAutoFillBackground(true);
        QFont letra = legenda.font();
        letra.setPointSize(8);
        legenda.setFont(letra);
        legenda.resize(m_opcoes.twips.toPixels(930), m_opcoes.twips.toPixels(270));
    });
    txBrow->setPreparation([this](QLineEdit& caixa) {
        caixa.resize(m_opcoes.twips.toPixels(1500), m_opcoes.twips.toPixels(300));
    });

    // Each toolbar gets its five buttons; a click hands over the button's key.
    tbBrow->setLoadHandler([this](int index, QToolBar& barra) {
        static const std::pair<const char*, const char*> botoes[] = {
            {"Avancar", "Avançar"}, {"Recuar", "Recuar"}, {"Origem", "Origem"},
            {"Parar", "Parar"}, {"Atualizar", "Atualizar"}};
        for (const auto& [chave, texto] : botoes) {
            QAction* botao = barra.addAction(iconeNavegador(QString::fromLatin1(chave)), QString::fromUtf8(texto));
            botao->setObjectName(QString::fromLatin1(chave));
            botao->setToolTip(QString::fromUtf8(texto));
            const QString k = QString::fromLatin1(chave);
            connect(botao, &QAction::triggered, this, [this, index, k] {
                pulaFalha([&] { tbBrow_ButtonClick(static_cast<int16_t>(index), k); });
            });
        }
        barra.resize(barra.width(), barra.sizeHint().height());
    });
    txBrow->setLoadHandler([this](int index, QLineEdit& caixa) {
        connect(&caixa, &QLineEdit::returnPressed, this, [this, index] {
            pulaFalha([&] { txBrow_KeyPress(static_cast<int16_t>(index), 13); });
        });
    });
}

void controle::criaFlash()
{
    Flash.setLoadHandler([this](int index, controls::FilmeFlash& filme) {
        connect(&filme, &controls::FilmeFlash::FSCommand, this, [this, index](const QString& c, const QString& a) {
            pulaFalha([&] { Flash_Command(static_cast<int16_t>(index), c, a); });
        });
    });
}

void controle::criaAuxiliares()
{
    // The other single controls join with the parts that use them: the film slider
    // scrFilme, the background and work pictures (imgFundo, imgSolTmp, ImageEnX1,
    // ImageEnX2, picRot1, picRot2, Image1, opt1, opt2), the transfer control Inet1, the
    // serial port MSComm1, the sound players and the speech context.

    // Enter in a search box of the current level searches for its text (one blank is a
    // text); the key goes no further. The search needs no browser: both windows have it.
    busca.setLoadHandler([this](int index, QLineEdit& caixa) {
        connect(&caixa, &QLineEdit::returnPressed, this, [this, index, c = &caixa] {
            if (nivelCorrente() && !c->text().isEmpty() && m_servicos.BuscaPalavraDig)
                pulaFalha([&] { m_servicos.BuscaPalavraDig(*this, static_cast<int16_t>(index)); });
        });
    });
    rotulo_movel = new controls::FxLabel(picCorpo);
    rotulo_movel->setObjectName("rotulo_movel");
    rotulo_movel->hide();
    Shape1 = new forms::Shape(picCorpo);
    Shape1->setObjectName("Shape1");
    Shape1->hide();
    ShapeVotos = new forms::Shape(picCorpo);
    ShapeVotos->setObjectName("ShapeVotos");
    ShapeVotos->setBorderWidth(10);
    ShapeVotos->setBorderColor(QColor(0, 0, 0x80)); // &H00800000
    ShapeVotos->hide();
}

void controle::criaFilmes()
{
    // Film buttons: graphical, captioned "Filme" in bold 12-point type, with a picture.
    Filme.setPreparation([](controls::BotaoGrafico& modelo) {
        modelo.setPicture(figuraModelo(false));
        modelo.setText(QStringLiteral("Filme"));
        QFont fonte(QStringLiteral("MS Sans Serif"), 12);
        fonte.setBold(true);
        modelo.setFont(fonte);
    });
    filme_tela.setPreparation([this](controls::FxVideo& modelo) {
        const vb::Twips& t = m_opcoes.twips;
        modelo.setGeometry(0, 0, t.toPixels(780), t.toPixels(780));
    });
    filme_wmp.setPreparation([this](controls::MediaPlayer& modelo) {
        const vb::Twips& t = m_opcoes.twips;
        modelo.setGeometry(0, t.toPixels(-2000), t.toPixels(2085), t.toPixels(1845));
    });
    // Each film answers under its own name, "filme_tela(1)", and gets the window's engine.
    filme_tela.setLoadHandler([this](int indice, controls::FxVideo& filme) {
        filme.alias = QStringLiteral("filme_tela(%1)").arg(indice);
        filme.nomeMotor = filme.alias;
        filme.setFabrica(fabricaFilme);
    });
    filme_wmp.setLoadHandler([this](int indice, controls::MediaPlayer& filme) {
        filme.nomeMotor = QStringLiteral("filme_wmp(%1)").arg(indice);
        filme.setFabrica(fabricaFilme);
    });
    scrFilme = new QSlider(Qt::Horizontal, picCorpo);
    scrFilme->setObjectName(QStringLiteral("scrFilme"));
    scrFilme->hide();
}

forms::VbTimer* controle::criaTimer(const char* nome, bool enabled, int interval)
{
    auto* timer = new forms::VbTimer(enabled, interval, this);
    timer->setObjectName(QString::fromLatin1(nome));
    return timer;
}

void controle::preparaModelo(forms::ControlArray<forms::VbTimer>& array, bool enabled, int interval)
{
    array.setPreparation([enabled, interval](forms::VbTimer& modelo) {
        modelo.setEnabled(enabled);
        modelo.setInterval(interval);
    });
}

// The clicks on the objects' controls go to the objects' activation, by kind code.
void controle::conectaCliques()
{
    const auto clique = [this](uint8_t tipoobj, int index) {
        pulaFalha([this, tipoobj, index] {
            if (m_servicos.objeto_Click)
                m_servicos.objeto_Click(*this, tipoobj, index);
        });
    };
    const auto duploClique = [this](uint8_t tipoobj, int index) {
        pulaFalha([this, tipoobj, index] {
            if (m_servicos.objeto_DblClick)
                m_servicos.objeto_DblClick(*this, tipoobj, index);
        });
    };
    imagem.setLoadHandler([this, clique, duploClique](int index, controls::FxImage& c) {
        connect(&c, &controls::FxImage::clicked, this, [clique, index] { clique(TipoObj::imagem, index); });
        connect(&c, &controls::FxImage::doubleClicked, this, [duploClique, index] { duploClique(TipoObj::imagem, index); });
    });
    imagem_efeito.setLoadHandler([this, clique, duploClique](int index, controls::FxImage& c) {
        connect(&c, &controls::FxImage::clicked, this, [clique, index] { clique(TipoObj::imagem_efeito, index); });
        connect(&c, &controls::FxImage::doubleClicked, this,
                [duploClique, index] { duploClique(TipoObj::imagem_efeito, index); });
    });
    rotulo.setLoadHandler([this, clique](int index, controls::FxLabel& c) {
        connect(&c, &controls::FxLabel::clicked, this, [clique, index] { clique(TipoObj::rotulo, index); });
    });
    AniGif.setLoadHandler([this, clique](int index, controls::AnimatedGif& c) {
        connect(&c, &controls::AnimatedGif::clicked, this, [clique, index] { clique(TipoObj::anigif, index); });
    });
    Mensagem.setLoadHandler([this, clique](int index, controls::BotaoGrafico& c) {
        connect(&c, &QPushButton::clicked, this, [clique, index] { clique(TipoObj::mensagem, index); });
    });
}

void controle::criaTimers()
{
    Timer1 = criaTimer("Timer1", true, 0);
    Timer2 = criaTimer("Timer2", true, 1500);
    Timer3 = criaTimer("Timer3", false, 0);
    TimerAvanca = criaTimer("TimerAvanca", false, 0);
    TimerDelayLink = criaTimer("TimerDelayLink", true, 1500);
    timerCommand = criaTimer("timerCommand", false, 0);
    timerCommandWmp = criaTimer("timerCommandWmp", false, 0);
    timerArr = criaTimer("timerArr", true, 0);
    timerAvaliaGif = criaTimer("timerAvaliaGif", false, 0);
    TimerAvaliaAcertoGif = criaTimer("TimerAvaliaAcertoGif", false, 0);
    TimerVoto = criaTimer("TimerVoto", true, 0);
    preparaModelo(timer_filme, false, 50);
    preparaModelo(timer_filme_wmp, false, 50);
    preparaModelo(timerAnima, false, 0);
    preparaModelo(timerMove, false, 0);
    preparaModelo(timerMoveObj, false, 0);
    preparaModelo(TimerSensor, true, 0);

    connect(Timer2, &forms::VbTimer::tick, this, [this] { pulaFalha([this] { Timer2_Timer(); }); });
    connect(TimerDelayLink, &forms::VbTimer::tick, this, [this] { pulaFalha([this] { TimerDelayLink_Timer(); }); });
    connect(TimerAvanca, &forms::VbTimer::tick, this, [this] { pulaFalha([this] { TimerAvanca_Timer(); }); });
    connect(timerCommand, &forms::VbTimer::tick, this, [this] { pulaFalha([this] { timerCommand_Timer(); }); });
    connect(TimerAvaliaAcertoGif, &forms::VbTimer::tick, this, [this] {
        pulaFalha([this] {
            if (m_servicos.TimerAvaliaAcertoGif_Timer)
                m_servicos.TimerAvaliaAcertoGif_Timer(*this);
        });
    });
    connect(timerCommandWmp, &forms::VbTimer::tick, this, [this] {
        pulaFalha([this] {
            if (m_servicos.timerCommandWmp_Timer)
                m_servicos.timerCommandWmp_Timer(*this);
        });
    });
    connect(timerAvaliaGif, &forms::VbTimer::tick, this, [this] {
        pulaFalha([this] {
            if (m_servicos.timerAvaliaGif_Timer)
                m_servicos.timerAvaliaGif_Timer(*this);
        });
    });
    timerMoveObj.setLoadHandler([this](int index, forms::VbTimer& timer) {
        connect(&timer, &forms::VbTimer::tick, this, [this, index] {
            pulaFalha([this, index] {
                if (m_servicos.timerMoveObj_Timer)
                    m_servicos.timerMoveObj_Timer(*this, index);
            });
        });
    });
    TimerSensor.setLoadHandler([this](int index, forms::VbTimer& timer) {
        connect(&timer, &forms::VbTimer::tick, this, [this, index] {
            pulaFalha([this, index] {
                if (m_servicos.TimerSensor_Timer)
                    m_servicos.TimerSensor_Timer(*this, index);
            });
        });
    });
    connect(Timer1, &forms::VbTimer::tick, this, [this] {
        if (m_servicos.Timer1_Timer)
            m_servicos.Timer1_Timer(*this);
    });
    connect(TimerVoto, &forms::VbTimer::tick, this, [this] {
        if (m_servicos.TimerVoto_Timer)
            m_servicos.TimerVoto_Timer(*this);
    });
    connect(Timer3, &forms::VbTimer::tick, this, [this] {
        if (m_servicos.Timer3_Timer)
            m_servicos.Timer3_Timer(*this);
    });
}

void controle::criaMenus()
{
    QMenuBar* barra = menuBar();
    coresPropriasMenu(*barra);
    mnuarquivo = new forms::MenuItem("mnuarquivo", "&Projeto", barra);
    mnudefinir = mnuarquivo->addItem("mnudefinir", "Definir");
    mnudemo = mnuarquivo->addItem("mnudemo", "Demo");
    mnu = mnuarquivo->addItem("mnu", "-");
    mnuabandonar = mnuarquivo->addItem("mnuabandonar", "Sair");
    mnutela = new forms::MenuItem("mnutela", "&Tela", barra);
    mnudefi = mnutela->addItem("mnudefi", QStringLiteral("Definição"));
    mnuimprimir = mnutela->addItem("mnuimprimir", "Imprimir");
    mnui = mnutela->addItem("mnui", "-");
    mnureload = mnutela->addItem("mnureload", "Recarregar Tela");
    mnureload->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    mnusom = new forms::MenuItem("mnusom", "S&om", barra);
    mnunota = new forms::MenuItem("mnunota", QStringLiteral("&Situação"), barra);
    mnurascunho = new forms::MenuItem("mnurascunho", "&Rascunho", barra);
    mnulista = new forms::MenuItem("mnulista", "&Lista", barra);
    mnuvoltar = new forms::MenuItem("mnuvoltar", "&Voltar", barra);
    mnuavancar = new forms::MenuItem(QStringLiteral("mnuavançar"), QStringLiteral("&Avançar"), barra);
    mnuorigem = new forms::MenuItem("mnuorigem", "&Origem", barra);
    mnuretornar = new forms::MenuItem("mnuretornar", "&Retornar", barra);
    menuObjetos = new forms::MenuItem("menuObjetos", "Menu objetos", barra);
    mnCopiaObj = menuObjetos->addItem("mnCopiaObj", "Copiar");
    mnImprimeObj = menuObjetos->addItem("mnImprimeObj", "Imprimir");
    for (forms::MenuItem* menu : {mnuarquivo, mnutela, mnusom, mnunota, mnurascunho, mnulista, mnuvoltar,
                                  mnuavancar, mnuorigem, mnuretornar, menuObjetos})
        menu->setVisible(false);

    // Opening the menu Projeto stops the automatic show.
    connect(mnuarquivo, &forms::MenuItem::clicked, this, [this] {
        if (nivelCorrente())
            Timer1->setEnabled(false);
    });
    conectaMenu(mnuavancar, m_servicos.mnuavancar_Click);
    conectaMenu(mnuabandonar, m_servicos.mnuabandonar_Click);
    for (forms::MenuItem* menu : {mnudefinir, mnudemo, mnudefi, mnuimprimir, mnureload, mnusom, mnunota, mnurascunho,
                                  mnulista, mnuvoltar, mnuorigem, mnuretornar, mnCopiaObj, mnImprimeObj}) {
        const auto it = m_servicos.menus.find(menu->name());
        conectaMenu(menu, it == m_servicos.menus.end() ? std::function<void(controle&)>() : it->second);
    }
}

void controle::conectaMenu(forms::MenuItem* menu, const std::function<void(controle&)>& handler)
{
    if (!handler) {
        menu->setEnabled(false);
        return;
    }
    connect(menu, &forms::MenuItem::clicked, this, [this, handler] { pulaFalha([this, &handler] { handler(*this); }); });
}

bool controle::nivelCorrente() const
{
    return nNivelJanela == modelo.nNivelAtual;
}

void controle::setPosiControle(const vb::Value& n)
{
    nNivelJanela = n.toInteger();
}

void controle::defineTamanhoTwips(double largura, double altura)
{
    resize(m_opcoes.twips.toPixels(largura), m_opcoes.twips.toPixels(altura));
}

QString controle::Tag() const { return forms::tag(this); }

void controle::setTag(const QString& tag) { forms::setTag(this, tag); }

controle* janelaAtual(const EstadoModelo& modelo) { return dynamic_cast<controle*>(modelo.objJanelaAtual); }

std::shared_ptr<JanelaNivel> novaJanelaNivel(EstadoModelo& modelo, EstadoExecucao& estado,
                                             ControleServicos servicos, OpcoesControle opcoes)
{
    controle* janela = new controle(modelo, estado, std::move(servicos), opcoes);
    return std::shared_ptr<JanelaNivel>(janela, [janela](JanelaNivel*) { janela->deleteLater(); });
}

void controle::SetInicio(int16_t& l)
{
    lInicio = l != 0;
}

void controle::zeraContadores()
{
    modelo.nErrosTela = 0;
    modelo.nErrosArrastar = 0;
    modelo.nErrosArrastarN = 0;
    modelo.nTotalErros = 0;
    modelo.nTotalAcertos = 0;
}

void controle::Form_Load()
{
    // Key preview: the window sees every key before the control that has the focus.
    qApp->installEventFilter(this);
    lGeraFundo = false;
    lAnimaCaminho = false;
    nAcaoVoto = 0;
    lDefHiper = false;
    nVotoSel = 0;
    lConfirmouVoto = false;
    lInicio = true;
    picCorpo->setBackColor(Qt::black);
    forms::setMousePointer(forms::MousePointer::Hourglass);
    modelo.sProximaTela.clear();
    // A child window is created while its level is already current: only the main
    // window clears the screen state and waits for its first activation.
    if (modelo.nNivelAtual == 0) {
        if (m_servicos.apagar_Tela)
            m_servicos.apagar_Tela();
        modelo.nTelaAtual = 1;
        estado.lPrimeiraAtivacao = true;
    }
    if (estado.lExisteSpeech && m_servicos.geraSpeech)
        m_servicos.geraSpeech(*this, true);
}

void controle::Form_Activate()
{
    if (nAcaoVoto == 1) {
        if (m_servicos.mnuabandonar_Click)
            m_servicos.mnuabandonar_Click(*this);
        return;
    }
    if (nAcaoVoto == 2 && modelo.nTelaAtual < modelo.nTotalTelas) {
        nAcaoVoto = 0;
        pulaFalha([this] {
            if (m_servicos.mnuavancar_Click)
                m_servicos.mnuavancar_Click(*this);
        });
        return;
    }
    nAcaoVoto = 0;
    if (modelo.nNivelAtual == 0) {
        if (lInicio) {
            modelo.nModoNavegacao = 1;
            lInicio = false;
        }
        if (estado.lPrimeiraAtivacao) {
            // Cleared before the load: a message box shown while the screen loads
            // activates the window again, which must not load the screen a second time.
            estado.lPrimeiraAtivacao = false;
            pulaFalha([this] {
                const QString codigo = modelo.vetCodTelas.at(static_cast<size_t>(modelo.nTelaAtual));
                if (m_servicos.carregar_tela)
                    m_servicos.carregar_tela(codigo, true);
            });
            pulaFalha([this] {
                const auto& projeto = modelo.objProjetoAtual;
                if (projeto && projeto->voto_entrada == 1 && projeto->voto_senhainicio == 1 && sIdentEleitor.isEmpty()) {
                    if (m_servicos.escondeFundo)
                        m_servicos.escondeFundo();
                    if (m_servicos.mostraTecladoEleitor)
                        m_servicos.mostraTecladoEleitor(*this);
                }
            });
        }
        // The fill-in blanks join the level's collections with the exercise kinds; until
        // then no screen has any, and the body always takes the focus.
        pulaFalha([this] { picCorpo->setFocus(); });
    }
    pulaFalha([this] {
        if (m_servicos.escondeFundo)
            m_servicos.escondeFundo();
    });
    forms::setMousePointer(forms::MousePointer::Default);
}

void controle::enviaComando(const QString& palavra, int intervalo)
{
    forms::setTag(timerCommand, palavra);
    timerCommand->setInterval(intervalo);
    timerCommand->setEnabled(true);
}

void controle::Form_KeyDown(int16_t KeyCode, int16_t Shift)
{
    switch (KeyCode) {
    case forms::vbKeyPageDown:
        if (modelo.nModoNavegacao == 1) {
            TimerAvanca->setInterval(200);
            TimerAvanca->setEnabled(true);
        }
        break;
    case forms::vbKeyPageUp:
        enviaComando(QStringLiteral("cmd_recuar"), 100);
        break;
    case forms::vbKeyF4:
        if (Shift == forms::vbAltMask)
            enviaComando(QStringLiteral("cmd_abandonar"), 100);
        break;
    default:
        break;
    }
}

void controle::liberaNavegacao()
{
    mnuavancar->setEnabled(true);
    mnuvoltar->setEnabled(true);
}

void controle::Form_Click()
{
    if (!nivelCorrente())
        return;
    Timer1->setEnabled(false);
    liberaNavegacao();
}

void controle::Form_DblClick()
{
    if (!nivelCorrente())
        return;
    liberaNavegacao();
}

void controle::picCorpo_Click()
{
    Form_Click();
}

void controle::picCorpo_DblClick()
{
    Form_DblClick();
}

void controle::picCorpo_Paint()
{
    if (lDefHiper)
        modelo.nModoNavegacao = 2;
    lDefHiper = false;
}

void controle::rolaCorpo(QScrollBar& barra)
{
    if (barra.isHidden())
        return;
    // A Tag that is no number (the layout always writes one) leaves the body in place.
    double excesso = 0.0;
    if (!vb::parseNumericText(forms::tag(&barra), excesso))
        return;
    const int posicao = m_opcoes.twips.toPixels(-excesso * barra.value() / 100.0);
    if (&barra == barH)
        picCorpo->move(posicao, picCorpo->y());
    else
        picCorpo->move(picCorpo->x(), posicao);
}

void controle::barH_Change()
{
    rolaCorpo(*barH);
}

void controle::barV_Change()
{
    rolaCorpo(*barV);
}

void controle::Timer2_Timer()
{
    if (forms::tag(Timer2) == QStringLiteral("avançar"))
        mnuavancar->setEnabled(true);
    else
        mnuvoltar->setEnabled(true);
    Timer2->setEnabled(false);
}

void controle::TimerDelayLink_Timer()
{
    TimerDelayLink->setEnabled(false);
}

void controle::TimerAvanca_Timer()
{
    if (!nivelCorrente())
        return;
    TimerAvanca->setEnabled(false);
    TimerAvanca->setInterval(0);
    if (m_servicos.mnuavancar_Click)
        m_servicos.mnuavancar_Click(*this);
}

void controle::Flash_Command(int16_t, const QString& command, const QString& args)
{
    if (!nivelCorrente())
        return;
    static const QStringList palavras = {
        QStringLiteral("cmd_avançar"), QStringLiteral("cmd_recuar"), QStringLiteral("cmd_abandonar"),
        QStringLiteral("cmd_origem"), QStringLiteral("cmd_lista"), QStringLiteral("cmd_recarregar"),
        QStringLiteral("cmd_silencio"), QStringLiteral("cmd_busca"), QStringLiteral("cmd_demo"),
        QStringLiteral("cmd_situacao"), QStringLiteral("cmd_imprimir"), QStringLiteral("cmd_finalizar"),
        QStringLiteral("cmd_finalizarorigem")};
    // Exact comparison: letter case, accents and length count.
    if (palavras.contains(command, Qt::CaseSensitive))
        enviaComando(command, 10);
    else if (command == QLatin1String("cmd_link") && !args.trimmed().isEmpty())
        enviaComando(QStringLiteral("lnk_") + args, 10);
}

void controle::interrompe_Flash()
{
    const auto& filmes = modelo.atual.colFlashes;
    const int32_t total = filmes ? filmes->Count() : 0;
    for (int32_t i = 1; i <= total; ++i) {
        controls::FilmeFlash* filme = Flash[i];
        filme->StopPlay();
        filme->setMovie(QString());
    }
}

void controle::tbBrow_ButtonClick(int16_t Index, const QString& chave)
{
    if (!nivelCorrente() || !ieBrowser || !ieBrowser->IsLoaded(Index))
        return;
    controls::NavegadorWeb& navegador = *(*ieBrowser)[Index];
    // A refusal of the browser (no history, nothing to stop) leaves the page as it is.
    if (chave == QLatin1String("Avancar"))
        navegador.GoForward();
    else if (chave == QLatin1String("Recuar"))
        navegador.GoBack();
    else if (chave == QLatin1String("Origem"))
        navegador.GoHome();
    else if (chave == QLatin1String("Parar"))
        navegador.Stop();
    else if (chave == QLatin1String("Atualizar"))
        navegador.Refresh();
}

void controle::txBrow_KeyPress(int16_t Index, int16_t KeyAscii)
{
    if (!nivelCorrente() || !ieBrowser || !txBrow || KeyAscii != 13)
        return;
    if (!ieBrowser->IsLoaded(Index) || !txBrow->IsLoaded(Index))
        return;
    const QString texto = (*txBrow)[Index]->text();
    if (!texto.isEmpty())
        (*ieBrowser)[Index]->Navigate(texto);
}

void controle::timerCommand_Timer()
{
    timerCommand->setEnabled(false);
    timerCommand->setInterval(0);
    if (m_servicos.executaComando)
        m_servicos.executaComando(*this, forms::tag(timerCommand));
}

void controle::Form_Unload()
{
    pulaFalha([this] {
        hRgnElipse = QRegion();
        hRgnPonta = QRegion();
        hRgnBalao = QRegion();
        hBmpFundo = QImage();
    });
    // The serial port belongs to the whole player: a child window closing leaves it open
    // for the windows that stay.
    pulaFalha([this] {
        if (nNivelJanela == 0 && estado.lPortaSerialAberta) {
            if (m_servicos.fechaPortaSerial)
                m_servicos.fechaPortaSerial();
            estado.lPortaSerialAberta = false;
        }
    });
    // A child window is unloaded by the screen clearing while its child screen is still
    // current: it stops here.
    if (modelo.objTelaAtual && modelo.objTelaAtual->tela_filha != 0)
        return;

    pulaFalha([this] {
        if (m_servicos.LimpaProjeto)
            m_servicos.LimpaProjeto();
    });
    pulaFalha([this] {
        if (LTtela* tela = modelo.objTelaAtual.get()) {
            tela->ultima_altura = 0;
            tela->ultima_largura = 0;
            tela->ultima_mostrafundo = 0;
            tela->ultima_msgbarra = QStringLiteral("0");
            tela->ultima_posicao = 0;
            tela->ultimo_menu = 0;
        }
    });
    pulaFalha([this] {
        if (m_servicos.apagaArquivosBaixados)
            m_servicos.apagaArquivosBaixados();
    });
    pulaFalha([this] {
        if (m_servicos.fechaTextosRegistro)
            m_servicos.fechaTextosRegistro();
    });
    pulaFalha([this] {
        if (m_servicos.fechaBancosVoto)
            m_servicos.fechaBancosVoto();
    });
    pulaFalha([this] {
        if (m_servicos.FechaObjetosTela)
            m_servicos.FechaObjetosTela();
    });
    pulaFalha([this] { liberaModelo(modelo); });
    pulaFalha([this] { encerraPrograma(); });
}

void controle::encerraPrograma()
{
    estado.lEncerrando = true;
    if (m_servicos.encerraPrograma) {
        m_servicos.encerraPrograma();
        return;
    }
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

void controle::Unload()
{
    if (m_descarregada)
        return;
    m_descarregada = true;
    qApp->removeEventFilter(this);
    Form_Unload();
    for (forms::VbTimer* timer : findChildren<forms::VbTimer*>()) {
        timer->blockSignals(true);
        timer->setEnabled(false);
    }
    close();
}

bool controle::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && !m_descarregada)
        pulaFalha([this] { Form_Activate(); });
    return EventosProtegidos::event(e);
}

void controle::closeEvent(QCloseEvent* e)
{
    // Closing goes the quit's road (the same as Alt+F4): the window closes only once it
    // has been unloaded, or when the player ends.
    if (m_descarregada || estado.lEncerrando) {
        e->accept();
        return;
    }
    e->ignore();
    enviaComando(QStringLiteral("cmd_abandonar"), 100);
}

void controle::previaTecla(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyRelease) {
        m_teclaVista = nullptr;
        return;
    }
    if (e->type() != QEvent::KeyPress || !watched->isWidgetType())
        return;
    auto* alvo = static_cast<QWidget*>(watched);
    if (alvo->window() != this)
        return;
    // The same press handed on from a child that did not take it.
    if (e == m_teclaVista && m_teclaAlvo && m_teclaAlvo != alvo && m_teclaAlvo->isWidgetType()
        && alvo->isAncestorOf(static_cast<QWidget*>(m_teclaAlvo.data())))
        return;
    m_teclaVista = e;
    m_teclaAlvo = alvo;
    const auto* tecla = static_cast<const QKeyEvent*>(e);
    pulaFalha([&] { Form_KeyDown(forms::vbKeyCode(tecla->key(), tecla->modifiers()), forms::vbShift(tecla->modifiers())); });
}

bool controle::eventFilter(QObject* watched, QEvent* e)
{
    if (!m_descarregada && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease))
        previaTecla(watched, e);
    return false;
}

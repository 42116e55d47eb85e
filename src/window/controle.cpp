// The presentation window: its making, its frame and size on the display, and its level.
#include "controle.h"
#include "controleInterno.h"

#include "platform/controls/FiguraAntecipada.h"
#include "platform/forms/ComposicaoJanela.h"
#include "platform/forms/Tag.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>

namespace {

void pintaPreto(QWidget& w)
{
    QPalette pal = w.palette();
    pal.setColor(QPalette::Window, Qt::black);
    w.setPalette(pal);
    // The palette only names the colour; the automatic fill is what makes Qt paint it behind the
    // widget's content.
    w.setAutoFillBackground(true);
}

} // namespace

// Gives the whole primary screen, including the parts that panels or a taskbar occupy, since
// geometry() is used and not availableGeometry(). When Qt reports no screen, the result is 800 x
// 600 at the origin, so the size is never empty for the callers that lay windows out by it.
QRect geometriaDisplay()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 800, 600);
}

QSize tamanhoTela()
{
    return geometriaDisplay().size();
}
// Draws the picture in code, so no image file is needed even to show that one is missing. Both
// variants share the grey ground and the frame; `ausente` chooses the red cross, otherwise a green
// hill and a yellow sun are drawn.
QImage figuraModelo(bool ausente)
{
    QImage figura(32, 32, QImage::Format_RGB32);
    // A QImage made from a size holds undefined pixels, so it must be filled before anything is
    // drawn on it.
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

// Members are initialised in the order the class declares them, not in the order of this list. The
// class must keep the services and options first, then m_area, then picCorpo, then the arrays,
// because the arrays receive picCorpo as parent and the Flash factory reads m_opcoes when it makes
// an element.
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
    // Each loaded animation gets its own connection, which carries its index because the clicked
    // signal does not tell which element sent it. The service is tested at the click, not here.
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
    // The timer is held by a shared_ptr because std::function needs a copyable target, and copies
    // then read the same clock. It starts at the first call, so readings count from that call and
    // only their differences matter.
    relogioComandosFilme = [relogio = std::make_shared<QElapsedTimer>()]() -> int64_t {
        if (!relogio->isValid())
            relogio->start();
        return relogio->elapsed();
    };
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
    // (for OpenGL composition): the keyboard must come back to it. So must it when one of
    // the player's dialogs over it closes.
    forms::mantemFocoAoRefazer(*this);
    forms::devolveFocoAoFecharDialogos();
    // Runs last, so the load handler finds the controls, timers, menus and connections already
    // made.
    Form_Load();
}

// Derives the native frame from m_windowState and m_borderStyle together, so both setters end
// here. With the initial values 2 and 1 the window is frameless; changing the state to 0 gives it
// the title bar.
void controle::aplicaMoldura()
{
    const bool maximizada = m_windowState == 2;
    const bool decorada = m_borderStyle != 0 && !maximizada;
    // Setting new flags replaces the old ones, so the stay-on-top flag is carried over explicitly.
    Qt::WindowFlags flags = Qt::Window | (windowFlags() & Qt::WindowStaysOnTopHint);
    flags |= decorada ? (Qt::CustomizeWindowHint | Qt::WindowTitleHint) : Qt::FramelessWindowHint;
    // setWindowFlags hides a visible window and can remake its native window. It is therefore
    // called only when the flags really change, and the window is shown again if it was visible.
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

// The style is remembered even while the window is maximised, when it has no visible effect, and
// appears once the state leaves 2.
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
    // isVisibleTo answers for the menu bar's own setting even while the window is still hidden.
    // The size hint is used because the layout may not have sized the bar yet.
    if (menuBar()->isVisibleTo(this))
        cliente.rheight() -= menuBar()->sizeHint().height();
    return cliente;
}

QSize controle::tamanhoNaoCliente() const
{
    // With a frame of 808 x 630, a window of 800 x 600 and a menu bar 22 high, the client is 800 x
    // 578 and the result 8 x 52.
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
    // resize() excludes the decorations, so their present size is taken off first: with 8 x 30 of
    // frame, asking for 408 x 330 resizes to 400 x 300. The menu bar is not subtracted, as Qt
    // counts it inside the window's size.
    resize(tamanho - (frameGeometry().size() - size()));
}

void controle::moveParaDisplay()
{
    setGeometry(geometriaDisplay());
}

QWidget* controle::controleObjeto(const QString& nome, int indice) const
{
    const auto it = m_controles.find(nome);
    // Null can come from two places: an unknown name here, or the registered function when the
    // element is not loaded.
    return it == m_controles.end() ? nullptr : it->second(indice);
}

bool controle::ImagemFundo::LoadFromFile(const QString& arquivo)
{
    // The start-up may have had the first screen's background decoded ahead.
    Picture = controls::FiguraAntecipada::instancia().le(arquivo);
    // Picture has already been replaced at this point, so a failed read does not leave the
    // previous background behind.
    return !Picture.isNull();
}

bool controle::ImagemFundo::LoadFromFileBMP(const QString& arquivo)
{
    Picture = controls::FiguraAntecipada::instancia().le(arquivo, "BMP");
    return !Picture.isNull();
}

bool controle::nivelCorrente() const
{
    // While a child screen at level 1 is current, the main window (level 0) gets false and its
    // handlers stay idle.
    return nNivelJanela == modelo.nNivelAtual;
}

void controle::setPosiControle(const vb::Value& n)
{
    // Until this is called the level is 0, which nivelCorrente treats as the main window's.
    nNivelJanela = n.toInteger();
}

void controle::defineTamanhoTwips(double largura, double altura)
{
    resize(m_opcoes.twips.toPixels(largura), m_opcoes.twips.toPixels(altura));
}

QString controle::Tag() const { return forms::tag(this); }

void controle::setTag(const QString& tag) { forms::setTag(this, tag); }

// The cast also gives null when the current level's object is some other kind of JanelaNivel, so
// callers must test the result.
controle* janelaAtual(const EstadoModelo& modelo) { return dynamic_cast<controle*>(modelo.objJanelaAtual); }

std::shared_ptr<JanelaNivel> novaJanelaNivel(EstadoModelo& modelo, EstadoExecucao& estado,
                                             ControleServicos servicos, OpcoesControle opcoes)
{
    controle* janela = new controle(modelo, estado, std::move(servicos), opcoes);
    // The window is made without a parent, so this pointer is its owner. The deleter captures the
    // controle pointer to reach deleteLater, and the deletion needs an event loop to take place.
    return std::shared_ptr<JanelaNivel>(janela, [janela](JanelaNivel*) { janela->deleteLater(); });
}

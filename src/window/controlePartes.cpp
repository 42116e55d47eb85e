// The presentation window's parts as it makes them: the drawing area, the scroll bars, the
// browser and Flash boxes, the search boxes, the films, the timers and the menus, and the
// connection of the objects' clicks to their activation.
#include "controle.h"
#include "controleInterno.h"

#include "model/TiposObjeto.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>

namespace {

// The window is black through its palette, which its child widgets inherit. The menu bar
// takes the application's own colours for menu bars instead, every role of them, so its
// captions are drawn in the menu's text colour on the menu's background.
void coresPropriasMenu(QMenuBar& barra)
{
    // QApplication::palette called with the bar returns the application's palette for menu bars,
    // not the black one the bar would inherit from the window.
    QPalette propria = QApplication::palette(&barra);
    // The resolve mask tells Qt which roles a palette sets itself; a role left out of it is filled
    // from the parent. With every bit set nothing is filled in, so no black from the window
    // reaches the bar.
    propria.setResolveMask(~QPalette::ResolveMask(0));
    barra.setPalette(propria);
}

// The pictures of the browser toolbar's buttons: arrows, a house, a square and a circle.
QIcon iconeNavegador(const QString& chave)
{
    // Drawn in code on a transparent ground, so only the figure shows on the button. A key that
    // matches no branch gets the open circle; of the five toolbar keys that is "Atualizar".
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
        // drawArc counts in sixteenths of a degree, counter-clockwise from three o'clock: it
        // starts at 60 degrees and sweeps 300, so the gap lies between 0 and 60 degrees, at the
        // upper right.
        p.drawArc(QRect(4, 4, 16, 16), 60 * 16, 300 * 16);
    }
    return QIcon(figura);
}

} // namespace

// Makes the surface that fills the window as its central widget. It is only returned here, while
// criaCorpo and criaBarras take m_area as parent, so m_area must hold it before they run.
forms::PictureBox* controle::criaArea()
{
    auto* area = new forms::PictureBox(this);
    area->setObjectName("area");
    area->setBackColor(Qt::black);
    setCentralWidget(area);
    // The handler runs inside pulaFalha because it is called from Qt's event delivery, which must
    // not be left by an exception.
    connect(area, &forms::PictureBox::clicked, this, [this] { pulaFalha([this] { Form_Click(); }); });
    connect(area, &forms::PictureBox::doubleClicked, this, [this] { pulaFalha([this] { Form_DblClick(); }); });
    return area;
}

// Makes the box that carries the objects' controls. The browser arrays, the moving label, the
// frames and the film slider take picCorpo as parent, so it has to exist before their creators
// run.
forms::PictureBox* controle::criaCorpo()
{
    auto* corpo = new forms::PictureBox(m_area);
    corpo->setObjectName("picCorpo");
    corpo->setBackColor(Qt::black);
    // The body takes the keyboard when a click meets the body itself (controle::eventFilter),
    // never through a label or a picture on it: the learner typing into a blank who clicks
    // a label types on into the blank.
    corpo->setFocusPolicy(Qt::TabFocus);
    // The body has the display's size from the start, whatever size the area has; being the area's
    // child, it is clipped to it.
    corpo->setGeometry(QRect(QPoint(0, 0), tamanhoTela()));
    connect(corpo, &forms::PictureBox::clicked, this, [this] { pulaFalha([this] { picCorpo_Click(); }); });
    connect(corpo, &forms::PictureBox::doubleClicked, this, [this] { pulaFalha([this] { picCorpo_DblClick(); }); });
    connect(corpo, &forms::PictureBox::painted, this, [this] { pulaFalha([this] { picCorpo_Paint(); }); });
    return corpo;
}

// The bars are children of the area, beside the body and not in it, so moving the body does not
// carry them along.
void controle::criaBarras()
{
    barH = new QScrollBar(Qt::Horizontal, m_area);
    barV = new QScrollBar(Qt::Vertical, m_area);
    barH->setObjectName("barH");
    barV->setObjectName("barV");
    for (QScrollBar* barra : {barH, barV}) {
        // The range is a fixed 0 to 100, not pixels: whatever the body's size, fifty arrow steps
        // of 2 or ten page steps of 10 cross it.
        barra->setRange(0, 100);
        barra->setSingleStep(2);
        barra->setPageStep(10);
        barra->hide();
    }
    // valueChanged also comes when code sets a new value, not only when the user drags, so the
    // change handlers run in both cases.
    connect(barH, &QScrollBar::valueChanged, this, [this] { pulaFalha([this] { barH_Change(); }); });
    connect(barV, &QScrollBar::valueChanged, this, [this] { pulaFalha([this] { barV_Change(); }); });
}

// These five arrays are held by pointer and stay null until this runs. registraControlesTela tests
// only picIEB before using tbBrow, txBrow and lbBrow as well, so those four must be made together.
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
        // Sizes are kept in twips and converted with the window's own scale: at 15 twips to the
        // pixel, 600 x 570 becomes 40 x 38 pixels.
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
        // A label normally leaves its background to what lies under it; filling it makes the
        // caption an opaque box over the body.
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
        // The first text is the plain ASCII key, which picks the picture, names the action and
        // goes to the click handler; the second is what the user reads, in UTF-8 for its accents.
        // Translating a button changes only the second.
        static const std::pair<const char*, const char*> botoes[] = {
            {"Avancar", "Avançar"}, {"Recuar", "Recuar"}, {"Origem", "Origem"},
            {"Parar", "Parar"}, {"Atualizar", "Atualizar"}};
        for (const auto& [chave, texto] : botoes) {
            QAction* botao = barra.addAction(iconeNavegador(QString::fromLatin1(chave)), QString::fromUtf8(texto));
            botao->setObjectName(QString::fromLatin1(chave));
            botao->setToolTip(QString::fromUtf8(texto));
            const QString k = QString::fromLatin1(chave);
            // The index and key are captured by value because the action outlives this loop; the
            // inner function may use references, as it runs at once.
            connect(botao, &QAction::triggered, this, [this, index, k] {
                pulaFalha([&] { tbBrow_ButtonClick(static_cast<int16_t>(index), k); });
            });
        }
        // Fits the height to the buttons and keeps the prepared width. It has to follow the loop,
        // since the size hint depends on the actions already added.
        barra.resize(barra.width(), barra.sizeHint().height());
    });
    txBrow->setLoadHandler([this](int index, QLineEdit& caixa) {
        connect(&caixa, &QLineEdit::returnPressed, this, [this, index] {
            // Return is handed over as a key press with code 13, the carriage return; no other key
            // is reported from here.
            pulaFalha([&] { txBrow_KeyPress(static_cast<int16_t>(index), 13); });
        });
    });
}

void controle::criaFlash()
{
    // A film's command comes as a name and an argument; the index captured at loading tells
    // comandoDoFilme which film sent it.
    Flash.setLoadHandler([this](int index, controls::FilmeFlash& filme) {
        connect(&filme, &controls::FilmeFlash::FSCommand, this, [this, index](const QString& c, const QString& a) {
            pulaFalha([&] { comandoDoFilme(static_cast<int16_t>(index), c, a); });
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
        // The box's address can be captured because the connection ends when the box is destroyed.
        // Level, text and service are tested at each Enter, so a box on a window that is no longer
        // current does nothing.
        connect(&caixa, &QLineEdit::returnPressed, this, [this, index, c = &caixa] {
            if (nivelCorrente() && !c->text().isEmpty() && m_servicos.BuscaPalavraDig)
                pulaFalha([&] { m_servicos.BuscaPalavraDig(*this, static_cast<int16_t>(index)); });
        });
    });
    // conectaMovimentos and escondeRotulo use this label without testing it, so it must be made
    // before either runs.
    rotulo_movel = new controls::FxLabel(picCorpo);
    rotulo_movel->setObjectName("rotulo_movel");
    // Hidden explicitly: a child made before its parent is shown would otherwise appear together
    // with the parent. The same holds for the two frames and the film slider.
    rotulo_movel->hide();
    Shape1 = new forms::Shape(picCorpo);
    Shape1->setObjectName("Shape1");
    Shape1->hide();
    ShapeVotos = new forms::Shape(picCorpo);
    ShapeVotos->setObjectName("ShapeVotos");
    ShapeVotos->setBorderWidth(10);
    // Visual Basic colours hold blue, green and red from the high byte down: &H00800000 is blue 80
    // hex with no green or red. molduraVoto replaces this colour each time it shows the frame.
    ShapeVotos->setBorderColor(QColor(0, 0, 0x80)); // &H00800000
    ShapeVotos->hide();
}

void controle::criaFilmes()
{
    // Film buttons: graphical, captioned "Filme" in bold 12-point type, with a picture.
    Filme.setPreparation([](controls::BotaoGrafico& modelo) {
        // Inside these preparations `modelo` is the array's template control and hides the
        // window's member of the same name.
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
        // Placed above the body's top edge, out of sight: from -2000 twips, a height of 1845 ends
        // at -155. A film stays there until it is given another position.
        modelo.setGeometry(0, t.toPixels(-2000), t.toPixels(2085), t.toPixels(1845));
    });
    // Each film answers under its own name, "filme_tela(1)", and gets the window's engine.
    filme_tela.setLoadHandler([this](int indice, controls::FxVideo& filme) {
        // The alias must differ for each film, since fechaFilmes closes by it: element 1 can be
        // sent "CLOSE filme_tela(1) ".
        filme.alias = QStringLiteral("filme_tela(%1)").arg(indice);
        filme.nomeMotor = filme.alias;
        filme.setFabrica(fabricaFilme);
    });
    filme_wmp.setLoadHandler([this](int indice, controls::MediaPlayer& filme) {
        filme.nomeMotor = QStringLiteral("filme_wmp(%1)").arg(indice);
        filme.setFabrica(fabricaFilme);
    });
    // One slider serves the films of the window; fechaFilmes hides it and clears its tag.
    scrFilme = new QSlider(Qt::Horizontal, picCorpo);
    scrFilme->setObjectName(QStringLiteral("scrFilme"));
    scrFilme->hide();
}

// The timer belongs to the window and is destroyed with it. Its tick is connected separately, in
// criaTimers.
forms::VbTimer* controle::criaTimer(const char* nome, bool enabled, int interval)
{
    auto* timer = new forms::VbTimer(enabled, interval, this);
    timer->setObjectName(QString::fromLatin1(nome));
    return timer;
}

// Sets the starting state on an array's template. The values are captured by copy because the
// template may be made long after this call has returned.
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
    // The service is looked up at the click, not here, so one set or replaced later still takes
    // effect; with none set the click does nothing. The load handlers keep copies of this
    // function, as it is local to the method.
    const auto clique = [this](uint8_t tipoobj, int index) {
        pulaFalha([this, tipoobj, index] {
            if (m_servicos.objeto_Click)
                m_servicos.objeto_Click(*this, tipoobj, index);
        });
    };
    // Only pictures and effect pictures report double clicks to the activation; labels, animated
    // GIFs and messages report single ones.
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
    rotulo.setLoadHandler([clique](int index, controls::FxLabel& c) {
        // A label takes its click action as a function of its own instead of a signal connection.
        c.setAoClicar([clique, index] { clique(TipoObj::rotulo, index); });
    });
    AniGif.setLoadHandler([this, clique](int index, controls::AnimatedGif& c) {
        connect(&c, &controls::AnimatedGif::clicked, this, [clique, index] { clique(TipoObj::anigif, index); });
    });
    Mensagem.setLoadHandler([this, clique](int index, controls::BotaoGrafico& c) {
        // A push button's clicked signal also comes from the keyboard, so a focused message button
        // can be activated without the mouse.
        connect(&c, &QPushButton::clicked, this, [clique, index] { clique(TipoObj::mensagem, index); });
    });
}

void controle::criaTimers()
{
    // By Visual Basic's rule an enabled timer with interval 0 does not tick: Timer1, timerArr and
    // TimerVoto wait for an interval, while Timer2 and TimerDelayLink start with a period of 1500
    // ms.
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
    // For the arrays the state goes on the template: film timers start stopped with a period of 50
    // ms, and TimerSensor starts enabled but with no interval.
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
    // From here on the ticks go to the services, each looked up at the tick itself; a service that
    // is not set makes the tick do nothing.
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
        // The index is fixed when the element is loaded, so the service knows which object's timer
        // fired.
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
    // These last three timers call their service directly, without pulaFalha, so a failure there
    // is not passed over at this point.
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

// Builds the menu bar and binds each item to its service. Unlike the clicks and ticks, the
// handlers are copied here, so m_servicos must be filled before this runs; later changes to it do
// not reach the menus.
void controle::criaMenus()
{
    QMenuBar* barra = menuBar();
    coresPropriasMenu(*barra);
    mnuarquivo = new forms::MenuItem("mnuarquivo", "&Projeto", barra);
    mnudefinir = mnuarquivo->addItem("mnudefinir", "Definir");
    mnudemo = mnuarquivo->addItem("mnudemo", "Demo");
    // A caption of "-" is Visual Basic's mark for a separator line. This item and mnui are
    // therefore left out of the handler binding below.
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
    // The item's name carries the cedilla, unlike the member's, so a lookup by name has to spell
    // it "mnuavançar".
    mnuavancar = new forms::MenuItem(QStringLiteral("mnuavançar"), QStringLiteral("&Avançar"), barra);
    // Each top-level menu its own Alt key: "Som" holds the O, "Rascunho" the R.
    mnuorigem = new forms::MenuItem("mnuorigem", "Or&igem", barra);
    mnuretornar = new forms::MenuItem("mnuretornar", "R&etornar", barra);
    // Opened as a popup at the mouse by objeto_MouseDown, which first stores the object's family
    // in its tag; it therefore needs no Alt key.
    menuObjetos = new forms::MenuItem("menuObjetos", "Menu objetos", barra);
    mnCopiaObj = menuObjetos->addItem("mnCopiaObj", "Copiar");
    mnImprimeObj = menuObjetos->addItem("mnImprimeObj", "Imprimir");
    // Only the top-level menus are hidden; their items keep their own visibility and appear once
    // the menu above them is shown.
    for (forms::MenuItem* menu : {mnuarquivo, mnutela, mnusom, mnunota, mnurascunho, mnulista, mnuvoltar,
                                  mnuavancar, mnuorigem, mnuretornar, menuObjetos})
        menu->setVisible(false);

    // Opening the menu Projeto stops the automatic show.
    connect(mnuarquivo, &forms::MenuItem::clicked, this, [this] {
        // Only the window of the current level stops its show; on another level the click leaves
        // Timer1 as it is.
        if (nivelCorrente())
            Timer1->setEnabled(false);
    });
    // These two have a service field of their own; the items in the loop below find theirs in the
    // map by the item's name.
    conectaMenu(mnuavancar, m_servicos.mnuavancar_Click);
    conectaMenu(mnuabandonar, m_servicos.mnuabandonar_Click);
    for (forms::MenuItem* menu : {mnudefinir, mnudemo, mnudefi, mnuimprimir, mnureload, mnusom, mnunota, mnurascunho,
                                  mnulista, mnuvoltar, mnuorigem, mnuretornar, mnCopiaObj, mnImprimeObj}) {
        const auto it = m_servicos.menus.find(menu->name());
        // A name missing from the map gives an empty function, which makes conectaMenu disable the
        // item. mnuarquivo, mnutela and menuObjetos are not in this list: as holders of other
        // items they must stay enabled for those to be reached.
        conectaMenu(menu, it == m_servicos.menus.end() ? std::function<void(controle&)>() : it->second);
    }
}

void controle::conectaMenu(forms::MenuItem* menu, const std::function<void(controle&)>& handler)
{
    if (!handler) {
        // An item without a handler stays in the menu but is greyed out, rather than accepting a
        // click that does nothing.
        menu->setEnabled(false);
        return;
    }
    // The handler is captured by copy because the reference may point to a temporary, as it does
    // for the items found by name, which is gone when criaMenus moves on. The inner function
    // refers to that stored copy.
    connect(menu, &forms::MenuItem::clicked, this, [this, handler] { pulaFalha([this, &handler] { handler(*this); }); });
}


#pragma once
// The presentation window: the full-screen window in which every screen of the project is
// shown, one instance per child-screen level. It holds the body picCorpo with the
// controls of the screen objects in control arrays, the scroll bars, the timers, the
// menus and the window's own variables, and runs the handlers of its lifecycle. One type
// stands for both window variants: with the browser option it is the controle_A,
// without it the controle_B, which lacks the web-browser controls.
//
// Every handler that acts on the screen, starts a move or answers a click first makes
// the level test (nivelCorrente) and does nothing when the window's level is not the
// current one.
#include "platform/forms/EventosProtegidos.h"
#include "EstadoExecucao.h"

#include "loading/JanelaTela.h"

#include "model/Modelo.h"
#include "platform/controls/AnimatedGif.h"
#include "platform/controls/BotaoGrafico.h"
#include "platform/controls/FxImage.h"
#include "platform/controls/FilmeFlash.h"
#include "platform/controls/FxLabel.h"
#include "platform/controls/FxVideo.h"
#include "platform/controls/ImagemCamadas.h"
#include "platform/controls/MediaPlayer.h"
#include "platform/controls/NavegadorWeb.h"
#include "platform/controls/Painel3D.h"
#include "platform/controls/CaixaAlternativa.h"
#include "platform/controls/TextoRico.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Menus.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Shapes.h"
#include "platform/forms/VbTimer.h"
#include "platform/vb/Twips.h"
#include "platform/vb/Value.h"

#include <QLabel>
#include <optional>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QImage>
#include <QRegion>
#include <QToolBar>
#include <functional>
#include <map>
#include <memory>

class QScrollBar;

struct OpcoesControle {
    bool comNavegador = true; // controle_A; false makes a controle_B
    vb::Twips twips;          // scale of the places kept in twips (the scroll overflow)
    bool comFlash = false;    // Flash movies play; else they show a placeholder
};

class controle : public forms::EventosProtegidos<QMainWindow>, public JanelaNivel, public JanelaTela {
    Q_OBJECT

    // The window's state and services, first so that the controls below can use them.
    EstadoModelo& modelo;
    EstadoExecucao& estado;
    ControleServicos m_servicos;
    OpcoesControle m_opcoes;
    forms::PictureBox* m_area; // the window's client area

public:
    // Creates the window (maximised, black, hidden) and runs its load.
    controle(EstadoModelo& modelo, EstadoExecucao& estado, ControleServicos servicos,
             OpcoesControle opcoes = {}, QWidget* parent = nullptr);

    bool comNavegador() const { return m_opcoes.comNavegador; }
    const vb::Twips& twips() const { return m_opcoes.twips; }
    ControleServicos& servicos() { return m_servicos; }

    // Body and scroll bars. The scroll bars keep the overflow in twips in their Tag.
    forms::PictureBox* picCorpo;
    QScrollBar* barH;
    QScrollBar* barV;

    // Control arrays of the screen objects, their templates inside picCorpo, each made and
    // configured (the preparations set in the constructor) at its array's first use. The other
    // kinds join with their controls: imagem_efeito, arrastar_imagem,
    // soltar_imagem, arrastar_n, soltar_n, liga1, liga2 and gira_efeito (FX image),
    // filme_tela (FX video), filme_wmp (media player), Flash, Dissertativa and
    // alter_vest (rich text), teste, arrastar and soltar (3-D panel), preenchimento
    // (masked input), AniGif (animated picture), ieBrowser (web
    // browser, controle_A only), imgSol (picture editor), and the plain controls of the
    // exercises (alternativa, alter_vest_opt, gira, Linha_liga, Linha_anterior).
    forms::ControlArray<controls::FxLabel> rotulo;
    forms::ControlArray<controls::FxImage> imagem;
    forms::ControlArray<controls::FxImage> imagem_efeito;
    forms::ControlArray<controls::AnimatedGif> AniGif;
    forms::ControlArray<controls::BotaoGrafico> Filme;
    forms::ControlArray<controls::FxVideo> filme_tela;
    forms::ControlArray<controls::MediaPlayer> filme_wmp;
    // How the film controls' engines are made (the real one; tests put a recording one);
    // read when an element of filme_tela or filme_wmp is loaded.
    media::FabricaMotorFilme fabricaFilme = media::novoMotorFilmeQt;
    // The position slider of the films on the screen: the film it serves in its Tag.
    QSlider* scrFilme;    forms::ControlArray<controls::BotaoGrafico> Mensagem;
    forms::ControlArray<forms::Line> linha;
    forms::ControlArray<forms::Shape> retangulo;
    forms::ControlArray<QLineEdit> busca;
    forms::ControlArray<forms::Shape> casca;
    forms::ControlArray<controls::TextoRico> Texto;
    // Animations: the control that shows the frames (its clicks go to the service
    // anima_Click), and the frame strip of each animation, a hidden picture holder that
    // lives and goes with the animation's timers.
    forms::ControlArray<controls::FxImage> anima;
    forms::ControlArray<forms::PictureBox> picAnim;
    // The essay boxes, the alternative boxes of vestibular tests (all tests of the screen
    // numbered on) and their option pictures.
    forms::ControlArray<controls::TextoRico> Dissertativa;
    forms::ControlArray<controls::TextoRico> alter_vest;
    forms::ControlArray<forms::PictureBox> alter_vest_opt;
    forms::ControlArray<controls::FilmeFlash> Flash;
    // The exercises: the letter panels of the multiple-choice tests and their alternative
    // texts, the text pieces and gaps of the text drag-and-drop, the fill-in blanks; the
    // built-in option pictures of exam-style alternatives, hidden (opt1 not chosen, opt2
    // chosen).
    forms::ControlArray<controls::Painel3D> teste;
    forms::ControlArray<controls::CaixaAlternativa> alternativa;
    forms::ControlArray<controls::Painel3D> arrastar;
    forms::ControlArray<controls::Painel3D> soltar;
    forms::ControlArray<QLineEdit> preenchimento;
    // The rotating pictures; the template holds the grey placeholder.
    forms::ControlArray<controls::FxImage> gira;
    // Picture drag-and-drop: pieces, targets, and targets painted over the background.
    forms::ControlArray<controls::FxImage> arrastar_imagem;
    forms::ControlArray<controls::FxImage> soltar_imagem;
    forms::ControlArray<controls::ImagemCamadas> imgSol;
    // Many-to-one drag-and-drop: pieces and their counting targets.
    forms::ControlArray<controls::FxImage> arrastar_n;
    forms::ControlArray<controls::FxImage> soltar_n;
    // Linking: the items of the first and second column and their lines; element 0 of
    // Linha_liga is the line being drawn, element 0 of Linha_anterior closes a chain.
    forms::ControlArray<controls::FxImage> liga1;
    forms::ControlArray<controls::FxImage> liga2;
    forms::ControlArray<forms::Line> Linha_liga;
    forms::ControlArray<forms::Line> Linha_anterior;
    // Rotating pictures with transition effects.
    forms::ControlArray<controls::FxImage> gira_efeito;
    forms::PictureBox* opt1;
    forms::PictureBox* opt2;

    // The web-browser group of controle_A (null in a controle_B): the browser, the
    // toolbar's holder, the toolbar, the address box and its caption "Endereço:". The
    // toolbar's five buttons carry their keys ("Avancar", "Recuar", "Origem", "Parar",
    // "Atualizar") as their object names.
    std::unique_ptr<forms::ControlArray<controls::NavegadorWeb>> ieBrowser;
    std::unique_ptr<forms::ControlArray<QWidget>> picIEB;
    std::unique_ptr<forms::ControlArray<QToolBar>> tbBrow;
    std::unique_ptr<forms::ControlArray<QLineEdit>> txBrow;
    std::unique_ptr<forms::ControlArray<QLabel>> lbBrow;

    // Hidden auxiliary controls: the moving label, the selection border and the frame
    // around the chosen vote option.
    controls::FxLabel* rotulo_movel;
    // The missing-file picture, shown by a picture whose file is not there.
    controls::FxImage* Image1;
    forms::Shape* Shape1;
    forms::Shape* ShapeVotos;

    // Timers, as created: only Timer2 and TimerDelayLink run (1500 ms, once).
    forms::VbTimer* Timer1;           // automatic show
    forms::VbTimer* Timer2;           // navigation guard
    forms::VbTimer* Timer3;           // screen time limit
    forms::VbTimer* TimerAvanca;      // deferred advance
    forms::VbTimer* TimerDelayLink;   // guard between object links
    forms::VbTimer* timerCommand;     // command words (the word in its Tag)
    forms::VbTimer* timerCommandWmp;  // deferred function or link of a media-player film
    forms::VbTimer* timerArr;         // start of a drag in click-to-select mode
    forms::VbTimer* timerAvaliaGif;   // deferred function of an animated picture
    forms::VbTimer* TimerAvaliaAcertoGif; // deferred answer of an animated picture
    forms::VbTimer* TimerVoto;        // vote confirmation time
    forms::ControlArray<forms::VbTimer> timer_filme;
    forms::ControlArray<forms::VbTimer> timer_filme_wmp;
    forms::ControlArray<forms::VbTimer> timerAnima;
    forms::ControlArray<forms::VbTimer> timerMove;
    forms::ControlArray<forms::VbTimer> timerMoveObj;
    forms::ControlArray<forms::VbTimer> TimerSensor;

    // Menus; every top-level menu starts hidden. mnuavancar is the menu "mnuavançar".
    forms::MenuItem* mnuarquivo;
    forms::MenuItem* mnudefinir;
    forms::MenuItem* mnudemo;
    forms::MenuItem* mnu;
    forms::MenuItem* mnuabandonar;
    forms::MenuItem* mnutela;
    forms::MenuItem* mnudefi;
    forms::MenuItem* mnuimprimir;
    forms::MenuItem* mnui;
    forms::MenuItem* mnureload;
    forms::MenuItem* mnusom;
    forms::MenuItem* mnunota;
    forms::MenuItem* mnurascunho;
    forms::MenuItem* mnulista;
    forms::MenuItem* mnuvoltar;
    forms::MenuItem* mnuavancar;
    forms::MenuItem* mnuorigem;
    forms::MenuItem* mnuretornar;
    forms::MenuItem* menuObjetos; // popup only
    forms::MenuItem* mnCopiaObj;
    forms::MenuItem* mnImprimeObj;

    // Public variables, read and written by name by the other subsystems.
    bool lDefHiper = false;      // the next paint of picCorpo turns on hyperlink mode
    QString sIdentEleitor;       // the identified voter; "" for nobody
    int32_t nVotoSel = 0;        // the chosen vote option, 0 for none
    bool lConfirmouVoto = false; // the chosen vote has been recorded
    uint8_t nAcaoVoto = 0;       // the keypad's request for the next activation: 1 quit, 2 advance
    // The vote frame ShapeVotos placed 50 twips outside animation Index on every side, in
    // colour `cor`, and shown (nothing when that animation is not loaded).
    void molduraVoto(int32_t Index, int32_t cor);
    // TimerVoto armed for `segundos` (Interval in ms, at most the timer's limit; Tag "0",
    // enabled).
    void armaTimerVoto(float segundos);
    bool lSomFundo = false;      // the screen's own sound is playing
    bool lSomAvanca = false;     // the screen advances when its sound ends
    bool lGeraFundo = false;     // render the animation background before the next frame
    bool lAnimaCaminho = false;  // animations are composed over the rendered background

    // The window's own state, shared by its handlers.
    int16_t nNivelJanela = 0;       // the window's child-screen level, 0 = main window
    bool lInicio = false;           // from the load until the first activation at level 0
    int16_t nTentativas = 0;        // attempts at the shown screen's exercises
    int16_t nIndiceArrastar = 0;    // the drag source whose click armed timerArr
    bool lBotaoPressionado = false; // a mouse button is held over a label or picture
    int16_t nFilmeMarcado = 0;      // the film started by the mouse, 0 for none
    QRegion hRgnElipse;             // the moving label's balloon: ellipse, tail, union
    QRegion hRgnPonta;
    QRegion hRgnBalao;
    // Hover state: the own colour of the label shown in the hyperlink colour, the label
    // whose hover sound started last (0 none), the picture of the moving label being built.
    int32_t vCorRotuloMarcado = 0;
    int16_t nRotuloSomAtual = 0;
    QString sImagemRotuloMovel;
    // The media-player film last started by the mouse (0 none), and whether the mouse has
    // stayed over it since.
    int16_t nFilmeWmpMarcado = 0;
    bool lFilmeWmpSobMouse = false;
    QImage hBmpFundo;               // the rendered animation background (null for none)
    // The linking item that last began a line or was last counted as a wrong attempt.
    int32_t nUltimoLiga = 0;

    // The level test: true when this window's level is the current level.
    bool nivelCorrente() const;

    // The frame. WindowState: 0 normal, 2 maximised (the window covers the whole display,
    // without decorations of the window manager). BorderStyle: 0 none, 1 fixed single (a
    // title bar with the caption and no buttons, shown while the window is not
    // maximised). Caption: the window's title.
    int WindowState() const { return m_windowState; }
    void setWindowStateVb(int estado);
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int estilo);
    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    // Sizes in pixels: the display; the client area (ScaleWidth, ScaleHeight); what the
    // window adds around it (title bar, menu bar, borders) now, and with border 1 and a
    // caption.
    QSize tamanhoDisplay() const;
    QSize tamanhoCliente() const;
    QSize tamanhoNaoCliente() const;
    QSize tamanhoNaoClienteComTitulo() const;
    // Width and Height: the outer size, decorations included.
    void setTamanhoExterno(QSize tamanho);
    // MoveWindow to 0,0 with the display's size.
    void moveParaDisplay();

    // Controls by name and index (late binding): the element of the registered control
    // array of that name (registraControles), or null when the window has no such array
    // or the element is not loaded.
    QWidget* controleObjeto(const QString& nome, int indice) const;

    // The hidden background picture imgFundo: the screen's background as read from its
    // file, the pattern and the colour used when there is none.
    struct ImagemFundo {
        QImage Picture;
        int BackgroundPattern = 0;
        int32_t Background = 0;
        // LoadFromFile: any picture format; LoadFromFileBMP: the file read as a bitmap
        // whatever its extension. False (and no picture) when it cannot be read.
        bool LoadFromFile(const QString& arquivo);
        bool LoadFromFileBMP(const QString& arquivo);
    };
    ImagemFundo imgFundo;

    // Public members called by name.
    void setPosiControle(const vb::Value& n) override;
    // Width and Height in twips (converted with the window's scale); the Tag.
    void defineTamanhoTwips(double largura, double altura) override;
    QString Tag() const override;
    void setTag(const QString& tag) override;
    void SetInicio(int16_t& l);
    // Silences every Flash movie of the screen: each stops at its frame and is unloaded,
    // its control staying empty on the screen until the screen is shown anew.
    void interrompe_Flash();
    // Hides the moving label (public: the navigation calls it before a move).
    void escondeRotulo() override;
    void SetFilmeMarcado(int16_t n) { nFilmeMarcado = n; }

    // Formatted texts of essays and test alternatives, moved as documents in the boxes'
    // own format (3). A step that fails, or finds no box or no text, is skipped and the
    // next one runs; nothing is shown to the user.
    // AtualizaTx: the essay editor's text goes back into the essay box nIndiceObjAtual,
    // with the editor's right, left, bottom and top margins, border style and background
    // colour.
    void AtualizaTx();
    // AtualizaTxDissert: the essay answer registered at position n of the shown screen's
    // register entry goes into the essay box nD.
    void AtualizaTxDissert(int32_t n, int16_t nD);
    // AtualizaTxVest: the formatted texts of one test's alternatives (element i of
    // vAlternativas for alternative i + 1) go into the boxes from nIndIni on, at most five;
    // each box keeps its size, gets the scroll bars nScr, background style nBack, border
    // nB and page width 0, and its option picture is put level with its top.
    void AtualizaTxVest(const std::vector<QByteArray>& vAlternativas, int16_t nIndIni, uint8_t nScr, int16_t nB,
                        uint8_t nBack);

    // Unloads the window: runs Form_Unload, stops its timers and closes it. The creator
    // keeps ownership of the object.
    void Unload() override;
    bool descarregada() const { return m_descarregada; }
    // The lesson ends because the session ends (a signal, the session manager) or because a
    // close was asked while a box waited for an answer: the close box's road, silently and
    // at once; no pause and no question waits for it, and a box it puts away unanswered
    // starts nothing (fechamentoPedido).
    void fechaPelaSessao();
    bool fechamentoPedido() const { return estado.lFechamentoPedido; }
    // The run state the window shares with the player (what a close over a box must do).
    EstadoExecucao& estadoExecucao() const { return estado; }

    // Sets the errors and right answers of the screen and of the lesson to 0.
    void zeraContadores();

    // Handlers of the window's events.
    void Form_Load();
    void Form_Activate();
    void Form_KeyDown(int16_t KeyCode, int16_t Shift);
    void Form_Click();
    void Form_DblClick();
    void Form_Unload();
    void picCorpo_Click();
    void picCorpo_DblClick();
    void picCorpo_Paint();
    void barH_Change();
    void barV_Change();
    void Timer2_Timer();
    void TimerDelayLink_Timer();
    void TimerAvanca_Timer();
    void timerCommand_Timer();
    // A command sent by Flash movie n: the thirteen command words, and "cmd_link" with a
    // screen code, go to timerCommand (10 ms); anything else is dropped.
    void Flash_Command(int16_t Index, const QString& command, const QString& args);
    // The word a movie's command puts on timerCommand ("" for none).
    static QString palavraDoFilme(const QString& command, const QString& args);
    // A command as a movie sends it (FSCommand): a movie may send one on every frame, dozens
    // a second. A word is taken at most once per kIntervaloComandosFilme ms, the ones between
    // dropped: a movie that reloads its screen on every frame reloads it once a second, and
    // the pages its reloads make and drop do not pile up.
    void comandoDoFilme(int16_t Index, const QString& command, const QString& args);
    static constexpr int64_t kIntervaloComandosFilme = 1000;
    // The monotonic clock (ms) that spaces the movies' words.
    std::function<int64_t()> relogioComandosFilme;
    // A button of toolbar n: its key moves browser n.
    void tbBrow_ButtonClick(int16_t Index, const QString& chave);
    // A key typed into address box n: Enter (13) with a text opens it in browser n.
    void txBrow_KeyPress(int16_t Index, int16_t KeyAscii);
    // A mouse button pressed on an object of the context menu's families ("rotulo",
    // "imagem", "imagem_efeito", "anima"; button 1 left, 2 right): on the current level,
    // the pressed-button flag is set when `marcaBotao` (not for animations) and the right
    // button opens menuObjetos at the point, its Tag the family.
    void objeto_MouseDown(const QString& familia, int Button, QPoint global, bool marcaBotao);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // What screen loading asks of the window (JanelaTela).
    void desligaTimerVoto() override;
    void limpaMenuObjetos() override;
    void ParaSons() override;
    void descarregaAnimacao(int i) override;
    void descarregaSensor(int i) override;
    void FechaHandle() override;
    void escondeMolduras() override;
    void fechaFilmes() override;
    std::vector<ControleCarregado> controlesCarregados() override;
    void descarregaDeUmaVez(const std::function<void()>& descarrega) override;
    void zeraEstadoTela() override;
    void carregaJanelaFilha() override;
    void carregaTimerMoveObj(int n) override;
    void paraTimersMoveObj() override;

public:
    // Makes the elements of a control array that the screen's objects load known to the
    // screen clearing, which unloads those whose Tag is a kind word, and to the lookup by
    // name (controleObjeto). Every control array of screen objects is registered once,
    // when the window is made.
    template <class T>
    void registraControles(forms::ControlArray<T>& array)
    {
        m_controlesTela.push_back([&array](std::vector<ControleCarregado>& lista) {
            array.forEachLoadedElement([&](int indice, T& elemento) {
                lista.push_back({forms::tag(&elemento), [&array, indice] { array.Unload(indice); }});
            });
        });
        if constexpr (std::is_base_of_v<QWidget, T>)
            m_controles[array.name()] = [&array](int indice) -> QWidget* {
                return array.IsLoaded(indice) ? array[indice] : nullptr;
            };
    }

private:
    void registraControlesTela();
    forms::PictureBox* criaArea();
    forms::PictureBox* criaCorpo();
    void criaBarras();
    void criaNavegador();
    void criaFlash();
    void criaAuxiliares();
    void criaFilmes();
    void criaExercicios();
    void criaTimers();
    void conectaCliques();
    void conectaMovimentos();
    void criaMenus();
    void conectaMenu(forms::MenuItem* menu, const std::function<void(controle&)>& handler);
    forms::VbTimer* criaTimer(const char* nome, bool enabled, int interval);
    static void preparaModelo(forms::ControlArray<forms::VbTimer>& array, bool enabled, int interval);
    void enviaComando(const QString& palavra, int intervalo);
    // Alt+F4 or the close box: the quit's road, which no pause waits for.
    void pedeFechamento();
    void liberaNavegacao();
    void rolaCorpo(QScrollBar& barra);
    void previaTecla(QObject* watched, QEvent* event);
    void encerraPrograma();

    void aplicaMoldura();

    int m_windowState = 2;
    int m_borderStyle = 1;
    std::map<QString, std::function<QWidget*(int)>> m_controles;
    bool m_descarregada = false;
    std::optional<int64_t> m_ultimoComandoFilme; // when a movie's last word was taken
    // The control arrays of screen objects, each listing its loaded elements.
    std::vector<std::function<void(std::vector<ControleCarregado>&)>> m_controlesTela;
    // Key preview: the key press last handled and where, so that the same press
    // travelling up to the parents is not handled again.
    const QEvent* m_teclaVista = nullptr;
    QPointer<QObject> m_teclaAlvo;
};

// The presentation window of the current level (objJanelaAtual of the model), or null
// while there is none.
controle* janelaAtual(const EstadoModelo& modelo);

// A new presentation window for a child level, for the model's criaJanelaNivel. The window
// is destroyed once the event being handled is over when its level is dropped: the
// clearing that pops a level may run inside one of that window's own handlers.
std::shared_ptr<JanelaNivel> novaJanelaNivel(EstadoModelo& modelo, EstadoExecucao& estado,
                                             ControleServicos servicos, OpcoesControle opcoes);

#pragma once
// The preview of the screen list: a miniature of one screen of the project
// drawn inside the box picCorpo_ of "Lista de telas". The box takes a
// coordinate system equal to the screen's size in twips (x and y scaled apart,
// so the miniature is not kept in proportion), and one loader per object kind
// present on the screen loads one element per row of its table into the box's
// control arrays, at the object's stored place and size, with the same controls
// the presentation window uses (effect label, effect picture, films, rich-text
// box, graphical button). Font sizes are multiplied by dEscalaFonte, the box's
// width over the screen's width.
//
// Each element loaded for a preview carries its kind name in its Tag from the
// moment it is loaded, so the clearing (apagar_Tela_) finds it again even when
// its row failed half-way. The loaders are kept in a registry by kind name; a
// kind added later registers its loader (and its control arrays, with
// registraArray) and the dispatcher calls it; the frame the loaders share (field
// conversions, placing, the walk over a kind's rows) is in PreviaQuadro.h.
//
// The preview reads the project read-only, builds no model object, writes
// nothing and reacts to no click on its elements. Values read from the project
// reach every query as bound parameters.
#include "loading/ObjetosTela.h"
#include "loading/TabelasProjeto.h"
#include "platform/controls/AnimatedGif.h"
#include "platform/controls/BotaoGrafico.h"
#include "platform/controls/FilmeFlash.h"
#include "platform/controls/FxImage.h"
#include "platform/controls/FxLabel.h"
#include "platform/controls/FxVideo.h"
#include "platform/controls/MediaPlayer.h"
#include "platform/controls/Painel3D.h"
#include "platform/controls/TextoRico.h"
#include "platform/db/Recordset.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Shapes.h"
#include "platform/forms/VbTimer.h"
#include "platform/media/MotorFilme.h"
#include "platform/media/Reprodutor.h"
#include "platform/vb/Value.h"

#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

struct ContextoNavegacao;

// picCorpo_: the box the preview is drawn in, with a frame, a background
// colour, a persistent picture (the screen's picture, stretched over the inner
// area) and a coordinate system: pixels of the inner area, or the user scale
// ScaleWidth x ScaleHeight from 0,0 set for each screen.
class SuperficiePrevia : public QFrame {
    Q_OBJECT
public:
    explicit SuperficiePrevia(QWidget* parent = nullptr);

    // Setting the colour erases the persistent picture, as on the platform's
    // picture box.
    void setBackColor(int32_t cor);
    int32_t backColor() const { return m_cor; }
    const QImage& imagem() const { return m_imagem; }
    void setImagem(const QImage& imagem);
    // An empty picture: the colour alone shows.
    void limpaImagem();

    // The pixel coordinate system of the inner area.
    void escalaPixels();
    void escalaUsuario(double largura, double altura);
    bool emEscalaUsuario() const { return m_usuario; }
    double ScaleWidth() const { return m_largura; }
    double ScaleHeight() const { return m_altura; }

    // A point of the coordinate system in pixels of the box.
    QPoint ponto(double x, double y) const;
    // An element placed at a rectangle of the coordinate system; each side is
    // rounded to its own pixel, so an element that ends at the scale's edge
    // touches the inner edge.
    void posiciona(QWidget& elemento, double topo, double esquerdo, double largura, double altura) const;
    // One of the four set alone (the others kept as the element has them).
    enum class Lado { Topo, Esquerdo, Largura, Altura };
    void poe(QWidget& elemento, Lado lado, double valor) const;
    // The element's place in the coordinate system.
    QRectF retangulo(const QWidget& elemento) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void aplica(QWidget& elemento, const QRectF& r) const;

    int32_t m_cor = 0x8000000F;
    QImage m_imagem;
    bool m_usuario = false;
    double m_largura = 0.0;
    double m_altura = 0.0;
};

class PreviaTela {
public:
    // The players of the opening sound and the films' engines are made through
    // these.
    struct Fabricas {
        media::FabricaSaida som;
        media::FabricaMotorFilme filme;
    };

private:
    // First, so that the controls below can use them as they are made.
    ContextoNavegacao& c;
    Fabricas m_fabricas;

public:
    PreviaTela(ContextoNavegacao& c, SuperficiePrevia& picCorpo_, Fabricas fabricas);
    ~PreviaTela();
    PreviaTela(const PreviaTela&) = delete;
    PreviaTela& operator=(const PreviaTela&) = delete;

    ContextoNavegacao& contexto() { return c; }
    SuperficiePrevia& picCorpo_;
    // The payload snapshots of the previewed screen: the preview's own, so that
    // the snapshots of the screen shown in the presentation window stay as they
    // are.
    ObjetosTela objetos;
    TabelasProjeto tabelas;

    // The dispatcher: draws screen `codigo` into picCorpo_ (clear it first).
    void carregar_tela_(const QString& codigo);
    // The clearing: the frame timers unloaded, the sounds closed, every element
    // whose Tag is one of vetTagsPreview unloaded, the counters back to 0. A
    // failure before the sounds passes to the caller; one after them is shown as
    // "number:description".
    void apagar_Tela_();
    // The surface set-up from rsTelaPreview.
    void ConfigTela_();
    // One tick of the frame timer of animation k.
    void timerAnima_Timer(int k);
    // The frame timers of the animations that run by themselves, started as a
    // drawing ends.
    void iniciaAnimacoes_();
    // The dispatcher's handler of a failure in the drawing's first steps: 53, 380
    // and 481 pass silently; 76 and 3043 show their messages, 3043 then ends the
    // player; any other number shows "number:description" the first time in a
    // drawing, 3021 and the rest counted apart.
    void trataFalha(int numero, const QString& descricao);

    // Loaders by kind name; the dispatcher calls them for the kinds in the
    // screen's list.
    using Carregador = std::function<void(PreviaTela&, const QString& codigo)>;
    void registraCarregador(const QString& nome, Carregador carregador);
    // Makes the elements of an array known to the clearing, which unloads those
    // whose Tag is a kind name.
    template <class T> void registraArray(forms::ControlArray<T>& array)
    {
        m_arrays.push_back([&array](const QStringList& nomes) {
            for (int indice : array.loadedIndices())
                if (indice != 0 && nomes.contains(forms::tag(array[indice])))
                    array.Unload(indice);
        });
    }

    // The next index of a counter: passing 32767 is an overflow failure.
    static int16_t proximo(int16_t& contador);
    // A read-only snapshot of `sql` with the screen code bound to its one "?".
    std::unique_ptr<db::Recordset> abre(const QString& sql, const QString& codigo);
    // The picture file a payload name gives, as the lesson may name it: a local
    // name is taken through the player's folder rules (one it may not reach gives
    // ""); a remote name stays as it is.
    QString arquivoLocal(const QString& nome) const;
    // A payload picture's name as the lookups complete it; "" when there is none
    // or the stored name is 1 character long or shorter.
    QString nomeFigura(uint8_t tipoobj, int32_t indice, uint8_t posicao);
    // The picture route of the loaders: the payload picture (tipoobj, indice,
    // posicao), fetched first when remote (prefix, index). A name of 1 character
    // or less, or a failed download, gives no picture (false); a file missing
    // (53) or unreadable (481) fails.
    bool rotaFigura(QWidget& elemento, uint8_t tipoobj, int32_t indice, uint8_t posicao, const QString& codigo,
                    const QString& prefixo, int16_t k);
    // The file the picture route reads: the local name, or the local copy of a
    // remote one; "" for no picture.
    QString arquivoRota(uint8_t tipoobj, int32_t indice, uint8_t posicao, const QString& codigo,
                        const QString& prefixo, int16_t k);
    // Reads a picture file into a picture control; 53 when missing, 481 when
    // unreadable.
    void carregaFigura(QWidget& elemento, const QString& arquivo);
    // The local copy of a remote name, "" when it cannot be fetched.
    QString obtemWeb(const QString& nome, const QString& letra, const QString& codigo, const QString& prefixo,
                     int indice) const;

    // Controls of the window inside picCorpo_.
    controls::FxImage* imagem_efeito_papel; // decodes the screen picture
    forms::ControlArray<controls::FxLabel> rotulo;
    forms::ControlArray<controls::FxImage> imagem;
    forms::ControlArray<forms::Line> linha;
    forms::ControlArray<forms::Shape> retangulo;
    forms::ControlArray<controls::BotaoGrafico> mensagem;
    forms::ControlArray<controls::TextoRico> Texto;
    forms::ControlArray<controls::FilmeFlash> Flash;
    forms::ControlArray<controls::FxImage> ieBrowser;
    forms::ControlArray<controls::BotaoGrafico> Filme;
    forms::ControlArray<controls::FxVideo> filme_tela_;
    forms::ControlArray<controls::MediaPlayer> filme_wmp;
    forms::ControlArray<controls::AnimatedGif> AniGif;
    forms::ControlArray<controls::FxImage> imagem_efeito;
    forms::ControlArray<controls::FxImage> anima;
    forms::ControlArray<controls::Painel3D> teste;           // letter panels of the tests
    forms::ControlArray<QPlainTextEdit> alternativa;         // their five alternatives
    forms::ControlArray<controls::TextoRico> alter_vest;     // exam-style alternatives
    forms::ControlArray<controls::FxImage> alter_vest_opt;   // and their option pictures
    QImage opt1, opt2; // the default option pictures, unmarked and marked
    forms::ControlArray<controls::Painel3D> arrastar; // text pieces to drag
    forms::ControlArray<controls::Painel3D> soltar;   // and their gaps
    forms::ControlArray<controls::FxImage> arrastar_imagem; // pictures to drag
    forms::ControlArray<controls::FxImage> soltar_imagem;   // and their targets
    forms::ControlArray<controls::FxImage> arrastar_n;      // many-to-one: pictures
    forms::ControlArray<controls::FxImage> soltar_n;        // and their targets
    forms::ControlArray<controls::FxImage> liga1;   // linking: first column
    forms::ControlArray<controls::FxImage> liga2;   // and second column
    forms::ControlArray<controls::TextoRico> Dissertativa; // essay boxes
    forms::ControlArray<QLineEdit> preenchimento;   // fill-in blanks
    forms::ControlArray<QLineEdit> objBusca;        // search boxes
    forms::ControlArray<controls::FxImage> gira;    // rotating pictures
    forms::ControlArray<controls::FxImage> gira_efeito;
    forms::ControlArray<forms::VbTimer> timerAnima;
    QImage Image3; // the plain grey picture of a button whose payload names no file
    media::Mp3Player Mp3Play1;
    media::MciPlayer Tegomm1;

    // Form variables.
    std::unique_ptr<db::Recordset> rsTelaPreview;
    double dEscalaFonte = 1.0;
    int16_t lCarregandoTela = 0;
    QStringList vetTagsPreview;
    int16_t nAnimas = 0, nFilmesTela = 0, nFilmesWmp = 0, nArrastar = 0, nArrastarImagem = 0, nSoltarN = 0, nFilmes = 0,
            nGiras = 0, nGirasEfeito = 0, nImagens = 0, nImagensEfeito = 0, nLinhas = 0, nMensagens = 0,
            nPreenchimentos = 0, nRetangulos = 0, nRotulos = 0, nTestes = 0, nTextos = 0, nBuscas = 0,
            nDissertativas = 0, nLiga1 = 0, nGifs = 0, nFlashes = 0, nIEBrowsers = 0;
    int16_t nLiga2 = 0; // its own loader sets it back
    std::vector<bool> vetFilmeInicia; // [k] for on-screen film k (index 0 unused)
    std::vector<std::vector<QImage>> vetFigurasAnima; // [k][f]: frame f of animation k, from 1
    std::vector<int16_t> vetTempos3Anima, vetAutoExecAnima, vetLoopingAnima;
    std::vector<float> vetTempoFrameAnima;

    // The messages of one drawing already shown: 3021 and the other numbers
    // apart.
    QString m_onde; // the previewed screen and the lesson's file, named by the messages
    bool mostrou3021 = false;
    bool mostrouOutro = false;

private:
    // A step of the drawing up to the object list: a failure goes to the handler.
    template <class F> void etapa(F&& passo);
    void somAbertura();
    // The lines and rectangles put beneath the other elements.
    void formasAbaixo();
    void iniciaFilmes();
    void criaArrays();

    bool m_encerrando = false; // 3043: the player is ending
    std::map<QString, Carregador> m_carregadores;
    std::vector<std::function<void(const QStringList&)>> m_arrays;
};

// The loaders of the display kinds (labels, pictures, lines, rectangles,
// message buttons, rich texts, Flash movies, browser boxes, film buttons,
// films, media-player films and animated pictures), registered in a preview.
void registraCarregadoresPrevia(PreviaTela& p);

// The loaders of frame animations and pictures with effects.
void registraCarregadoresAnimacoes(PreviaTela& p);
// The loaders of the exercise kinds.
void registraCarregadoresExercicios(PreviaTela& p);
// The essay boxes of a screen, empty, in the order of their indice. The preview draws no
// essay box: the dispatcher has no loader for their kind, and this one waits for a
// caller. A snapshot that cannot be opened fails to the caller; after it every failing
// step is skipped.
void CarregaDissertativas_(PreviaTela& p, const QString& codigo);

// The placeholder pictures of the templates: an eye (pictures), a light bulb
// (message buttons), a web-browser window (browser boxes).
QImage figuraOlho();
QImage figuraLampada();
QImage figuraNavegador();

#pragma once
// The demo's screens as plain rows: each screen of the lesson is a Tela, made by its own
// builder (demo/telas/), and written into the project database by gravaTela.
#include "GeradorDemo.h"
#include "platform/db/Database.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Colours are stored as the player reads them: &HBBGGRR.
constexpr int32_t bgr(int r, int g, int b) { return (b << 16) | (g << 8) | r; }
inline constexpr int32_t kBranco = bgr(255, 255, 255);
inline constexpr int32_t kAmarelo = bgr(255, 236, 140);

// The names of the object list (posicao.objeto) that are exercises: marked as such, an
// exam-style lesson enters them in its register.
inline const QStringList kObjetosExercicio{"teste",       "preenchimento",   "arrastar",   "gira",       "gira_efeito",
                                           "liga1",       "arrastar_imagem", "arrastar_n", "teste_vest", "dissertativa"};

// Twips per pixel of the screens the demo is laid out for (800 by 600 pixels).
inline constexpr int kTwips = 15;
inline constexpr int kLargura = 800;
inline constexpr int kAltura = 600;

struct Rotulo {
    QString texto;
    int esquerdo;   // pixels of the 800 by 600 screen
    int topo;
    int largura;
    int altura;
    float tamanho;
    int32_t cor;
    int32_t cor_fundo = 0;
    uint8_t estilo = 0;      // background: 0 transparent, 1 filled
    uint8_t negrito = 0;
    uint8_t centralizado = 2;   // alignment: 0 left, 1 right, 2 centred
    int32_t cor_sombra = 0;
    QString link = {};      // code of the screen a click on the label leads to
    int16_t efeito = 0;     // the transition it appears with (1 fade, 2 wipe from the left, ...)
    int32_t delay = 0;      // how long that transition lasts, in milliseconds
    QString dica = {};      // the hint shown while the mouse is over the label, "" for none
    uint8_t dicaPosicao = 0; // where: 0 beside the label sized to its text, 1 a balloon below right
    int dicaLargura = 0;    // the balloon's size in pixels (position 1)
    int dicaAltura = 0;
    int16_t funcao = 0;     // the function code a click runs (500 speaks a label)
    int32_t indiceFala = 0; // the object that code acts on
};

// The simple display objects of a screen, in pixels of the 800 by 600 screen.
struct Linha {
    int x1, y1, x2, y2;
    int32_t cor;
    int espessura;
};
struct Retangulo {
    int esquerdo, topo, largura, altura;
    int32_t cor;
    int espessura;
    uint8_t estilo;   // fill style
};
struct Texto {
    QString texto;    // typed rich text
    int esquerdo, topo, largura, altura;
    int tamanho;
    int32_t cor;
    int32_t cor_fundo;
    QString arquivo = {};     // a document file (Windows name) shown instead of a typed text
    int16_t tipotexto = 1;    // its format code
    int16_t estilofundo = 0;  // 1 paints cor_fundo
    uint8_t borda = 0;
};
struct BotaoMensagem {
    QString titulo;
    QString mensagem;
    int esquerdo, topo, largura, altura;
    int tamanho;
};

// A picture of the screen, in pixels of the 800 by 600 screen.
struct Figura {
    QString arquivo;  // Windows name, relative to the player's folder
    int esquerdo, topo, largura, altura;
    uint8_t borda;
    bool jogoMemoria = false;   // a picture with effects that opens the memory game
};

// An animation: its frames (Windows names) shown in turn while it runs along its path,
// the path's points in pixels of the 800 by 600 screen.
struct Animacao {
    QStringList quadros;
    std::vector<QPoint> caminho;
    int esquerdo, topo, largura, altura;
    QString nomeContador = {};     // a vote option: its name ("" for an animation that counts nothing)
    QString mensagemContador = {}; // the message after a vote for it
};

// An object function: a click on the owner (kind code, index) acts on the target (show 1,
// hide 2, none 0) and moves it along the path (the points its centre goes through, in
// pixels of the 800 by 600 screen) in `duracao` seconds.
struct FuncaoDemo {
    int tipoobj, indice;
    int16_t funcao;
    int tipoobj_altera, indice_altera;
    float duracao, temporefresh;
    std::vector<QPoint> caminho;
};

// A web browser box: its address, place, and whether it has the navigation strip and the
// address line.
struct Navegador {
    QString endereco;
    int esquerdo, topo, largura, altura;
    int botaonavega, editaurl;
};

// A film button: its caption, place and the film window's place, in pixels.
struct BotaoFilme {
    QString titulo;
    QString filme;    // Windows name, relative to the player's folder
    int esquerdo, topo, largura, altura;
    QRect janela;
};

// A multiple-choice test: its alternatives (A to E), the right letter and the place of its
// alternative text, in pixels; the letter panel stands at its left.
struct TesteDemo {
    QStringList alternativas;
    QString resposta;
    int esquerdo, topo, largura, altura;
};

// A fill-in blank: its accepted answer and place.
struct PreenchimentoDemo {
    QString resposta;
    int esquerdo, topo, largura, altura;
};

// A text drag-and-drop pair: the word, where the piece starts and where its gap is, both
// of the same size.
struct ArrastarDemo {
    QString texto;
    int pecaX, pecaY, lacunaX, lacunaY, largura, altura;
};

// A rotating picture: its pictures (Windows names) in click order, the right one's place
// in the list, and where it stands.
struct GiraDemo {
    QStringList figuras;
    int resposta;
    int esquerdo, topo, largura, altura;
};

// A linking pair: the first-side picture and its place, the second-side picture and its
// place, both of one size, in pixels.
struct LigaDemo {
    QString figura1;
    int x1, y1;
    QString figura2;
    int x2, y2, largura, altura;
};

// A picture drag-and-drop pair: the source's picture (Windows name) and the places of
// source and target, as large as each other; the target shows its placeholder.
struct ArrastarImagemDemo {
    QString figura;
    int fonteX, fonteY, alvoX, alvoY, largura, altura;
};

// A many-to-one target that counts what it receives, and its pieces: each piece's picture
// ("" for the placeholder) and place.
struct PecaNDemo {
    QString figura;
    int esquerdo, topo, largura, altura;
};
struct AlvoNDemo {
    int esquerdo, topo, largura, altura;
    std::vector<PecaNDemo> pecas;
};

// A keyword search box: where it stands; it searches the screens' titles and labels and
// shows its hits in the results window.
struct BuscaDemo {
    int esquerdo, topo, largura, altura;
};

// A screen: its code, title, colour, whether the demo's background picture lies on it, its
// sound, and its objects of each kind. A builder names only what its screen has.
struct Tela {
    QString codigo = {};
    QString titulo = {};
    int32_t cor = 0;
    bool comFundo = false;
    QString som = {};      // the screen's sound (Windows name), "" for none
    std::vector<Rotulo> rotulos = {};
    std::vector<Linha> linhas = {};
    std::vector<Retangulo> retangulos = {};
    std::vector<Texto> textos = {};
    std::vector<BotaoMensagem> mensagens = {};
    std::vector<Figura> figuras = {};
    std::vector<Animacao> animacoes = {};
    std::vector<Figura> figurasEfeito = {};   // pictures with effects
    std::vector<Figura> gifs = {};            // animated pictures
    std::vector<Figura> filmes = {};          // films shown on the screen
    std::vector<Figura> flashes = {};         // Flash movies
    std::vector<Navegador> navegadores = {};  // web browser boxes
    std::vector<FuncaoDemo> funcoes = {};     // object functions
    std::vector<BotaoFilme> botoesFilme = {}; // buttons that open a film window
    std::vector<TesteDemo> testes = {};                 // multiple-choice tests
    std::vector<PreenchimentoDemo> preenchimentos = {}; // fill-in blanks
    std::vector<ArrastarDemo> arrastar = {};            // text drag-and-drop pairs
    std::vector<GiraDemo> giras = {};                   // rotating pictures
    std::vector<GiraDemo> girasEfeito = {};             // rotating pictures with effects
    std::vector<LigaDemo> ligas = {};                   // linking pairs, joined by a click on each
    int32_t tentativas_avancar = 0;  // attempts at the exercises before the learner may go on
    int32_t porcentagem_acertos = 0; // the aim: the score in percent the exercises require
    std::vector<ArrastarImagemDemo> arrastarImagens = {}; // picture drag-and-drop pairs
    std::vector<AlvoNDemo> alvosN = {};                 // many-to-one targets with their pieces
    std::vector<BuscaDemo> buscas = {};                 // keyword search boxes
    QString pastaVotos = {};                            // the ballot folder, "" for no ballot
};

// The lesson's screens, in its order.
std::vector<Tela> telas();

// Writes the screen's record, its object list and every object's rows.
void gravaTela(db::Database& bd, const Tela& tela);

/*
 * Runs the memory game as a full-screen modal dialog: abreJogoMemoria gathers the services, builds
 * the dialog on the stack and shows it until it closes. The constructor resolves the file names
 * and creates the controls hidden or provisionally placed; the first showEvent queues preparaJogo,
 * which decodes the pictures, deals, lays everything out and then sets m_preparado. From there a
 * card click goes to m_jogo, which holds the rules and the deal, and the window redraws from its
 * answer. After a miss, timerPausa leads to fimDaPausa, which turns both cards back. Card and face
 * arrays are indexed from 1, with slot 0 unused.
 */
#include "exercises/frmExecMemoria.h"

#include "exercises/ContextoExercicios.h"
#include "model/Imagens.h"
#include "model/Modelo.h"
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/FxImage.h"
#include "platform/controls/FxLabel.h"
#include "platform/controls/Painel3D.h"
#include "platform/controls/Transicao.h"
#include "platform/paths/ArquivoAusente.h"
#include "platform/paths/PathMapper.h"
#include "platform/vb/Colors.h"
#include "platform/vb/Twips.h"
#include "window/controle.h"

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QTime>

namespace {

const QString kTituloMensagem = QStringLiteral("Lumitrovo - Apresentação");
const QString kPedeNome = QStringLiteral("Digite o seu nome");
const QString kPedeParceiro = QStringLiteral("Digite o nome do seu parceiro");

// The cards' reveal: the effect number of the first card, which the others take over, and
// the time of its transition in milliseconds.
constexpr int kEfeitoCarta = 24;
constexpr int kAtrasoCarta = 250;
// Gaps and margins of the board and of the bottom row, in twips.
constexpr int kVao = 60;
constexpr int kTopoCartas = 240;
constexpr int kMargem = 225;
// Both the width and the height of the turn marker's square.
constexpr int kAlturaMarca = 480;

// The picture the first card holds from the start (122 by 119 pixels), seen when the card
// back cannot be read: a plain blue card inside a white edge.
QImage versoPadrao()
{
    QImage imagem(122, 119, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    // The rectangle leaves 4 pixels of white on each side: 4 + 114 + 4 = 122 across and 4 + 111 +
    // 4 = 119 down. The painter is a temporary, so it has finished with the image before the
    // return.
    QPainter(&imagem).fillRect(QRect(4, 4, 114, 111), QColor(30, 60, 140));
    return imagem;
}

// The turn marker: a hand pointing down (32 by 32 pixels).
QPixmap maoApontando()
{
    QImage imagem(32, 32, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it has to be cleared before the hand is drawn over
    // it.
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath mao;
    mao.addRoundedRect(QRectF(7, 2, 18, 15), 4, 4);      // the back of the hand
    mao.addRoundedRect(QRectF(13, 12, 6, 18), 3, 3);     // the pointing finger
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(255, 220, 180));
    // The two rounded rectangles overlap between y 12 and 17; simplified() merges them into one
    // outline, so no line crosses the hand where the finger begins.
    p.drawPath(mao.simplified());
    p.drawLine(QPointF(11, 5), QPointF(11, 12));          // the folded fingers
    p.drawLine(QPointF(21, 5), QPointF(21, 12));
    return QPixmap::fromImage(imagem);
}

// Takes fractional sizes, such as the 8.25 and 13.5 points used below, which an integer point size
// would lose.
QFont fonte(const QString& familia, double pontos, bool negrito)
{
    QFont f(familia);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

// A frame of the bottom row: its caption's font and the grey background.
QGroupBox* moldura(QWidget* pai, const QString& titulo, double pontos)
{
    auto* m = new QGroupBox(titulo, pai);
    m->setFont(fonte(QStringLiteral("Arial"), pontos, true));
    QPalette pal = m->palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    pal.setColor(QPalette::WindowText, Qt::black);
    m->setPalette(pal);
    // A child widget does not paint its palette's Window colour by itself; without this the black
    // window would show through the frame.
    m->setAutoFillBackground(true);
    m->hide();
    return m;
}

// A 3-D panel of the window in the button face colour, Arial bold.
controls::Painel3D* painel(QWidget* pai, const QString& titulo)
{
    auto* p = new controls::Painel3D(pai);
    p->setCaption(titulo);
    p->setFont(fonte(QStringLiteral("Arial"), 12, true));
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, vb::toQColor(vb::vbButtonFace));
    pal.setColor(QPalette::WindowText, Qt::black);
    p->setPalette(pal);
    p->hide();
    return p;
}

// `lugar` is in pixels relative to `pai`, so callers convert from twips first.
QLabel* legenda(QWidget* pai, const QString& texto, const QRect& lugar)
{
    auto* l = new QLabel(texto, pai);
    l->setFont(fonte(QStringLiteral("Arial"), 10, true));
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(lugar);
    return l;
}

} // namespace

// The small sizes make three rows fit above the bottom row on 480 pixels. At 15 twips a pixel the
// height is 7200: the last row ends at 240 + 2 * (1700 + 60) + 1700 = 5460, and the turn markers
// start at 7200 - 975 - 225 - 480 = 5520.
GeometriaMemoria geometriaMemoria(int alturaTelaPixels)
{
    if (alturaTelaPixels == 480)
        return {1500, 1700, 1875, 1050, 12};
    return {1830, 2205, 2295, 1140, 14};
}

// m_jogo is built from m_servicos.sorteio, which works because m_servicos is declared before it in
// the class and so is already filled. Reading the moved-from parameter `servicos` instead, or
// declaring m_jogo first, would break the deals.
frmExecMemoria::frmExecMemoria(const LTimagem_efeito& figura, ServicosMemoria servicos, const QRect& tela,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_servicos(std::move(servicos)), m_tela(tela),
      m_geometria(geometriaMemoria(tela.height())), m_jogo(m_servicos.sorteio)
{
    setWindowTitle(kTituloJogoMemoria);
    setModal(true);
    setFont(fonte(QStringLiteral("MS Sans Serif"), 8.25, true));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    // The area is in global coordinates, so its origin puts the window on the right screen; the
    // layout inside uses just its width and height.
    setGeometry(m_tela);

    // What the game reads of its picture: the settings and the picture's own file.
    // A picture or sound the game names that is not there is named where a teacher looks.
    const auto local = [this](const QString& nome, paths::TipoArquivo tipo = paths::TipoArquivo::Figura) {
        // An empty name stays empty and raises no notice. A remote name is passed on without an
        // existence check, since QFileInfo looks at local files.
        const QString arquivo = m_servicos.arquivoLocal && !nome.isEmpty() ? m_servicos.arquivoLocal(nome) : nome;
        if (!arquivo.isEmpty() && !paths::PathMapper::isRemote(arquivo) && !QFileInfo::exists(arquivo))
            paths::avisaArquivoAusente(tipo, arquivo);
        return arquivo;
    };
    // A picture without game settings plays with the default ones.
    PropriedadeJogoMemoria ajustes;
    if (figura.jogomemoria_obj)
        ajustes = *figura.jogomemoria_obj;
    sImagemFundo = local(ajustes.imagemFundo);
    sImagemVerso = figura.imagem ? local(figura.imagem->arquivo) : QString();
    sSomMemoria = local(ajustes.somMemoria, paths::TipoArquivo::Som);
    const QString faces[] = {ajustes.imagem1, ajustes.imagem2, ajustes.imagem3, ajustes.imagem4,
                             ajustes.imagem5, ajustes.imagem6, ajustes.imagem7};
    // Two neighbouring slots share one face: f = 1 and 2 give faces[0], 3 and 4 give faces[1], and
    // so on up to 13 and 14 with faces[6]. The joker has no partner and takes the last slot.
    for (int f = 1; f <= JogoMemoria::kCartasDosPares; ++f)
        vetArquivoFigura[size_t(f)] = local(faces[(f - 1) / 2]);
    vetArquivoFigura[JogoMemoria::kCartas] = local(ajustes.imagemCoringa);

    // Must come after setFont above, because the option buttons copy the window's font.
    montaControles();
    timerPausa = new QTimer(this);
    timerPausa->setSingleShot(true);
    connect(timerPausa, &QTimer::timeout, this, &frmExecMemoria::fimDaPausa);
}

// Tegomm1 was created with this window as its parent, so it is still alive in this body; Qt
// deletes the children later, in the base destructor.
frmExecMemoria::~frmExecMemoria()
{
    // Closing the window lets the sound device go.
    if (Tegomm1)
        Tegomm1->setCommand(QStringLiteral("close"));
}

// Converts a rectangle in twips, given as left, top, width and height. Callers that need just a
// size pass 0, 0 for the corner.
QRect frmExecMemoria::emPixels(double esquerdo, double topo, double largura, double altura) const
{
    return vb::Twips{}.toPixels(esquerdo, topo, largura, altura);
}

// Positions given here are provisional for the cards and the bottom row: posicionaCartas and
// posicionaRodape set them again for the actual screen size.
void frmExecMemoria::montaControles()
{
    fxFundo = new controls::FxImage(this);
    fxFundo->setObjectName(QStringLiteral("fxFundo"));
    fxFundo->hide();

    for (int c = 1; c <= JogoMemoria::kCartas; ++c) {
        auto* carta = new controls::FxImage(this);
        carta->setObjectName(QStringLiteral("baralho%1").arg(c));
        carta->setPicture(versoPadrao());
        carta->hide();
        // The card number is captured by value, so each card reports its own position and not the
        // loop's last one.
        connect(carta, &controls::FxImage::clicked, this, [this, c] { baralho_Click(c); });
        baralho[size_t(c)] = carta;
    }
    baralho[1]->setGeometry(emPixels(405, 240, 122 * 15, 119 * 15));

    FXLabel1 = new controls::FxLabel(this);
    FXLabel1->setGeometry(emPixels(4290, 3960, 1770, 735));

    Frame1 = moldura(this, QStringLiteral("Jogadores"), 12);
    Frame1->setGeometry(emPixels(225, 0, 1740, 975));
    Option1 = new QRadioButton(QStringLiteral("1 Jogador"), Frame1);
    Option2 = new QRadioButton(QStringLiteral("2 Jogadores"), Frame1);
    // The option buttons keep the window's own font.
    for (QRadioButton* opcao : {Option1, Option2})
        opcao->setFont(font());
    Option1->setGeometry(emPixels(120, 330, 1560, 285));
    Option2->setGeometry(emPixels(120, 630, 1560, 285));
    // Checked before the signals are connected: otherwise this line would run Option1_Click and
    // open the name box while the window is still being built.
    Option1->setChecked(true);
    // Both buttons emit toggled when the choice changes, one with true and one with false, so the
    // flag keeps a single handler running. Clicking the option already chosen changes nothing and
    // asks no name.
    connect(Option1, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            Option1_Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            Option2_Click();
    });

    // A player's frame: "Acertos" and "Erros" side by side above their counters.
    const auto jogador = [this](const QString& titulo, int esquerdo, int largura, QLabel*& acerto, QLabel*& erro) {
        QGroupBox* m = moldura(this, titulo, 13.5);
        m->setGeometry(emPixels(esquerdo, 0, largura, 975));
        // Half the frame inside a margin of 60 twips at each side. For a width of 1680 it is 780:
        // the hits take 60 to 840 and the misses 840 to 1620.
        const int metade = (largura - 120) / 2;
        legenda(m, QStringLiteral("Acertos"), emPixels(60, 360, metade, 255));
        legenda(m, QStringLiteral("Erros"), emPixels(60 + metade, 360, metade, 255));
        acerto = legenda(m, QStringLiteral("0"), emPixels(60, 615, metade, 300));
        erro = legenda(m, QStringLiteral("0"), emPixels(60 + metade, 615, metade, 300));
        return m;
    };
    Frame2 = jogador(QStringLiteral("Jogador 1"), 2250, 1680, acerto1, erro1);
    Frame3 = jogador(QStringLiteral("Jogador 2"), 4020, 1755, acerto2, erro2);

    const QPixmap mao = maoApontando();
    // Iterates over the addresses of the two members so that the new labels are stored in them.
    for (QLabel** marca : {&Image1, &Image2}) {
        *marca = new QLabel(this);
        (*marca)->setPixmap(mao);
        (*marca)->setAlignment(Qt::AlignCenter);
        (*marca)->hide();
    }
    Image1->setGeometry(emPixels(2715, 0, kAlturaMarca, kAlturaMarca));
    Image2->setGeometry(emPixels(4455, 0, kAlturaMarca, kAlturaMarca));

    jogar = painel(this, QStringLiteral("Jogar Novamente"));
    connect(jogar, &controls::Painel3D::clicked, this, &frmExecMemoria::jogar_Click);
    sair = painel(this, QStringLiteral("Sair"));
    sair->resize(emPixels(0, 0, 1365, 1080).size());
    connect(sair, &controls::Painel3D::clicked, this, &frmExecMemoria::sair_Click);

    Tegomm1 = new media::MciPlayer(QStringLiteral("Tegomm1"),
                                   m_servicos.fabricaSom ? m_servicos.fabricaSom : media::FabricaSaida(media::novaSaidaQt),
                                   this);
}

// The order of the buttons is the index that press receives.
forms::Question frmExecMemoria::question() const
{
    return {kTituloJogoMemoria, QString(), {QStringLiteral("Jogar Novamente"), QStringLiteral("Sair")}};
}

// Every index other than 0 leaves the game.
void frmExecMemoria::press(int index)
{
    if (index == 0)
        jogar_Click();
    else
        sair_Click();
}

void frmExecMemoria::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The set-up runs once, after the window has first come up; not again when it shows
    // after a message or an input box.
    if (!m_mostrada) {
        // Set before the timer is queued, so another show event arriving before preparaJogo runs
        // cannot queue it twice. The zero delay lets the show finish before the slow decoding and
        // the name box.
        m_mostrada = true;
        QTimer::singleShot(0, this, &frmExecMemoria::preparaJogo);
    }
}

void frmExecMemoria::preparaJogo()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FXLabel1->repaint();

    // The background, the card back and the faces of the fifteen slots, decoded together
    // in that order (the bound of what one screen's pictures may read goes to them so, at
    // every game). A background that cannot be read stays empty; a face that cannot be
    // shown shows the sign of every exercise picture that cannot be shown; a back that cannot be read
    // leaves the first card's own picture.
    const QSize tamanhoCarta = emPixels(0, 0, m_geometria.larguraCarta, m_geometria.alturaCarta).size();
    // Request 0 is the background, 1 the card back, and face f sits at f + 1: face 1 at 2, the
    // joker's face 15 at 16. The reads of `lidas` below depend on this order.
    std::vector<controls::CacheFiguras::Pedido> pedidos{{sImagemFundo, m_tela.size(), controls::Encaixe::Esticada},
                                                        {sImagemVerso, tamanhoCarta, controls::Encaixe::Esticada}};
    for (int f = 1; f <= JogoMemoria::kCartas; ++f)
        pedidos.push_back({vetArquivoFigura[size_t(f)], tamanhoCarta, controls::Encaixe::Esticada});
    const std::vector<controls::FiguraDecodificada> lidas = controls::CacheFiguras::instancia().figuras(pedidos);
    if (!lidas[0].figura.isNull())
        fxFundo->setPicture(lidas[0].figura);
    m_verso = lidas[1].figura;
    // Relies on the first card still holding the picture from montaControles, so it must run
    // before the cards are given m_verso below.
    if (m_verso.isNull())
        m_verso = baralho[1]->picture();
    FXLabel1->hide();
    for (int f = 1; f <= JogoMemoria::kCartas; ++f) {
        const QString& arquivo = vetArquivoFigura[size_t(f)];
        QImage face = lidas[size_t(f + 1)].figura;
        // A slot without a file name keeps a null face; the sign stands for a named file that
        // failed to decode.
        if (face.isNull() && !arquivo.isEmpty())
            face = m_servicos.sinalSemFigura;
        m_faces[size_t(f)] = face;
    }

    const double agora = m_servicos.segundosDesdeMeiaNoite ? m_servicos.segundosDesdeMeiaNoite() : 0.0;
    // Without a clock service the time counts as 0.0.
    m_jogo.embaralha(JogoMemoria::trocasDoRelogio(agora));

    // The cards appear one after another with their transition.
    posicionaCartas();
    for (int c = 1; c <= JogoMemoria::kCartas; ++c) {
        controls::FxImage* carta = baralho[size_t(c)];
        carta->setPicture(m_verso);
        carta->setEffect(kEfeitoCarta);
        carta->setDelay(kAtrasoCarta);
        // The effect is on just while this card is shown and painted; mostraCarta sets the flag
        // anew at each later change.
        carta->setFxEnabled(true);
        carta->show();
        carta->repaint();
        carta->setFxEnabled(false);
    }
    // A second shuffle, on top of the one taken from the clock. It needs no redraw, because the
    // deal lives in m_jogo and all the cards show their back.
    m_jogo.embaralha(JogoMemoria::kTrocasNovoJogo);

    posicionaRodape();
    Frame1->show();
    Frame2->show();
    sair->show();
    jogar->show();
    fxFundo->setGeometry(0, 0, m_tela.width(), m_tela.height());
    fxFundo->show();
    // The background covers the whole window and would hide the cards and frames if it were not
    // put at the bottom of the stack.
    fxFundo->lower();
    // The normal cursor has to be back before the name box opens and waits for the player.
    QApplication::restoreOverrideCursor();

    // A cancelled box gives an empty name, which also replaces the caption "Jogador 1".
    if (m_servicos.InputBox)
        Frame2->setTitle(m_servicos.InputBox(kPedeNome).value_or(QString()));
    mostraContadores();
    mostraVez();

    // The sound of a found pair: a MIDI sequence by its lower-case extension, else wave
    // audio.
    if (!sSomMemoria.isEmpty()) {
        Tegomm1->DeviceType = sSomMemoria.right(3) == QLatin1String("mid") ? QStringLiteral("sequencer")
                                                                            : QStringLiteral("waveaudio");
        Tegomm1->FileName = sSomMemoria;
    }
    // Card clicks and "Jogar Novamente" are ignored until this point, so neither can act while the
    // name box above is still open.
    m_preparado = true;
}

void frmExecMemoria::posicionaCartas()
{
    const double W = vb::Twips{}.toTwips(m_tela.width());
    const GeometriaMemoria& g = m_geometria;
    // Five cards, each with a gap after it, are centred. On 640 pixels (9600 twips) with small
    // cards this gives (9600 - 1560 * 5) / 2 = 900; card 7 is column 1, row 1, so it lies at 900 +
    // 1560 = 2460 across and 240 + 1760 = 2000 down. The last gap is counted too, so the board
    // sits half a gap left of the exact centre.
    const double esquerdo = (W - (g.larguraCarta + kVao) * 5.0) / 2.0;
    for (int c = 1; c <= JogoMemoria::kCartas; ++c) {
        const int coluna = (c - 1) % 5;
        const int linha = (c - 1) / 5;
        baralho[size_t(c)]->setGeometry(emPixels(esquerdo + coluna * (g.larguraCarta + kVao),
                                                 kTopoCartas + linha * (g.alturaCarta + kVao), g.larguraCarta,
                                                 g.alturaCarta));
    }
}

void frmExecMemoria::posicionaRodape()
{
    const vb::Twips tw;
    const double W = tw.toTwips(m_tela.width());
    const double H = tw.toTwips(m_tela.height());
    const double topo = H - 975 - kMargem;
    // Takes the top as its last argument, unlike emPixels, where it comes second.
    const auto noTopo = [&](QWidget* w, double esquerdo, double largura, double altura, double t) {
        w->setGeometry(emPixels(esquerdo, t, largura, altura));
    };
    noTopo(Frame1, 225, 1740, 975, topo);
    noTopo(Frame2, 2250, 1680, 975, topo);
    noTopo(Frame3, 4020, 1755, 975, topo);
    // The marker's lower edge touches the top of its player's frame.
    noTopo(Image1, 2715, kAlturaMarca, kAlturaMarca, topo - kAlturaMarca);
    noTopo(Image2, 4455, kAlturaMarca, kAlturaMarca, topo - kAlturaMarca);
    // The two panels are placed from the right edge. On 9600 twips "Sair" starts at 9600 - 1365 -
    // 225 = 8010 and the small "Jogar Novamente" at 8010 - 225 - 1875 = 5910, just clear of
    // Frame3, which ends at 4020 + 1755 = 5775.
    const double esquerdoSair = W - 1365 - kMargem;
    noTopo(sair, esquerdoSair, 1365, 1080, H - 1080 - kMargem);
    const GeometriaMemoria& g = m_geometria;
    noTopo(jogar, esquerdoSair - kMargem - g.larguraJogar, g.larguraJogar, g.alturaJogar,
           H - g.alturaJogar - kMargem);
    jogar->setFont(fonte(QStringLiteral("Arial"), g.fonteJogar, true));
}

// The flag is set before the picture is changed and cleared after the repaint, so one call's
// effect does not carry over to the next change. Without the effect the card changes at once, as a
// new board needs.
void frmExecMemoria::mostraCarta(int carta, const QImage& figura, bool comEfeito)
{
    controls::FxImage* c = baralho[size_t(carta)];
    c->setFxEnabled(comEfeito);
    c->setPicture(figura);
    if (comEfeito)
        controls::iniciaAparicao(c->animacao(), true, c->effect(), c->delay(), false);
    c->repaint();
    c->setFxEnabled(false);
}

void frmExecMemoria::mostraContadores()
{
    acerto1->setText(legendaContador(m_jogo.acertos(1)));
    erro1->setText(legendaContador(m_jogo.erros(1)));
    acerto2->setText(legendaContador(m_jogo.acertos(2)));
    erro2->setText(legendaContador(m_jogo.erros(2)));
}

void frmExecMemoria::mostraVez()
{
    Image1->setVisible(m_jogo.jogadorAtual() == 1);
    Image2->setVisible(m_jogo.jogadorAtual() == 2);
}

// `carta` runs from 1 to kCartas; slot 0 passes the bounds check of at() but holds a null pointer.
QImage frmExecMemoria::figuraCarta(int carta) const { return baralho.at(size_t(carta))->picture(); }

bool frmExecMemoria::emTransicao() const
{
    for (int c = 1; c <= JogoMemoria::kCartas; ++c)
        if (baralho[size_t(c)]->animador().ativo())
            return true;
    return false;
}

void frmExecMemoria::baralho_Click(int carta)
{
    if (!m_preparado)
        return;
    // The rules decide first and the window follows: an ignored click does nothing, a refused one
    // beeps, and neither redraws a card.
    const JogoMemoria::Jogada jogada = m_jogo.clica(carta);
    switch (jogada) {
    case JogoMemoria::Jogada::Ignorada: return;
    case JogoMemoria::Jogada::Recusada:
        if (m_servicos.Beep)
            m_servicos.Beep();
        return;
    default: break;
    }
    // Two steps lead from a card to its picture: m_jogo tells which face slot was dealt to this
    // position, and m_faces holds that slot's image.
    mostraCarta(carta, m_faces[size_t(m_jogo.figuraDaCarta(carta))], true);
    if (jogada == JogoMemoria::Jogada::Primeira)
        return;

    // clica has already settled the pair, so the counters and the marker are refreshed before the
    // sound and any message box, which would otherwise open over the old numbers.
    mostraContadores();
    mostraVez();
    if (jogada == JogoMemoria::Jogada::Acerto) {
        if (!sSomMemoria.isEmpty()) {
            Tegomm1->setCommand(QStringLiteral("open"));
            Tegomm1->setCommand(QStringLiteral("Play"));
        }
        // The players' names live in the frame captions, which is why they are passed from there.
        // An empty text means there is nothing to announce for this pair.
        const QString texto = mensagemAcerto(m_jogo, !sSomMemoria.isEmpty(), Frame2->title(), Frame3->title());
        if (!texto.isEmpty() && m_servicos.exibeMensagem)
            m_servicos.exibeMensagem(kTituloMensagem, texto);
        return;
    }
    // A miss: both faces show for the pause, then turn face down; no card is taken
    // meanwhile.
    timerPausa->start(m_servicos.pausaMs);
}

void frmExecMemoria::fimDaPausa()
{
    // Nothing to turn back if the game is no longer in a pause.
    if (!m_jogo.emPausa())
        return;
    // The two cards are copied out before the next call ends the pause they belong to.
    const auto [primeira, segunda] = m_jogo.cartasDaPausa();
    m_jogo.fimDaPausa();
    mostraCarta(segunda, m_verso, true);
    mostraCarta(primeira, m_verso, true);
}

void frmExecMemoria::jogar_Click()
{
    if (!m_preparado)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A pause still running belongs to the old board; left alone, its timer could fire during the
    // new game.
    timerPausa->stop();
    // The new deal comes first, then the counters, cards and marker are redrawn from it. The names
    // in the frames stay.
    m_jogo.novoJogo();
    mostraContadores();
    for (int c = 1; c <= JogoMemoria::kCartas; ++c)
        mostraCarta(c, m_verso, false);
    mostraVez();
    QApplication::restoreOverrideCursor();
}

void frmExecMemoria::sair_Click()
{
    // Stopped so that no card is turned after the dialog has been accepted; accept() then ends the
    // modal run.
    timerPausa->stop();
    accept();
}

// Asks player 1's name again, and a cancelled box clears it. Unlike Option2_Click it redraws no
// cards.
void frmExecMemoria::Option1_Click()
{
    Frame3->hide();
    if (m_servicos.InputBox)
        Frame2->setTitle(m_servicos.InputBox(kPedeNome).value_or(QString()));
    m_jogo.defineDoisJogadores(false);
    mostraContadores();
    mostraVez();
}

void frmExecMemoria::Option2_Click()
{
    QString parceiro;
    if (m_servicos.InputBox)
        parceiro = m_servicos.InputBox(kPedeParceiro).value_or(QString());
    // Brings the frame level with Frame1, which posicionaRodape has placed in the bottom row.
    Frame3->move(Frame3->x(), Frame1->y());
    Frame3->show();
    Frame3->repaint();
    Frame3->setTitle(parceiro);
    // The result tells whether the change dealt a new board; if not, the cards on the screen stay
    // as they are.
    if (m_jogo.defineDoisJogadores(true)) {
        // A new board, as "Jogar Novamente" deals it.
        timerPausa->stop();
        for (int c = 1; c <= JogoMemoria::kCartas; ++c)
            mostraCarta(c, m_verso, false);
    }
    mostraContadores();
    // The marker is put on player 1 directly here, not read from m_jogo as mostraVez does.
    Image1->show();
    Image2->hide();
}

void abreJogoMemoria(ContextoExercicios& ctx, controle& janela, int32_t Index)
{
    // Index counts from 1. A missing collection, an index out of range or an empty entry opens
    // nothing and gives no message.
    const auto& col = ctx.modelo.atual.colImagensEfeitos;
    if (!col || Index < 1 || Index > col->Count())
        return;
    const std::shared_ptr<LTimagem_efeito> figura = col->Item(Index);
    if (!figura)
        return;
    const ServicosExercicios& s = ctx.servicos;
    ServicosMemoria m;
    m.exibeMensagem = s.exibeMensagem;
    m.InputBox = s.InputBox;
    m.Beep = s.Beep;
    // The lambda keeps this raw pointer inside the game window, which is destroyed before this
    // function returns. Without a mapper the stored name is used as it stands.
    const paths::PathMapper* mapa = ctx.mapa;
    m.arquivoLocal = [mapa](const QString& nome) { return mapa ? mapa->mediaFile(nome) : nome; };
    m.fabricaSom = s.fabricaSom;
    m.sinalSemFigura = janela.Image1->picture();
    m.sorteio = s.sorteio ? s.sorteio : JogoMemoria::Sorteio([] { return QRandomGenerator::global()->generateDouble(); });
    // Milliseconds are divided as a double to keep the fraction that sets the opening shuffle:
    // 10:00:00.250 gives 36000.25.
    m.segundosDesdeMeiaNoite = s.segundosDesdeMeiaNoite ? s.segundosDesdeMeiaNoite : std::function<double()>([] {
        return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    });
    // The game covers the screen the presentation window is on, or the primary one; with no screen
    // at all it takes the window's own rectangle.
    const QScreen* tela = janela.screen() ? janela.screen() : QGuiApplication::primaryScreen();
    const QRect area = tela ? tela->geometry() : janela.geometry();
    // The window lives on the stack, so both ways of showing it below must block until it is
    // closed.
    frmExecMemoria jogo(*figura, std::move(m), area, &janela);
    if (s.mostraModal)
        s.mostraModal(jogo);
    else
        jogo.exec();
}

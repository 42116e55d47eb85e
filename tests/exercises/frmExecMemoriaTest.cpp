// The memory game window offscreen: its board for a 480-pixel and a larger screen, cards
// turned by real clicks, the pause after a miss that leaves the window running, the
// players, the sound of a found pair, missing pictures, and the click on a picture with
// effects that opens the game of that picture.
#include "ExerciciosFixture.h"

#include "exercises/frmExecMemoria.h"
#include "model/Imagens.h"
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/FxImage.h"
#include "support/Medida.h"
#include "platform/controls/Painel3D.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImageWriter>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>
#include <random>

namespace {

QImage figuraDeCor(QColor cor, int numero)
{
    QImage imagem(60, 60, QImage::Format_RGB32);
    imagem.fill(cor);
    QPainter p(&imagem);
    p.setPen(Qt::white);
    p.drawText(imagem.rect(), Qt::AlignCenter, QString::number(numero));
    return imagem;
}

// A picture with effects that opens a game, its files in a folder of its own: faces of
// seven colours (the first a bitmap named in upper case), the joker, the back, the
// background and the sound; the window's services record what they are asked.
struct Mesa {
    QTemporaryDir pasta;
    LTimagem_efeito figura;
    QStringList feitos;
    std::shared_ptr<QStringList> sons = std::make_shared<QStringList>();
    std::deque<QString> nomes{QStringLiteral("Ana"), QStringLiteral("Bia")};
    std::vector<QColor> cores{Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta, Qt::darkGreen};

    QString arquivo(const QString& nome) const { return QDir(pasta.path()).filePath(nome); }

    Mesa()
    {
        auto jogo = std::make_shared<PropriedadeJogoMemoria>();
        QString* faces[] = {&jogo->imagem1, &jogo->imagem2, &jogo->imagem3, &jogo->imagem4,
                            &jogo->imagem5, &jogo->imagem6, &jogo->imagem7};
        for (int f = 0; f < 7; ++f) {
            *faces[f] = arquivo(f == 0 ? "FACE1.BMP" : QString("face%1.png").arg(f + 1));
            figuraDeCor(cores[size_t(f)], f + 1).save(*faces[f], f == 0 ? "BMP" : "PNG");
        }
        jogo->imagemCoringa = arquivo("coringa.png");
        figuraDeCor(Qt::black, 0).save(jogo->imagemCoringa);
        jogo->imagemFundo = arquivo("fundo.png");
        figuraDeCor(QColor(250, 240, 200), 99).save(jogo->imagemFundo);
        jogo->somMemoria = arquivo("par.wav");
        QFile som(jogo->somMemoria);
        som.open(QIODevice::WriteOnly);
        som.write("RIFF");
        figura.jogomemoria = 1;
        figura.jogomemoria_obj = jogo;
        figura.imagem = std::make_shared<objFigura>();
        figura.imagem->arquivo = arquivo("verso.png");
        figuraDeCor(Qt::gray, 0).save(figura.imagem->arquivo);
    }

    ServicosMemoria servicos()
    {
        ServicosMemoria s;
        s.exibeMensagem = [this](const QString& titulo, const QString& texto) { feitos << "msg " + titulo + "|" + texto; };
        s.InputBox = [this](const QString& prompt) -> std::optional<QString> {
            feitos << "pede " + prompt;
            if (nomes.empty())
                return std::nullopt;
            const QString nome = nomes.front();
            nomes.pop_front();
            return nome;
        };
        s.Beep = [this] { feitos << "Beep"; };
        auto registro = sons;
        s.fabricaSom = [registro](const QString& nome) {
            return std::make_unique<media::SaidaGravada>(nome, registro);
        };
        auto gerador = std::make_shared<std::mt19937>(2024);
        s.sorteio = [gerador] { return std::uniform_real_distribution<double>(0.0, 1.0)(*gerador); };
        s.segundosDesdeMeiaNoite = [] { return 0.25 + 7.0 / 86400.0; };
        s.pausaMs = 150;
        return s;
    }

    std::unique_ptr<frmExecMemoria> abre(const QRect& tela = QRect(0, 0, 800, 600))
    {
        auto jogo = std::make_unique<frmExecMemoria>(figura, servicos(), tela);
        jogo->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return jogo->preparado(); }, 10000));
        return jogo;
    }
};

// The cards of a pair (0 to 6; 7 the joker alone) on the window's board.
std::pair<int, int> cartasDoPar(const frmExecMemoria& j, int par)
{
    std::vector<int> cartas;
    for (int c = 1; c <= JogoMemoria::kCartas; ++c)
        if (JogoMemoria::parDaFigura(j.jogo().figuraDaCarta(c)) == par)
            cartas.push_back(c);
    return {cartas.at(0), cartas.size() > 1 ? cartas.at(1) : 0};
}

void clica(frmExecMemoria& j, int carta) { QTest::mouseClick(j.baralho[size_t(carta)], Qt::LeftButton); }

bool mostraFace(const frmExecMemoria& j, int carta)
{
    return j.figuraCarta(carta) == j.face(j.jogo().figuraDaCarta(carta));
}

bool mostraVerso(const frmExecMemoria& j, int carta) { return j.figuraCarta(carta) == j.verso(); }

TEST(frmExecMemoria, TheBoardIsLaidOutForA480PixelScreenAndForALargerOne)
{
    struct Caso {
        QSize tela;
        QRect carta1, carta7, carta15;
        QRect jogar, sair, frame1, image1;
        int fonteJogar;
    };
    const Caso casos[] = {
        // 1500 x 1700 twips cards, the first at (W - 1560 * 5) / 2 and 240; the small panel.
        {{640, 480}, {60, 16, 100, 113}, {164, 133, 100, 113}, {476, 251, 100, 113},
         {394, 395, 125, 70}, {534, 393, 91, 72}, {15, 400, 116, 65}, {181, 368, 32, 32}, 12},
        // 1830 x 2205 twips cards; the large panel.
        {{1024, 768}, {197, 16, 122, 147}, {323, 167, 122, 147}, {701, 318, 122, 147},
         {750, 677, 153, 76}, {918, 681, 91, 72}, {15, 688, 116, 65}, {181, 656, 32, 32}, 14},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tela.height());
        Mesa mesa;
        auto jogo = mesa.abre(QRect(QPoint(0, 0), caso.tela));
        EXPECT_EQ(jogo->windowTitle(), "Jogo da Memória");
        EXPECT_TRUE(jogo->isModal());
        EXPECT_EQ(jogo->geometry(), QRect(QPoint(0, 0), caso.tela));
        EXPECT_EQ(jogo->baralho[1]->geometry(), caso.carta1);
        EXPECT_EQ(jogo->baralho[7]->geometry(), caso.carta7);
        EXPECT_EQ(jogo->baralho[15]->geometry(), caso.carta15);
        for (int c = 1; c <= 15; ++c) {
            EXPECT_TRUE(jogo->baralho[size_t(c)]->isVisible()) << c;
            EXPECT_TRUE(mostraVerso(*jogo, c)) << c;
        }
        EXPECT_EQ(jogo->jogar->geometry(), caso.jogar);
        EXPECT_EQ(jogo->jogar->font().pointSize(), caso.fonteJogar);
        EXPECT_EQ(jogo->sair->geometry(), caso.sair);
        EXPECT_EQ(jogo->Frame1->geometry(), caso.frame1);
        EXPECT_EQ(jogo->Frame2->y(), caso.frame1.y());
        EXPECT_EQ(jogo->Image1->geometry(), caso.image1);
        EXPECT_EQ(jogo->fxFundo->geometry(), QRect(QPoint(0, 0), caso.tela));
        EXPECT_TRUE(jogo->fxFundo->isVisible());
        EXPECT_EQ(jogo->fxFundo->picture().pixelColor(2, 2), QColor(250, 240, 200));

        // The opening: player 1's name asked into their frame, one player, player 1's turn.
        EXPECT_EQ(mesa.feitos, QStringList{"pede Digite o seu nome"});
        EXPECT_EQ(jogo->Frame2->title(), "Ana");
        EXPECT_TRUE(jogo->Frame1->isVisible());
        EXPECT_TRUE(jogo->Frame2->isVisible());
        EXPECT_FALSE(jogo->Frame3->isVisible());
        EXPECT_TRUE(jogo->Option1->isChecked());
        EXPECT_TRUE(jogo->Image1->isVisible());
        EXPECT_FALSE(jogo->Image2->isVisible());
        EXPECT_EQ(jogo->acerto1->text(), "0");
        EXPECT_EQ(jogo->erro1->text(), "0");
        // The faces as read: the bitmap of pair 1 and the joker.
        EXPECT_EQ(jogo->face(1).pixelColor(2, 2), QColor(Qt::red));
        EXPECT_EQ(jogo->face(2).pixelColor(2, 2), QColor(Qt::red));
        EXPECT_EQ(jogo->face(15).pixelColor(2, 2), QColor(Qt::black));
        EXPECT_EQ(jogo->verso().pixelColor(2, 2), QColor(Qt::gray));
    }
    EXPECT_EQ(geometriaMemoria(481).larguraCarta, 1830);
    EXPECT_EQ(geometriaMemoria(479).larguraCarta, 1830);
}

TEST(frmExecMemoria, ClickedCardsTurnAndAMissTurnsBackAfterAPauseThatLeavesTheWindowRunning)
{
    Mesa mesa;
    auto jogo = mesa.abre();
    frmExecMemoria& j = *jogo;
    mesa.feitos.clear();

    // A found pair: both faces, a hit, the sound opened and played, no message.
    const auto [a, b] = cartasDoPar(j, 2);
    clica(j, a);
    EXPECT_TRUE(mostraFace(j, a));
    EXPECT_EQ(j.figuraCarta(a).pixelColor(2, 2), QColor(Qt::blue));
    clica(j, a);   // the waiting card again: a beep
    EXPECT_EQ(mesa.feitos, QStringList{"Beep"});
    clica(j, b);
    EXPECT_TRUE(mostraFace(j, b));
    EXPECT_EQ(j.acerto1->text(), " 1");
    EXPECT_EQ(j.erro1->text(), "0");
    EXPECT_EQ(*mesa.sons, (QStringList{"Tegomm1 abre " + mesa.arquivo("par.wav"), "Tegomm1 toca"}));
    EXPECT_EQ(j.Tegomm1->DeviceType, "waveaudio");
    clica(j, a);   // a found card: a beep, nothing turns
    EXPECT_EQ(mesa.feitos, (QStringList{"Beep", "Beep"}));

    // A miss: both faces show while the window goes on running; a third card is not taken.
    const int x = cartasDoPar(j, 0).first;
    const int y = cartasDoPar(j, 7).first;   // the joker
    const int z = cartasDoPar(j, 5).first;
    clica(j, x);
    clica(j, y);
    EXPECT_EQ(j.erro1->text(), " 1");
    EXPECT_TRUE(mostraFace(j, x));
    EXPECT_TRUE(mostraFace(j, y));
    EXPECT_TRUE(j.timerPausa->isActive());
    clica(j, z);
    EXPECT_TRUE(mostraVerso(j, z));
    EXPECT_LE(j.jogo().cartasSemPar(), 2);
    QTest::qWait(20);   // the event loop runs: the window is not blocked
    EXPECT_TRUE(mostraFace(j, x));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !j.jogo().emPausa(); }, 5000));
    EXPECT_TRUE(mostraVerso(j, x));
    EXPECT_TRUE(mostraVerso(j, y));
    EXPECT_TRUE(mostraFace(j, a));
    EXPECT_TRUE(mostraFace(j, b));
    clica(j, z);
    EXPECT_TRUE(mostraFace(j, z));
    EXPECT_EQ(mesa.feitos, (QStringList{"Beep", "Beep"}));

    // Leaving closes the window and lets the sound device go.
    j.press(1);
    EXPECT_FALSE(j.isVisible());
    EXPECT_EQ(j.result(), QDialog::Accepted);
}

TEST(frmExecMemoria, TwoPlayersTakeTurnsAndTheEndNamesTheWinner)
{
    Mesa mesa;
    mesa.figura.jogomemoria_obj->somMemoria.clear();   // a silent game
    auto jogo = mesa.abre();
    frmExecMemoria& j = *jogo;

    // Player 1 misses alone first; the switch to two players then deals a new board.
    clica(j, cartasDoPar(j, 0).first);
    clica(j, cartasDoPar(j, 1).first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !j.jogo().emPausa(); }, 5000));
    EXPECT_EQ(j.erro1->text(), " 1");
    mesa.feitos.clear();
    j.Option2->click();
    EXPECT_EQ(mesa.feitos, QStringList{"pede Digite o nome do seu parceiro"});
    EXPECT_TRUE(j.Frame3->isVisible());
    EXPECT_EQ(j.Frame3->title(), "Bia");
    EXPECT_EQ(j.Frame3->y(), j.Frame1->y());
    EXPECT_EQ(j.erro1->text(), "0");
    EXPECT_EQ(j.acerto2->text(), "0");
    EXPECT_TRUE(j.Image1->isVisible());
    EXPECT_FALSE(j.Image2->isVisible());
    mesa.feitos.clear();

    // A silent game cheers each found pair; a miss moves the turn marker.
    const auto acha = [&](int par) {
        const auto [a, b] = cartasDoPar(j, par);
        clica(j, a);
        clica(j, b);
    };
    acha(0);
    EXPECT_EQ(mesa.feitos, QStringList{"msg Lumitrovo - Apresentação|Parabéns. Jogue novamente"});
    EXPECT_TRUE(j.Image1->isVisible());
    clica(j, cartasDoPar(j, 1).first);
    clica(j, cartasDoPar(j, 2).first);
    EXPECT_EQ(j.erro1->text(), " 1");
    EXPECT_FALSE(j.Image1->isVisible());
    EXPECT_TRUE(j.Image2->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !j.jogo().emPausa(); }, 5000));
    for (int par = 1; par < 7; ++par)
        acha(par);
    EXPECT_EQ(j.acerto1->text(), " 1");
    EXPECT_EQ(j.acerto2->text(), " 6");
    EXPECT_TRUE(j.Image2->isVisible());
    EXPECT_TRUE(mesa.sons->isEmpty());
    EXPECT_EQ(mesa.feitos.back(), "msg Lumitrovo - Apresentação|Fim de Jogo !\nParabéns, Bia .");
    EXPECT_EQ(mesa.feitos.size(), 7);

    // A new game: every card down, counters "0", player 1's turn; names and players stay.
    j.jogar->setFocus();
    QTest::mouseClick(j.jogar, Qt::LeftButton);
    for (int c = 1; c <= 15; ++c)
        EXPECT_TRUE(mostraVerso(j, c)) << c;
    EXPECT_EQ(j.acerto2->text(), "0");
    EXPECT_EQ(j.acerto1->text(), "0");
    EXPECT_TRUE(j.Image1->isVisible());
    EXPECT_FALSE(j.Image2->isVisible());
    EXPECT_EQ(j.jogo().cartasAcertadas(), 0);
    EXPECT_EQ(j.Frame3->title(), "Bia");
    EXPECT_TRUE(j.Option2->isChecked());

    // Back to one player: the name asked again, the board as it lies.
    clica(j, cartasDoPar(j, 3).first);
    j.Option1->click();
    EXPECT_FALSE(j.Frame3->isVisible());
    EXPECT_EQ(j.Frame2->title(), "");   // no name left: the box was cancelled
    EXPECT_EQ(j.jogo().cartaPrimeira(), cartasDoPar(j, 3).first);
    EXPECT_TRUE(mostraFace(j, cartasDoPar(j, 3).first));
}

TEST(frmExecMemoria, TheSoundDeviceFollowsTheLowerCaseMidiExtension)
{
    struct Caso {
        const char* arquivo;
        const char* tipo;
    };
    const Caso casos[] = {{"par.wav", "waveaudio"}, {"musica.mid", "sequencer"}, {"MUSICA.MID", "waveaudio"}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.arquivo);
        Mesa mesa;
        mesa.figura.jogomemoria_obj->somMemoria = mesa.arquivo(caso.arquivo);
        auto jogo = mesa.abre();
        EXPECT_EQ(jogo->Tegomm1->DeviceType, caso.tipo);
        EXPECT_EQ(jogo->Tegomm1->FileName, mesa.arquivo(caso.arquivo));
    }
}

TEST(frmExecMemoria, MissingPicturesLeaveEmptyFacesAndTheFirstCardsOwnBack)
{
    Mesa mesa;
    mesa.figura.imagem->arquivo = mesa.arquivo("sem_verso.png");
    mesa.figura.jogomemoria_obj->imagem3.clear();
    mesa.figura.jogomemoria_obj->imagemFundo = mesa.arquivo("sem_fundo.bmp");
    auto jogo = mesa.abre();
    EXPECT_EQ(jogo->verso().size(), QSize(122, 119));
    EXPECT_TRUE(jogo->face(5).isNull());
    EXPECT_TRUE(jogo->face(6).isNull());
    EXPECT_FALSE(jogo->face(7).isNull());
    EXPECT_TRUE(jogo->fxFundo->picture().isNull());
    for (int c = 1; c <= 15; ++c)
        EXPECT_TRUE(mostraVerso(*jogo, c));
    // A card of the pair without a face turns to an empty face, and back after the miss.
    const int vazia = cartasDoPar(*jogo, 2).first;
    clica(*jogo, vazia);
    EXPECT_TRUE(jogo->figuraCarta(vazia).isNull());
    clica(*jogo, cartasDoPar(*jogo, 4).first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !jogo->jogo().emPausa(); }, 5000));
    EXPECT_TRUE(mostraVerso(*jogo, vazia));
}

// The game's pictures are shown stretched over a card or the window: a face or back larger
// than a card is held at no more than the card's size, a background no larger than the
// window, whatever size their files have.
TEST(frmExecMemoria, PicturesLargerThanTheirPlacesAreHeldAtTheSizeTheyShow)
{
    Mesa mesa;
    QImage grande(3000, 2400, QImage::Format_RGB32);
    for (const auto& [arquivo, cor] : {std::pair{mesa.figura.jogomemoria_obj->imagem2, QColor(Qt::green)},
                                       std::pair{mesa.figura.imagem->arquivo, QColor(Qt::gray)},
                                       std::pair{mesa.figura.jogomemoria_obj->imagemFundo, QColor(250, 240, 200)}}) {
        grande.fill(cor);
        ASSERT_TRUE(grande.save(arquivo, "PNG"));
    }
    auto jogo = mesa.abre();
    const QSize carta = jogo->baralho[1]->size();
    for (const QImage& f : {jogo->face(3), jogo->face(4), jogo->verso()}) {
        ASSERT_FALSE(f.isNull());
        EXPECT_LE(f.width(), carta.width());
        EXPECT_LE(f.height(), carta.height());
    }
    EXPECT_EQ(jogo->face(3).pixelColor(2, 2), QColor(Qt::green));
    EXPECT_EQ(jogo->verso().pixelColor(2, 2), QColor(Qt::gray));
    const QImage fundo = jogo->fxFundo->picture();
    ASSERT_FALSE(fundo.isNull());
    EXPECT_LE(fundo.width(), 800);
    EXPECT_LE(fundo.height(), 600);
    EXPECT_EQ(fundo.pixelColor(2, 2), QColor(250, 240, 200));
}

// The click on a picture with effects: the game of the picture at that index, full screen
// and modal over the window, closed by "Sair".
TEST(frmExecMemoria, TheClickedPictureOpensItsOwnGameOverTheWholeScreen)
{
    Mesa mesa;
    ExerciciosJanela f;
    auto& col = *f.modelo.atual.colImagensEfeitos;
    const QString versos[] = {mesa.arquivo("verso_1.png"), mesa.arquivo("verso_2.png")};
    figuraDeCor(Qt::darkRed, 1).save(versos[0]);
    figuraDeCor(Qt::darkBlue, 2).save(versos[1]);
    for (int i = 1; i <= 2; ++i) {
        ColImagensEfeitos::Campos c;
        c.nIndice = i;
        c.arquivo = versos[i - 1];
        c.memoria = 1;
        c.objJogo = mesa.figura.jogomemoria_obj;
        col.AddNew(c);
    }
    auto& s = f.ex.servicos;
    s.InputBox = [](const QString&) { return std::optional<QString>("Ana"); };
    s.fabricaSom = [registro = mesa.sons](const QString& nome) {
        return std::make_unique<media::SaidaGravada>(nome, registro);
    };
    s.sorteio = [] { return 0.5; };
    s.segundosDesdeMeiaNoite = [] { return 0.0; };
    std::vector<forms::Question> perguntas;
    QColor verso;
    QRect area;
    QWidget* pai = nullptr;
    bool modal = false;
    s.mostraModal = [&](forms::ModalForm& janela) {
        perguntas.push_back(janela.question());
        auto& jogo = dynamic_cast<frmExecMemoria&>(janela);
        jogo.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return jogo.preparado(); }, 10000));
        verso = jogo.figuraCarta(1).pixelColor(2, 2);
        area = jogo.geometry();
        pai = jogo.parentWidget();
        modal = jogo.isModal();
        QTest::mouseClick(jogo.sair, Qt::LeftButton);
        EXPECT_FALSE(jogo.isVisible());
    };

    abreJogoMemoria(f.ex, *f.janela, 2);
    ASSERT_EQ(perguntas.size(), 1u);
    EXPECT_EQ(perguntas[0].title, "Jogo da Memória");
    EXPECT_EQ(perguntas[0].buttons, (QStringList{"Jogar Novamente", "Sair"}));
    EXPECT_EQ(verso, QColor(Qt::darkBlue));
    ASSERT_NE(f.janela->screen(), nullptr);
    EXPECT_EQ(area, f.janela->screen()->geometry());
    EXPECT_EQ(pai, f.janela.get());
    EXPECT_TRUE(modal);

    // No picture at the index: nothing opens.
    abreJogoMemoria(f.ex, *f.janela, 3);
    abreJogoMemoria(f.ex, *f.janela, 0);
    EXPECT_EQ(perguntas.size(), 1u);
}

} // namespace

// A game of phone photos saved as PNG (background, back and faces of 12 million pixels):
// every picture is decoded together on the machine's cores, none on the window's thread,
// and each shows whole on its card.
TEST(frmExecMemoria, AGameOfPhonePhotosIsDecodedOffTheWindowThread)
{
    Mesa mesa;
    QImage foto(4000, 3000, QImage::Format_RGB32);
    std::minstd_rand grao(3);
    for (int y = 0; y < foto.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(foto.scanLine(y));
        for (int x = 0; x < foto.width(); ++x) {
            const int ruido = int(grao() % 9) - 4;
            linha[x] = qRgb(std::clamp(x * 200 / 4000 + 30 + ruido, 0, 255), std::clamp(y * 200 / 3000 + 30 - ruido, 0, 255),
                            std::clamp(100 + ruido, 0, 255));
        }
    }
    const QString modelo = mesa.arquivo("modelo.png");
    {
        QImageWriter escrita(modelo);
        escrita.setQuality(80); // zlib's fastest level, as a phone's quick save
        ASSERT_TRUE(escrita.write(foto));
    }
    PropriedadeJogoMemoria& jogo = *mesa.figura.jogomemoria_obj;
    QString* fotos[] = {&jogo.imagem2, &jogo.imagem3, &jogo.imagem4, &jogo.imagem5, &jogo.imagem6,
                        &jogo.imagem7, &jogo.imagemFundo, &mesa.figura.imagem->arquivo};
    for (QString* arquivo : fotos) {
        QFile::remove(*arquivo);
        ASSERT_TRUE(QFile::copy(modelo, *arquivo));
    }
    controls::CacheFiguras::instancia().esvazia();
    const Medida medida;
    auto aberto = mesa.abre();
    // Read one by one on the window's thread, the background and the back alone took it about
    // 0.7 s of its own CPU on a busy machine.
    EXPECT_LT(medida.cpuFioMs(), 250) << "wall " << medida.ms() << " ms";
    const QSize carta = aberto->baralho[1]->size();
    // The faces of the second to the seventh pair.
    for (int f = 3; f <= 14; ++f) {
        SCOPED_TRACE(f);
        const QImage face = aberto->face(f);
        ASSERT_EQ(face.size(), carta);
        // The photo's left edge is dark red, its right edge light red.
        EXPECT_LT(face.pixelColor(1, carta.height() / 2).red(), 60);
        EXPECT_GT(face.pixelColor(carta.width() - 2, carta.height() / 2).red(), 200);
    }
    EXPECT_EQ(aberto->verso().size(), carta);
    EXPECT_FALSE(aberto->fxFundo->picture().isNull());
    controls::CacheFiguras::instancia().esvazia();
}

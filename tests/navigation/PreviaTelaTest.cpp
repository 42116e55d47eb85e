// The screen list's preview: the surface and its coordinate system, the
// dispatcher's order and failure handling, the clearing, the opening sound, the
// films' start and the frame animations' ticks.
#include "PreviaFixture.h"
#include "support/MensagensGravadas.h"

#include "navigation/frmVerTela.h"
#include "platform/forms/ControlArray.h"
#include "platform/vb/VbError.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

// The tests write screens, objects and payloads into projeto, draw with mostra or call the methods
// of PreviaTela directly, then check the element arrays and counters, the surface and the messages
// collected in mensagens. mostra hands out the same preview from one drawing to the next, so a
// reference taken from the first call also shows the results of later ones.
class Previa : public PreviaFixture { };

// Screen sizes are given in pixels and turned into 15 units a pixel: 640 x 480 becomes 9600 x
// 7200. Elements are placed in those units and scaled to the inside of the box.
TEST_F(Previa, TheScreenSizeBecomesTheCoordinateSystemAndTheFontScale)
{
    projeto.addScreen("T1", {{"cor", 255}, {"imagem", 0}, {"largura", 640}, {"altura", 480}});
    projeto.addScreen("T2", {{"cor", 0}, {"imagem", 0}});
    // An element that ends at the screen's right edge touches the box's inner
    // edge.
    projeto.addObject(
        "T1", "retangulo", 1, 1,
        {{"topo", 0}, {"esquerdo", 9600 - 1200}, {"largura", 1200}, {"altura", 7200}, {"estilo", 0}, {"espessura", 1}});
    PreviaTela& p = mostra("T1");
    EXPECT_TRUE(superficie.emEscalaUsuario());
    EXPECT_DOUBLE_EQ(superficie.ScaleWidth(), 9600.0);
    EXPECT_DOUBLE_EQ(superficie.ScaleHeight(), 7200.0);
    // The font scale is the fixed width 4740 divided by the screen's width in units, so a wider
    // screen gets smaller letters: 4740 / 9600 = 0.49375 here.
    EXPECT_DOUBLE_EQ(p.dEscalaFonte, 4740.0 / 9600.0);
    EXPECT_EQ(superficie.backColor(), 255);
    ASSERT_EQ(p.nRetangulos, 1);
    const QRect inner = superficie.contentsRect();
    // The rectangle starts at 8400 and is 1200 wide, so it ends at 9600, the full scale width.
    // QRect::right() and bottom() are the last pixel inside on both sides of the comparison, so no
    // correction by one is needed.
    EXPECT_EQ(p.retangulo[1]->geometry().right(), inner.right());
    EXPECT_EQ(p.retangulo[1]->geometry().bottom(), inner.bottom());
    // 1200 of 9600 units is one eighth of the inner width, rounded to whole pixels.
    EXPECT_EQ(p.retangulo[1]->geometry().width(), qRound(1200.0 * inner.width() / 9600.0));

    // A Null size stands for the display's.
    mostra("T2");
    EXPECT_DOUBLE_EQ(superficie.ScaleWidth(), 1024 * 15.0);
    EXPECT_DOUBLE_EQ(superficie.ScaleHeight(), 768 * 15.0);
    // 1024 * 15 = 15360 units, so the scale falls to about 0.309. Reading it through p also shows
    // that the second drawing replaced the value left by T1.
    EXPECT_DOUBLE_EQ(p.dEscalaFonte, 4740.0 / (1024 * 15.0));
    EXPECT_TRUE(mensagens.isEmpty());
}

TEST_F(Previa, TheScreenPictureFillsTheBoxAndAFailingOneStillSetsTheScale)
{
    figura("fundo.png", Qt::red, {10, 10});
    projeto.addScreen("T1", {{"cor", 0xFF0000}, {"imagem", 1}, {"largura", 800}, {"altura", 600}});
    // The screen's own picture is stored under 90, 0, the same pair that the sound tests use for
    // the opening sound.
    payloadFigura("T1", 90, 0, "fundo.png");
    projeto.addScreen("T2", {{"cor", 0xFF0000}, {"imagem", 1}, {"largura", 800}, {"altura", 600}});
    // No file of this name is created, so the load fails after the picture has been asked for.
    payloadFigura("T2", 90, 0, "sumiu.bmp");
    projeto.addScreen("T3", {{"cor", 0x00FF00}, {"imagem", 1}, {"largura", 640}, {"altura", 480}});
    // The scheme is in capitals on purpose: the address must be taken as remote whatever its case,
    // and handed on as it was written.
    payloadFigura("T3", 90, 0, "HTTP://servidor/fundo.png");
    projeto.addScreen("T4", {{"cor", 0x00FF00}, {"imagem", 0}, {"largura", 640}, {"altura", 480}});
    // T4 has a valid payload but imagem 0, so only the screen's flag can keep the picture away.
    payloadFigura("T4", 90, 0, "fundo.png");
    PreviaTela& p = mostra("T1");
    const QImage& img = superficie.imagem();
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), superficie.contentsRect().size());
    // Opposite corners are both checked because the file is only 10 x 10: drawn at its own size,
    // it would leave the far corner in another colour.
    for (QPoint canto : {QPoint(0, 0), QPoint(img.width() - 1, img.height() - 1)})
        EXPECT_EQ(img.pixelColor(canto), QColor(Qt::red));
    EXPECT_DOUBLE_EQ(superficie.ScaleWidth(), 12000.0);

    // A missing picture (53) shows nothing and says nothing; the coordinate
    // system and the font scale are set all the same, and the earlier picture is
    // gone.
    mostra("T2");
    EXPECT_TRUE(superficie.imagem().isNull());
    EXPECT_TRUE(superficie.emEscalaUsuario());
    EXPECT_DOUBLE_EQ(superficie.ScaleWidth(), 12000.0);
    EXPECT_DOUBLE_EQ(p.dEscalaFonte, 4740.0 / 12000.0);
    EXPECT_TRUE(mensagens.isEmpty());

    // A remote picture whose download fails: the background colour alone.
    mostra("T3");
    EXPECT_TRUE(superficie.imagem().isNull());
    // Comparing the whole list shows that the local pictures of T1 and T2 asked for no download
    // and that T3 asked exactly once.
    EXPECT_EQ(downloads, (std::vector<Download> {{"HTTP://servidor/fundo.png", "I", "T3", "Fun", 0}}));
    EXPECT_DOUBLE_EQ(superficie.ScaleWidth(), 9600.0);

    // imagem 0: no picture at all.
    mostra("T4");
    EXPECT_TRUE(superficie.imagem().isNull());
    EXPECT_EQ(superficie.backColor(), 0x00FF00);
}

// The list order is picture, rectangle, label, but the expected creation order is label, picture,
// rectangle. A loader that simply followed the list would fail the first comparison.
TEST_F(Previa, LabelsComeFirstAndTheOtherKindsInTheOrderOfTheList)
{
    projeto.addScreen("T1", {{"cor", 0}, {"imagem", 0}, {"largura", 640}, {"altura", 480}});
    // The position columns shared by the four objects; each kind that is drawn adds its own
    // columns to a copy.
    const db::Columns lugar {{"topo", 0}, {"esquerdo", 0}, {"largura", 100}, {"altura", 100}};
    db::Columns img = lugar;
    img.push_back({"imagem", 0});
    img.push_back({"borda", 0});
    projeto.addObject("T1", "imagem", 1, 1, img);
    db::Columns ret = lugar;
    ret.push_back({"estilo", 0});
    ret.push_back({"espessura", 1});
    projeto.addObject("T1", "retangulo", 1, 2, ret);
    db::Columns rot = lugar;
    for (auto c : db::Columns {{"fonte", "DejaVu Sans"}, {"tamanho", 12}, {"cor", 0}, {"estilo", 1}, {"rotulo", 0}})
        rot.push_back(c);
    projeto.addObject("T1", "rotulo", 1, 3, rot);
    // Kinds without a preview draw nothing.
    projeto.addObject("T1", "dissertativa", 1, 4, lugar);
    PreviaTela& p = mostra("T1");
    ASSERT_EQ(p.nRotulos, 1);
    ASSERT_EQ(p.nImagens, 1);
    ASSERT_EQ(p.nRetangulos, 1);
    EXPECT_LT(forms::creationOrder(p.rotulo[1]), forms::creationOrder(p.imagem[1]));
    EXPECT_LT(forms::creationOrder(p.imagem[1]), forms::creationOrder(p.retangulo[1]));
    // The loading flag must be back at 0 once the drawing is over, even with an object in the list
    // that has no preview.
    EXPECT_EQ(p.lCarregandoTela, 0);
}

// Feeds error numbers straight to trataFalha and checks three outcomes: passed over with a console
// warning, shown to the user, or shown and followed by the program's end. 3021 is shown once and
// does not use up the one message left for other numbers: 3021, 3000, 3021, 13 gives two messages,
// and the last two numbers add none.
TEST_F(Previa, TheFirstStepsFailuresFollowTheHandlersTable)
{
    // One row: the numbers fed in order, the messages expected without the screen and file suffix,
    // and the expected value of encerrou.
    struct Caso {
        std::vector<int> numeros;
        QStringList vistas;
        int encerra;
    };
    // Every message names the previewed screen and the lesson's file after its text; a
    // failure passed over in silence names them on the console.
    const std::vector<Caso> casos = {
        {{53, 380, 481}, {}, 0},
        {{76}, {"Path não encontrado. Drive ou Pasta não disponível !"}, 0},
        {{3043}, {"Erro de acesso a arquivo. Saia do Windows e reinicialize !"}, 1},
        {{3021, 3021}, {"3021:falha"}, 0},
        {{3000, 5}, {"3000:falha"}, 0},
        {{3021, 3000, 3021, 13}, {"3021:falha", "3000:falha"}, 0},
    };
    projeto.addScreen("T1", {{"cor", 0}, {"imagem", 0}});
    for (const Caso& c : casos) {
        PreviaTela& p = previa();
        const QString onde = "\n\nTela \"T1\" da aula " + banco->path();
        p.carregar_tela_("T1"); // each drawing starts its count again
        // Emptied after the drawing, so that nothing the drawing itself reported is counted
        // against the row.
        mensagens.clear();
        encerrou = 0;
        // Built anew for each row and only after the drawing, so it holds just the warnings raised
        // by the calls below.
        MensagensGravadas<QtWarningMsg> avisos;
        for (int n : c.numeros)
            p.trataFalha(n, "falha");
        QStringList vistas;
        for (const QString& v : c.vistas)
            vistas << v + onde;
        EXPECT_EQ(mensagens, vistas) << c.numeros.front();
        EXPECT_EQ(encerrou, c.encerra) << c.numeros.front();
        // mid(2) drops the two leading line breaks of the suffix, leaving the part that a console
        // line is expected to contain.
        const QStringList passadas = avisos.linhas.filter(onde.mid(2));
        // A row without messages must warn once per number, so 53, 380, 481 gives three lines. A
        // row with messages must give none, even for the numbers it swallows, such as the 5 after
        // 3000.
        EXPECT_EQ(passadas.size(), c.vistas.isEmpty() ? int(c.numeros.size()) : 0) << avisos.linhas.join('\n').toStdString();
    }
}

// Three ways for the set-up to fail: a Null colour, a screen that does not exist and a width of
// zero. Each must give exactly one message, so mensagens is emptied between drawings.
TEST_F(Previa, AFailingSetUpIsReportedOnceAndTheObjectsAreStillDrawn)
{
    // A Null colour ends the set-up; the loaders still run.
    projeto.addScreen("T1", {{"imagem", 0}, {"largura", 640}, {"altura", 480}});
    projeto.addScreen("T0", {{"cor", 0}, {"imagem", 0}, {"largura", 0}, {"altura", 480}});
    projeto.addObject("T1", "linha", 1, 1,
                      {{"X1", 0}, {"Y1", 0}, {"X2", 100}, {"Y2", 100}, {"estilo", 1}, {"espessura", 1}});
    PreviaTela& p = mostra("T1");
    ASSERT_EQ(mensagens.size(), 1);
    // 94 is Visual Basic's number for an invalid use of Null; the message begins with the number
    // and a colon.
    EXPECT_TRUE(mensagens[0].startsWith("94:"));
    // The line is drawn although the set-up stopped early, so a failure there must not skip the
    // object loaders.
    EXPECT_EQ(p.nLinhas, 1);
    // A screen code that matches no row: the first steps fail with 3021, shown
    // once.
    mensagens.clear();
    mostra("semtela");
    EXPECT_EQ(mensagens.size(), 1);
    // A screen of no width cannot give the font scale: the division by zero is named.
    mensagens.clear();
    mostra("T0");
    EXPECT_EQ(mensagens, QStringList{"11:Divisão por zero\n\nTela \"T0\" da aula " + banco->path()});
}

// The clearing picks elements by comparing their tag with the kind names, not by index or count.
// Changing one tag by hand leaves that element loaded and shows that the comparison minds the
// case.
TEST_F(Previa, TheClearingUnloadsExactlyTheTaggedElements)
{
    projeto.addScreen("T1", {{"cor", 0}, {"imagem", 0}, {"largura", 640}, {"altura", 480}});
    for (int i = 1; i <= 3; ++i)
        projeto.addObject(
            "T1", "imagem", i, i,
            {{"topo", 0}, {"esquerdo", 100 * i}, {"largura", 90}, {"altura", 90}, {"imagem", 0}, {"borda", 1}});
    // The lines come after the three pictures in the list, at positions 4 and 5, which makes
    // "linha" the last kind drawn.
    for (int i = 1; i <= 2; ++i)
        projeto.addObject("T1", "linha", i, 3 + i,
                          {{"X1", 0}, {"Y1", 0}, {"X2", 100 * i}, {"Y2", 100}, {"estilo", 1}, {"espessura", 1}});
    PreviaTela& p = mostra("T1");
    // elementos leaves out element 0, which loadedIndices reports: three drawn pictures count as 3
    // here, while the indices would be 0 to 3.
    ASSERT_EQ(elementos(p.imagem).size(), 3u);
    ASSERT_EQ(elementos(p.linha).size(), 2u);
    EXPECT_EQ(modelo.sTipoObjAtual, "linha");
    // One element's tag differs only by case: it is not a kind name.
    forms::setTag(p.imagem[2], "Imagem");
    p.apagar_Tela_();
    EXPECT_EQ(p.imagem.loadedIndices(), (std::vector<int> {0, 2}));
    EXPECT_EQ(p.linha.loadedIndices(), (std::vector<int> {0}));
    // Element 0 carries the tag "0", which is no kind name, so the clearing passes it by and it
    // remains for later loads.
    EXPECT_EQ(forms::tag(p.imagem[0]), "0");
    // The counter goes to 0 although picture 2 is still loaded: it is reset outright, not worked
    // out from what remains.
    EXPECT_EQ(p.nImagens, 0);
    EXPECT_EQ(p.nLinhas, 0);
    EXPECT_EQ(modelo.sTipoObjAtual, "");
    EXPECT_EQ(p.vetTagsPreview.size(), 35);
    EXPECT_TRUE(mensagens.isEmpty());
    // The coordinate system stays until the next set-up.
    EXPECT_DOUBLE_EQ(superficie.ScaleWidth(), 9600.0);
}

// The clearing must also work on a preview that has drawn nothing. The second half builds two
// animations by hand, without their loader, to check that enabled timers are unloaded too.
TEST_F(Previa, TheClearingOfAnEmptyPreviewAndItsFrameTimers)
{
    PreviaTela& p = previa();
    p.apagar_Tela_();
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_EQ(p.nImagens, 0);
    // Two animations: their timers go by count, their pictures by their kind
    // name.
    for (int k = 1; k <= 2; ++k) {
        p.anima.Load(k, "animacao");
        p.timerAnima.Load(k);
        p.timerAnima[k]->setEnabled(true);
        p.timerAnima[k]->setInterval(100);
    }
    // The loader would normally set this. Left at 0, the clearing would find no timers to unload,
    // since it goes by this count.
    p.nAnimas = 2;
    p.apagar_Tela_();
    EXPECT_EQ(p.timerAnima.loadedIndices(), (std::vector<int> {0}));
    EXPECT_EQ(p.anima.loadedIndices(), (std::vector<int> {0}));
    EXPECT_EQ(p.nAnimas, 0);
}

// The sound plays only when som_autoexec is 1, som_antes is 0 or 1 and the screen is not being
// returned to; a Null in either column counts as no. The extension picks the player, whatever its
// case: mp3 goes to Mp3Play1, while MID and wav go to Tegomm1 with the matching device type.
TEST_F(Previa, TheOpeningSoundFollowsItsTable)
{
    arquivo("abre.mp3");
    arquivo("abre.MID");
    arquivo("abre.wav");
    struct Caso {
        QString nome;
        vb::Value autoexec, antes;
        bool retornando;
        int mp3; // Mp3Play1's status after the drawing
        QString dispositivo; // Tegomm1's device type, "" when it played nothing
    };
    const std::vector<Caso> casos = {
        {"abre.mp3", 1, 1, false, 2, ""},
        {"abre.mp3", 1, 0, false, 2, ""},
        {"abre.MID", 1, 0, false, 0, "sequencer"},
        {"abre.wav", 1, 1, false, 0, "waveaudio"},
        {"abre.wav", 1, 2, false, 0, ""},
        {"abre.wav", 0, 1, false, 0, ""},
        {"abre.wav", vb::Value::null(), 1, false, 0, ""},
        {"abre.wav", 1, vb::Value::null(), false, 0, ""},
        {"abre.wav", 1, 1, true, 0, ""},
        {"x", 1, 1, false, 0, ""},
    };
    int n = 0;
    for (const Caso& c : casos) {
        const QString tela = QString("C%1").arg(++n);
        projeto.addScreen(
            tela, {{"cor", 0}, {"imagem", 0}, {"som", 1}, {"som_autoexec", c.autoexec}, {"som_antes", c.antes}});
        projeto.addPayload("objsom", tela, 90, 0, {{"arquivo", c.nome}});
    }
    // Counting starts again so that each row meets the screen written for it above: row 1 is C1,
    // row 10 is C10.
    n = 0;
    for (const Caso& c : casos) {
        const QString tela = QString("C%1").arg(++n);
        // Set for every row and before the drawing that reads it; otherwise the true of the ninth
        // row would carry over and silence the tenth for the wrong reason.
        modelo.lRetornando = c.retornando;
        PreviaTela& p = mostra(tela);
        // The third row expects 0 just after the second left 2, so an mp3 from one screen must not
        // still be playing on the next.
        EXPECT_EQ(p.Mp3Play1.GetStatus(), c.mp3) << tela.toStdString();
        const bool tocaTego = !c.dispositivo.isEmpty();
        EXPECT_EQ(p.Tegomm1.Mode() == media::MciPlayer::kModoTocando, tocaTego) << tela.toStdString();
        if (tocaTego) {
            EXPECT_EQ(p.Tegomm1.DeviceType, c.dispositivo);
            // Only the end is compared, because the player holds the file's name with its folder.
            EXPECT_TRUE(p.Tegomm1.FileName.endsWith(c.nome));
        }
    }
}

// A film silences the opening sound only if it both starts by itself and has sound of its own.
// Opening the film is not enough, as the third row shows.
TEST_F(Previa, AFilmThatStartsByItselfWithSoundStopsTheOpeningSound)
{
    arquivo("abre.wav");
    arquivo("filme.avi");
    struct Caso {
        int autoexec, repetir, silencio;
        bool toca, somSegue;
    };
    const std::vector<Caso> casos = {
        {1, 1, 0, true, false}, // starts, has sound: the opening sound stops
        {1, 1, 1, true, true}, // silent: the opening sound goes on
        {0, 1, 0, false, true}, // does not start by itself
    };
    int n = 0;
    for (const Caso& c : casos) {
        const QString tela = QString("C%1").arg(++n);
        // These sound columns make a wav play in the table above, so if Tegomm1 is not playing
        // after the drawing, the film stopped it.
        projeto.addScreen(tela, {{"cor", 0}, {"imagem", 0}, {"som", 1}, {"som_autoexec", 1}, {"som_antes", 1}});
        projeto.addPayload("objsom", tela, 90, 0, {{"arquivo", "abre.wav"}});
        projeto.addObject(tela, "filme_tela", 1, 1,
                          {{"topo", 0},
                           {"esquerdo", 0},
                           {"largura", 3000},
                           {"altura", 2000},
                           {"borda", 0},
                           {"autoexecutar", c.autoexec},
                           {"repetir", c.repetir},
                           {"silencio", c.silencio},
                           {"filme_tela", 1}});
        projeto.addPayload("objfilme", tela, 6, 1, {{"arquivo", "filme.avi"}});
    }
    n = 0;
    for (const Caso& c : casos) {
        const QString tela = QString("C%1").arg(++n);
        PreviaTela& p = mostra(tela);
        ASSERT_EQ(p.nFilmesTela, 1);
        controls::FxVideo& f = *p.filme_tela_[1];
        EXPECT_TRUE(f.aberto()) << tela.toStdString(); // command 4 opens every film
        EXPECT_EQ(f.tocando(), c.toca) << tela.toStdString();
        EXPECT_EQ(p.Tegomm1.Mode() == media::MciPlayer::kModoTocando, c.somSegue) << tela.toStdString();
    }
}

// An animation as its loader leaves it: element k with its frames 1..n and its
// timer.
void animacao(PreviaTela& p, int k, int quadros, float tempo, int tempos3, int autoexec, int looping)
{
    p.anima.Load(k, "animacao");
    p.timerAnima.Load(k);
    // The count becomes k itself, so animations must be added in rising order, starting from 1.
    p.nAnimas = static_cast<int16_t>(k);
    // Makes slot k exist without shrinking the vector, so the values of earlier animations are
    // kept. Slot 0 is left unused because elements count from 1.
    const auto cresce = [k](auto& v) {
        if (v.size() <= size_t(k))
            v.resize(size_t(k) + 1);
    };
    cresce(p.vetFigurasAnima);
    cresce(p.vetTempos3Anima);
    cresce(p.vetAutoExecAnima);
    cresce(p.vetLoopingAnima);
    cresce(p.vetTempoFrameAnima);
    // A blank picture takes slot 0, so frame f sits at index f.
    p.vetFigurasAnima[size_t(k)].assign(1, QImage());
    for (int f = 1; f <= quadros; ++f) {
        QImage img(4, 4, QImage::Format_RGB32);
        // The frame number is stored in the red channel as f * 40, so frame 2 is 80. The channel
        // ends at 255, so at most 6 frames can be told apart this way.
        img.fill(QColor(f * 40, 0, 0));
        p.vetFigurasAnima[size_t(k)].push_back(img);
    }
    p.vetTempos3Anima[size_t(k)] = int16_t(tempos3);
    p.vetAutoExecAnima[size_t(k)] = int16_t(autoexec);
    p.vetLoopingAnima[size_t(k)] = int16_t(looping);
    p.vetTempoFrameAnima[size_t(k)] = tempo;
}

int quadroMostrado(PreviaTela& p, int k)
{
    // Undoes the colouring done by animacao: a red of 80 gives frame 2. The first pixel is enough
    // because each frame is a single colour.
    return p.anima[k]->picture().pixelColor(0, 0).red() / 40;
}

// Each animation differs in the one condition that decides whether its timer runs: a three-state
// value of 0, autoexec 1 and a frame time above 0. Looping matters only later, once the last frame
// has been shown.
TEST_F(Previa, FrameAnimationsStepOnTheirTimerTicks)
{
    PreviaTela& p = previa();
    animacao(p, 1, 3, 0.5f, 0, 1, 1); // loops
    animacao(p, 2, 3, 0.5f, 0, 1, 0); // stops on its last frame
    animacao(p, 3, 3, 0.5f, 1, 1, 1); // three-state picture: no timer
    animacao(p, 4, 3, 0.25f, 0, 0, 1); // does not run by itself
    animacao(p, 5, 3, 0.0f, 0, 1, 1); // 0 seconds a frame: never steps
    p.iniciaAnimacoes_();
    // Half a second a frame becomes 500 milliseconds on the timer.
    EXPECT_EQ(p.timerAnima[1]->interval(), 500);
    EXPECT_TRUE(p.timerAnima[1]->isRunning());
    // Before any tick the tag is "0"; the first tick then shows frame 1.
    EXPECT_EQ(forms::tag(p.timerAnima[1]), "0");
    EXPECT_FALSE(p.timerAnima[3]->isRunning());
    EXPECT_FALSE(p.timerAnima[4]->isRunning());
    EXPECT_FALSE(p.timerAnima[5]->isRunning());

    // The ticks, injected through the timers' own signal.
    const auto tick = [&](int k) {
        // Emitting the signal runs the handler at once, so the steps do not depend on real time
        // and the picture can be read straight after.
        emit p.timerAnima[k]->tick();
    };
    std::vector<int> vistos1, vistos2;
    for (int i = 0; i < 5; ++i) {
        tick(1);
        tick(2);
        vistos1.push_back(quadroMostrado(p, 1));
        vistos2.push_back(quadroMostrado(p, 2));
    }
    // Looping: 1, 2, 3, the last frame a second period, then 1 again.
    EXPECT_EQ(vistos1, (std::vector<int> {1, 2, 3, 3, 1}));
    // Not looping: the fourth tick stops the timer on frame 3.
    EXPECT_EQ(vistos2, (std::vector<int> {1, 2, 3, 3, 3}));
    // The animation that ended is recognised by an interval of 0, while the looping one keeps
    // running.
    EXPECT_EQ(p.timerAnima[2]->interval(), 0);
    EXPECT_TRUE(p.timerAnima[1]->isRunning());
    // A disabled timer does nothing.
    p.timerAnima[1]->setEnabled(false);
    tick(1);
    // The fifth tick left frame 1 showing. A handler that ignored the enabled state would have
    // moved on to frame 2.
    EXPECT_EQ(quadroMostrado(p, 1), 1);
}

// Both screens store a text under the same key, 3, 1, position 0. If the preview loaded its
// payloads into the shown screen's objetos, the text read at the end would be the preview's.
TEST_F(Previa, ThePreviewLeavesTheShownScreensPayloadsAlone)
{
    projeto.addScreen("MOSTRADA", {{"cor", 0}, {"imagem", 0}});
    projeto.addScreen("T1", {{"cor", 0}, {"imagem", 0}});
    projeto.addPayload("objtexto", "MOSTRADA", 3, 1, {{"posicao", 0}, {"Texto", "da tela mostrada"}});
    projeto.addPayload("objtexto", "T1", 3, 1, {{"posicao", 0}, {"Texto", "da previa"}});
    previa();
    AbreObjetosTela(objetos, tabelas, *banco, "MOSTRADA");
    mostra("T1");
    EXPECT_EQ(TextoObjeto(objetos, 3, 1, 0).toString(), "da tela mostrada");
}

} // namespace

namespace {

// These tests drive the frmVerTela window through keys and clicks; the preview they check is the
// window's own, reached through lista.previa().
class FiltroAula : public PreviaFixture { };

// Enter replaces the tree with the screens of the typed lesson, one flat row each. B1 belongs to
// another lesson and must not appear.
TEST_F(FiltroAula, EnterInTheLessonBoxListsTheLessonsScreens)
{
    projeto.addScreen("A1", {{"titulo", "Primeira"}});
    projeto.addScreen("A2", {{"titulo", vb::Value::null()}});
    projeto.addScreen("A3", {{"titulo", "Terceira"}});
    projeto.addScreen("B1", {{"titulo", "Outra"}});
    for (const char* t : {"A1", "A2", "A3"})
        projeto.addLessonScreen("AULA", t, 1);
    projeto.addLessonScreen("OUTRA", "B1", 1);
    previa();
    frmVerTela lista(*nav);
    // isHidden is asked because the window is never shown in this test, where isVisible would be
    // false for every child. Keys sent by QTest still reach the hidden box.
    EXPECT_TRUE(lista.txAula->isHidden());
    EXPECT_TRUE(lista.lbAula->isHidden());
    EXPECT_EQ(lista.lbAula->text(), "Aula:");
    lista.txAula->setText("AULA");
    // A key other than Enter changes nothing but the box's text.
    const int antes = lista.trPasta->topLevelItemCount();
    QTest::keyClick(lista.txAula, Qt::Key_X);
    EXPECT_EQ(lista.txAula->text(), "AULAx");
    EXPECT_EQ(lista.trPasta->topLevelItemCount(), antes);
    lista.txAula->setText("AULA");
    QTest::keyClick(lista.txAula, Qt::Key_Return);
    ASSERT_EQ(lista.trPasta->topLevelItemCount(), 3);
    QStringList textos, tags;
    for (int i = 0; i < 3; ++i) {
        textos << lista.trPasta->topLevelItem(i)->text(0);
        // A row carries two identifiers: its tag is "N" followed by the screen code, and its chave
        // is the code alone, such as "NA1" and "A1".
        tags << frmVerTela::tag(lista.trPasta->topLevelItem(i));
        EXPECT_EQ(frmVerTela::chave(lista.trPasta->topLevelItem(i)), QString("A%1").arg(i + 1));
        EXPECT_EQ(lista.trPasta->topLevelItem(i)->childCount(), 0);
    }
    // The row text is the code, a dash and the title; a Null title leaves nothing after the dash,
    // as in "A2-".
    EXPECT_EQ(textos, (QStringList {"A1-Primeira", "A2-", "A3-Terceira"}));
    EXPECT_EQ(tags, (QStringList {"NA1", "NA2", "NA3"}));
    // A lesson without screens (a code holding a quote is only a value) leaves it empty.
    lista.txAula->setText("x' or '1'='1");
    // The keypad's Enter must work like Return. The tree held three rows before this, so the 0
    // below also shows that old rows are removed when nothing is found.
    QTest::keyClick(lista.txAula, Qt::Key_Enter);
    EXPECT_EQ(lista.trPasta->topLevelItemCount(), 0);
}

// The tick decides whether a selected screen is drawn. Ticking draws the current row at once, a
// click while ticked draws again, and unticking clears both the elements and the background
// picture.
TEST_F(FiltroAula, VisualizarDrawsTheClickedScreenAndUntickingEmptiesTheBox)
{
    figura("fundo.png", Qt::red, {10, 10});
    projeto.addScreen("A1", {{"titulo", "Primeira"}, {"cor", 0}, {"imagem", 1}, {"largura", 640}, {"altura", 480}});
    payloadFigura("A1", 90, 0, "fundo.png");
    projeto.addObject(
        "A1", "retangulo", 1, 1,
        {{"topo", 0}, {"esquerdo", 0}, {"largura", 960}, {"altura", 720}, {"estilo", 0}, {"espessura", 1}});
    projeto.addLessonScreen("AULA", "A1", 1);
    previa();
    frmVerTela lista(*nav);
    lista.txAula->setText("AULA");
    QTest::keyClick(lista.txAula, Qt::Key_Return);
    // The window has to be shown before the clicks: they need laid-out rows to aim at, and
    // isVisible below is true only inside a visible window.
    lista.show();
    QTreeWidgetItem* a1 = lista.trPasta->topLevelItem(0);
    ASSERT_TRUE(a1);
    // Unticked: a click draws nothing.
    const auto clica = [&](QTreeWidgetItem* item) {
        // The click goes to the viewport because visualItemRect gives its rectangle in the
        // viewport's coordinates, not those of the tree.
        QTest::mouseClick(lista.trPasta->viewport(), Qt::LeftButton, {}, lista.trPasta->visualItemRect(item).center());
    };
    clica(a1);
    EXPECT_EQ(lista.previa().nRetangulos, 0);
    QTest::mouseClick(lista.ckView, Qt::LeftButton);
    ASSERT_TRUE(lista.ckView->isChecked());
    // No second click was needed: the one made while unticked had already made A1 the current row.
    EXPECT_EQ(lista.previa().nRetangulos, 1);
    EXPECT_TRUE(lista.previa().retangulo[1]->isVisible());
    EXPECT_FALSE(lista.picCorpo_->imagem().isNull());
    clica(a1); // drawn again, from element 1
    // Indices 0 and 1, not 0 to 2: the earlier rectangle is unloaded before the screen is drawn
    // again.
    EXPECT_EQ(lista.previa().retangulo.loadedIndices(), (std::vector<int> {0, 1}));
    QTest::mouseClick(lista.ckView, Qt::LeftButton);
    EXPECT_FALSE(lista.ckView->isChecked());
    EXPECT_EQ(lista.previa().nRetangulos, 0);
    EXPECT_EQ(lista.previa().retangulo.loadedIndices(), (std::vector<int> {0}));
    EXPECT_TRUE(lista.picCorpo_->imagem().isNull());
    // Ticked again with nothing selected: nothing is drawn.
    lista.trPasta->setCurrentItem(nullptr);
    QTest::mouseClick(lista.ckView, Qt::LeftButton);
    EXPECT_EQ(lista.previa().nRetangulos, 0);
}

} // namespace

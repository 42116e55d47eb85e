// The preview of frame animations and of pictures with effects: the frame lists and
// their caps and gaps, the frame timers, the FX settings and their Null defaults, the
// Picture/FileName rule, the transition played once and the visibility rules.
#include "PreviaFixture.h"

#include "platform/vb/VbError.h"

namespace {

// Builds lessons in the fixture's project and checks the preview drawn from them. The tests first
// add rows and their picture files, then call mostra, which draws a screen, and read the controls
// and lists of the returned preview. Rows must be added before that call to be seen. Elements and
// list entries count from 1; control 0 is the template, whose settings serve as the yardstick
// where a column is Null or absent.
class PreviaAnimacoes : public PreviaFixture {
protected:
    // Each test starts with the screen "T1" in place and no background picture, so a test adds
    // only its objects and, where it needs one, a second screen.
    PreviaAnimacoes()
    {
        projeto.addScreen("T1", {{"cor", 0xFFFFFF}, {"imagem", 0}, {"largura", 640}, {"altura", 480}});
    }
    // The box is 960 wide and callers place it at indice * 1000, so neighbours stay 40 apart and
    // do not cover each other.
    static db::Columns lugar(int esquerdo = 0)
    {
        return {{"topo", 0}, {"esquerdo", esquerdo}, {"largura", 960}, {"altura", 720}};
    }
    // An animation row with the given settings.
    void animacao(int indice, const db::Columns& extra)
    {
        // A zero border is supplied only when the caller names none. A "borda" given as Null still
        // counts as named, which lets a test reach the Null rule instead of getting the 0.
        const bool comBorda = std::any_of(extra.begin(), extra.end(), [](const auto& c) { return c.first == "borda"; });
        projeto.addObject("T1", "animacao", indice, indice,
                          com(com(lugar(indice * 1000), comBorda ? db::Columns {} : db::Columns {{"borda", 0}}), extra));
    }
    // Frames of animation `indice`, one picture file each, in a colour per frame.
    void quadros(int indice, std::initializer_list<int> posicoes)
    {
        // The positions may leave gaps: {1, 2, 3, 6} writes four files and four rows, and nothing
        // for 4 and 5.
        for (int f : posicoes) {
            const QString nome = QStringLiteral("a%1_%2.png").arg(indice).arg(f);
            figura(nome, cor(f));
            payloadFigura("T1", 14, indice, nome, f);
        }
    }
    // The hue moves 40 degrees a frame, so frames 1 to 9 differ and frame 10 would look like frame
    // 1 again. The trip through rgb() turns the HSV colour into an RGB one; QColor's comparison
    // also looks at the colour model, so without it no pixelColor would match.
    static QColor cor(int f) { return QColor(QColor::fromHsv(f * 40 % 360, 255, 255).rgb()); }
};

TEST_F(PreviaAnimacoes, FrameListsFollowTheThreeStateMarkAndTheirCaps)
{
    // Five frames give five entries with a mark of 0 but only three with Null. Frames 1, 2, 3 and
    // 6 give six entries, 4 and 5 empty. A mark of 1 gives one empty entry, although three frames
    // exist.
    const struct {
        vb::Value tempos3;
        std::initializer_list<int> frames;
        std::vector<int> comFigura; // the entries of the list holding a picture
        size_t tamanho;
    } casos[] = {
        {0, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, 5},
        {vb::Value::null(), {1, 2, 3, 4, 5}, {1, 2, 3}, 3},
        {0, {1, 2, 3, 6}, {1, 2, 3, 6}, 6},
        {1, {1, 2, 3}, {}, 1},
    };
    int i = 0;
    for (const auto& caso : casos) {
        ++i;
        animacao(i, {{"tempos_3", caso.tempos3}, {"autoexecutar", 1}, {"looping", 0}, {"tempoframe", 0.5}});
        quadros(i, caso.frames);
    }
    // A picture of another kind with the same index right after the last frame.
    payloadFigura("T1", 15, 4, "a1_1.png", 4);
    // The index of each row equals its case number here, so element k is checked against casos[k -
    // 1].
    PreviaTela& p = mostra("T1");
    ASSERT_EQ(p.nAnimas, 4);
    for (int k = 1; k <= 4; ++k) {
        const auto& caso = casos[k - 1];
        const auto& lista = p.vetFigurasAnima.at(size_t(k));
        // Entry 0 of a list is not a frame, hence the size less one; it is also why the loop below
        // starts at 1.
        ASSERT_EQ(lista.size() - 1, caso.tamanho) << k;
        for (size_t f = 1; f < lista.size(); ++f) {
            const bool tem = std::find(caso.comFigura.begin(), caso.comFigura.end(), int(f)) != caso.comFigura.end();
            EXPECT_EQ(!lista[f].isNull(), tem) << k << " frame " << f;
            if (tem) {
                EXPECT_EQ(lista[f].pixelColor(0, 0), cor(int(f))) << k << " frame " << f;
            }
        }
        // Every element shows its first frame, the three-state one too.
        EXPECT_EQ(p.anima[k]->picture().pixelColor(0, 0), cor(1)) << k;
        // isVisibleTo asks whether the control would show if its surface did, so the check does
        // not depend on a window being open.
        EXPECT_TRUE(p.anima[k]->isVisibleTo(&superficie));
        EXPECT_EQ(forms::tag(p.anima[k]), "animacao");
    }
    // The three-state picture is not started; the others are, at tempoframe x 1000.
    for (int k = 1; k <= 3; ++k) {
        EXPECT_TRUE(p.timerAnima[k]->enabled()) << k;
        EXPECT_EQ(p.timerAnima[k]->interval(), 500) << k;
    }
    EXPECT_FALSE(p.timerAnima[4]->enabled());
    EXPECT_EQ(p.vetTempos3Anima.at(4), 1);
}

// The tick handler is called directly, so the frames advance without waiting for the one-second
// timers.
TEST_F(PreviaAnimacoes, TheTimerStepsThroughTheFramesAndStopsOrLoops)
{
    animacao(1, {{"tempos_3", 0}, {"autoexecutar", 1}, {"looping", 0}, {"tempoframe", 1}});
    animacao(2, {{"tempos_3", 0}, {"autoexecutar", 1}, {"looping", 1}, {"tempoframe", 1}});
    animacao(3, {{"tempos_3", 0}, {"autoexecutar", 0}, {"tempoframe", 1}});
    quadros(1, {1, 2, 3});
    quadros(2, {1, 2});
    quadros(3, {1, 2});
    PreviaTela& p = mostra("T1");
    EXPECT_FALSE(p.timerAnima[3]->enabled()); // does not run by itself
    // The first tick repeats the picture already on show, since stepping begins at entry 1 and not
    // 2. For three frames, ticks one to three show 1, 2 and 3, and the fourth finds nothing more.
    p.timerAnima_Timer(1);
    EXPECT_EQ(p.anima[1]->picture().pixelColor(0, 0), cor(1)); // entry 1 first
    p.timerAnima_Timer(1);
    EXPECT_EQ(p.anima[1]->picture().pixelColor(0, 0), cor(2));
    p.timerAnima_Timer(1);
    p.timerAnima_Timer(1); // past the last frame: stopped on it
    EXPECT_EQ(p.anima[1]->picture().pixelColor(0, 0), cor(3));
    // An interval of 0 is how a finished animation without looping is stopped; the picture of the
    // last frame stays.
    EXPECT_EQ(p.timerAnima[1]->interval(), 0);
    // Two frames and three ticks: the third runs past the end, which puts the counter kept in the
    // timer's tag back to "0" and leaves the interval alone.
    for (int t = 0; t < 3; ++t)
        p.timerAnima_Timer(2);
    EXPECT_EQ(forms::tag(p.timerAnima[2]), "0"); // looping: the next tick shows entry 1
    EXPECT_EQ(p.timerAnima[2]->interval(), 1000);
}

TEST_F(PreviaAnimacoes, FxFieldsTakeTheirDefaultsAndAnEffectPlaysOnce)
{
    // An effect of 0 is a real effect and is played, unlike Null. The transparency is given as 2,
    // not 1, to show that it still switches the control on.
    animacao(1, {{"efeito", 0}, {"granulacao", vb::Value::null()}, {"cor_fundo", vb::Value::null()},
                 {"cor_borda_interna1", 0x0000FF}, {"transparente", 2}, {"cor_transparente", 0x00FF00},
                 {"inicia_invisivel", 1}});
    animacao(2, {{"granulacao", 4}, {"efeito", vb::Value::null()}, {"borda", 3}});
    quadros(1, {1});
    PreviaTela& p = mostra("T1");
    controls::FxImage& a = *p.anima[1];
    // A Null grain becomes 10 for an animation; pictures with effects leave it unset instead.
    EXPECT_EQ(a.property("MGrain").toInt(), 10);
    EXPECT_EQ(a.tBackColor(), 0);
    EXPECT_EQ(a.property("BInnerColor2").toInt(), 0);
    EXPECT_EQ(a.property("BOuterWidth").toInt(), 0);
    EXPECT_EQ(a.innerColor(), 0x0000FF);
    EXPECT_EQ(a.effect(), 0);
    EXPECT_FALSE(a.fxEnabled()); // switched on, played, switched off
    EXPECT_TRUE(a.transparent());
    EXPECT_EQ(a.transparentColor(), 0x00FF00);
    EXPECT_TRUE(a.isVisibleTo(&superficie)); // shown although it starts invisible
    controls::FxImage& b = *p.anima[2];
    EXPECT_EQ(b.property("MGrain").toInt(), 4);
    EXPECT_EQ(b.borderWidth(), 3);
    EXPECT_FALSE(b.transparent());
    EXPECT_EQ(b.picture(), figuraOlho()); // no frames: the template's eye
    // Even without frames the list has its unused entry 0 and one empty entry 1.
    ASSERT_EQ(p.vetFigurasAnima.at(2).size(), 2u);
    EXPECT_TRUE(p.vetFigurasAnima.at(2)[1].isNull());
}

TEST_F(PreviaAnimacoes, FrameOneGoesToPictureOnlyForALowerCaseBmpAndRemoteFramesAreFetched)
{
    // ".bmp" read into Picture; ".BMP" handed to FileName (which reads it too).
    QImage azul(20, 20, QImage::Format_RGB32);
    azul.fill(Qt::blue);
    ASSERT_TRUE(azul.save(QDir(projeto.folder()).filePath("um.bmp"), "BMP"));
    ASSERT_TRUE(azul.save(QDir(projeto.folder()).filePath("dois.BMP"), "BMP"));
    animacao(1, {{"tempos_3", 0}});
    payloadFigura("T1", 14, 1, "um.bmp", 1);
    animacao(2, {{"tempos_3", 0}});
    payloadFigura("T1", 14, 2, "dois.BMP", 1);
    // Maps the address to the local file that the download delivers, so no network is used.
    baixado["HTTP://x/f3.png"] = figura("f3.png", Qt::green);
    payloadFigura("T1", 14, 2, "HTTP://x/f3.png", 3);
    // A missing frame 1 leaves the eye while the later frames fill the list.
    animacao(3, {{"tempos_3", 0}});
    payloadFigura("T1", 14, 3, "sumiu.png", 1);
    quadros(3, {2});
    PreviaTela& p = mostra("T1");
    EXPECT_TRUE(p.anima[1]->fileName().isEmpty());
    EXPECT_EQ(p.anima[1]->picture().pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_TRUE(p.anima[2]->fileName().endsWith("dois.BMP"));
    EXPECT_EQ(p.anima[2]->picture().pixelColor(1, 1), QColor(Qt::blue));
    // The name carries the frame number and the last field the animation's index: frame 3 of
    // animation 2 gives "AN3" and 2.
    EXPECT_EQ(downloads, (std::vector<Download> {{"HTTP://x/f3.png", "I", "T1", "AN3", 2}}));
    EXPECT_EQ(p.vetFigurasAnima.at(2).at(3).pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(p.anima[3]->picture(), figuraOlho());
    EXPECT_TRUE(p.vetFigurasAnima.at(3).at(1).isNull());
    EXPECT_EQ(p.vetFigurasAnima.at(3).at(2).pixelColor(0, 0), cor(2));
}

TEST_F(PreviaAnimacoes, ASecondScreenNumbersFromOneAndABadRowDoesNotStopTheOthers)
{
    // The Null position and border belong to the first row, so that the second one proves the
    // loader went on.
    animacao(1, {{"tempos_3", 0}, {"topo", vb::Value::null()}, {"borda", vb::Value::null()}});
    animacao(2, {{"tempos_3", 0}});
    quadros(2, {1, 2});
    projeto.addScreen("T2", {{"cor", 0xFFFFFF}, {"imagem", 0}, {"largura", 640}, {"altura", 480}});
    // The row's index is 7, yet its element must be number 1. Its mark of 1 differs from the 0 of
    // T1's first animation, so a stale entry would be noticed.
    projeto.addObject("T2", "animacao", 7, 1, com(lugar(), {{"tempos_3", 1}, {"borda", 0}}));
    PreviaTela& p = mostra("T1");
    EXPECT_EQ(p.nAnimas, 2);
    EXPECT_EQ(p.anima[1]->borderWidth(), p.anima[0]->borderWidth()); // Null: the template's
    EXPECT_EQ(p.anima[2]->picture().pixelColor(0, 0), cor(1));
    // The reference p is read again after this call, so the test relies on both screens being
    // drawn by the same preview.
    mostra("T2");
    EXPECT_EQ(p.nAnimas, 1);
    EXPECT_FALSE(p.anima.IsLoaded(2));
    EXPECT_FALSE(p.timerAnima.IsLoaded(2));
    EXPECT_EQ(p.vetTempos3Anima.size(), 2u); // entry 1 overwritten, the rest dropped
    EXPECT_EQ(p.vetTempos3Anima.at(1), 1);
}

// ---------------------------------------------------------------------------------------
// Pictures with effects

class PreviaImagensEfeito : public PreviaAnimacoes {
protected:
    // Unlike animacao, this adds no border of its own, so a row that names none shows the loader's
    // default.
    void imagem(int indice, const db::Columns& extra)
    {
        projeto.addObject("T1", "imagem_efeito", indice, indice, com(lugar(indice * 1000), extra));
    }
};

TEST_F(PreviaImagensEfeito, SettingsAndTheirNullDefaults)
{
    imagem(1, {{"delay", 7}, {"granulacao", 3}, {"borda", 2}, {"cor_fundo", 0x123456}, {"autosize", 1},
               {"cor_transparente", 0x00FF00}, {"imagem", 0}});
    imagem(2, {{"imagem", 0}});
    PreviaTela& p = mostra("T1");
    ASSERT_EQ(p.nImagensEfeito, 2);
    controls::FxImage& a = *p.imagem_efeito[1];
    EXPECT_EQ(a.delay(), 7);
    EXPECT_EQ(a.property("MGrain").toInt(), 3);
    EXPECT_EQ(a.borderWidth(), 2);
    EXPECT_EQ(a.tBackColor(), 0x123456);
    EXPECT_EQ(a.transparentColor(), 0x00FF00);
    EXPECT_EQ(a.picture(), figuraOlho());
    controls::FxImage& b = *p.imagem_efeito[2];
    const controls::FxImage& modelo0 = *p.imagem_efeito[0];
    // A missing border is 0 here, whereas an animation with a Null border keeps the template's.
    EXPECT_EQ(b.borderWidth(), 0);
    EXPECT_EQ(b.tBackColor(), 0);
    EXPECT_EQ(b.property("BOuterColor2").toInt(), 0);
    EXPECT_EQ(b.delay(), modelo0.delay());
    EXPECT_EQ(b.transparentColor(), modelo0.transparentColor());
    // An invalid property means nobody set it on this control, which a mere comparison with a
    // number could not tell.
    EXPECT_FALSE(b.property("MGrain").isValid()); // left as the template has it
    EXPECT_TRUE(b.isVisibleTo(&superficie));
    EXPECT_EQ(forms::tag(&b), "imagem_efeito");
    EXPECT_EQ(modelo.sTipoObjAtual, "imagem_efeito");
}

TEST_F(PreviaImagensEfeito, EffectsVisibilityAndTheRepaint)
{
    // The picture is hidden in just one case: imagem_avancar 1 in mode 2, with effect and
    // transparency both Null. The other rows change one or more of these. A final effect of 0
    // stands for effect 0 and for Null alike.
    const struct {
        vb::Value efeito, transparente, avancar;
        bool retornando;
        uint8_t modo;
        bool visivel;
        int efeitoFinal;
    } casos[] = {
        {0, vb::Value::null(), vb::Value::null(), false, 1, true, 0},  // effect 0 still plays
        {5, 0, 1, true, 2, true, 5},                                    // repaint shows it all the same
        {vb::Value::null(), vb::Value::null(), 1, false, 2, false, 0},  // held back in jump mode
        {vb::Value::null(), vb::Value::null(), 1, false, 1, true, 0},   // shown in sequence
        {vb::Value::null(), 1, 1, false, 2, true, 0},                   // transparent: repainted, shown
    };
    // One screen per case, each drawn with the presentation's state of its case.
    for (size_t i = 0; i < std::size(casos); ++i) {
        const QString tela = QStringLiteral("E%1").arg(i);
        projeto.addScreen(tela, {{"cor", 0xFFFFFF}, {"imagem", 0}, {"largura", 640}, {"altura", 480}});
        projeto.addObject(tela, "imagem_efeito", 1, 1,
                          com(lugar(), {{"efeito", casos[i].efeito},
                                        {"transparente", casos[i].transparente},
                                        {"imagem_avancar", casos[i].avancar},
                                        {"imagem", 0}}));
    }
    for (size_t i = 0; i < std::size(casos); ++i) {
        const auto& caso = casos[i];
        // The state must be set before mostra, because visibility is decided while the screen is
        // drawn.
        modelo.lRetornando = caso.retornando;
        modelo.nModoNavegacao = caso.modo;
        PreviaTela& p = mostra(QStringLiteral("E%1").arg(i));
        ASSERT_EQ(p.nImagensEfeito, 1) << i;
        controls::FxImage& e = *p.imagem_efeito[1];
        EXPECT_EQ(e.isVisibleTo(&superficie), caso.visivel) << i;
        EXPECT_EQ(e.effect(), caso.efeitoFinal) << i;
        EXPECT_FALSE(e.fxEnabled()) << i;
    }
}

TEST_F(PreviaImagensEfeito, PictureRuleDownloadsAndAFailingRowEndsTheLoader)
{
    QImage azul(20, 20, QImage::Format_RGB32);
    azul.fill(Qt::blue);
    ASSERT_TRUE(azul.save(QDir(projeto.folder()).filePath("um.bmp"), "BMP"));
    ASSERT_TRUE(azul.save(QDir(projeto.folder()).filePath("dois.BMP"), "BMP"));
    baixado["HTTP://x/c.png"] = figura("c.png", Qt::green);
    imagem(1, {{"imagem", 1}});
    payloadFigura("T1", 2, 1, "um.bmp");
    imagem(2, {{"imagem", 1}});
    payloadFigura("T1", 2, 2, "dois.BMP");
    imagem(3, {{"imagem", 1}});
    payloadFigura("T1", 2, 3, "HTTP://x/c.png");
    imagem(4, {{"imagem", 1}});
    payloadFigura("T1", 2, 4, "x"); // one character: the eye
    imagem(5, {{"imagem", 1}});
    payloadFigura("T1", 2, 5, "sumiu.bmp"); // missing and read here: ends the loader
    // This row needs no picture file and could not fail by itself, so its absence shows that row 5
    // ended the loading.
    imagem(6, {{"imagem", 0}});
    PreviaTela& p = mostra("T1");
    EXPECT_TRUE(p.imagem_efeito[1]->fileName().isEmpty());
    EXPECT_EQ(p.imagem_efeito[1]->picture().pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_TRUE(p.imagem_efeito[2]->fileName().endsWith("dois.BMP"));
    EXPECT_TRUE(p.imagem_efeito[3]->fileName().endsWith("c.png"));
    EXPECT_EQ(p.imagem_efeito[3]->picture().pixelColor(1, 1), QColor(Qt::green));
    EXPECT_EQ(downloads, (std::vector<Download> {{"HTTP://x/c.png", "I", "T1", "ImE", 3}}));
    EXPECT_EQ(p.imagem_efeito[4]->picture(), figuraOlho());
    // The failing row is already counted and its control loaded, but it stays hidden: five
    // elements, with the sixth never created. A missing first frame of an animation, by contrast,
    // does not end that loader.
    EXPECT_EQ(p.nImagensEfeito, 5);
    EXPECT_FALSE(p.imagem_efeito[5]->isVisibleTo(&superficie));
    EXPECT_FALSE(p.imagem_efeito.IsLoaded(6));
}

} // namespace

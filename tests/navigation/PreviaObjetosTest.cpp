// The preview of each display kind: what each loader takes from its rows, the
// defaults of its template, and where a failing row ends it.
#include "PreviaFixture.h"

#include "platform/vb/Colors.h"
#include "platform/vb/VbError.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

namespace {

// Adds short helpers for writing rows of screen T1. Rows have to be written before the first call
// of mostra, which opens the project as filled so far, so each test fills the tables first and
// then draws.
class PreviaObjetos : public PreviaFixture {
protected:
    // Screen T1, 640 x 480 pixels: 9600 x 7200 twips, font scale 4740 / 9600.
    void tela(int largura = 640)
    {
        // The screen's size is stored in pixels while its elements' places are in twips: 640
        // becomes 9600 at 15 twips per pixel, and an element 960 wide takes a tenth of it.
        projeto.addScreen("T1", {{"cor", 0xFFFFFF}, {"imagem", 0}, {"largura", largura}, {"altura", 480}});
    }
    // Takes left before top, though the columns are listed top first. The defaults, 960 x 720
    // twips, are 64 x 48 pixels, a tenth of a 640 x 480 screen each way.
    static db::Columns lugar(int esquerdo = 0, int topo = 0, int largura = 960, int altura = 720)
    {
        return {{"topo", topo}, {"esquerdo", esquerdo}, {"largura", largura}, {"altura", altura}};
    }
    // Hides the fixture's function of the same name. The columns of b go after those of a, so a
    // value meant to win over a shared one has to be in the first list.
    static db::Columns com(db::Columns a, const db::Columns& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

// Six rows, each reaching its picture another way. A row that names no usable file, or whose
// download gives nothing, still shows an element with the default picture and lets the loader go
// on to the next row.
TEST_F(PreviaObjetos, PicturesShowTheirFileOrTheDefaultEye)
{
    tela();
    figura("azul.png", Qt::blue);
    // The fake download looks the remote name up here and hands back the local path. A name
    // without an entry, such as falha.png below, gives an empty string, which stands for a failed
    // download.
    baixado["HTTP://x/b.png"] = figura("baixada.png", Qt::green);
    const db::Columns base {{"imagem", 1}, {"borda", 1}};
    projeto.addObject("T1", "imagem", 1, 1, com(lugar(), {{"imagem", 0}, {"borda", 0}}));
    projeto.addObject("T1", "imagem", 2, 2, com(lugar(1000), base)); // no payload row
    // No file called x exists in the folder, yet this row does not end the loader as a missing
    // longer name does: a name of one character counts as no picture.
    projeto.addObject("T1", "imagem", 3, 3, com(lugar(2000), base)); // one-character name
    payloadFigura("T1", 1, 3, "x");
    projeto.addObject("T1", "imagem", 4, 4, com(lugar(3000), base)); // remote, download fails
    payloadFigura("T1", 1, 4, "HTTP://x/falha.png");
    projeto.addObject("T1", "imagem", 5, 5, com(lugar(4000), base)); // remote, fetched
    payloadFigura("T1", 1, 5, "HTTP://x/b.png");
    projeto.addObject("T1", "imagem", 6, 6, com(lugar(5000), base)); // its own file
    payloadFigura("T1", 1, 6, "azul.png");
    PreviaTela& p = mostra("T1");
    // Stops the test here on a wrong count, since the checks below dereference the elements by
    // index.
    ASSERT_EQ(p.nImagens, 6);
    const QImage olho = figuraOlho();
    for (int i : {1, 2, 3, 4}) {
        EXPECT_EQ(p.imagem[i]->picture(), olho) << i;
        EXPECT_TRUE(p.imagem[i]->isVisibleTo(&superficie)) << i;
    }
    EXPECT_EQ(p.imagem[1]->borderStyle(), 0);
    EXPECT_EQ(p.imagem[2]->borderStyle(), 1);
    // Each picture file has a single colour, so one pixel tells which file was loaded.
    EXPECT_EQ(p.imagem[5]->picture().pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(p.imagem[6]->picture().pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_TRUE(p.imagem[6]->stretch());
    // Just the two HTTP names reach the download service, in row order, each with the element's
    // index. The one-character name and the local file are not asked for.
    EXPECT_EQ(
        downloads,
        (std::vector<Download> {{"HTTP://x/falha.png", "I", "T1", "Img", 4}, {"HTTP://x/b.png", "I", "T1", "Img", 5}}));
    EXPECT_EQ(modelo.sTipoObjAtual, "imagem");
}

// The picture loader stops at the row whose local file does not exist, while the line loader still
// runs. No message is shown to the user.
TEST_F(PreviaObjetos, AMissingPictureEndsThePictureLoaderOnly)
{
    tela();
    const db::Columns base {{"imagem", 1}, {"borda", 0}};
    projeto.addObject("T1", "imagem", 1, 1, com(lugar(), {{"imagem", 0}, {"borda", 0}}));
    projeto.addObject("T1", "imagem", 2, 2, com(lugar(1000), base));
    payloadFigura("T1", 1, 2, "sumiu.png");
    // This row asks for no file and would load by itself, so its absence shows that the loader
    // stopped at row 2.
    projeto.addObject("T1", "imagem", 3, 3, com(lugar(2000), {{"imagem", 0}, {"borda", 0}}));
    projeto.addObject("T1", "linha", 1, 4,
                      {{"X1", 0}, {"Y1", 0}, {"X2", 10}, {"Y2", 10}, {"estilo", 1}, {"espessura", 1}});
    PreviaTela& p = mostra("T1");
    // The count includes the failing row: the element was already numbered and loaded when its
    // picture failed.
    EXPECT_EQ(p.nImagens, 2);
    EXPECT_FALSE(p.imagem.IsLoaded(3));
    // The failing element stays hidden and carries its kind name: the clearing
    // takes it.
    EXPECT_FALSE(p.imagem[2]->isVisibleTo(&superficie));
    EXPECT_EQ(forms::tag(p.imagem[2]), "imagem");
    EXPECT_EQ(p.nLinhas, 1);
    EXPECT_TRUE(mensagens.isEmpty());
    p.apagar_Tela_();
    // Index 0 is the template, which has to survive the clearing because new elements are made
    // from it.
    EXPECT_EQ(p.imagem.loadedIndices(), (std::vector<int> {0}));
}

// Positions shrink with the preview but border widths do not. Colours are stored with red in the
// lowest byte, so 255 reads as red and 0xFF0000 as blue.
TEST_F(PreviaObjetos, LinesKeepTheirPixelWidthAndNullColoursAreBlack)
{
    tela();
    // Runs from corner to corner of the 9600 x 7200 twips screen, so its ends must land on the
    // corners of the surface's contents whatever the scale.
    projeto.addObject("T1", "linha", 1, 1,
                      {{"X1", 0}, {"Y1", 0}, {"X2", 9600}, {"Y2", 7200}, {"estilo", 1}, {"espessura", 5}});
    projeto.addObject("T1", "linha", 2, 2,
                      {{"X1", 0}, {"Y1", 0}, {"X2", 100}, {"Y2", 0}, {"estilo", 2}, {"espessura", 1}, {"cor", 255}});
    projeto.addObject("T1", "retangulo", 1, 3, com(lugar(), {{"estilo", 0}, {"espessura", 3}}));
    projeto.addObject("T1", "retangulo", 2, 4, com(lugar(), {{"estilo", 1}, {"espessura", 1}, {"cor", 0xFF0000}}));
    projeto.addObject("T1", "linha", 3, 5,
                      {{"X1", 0}, {"Y1", vb::Value::null()}, {"X2", 1}, {"Y2", 1}, {"estilo", 1}, {"espessura", 1}});
    // A valid row after the failing one: the count of 3 below shows that it was never reached.
    projeto.addObject("T1", "linha", 4, 6,
                      {{"X1", 0}, {"Y1", 0}, {"X2", 1}, {"Y2", 1}, {"estilo", 1}, {"espessura", 1}});
    PreviaTela& p = mostra("T1");
    const QRect inner = superficie.contentsRect();
    forms::Line& diagonal = *p.linha[1];
    EXPECT_EQ(QPoint(diagonal.x1(), diagonal.y1()), inner.topLeft());
    // bottomRight() of a QRect is the last pixel inside it, one short of the edge: 316 pixels from
    // 0 end at 315, while the scaled end point is 316.
    EXPECT_EQ(QPoint(diagonal.x2(), diagonal.y2()), inner.bottomRight() + QPoint(1, 1));
    // Scaled like the positions, 5 would become about 2.5 (5 x 4740 / 9600).
    EXPECT_EQ(diagonal.borderWidth(), 5);
    EXPECT_EQ(diagonal.borderColor(), QColor(Qt::black));
    EXPECT_EQ(p.linha[2]->borderColor(), QColor(Qt::red));
    EXPECT_EQ(p.linha[2]->borderStyle(), 2);
    EXPECT_EQ(p.retangulo[1]->backColor(), QColor(Qt::black));
    EXPECT_EQ(p.retangulo[1]->borderWidth(), 3);
    EXPECT_EQ(p.retangulo[1]->backStyle(), 1);
    EXPECT_EQ(p.retangulo[2]->backColor(), QColor(Qt::blue));
    EXPECT_EQ(p.retangulo[2]->fillStyle(), 1);
    // A Null point ends the line loader at its row.
    EXPECT_EQ(p.nLinhas, 3);
    EXPECT_FALSE(p.linha[3]->isVisibleTo(&superficie));
}

// A button has two default pictures: the lamp when its row asks for none, and Image3 when it asks
// for one but the name is absent or blank. A picture that cannot be fetched ends the loader.
TEST_F(PreviaObjetos, MessageButtonsScaleTheirFontAndChooseTheirPicture)
{
    // A width other than 640 shows that the font scale follows the screen: 800 pixels are 12000
    // twips, so 12 points become 12 x 4740 / 12000 = 4.74.
    tela(800);
    figura("botao.png", Qt::magenta);
    const db::Columns base {{"fonte", "DejaVu Sans"}, {"tamanho", 12}, {"titulo", "Ok"}};
    projeto.addObject("T1", "mensagem", 1, 1, com(lugar(), com(base, {{"imagem", 0}})));
    projeto.addObject("T1", "mensagem", 2, 2, com(lugar(), com(base, {{"imagem", 1}}))); // no payload
    // The title is left out rather than empty, so it reads as Null and the template's caption has
    // to stay.
    projeto.addObject("T1", "mensagem", 3, 3, com(lugar(), {{"fonte", "DejaVu Sans"}, {"tamanho", 12}, {"imagem", 1}}));
    payloadFigura("T1", 17, 3, "   "); // blank name
    projeto.addObject("T1", "mensagem", 4, 4, com(lugar(), com(base, {{"imagem", 1}})));
    payloadFigura("T1", 17, 4, "botao.png");
    projeto.addObject("T1", "mensagem", 5, 5, com(lugar(), com(base, {{"imagem", 1}})));
    // There is no entry for this name in baixado. A picture element falls back to its default in
    // that case, but here the button stays hidden and row 6 is not loaded.
    payloadFigura("T1", 17, 5, "HTTP://x/botao.png"); // not fetched: fails
    projeto.addObject("T1", "mensagem", 6, 6, com(lugar(), com(base, {{"imagem", 0}})));
    PreviaTela& p = mostra("T1");
    ASSERT_EQ(p.nMensagens, 5);
    EXPECT_EQ(p.mensagem[1]->picture(), figuraLampada());
    // The projects' table has no colour: the caption is black.
    EXPECT_EQ(p.mensagem[2]->palette().color(QPalette::ButtonText), QColor(Qt::black));
    EXPECT_DOUBLE_EQ(p.mensagem[1]->font().pointSizeF(), 12 * 4740.0 / (800 * 15));
    EXPECT_EQ(p.mensagem[1]->text(), "Ok");
    EXPECT_EQ(p.mensagem[2]->picture(), p.Image3);
    EXPECT_EQ(p.mensagem[3]->picture(), p.Image3);
    EXPECT_EQ(p.mensagem[3]->text(),
              p.mensagem[0]->text()); // a Null title keeps the caption
    EXPECT_EQ(p.mensagem[4]->picture().pixelColor(0, 0), QColor(Qt::magenta));
    EXPECT_FALSE(p.mensagem[5]->isVisibleTo(&superficie));
    EXPECT_EQ(forms::tag(p.mensagem[5]), "mensagem");
    EXPECT_FALSE(p.mensagem.IsLoaded(6));
}

// Three labels that load or fail in different ways: one with everything set, one left empty with
// an effect, and one whose Null font stops the loader before the valid fourth row.
TEST_F(PreviaObjetos, LabelsTakeTheirTextFontAndEffect)
{
    tela();
    // Much smaller than the label, so that the yellow pixel checked at the label's far corner can
    // only come from stretching.
    figura("letra.png", Qt::yellow, {8, 8});
    projeto.addPayload("objtexto", "T1", 3, 1, {{"posicao", 0}, {"Texto", "Olá"}});
    // The text row exists, but the label's rotulo column is 0, so the caption must come out as a
    // single space instead.
    projeto.addPayload("objtexto", "T1", 3, 2, {{"posicao", 0}, {"Texto", "não aparece"}});
    const db::Columns base {{"fonte", "DejaVu Sans"}, {"tamanho", 20}, {"cor", 0xFF}};
    projeto.addObject("T1", "rotulo", 1, 1,
                      com(lugar(0, 0, 2400, 1800),
                          com(base,
                              {{"rotulo", 1},
                               {"estilo", 1},
                               {"cor_fundo", 0xFF0000},
                               {"imagem_letra", 1},
                               {"imagem_visivel", 1},
                               {"Negrito", 1}})));
    payloadFigura("T1", 3, 1, "letra.png");
    // Empty (no style, picture or text) with an effect: told to report its
    // drawing.
    projeto.addObject("T1", "rotulo", 2, 2,
                      com(lugar(), com(base, {{"rotulo", 0}, {"estilo", 0}, {"imagem_visivel", 0}, {"efeito", 3}})));
    // Null font: ends the loader at its row.
    projeto.addObject("T1", "rotulo", 3, 3, com(lugar(), {{"tamanho", 12}, {"cor", 0}}));
    projeto.addObject("T1", "rotulo", 4, 4, com(lugar(), base));
    PreviaTela& p = mostra("T1");
    ASSERT_EQ(p.nRotulos, 3);
    controls::FxLabel& a = *p.rotulo[1];
    EXPECT_EQ(a.caption(), "Olá");
    // 20 points at 4740 / 9600 give 9.875.
    EXPECT_DOUBLE_EQ(a.font().pointSizeF(), 20 * 4740.0 / 9600.0);
    EXPECT_TRUE(a.font().bold());
    EXPECT_EQ(a.foreColorVb(), 0xFF);
    EXPECT_EQ(a.backColorVb(), 0xFF0000);
    EXPECT_TRUE(a.pictureVisible());
    // The letter picture stretched to the label's size in the preview.
    EXPECT_EQ(a.picture().size(), a.size());
    EXPECT_EQ(a.picture().pixelColor(a.width() - 1, a.height() - 1), QColor(Qt::yellow));
    // 2400 of 9600 twips is a quarter of the contents' width, rounded to whole pixels.
    EXPECT_EQ(a.geometry().width(), qRound(2400.0 * superficie.contentsRect().width() / 9600.0));
    controls::FxLabel& b = *p.rotulo[2];
    EXPECT_EQ(b.caption(), " ");
    EXPECT_TRUE(b.notify());
    EXPECT_TRUE(b.fxEnabled());
    EXPECT_EQ(b.effect(), 3);
    EXPECT_EQ(b.backStyle(), 0);
    EXPECT_FALSE(p.rotulo[3]->isVisibleTo(&superficie));
    EXPECT_FALSE(p.rotulo.IsLoaded(4));
}

// While lRetornando is set, a label keeps its effect number but neither enables the effect nor
// asks to be notified. Row 1 is set up like the empty label of the test before, where both are on.
TEST_F(PreviaObjetos, ALabelsEffectWaitsWhileThePresentationReturns)
{
    tela();
    const db::Columns base {{"fonte", "DejaVu Sans"}, {"tamanho", 12}, {"cor", 0}, {"efeito", 5}};
    projeto.addObject("T1", "rotulo", 1, 1,
                      com(lugar(), com(base, {{"rotulo", 0}, {"estilo", 0}, {"imagem_visivel", 0}})));
    projeto.addObject("T1", "rotulo", 2, 2, com(lugar(), com(base, {{"estilo", 1}})));
    // Has to be set before the draw, since the loader decides about the effect as it fills each
    // label.
    modelo.lRetornando = true;
    PreviaTela& p = mostra("T1");
    for (int i : {1, 2}) {
        EXPECT_FALSE(p.rotulo[i]->fxEnabled()) << i;
        EXPECT_FALSE(p.rotulo[i]->notify()) << i;
        EXPECT_EQ(p.rotulo[i]->effect(), 5) << i;
    }
}

// Unlike the picture and line loaders, this one goes on after a failing value: it skips what it
// cannot set and still shows the element.
TEST_F(PreviaObjetos, RichTextsTakeTheirTextOrFileAndSkipWhatFails)
{
    tela();
    arquivo("doc.txt", "do arquivo");
    // The payload's posicao tells the two sources apart: 0 holds the typed text, 1 the name of a
    // file.
    projeto.addPayload("objtexto", "T1", 18, 1, {{"posicao", 0}, {"Texto", "digitado"}});
    projeto.addPayload("objtexto", "T1", 18, 2, {{"posicao", 1}, {"Texto", "doc.txt"}});
    // Element 3 has both payload rows and both flags set, which makes the order visible: the
    // file's text replaces the typed one.
    projeto.addPayload("objtexto", "T1", 18, 3, {{"posicao", 0}, {"Texto", "digitado"}});
    projeto.addPayload("objtexto", "T1", 18, 3, {{"posicao", 1}, {"Texto", "doc.txt"}});
    projeto.addObject("T1", "texto", 1, 1,
                      com(lugar(),
                          {{"Texto", 1},
                           {"arquivo", 0},
                           {"fonte", "DejaVu Sans"},
                           {"tamanho", 10},
                           {"cor", 255},
                           {"cor_fundo", 0xFF0000},
                           {"estilofundo", 0}}));
    projeto.addObject("T1", "texto", 2, 2, com(lugar(), {{"Texto", 0}, {"arquivo", 1}, {"tipotexto", 2}}));
    projeto.addObject("T1", "texto", 3, 3, com(lugar(), {{"Texto", 1}, {"arquivo", 1}, {"tipotexto", 2}}));
    // A Null place is skipped; a missing file too: the row is still shown.
    projeto.addObject("T1", "texto", 4, 4,
                      {{"topo", vb::Value::null()},
                       {"esquerdo", 960},
                       {"largura", 960},
                       {"altura", 720},
                       {"arquivo", 1},
                       {"tipotexto", 2},
                       {"tamanho", 30},
                       {"cor", 255}});
    // A second screen with a single text, drawn later to check that the elements of T1 do not
    // remain.
    projeto.addScreen("T2", {{"cor", 0}, {"imagem", 0}});
    projeto.addObject("T2", "texto", 1, 1, com(lugar(), {{"Texto", 0}}));
    PreviaTela& p = mostra("T1");
    ASSERT_EQ(p.nTextos, 4);
    EXPECT_EQ(p.Texto[1]->toPlainText(), "digitado");
    EXPECT_DOUBLE_EQ(p.Texto[1]->font().pointSizeF(), 10 * 4740.0 / 9600.0);
    EXPECT_EQ(p.Texto[1]->backStyle(), 0);
    EXPECT_EQ(p.Texto[1]->backColorVb(), 0xFF0000);
    EXPECT_EQ(p.Texto[2]->toPlainText(), "do arquivo");
    EXPECT_EQ(p.Texto[3]->toPlainText(),
              "do arquivo"); // the text, then the file over it
    controls::TextoRico& d = *p.Texto[4];
    EXPECT_TRUE(d.isVisibleTo(&superficie));
    EXPECT_EQ(d.toPlainText(), "");
    // Null font: neither size nor colour is set.
    EXPECT_EQ(d.font().pointSizeF(), p.Texto[0]->font().pointSizeF());
    // The Null top does not stop the left from being applied: the place columns are taken one by
    // one.
    EXPECT_EQ(d.geometry().left(), superficie.ponto(960, 0).x());
    EXPECT_EQ(modelo.sTipoObjAtual, "texto");
    // Another screen starts again at element 1.
    mostra("T2");
    // mostra clears before it draws, so elements 2 to 4 of T1 are gone and the numbering starts
    // again. The reference p stays valid because the fixture makes the preview once.
    EXPECT_EQ(p.Texto.loadedIndices(), (std::vector<int> {0, 1}));
}

// Movies keep their address for display but are not played, and browser boxes show a fixed
// picture.
TEST_F(PreviaObjetos, FlashMoviesAndBrowserBoxesShowPlaceholders)
{
    tela();
    // Written out of order on purpose. Each left edge is 1000 times the index, so the position of
    // element 1 shows that the rows were sorted. Row 2 has arquivo 0 and ends up with an empty
    // movie, yet visible.
    for (int i : {3, 1, 2})
        projeto.addObject("T1", "flash", i, i, com(lugar(1000 * i), {{"arquivo", i == 2 ? 0 : 1}}));
    payloadFigura("T1", 21, 1, "filme.swf");
    payloadFigura("T1", 21, 3, "HTTP://x/f.swf");
    projeto.addObject("T1", "iebrowser", 1, 4, lugar(0, 3000, 4800, 3600));
    PreviaTela& p = mostra("T1");
    ASSERT_EQ(p.nFlashes, 3);
    // In the order of indice: 1, 2, 3.
    EXPECT_EQ(p.Flash[1]->geometry().left(), superficie.ponto(1000, 0).x());
    // A local name is completed with the player's folder, while the remote one below is kept as
    // stored.
    EXPECT_EQ(p.Flash[1]->Movie(), QDir(projeto.folder()).absoluteFilePath("filme.swf"));
    EXPECT_EQ(p.Flash[2]->Movie(), "");
    EXPECT_TRUE(p.Flash[2]->isVisibleTo(&superficie));
    EXPECT_EQ(p.Flash[3]->Movie(), "HTTP://x/f.swf");
    EXPECT_EQ(p.Flash[3]->estado(), controls::FilmeFlash::Estado::EspacoReservado);
    EXPECT_EQ(p.Flash[1]->pagina(), nullptr); // never played in the preview
    ASSERT_EQ(p.nIEBrowsers, 1);
    EXPECT_EQ(p.ieBrowser[1]->picture(), figuraNavegador());
    EXPECT_TRUE(p.ieBrowser[1]->stretch());
    EXPECT_EQ(modelo.sTipoObjAtual, "");

    // Without a web browser the boxes are not drawn.
    lExisteIE = false;
    // The fixture's flag is copied into carga when the preview is made, so changing the fixture's
    // alone would no longer reach the loader.
    carga->lExisteIE = false;
    mostra("T1");
    // The count goes back to 0 on the new draw, while the flash movies are loaded as before.
    EXPECT_EQ(p.nIEBrowsers, 0);
    EXPECT_EQ(p.nFlashes, 3);
}

// Covers the film kinds and animated pictures on one screen. The film engines are fakes, so
// tocando() tells whether a film was started without a real player.
TEST_F(PreviaObjetos, FilmsTakeTheirStartRulesAndAnimatedPicturesShowStill)
{
    tela();
    arquivo("f.avi");
    // One film row and what it must give: marcado is both the entry in vetFilmeInicia and whether
    // the film is playing, wand is the expected WandWidth.
    struct Caso {
        vb::Value autoexec, repetir;
        bool marcado, autoplay;
        int wand;
    };
    // A film starts when autoexecutar and repetir are both 1. WandWidth follows autoexecutar
    // alone: 2 for 1, 1 for 0, and 0 for Null. AutoPlay stays off in each case.
    const std::vector<Caso> casos = {
        {1, 1, true, false, 2},
        {1, 0, false, false, 2},
        {0, 1, false, false, 1},
        {vb::Value::null(), 1, false, false, 0},
        {1, vb::Value::null(), false, false, 2}, // the template does not repeat
    };
    int i = 0;
    for (const Caso& c : casos) {
        ++i;
        projeto.addObject("T1", "filme_tela", i, i,
                          com(lugar(),
                              {{"borda", 2},
                               {"autoexecutar", c.autoexec},
                               {"repetir", c.repetir},
                               {"silencio", 2},
                               {"filme_tela", 1}}));
        // The file made above must exist under this name.
        projeto.addPayload("objfilme", "T1", 6, i, {{"arquivo", "f.avi"}});
    }
    projeto.addObject("T1", "filme", 1, 10, com(lugar(), {{"fonte", "DejaVu Sans"}, {"tamanho", 12}, {"imagem", 0}}));
    // A button whose picture name is one character long has no picture.
    projeto.addObject("T1", "filme", 2, 15,
                      com(lugar(), {{"fonte", "DejaVu Sans"}, {"tamanho", 12}, {"imagem", 1}, {"titulo", "Ver"}}));
    payloadFigura("T1", 5, 2, "x");
    // For this kind the rows are written straight into their tables: the place in the order here,
    // the film itself in filmes_wmp below.
    projeto.insert("posicao", {{"tela", "T1"}, {"objeto", "filme_wmp"}, {"indice", 1}, {"posicao", 11}});
    projeto.insert("filmes_wmp",
                   com(lugar(),
                       {{"tela", "T1"},
                        {"indice", 1},
                        {"cor_borda_central", 255},
                        {"borda", 3},
                        {"autoexecutar", vb::Value::null()}}));
    // This film gets no row in posicao, yet two are expected: the loader takes its films from
    // filmes_wmp.
    projeto.insert("filmes_wmp",
                   com(lugar(),
                       {{"tela", "T1"},
                        {"indice", 2},
                        {"cor_borda_central", 0},
                        {"borda", 0},
                        {"autoexecutar", 1},
                        {"repetir", 0}}));
    figura("anim.gif.png", Qt::cyan);
    // With arquivo 0 the element is shown without a frame. The next one has a file and shows its
    // picture, but does not play.
    projeto.addObject("T1", "anigif", 1, 13, com(lugar(), {{"arquivo", 0}}));
    projeto.addObject("T1", "anigif", 2, 14, com(lugar(), {{"arquivo", 1}}));
    payloadFigura("T1", 19, 2, "anim.gif.png");
    PreviaTela& p = mostra("T1");
    ASSERT_EQ(p.nFilmesTela, 5);
    // Elements and vetFilmeInicia count from 1, the cases from 0.
    for (size_t k = 1; k <= casos.size(); ++k) {
        const Caso& c = casos[k - 1];
        controls::FxVideo& f = *p.filme_tela_[int(k)];
        EXPECT_EQ(p.vetFilmeInicia[k], c.marcado) << k;
        EXPECT_EQ(f.WandWidth, c.wand) << k;
        EXPECT_EQ(f.AutoPlay, c.autoplay) << k;
        EXPECT_EQ(f.tocando(), c.marcado) << k;
        EXPECT_FALSE(f.Silent()) << k; // only 1 makes a film silent
        EXPECT_EQ(f.property("MGrain").toInt(), 10) << k;
        EXPECT_EQ(f.borderWidth(), 2) << k;
    }
    // A film button: an empty caption for a Null title, its font as stored.
    ASSERT_EQ(p.nFilmes, 2);
    EXPECT_EQ(p.Filme[1]->text(), "");
    EXPECT_EQ(p.Filme[2]->text(), "Ver");
    EXPECT_TRUE(p.Filme[2]->picture().isNull());
    EXPECT_TRUE(p.Filme[2]->isVisibleTo(&superficie));
    // Not scaled, unlike the fonts of labels and message buttons: 12 stays 12.
    EXPECT_DOUBLE_EQ(p.Filme[1]->font().pointSizeF(), 12.0);
    EXPECT_EQ(modelo.sTipoObjAtual, "filme");
    ASSERT_EQ(p.nFilmesWmp, 2);
    // A Null autoexecutar leaves the film starting by itself, while film 2, with 1 and repetir 0,
    // must not.
    EXPECT_TRUE(p.filme_wmp[1]->AutoStart);
    EXPECT_EQ(p.filme_wmp[1]->VideoBorderWidth(), 3);
    EXPECT_FALSE(p.filme_wmp[2]->AutoStart);
    ASSERT_EQ(p.nGifs, 2);
    EXPECT_TRUE(p.AniGif[1]->isVisibleTo(&superficie));
    EXPECT_TRUE(p.AniGif[1]->quadroAtual().isNull());
    EXPECT_EQ(p.AniGif[2]->quadroAtual().pixelColor(0, 0), QColor(Qt::cyan));
    EXPECT_FALSE(p.AniGif[2]->tocando());
    // The next preview numbers them from 1 again.
    mostra("T1");
    EXPECT_EQ(p.AniGif.loadedIndices(), (std::vector<int> {0, 1, 2}));
}

} // namespace

namespace {

// Works on the plain fixture, so its tests write out their screens and places in full.
class PreviaFalhas : public PreviaFixture { };

// proximo raises the counter it is given and returns the new value. The counters are 16 bits wide,
// so the step past 32767 must raise Visual Basic's overflow, error 6, rather than wrap to -32768.
TEST_F(PreviaFalhas, TheCounterFailsPast32767)
{
    struct Caso {
        int16_t antes;
        int esperado; // -1: overflow
    };
    for (const Caso& c : std::vector<Caso> {{0, 1}, {32766, 32767}, {32767, -1}}) {
        int16_t n = c.antes;
        if (c.esperado < 0) {
            try {
                PreviaTela::proximo(n);
                ADD_FAILURE() << "no overflow";
            } catch (const vb::VbError& e) {
                EXPECT_EQ(e.number, 6);
            }
            // The failed step leaves the counter as it was.
            EXPECT_EQ(n, 32767);
        } else {
            EXPECT_EQ(PreviaTela::proximo(n), c.esperado);
            EXPECT_EQ(n, c.esperado);
        }
    }
}

// Two ways of failing side by side: a Null width ends the browser loader at its row, while a
// letter picture that cannot be had leaves its label shown and the loader running.
TEST_F(PreviaFalhas, ABrowserBoxWithANullPlaceEndsItsLoaderAndLetterPicturesFailQuietly)
{
    projeto.addScreen("T1", {{"cor", 0}, {"imagem", 0}, {"largura", 640}, {"altura", 480}});
    projeto.addObject("T1", "iebrowser", 1, 1, {{"topo", 0}, {"esquerdo", 0}, {"largura", 960}, {"altura", 720}});
    projeto.addObject("T1", "iebrowser", 2, 2,
                      {{"topo", 0}, {"esquerdo", 0}, {"largura", vb::Value::null()}, {"altura", 720}});
    projeto.addObject("T1", "iebrowser", 3, 3, {{"topo", 0}, {"esquerdo", 0}, {"largura", 960}, {"altura", 720}});
    // Shared by the three labels, which differ just in their payload: none, a missing file, and a
    // remote name.
    const db::Columns rotulo {
        {"topo", 0},     {"esquerdo", 0}, {"largura", 960}, {"altura", 720},    {"fonte", "DejaVu Sans"},
        {"tamanho", 12}, {"cor", 0},      {"estilo", 1},    {"imagem_letra", 1}};
    projeto.addObject("T1", "rotulo", 1, 4, rotulo); // no picture row: a blank picture of its size
    projeto.addObject("T1", "rotulo", 2, 5, rotulo); // a missing file: no letter picture
    payloadFigura("T1", 3, 2, "sumiu.png");
    projeto.addObject("T1", "rotulo", 3, 6, rotulo); // remote: fetched with "Rot" and its number
    payloadFigura("T1", 3, 3, "ftp://x/letra.png");
    PreviaTela& p = mostra("T1");
    // The hidden second box is counted, the third was never loaded.
    EXPECT_EQ(p.nIEBrowsers, 2);
    EXPECT_TRUE(p.ieBrowser[1]->isVisibleTo(&superficie));
    EXPECT_FALSE(p.ieBrowser[2]->isVisibleTo(&superficie));
    EXPECT_FALSE(p.ieBrowser.IsLoaded(3));
    ASSERT_EQ(p.nRotulos, 3);
    const QImage& vazia = p.rotulo[1]->picture();
    // With no payload row the label gets a picture all the same, of its own size and in the window
    // background colour. With a file that is missing it gets none.
    EXPECT_EQ(vazia.size(), p.rotulo[1]->size());
    EXPECT_EQ(vazia.pixelColor(0, 0), vb::toQColor(vb::vbWindowBackground));
    EXPECT_TRUE(p.rotulo[2]->picture().isNull());
    EXPECT_TRUE(p.rotulo[2]->isVisibleTo(&superficie));
    // The remote name has no entry in baixado, so the request is recorded but brings back nothing,
    // and the label is left without a picture.
    EXPECT_EQ(downloads, (std::vector<Download> {{"ftp://x/letra.png", "I", "T1", "Rot", 3}}));
    EXPECT_TRUE(p.rotulo[3]->picture().isNull());
}

// As on the screen, where they are drawn on the window's surface, the lines and rectangles
// lie beneath the pictures and texts they frame, though their kinds are drawn after them.
TEST_F(PreviaObjetos, LinesAndRectanglesLieBeneathWhatTheyFrame)
{
    tela();
    figura("azul.png", Qt::blue);
    // Spans 960 to 2880 across and 720 to 2160 down, so its centre is at (1920, 1440). The
    // rectangle below reaches 480 twips beyond it at the sides and 360 above and below.
    projeto.addObject("T1", "imagem", 1, 1, com(lugar(960, 720, 1920, 1440), {{"imagem", 1}, {"borda", 0}}));
    payloadFigura("T1", 1, 1, "azul.png");
    projeto.addObject("T1", "retangulo", 1, 2,
                      com(lugar(480, 360, 2880, 2160), {{"estilo", 0}, {"espessura", 2}, {"cor", 0x0000FF}}));
    // Crosses the whole width covered by the picture at the height of its centre. If it lay on
    // top, the pixel checked at the end would be green.
    projeto.addObject("T1", "linha", 1, 3,
                      {{"X1", 0}, {"Y1", 1440}, {"X2", 4800}, {"Y2", 1440}, {"estilo", 1}, {"espessura", 3}, {"cor", 0x00FF00}});
    PreviaTela& p = mostra("T1");
    ASSERT_TRUE(p.imagem.IsLoaded(1) && p.retangulo.IsLoaded(1) && p.linha.IsLoaded(1));
    // Qt paints sibling widgets in the order of this list, later ones over earlier ones, so a
    // lower index means lying further beneath.
    const QObjectList ordem = superficie.children();
    EXPECT_LT(ordem.indexOf(p.retangulo[1]), ordem.indexOf(p.linha[1])) << "the line over the rectangle";
    EXPECT_LT(ordem.indexOf(p.linha[1]), ordem.indexOf(p.imagem[1])) << "the picture over both";
    superficie.show();
    // The surface is grabbed once its window is on the display, so that the pixel checked comes
    // from a real drawing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&superficie));
    const QImage tela = superficie.grab().toImage();
    EXPECT_EQ(tela.pixelColor(p.imagem[1]->geometry().center()), QColor(Qt::blue));
    superficie.hide();
}

// A caption that fits its label on the screen fits it in the preview, though the label's
// border does not shrink with the font; one that does not fit on the screen either keeps
// the scaled size.
TEST_F(PreviaObjetos, ACaptionThatFitsItsLabelOnTheScreenFitsItInThePreview)
{
    tela();
    const QString legenda = QStringLiteral("Textos, linhas, retângulos e mensagens");
    // The font at its full size on the screen, used to measure how much room the caption needs
    // there.
    QFont cheia(QStringLiteral("DejaVu Sans"));
    cheia.setPointSizeF(22);
    const QFontMetrics m(cheia);
    const int borda = 3;
    // Just wide and high enough on the screen, inside its border.
    const int largura = m.horizontalAdvance(legenda) + 4 * borda + 4;
    // With a border of 3 the label gets 16 pixels beyond the text's width and 14 beyond its
    // height.
    const int altura = m.height() + 4 * borda + 2;
    projeto.addPayload("objtexto", "T1", 3, 1, {{"posicao", 0}, {"Texto", legenda}});
    const db::Columns base {{"fonte", "DejaVu Sans"}, {"tamanho", 22}, {"cor", 0}, {"rotulo", 1}, {"estilo", 0}, {"borda", borda}};
    // Sizes measured in pixels become twips at 15 each, as the rows store them.
    projeto.addObject("T1", "rotulo", 1, 1, com(lugar(0, 0, largura * 15, altura * 15), base));
    projeto.addPayload("objtexto", "T1", 3, 2, {{"posicao", 0}, {"Texto", legenda}});
    // Half as wide, so the caption does not fit at full size either, and the preview has no fit to
    // preserve.
    projeto.addObject("T1", "rotulo", 2, 2, com(lugar(0, 3000, largura * 15 / 2, altura * 15), base));
    PreviaTela& p = mostra("T1");
    ASSERT_EQ(p.nRotulos, 2);
    controls::FxLabel& e = *p.rotulo[1];
    ASSERT_EQ(e.caption(), legenda);
    // Measures the caption wrapped at the label's width, so a word pushed to a second line shows
    // up as too much height.
    EXPECT_LE(e.heightForTextWidth(e.width()), e.height()) << "the caption is whole";
    // Made smaller only as far as needed: one step larger it would not fit.
    const double pontos = e.font().pointSizeF();
    // Strictly below the plain scaled size, 22 x 4740 / 9600 = 10.8625: the border took room that
    // the scaling alone does not account for.
    EXPECT_LT(pontos, 22 * 4740.0 / 9600.0);
    QFont maior = e.font();
    // Dividing by 0.9 undoes one reduction: 10.8625 x 0.9 is about 9.78, and dividing that gives
    // 10.8625 again.
    maior.setPointSizeF(pontos / 0.9);
    e.setFont(maior);
    EXPECT_GT(e.heightForTextWidth(e.width()), e.height());
    EXPECT_DOUBLE_EQ(p.rotulo[2]->font().pointSizeF(), 22 * 4740.0 / 9600.0);
}

} // namespace


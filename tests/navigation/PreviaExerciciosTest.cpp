// The preview of the exercise kinds: what each shows of its rows, in the normal and the
// jump mode of the presentation, and where a failing row ends it.
#include "PreviaFixture.h"

#include "model/Testes.h"

#include <QFontInfo>

namespace {

// Common ground for the exercise kinds. A test first stores its rows and picture files in projeto,
// then calls mostra, which draws the screen and hands back the PreviaTela to look into. Its
// control arrays keep the hidden model at element 0, so drawn elements are numbered from 1 and a
// Count of 1 means nothing is left of the screen.
class PreviaExercicios : public PreviaFixture {
protected:
    // Screen T1, 640 x 480 pixels: 9600 x 7200 twips.
    PreviaExercicios()
    {
        // The screen's size is stored in pixels, while the rows of its objects hold twips, 15 to a
        // pixel: an esquerdo of 2000 lies about 133 pixels from the left edge.
        projeto.addScreen("T1", {{"cor", 0xFFFFFF}, {"imagem", 0}, {"largura", 640}, {"altura", 480}});
    }
    // Stores one multiple-choice row whose place, size, font and colour are known to the checks;
    // the answer and the left edge vary. The colour has red in its low byte, so 0x0000FF is red,
    // not blue.
    void teste(int indice, const vb::Value& resposta, int esquerdo = 2000)
    {
        projeto.addObject("T1", "teste", indice, indice,
                          {{"resposta", resposta}, {"fonte", "Arial"}, {"tamanho", 20}, {"cor", 0x0000FF},
                           {"topo", 1000}, {"esquerdo", esquerdo}, {"largura", 3000}, {"altura", 600}});
    }
    // The visible boxes of test n, by alternative.
    static std::vector<int> visiveis(PreviaTela& p, int n, QWidget* pai)
    {
        std::vector<int> r;
        // The five boxes of test n follow those of test n - 1 after the template: test 1 has 1 to
        // 5, test 2 has 6 to 10. The result holds k, the place within the test, so it compares
        // alike for all tests. isVisibleTo asks about the box relative to pai, which works even
        // when pai itself is not on the screen.
        for (int k = 1; k <= 5; ++k)
            if (p.alternativa[5 * (n - 1) + k]->isVisibleTo(pai))
                r.push_back(k);
        return r;
    }
};

// ---------------------------------------------------------------------------------------
// Multiple-choice tests

TEST_F(PreviaExercicios, MultipleChoiceShowsTheFirstOrInJumpModeTheRightAlternative)
{
    // In the normal mode every test shows box 1 and "A"; in jump mode these.
    const struct {
        // The answer is matched by its lower-case letter: "c" opens box 3 and writes "C", but "C"
        // matches no alternative and falls back to "A", as Null does.
        vb::Value resposta;
        // Box 1 stays visible beside the right one, so the answer "c" expects {1, 3} and not {3}.
        std::vector<int> visiveis;
        const char* letra;
    } casos[] = {
        {"c", {1, 3}, "C"}, {"a", {1}, "A"}, {"C", {1}, "A"}, {"e", {1, 5}, "E"}, {vb::Value::null(), {1}, "A"},
    };
    // Case i becomes test i + 1, since the numbering starts after the template; the left edges are
    // 1000 twips apart.
    for (size_t i = 0; i < std::size(casos); ++i)
        teste(int(i) + 1, casos[i].resposta, 1000 + int(i) * 1000);
    // Texts go to test 2 alone. If the loader mixed up the boxes of neighbouring tests, they would
    // turn up in boxes 1 to 5, which are expected empty.
    for (int k = 1; k <= 5; ++k)
        projeto.addPayload("objtexto", "T1", 7, 2, {{"posicao", k}, {"Texto", QString("alt %1").arg(k)}});
    for (uint8_t modo : {1, 2}) {
        // Mode 2 is the jump mode. The same screen is drawn again for it, so the count checked
        // next also shows that the five tests of the first round were not added to.
        modelo.nModoNavegacao = modo;
        PreviaTela& p = mostra("T1");
        // An assertion rather than an expectation, because the loop below indexes the panels up to
        // this number.
        ASSERT_EQ(p.nTestes, int(std::size(casos)));
        for (size_t i = 0; i < std::size(casos); ++i) {
            const int n = int(i) + 1;
            EXPECT_EQ(visiveis(p, n, &superficie), modo == 2 ? casos[i].visiveis : std::vector<int> {1}) << i;
            EXPECT_EQ(p.teste[n]->text(), modo == 2 ? QString(casos[i].letra) : QString("A")) << i;
            EXPECT_TRUE(p.teste[n]->isVisibleTo(&superficie));
            EXPECT_EQ(forms::tag(p.teste[n]), "teste");
        }
        // Every box of test 2 holds its alternative's text; test 1 has none.
        for (int k = 1; k <= 5; ++k) {
            // 5 + k reaches past the boxes of test 1: k = 1 reads box 6, the first of test 2.
            EXPECT_EQ(p.alternativa[5 + k]->toPlainText(), QString("alt %1").arg(k));
            EXPECT_EQ(p.alternativa[k]->toPlainText(), "");
            EXPECT_EQ(forms::tag(p.alternativa[k]), "alternativa");
        }
    }
}

TEST_F(PreviaExercicios, MultipleChoicePlacesBoxesAndPanelAndScalesTheFont)
{
    // The left edge is the default 2000, on which the places of the boxes and of the panel below
    // depend.
    teste(1, "b");
    projeto.addScreen("T2", {{"cor", 0xFFFFFF}, {"imagem", 0}, {"largura", 640}, {"altura", 480}});
    projeto.addObject("T2", "teste", 1, 1,
                      {{"resposta", "a"}, {"fonte", "Arial"}, {"tamanho", 10}, {"topo", 0}, {"esquerdo", 500},
                       {"largura", 1000}, {"altura", 300}});
    PreviaTela& p = mostra("T1");
    for (int k = 1; k <= 5; ++k) {
        const QRectF r = superficie.retangulo(*p.alternativa[k]);
        // retangulo gives the place in twips, as the rows store it. Widgets sit on whole pixels,
        // so converting back does not return the exact number, and the tolerance takes up the
        // rounding.
        EXPECT_NEAR(r.left(), 2000, 40);
        EXPECT_NEAR(r.top(), 1000, 40);
        EXPECT_NEAR(r.width(), 3000, 40);
        EXPECT_EQ(p.alternativa[k]->font().family(), "Arial");
        // The stored size is multiplied by the preview's font scale, so that the text shrinks with
        // the screen. The pieces of the text drag-and-drop are the exception: they keep their
        // stored size.
        EXPECT_NEAR(p.alternativa[k]->font().pointSizeF(), 20 * p.dEscalaFonte, 0.01);
        EXPECT_EQ(p.alternativa[k]->palette().color(QPalette::Text), QColor(Qt::red));
    }
    // The panel keeps its template's size and sits 100 twips left of the text.
    const QRectF painel = superficie.retangulo(*p.teste[1]);
    // The row's 3000 x 600 applies to the boxes and not to the panel. As the panel's width is
    // fixed, its place is checked by the right edge, at 2000 - 100 = 1900.
    EXPECT_EQ(p.teste[1]->size(), p.teste[0]->size());
    EXPECT_NEAR(painel.right(), 2000 - 100, 60);
    EXPECT_NEAR(painel.top(), 1000, 40);
    // A second screen starts again at panel 1 and box 1.
    mostra("T2");
    // T2 holds one test as well: numbers carried over from T1 would give 2 panels and, with the
    // template, 11 boxes.
    EXPECT_EQ(p.nTestes, 1);
    EXPECT_EQ(p.alternativa.Count(), 6); // the template and five boxes
}

TEST_F(PreviaExercicios, AMultipleChoiceRowWithANullFontEndsTheLoader)
{
    teste(1, "a");
    // Row 2 fails at its font and row 3 is sound, so the absence of panel 3 can only come from the
    // loader having stopped.
    projeto.addObject("T1", "teste", 2, 2,
                      {{"resposta", "a"}, {"fonte", vb::Value::null()}, {"tamanho", 20}, {"topo", 0},
                       {"esquerdo", 500}, {"largura", 1000}, {"altura", 300}});
    teste(3, "a");
    PreviaTela& p = mostra("T1");
    // The failing row is counted and its panel loaded before the font is reached, but it is not
    // made visible. A count therefore tells how many rows were begun, not how many are shown.
    EXPECT_EQ(p.nTestes, 2);
    EXPECT_FALSE(p.teste[2]->isVisibleTo(&superficie));
    EXPECT_FALSE(p.teste.IsLoaded(3));
    // Clearing the screen has to unload the half-prepared panel and its boxes too; a leftover
    // would be in the way when the next screen loads the same numbers.
    p.apagar_Tela_();
    EXPECT_EQ(p.teste.Count(), 1);
    EXPECT_EQ(p.alternativa.Count(), 1);
}

// ---------------------------------------------------------------------------------------
// Exam-style tests

class PreviaTestesVest : public PreviaExercicios {
protected:
    // Stores the head row of one exam-style test. The calls give resposta and imagem themselves,
    // as no default is set for them here; the alternatives are rows of their own, joined to the
    // test by indice.
    void testeVest(int indice, const db::Columns& extra)
    {
        // The first of two equal column names counts: the case's own settings go first.
        projeto.addObject("T1", "teste_vest", indice, indice, com(extra, {{"distancia_h", 60}, {"unicode", 1}}));
    }
    // Stores one alternative of test indice. Its indiceObj gives both the order within the test
    // and the top edge, 600 twips a step, so boxes 400 high do not overlap. As with the other
    // plain inserts, the screen and the number must be given as columns.
    void alternativa(int indice, int indiceObj, const QString& texto, const db::Columns& extra = {})
    {
        projeto.insert("testes_vest_alt",
                       com(extra, {{"tela", "T1"}, {"indice", indice}, {"indice_obj", indiceObj},
                                   {"alternativa", texto}, {"esquerdo", 1000}, {"topo", 600 * indiceObj},
                                   {"largura", 3000}, {"altura", 400}, {"estilofundo", 1}, {"borda", 0}}));
    }
};

TEST_F(PreviaTestesVest, TheRightAlternativeByOrdinalGetsTheMarkedPicture)
{
    const struct {
        // The answer is the ordinal of an alternative, counted from 1. Each test has four, so 5
        // points past the end and marks none, just as 0 and Null do.
        vb::Value resposta;
        int marcada; // 0: none
    } casos[] = {{3, 3}, {0, 0}, {5, 0}, {vb::Value::null(), 0}};
    // Counts the stored alternatives, 4 tests of 4 = 16, for the check of the total at the end.
    int e = 0;
    std::vector<int> marcadas;
    for (size_t i = 0; i < std::size(casos); ++i) {
        const int indice = int(i) + 1;
        testeVest(indice, {{"resposta", casos[i].resposta}, {"imagem", 0}});
        // Stored orders with gaps: the ordinal counts.
        for (int j : {2, 5, 9, 11}) {
            // With the stored orders 2, 5, 9 and 11, the answer 3 of test 1 means the third
            // alternative, the one stored as 9. Looking for a stored order equal to 3 would find
            // nothing to mark.
            alternativa(indice, j, QString("t%1 a%2").arg(indice).arg(j));
            ++e;
        }
    }
    // Option pictures of the test's own in the payload table, not used with imagem 0.
    figura("um.png", Qt::green);
    payloadFigura("T1", 28, 1, "um.png", 1);
    // The screen shown in the presentation window has two alternatives of its own.
    modelo.atual.colAlternativas_vest = std::make_shared<ColAlternativas_vest>();
    // These two shift the preview's numbering: its first alternative becomes element 3, and
    // element 2 must stay unloaded.
    for (int i = 0; i < 2; ++i)
        modelo.atual.colAlternativas_vest->AddObj(std::make_shared<LTalternativa_vest>());
    PreviaTela& p = mostra("T1");
    EXPECT_FALSE(p.alter_vest_opt.IsLoaded(2));
    for (int t = 0; t < int(std::size(casos)); ++t) {
        for (int k = 1; k <= 4; ++k) {
            // Two numbers are skipped, then come four for each earlier test. The third alternative
            // of the second test (t = 1, k = 3) is 2 + 4 + 3 = 9, and the last one of all is 18.
            const int n = 2 + 4 * t + k;
            ASSERT_TRUE(p.alter_vest_opt.IsLoaded(n)) << n;
            const bool marcada = casos[t].marcada == k;
            // opt2 is the marked picture and opt1 the unmarked one. Comparing whole images shows
            // that the test's own pictures were left alone.
            EXPECT_EQ(p.alter_vest_opt[n]->picture(), marcada ? p.opt2 : p.opt1) << t << " " << k;
            EXPECT_TRUE(p.alter_vest_opt[n]->isVisibleTo(&superficie));
            EXPECT_EQ(forms::tag(p.alter_vest[n]), "teste_vest");
            EXPECT_TRUE(p.alter_vest[n]->toPlainText().contains(QString("t%1 a").arg(t + 1))) << n;
        }
    }
    // Count tells how many elements are loaded, not the highest number: 1 template + 16
    // alternatives = 17, although the last one is element 18.
    EXPECT_EQ(p.alter_vest.Count(), 1 + e);
    p.apagar_Tela_();
    EXPECT_EQ(p.alter_vest.Count(), 1);
    EXPECT_EQ(p.alter_vest_opt.Count(), 1);
}

TEST_F(PreviaTestesVest, OwnPicturesPlacesAndBackground)
{
    // The marked alternative is the second, so both of the test's own pictures are in use: the one
    // at position 1 for alternative 1, unmarked, and the one at position 2 for alternative 2.
    testeVest(1, {{"resposta", 2}, {"imagem", 1}});
    // The setting goes in as an extra column, ahead of the default estilofundo of 1, and so wins
    // over it.
    alternativa(1, 1, "um", {{"estilofundo", 0}});
    alternativa(1, 2, "dois");
    payloadFigura("T1", 28, 1, "livre.png", 1);
    payloadFigura("T1", 28, 1, "marcada.png", 2);
    figura("livre.png", Qt::green);
    figura("marcada.png", Qt::blue);
    testeVest(2, {{"resposta", 1}, {"imagem", 1}}); // no picture rows: blank pictures
    alternativa(2, 1, "tres");
    PreviaTela& p = mostra("T1");
    EXPECT_EQ(p.alter_vest_opt[1]->picture().pixelColor(1, 1), QColor(Qt::green));
    EXPECT_EQ(p.alter_vest_opt[2]->picture().pixelColor(1, 1), QColor(Qt::blue));
    // Here the presentation window adds no shift: test 1 takes elements 1 and 2, and the single
    // alternative of test 2 is element 3.
    EXPECT_TRUE(p.alter_vest_opt[3]->picture().isNull());
    EXPECT_EQ(p.alter_vest[1]->backStyle(), 0);
    EXPECT_EQ(p.alter_vest[2]->backStyle(), p.alter_vest[0]->backStyle());
    // The picture's left edge lies distancia_h plus the template's width left of the text;
    // its own size is that of the presentation's unmarked picture (585 x 420 twips).
    const QRectF opcao = superficie.retangulo(*p.alter_vest_opt[1]);
    // Measured instead of written as a number, because the left edge is worked out from the
    // template's width even though the drawn picture gets a size of its own.
    const double modelo0 = superficie.retangulo(*p.alter_vest_opt[0]).width();
    EXPECT_NEAR(opcao.left(), 1000 - 60 - modelo0, 40);
    EXPECT_NEAR(opcao.width(), 585, 40);
    EXPECT_NEAR(opcao.height(), 420, 40);
    EXPECT_NEAR(superficie.retangulo(*p.alter_vest[1]).left(), 1000, 40);
}

} // namespace

namespace {

// ---------------------------------------------------------------------------------------
// Fill-in blanks and search boxes

TEST_F(PreviaExercicios, BlanksShowTheirFirstAnswerAtTheScaledFont)
{
    // Colours and maximo are left out on purpose, so that a row made of the base alone shows what
    // absent columns give.
    const db::Columns base {{"topo", 100}, {"esquerdo", 200}, {"largura", 2000}, {"altura", 400},
                            {"fonte", "Arial"}, {"tamanho", 12}};
    projeto.addObject("T1", "preenchimento", 1, 1, com({{"cor", 0x0000FF}, {"cor_fundo", 0x00FF00}, {"maximo", 5}}, base));
    projeto.addObject("T1", "preenchimento", 2, 2, com({{"maximo", 0}}, base));
    projeto.addObject("T1", "preenchimento", 3, 3, base);
    // Two answers are stored; the blank shows the one at position 1.
    projeto.addPayload("objtexto", "T1", 4, 1, {{"posicao", 1}, {"Texto", "certa"}});
    projeto.addPayload("objtexto", "T1", 4, 1, {{"posicao", 2}, {"Texto", "outra"}});
    PreviaTela& p = mostra("T1");
    ASSERT_EQ(p.nPreenchimentos, 3);
    QLineEdit& a = *p.preenchimento[1];
    EXPECT_EQ(a.text(), "certa");
    EXPECT_EQ(a.maxLength(), 5);
    EXPECT_EQ(a.palette().color(QPalette::Text), QColor(Qt::red));
    // cor_fundo uses the same byte order as cor; green is the middle byte, so 0x00FF00 reads the
    // same either way round.
    EXPECT_EQ(a.palette().color(QPalette::Base), QColor(Qt::green));
    EXPECT_NEAR(a.font().pointSizeF(), 12 * p.dEscalaFonte, 0.01);
    EXPECT_TRUE(a.isVisibleTo(&superficie));
    QLineEdit& b = *p.preenchimento[2];
    EXPECT_EQ(b.text(), ""); // no stored answer: empty, never the template's text
    EXPECT_EQ(b.maxLength(), 32767); // 0: no limit
    // Box 2 stores neither colour: the text falls back to black and the background to light grey.
    EXPECT_EQ(b.palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(b.palette().color(QPalette::Base), QColor(192, 192, 192));
    // An absent maximo is not the same as 0: it leaves the limit of the template, whereas 0 sets
    // the largest length.
    EXPECT_EQ(p.preenchimento[3]->maxLength(), p.preenchimento[0]->maxLength());
    EXPECT_EQ(forms::tag(&b), "preenchimento");
}

TEST_F(PreviaExercicios, SearchBoxesKeepTheTemplateTextAndANullFontEndsTheLoader)
{
    // The font name is left out of the base because it is what tells these rows apart: row 2 has
    // it Null and must stop the loader before row 3.
    const db::Columns base {{"topo", 100}, {"esquerdo", 200}, {"largura", 2000}, {"altura", 400}, {"tamanho", 12}};
    projeto.addObject("T1", "busca", 1, 1, com({{"fonte", "Arial"}, {"cor_fundo", 0x00FF00}}, base));
    projeto.addObject("T1", "busca", 2, 2, com({{"fonte", vb::Value::null()}}, base));
    projeto.addObject("T1", "busca", 3, 3, com({{"fonte", "Arial"}}, base));
    PreviaTela& p = mostra("T1");
    // Row 2 is counted although it fails, as with the multiple-choice panels.
    EXPECT_EQ(p.nBuscas, 2);
    // Nothing is written into a search box, so the template's text remains; a blank without an
    // answer is emptied instead.
    EXPECT_EQ(p.objBusca[1]->text(), "Preenchimento");
    EXPECT_EQ(p.objBusca[1]->palette().color(QPalette::Base), QColor(Qt::green));
    EXPECT_NEAR(p.objBusca[1]->font().pointSizeF(), 12 * p.dEscalaFonte, 0.01);
    EXPECT_TRUE(p.objBusca[1]->isVisibleTo(&superficie));
    EXPECT_FALSE(p.objBusca[2]->isVisibleTo(&superficie));
    EXPECT_FALSE(p.objBusca.IsLoaded(3));
    p.apagar_Tela_();
    EXPECT_EQ(p.objBusca.Count(), 1);
    EXPECT_EQ(p.nBuscas, 0);
}

// ---------------------------------------------------------------------------------------
// Rotating pictures

TEST_F(PreviaExercicios, RotatingPicturesShowTheRightPictureOrTheGreyBlock)
{
    const db::Columns base {{"topo", 100}, {"esquerdo", 200}, {"largura", 2000}, {"altura", 1400}};
    const struct {
        // The answer is the position of the right picture, from 1 to 5: 3 shows the third, blue.
        // Null, 0 and 6 name no picture and give the grey block.
        vb::Value resposta;
        int borda;
        QColor cor; // invalid: the grey block
    } casos[] = {{3, 0, QColor(Qt::blue)}, {vb::Value::null(), 1, {}}, {0, 1, {}}, {6, 0, {}}};
    const QColor cores[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};
    for (size_t i = 0; i < std::size(casos); ++i) {
        const int indice = int(i) + 1;
        projeto.addObject("T1", "gira", indice, indice, com({{"resposta", casos[i].resposta}, {"borda", casos[i].borda}}, base));
        // All five pictures are stored for each case, so a grey block comes from the answer and
        // not from a picture that could not be found.
        for (int k = 1; k <= 5; ++k) {
            const QString nome = QString("g%1_%2.png").arg(indice).arg(k);
            figura(nome, cores[k - 1]);
            payloadFigura("T1", 12, indice, nome, k);
        }
    }
    PreviaTela& p = mostra("T1");
    ASSERT_EQ(p.nGiras, int(std::size(casos)));
    // The template's own picture serves as the grey block. The last check of the test makes sure
    // that it really is grey; otherwise the comparisons would prove little.
    const QImage cinza = p.gira[0]->picture();
    for (size_t i = 0; i < std::size(casos); ++i) {
        controls::FxImage& e = *p.gira[int(i) + 1];
        if (casos[i].cor.isValid())
            EXPECT_EQ(e.picture().pixelColor(1, 1), casos[i].cor) << i;
        else
            EXPECT_EQ(e.picture(), cinza) << i;
        EXPECT_EQ(e.borderStyle(), casos[i].borda) << i;
        EXPECT_TRUE(e.isVisibleTo(&superficie));
    }
    EXPECT_EQ(cinza.pixelColor(0, 0), QColor(192, 192, 192));
}

TEST_F(PreviaExercicios, RotatingPicturesWithEffectsShowPictureOne)
{
    const db::Columns base {{"topo", 100}, {"esquerdo", 200}, {"largura", 2000}, {"altura", 1400}};
    // The answer 4 is there to be ignored: this kind shows picture 1. Were the answer followed,
    // the element would be blue instead of green.
    projeto.addObject("T1", "gira_efeito", 1, 1,
                      com({{"resposta", 4}, {"efeito", 3}, {"espessura_borda_externa", 3}, {"borda_central", 1}}, base));
    figura("um.png", Qt::green);
    figura("quatro.png", Qt::blue);
    payloadFigura("T1", 13, 1, "um.png", 1);
    payloadFigura("T1", 13, 1, "quatro.png", 4);
    QImage azul(20, 20, QImage::Format_RGB32);
    azul.fill(Qt::blue);
    ASSERT_TRUE(azul.save(QDir(projeto.folder()).filePath("dois.BMP"), "BMP"));
    projeto.addObject("T1", "gira_efeito", 2, 2,
                      com({{"granulacao", vb::Value::null()}, {"espessura_borda_externa", 0}}, base));
    // The extension in capitals matters: such a picture is handed over by its file name, as
    // fileName shows below.
    payloadFigura("T1", 13, 2, "dois.BMP", 1);
    projeto.addObject("T1", "gira_efeito", 3, 3, com({{"espessura_borda_externa", vb::Value::null()}}, base));
    PreviaTela& p = mostra("T1");
    controls::FxImage& a = *p.gira_efeito[1];
    EXPECT_EQ(a.picture().pixelColor(1, 1), QColor(Qt::green));
    // The effect's number is kept but the effect is switched off, so the picture stands still in
    // its final state.
    EXPECT_EQ(a.effect(), 3);
    EXPECT_FALSE(a.fxEnabled());
    EXPECT_EQ(a.borderWidth(), 3);
    EXPECT_EQ(a.property("BOuterWidth").toInt(), 3);
    controls::FxImage& b = *p.gira_efeito[2];
    EXPECT_TRUE(b.fileName().endsWith("dois.BMP"));
    EXPECT_EQ(b.property("MGrain").toInt(), 0);
    EXPECT_FALSE(b.fxEnabled());
    // A Null outer border width put to BorderWidth fails: the element stays hidden.
    EXPECT_FALSE(p.gira_efeito[3]->isVisibleTo(&superficie));
    EXPECT_EQ(p.gira_efeito[3]->picture(), figuraOlho());
}

} // namespace

namespace {

// ---------------------------------------------------------------------------------------
// Text drag-and-drop

TEST_F(PreviaExercicios, TextDragShowsPiecesWithTheirTextAndEmptyGapsAtStoredFontSizes)
{
    const db::Columns base {{"topo", 100}, {"esquerdo", 200}, {"largura", 2000}, {"altura", 400},
                            {"fonte", "Arial"}, {"tamanho", 12}};
    projeto.addObject("T1", "arrastar", 1, 1, com({{"Texto", "peça"}, {"cor", 0x0000FF}}, base));
    // A Null text or colour does not fail: it gives an empty piece and black. A Null font size
    // does fail, as the next test shows.
    projeto.addObject("T1", "arrastar", 2, 2, com({{"Texto", vb::Value::null()}, {"cor", vb::Value::null()}}, base));
    // The gap has a text of its own in the table, so that an empty gap below shows the text was
    // left out and not merely absent.
    projeto.insert("soltar", com({{"tela", "T1"}, {"indice", 1}, {"Texto", "peça"}}, base));
    PreviaTela& p = mostra("T1");
    ASSERT_EQ(p.nArrastar, 2);
    EXPECT_EQ(p.arrastar[1]->text(), "peça");
    EXPECT_EQ(p.arrastar[1]->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(p.arrastar[2]->text(), "");
    EXPECT_EQ(p.arrastar[2]->palette().color(QPalette::WindowText), QColor(Qt::black));
    // Compared exactly, since no scale enters: the stored 12 is the size used.
    EXPECT_DOUBLE_EQ(p.arrastar[1]->font().pointSizeF(), 12); // not scaled
    ASSERT_TRUE(p.soltar.IsLoaded(1));
    EXPECT_EQ(p.soltar[1]->text(), ""); // a gap never shows its text
    EXPECT_TRUE(p.soltar[1]->isVisibleTo(&superficie));
    EXPECT_EQ(forms::tag(p.soltar[1]), "soltar");
    // Pieces and gaps are loaded in one go, and the current kind left behind is that of the
    // pieces.
    EXPECT_EQ(modelo.sTipoObjAtual, "arrastar");
    // Again: both numberings start at 1.
    mostra("T1");
    // The template and two pieces; without the clearing in between, the second drawing would leave
    // five.
    EXPECT_EQ(p.arrastar.Count(), 3);
    EXPECT_EQ(p.soltar.Count(), 2);
}

TEST_F(PreviaExercicios, AFailingPieceLoadsNoGap)
{
    // The gap stored below is complete. It stays unloaded because the pieces come first and the
    // failure at the Null size ends the loader before the gaps.
    projeto.addObject("T1", "arrastar", 1, 1,
                      {{"topo", 100}, {"esquerdo", 200}, {"largura", 2000}, {"altura", 400}, {"fonte", "Arial"},
                       {"tamanho", vb::Value::null()}});
    projeto.insert("soltar", {{"tela", "T1"}, {"indice", 1}, {"topo", 100}, {"esquerdo", 200}, {"largura", 2000},
                              {"altura", 400}, {"fonte", "Arial"}, {"tamanho", 12}});
    PreviaTela& p = mostra("T1");
    EXPECT_FALSE(p.arrastar[1]->isVisibleTo(&superficie));
    EXPECT_FALSE(p.soltar.IsLoaded(1));
}

} // namespace

namespace {

// ---------------------------------------------------------------------------------------
// Picture drag-and-drop

TEST_F(PreviaExercicios, PictureDragSourcesAndTargetsTakeTheirSettingsAndPictures)
{
    const db::Columns base {{"topo", 100}, {"esquerdo", 200}, {"largura", 2000}, {"altura", 1400}};
    figura("peca.png", Qt::green);
    // Stands for the fetch of a remote picture: baixado maps the stored address to the local file
    // that the preview is to show.
    baixado["ftp://x/alvo.png"] = figura("alvo.png", Qt::blue);
    // The transparent colour 5 is stored so that the check below can tell it is not taken over by
    // a piece.
    projeto.addObject("T1", "arrastar_imagem", 1, 1,
                      com({{"imagem", 1}, {"borda", 2}, {"efeito", 0}, {"transparente", 0}, {"cor_transparente", 5}},
                          base));
    payloadFigura("T1", 10, 1, "peca.png");
    projeto.addObject("T1", "arrastar_imagem", 2, 2, com({{"imagem", 0}, {"borda", 1}, {"transparente", 1}}, base));
    // A target does the reverse of a piece: it takes the transparent colour and ignores the
    // transparent setting.
    projeto.insert("soltar_imagens", com({{"tela", "T1"}, {"indice", 1}, {"imagem", 1}, {"cor_transparente", 0x00FF00},
                                          {"transparente", 1}},
                                         base));
    payloadFigura("T1", 11, 1, "ftp://x/alvo.png");
    projeto.insert("soltar_imagens", com({{"tela", "T1"}, {"indice", 2}, {"imagem", 0}}, base));
    PreviaTela& p = mostra("T1");
    ASSERT_EQ(p.nArrastarImagem, 2);
    controls::FxImage& a = *p.arrastar_imagem[1];
    EXPECT_EQ(a.picture().pixelColor(1, 1), QColor(Qt::green));
    EXPECT_EQ(a.borderWidth(), 2);
    EXPECT_EQ(a.effect(), 0);
    EXPECT_FALSE(a.fxEnabled()); // played once, then off
    EXPECT_FALSE(a.transparent());
    EXPECT_EQ(a.transparentColor(), p.arrastar_imagem[0]->transparentColor()); // never set on a piece
    controls::FxImage& b = *p.arrastar_imagem[2];
    EXPECT_EQ(b.picture(), p.arrastar_imagem[0]->picture()); // the hand
    EXPECT_TRUE(b.transparent());
    EXPECT_EQ(b.tBackColor(), 0);
    controls::FxImage& alvo = *p.soltar_imagem[1];
    EXPECT_TRUE(alvo.fileName().endsWith("alvo.png"));
    EXPECT_EQ(alvo.transparentColor(), 0x00FF00);
    EXPECT_EQ(alvo.transparent(), p.soltar_imagem[0]->transparent()); // never set on a target
    EXPECT_EQ(alvo.borderWidth(), 0);                                 // Null border: 0
    EXPECT_EQ(p.soltar_imagem[2]->picture(), p.soltar_imagem[0]->picture()); // the cabinet
    // One fetch in all: the remote picture of target 1. The piece's picture is a local file and
    // was not asked for.
    EXPECT_EQ(downloads, (std::vector<Download> {{"ftp://x/alvo.png", "I", "T1", "Sol", 1}}));
    EXPECT_EQ(modelo.sTipoObjAtual, "arrastar_imagem");
    EXPECT_EQ(forms::tag(&alvo), "soltar_imagem");
}

TEST_F(PreviaExercicios, ManyToOneShowsEveryPictureAtItsOwnPlaceWithItsOwnPicture)
{
    const db::Columns base {{"topo", 100}, {"largura", 1000}, {"altura", 1000}};
    figura("fonte2.png", Qt::green);
    figura("alvo1.png", Qt::blue);
    projeto.insert("soltar_n", com({{"tela", "T1"}, {"indice", 1}, {"imagem", 1}, {"esquerdo", 0}}, base));
    // A target's picture is looked up at position 0, while a source's is looked up at the position
    // given by its indice_obj, here 2.
    payloadFigura("T1", 24, 1, "alvo1.png", 0);
    // The source belongs to target 2, which does not exist: shown all the same.
    projeto.addObject("T1", "arrastar_n", 2, 1,
                      com({{"indice_obj", 2}, {"imagem", 1}, {"borda", 0}, {"esquerdo", 3000}}, base));
    payloadFigura("T1", 23, 2, "fonte2.png", 2);
    PreviaTela& p = mostra("T1");
    EXPECT_EQ(p.nSoltarN, 1);
    EXPECT_EQ(p.soltar_n[1]->picture().pixelColor(1, 1), QColor(Qt::blue));
    // The source is stored under number 2 but is the first one drawn, so it becomes element 1.
    ASSERT_TRUE(p.arrastar_n.IsLoaded(1));
    EXPECT_EQ(p.arrastar_n[1]->picture().pixelColor(1, 1), QColor(Qt::green));
    EXPECT_NEAR(superficie.retangulo(*p.arrastar_n[1]).left(), 3000, 40);
    EXPECT_TRUE(p.arrastar_n[1]->isVisibleTo(&superficie));
    EXPECT_EQ(modelo.sTipoObjAtual, "arrastar_n");
}

TEST_F(PreviaExercicios, ASourceWithoutPictureNeedsNoPicturePosition)
{
    // A source with no picture and a Null indice_obj: nothing to look up, no failure.
    const db::Columns base {{"topo", 100}, {"largura", 1000}, {"altura", 1000}, {"borda", 0}};
    // The row with the Null comes first: if it failed, the loader would stop and the second source
    // would not be drawn.
    projeto.addObject("T1", "arrastar_n", 1, 1, com({{"indice_obj", vb::Value::null()}, {"imagem", 0}, {"esquerdo", 0}}, base));
    projeto.addObject("T1", "arrastar_n", 1, 2, com({{"indice_obj", 1}, {"imagem", 0}, {"esquerdo", 3000}}, base));
    PreviaTela& p = mostra("T1");
    // A failure would be reported as a message, so an empty list shows that the row passed without
    // one. The messages are printed when the check does not hold.
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join("; ").toStdString();
    ASSERT_EQ(elementos(p.arrastar_n).size(), 2u) << "the row after it is drawn too";
    for (controls::FxImage* e : elementos(p.arrastar_n))
        EXPECT_TRUE(e->isVisibleTo(&superficie));
    EXPECT_EQ(modelo.sTipoObjAtual, "arrastar_n");
}

TEST_F(PreviaExercicios, AFailingPictureTargetLoadsNoSource)
{
    const db::Columns base {{"topo", 100}, {"esquerdo", 0}, {"largura", 1000}, {"altura", 1000}};
    projeto.insert("soltar_n", com({{"tela", "T1"}, {"indice", 1}, {"imagem", 1}}, base));
    payloadFigura("T1", 24, 1, "sumiu.bmp", 0); // read here and missing: fails
    // The source is complete and needs no picture, so what keeps it from loading is the failure of
    // the target, which is handled before the sources.
    projeto.addObject("T1", "arrastar_n", 1, 1, com({{"indice_obj", 1}, {"imagem", 0}, {"borda", 0}}, base));
    PreviaTela& p = mostra("T1");
    EXPECT_FALSE(p.soltar_n[1]->isVisibleTo(&superficie));
    EXPECT_FALSE(p.arrastar_n.IsLoaded(1));
    EXPECT_NE(modelo.sTipoObjAtual, "arrastar_n");
}

} // namespace

namespace {

// ---------------------------------------------------------------------------------------
// Linking exercises

TEST_F(PreviaExercicios, LinkingShowsBothColumnsFromOneCall)
{
    const db::Columns base {{"topo", 100}, {"esquerdo", 0}, {"largura", 1000}, {"altura", 1000}};
    QImage azul(20, 20, QImage::Format_RGB32);
    azul.fill(Qt::blue);
    ASSERT_TRUE(azul.save(QDir(projeto.folder()).filePath("um.bmp"), "BMP"));
    // The two files differ in the case of their extension, which decides how they are shown:
    // "um.bmp" is read straight into the picture and leaves fileName empty, while "dois.BMP" is
    // passed on by name.
    ASSERT_TRUE(azul.save(QDir(projeto.folder()).filePath("dois.BMP"), "BMP"));
    projeto.addObject("T1", "liga1", 1, 1, com({{"imagem", 1}, {"efeito", 4}, {"transparente", 0}}, base));
    payloadFigura("T1", 15, 1, "um.bmp");
    // A Null border counts as 0 here and the row goes on; in the rotating pictures with effects, a
    // Null outer border width fails.
    projeto.addObject("T1", "liga1", 2, 2, com({{"imagem", 1}, {"borda", vb::Value::null()}}, base));
    payloadFigura("T1", 15, 2, "dois.BMP");
    // The value 3 checks that transparente counts as true when it is not 0, and not just when it
    // is 1.
    projeto.addObject("T1", "liga1", 3, 3, com({{"imagem", 1}, {"transparente", 3}}, base));
    payloadFigura("T1", 15, 3, "HTTP://x/longe.png"); // not fetched
    projeto.insert("liga2", com({{"tela", "T1"}, {"indice", 1}, {"imagem", 0}, {"cor_transparente", 0x00FF00}}, base));
    projeto.insert("liga2", com({{"tela", "T1"}, {"indice", 2}, {"imagem", 0}, {"borda", 2}}, base));
    PreviaTela& p = mostra("T1");
    EXPECT_EQ(p.nLiga1, 3);
    EXPECT_EQ(p.nLiga2, 2);
    EXPECT_EQ(p.liga1[1]->picture().pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_TRUE(p.liga1[1]->fileName().isEmpty());
    EXPECT_EQ(p.liga1[1]->effect(), 4);
    EXPECT_FALSE(p.liga1[1]->fxEnabled());
    EXPECT_FALSE(p.liga1[1]->transparent());
    EXPECT_TRUE(p.liga1[2]->fileName().endsWith("dois.BMP"));
    EXPECT_EQ(p.liga1[2]->borderWidth(), 0);
    EXPECT_TRUE(p.liga1[3]->transparent());
    // Row 3 is drawn and counted with its remote picture left out; the address does not make the
    // loader fail.
    EXPECT_TRUE(downloads.empty());
    EXPECT_EQ(p.liga2[1]->picture(), figuraOlho());
    EXPECT_EQ(p.liga2[1]->transparentColor(), 0x00FF00);
    EXPECT_EQ(p.liga2[2]->borderWidth(), 2);
    for (int k : {1, 2}) {
        EXPECT_TRUE(p.liga2[k]->isVisibleTo(&superficie));
        EXPECT_EQ(forms::tag(p.liga2[k]), "liga2");
    }
    // Again: the second column numbers from 1.
    mostra("T1");
    EXPECT_EQ(p.nLiga2, 2);
    // The template and the two rows; numbering that went on from the first drawing would give 5.
    EXPECT_EQ(p.liga2.Count(), 3);
}

TEST_F(PreviaExercicios, AFailingFirstColumnLeavesTheSecondUnshown)
{
    // The Null topo fails in the first column. The second column's row is complete and is not
    // reached, so its array holds the template alone.
    projeto.addObject("T1", "liga1", 1, 1, {{"topo", vb::Value::null()}, {"esquerdo", 0}, {"largura", 10}, {"altura", 10}});
    projeto.insert("liga2", {{"tela", "T1"}, {"indice", 1}, {"topo", 0}, {"esquerdo", 0}, {"largura", 10}, {"altura", 10}});
    PreviaTela& p = mostra("T1");
    EXPECT_FALSE(p.liga1[1]->isVisibleTo(&superficie));
    EXPECT_EQ(p.liga2.Count(), 1);
}

} // namespace

namespace {

// ---------------------------------------------------------------------------------------
// Essay boxes

TEST_F(PreviaExercicios, EssayBoxesAreNotDrawnByThePreviewButTheirLoaderPlacesThem)
{
    // The rows are stored against the order of their indice, 2 before 1, so that the checks can
    // tell sorting from the order of storage.
    projeto.addObject("T1", "dissertativa", 2, 1,
                      {{"topo", 100}, {"esquerdo", 3000}, {"largura", 2000}, {"altura", 1000}, {"borda", 0},
                       {"barrarolamento", 2}, {"cor_fundo", 0x00FF00}});
    projeto.addObject("T1", "dissertativa", 1, 2,
                      {{"topo", vb::Value::null()}, {"esquerdo", 200}, {"largura", 2000}, {"altura", 1000},
                       {"borda", vb::Value::null()}, {"barrarolamento", vb::Value::null()}});
    PreviaTela& p = mostra("T1");
    EXPECT_EQ(p.Dissertativa.Count(), 1); // the template alone
    // Drawing the screen leaves the essay boxes out, so their loader is called directly, on the
    // form that mostra has just prepared.
    CarregaDissertativas_(p, "T1");
    ASSERT_EQ(p.nDissertativas, 2);
    // In the order of indice: the row of indice 1 first.
    EXPECT_NEAR(superficie.retangulo(*p.Dissertativa[1]).left(), 200, 40);
    // Null settings fall back one by one: the border to 1, the scroll bars to 0, and the absent
    // background colour to the template's.
    EXPECT_EQ(p.Dissertativa[1]->borderStyle(), 1);
    EXPECT_EQ(p.Dissertativa[1]->scrollBars(), 0);
    EXPECT_EQ(p.Dissertativa[1]->backColorVb(), p.Dissertativa[0]->backColorVb());
    EXPECT_TRUE(p.Dissertativa[1]->isVisibleTo(&superficie)); // a Null place is skipped
    EXPECT_EQ(p.Dissertativa[2]->borderStyle(), 0);
    EXPECT_EQ(p.Dissertativa[2]->scrollBars(), 2);
    EXPECT_EQ(p.Dissertativa[2]->backColorVb(), 0x00FF00);
    EXPECT_TRUE(p.Dissertativa[2]->toPlainText().isEmpty());
    // The clearing covers the essay boxes as well, although the drawing of the screen did not load
    // them.
    p.apagar_Tela_();
    EXPECT_EQ(p.Dissertativa.Count(), 1);
}

} // namespace

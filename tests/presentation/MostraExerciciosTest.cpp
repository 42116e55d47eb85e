// Exercises on the window: what each kind shows when opened, restored from the exercise
// register, and solved on a screen reached by a jump; the settings of the controls.
#include "ApresentacaoFixture.h"
#include "presentation/MostraExercicios.h"

#include "model/Arrastar.h"
#include "model/Buscas.h"
#include "model/ExeTela.h"
#include "model/Preenchimentos.h"
#include "model/Testes.h"
#include "platform/forms/Tag.h"
#include "platform/paths/PathMapper.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test builds its own instance, fills the model through the helpers, sets the run state and
// records, and calls mostra last, because what a control shows is decided from what the model
// holds then. The folder is declared before the mapper because members are built in declaration
// order and the mapper takes the folder's path.
struct Exercicios : Apresentacao {
    QTemporaryDir pasta;
    paths::PathMapper mapa{pasta.path()};

    Exercicios()
    {
        // The context keeps a pointer to this member, so a picture named without a folder, such as
        // "nao.bmp", is looked for in this test's temporary folder.
        ctx.mapa = &mapa;
        // The project and the screen record must exist before estado and registro are called,
        // since both write through these pointers unchecked.
        modelo.objProjetoAtual = std::make_shared<LTprojeto>();
        modelo.objExeTelaAtual = std::make_shared<ExeTela>();
        // mostra finds its routine by object type in ctx.rotinas, so the registration has to come
        // before the first show.
        registraMostraExercicios(ctx);
    }

    // The run state: answers recorded in detail or not, how the screen was reached, and
    // whether a jump evaluates it.
    void estado(uint8_t grava, uint8_t modo, uint8_t avalia)
    {
        // The tables below use modo 1 for a screen reached in sequence and 2 for one reached by a
        // jump. A jump with avalia 0 is the review that shows solutions; with avalia 1 the screen
        // behaves as an exercise again and restores its records.
        modelo.objProjetoAtual->grava_teste_detalhe = grava;
        modelo.nModoNavegacao = modo;
        tela().avalia_hiperlink = avalia;
    }

    // Adds an entry marked as done and hands back the one in the register, so that a test can then
    // fill the answer field its kind uses: a letter, a number, a text or a partner. The entry is
    // matched by type and by the 1-based number of the object.
    std::shared_ptr<ExeObjeto> registro(uint8_t tipo, int32_t indice)
    {
        ExeObjeto e;
        e.tipoobj = tipo;
        e.indice = indice;
        e.feito = 1;
        return modelo.objExeTelaAtual->ColExeObjetos->Add(e);
    }

    void mostra(uint8_t tipo, int16_t n) { ctx.rotinas.rotina(tipo)->mostra(n); }

    // The right answer is a 1-based place among the five alternatives, so 4 means "quatro". 0 and
    // anything above 5 name no alternative, which the tests use on purpose. Positions and sizes
    // are in twips.
    void teste(uint8_t resposta, int32_t x = 3000, int32_t y = 1500)
    {
        ColTestes::Campos c;
        // Numbers run from 1 without holes, so the n given to mostra, the collection's key and the
        // control's index are the same number.
        c.nIndice = modelo.atual.colTestes->Count() + 1;
        c.nX = x; c.nY = y; c.largura = 4500; c.altura = 600;
        c.alternativa = std::make_shared<alternativas>();
        for (const char* a : {"um", "dois", "tres", "quatro", "cinco"})
            c.alternativa->Add(QString::fromLatin1(a));
        c.resposta = resposta;
        c.fonte = "DejaVu Sans";
        c.tamanho = 12;
        c.cor = 0x0000FF; // red
        modelo.atual.colTestes->AddNew(c);
    }

    // An exam-style test of `quantas` alternatives, one under the other at X 400.
    void testeVest(int quantas, uint8_t resposta, int32_t distancia = 0)
    {
        novoTesteVest(modelo, quantas, resposta, distancia);
    }

    // Piece and gap share number, height and text; the gap stands to the right at X 6000. Pair 2,
    // for example, lies at Y 600. Without a gap the two collections differ in length, which puts
    // the piece's number past the end of colSoltar.
    void par(const QString& texto, uint8_t selecionarclic = 0, bool comLacuna = true)
    {
        ColArrastar::Campos a;
        a.nIndice = modelo.atual.colArrastar->Count() + 1;
        a.nX = 300; a.nY = 300 * a.nIndice; a.largura = 1500; a.altura = 450;
        a.Texto = texto;
        a.fonte = "DejaVu Sans";
        a.tamanho = 12;
        a.selecionarclic = selecionarclic;
        modelo.atual.colArrastar->AddNew(a);
        if (!comLacuna)
            return;
        ColSoltar::Campos s;
        s.nIndice = a.nIndice;
        s.nX = 6000; s.nY = a.nY; s.largura = 1500; s.altura = 450;
        s.Texto = texto;
        modelo.atual.colSoltar->AddNew(s);
    }

    // Returns the descriptor inside the collection, so a test can change its settings after the
    // call, as long as it does so before mostra. The first answer is the one a review writes into
    // the field.
    LTpreenchimento& preenchimento(const QString& resposta1 = "Terra")
    {
        ColPreenchimentos::Campos c;
        c.nIndice = modelo.atual.colPreenchimentos->Count() + 1;
        c.nX = 1500; c.nY = 1500; c.largura = 3000; c.altura = 450;
        c.alternativa = std::make_shared<OpcaoPreenche>();
        c.alternativa->Add(1, resposta1);
        c.alternativa->Add(2, "Mundo");
        c.fonte = "DejaVu Sans";
        c.tamanho = 11;
        c.cor_fundo = 0xFFFFFF;
        modelo.atual.colPreenchimentos->AddNew(c);
        return *modelo.atual.colPreenchimentos->Item(c.nIndice);
    }
};

// The role picks the colour: Text gives the letters and Base the background of an input box, so
// one helper serves both checks.
QColor corTexto(const QWidget& w, QPalette::ColorRole papel) { return w.palette().color(papel); }

} // namespace

TEST(MostraTeste, ShowsTheRightTheRecordedOrTheFirstAlternative)
{
    struct Caso {
        const char* nome;
        uint8_t grava, modo, avalia;
        const char* registrado; // "" for no record
        uint8_t resposta;
        const char* letra;
        const char* texto;
    };
    // The recorded letter is shown as it was stored: "e" finds the fifth alternative, yet the
    // panel keeps the small letter. In a review the number decides instead, 4 giving "D" and
    // "quatro", while 0 or 7, outside the five, falls back to "A" and "um".
    const Caso casos[] = {
        {"nothing recorded", 1, 1, 0, "", 4, "A", "um"},
        {"recorded C", 1, 1, 0, "C", 4, "C", "tres"},
        {"recorded lower-case letter", 1, 1, 0, "e", 4, "e", "cinco"},
        {"details not recorded", 0, 1, 0, "C", 4, "A", "um"},
        {"review shows the right answer over the record", 1, 2, 0, "C", 4, "D", "quatro"},
        {"jump that evaluates restores", 1, 2, 1, "B", 4, "B", "dois"},
        {"review with no right answer", 1, 2, 0, "", 0, "A", "um"},
        {"review with an answer past the list", 1, 2, 0, "", 7, "A", "um"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exercicios e;
        e.estado(c.grava, c.modo, c.avalia);
        e.teste(c.resposta);
        // An empty string leaves the register without an entry, which differs from an entry whose
        // answer is empty.
        if (*c.registrado)
            e.registro(TipoObj::teste, 1)->resposta = QString::fromLatin1(c.registrado);
        e.mostra(TipoObj::teste, 1);
        controls::Painel3D* painel = e.janela->teste[1];
        QPlainTextEdit* caixa = e.janela->alternativa[1];
        EXPECT_EQ(painel->caption(), QString::fromLatin1(c.letra));
        EXPECT_EQ(caixa->toPlainText(), QString::fromLatin1(c.texto));
        EXPECT_TRUE(painel->isVisibleTo(e.janela->picCorpo));
        EXPECT_TRUE(caixa->isVisibleTo(e.janela->picCorpo));
    }
}

TEST(MostraTeste, PanelStandsLeftOfTheTextWithItsKindTags)
{
    Exercicios e;
    e.teste(1, 3000, 1500);
    e.mostra(TipoObj::teste, 1);
    const vb::Twips& t = e.janela->twips();
    QPlainTextEdit* caixa = e.janela->alternativa[1];
    controls::Painel3D* painel = e.janela->teste[1];
    EXPECT_EQ(caixa->geometry(), t.toPixels(3000, 1500, 4500, 600));
    EXPECT_EQ(painel->size(), QSize(t.toPixels(510), t.toPixels(495)));
    // In twips the panel starts at 3000 - 510 - 100 = 2390. The three parts are turned into pixels
    // one by one, as the expectation does, since converting the sum at once could round to a
    // neighbouring pixel.
    EXPECT_EQ(painel->x(), t.toPixels(3000) - painel->width() - t.toPixels(100));
    EXPECT_EQ(painel->y(), t.toPixels(1500));
    EXPECT_EQ(corTexto(*caixa, QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(caixa->font().pointSize(), 12);
    EXPECT_EQ(forms::tag(painel), "teste");
    EXPECT_EQ(forms::tag(caixa), "alternativa");
}

TEST(MostraTeste, TheAlternativeCannotBeTypedOver)
{
    Exercicios e;
    e.teste(1);
    e.mostra(TipoObj::teste, 1);
    QPlainTextEdit* caixa = e.janela->alternativa[1];
    const QString antes = caixa->toPlainText();
    // On an empty box Backspace and Delete would change nothing anyway, so the comparison at the
    // end needs some text to begin with.
    ASSERT_FALSE(antes.isEmpty());
    // The keys are sent straight to the box after it was given the focus, so the unchanged text
    // shows that the box itself refuses typing and both ways of deleting.
    caixa->setFocus();
    QTest::keyClicks(caixa, QStringLiteral("xyz"));
    QTest::keyClick(caixa, Qt::Key_Backspace);
    QTest::keyClick(caixa, Qt::Key_Delete);
    EXPECT_EQ(caixa->toPlainText(), antes);
}

// All exam-style tests of a screen share one control array, so a test's first control follows the
// last one of the tests before it. With 5 and 4 alternatives, test 1 takes controls 1 to 5 and
// test 2 takes 6 to 9.
TEST(MostraTesteVest, TwoTestsNumberTheirAlternativesInOneRun)
{
    Exercicios e;
    e.estado(1, 1, 0);
    e.testeVest(5, 1);
    e.testeVest(4, 3);
    // Asked before anything is shown: the first number comes from the alternatives in the model,
    // not from controls already loaded, which is what lets the last test be shown first.
    EXPECT_EQ(primeiraAlternativaVest(e.ctx, 1), 1);
    EXPECT_EQ(primeiraAlternativaVest(e.ctx, 2), 6);
    // Test 2's second alternative was chosen.
    e.registro(TipoObj::teste_vest, 2)->alternativa_selecionada = 2;
    // The walk shows the last object first.
    e.mostra(TipoObj::teste_vest, 2);
    // Showing test 1 afterwards must leave controls 6 to 9 as they are, including the mark test 2
    // has just received.
    e.mostra(TipoObj::teste_vest, 1);
    const QImage naoEscolhida = e.janela->opt1->picture();
    const QImage escolhida = e.janela->opt2->picture();
    // If the two pictures were equal, the comparisons in the loop would hold whichever alternative
    // was marked.
    ASSERT_NE(naoEscolhida, escolhida);
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(e.janela->alter_vest.IsLoaded(k));
        ASSERT_TRUE(e.janela->alter_vest_opt.IsLoaded(k));
        EXPECT_TRUE(e.janela->alter_vest[k]->isVisibleTo(e.janela->picCorpo));
        EXPECT_EQ(forms::tag(e.janela->alter_vest_opt[k]), "teste_vest");
        // Choice 2 of test 2 is control 6 + 2 - 1 = 7. Test 1 has no record and the screen was
        // reached in sequence, so nothing is marked among its five.
        EXPECT_EQ(e.janela->alter_vest_opt[k]->picture(), k == 7 ? escolhida : naoEscolhida);
    }
    EXPECT_FALSE(e.janela->alter_vest.IsLoaded(10));
    // The recorded choice is also copied into the descriptor, and 0 stands for a test without a
    // choice.
    EXPECT_EQ(e.modelo.atual.colTestes_vest->Item(2)->resposta_usu, 2);
    EXPECT_EQ(e.modelo.atual.colTestes_vest->Item(1)->resposta_usu, 0);
    // With no distance the picture ends where the text begins: X 400 puts it at -185.
    EXPECT_EQ(e.janela->alter_vest_opt[1]->x(), e.janela->twips().toPixels(-185));
    EXPECT_EQ(e.janela->alter_vest_opt[1]->y(), e.janela->alter_vest[1]->y());
}

// Here a record wins over the solution even in a review, unlike the lettered tests of MostraTeste,
// where the review shows the right answer over the record.
TEST(MostraTesteVest, ReviewMarksTheRightAlternativeOnlyWithoutARecord)
{
    for (const bool registrado : {false, true}) {
        SCOPED_TRACE(registrado);
        Exercicios e;
        e.estado(1, 2, 0);
        e.testeVest(4, 3);
        if (registrado)
            e.registro(TipoObj::teste_vest, 1)->alternativa_selecionada = 1;
        e.mostra(TipoObj::teste_vest, 1);
        const QImage escolhida = e.janela->opt2->picture();
        const int marcada = registrado ? 1 : 3;
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(e.janela->alter_vest_opt[k]->picture() == escolhida, k == marcada) << k;
        // Marking the right alternative in a review is display alone: the user's choice stays 0,
        // so the solution does not turn into an answer. A restored record does set it.
        EXPECT_EQ(e.modelo.atual.colTestes_vest->Item(1)->resposta_usu, registrado ? 1 : 0);
    }
}

TEST(MostraTesteVest, ATestsOwnPicturesMarkTheChosenAlternative)
{
    Exercicios e;
    e.estado(1, 1, 0);
    for (const auto& [nome, cor] : {std::pair{"nao.bmp", Qt::red}, std::pair{"sim.bmp", Qt::blue}}) {
        QImage f(8, 8, QImage::Format_RGB32);
        f.fill(cor);
        ASSERT_TRUE(f.save(e.pasta.filePath(nome), "BMP"));
    }
    // The right answer is 1 but the record says 2, so the blue picture on control 2 shows that the
    // mark follows the choice and not the solution.
    e.testeVest(3, 1);
    LTteste_vest& t = *e.modelo.atual.colTestes_vest->Item(1);
    // Place 1 of the list holds the picture of an alternative not chosen and place 2 that of the
    // chosen one; they replace the window's own opt1 and opt2 pictures.
    t.FigurasAlternativa->Add(1, "nao.bmp");
    t.FigurasAlternativa->Add(2, "sim.bmp");
    e.registro(TipoObj::teste_vest, 1)->alternativa_selecionada = 2;
    e.mostra(TipoObj::teste_vest, 1);
    for (int k = 1; k <= 3; ++k) {
        const QImage& figura = e.janela->alter_vest_opt[k]->picture();
        // A null picture has no pixel to read, so the test stops here instead of comparing a
        // meaningless colour.
        ASSERT_FALSE(figura.isNull()) << k;
        EXPECT_EQ(QColor(figura.pixel(2, 2)), k == 2 ? QColor(Qt::blue) : QColor(Qt::red)) << k;
    }
}

TEST(MostraArrastar, GapsOpenRestoredOrSolved)
{
    // Two pairs, "sol" and "lua"; gap 1 takes wrong pieces when `colar` is set. What gap 1
    // shows, which pieces still stand at their start, and the pending mark the check reads.
    struct Caso {
        const char* nome;
        uint8_t grava, modo, avalia, colar;
        int registroSoltar; // the partner recorded for gap 1, 0 for no record
        uint8_t registroPendente;
        const char* lacuna;
        bool peca1Visivel, peca2Visivel;
        uint8_t pendente;
    };
    // A wrong piece comes back in the gap when details are recorded, the record is pending, the
    // gap takes wrong pieces and the partner exists. With partner 2, gap 1 then shows "lua", piece
    // 2 is gone, piece 1 stays and the gap is pending. Failing one condition, as with partner 7 of
    // two pieces, the gap opens empty with its mark at 0.
    const Caso casos[] = {
        {"open", 1, 1, 0, 0, 0, 0, "", true, true, 0},
        {"filled when last checked: the piece is in its gap, not also at its start", 1, 1, 0, 0, 1, 0, "sol", false,
         true, 0},
        {"recorded on another gap", 1, 1, 0, 0, 2, 0, "", true, true, 0},
        {"the wrong piece pasted into a gap that takes it", 1, 1, 0, 1, 2, 1, "lua", true, false, 1},
        {"a pending record on a gap that takes no wrong piece", 1, 1, 0, 0, 2, 1, "", true, true, 0},
        {"a pasted piece recorded without its partner", 1, 1, 0, 1, 1, 1, "sol", false, true, 0},
        {"a pasted piece outside the screen's pieces", 1, 1, 0, 1, 7, 1, "", true, true, 0},
        {"details not recorded", 0, 1, 0, 1, 2, 1, "", true, true, 0},
        {"review", 0, 2, 0, 0, 0, 0, "sol", false, false, 0},
        {"jump that evaluates", 1, 2, 1, 0, 0, 0, "", true, true, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exercicios e;
        e.estado(c.grava, c.modo, c.avalia);
        e.par("sol");
        e.par("lua");
        e.modelo.atual.colSoltar->Item(1)->colar_errado = c.colar;
        if (c.registroSoltar) {
            // The entry belongs to pair 1. Its partner number is read in two ways: without the
            // pending mark, 1 means the piece is in its own gap; with it, the number names the
            // piece lying in gap 1.
            const auto r = e.registro(TipoObj::arrastar, 1);
            r->indice_soltar = c.registroSoltar;
            r->pendente_arrl = c.registroPendente;
        }
        e.mostra(TipoObj::arrastar, 1);
        // Pair 2 is shown after gap 1 may already have taken piece 2, so its own show must not
        // bring that piece back to its start.
        e.mostra(TipoObj::arrastar, 2);
        controls::Painel3D* peca = e.janela->arrastar[1];
        controls::Painel3D* lacuna = e.janela->soltar[1];
        EXPECT_EQ(lacuna->caption(), QString::fromLatin1(c.lacuna));
        EXPECT_TRUE(lacuna->isVisibleTo(e.janela->picCorpo));
        EXPECT_EQ(peca->isVisibleTo(e.janela->picCorpo), c.peca1Visivel);
        EXPECT_EQ(e.janela->arrastar[2]->isVisibleTo(e.janela->picCorpo), c.peca2Visivel);
        EXPECT_EQ(e.modelo.atual.colSoltar->Item(1)->pendente, c.pendente);
        EXPECT_EQ(peca->caption(), "sol");
        EXPECT_EQ(forms::tag(peca), "arrastar");
        EXPECT_EQ(forms::tag(lacuna), "soltar");
        EXPECT_EQ(e.modelo.sTipoObjAtual, "arrastar");
    }
}

TEST(MostraArrastar, ClickToSelectPiecesDragByHandAndAPieceWithoutGapShowsAlone)
{
    Exercicios e;
    e.par("um", 1);
    e.par("dois", 0, false);
    e.mostra(TipoObj::arrastar, 1);
    // Mode 0 leaves it to the program to start a drag, which a piece selected by a click needs;
    // mode 1, expected of the other piece below, drags by itself on a mouse press.
    EXPECT_EQ(e.janela->arrastar[1]->dragMode(), 0);
    EXPECT_EQ(e.janela->arrastar[1]->geometry(), e.janela->twips().toPixels(300, 300, 1500, 450));
    // There is no gap descriptor 2, so the show ends in an exception. The checks after it fix how
    // far it gets: the piece is set up and visible, and the gap's control is loaded but still
    // hidden.
    EXPECT_THROW(e.mostra(TipoObj::arrastar, 2), std::exception);
    EXPECT_EQ(e.janela->arrastar[2]->dragMode(), 1);
    EXPECT_TRUE(e.janela->arrastar[2]->isVisibleTo(e.janela->picCorpo));
    ASSERT_TRUE(e.janela->soltar.IsLoaded(2));
    EXPECT_FALSE(e.janela->soltar[2]->isVisibleTo(e.janela->picCorpo));
}

TEST(MostraPreenchimento, ShowsTheRecordedTextOrTheFirstAnswerInAReview)
{
    struct Caso {
        const char* nome;
        uint8_t grava, modo, avalia;
        const char* registrado;
        const char* resposta1;
        const char* texto;
    };
    // Three outcomes depend on avalia after a jump: 0 writes the first answer over the record, 1
    // restores the record, and 2 does neither and leaves the field empty. An empty first answer
    // gives an empty field and no error.
    const Caso casos[] = {
        {"nothing recorded", 1, 1, 0, "", "Terra", ""},
        {"recorded", 1, 1, 0, "Marte", "Terra", "Marte"},
        {"details not recorded", 0, 1, 0, "Marte", "Terra", ""},
        {"review", 1, 2, 0, "Marte", "Terra", "Terra"},
        {"review of an empty first answer", 1, 2, 0, "", "", ""},
        {"jump that evaluates restores", 1, 2, 1, "Marte", "Terra", "Marte"},
        {"jump with another evaluation value stays empty", 1, 2, 2, "Marte", "Terra", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exercicios e;
        e.estado(c.grava, c.modo, c.avalia);
        e.preenchimento(QString::fromLatin1(c.resposta1));
        if (*c.registrado)
            e.registro(TipoObj::preenchimento, 1)->textopreenchido = QString::fromLatin1(c.registrado);
        e.mostra(TipoObj::preenchimento, 1);
        QLineEdit* campo = e.janela->preenchimento[1];
        EXPECT_EQ(campo->text(), QString::fromLatin1(c.texto));
        EXPECT_TRUE(campo->isVisibleTo(e.janela->picCorpo));
        EXPECT_EQ(forms::tag(campo), "preenchimento");
    }
}

TEST(MostraPreenchimento, FieldSettingsFollowTheDescriptor)
{
    struct Caso {
        const char* nome;
        int16_t borda;
        int32_t maximo;
        uint8_t negrito, italico;
        const char* fonte;
        const char* cor;
        bool moldura;
        int limite;
        const char* familia;
        QColor corTexto;
    };
    // Taken from a fresh field, so the expected default colour holds under whatever palette the
    // tests run with.
    const QColor padrao = QLineEdit().palette().color(QPalette::Text);
    // The text colour is stored as a decimal string with red in the lowest byte: "255" is
    // 0x0000FF, red, and "16711680" is 0xFF0000, blue. A string that is no number leaves the
    // default colour. Maximum 0 means no limit, which is Qt's own 32767, and border style 0 is the
    // one here that draws a frame.
    const Caso casos[] = {
        {"bordered, unlimited", 0, 0, 0, 0, "DejaVu Sans", "255", true, 32767, "DejaVu Sans", QColor(255, 0, 0)},
        {"no border, one character", 1, 1, 1, 1, "DejaVu Sans", "16711680", false, 1, "DejaVu Sans",
         QColor(0, 0, 255)},
        {"border style 2, missing font, unreadable colour", 2, 5, 0, 0, "Fonte Que Nao Existe", "azul", false, 5,
         "MS Sans serif", padrao},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exercicios e;
        LTpreenchimento& p = e.preenchimento();
        p.estilo_borda = c.borda;
        p.maximo = c.maximo;
        p.Negrito = c.negrito;
        p.italico = c.italico;
        p.fonte = QString::fromLatin1(c.fonte);
        p.cor = QString::fromLatin1(c.cor);
        p.cor_fundo = 0x00FFFF; // yellow
        e.mostra(TipoObj::preenchimento, 1);
        QLineEdit* campo = e.janela->preenchimento[1];
        EXPECT_EQ(campo->hasFrame(), c.moldura);
        EXPECT_EQ(campo->maxLength(), c.limite);
        EXPECT_EQ(campo->font().bold(), c.negrito == 1);
        EXPECT_EQ(campo->font().italic(), c.italico == 1);
        EXPECT_EQ(campo->font().pointSize(), 11);
        // QFont gives back the family that was asked for, not the one the system finds for it, so
        // the fallback name can be checked on a machine without that font.
        EXPECT_EQ(campo->font().family(), QString::fromLatin1(c.familia));
        EXPECT_EQ(corTexto(*campo, QPalette::Text), c.corTexto);
        EXPECT_EQ(corTexto(*campo, QPalette::Base), QColor(255, 255, 0));
        EXPECT_EQ(campo->geometry(), e.janela->twips().toPixels(1500, 1500, 3000, 450));
    }
}

TEST(MostraDissertativa, RestoresTheRecordedEssayWhenDetailsAreRecorded)
{
    for (const uint8_t grava : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(int(grava));
        Exercicios e;
        e.estado(grava, 1, 0);
        controls::TextoRico origem;
        origem.setPlainText("Minha redação");
        e.registro(TipoObj::preenchimento, 1); // another answer before the essay's
        // The essay is stored in the rich text control's own format, and the accented letters
        // check that the text survives the way to the register and back.
        e.registro(TipoObj::dissertativa, 1)->textotx = origem.SaveToMemory(controls::formatoProprio);
        // The window asks for the essay by its place in the register. With the entry added before
        // it, that place is 2 while the essay's own number is 1; asking for 1 would fetch the
        // other answer, which has no essay text. The lambda refers to e, so it may be called while
        // this pass of the loop lasts.
        e.janela->servicos().respostaDissertativa = [&e](int32_t n) -> std::optional<QByteArray> {
            return e.modelo.objExeTelaAtual->ColExeObjetos->Item(n)->textotx;
        };
        ColDissertativas::Campos c;
        c.nIndice = 1;
        c.nX = 600; c.nY = 600; c.largura = 6000; c.altura = 3000;
        c.barra = 2;
        c.borda = 1;
        // The flag and the control's style run in opposite directions: transparente 1 becomes back
        // style 0. The background colour is still handed over, though a transparent box does not
        // paint it.
        c.transparente = 1;
        c.cor_fundo = 0x00FF00;
        e.modelo.atual.colDissertativas->AddNew(c);
        e.mostra(TipoObj::dissertativa, 1);
        controls::TextoRico* caixa = e.janela->Dissertativa[1];
        // The record is there in both passes; with grava 0 it is ignored and the box opens empty.
        EXPECT_EQ(caixa->toPlainText(), grava ? "Minha redação" : "");
        EXPECT_EQ(caixa->backStyle(), 0);
        EXPECT_EQ(caixa->backColorVb(), 0x00FF00);
        EXPECT_EQ(caixa->scrollBars(), 2);
        EXPECT_EQ(caixa->borderStyle(), 1);
        EXPECT_EQ(caixa->geometry(), e.janela->twips().toPixels(600, 600, 6000, 3000));
        EXPECT_TRUE(caixa->isVisibleTo(e.janela->picCorpo));
        EXPECT_EQ(forms::tag(caixa), "dissertativa");
        EXPECT_EQ(e.modelo.sTipoObjAtual, "dissertativa");
    }
}

TEST(MostraBusca, StartsEmptyInFrontOfTheOtherControlsEachTimeItIsShown)
{
    Exercicios e;
    ColBuscas::Campos c;
    c.nIndice = 1;
    c.nX = 1500; c.nY = 1500; c.largura = 3000; c.altura = 450;
    c.cor = 0x0000FF;
    c.cor_fundo = 0xFFFFFF;
    c.fonte = "DejaVu Sans";
    c.tamanho = 14;
    e.modelo.atual.colBuscas->AddNew(c);
    // Control 0 is the template the others are loaded from, and it carries a text, so a loaded
    // search box has to be emptied explicitly.
    EXPECT_EQ(e.janela->busca[0]->text(), "Busca");
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        e.mostra(TipoObj::busca, 1);
        QLineEdit* caixa = e.janela->busca[1];
        EXPECT_TRUE(caixa->text().isEmpty());
        // Qt keeps sibling widgets in stacking order, and raising one moves it to the end of its
        // parent's children, so the last child is the one in front.
        EXPECT_EQ(caixa->parentWidget()->children().last(), caixa);
        EXPECT_EQ(corTexto(*caixa, QPalette::Text), QColor(255, 0, 0));
        EXPECT_EQ(corTexto(*caixa, QPalette::Base), QColor(255, 255, 255));
        EXPECT_EQ(caixa->font().pointSize(), 14);
        EXPECT_EQ(forms::tag(caixa), "busca");
        // The typed word gives the second pass something to clear; by then control 1 is already
        // loaded, so the show has to reset it instead of relying on a new control.
        caixa->setText("planetas");
        // A control shown after it is then brought over it by its own routine.
        e.janela->Texto.Load(vez)->show();
    }
}

namespace {

// A rotating picture whose list holds red, green and blue pictures (files of the
// fixture's folder, or the names given).
struct Giras : Exercicios {
    QStringList pedidos; // the downloads asked for: name, screen code, prefix, index
    Giras()
    {
        for (const auto& [nome, cor] :
             {std::pair{"vermelho.bmp", Qt::red}, std::pair{"verde.bmp", Qt::green}, std::pair{"azul.bmp", Qt::blue}}) {
            QImage f(4, 4, QImage::Format_RGB32);
            f.fill(cor);
            f.save(pasta.filePath(nome), "BMP");
        }
        tela().codigo = "tela1";
        // Stands in for the download: it notes each request and gives back the blue file whatever
        // was asked, so a remote picture can be recognised by its colour.
        ctx.servicos.ObtemArquivoWeb = [this](const QString& nome, const QString& letra, const QString& codigo,
                                              const QString& prefixo, int16_t indice) {
            pedidos << QString("%1 %2 %3 %4 %5").arg(nome, letra, codigo, prefixo).arg(indice);
            return pasta.filePath("azul.bmp");
        };
    }
    // The place of a name in the list, counted from 1, is also how the right answer is given: with
    // the default names 2 is green. An answer outside 1 to the list's length names no picture.
    LTgira& gira(int32_t resposta, const QStringList& nomes = {"vermelho.bmp", "verde.bmp", "azul.bmp"},
                 uint8_t borda = 1)
    {
        ColGiras::Campos c;
        c.nIndice = modelo.atual.colGiras->Count() + 1;
        c.nX = 1500; c.nY = 1500; c.largura = 1500; c.altura = 1500;
        c.objFig = std::make_shared<ListaFiguras>();
        for (int i = 0; i < nomes.size(); ++i)
            c.objFig->Add(static_cast<uint8_t>(i + 1), nomes.at(i));
        c.resposta = resposta;
        c.borda = borda;
        modelo.atual.colGiras->AddNew(c);
        return *modelo.atual.colGiras->Item(c.nIndice);
    }
    // Reads one pixel inside the picture, enough to tell the plain test files from each other and
    // from the grey placeholder.
    QColor cor(int16_t n) { return QColor(janela->gira[n]->picture().pixel(1, 1)); }
};

} // namespace

TEST(MostraGira, StateTableOfTheShow)
{
    const QColor cinza(192, 192, 192);
    struct Caso {
        const char* nome;
        uint8_t grava, modo, avalia, testeVest;
        int registrado; // -1 none; else the recorded choice (0: an answer without one)
        const char* legenda;
        QColor mostra;
        int16_t clicadas, qual;
    };
    // clicadas is the place of the picture on show, from which clicks go on, and qual is the
    // user's choice. A solved screen moves the first alone, giving 2 and 0 with green; a restored
    // choice sets both, such as 3 and 3 with blue. Grey goes with 0 and 0. The project's
    // exam-style flag makes no difference to the restored rows.
    const Caso casos[] = {
        {"in sequence, nothing recorded", 1, 1, 0, 0, -1, "", cinza, 0, 0},
        {"reached by a jump, not evaluated", 1, 2, 0, 0, -1, "", QColor(Qt::green), 2, 0},
        {"window captioned Hiperlink, not evaluated", 1, 1, 0, 0, -1, "Hiperlink", QColor(Qt::green), 2, 0},
        {"reached by a jump, evaluated", 1, 2, 1, 0, -1, "", cinza, 0, 0},
        {"exam-style choice equal to the right one", 1, 1, 0, 1, 2, "", QColor(Qt::green), 2, 2},
        {"exam-style choice of another picture", 1, 1, 0, 1, 3, "", QColor(Qt::blue), 3, 3},
        {"answer recorded without its choice", 1, 1, 0, 0, 0, "", cinza, 0, 0},
        // The choice the check recorded, as the screen shown again or the next start finds it.
        {"checked choice equal to the right one", 1, 1, 0, 0, 2, "", QColor(Qt::green), 2, 2},
        {"checked choice of another picture", 1, 1, 0, 0, 3, "", QColor(Qt::blue), 3, 3},
        {"details not recorded", 0, 1, 0, 1, 2, "", cinza, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Giras e;
        e.estado(c.grava, c.modo, c.avalia);
        e.modelo.objProjetoAtual->teste_vest = c.testeVest;
        // A window captioned "Hiperlink" counts as reached by a jump even though modo still says
        // 1, so the caption has to be set before the show.
        e.janela->setCaption(QString::fromLatin1(c.legenda));
        LTgira& d = e.gira(2);
        // -1 adds no entry, while 0 adds one that is done but has no choice; both must end at the
        // placeholder.
        if (c.registrado >= 0)
            e.registro(TipoObj::gira, 1)->alternativa_selecionada = static_cast<uint8_t>(c.registrado);
        e.mostra(TipoObj::gira, 1);
        EXPECT_EQ(e.cor(1), c.mostra);
        EXPECT_EQ(d.clicadas, c.clicadas);
        EXPECT_EQ(d.qual_escolhi, c.qual);
        EXPECT_TRUE(e.janela->gira[1]->isVisibleTo(e.janela->picCorpo));
        EXPECT_EQ(forms::tag(e.janela->gira[1]), "gira");
        EXPECT_EQ(e.modelo.sTipoObjAtual, "gira");
    }
}

TEST(MostraGira, PlaceholderBorderAndARightAnswerOutsideTheList)
{
    for (const int32_t resposta : {0, 4}) {
        SCOPED_TRACE(resposta);
        Giras e;
        // This is the state in which the right picture would be shown, so the grey comes from the
        // answer, 0 or 4 in a list of three, and not from the way the screen was reached.
        e.estado(1, 2, 0);
        LTgira& d = e.gira(resposta, {"vermelho.bmp", "verde.bmp", "azul.bmp"}, 0);
        e.mostra(TipoObj::gira, 1);
        controls::FxImage* c = e.janela->gira[1];
        EXPECT_TRUE(c->isVisibleTo(e.janela->picCorpo));
        EXPECT_EQ(e.cor(1), QColor(192, 192, 192));
        // The size tells the placeholder from the files of the list, which are 4 by 4; being
        // stretched, it still fills the control's whole area.
        EXPECT_EQ(c->picture().size(), QSize(20, 16));
        EXPECT_TRUE(c->stretch());
        EXPECT_EQ(c->borderStyle(), 0);
        EXPECT_EQ(d.clicadas, 0);
        EXPECT_EQ(c->geometry(), e.janela->twips().toPixels(1500, 1500, 1500, 1500));
    }
    Giras e;
    e.gira(1, {"vermelho.bmp"}, 1);
    e.mostra(TipoObj::gira, 1);
    EXPECT_EQ(e.janela->gira[1]->borderStyle(), 1);
}

TEST(MostraGira, EveryRemotePictureOfTheListIsFetchedUnderItsPlace)
{
    Giras e;
    e.estado(1, 2, 0);
    // This first one takes number 1, so the picture under test is control 2 and its number cannot
    // be confused with a place in the list.
    e.gira(1);
    LTgira& d = e.gira(3, {"vermelho.bmp", "HTTP://servidor/b.bmp", "http://servidor/c.bmp"});
    e.mostra(TipoObj::gira, 2);
    // The prefix ends in the place in the list and the last field is the control's number: the
    // second name of control 2 is asked for as "Gi2 2". The local first name causes no request, an
    // upper-case scheme counts as remote, and place 2 is fetched although place 3 is the one
    // shown.
    EXPECT_EQ(e.pedidos, QStringList({"HTTP://servidor/b.bmp I tela1 Gi2 2", "http://servidor/c.bmp I tela1 Gi3 2"}));
    // The right picture's local copy is shown, where the clicks go on from.
    EXPECT_EQ(e.cor(2), QColor(Qt::blue));
    EXPECT_EQ(d.clicadas, 3);
}

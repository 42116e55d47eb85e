// The choice tests, the blanks and the essays as a learner uses them: the letter panel
// clicked through its alternatives, an exam-style alternative chosen by its option
// picture, answers typed with Tab and Enter, the essay box's right button.
#include "EscolhaFixture.h"

#include "exercises/Dissertativas.h"
#include "exercises/EscolhaTestes.h"
#include "platform/controls/LimitesTexto.h"
#include "platform/forms/MousePointer.h"
#include "support/AlternativaMostrada.h"
#include "support/Medida.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(EscolhaTestes, ClicksOnTheLetterPanelRunThroughAToEAndBack)
{
    Escolha e;
    e.teste(3);
    controls::Painel3D* painel = e.janela->teste[1];
    QPlainTextEdit* texto = e.janela->alternativa[1];
    EXPECT_EQ(painel->caption(), "A");
    const QStringList letras{"B", "C", "D", "E", "A"};
    const QStringList textos{"dois", "tres", "quatro", "cinco", "um"};
    for (int i = 0; i < 5; ++i) {
        QTest::mouseClick(painel, Qt::LeftButton);
        EXPECT_EQ(painel->caption(), letras[i]);
        EXPECT_EQ(texto->toPlainText(), textos[i]);
    }
    EXPECT_TRUE(e.registrados().isEmpty()) << "the panel records nothing";

    e.modelo.nNivelAtual = 1;
    QTest::mouseClick(painel, Qt::LeftButton);
    EXPECT_EQ(painel->caption(), "A") << "another level's window";
}

// Alternatives of a lesson without a place to break: each shows, laid out and painted, while
// the window waits well under a second (a few tens of milliseconds on an idle machine), with
// all of its text up to the bounds of a text.
TEST(EscolhaTestes, AnAlternativeWithoutABreakShowsAtOnce)
{
    Escolha e;
    const QString longa(256 * 1024, QLatin1Char('x'));
    const QString enorme(1 << 20, QLatin1Char('y'));
    e.janela->show();
    QElapsedTimer relogio;
    relogio.start();
    e.teste(0, {longa, enorme, "tres", "quatro", "cinco"});
    QPlainTextEdit* texto = e.janela->alternativa[1];
    (void)texto->grab();
    EXPECT_LT(relogio.elapsed(), 2000) << "shown";
    controls::Painel3D* painel = e.janela->teste[1];
    const struct {
        QString letra;
        QString mostrado;
    } passos[] = {{"B", enorme.left(controls::kCaracteresMaximos)}, {"C", "tres"}, {"D", "quatro"}};
    // What the box shows, without the places to break it was given and the notice of a cut.
    const auto mostrado = [&] { return AlternativaMostrada(texto->toPlainText()).texto; };
    EXPECT_EQ(mostrado(), longa);
    for (const auto& p : passos) {
        relogio.restart();
        QTest::mouseClick(painel, Qt::LeftButton);
        (void)texto->grab();
        EXPECT_LT(relogio.elapsed(), 2000) << qPrintable(p.letra);
        EXPECT_EQ(painel->caption(), p.letra);
        EXPECT_EQ(mostrado(), p.mostrado);
    }
}

// A screen of thirty choice tests whose alternatives are a mebibyte each, of one letter
// or of scripts written without spaces (whose places to break Qt finds by dictionary or by
// syllable): the alternatives take the bounds of one text in all, so that the screen is
// shown, laid out and painted within a second of the window's processor time; the first
// shows its alternative up to the bounds of a text, those past the share show nothing but a
// short alternative of the last test still shows whole, and a click on the
// first one's letter panel shows its next alternative within the share.
TEST(EscolhaTestes, ThirtyTestsOfHugeAlternativesShareTheScreensBounds)
{
    // A text of one script is shown up to the bound of characters; one whose every letter
    // is of another script than the one before, up to the bound of runs of one script (at
    // least that many letters).
    constexpr qsizetype kCaracteres = controls::kCaracteresMaximos;
    constexpr qsizetype kTrechos = controls::kTrechosMaximos / controls::kPesoEscrita;
    const struct {
        const char* nome;
        QString letras;
        qsizetype mostrados;
    } casos[] = {
        {"one Latin letter", QStringLiteral("y"), kCaracteres},
        // A Thai letter, broken by a dictionary, takes three characters of the bound.
        {"one Thai letter", QString(QChar(0x0E01)), kCaracteres / controls::kPesoDicionario},
        {"a Thai word", QString::fromUtf8("ภาษาไทย"), kCaracteres / controls::kPesoDicionario},
        {"one Khmer letter", QString(QChar(0x1780)), kCaracteres},
        {"a Burmese syllable", QString::fromUtf8("\u1000\u103A"), kCaracteres},
        {"Thai, Lao, Khmer and ideographs mixed", QString::fromUtf8("\u0E01\u0E81\u1780\u4E2D"), kTrechos},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString enorme = c.letras.repeated((1 << 20) / c.letras.size());
        Escolha e;
        e.janela->show();
        const Medida medida;
        for (int i = 0; i < 30; ++i)
            e.teste(0, {enorme, enorme, "tres"});
        (void)e.janela->grab();
        // A few hundred milliseconds on an idle machine, processor time that other busy
        // cores add little to.
        EXPECT_LT(medida.cpuFioMs(), 1500);
        EXPECT_LT(medida.picoMb(), 200);
        // What a box shows, without the places to break it was given.
        const auto mostrado = [&](int i) { return AlternativaMostrada(e.janela->alternativa[i]->toPlainText()).texto; };
        qsizetype todos = 0;
        for (int i = 1; i <= 30; ++i)
            todos += mostrado(i).size();
        EXPECT_TRUE(enorme.startsWith(mostrado(1)));
        EXPECT_GE(mostrado(1).size(), c.mostrados);
        EXPECT_LE(todos, qsizetype(controls::kCaracteresMaximos * controls::kTextosPorTela));
        EXPECT_TRUE(mostrado(30).isEmpty());
        // Those cut say so; those left out show only the notice that they are.
        EXPECT_TRUE(AlternativaMostrada(e.janela->alternativa[1]->toPlainText()).cortada);
        EXPECT_TRUE(AlternativaMostrada(e.janela->alternativa[30]->toPlainText()).deFora);
        for (int clique = 0; clique < 2; ++clique)
            QTest::mouseClick(e.janela->teste[30], Qt::LeftButton);
        EXPECT_EQ(e.janela->teste[30]->caption(), "C");
        EXPECT_EQ(mostrado(30), "tres");

        const Medida clique;
        QTest::mouseClick(e.janela->teste[1], Qt::LeftButton);
        (void)e.janela->grab();
        EXPECT_LT(clique.cpuFioMs(), 1500);
        EXPECT_EQ(e.janela->teste[1]->caption(), "B");
        EXPECT_TRUE(enorme.startsWith(mostrado(1)));
        // Less only what the short alternative after it took (one paragraph's part of the
        // bounds, a ten-thousandth).
        EXPECT_GE(mostrado(1).size(), c.mostrados - c.mostrados / 1000);
    }
}

TEST(EscolhaTestes, AnOptionClickChoosesItsAlternativeAndMovesTheMark)
{
    Escolha e;
    e.testeVest(5, 1);
    e.testeVest(5, 3);
    e.tela().mensagem_fim_exercicios = "Fim!";
    const QImage escolhida = e.janela->opt2->picture();
    const QImage outra = e.janela->opt1->picture();

    QTest::mouseClick(e.janela->alter_vest_opt[8], Qt::LeftButton);
    EXPECT_EQ(e.modelo.atual.colTestes_vest->Item(2)->resposta_usu, 3);
    EXPECT_EQ(e.modelo.atual.colTestes_vest->Item(1)->resposta_usu, 0);
    for (int k = 6; k <= 10; ++k)
        EXPECT_EQ(e.janela->alter_vest_opt[k]->picture(), k == 8 ? escolhida : outra) << k;
    EXPECT_EQ(e.mensagensFim(), 0) << "test 1 is not answered";

    QTest::mouseClick(e.janela->alter_vest_opt[2], Qt::LeftButton); // wrong
    EXPECT_EQ(e.modelo.atual.colTestes_vest->Item(1)->resposta_usu, 2);
    EXPECT_EQ(e.mensagensFim(), 0);
    QTest::mouseClick(e.janela->alter_vest_opt[1], Qt::LeftButton); // right
    EXPECT_EQ(e.janela->alter_vest_opt[1]->picture(), escolhida);
    EXPECT_EQ(e.janela->alter_vest_opt[2]->picture(), outra);
    EXPECT_EQ(e.mensagensFim(), 1);

    // The alternative already chosen: nothing changes, nothing is checked.
    e.janela->alter_vest_opt[1]->setPicture(QImage());
    QTest::mouseClick(e.janela->alter_vest_opt[1], Qt::LeftButton);
    EXPECT_TRUE(e.janela->alter_vest_opt[1]->picture().isNull());
    QTest::mouseClick(e.janela->alter_vest_opt[4], Qt::LeftButton);
    EXPECT_EQ(e.mensagensFim(), 1) << "the end message comes once per load";
}

TEST(EscolhaTestes, ATestWithPicturesOfItsOwnShowsThemAndAnUnreadableOneIsLeft)
{
    Escolha e;
    QImage vermelho(10, 10, QImage::Format_RGB32);
    vermelho.fill(Qt::red);
    QImage azul(10, 10, QImage::Format_RGB32);
    azul.fill(Qt::blue);
    ASSERT_TRUE(vermelho.save(e.projeto.folder() + "/nao.png"));
    ASSERT_TRUE(azul.save(e.projeto.folder() + "/sim.png"));
    e.testeVest(3, 2);
    auto& t = *e.modelo.atual.colTestes_vest->Item(1);
    t.FigurasAlternativa->Add(1, "NAO.PNG");
    t.FigurasAlternativa->Add(2, "sim.png");
    QTest::mouseClick(e.janela->alter_vest_opt[2], Qt::LeftButton);
    EXPECT_EQ(e.janela->alter_vest_opt[2]->picture().pixelColor(2, 2), QColor(Qt::blue));
    EXPECT_EQ(e.janela->alter_vest_opt[1]->picture().pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(e.janela->alter_vest_opt[3]->picture().pixelColor(2, 2), QColor(Qt::red));

    t.FigurasAlternativa->Item(2)->arquivo = "sumiu.png";
    QTest::mouseClick(e.janela->alter_vest_opt[3], Qt::LeftButton);
    EXPECT_EQ(t.resposta_usu, 3);
    EXPECT_EQ(e.janela->alter_vest_opt[3]->picture().pixelColor(2, 2), QColor(Qt::red))
        << "the picture that cannot be read leaves the option as it was";
    EXPECT_EQ(e.janela->alter_vest_opt[2]->picture().pixelColor(2, 2), QColor(Qt::red));
}

TEST(Preenchimentos, TabAndEnterMoveOnWrapAndCheckTheEndOnlyThen)
{
    Escolha e;
    e.preenchimento("Terra");
    e.preenchimento("Marte");
    e.tela().mensagem_fim_exercicios = "Fim!";
    e.janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e.janela.get()));
    QLineEdit* um = e.janela->preenchimento[1];
    QLineEdit* dois = e.janela->preenchimento[2];
    um->setFocus();
    QTest::keyClicks(um, "Terra");
    QTest::keyClick(um, Qt::Key_Tab);
    EXPECT_EQ(um->text(), "Terra");
    EXPECT_EQ(QApplication::focusWidget(), dois);
    EXPECT_EQ(e.modelo.sTipoObjAtual, "preenchimento");
    EXPECT_EQ(e.modelo.nIndiceObjAtual, 2);
    QTest::keyClicks(dois, "Marte");
    EXPECT_EQ(e.mensagensFim(), 0) << "not while the learner types";
    QTest::keyClick(dois, Qt::Key_Return);
    EXPECT_EQ(dois->text(), "Marte") << "Enter leaves nothing in the blank";
    EXPECT_EQ(QApplication::focusWidget(), um) << "from the last blank back to the first";
    EXPECT_EQ(e.mensagensFim(), 1);
    QTest::keyClick(um, Qt::Key_Enter);
    EXPECT_EQ(e.mensagensFim(), 1);
    EXPECT_TRUE(e.registrados().isEmpty());
}

TEST(Preenchimentos, ABlankOfOneCharacterTakesEachTypedCharacterInPlace)
{
    Escolha e;
    e.preenchimento("x", 1);
    e.preenchimento("Longo", 0);
    QLineEdit* um = e.janela->preenchimento[1];
    QTest::keyClick(um, Qt::Key_A);
    QTest::keyClick(um, Qt::Key_B);
    EXPECT_EQ(um->text(), "b");
    QTest::keyClick(um, Qt::Key_Backspace);
    EXPECT_EQ(um->text(), "");
    QLineEdit* dois = e.janela->preenchimento[2];
    QTest::keyClicks(dois, "ab");
    EXPECT_EQ(dois->text(), "ab");

    e.modelo.nNivelAtual = 1; // another level's window: the keys are the box's own
    QTest::keyClick(um, Qt::Key_C);
    QTest::keyClick(um, Qt::Key_D);
    EXPECT_EQ(um->text(), "c");
}

TEST(Dissertativas, TheRightButtonOpensTheEssayEditorOnTheBoxTheLeftOneDoesNot)
{
    Escolha e;
    std::vector<int> abertos;
    e.ex.servicos.frmTxDissert = [&](controle&) { abertos.push_back(e.modelo.nIndiceObjAtual); };
    controls::TextoRico* caixa = e.janela->Dissertativa.Load(2);
    caixa->setGeometry(10, 10, 200, 100);
    caixa->show();
    QTest::mouseClick(caixa->viewport(), Qt::LeftButton);
    EXPECT_TRUE(abertos.empty());
    e.modelo.nNivelAtual = 1;
    QTest::mouseClick(caixa->viewport(), Qt::RightButton);
    EXPECT_TRUE(abertos.empty());
    e.modelo.nNivelAtual = 0;
    QTest::mouseClick(caixa->viewport(), Qt::RightButton);
    EXPECT_EQ(abertos, std::vector<int>{2});
    // The box itself stays read-only: the answer is written in the editor.
    EXPECT_TRUE(caixa->isReadOnly());
}

TEST(EscolhaTestes, PointersOverTheExercises)
{
    Escolha e;
    e.teste(1);
    e.preenchimento("a");
    e.par("Sol");
    e.lacuna(1).dica = "quente";
    const auto move = [](QWidget* w) {
        QMouseEvent m(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &m);
        return forms::mousePointer();
    };
    EXPECT_EQ(move(e.janela->teste[1]), forms::MousePointer::UpArrow);
    EXPECT_EQ(move(e.janela->alternativa[1]->viewport()), forms::MousePointer::IBeam);
    EXPECT_EQ(move(e.janela->preenchimento[1]), forms::MousePointer::IBeam);
    EXPECT_EQ(move(e.janela->arrastar[1]), forms::MousePointer::Size);
    EXPECT_EQ(move(e.janela->soltar[1]), forms::MousePointer::UpArrow);
    e.lacuna(1).dica.clear();
    EXPECT_EQ(move(e.janela->soltar[1]), forms::MousePointer::Arrow);
    forms::setMousePointer(forms::MousePointer::Default);
}

} // namespace

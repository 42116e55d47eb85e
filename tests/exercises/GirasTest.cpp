// Rotating pictures answered with the mouse, plain and with effects: each click shows the
// next picture and makes its place the choice; missing files, remote copies, the window's
// level, the pointer; nothing is recorded and no end message follows from a click.
#include "ExerciciosFixture.h"
#include "presentation/GirasFixture.h"

#include "exercises/FimExercicios.h"
#include "exercises/Giras.h"
#include "platform/forms/MousePointer.h"

#include <QDateTime>
#include <QFile>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Giras : ExerciciosJanela, PastaGiras {
    Giras()
    {
        preparaMostra(*this);
        ex.mapa = &mapa;
        // The downloads folder is handed over as a function, so its value is read from the fixture
        // each time it is asked for, not fixed at this point.
        ligaGiras(ex, *janela, [this] { return downloads; });
    }
    // An object of the kind over the pictures, shown with nothing recorded.
    void nova(uint8_t tipo, int32_t resposta, const QStringList& nomes, uint8_t fig1 = 0)
    {
        // fig1, the picture to show at once, reaches only the effects kind; for the plain kind it
        // is dropped.
        if (tipo == TipoObj::gira)
            novaGira(modelo, resposta, nomes);
        else
            novaGiraEfeito(modelo, static_cast<uint8_t>(resposta), nomes, fig1);
        // The object just added has the highest index, which equals the count, so calling nova
        // twice shows objects 1 and 2 in turn.
        ctx.rotinas.rotina(tipo)->mostra(static_cast<int16_t>(quantas(tipo)));
    }
    int32_t quantas(uint8_t tipo) const
    {
        return tipo == TipoObj::gira ? modelo.atual.colGiras->Count() : modelo.atual.colGirasEfeito->Count();
    }
    controls::FxImage& controle(uint8_t tipo, int16_t n = 1)
    {
        return tipo == TipoObj::gira ? *janela->gira[n] : *janela->gira_efeito[n];
    }
    // The events go straight to the control, whatever lies over it, and are handled before the
    // call returns, so a test can read the new state on the next line.
    void clica(uint8_t tipo, int16_t n = 1) { QTest::mouseClick(&controle(tipo, n), Qt::LeftButton, {}, QPoint(3, 3)); }
    // clicadas and qual_escolhi of the object.
    std::pair<int16_t, int16_t> estado(uint8_t tipo, int16_t n = 1)
    {
        // The two numbers agree as long as pictures can be shown. They part when one fails:
        // clicadas has moved on to the failing place, while qual_escolhi keeps the last choice
        // that worked, or 0 if there was none.
        if (tipo == TipoObj::gira) {
            const LTgira& d = *modelo.atual.colGiras->Item(n);
            return {d.clicadas, d.qual_escolhi};
        }
        const LTgira_efeito& d = *modelo.atual.colGirasEfeito->Item(n);
        return {d.clicadas, d.qual_escolhi};
    }
    QColor mostrada(uint8_t tipo, int16_t n = 1) { return cor(controle(tipo, n)); }
};

// The tests that loop over this hold both kinds to the same behaviour, with a fresh window for
// each kind.
const uint8_t kTipos[] = {TipoObj::gira, TipoObj::gira_efeito};
// The exact line the fixture's exibeMensagem records: "msg ", the title, "|" and the text.
const QString kNaoEncontrado = QStringLiteral("msg Lumitrovo - Apresentação|Arquivo não encontrado !");

} // namespace

TEST(Giras, ClicksCycleThroughThePicturesAndTheChoiceFollows)
{
    for (const uint8_t tipo : kTipos) {
        SCOPED_TRACE(int(tipo));
        Giras g;
        g.nova(tipo, 3, {"vermelho.bmp", "verde.png", "azul.bmp"});
        // The grey of the placeholder: before the first click no picture has been chosen.
        EXPECT_EQ(g.mostrada(tipo), QColor(192, 192, 192));
        const QColor esperadas[] = {Qt::red, Qt::green, Qt::blue, Qt::red, Qt::green};
        for (int16_t vez = 1; vez <= 5; ++vez) {
            g.clica(tipo);
            // Places run from 1 to 3 and wrap: click 3 gives (3-1)%3+1 = 3, click 4 gives 1 again,
            // click 5 gives 2, the green one.
            const int16_t lugar = static_cast<int16_t>((vez - 1) % 3 + 1);
            EXPECT_EQ(g.mostrada(tipo), esperadas[vez - 1]) << "click " << vez;
            EXPECT_EQ(g.estado(tipo), std::make_pair(lugar, lugar)) << "click " << vez;
        }
        EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Default);
        EXPECT_TRUE(g.feitos.isEmpty());
    }
}

TEST(Giras, TheEffectKindPutsItsFilesByTheFxRuleAndComesToTheFront)
{
    Giras g;
    g.nova(TipoObj::gira_efeito, 1, {"verde.png", "azul.bmp"});
    controls::FxImage& c = g.controle(TipoObj::gira_efeito);
    // A sibling created later lies above the control. Qt keeps a parent's children in stacking
    // order and raise() moves a widget to the end of the list, so being last in children() means
    // being in front.
    auto* porCima = new QWidget(g.janela->picCorpo);
    porCima->show();
    g.clica(TipoObj::gira_efeito);
    EXPECT_EQ(c.fileName(), g.mapa.toLocal("verde.png"));
    EXPECT_EQ(g.janela->picCorpo->children().last(), &c);
    EXPECT_FALSE(c.notify());
    // Covered once more, to show that every click brings the control forward and not just the
    // first one.
    porCima->raise();
    g.clica(TipoObj::gira_efeito);
    EXPECT_EQ(g.mostrada(TipoObj::gira_efeito), QColor(Qt::blue));
    EXPECT_EQ(g.janela->picCorpo->children().last(), &c);
}

TEST(Giras, ASinglePictureIsReadAgainAtEveryClick)
{
    for (const uint8_t tipo : kTipos) {
        SCOPED_TRACE(int(tipo));
        Giras g;
        g.nova(tipo, 1, {"vermelho.bmp"});
        // With one picture the next place is always 1 again, so the second click must go back to
        // the file rather than keep what is displayed; the yellow that replaces the red under the
        // same name proves it.
        g.clica(tipo);
        EXPECT_EQ(g.mostrada(tipo), QColor(Qt::red));
        QImage amarelo(4, 4, QImage::Format_RGB32);
        amarelo.fill(Qt::yellow);
        ASSERT_TRUE(amarelo.save(g.pasta.filePath("vermelho.bmp")));
        // The file changes as it would between two clicks: later than the file system's
        // time stamp resolution, by which the decoded copies tell a changed file.
        QFile mudado(g.pasta.filePath("vermelho.bmp"));
        ASSERT_TRUE(mudado.open(QIODevice::ReadWrite));
        ASSERT_TRUE(mudado.setFileTime(QDateTime::currentDateTime().addSecs(2), QFileDevice::FileModificationTime));
        mudado.close();
        g.clica(tipo);
        EXPECT_EQ(g.mostrada(tipo), QColor(Qt::yellow));
        EXPECT_EQ(g.estado(tipo), std::make_pair(int16_t(1), int16_t(1)));
    }
}

TEST(Giras, AClickOnAWindowOfAnotherLevelChangesNothing)
{
    for (const uint8_t tipo : kTipos) {
        SCOPED_TRACE(int(tipo));
        Giras g;
        g.nova(tipo, 1, {"vermelho.bmp", "verde.png"});
        // The window belongs to level 0, so with level 1 current its clicks are ignored. They are
        // not counted for later either: back on level 0 the next click gives place 1, not 2.
        g.modelo.nNivelAtual = 1;
        g.clica(tipo);
        EXPECT_EQ(g.estado(tipo), std::make_pair(int16_t(0), int16_t(0)));
        EXPECT_EQ(g.mostrada(tipo), QColor(192, 192, 192));
        g.modelo.nNivelAtual = 0;
        g.clica(tipo);
        EXPECT_EQ(g.estado(tipo), std::make_pair(int16_t(1), int16_t(1)));
    }
}

TEST(Giras, AMissingLocalFileSaysSoAndTheNextClickGoesOn)
{
    for (const uint8_t tipo : kTipos) {
        for (const char* falta : {"falta.bmp", "falta.jpg"}) {
            SCOPED_TRACE(QString("%1 %2").arg(tipo).arg(falta).toStdString());
            Giras g;
            g.nova(tipo, 3, {"vermelho.bmp", QString::fromLatin1(falta), "azul.bmp"});
            // Click 1 shows red. Click 2 reaches the absent file: the message comes, red stays on
            // view, and the state becomes place 2 with choice 1. Because the place moves on
            // despite the failure, click 3 reaches the blue picture instead of stumbling over the
            // same file again.
            g.clica(tipo);
            g.clica(tipo);
            EXPECT_EQ(g.feitos, QStringList{kNaoEncontrado});
            EXPECT_EQ(g.mostrada(tipo), QColor(Qt::red));
            EXPECT_EQ(g.estado(tipo), std::make_pair(int16_t(2), int16_t(1)));
            // The pointer must be back to normal on the failing path as well, not only after a
            // picture was shown.
            EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Default);
            g.clica(tipo);
            EXPECT_EQ(g.mostrada(tipo), QColor(Qt::blue));
            EXPECT_EQ(g.estado(tipo), std::make_pair(int16_t(3), int16_t(3)));
        }
    }
}

TEST(Giras, AFileThatIsNoPictureAndAnEmptyListShowTheirFailure)
{
    for (const uint8_t tipo : kTipos) {
        SCOPED_TRACE(int(tipo));
        Giras g;
        QFile f(g.pasta.filePath("estragado.bmp"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        f.close();
        // Object 1 has a file whose content is no picture, object 2 has no pictures at all. Both
        // were shown beforehand without a message; the failure appears only with the click.
        g.nova(tipo, 1, {"estragado.bmp"});
        g.nova(tipo, 1, {});
        g.clica(tipo, 1);
        EXPECT_EQ(g.feitos, QStringList{"msg Lumitrovo - Apresentação|481:Imagem inválida"});
        EXPECT_EQ(g.estado(tipo, 1), std::make_pair(int16_t(1), int16_t(0)));
        g.feitos.clear();
        g.clica(tipo, 2);
        // The size is asserted first because first() must not be called on an empty list. Only the
        // title of this message is fixed, and that it differs from the one for a file not found.
        ASSERT_EQ(g.feitos.size(), 1);
        EXPECT_TRUE(g.feitos.first().startsWith("msg Lumitrovo - Apresentação|"));
        EXPECT_NE(g.feitos.first(), kNaoEncontrado);
        // Even with an empty list the click counts as place 1, and the choice stays 0.
        EXPECT_EQ(g.estado(tipo, 2), std::make_pair(int16_t(1), int16_t(0)));
        EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Default);
    }
}

TEST(Giras, RemotePicturesShowTheCopiesTheShowingFetchedAndNothingElse)
{
    for (const uint8_t tipo : kTipos) {
        SCOPED_TRACE(int(tipo));
        Giras g;
        // The screen's code is part of the local copies' names, so it is set before nova, whose
        // showing fetches them.
        g.tela().codigo = "T01";
        g.nova(tipo, 1, {"vermelho.bmp", "http://servidor/b.bmp", "HTTP://servidor/sem_copia.bmp", "FTP:sembarra.bmp"});
        // The copy of picture 3 went away after the showing; picture 4's name holds no "/".
        const QString prefixo = tipo == TipoObj::gira ? "Gi" : "GE";
        // The name is built the way the showing builds it, with a prefix for the kind and the
        // picture's place, "Gi3" or "GE3". A successful removal also proves that the copy had been
        // there.
        ASSERT_TRUE(QFile::remove(NomeLocalArquivoWeb(g.downloads, QString("HTTP://servidor/sem_copia.bmp"), "I",
                                                      QString("T01"), prefixo + "3", int32_t(1))));
        // Forgets the downloads made by the showing, so that whatever is in the list at the end
        // could only come from the clicks.
        g.pedidos.clear();
        g.clica(tipo);
        g.clica(tipo);
        EXPECT_EQ(g.mostrada(tipo), QColor(Qt::blue));
        // A remote picture without its copy behaves differently from an absent local file: no
        // message comes and the choice moves on with the place, to 3 and then 4, while the blue of
        // picture 2 stays on view.
        g.clica(tipo);
        EXPECT_EQ(g.mostrada(tipo), QColor(Qt::blue));
        EXPECT_EQ(g.estado(tipo), std::make_pair(int16_t(3), int16_t(3)));
        g.clica(tipo);
        EXPECT_EQ(g.mostrada(tipo), QColor(Qt::blue));
        EXPECT_EQ(g.estado(tipo), std::make_pair(int16_t(4), int16_t(4)));
        EXPECT_TRUE(g.feitos.isEmpty());
        EXPECT_TRUE(g.pedidos.isEmpty()) << "a click downloads nothing";
    }
}

TEST(Giras, ClicksRecordNothingAndTheRightPictureReachedMakesTheScreenDone)
{
    for (const uint8_t tipo : kTipos) {
        SCOPED_TRACE(int(tipo));
        Giras g;
        // Detailed recording is switched on and an end message is set, so the empty register and
        // the empty call list below are due to the click itself and not to these being off.
        g.modelo.objProjetoAtual->grava_teste_detalhe = 1;
        g.tela().mensagem_fim_exercicios = "Muito bem!";
        g.nova(tipo, 2, {"vermelho.bmp", "verde.png", "azul.bmp"});
        g.clica(tipo);
        EXPECT_FALSE(fimExercicios(g.ex, *g.janela));
        g.clica(tipo);
        EXPECT_EQ(g.mostrada(tipo), QColor(Qt::green));
        EXPECT_TRUE(fimExercicios(g.ex, *g.janela));
        EXPECT_EQ(g.modelo.objExeTelaAtual->ColExeObjetos->Count(), 0);
        EXPECT_TRUE(g.feitos.isEmpty()) << "no end message from a click";
        // Done follows the current choice: picture 1 no, picture 2, the right one, yes, and
        // clicking on to picture 3 takes it back.
        g.clica(tipo);
        EXPECT_FALSE(fimExercicios(g.ex, *g.janela));
    }
}

TEST(Giras, APictureBroughtBackIsWhereTheClicksGoOnFrom)
{
    // The picture a screen shows again (the learner's choice as the register holds it at
    // his next start or on a return, the right one in a review): the next click shows the
    // picture after it, as it would have had he never left. The right picture is the third.
    const QColor cinza(192, 192, 192);
    // Each row sets the project and navigation mode, what the register holds and the first
    // picture, then gives the colour before and after one click. Recorded 2 shows green and the
    // click goes on to place 3, blue; recorded 3 shows blue and wraps to place 1, red. A recorded
    // choice wins over fig1: with fig1 1 and choice 2 the screen opens on green, not red.
    struct Caso {
        const char* nome;
        uint8_t testeVest, modo, fig1;
        int registrado; // -1 none; else the recorded choice (0: an answer without one)
        QColor antes, depois;
        int16_t lugar; // the place shown after the click
    };
    const Caso casos[] = {
        {"exam-style, the right picture", 1, 1, 1, 3, Qt::blue, Qt::red, 1},
        {"exam-style, the first picture", 1, 1, 0, 1, Qt::red, Qt::green, 2},
        {"exam-style, the second picture", 1, 1, 0, 2, Qt::green, Qt::blue, 3},
        {"exam-style with a first picture, the second", 1, 1, 1, 2, Qt::green, Qt::blue, 3},
        {"the choice the check recorded", 0, 1, 0, 2, Qt::green, Qt::blue, 3},
        {"a review shows the right picture", 0, 2, 0, -1, Qt::blue, Qt::red, 1},
        {"an answer recorded without its choice waits on the placeholder", 0, 1, 0, 0, cinza, Qt::red, 1},
    };
    for (const uint8_t tipo : kTipos) {
        for (const Caso& c : casos) {
            // The plain kind has no first picture of its own.
            if (tipo == TipoObj::gira && c.fig1 == 1)
                continue;
            SCOPED_TRACE(testing::Message() << int(tipo) << ": " << c.nome);
            Giras g;
            // All these settings and the recorded choice must be in place before nova, because the
            // showing reads them to decide which picture to bring back.
            g.modelo.objProjetoAtual->grava_teste_detalhe = 1;
            g.modelo.objProjetoAtual->teste_vest = c.testeVest;
            g.modelo.nModoNavegacao = c.modo;
            g.tela().avalia_hiperlink = 0;
            if (c.registrado >= 0)
                g.registraEscolha(g.modelo, tipo, 1, static_cast<uint8_t>(c.registrado));
            g.nova(tipo, 3, {"vermelho.bmp", "verde.png", "azul.bmp"}, c.fig1);
            EXPECT_EQ(g.mostrada(tipo), c.antes);
            // Checked before any click: the restored choice by itself has to count as the answer.
            if (c.registrado == 3) {
                EXPECT_TRUE(fimExercicios(g.ex, *g.janela)) << "the right picture brought back is the answer";
            }
            g.clica(tipo);
            EXPECT_EQ(g.mostrada(tipo), c.depois);
            EXPECT_EQ(g.estado(tipo), std::make_pair(c.lugar, c.lugar));
        }
    }
}

TEST(Giras, TheMouseOverARotatingPictureShowsThePointingHand)
{
    Giras g;
    g.nova(TipoObj::gira, 1, {"vermelho.bmp"});
    g.nova(TipoObj::gira_efeito, 1, {"vermelho.bmp"});
    // Sends the move event straight to the widget, so the result does not depend on where the real
    // pointer is.
    const auto move = [](QWidget& w) {
        QMouseEvent e(QEvent::MouseMove, QPointF(2, 2), w.mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(&w, &e);
    };
    // Also on a window of another level.
    forms::setMousePointer(forms::MousePointer::Default);
    g.modelo.nNivelAtual = 1;
    // The two kinds show the hand by different means: the effects control through its own cursor,
    // leaving the application-wide pointer alone, the plain one through that pointer. The effects
    // kind goes first so that the pointer can still be seen at Default.
    move(g.controle(TipoObj::gira_efeito));
    EXPECT_EQ(g.controle(TipoObj::gira_efeito).cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Default);
    move(g.controle(TipoObj::gira));
    EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Custom);
    // The pointer is shared by the whole process, and other tests expect to find it at Default.
    forms::setMousePointer(forms::MousePointer::Default);
}

TEST(Giras, TheEndOfADrawingSwitchesTheNotificationOff)
{
    Giras g;
    g.nova(TipoObj::gira_efeito, 1, {"vermelho.bmp"}, 1);
    controls::FxImage& c = g.controle(TipoObj::gira_efeito);
    for (const bool transparente : {false, true}) {
        c.setTransparent(transparente);
        // Notification is switched on again in each round, as the round before has left it off;
        // the signal is then emitted by hand in place of a real drawing, with the control opaque
        // and transparent.
        c.setNotify(true);
        emit c.drawingFinished();
        EXPECT_FALSE(c.notify());
    }
}

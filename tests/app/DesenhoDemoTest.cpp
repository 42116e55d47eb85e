// The drawing tool in the running demo: the label "Desenhar sobre a tela" of the screen
// "figuras" (function code 319) opens the drawing window over a picture of the screen; a
// rectangle dragged with the mouse shows in the window, and "Grava" writes a bitmap of the
// screen's size that opens. Function 318 saves the shown screen itself.
#include "accessories/RenderizaTela.h"
#include "drawing/frmDesenho.h"
#include "drawing/frmGetArq.h"
#include "platform/controls/FxLabel.h"
#include "support/DemoIniciada.h"
#include "support/EnvGuard.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void move(QWidget* w, QPoint p, Qt::MouseButtons botoes)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton, botoes, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The demo started with the home folder (the save window's first folder) in a folder of
// the test's own, on the screen "figuras".
class DesenhoDemo : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(inicia()); }
    DemoIniciada demo;
    EstadoPlayer& p = demo.p;
    QTemporaryDir casa;
    EnvGuard home{"HOME", casa.path().toUtf8()};
    QImage tela;       // the screen as a picture
    QImage fundoAntes; // the body's own background
    bool inicia();
};

bool mostraFiguras(EstadoPlayer& p)
{
    controle& janela = *p.objJanelaBase;
    p.modelo.sProximaTela = QStringLiteral("figuras");
    janela.servicos().apagar_Tela();
    janela.servicos().carregar_tela(QStringLiteral("figuras"), true);
    return QTest::qWaitFor([&] { return janela.rotulo.IsLoaded(4) && janela.rotulo[4]->isVisible(); }, 20000);
}

bool DesenhoDemo::inicia()
{
    if (demo.inicia() != ResultadoInicio::JanelaMostrada
        || !QTest::qWaitFor([this] { return !p.inicio.lFundoVisivel; }, 20000) || !mostraFiguras(p))
        return false;
    controle& janela = *p.objJanelaBase;
    tela = renderizacao::renderiza(janela, renderizacao::Membro::Captura);
    fundoAntes = janela.picCorpo->picture();
    return true;
}

// The save window answered with a name in the first folder of its tree.
void gravaComo(forms::ScriptedDialogs& dialogs, const QString& nome)
{
    dialogs.answer([nome](forms::ModalForm& f) {
        auto& w = dynamic_cast<desenho::frmGetArq&>(f);
        w.txArq->setText(nome);
        QTest::mouseClick(w.btnOk, Qt::LeftButton);
    });
}

} // namespace

TEST_F(DesenhoDemo, TheDrawingLabelOpensTheToolOverTheScreenAndGravaWritesTheDrawing)
{
    controle& janela = *p.objJanelaBase;

    QTest::mouseClick(janela.rotulo[4], Qt::LeftButton);
    auto* d = qobject_cast<desenho::frmDesenho*>(p.janelaDesenho.data());
    ASSERT_TRUE(d);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    EXPECT_TRUE(d->isMaximized());
    ASSERT_TRUE(d->paleta && d->paleta->isVisible());
    EXPECT_EQ(d->ferramentas.canvas().size(), tela.size());
    EXPECT_EQ(d->ferramentas.canvas().pixel(200, 250), tela.pixel(200, 250)) << "the canvas is the screen";
    EXPECT_EQ(janela.picCorpo->picture().convertToFormat(QImage::Format_RGB32), fundoAntes.convertToFormat(QImage::Format_RGB32)) << "the screen's own background is back";

    d->paleta->botao(QStringLiteral("Quadrado"))->trigger();
    d->ferramentas.nLarguraLinha = 4;
    QWidget* vista = d->picCorpo;
    const QPoint a(300, 100), b(500, 220);
    move(vista, a, Qt::NoButton);
    QTest::mousePress(vista, Qt::LeftButton, Qt::NoModifier, a);
    for (int i = 1; i <= 10; ++i)
        move(vista, a + (b - a) * i / 10, Qt::LeftButton);
    QTest::mouseRelease(vista, Qt::LeftButton, Qt::NoModifier, b);
    QApplication::processEvents();

    const QImage grab = d->grab().toImage();
    const QDir fotos(QStringLiteral(TROVO_BINARY_DIR "/screenshots"));
    QDir().mkpath(fotos.path());
    grab.save(fotos.filePath(QStringLiteral("desenho.png")));
    const QPoint origem = vista->mapTo(d, QPoint(0, 0));
    const qreal dpr = grab.devicePixelRatio();
    const auto pixelDaGrab = [&](QPoint q) { return grab.pixel(((origem + q) * dpr)); };
    // The gesture starts at the first move with the button held: (320, 112).
    EXPECT_EQ(pixelDaGrab(QPoint(321, 160)), qRgb(0, 0, 0)) << "the rectangle's left side shows";
    EXPECT_EQ(pixelDaGrab(QPoint(400, 160)), tela.pixel(400, 160)) << "its inside is the screen";

    gravaComo(demo.dialogs, QStringLiteral("desenho"));
    d->paleta->botao(QStringLiteral("Grava"))->trigger();
    QImageReader leitor(casa.filePath(QStringLiteral("desenho.bmp")));
    EXPECT_EQ(leitor.format(), "bmp");
    const QImage lida = leitor.read();
    EXPECT_EQ(lida.size(), tela.size());
    EXPECT_EQ(lida.pixel(321, 160), qRgb(0, 0, 0));

    // "Sair" closes the tool and its palette.
    d->paleta->botao(QStringLiteral("Sair"))->trigger();
    EXPECT_TRUE(QTest::qWaitFor([this] { return p.janelaDesenho.isNull(); }, 5000));
}

TEST_F(DesenhoDemo, SavingTheScreenAsAPictureWritesItsCaptureAndRestoresTheScreen)
{
    controle& janela = *p.objJanelaBase;

    gravaComo(demo.dialogs, QStringLiteral("tela.BMP"));
    p.ativacao->servicos.avaliaFuncao(janela, 318, 0, QString(), false, 0, 0);
    const QImage lida(casa.filePath(QStringLiteral("tela.BMP")));
    ASSERT_FALSE(lida.isNull());
    EXPECT_EQ(lida.size(), tela.size());
    EXPECT_EQ(lida.pixel(200, 250), tela.pixel(200, 250));
    EXPECT_EQ(janela.picCorpo->picture().convertToFormat(QImage::Format_RGB32), fundoAntes.convertToFormat(QImage::Format_RGB32));

    // Cancelled: no file.
    demo.dialogs.answer([](forms::ModalForm& f) { f.press(0); });
    p.ativacao->servicos.avaliaFuncao(janela, 318, 0, QString(), false, 0, 0);
    EXPECT_EQ(QDir(casa.path()).entryList(QDir::Files), QStringList{"tela.BMP"});
}

// The demo's screen of forms printed from the window's menu "Imprimir" through the print
// preview into a PDF file: its texts can be found in the file, and the preview and the
// page are saved as pictures under build/screenshots for anyone to look at.
#include "accessories/RenderizaTela.h"
#include "accessories/rptObjeto.h"
#include "app/Inicio.h"
#include "support/DemoIniciada.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(ImpressaoDemo, TheScreenOfFormsPrintsThroughThePreviewIntoAPdfWhoseTextsCanBeFound)
{
    DemoIniciada demo;
    EstadoPlayer& p = demo.p;
    ASSERT_EQ(demo.inicia(), ResultadoInicio::JanelaMostrada);
    ASSERT_TRUE(QTest::qWaitFor([&p] { return !p.inicio.lFundoVisivel; }, 20000));
    controle& janela = *p.objJanelaBase;
    p.modelo.sProximaTela = QStringLiteral("formas");
    janela.servicos().apagar_Tela();
    janela.servicos().carregar_tela(QStringLiteral("formas"), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela.Texto.IsLoaded(2) && janela.Mensagem.IsLoaded(1); }, 20000));

    const QString pasta = QStringLiteral(TROVO_BINARY_DIR) + "/screenshots";
    QDir().mkpath(pasta);
    // The screen as the capture renders it, to be looked at beside the printed page.
    ASSERT_TRUE(renderizacao::renderiza(janela, renderizacao::Membro::Captura).save(pasta + "/demo-formas-captura.png"));
    const QString pdf = pasta + "/demo-formas-impressao.pdf";
    QFile::remove(pdf);
    impressaoDe(p).arquivoPdf = [&] { return pdf; };
    bool aberto = false;
    QTimer::singleShot(0, [&] {
        rptObjeto& r = impressaoDe(p).relatorio();
        aberto = r.isVisible();
        r.grab().save(pasta + "/demo-formas-previa.png"); // the preview as the user sees it
        r.ferramenta(2)->trigger(); // Imprimir
        r.ferramenta(11)->trigger(); // the viewer's close
    });
    janela.mnuimprimir->action()->trigger();
    EXPECT_TRUE(aberto);
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(demo.dialogs.asked().empty());

    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!texto.waitForStarted(5000))
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    texto.waitForFinished(30000);
    const QString lido = QString::fromUtf8(texto.readAllStandardOutput()).simplified();
    for (const char* esperado : {"Textos, linhas, retângulos e mensagens", "Clique aqui", "Um texto digitado"})
        EXPECT_TRUE(lido.contains(QString::fromUtf8(esperado))) << esperado << " in: " << lido.toStdString();

    // The page as a picture, to be looked at.
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf,
                       pasta + "/demo-formas-impressao"});
    const QImage pagina(pasta + "/demo-formas-impressao-1.png");
    ASSERT_FALSE(pagina.isNull());
    // Where a point of the screen lies on the page at 60 dots per inch: the screen fills
    // the picture box as far as its proportions allow, centred in it.
    const rptObjeto& r = impressaoDe(p).relatorio();
    const QRectF caixa = r.Image1.retangulo();
    const double f = std::min(caixa.width() / r.tamanhoFigura.width(), caixa.height() / r.tamanhoFigura.height());
    const QPointF canto = rptObjeto::origemCabecalho() + caixa.topLeft() +
                          QPointF(caixa.width() - f * r.tamanhoFigura.width(), caixa.height() - f * r.tamanhoFigura.height()) / 2;
    const auto naPagina = [&](QPoint tela) { return ((canto + QPointF(tela) * f) / 24.0).toPoint(); };
    // Both rich texts show their letters.
    for (int k = 1; k <= 2; ++k) {
        const QRect texto = janela.Texto[k]->geometry();
        const QRect area(naPagina(texto.topLeft()), naPagina(texto.topLeft() + QPoint(texto.width(), 40)));
        int escuros = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                escuros += qGray(pagina.pixel(x, y)) < 140;
        EXPECT_GT(escuros, 30) << "rich text " << k;
    }
}

// The print preview: its toolbar as the callers prepare it, the page model that the six
// added tools change, the three ways of filling it, and printing a page into a PDF file.
#include "accessories/rptObjeto.h"
#include "support/LayoutJanela.h"
#include "support/TesteFilho.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The text of a PDF file as pdftotext reads it; skips when the tool is missing.
QString textoPdf(const QString& arquivo)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {arquivo, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(rptObjeto, TheToolbarIsPreparedOnceWithItsCaptionsTooltipsAndSwitchedOffTools)
{
    rptObjeto r;
    r.preparaToolbar();
    r.preparaToolbar(); // built once: a second preparation adds nothing
    ASSERT_EQ(r.numeroFerramentas(), 20);
    ASSERT_EQ(r.ferramenta(20), nullptr);
    struct Esperado {
        int posicao;
        const char* legenda;
        const char* dica;
    };
    const Esperado esperados[] = {
        {2, "Imprimir", "Imprimir"},
        {4, "Zoom -", "Recua visão"},
        {5, "Zoom +", "Aproxima visão"},
        {14, "Margem ->", "Desloca margem para a direita"},
        {15, "Margem <-", "Desloca margem para a esquerda"},
        // Without a tooltip of their own the toolkit shows the caption.
        {16, "Reduz largura", "Reduz largura"},
        {17, "Aumenta largura", "Aumenta largura"},
        {18, "Reduz altura", "Reduz altura"},
        {19, "Aumenta altura", "Aumenta altura"},
    };
    for (const Esperado& e : esperados) {
        SCOPED_TRACE(e.posicao);
        EXPECT_EQ(r.ferramenta(e.posicao)->text(), QString::fromUtf8(e.legenda));
        EXPECT_EQ(r.ferramenta(e.posicao)->toolTip(), QString::fromUtf8(e.dica));
    }
    for (int i = 0; i < 20; ++i) {
        const bool desligada = i == 0 || i == 6 || (i >= 8 && i <= 10) || i == 12 || i == 13;
        EXPECT_EQ(r.ferramenta(i)->isVisible(), !desligada) << i;
    }
    EXPECT_EQ(r.windowTitle(), QStringLiteral("Lumitrovo - Impressão"));
}

TEST(rptObjeto, TheAddedToolsMoveAndResizeTheControlOfTheContentKindAndTheReportRunsAgain)
{
    rptObjeto r;
    r.preparaToolbar();
    struct Caso {
        QString tipo;
        int posicao;
        ControleRelatorio esperadoImagem;
        ControleRelatorio esperadoRotulo;
    };
    const ControleRelatorio imagem{2400, 165, 5415, 3900, true};
    const ControleRelatorio rotulo{930, 82, 2268, 850, true};
    const auto com = [](ControleRelatorio c, int dl, int dw, int dh) {
        c.Left += dl;
        c.Width += dw;
        c.Height += dh;
        return c;
    };
    const Caso casos[] = {
        {QStringLiteral("imagem"), 14, com(imagem, 50, 0, 0), rotulo},
        {QStringLiteral("imagem"), 15, com(imagem, -50, 0, 0), rotulo},
        {QStringLiteral("imagem"), 16, com(imagem, 0, -50, 0), rotulo},
        {QStringLiteral("imagem"), 17, com(imagem, 0, 50, 0), rotulo},
        {QStringLiteral("imagem"), 18, com(imagem, 0, 0, -50), rotulo},
        {QStringLiteral("texto"), 19, imagem, com(rotulo, 0, 0, 50)},
        // Any kind but "imagem" moves the label, even when the picture is shown.
        {QStringLiteral("Imagem"), 14, imagem, com(rotulo, 50, 0, 0)},
        // The viewer's own tools change neither control.
        {QStringLiteral("imagem"), 5, imagem, rotulo},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.tipo.toStdString() << " " << c.posicao);
        r.Image1 = imagem;
        r.FXLabel1 = rotulo;
        r.Tag = c.tipo;
        const int antes = r.execucoes();
        r.ferramenta(c.posicao)->trigger();
        EXPECT_EQ(r.execucoes(), antes + 1);
        EXPECT_EQ(r.Image1.retangulo(), c.esperadoImagem.retangulo());
        EXPECT_EQ(r.FXLabel1.retangulo(), c.esperadoRotulo.retangulo());
    }
}

TEST(rptObjeto, TheHeaderFollowsAGrowingBottomAndNeverShrinksAndSizesKeepAMinimum)
{
    rptObjeto r;
    r.preparaToolbar();
    r.Tag = QStringLiteral("imagem");
    r.Image1 = {0, 165, 100, 4100, true};
    r.alturaCabecalho = 4365;
    r.ToolbarClick(QStringLiteral("Aumenta altura")); // bottom 4315: inside
    EXPECT_EQ(r.alturaCabecalho, 4365);
    r.ToolbarClick(QStringLiteral("Aumenta altura")); // 4365
    r.ToolbarClick(QStringLiteral("Aumenta altura")); // 4415: the header follows
    EXPECT_EQ(r.alturaCabecalho, 4415);
    r.ToolbarClick(QStringLiteral("Reduz altura"));
    EXPECT_EQ(r.alturaCabecalho, 4415);
    for (int i = 0; i < 5; ++i) {
        r.ToolbarClick(QStringLiteral("Reduz largura"));
        r.ToolbarClick(QStringLiteral("Margem <-"));
    }
    EXPECT_EQ(r.Image1.Width, rptObjeto::kMinimo);
    EXPECT_EQ(r.Image1.Left, 0);
}

TEST(rptObjeto, AnObjectsPictureLandsWhereTheLastShowingLeftThePictureControl)
{
    rptObjeto r;
    QImage figura(40, 20, QImage::Format_RGB32);
    figura.fill(Qt::red);
    r.mostraFiguraObjeto(figura);
    EXPECT_EQ(r.Image1.retangulo(), QRect(2400, 165, 5415, 3900));
    EXPECT_EQ(r.alturaCabecalho, 4365);
    EXPECT_TRUE(r.Image1.Visible);
    EXPECT_FALSE(r.FXLabel1.Visible);

    r.mostraFigura(figuraDeImagem(figura), figura.size());
    EXPECT_EQ(r.Image1.retangulo(), QRect(250, 165, 10415, 7700));
    EXPECT_EQ(r.alturaCabecalho, 7865);
    r.ToolbarClick(QStringLiteral("Margem ->"));
    r.mostraFiguraObjeto(figura);
    EXPECT_EQ(r.Image1.retangulo(), QRect(300, 165, 10415, 7700));

    r.mostraRotulo(1500, 600, QStringLiteral("Olá"));
    EXPECT_EQ(r.Tag, QStringLiteral("texto"));
    EXPECT_EQ(r.FXLabel1.retangulo(), QRect(930, 82, 1500, 600));
    EXPECT_FALSE(r.Image1.Visible);

    // The page shows the label's caption in black inside its box, nothing of the picture.
    const QImage pagina = r.imagemPagina(1.0 / 15.0);
    const QPoint origem = (rptObjeto::origemCabecalho() / 15.0).toPoint();
    int escuros = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x)
            escuros += qGray(pagina.pixel(origem.x() + 62 + x, origem.y() + 5 + y)) < 128;
    EXPECT_GT(escuros, 10);
    EXPECT_EQ(QColor(pagina.pixel(origem.x() + 400, origem.y() + 100)), QColor(Qt::white));
}

// The preview as its user sees it: every tool of the prepared toolbar shows, none put away
// behind an extension button, and the window lies on the screen.
TEST(rptObjeto, ThePreviewShowsEveryToolItHolds)
{
    rptObjeto r;
    QImage figura(300, 200, QImage::Format_RGB32);
    figura.fill(Qt::darkCyan);
    r.mostraFigura(figuraDeImagem(figura), figura.size());
    r.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&r));
    const QStringList problemas = problemasLayout(r);
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join("\n").toStdString();
    for (const char* legenda : {"Aumenta largura", "Reduz altura", "Aumenta altura", "Fechar"}) {
        bool achada = false;
        for (int i = 0; i < r.numeroFerramentas(); ++i)
            achada = achada || r.ferramenta(i)->text() == QString::fromUtf8(legenda);
        EXPECT_TRUE(achada) << legenda;
    }
    const QString pasta = QStringLiteral(TROVO_BINARY_DIR) + "/screenshots";
    QDir().mkpath(pasta);
    EXPECT_TRUE(r.grab().save(pasta + "/impressao-previa.png"));
}

TEST(rptObjeto, ThePrintToolWritesThePageIntoTheChosenPdfWithItsTextAsText)
{
    QTemporaryDir pasta;
    rptObjeto r;
    const QString arquivo = pasta.filePath(QStringLiteral("pagina"));
    r.escolheArquivoPdf = [&] { return arquivo; };
    r.mostraRotulo(3000, 600, QStringLiteral("Quadrado azul"));
    // The user prints from the open preview, then closes it.
    QTimer::singleShot(0, &r, [&] {
        r.ferramenta(2)->trigger();
        r.ferramenta(11)->trigger();
    });
    r.exibeModal();
    EXPECT_FALSE(r.isVisible());
    ASSERT_TRUE(QFile::exists(arquivo + QStringLiteral(".pdf")));
    if (QProcess::execute(QStringLiteral("pdftotext"), {QStringLiteral("-v")}) < 0)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    EXPECT_TRUE(textoPdf(arquivo + QStringLiteral(".pdf")).contains(QStringLiteral("Quadrado azul")));

    // Without a file chosen nothing is printed.
    r.escolheArquivoPdf = [] { return QString(); };
    EXPECT_FALSE(r.imprime());
}

TEST(rptObjeto, APrintThatCannotBeWrittenIsSaidAndIsNoPrint)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is set up: the print goes through its dialog";
    QTemporaryDir pasta;
    // A file on a full disk: the device that answers every write with "no space left".
    const QString cheio = pasta.filePath(QStringLiteral("cheio.pdf"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), cheio));
    const QString somenteLeitura = pasta.filePath(QStringLiteral("fechada"));
    ASSERT_TRUE(QDir().mkpath(somenteLeitura));
    QFile::setPermissions(somenteLeitura, QFile::ReadOwner | QFile::ExeOwner);
    struct Caso {
        QString nome;
        QString arquivo; // as chosen; ".pdf" is added where it lacks
        bool imprime;
    };
    std::vector<Caso> casos = {
        {"a folder of /proc", QStringLiteral("/proc/self/pagina"), false},
        {"a full disk", cheio, false},
        {"a writable folder", pasta.filePath(QStringLiteral("boa")), true},
    };
    // The owner of everything writes into a read-only folder too.
    if (geteuid() != 0)
        casos.push_back({"a read-only folder", somenteLeitura + QStringLiteral("/pagina"), false});
    for (const Caso& c : casos) {
        rptObjeto r;
        QStringList avisos;
        r.avisaFalha = [&avisos](const QString& texto) { avisos << texto; };
        r.escolheArquivoPdf = [&c] { return c.arquivo; };
        r.mostraRotulo(3000, 600, QStringLiteral("Impresso"));
        const QString pdf = c.arquivo.endsWith(QLatin1String(".pdf")) ? c.arquivo : c.arquivo + QStringLiteral(".pdf");
        EXPECT_EQ(r.imprime(), c.imprime) << c.nome.toStdString();
        if (c.imprime) {
            EXPECT_TRUE(avisos.isEmpty()) << c.nome.toStdString();
        } else {
            EXPECT_EQ(avisos, QStringList{kMsgFalhaImpressao.arg(pdf)}) << c.nome.toStdString();
        }
    }
}

// A disk that fills up while the PDF is written: the print is said to have failed, the file
// that was there stays as it was and nothing is left beside it. Run in a process of its own,
// where files may grow only to a kilobyte.
TEST(rptObjeto, APdfCutShortIsSaidAndLeavesTheOldFile)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is set up: the print goes through its dialog";
    const QByteArray alvo = qgetenv("TROVO_PDF_RELATORIO_DISCO_CHEIO");
    if (alvo.isEmpty()) {
        executaSobreArquivoAntigo(QStringLiteral("rptObjeto.APdfCutShortIsSaidAndLeavesTheOldFile"),
                                  QStringLiteral("TROVO_PDF_RELATORIO_DISCO_CHEIO"), QStringLiteral("pagina.pdf"),
                                  "%PDF-1.4 a página impressa ontem %%EOF\n");
        return;
    }
    ASSERT_TRUE(limitaArquivos(1024));
    rptObjeto r;
    QStringList avisos;
    r.avisaFalha = [&avisos](const QString& texto) { avisos << texto; };
    const QString pdf = QString::fromLocal8Bit(alvo);
    r.escolheArquivoPdf = [&pdf] { return pdf; };
    r.mostraRotulo(3000, 600, QStringLiteral("Uma página que não cabe no disco"));
    EXPECT_FALSE(r.imprime());
    EXPECT_EQ(avisos, QStringList{kMsgFalhaImpressao.arg(pdf)});
}

TEST(rptObjeto, ZoomingInPaintsOnlyWhatShows)
{
    QImage imagem(400, 300, QImage::Format_RGB32);
    imagem.fill(QColor(200, 30, 40));
    rptObjeto r;
    r.resize(900, 700);
    r.mostraFigura(figuraDeImagem(imagem), imagem.size());
    r.executa();
    r.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&r));
    // At the start the page shows as it prints, at a pixel per 15 twips.
    const QImage inteira = r.imagemPagina(1.0 / 15.0);
    EXPECT_EQ(r.vista().grab().toImage().convertToFormat(inteira.format()), inteira);

    QElapsedTimer relogio;
    relogio.start();
    for (int i = 0; i < 12; ++i) {
        r.ferramenta(5)->trigger();
        QApplication::processEvents();
    }
    const qint64 ms = relogio.elapsed();
    EXPECT_DOUBLE_EQ(r.zoom(), 8.0);
    // Twelve steps up to eight times the size, each repainting what shows: well under a
    // second each, even on a busy machine (a whole page at that size is a picture of
    // 470 MB and takes seconds a step).
    EXPECT_LT(ms, 6000);
    const QSizeF pagina = rptObjeto::tamanhoPagina() * 8.0 / 15.0;
    EXPECT_EQ(r.vista().size(), pagina.toSize());
    // The middle of the picture's box, painted at that scale.
    const QPointF meio = (rptObjeto::origemCabecalho() + QPointF(250 + 10415 / 2.0, 165 + 7700 / 2.0)) * 8.0 / 15.0;
    const QImage parte = r.vista().grab(QRect(meio.toPoint(), QSize(8, 8))).toImage();
    EXPECT_EQ(QColor(parte.pixel(4, 4)), QColor(200, 30, 40));
}

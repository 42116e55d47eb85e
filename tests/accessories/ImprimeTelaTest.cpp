// Printing the shown screen through the preview into a PDF file, and the object context
// menu: a right press opens it, Copiar puts the object on the clipboard, Imprimir shows the
// object alone in the preview.
#include "accessories/ImprimeTela.h"
#include "accessories/RenderizaTela.h"
#include "accessories/rptObjeto.h"

#include "TelaAccessorios.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// execute() gives a negative value only when the program can't start or crashes, so an exit code
// of any kind counts as installed.
bool temPdftotext() { return QProcess::execute(QStringLiteral("pdftotext"), {QStringLiteral("-v")}) >= 0; }

// The "-" argument makes pdftotext write to standard output. If it can't start, the result is an
// empty string, which fails the callers' text checks and does not stop the test.
QString textoPdf(const QString& arquivo)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {arquivo, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Once the preview is open: `acao` runs on it, then it is closed with its own tool.
void quandoAberto(Impressao& impressao, std::function<void(rptObjeto&)> acao)
{
    // Polling is needed because the call that opens the preview does not return until the preview
    // closes. Tests therefore start this timer before that call and read what `acao` stored right
    // after it. `impressao` is held by reference and must outlive the polling.
    auto* espera = new QTimer;
    espera->setInterval(5);
    QObject::connect(espera, &QTimer::timeout, [espera, &impressao, acao] {
        rptObjeto& r = impressao.relatorio();
        if (!r.isVisible())
            return;
        // Stopped before `acao` runs: an event loop nested inside the action could otherwise
        // deliver another tick and start it a second time. Deletion is deferred because the timer
        // is still emitting the signal that runs this lambda.
        espera->stop();
        espera->deleteLater();
        acao(r);
        // Triggered after `acao`, so the action still sees a visible preview.
        r.ferramenta(11)->trigger();
    });
    espera->start();
}

// A window whose object menu runs the real handlers, with the messages it shows.
struct ComMenu {
    // Declared before `tela`, so it is destroyed after it: the handlers kept by the window use
    // this object.
    Impressao impressao;
    QStringList mensagens;
    std::unique_ptr<TelaAccessorios> tela;

    ComMenu()
    {
        ControleServicos s;
        // `tela` is still null at this point. The handlers capture `this` and read the member only
        // when an item is chosen, after the constructor has filled it. A ComMenu must therefore
        // stay at the address where it was built.
        s.menus[QStringLiteral("mnCopiaObj")] = [this](controle& j) {
            mnCopiaObj_Click(tela->modelo, j, [this](const QString& m) { mensagens << m; });
        };
        s.menus[QStringLiteral("mnImprimeObj")] = [this](controle& j) {
            mnImprimeObj_Click(impressao, tela->modelo, j);
        };
        tela = std::make_unique<TelaAccessorios>(std::move(s));
    }

    // A right press and release on the control, then a click on the menu's item.
    void escolhe(QWidget* objeto, forms::MenuItem* item)
    {
        QTest::mousePress(objeto, Qt::RightButton, {}, QPoint(5, 5));
        QTest::mouseRelease(objeto, Qt::RightButton, {}, QPoint(5, 5));
        // Fetched only after the press, since the menu may not exist before its first opening. A
        // failed ASSERT leaves this helper alone, and the calling test goes on to its own checks.
        QMenu* menu = tela->janela->menuObjetos->menu();
        ASSERT_TRUE(menu && menu->isVisible());
        const QPoint ponto = menu->actionGeometry(item->action()).center();
        QTest::mouseMove(menu, ponto);
        QTest::mouseClick(menu, Qt::LeftButton, {}, ponto);
    }
};

} // namespace

TEST(ImprimeTela, TheScreenPrintedToPdfKeepsItsLabelTextsAndLeavesTheLabelsAsTheyWere)
{
    TelaAccessorios t;
    t.janela->picCorpo->resize(600, 400);
    t.imagem(1, QRect(10, 10, 50, 50), TelaAccessorios::cheia(QSize(50, 50), Qt::red));
    controls::FxLabel* opaco = t.rotulo(1, QRect(100, 100, 300, 60), QStringLiteral("Circulo"), 1);
    controls::FxLabel* transparente = t.rotulo(2, QRect(100, 200, 300, 60), QStringLiteral("Quadrado"), 0);
    // A border, a transparent back and a hidden state are what printing could disturb on this
    // label; all three are compared again after the preview closes.
    transparente->setBorderWidth(2);
    transparente->hide();
    QTemporaryDir pasta;
    Impressao impressao;
    const QString arquivo = pasta.filePath(QStringLiteral("tela.pdf"));
    impressao.arquivoPdf = [&] { return arquivo; };
    QRect caixa;
    quandoAberto(impressao, [&](rptObjeto& r) {
        caixa = r.Image1.retangulo();
        // Tool 2 writes the PDF to the path given by `arquivoPdf`, while the preview is still
        // open.
        r.ferramenta(2)->trigger();
    });
    imprimeTela(impressao, *t.janela);
    // The box is not the figure's own size: at 15 twips a pixel, 600 x 400 pixels would be 9000 x
    // 6000. `tamanhoFigura` keeps the size in pixels.
    EXPECT_EQ(caixa, QRect(250, 165, 10415, 7700));
    EXPECT_EQ(impressao.relatorio().tamanhoFigura, QSize(600, 400));
    EXPECT_EQ(transparente->borderWidth(), 2);
    EXPECT_EQ(transparente->backStyle(), 0);
    EXPECT_TRUE(transparente->isHidden());
    EXPECT_EQ(opaco->backStyle(), 1);
    // Checked before the skip below, so a machine without pdftotext still verifies that a file was
    // written.
    ASSERT_TRUE(QFile::exists(arquivo));
    if (!temPdftotext())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString texto = textoPdf(arquivo);
    // Finding the words shows that the labels reach the PDF as text; a screen flattened into
    // pixels would give pdftotext nothing to extract. The second word belongs to the hidden label,
    // which is printed too.
    EXPECT_TRUE(texto.contains(QStringLiteral("Circulo"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Quadrado"))) << texto.toStdString();
}

TEST(ImprimeTela, CopiarPutsTheLabelsTextOnTheClipboardAndSaysSo)
{
    ComMenu m;
    controls::FxLabel* l = m.tela->rotulo(1, QRect(10, 10, 100, 40), QStringLiteral("Copiado!"), 1);
    m.tela->modelo.nIndiceObjAtual = 1;
    // A known earlier text, so that a copy that did nothing can't pass on leftover clipboard
    // content.
    QApplication::clipboard()->setText(QStringLiteral("antes"));
    m.escolhe(l, m.tela->janela->mnCopiaObj);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Copiado!"));
    EXPECT_EQ(m.mensagens, QStringList{kMsgCopiado});
    // The menu's tag holds the kind of object pressed while a choice is pending, such as "anima"
    // for an animation, and is emptied once the item has been handled.
    EXPECT_EQ(forms::tag(m.tela->janela->menuObjetos), QString());
    // The right press also counts as a button held over the label, until its release.
    EXPECT_FALSE(m.tela->janela->lBotaoPressionado);
}

TEST(ImprimeTela, CopiarPutsAPicturesImageOnTheClipboard)
{
    ComMenu m;
    const QImage figura = TelaAccessorios::cheia(QSize(12, 8), Qt::green);
    controls::FxImage* c = m.tela->imagem(2, QRect(10, 10, 40, 40), figura);
    m.tela->modelo.nIndiceObjAtual = 2;
    m.escolhe(c, m.tela->janela->mnCopiaObj);
    const QImage copiada = QApplication::clipboard()->image();
    // The copy has the picture's own 12 x 8 pixels, not the 40 x 40 of the control that shows it.
    ASSERT_EQ(copiada.size(), QSize(12, 8));
    EXPECT_EQ(QColor(copiada.pixel(3, 3)), QColor(Qt::green));
}

TEST(ImprimeTela, CopiarWithoutAnObjectStillSaysSoAndAVanishedObjectSaysNothing)
{
    ComMenu m;
    controls::FxLabel* l = m.tela->rotulo(1, QRect(10, 10, 100, 40), QStringLiteral("Texto"), 1);
    QApplication::clipboard()->setText(QStringLiteral("antes"));
    // The handler goes by this index, not by the control pressed: label 1 receives the press, yet
    // with index 0 its text is not copied.
    m.tela->modelo.nIndiceObjAtual = 0;
    m.escolhe(l, m.tela->janela->mnCopiaObj);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("antes"));
    EXPECT_EQ(m.mensagens, QStringList{kMsgCopiado});

    m.tela->modelo.nIndiceObjAtual = 7; // no label 7 on the screen
    m.escolhe(l, m.tela->janela->mnCopiaObj);
    // Still the single message from the first round. The tag is cleared on this path as well.
    EXPECT_EQ(m.mensagens.size(), 1);
    EXPECT_EQ(forms::tag(m.tela->janela->menuObjetos), QString());
}

TEST(ImprimeTela, ALeftPressAndReleaseOnALabelKeepTheFlagAndOpenNoMenu)
{
    ComMenu m;
    controls::FxLabel* l = m.tela->rotulo(1, QRect(10, 10, 100, 40), QStringLiteral("Texto"), 1);
    QTest::mousePress(l, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(m.tela->janela->lBotaoPressionado);
    QMenu* menu = m.tela->janela->menuObjetos->menu();
    // Before its first opening the menu may be null, which also counts as not shown.
    EXPECT_TRUE(!menu || !menu->isVisible());
    QTest::mouseRelease(l, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(m.tela->janela->lBotaoPressionado);

    // On a window that is not the current level nothing happens.
    m.tela->modelo.nNivelAtual = 1;
    // On the current level a right press would set both the flag and the tag; here both keep their
    // empty values.
    QTest::mousePress(l, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_FALSE(m.tela->janela->lBotaoPressionado);
    EXPECT_EQ(forms::tag(m.tela->janela->menuObjetos), QString());
}

TEST(ImprimeTela, ImprimirShowsThePictureAloneInThePreview)
{
    ComMenu m;
    controls::FxImage* c = m.tela->imagem(1, QRect(10, 10, 40, 40), TelaAccessorios::cheia(QSize(30, 20), Qt::blue));
    m.tela->modelo.nIndiceObjAtual = 1;
    // Proves that the action ran: if the preview never opened, the expectations inside the lambda
    // would be skipped without a failure.
    bool aberto = false;
    quandoAberto(m.impressao, [&](rptObjeto& r) {
        aberto = r.isVisible();
        EXPECT_EQ(r.Tag, QStringLiteral("imagem"));
        EXPECT_TRUE(r.Image1.Visible);
        EXPECT_FALSE(r.FXLabel1.Visible);
        EXPECT_EQ(r.tamanhoFigura, QSize(30, 20));
        EXPECT_EQ(r.ferramenta(19)->text(), QStringLiteral("Aumenta altura"));
    });
    m.escolhe(c, m.tela->janela->mnImprimeObj);
    EXPECT_TRUE(aberto);
    EXPECT_EQ(forms::tag(m.tela->janela->menuObjetos), QString());
}

TEST(ImprimeTela, TheCaptureAndRestoreRoundTripGivesTheScreenItsBackgroundBack)
{
    QTemporaryDir pasta;
    const QString fun = pasta.filePath(QStringLiteral("fundo.FUN"));
    // The format is named because QImage can't derive one from the .FUN suffix.
    ASSERT_TRUE(TelaAccessorios::cheia(QSize(20, 10), Qt::green).save(fun, "BMP"));
    struct Caso {
        QString arquivo;
        QString copiaWeb;    // the local copy of a web name
        bool figuraVerde;    // the background picture is back
        bool mantemCaptura;  // no local copy: the capture stays
    };
    // In order: a local file is loaded, "x" leaves no picture, a web name loads the local copy the
    // callback returns, and a web name with no copy keeps the capture. "Ftp" with a capital shows
    // that the scheme is matched in either case.
    const Caso casos[] = {
        {fun, QString(), true, false},
        {QStringLiteral("x"), QString(), false, false},
        {QStringLiteral("http://escola/fundo.fun"), fun, true, false},
        {QStringLiteral("Ftp://escola/fundo.fun"), QString(), false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        TelaAccessorios t;
        t.imagem(1, QRect(50, 50, 30, 30), TelaAccessorios::cheia(QSize(30, 30), Qt::red));
        capturaFundo(*t.janela);
        const QImage captura = t.janela->picCorpo->picture();
        // Pixel (60, 60) lies inside the red square, which spans 50 to 79, so the capture really
        // holds the controls and not just the background.
        EXPECT_EQ(QColor(captura.pixel(60, 60)), QColor(Qt::red));
        QStringList pedidos;
        restauraFundo(*t.janela, FundoTela{c.arquivo, QStringLiteral("T1"), 0x0000FF},
                      [&](const QString& nome, const QString& codigo) {
                          pedidos << nome + QLatin1Char('|') + codigo;
                          return c.copiaWeb;
                      },
                      nullptr);
        const QImage& depois = t.janela->picCorpo->picture();
        // The low byte is red in this colour order, so 0x0000FF is red and not blue. The colour is
        // applied in all four cases, even when the capture stays.
        EXPECT_EQ(t.janela->picCorpo->backColor(), QColor(Qt::red)); // &H0000FF
        if (c.figuraVerde) {
            ASSERT_EQ(depois.size(), QSize(20, 10));
            EXPECT_EQ(QColor(depois.pixel(5, 5)), QColor(Qt::green));
        } else if (c.mantemCaptura) {
            EXPECT_EQ(depois, captura);
        } else {
            EXPECT_TRUE(depois.isNull());
        }
        // The callback must be asked for web names and for no others: a request for "x" or for the
        // local path fails here.
        EXPECT_EQ(!pedidos.isEmpty(), c.arquivo.contains(QLatin1String("://")));
    }
}

TEST(ImprimeTela, AMissingBackgroundFileEndsTheRestoreWithFileNotFound)
{
    TelaAccessorios t;
    capturaFundo(*t.janela);
    const QImage captura = t.janela->picCorpo->picture();
    try {
        restauraFundo(*t.janela, FundoTela{QStringLiteral("/nao/existe.jpg"), QStringLiteral("T1"), 0xFFFFFF}, {},
                      nullptr);
        FAIL() << "no failure";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number, 53);
    }
    // The failed load leaves the body as it was: the capture is still its picture, and the white
    // passed in has not replaced its back colour.
    EXPECT_EQ(t.janela->picCorpo->picture(), captura);
    EXPECT_EQ(t.janela->picCorpo->backColor(), TelaAccessorios::kFundo);
}

TEST(ImprimeTela, TheFlashCommandPrintsTheScreenAtOnceWithoutThePreview)
{
    TelaAccessorios t;
    t.rotulo(1, QRect(20, 20, 160, 50), QStringLiteral("Direto"), 1);
    QTemporaryDir pasta;
    Impressao impressao;
    const QString arquivo = pasta.filePath(QStringLiteral("direto.pdf"));
    impressao.arquivoPdf = [&] { return arquivo; };
    // No quandoAberto here, because this path opens no preview that would have to be closed.
    imprimeJanela(impressao, *t.janela);
    EXPECT_FALSE(impressao.relatorio().isVisible());
    ASSERT_TRUE(QFile::exists(arquivo));
    if (!temPdftotext())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    EXPECT_TRUE(textoPdf(arquivo).contains(QStringLiteral("Direto")));
}

TEST(ImprimeTela, ImprimirOnALabelShowsItsSizeAndCaptionAndARightPressOnAnAnimationOpensTheMenu)
{
    ComMenu m;
    controls::FxLabel* l = m.tela->rotulo(3, QRect(10, 10, 100, 40), QStringLiteral("Legenda"), 1);
    m.tela->modelo.nIndiceObjAtual = 3;
    QRect caixa;
    QString legenda;
    quandoAberto(m.impressao, [&](rptObjeto& r) {
        // Copied out while the preview is open, for comparison after it has closed.
        caixa = r.FXLabel1.retangulo();
        legenda = r.legenda;
        EXPECT_EQ(r.Tag, QStringLiteral("texto"));
        EXPECT_FALSE(r.Image1.Visible);
    });
    m.escolhe(l, m.tela->janela->mnImprimeObj);
    EXPECT_EQ(caixa, QRect(930, 82, 1500, 600)); // 100 x 40 pixels in twips
    EXPECT_EQ(legenda, QStringLiteral("Legenda"));

    // An animation: the right button opens the menu, the pressed-button flag stays off.
    controls::FxImage* a = TelaAccessorios::figura(m.tela->janela->anima, QStringLiteral("animacao"), 1,
                                                   QRect(150, 10, 30, 30), TelaAccessorios::cheia(QSize(30, 30), Qt::red));
    // Pressed without choosing an item, so the tag is still set when it is read.
    QTest::mousePress(a, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(forms::tag(m.tela->janela->menuObjetos), QStringLiteral("anima"));
    EXPECT_FALSE(m.tela->janela->lBotaoPressionado);
    // No item was chosen to dismiss the popup, so the test closes it itself.
    m.tela->janela->menuObjetos->menu()->close();
}

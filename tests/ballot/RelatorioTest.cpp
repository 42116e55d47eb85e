// The votes report: the options of the shown screen with the current project's totals,
// its sum, its chart and its page, rendered to a PDF.
#include "UrnaFixture.h"
#include "accessories/rptObjeto.h"
#include "ballot/RelatorioVotos.h"
#include "ballot/painel.h"
#include "support/LayoutJanela.h"
#include "support/ProjetoFixture.h"

#include <QAction>
#include <QDir>
#include <QTest>
#include <QApplication>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Follows the votes from the ballot through ListasVotos and preparaRelatorio to the printed page.
// The three lists run side by side: entry i of the indices, names and totals belongs to one
// option, and an option without votes still has its entry, with 0.
TEST(Relatorio, ThreeOptionsOneVotedGiveThreeLinesTwoZerosAndTheSum)
{
    UrnaFixture f;
    f.prepara();
    ContaVoto(*f.u, *f.janela, 2);
    // Both votes go to option 2 and none to options 1 and 3, hence the totals 0, 2, 0 and the sum
    // 2 below.
    ContaVoto(*f.u, *f.janela, 2);
    // Another project's votes in the same file, and a row of an index that is no option.
    for (db::Database* bd : {f.u->objBdVotos.get()}) {
        // Project P2 uses the same screen and the same index as option 1 here. A total taken
        // without regard to the project would give option 1 these 40 votes instead of 0.
        bd->execute("INSERT INTO votos_objetos (projeto, tela, indice, contador) VALUES ('P2', 'T05', 1, 40)");
        // The right project and screen, but index 9 is not on the screen: it must neither add a
        // fourth line nor raise the sum from 2 to 7.
        bd->execute("INSERT INTO votos_objetos (projeto, tela, indice, contador) VALUES ('P1', 'T05', 9, 5)");
    }
    const auto listas = ListasVotos(*f.u);
    // The lists are dereferenced from here on, so an empty result has to end the test at this
    // point.
    ASSERT_TRUE(listas);
    EXPECT_EQ(listas->indices, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(listas->nomes, (std::vector<QString>{"Opção 1", "Opção 2", "Opção 3"}));
    EXPECT_EQ(listas->totais, (std::vector<int32_t>{0, 2, 0}));

    rptPainel r;
    preparaRelatorio(*f.u, r, *listas);
    EXPECT_EQ(r.lbDate, "14/12/2026");
    EXPECT_EQ(r.nDetalhes(), 3);
    EXPECT_EQ(r.soma(), 2);
    // Three lines: the 3315 twips that serve up to two lines, plus one step of 400.
    EXPECT_EQ(r.alturaGrafico(), 3715);
    // Each line's box has the colour the chart gives its option, all different.
    EXPECT_TRUE(r.corOpcao(1).isValid());
    EXPECT_NE(r.corOpcao(1), r.corOpcao(2));
    EXPECT_NE(r.corOpcao(2), r.corOpcao(3));

    // The page, printed into a PDF and drawn as an image.
    const QString pdf = QStringLiteral(TROVO_BINARY_DIR "/tests/ballot/relatorio_votos.pdf");
    // A PDF left by an earlier run would satisfy the checks below even if nothing were printed
    // now.
    QFile::remove(pdf);
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(pdf);
    r.imprimeEm(impressora);
    QFile arquivo(pdf);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray bytes = arquivo.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The newline or blank after the word is part of the search, so that the "/Type /Pages" node
    // of the page tree is not counted as a page.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1) << "one page";
    // The image is drawn at one pixel for 15 twips, so twip positions are divided by 15 to find
    // their pixels.
    const QImage pagina = r.imagemPagina(1.0 / 15.0);
    EXPECT_TRUE(pagina.save(QStringLiteral(TROVO_BINARY_DIR "/tests/ballot/relatorio_votos.png")));
    // The option's colour box is painted on its line: twips 1380 + margin, below the headers.
    const QPointF origem = rptObjeto::origemCabecalho() / 15.0;
    // Down the page: 780 and 525 twips of headers, 270 for the first option's line, then 157 into
    // the second line. That is 1732 twips below the origin, about 115 pixels.
    const QPoint caixa2 = (origem + QPointF(1477, 780 + 525 + 270 + 157) / 15.0).toPoint();
    EXPECT_EQ(pagina.pixelColor(caixa2), r.corOpcao(2));
}

TEST(Relatorio, TheChartGrowsFourHundredTwipsForEveryTwoLinesBeyondTheSecond)
{
    // Each pair is a number of lines and its height. An odd line already takes the whole step: 3
    // and 4 lines both give 3315 + 400 = 3715, 5 and 6 both give 3315 + 800 = 4115. No lines at
    // all still leaves the base height.
    const std::pair<int, int> casos[] = {{0, 3315}, {1, 3315}, {2, 3315}, {3, 3715}, {4, 3715}, {5, 4115}, {6, 4115}};
    for (const auto& [linhas, altura] : casos) {
        rptPainel r;
        std::vector<int32_t> n, t;
        std::vector<QString> d;
        for (int i = 1; i <= linhas; ++i) {
            n.push_back(i);
            t.push_back(i * 1000);
            d.push_back(QString::number(i));
        }
        r.PreencheVet(n, d, t);
        r.executa();
        EXPECT_EQ(r.alturaGrafico(), altura) << linhas;
    }
}

// Tools are reached by their position in the bar, so a tool added or removed in the middle shifts
// the positions used here and in the tests of the preview below.
TEST(Relatorio, ThePreviewsFirstToolIsOffAndTheOthersCarryTheirCaptions)
{
    rptPainel r;
    EXPECT_FALSE(r.ferramenta(0)->isVisible());
    const std::pair<int, const char*> legendas[] = {{2, "Imprimir"}, {4, "Zoom -"}, {5, "Zoom +"}, {6, "Zoom %"},
                                                    {8, "Retorna"},  {9, "Avança"}, {12, "Anterior"}, {13, "Próx."}};
    for (const auto& [posicao, legenda] : legendas)
        EXPECT_EQ(r.ferramenta(posicao)->text(), QString::fromUtf8(legenda));
    EXPECT_EQ(r.ferramenta(4)->toolTip(), "Recua visão");
    // Only the direction of the change is checked, not the size of the zoom step.
    const double antes = r.zoom();
    r.ferramenta(5)->trigger();
    EXPECT_GT(r.zoom(), antes);
}

// With the screen's ballot path empty, ListasVotos takes names and totals from the project's own
// tables. The second half prepares two reports around the creation of the logo file, to see both
// pictures.
TEST(Relatorio, WithoutABallotFileTheProjectsCountersAreListedAndTheLogoFileIsUsed)
{
    UrnaFixture f;
    ProjetoFixture projeto;
    projeto.addScreen("T05");
    const auto animacao = [&](int indice, int contador, int ativa, const QString& nome) {
        projeto.insert("animacoes", {{"tela", "T05"}, {"indice", indice}, {"contador", contador},
                                     {"ativa_contador", ativa}, {"esquerdo", 0}, {"topo", 0}, {"largura", 10},
                                     {"altura", 10}});
        projeto.addPayload("objtexto", "T05", 80, indice, {{"posicao", 0}, {"Texto", nome}});
    };
    // Only animations whose counter is active are listed. "Talvez" has 3 votes but its counter is
    // off, so the result goes from index 1 straight to index 3: the indices are those of the
    // screen, not line numbers.
    animacao(1, 7, 1, "Sim");
    animacao(2, 3, 0, "Talvez");
    animacao(3, 5, 1, "Não");
    auto bd = projeto.openProject();
    // Only the pointer is handed over; bd stays the owner and must live until the last report has
    // been prepared.
    f.u->objBdProjeto = bd.get();
    f.tela->arquivo_contagem.clear();
    const auto listas = ListasVotos(*f.u);
    ASSERT_TRUE(listas);
    EXPECT_EQ(listas->indices, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(listas->nomes, (std::vector<QString>{"Sim", "Não"}));
    EXPECT_EQ(listas->totais, (std::vector<int32_t>{7, 5}));

    rptPainel semLogo;
    // Kept before the report is prepared, to compare with the picture it has afterwards.
    const QImage embutida = semLogo.imgLogo;
    preparaRelatorio(*f.u, semLogo, *listas);
    EXPECT_EQ(semLogo.imgLogo, embutida) << "without the logo file the built-in picture stays";
    QImage logo(12, 8, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // Written only now, so that the same folder serves first as one without a logo and then as one
    // with it.
    ASSERT_TRUE(logo.save(f.dir.filePath("logorel.bmp")));
    rptPainel comLogo;
    preparaRelatorio(*f.u, comLogo, *listas);
    // The unusual size of 12 by 8 tells the picture read from the file from the built-in one.
    EXPECT_EQ(comLogo.imgLogo.size(), QSize(12, 8));
}

// Two ways to end without a report: nothing to count, which passes in silence, and a ballot file
// that cannot be opened, which gives a message.
TEST(Relatorio, AScreenWithoutBallotOrCountersShowsNoReport)
{
    UrnaFixture f;
    ProjetoFixture projeto;
    projeto.addScreen("T05");
    auto bd = projeto.openProject();
    f.u->objBdProjeto = bd.get();
    f.tela->arquivo_contagem.clear();
    RelatorioVotos(*f.u, *f.janela);
    EXPECT_TRUE(f.dialogs.asked().empty());

    // A ballot file that cannot be read is said, without a report.
    f.tela->arquivo_contagem = "D:\\nada\\";
    RelatorioVotos(*f.u, *f.janela);
    // The messages were not cleared between the two calls, so a list with just this one also shows
    // that the first call said nothing.
    EXPECT_EQ(f.mensagens, QStringList{kMsgAbreVotos.arg("D:\\nada\\")});
    EXPECT_TRUE(f.dialogs.asked().empty());
}

// A report of n options named "Opção i" with i votes each.
void preenche(rptPainel& r, int n)
{
    // The three lists grow together, so they have equal lengths and entry i - 1 of each describes
    // option i. With n = 0 they stay empty.
    std::vector<int32_t> indices, totais;
    std::vector<QString> nomes;
    for (int i = 1; i <= n; ++i) {
        indices.push_back(i);
        nomes.push_back(QStringLiteral("Opção %1").arg(i));
        totais.push_back(i);
    }
    r.PreencheVet(indices, nomes, totais);
    r.executa();
}

// The pages of a PDF file.
int paginasPdf(const QString& arquivo)
{
    QFile f(arquivo);
    // No expected number of pages is -1, so a file that cannot be opened fails the comparison
    // instead of passing for an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = f.readAll();
    return int(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "));
}

// Checks the division into pages for short and long reports: the lines follow on without gaps, the
// sum and chart come once at the end, and nothing passes the usable height of the page.
TEST(Relatorio, ALongReportHasAsManyPagesAsItNeedsWithEverythingInsideThem)
{
    const int util = int(alturaUtilRelatorio());
    const std::pair<int, int> casos[] = {{3, 1}, {12, 1}, {30, 2}, {50, 2}, {120, 4}, {400, 9}};
    for (const auto& [opcoes, paginas] : casos) {
        rptPainel r;
        preenche(r, opcoes);
        ASSERT_EQ(r.numeroPaginas(), paginas) << opcoes;
        // The first line not yet placed on a page. A page holds the lines from de up to but not
        // including ate, so each page must begin where the one before ended; a gap or a repeated
        // line breaks the equality.
        int proxima = 0;
        for (int n = 1; n <= r.numeroPaginas(); ++n) {
            const rptPainel::Pagina& p = r.paginas()[size_t(n - 1)];
            EXPECT_EQ(p.de, proxima) << opcoes << " page " << n;
            proxima = p.ate;
            EXPECT_LE(780 + 525 + (p.ate - p.de) * 270, util) << opcoes << " page " << n;
            // The sum and the chart belong to the last page alone.
            EXPECT_EQ(p.rodape, n == r.numeroPaginas()) << opcoes << " page " << n;
        }
        EXPECT_EQ(proxima, opcoes) << "every line on a page";
        const rptPainel::Pagina& ultima = r.paginas().back();
        EXPECT_GE(ultima.topoRodape, 780 + (ultima.ate - ultima.de) * 270);
        EXPECT_EQ(r.lugarGrafico().top(), ultima.topoRodape + 540);
        EXPECT_LE(r.lugarGrafico().bottom(), util) << opcoes << ": the chart fits its page";
        // The chart cannot be split between pages, so its height is limited to what a page leaves
        // below 780 + 540 twips. For 400 options the unlimited height would be 3315 + 199 * 400 =
        // 82915 twips.
        EXPECT_EQ(r.lugarGrafico().height(), std::min(r.alturaGrafico(), util - 780 - 540));

        // Each page carries its own lines: the first line's box in its option's colour.
        for (int n = 1; n <= r.numeroPaginas(); ++n) {
            const rptPainel::Pagina& p = r.paginas()[size_t(n - 1)];
            // A page may hold only the sum and the chart, when they no longer fit below the last
            // lines; it has no first line to look at.
            if (p.ate == p.de)
                continue;
            const QImage imagem = r.imagemPagina(1.0 / 15.0, n);
            const QPointF origem = rptObjeto::origemCabecalho() / 15.0;
            const QPoint caixa = (origem + QPointF(1477, 780 + 525 + 157) / 15.0).toPoint();
            // Lines are numbered from 0 and options from 1, hence the + 1.
            EXPECT_EQ(imagem.pixelColor(caixa), r.corOpcao(p.de + 1)) << opcoes << " page " << n;
        }
    }

    // Printed, every page on its own sheet.
    rptPainel r;
    preenche(r, 120);
    const QString pdf = QStringLiteral(TROVO_BINARY_DIR "/tests/ballot/relatorio_longo.pdf");
    QFile::remove(pdf);
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(pdf);
    EXPECT_TRUE(r.imprimeEm(impressora));
    EXPECT_EQ(paginasPdf(pdf), 4);
    for (int n = 1; n <= 4; ++n)
        r.imagemPagina(1.0 / 15.0, n).save(QStringLiteral(TROVO_BINARY_DIR "/tests/ballot/relatorio_longo_%1.png").arg(n));
}

// The preview as its user sees it: every tool shows, "Fechar" among them, none put away
// behind an extension button, and the window lies on the screen.
TEST(Relatorio, ThePreviewShowsEveryToolItHolds)
{
    rptPainel r;
    preenche(r, 120);
    r.show();
    // Positions and sizes are final only once the window is really on the screen, so the layout is
    // examined after that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&r));
    EXPECT_EQ(r.ferramenta(11)->text(), QStringLiteral("Fechar"));
    const QStringList problemas = problemasLayout(r);
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join("\n").toStdString();
    const QString pasta = QStringLiteral(TROVO_BINARY_DIR) + "/screenshots";
    QDir().mkpath(pasta);
    EXPECT_TRUE(r.grab().save(pasta + "/urna-relatorio.png"));
}

// Two pairs of tools turn the pages, 8 and 9 as well as 12 and 13. They are mixed here on purpose:
// both pairs must move the same current page and be switched off together at either end.
TEST(Relatorio, ThePreviewTurnsThePagesAndNamesTheShownOne)
{
    rptPainel r;
    preenche(r, 120);
    r.show();
    EXPECT_EQ(r.ferramenta(10)->text(), QStringLiteral("Página 1 de 4"));
    EXPECT_FALSE(r.ferramenta(8)->isEnabled());
    EXPECT_FALSE(r.ferramenta(12)->isEnabled());
    // From page 1, one step with 13 and two with 9 reach page 4, the last one.
    r.ferramenta(13)->trigger();
    r.ferramenta(9)->trigger();
    r.ferramenta(9)->trigger();
    EXPECT_EQ(r.paginaAtual(), 4);
    EXPECT_EQ(r.ferramenta(10)->text(), QStringLiteral("Página 4 de 4"));
    EXPECT_FALSE(r.ferramenta(9)->isEnabled());
    EXPECT_FALSE(r.ferramenta(13)->isEnabled());
    r.ferramenta(13)->trigger();
    EXPECT_EQ(r.paginaAtual(), 4) << "no page after the last";
    r.ferramenta(12)->trigger();
    EXPECT_EQ(r.paginaAtual(), 3);
    r.ferramenta(8)->trigger();
    r.ferramenta(8)->trigger();
    EXPECT_EQ(r.paginaAtual(), 1);
    EXPECT_TRUE(r.ferramenta(9)->isEnabled());
    // The page shown is the page drawn: its first line's box in that option's colour.
    r.ferramenta(9)->trigger();
    const QImage vista = r.vista().grab().toImage();
    // The zoom is the number of pixels for each twip, so it takes the place of the division by 15
    // used for the page images.
    const QPointF caixa = (rptObjeto::origemCabecalho() + QPointF(1477, 780 + 525 + 157)) * r.zoom();
    // Pages are stored from 0, so entry 1 is page 2, to which the last step has just turned.
    EXPECT_EQ(QColor(vista.pixel(caixa.toPoint())), r.corOpcao(r.paginas()[1].de + 1));
}

TEST(Relatorio, EveryOptionsColourShowsOnPaperAndDiffersFromTheOthers)
{
    for (int opcoes : {5, 30, 120}) {
        rptPainel r;
        preenche(r, opcoes);
        for (int i = 1; i <= opcoes; ++i) {
            const QColor c = r.corOpcao(i);
            EXPECT_TRUE(rptPainel::visivelNoPapel(c)) << opcoes << " option " << i << " " << c.name().toStdString();
            // Comparing only with the options before i meets each pair once: 7140 pairs for 120
            // options.
            for (int j = 1; j < i; ++j)
                EXPECT_NE(c, r.corOpcao(j)) << opcoes << " options " << j << " and " << i;
        }
    }
    // A theme colour too light for paper, or like one before it, is replaced.
    const std::vector<QColor> tema = {QColor(0, 0, 200), QColor(255, 255, 200), QColor(0, 0, 205), QColor(120, 0, 0)};
    // Five colours are asked of a theme of four, so the list must be completed. The third entry
    // differs from the first by only 5 in blue, which counts as the same colour to the eye; the
    // second is too light.
    const std::vector<QColor> cores = rptPainel::coresVisiveis(5, tema);
    ASSERT_EQ(cores.size(), 5u);
    EXPECT_EQ(cores[0], tema[0]);
    EXPECT_NE(cores[1], tema[1]);
    EXPECT_TRUE(rptPainel::visivelNoPapel(cores[1]));
    EXPECT_NE(cores[2], tema[2]);
    // Replacing a colour does not shift the ones after it: the fourth option keeps the fourth
    // theme colour.
    EXPECT_EQ(cores[3], tema[3]);
    EXPECT_FALSE(rptPainel::visivelNoPapel(QColor(Qt::white)));
    EXPECT_FALSE(rptPainel::visivelNoPapel(QColor(255, 255, 150)));
    EXPECT_TRUE(rptPainel::visivelNoPapel(QColor(Qt::black)));
}

TEST(Relatorio, APrintThatCannotBeWrittenIsSaid)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is set up: the print goes through its dialog";
    rptPainel r;
    preenche(r, 3);
    QStringList avisos;
    // The two hooks stand in for the message box and the file dialog, which would otherwise wait
    // for a user.
    r.avisaFalha = [&avisos](const QString& texto) { avisos << texto; };
    // No file can be created in this folder of the proc file system, not even by root, so the
    // write fails on whichever account runs the test.
    r.escolheArquivoPdf = [] { return QStringLiteral("/proc/self/relatorio.pdf"); };
    EXPECT_FALSE(r.imprime());
    EXPECT_EQ(avisos, QStringList{kMsgFalhaImpressao.arg("/proc/self/relatorio.pdf")});
}

} // namespace

namespace {

TEST(Painel, EachActivationAppendsTheCountersHeldInMemory)
{
    UrnaFixture f;
    // Option 1 gets a counter of 4 and option 3 has its counter switched off, so the window lists
    // options 1 and 2 only.
    f.modelo.atual.colAnimas->Item(1)->Contador = 4;
    f.modelo.atual.colAnimas->Item(3)->ativa_contador = 0;
    painel janela(f.modelo);
    // The event is sent directly, so the test does not depend on the window system giving the
    // window the focus.
    QEvent ativa(QEvent::WindowActivate);
    QApplication::sendEvent(&janela, &ativa);
    const QStringList uma{"", " NOME TOTAL", " Opção 1=4", " Opção 2=0"};
    EXPECT_EQ(janela.linhas(), uma);
    QApplication::sendEvent(&janela, &ativa);
    // The second activation adds a whole new block, blank line and title included, below the
    // first; the earlier lines are not replaced.
    EXPECT_EQ(janela.linhas(), uma + uma);

    // Printed without a printer into the PDF the user names.
    const QString pdf = QStringLiteral(TROVO_BINARY_DIR "/tests/ballot/painel.pdf");
    QFile::remove(pdf);
    janela.escolheArquivoPdf = [&] { return pdf; };
    if (QPrinterInfo::defaultPrinter().isNull()) {
        janela.mnuimprimir->trigger();
        // QFileInfo gives size 0 for a missing file, so this covers both a file not made and an
        // empty one.
        EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    }
    // Shown first, since a window never shown would pass the last check without mnusair doing
    // anything.
    janela.show();
    janela.mnusair->trigger();
    EXPECT_FALSE(janela.isVisible());
}

} // namespace

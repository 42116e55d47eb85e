// The votes report: the options of the shown screen with the current project's totals,
// its sum, its chart and its page, rendered to a PDF.
#include "UrnaFixture.h"
#include "accessories/rptObjeto.h"
#include "ballot/RelatorioVotos.h"
#include "ballot/painel.h"
#include "support/ProjetoFixture.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

TEST(Relatorio, ThreeOptionsOneVotedGiveThreeLinesTwoZerosAndTheSum)
{
    UrnaFixture f;
    f.prepara();
    ContaVoto(*f.u, *f.janela, 2);
    ContaVoto(*f.u, *f.janela, 2);
    // Another project's votes in the same file, and a row of an index that is no option.
    for (db::Database* bd : {f.u->objBdVotos.get()}) {
        bd->execute("INSERT INTO votos_objetos (projeto, tela, indice, contador) VALUES ('P2', 'T05', 1, 40)");
        bd->execute("INSERT INTO votos_objetos (projeto, tela, indice, contador) VALUES ('P1', 'T05', 9, 5)");
    }
    const auto listas = ListasVotos(*f.u);
    ASSERT_TRUE(listas);
    EXPECT_EQ(listas->indices, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(listas->nomes, (std::vector<QString>{"Opção 1", "Opção 2", "Opção 3"}));
    EXPECT_EQ(listas->totais, (std::vector<int32_t>{0, 2, 0}));

    rptPainel r;
    preparaRelatorio(*f.u, r, *listas);
    EXPECT_EQ(r.lbDate, "12/14/2026");
    EXPECT_EQ(r.nDetalhes(), 3);
    EXPECT_EQ(r.soma(), 2);
    EXPECT_EQ(r.alturaGrafico(), 3715);
    // Each line's box has the colour the chart gives its option, all different.
    EXPECT_TRUE(r.corOpcao(1).isValid());
    EXPECT_NE(r.corOpcao(1), r.corOpcao(2));
    EXPECT_NE(r.corOpcao(2), r.corOpcao(3));

    // The page, printed into a PDF and drawn as an image.
    const QString pdf = QStringLiteral(TROVO_BINARY_DIR "/tests/ballot/relatorio_votos.pdf");
    QFile::remove(pdf);
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(pdf);
    r.imprimeEm(impressora);
    QFile arquivo(pdf);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray bytes = arquivo.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1) << "one page";
    const QImage pagina = r.imagemPagina(1.0 / 15.0);
    EXPECT_TRUE(pagina.save(QStringLiteral(TROVO_BINARY_DIR "/tests/ballot/relatorio_votos.png")));
    // The option's colour box is painted on its line: twips 1380 + margin, below the headers.
    const QPointF origem = rptObjeto::origemCabecalho() / 15.0;
    const QPoint caixa2 = (origem + QPointF(1477, 780 + 525 + 270 + 157) / 15.0).toPoint();
    EXPECT_EQ(pagina.pixelColor(caixa2), r.corOpcao(2));
}

TEST(Relatorio, TheChartGrowsFourHundredTwipsForEveryTwoLinesBeyondTheSecond)
{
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

TEST(Relatorio, ThePreviewsFirstToolIsOffAndTheOthersCarryTheirCaptions)
{
    rptPainel r;
    EXPECT_FALSE(r.ferramenta(0)->isVisible());
    const std::pair<int, const char*> legendas[] = {{2, "Imprimir"}, {4, "Zoom -"}, {5, "Zoom +"}, {6, "Zoom %"},
                                                    {8, "Retorna"},  {9, "Avança"}, {12, "Anterior"}, {13, "Próx."}};
    for (const auto& [posicao, legenda] : legendas)
        EXPECT_EQ(r.ferramenta(posicao)->text(), QString::fromUtf8(legenda));
    EXPECT_EQ(r.ferramenta(4)->toolTip(), "Recua visão");
    const double antes = r.zoom();
    r.ferramenta(5)->trigger();
    EXPECT_GT(r.zoom(), antes);
}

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
    animacao(1, 7, 1, "Sim");
    animacao(2, 3, 0, "Talvez");
    animacao(3, 5, 1, "Não");
    auto bd = projeto.openProject();
    f.u->objBdProjeto = bd.get();
    f.tela->arquivo_contagem.clear();
    const auto listas = ListasVotos(*f.u);
    ASSERT_TRUE(listas);
    EXPECT_EQ(listas->indices, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(listas->nomes, (std::vector<QString>{"Sim", "Não"}));
    EXPECT_EQ(listas->totais, (std::vector<int32_t>{7, 5}));

    rptPainel semLogo;
    const QImage embutida = semLogo.imgLogo;
    preparaRelatorio(*f.u, semLogo, *listas);
    EXPECT_EQ(semLogo.imgLogo, embutida) << "without the logo file the built-in picture stays";
    QImage logo(12, 8, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(f.dir.filePath("logorel.bmp")));
    rptPainel comLogo;
    preparaRelatorio(*f.u, comLogo, *listas);
    EXPECT_EQ(comLogo.imgLogo.size(), QSize(12, 8));
}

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
    EXPECT_EQ(f.mensagens, QStringList{kMsgAbreVotos.arg("D:\\nada\\")});
    EXPECT_TRUE(f.dialogs.asked().empty());
}

} // namespace

namespace {

TEST(Painel, EachActivationAppendsTheCountersHeldInMemory)
{
    UrnaFixture f;
    f.modelo.atual.colAnimas->Item(1)->Contador = 4;
    f.modelo.atual.colAnimas->Item(3)->ativa_contador = 0;
    painel janela(f.modelo);
    QEvent ativa(QEvent::WindowActivate);
    QApplication::sendEvent(&janela, &ativa);
    const QStringList uma{"", " NOME TOTAL", " Opção 1=4", " Opção 2=0"};
    EXPECT_EQ(janela.linhas(), uma);
    QApplication::sendEvent(&janela, &ativa);
    EXPECT_EQ(janela.linhas(), uma + uma);

    // Printed without a printer into the PDF the user names.
    const QString pdf = QStringLiteral(TROVO_BINARY_DIR "/tests/ballot/painel.pdf");
    QFile::remove(pdf);
    janela.escolheArquivoPdf = [&] { return pdf; };
    if (QPrinterInfo::defaultPrinter().isNull()) {
        janela.mnuimprimir->trigger();
        EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    }
    janela.show();
    janela.mnusair->trigger();
    EXPECT_FALSE(janela.isVisible());
}

} // namespace

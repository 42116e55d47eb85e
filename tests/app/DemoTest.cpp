// The demo project and the real player program: the demo as written by its generator,
// played in this process up to the shown window (saved as a picture and checked), and the
// trovoview program started twice on one folder.
#include "GeradorDemo.h"
#include "platform/controls/FilmeFlash.h"
#include "platform/controls/DepoisDaPintura.h"
#include "platform/controls/MotorWeb.h"
#include "platform/controls/NavegadorWeb.h"
#include "platform/system/Vulkan.h"
#include "platform/forms/Tag.h"
#include "platform/media/Reprodutor.h"
#include "platform/speech/Sintetizador.h"
#include "app/Inicio.h"
#include "exercises/Arrasto.h"
#include "exercises/ContextoExercicios.h"
#include "app/InstanciaUnica.h"
#include "model/ArrastarN.h"
#include "exercises/VerificaTela.h"
#include "exercises/frmExecMemoria.h"
#include "navigation/JanelasNavegacao.h"
#include "model/Animacoes.h"
#include "model/Filmes.h"
#include "model/Funcoes.h"
#include "model/Gifs.h"
#include "model/Giras.h"
#include "model/Imagens.h"
#include "model/TiposObjeto.h"
#include "platform/db/Database.h"
#include "platform/db/ProjectDatabase.h"
#include "platform/db/Recordset.h"
#include "platform/controls/FiguraAntecipada.h"
#include "platform/controls/FxImage.h"
#include "platform/controls/TextoRico.h"
#include "platform/forms/Dialogs.h"
#include "platform/paths/PathMapper.h"
#include "support/DemoIniciada.h"
#include "records/frmSelUsu.h"
#include "records/BancoNotas.h"
#include "records/GravaNota.h"
#include "records/notafsel.h"
#include "activation/CodigosFuncao.h"
#include <QTableWidget>
#include <QLineEdit>
#include "platform/vb/Colors.h"
#include "support/EnvGuard.h"
#include "support/MensagensGravadas.h"
#include "Pixels.h"

#include <QApplication>
#include <QBuffer>
#include <QMouseEvent>
#include <QMimeData>
#include <QDropEvent>
#include <QDrag>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <QPointer>
#include <iostream>
#include <gtest/gtest.h>

namespace {

quint32 le32(const QByteArray& b, int em) { return qFromLittleEndian<quint32>(b.constData() + em); }
quint16 le16(const QByteArray& b, int em) { return qFromLittleEndian<quint16>(b.constData() + em); }

// Clears the shown screen and shows the screen `codigo` of the demo, as a jump does; true
// once its first rich text is on the window.
bool mostraTelaComTexto(EstadoPlayer& p, controle& janela, const QString& codigo)
{
    p.modelo.sProximaTela = codigo;
    janela.servicos().apagar_Tela();
    janela.servicos().carregar_tela(codigo, true);
    return p.modelo.objTelaAtual->codigo == codigo
        && QTest::qWaitFor([&] { return janela.Texto.IsLoaded(1); }, 20000);
}

TEST(Demo, TheGeneratorWritesAProjectWhoseScreensAndFilesAreAllThere)
{
    QTemporaryDir pasta;
    GeraProjetoDemo(pasta.path());
    // Writing it again over the first one works too.
    GeraProjetoDemo(pasta.path());

    auto bd = db::openProjectDatabase(QDir(pasta.path()).filePath("trovo.mdb"));
    EXPECT_EQ(bd->scalar("select autoexecutar from autoexecutar").toString(), kProjetoDemo);
    EXPECT_EQ(bd->scalar("select count(*) from descricao where codigo = ?", {kProjetoDemo}).toLong(), 1);

    auto aula = bd->openSnapshot("select codigo_tela from aula_tela where codigo_aula = ? order by sequencia",
                                 {kProjetoDemo});
    QStringList licao;
    for (; !aula->eof(); aula->moveNext())
        licao << aula->field("codigo_tela").toString();
    EXPECT_EQ(licao, telasDemo());
    EXPECT_GE(licao.size(), 3);

    for (const QString& tela : licao) {
        SCOPED_TRACE(tela.toStdString());
        EXPECT_EQ(bd->scalar("select count(*) from tela where codigo = ?", {tela}).toLong(), 1);
        // Every label of the screen is in its object list and has its text.
        const int rotulos = bd->scalar("select count(*) from rotulos where tela = ?", {tela}).toLong();
        EXPECT_GT(rotulos, 0);
        EXPECT_EQ(bd->scalar("select count(*) from posicao where tela = ? and objeto = 'rotulo'", {tela}).toLong(),
                  rotulos);
        EXPECT_EQ(bd->scalar("select count(*) from rotulos r join objtexto t on t.tela = r.tela and t.tipoobj = 3 "
                             "and t.indice = r.indice and t.posicao = 0 where r.tela = ?",
                             {tela})
                      .toLong(),
                  rotulos);
    }

    // The files the screens name exist where the player looks for them.
    const paths::PathMapper mapa(pasta.path());
    auto arquivos = bd->openSnapshot("select arquivo from objimagem union all select arquivo from objsom");
    int nomeados = 0;
    for (; !arquivos->eof(); arquivos->moveNext(), ++nomeados)
        EXPECT_TRUE(QFileInfo(mapa.toLocal(arquivos->field("arquivo").toString())).isFile());
    EXPECT_GT(nomeados, 0);

    const QImage fundo(mapa.toLocal(kFundoDemo));
    EXPECT_EQ(fundo.size(), QSize(800, 600));

    QFile som(mapa.toLocal(kSomDemo));
    ASSERT_TRUE(som.open(QIODevice::ReadOnly));
    const QByteArray wav = som.readAll();
    ASSERT_GT(wav.size(), 44);
    EXPECT_EQ(wav.left(4), "RIFF");
    EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(le16(wav, 20), 1);   // PCM
    EXPECT_EQ(le32(wav, 4), quint32(wav.size() - 8));
    EXPECT_EQ(le32(wav, 40), quint32(wav.size() - 44));
}

TEST(Demo, TheToneIsFadedInAndOutAndHasItsLength)
{
    const QByteArray wav = SintetizaTom(440.0, 440.0, 500, 8000);
    ASSERT_EQ(wav.size(), 44 + 8000 / 2 * 2);
    const auto amostra = [&wav](int i) { return qFromLittleEndian<qint16>(wav.constData() + 44 + 2 * i); };
    EXPECT_EQ(amostra(0), 0);
    EXPECT_EQ(amostra(3999), 0);
    int maior = 0;
    for (int i = 0; i < 4000; ++i)
        maior = std::max(maior, std::abs(int(amostra(i))));
    EXPECT_GT(maior, 15000);
    EXPECT_LE(maior, 16384);
}

TEST(Demo, TheDemoPlaysUpToItsShownWindow)
{
    DemoIniciada demo;
    EstadoPlayer& p = demo.p;
    ASSERT_EQ(demo.inicia(), ResultadoInicio::JanelaMostrada);
    EXPECT_TRUE(demo.dialogs.asked().empty());
    // The first screen's background is being decoded while the window comes up...
    const QString arquivoFundo = QFileInfo(demo.pasta.filePath("figuras/fundo.png")).canonicalFilePath();
    EXPECT_EQ(QFileInfo(controls::FiguraAntecipada::instancia().pendente()).canonicalFilePath(), arquivoFundo);

    std::vector<QString> licao{QString()};
    for (const QString& t : telasDemo())
        licao.push_back(t);
    EXPECT_EQ(p.modelo.vetCodTelas, licao);
    EXPECT_EQ(p.modelo.objProjetoAtual->nome, "Demonstração do Lumitrovo");
    // The project's own message box style.
    EXPECT_EQ(p.modelo.objProjetoAtual->msg_padrao, 0);
    EXPECT_EQ(p.modelo.objProjetoAtual->msg_msg_fonte, "DejaVu Sans");

    ASSERT_TRUE(QTest::qWaitFor([&p] { return !p.inicio.lFundoVisivel; }, 20000));
    controle& janela = *p.objJanelaBase;
    ASSERT_TRUE(janela.isVisible());
    // ...and the first screen took it (the pixels below show it is that picture).
    EXPECT_EQ(controls::FiguraAntecipada::instancia().pendente(), QString());
    QTest::qWait(50);

    const QString pastaFotos = QStringLiteral(TROVO_BINARY_DIR) + "/screenshots";
    QDir().mkpath(pastaFotos);
    const QString foto = pastaFotos + "/demo-inicio.png";
    const QImage imagem = janela.grab().toImage();
    ASSERT_TRUE(imagem.save(foto));
    const QImage salva = QImage(foto).convertToFormat(QImage::Format_RGB32);

    // What a user sees now: the window over the whole screen, and in its body the first
    // screen's background picture, pixel for pixel.
    const QScreen* tela = QGuiApplication::primaryScreen();
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(janela.frameGeometry(), tela->geometry());
    EXPECT_EQ(salva.size(), janela.size());
    const QImage fundo = QImage(demo.pasta.filePath("figuras/fundo.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(fundo.isNull());
    const QPoint corpo = janela.picCorpo->mapTo(&janela, QPoint(0, 0));
    for (const QPoint& ponto : {QPoint(4, 4), QPoint(fundo.width() / 2, fundo.height() / 2),
                                QPoint(fundo.width() - 5, fundo.height() - 5)}) {
        EXPECT_EQ(salva.pixel(corpo + ponto), fundo.pixel(ponto)) << ponto.x() << "," << ponto.y();
    }
}

TEST(Demo, TheFirstActivationLoadsTheLessonsFirstScreenIntoTheCollections)
{
    DemoIniciada demo;
    EstadoPlayer& p = demo.p;
    ASSERT_EQ(demo.inicia(), ResultadoInicio::JanelaMostrada);
    ASSERT_TRUE(QTest::qWaitFor([&p] { return !p.inicio.lFundoVisivel; }, 5000));
    EXPECT_TRUE(demo.dialogs.asked().empty());

    // The opening screen: its record and its three labels, numbered 1 to 3.
    const NivelModelo& n = p.modelo.atual;
    EXPECT_EQ(p.modelo.objTelaAtual->codigo, "abertura");
    EXPECT_TRUE(p.modelo.objTelaAtual->imagem->arquivo.endsWith("figuras/fundo.png"));
    ASSERT_EQ(n.colPosicaoObj->Count(), 3);
    ASSERT_EQ(n.colRotulos->Count(), 3);
    EXPECT_EQ(n.colRotulos->Item(1)->rotulo, "Bem-vindo ao Lumitrovo");
    EXPECT_EQ(n.colRotulos->Item(3)->posicao->indice, 3);
    EXPECT_EQ(n.colRotulos->Item(2)->fonte, "DejaVu Sans");

    // The screen of simple objects, loaded the way every move of the player loads: the
    // shown screen is cleared first.
    controle& janela = *p.objJanelaBase;
    p.modelo.sProximaTela = "formas";
    janela.servicos().apagar_Tela();
    EXPECT_EQ(n.colRotulos->Count(), 0);
    EXPECT_EQ(n.colPosicaoObj->Count(), 0);
    janela.servicos().carregar_tela("formas", false);
    EXPECT_EQ(p.modelo.objTelaAtual->codigo, "formas");
    EXPECT_EQ(n.colRotulos->Count(), 1);
    ASSERT_EQ(n.colTextos->Count(), 2);
    EXPECT_EQ(n.colTextos->Item(1)->Texto, "Um texto digitado no projeto, com a sua própria fonte e cor.");
    EXPECT_EQ(n.colTextos->Item(2)->fonte, "DejaVu Sans");
    ASSERT_EQ(n.colMensagens->Count(), 1);
    EXPECT_EQ(n.colMensagens->Item(1)->titulo, "Clique aqui");
    EXPECT_EQ(n.colMensagens->Item(1)->Mensagem, "Os botões de mensagem mostram um aviso.");
    EXPECT_EQ(n.colLinhas->Count(), 2);
    EXPECT_EQ(n.colRetangulos->Count(), 2);
    EXPECT_EQ(n.colPosicaoObj->Count(), 8);
    EXPECT_TRUE(demo.dialogs.asked().empty());
}

TEST(Demo, TheFirstScreenMakesOnlyTheTemplatesOfTheArraysItLoads)
{
    DemoIniciada demo;
    EstadoPlayer& p = demo.p;
    ASSERT_EQ(demo.inicia(), ResultadoInicio::JanelaMostrada);
    ASSERT_TRUE(QTest::qWaitFor([&p] { return !p.inicio.lFundoVisivel; }, 5000));
    ASSERT_EQ(p.modelo.atual.colRotulos->Count(), 3);
    // The opening screen holds labels alone, none with a sensor interval (so no sensor timer).
    controle& w = *p.objJanelaBase;
    const std::pair<const char*, const QObject*> modelos[] = {
        {"rotulo", w.rotulo.madeTemplate()}, {"imagem", w.imagem.madeTemplate()},
        {"imagem_efeito", w.imagem_efeito.madeTemplate()}, {"AniGif", w.AniGif.madeTemplate()},
        {"Filme", w.Filme.madeTemplate()}, {"filme_tela", w.filme_tela.madeTemplate()},
        {"filme_wmp", w.filme_wmp.madeTemplate()}, {"Mensagem", w.Mensagem.madeTemplate()},
        {"linha", w.linha.madeTemplate()}, {"retangulo", w.retangulo.madeTemplate()},
        {"busca", w.busca.madeTemplate()}, {"casca", w.casca.madeTemplate()}, {"Texto", w.Texto.madeTemplate()},
        {"anima", w.anima.madeTemplate()}, {"picAnim", w.picAnim.madeTemplate()},
        {"Dissertativa", w.Dissertativa.madeTemplate()}, {"alter_vest", w.alter_vest.madeTemplate()},
        {"alter_vest_opt", w.alter_vest_opt.madeTemplate()}, {"Flash", w.Flash.madeTemplate()},
        {"teste", w.teste.madeTemplate()}, {"alternativa", w.alternativa.madeTemplate()},
        {"arrastar", w.arrastar.madeTemplate()}, {"soltar", w.soltar.madeTemplate()},
        {"preenchimento", w.preenchimento.madeTemplate()}, {"gira", w.gira.madeTemplate()},
        {"arrastar_imagem", w.arrastar_imagem.madeTemplate()}, {"soltar_imagem", w.soltar_imagem.madeTemplate()},
        {"imgSol", w.imgSol.madeTemplate()}, {"arrastar_n", w.arrastar_n.madeTemplate()},
        {"soltar_n", w.soltar_n.madeTemplate()}, {"liga1", w.liga1.madeTemplate()}, {"liga2", w.liga2.madeTemplate()},
        {"Linha_liga", w.Linha_liga.madeTemplate()}, {"Linha_anterior", w.Linha_anterior.madeTemplate()},
        {"gira_efeito", w.gira_efeito.madeTemplate()}, {"ieBrowser", w.ieBrowser->madeTemplate()},
        {"picIEB", w.picIEB->madeTemplate()}, {"tbBrow", w.tbBrow->madeTemplate()},
        {"txBrow", w.txBrow->madeTemplate()}, {"lbBrow", w.lbBrow->madeTemplate()},
        {"timer_filme", w.timer_filme.madeTemplate()}, {"timer_filme_wmp", w.timer_filme_wmp.madeTemplate()},
        {"timerAnima", w.timerAnima.madeTemplate()}, {"timerMove", w.timerMove.madeTemplate()},
        {"timerMoveObj", w.timerMoveObj.madeTemplate()}, {"TimerSensor", w.TimerSensor.madeTemplate()}};
    QStringList feitos;
    for (const auto& [nome, modelo] : modelos)
        if (modelo)
            feitos << nome;
    // None is among the body's children but the labels' own.
    const QList<QObject*> filhos = w.picCorpo->children();
    for (const auto& [nome, modelo] : modelos)
        EXPECT_EQ(filhos.contains(modelo), modelo == w.rotulo.madeTemplate()) << nome;
    EXPECT_EQ(feitos, QStringList{"rotulo"});
}

// A rich text read from an HTML file whose links name a screen of the project, one that
// is not there and a mark of the same text.
TEST(Demo, AScreenLinkOfARichTextGoesToItsScreenAndAnUnknownOneIsReported)
{
    DemoIniciada demo;
    EstadoPlayer& p = demo.p;
    {
        QFile html(QDir(demo.pasta.path()).filePath("ligacoes.htm"));
        ASSERT_TRUE(html.open(QIODevice::WriteOnly));
        QByteArray corpo = "<html><body><p><a href=\"cores.LTTROVO\">As cores</a></p>"
                           "<p><a href=\"sumida.LTTROVO\">Nada</a></p>";
        for (int i = 0; i < 80; ++i)
            corpo += "<p>linha</p>";
        corpo += "<p><a name=\"fim\"></a>Fim</p></body></html>";
        html.write(corpo);
        auto bd = db::Database::open(QDir(demo.pasta.path()).filePath("trovo.mdb"), db::OpenMode::ReadWrite);
        ASSERT_EQ(bd->execute("update textos set arquivo = 1, Texto = 0, tipotexto = 4, barrarolamento = 2 "
                              "where tela = ? and indice = 1",
                              {QStringLiteral("formas")}),
                  1);
        bd->insertRow("objtexto", {{"tela", QStringLiteral("formas")},
                                   {"tipoobj", int16_t(18)},
                                   {"indice", int32_t(1)},
                                   {"posicao", int16_t(1)},
                                   {"Texto", QStringLiteral("ligacoes.htm")}});
    }
    ASSERT_EQ(demo.inicia(), ResultadoInicio::JanelaMostrada);
    ASSERT_TRUE(QTest::qWaitFor([&p] { return !p.inicio.lFundoVisivel; }, 20000));
    controle& janela = *p.objJanelaBase;
    ASSERT_TRUE(mostraTelaComTexto(p, janela, "formas"));
    controls::TextoRico* texto = janela.Texto[1];
    ASSERT_TRUE(texto->toPlainText().contains("As cores"));

    // The mark scrolls the same text down to it.
    texto->resize(280, 120);
    EXPECT_EQ(texto->verticalScrollBar()->value(), 0);
    emit texto->ligacaoClicada(controls::TextoRico::ligacaoMarca, "fim");
    EXPECT_GT(texto->verticalScrollBar()->value(), 0);
    EXPECT_EQ(p.modelo.objTelaAtual->codigo, "formas");

    // A code the project does not have: the message, and the screen stays.
    demo.dialogs.answer(0);
    emit texto->ligacaoClicada(controls::TextoRico::ligacaoEndereco, "sumida.LTTROVO");
    ASSERT_EQ(demo.dialogs.asked().size(), 1u);
    EXPECT_EQ(demo.dialogs.asked().back().text, "Link inválido para tela sumida");
    EXPECT_EQ(p.modelo.objTelaAtual->codigo, "formas");

    // A click on the link to a screen of the project lands there.
    texto->verticalScrollBar()->setValue(0);
    QTextCursor dentro(texto->document());
    dentro.setPosition(texto->document()->find("As cores").selectionStart() + 3);
    const QRect caixa = texto->cursorRect(dentro);
    QTest::mouseClick(texto->viewport(), Qt::LeftButton, {}, caixa.center());
    ASSERT_TRUE(QTest::qWaitFor([&p] { return p.modelo.objTelaAtual->codigo == "cores"; }, 20000));
    EXPECT_EQ(demo.dialogs.asked().size(), 1u);
}

// The demo's formatted text is read from its RTF document with its styles, and its link
// leads to the screen of colours as a hyperlink jump.
TEST(Demo, TheRichTextScreensLinkLeadsToTheScreenOfColours)
{
    DemoIniciada demo;
    EstadoPlayer& p = demo.p;
    ASSERT_EQ(demo.inicia(), ResultadoInicio::JanelaMostrada);
    ASSERT_TRUE(QTest::qWaitFor([&p] { return !p.inicio.lFundoVisivel; }, 20000));
    controle& janela = *p.objJanelaBase;
    ASSERT_TRUE(mostraTelaComTexto(p, janela, "texto_rico"));
    controls::TextoRico* texto = janela.Texto[1];
    EXPECT_TRUE(texto->isVisible());
    const QTextCursor negrito = texto->document()->find(QStringLiteral("negrito"));
    ASSERT_FALSE(negrito.isNull());
    EXPECT_EQ(negrito.charFormat().fontWeight(), QFont::Bold);
    EXPECT_FALSE(texto->document()->find(QStringLiteral("coração")).isNull());
    QTextCursor ligacao = texto->document()->find(QStringLiteral("Ir para a tela das cores"));
    ASSERT_FALSE(ligacao.isNull());
    EXPECT_EQ(ligacao.charFormat().anchorHref(), QStringLiteral("cores.LTTROVO"));
    EXPECT_EQ(ligacao.charFormat().foreground().color(), QColor(0, 0, 255));

    ligacao.setPosition(ligacao.selectionStart() + 3);
    texto->ensureCursorVisible();
    QTest::mouseClick(texto->viewport(), Qt::LeftButton, {}, texto->cursorRect(ligacao).center());
    ASSERT_TRUE(QTest::qWaitFor([&p] { return p.modelo.objTelaAtual->codigo == "cores"; }, 20000));
    EXPECT_EQ(p.modelo.nModoNavegacao, 2);
    EXPECT_EQ(p.modelo.nPilhaLinks, 1);
    EXPECT_TRUE(demo.dialogs.asked().empty());
}

TEST(Demo, TheScreensOfAnimationsPicturesWithEffectsAnimatedPicturesAndFilmsLoadTheirObjects)
{
    DemoIniciada demo;
    EstadoPlayer& p = demo.p;
    ASSERT_EQ(demo.inicia(), ResultadoInicio::JanelaMostrada);
    ASSERT_TRUE(QTest::qWaitFor([&p] { return !p.inicio.lFundoVisivel; }, 20000));
    controle& janela = *p.objJanelaBase;
    const NivelModelo& n = p.modelo.atual;
    const auto carrega = [&](const QString& codigo) {
        p.modelo.sProximaTela = codigo;
        janela.servicos().apagar_Tela();
        janela.servicos().carregar_tela(codigo, false);
        EXPECT_EQ(p.modelo.objTelaAtual->codigo, codigo);
        // Each screen says what it shows in its title label.
        EXPECT_EQ(n.colRotulos->Count(), 1);
    };

    // The bouncing ball: three frames, the first named only (it is read when shown), the
    // others read; its path of four points in twips, in their order.
    carrega("animacao");
    ASSERT_EQ(n.colAnimas->Count(), 1);
    const auto animacao = n.colAnimas->Item(1);
    ASSERT_EQ(animacao->FigurasAnim->Count(), 3);
    for (int q = 1; q <= 3; ++q) {
        SCOPED_TRACE(q);
        EXPECT_TRUE(animacao->FigurasAnim->Item(q)->arquivo.endsWith(QStringLiteral("figuras/bola%1.png").arg(q)));
        EXPECT_EQ(animacao->FigurasAnim->Item(q)->posicao, q);
        if (q > 1) {
            EXPECT_EQ(animacao->FigurasAnim->Item(q)->figura->size(), QSize(80, 80));
        }
    }
    const QPoint caminho[] = {{100, 200}, {300, 420}, {500, 200}, {700, 420}};
    ASSERT_EQ(animacao->Caminhamento->Count(), 4);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(animacao->Caminhamento->Item(k)->cam_indice, k);
        EXPECT_EQ(animacao->Caminhamento->Item(k)->X, caminho[k - 1].x() * 15);
        EXPECT_EQ(animacao->Caminhamento->Item(k)->Y, caminho[k - 1].y() * 15);
    }

    carrega("figura_efeito");
    ASSERT_EQ(n.colImagensEfeitos->Count(), 1);
    const QString flor = n.colImagensEfeitos->Item(1)->imagem->arquivo;
    EXPECT_TRUE(flor.endsWith("figuras/flor.png")) << flor.toStdString();
    EXPECT_EQ(QImage(p.mapa.toLocal(flor)).size(), QSize(240, 240));

    carrega("figura_animada");
    ASSERT_EQ(n.colGifs->Count(), 1);
    const QString gif = n.colGifs->Item(1)->imagem->arquivo;
    EXPECT_TRUE(gif.endsWith("figuras/pisca.gif")) << gif.toStdString();
    EXPECT_TRUE(QFileInfo(p.mapa.toLocal(gif)).isFile());

    // The film is there when ffmpeg made it; the screen names it either way.
    carrega("filme");
    ASSERT_EQ(n.colFilmesTela->Count(), 1);
    const QString filme = n.colFilmesTela->Item(1)->filme_tela;
    EXPECT_TRUE(filme.endsWith("filmes/cores.avi")) << filme.toStdString();
    EXPECT_EQ(QFileInfo(p.mapa.toLocal(filme)).isFile(), !QStandardPaths::findExecutable("ffmpeg").isEmpty());
    EXPECT_TRUE(demo.dialogs.asked().empty());
}

// The animated picture as a GIF reader sees it: its three frames, each its own light.
TEST(Demo, TheAnimatedPictureIsAGifOfItsFrames)
{
    const QList<QRgb> paleta = {qRgb(255, 255, 255), qRgb(200, 0, 0), qRgb(0, 160, 0), qRgb(0, 0, 220)};
    std::vector<QImage> quadros;
    for (int q = 1; q <= 3; ++q) {
        QImage quadro(37, 23, QImage::Format_RGB32);   // more pixels than one run between clear codes
        quadro.fill(paleta[0]);
        for (int x = 0; x < 10; ++x)
            quadro.setPixel(x + 5 * q, 11, paleta[q]);
        quadros.push_back(quadro);
    }
    QByteArray gif = EscreveGif(paleta, quadros, 20);
    EXPECT_TRUE(gif.startsWith("GIF89a"));
    EXPECT_EQ(gif.back(), ';');

    QBuffer buffer(&gif);
    QImageReader leitor(&buffer, "gif");
    ASSERT_TRUE(leitor.canRead());
    EXPECT_EQ(leitor.imageCount(), 3);
    EXPECT_EQ(leitor.loopCount(), -1);   // for ever
    for (int q = 1; q <= 3; ++q) {
        SCOPED_TRACE(q);
        const QImage lido = leitor.read();
        ASSERT_EQ(lido.size(), QSize(37, 23));
        EXPECT_EQ(leitor.nextImageDelay(), 200);
        EXPECT_EQ(QColor(lido.pixel(5 * q, 11)), QColor(paleta[q]));
        EXPECT_EQ(QColor(lido.pixel(5 * q + 9, 11)), QColor(paleta[q]));
        EXPECT_EQ(QColor(lido.pixel(5 * q + 10, 11)), QColor(paleta[0]));
        EXPECT_EQ(QColor(lido.pixel(36, 22)), QColor(paleta[0]));
    }
}

// Whether a label or an effect picture is still appearing with its transition.
bool emTransicao(controle& janela)
{
    for (int i = 1; i <= janela.rotulo.UBound(); ++i)
        if (janela.rotulo.IsLoaded(i) && janela.rotulo[i]->animador().ativo())
            return true;
    for (int i = 1; i <= janela.imagem_efeito.UBound(); ++i)
        if (janela.imagem_efeito.IsLoaded(i) && janela.imagem_efeito[i]->animador().ativo())
            return true;
    for (int i = 1; i <= janela.gira_efeito.UBound(); ++i)
        if (janela.gira_efeito.IsLoaded(i) && janela.gira_efeito[i]->animador().ativo())
            return true;
    return false;
}

TEST(Demo, EachScreenOfTheDemoShowsWhatItHoldsAndIsSavedAsAPicture)
{
    DemoIniciada demo;
    EstadoPlayer& p = demo.p;
    ASSERT_EQ(demo.inicia(), ResultadoInicio::JanelaMostrada);
    ASSERT_TRUE(QTest::qWaitFor([&p] { return !p.inicio.lFundoVisivel; }, 20000));
    controle& janela = *p.objJanelaBase;
    const QPoint corpo = janela.picCorpo->mapTo(&janela, QPoint(0, 0));
    const QString pastaFotos = QStringLiteral(TROVO_BINARY_DIR) + "/screenshots";
    QDir().mkpath(pastaFotos);

    // The opening screen's wave sound made the window's players; only then.
    ASSERT_EQ(p.sons.count(&janela), 1u);
    EXPECT_TRUE(p.sons.at(&janela)->algumCriado());

    // Pixels of each screen (body pixels) and their colours.
    struct Ponto {
        const char* tela;
        QPoint onde;
        QColor cor;
    };
    const Ponto pontos[] = {
        // Labels with their backgrounds.
        {"cores", {105, 225}, QColor(200, 30, 30)},
        {"cores", {315, 225}, QColor(30, 150, 60)},
        {"cores", {525, 225}, QColor(30, 70, 200)},
        // The thick line under the title and the thin one; the rectangles' backgrounds in
        // their colours inside black borders.
        {"formas", {400, 95}, QColor(20, 40, 110)},
        {"formas", {400, 480}, QColor(150, 120, 60)},
        {"formas", {66, 136}, QColor(255, 236, 140)},
        {"formas", {426, 136}, QColor(190, 220, 250)},
        {"formas", {60, 230}, Qt::black},
        // The rectangles' colours through the transparent rich texts above them.
        {"formas", {300, 280}, QColor(255, 236, 140)},
        {"formas", {660, 280}, QColor(190, 220, 250)},
        // The house's sky and roof; the star's gold, and the screen's colour through the
        // star picture's transparent corner.
        {"figuras", {100, 170}, QColor(150, 200, 245)},
        {"figuras", {220, 250}, QColor(180, 50, 40)},
        {"figuras", {580, 270}, QColor(255, 200, 30)},
        {"figuras", {485, 175}, QColor(224, 236, 246)},
        // Every label is whole after its effect: each filled background at its place.
        {"efeitos", {104, 154}, QColor(200, 30, 30)},
        {"efeitos", {104, 244}, QColor(30, 150, 60)},
        {"efeitos", {104, 334}, QColor(30, 70, 200)},
        {"efeitos", {104, 424}, QColor(255, 236, 140)},
        // The flower whole after its transition: its heart, a petal and its pale ground.
        {"figura_efeito", {400, 260}, QColor(255, 200, 30)},
        {"figura_efeito", {480, 260}, QColor(230, 90, 150)},
        {"figura_efeito", {300, 160}, QColor(255, 250, 235)},
        // The blinking light's dark box, the same in every frame.
        {"figura_animada", {370, 250}, QColor(40, 40, 40)},
        // The formatted text's white page inside its border.
        {"texto_rico", {650, 380}, Qt::white},
    };
    // Letters: at least so many pixels of the text's colour in the label's area.
    struct Letras {
        const char* tela;
        QRect area;
        QColor cor;
        int minimo;
    };
    const Letras textos[] = {
        {"abertura", {100, 70, 600, 70}, Qt::white, 300},
        {"abertura", {100, 540, 600, 30}, Qt::white, 100},
        {"formas", {322, 512, 156, 36}, Qt::black, 20},   // the message button's caption
        {"formas", {80, 150, 280, 60}, QColor(40, 40, 90), 150},   // the two typed rich texts
        {"formas", {440, 150, 280, 60}, QColor(20, 40, 110), 150},
        {"efeitos", {100, 40, 600, 50}, Qt::white, 200},
        {"texto_rico", {250, 115, 300, 30}, QColor(20, 40, 110), 150},   // the RTF's own title
        {"texto_rico", {390, 250, 220, 25}, QColor(0, 0, 255), 40},      // its link
        {"fim", {100, 220, 600, 70}, Qt::white, 300},
    };

    const QStringList telas = telasDemo();
    bool viuTransicao = false;
    size_t mensagensExercicios = 0; // the messages of the exercise screen's checks
    for (int i = 0; i < telas.size(); ++i) {
        const QString& codigo = telas.at(i);
        SCOPED_TRACE(codigo.toStdString());
        ASSERT_EQ(p.modelo.objTelaAtual->codigo, codigo);
        viuTransicao = viuTransicao || emTransicao(janela);
        // The labels and pictures that appear with an effect finish it before the grab.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !emTransicao(janela); }, 30000));
        QTest::qWait(50);
        const QImage foto = janela.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString arquivo = QStringLiteral("%1/demo-%2-%3.png").arg(pastaFotos).arg(i + 1).arg(codigo);
        ASSERT_TRUE(foto.save(arquivo));

        for (const Ponto& ponto : pontos) {
            if (codigo == ponto.tela) {
                EXPECT_TRUE(perto(foto.pixel(corpo + ponto.onde), ponto.cor)) << ponto.onde.x() << "," << ponto.onde.y();
            }
        }
        for (const Letras& letras : textos) {
            if (codigo == letras.tela) {
                EXPECT_GT(pixelsDaCor(foto, corpo, letras.area, letras.cor), letras.minimo)
                    << letras.area.x() << "," << letras.area.y();
            }
        }
        if (codigo == "animacao") {
            // The ball runs along its path: grabbed again a moment later it stands elsewhere,
            // its red gone from where it was and found where it is.
            ASSERT_TRUE(janela.anima.IsLoaded(1));
            controls::FxImage* bola = janela.anima[1];
            EXPECT_TRUE(bola->isVisible());
            EXPECT_EQ(bola->size(), QSize(80, 80));
            EXPECT_TRUE(janela.timerMove[1]->isRunning());
            EXPECT_TRUE(janela.timerAnima[1]->isRunning());
            const QRect antes = bola->geometry();
            // The checks below say what is missing if it never moves far enough.
            (void)QTest::qWaitFor([&] { return (bola->geometry().topLeft() - antes.topLeft()).manhattanLength() >= 40; }, 10000);
            const QImage outra = janela.grab().toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_TRUE(outra.save(QStringLiteral("%1/demo-%2-%3-depois.png").arg(pastaFotos).arg(i + 1).arg(codigo)));
            const QRect depois = bola->geometry();
            EXPECT_GE((depois.topLeft() - antes.topLeft()).manhattanLength(), 40)
                << antes.x() << "," << antes.y() << " -> " << depois.x() << "," << depois.y();
            // The ball's red, and the screen's green-white around it (its corners included).
            const auto vermelhos = [&](const QImage& imagem, const QRect& area) {
                int n = 0;
                for (int y = area.top(); y <= area.bottom(); ++y)
                    for (int x = area.left(); x <= area.right(); ++x) {
                        const QRgb c = imagem.pixel(corpo + QPoint(x, y));
                        n += qRed(c) > 150 && qRed(c) > qGreen(c) + 60 ? 1 : 0;
                    }
                return n;
            };
            const QColor tela(224, 240, 224);
            EXPECT_GT(vermelhos(foto, antes), 2500);
            EXPECT_GT(vermelhos(outra, depois), 2500);
            EXPECT_TRUE(perto(foto.pixel(corpo + antes.topLeft() + QPoint(1, 1)), tela));
            EXPECT_TRUE(perto(outra.pixel(corpo + depois.topLeft() + QPoint(1, 1)), tela));
            // Where the ball was and is no more, the screen shows again.
            const QRegion deixada = QRegion(antes) - QRegion(depois);
            for (const QRect& r : deixada)
                EXPECT_EQ(vermelhos(outra, r), 0);
        }
        if (i > 0 && telas.at(i - 1) == "animacao") {
            // Nothing of the animation runs on into the next screen.
            EXPECT_FALSE(janela.anima.IsLoaded(1));
            EXPECT_FALSE(janela.timerAnima.IsLoaded(1));
            EXPECT_FALSE(janela.timerMove.IsLoaded(1));
            EXPECT_FALSE(janela.picAnim.IsLoaded(1));
        }
        if (codigo == "flash" && janela.Flash.IsLoaded(1)
            && janela.Flash[1]->estado() == controls::FilmeFlash::Estado::Filme) {
            // The movie plays once Ruffle has read it: its blue ground and yellow arrow.
            ASSERT_TRUE(QTest::qWaitFor([&] { return janela.Flash[1]->filmePronto(); }, 120000));
            // Until its first frames have been painted.
            QImage filme;
            (void)QTest::qWaitFor([&] {
                filme = janela.grab().toImage().convertToFormat(QImage::Format_RGB32);
                return perto(filme.pixel(corpo + QPoint(215, 125)), QColor(0x30, 0x70, 0xC0))
                    && perto(filme.pixel(corpo + QPoint(360, 260)), QColor(0xF0, 0xC0, 0x20));
            }, 20000);
            ASSERT_TRUE(filme.save(arquivo));
            EXPECT_TRUE(perto(filme.pixel(corpo + QPoint(215, 125)), QColor(0x30, 0x70, 0xC0)));
            EXPECT_TRUE(perto(filme.pixel(corpo + QPoint(360, 260)), QColor(0xF0, 0xC0, 0x20)));
        }
        if (codigo == "navegador" && janela.ieBrowser) {
            // The local page of the demo in the box, under the address line, right of the
            // navigation strip.
            ASSERT_TRUE(janela.ieBrowser->IsLoaded(1));
            controls::NavegadorWeb& navegador = *(*janela.ieBrowser)[1];
            ASSERT_TRUE(QTest::qWaitFor([&] { return navegador.LocationName() == "O Sistema Solar"; }, 60000));
            // Until the page has been painted.
            QImage pagina;
            (void)QTest::qWaitFor([&] {
                pagina = janela.grab().toImage().convertToFormat(QImage::Format_RGB32);
                return perto(pagina.pixel(corpo + QPoint(120, 500)), QColor(0xFD, 0xFA, 0xF0));
            }, 20000);
            ASSERT_TRUE(pagina.save(arquivo));
            EXPECT_TRUE((*janela.picIEB)[1]->isVisible());
            EXPECT_TRUE((*janela.txBrow)[1]->isVisible());
            EXPECT_TRUE((*janela.txBrow)[1]->text().endsWith("paginas/inicio.html"));
            EXPECT_TRUE(perto(pagina.pixel(corpo + QPoint(120, 500)), QColor(0xFD, 0xFA, 0xF0)));
        }
        if (codigo == "cores") {
            // A click on the blue label follows its link to the screen of forms, as a
            // hyperlink; the origin brings the lesson back to the colours.
            ASSERT_TRUE(janela.rotulo.IsLoaded(4));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !janela.TimerDelayLink->enabled(); }, 30000));
            QTest::mouseClick(janela.rotulo[4], Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&p] { return p.modelo.objTelaAtual->codigo == "formas"; }, 20000));
            EXPECT_EQ(p.modelo.nModoNavegacao, 2);
            EXPECT_EQ(p.modelo.vetPilhaLinks.at(size_t(p.modelo.nPilhaLinks)), "formas");
            ASSERT_TRUE(QTest::qWaitFor([&] { return !emTransicao(janela); }, 30000));
            const QImage ligada = janela.grab().toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_TRUE(ligada.save(QStringLiteral("%1/demo-%2-%3-link.png").arg(pastaFotos).arg(i + 1).arg(codigo)));
            EXPECT_TRUE(perto(ligada.pixel(corpo + QPoint(66, 136)), QColor(255, 236, 140)));
            janela.servicos().menus.at(QStringLiteral("mnuorigem"))(janela);
            ASSERT_TRUE(QTest::qWaitFor([&p] { return p.modelo.objTelaAtual->codigo == "cores"; }, 20000));
            EXPECT_EQ(p.modelo.nModoNavegacao, 1);
        }
        if (codigo == "formas") {
            ASSERT_TRUE(janela.Mensagem.IsLoaded(1));
            EXPECT_TRUE(janela.Mensagem[1]->isVisible());
            EXPECT_EQ(janela.Mensagem[1]->geometry(), QRect(320, 510, 160, 40));
            // The message button shows its message in the program's message box.
            demo.dialogs.answer(0);
            QTest::mouseClick(janela.Mensagem[1], Qt::LeftButton);
            ASSERT_EQ(demo.dialogs.asked().size(), 1u);
            EXPECT_EQ(demo.dialogs.asked().back().text, "Os botões de mensagem mostram um aviso.");
            EXPECT_EQ(demo.dialogs.asked().back().title, "Lumitrovo - Apresentação");
            for (int16_t t = 1; t <= 2; ++t) {
                ASSERT_TRUE(janela.Texto.IsLoaded(t));
                EXPECT_TRUE(janela.Texto[t]->isVisible());
            }
            EXPECT_EQ(janela.Texto[1]->geometry(), QRect(80, 150, 280, 160));
        }
        if (codigo == "funcoes") {
            // A click on the star sends it along its path; a click on the red label hides it.
            ASSERT_TRUE(janela.imagem.IsLoaded(1));
            ASSERT_TRUE(janela.rotulo.IsLoaded(3));
            QWidget* estrela = janela.imagem[1];
            QWidget* rotulo = janela.rotulo[3];
            EXPECT_EQ(estrela->geometry().center(), QPoint(139, 259));
            EXPECT_TRUE(rotulo->isVisible());
            QTest::mouseClick(estrela, Qt::LeftButton);
            QTest::mouseClick(rotulo, Qt::LeftButton);
            EXPECT_FALSE(rotulo->isVisible());
            const std::shared_ptr<ObjFuncao> movimento = p.modelo.atual.colFuncao->Item(1);
            EXPECT_EQ(movimento->fimAnima, 0);
            ASSERT_TRUE(QTest::qWaitFor([&] { return movimento->fimAnima == -1; }, 30000));
            // It rests on its last point, or a tick short of it.
            EXPECT_LE((estrela->geometry().center() - QPoint(420, 440)).manhattanLength(), 30);
            QTest::qWait(50);
            const QImage depois = janela.grab().toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_TRUE(depois.save(QStringLiteral("%1/demo-%2-%3-depois.png").arg(pastaFotos).arg(i + 1).arg(codigo)));
            EXPECT_TRUE(perto(depois.pixel(corpo + QPoint(420, 440)), QColor(255, 200, 30)));
            EXPECT_TRUE(perto(depois.pixel(corpo + QPoint(140, 260)), QColor(236, 244, 228)));
            EXPECT_TRUE(perto(depois.pixel(corpo + QPoint(650, 500)), QColor(236, 244, 228)));
        }
        if (codigo == "filme" && QFileInfo(p.mapa.toLocal(kFilmeDemo)).isFile()) {
            // The film plays on the screen: it shows after its first frame, its frames
            // advance, and the grab shows its picture (the test pattern is colourful).
            ASSERT_TRUE(janela.filme_tela.IsLoaded(1));
            controls::FxVideo& filme = *janela.filme_tela[1];
            EXPECT_EQ(filme.geometry(), QRect(240, 150, 320, 240));
            // Opened with its twelve seconds at 15 frames a second.
            ASSERT_TRUE(QTest::qWaitFor([&] { return filme.Length() == 180; }, 30000))
                << "frame " << filme.CurrentFrame() << " of " << filme.Length();
            // The decoder runs in its own threads: on a machine busy with many other tests it
            // may not have delivered pictures yet. Real playback has its own test with the
            // film control; here the frames and the picture are checked once they come.
            if (QTest::qWaitFor([&] { return filme.isVisible() && filme.CurrentFrame() > 2; }, 30000)) {
                EXPECT_EQ(filme.ModeText(), "playing");
                const QImage quadro = janela.grab().toImage().convertToFormat(QImage::Format_RGB32);
                ASSERT_TRUE(quadro.save(QStringLiteral("%1/demo-%2-%3.png").arg(pastaFotos).arg(i + 1).arg(codigo)));
                // Most of the film's area is not the black of an empty control.
                EXPECT_LT(pixelsDaCor(quadro, corpo, QRect(250, 160, 300, 220), Qt::black), 300 * 220 / 2);
            } else {
                std::cerr << "the demo's film showed no frames within 30 s on this machine: visible "
                          << filme.isVisible() << ", mode " << filme.ModeText().toStdString() << ", frame "
                          << filme.CurrentFrame() << ", MCI error " << filme.MCIError() << "\n";
            }
        }
        if (codigo == "exercicios") {
            // The test opens on "A" with its first alternative; the blank is empty with a
            // white ground; the pieces wait beside their empty gaps.
            ASSERT_TRUE(janela.teste.IsLoaded(1));
            ASSERT_TRUE(janela.alternativa.IsLoaded(1));
            EXPECT_TRUE(janela.teste[1]->isVisible());
            EXPECT_EQ(janela.teste[1]->caption(), "A");
            EXPECT_TRUE(janela.alternativa[1]->isVisible());
            EXPECT_EQ(janela.alternativa[1]->toPlainText(), "São Paulo");
            EXPECT_EQ(janela.alternativa[1]->geometry(), QRect(110, 125, 400, 44));
            EXPECT_LT(janela.teste[1]->geometry().right(), 110);
            ASSERT_TRUE(janela.preenchimento.IsLoaded(1));
            EXPECT_TRUE(janela.preenchimento[1]->isVisible());
            EXPECT_TRUE(janela.preenchimento[1]->text().isEmpty());
            EXPECT_TRUE(perto(foto.pixel(corpo + QPoint(600, 219)), Qt::white));
            for (int16_t n = 1; n <= 2; ++n) {
                ASSERT_TRUE(janela.arrastar.IsLoaded(n));
                ASSERT_TRUE(janela.soltar.IsLoaded(n));
                EXPECT_TRUE(janela.arrastar[n]->isVisible());
                EXPECT_TRUE(janela.soltar[n]->isVisible());
                EXPECT_TRUE(janela.soltar[n]->caption().isEmpty());
            }
            EXPECT_EQ(janela.arrastar[1]->caption(), "azul");
            EXPECT_EQ(janela.arrastar[1]->geometry(), QRect(500, 400, 130, 36));
            EXPECT_EQ(janela.soltar[1]->geometry(), QRect(220, 340, 130, 36));
            // The letter and the words in their dark blue.
            EXPECT_GT(pixelsDaCor(foto, corpo, janela.teste[1]->geometry(), QColor(0, 0, 0)), 10);
            EXPECT_GT(pixelsDaCor(foto, corpo, QRect(110, 125, 380, 44), QColor(20, 40, 110)), 40);
            EXPECT_GT(pixelsDaCor(foto, corpo, QRect(500, 340, 130, 96), QColor(20, 40, 110)), 40);
            // The rotating picture waits on its grey placeholder.
            ASSERT_TRUE(janela.gira.IsLoaded(1));
            EXPECT_TRUE(janela.gira[1]->isVisible());
            EXPECT_EQ(janela.gira[1]->geometry(), QRect(470, 455, 100, 100));
            EXPECT_TRUE(perto(foto.pixel(corpo + QPoint(520, 505)), QColor(192, 192, 192)));

            // The check before the learner goes on. Nothing answered: the learner stays,
            // told of the empty blank.
            const auto avancaNaTela = [&] {
                ASSERT_TRUE(QTest::qWaitFor([&] { return !janela.Timer2->enabled(); }, 30000));
                janela.servicos().mnuavancar_Click(janela);
            };
            demo.dialogs.answer(0);
            avancaNaTela();
            EXPECT_EQ(p.modelo.objTelaAtual->codigo, "exercicios");
            EXPECT_EQ(demo.dialogs.asked().back().text, kMsgFaltaPreenche);
            EXPECT_EQ(janela.nTentativas, 0);
            // A wrong letter and a wrong word with attempts left: both reviewed, the score
            // below the aim of 80, and the screen reloaded for the next attempt.
            respondeExerciciosDemo(p, "C", "Marte");
            for (int k = 0; k < 4; ++k)
                demo.dialogs.answer(0);
            const size_t antes = demo.dialogs.asked().size();
            avancaNaTela();
            ASSERT_EQ(demo.dialogs.asked().size(), antes + 4);
            EXPECT_EQ(demo.dialogs.asked()[antes].text, "Reveja preenchimento");
            EXPECT_EQ(demo.dialogs.asked()[antes + 1].text, "Reveja teste");
            EXPECT_EQ(demo.dialogs.asked()[antes + 2].text, "% Acertos= 60\nMeta=80");
            EXPECT_EQ(demo.dialogs.asked()[antes + 3].text, "Tentativas Restantes: 2");
            EXPECT_EQ(p.modelo.objTelaAtual->codigo, "exercicios");
            EXPECT_EQ(janela.nTentativas, 1);
            EXPECT_TRUE(janela.preenchimento[1]->text().isEmpty()) << "reloaded: the answers start again";
            EXPECT_EQ(janela.teste[1]->caption(), "A");
            EXPECT_FALSE(janela.arrastar[1]->isHidden());
            // Every answer right, as a learner gives them: one click on the letter brings
            // Brasília, the blank takes "Terra" and Enter, each piece pressed and moved is let
            // go over its gap, and the rotating picture is clicked until its right picture.
            QTest::mouseClick(janela.teste[1], Qt::LeftButton);
            EXPECT_EQ(janela.teste[1]->caption(), "B");
            EXPECT_EQ(janela.alternativa[1]->toPlainText(), "Brasília");
            QTest::keyClicks(janela.preenchimento[1], "Terra");
            QTest::keyClick(janela.preenchimento[1], Qt::Key_Return);
            EXPECT_EQ(janela.preenchimento[1]->text(), "Terra");
            QPointer<QWidget> alvo;
            p.exercicios->executaArrasto = [&alvo](QDrag& drag) {
                QDragEnterEvent entra(QPoint(5, 5), Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(alvo, &entra);
                QDropEvent solta(QPointF(5, 5), Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(alvo, &solta);
                return solta.isAccepted() ? Qt::MoveAction : Qt::IgnoreAction;
            };
            for (int16_t n = 1; n <= 2; ++n) {
                QWidget* peca = janela.arrastar[n];
                alvo = janela.soltar[n];
                QTest::mousePress(peca, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
                QMouseEvent move(QEvent::MouseMove, QPointF(40, 12), peca->mapToGlobal(QPointF(40, 12)), Qt::NoButton,
                                 Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(peca, &move);
                QTest::mouseRelease(peca, Qt::LeftButton, Qt::NoModifier, QPoint(40, 12));
                EXPECT_EQ(janela.soltar[n]->caption(), janela.arrastar[n]->caption());
                EXPECT_FALSE(janela.arrastar[n]->isVisible());
            }
            p.exercicios->executaArrasto = nullptr;
            EXPECT_EQ(p.modelo.nErrosArrastar, 0);
            const LTgira& gira = *p.modelo.atual.colGiras->Item(1);
            for (int k = 0; k < 5 && gira.qual_escolhi != gira.resposta; ++k)
                QTest::mouseClick(janela.gira[1], Qt::LeftButton);
            EXPECT_EQ(gira.qual_escolhi, gira.resposta);
            QTest::qWait(50);
            const QImage resolvido = janela.grab().toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_TRUE(resolvido.save(
                QStringLiteral("%1/demo-%2-%3-resolvido.png").arg(pastaFotos).arg(i + 1).arg(codigo)));
            // The words now stand in their gaps, the pieces' places are empty.
            EXPECT_GT(pixelsDaCor(resolvido, corpo, janela.soltar[1]->geometry(), QColor(0, 100, 0)), 20);
            EXPECT_EQ(pixelsDaCor(resolvido, corpo, QRect(500, 340, 130, 96), QColor(20, 40, 110)), 0);
            EXPECT_FALSE(perto(resolvido.pixel(corpo + QPoint(520, 505)), QColor(192, 192, 192)))
                << "the chosen picture covers the placeholder";
            // Congratulated, and the advance below goes on.
            demo.dialogs.answer(0);
            mensagensExercicios = 6;
        }
        if (codigo == "memoria") {
            // A click on the card opens the memory game over the whole screen: the name is
            // asked, the cards lie face down on the table; a found pair and a miss show
            // their faces; "Sair" closes it.
            ASSERT_TRUE(janela.imagem_efeito.IsLoaded(1));
            EXPECT_EQ(p.modelo.atual.colImagensEfeitos->Item(1)->jogomemoria, 1);
            bool jogou = false;
            demo.dialogs.answer([&](forms::ModalForm& janelaJogo) {
                auto& jogo = dynamic_cast<frmExecMemoria&>(janelaJogo);
                ASSERT_TRUE(QTest::qWaitFor([&] { return jogo.preparado(); }, 20000));
                ASSERT_TRUE(QTest::qWaitFor([&] { return !jogo.emTransicao(); }, 20000));
                EXPECT_EQ(jogo.geometry(), QGuiApplication::primaryScreen()->geometry());
                EXPECT_TRUE(jogo.isVisible());
                EXPECT_EQ(jogo.Frame2->title(), "Ana");
                QTest::qWait(50);
                const QImage mesa = jogo.grab().toImage().convertToFormat(QImage::Format_RGB32);
                ASSERT_TRUE(mesa.save(QStringLiteral("%1/demo-%2-%3-jogo.png").arg(pastaFotos).arg(i + 1).arg(codigo)));
                // The card back on every card, the table's green around them.
                for (int c = 1; c <= 15; ++c) {
                    const QRgb canto = mesa.pixel(jogo.baralho[size_t(c)]->geometry().topLeft() + QPoint(12, 12));
                    EXPECT_GT(qBlue(canto), qRed(canto) + 60) << c;
                }
                EXPECT_GT(qGreen(mesa.pixel(5, 5)), qRed(mesa.pixel(5, 5)) + 20);

                // The cards of pair 0 and pair 1 and the joker.
                std::vector<int> cartas[8];
                for (int c = 1; c <= 15; ++c)
                    cartas[JogoMemoria::parDaFigura(jogo.jogo().figuraDaCarta(c))].push_back(c);
                for (int c : {cartas[0][0], cartas[0][1], cartas[1][0], cartas[7][0]})
                    QTest::mouseClick(jogo.baralho[size_t(c)], Qt::LeftButton);
                EXPECT_EQ(jogo.acerto1->text(), " 1");
                EXPECT_EQ(jogo.erro1->text(), " 1");
                EXPECT_TRUE(jogo.jogo().emPausa());
                ASSERT_TRUE(QTest::qWaitFor([&] { return !jogo.emTransicao(); }, 20000));
                const QImage viradas = jogo.grab().toImage().convertToFormat(QImage::Format_RGB32);
                ASSERT_TRUE(
                    viradas.save(QStringLiteral("%1/demo-%2-%3-cartas.png").arg(pastaFotos).arg(i + 1).arg(codigo)));
                // The faces show white around their shapes: four cards face up.
                for (int c : {cartas[0][0], cartas[0][1], cartas[1][0]}) {
                    const QPoint canto = jogo.baralho[size_t(c)]->geometry().topLeft() + QPoint(12, 12);
                    EXPECT_TRUE(perto(viradas.pixel(canto), Qt::white)) << c;
                }
                const QPoint coringa = jogo.baralho[size_t(cartas[7][0])]->geometry().topLeft() + QPoint(12, 12);
                EXPECT_TRUE(perto(viradas.pixel(coringa), QColor(250, 210, 60)));
                QTest::mouseClick(jogo.sair, Qt::LeftButton);
                jogou = true;
            });
            demo.dialogs.answer([](forms::ModalForm& caixa) {
                dynamic_cast<CaixaEntrada&>(caixa).texto->setText(QStringLiteral("Ana"));
                caixa.press(0);
            });
            QTest::mouseClick(janela.imagem_efeito[1], Qt::LeftButton);
            EXPECT_TRUE(jogou);
            EXPECT_FALSE(demo.dialogs.pending());
            ASSERT_GE(demo.dialogs.asked().size(), 3u);
            EXPECT_EQ(demo.dialogs.asked().at(demo.dialogs.asked().size() - 2).title, "Jogo da Memória");
            EXPECT_EQ(demo.dialogs.asked().back().text, "Digite o seu nome");
            EXPECT_EQ(p.modelo.objTelaAtual->codigo, codigo);
        }
        if (codigo == "girar") {
            // The rotating picture opens on its first picture, the red circle, inside its
            // frame; each click wipes in the next picture, and the learner stops at the
            // blue square, the right one.
            ASSERT_TRUE(janela.gira_efeito.IsLoaded(1));
            controls::FxImage& gira = *janela.gira_efeito[1];
            EXPECT_TRUE(gira.isVisible());
            EXPECT_EQ(gira.geometry(), QRect(310, 190, 180, 180));
            EXPECT_TRUE(perto(foto.pixel(corpo + QPoint(400, 280)), QColor(220, 60, 50)));
            EXPECT_TRUE(perto(foto.pixel(corpo + QPoint(312, 192)), QColor(40, 70, 160)));   // the frame
            const LTgira_efeito& d = *p.modelo.atual.colGirasEfeito->Item(1);
            EXPECT_EQ(d.qual_escolhi, 1);
            const QColor cores[] = {QColor(250, 190, 30), QColor(40, 110, 210)};
            int cliques = 0;
            while (d.qual_escolhi != d.resposta && cliques < 5) {
                QTest::mouseClick(&gira, Qt::LeftButton, {}, QPoint(90, 90));
                ++cliques;
                ASSERT_TRUE(QTest::qWaitFor([&] { return !gira.animador().ativo(); }, 30000));
                QTest::qWait(50);
                const QImage clicada = janela.grab().toImage().convertToFormat(QImage::Format_RGB32);
                ASSERT_TRUE(clicada.save(
                    QStringLiteral("%1/demo-%2-%3-clique%4.png").arg(pastaFotos).arg(i + 1).arg(codigo).arg(cliques)));
                if (cliques <= 2) {
                    EXPECT_TRUE(perto(clicada.pixel(corpo + QPoint(400, 280)), cores[cliques - 1])) << cliques;
                }
            }
            EXPECT_EQ(cliques, 2);
            EXPECT_EQ(d.qual_escolhi, 3);
            EXPECT_EQ(d.clicadas, 3);
        }
        if (codigo == "fim") {
            // The rotating picture went with its screen.
            EXPECT_FALSE(janela.gira_efeito.IsLoaded(1));
        }
        if (codigo == "ligar") {
            // Three shapes in colour on the left and their outlines, in another order, on the
            // right; no line yet.
            for (int16_t n = 1; n <= 3; ++n) {
                ASSERT_TRUE(janela.liga1.IsLoaded(n));
                ASSERT_TRUE(janela.liga2.IsLoaded(n));
                EXPECT_TRUE(janela.liga1[n]->isVisible());
                EXPECT_TRUE(janela.liga2[n]->isVisible());
                EXPECT_FALSE(janela.Linha_liga[n]->isVisible());
            }
            EXPECT_EQ(janela.liga1[1]->geometry(), QRect(150, 130, 110, 110));
            EXPECT_EQ(janela.liga2[1]->geometry(), QRect(530, 430, 110, 110));
            EXPECT_TRUE(perto(foto.pixel(corpo + QPoint(205, 185)), QColor(220, 40, 40)));
            // A click on the red circle and one on its outline draw the pair's line.
            QTest::mouseClick(janela.liga1[1], Qt::LeftButton, {}, QPoint(55, 55));
            ASSERT_EQ(p.modelo.objTelaAtual->liga_ponto_inicial, 1);
            EXPECT_TRUE(janela.Linha_liga[0]->isVisible());
            QTest::mouseMove(janela.picCorpo, QPoint(420, 300));
            EXPECT_EQ(QPoint(janela.Linha_liga[0]->x2(), janela.Linha_liga[0]->y2()), QPoint(420, 300))
                << "the line follows the mouse";
            QTest::qWait(50);
            const QImage desenhando = janela.grab().toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_TRUE(desenhando.save(
                QStringLiteral("%1/demo-%2-%3-desenhando.png").arg(pastaFotos).arg(i + 1).arg(codigo)));
            QTest::mouseClick(janela.liga2[1], Qt::LeftButton, {}, QPoint(55, 55));
            EXPECT_EQ(p.modelo.atual.colLiga1->Item(1)->liga_ponto_feito, 1);
            ASSERT_TRUE(janela.Linha_liga[1]->isVisible());
            EXPECT_FALSE(janela.Linha_liga[0]->isVisible());
            EXPECT_EQ(QPoint(janela.Linha_liga[1]->x1(), janela.Linha_liga[1]->y1()), QPoint(205, 185));
            EXPECT_EQ(QPoint(janela.Linha_liga[1]->x2(), janela.Linha_liga[1]->y2()), QPoint(585, 485));
            QTest::qWait(50);
            const QImage ligada = janela.grab().toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_TRUE(ligada.save(QStringLiteral("%1/demo-%2-%3-ligada.png").arg(pastaFotos).arg(i + 1).arg(codigo)));
            // Halfway between the two, on the white ground, the line in its dark blue.
            EXPECT_TRUE(perto(ligada.pixel(corpo + QPoint(395, 335)), QColor(20, 40, 110)));
            EXPECT_TRUE(perto(foto.pixel(corpo + QPoint(395, 335)), QColor(250, 246, 232)));
        }
        if (codigo == "imagens") {
            // The linking screen before it left nothing behind: its items and lines went
            // with it.
            EXPECT_FALSE(janela.liga1.IsLoaded(1));
            EXPECT_FALSE(janela.liga2.IsLoaded(1));
            EXPECT_FALSE(janela.Linha_liga.IsLoaded(1));
            // The house waits beside the filing cabinet; the flower and the hand with its page
            // beside the cabinet that counts; the composition target lies hidden.
            ASSERT_TRUE(janela.arrastar_imagem.IsLoaded(1));
            ASSERT_TRUE(janela.soltar_imagem.IsLoaded(1));
            EXPECT_TRUE(janela.arrastar_imagem[1]->isVisible());
            EXPECT_TRUE(janela.soltar_imagem[1]->isVisible());
            EXPECT_EQ(janela.soltar_imagem[1]->geometry(), QRect(440, 140, 150, 150));
            EXPECT_EQ(janela.soltar_imagem[1]->picture(), janela.soltar_imagem[0]->picture());
            ASSERT_TRUE(janela.imgSol.IsLoaded(1));
            EXPECT_FALSE(janela.imgSol[1]->isVisible());
            ASSERT_TRUE(janela.soltar_n.IsLoaded(1));
            EXPECT_TRUE(janela.soltar_n[1]->isVisible());
            for (int16_t k = 1; k <= 2; ++k) {
                ASSERT_TRUE(janela.arrastar_n.IsLoaded(k));
                EXPECT_TRUE(janela.arrastar_n[k]->isVisible());
            }
            EXPECT_EQ(janela.arrastar_n[2]->picture(), janela.arrastar_imagem[0]->picture());
            EXPECT_TRUE(perto(foto.pixel(corpo + QPoint(90, 150)), QColor(150, 200, 245))); // the house's sky

            // Each picture is dropped on its target as the mouse drops it.
            const auto solta = [&janela](QWidget* alvo, const QString& familia, int16_t indice) {
                std::unique_ptr<QMimeData> dados(dadosArrasto(janela, familia, indice));
                QDragEnterEvent entra(QPoint(5, 5), Qt::MoveAction, dados.get(), Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(alvo, &entra);
                QDropEvent cai(QPointF(5, 5), Qt::MoveAction, dados.get(), Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(alvo, &cai);
            };
            solta(janela.soltar_imagem[1], "arrastar_imagem", 1);
            solta(janela.soltar_n[1], "arrastar_n", 1);
            solta(janela.soltar_n[1], "arrastar_n", 2);
            EXPECT_FALSE(janela.arrastar_imagem[1]->isVisible());
            EXPECT_FALSE(janela.arrastar_n[1]->isVisible());
            EXPECT_FALSE(janela.arrastar_n[2]->isVisible());
            EXPECT_EQ(p.modelo.atual.colSoltarN->Item(1)->total, 2);
            // The mouse over the counting target shows its count.
            QTest::mouseMove(janela.soltar_n[1], QPoint(75, 75));
            ASSERT_TRUE(QTest::qWaitFor([&] { return janela.rotulo_movel->isVisible(); }, 5000));
            EXPECT_EQ(janela.rotulo_movel->caption(), "Total = 2");
            QTest::qWait(50);
            const QImage resolvida = janela.grab().toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_TRUE(resolvida.save(
                QStringLiteral("%1/demo-%2-%3-resolvida.png").arg(pastaFotos).arg(i + 1).arg(codigo)));
            // The house now stands in the target, and no longer where it was.
            EXPECT_TRUE(perto(resolvida.pixel(corpo + QPoint(450, 150)), QColor(150, 200, 245)));
            EXPECT_TRUE(perto(resolvida.pixel(corpo + QPoint(90, 150)), QColor(244, 236, 222)));
            QTest::mouseMove(janela.picCorpo, QPoint(700, 560));
        }
        if (codigo == "botao_filme") {
            ASSERT_TRUE(janela.Filme.IsLoaded(1));
            EXPECT_TRUE(janela.Filme[1]->isVisible());
            EXPECT_EQ(janela.Filme[1]->text(), "Ver o filme");
            EXPECT_EQ(janela.Filme[1]->geometry(), QRect(300, 220, 200, 120));
        }
        if (codigo == "dicas") {
            // The mouse over a label shows its hint beside it; over the other, a balloon;
            // over the body, none.
            ASSERT_TRUE(janela.rotulo.IsLoaded(3));
            controls::FxLabel& dica = *janela.rotulo_movel;
            QTest::mouseMove(janela.rotulo[2], QPoint(120, 30));
            ASSERT_TRUE(QTest::qWaitFor([&] { return dica.isVisible(); }, 5000));
            EXPECT_EQ(dica.caption(), "A dica aparece junto do rótulo");
            EXPECT_EQ(dica.y(), 200 + 60 + 3);   // 50 twips below the label
            EXPECT_EQ(dica.x(), 100);
            QTest::qWait(50);
            const QImage comDica = janela.grab().toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_TRUE(comDica.save(QStringLiteral("%1/demo-%2-%3-dica.png").arg(pastaFotos).arg(i + 1).arg(codigo)));
            QTest::mouseMove(janela.picCorpo, QPoint(400, 450));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !dica.isVisible(); }, 5000));
            QTest::mouseMove(janela.rotulo[3], QPoint(120, 30));
            ASSERT_TRUE(QTest::qWaitFor([&] { return dica.isVisible(); }, 5000));
            EXPECT_EQ(dica.caption(), "Um balão aponta para o rótulo");
            EXPECT_EQ(dica.geometry(), QRect(380 + 160 + 3, 160 + 60 + 3, 220, 110));
            EXPECT_FALSE(dica.mask().contains(QPoint(219, 0)));   // outside the balloon's ellipse
            EXPECT_TRUE(dica.mask().contains(QPoint(110, 55)));
            QTest::qWait(50);
            const QImage balao = janela.grab().toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_TRUE(balao.save(QStringLiteral("%1/demo-%2-%3-balao.png").arg(pastaFotos).arg(i + 1).arg(codigo)));
            QTest::mouseMove(janela.picCorpo, QPoint(400, 450));
        }
        if (i + 1 < telas.size()) {
            // The navigation guard lets the advance through once its time is over.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !janela.Timer2->enabled(); }, 30000));
            // The exercise check is played on the screen of exercises; the other screens
            // are excused from it, as a waiving click excuses a screen.
            if (codigo != "exercicios")
                p.modelo.lDispensaAvaliacao = 1;
            janela.servicos().mnuavancar_Click(janela);
        }
    }
    // At least one label was still appearing when its screen had just been shown.
    EXPECT_TRUE(viuTransicao);
    // Besides the exercise screen's, the message button's was the only message of the run;
    // the memory game and its question of the player's name the only other windows.
    EXPECT_EQ(demo.dialogs.asked().size(), 3u + mensagensExercicios);
}

// The built player program.
QString programa() { return QStringLiteral(TROVOVIEW_PATH); }

// Starts the demo where its movies can play, and waits until its first screen is up.
void iniciaComFlash(DemoIniciada& demo)
{
    ASSERT_EQ(demo.inicia(), ResultadoInicio::JanelaMostrada);
    ASSERT_TRUE(demo.p.componentes.lExisteFlash);
    ASSERT_TRUE(QTest::qWaitFor([&demo] { return !demo.p.inicio.lFundoVisivel; }, 20000));
}

TEST(Demo, TheFlashMoviesArrowSendsTheAdvanceCommandAndTheLessonGoesOn)
{
    if (controls::pastaRuffle().isEmpty()) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            FAIL() << "the Ruffle files are missing: scripts/install-ruffle.sh installs them";
        GTEST_SKIP() << "the Ruffle files are missing (scripts/install-ruffle.sh installs them)";
    }
    DemoIniciada demo;
    EstadoPlayer& p = demo.p;
    ASSERT_NO_FATAL_FAILURE(iniciaComFlash(demo));
    controle& janela = *p.objJanelaBase;

    // The Flash screen, reached in the lesson's order.
    const QStringList telas = telasDemo();
    const int16_t n = static_cast<int16_t>(telas.indexOf("flash") + 1);
    ASSERT_GT(n, 1);
    p.modelo.nTelaAtual = n;
    p.modelo.sProximaTela = "flash";
    janela.servicos().apagar_Tela();
    janela.servicos().carregar_tela("flash", true);
    ASSERT_EQ(p.modelo.objTelaAtual->codigo, "flash");
    ASSERT_TRUE(janela.Flash.IsLoaded(1));
    controls::FilmeFlash& filme = *janela.Flash[1];
    EXPECT_EQ(filme.estado(), controls::FilmeFlash::Estado::Filme);
    EXPECT_EQ(forms::tag(&filme), "flash");
    ASSERT_TRUE(QTest::qWaitFor([&] { return filme.filmePronto(); }, 120000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !janela.Timer2->enabled(); }, 30000));

    // A click on the arrow: the movie's FSCommand reaches the command timer, which
    // advances to the next screen of the lesson.
    // On a loaded machine the emulator may still be settling when it says it is ready and
    // let a first click pass: the click is repeated, well apart, while the screen stays.
    QPointer<QWidget> alvo = filme.superficie();
    ASSERT_NE(alvo, nullptr);
    const QPoint seta = QPoint(filme.width() / 2, filme.height() / 2);
    const auto saiu = [&] { return p.modelo.objTelaAtual->codigo != "flash"; };
    for (int tentativa = 0; tentativa < 6 && !saiu() && alvo; ++tentativa) {
        QTest::mouseMove(alvo, seta - QPoint(10, 0));
        QTest::mouseMove(alvo, seta, 100);
        QTest::mousePress(alvo, Qt::LeftButton, {}, seta, 100);
        QTest::mouseRelease(alvo, Qt::LeftButton, {}, seta, 100);
        (void)QTest::qWaitFor(saiu, 10000);
    }
    ASSERT_TRUE(saiu());
    EXPECT_EQ(p.modelo.objTelaAtual->codigo, telas.at(n));
    EXPECT_EQ(p.modelo.nTelaAtual, n + 1);
}

// Whether a library whose file name holds `nome` is mapped into this process.
bool bibliotecaNoProcesso(const QByteArray& nome)
{
    QFile mapas(QStringLiteral("/proc/self/maps"));
    EXPECT_TRUE(mapas.open(QIODevice::ReadOnly));
    return mapas.readAll().contains(nome);
}

TEST(Demo, QtWebEngineIsNotLinkedIntoThePlayer)
{
    if (controls::bibliotecaWeb().isEmpty())
        GTEST_SKIP() << "the player has no browser here (built without Qt WebEngine)";
    // The player's program is not linked with Qt WebEngine, with nothing that brings it: a
    // lesson without pages never loads it (below).
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {QStringLiteral(TROVOVIEW_PATH)});
    ASSERT_TRUE(ldd.waitForFinished(30000));
    const QByteArray ligadas = ldd.readAllStandardOutput();
    ASSERT_TRUE(ligadas.contains("libQt6Widgets"));
    EXPECT_FALSE(ligadas.contains("WebEngine")) << ligadas.toStdString();
}

// Whether Chromium runs in this process: its browser threads are there.
bool chromiumNoProcesso()
{
    QDir tarefas(QStringLiteral("/proc/self/task"));
    for (const QString& tarefa : tarefas.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile nome(tarefas.filePath(tarefa + QStringLiteral("/comm")));
        if (nome.open(QIODevice::ReadOnly) && nome.readAll().startsWith("Chrome_"))
            return true;
    }
    return false;
}

// The page kept, hidden and without a parent, for the next movie; null when there is none.
QWidget* paginaFilmeGuardada()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QWebEngineView"))
            return w;
    return nullptr;
}

// A lesson and the pages it shows: the demo, its Flash movies or its browser box taken out.
struct LicaoPaginas {
    const char* nome;
    bool filmes;
    bool navegador;
};

void PrintTo(const LicaoPaginas& caso, std::ostream* saida) { *saida << caso.nome; }

class DemoMotorWeb : public ::testing::TestWithParam<LicaoPaginas> {};

// The browser engine of a lesson that shows pages starts once its first screen has been
// painted, so that the first screen shows as soon as it would without pages and no later
// screen's entry stands still for the engine's start (seconds on a busy machine); for a
// lesson with movies the first movie's page is made then too and the movie plays in it. A
// lesson without pages never loads the engine, whatever screen it shows.
TEST_P(DemoMotorWeb, TheEngineStartsOnceTheFirstScreenHasBeenPaintedAndNoScreensEntryStartsIt)
{
    const LicaoPaginas caso = GetParam();
    if (controls::bibliotecaWeb().isEmpty())
        GTEST_SKIP() << "the player has no browser here (built without Qt WebEngine)";
    if (caso.filmes && !controls::flashDisponivel())
        GTEST_SKIP() << "movies cannot play here: " << controls::motivoFlashIndisponivel().toStdString();
    // An earlier test of this process may have opened a page (ctest runs each test alone).
    if (bibliotecaNoProcesso("libtrovoweb.so"))
        GTEST_SKIP() << "an earlier test of this process loaded the browser";
    const bool comPaginas = caso.filmes || caso.navegador;

    DemoIniciada demo;
    {
        auto bd = db::Database::open(demo.pasta.filePath("trovo.mdb"), db::OpenMode::ReadWrite);
        if (!caso.filmes)
            bd->execute(QStringLiteral("DELETE FROM flash"));
        if (!caso.navegador)
            bd->execute(QStringLiteral("DELETE FROM iexplorer"));
    }
    EstadoPlayer& p = demo.p;
    QElapsedTimer relogio;
    relogio.start();
    ASSERT_EQ(demo.inicia(), ResultadoInicio::JanelaMostrada);
    ASSERT_TRUE(p.componentes.lExisteIE);
    // The start is over; the first screen is still to come (the window's first activation
    // loads it), the backdrop still up, and nothing of the engine has been loaded.
    ASSERT_TRUE(p.inicio.lFundoVisivel);
    EXPECT_FALSE(bibliotecaNoProcesso("libQt6WebEngineCore"));
    EXPECT_FALSE(chromiumNoProcesso());

    // The first screen shows and is painted before the engine is loaded.
    ASSERT_TRUE(QTest::qWaitFor([&p] { return !p.inicio.lFundoVisivel; }, 20000));
    controle& janela = *p.objJanelaBase;
    ASSERT_TRUE(janela.isVisible());
    EXPECT_FALSE(bibliotecaNoProcesso("libQt6WebEngineCore"));
    bool pintada = false;
    new controls::DepoisDaPintura(&janela, QStringLiteral("testePintura"), [&pintada] { pintada = true; });
    janela.update();
    ASSERT_TRUE(QTest::qWaitFor([&pintada] { return pintada; }, 20000));
    // Then the engine starts; with movies the first movie's page is made, with browser
    // boxes the first box's page, its web contents made.
    if (comPaginas) {
        ASSERT_TRUE(QTest::qWaitFor([] { return controls::motorWebIniciado(); }, 60000));
    }
    qint64 preparo = -1;
    if (caso.filmes) {
        ASSERT_TRUE(QTest::qWaitFor([] { return controls::filmeFlashPreparado(); }, 120000));
        preparo = relogio.elapsed();
    }
    if (caso.navegador) {
        ASSERT_TRUE(QTest::qWaitFor([] { return controls::navegadorWebPreparado(); }, 60000));
    }
    EXPECT_EQ(bibliotecaNoProcesso("libQt6WebEngineCore"), comPaginas);
    EXPECT_EQ(chromiumNoProcesso(), comPaginas);
    const QPointer<QWidget> paginaDoInicio = paginaFilmeGuardada();
    EXPECT_EQ(paginaDoInicio != nullptr, caso.filmes);

    // The lesson walked as the advance shows its screens, each painted and the steps queued
    // after its painting run: the engine was there before them, or never comes.
    const QStringList telas = telasDemo();
    const auto mostra = [&](const QString& codigo) {
        p.modelo.nTelaAtual = static_cast<int16_t>(telas.indexOf(codigo) + 1);
        p.modelo.sProximaTela = codigo;
        janela.servicos().apagar_Tela();
        janela.servicos().carregar_tela(codigo, true);
        ASSERT_EQ(p.modelo.objTelaAtual->codigo, codigo);
        janela.repaint();
        QCoreApplication::processEvents();
    };
    const QString antesDoFlash = telas.at(telas.indexOf("flash") - 1);
    for (const QString& codigo : {QStringLiteral("cores"), QStringLiteral("texto_rico"), antesDoFlash}) {
        ASSERT_NO_FATAL_FAILURE(mostra(codigo));
        EXPECT_EQ(bibliotecaNoProcesso("libtrovoweb.so"), comPaginas) << qPrintable(codigo);
        EXPECT_EQ(paginaFilmeGuardada(), paginaDoInicio.data()) << qPrintable(codigo);
    }

    // The movie plays in the page made at the start, in a fraction of that page's making.
    relogio.restart();
    ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral("flash")));
    ASSERT_EQ(janela.Flash.IsLoaded(1), caso.filmes);
    if (caso.filmes) {
        controls::FilmeFlash& filme = *janela.Flash[1];
        ASSERT_TRUE(QTest::qWaitFor([&] { return filme.filmePronto(); }, 120000));
        const qint64 ms = relogio.elapsed();
        ASSERT_NE(paginaDoInicio, nullptr);
        EXPECT_EQ(filme.pagina(), paginaDoInicio.data());
        EXPECT_LT(ms * 2, preparo) << "the page was ready " << preparo << " ms after the start, the movie after " << ms
                                   << " ms";
    }

    // The browser box opens its page on the running engine, in the page made after the start:
    // its screen's entry makes none (the next box's page is made once the screen has been
    // painted, so one more in all).
    controls::web::Motor* motor = comPaginas ? controls::motorWeb() : nullptr;
    const int paginasFeitas = motor ? motor->paginasNavegadorFeitas() : 0;
    if (caso.navegador) {
        EXPECT_TRUE(motor->navegadorPreparado()) << "no box's page was made at the start";
    }
    ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral("navegador")));
    const bool caixa = janela.ieBrowser && janela.ieBrowser->IsLoaded(1);
    ASSERT_EQ(caixa, caso.navegador);
    if (caixa) {
        EXPECT_LE(motor->paginasNavegadorFeitas(), paginasFeitas + 1) << "the box's screen made a page of its own";
        controls::NavegadorWeb& navegador = *(*janela.ieBrowser)[1];
        ASSERT_TRUE(QTest::qWaitFor([&] { return navegador.LocationName() == "O Sistema Solar"; }, 60000));
        EXPECT_NE(navegador.pagina(), nullptr);
    }
    EXPECT_EQ(bibliotecaNoProcesso("libtrovoweb.so"), comPaginas);
    EXPECT_EQ(bibliotecaNoProcesso("libQt6WebEngineCore"), comPaginas);
}

INSTANTIATE_TEST_SUITE_P(Licoes, DemoMotorWeb,
                         ::testing::Values(LicaoPaginas{"sem_paginas", false, false},
                                           LicaoPaginas{"so_navegador", false, true},
                                           LicaoPaginas{"filmes_e_navegador", true, true}),
                         [](const ::testing::TestParamInfo<LicaoPaginas>& info) { return std::string(info.param.nome); });

TEST(Demo, TheFirstScreensSoundStartsGStreamerWithoutLoadingAnyVulkanDriver)
{
    // As the player's program does before anything starts.
    dispensaDriversVulkan();
    // An earlier test of this process may have started GStreamer (ctest runs each test alone).
    if (bibliotecaNoProcesso("libgstreamer-1.0"))
        GTEST_SKIP() << "an earlier test of this process started GStreamer";

    DemoIniciada demo;
    ASSERT_EQ(demo.inicia(), ResultadoInicio::JanelaMostrada);
    // The opening sound makes Qt Multimedia's GStreamer backend, whose device monitor asks
    // every device provider for its devices as it is made.
    ASSERT_TRUE(QTest::qWaitFor([] { return bibliotecaNoProcesso("libgstreamermediaplugin"); }, 20000));
    QTest::qWait(50);
    EXPECT_TRUE(bibliotecaNoProcesso("libgstreamer-1.0"));
    EXPECT_FALSE(bibliotecaNoProcesso("libvulkan_"));
    EXPECT_FALSE(bibliotecaNoProcesso("libLLVM"));
}

TEST(Demo, DownloadsSpeechMidiAndChartLibrariesAreOpenedOnlyAtTheirFirstUse)
{
    // libcurl, PocketSphinx with its sphinxbase, espeak-ng, FluidSynth, Qt Multimedia (with
    // PulseAudio and its codecs, through the player's library libtrovomidia.so) and Qt Charts
    // (through libtrovograficos.so, for the votes report): none is needed by the first
    // screen, and each brings libraries of its own.
    const QList<QByteArray> bibliotecas = {"libcurl",       "libpocketsphinx", "libsphinxbase",   "libespeak-ng",
                                           "libfluidsynth", "libtrovomidia",   "libtrovograficos"};
    // The player's program names none of them, and nothing it is linked with brings one.
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral(TROVOVIEW_PATH)});
    ASSERT_TRUE(readelf.waitForFinished(30000));
    const QByteArray dinamica = readelf.readAllStandardOutput();
    ASSERT_TRUE(dinamica.contains("(NEEDED)") && dinamica.contains("libQt6Widgets"));
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {QStringLiteral(TROVOVIEW_PATH)});
    ASSERT_TRUE(ldd.waitForFinished(30000));
    const QByteArray ligadas = ldd.readAllStandardOutput();
    ASSERT_TRUE(ligadas.contains("libQt6Widgets"));
    for (const QByteArray& b : bibliotecas + QList<QByteArray>{"libQt6Multimedia", "libpulse", "libQt6Charts"}) {
        EXPECT_FALSE(dinamica.contains(b)) << b.constData();
        EXPECT_FALSE(ligadas.contains(b)) << b.constData();
    }
    // An earlier test of this process may have used them (ctest runs each test alone).
    for (const QByteArray& b : bibliotecas)
        if (bibliotecaNoProcesso(b))
            GTEST_SKIP() << "an earlier test of this process opened " << b.constData();

    DemoIniciada demo;
    EstadoPlayer& p = demo.p;
    ASSERT_EQ(demo.inicia(), ResultadoInicio::JanelaMostrada);
    ASSERT_TRUE(QTest::qWaitFor([&p] { return !p.inicio.lFundoVisivel; }, 20000));
    ASSERT_TRUE(p.objJanelaBase->isVisible());
    QTest::qWait(50);
    // The first screen is shown and speech was found usable at start, without opening any.
    // Qt Multimedia's library is there only for the first screen's own sound, loaded when
    // that sound started (after the screen was shown): nothing else of the start loads it.
    EXPECT_TRUE(p.execucao.lExisteSpeech);
    for (const QByteArray& b : bibliotecas) {
        if (b != "libtrovomidia") {
            EXPECT_FALSE(bibliotecaNoProcesso(b)) << b.constData();
        }
    }
    const SonsJanela* sons = p.sons.count(p.objJanelaBase.get()) ? p.sons.at(p.objJanelaBase.get()).get() : nullptr;
    const bool somNaTela = sons && (sons->somTelaTocando() || sons->mp3Ocupado() || sons->tegoOcupado());
    EXPECT_EQ(bibliotecaNoProcesso("libtrovomidia"), somNaTela);

    // The first word read opens espeak-ng, with its Brazilian Portuguese voice.
    EXPECT_FALSE(speech::fonemasIpa(QStringLiteral("dia")).isEmpty());
    EXPECT_TRUE(bibliotecaNoProcesso("libespeak-ng"));

    // The first sound loads Qt Multimedia's library (at the next turn of the event loop).
    QTemporaryDir pasta;
    const QString som = pasta.filePath("som.wav");
    QFile arquivo(som);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(QByteArray(64, '\0'));
    arquivo.close();
    media::Mp3Player mp3("mp3", media::novaSaidaQt);
    ASSERT_EQ(mp3.Open(som, QString()), 0);
    mp3.Play();
    EXPECT_TRUE(QTest::qWaitFor([] { return bibliotecaNoProcesso("libtrovomidia.so"); }, 5000));
    mp3.Close();
}

// A second player on the folder of a running one opens nothing of the lesson: it says why,
// in its box and on the console, naming the folder, and ends once the box is answered.
TEST(Demo, ASecondPlayerOnTheSameFolderSaysWhyAndOpensNothing)
{
    QTemporaryDir pasta;
    QTemporaryDir runtime;
    QTemporaryDir config;
    GeraProjetoDemo(pasta.path());

    // The lock file the players use, as seen with their environment.
    QString trava;
    {
        EnvGuard mesmoLugar("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        trava = InstanciaUnica::arquivoTrava(pasta.path());
    }
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("TROVO_PASTA", pasta.path());
    ambiente.insert("QT_QPA_PLATFORM", "offscreen");
    ambiente.insert("XDG_RUNTIME_DIR", runtime.path());
    ambiente.insert("XDG_CONFIG_HOME", config.path());

    QProcess primeiro;
    primeiro.setProcessEnvironment(ambiente);
    primeiro.start(programa(), {});
    ASSERT_TRUE(primeiro.waitForStarted(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(trava); }, 20000));

    QProcess segundo;
    segundo.setProcessEnvironment(ambiente);
    segundo.start(programa(), {});
    ASSERT_TRUE(segundo.waitForStarted(10000));
    QString erros;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            erros += QString::fromUtf8(segundo.readAllStandardError());
            return erros.contains(kMsgOutroPlayer) && erros.contains(QDir::cleanPath(pasta.path()));
        },
        20000))
        << erros.toStdString();
    EXPECT_TRUE(segundo.readAllStandardOutput().isEmpty());
    // Its box waits for an answer, which nobody gives here.
    segundo.kill();
    segundo.waitForFinished(10000);

    // The first one is still playing.
    EXPECT_EQ(primeiro.state(), QProcess::Running);
    primeiro.kill();
    primeiro.waitForFinished(10000);

    // Its lock is abandoned with it: a new player on the folder starts (and is stopped).
    QProcess terceiro;
    terceiro.setProcessEnvironment(ambiente);
    terceiro.start(programa(), {});
    ASSERT_TRUE(terceiro.waitForStarted(10000));
    EXPECT_FALSE(terceiro.waitForFinished(1500));
    EXPECT_EQ(terceiro.state(), QProcess::Running);
    terceiro.kill();
    terceiro.waitForFinished(10000);
}

} // namespace

// The demo as a lesson that asks who the learner is: played with the learner on the
// command line, his answers are in his progress file at the end and back in the register
// at his next start.
TEST(Demo, ALearnerChosenInTheIdentificationWindowPlaysTheDemoAndHisProgressIsWritten)
{
    QTemporaryDir casa;
    EnvGuard home("HOME", casa.path().toUtf8());
    const QString arquivo = QDir::cleanPath(casa.path()) + "/ALU02       DEMO.mdb";
    DemoIniciada demo(true);
    EstadoPlayer& p = demo.p;
    demo.dialogs.answer([](forms::ModalForm& form) {
        auto& janela = dynamic_cast<frmSelUsu&>(form);
        ASSERT_EQ(janela.lista().usuarios().size(), 3u);
        EXPECT_EQ(janela.vs().cor, vb::toQColor(0xD7F0FA)); // the project's look
        QTest::keyClicks(janela.lista().Text1, "bru");
        QTest::keyClick(janela.lista().Text1, Qt::Key_Return);
        EXPECT_EQ(janela.lista().text2->text(), "ALU02");
        QTest::mouseClick(&janela.btnOk(), Qt::LeftButton);
    });
    ASSERT_EQ(demo.inicia(), ResultadoInicio::JanelaMostrada);
    ASSERT_TRUE(QTest::qWaitFor([&p] { return !p.inicio.lFundoVisivel; }, 20000));
    EXPECT_EQ(p.inicio.sCodigoAluno, "ALU02");
    ASSERT_TRUE(QFileInfo(arquivo).isFile());

    // The lesson's end records the stretch and the total into his file.
    p.nav->servicos.gravaSaidaTela();
    p.nav->servicos.gravaTotalProjeto();
    EXPECT_TRUE(demo.dialogs.asked().size() == 1u);
    auto bd = db::Database::open(arquivo, db::OpenMode::ReadOnly, QStringLiteral("FernoBikulWQZ"));
    EXPECT_EQ(bd->scalar("SELECT count(*) FROM PROJ_USU").toLong(), 1);
}

// A progress file that refuses writes at the close (a folder made read-only while the lesson
// ran) is said in the learner's words with the file's name, in the box and on the console;
// the engine's own text goes to the console only.
TEST(Demo, AProgressFileThatCannotBeWrittenAtTheCloseIsNamedInTheMessage)
{
    QTemporaryDir notas;
    const QString arquivo = notas.path() + "/ALU01       DEMO.mdb";
    DemoIniciada demo(true);
    EstadoPlayer& p = demo.p;
    ASSERT_EQ(demo.inicia({notas.path(), "individual", "ALU01"}), ResultadoInicio::JanelaMostrada);
    ASSERT_TRUE(QTest::qWaitFor([&p] { return !p.inicio.lFundoVisivel; }, 20000));
    ASSERT_EQ(p.progresso.arquivo, arquivo);
    // The same file, open where nothing may be written: the engine refuses each write.
    p.progresso.objBdNotasCbt.reset();
    p.progresso.objBdNotasCbt = db::Database::open(arquivo, db::OpenMode::ReadOnly, QStringLiteral("FernoBikulWQZ"));

    const QString texto = kMsgNaoAtualizou + arquivo;
    demo.dialogs.answer(0);
    MensagensGravadas<QtWarningMsg> avisos;
    p.nav->servicos.gravaSaidaTela();
    ASSERT_EQ(demo.dialogs.asked().size(), 1u);
    EXPECT_EQ(demo.dialogs.asked()[0].text, texto);
    const QStringList linhas = avisos.linhas.filter(texto);
    ASSERT_EQ(linhas.size(), 1) << avisos.linhas.join('\n').toStdString();
    EXPECT_TRUE(linhas[0].contains(QStringLiteral("3027"))) << linhas[0].toStdString();
}

TEST(Demo, ALearnerOnTheCommandLinePlaysTheDemoAndResumesWithHisAnswers)
{
    QTemporaryDir notas;
    const QStringList argumentos{notas.path(), "individual", "ALU01"};
    const QString arquivo = notas.path() + "/ALU01       DEMO.mdb";
    {
        DemoIniciada demo(true);
        EstadoPlayer& p = demo.p;
        ASSERT_EQ(demo.inicia(argumentos), ResultadoInicio::JanelaMostrada);
        ASSERT_TRUE(QTest::qWaitFor([&p] { return !p.inicio.lFundoVisivel; }, 20000));
        EXPECT_TRUE(demo.dialogs.asked().empty());
        ASSERT_TRUE(QFileInfo(arquivo).isFile()) << arquivo.toStdString();

        // The exercise screen, answered right, and the learner goes on.
        controle& janela = *p.objJanelaBase;
        p.modelo.sProximaTela = "exercicios";
        janela.servicos().apagar_Tela();
        janela.servicos().carregar_tela("exercicios", true);
        respondeExerciciosDemo(p, "B", "Terra");
        for (int k = 0; k < 4; ++k)
            demo.dialogs.answer(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !janela.Timer2->enabled(); }, 30000));
        janela.servicos().mnuavancar_Click(janela);
        ASSERT_NE(p.modelo.objTelaAtual->codigo, "exercicios");
        // The lesson's end records the last stretch and the total.
        p.nav->servicos.gravaSaidaTela();
        p.nav->servicos.gravaTotalProjeto();
    }
    {
        auto bd = db::Database::open(arquivo, db::OpenMode::ReadOnly, QStringLiteral("FernoBikulWQZ"));
        EXPECT_GT(bd->scalar("SELECT count(*) FROM TESTE_PROJ_USU WHERE tela = 'exercicios'").toLong(), 0);
        EXPECT_EQ(bd->scalar("SELECT count(*) FROM PROJ_USU").toLong(), 1);
    }
    DemoIniciada demo(true);
    ASSERT_EQ(demo.inicia(argumentos), ResultadoInicio::JanelaMostrada);
    const int32_t n = demo.p.modelo.colExeTela->LocalizaTela("exercicios");
    ASSERT_GT(n, 0);
    const auto respostas = demo.p.modelo.colExeTela->Item(n)->ColExeObjetos.get();
    ASSERT_GT(respostas->Count(), 0);
    bool terra = false;
    for (const auto& r : *respostas)
        terra = terra || (r->tipoobj == TipoObj::preenchimento && r->textopreenchido == "Terra");
    EXPECT_TRUE(terra) << "the blank's text is kept as the learner typed it";

    // The exercise screen shows what he did: the word as he typed it, every piece in its
    // gap and the picture he turned to.
    EstadoPlayer& p = demo.p;
    ASSERT_TRUE(QTest::qWaitFor([&p] { return !p.inicio.lFundoVisivel; }, 20000));
    controle& janela = *p.objJanelaBase;
    p.modelo.sProximaTela = "exercicios";
    janela.servicos().apagar_Tela();
    janela.servicos().carregar_tela("exercicios", true);
    ASSERT_EQ(p.modelo.objTelaAtual->codigo, "exercicios");
    EXPECT_EQ(janela.preenchimento[1]->text(), "Terra");
    const NivelModelo& nivel = p.modelo.atual;
    ASSERT_GT(nivel.colArrastar->Count(), 0);
    for (int i = 1; i <= nivel.colArrastar->Count(); ++i)
        EXPECT_EQ(janela.soltar[i]->caption(), nivel.colSoltar->Item(i)->Texto) << "gap " << i;
    const LTgira& gira = *nivel.colGiras->Item(1);
    EXPECT_EQ(gira.qual_escolhi, static_cast<int16_t>(gira.resposta)) << "the turned picture";
}

namespace {

TEST(Demo, TheLastScreenLeadsToTheGradesWindowWhoseSaveWritesACheckedGradesFile)
{
    QTemporaryDir casa;
    EnvGuard home("HOME", casa.path().toUtf8());
    const QString arquivo = QDir::cleanPath(casa.path()) + "/ALU03       DEMO.mdb";
    DemoIniciada demo;
    EstadoPlayer& p = demo.p;
    ASSERT_EQ(demo.inicia(), ResultadoInicio::JanelaMostrada);
    ASSERT_TRUE(QTest::qWaitFor([&p] { return !p.inicio.lFundoVisivel; }, 20000));
    controle& janela = *p.objJanelaBase;

    // The last screen, in the lesson's order.
    const QStringList telas = telasDemo();
    p.modelo.nTelaAtual = static_cast<int16_t>(telas.size());
    p.modelo.sProximaTela = telas.last();
    janela.servicos().apagar_Tela();
    janela.servicos().carregar_tela(telas.last(), true);
    ASSERT_EQ(p.modelo.objTelaAtual->codigo, "fim");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !janela.Timer2->enabled(); }, 30000));

    // Going on ends the lesson: the summary (nothing was answered), then the grades
    // window in the project's look, where the learner is picked and the grade saved.
    const QString foto = QStringLiteral(TROVO_BINARY_DIR) + "/screenshots/demo-janela-notas.png";
    QDir().mkpath(QFileInfo(foto).path());
    demo.dialogs.answer(0);
    demo.dialogs.answer([&](forms::ModalForm& form) {
        auto& notas = dynamic_cast<notafsel&>(form);
        EXPECT_EQ(notas.windowTitle(), "Fim do Projeto");
        EXPECT_EQ(notas.vs().cor, vb::toQColor(0xD7F0FA));
        ASSERT_EQ(notas.lista().usuarios().size(), 3u);
        EXPECT_EQ(notas.final_().text(), " 100%");
        EXPECT_EQ(notas.arvore().Label7->text(), QDir::cleanPath(casa.path()));
        QTest::mouseClick(notas.lista().DataAlu->viewport(), Qt::LeftButton, {},
                          notas.lista().DataAlu->visualItemRect(notas.lista().DataAlu->item(2, 0)).center());
        EXPECT_EQ(notas.lista().text2->text(), "ALU03");
        EXPECT_EQ(notas.lista().Text1->text(), "Carla Dias");
        EXPECT_TRUE(notas.grab().save(foto));
        QTest::mouseClick(&notas.btnGrava(), Qt::LeftButton);
    });
    demo.dialogs.answer(0);
    janela.servicos().mnuavancar_Click(janela);
    ASSERT_EQ(demo.dialogs.asked().size(), 3u);
    EXPECT_EQ(demo.dialogs.asked()[1].title, "Fim do Projeto");
    EXPECT_EQ(demo.dialogs.asked()[2].text, kMsgAvaliacaoGravada + arquivo);
    EXPECT_FALSE(demo.dialogs.pending());
    EXPECT_TRUE(ValidaBancoNotas(arquivo, QStringLiteral("FernoBikul")));
    auto bd = db::Database::open(arquivo, db::OpenMode::ReadOnly, QStringLiteral("FernoBikul"));
    EXPECT_EQ(bd->scalar("SELECT codigo_aluno FROM PROJ_USU").toString(), "ALU03");
    EXPECT_EQ(bd->scalar("SELECT nota FROM PROJ_USU").toDouble(), 100.0);
}

} // namespace

namespace {

TEST(Demo, TheFunctionCodeThatFinishesTheLessonShowsTheGradesWindow)
{
    QTemporaryDir casa;
    EnvGuard home("HOME", casa.path().toUtf8());
    DemoIniciada demo;
    EstadoPlayer& p = demo.p;
    ASSERT_EQ(demo.inicia(), ResultadoInicio::JanelaMostrada);
    ASSERT_TRUE(QTest::qWaitFor([&p] { return !p.inicio.lFundoVisivel; }, 20000));
    controle& janela = *p.objJanelaBase;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !janela.Timer2->enabled(); }, 30000));

    // The summary, then the window: OK without a code nor a grades folder closes it.
    demo.dialogs.answer(0);
    demo.dialogs.answer([](forms::ModalForm& form) {
        QTest::mouseClick(&dynamic_cast<notafsel&>(form).btnOk(), Qt::LeftButton);
    });
    avaliaFuncao(*p.codigos, janela, 309, 0, QString(), false, 0, 0);
    ASSERT_EQ(demo.dialogs.asked().size(), 2u);
    EXPECT_EQ(demo.dialogs.asked()[1].title, kLegendaNotas);
    EXPECT_FALSE(demo.dialogs.pending());
    EXPECT_TRUE(QDir(casa.path()).entryList({"*.mdb"}).isEmpty());
}

} // namespace

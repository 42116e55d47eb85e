// The demo project and the real player program: the demo as written by its generator,
// played in this process up to the shown window (saved as a picture and checked), and the
// trovoview program started twice on one folder.
#include "GeradorDemo.h"
#include "app/Inicio.h"
#include "app/InstanciaUnica.h"
#include "platform/db/ProjectDatabase.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Dialogs.h"
#include "platform/paths/PathMapper.h"
#include "support/DemoIniciada.h"
#include "support/EnvGuard.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

quint32 le32(const QByteArray& b, int em) { return qFromLittleEndian<quint32>(b.constData() + em); }
quint16 le16(const QByteArray& b, int em) { return qFromLittleEndian<quint16>(b.constData() + em); }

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

// The built player program.
QString programa() { return QStringLiteral(TROVOVIEW_PATH); }

TEST(Demo, ASecondPlayerOnTheSameFolderEndsSilently)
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
    ASSERT_TRUE(segundo.waitForFinished(20000));
    EXPECT_EQ(segundo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(segundo.exitCode(), 0);
    EXPECT_TRUE(segundo.readAllStandardOutput().isEmpty());
    EXPECT_TRUE(segundo.readAllStandardError().trimmed().isEmpty());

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

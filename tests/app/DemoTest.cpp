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
    QTemporaryDir pasta;
    QTemporaryDir config;
    EnvGuard configuracao("XDG_CONFIG_HOME", config.path().toUtf8());
    const QString pastaAntes = QDir::currentPath();
    GeraProjetoDemo(pasta.path());

    forms::ScriptedDialogs dialogs;
    ServicosInicio servicos{dialogs};
    EstadoPlayer p;
    ASSERT_EQ(Main(p, OpcoesInicio{pasta.path(), {}, {}}, servicos), ResultadoInicio::JanelaMostrada);
    EXPECT_TRUE(dialogs.asked().empty());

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

    // What a user sees now: the window over the whole screen, black from edge to edge
    // (its screens do not show their objects yet).
    const QScreen* tela = QGuiApplication::primaryScreen();
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(janela.frameGeometry(), tela->availableGeometry());
    EXPECT_EQ(salva.size(), janela.size());
    qsizetype outros = 0;
    QPoint primeiro(-1, -1);
    for (int y = 0; y < salva.height(); ++y) {
        const auto* linha = reinterpret_cast<const QRgb*>(salva.constScanLine(y));
        for (int x = 0; x < salva.width(); ++x) {
            if (qRed(linha[x]) != 0 || qGreen(linha[x]) != 0 || qBlue(linha[x]) != 0) {
                if (outros++ == 0)
                    primeiro = QPoint(x, y);
            }
        }
    }
    EXPECT_EQ(outros, 0) << "first pixel that is not black: " << primeiro.x() << "," << primeiro.y();
    QDir::setCurrent(pastaAntes);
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

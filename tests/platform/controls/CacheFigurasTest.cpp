// The picture cache behind the picture controls: one decoding per file and size, pictures
// no larger than their controls show them, a budget of decoded pixels in use, and bounds of
// the pixels the readers go through.
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/FxImage.h"
#include "platform/controls/FxLabel.h"
#include "platform/controls/LoteFiguras.h"
#include "platform/system/FimDaSessao.h"
#include "support/ConsoleCapturado.h"
#include "support/ExigeX11.h"
#include "support/GeradorFiguras.h"
#include "support/Medida.h"
#include "support/MensagensGravadas.h"
#include "support/Psnr.h"
#include "platform/paths/SafeRead.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <sys/stat.h>

using namespace controls;

namespace {

struct Cache : testing::Test {
    QTemporaryDir pasta;
    CacheFiguras& cache = CacheFiguras::instancia();
    CacheFiguras::Limites antes = cache.limites();

    Cache() { cache.esvazia(); }
    ~Cache() override
    {
        cache.esvazia();
        cache.setLimites(antes);
    }

    // A PNG of `largura` x `altura` in a few bands of colour: a small file that decodes
    // to largura x altura x 4 bytes.
    // The first half of a file's bytes: a picture cut short.
    static QByteArray metadeDe(const QString& arquivo)
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.read(f.size() / 2) : QByteArray();
    }

    QString png(const QString& nome, int largura, int altura)
    {
        const QString arquivo = pasta.filePath(nome);
        // Band i covers the pixels whose x * 4 / largura is i (and likewise for y).
        const auto inicio = [](int i, int lado) { return (i * lado + 3) / 4; };
        QImage img(largura, altura, QImage::Format_RGB888);
        QPainter p(&img);
        for (int by = 0; by < 4; ++by)
            for (int bx = 0; bx < 4; ++bx)
                p.fillRect(QRect(QPoint(inicio(bx, largura), inicio(by, altura)),
                                 QPoint(inicio(bx + 1, largura) - 1, inicio(by + 1, altura) - 1)),
                           QColor(bx * 60, by * 60, 30));
        p.end();
        EXPECT_TRUE(img.save(arquivo, "PNG"));
        return arquivo;
    }
};


} // namespace

// A phone's photo of 48 million pixels (8,000 x 6,000) saved as PNG shows in a picture box
// and on the cards of a memory game as sharp as ImageMagick's scaling of it, read in a few
// megabytes. Beside it the PNGs that declare as many pixels or more without their data are
// refused at once, each named: headers over nothing, the photo cut short, whole files whose
// streams end early.
TEST_F(Cache, APhonePhotoOf48MillionPixelsSavedAsPngShowsAndItsHostileKinIsRefusedAtOnce)
{
    EXIGE(!QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty(),
          "ImageMagick's convert is missing (package imagemagick)");
    const QString foto = pasta.filePath(QStringLiteral("foto48.png"));
    const QString cortada = pasta.filePath(QStringLiteral("cortada.png"));
    {
        const QByteArray bytes = geradorfiguras::pngDeFoto(8000, 6000);
        ASSERT_TRUE(geradorfiguras::gravaArquivo(foto, bytes));
        ASSERT_TRUE(geradorfiguras::gravaArquivo(cortada, bytes.left(bytes.size() * 9 / 10)));
    }
    const QSize caixa(200, 150);
    const QSize carta(122, 147);
    QProcess referencia;
    referencia.start(QStringLiteral("convert"),
                     {foto, QStringLiteral("("), QStringLiteral("+clone"), QStringLiteral("-scale"),
                      QStringLiteral("122x147!"), QStringLiteral("-write"), pasta.filePath(QStringLiteral("carta.png")),
                      QStringLiteral("+delete"), QStringLiteral(")"), QStringLiteral("-scale"), QStringLiteral("200x150!"),
                      pasta.filePath(QStringLiteral("caixa.png"))});
    ASSERT_TRUE(referencia.waitForFinished(120000));
    ASSERT_EQ(referencia.exitCode(), 0) << referencia.readAllStandardError().toStdString();

    {
        QWidget janela;
        auto* c = new FxImage(&janela);
        c->setGeometry(QRect(QPoint(0, 0), caixa));
        const Medida medida;
        ASSERT_TRUE(c->loadPicture(foto));
        EXPECT_LT(medida.picoMb(), 64);
        EXPECT_GE(psnr(c->picture(), QImage(pasta.filePath(QStringLiteral("caixa.png")))), 35.0);
    }
    cache.esvazia();
    {
        const std::vector<FiguraDecodificada> cartas = cache.figuras({foto, foto}, carta, Encaixe::Esticada);
        ASSERT_EQ(cartas.size(), size_t(2));
        EXPECT_EQ(cartas[0].original, QSize(8000, 6000));
        EXPECT_GE(psnr(cartas[0].figura, QImage(pasta.filePath(QStringLiteral("carta.png")))), 35.0);
    }

    const struct {
        const char* nome;
        QByteArray dados;
        const char* motivo;
    } hostis[] = {
        {"cortada.png", {}, "o arquivo é curto demais ou cortado para os 8000 × 6000 pontos que declara"},
        // Whole files whose streams end after a thousand of their rows, RGB and RGBA.
        {"curta.png", geradorfiguras::detalhe::png(8000, 6000, 8, 2, geradorfiguras::detalhe::linhasZeradas(24000, 1000)),
         "o arquivo é curto demais ou cortado para os 8000 × 6000 pontos que declara"},
        {"curta_alfa.png", geradorfiguras::detalhe::png(8000, 6000, 8, 6, geradorfiguras::detalhe::linhasZeradas(32000, 1000)),
         "o arquivo é curto demais ou cortado para os 8000 × 6000 pontos que declara"},
        {"mente30000.png", geradorfiguras::detalhe::png(30000, 30000, 8, 2, QByteArray(64, '\0')),
         "ler os seus 30000 × 30000 pontos passaria do que uma figura pode ler"},
        {"mente65535.png", geradorfiguras::detalhe::png(65535, 65535, 8, 2, QByteArray(64, '\0')),
         "ler os seus 65535 × 65535 pontos passaria do que uma figura pode ler"},
    };
    for (const auto& hostil : hostis) {
        SCOPED_TRACE(hostil.nome);
        const QString arquivo = pasta.filePath(QString::fromLatin1(hostil.nome));
        if (!hostil.dados.isEmpty()) {
            ASSERT_TRUE(geradorfiguras::gravaArquivo(arquivo, hostil.dados));
        }
        QWidget janela;
        auto* c = new FxImage(&janela);
        c->setGeometry(QRect(QPoint(0, 0), caixa));
        const MensagensGravadas<QtWarningMsg> avisos;
        const Medida medida;
        EXPECT_FALSE(c->loadPicture(arquivo));
        EXPECT_LT(medida.cpuFioMs(), 300) << "the picture took " << medida.ms() << " ms";
        EXPECT_EQ(avisos.linhas,
                  QStringList{QStringLiteral("Figura da aula não mostrada: %1 (%2)")
                                  .arg(arquivo, QString::fromUtf8(hostil.motivo))});
    }
}

// 40 pictures showing one file that decodes to over 100 MB: decoded once, at the size of
// the controls, and shared by all of them.
// A lesson's picture whose file is not there shows nothing, as before, and the console
// (the one place a teacher preparing a lesson looks) names the file once, however many
// controls or screens miss it; a file that is there but is no picture is another matter.
TEST_F(Cache, AMissingPictureIsNamedOnceOnTheConsole)
{
    MensagensGravadas<QtWarningMsg> avisos;
    const QString ausente = pasta.filePath(QStringLiteral("figuras/fundo.jpg"));
    for (int vez = 0; vez < 3; ++vez)
        EXPECT_TRUE(cache.figura(ausente, QSize(100, 100), Encaixe::Esticada).figura.isNull());
    const QString estragada = pasta.filePath(QStringLiteral("estragada.png"));
    QFile f(estragada);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("não é figura");
    f.close();
    EXPECT_TRUE(cache.figura(estragada, QSize(100, 100), Encaixe::Esticada).figura.isNull());
    EXPECT_EQ(avisos.linhas.filter(QStringLiteral("não encontrada")),
              QStringList{QStringLiteral("Figura da aula não encontrada: ") + ausente});

    // A name that leads to a folder or a pipe is there but is no picture: named once, read never.
    const QString pastaFigura = pasta.filePath(QStringLiteral("pasta.png"));
    const QString cano = pasta.filePath(QStringLiteral("cano.png"));
    ASSERT_TRUE(QDir().mkpath(pastaFigura));
    ASSERT_EQ(mkfifo(QFile::encodeName(cano).constData(), 0600), 0);
    const std::pair<QString, QString> nos[] = {{pastaFigura, QStringLiteral("é uma pasta")},
                                                {cano, QStringLiteral("é um canal de comunicação (FIFO)")}};
    for (const auto& [arquivo, oque] : nos) {
        SCOPED_TRACE(arquivo.toStdString());
        for (int vez = 0; vez < 2; ++vez)
            EXPECT_TRUE(cache.figura(arquivo, QSize(100, 100), Encaixe::Esticada).figura.isNull());
        EXPECT_EQ(avisos.linhas.filter(arquivo),
                  QStringList{QStringLiteral("Figura da aula não mostrada: %1 (não é um arquivo comum: %2)").arg(arquivo, oque)});
    }
}

TEST_F(Cache, OneFileShownFortyTimesIsDecodedOnceAtTheControlsSize)
{
    const QString arquivo = png(QStringLiteral("grande.png"), 6000, 5000);
    QWidget janela;
    const qint64 antesDecodificar = cache.decodificacoes();
    const Medida medida;
    std::vector<FxImage*> figuras;
    for (int i = 0; i < 40; ++i) {
        auto* c = new FxImage(&janela);
        c->setGeometry(10 * i, 0, 200, 150);
        ASSERT_TRUE(c->loadPicture(arquivo));
        figuras.push_back(c);
    }
    EXPECT_LT(medida.ms(), 30000);
    EXPECT_LT(medida.picoMb(), 400);
    EXPECT_EQ(cache.decodificacoes() - antesDecodificar, 1);
    EXPECT_EQ(cache.pixelsEmUso(), 200 * 150);
    for (FxImage* c : figuras) {
        EXPECT_EQ(c->picture().size(), QSize(200, 150));
        EXPECT_EQ(c->picture().constBits(), figuras.front()->picture().constBits());
    }
    // The colours are the file's: the top-left band and the bottom-right band.
    EXPECT_EQ(figuras[0]->picture().pixel(2, 2), qRgb(0, 0, 30));
    EXPECT_EQ(figuras[0]->picture().pixel(197, 147), qRgb(180, 180, 30));
}

// What each way of showing decodes, and when a file is decoded again.
TEST_F(Cache, TheDecodedSizeFollowsTheControlAndTheWayOfShowing)
{
    const QString arquivo = png(QStringLiteral("media.png"), 400, 300);
    struct Caso {
        const char* nome;
        QSize controle; // empty: never sized
        bool esticada;
        QSize esperado;
    } casos[] = {
        {"stretched over a smaller control", {200, 100}, true, {200, 100}},
        {"stretched over a larger control", {800, 600}, true, {400, 300}},
        {"own size in a smaller control: the visible corner", {100, 50}, false, {100, 50}},
        {"own size in a larger control", {800, 600}, false, {400, 300}},
        {"a control never sized", {}, true, {400, 300}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        FxImage c;
        c.setStretch(caso.esticada);
        if (caso.controle.isValid())
            c.resize(caso.controle);
        ASSERT_TRUE(c.loadPicture(arquivo));
        EXPECT_EQ(c.picture().size(), caso.esperado);
        EXPECT_EQ(c.picture().pixel(0, 0), qRgb(0, 0, 30));
    }

    // A control that grows takes the picture again at its new size; one that turns to its
    // own size takes the file's own pixels.
    FxImage c;
    c.resize(100, 75);
    c.show();
    ASSERT_TRUE(c.loadPicture(arquivo));
    EXPECT_EQ(c.picture().size(), QSize(100, 75));
    c.resize(300, 200);
    EXPECT_EQ(c.picture().size(), QSize(300, 200));
    c.setStretch(false);
    EXPECT_EQ(c.picture().size(), QSize(300, 200));
    EXPECT_EQ(c.picture().pixel(299, 199), qRgb(120, 120, 30)); // pixel (299, 199) of the file

    // A label's picture follows the same rule.
    FxLabel rotulo;
    rotulo.resize(40, 30);
    ASSERT_TRUE(rotulo.loadPicture(arquivo));
    EXPECT_EQ(rotulo.picture().size(), QSize(40, 30));

    // Another control of the label's size shares its picture; a file changed on disk is
    // decoded again; a missing one leaves the picture as it was.
    const qint64 antes = cache.decodificacoes();
    FxImage outra;
    outra.resize(40, 30);
    ASSERT_TRUE(outra.loadPicture(arquivo));
    EXPECT_EQ(cache.decodificacoes(), antes);
    QFile::remove(arquivo);
    png(QStringLiteral("media.png"), 20, 10);
    ASSERT_TRUE(outra.loadPicture(arquivo));
    EXPECT_EQ(outra.picture().size(), QSize(20, 10));
    EXPECT_FALSE(outra.loadPicture(pasta.filePath(QStringLiteral("falta.png"))));
    EXPECT_EQ(outra.picture().size(), QSize(20, 10));
}

// The pictures in use stay within the budget: pictures past it are decoded smaller (never
// below the floor), and pictures no control holds any longer leave the budget.
TEST_F(Cache, PicturesInUseStayWithinTheBudget)
{
    CacheFiguras::Limites limites;
    limites.orcamentoPixels = 1000 * 1000;
    limites.pisoPixels = 100 * 100;
    cache.setLimites(limites);
    std::vector<QString> arquivos;
    for (int i = 0; i < 6; ++i)
        arquivos.push_back(png(QStringLiteral("f%1.png").arg(i), 600, 600));

    auto janela = std::make_unique<QWidget>();
    for (const QString& arquivo : arquivos) {
        auto* c = new FxImage(janela.get());
        c->resize(600, 600);
        ASSERT_TRUE(c->loadPicture(arquivo));
        EXPECT_FALSE(c->picture().isNull());
        EXPECT_GE(qint64(c->picture().width()) * c->picture().height(), 99 * 99);
    }
    // Two pictures fit whole; the third takes what is left; the rest the floor.
    EXPECT_LE(cache.pixelsEmUso(), limites.orcamentoPixels + 3 * limites.pisoPixels);
    EXPECT_GT(cache.pixelsEmUso(), 2 * 600 * 600);

    janela.reset();
    EXPECT_EQ(cache.pixelsEmUso(), 0);
    FxImage c;
    c.resize(600, 600);
    ASSERT_TRUE(c.loadPicture(arquivos.back()));
    EXPECT_EQ(c.picture().size(), QSize(600, 600));
}

// Plain backgrounds whose small files declare 62 million pixels (complete PNGs of one
// colour, 7,900 x 7,900, each of which takes a few tenths of a second to inflate): a screen
// of ten of them in small boxes reads them together on the machine's cores, the window's
// thread doing none of it, as many as the bound of one screen's reading allows; the rest
// are refused and named. A camera's photo of 24 million pixels still shows in such a box,
// its JPEG decoded at an eighth of its size.
TEST_F(Cache, PicturesThatDeclareHugeSizesAreReadWithinTheScreensBoundAndACameraPhotoStillShows)
{
    QImage umaCor(7900, 7900, QImage::Format_RGB888);
    umaCor.fill(QColor(40, 120, 200));
    const QString enorme = pasta.filePath(QStringLiteral("enorme.png"));
    ASSERT_TRUE(umaCor.save(enorme, "PNG"));
    umaCor = QImage();
    ASSERT_LT(QFileInfo(enorme).size(), 2 * 1024 * 1024);
    QImage foto(6000, 4000, QImage::Format_RGB888);
    for (int y = 0; y < foto.height(); ++y)
        std::fill_n(foto.scanLine(y), foto.bytesPerLine(), uchar(y * 255 / foto.height()));
    const QString camera = pasta.filePath(QStringLiteral("camera.jpg"));
    ASSERT_TRUE(foto.save(camera, "JPEG", 85));
    foto = QImage();

    QWidget janela;
    std::vector<FxImage*> caixas;
    QStringList copias;
    for (int i = 0; i < 10; ++i) {
        copias << pasta.filePath(QStringLiteral("enorme%1.png").arg(i));
        ASSERT_TRUE(QFile::copy(enorme, copias.back()));
        caixas.push_back(new FxImage(&janela));
        caixas.back()->setGeometry(150 * (i % 5), 150 * (i / 5), 150, 150);
    }
    const MensagensGravadas<QtWarningMsg> avisos;
    const Medida medida;
    {
        LoteFiguras lote;
        for (int i = 0; i < 10; ++i)
            lote.pede(*caixas[size_t(i)], copias[i]);
    }
    EXPECT_LT(medida.cpuFioMs(), 300) << "the screen's pictures took " << medida.ms() << " ms";
    EXPECT_LT(medida.picoMb(), 64);
    const int cabem = int(cache.limites().lidosPorTela / (7900LL * 7900));
    ASSERT_GT(cabem, 0);
    QStringList recusadas;
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        if (i < cabem) {
            ASSERT_EQ(caixas[size_t(i)]->picture().size(), QSize(150, 150));
            EXPECT_EQ(caixas[size_t(i)]->picture().pixel(75, 75), qRgb(40, 120, 200));
        } else {
            recusadas << QStringLiteral("Figura da aula não mostrada: %1 (ler os seus 7900 × 7900 pontos passaria do "
                                        "que as figuras de uma tela podem ler)")
                             .arg(copias[i]);
        }
    }
    EXPECT_EQ(avisos.linhas, recusadas);

    auto* c = new FxImage(&janela);
    c->setGeometry(0, 300, 150, 150);
    ASSERT_TRUE(c->loadPicture(camera));
    EXPECT_EQ(c->picture().size(), QSize(150, 150));
    // Dark at the top, light at the bottom, as the photo.
    EXPECT_LT(qGray(c->picture().pixel(75, 2)), 20);
    EXPECT_GT(qGray(c->picture().pixel(75, 147)), 230);
}

// A BMP header that declares rows its file lacks (56,692 × 485 over 64 bytes), or a JPEG
// whose few hundred bytes hold far fewer blocks than its header declares, is not made into
// a whole picture filled from nothing; nor is a PNG cut short. Each is named on the console.
TEST_F(Cache, APictureWithoutTheDataItDeclaresIsNotRead)
{
    const struct {
        const char* nome;
        QByteArray dados;
        const char* motivo;
    } casos[] = {
        {"semlinhas.bmp", geradorfiguras::bmpComBytes(56692, 485, 64), "o arquivo não tem os 56692 × 485 pontos que declara"},
        {"mente.jpg", geradorfiguras::jpegQueDiz(5446, 17715), "o arquivo não tem os 5446 × 17715 pontos que declara"},
        {"cortada.png", metadeDe(png(QStringLiteral("inteira.png"), 400, 300)), "o arquivo não pôde ser lido como figura"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString semDados = pasta.filePath(QString::fromLatin1(caso.nome));
        QFile f(semDados);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(caso.dados);
        f.close();
        QWidget janela;
        auto* c = new FxImage(&janela);
        c->setGeometry(0, 0, 150, 150);
        const Medida medida;
        const MensagensGravadas<QtWarningMsg> avisos;
        EXPECT_FALSE(c->loadPicture(semDados));
        EXPECT_LT(medida.cpuFioMs(), 300) << "the picture took " << medida.ms() << " ms";
        EXPECT_LT(medida.picoMb(), 64);
        // The teacher reads why on the console, in Portuguese, with the file's name.
        EXPECT_EQ(avisos.linhas
                      .filter(QStringLiteral("Figura da aula não mostrada: %1 (%2")
                                  .arg(semDados, QString::fromUtf8(caso.motivo)))
                      .size(),
                  1)
            << avisos.linhas.join(QLatin1Char('\n')).toStdString();
    }
}


// A memory game of seven different phone photos saved as PNG (4,000 x 3,000 pixels each)
// shows every face on its card, and a linking screen shows six of them, under the player's
// own bounds: what was read for the pictures decoded before is not counted again, and what
// they hold is their cards' size. Beside them, a small file that declares more than one
// picture's reader may go through is refused, and named.
TEST_F(Cache, AScreenOfPhonePhotosShowsEveryOneAndOnlyAPicturePastTheBoundOfOneIsRefused)
{
    const QString primeira = png(QStringLiteral("foto0.png"), 4000, 3000);
    std::vector<QString> fotos{primeira};
    for (int i = 1; i < 7; ++i) {
        fotos.push_back(pasta.filePath(QStringLiteral("foto%1.png").arg(i)));
        ASSERT_TRUE(QFile::copy(primeira, fotos.back()));
    }
    const struct {
        const char* tela;
        int quantas;
        QSize cada;
    } telas[] = {{"memory game", 7, {122, 147}}, {"linking", 6, {200, 150}}};
    for (const auto& tela : telas) {
        SCOPED_TRACE(tela.tela);
        const QString passa = pasta.filePath(QStringLiteral("passa %1.png").arg(QLatin1String(tela.tela)));
        ASSERT_TRUE(geradorfiguras::gravaArquivo(passa, geradorfiguras::pngDeUmaCor(9000, 9000, false)));
        cache.esvazia();
        QWidget janela;
        const MensagensGravadas<QtWarningMsg> avisos;
        for (int i = 0; i < tela.quantas; ++i) {
            auto* carta = new FxImage(&janela);
            carta->resize(tela.cada);
            EXPECT_TRUE(carta->loadPicture(fotos[size_t(i)])) << i;
            EXPECT_EQ(carta->picture().size(), tela.cada) << i;
        }
        auto* hostil = new FxImage(&janela);
        hostil->resize(tela.cada);
        EXPECT_FALSE(hostil->loadPicture(passa));
        EXPECT_EQ(avisos.linhas,
                  QStringList{QStringLiteral("Figura da aula não mostrada: %1 (ler os seus 9000 × 9000 pontos passaria "
                                             "do que uma figura pode ler)")
                                  .arg(passa)});
    }
}

// A memory game's faces asked for together: seven photos decoded at once on the machine's
// cores, each once however many cards show it, the same pictures one by one would give, in
// the cards' order; a refused or missing face is named once and stays empty; and together
// they keep within the budget as one after another would.
TEST_F(Cache, TheFacesOfAGameAreDecodedTogetherAsOneByOneWithinTheSameBounds)
{
    std::vector<QString> fotos;
    for (int i = 0; i < 7; ++i)
        fotos.push_back(png(QStringLiteral("face%1.png").arg(i), 1600 + 40 * i, 1200));
    const QString passa = pasta.filePath(QStringLiteral("passa.png"));
    ASSERT_TRUE(geradorfiguras::gravaArquivo(passa, geradorfiguras::pngDeUmaCor(9000, 9000, false)));
    const QString ausente = pasta.filePath(QStringLiteral("ausente.png"));
    // Fifteen cards: seven pairs and the hostile face, with a missing one in a pair.
    QStringList cartas;
    for (int i = 0; i < 7; ++i)
        cartas << fotos[size_t(i)] << fotos[size_t(i)];
    cartas[13] = ausente;
    cartas << passa;
    const QSize carta(122, 147);

    const qint64 antesDecodificacoes = cache.decodificacoes();
    std::vector<FiguraDecodificada> juntas;
    {
        const MensagensGravadas<QtWarningMsg> avisos;
        juntas = cache.figuras(cartas, carta, Encaixe::Esticada);
        EXPECT_EQ(avisos.linhas.filter(passa).size(), 1);
        EXPECT_EQ(avisos.linhas.filter(ausente).size(), 1);
    }
    EXPECT_EQ(cache.decodificacoes() - antesDecodificacoes, 7);
    ASSERT_EQ(juntas.size(), size_t(cartas.size()));
    // Asked again while the cards hold them, they are taken from the cache.
    EXPECT_EQ(cache.figuras(cartas, carta, Encaixe::Esticada)[0].figura, juntas[0].figura);
    EXPECT_EQ(cache.decodificacoes() - antesDecodificacoes, 7);
    // The same pictures as one by one.
    cache.esvazia();
    for (size_t i = 0; i < juntas.size(); ++i) {
        SCOPED_TRACE(cartas.at(qsizetype(i)).toStdString());
        EXPECT_EQ(juntas[i].figura, cache.figura(cartas.at(qsizetype(i)), carta, Encaixe::Esticada).figura);
        EXPECT_EQ(juntas[i].figura.isNull(), i >= 13);
    }

    // Large pictures asked for together share what the budget has left.
    CacheFiguras::Limites limites;
    limites.orcamentoPixels = 1000 * 1000;
    limites.pisoPixels = 100 * 100;
    cache.setLimites(limites);
    cache.esvazia();
    QStringList grandes;
    for (int i = 0; i < 6; ++i)
        grandes << png(QStringLiteral("g%1.png").arg(i), 600, 600);
    const std::vector<FiguraDecodificada> seguras = cache.figuras(grandes, QSize(600, 600), Encaixe::Esticada);
    for (const FiguraDecodificada& d : seguras)
        EXPECT_FALSE(d.figura.isNull());
    EXPECT_LE(cache.pixelsEmUso(), limites.orcamentoPixels + 6 * limites.pisoPixels);
}

// A phone photo taken with the phone on its side is shown upright, as the desktop's viewers
// show it, stretched, in its proportions or at its own size: its size is the upright one.
// So is it saved as PNG, its orientation in its eXIf chunk.
TEST_F(Cache, APhotoIsShownUprightAsItsCameraNoted)
{
    // As the sensor saw it, 400 x 300: the left half red, the right half blue. Upright (turned
    // a quarter clockwise) it is 300 x 400, red on top.
    QImage sensor(400, 300, QImage::Format_RGB32);
    sensor.fill(Qt::blue);
    QPainter(&sensor).fillRect(0, 0, 200, 300, Qt::red);
    const auto vermelho = [](QRgb p) { return qRed(p) > 200 && qBlue(p) < 60; };
    const auto azul = [](QRgb p) { return qBlue(p) > 200 && qRed(p) < 60; };
    const struct {
        const char* nome;
        QSize pedido;
        Encaixe encaixe;
        QSize tamanho;
    } casos[] = {
        {"stretched", {150, 200}, Encaixe::Esticada, {150, 200}},
        {"in its proportions", {200, 200}, Encaixe::Proporcional, {150, 200}},
        {"at its own size", {250, 250}, Encaixe::Natural, {250, 250}},
        {"the file's own size", {}, Encaixe::Esticada, {300, 400}},
    };
    const struct {
        const char* nome;
        QByteArray dados;
    } arquivos[] = {{"deitada.jpg", geradorfiguras::jpegComOrientacao(sensor, 6)},
                    {"deitada.png", geradorfiguras::pngComOrientacao(sensor, 6)}};
    for (const auto& a : arquivos) {
        SCOPED_TRACE(a.nome);
        const QString arquivo = pasta.filePath(QLatin1String(a.nome));
        ASSERT_TRUE(geradorfiguras::gravaArquivo(arquivo, a.dados));
        for (const auto& caso : casos) {
            SCOPED_TRACE(caso.nome);
            cache.esvazia();
            const FiguraDecodificada d = cache.figura(arquivo, caso.pedido, caso.encaixe);
            ASSERT_FALSE(d.figura.isNull());
            EXPECT_EQ(d.original, QSize(300, 400));
            EXPECT_EQ(d.figura.size(), caso.tamanho);
            EXPECT_TRUE(vermelho(d.figura.pixel(d.figura.width() / 2, 5)));
            if (caso.encaixe != Encaixe::Natural) {
                EXPECT_TRUE(azul(d.figura.pixel(d.figura.width() / 2, d.figura.height() - 5)));
            }
        }
        // A picture read whole for a text or a dialog is upright too.
        EXPECT_EQ(paths::readImage(arquivo).size(), QSize(300, 400));
    }
}

// A clip-art saved as a PNG of a palette keeps its colours and its transparent ground when a
// control shows it smaller: its reader, asked for a smaller picture, would give it back in a
// palette of its own, dithered.
TEST_F(Cache, AClipArtOfAPaletteKeepsItsColoursWhenShownSmaller)
{
    QImage clipart(300, 300, QImage::Format_Indexed8);
    clipart.setColorTable({qRgba(0, 0, 0, 0), qRgb(220, 40, 40)});
    clipart.fill(0);
    for (int y = 50; y < 250; ++y)
        for (int x = 50; x < 250; ++x)
            clipart.setPixel(x, y, 1);
    const QString arquivo = pasta.filePath(QStringLiteral("clipart.png"));
    ASSERT_TRUE(clipart.save(arquivo));
    for (const Encaixe encaixe : {Encaixe::Esticada, Encaixe::Proporcional}) {
        cache.esvazia();
        const QImage f = cache.figura(arquivo, QSize(110, 110), encaixe).figura;
        ASSERT_EQ(f.size(), QSize(110, 110));
        for (const QPoint p : {QPoint(40, 40), QPoint(55, 55), QPoint(70, 60)})
            EXPECT_EQ(f.pixel(p), qRgb(220, 40, 40)) << p.x() << "," << p.y();
        EXPECT_EQ(qAlpha(f.pixel(3, 3)), 0);
    }
}

// Cut and lying pictures as a lesson holds them, read with the player's console: each is said
// once in Portuguese by the player's own line, and no decoder's English line shows; an
// honest picture writes nothing.
TEST_F(Cache, AHostilePictureIsSaidOnceInPortugueseAndNoLibraryLineShows)
{
    const QString inteira = png(QStringLiteral("inteira.png"), 200, 120);
    const QString foto = pasta.filePath(QStringLiteral("foto.jpg"));
    ASSERT_TRUE(QImage(inteira).save(foto, "JPEG"));
    const auto escreve = [&](const QString& nome, const QByteArray& bytes) {
        const QString arquivo = pasta.filePath(nome);
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        return arquivo;
    };
    QFile original(inteira);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QByteArray mentindo = original.readAll();
    mentindo[16] = '\x7f'; // a width of billions, its checksum left as it was
    struct Caso {
        const char* nome;
        QString arquivo;
        QString linha;  // how the one line the console shows begins; none for an honest picture
    };
    const QString cortadaPng = escreve(QStringLiteral("cortada.png"), metadeDe(inteira));
    const QString cortadaJpeg = escreve(QStringLiteral("cortada.jpg"), metadeDe(foto));
    const QString mentira = escreve(QStringLiteral("mentira.png"), mentindo);
    const Caso casos[] = {
        {"cut PNG", cortadaPng,
         QStringLiteral("Figura da aula não mostrada: %1 (o arquivo não pôde ser lido como figura: ").arg(cortadaPng)},
        {"cut JPEG", cortadaJpeg,
         QStringLiteral("Figura da aula com defeito: %1 (o arquivo está cortado ou danificado; pode aparecer só em parte)")
             .arg(cortadaJpeg)},
        {"PNG with a lying header", mentira,
         QStringLiteral("Figura da aula não mostrada: %1 (o arquivo não pôde ser lido como figura: ").arg(mentira)},
        {"honest PNG", inteira, {}},
        {"honest JPEG", foto, {}},
    };
    // The player's handler passes on to the console's.
    ConsoleCapturado console;
    FimDaSessao vigia([] {});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        console.tudo();
        // Shown twice, by two controls of different sizes.
        cache.figura(c.arquivo, QSize(100, 60), Encaixe::Esticada);
        cache.figura(c.arquivo, QSize(50, 30), Encaixe::Esticada);
        const QStringList ditas = console.tudo();
        // The reader's own reason follows in the language of the desktop.
        EXPECT_EQ(ditas.size(), c.linha.isEmpty() ? 0 : 1) << ditas.join(u'\n').toStdString();
        if (!c.linha.isEmpty() && !ditas.isEmpty()) {
            EXPECT_TRUE(ditas[0].startsWith(c.linha)) << ditas[0].toStdString();
        }
    }
}

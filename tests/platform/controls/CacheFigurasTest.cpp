// The picture cache behind the picture controls: one decoding per file and size, pictures
// no larger than their controls show them, a budget of decoded pixels in use.
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/FxImage.h"
#include "platform/controls/FxLabel.h"
#include "support/Medida.h"
#include "support/MensagensGravadas.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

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

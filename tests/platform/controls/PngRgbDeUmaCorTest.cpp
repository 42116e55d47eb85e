// Plain backgrounds exported as 8-bit RGB or RGBA PNG over 32 million pixels (a few
// hundred kilobytes, since they compress to almost nothing) show in a picture box as
// ImageMagick scales them (their kin whose streams end early: CacheFigurasTest); a PNG
// whose stream would inflate to gigabytes past the rows it declares is read to its rows.
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/FxImage.h"
#include "support/GeradorFiguras.h"
#include "support/Medida.h"
#include "support/Psnr.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <zlib.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace controls;

namespace {

constexpr quint32 kLargura = 8000, kAltura = 6000;

// A background of two bands, white above and sky blue below, the RGBA one at 90 % alpha
// with a red left half.
QByteArray fundo(bool alfa)
{
    const int canais = alfa ? 4 : 3;
    const QByteArray idat = geradorfiguras::detalhe::linhasDeflacionadas(
        6, qint64(kLargura) * canais, kAltura, [&](qint64 y, uchar* linha) {
            for (quint32 x = 0; x < kLargura; ++x) {
                uchar* p = linha + size_t(x) * size_t(canais);
                const bool acima = y < kAltura / 2;
                p[0] = acima || (alfa && x < kLargura / 2) ? 255 : 135;
                p[1] = acima ? 255 : 206;
                p[2] = acima ? 255 : 235;
                if (alfa)
                    p[3] = 230;
            }
        });
    return geradorfiguras::detalhe::png(kLargura, kAltura, 8, alfa ? 6 : 2, idat);
}

struct PngRgbDeUmaCor : testing::Test {
    QTemporaryDir pasta;
    PngRgbDeUmaCor() { CacheFiguras::instancia().esvazia(); }
    ~PngRgbDeUmaCor() override { CacheFiguras::instancia().esvazia(); }
};

TEST_F(PngRgbDeUmaCor, APlainBackgroundShowsAsImageMagickScalesIt)
{
    if (QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty())
        GTEST_SKIP() << "ImageMagick's convert is missing (package imagemagick)";
    const QSize caixa(200, 150);
    const struct {
        const char* nome;
        bool alfa;
    } honestos[] = {{"fundo_rgb.png", false}, {"fundo_rgba.png", true}};
    std::vector<std::unique_ptr<QProcess>> referencias;
    for (const auto& h : honestos) {
        const QString arquivo = pasta.filePath(QString::fromLatin1(h.nome));
        const QByteArray dados = fundo(h.alfa);
        ASSERT_LT(dados.size(), 1024 * 1024);
        ASSERT_TRUE(geradorfiguras::gravaArquivo(arquivo, dados));
        auto& p = referencias.emplace_back(std::make_unique<QProcess>());
        p->start(QStringLiteral("convert"), {arquivo, QStringLiteral("-scale"), QStringLiteral("200x150!"),
                                             arquivo + QStringLiteral(".ref.png")});
    }
    for (size_t i = 0; i < std::size(honestos); ++i) {
        SCOPED_TRACE(honestos[i].nome);
        ASSERT_TRUE(referencias[i]->waitForFinished(60000));
        ASSERT_EQ(referencias[i]->exitCode(), 0) << referencias[i]->readAllStandardError().toStdString();
        const QString arquivo = pasta.filePath(QString::fromLatin1(honestos[i].nome));
        QWidget janela;
        auto* c = new FxImage(&janela);
        c->setGeometry(QRect(QPoint(0, 0), caixa));
        const Medida medida;
        ASSERT_TRUE(c->loadPicture(arquivo));
        EXPECT_LT(medida.picoMb(), 64);
        EXPECT_EQ(tamanhoOriginal(c->picture()), QSize(kLargura, kAltura));
        EXPECT_GE(psnr(c->picture(), QImage(arquivo + QStringLiteral(".ref.png"))), 35.0);
    }
}

// A zlib stream of `vezes` megabytes of zeros, a few megabytes long: one flushed megabyte
// repeated (each stands alone), then the end.
QByteArray megasDeZeros(int vezes)
{
    z_stream z{};
    deflateInit(&z, 9);
    QByteArray zeros(1 << 20, '\0');
    QByteArray saida(1 << 16, '\0');
    const auto deflaciona = [&](QByteArray* entrada, int modo) {
        z.next_in = entrada ? reinterpret_cast<Bytef*>(entrada->data()) : nullptr;
        z.avail_in = entrada ? uInt(entrada->size()) : 0;
        z.next_out = reinterpret_cast<Bytef*>(saida.data());
        z.avail_out = uInt(saida.size());
        deflate(&z, modo);
        return saida.left(saida.size() - qsizetype(z.avail_out));
    };
    QByteArray fluxo = deflaciona(&zeros, Z_FULL_FLUSH);
    const QByteArray mega = deflaciona(&zeros, Z_FULL_FLUSH);
    for (int i = 1; i < vezes; ++i)
        fluxo += mega;
    fluxo += deflaciona(nullptr, Z_FINISH);
    deflateEnd(&z);
    return fluxo;
}

TEST_F(PngRgbDeUmaCor, AStreamThatRunsOnPastTheDeclaredRowsIsReadToThemOnly)
{
    const QString arquivo = pasta.filePath(QStringLiteral("longa.png"));
    ASSERT_TRUE(geradorfiguras::gravaArquivo(arquivo, geradorfiguras::detalhe::png(2000, 1500, 8, 2, megasDeZeros(8000))));
    QWidget janela;
    auto* c = new FxImage(&janela);
    c->setGeometry(0, 0, 200, 150);
    const Medida medida;
    ASSERT_TRUE(c->loadPicture(arquivo));
    EXPECT_LT(medida.cpuFioMs(), 300) << "the picture took " << medida.ms() << " ms";
    ASSERT_EQ(c->picture().size(), QSize(200, 150));
    EXPECT_EQ(c->picture().pixel(100, 75), qRgb(0, 0, 0));
}

} // namespace

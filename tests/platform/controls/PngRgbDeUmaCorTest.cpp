// Plain backgrounds exported as 8-bit RGB or RGBA PNG over 32 million pixels (a few
// hundred kilobytes, since they compress to almost nothing) show in a picture box as
// ImageMagick scales them. (Their kin whose streams end early: CacheFigurasTest.)
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/FxImage.h"
#include "support/GeradorFiguras.h"
#include "support/Medida.h"
#include "support/Psnr.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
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

} // namespace

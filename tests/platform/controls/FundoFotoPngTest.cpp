// A camera's photo of 24 million pixels and more saved as PNG (8-bit RGB or RGBA), named as a
// screen's background, which the screen's body draws at its own size from its top-left
// corner: it gives the part the display shows, pixel for pixel, read no further than the
// rows shown; PNGs that declare such sizes without their bytes give nothing, at once, each
// named once.
#include "platform/controls/FiguraAntecipada.h"
#include "support/GeradorFiguras.h"
#include "support/Medida.h"
#include "support/MensagensGravadas.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The colour of pixel (x, y) of the test photos; alpha from 128 to 255 in the RGBA one.
QRgb corEm(qint64 x, qint64 y)
{
    return qRgba(int((x * 7 + y) & 255), int((y * 5 + x / 3) & 255), int((x ^ y) & 255), int(128 + ((x + y) & 127)));
}

// A PNG of `largura` × `altura` pixels of 8-bit RGB (or RGBA) coloured by corEm, its rows
// deflated quickly as a photo's are.
QByteArray pngDeCores(quint32 largura, quint32 altura, bool alfa)
{
    namespace d = geradorfiguras::detalhe;
    const int canais = alfa ? 4 : 3;
    const QByteArray linhas = d::linhasDeflacionadas(1, qint64(largura) * canais, altura, [&](qint64 y, uchar* linha) {
        for (quint32 x = 0; x < largura; ++x) {
            const QRgb c = corEm(x, y);
            uchar* p = linha + qsizetype(x) * canais;
            p[0] = uchar(qRed(c));
            p[1] = uchar(qGreen(c));
            p[2] = uchar(qBlue(c));
            if (alfa)
                p[3] = uchar(qAlpha(c));
        }
    });
    return d::png(largura, altura, 8, alfa ? 6 : 2, linhas);
}

} // namespace

TEST(FundoFotoPng, APhotosPngOver16MillionPixelsGivesThePartTheDisplayShows)
{
    namespace d = geradorfiguras::detalhe;
    const QSize tela = QGuiApplication::primaryScreen()->size();
    ASSERT_TRUE(tela.width() < 6000 && tela.height() < 3000);
    const QByteArray rgb = pngDeCores(6000, 4000, false);
    const struct {
        const char* nome;
        QByteArray dados;
        bool mostra;
        bool alfa;
    } casos[] = {
        {"foto 24 Mpx.png", rgb, true, false},
        {"foto com alfa 18 Mpx.png", pngDeCores(6000, 3000, true), true, true},
        {"foto cortada.png", rgb.left(rgb.size() * 9 / 10), false, false},
        {"foto sem dados.png", d::png(6000, 4000, 8, 2, d::linhasZeradas(6000 * 3, 2)), false, false},
        {"foto que mente.png", d::png(60000, 60000, 8, 6, QByteArray(64, '\0')), false, false},
    };
    QTemporaryDir pasta;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString arquivo = pasta.filePath(QString::fromLatin1(caso.nome));
        ASSERT_TRUE(geradorfiguras::gravaArquivo(arquivo, caso.dados));
        const MensagensGravadas<QtWarningMsg> avisos;
        const Medida medida;
        const QImage fundo = controls::FiguraAntecipada::instancia().le(arquivo);
        EXPECT_LT(medida.cpuFioMs(), caso.mostra ? 1000 : 300);
        EXPECT_LT(medida.picoMb(), 64);
        if (!caso.mostra) {
            EXPECT_TRUE(fundo.isNull());
            EXPECT_EQ(avisos.linhas.filter(arquivo).size(), 1);
            continue;
        }
        EXPECT_TRUE(avisos.linhas.isEmpty()) << avisos.linhas.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(fundo.size(), tela);
        EXPECT_EQ(fundo.hasAlphaChannel(), caso.alfa);
        const QImage vista = fundo.convertToFormat(QImage::Format_ARGB32);
        for (const QPoint p : {QPoint(0, 0), QPoint(1, 0), QPoint(5, 2), QPoint(tela.width() / 2, tela.height() / 3),
                               QPoint(tela.width() - 1, tela.height() - 1)}) {
            const QRgb esperada = caso.alfa ? corEm(p.x(), p.y()) : (corEm(p.x(), p.y()) | 0xff000000u);
            const QRgb vista1 = vista.pixel(p);
            // Kept premultiplied, a colour under alpha may come back a unit off.
            const int vistos[] = {qRed(vista1), qGreen(vista1), qBlue(vista1), qAlpha(vista1)};
            const int esperados[] = {qRed(esperada), qGreen(esperada), qBlue(esperada), qAlpha(esperada)};
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(vistos[k], esperados[k], caso.alfa ? 1 : 0) << p.x() << "," << p.y() << " channel " << k;
        }
    }
}

// Phone photos of 48 million pixels saved as interlaced PNGs (Adam7), RGB and RGBA, upright
// or noted as held on their side, in a picture box: shown smaller, as sharp as ImageMagick's
// scaling of the same file, in a few megabytes; interlaced PNGs that declare such sizes
// without their bytes are refused at once, each named once.
#include "platform/controls/CacheFiguras.h"
#include "support/ExigeX11.h"
#include "support/GeradorFiguras.h"
#include "support/Medida.h"
#include "support/MensagensGravadas.h"
#include "support/Psnr.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTransform>
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdio>

using namespace controls;

namespace {

// A photo's pixel (x, y): smooth light and colour under a grain of noise.
void pixelDeFoto(quint32 x, quint32 y, quint32 largura, quint32 altura, uchar* p)
{
    const quint32 h = (x * 2654435761u) ^ (y * 40503u + 0x9e3779b9u);
    const int ruido = int((h >> 7) % 9) - 4;
    p[0] = uchar(std::clamp(int(x * 200 / largura) + 30 + ruido, 0, 255));
    p[1] = uchar(std::clamp(int(y * 200 / altura) + 30 - ruido, 0, 255));
    p[2] = uchar(std::clamp(int((x + y) * 100 / (largura + altura)) + 80 + ruido, 0, 255));
}

// An interlaced PNG of `largura` × `altura` such photo pixels, RGB or opaque RGBA: the seven
// passes' rows, each of that pass's pixels only, deflated quickly as one stream.
QByteArray pngEntrelacadoDeFoto(quint32 largura, quint32 altura, bool alfa)
{
    const int canais = alfa ? 4 : 3;
    struct Passo {
        quint32 x0, y0, dx, dy;
    };
    constexpr Passo kPassos[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                 {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    QByteArray linhas;
    linhas.reserve(qsizetype(largura) * altura * canais + 2 * qsizetype(altura));
    for (const Passo& p : kPassos) {
        if (largura <= p.x0)
            continue;
        for (quint32 y = p.y0; y < altura; y += p.dy) {
            linhas.append('\0');
            uchar pixel[4] = {0, 0, 0, 255};
            for (quint32 x = p.x0; x < largura; x += p.dx) {
                pixelDeFoto(x, y, largura, altura, pixel);
                linhas.append(reinterpret_cast<const char*>(pixel), canais);
            }
        }
    }
    namespace d = geradorfiguras::detalhe;
    return d::comoEntrelacado(d::png(largura, altura, 8, alfa ? 6 : 2, d::deflacionadas(linhas)));
}

// The photo's file and ImageMagick's scaling of it to `caixa`, made once and kept in the
// machine's temporary folder (each is seconds of work).
struct FotoGuardada {
    QString arquivo, referencia;
};

FotoGuardada fotoGuardada(const char* nome, bool alfa, const QSize& caixa)
{
    const QString pasta = QDir::temp().filePath(QStringLiteral("trovo-testes-png-entrelacado"));
    QDir().mkpath(pasta);
    const QString arquivo = QDir(pasta).filePath(QString::fromLatin1(nome) + QStringLiteral(".png"));
    const QString referencia = QDir(pasta).filePath(QString::fromLatin1(nome) + QStringLiteral("-referencia.png"));
    if (!QFile::exists(referencia)) {
        // Made under names of this run's own, then put in place whole (another run may be
        // making them too).
        const QString novo = arquivo + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
        EXPECT_TRUE(geradorfiguras::gravaArquivo(novo, pngEntrelacadoDeFoto(8000, 6000, alfa)));
        EXPECT_EQ(std::rename(QFile::encodeName(novo).constData(), QFile::encodeName(arquivo).constData()), 0);
        QProcess convert;
        convert.start(QStringLiteral("convert"),
                      {arquivo, QStringLiteral("-scale"),
                       QStringLiteral("%1x%2!").arg(caixa.width()).arg(caixa.height()), novo + ".png"});
        EXPECT_TRUE(convert.waitForFinished(60000));
        EXPECT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
        EXPECT_EQ(std::rename(QFile::encodeName(novo + ".png").constData(), QFile::encodeName(referencia).constData()), 0);
    }
    return {arquivo, referencia};
}

struct PngEntrelacado : testing::Test {
    QTemporaryDir pasta;
    CacheFiguras& cache = CacheFiguras::instancia();
    PngEntrelacado() { cache.esvazia(); }
    ~PngEntrelacado() override { cache.esvazia(); }
};

} // namespace

TEST_F(PngEntrelacado, A48MpxInterlacedPhotoShowsSmallerAsSharpAsImageMagicksScalingAndOneWithoutItsBytesIsRefused)
{
    namespace d = geradorfiguras::detalhe;
    EXIGE(!QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty(),
          "ImageMagick's convert is missing (package imagemagick)");
    const QSize caixa(400, 300);
    const FotoGuardada rgb = fotoGuardada("foto-48mpx-rgb", false, caixa);
    const FotoGuardada rgba = fotoGuardada("foto-48mpx-rgba", true, caixa);
    QFile inteira(rgb.arquivo);
    ASSERT_TRUE(inteira.open(QIODevice::ReadOnly));
    const QByteArray bytes = inteira.readAll();
    const auto grava = [this](const char* nome, const QByteArray& dados) {
        const QString arquivo = pasta.filePath(QString::fromLatin1(nome));
        EXPECT_TRUE(geradorfiguras::gravaArquivo(arquivo, dados));
        return arquivo;
    };
    // The same photo held on its side: its file notes it is to be turned a quarter clockwise.
    QByteArray exif;
    d::pedacoPng(exif, "eXIf", d::exifComOrientacao(6));
    const QImage referencia(rgb.referencia);
    const struct {
        const char* nome;
        QString arquivo;
        QImage referencia; // null: refused
        QSize caixa;
        bool alfa;
    } casos[] = {
        {"RGB", rgb.arquivo, referencia, caixa, false},
        {"RGBA", rgba.arquivo, QImage(rgba.referencia), caixa, true},
        {"turned", grava("deitada.png", bytes.left(33) + exif + bytes.mid(33)),
         referencia.transformed(QTransform().rotate(90)), caixa.transposed(), false},
        {"cut", grava("cortada.png", bytes.left(bytes.size() * 9 / 10)), {}, caixa, false},
        {"without its data", grava("sem dados.png", d::comoEntrelacado(d::png(8000, 6000, 8, 2, d::linhasZeradas(8000 * 3, 2)))),
         {}, caixa, false},
        {"lying", grava("que mente.png", d::comoEntrelacado(d::png(60000, 60000, 8, 6, QByteArray(64, '\0')))), {}, caixa,
         false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const MensagensGravadas<QtWarningMsg> avisos;
        const Medida medida;
        const FiguraDecodificada f = cache.figura(caso.arquivo, caso.caixa, Encaixe::Esticada);
        EXPECT_LT(medida.picoMb(), 64);
        if (caso.referencia.isNull()) {
            EXPECT_LT(medida.cpuFioMs(), 300);
            EXPECT_TRUE(f.figura.isNull());
            EXPECT_EQ(avisos.linhas.filter(caso.arquivo).size(), 1)
                << avisos.linhas.join(QLatin1Char('\n')).toStdString();
            continue;
        }
        EXPECT_TRUE(avisos.linhas.isEmpty()) << avisos.linhas.join(QLatin1Char('\n')).toStdString();
        ASSERT_FALSE(f.figura.isNull());
        EXPECT_EQ(f.original, caso.caixa.scaled(8000, 8000, Qt::KeepAspectRatio));
        EXPECT_EQ(f.figura.size(), caso.caixa);
        EXPECT_EQ(f.figura.hasAlphaChannel(), caso.alfa);
        if (caso.alfa) {
            EXPECT_EQ(qAlpha(f.figura.pixel(200, 150)), 255);
        }
        EXPECT_GE(psnr(f.figura, caso.referencia), 35.0);
    }
}

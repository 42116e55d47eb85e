// A lesson's RTF text with a phone's photo of 48 million pixels inside (its bytes in hex in
// "\pict", as a word processor saves it) and an HTML text that names such a photo beside the
// lesson: the photo shows, read at the size the text shows it, as sharp as ImageMagick's
// scaling of the file, without holding the window for seconds. Beside them, hostile
// pictures (headers that declare 100,000 × 100,000 or 60,000 × 60,000 pixels over a few
// bytes, a sparse file of 2 GiB named as a PNG) are refused at once and named on the console.
#include "platform/controls/TextoRico.h"
#include "support/AreaDesenhada.h"
#include "support/ConsoleCapturado.h"
#include "support/ExigeX11.h"
#include "support/FotosDeTelefone.h"
#include "support/Psnr.h"

#include "support/Medida.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using controls::TextoRico;
using fotosdetelefone::Tipo;

namespace {

// The place the text shows the photo at: 9,000 × 6,750 twips.
const QSize kMostrada(600, 450);

QByteArray rtfCom(const QByteArray& figura, const char* tipo)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}}\\pard{\\pict\\" + QByteArray(tipo)
        + "\\picw8000\\pich6000\\picwgoal9000\\pichgoal6750\n" + figura.toHex() + "}\\par}";
}

QByteArray htmlCom(const QString& figura)
{
    return QStringLiteral("<html><body><img src=\"%1\" width=\"%2\" height=\"%3\"></body></html>")
        .arg(figura)
        .arg(kMostrada.width())
        .arg(kMostrada.height())
        .toUtf8();
}

QByteArray lido(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool escreve(const QString& arquivo, const QByteArray& dados)
{
    return geradorfiguras::gravaArquivo(arquivo, dados);
}

} // namespace

TEST(FotosEmTextos, APhonePhotoInATextShowsSharpAndAHostileOneIsRefusedAtOnceAndNamed)
{
    EXIGE(!QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty(),
          "ImageMagick's convert is missing (package imagemagick)");
    QTemporaryDir pasta;
    fotosdetelefone::Hostis hostis;
    ASSERT_TRUE(hostis.escreve(QDir(pasta.path())));
    const auto rtfDe = [&](const QString& nome, const QByteArray& figura, const char* tipo) {
        const QString arquivo = pasta.filePath(nome);
        EXPECT_TRUE(escreve(arquivo, rtfCom(figura, tipo)));
        return arquivo;
    };
    const auto htmlDe = [&](const QString& nome, const QString& figura) {
        const QString arquivo = pasta.filePath(nome);
        EXPECT_TRUE(escreve(arquivo, htmlCom(figura)));
        return arquivo;
    };
    const QString jpeg = fotosdetelefone::arquivo(Tipo::Jpeg);
    const QString png = fotosdetelefone::arquivo(Tipo::PngRgb);
    const QString pngAlfa = fotosdetelefone::arquivo(Tipo::PngRgba);
    const struct {
        const char* nome;
        QString texto;
        int formato;
        Tipo foto;
        QString recusada; // the name the console gives a hostile picture; "" for an honest one
    } casos[] = {
        {"RTF, JPEG", rtfDe("jpeg.rtf", lido(jpeg), "jpegblip"), controls::formatoRtf, Tipo::Jpeg, {}},
        {"RTF, PNG RGB", rtfDe("png.rtf", lido(png), "pngblip"), controls::formatoRtf, Tipo::PngRgb, {}},
        {"RTF, PNG RGBA", rtfDe("alfa.rtf", lido(pngAlfa), "pngblip"), controls::formatoRtf, Tipo::PngRgba, {}},
        {"HTML, JPEG", htmlDe("jpeg.html", jpeg), controls::formatoHtml, Tipo::Jpeg, {}},
        {"HTML, PNG RGB", htmlDe("png.html", png), controls::formatoHtml, Tipo::PngRgb, {}},
        {"HTML, PNG RGBA", htmlDe("alfa.html", pngAlfa), controls::formatoHtml, Tipo::PngRgba, {}},
        {"RTF, PNG that declares 100,000 x 100,000", rtfDe("png-mente.rtf", hostis.pngMentiroso, "pngblip"),
         controls::formatoRtf, Tipo::PngRgb, QStringLiteral("figura do texto ") + pasta.filePath("png-mente.rtf")},
        {"RTF, JPEG that declares 60,000 x 60,000", rtfDe("jpeg-mente.rtf", hostis.jpegMentiroso, "jpegblip"),
         controls::formatoRtf, Tipo::Jpeg, QStringLiteral("figura do texto ") + pasta.filePath("jpeg-mente.rtf")},
        {"HTML, PNG that declares 100,000 x 100,000", htmlDe("png-mente.html", hostis.png), controls::formatoHtml,
         Tipo::PngRgb, hostis.png},
        {"HTML, JPEG that declares 60,000 x 60,000", htmlDe("jpeg-mente.html", hostis.jpeg), controls::formatoHtml,
         Tipo::Jpeg, hostis.jpeg},
        {"HTML, sparse file of 2 GiB named as a PNG", htmlDe("esparso.html", hostis.esparso), controls::formatoHtml,
         Tipo::PngRgb, hostis.esparso},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TextoRico caixa;
        caixa.resize(kMostrada + QSize(100, 100));
        caixa.setBackColorVb(0xFFFFFF);
        caixa.setLocalizaFigura([](const QString& nome) { return nome; });
        caixa.show();
        ConsoleCapturado console;
        // The work's own CPU, every thread of it: the figure holds whatever else the machine runs.
        const Medida medida;
        ASSERT_TRUE(caixa.Load(caso.texto, caso.formato));
        const QImage tela = caixa.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qint64 ms = medida.cpuMs();
        const QStringList linhas = console.tudo();
        const bool nomeada = !caso.recusada.isEmpty()
            && linhas.filter(QStringLiteral("Figura da aula não mostrada: ") + caso.recusada).size() == 1;
        if (!caso.recusada.isEmpty()) {
            EXPECT_LT(ms, 1000);
            EXPECT_TRUE(nomeada) << linhas.join(QLatin1Char('\n')).toStdString();
            continue;
        }
        // Read, laid out and painted within a few seconds of CPU (about two for a 48 Mpx PNG).
        EXPECT_LT(ms, 5000);
        EXPECT_TRUE(linhas.filter(QStringLiteral("Figura da aula")).isEmpty()) << linhas.join(QLatin1Char('\n')).toStdString();
        const QRect lugar = desenhado(tela);
        ASSERT_EQ(lugar.size(), kMostrada);
        const QImage ref = fotosdetelefone::escalaDoImageMagick(caso.foto, kMostrada);
        ASSERT_FALSE(ref.isNull());
        EXPECT_GT(psnr(tela.copy(lugar), ref), 35.0);
    }
}

// An RTF text holding several hostile pictures (a PNG that declares 100,000 × 100,000
// pixels, a JPEG whose frame header declares 65,500 × 65,500 over a few bytes): each one
// left out is named on the console once, whatever came before it in the text, and a text
// read again names none of them twice. An honest picture beside them is named by none.
#include "platform/controls/TextoRico.h"
#include "platform/paths/ArquivoAusente.h"
#include "support/GeradorFiguras.h"
#include "support/MensagensGravadas.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray pict(const QByteArray& figura, const char* tipo)
{
    return "{\\pict\\" + QByteArray(tipo) + "\\picwgoal2000\\pichgoal2000\n" + figura.toHex() + "}\\par ";
}

QByteArray rtfCom(const QByteArray& figuras)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}}\\pard Antes das figuras.\\par " + figuras + "}";
}

} // namespace

TEST(FigurasRecusadasNoTexto, EachHostilePictureOfATextIsNamedOnceInTheTextsOrder)
{
    QTemporaryDir pasta;
    QImage verde(40, 30, QImage::Format_RGB32);
    verde.fill(Qt::green);
    QByteArray pngVerde;
    {
        QBuffer b(&pngVerde);
        b.open(QIODevice::WriteOnly);
        verde.save(&b, "PNG");
    }
    const QByteArray png = pict(geradorfiguras::detalhe::png(100000, 100000, 8, 2, QByteArray::fromHex("789c63600000000100")), "pngblip");
    const QByteArray jpeg = pict(geradorfiguras::jpegQueDiz(65500, 65500), "jpegblip");
    const QByteArray honesta = pict(pngVerde, "pngblip");
    const QString motivoPng = QStringLiteral("100000 × 100000");
    const QString motivoJpeg = QStringLiteral("65500 × 65500");
    const struct {
        const char* nome;
        QByteArray figuras;
        QStringList motivos; // what each line names, in the text's order
    } casos[] = {
        {"png-jpeg.rtf", honesta + png + jpeg, {motivoPng, motivoJpeg}},
        {"jpeg-png.rtf", jpeg + honesta + png, {motivoJpeg, motivoPng}},
        {"jpeg.rtf", jpeg, {motivoJpeg}},
        {"honesta.rtf", honesta, {}},
    };
    paths::esqueceArquivosDitos();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString arquivo = pasta.filePath(QString::fromLatin1(caso.nome));
        ASSERT_TRUE(geradorfiguras::gravaArquivo(arquivo, rtfCom(caso.figuras)));
        for (const int vez : {1, 2}) {
            SCOPED_TRACE(vez);
            const MensagensGravadas<QtWarningMsg> avisos;
            controls::TextoRico caixa;
            caixa.resize(400, 300);
            ASSERT_TRUE(caixa.Load(arquivo, controls::formatoRtf));
            const QStringList linhas =
                avisos.linhas.filter(QStringLiteral("Figura da aula não mostrada: figura do texto %1 (").arg(arquivo));
            const QStringList esperadas = vez == 1 ? caso.motivos : QStringList();
            ASSERT_EQ(linhas.size(), esperadas.size()) << avisos.linhas.join(QLatin1Char('\n')).toStdString();
            for (qsizetype i = 0; i < linhas.size(); ++i)
                EXPECT_TRUE(linhas[i].contains(esperadas[i])) << linhas[i].toStdString();
        }
    }
    paths::esqueceArquivosDitos();
}

// The pictures an HTML text names are read together as the text is read, off the window's
// thread, at the size the text shows them, and take their part of what the pictures of the screen's texts may read: a
// teacher's text of eight phone photos shows every one; a text of huge photos shows the
// first ones the screen's texts may read and names the others on the console, and a text
// read after it on the same screen gets only what was left.
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/LimitesTexto.h"
#include "platform/controls/TextoRico.h"
#include "platform/vb/FalhasDaAula.h"
#include "support/FotosDeTelefone.h"
#include "support/GeradorFiguras.h"
#include "support/Medida.h"
#include "support/MensagensGravadas.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QWidget>
#include <gtest/gtest.h>

using controls::TextoRico;

namespace {

// An HTML text naming `figuras`, each shown at 200 x 150.
QByteArray htmlCom(const QStringList& figuras)
{
    QString html = QStringLiteral("<html><body><p>Fotos da visita</p>");
    for (const QString& f : figuras)
        html += QStringLiteral("<img src=\"%1\" width=\"200\" height=\"150\">").arg(f);
    return (html + QStringLiteral("</body></html>")).toUtf8();
}

// How many of `figuras` the text holds decoded (a refused one is a transparent pixel).
int mostradas(const TextoRico& texto, const QStringList& figuras)
{
    int n = 0;
    for (const QString& f : figuras)
        n += texto.document()->resource(QTextDocument::ImageResource, QUrl(f)).value<QImage>().width() > 1;
    return n;
}

} // namespace

TEST(FigurasHtmlDaTela, AnHtmlTextsPicturesAreReadTogetherWithinWhatTheScreensTextsMayRead)
{
    QTemporaryDir pasta;
    const QString foto = pasta.filePath(QStringLiteral("foto.png"));
    ASSERT_TRUE(geradorfiguras::gravaArquivo(foto, geradorfiguras::pngDeFoto(4000, 3000)));
    // A phone's photo of 48 million pixels saved as PNG.
    const QString grande = fotosdetelefone::arquivo(fotosdetelefone::Tipo::PngRgb);
    const qint64 pontosGrande = qint64(fotosdetelefone::kLargura) * fotosdetelefone::kAltura;
    const struct {
        const char* texto;
        const QString& modelo;
        int quantas;
        int mostradas;       // shown by the first text of the screen
        bool segundaMostrada; // the same photo in a second text of the screen
    } casos[] = {
        {"eight phone photos", foto, 8, 8, false},
        {"three phone photos", foto, 3, 3, true},
        {"eight photos of 48 million pixels", grande, 8, int(controls::kPixelsFigurasPorTela / pontosGrande), false},
    };
    controls::CacheFiguras& cache = controls::CacheFiguras::instancia();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.texto);
        cache.esvazia();
        vb::novaTelaDasFalhas(QStringLiteral("anterior"));
        QStringList nomes;
        for (int i = 0; i < caso.quantas; ++i) {
            nomes << QStringLiteral("%1-%2.png").arg(QLatin1String(caso.texto)).arg(i);
            ASSERT_TRUE(QFile::copy(caso.modelo, pasta.filePath(nomes.back())));
        }
        const QString segunda = QStringLiteral("%1-segunda.png").arg(QLatin1String(caso.texto));
        ASSERT_TRUE(QFile::copy(foto, pasta.filePath(segunda)));
        QWidget tela;
        const auto localiza = [&pasta](const QString& nome) { return pasta.filePath(nome); };
        const MensagensGravadas<QtWarningMsg> avisos;
        TextoRico primeiro(&tela);
        primeiro.resize(600, 400);
        primeiro.setLocalizaFigura(localiza);
        const Medida medida;
        ASSERT_TRUE(primeiro.LoadFromMemory(htmlCom(nomes), controls::formatoHtml));
        // Decoding three photos here would take most of a second of this thread.
        EXPECT_LT(medida.cpuFioMs(), 250);
        EXPECT_EQ(mostradas(primeiro, nomes), caso.mostradas);
        for (int i = 0; i < caso.mostradas; ++i) {
            EXPECT_GT(mostradas(primeiro, {nomes[i]}), 0) << "the first named are read first";
            // Read at the size the text shows it, not at the file's.
            EXPECT_EQ(primeiro.document()->resource(QTextDocument::ImageResource, QUrl(nomes[i])).value<QImage>().size(),
                      QSize(200, 150));
        }
        TextoRico segundo(&tela);
        segundo.resize(600, 400);
        segundo.setLocalizaFigura(localiza);
        ASSERT_TRUE(segundo.LoadFromMemory(htmlCom({segunda}), controls::formatoHtml));
        EXPECT_EQ(mostradas(segundo, {segunda}), caso.segundaMostrada ? 1 : 0);
        const int recusadas = caso.quantas - caso.mostradas + (caso.segundaMostrada ? 0 : 1);
        EXPECT_EQ(avisos.linhas.filter(QStringLiteral("passaria do que as figuras de uma tela podem ler")).size(),
                  std::min(recusadas, 10))
            << avisos.linhas.join(QLatin1Char('\n')).toStdString();
        vb::novaTelaDasFalhas(QStringLiteral("seguinte"));
    }
    cache.esvazia();
}

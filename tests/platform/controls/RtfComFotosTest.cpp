// RTF texts as a word processor saves them with phone photos: each photo as JPEG and again,
// for older readers, as an uncompressed metafile twenty times its size, which the reader
// skips. Such a text shows whole, its letters and its photos, read from its file, inserted
// by the editor's reader or moved as bytes between boxes; beside them, hostile files (the
// bounds of bytes and weight passed by text, nested groups, a picture's digits, a skipped
// group; sparse files) are refused or cut at once. On an idle machine each takes a few
// tenths of a second at most; the limit keeps a margin for a machine with every core busy
// and for the sanitizers' build.
#include "platform/controls/LeituraTexto.h"
#include "platform/controls/TextoRico.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <functional>

using controls::TextoRico;

namespace {

constexpr qint64 kMB = 1024 * 1024;
// The fallback metafile a word processor writes beside a 2400 × 1800 photo, in hex digits.
constexpr qint64 kHexDoMetarquivo = 52 * kMB;

// A phone photo: 2400 × 1800 pixels of gradients and grain, as JPEG (about 2 MB).
const QByteArray& fotoJpeg()
{
    static const QByteArray jpeg = [] {
        QImage foto(2400, 1800, QImage::Format_RGB32);
        quint32 grao = 12345;
        for (int y = 0; y < foto.height(); ++y) {
            auto* linha = reinterpret_cast<QRgb*>(foto.scanLine(y));
            for (int x = 0; x < foto.width(); ++x) {
                grao = grao * 1103515245u + 12345u;
                const int ruido = int(grao >> 27);
                linha[x] = qRgb((x * 255 / 2400 + ruido) & 0xFF, (y * 255 / 1800 + ruido) & 0xFF, ((x + y) / 17 + ruido) & 0xFF);
            }
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        foto.save(&buffer, "JPEG", 92);
        return bytes;
    }();
    return jpeg;
}

// `hex` in lines of 128 digits, as a word processor writes a picture's data.
void escreveHex(QFile& f, const QByteArray& hex)
{
    for (qsizetype i = 0; i < hex.size(); i += 128) {
        f.write(hex.constData() + i, std::min<qsizetype>(128, hex.size() - i));
        f.write("\n");
    }
}

// About `digitos` hex digits of a picture, in lines of 128.
void escreveDigitos(QFile& f, qint64 digitos)
{
    QByteArray bloco;
    for (int i = 0; i < 8192; ++i)
        bloco += QByteArray(128, i % 2 ? 'f' : '0') + '\n';
    for (qint64 escritos = 0; escritos < digitos; escritos += 8192 * 128)
        f.write(bloco);
}

// A short text with `fotos` photos, saved as a word processor saves it: the photo in
// "\shppict", its metafile in "\nonshppict".
bool escreveTextoComFotos(const QString& arquivo, int fotos)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("{\\rtf1\\ansi\\deff0\\adeflang1025{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Liberation Serif;}}"
            "{\\colortbl;\\red0\\green0\\blue0;}{\\stylesheet{\\s0\\snext0 Normal;}}"
            "{\\*\\generator LibreOffice/7.4}{\\info{\\creatim\\yr2026\\mo12}}\\paperw11906\\paperh16838\n"
            "\\pard\\plain\\s0 A viagem da turma ao museu.\\par\n");
    const QByteArray hex = fotoJpeg().toHex();
    for (int i = 0; i < fotos; ++i) {
        f.write("\\pard\\plain\\s0 Foto " + QByteArray::number(i + 1) + ":\\par\n");
        f.write("{\\*\\shppict{\\pict\\picscalex100\\picscaley100\\piccropl0\\piccropr0\\piccropt0\\piccropb0"
                "\\picw63500\\pich47625\\picwgoal9000\\pichgoal6750\\jpegblip\n");
        escreveHex(f, hex);
        f.write("}}{\\nonshppict{\\pict\\picscalex100\\picscaley100\\picw63500\\pich47625\\picwgoal9000\\pichgoal6750"
                "\\wmetafile8\n");
        escreveDigitos(f, kHexDoMetarquivo);
        f.write("}}\\par\n");
    }
    f.write("\\pard\\plain\\s0 O fim do texto.\\par\n}");
    return true;
}

// `inicio`, then `tamanho` bytes in all, the rest a hole of zeros, then `fim`.
bool escreveEsparso(const QString& arquivo, const QByteArray& inicio, qint64 tamanho, const QByteArray& fim = {})
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(inicio) != inicio.size())
        return false;
    return f.resize(tamanho - fim.size()) && f.seek(tamanho - fim.size()) && f.write(fim) == fim.size();
}

bool escreveRepetido(const QString& arquivo, const QByteArray& inicio, const QByteArray& pedaco, qint64 tamanho)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(inicio);
    const QByteArray bloco = pedaco.repeated(kMB / pedaco.size());
    for (qint64 escritos = 0; escritos < tamanho; escritos += bloco.size())
        f.write(bloco);
    return true;
}

int fotosMostradas(const QTextDocument& doc)
{
    int fotos = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat() || !f.toImageFormat().name().startsWith(QLatin1String("rtfpict:")))
                continue;
            const QImage foto = doc.resource(QTextDocument::ImageResource, QUrl(f.toImageFormat().name())).value<QImage>();
            // Read at the size the text shows it (9000 × 6750 twips).
            fotos += foto.size() == QSize(600, 450) ? 1 : 0;
        }
    return fotos;
}

// Reads `arquivo` into a shown box, lays it out whole and paints it; the time it took.
qint64 mostra(TextoRico& caixa, const QString& arquivo, bool& lido)
{
    caixa.resize(600, 400);
    caixa.show();
    QElapsedTimer relogio;
    relogio.start();
    lido = caixa.Load(arquivo, controls::formatoRtf);
    EXPECT_GE(caixa.document()->size().height(), 0);
    (void)caixa.grab();
    return relogio.elapsed();
}

constexpr qint64 kRespostaMaxima = 3000;

} // namespace

// A text with one, two or three photos saved by a word processor (55 to 165 MB) shows whole:
// every paragraph and every photo at its size, read from its file, by the editor's reader
// and from the file's bytes held in memory.
TEST(RtfComFotos, ATextWithPhotosSavedByAWordProcessorShowsWhole)
{
    QTemporaryDir dir;
    for (const int fotos : {1, 3}) {
        SCOPED_TRACE(fotos);
        const QString arquivo = dir.filePath(QStringLiteral("viagem%1.rtf").arg(fotos));
        ASSERT_TRUE(escreveTextoComFotos(arquivo, fotos));

        TextoRico caixa;
        bool lido = false;
        const qint64 ms = mostra(caixa, arquivo, lido);
        ASSERT_TRUE(lido) << caixa.recusa().toStdString();
        EXPECT_TRUE(caixa.recusa().isEmpty());
        EXPECT_FALSE(caixa.textoParcial());
        EXPECT_TRUE(caixa.toPlainText().endsWith(QStringLiteral("O fim do texto.")));
        EXPECT_EQ(fotosMostradas(*caixa.document()), fotos);
        EXPECT_LT(ms, kRespostaMaxima);

        QByteArray dados;
        bool cortado = true;
        ASSERT_TRUE(controls::leInicioArquivoTexto(arquivo, dados, cortado));
        EXPECT_FALSE(cortado);
        EXPECT_TRUE(dados.endsWith("O fim do texto.\\par\n}"));

    }
    // The same bytes given whole, the metafiles with them.
    QFile f(dir.filePath(QStringLiteral("viagem1.rtf")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TextoRico caixa;
    ASSERT_TRUE(caixa.LoadFromMemory(f.readAll(), controls::formatoRtf));
    EXPECT_FALSE(caixa.textoParcial());
    EXPECT_EQ(fotosMostradas(*caixa.document()), 1);
}

// Hostile files named as RTF texts are refused, or read as far as their bounds allow, at
// once; a file whose bulk is a group the reader skips is read whole.
TEST(RtfComFotos, HostileFilesNamedAsTextsAreRefusedOrCutAtOnce)
{
    QTemporaryDir dir;
    const QByteArray fim = "}\\pard O fim do texto.\\par}";
    const struct {
        const char* nome;
        std::function<bool(const QString&)> escreve;
        bool lido;
        QString motivo;
    } casos[] = {
        {"16 GiB sparse", [](const QString& a) { return escreveEsparso(a, "{\\rtf1 ", 16LL << 30); }, false,
         "tem mais de 256 MB, mais do que um texto pode ter"},
        {"200 MB of text", [](const QString& a) { return escreveEsparso(a, "{\\rtf1 ", 200 * kMB, "}"); }, false,
         "tem mais de 4 MB, mais do que um texto pode ter"},
        {"64 MB of nested groups", [](const QString& a) { return escreveRepetido(a, "{\\rtf1 ", "{", 64 * kMB); },
         false, "tem mais de 4 MB, mais do que um texto pode ter"},
        {"a picture of 128 MB of digits",
         [](const QString& a) { return escreveRepetido(a, "{\\rtf1{\\pict\\pngblip ", "89ab", 128 * kMB); }, false,
         "tem mais de 4 MB, mais do que um texto pode ter"},
        {"250 MB in a skipped group",
         [&](const QString& a) { return escreveEsparso(a, "{\\rtf1{\\*\\nonshppict{\\pict ", 250 * kMB, "}" + fim); },
         true, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = dir.filePath(QStringLiteral("hostil.rtf"));
        ASSERT_TRUE(c.escreve(arquivo));
        TextoRico caixa;
        bool lido = false;
        EXPECT_LT(mostra(caixa, arquivo, lido), kRespostaMaxima);
        EXPECT_EQ(lido, c.lido);
        EXPECT_EQ(caixa.recusa(), c.motivo);
        if (c.lido) {
            EXPECT_EQ(caixa.toPlainText(), QStringLiteral("O fim do texto."));
        }
        QFile::remove(arquivo);
    }
}

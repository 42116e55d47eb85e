// The libraries' English lines about a lesson's cut or lying files and the machine's sound:
// hidden from the console while the player's session watcher lives (the player says each
// fault once in Portuguese), and kept for the developer under "trovo.bibliotecas".
#include "platform/system/FimDaSessao.h"
#include "platform/system/LinhasDeBibliotecas.h"
#include "support/ConsoleCapturado.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QLoggingCategory>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstdio>
#include <dlfcn.h>
#include <unistd.h>

namespace {

QByteArray figura(const char* formato)
{
    QImage imagem(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            imagem.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) & 0xff));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, formato);
    return bytes;
}

void decodifica(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader leitor(&buffer);
    (void)leitor.read();
}

struct Caso {
    const char* nome;
    QByteArray bytes;
};

std::vector<Caso> casos()
{
    const QByteArray png = figura("PNG");
    const QByteArray jpeg = figura("JPEG");
    const QByteArray gif = figura("GIF");
    QByteArray pngMentindo = png;
    pngMentindo[16] = '\x7f'; // the header says a width of billions
    return {
        {"cut PNG", png.left(png.size() / 2)},
        {"cut JPEG", jpeg.left(jpeg.size() / 2)},
        {"cut GIF", gif.left(gif.size() / 2)},
        {"PNG with a lying header", pngMentindo},
    };
}

} // namespace

// Hostile pictures decoded with the watcher on: no library line; an honest picture writes
// nothing either way.
TEST(LinhasDeBibliotecas, ACutOrLyingPictureWritesNoLibraryLine)
{
    ConsoleCapturado console;
    for (const Caso& c : casos()) {
        SCOPED_TRACE(c.nome);
        console.tudo();
        {
            FimDaSessao vigia([] {});
            decodifica(c.bytes);
            decodifica(figura("PNG"));
            decodifica(figura("JPEG"));
        }
        EXPECT_EQ(console.tudo(), QStringList{});
    }
}

// Off, the category hides the library's lines; turned on, it shows them to the developer. A
// line of the player's own, or of any other category, is never hidden.
TEST(LinhasDeBibliotecas, TheDeveloperCanTurnTheLinesOn)
{
    ConsoleCapturado console;
    FimDaSessao vigia([] {});
    for (const bool ligada : {false, true}) {
        SCOPED_TRACE(ligada);
        QLoggingCategory::setFilterRules(ligada ? QStringLiteral("trovo.bibliotecas.debug=true") : QString());
        decodifica(figura("PNG").left(100));
        decodifica(figura("JPEG").left(300));
        QLoggingCategory::setFilterRules(QString());
        const QStringList ditas = console.tudo();
        EXPECT_EQ(ditas.filter(QStringLiteral("libpng error: Read Error")).size(), ligada ? 1 : 0)
            << ditas.join(u'\n').toStdString();
        EXPECT_EQ(ditas.filter(QStringLiteral("JPEG")).isEmpty(), !ligada) << ditas.join(u'\n').toStdString();
    }
    qWarning("Figura da aula não mostrada: x.png (grande demais)");
    QLoggingCategory outra("trovo.outra");
    qCWarning(outra, "No audio device detected");
    EXPECT_EQ(console.tudo().size(), 2);
}

// ALSA's lines without a sound card (written on the standard error, not through Qt) are
// hidden too.
TEST(LinhasDeBibliotecas, AlsaWithoutASoundCardWritesNothing)
{
    void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa)
        GTEST_SKIP() << "ALSA is not on this machine";
    using Abre = int (*)(void**, const char*, int, int);
    using Fecha = int (*)(void*);
    const auto abre = reinterpret_cast<Abre>(::dlsym(alsa, "snd_pcm_open"));
    const auto fecha = reinterpret_cast<Fecha>(::dlsym(alsa, "snd_pcm_close"));
    ASSERT_TRUE(abre && fecha);
    ConsoleCapturado console;
    FimDaSessao vigia([] {});
    void* pcm = nullptr;
    // A card that no machine has: ALSA complains it cannot find it.
    const int erro = abre(&pcm, "hw:31,0", 0, 0);
    if (erro == 0)
        fecha(pcm);
    EXPECT_NE(erro, 0);
    EXPECT_EQ(console.tudo(), QStringList{});
    ::dlclose(alsa);
}

// A file a user or a lesson names is opened for reading without waiting: a regular file
// (or a link to one) is read; a pipe, a socket, a folder or a missing name is refused at
// once, without a byte read.
#include "platform/paths/PngOrientation.h"
#include "platform/paths/SafeRead.h"
#include "support/CanoVigiado.h"
#include "support/GeradorFiguras.h"
#include "support/Medida.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

void escreve(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A listening Unix socket at `caminho`; its descriptor (closed by the caller).
int socketEm(const QString& caminho)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un endereco{};
    endereco.sun_family = AF_UNIX;
    const QByteArray nome = QFile::encodeName(caminho);
    if (fd < 0 || nome.size() >= int(sizeof endereco.sun_path))
        return fd;
    std::copy(nome.begin(), nome.end(), endereco.sun_path);
    ::bind(fd, reinterpret_cast<const sockaddr*>(&endereco), sizeof endereco);
    return fd;
}

} // namespace

TEST(SafeRead, OnlyARegularFileIsOpenedAndNothingWaits)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QDir d(pasta.path());
    escreve(d.filePath("texto.txt"), "conteúdo");
    escreve(d.filePath("vazio.txt"), QByteArray());
    CanoVigiado cano(d.filePath("cano"));
    ASSERT_TRUE(cano.feito());
    const int sock = socketEm(d.filePath("tomada"));
    ASSERT_TRUE(QFile::link(d.filePath("texto.txt"), d.filePath("elo-texto")));
    ASSERT_TRUE(QFile::link(d.filePath("cano"), d.filePath("elo-cano")));
    ASSERT_TRUE(QFile::link(d.filePath("elo-cano"), d.filePath("elo-elo-cano")));
    ASSERT_TRUE(QFile::link(d.filePath("nada"), d.filePath("elo-quebrado")));
    d.mkdir("sub");

    // A refusal tells the user why in Portuguese, naming the file as given ("%1").
    const struct {
        const char* nome;
        bool abre;
        QByteArray conteudo;
        const char* motivo = "";
    } casos[] = {
        {"texto.txt", true, "conteúdo"},
        {"vazio.txt", true, ""},
        {"elo-texto", true, "conteúdo"},
        {"cano", false, {}, "%1 não é um arquivo comum: é um canal de comunicação (FIFO)."},
        {"elo-cano", false, {}, "%1 não é um arquivo comum: é um canal de comunicação (FIFO)."},
        {"elo-elo-cano", false, {}, "%1 não é um arquivo comum: é um canal de comunicação (FIFO)."},
        {"tomada", false, {}, "%1 não é um arquivo comum."},
        {"sub", false, {}, "%1 não é um arquivo comum: é uma pasta."},
        {"nada", false, {}, "O arquivo %1 não existe."},
        {"elo-quebrado", false, {}, "O arquivo %1 não existe."},
        {"", false, {}, "Nenhum arquivo foi indicado."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString nome = *c.nome ? d.filePath(QString::fromUtf8(c.nome)) : QString();
        QFile f(nome);
        QString erro;
        EXPECT_EQ(paths::openForReading(f, &erro), c.abre) << qPrintable(erro);
        EXPECT_EQ(f.isOpen(), c.abre);
        const QString motivo = QString::fromUtf8(c.motivo);
        EXPECT_EQ(erro, motivo.contains(QLatin1String("%1")) ? motivo.arg(nome) : motivo);
        EXPECT_EQ(paths::readableFile(*c.nome ? d.filePath(QString::fromUtf8(c.nome)) : QString()), c.abre);
        if (c.abre) {
            // Opened the blocking way again for its reader.
            EXPECT_EQ(f.readAll(), c.conteudo);
            EXPECT_TRUE(f.atEnd());
        }
    }
    cano.release();
    EXPECT_FALSE(cano.blocked());
    if (sock >= 0)
        ::close(sock);
}

TEST(SafeRead, APictureIsReadFromAFileAndAPipeGivesNoneAtOnce)
{
    QTemporaryDir pasta;
    const QDir d(pasta.path());
    QImage vermelho(3, 2, QImage::Format_RGB32);
    vermelho.fill(Qt::red);
    ASSERT_TRUE(vermelho.save(d.filePath("figura.png")));
    // A bitmap under a name that does not say so: read when its format is given.
    ASSERT_TRUE(vermelho.save(d.filePath("figura.fun"), "BMP"));
    // Pictures under a name whose ending names another format: the contents decide.
    ASSERT_TRUE(vermelho.save(d.filePath("bitmap.png"), "BMP"));
    ASSERT_TRUE(vermelho.save(d.filePath("png.bmp"), "PNG"));
    escreve(d.filePath("lixo.png"), "not a picture");
    CanoVigiado cano(d.filePath("cano.png"));
    ASSERT_TRUE(cano.feito());
    // A GIF's header over 100 MB of holes (its reader would go through them all) and an
    // empty file: the same rule as a sound's or a film's, before any reader sees them.
    {
        QFile oco(d.filePath("oco.gif"));
        ASSERT_TRUE(oco.open(QIODevice::WriteOnly));
        ASSERT_EQ(oco.write("GIF89a\x10\x00\x10\x00\x00\x00\x00", 13), 13);
        ASSERT_TRUE(oco.resize(100LL << 20));
    }
    escreve(d.filePath("vazio.png"), "");

    QString erro;
    EXPECT_EQ(paths::readImage(d.filePath("figura.png"), nullptr, &erro).size(), QSize(3, 2)) << qPrintable(erro);
    EXPECT_EQ(paths::readImage(d.filePath("figura.fun"), "BMP").pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(paths::readImage(d.filePath("bitmap.png")).pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(paths::readImage(d.filePath("png.bmp")).pixelColor(1, 1), QColor(Qt::red));
    // Each refusal in Portuguese, naming the file.
    const struct {
        const char* nome;
        const char* motivo;
    } recusas[] = {
        {"lixo.png", "A figura %1 não pode ser lida: seus dados estão danificados."},
        {"cano.png", "%1 não é um arquivo comum: é um canal de comunicação (FIFO)."},
        {"nada.png", "O arquivo %1 não existe."},
        {"oco.gif", "A figura %1 não pode ser lida: o arquivo tem 100 MB, mas só 0 MB estão gravados no disco: o resto "
                    "são buracos, sem dados."},
        {"vazio.png", "A figura %1 não pode ser lida: o arquivo está vazio."},
    };
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.nome);
        erro.clear();
        const QString nome = d.filePath(QString::fromLatin1(r.nome));
        EXPECT_TRUE(paths::readImage(nome, nullptr, &erro).isNull());
        EXPECT_EQ(erro, QString::fromUtf8(r.motivo).arg(nome));
    }
    cano.release();
    EXPECT_FALSE(cano.blocked());
}

// Pictures whose small files declare huge sizes, found by the fuzzer of the places that show
// pictures (the editor's insertion and the stamp window read through here): each is read or
// refused within a second of processor time and the memory of a screen. A PNG past the
// bound is refused before it is inflated, naming the file and its size, and one within it
// is read whole; a JPEG is decoded smaller by its decoder, a camera's photo included.
TEST(SafeRead, APictureWhoseHeaderDeclaresAHugeSizeIsRefusedOrReadSmallerAtOnce)
{
    QTemporaryDir pasta;
    const QDir d(pasta.path());
    QImage foto(6000, 4000, QImage::Format_RGB888);
    for (int y = 0; y < foto.height(); ++y)
        std::fill_n(foto.scanLine(y), foto.bytesPerLine(), uchar(y * 255 / foto.height()));
    ASSERT_TRUE(foto.save(d.filePath("camera.jpg"), "JPEG", 85));
    foto = QImage();
    const struct {
        const char* nome;
        QByteArray dados;
        QSize lida;       // invalid: refused
        const char* recusa;
    } casos[] = {
        {"umacor.png", geradorfiguras::pngDeUmaCor(30000, 30000, false), QSize(),
         "A figura %1 é grande demais: tem 30000 × 30000 pontos, mais do que uma figura pode ter."},
        {"rgb.png", geradorfiguras::pngDeUmaCor(7900, 7900, true), QSize(),
         "A figura %1 é grande demais: tem 7900 × 7900 pontos, mais do que uma figura pode ter."},
        // A JPEG whose few hundred bytes hold far fewer blocks than its header declares is
        // refused before its decoder goes over them, whatever its size; an honest one of
        // one grey in its smallest form, a bit or two a block, is read.
        {"mente.jpg", geradorfiguras::jpegQueDiz(1419, 18273), QSize(),
         "A figura %1 está incompleta: o arquivo não tem os 1419 × 18273 pontos que declara."},
        {"larga.jpg", geradorfiguras::jpegQueDiz(32146, 1949), QSize(),
         "A figura %1 está incompleta: o arquivo não tem os 32146 × 1949 pontos que declara."},
        {"quadrada.jpg", geradorfiguras::jpegQueDiz(1000, 1000), QSize(),
         "A figura %1 está incompleta: o arquivo não tem os 1000 × 1000 pontos que declara."},
        {"cinza.jpg", geradorfiguras::jpegDeUmaCor(6000, 4000), QSize(3000, 2000), ""},
        // A GIF of one code that says 12 million pixels; an honest GIF of one colour, a
        // few thousand pixels a byte, is read.
        {"mente.gif", geradorfiguras::gifDeUmCodigo(1810, 6619), QSize(),
         "A figura %1 está incompleta: o arquivo não tem os 1810 × 6619 pontos que declara."},
        {"cor.gif", geradorfiguras::gifDeUmaCor(3000, 2000), QSize(3000, 2000), ""},
        // Whatever size it declares, a file that lacks the data of its pixels is named so.
        {"alta.jpg", geradorfiguras::jpegQueDiz(13241, 35248), QSize(),
         "A figura %1 está incompleta: o arquivo não tem os 13241 × 35248 pontos que declara."},
        {"enorme.jpg", geradorfiguras::jpegQueDiz(65000, 65000), QSize(),
         "A figura %1 está incompleta: o arquivo não tem os 65000 × 65000 pontos que declara."},
        {"camera.jpg", QByteArray(), QSize(3000, 2000), ""},
        {"pequena.png", geradorfiguras::pngDeUmaCor(4000, 4000, true), QSize(4000, 4000), ""},
        // A BMP header that declares rows its file lacks; a whole one, and one whose last
        // row lacks its padding (some writers leave it out), are read.
        {"semlinhas.bmp", geradorfiguras::bmpComBytes(5000, 3000, 0), QSize(),
         "A figura %1 está incompleta: o arquivo não tem os 5000 × 3000 pontos que declara."},
        {"metade.bmp", geradorfiguras::bmpComBytes(3000, 2000, 9000LL * 1000), QSize(),
         "A figura %1 está incompleta: o arquivo não tem os 3000 × 2000 pontos que declara."},
        {"inteira.bmp", geradorfiguras::bmpComBytes(301, 200, 904LL * 200), QSize(301, 200), ""},
        {"semfinal.bmp", geradorfiguras::bmpComBytes(301, 200, 904LL * 200 - 1), QSize(301, 200), ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString nome = d.filePath(QString::fromLatin1(c.nome));
        if (!c.dados.isEmpty())
            escreve(nome, c.dados);
        QString erro;
        const Medida medida;
        const QImage lida = paths::readImage(nome, nullptr, &erro);
        // A few hundred milliseconds on an idle machine; a whole suite running beside it
        // can triple that, while a decode at the declared size takes many seconds and
        // gigabytes (the memory bound and the sizes tell the two apart).
        EXPECT_LT(medida.cpuMs(), 4000);
        EXPECT_LT(medida.picoMb(), 200);
        EXPECT_EQ(lida.isNull() ? QSize() : lida.size(), c.lida);
        EXPECT_EQ(erro.toStdString(), (c.lida.isValid() ? QString() : QString::fromUtf8(c.recusa).arg(nome)).toStdString());
    }
}

namespace {

// A picture as the sensor saw it, 40 x 30, blue, its top-left corner red: where the red
// corner lies once read tells how the picture was turned.
QImage sensorComCanto()
{
    QImage sensor(40, 30, QImage::Format_RGB32);
    sensor.fill(Qt::blue);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            sensor.setPixel(x, y, qRgb(255, 0, 0));
    return sensor;
}

// A file that counts the bytes read from it, unbuffered, as a parser asks for them.
class ArquivoContado : public QFile {
public:
    using QFile::QFile;
    qint64 lidos = 0;

protected:
    qint64 readData(char* dados, qint64 maximo) override
    {
        const qint64 n = QFile::readData(dados, maximo);
        lidos += std::max<qint64>(n, 0);
        return n;
    }
};

enum class Canto { SuperiorEsquerdo, SuperiorDireito, InferiorEsquerdo, InferiorDireito };

// Which corner of `figura` is red (the others blue); -1 cast when none or more than one.
int cantoVermelho(const QImage& figura)
{
    const int w = figura.width() - 3, h = figura.height() - 3;
    const QPoint pontos[] = {{2, 2}, {w, 2}, {2, h}, {w, h}};
    int achado = -1;
    for (int i = 0; i < 4; ++i) {
        const QRgb p = figura.pixel(pontos[i]);
        if (qRed(p) > 200 && qBlue(p) < 60)
            achado = achado < 0 ? i : 4;
    }
    return achado;
}

} // namespace

// A phone's photo held on its side is read upright whether it was saved as JPEG or PNG: the
// orientation its EXIF data note (in a PNG, its eXIf chunk) turns it by one rule.
TEST(SafeRead, APhotoIsReadUprightAsItsFileNotesWhateverItsFormat)
{
    QTemporaryDir pasta;
    const QDir d(pasta.path());
    const QImage sensor = sensorComCanto();
    QByteArray semExif;
    {
        QBuffer b(&semExif);
        b.open(QIODevice::WriteOnly);
        sensor.save(&b, "PNG");
    }
    const struct {
        const char* nome;
        QByteArray dados;
        QSize tamanho;
        Canto vermelho;
    } casos[] = {
        {"sem exif.png", semExif, {40, 30}, Canto::SuperiorEsquerdo},
        {"orientacao 1.png", geradorfiguras::pngComOrientacao(sensor, 1), {40, 30}, Canto::SuperiorEsquerdo},
        {"orientacao 3.png", geradorfiguras::pngComOrientacao(sensor, 3), {40, 30}, Canto::InferiorDireito},
        {"orientacao 6.png", geradorfiguras::pngComOrientacao(sensor, 6), {30, 40}, Canto::SuperiorDireito},
        {"orientacao 8.png", geradorfiguras::pngComOrientacao(sensor, 8), {30, 40}, Canto::InferiorEsquerdo},
        {"orientacao 6.jpg", geradorfiguras::jpegComOrientacao(sensor, 6), {30, 40}, Canto::SuperiorDireito},
        {"orientacao 8.jpg", geradorfiguras::jpegComOrientacao(sensor, 8), {30, 40}, Canto::InferiorEsquerdo},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString nome = d.filePath(QString::fromLatin1(c.nome));
        escreve(nome, c.dados);
        QString erro;
        const QImage lida = paths::readImage(nome, nullptr, &erro);
        ASSERT_FALSE(lida.isNull()) << erro.toStdString();
        EXPECT_EQ(lida.size(), c.tamanho);
        EXPECT_EQ(cantoVermelho(lida), int(c.vermelho));
    }
}

// An eXIf chunk comes from the file and may lie: about its length, its offsets, its count of
// entries, or be cut with the file. None of these turns the picture, hangs or reads more than
// the bound; a lying chunk that leaves the PNG whole shows the picture as stored, and a huge
// one is read no further than its first directory.
TEST(SafeRead, ALyingExifChunkOfAPngNeitherTurnsNorHoldsItsReading)
{
    QTemporaryDir pasta;
    const QDir d(pasta.path());
    const QImage sensor = sensorComCanto();
    const QByteArray exif6 = geradorfiguras::detalhe::exifComOrientacao(6);
    // The directory placed past the end of the data, and a directory that says 65,535
    // entries over none.
    QByteArray longe = exif6;
    longe[4] = char(0xF0), longe[5] = char(0xFF), longe[6] = char(0xFF), longe[7] = char(0x7F);
    QByteArray muitas = exif6.left(10);
    muitas[8] = char(0xFF), muitas[9] = char(0xFF);
    // 24 MB of a camera's notes after the directory: the orientation comes first.
    const QByteArray enorme = exif6 + QByteArray(24 << 20, '\x5A');
    // The same notes before the directory: it lies past what is read of the chunk.
    QByteArray tardia = QByteArray("II*\0", 4);
    geradorfiguras::detalhe::poeLE(tardia, 8 + (1 << 20), 4);
    tardia += QByteArray(1 << 20, '\0') + exif6.mid(8);
    const QByteArray cortada = geradorfiguras::pngComOrientacao(sensor, 6).left(33 + 8 + 10);
    const struct {
        const char* nome;
        QByteArray dados;
        QSize tamanho; // invalid: the file is no picture its reader can read
        Canto vermelho;
    } casos[] = {
        {"diz mais que o arquivo.png", geradorfiguras::pngComExif(sensor, exif6, 0x7FFFFFF0), {}, {}},
        {"comprimento negativo.png", geradorfiguras::pngComExif(sensor, exif6, 0xFFFFFFF0), {}, {}},
        {"diretorio longe.png", geradorfiguras::pngComExif(sensor, longe), {40, 30}, Canto::SuperiorEsquerdo},
        {"entradas demais.png", geradorfiguras::pngComExif(sensor, muitas), {40, 30}, Canto::SuperiorEsquerdo},
        {"lixo.png", geradorfiguras::pngComExif(sensor, QByteArray(5000, '\xFF')), {40, 30}, Canto::SuperiorEsquerdo},
        {"vazio.png", geradorfiguras::pngComExif(sensor, QByteArray()), {40, 30}, Canto::SuperiorEsquerdo},
        {"cortada.png", cortada, {}, {}},
        {"enorme.png", geradorfiguras::pngComExif(sensor, enorme), {30, 40}, Canto::SuperiorDireito},
        {"diretorio tardio.png", geradorfiguras::pngComExif(sensor, tardia), {40, 30}, Canto::SuperiorEsquerdo},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString nome = d.filePath(QString::fromLatin1(c.nome));
        escreve(nome, c.dados);
        ArquivoContado arquivo(nome);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        const QImageIOHandler::Transformations giro = paths::pngExifOrientation(arquivo);
        EXPECT_EQ(arquivo.pos(), 0);
        // The signature, the heads of the header and of the chunk, and the chunk's bound.
        EXPECT_LE(arquivo.lidos, 8 + 8 + 8 + paths::kBytesExifLidos);
        QString erro;
        const QImage lida = paths::readImage(nome, nullptr, &erro);
        if (!c.tamanho.isValid()) {
            EXPECT_TRUE(lida.isNull());
            EXPECT_FALSE(erro.isEmpty());
            continue;
        }
        ASSERT_FALSE(lida.isNull()) << erro.toStdString();
        EXPECT_EQ(lida.size(), c.tamanho);
        EXPECT_EQ(cantoVermelho(lida), int(c.vermelho));
        EXPECT_EQ(giro.testFlag(QImageIOHandler::TransformationRotate90), c.tamanho.width() == 30);
    }
}

// Every file the player writes goes through the one safe write (platform/paths/SafeWrite),
// which keeps the old file whole when a write fails, and every named file it reads through
// the one opening for reading (platform/paths/SafeRead), which refuses a pipe or a device
// without waiting on it. These tests read the player's sources and list every place that
// opens a file for writing or reading some other way; each must be named below with the
// reason it may.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Ways of writing a file other than the safe write.
const char* const kEscritores[] = {
    R"(QIODevice::(WriteOnly|ReadWrite|Append|Truncate))",
    R"(std::(o|)fstream)",
    R"(\bfopen\s*\()",
    R"(\bO_(WRONLY|RDWR|CREAT|TRUNC|APPEND)\b)",
    R"(\bcreat\s*\()",
    R"(\bQSaveFile\b)",
    R"(\bQFile::copy\b|\.copy\s*\(\s*QString)",
    R"(setOutputFileName\s*\()",
    R"(\b\w+\.save\s*\(\s*(?!\))(?!&)[^,)]*)",
    R"(\bOpenMode::(ReadWrite|Create)\b)",
};

// A file and the text of a line in it that may write, and why.
struct Permitido {
    const char* arquivo;
    const char* trecho;
    const char* motivo;
};

const Permitido kPermitidos[] = {
    {"src/platform/paths/SafeWrite.cpp", "QIODevice::WriteOnly", "the safe write itself"},
    {"src/platform/controls/RtfWriter.cpp", "QIODevice::WriteOnly", "a picture encoded into memory (QBuffer)"},
    {"src/platform/net/DownloadFolder.cpp", "O_RDWR", "the download folder's lock file: no content"},
    {"src/platform/db/ChildProcess.cpp", "\"/dev/null\", O_WRONLY", "/dev/null as a child's standard output and error output"},
    {"src/platform/serial/SerialPort.cpp", "QIODevice::ReadWrite", "the robot's serial device, not a file"},
    {"src/robo/DevicePort.cpp", "O_RDWR", "the parallel port's device, not a file"},
    // Databases: SQLite writes them in transactions, which its journal keeps whole.
    {"src/platform/db/Database.cpp", "", "the database layer (a new database file is made exclusively)"},
    {"src/platform/db/JetImport.cpp", "OpenMode::Create", "an Access file imported into a new database"},
    {"src/records/BancoNotas.cpp", "OpenMode::ReadWrite", "a grades or progress database"},
    {"src/records/BancoNotas.cpp", "OpenMode::Create", "a grades or progress database"},
    {"src/records/UsuariosProjeto.cpp", "OpenMode::ReadWrite", "the users side database"},
    {"src/records/UsuariosProjeto.cpp", "OpenMode::Create", "the users side database"},
    {"src/ballot/BancoVotos.cpp", "OpenMode::ReadWrite", "a ballot database"},
    {"src/ballot/BancoVotos.cpp", "OpenMode::Create", "a ballot database"},
    {"src/platform/db/Database.h", "ReadWrite,", "the database layer's open modes"},
    {"src/platform/db/Database.h", "Create", "the database layer's open modes"},
    // Printing to a PDF file: QPrinter writes the safe write's temporary file by its name.
    {"src/platform/system/ArquivoPdf.cpp", "setOutputFileName", "a print into the safe write's temporary file"},
    {"src/drawing/FerramentasDesenho.cpp", "memoria.open(QIODevice::WriteOnly)",
     "the bitmap encoded into memory (QBuffer) before the safe write"},
};

// Ways of opening a named file for reading other than paths::openForReading (which refuses
// pipes and devices without waiting on them).
const char* const kLeitores[] = {
    R"(QIODevice::ReadOnly)",
    R"(std::(i|)fstream)",
    R"(\bfopen\s*\()",
    R"(\bO_RDONLY\b)",
    R"(QImageReader\s+\w+\s*\((?!&|\)))",
    R"(QImageReader\s*\(\s*[a-zA-Z])",
    R"(\bQMovie\s*\(\s*[a-zA-Z])",
    R"(\b(figura|imagem|picture|picImg|img)\.load\s*\()",
    R"(\bQ(Image|Pixmap)\s*\(\s*[a-z]\w*\s*[,)])",
};

const Permitido kLeitoresPermitidos[] = {
    {"src/platform/paths/SafeRead.cpp", "", "the opening for reading itself"},
    {"src/platform/web/MotorWebQt.cpp", "buffer->open(QIODevice::ReadOnly)", "a page held in memory (QBuffer)"},
    {"src/platform/controls/RtfReader.cpp", "buffer.open(QIODevice::ReadOnly)", "a picture held in memory (QBuffer)"},
    {"src/platform/controls/CacheFiguras.cpp", "buffer.open(QIODevice::ReadOnly)", "a text's picture held in memory (QBuffer)"},
    {"src/platform/paths/PngTransparentColour.cpp", "buffer.open(QIODevice::ReadOnly)",
     "a picture's bytes, read through the reader's own device, held in memory (QBuffer)"},
    {"src/platform/speech/Voz.cpp", "m_buffer->open(QIODevice::ReadOnly)", "speech held in memory (QBuffer)"},
    {"src/platform/media/SaidaMidi.cpp", "open(QIODevice::ReadOnly);", "the synthesiser's own sound stream"},
    {"src/platform/paths/BibliotecaTardia.cpp", "/etc/ld.so.cache", "the system loader's cache"},
    {"src/platform/paths/BibliotecaTardia.cpp", "cache.open(QIODevice::ReadOnly)", "the system loader's cache"},
    {"src/platform/db/ChildProcess.cpp", "/proc/self/statm", "the process's own memory figures"},
    {"src/platform/web/ProcessosPaginas.cpp", "::open(caminho.constData(), O_RDONLY", "the page processes' memory figures in /proc"},
    {"src/platform/vazamentos/VerificaVazamentos.cpp", "std::ifstream arquivo(entrada.path()",
     "the leak sanitizer's report, in a folder of its own made for it"},
    {"src/platform/db/ChildProcess.cpp", "\"/dev/null\", O_RDONLY", "/dev/null as a child's standard input"},
    {"src/platform/db/Database.cpp", "O_DIRECTORY", "a folder synced after a rename"},
    {"src/platform/controls/AnimatedGif.cpp", "new QMovie(dados,", "a file opened by paths::openForReading"},
    {"src/launcher/SystemEnvironment.cpp", "file.open(QIODevice::ReadOnly)",
     "the launcher's check of the component the player needs (a setting, checked to be a file first; the "
     "launcher links no library of the player)"},
};

bool permitido(const QString& arquivo, const QString& linha, const Permitido* inicio, const Permitido* fim)
{
    for (const Permitido* p = inicio; p != fim; ++p)
        if (arquivo == QLatin1String(p->arquivo) && linha.contains(QLatin1String(p->trecho)))
            return true;
    return false;
}

// A line that is a comment only writes nothing.
bool comentario(const QString& linha)
{
    const QString t = linha.trimmed();
    return t.startsWith(QLatin1String("//")) || t.startsWith(QLatin1Char('*')) || t.startsWith(QLatin1String("/*"));
}

// Every line of the player's sources that matches one of `padroes` and is not named in
// `permitidos`, as "file:line: text".
template <size_t nPadroes, size_t nPermitidos>
QStringList linhasNaoPermitidas(const QString& raiz, const char* const (&padroesTexto)[nPadroes],
                                const Permitido (&permitidos)[nPermitidos])
{
    std::vector<QRegularExpression> padroes;
    for (const char* p : padroesTexto)
        padroes.emplace_back(QString::fromLatin1(p));
    QStringList achados;
    QDirIterator it(raiz + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QString relativo = QDir(raiz).relativeFilePath(caminho);
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        int numero = 0;
        while (!f.atEnd()) {
            const QString linha = QString::fromUtf8(f.readLine());
            ++numero;
            if (comentario(linha))
                continue;
            for (const QRegularExpression& padrao : padroes) {
                if (padrao.match(linha).hasMatch()
                    && !permitido(relativo, linha, std::begin(permitidos), std::end(permitidos))) {
                    achados << QStringLiteral("%1:%2: %3").arg(relativo).arg(numero).arg(linha.trimmed());
                    break;
                }
            }
        }
    }
    return achados;
}

// Whether one of the patterns finds the line.
template <size_t nPadroes>
bool algumCasa(const char* const (&padroes)[nPadroes], const char* linha)
{
    for (const char* p : padroes)
        if (QRegularExpression(QString::fromLatin1(p)).match(QLatin1String(linha)).hasMatch())
            return true;
    return false;
}

// Every line that writes a file some other way than the safe write and is not named above.
QStringList escritoresNaoPermitidos(const QString& raiz) { return linhasNaoPermitidas(raiz, kEscritores, kPermitidos); }

} // namespace

TEST(Escritores, EveryFileThePlayerWritesGoesThroughTheSafeWrite)
{
    const QString raiz = QStringLiteral(TROVO_FONTES);
    ASSERT_TRUE(QDir(raiz + QStringLiteral("/src/platform/paths")).exists()) << qPrintable(raiz);
    const QStringList achados = escritoresNaoPermitidos(raiz);
    EXPECT_TRUE(achados.isEmpty()) << "writes outside paths::writeFileWhole / paths::SafeFile:\n"
                                   << qPrintable(achados.join(QLatin1Char('\n')));
}

// The patterns find the writers they are meant to find, and leave reads and the painter's
// own save alone.
// Every file a user or a lesson names is opened for reading through paths::openForReading
// (or readImage, readableFile, openRegularFile), which refuses a pipe or a device without
// waiting on it; the few other readers are named above with the reason they may.
TEST(Leitores, EveryNamedFileIsOpenedForReadingWithoutWaitingOnAPipe)
{
    const QString raiz = QStringLiteral(TROVO_FONTES);
    const QStringList achados = linhasNaoPermitidas(raiz, kLeitores, kLeitoresPermitidos);
    EXPECT_TRUE(achados.isEmpty()) << "reads outside paths::openForReading:\n" << qPrintable(achados.join(QLatin1Char('\n')));
}

// The patterns find the readers they are meant to find and leave reads from memory alone.
TEST(Leitores, ThePatternsFindTheReadersOfNamedFiles)
{
    const struct {
        const char* linha;
        bool le;
    } casos[] = {
        {"if (!f.open(QIODevice::ReadOnly))", true},
        {"QImageReader leitor(arquivo);", true},
        {"if (!QImageReader(local).canRead())", true},
        {"auto* filme = new QMovie(arquivo, QByteArray(), this);", true},
        {"figura.load(local);", true},
        {"imagem.load(arquivoFoto)", true},
        {"figura = QImage(arquivo);", true},
        {"return QImage(arquivo, formato);", true},
        {"std::ifstream entrada(nome);", true},
        {"int fd = ::open(n, O_RDONLY | O_CLOEXEC);", true},
        {"paths::readFrom(leitor, dados, arquivo);", false},
        {"QImageReader leitor;", false},
        {"QImage img(tamanho, QImage::Format_RGB32);", false},
        {"QImage(std::max(e.width(), 1), 2, QImage::Format_RGB32)", false},
        {"m_pico.load(std::memory_order_relaxed)", false},
        {"const QImage figura = paths::readImage(arquivo);", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(algumCasa(kLeitores, c.linha), c.le) << c.linha;
}

TEST(Escritores, ThePatternsTellWritesFromReads)
{
    const struct {
        const char* linha;
        bool escreve;
    } casos[] = {
        {"f.open(QIODevice::WriteOnly)", true},
        {"f.open(QIODevice::ReadWrite | QIODevice::Truncate)", true},
        {"std::ofstream saida(nome);", true},
        {"FILE* f = fopen(nome, \"w\");", true},
        {"int fd = ::open(n, O_WRONLY | O_CREAT, 0600);", true},
        {"QSaveFile arquivo(caminho);", true},
        {"imagem.save(caminho, \"BMP\");", true},
        {"impressora.setOutputFileName(arquivo);", true},
        {"QFile::copy(origem, destino);", true},
        {"f.open(QIODevice::ReadOnly)", false},
        {"painter.save();", false},
        {"imagem.save(&buffer, \"PNG\");", false},
        {"int fd = ::open(n, O_RDONLY | O_CLOEXEC);", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(algumCasa(kEscritores, c.linha), c.escreve) << c.linha;
}

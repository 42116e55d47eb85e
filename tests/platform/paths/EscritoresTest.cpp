// Every file the player writes goes through the one safe write (platform/paths/SafeWrite),
// which keeps the old file whole when a write fails. This test reads the player's sources
// and lists every place that opens a file for writing some other way; each must be named
// below with the reason it may.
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

bool permitido(const QString& arquivo, const QString& linha)
{
    for (const Permitido& p : kPermitidos)
        if (arquivo == QLatin1String(p.arquivo) && linha.contains(QLatin1String(p.trecho)))
            return true;
    return false;
}

// A line that is a comment only writes nothing.
bool comentario(const QString& linha)
{
    const QString t = linha.trimmed();
    return t.startsWith(QLatin1String("//")) || t.startsWith(QLatin1Char('*')) || t.startsWith(QLatin1String("/*"));
}

// Every line of the player's sources that writes a file some other way than the safe
// write and is not named above, as "file:line: text".
QStringList escritoresNaoPermitidos(const QString& raiz)
{
    std::vector<QRegularExpression> padroes;
    for (const char* p : kEscritores)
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
                if (padrao.match(linha).hasMatch() && !permitido(relativo, linha)) {
                    achados << QStringLiteral("%1:%2: %3").arg(relativo).arg(numero).arg(linha.trimmed());
                    break;
                }
            }
        }
    }
    return achados;
}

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
    for (const auto& c : casos) {
        bool escreve = false;
        for (const char* p : kEscritores)
            escreve = escreve || QRegularExpression(QString::fromLatin1(p)).match(QLatin1String(c.linha)).hasMatch();
        EXPECT_EQ(escreve, c.escreve) << c.linha;
    }
}

#include "platform/paths/PathMapper.h"
#include "support/MensagensGravadas.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using paths::PathMapper;

namespace {

// A disk as a CD made on Windows leaves it: names in capitals or mixed case.
class PathMapperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        root = m_dir.path();
        for (const char* file : {"Trovo/FIGURA.BMP", "Trovo/Sons/Abertura.WAV", "Trovo/dup/a.txt",
                                 "Trovo/dup/A.TXT", "Outro/X.txt"}) {
            const QString path = root + QLatin1Char('/') + QLatin1String(file);
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }

    QString under(const char* relative) const { return root + QLatin1Char('/') + QLatin1String(relative); }

    QTemporaryDir m_dir;
    QString root;
};

} // namespace

TEST_F(PathMapperTest, RelativeNamesResolveLetterCaseInThePlayersFolder)
{
    const PathMapper mapper(under("Trovo"));
    struct Case { const char* stored; const char* local; };
    const Case cases[] = {
        {"figura.bmp", "Trovo/FIGURA.BMP"},
        {"sons\\abertura.wav", "Trovo/Sons/Abertura.WAV"},
        {".\\SONS\\.\\ABERTURA.wav", "Trovo/Sons/Abertura.WAV"},
        {"sons\\", "Trovo/Sons"},                           // trailing backslash
        {"sons\\\\abertura.wav", "Trovo/Sons/Abertura.WAV"}, // empty component
        {"figura.bmp ", "Trovo/FIGURA.BMP"},                // Windows drops trailing blanks
        {"..\\outro\\x.TXT", "Outro/X.txt"},
        {"sons\\..\\..\\Outro\\x.txt", "Outro/X.txt"},
        {"dup\\a.txt", "Trovo/dup/a.txt"},                  // the exact entry is preferred
        {"dup\\A.TXT", "Trovo/dup/A.TXT"},
        {"dup\\A.txt", "Trovo/dup/A.TXT"},                  // else the first in name order
        {"SONS\\novo.wav", "Trovo/Sons/novo.wav"},          // missing: the rest as given
        {"naoexiste\\Sub\\x.bmp", "Trovo/naoexiste/Sub/x.bmp"},
        {"naoexiste\\..\\figura.bmp", "Trovo/FIGURA.BMP"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mapper.toLocal(QLatin1String(c.stored)), under(c.local)) << c.stored;
    EXPECT_EQ(mapper.toLocal("x.txt", under("Outro")), under("Outro/X.txt"));
    EXPECT_EQ(mapper.toLocal(under("trovo/figura.bmp")), under("Trovo/FIGURA.BMP"));   // already a Linux path
}

TEST_F(PathMapperTest, DriveLettersMapToTheirFolders)
{
    PathMapper mapper(under("Trovo"));
    struct Case { const char* stored; QString local; };
    const Case unmapped[] = {
        {"C:\\x\\y.bmp", "/x/y.bmp"},
        {"c:\\", "/"},
        {"C:\\..\\x", "/x"},
        {"C:", "/"},
    };
    for (const auto& c : unmapped)
        EXPECT_EQ(mapper.toLocal(QLatin1String(c.stored)), c.local) << c.stored;

    mapper.setDrive(QLatin1Char('d'), root);
    EXPECT_EQ(mapper.driveFolder(QLatin1Char('D')), QDir::cleanPath(root));
    const Case mapped[] = {
        {"D:\\TROVO\\figura.bmp", under("Trovo/FIGURA.BMP")},
        {"d:trovo\\sons", under("Trovo/Sons")},
        {"D:\\Outro\\", under("Outro")},
        // Two folders up from the drive's folder, wherever the temporary folder lies.
        {"D:\\..\\..", QDir::cleanPath(root + QStringLiteral("/../.."))},
        {"E:\\trovo\\figura.bmp", "/trovo/figura.bmp"},
    };
    for (const auto& c : mapped)
        EXPECT_EQ(mapper.toLocal(QLatin1String(c.stored)), c.local) << c.stored;
}

TEST(PathMapper, RemoteAndAbsoluteNames)
{
    struct Case { const char* name; bool remote; bool absolute; };
    const Case cases[] = {
        {"http://escola/figura.jpg", true, true}, {"HTTP://x/y", true, true},  {"Ftp://x/y", true, true},
        {"https://x/y", false, true},             {"httpx/y", false, false},   {"C:\\http:", false, true},
        {"a\\b.bmp", false, false},               {"\\a\\b.bmp", false, true}, {"figura.bmp", false, false},
    };
    const PathMapper mapper(QDir::tempPath());
    for (const auto& c : cases) {
        const QString name = QLatin1String(c.name);
        EXPECT_EQ(PathMapper::isRemote(name), c.remote) << c.name;
        EXPECT_EQ(PathMapper::isAbsolute(name), c.absolute) << c.name;
        if (c.remote) {
            EXPECT_EQ(mapper.toLocal(name), name) << c.name;
        }
    }
}

TEST(DownloadNames, StayPlainNamesInsideTheFolder)
{
    struct Case { QString name; QString plain; };
    const Case cases[] = {
        {"casa.jpg", "casa.jpg"},
        {"../../etc/passwd", ".._.._etc_passwd"},
        {"..", "_"},
        {".", "_"},
        {"", "_"},
        {"a\\b:c", "a_b_c"},
        {QString::fromUtf8("a\nb\x01\x7f" "c"), "a_b__c"},
        {QString::fromUtf8("canção.mp3"), QString::fromUtf8("canção.mp3")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(paths::sanitizeFileName(c.name), c.plain) << c.name.toStdString();

    const QString longName = QString(300, QLatin1Char('x')) + QStringLiteral(".jpg");
    const QString shortened = paths::sanitizeFileName(longName);
    EXPECT_EQ(shortened.toUtf8().size(), 255);
    EXPECT_TRUE(shortened.endsWith(QLatin1String(".jpg")));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char* name : {"../fora.jpg", "/etc/passwd", "..", "sub\\..\\..\\x"}) {
        const QFileInfo where(paths::downloadPath(folder.path(), QLatin1String(name)));
        EXPECT_EQ(where.absolutePath(), QDir(folder.path()).absolutePath()) << name;
    }
}

TEST_F(PathMapperTest, ProgramsAndLinkedFilesLieInThePlayersFolderOnly)
{
    PathMapper mapper(under("Trovo"));
    mapper.setDrive('C', under("Outro"));
    struct Case { const char* stored; const char* local; };   // local nullptr: refused
    const Case cases[] = {
        {"figura.bmp", "Trovo/FIGURA.BMP"},
        {"SONS\\abertura.wav", "Trovo/Sons/Abertura.WAV"},
        {".\\sons\\abertura.wav", "Trovo/Sons/Abertura.WAV"},
        {"naoexiste\\prog", "Trovo/naoexiste/prog"},
        {"..a\\b..", "Trovo/..a/b.."},                       // dots inside a name are no climb
        {"C:\\x.txt", nullptr},
        {"c:x.txt", nullptr},
        {"C:\\bin\\sh", nullptr},
        {"\\bin\\sh", nullptr},
        {"/bin/sh", nullptr},
        {"..\\Outro\\x.txt", nullptr},
        {"sons\\..\\..\\Outro\\x.txt", nullptr},
        {"sons/../figura.bmp", nullptr},                      // a climb, even one that stays inside
        {"..", nullptr},
        {"sub:prog", nullptr},
        {"HTTP://exemplo/prog", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const QString stored = QString::fromUtf8(c.stored);
        for (const std::optional<QString>& found : {mapper.programInPlayerFolder(stored), mapper.fileInPlayerFolder(stored)}) {
            if (c.local)
                EXPECT_EQ(found, under(c.local)) << c.stored;
            else
                EXPECT_EQ(found, std::nullopt) << c.stored;
        }
    }
}

namespace {

// Links a lesson can carry: a file and a folder of the player's folder that lead out of it.
TEST_F(PathMapperTest, LinksLeadingOutOfThePlayersFolderAreRefusedEverywhere)
{
    ASSERT_TRUE(QFile::link("/bin/sh", under("Trovo/prog")));
    ASSERT_TRUE(QFile::link(under("Outro"), under("Trovo/sistema")));
    ASSERT_TRUE(QFile::link(under("Trovo/FIGURA.BMP"), under("Trovo/dentro.bmp")));
    ASSERT_TRUE(QFile::link(under("nada"), under("Trovo/quebrado")));
    PathMapper mapper(under("Trovo"));
    mapper.setDrive('D', under("Trovo"));
    struct Case { const char* stored; const char* local; };   // local nullptr: refused
    const Case cases[] = {
        {"prog", nullptr},
        {"sistema\\x.txt", nullptr},
        {"SISTEMA\\X.TXT", nullptr},
        {"quebrado", nullptr},
        {"dentro.bmp", "Trovo/dentro.bmp"},   // a link that stays inside is fine
    };
    for (const auto& c : cases) {
        const QString stored = QString::fromUtf8(c.stored);
        for (const std::optional<QString>& found : {mapper.programInPlayerFolder(stored), mapper.fileInPlayerFolder(stored),
                                                     mapper.mediaInPlayerFolder(stored)}) {
            if (c.local)
                EXPECT_EQ(found, under(c.local)) << c.stored;
            else
                EXPECT_EQ(found, std::nullopt) << c.stored;
        }
    }
    // Movies and pages may name a drive that maps into the player's folder, not one outside.
    EXPECT_EQ(mapper.mediaInPlayerFolder("D:\\figura.bmp"), under("Trovo/FIGURA.BMP"));
    EXPECT_EQ(mapper.mediaInPlayerFolder("D:\\prog"), std::nullopt);
    EXPECT_EQ(mapper.mediaInPlayerFolder("C:\\bin\\sh"), std::nullopt);
    EXPECT_EQ(mapper.mediaInPlayerFolder(under("Outro/X.txt")), std::nullopt);
    EXPECT_EQ(mapper.mediaInPlayerFolder("..\\Outro\\X.txt"), std::nullopt);
    EXPECT_EQ(mapper.mediaInPlayerFolder("http://exemplo/filme.swf"), std::nullopt);
}

TEST_F(PathMapperTest, MediaLieInTheLessonOrOnAMappedDrive)
{
    ASSERT_TRUE(QDir().mkpath(under("Drive/Figuras")));
    QFile onDrive(under("Drive/Figuras/Mapa.BMP"));
    ASSERT_TRUE(onDrive.open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link(under("Outro"), under("Trovo/fora")));
    PathMapper mapper(under("Trovo"));
    mapper.setDrive('C', under("Drive"));
    struct Case { QString stored; QString local; };   // local "": refused
    const Case cases[] = {
        {"figura.bmp", under("Trovo/FIGURA.BMP")},                 // a plain relative name
        {"SONS\\abertura.WAV", under("Trovo/Sons/Abertura.WAV")},  // letter case resolved
        {"sons\\novo.wav", under("Trovo/Sons/novo.wav")},          // missing, but inside
        {under("Trovo/figura.bmp"), under("Trovo/FIGURA.BMP")},    // already a path of the lesson
        {"C:\\figuras\\mapa.bmp", under("Drive/Figuras/Mapa.BMP")}, // the mapped drive
        {"c:figuras", under("Drive/Figuras")},
        {"HTTP://escola/som.wav", "HTTP://escola/som.wav"},         // remote: for the downloader
        {"..\\x.bmp", ""},
        {"a\\..\\..\\x.wav", ""},
        {"sons\\..\\figura.bmp", ""},                                // a climb, even one that stays inside
        {under("Trovo/../Outro/X.txt"), ""},
        {"C:\\..\\x", ""},
        {"C:\\..\\Trovo\\figura.bmp", ""},
        {"/etc/passwd", ""},
        {"\\etc\\passwd", ""},
        {"D:\\etc\\passwd", ""},                                     // a drive that is not mapped
        {under("Outro/X.txt"), ""},
        {"fora\\x.txt", ""},                                         // a link leading out
    };
    for (const auto& c : cases)
        EXPECT_EQ(mapper.mediaFile(c.stored), c.local) << c.stored.toStdString();

    // Names that show as nothing, as only blanks or as other than they are name no file,
    // even one that is there under that name.
    for (const char* nome : {"\u2800", "\u3000\u3000", "\u180E", " ", "fi\u200Bgura.bmp", "figura\uFE0F.bmp",
                             "\u17B4.bmp"}) {
        const QString n = QString::fromUtf8(nome);
        QFile arquivo(under("Trovo/") + n);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly)) << nome;
        const MensagensGravadas<QtWarningMsg> avisos;
        EXPECT_EQ(mapper.mediaFile(n), QString()) << nome;
        // Said on the console in Portuguese, the name's hidden characters written out.
        EXPECT_EQ(avisos.linhas.filter(QStringLiteral("Arquivo da aula não usado: o nome \u201C%1\u201D")
                                           .arg(paths::showHiddenCharacters(n)))
                      .size(),
                  1)
            << avisos.linhas.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(mapper.mediaFile(QString::fromUtf8("sons\\\u3000\\x.wav")), QString());
    EXPECT_EQ(paths::showHiddenCharacters(QString::fromUtf8("\u3000a\u00A0b c")), QStringLiteral("<U+3000>a<U+00A0>b c"));

    // Relative names in another folder are judged by where they lie.
    EXPECT_EQ(mapper.mediaFile("figura.bmp", under("Trovo")), under("Trovo/FIGURA.BMP"));
    EXPECT_EQ(mapper.mediaFile("x.txt", under("Outro")), QString());

    // The run's downloads are media of the lesson too.
    EXPECT_EQ(mapper.mediaFile(under("Outro/X.txt")), QString());
    EXPECT_FALSE(mapper.liesInLessonOrDownloads(under("Outro/X.txt")));
    mapper.setDownloadFolder(under("Outro"));
    EXPECT_EQ(mapper.mediaFile(under("Outro/X.txt")), under("Outro/X.txt"));

    // The files a lesson's page may open: those of the lesson's folder and of the downloads,
    // not those of a mapped drive nor any other.
    EXPECT_TRUE(mapper.liesInLessonOrDownloads(under("Trovo/FIGURA.BMP")));
    EXPECT_TRUE(mapper.liesInLessonOrDownloads(under("Outro/X.txt")));
    EXPECT_FALSE(mapper.liesInLessonOrDownloads(under("Drive/Figuras")));
    EXPECT_FALSE(mapper.liesInLessonOrDownloads(QStringLiteral("/etc/passwd")));
}

TEST_F(PathMapperTest, GradesPathsOfALessonStayBelowTheGradesRoot)
{
    const QString raiz = under("notas");
    ASSERT_TRUE(QDir().mkpath(raiz + "/C/Turma"));
    ASSERT_TRUE(QFile::link(under("Outro"), raiz + "/fora"));
    PathMapper mapper(under("Trovo"));
    mapper.setGradesRoot(raiz);
    struct Case { QString stored; QString local; };   // local empty: refused
    const Case cases[] = {
        {"C:\\NOTAS\\", raiz + "/C/NOTAS"},
        {"c:\\turma\\usuario.usu", raiz + "/C/Turma/usuario.usu"},
        {"\\notas\\nota.txt", raiz + "/notas/nota.txt"},
        {"turma.txt", raiz + "/turma.txt"},
        {raiz + "/C/x.txt", raiz + "/C/x.txt"},
        {"..\\..\\.bashrc", ""},
        {"C:\\..\\..\\.bashrc", ""},
        {"C:\\NOTAS\\..\\x", ""},
        {under("Outro/X.txt"), ""},
        {"/etc/passwd", ""},
        {"fora\\x.txt", ""},
        {"C:\\..\\fora\\x.txt", ""},
        {"\\fora\\x.txt", ""},
        {"sub:x", ""},
        {"HTTP://servidor/notas/", ""},
    };
    for (const Case& c : cases) {
        QString why;
        const std::optional<QString> found = mapper.gradesPath(c.stored, &why);
        if (c.local.isEmpty()) {
            EXPECT_EQ(found, std::nullopt) << c.stored.toStdString();
            EXPECT_FALSE(why.isEmpty()) << c.stored.toStdString();
        } else {
            EXPECT_EQ(found, c.local) << c.stored.toStdString();
        }
    }
    // Without a root nothing a lesson names is written.
    EXPECT_EQ(PathMapper(under("Trovo")).gradesPath("C:\\NOTAS\\"), std::nullopt);
}

// A name a lesson gives a grades file holds nothing that would not show as itself: control
// characters and the characters that reorder text on screen are refused, and the refusal
// writes them out. Downloaded names get "_" in their place.
TEST_F(PathMapperTest, GradesNamesWithHiddenCharactersAreRefusedAndWrittenOut)
{
    PathMapper mapper(under("Trovo"));
    mapper.setGradesRoot(under("notas"));
    const struct {
        const char* nome;
        const char* escrito;
    } casos[] = {
        {"nota\u202Etxt.exe", "nota<U+202E>txt.exe"},
        {"nota\n.txt", "nota<U+000A>.txt"},
        {"nota\t.txt", "nota<U+0009>.txt"},
        {"nota\x7F.txt", "nota<U+007F>.txt"},
        {"nota\u0085.txt", "nota<U+0085>.txt"},
        {"C:\\turma\u2067\\*", "C:\\turma<U+2067>\\*"},
        {"nota\u200F.txt", "nota<U+200F>.txt"},
        {"\u061Cnota\u202A\u202B\u202C\u202D\u2066\u2068\u2069.txt",
         "<U+061C>nota<U+202A><U+202B><U+202C><U+202D><U+2066><U+2068><U+2069>.txt"},
        // Characters that break the line the name is shown on.
        {"x\u2028y.txt", "x<U+2028>y.txt"},
        {"x\u2029y.txt", "x<U+2029>y.txt"},
        // Characters that show as nothing.
        {"no\uFEFFta.txt", "no<U+FEFF>ta.txt"},
        {"no\u180Eta.txt", "no<U+180E>ta.txt"},
        {"no\u200Bta.txt", "no<U+200B>ta.txt"},
        {"no\u2060ta.txt", "no<U+2060>ta.txt"},
        {"no\u00ADta.txt", "no<U+00AD>ta.txt"},
        {"no\u034Fta.txt", "no<U+034F>ta.txt"},
        {"\u3164.txt", "<U+3164>.txt"},
        // Default-ignorable code points that are no format character: variation selectors
        // after a letter, a Mongolian one, a Khmer inherent vowel; and the Braille blank.
        {"no\uFE0Fta.txt", "no<U+FE0F>ta.txt"},
        {"nota\U000E0100.txt", "nota<U+E0100>.txt"},
        {"no\u180Bta.txt", "no<U+180B>ta.txt"},
        {"no\u17B4ta.txt", "no<U+17B4>ta.txt"},
        {"nota\u2800.txt", "nota<U+2800>.txt"},
        {"\u2800\u2800", "<U+2800><U+2800>"},
        {"nota\uFFF9.txt", "nota<U+FFF9>.txt"},
        {"nota\U000E0041\U000E007F.txt", "nota<U+E0041><U+E007F>.txt"},
        {"nota\uE000.txt", "nota<U+E000>.txt"},
        {"nota\U000F0000.txt", "nota<U+F0000>.txt"},
        {"nota\u0378.txt", "nota<U+0378>.txt"},
        // A combining mark with nothing to sit on.
        {"\u0301", "<U+0301>"},
        {"\u0301nota.txt", "<U+0301>nota.txt"},
        {"turma\\\u20DD.txt", "turma\\<U+20DD>.txt"},
        {"nota \u0308.txt", "nota <U+0308>.txt"},
        {"nota.\u0301txt", "nota.<U+0301>txt"},
    };
    for (const auto& c : casos) {
        const QString nome = QString::fromUtf8(c.nome);
        SCOPED_TRACE(c.escrito);
        QString why;
        EXPECT_EQ(mapper.gradesPath(nome, &why), std::nullopt);
        EXPECT_TRUE(why.contains(QString::fromUtf8(c.escrito))) << why.toStdString();
        EXPECT_EQ(paths::showHiddenCharacters(nome), QString::fromUtf8(c.escrito));
        EXPECT_FALSE(paths::sanitizeFileName(nome).contains(QRegularExpression("[\\x{0}-\\x{1f}\\x{7f}-\\x{9f}\\x{61c}\\x{200e}\\x{200f}\\x{202a}-\\x{202e}\\x{2066}-\\x{2069}]")));
        EXPECT_FALSE(paths::holdsHiddenCharacters(paths::sanitizeFileName(nome)));
    }
    // Half of a surrogate pair alone.
    const QString metade = QStringLiteral("nota") + QChar(0xD800) + QStringLiteral(".txt");
    EXPECT_EQ(mapper.gradesPath(metade), std::nullopt);
    EXPECT_EQ(paths::showHiddenCharacters(metade), QStringLiteral("nota<U+D800>.txt"));
    // Accented letters, combining marks on a letter, characters beyond the first plane and
    // other marks of a name show as themselves.
    for (const char* bom : {"avaliação – 1º ano.txt", "e\u0301e\u0301\u0323.txt", "nota\U0001F600.txt", "\u4E2D\u6587.txt",
                            "\U00020000.txt"}) {
        const QString nome = QString::fromUtf8(bom);
        SCOPED_TRACE(bom);
        EXPECT_FALSE(paths::holdsHiddenCharacters(nome));
        EXPECT_EQ(paths::showHiddenCharacters(nome), nome);
        EXPECT_EQ(paths::sanitizeFileName(nome), nome);
        EXPECT_EQ(mapper.gradesPath(nome), under("notas/") + nome);
    }
}

// A name, or a part of one, made of nothing but dots and blanks names no file: refused.
TEST_F(PathMapperTest, GradesNamesOfNothingButDotsAndBlanksAreRefused)
{
    PathMapper mapper(under("Trovo"));
    mapper.setGradesRoot(under("notas"));
    for (const char* mau : {"...", "   ", ". .", " .", "C:\\...", "turma\\ \\nota.txt", "C:\\turma\\. .\\", "turma\\.", "."}) {
        SCOPED_TRACE(mau);
        QString why;
        EXPECT_EQ(mapper.gradesPath(QString::fromLatin1(mau), &why), std::nullopt);
        EXPECT_TRUE(why.contains(QStringLiteral("só de pontos e brancos"))) << why.toStdString();
    }
    for (const char* bom : {"nota.txt", ".nota", "a . b.txt", "turma 1\\nota.txt", ".\\nota.txt", "C:\\.\\NOTAS\\"}) {
        SCOPED_TRACE(bom);
        EXPECT_NE(mapper.gradesPath(QString::fromLatin1(bom)), std::nullopt);
    }
    // The blanks of every script (the ideographic space, the no-break space, the em space,
    // the Ogham space mark) are blanks too; between letters they are a name's own. A
    // downloaded name of nothing else is none.
    for (const char* mau : {"\u3000", "\u3000\u3000", "\u00A0.", ". \u1680", "turma\\\u2003\\nota.txt"}) {
        SCOPED_TRACE(mau);
        const QString nome = QString::fromUtf8(mau);
        QString why;
        EXPECT_EQ(mapper.gradesPath(nome, &why), std::nullopt);
        EXPECT_TRUE(why.contains(QStringLiteral("só de pontos e brancos"))) << why.toStdString();
        if (!nome.contains(QLatin1Char('\\'))) {
            EXPECT_EQ(paths::sanitizeFileName(nome), QStringLiteral("_"));
        }
    }
    EXPECT_NE(mapper.gradesPath(QString::fromUtf8("turma\u30001\\nota\u00A0final.txt")), std::nullopt);
    EXPECT_TRUE(paths::onlyDotsAndBlanks(QStringLiteral(". .")));
    EXPECT_FALSE(paths::onlyDotsAndBlanks(QString()));
}

TEST_F(PathMapperTest, AGradesFolderTheUserChoseServesOnlyAsThatWholeFolder)
{
    PathMapper mapper(under("Trovo"));
    mapper.setGradesRoot(under("notas"));
    const QString escolhida = under("Outro") + "/";
    mapper.setChosenGradesFolder(escolhida);
    // The project's grades path that is exactly the user's folder: the folder, and plain
    // names the player builds in it.
    EXPECT_EQ(mapper.gradesFolder(escolhida), under("Outro"));
    EXPECT_EQ(mapper.gradesFile(escolhida, "ALU01       P1.mdb"), under("Outro/ALU01       P1.mdb"));
    EXPECT_TRUE(mapper.makeGradesFolder(escolhida));
    // Only plain names inside it: no climbing out through the user's folder.
    EXPECT_EQ(mapper.gradesFile(escolhida, "../x"), std::nullopt);
    EXPECT_EQ(mapper.gradesFile(escolhida, "a/b"), std::nullopt);
    EXPECT_EQ(mapper.gradesFile(escolhida, "a\\b"), std::nullopt);
    // A name the lesson gives is never let into the user's folder, not even the folder
    // itself or a plain name in it.
    for (const QString& nome : {escolhida, escolhida + ".bashrc", under("Outro"), under("Outro") + "/x/"}) {
        SCOPED_TRACE(nome.toStdString());
        EXPECT_EQ(mapper.gradesPath(nome), std::nullopt);
    }
    EXPECT_EQ(mapper.gradesFolder(under("Outro")), std::nullopt);
    EXPECT_EQ(mapper.gradesFile(under("Outro"), "/.bashrc"), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(under("Outro/.bashrc")));
    // Any other grades path keeps to the root, its file beside a folder without a separator.
    EXPECT_EQ(mapper.gradesFile("C:\\turma", "ANA         P1.mdb"), under("notas/C/turmaANA         P1.mdb"));
}

TEST_F(PathMapperTest, FilesNamedFromLessonTextStayInTheirFolderAndAreNoLinks)
{
    ASSERT_TRUE(QFile::link(under("Outro/X.txt"), under("Trovo/Q1_T1 a.doc")));
    EXPECT_EQ(paths::fileInFolder(under("Trovo"), "Q1_T1 ../../x.doc"), under("Trovo/Q1_T1 .._.._x.doc"));
    EXPECT_EQ(paths::fileInFolder(under("Trovo"), ".."), under("Trovo/_"));
    EXPECT_EQ(paths::fileInFolder(under("Trovo"), "Q1_T1 a.doc"), std::nullopt);
}

// The folders the player makes for records are private, each of them; folders that were
// there keep their mode, and a file in the way is no folder.
TEST_F(PathMapperTest, FoldersMadeForRecordsArePrivate)
{
    const QString raiz = under("notas");
    PathMapper mapper(under("Trovo"));
    mapper.setGradesRoot(raiz);
    const auto modo = [](const QString& pasta) {
        return QFile::permissions(pasta)
               & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup
                  | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
    };
    const QFile::Permissions privada = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    ASSERT_TRUE(mapper.makeGradesFolder("C:\\NOTAS\\2024\\TURMA1\\"));
    for (const char* pasta : {"notas", "notas/C", "notas/C/NOTAS", "notas/C/NOTAS/2024", "notas/C/NOTAS/2024/TURMA1"})
        EXPECT_EQ(modo(under(pasta)), privada) << pasta;

    const QFile::Permissions aberta = privada | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(under("Outro"), aberta));
    EXPECT_TRUE(paths::makePrivatePath(under("Outro/a/b")));
    EXPECT_EQ(modo(under("Outro")), aberta);
    EXPECT_EQ(modo(under("Outro/a")), privada);
    EXPECT_EQ(modo(under("Outro/a/b")), privada);
    EXPECT_TRUE(paths::makePrivatePath(under("Outro/a/b")));
    EXPECT_FALSE(paths::makePrivatePath(under("Outro/X.txt/c")));
    EXPECT_FALSE(QFileInfo::exists(under("Outro/X.txt/c")));
}

} // namespace

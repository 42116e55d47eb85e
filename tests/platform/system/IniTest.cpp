/*
 * Exercises reading and writing of INI files through real files in a temporary folder. LeIni and
 * readProfileString look a value up by section and key, and writeProfileString replaces or adds
 * one line and reports whether it did. Most write tests compare the file's whole content
 * afterwards, because the rule at stake is that everything outside the written line stays as it
 * was: order, comments, line ends and, where possible, encoding.
 */
#include "platform/system/Ini.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sys;

namespace {

// The QFile is destroyed on return, which flushes and closes it, so the content is on disk before
// a caller reads the path.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

// Opened without QIODevice::Text, which would turn CRLF into LF and hide the line ends that the
// tests compare.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

TEST(Ini, ReadsWithoutLetterCaseAndTrimsBlanks)
{
    QTemporaryDir dir;
    // Blanks are put inside the brackets and around the key and the value, so "  Setup.EXE  =  S
    // " must be found as setup.exe and give S. The second [PROGRAMAS] differs from the first only
    // in letter case and blanks, so it is a duplicate.
    const QString ini = writeFile(dir, "a.ini",
        "; comment\r\n[Outra]\r\nsetup.exe=X\r\n[ programas ]\r\n  Setup.EXE  =  S   \r\n"
        "quoted=\"  a b  \"\r\nempty=\r\n[PROGRAMAS]\r\nlater=1\r\n");
    struct Case { const char* section; const char* key; const char* value; };
    const Case cases[] = {
        {"PROGRAMAS", "setup.exe", "S"},      // section and key in another letter case
        {"Outra", "SETUP.EXE", "X"},
        {"programas", "quoted", "  a b"},     // quotes keep the leading blanks; LeIni cuts trailing ones
        {"programas", "empty", ""},
        {"programas", "later", ""},           // only the first section of a name counts
        {"programas", "missing", ""},
        {"Nenhuma", "setup.exe", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeIni(ini, c.section, c.key), QString::fromUtf8(c.value)) << c.section << "/" << c.key;
    EXPECT_EQ(LeIni(dir.filePath("absent.ini"), "PROGRAMAS", "setup.exe"), "");
}

TEST(Ini, LongValuesComeBackCutTo254Characters)
{
    QTemporaryDir dir;
    const QByteArray longValue(300, 'x');
    const QString ini = writeFile(dir, "a.ini", "[s]\nk=" + longValue + "\nb=abc   \t\n");
    EXPECT_EQ(LeIni(ini, "s", "k"), QString(254, 'x'));
    // The last argument is the caller's own limit: 300 characters fit within 1000, so the cut to
    // 254 above belongs to LeIni and not to the file.
    EXPECT_EQ(readProfileString(ini, "s", "k", 1000).size(), 300);
    EXPECT_EQ(LeIni(ini, "s", "b"), "abc");
}

TEST(Ini, WriteRoundTripKeepsTheRestOfTheFile)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("sub/folder/trovoprg.ini");   // folder created on write
    ASSERT_TRUE(writeProfileString(ini, "PROGRAMAS", "setup.exe", "S"));
    EXPECT_EQ(LeIni(ini, "PROGRAMAS", "setup.exe"), "S");

    ASSERT_TRUE(writeProfileString(ini, "Outra", "k", "v"));
    ASSERT_TRUE(writeProfileString(ini, "programas", "SETUP.EXE", "N"));   // replaces the line
    ASSERT_TRUE(writeProfileString(ini, "PROGRAMAS", "instala.exe", "S"));  // added to the section
    // The replaced line takes the key's spelling from the latest call, while the section header
    // keeps its first one. The added key goes at the end of its own section, before [Outra], not
    // at the end of the file.
    EXPECT_EQ(QString::fromUtf8(readFile(ini)),
              "[PROGRAMAS]\nSETUP.EXE=N\ninstala.exe=S\n[Outra]\nk=v\n");
    EXPECT_EQ(LeIni(ini, "Outra", "k"), "v");
}

TEST(Ini, WriteKeepsWindowsLineEndingsAndComments)
{
    QTemporaryDir dir;
    const QString ini = writeFile(dir, "a.ini", ";c\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
    ASSERT_TRUE(writeProfileString(ini, "a", "z", "3"));
    // The new line goes after the last entry of [A] and before the blank line that separates the
    // sections, and it ends in CRLF like its neighbours.
    EXPECT_EQ(readFile(ini), QByteArray(";c\r\n[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"));
}

TEST(Ini, WriteRefusesNamesThatWouldBreakTheFile)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("a.ini");
    struct Case { const char* section; const char* key; const char* value; };
    // Each of these would read back as something else: a line break in the key or value starts a
    // new line, here a false [Outra] header or an extra x=1, and "a=b" with value S would be split
    // at its first equals sign into key a. A bracket in the section name would close the header
    // early.
    const Case cases[] = {
        {"PROGRAMAS", "a\n[Outra]", "S"}, {"PROGRAMAS", "a=b", "S"}, {"PROGRAMAS", "", "S"},
        {"A]B", "k", "S"}, {"", "k", "S"}, {"PROGRAMAS", "k", "S\r\nx=1"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(writeProfileString(ini, c.section, c.key, c.value)) << c.key;
    // A refusal comes before anything touches the disk, so not even an empty file is left.
    EXPECT_FALSE(QFile::exists(ini));
}

TEST(Ini, AWindowsCodePageFileIsReadInItAndStaysInItWhenWritten)
{
    QTemporaryDir dir;
    // "Ação – “aula”" and "Exercício €5" in code page 1252: not valid UTF-8.
    const QByteArray original("[Projeto]\r\nnome=A\xE7\xE3o \x96 \x93" "aula\x94\r\npreco=Exerc\xED" "cio \x80" "5\r\n");
    const QString ini = writeFile(dir, "a.ini", original);
    EXPECT_EQ(LeIni(ini, "Projeto", "nome"), QString::fromUtf8("Ação – “aula”"));
    EXPECT_EQ(LeIni(ini, "Projeto", "preco"), QString::fromUtf8("Exercício €5"));

    // A value of the code page: the file is written back in it, the other values untouched.
    ASSERT_TRUE(writeProfileString(ini, "Projeto", "turma", QString::fromUtf8("3ª série")));
    // Compared as bytes: the old content must be an exact prefix, and the new text adds one byte
    // for each accented character, AA and E9, where UTF-8 would take two.
    EXPECT_EQ(readFile(ini), original + "turma=3\xAA s\xE9rie\r\n");
    EXPECT_EQ(LeIni(ini, "Projeto", "nome"), QString::fromUtf8("Ação – “aula”"));
    EXPECT_EQ(LeIni(ini, "Projeto", "turma"), QString::fromUtf8("3ª série"));

    // A value outside the code page: the whole file becomes UTF-8 and every value survives.
    ASSERT_TRUE(writeProfileString(ini, "Projeto", "autor", QString::fromUtf8("Łukasz")));
    // The code page has no Ł, so the old values must be converted along with the new one; adding a
    // UTF-8 line to the old bytes would leave a file valid in neither encoding.
    EXPECT_EQ(QString::fromUtf8(readFile(ini)),
              QString::fromUtf8("[Projeto]\r\nnome=Ação – “aula”\r\npreco=Exercício €5\r\n"
                                "turma=3ª série\r\nautor=Łukasz\r\n"));
    EXPECT_EQ(LeIni(ini, "Projeto", "autor"), QString::fromUtf8("Łukasz"));
    EXPECT_EQ(LeIni(ini, "Projeto", "preco"), QString::fromUtf8("Exercício €5"));
}

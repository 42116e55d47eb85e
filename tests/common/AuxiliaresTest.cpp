/*
 * Checks the small helpers for colours, paths, texts, arrays and files, mostly through tables of
 * inputs and expected results whose failing row is named in the output. The value tests need no
 * setup. The file tests share a fixture that builds a temporary folder tree and changes the
 * process's current folder, which has to be put back after each test.
 */
#include "common/Auxiliares.h"

#include "platform/vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using vb::Value;

// Whatever goes in is converted to a 32-bit number before it is stored: the text "&H808040" is
// read as hexadecimal and 255.4 is rounded to 255. A fresh state reads as 0, which is distinct
// from the -1 stored next.
TEST(CorEscolhida, StoresAndReadsBackAsLong)
{
    CorEscolhida estado;
    EXPECT_EQ(LeCorEscolhida(estado), Value(int32_t(0)));
    GravaCorEscolhida(estado, Value(int16_t(-1)));
    EXPECT_EQ(LeCorEscolhida(estado), Value(int32_t(-1)));   // "no colour chosen"
    GravaCorEscolhida(estado, Value("&H808040"));
    EXPECT_EQ(LeCorEscolhida(estado), Value(int32_t(0x808040)));
    GravaCorEscolhida(estado, Value(255.4));
    EXPECT_EQ(LeCorEscolhida(estado), Value(int32_t(255)));
    // Caught by hand because the error number matters as well as the type.
    try {
        GravaCorEscolhida(estado, Value("azul"));
        FAIL() << "a text that is no number was stored";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number, vb::ErrTypeMismatch);
    }
    // The failed store must leave the earlier colour in place.
    EXPECT_EQ(LeCorEscolhida(estado), Value(int32_t(255)));
}

TEST(PastaDoCaminho, FolderPartOfWindowsPaths)
{
    struct Case { const char* caminho; const char* pasta; };
    const Case cases[] = {
        {"C:\\prog.exe", "C:\\"},      {"D:\\a\\b\\prog.exe", "D:\\a\\b"}, {"C:prog.exe", "C:\\"},
        {"C:\\a\\", "C:\\a"},          {"C:", "C:\\"},                     {"prog.exe", ""},
        {"\\prog.exe", "\\"},          {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PastaDoCaminho(Value(c.caminho)), QLatin1String(c.pasta)) << c.caminho;
    EXPECT_THROW(PastaDoCaminho(Value::null()), vb::VbError);
}

// A comma at the very end disappears instead of becoming a point: "12," gives "12" and "," gives
// an empty text.
TEST(VirgulaParaPonto, FirstCommaOnly)
{
    struct Case { const char* texto; const char* resultado; };
    const Case cases[] = {{"3,5", "3.5"}, {"1,2,3", "1.2,3"}, {"12,", "12"}, {",", ""}, {"35", "35"}, {",5", ".5"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(VirgulaParaPonto(QLatin1String(c.texto)), QLatin1String(c.resultado)) << c.texto;
}

TEST(RetangulosSobrepostos, ClosedAreas)
{
    // left, top, height, width of each rectangle
    struct Case { double a[4]; double b[4]; bool sobrepostos; };
    // Edges belong to the rectangle: one starting at 0 with size 10 reaches 10, so a neighbour at
    // 10 touches it and one at 11 does not. The last two rows catch swapped sizes: a width of 40
    // reaches left 30, a width of 10 stops short of it.
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 10, 10}, true},    // share an edge, either first
        {{10, 0, 10, 10}, {0, 0, 10, 10}, true},
        {{0, 10, 10, 10}, {0, 0, 10, 10}, true},
        {{0, 0, 10, 10}, {0, 10, 10, 10}, true},
        {{0, 0, 10, 10}, {10, 10, 5, 5}, true},     // share a corner
        {{0, 0, 10, 10}, {11, 0, 10, 10}, false},   // one pixel apart
        {{0, 0, 10, 10}, {0, 11, 10, 10}, false},
        {{0, 0, 100, 100}, {20, 30, 5, 5}, true},   // one inside the other
        {{20, 30, 5, 5}, {0, 0, 100, 100}, true},
        {{0, 0, 10, 40}, {30, 5, 2, 2}, true},      // height and width are not swapped
        {{0, 0, 40, 10}, {30, 5, 2, 2}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RetangulosSobrepostos(c.a[0], c.a[1], c.a[2], c.a[3], c.b[0], c.b[1], c.b[2], c.b[3]), c.sobrepostos)
            << c.a[0] << "," << c.a[1] << " / " << c.b[0] << "," << c.b[1];
    }
}

// Position 0 is never searched and -1 stands for not found. "T2" sits at 2 and 4, and the first of
// them is returned.
TEST(IndiceNoVetor, FirstEqualPositionFromOne)
{
    const Vetor telas{Value("T9"), Value("T1"), Value("T2"), Value("t3"), Value("T2")};
    struct Case { Value valor; Value posicao; };
    const Case cases[] = {
        {Value("T2"), Value(int32_t(2))},
        {Value("T9"), Value(int16_t(-1))},     // only at position 0
        {Value("T3"), Value(int16_t(-1))},     // letter case counts
        {Value("x"), Value(int16_t(-1))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IndiceNoVetor(telas, c.valor), c.posicao) << c.valor.toString().toStdString();

    // Text and number compare by value, so 5.0 already matches the text "5" at position 2, before
    // the number at 3. Null equals nothing, not even the Null at position 4.
    const Vetor numeros{Value(), Value(int16_t(7)), Value("5"), Value(int32_t(5)), Value::null(), Value(int32_t(5))};
    EXPECT_EQ(IndiceNoVetor(numeros, Value(5.0)), Value(int32_t(2)));   // "5" equals 5 as numbers
    EXPECT_EQ(IndiceNoVetor(numeros, Value::null()), Value(int16_t(-1)));
    EXPECT_EQ(IndiceNoVetor(std::optional<Vetor>(), Value("T1")), Value(int16_t(-1)));
    EXPECT_EQ(IndiceNoVetor(std::optional<Vetor>(telas), Value("T1")), Value(int32_t(1)));
    EXPECT_EQ(IndiceNoVetor(Vetor{Value("T1")}, Value("T1")), Value(int16_t(-1)));   // upper bound 0
    EXPECT_EQ(IndiceNoVetor(Vetor{}, Value("T1")), Value(int16_t(-1)));
}

TEST(IndiceNoVetor, ArraysBeyondSixteenBitPositions)
{
    // 40001 elements make 40000 the last position, beyond the 32767 that a 16-bit integer can
    // hold.
    Vetor grande(40001, Value(""));
    grande[40000] = Value("fim");
    EXPECT_EQ(IndiceNoVetor(grande, Value("fim")), Value(int32_t(40000)));
}

// Element 0 is ignored, so a text there does not count. Null and Empty pass as empty texts, but a
// blank or the number 0 makes the array non-empty. With no elements from 1 on, the result is true.
TEST(VetorVazio, OnlyEmptyTextsFromOne)
{
    struct Case { std::optional<Vetor> vetor; bool vazio; const char* nome; };
    const Case cases[] = {
        {Vetor{Value("resposta"), Value(""), Value("")}, true, "text only at 0"},
        {Vetor{Value(), Value(""), Value::null(), Value()}, true, "Null and Empty"},
        {Vetor{Value(""), Value(""), Value(" ")}, false, "a blank"},
        {Vetor{Value(""), Value(int16_t(0))}, false, "a number"},
        {Vetor{Value(""), Value("a"), Value("")}, false, "a text"},
        {Vetor{}, true, "no elements"},
        {std::nullopt, true, "never dimensioned"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VetorVazio(c.vetor), c.vazio) << c.nome;
}

// Quotes go only as a pair around the whole text: a lone quote or an opening one without its
// partner stays. Trimming removes spaces but not tabs, so a leading tab also keeps the quotes from
// being dropped.
TEST(SemAspas, TrimsThenDropsQuotes)
{
    struct Case { const char* texto; const char* resultado; };
    const Case cases[] = {
        {"  \"C:\\Meus Documentos\\a.txt\"  ", "C:\\Meus Documentos\\a.txt"},
        {"\"", "\""}, {"\"\"", ""}, {"\"abc", "\"abc"}, {" abc ", "abc"}, {"\t\"x\"", "\t\"x\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SemAspas(QLatin1String(c.texto)), QLatin1String(c.resultado)) << c.texto;
}

// The result is looser than "all digits": "a1" passes while "1a" does not, and "001" passes while
// a single "0" does not. A name without a point passes, as does an empty one, but a bare point at
// the end fails.
TEST(ExtensaoNumerica, ReadsTheExtensionBackwards)
{
    struct Case { const char* nome; bool numerica; const char* aparado; };
    const Case cases[] = {
        {"fundo", true, "fundo"},         {"fundo.001", true, "fundo.001"}, {"fundo.0", false, "fundo.0"},
        {"fundo.bmp", false, "fundo.bmp"}, {"fundo.", false, "fundo."},      {"", true, ""},
        {"fundo.a1", true, "fundo.a1"},   {"fundo.1a", false, "fundo.1a"},  {"  fundo.002  ", true, "fundo.002"},
        {"a.b.12", true, "a.b.12"},       {"x.bmp.5", true, "x.bmp.5"},
    };
    for (const auto& c : cases) {
        // A local copy is needed because the function trims its argument in place.
        QString nome = QLatin1String(c.nome);
        EXPECT_EQ(ExtensaoNumerica(nome), c.numerica) << c.nome;
        EXPECT_EQ(nome, QLatin1String(c.aparado)) << c.nome;   // trimmed in the caller's variable
    }
}

TEST(TipoTemporizado, TimedKinds)
{
    // Runs through the neighbouring kinds too, so that a kind wrongly added to the timed ones is
    // noticed.
    for (int tipo = 0; tipo <= 40; ++tipo) {
        const bool temporizado = tipo == 2 || tipo == 3 || tipo == 6 || tipo == 14 || tipo == 31;
        EXPECT_EQ(TipoTemporizado(tipo), temporizado) << tipo;
    }
}

// The lowest byte is red, so the pairs come out in reverse order of the number: 0x808040 gives 40,
// 80, 80. Each pair keeps its leading zero. A non-zero fourth byte follows as an extra pair in
// CorHex but is left out by CorParaTexto: 0x8000000F gives "0F000080" and "15,0,0".
TEST(CorHex, RedGreenBluePairs)
{
    struct Case { Value cor; const char* hex; const char* rgb; };
    const Case cases[] = {
        {Value(int32_t(255)), "FF0000", "255,0,0"},
        {Value(int32_t(0x808040)), "408080", "64,128,128"},
        {Value(int32_t(0x0F8040)), "40800F", "64,128,15"},
        {Value(int32_t(5)), "050000", "5,0,0"},
        {Value(int32_t(0)), "000000", "0,0,0"},
        {Value(int32_t(0xFFFFFF)), "FFFFFF", "255,255,255"},
        {Value(int32_t(0x8000000F)), "0F000080", "15,0,0"},
        {Value(int16_t(-1)), "FFFFFFFF", "255,255,255"},
    };
    for (const auto& c : cases) {
        // CorHex can write to its argument, so it gets a copy and the table row stays unchanged.
        Value cor = c.cor;
        EXPECT_EQ(CorHex(cor), QLatin1String(c.hex)) << c.hex;
        EXPECT_EQ(CorParaTexto(c.cor.toLong()), QLatin1String(c.rgb)) << c.hex;
    }
    Value nula = Value::null();
    EXPECT_EQ(CorHex(nula), "000000");
    EXPECT_EQ(nula, Value(int16_t(0)));   // the caller's Null became 0
}

namespace {

// A disk with a player folder, made the current folder for the test as start-up does.
class ArquivosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        root = m_dir.path();
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Trovo/Sons")));
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Outro")));
        // The names on disk mix upper and lower case, while the tests ask for them in other
        // spellings, so a match depends on a lookup that ignores case.
        for (const char* file : {"/Trovo/FIGURA.BMP", "/Trovo/Sons/a.wav"}) {
            QFile f(root + QLatin1String(file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // The current folder belongs to the whole process, so the old one is saved before the
        // change for TearDown to restore.
        m_previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(root + QStringLiteral("/Trovo")));
    }
    void TearDown() override { QDir::setCurrent(m_previous); }

    // Removed with the fixture object, after TearDown has already moved the current folder out of
    // it.
    QTemporaryDir m_dir;
    QString root;
    QString m_previous;
};

} // namespace

TEST_F(ArquivosTest, ArquivoExisteMeansReadableFile)
{
    // The player's folder given to the mapper is another one: relative names follow the
    // current folder.
    paths::PathMapper mapa(root + QStringLiteral("/Outro"));
    // Maps D: to the temporary root, so D:\TROVO\figura.bmp leads to the same file as the relative
    // name.
    mapa.setDrive(QLatin1Char('D'), root);
    struct Case { QString caminho; bool existe; };
    const Case cases[] = {
        {"figura.bmp", true},
        {"\"sons\\A.WAV\\\"", true},                 // quotes and a trailing backslash go
        {"  \"FIGURA.bmp\"  ", true},
        {"sons\\a.wav\\", true},
        {"D:\\TROVO\\figura.bmp", true},
        {root + "/Trovo/FIGURA.BMP", true},
        {"sons", false},                              // a folder
        {"sons\\", false},
        {"nada.bmp", false},
        {"", false},
        {"\"\"", false},
        {"http://escola/figura.bmp", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArquivoExiste(c.caminho, mapa), c.existe) << c.caminho.toStdString();
}

TEST_F(ArquivosTest, ArquivoExisteOfAnUnreadableFile)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const QString path = root + QStringLiteral("/Trovo/FIGURA.BMP");
    // With write permission alone the file is still there but cannot be opened for reading, which
    // must count as not existing.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    EXPECT_FALSE(ArquivoExiste("figura.bmp", paths::PathMapper(root)));
}

TEST_F(ArquivosTest, PastaExisteMeansFolder)
{
    paths::PathMapper mapa(root + QStringLiteral("/Outro"));
    // The drive is registered in lower case and asked for as both D: and d:, so the letter's case
    // must not matter.
    mapa.setDrive(QLatin1Char('d'), root);
    struct Case { QString caminho; bool existe; };
    // The relative "..\outro" starts from the current folder Trovo and reaches its sibling. An
    // existing file is not a folder, and neither an empty path nor a web address is one.
    const Case cases[] = {
        {"sons", true},       {"SONS\\", true},      {"D:\\trovo", true},  {"d:\\", true},
        {root, true},         {"..\\outro", true},   {"figura.bmp", false}, {"nada", false},
        {"", false},          {"ftp://x/y", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PastaExiste(c.caminho, mapa), c.existe) << c.caminho.toStdString();
}

/*
 * Checks how the player's command line, a quoted folder followed by a mode and a user code, is
 * turned into the grades folder and the start-up state. LeLinhaComando does the reading and
 * reports whether a folder was taken; LinhaComandoBruta rebuilds such a line from arguments
 * already split by the system, so its output must be readable by the former. CodigoAlunoValido is
 * tested on its own for the characters a user code may hold.
 */
#include "startup/linhaComando.h"

#include "model/Projeto.h"
#include "startup/estadoInicio.h"

#include <gtest/gtest.h>

namespace {

TEST(LinhaComando, Table)
{
    struct Caso {
        QString linha;
        QString gravaNota;   // "antes" when the line is ignored
        QString modo;
        QString codigo;
        QString codigo1;
        QString codigo2;
    };
    // A folder gets a "/" unless it already ends in either kind of separator. Pair mode splits the
    // code at the first underscore, so "ana_rui_eva" gives "ana" and "rui_eva"; a code without one
    // falls back to individual mode, as does an unknown mode. A refused code is emptied, but the
    // folder is still kept.
    const Caso casos[] = {
        {"\"C:\\notas\" individual A123", "C:\\notas/", "individual", "A123", "", ""},
        {"\"C:\\notas\\\" individual A123", "C:\\notas\\", "individual", "A123", "", ""},
        {"\"/srv/notas\" individual A123", "/srv/notas/", "individual", "A123", "", ""},
        {"\"/srv/notas/\" DUPLA ana_rui", "/srv/notas/", "dupla", "ana_rui", "ana", "rui"},
        {"\"/srv/notas\" dupla ana_rui_eva", "/srv/notas/", "dupla", "ana_rui_eva", "ana", "rui_eva"},
        {"\"/srv/notas\" dupla ana", "/srv/notas/", "individual", "ana", "", ""},
        {"\"/srv/notas\" grupo ana_rui", "/srv/notas/", "individual", "ana_rui", "", ""},
        {"\"/srv/notas\" Individual  A123  ", "/srv/notas/", "individual", "A123", "", ""},
        // Two blanks after the folder: empty mode, the rest is the user code.
        {"\"/srv/notas\"  individual A123", "/srv/notas/", "individual", "individual A123", "", ""},
        // A folder and a mode without a user code: no user is known.
        {"\"/srv/notas\" individual", "/srv/notas/", "individual", "", "", ""},
        {"\"/srv/notas\" dupla", "/srv/notas/", "individual", "", "", ""},
        // A user code that would reach outside the grades folder is refused.
        {"\"/srv/notas\" individual ../../etc/x", "/srv/notas/", "individual", "", "", ""},
        {"\"/srv/notas\" dupla ana_..", "/srv/notas/", "individual", "", "", ""},
        {"\"/srv/notas\" individual C:x", "/srv/notas/", "individual", "", "", ""},
        {"\"/srv/notas\" individual a\\b", "/srv/notas/", "individual", "", "", ""},
        {QString("\"/srv/notas\" individual a") + QChar(9) + "b", "/srv/notas/", "individual", "", "", ""},
        // Ignored lines.
        {"\"/srv/minhas notas\" individual A123", "antes", "individual", "", "", ""},
        {"aluno", "antes", "individual", "", "", ""},
        {"\"/srv/notas\"", "antes", "individual", "", "", ""},
        {"/srv/notas individual A123", "antes", "individual", "", "", ""},
        {"\" individual A123", "antes", "individual", "", "", ""},
        {"", "antes", "individual", "", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha.toStdString());
        LTprojeto projeto;
        // A marker that no line in the table produces: if it is still there afterwards, the line
        // was ignored and the folder left untouched.
        projeto.grava_nota = "antes";
        EstadoInicio estado;
        const bool leuPasta = LeLinhaComando(c.linha, projeto, estado);
        EXPECT_EQ(projeto.grava_nota, c.gravaNota);
        // The result speaks of the folder only, so it is true even when the user code was missing
        // or refused.
        EXPECT_EQ(leuPasta, c.gravaNota != "antes");
        EXPECT_EQ(estado.sModoTrabalho, c.modo);
        EXPECT_EQ(estado.sCodigoAluno, c.codigo);
        EXPECT_EQ(estado.sCodigoAluno1, c.codigo1);
        EXPECT_EQ(estado.sCodigoAluno2, c.codigo2);
    }
}

TEST(LinhaComando, RawLineFromSplitArguments)
{
    struct Caso {
        QStringList argumentos;
        QString linha;
    };
    // The system strips the quotes that the reader relies on, so they are put back around the
    // folder. An argument that still has its own quotes must not get a second pair.
    const Caso casos[] = {
        {{}, ""},
        {{"/srv/notas", "individual", "A123"}, "\"/srv/notas\" individual A123"},
        {{"\"C:\\notas\"", "dupla", "ana_rui"}, "\"C:\\notas\" dupla ana_rui"},
        {{"/srv/notas"}, "\"/srv/notas\""},
        {{"/srv/minhas notas", "individual", "A1"}, "\"/srv/minhas notas\" individual A1"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(LinhaComandoBruta(c.argumentos), c.linha) << c.argumentos.join('|').toStdString();

    // The rebuilt line reads as the arguments say.
    LTprojeto projeto;
    // Feeds the rebuilt line to the reader, since the two have to agree on quotes and blanks.
    EstadoInicio estado;
    LeLinhaComando(LinhaComandoBruta({"/srv/notas", "dupla", "ana_rui"}), projeto, estado);
    EXPECT_EQ(projeto.grava_nota, "/srv/notas/");
    EXPECT_EQ(estado.sModoTrabalho, "dupla");
    EXPECT_EQ(estado.sCodigoAluno1, "ana");
    EXPECT_EQ(estado.sCodigoAluno2, "rui");
}

TEST(LinhaComando, UserCodeCheck)
{
    // An empty code passes, as it stands for no known user. Single dots, inner blanks and accented
    // letters are allowed.
    for (const QString& ok : QStringList{"A123", "ana_rui", "", "joão.silva", "a b"})
        EXPECT_TRUE(CodigoAlunoValido(ok)) << ok.toStdString();
    // Two dots in a row are refused anywhere, also inside a name as in "a..b". The control
    // characters are added as QChar because a zero inside a plain literal would end the string
    // early.
    for (const QString& ruim : QStringList{"a/b", "a\\b", "..", "a..b", "c:", QString("a") + QChar(0) + "b",
                               QString("a") + QChar(27)})
        EXPECT_FALSE(CodigoAlunoValido(ruim)) << ruim.toStdString();
}

} // namespace

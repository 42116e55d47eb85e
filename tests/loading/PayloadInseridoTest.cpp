// A payload written to the project while the lesson runs (a picture, a sound, a link of an
// object) is read by the next screen, though the screens before it found its table empty
// and no longer asked it.
#include "loading/ObjetosTela.h"

#include "support/ConsultasVistas.h"
#include "support/ProjetoFixture.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct Caso {
    const char* tabela;
    ProjetoFixture::Columns colunas;
    // The payload of label 1 of the screen as its loader looks it up.
    std::function<QString(ObjetosTela&, const paths::PathMapper&)> le;
    QString esperado;   // relative to the player's folder when it starts with "/"
};

const std::vector<Caso>& casos()
{
    static const std::vector<Caso> c{
        {"objimagem", {{"posicao", 0}, {"arquivo", "letra.png"}},
         [](ObjetosTela& o, const paths::PathMapper& m) { return ArquivoImagemObjeto(o, m, 3, 1, 0).toString(); },
         "/letra.png"},
        {"objsom", {{"arquivo", "clique.wav"}},
         [](ObjetosTela& o, const paths::PathMapper& m) { return ArquivoSomObjeto(o, m, 3, 1).toString(); },
         "/clique.wav"},
        {"objlink", {{"link", "T9"}},
         [](ObjetosTela& o, const paths::PathMapper&) { return LinkObjeto(o, 3, 1).toString(); }, "T9"},
        {"objprograma", {{"arquivo", "calc.exe"}, {"exportar", 0}},
         [](ObjetosTela& o, const paths::PathMapper&) {
             uint8_t exportar = 0;
             return ProgramaObjeto(o, 3, 1, exportar).toString();
         },
         "calc.exe"},
    };
    return c;
}

} // namespace

TEST(PayloadInserido, APayloadWrittenAfterTheFirstScreensIsReadByTheNext)
{
    for (const bool mesmaConexao : {true, false}) {
        for (const Caso& caso : casos()) {
            SCOPED_TRACE(std::string(caso.tabela) + (mesmaConexao ? ", by the player's connection" : ", by another"));
            ProjetoFixture projeto;
            projeto.addScreen("T1");
            projeto.addScreen("T2");
            projeto.addPayload("objtexto", "T1", 3, 1, {{"posicao", 0}, {"Texto", "um rótulo"}});
            // The player's connection: the fixture's own, or one that only reads.
            std::unique_ptr<db::Database> leitor;
            if (!mesmaConexao)
                leitor = db::Database::open(projeto.databasePath(), db::OpenMode::ReadOnlyUntrusted);
            db::Database& bd = mesmaConexao ? projeto.database() : *leitor;
            const paths::PathMapper mapa(projeto.folder());
            ObjetosTela objetos;
            TabelasProjeto tabelas;
            const auto le = [&](const char* tela) {
                AbreObjetosTela(objetos, tabelas, bd, tela);
                return caso.le(objetos, mapa);
            };

            EXPECT_EQ(le("T1"), "");
            ConsultasVistas vistas(bd);
            EXPECT_EQ(le("T2"), "");
            EXPECT_EQ(le("T1"), "");
            EXPECT_EQ(vistas.queLeem(caso.tabela), QStringList()) << "an empty table was asked again";

            std::unique_ptr<db::Database> outro;
            if (!mesmaConexao)
                outro = db::Database::open(projeto.databasePath(), db::OpenMode::ReadWrite);
            db::Database& escritor = mesmaConexao ? projeto.database() : *outro;
            ProjetoFixture::Columns linha{{"tela", "T1"}, {"tipoobj", 3}, {"indice", 1}};
            linha.insert(linha.end(), caso.colunas.begin(), caso.colunas.end());
            escritor.insertRow(caso.tabela, linha);

            const QString esperado = caso.esperado.startsWith('/')
                                         ? QDir(projeto.folder()).absolutePath() + caso.esperado
                                         : caso.esperado;
            EXPECT_EQ(le("T1"), esperado);
            EXPECT_EQ(le("T2"), "");
            EXPECT_EQ(le("T1"), esperado);
            FechaObjetosTela(objetos);
        }
    }
}

#include "startup/programasAuto.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/system/Ini.h"
#include "platform/system/Process.h"
#include "platform/vb/VbError.h"

#include <QStringList>

namespace {

const QString kSecao = QStringLiteral("PROGRAMAS");

// The value of a field of the row; a field the table does not have fails as the
// recordset does (3265, item not found in this collection).
const vb::Value& campo(const std::optional<vb::Value>& valor)
{
    if (!valor)
        db::raise(db::ErrItemNotFound);
    return *valor;
}

bool igual(const vb::Value& valor, int32_t numero)
{
    return valor.vbEquals(vb::Value(numero));
}

// The program's file and its arguments; fails when a field is missing or Null, and gives
// nullopt when the parameters do not split into words or the name leads out of the
// player's folder.
std::optional<sys::Command> comando(const ProgramaAutoLinha& linha, const paths::PathMapper& mapa)
{
    // A table without copiapasta takes every program from the player's folder.
    const bool naPastaDoPlayer = !linha.copiapasta || igual(*linha.copiapasta, 0);
    const QString programa = campo(linha.programa).toString();
    QString nome = programa;
    if (!naPastaDoPlayer) {
        const vb::Value& pasta = campo(linha.pasta);
        const QString subpasta = pasta.isNull() ? QString() : pasta.toString();
        if (!subpasta.isEmpty())
            nome = subpasta + QLatin1Char('\\') + programa;
    }
    const vb::Value& parametros = campo(linha.parametros);
    // Only a program of the player's folder (or a subfolder of it) is started.
    const std::optional<QString> arquivo = mapa.programInPlayerFolder(nome);
    if (!arquivo)
        return std::nullopt;
    return sys::makeCommand(*arquivo, parametros.isNull() ? QString() : parametros.toString());
}

} // namespace

QString ArquivoProgramasIni(const QString& pastaWindows)
{
    return pastaWindows + QStringLiteral("trovoprg.ini");
}

void ExecutaProgramasAuto(const TabelaProgramasAuto& tabela, const paths::PathMapper& mapa,
                          const QString& pastaWindows)
{
    if (!tabela)
        return;
    const QString ini = ArquivoProgramasIni(pastaWindows);
    bool umARodar = false;   // the first program that is to run has been found
    for (const ProgramaAutoLinha& linha : *tabela) {
        bool rodar = true;
        try {
            if (igual(campo(linha.verificaini), 1)) {
                const QString programa = campo(linha.programa).toString();
                if (sys::LeIni(ini, kSecao, programa) == QLatin1String("S"))
                    rodar = false;
            }
        } catch (const vb::VbError&) {
            if (!umARodar)
                return;
            // From the first program on, the failed check is passed over.
        }
        if (!rodar)
            continue;
        umARodar = true;

        bool iniciou = false;
        try {
            if (const auto cmd = comando(linha, mapa)) {
                const std::optional<vb::Value>& modal = linha.modal;
                if (modal && igual(*modal, 1))
                    iniciou = sys::ExecutaEspera(*cmd, 0, false, false);
                else
                    iniciou = sys::startProgram(*cmd);
            }
        } catch (const vb::VbError&) {
            // The program cannot be started: skipped.
        }

        try {
            if (iniciou && linha.gravaini && igual(*linha.gravaini, 1))
                sys::writeProfileString(ini, kSecao, campo(linha.programa).toString(), QStringLiteral("S"));
        } catch (const vb::VbError&) {
            // A failed record is ignored.
        }
    }
}

TabelaProgramasAuto LeProgramasAuto(db::Database& objBdProjeto)
{
    try {
        const auto rs = objBdProjeto.openSnapshot(QStringLiteral("select * from programas_auto"));
        QStringList colunas;
        for (int i = 0; i < rs->fieldCount(); ++i)
            colunas << rs->fieldName(i).toLower();
        const auto ler = [&](const char* nome) -> std::optional<vb::Value> {
            const QString campo = QString::fromLatin1(nome);
            if (!colunas.contains(campo))
                return std::nullopt;
            return rs->field(campo);
        };
        std::vector<ProgramaAutoLinha> linhas;
        for (; !rs->eof(); rs->moveNext()) {
            linhas.push_back({ler("programa"), ler("verificaini"), ler("copiapasta"), ler("pasta"),
                              ler("parametros"), ler("modal"), ler("gravaini")});
        }
        rs->close();
        return linhas;
    } catch (const vb::VbError&) {
        return std::nullopt;
    }
}

void ExecutaProgramasAuto(db::Database& objBdProjeto, const paths::PathMapper& mapa,
                          const QString& pastaWindows)
{
    ExecutaProgramasAuto(LeProgramasAuto(objBdProjeto), mapa, pastaWindows);
}

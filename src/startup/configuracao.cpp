#include "startup/configuracao.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/system/ConfigFolder.h"
#include "platform/system/Folders.h"
#include "platform/system/Ini.h"
#include "platform/vb/Conversions.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

namespace {

const QString kSecaoSenhas = QStringLiteral("senhas");
const QString kChaveFimVoto = QStringLiteral("fimvoto");
const QString kSenhaFimVotoOriginal = QStringLiteral("92");
const QString kChaveUrna = QStringLiteral("urna");
const QString kSenhaUrnaOriginal = QStringLiteral("PlumeRasta");
const QString kSecaoInternet = QStringLiteral("internet");

// A whole number above 0 from the player's settings file, or `padrao`.
qint64 positivo(const QString& arquivoIni, const QString& secao, const QString& chave, qint64 padrao)
{
    bool ok = false;
    const qint64 n = LeConfiguracaoPlayer(arquivoIni, secao, chave, QString()).toLongLong(&ok);
    return ok && n > 0 ? n : padrao;
}

// The player's folder as the platform reports it: no final separator except at the root.
QString semBarraFinal(QString pasta)
{
    while (pasta.size() > 1 && (pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QLatin1Char('\\')))
           && !(pasta.size() == 3 && pasta.at(1) == QLatin1Char(':')))
        pasta.chop(1);
    return pasta;
}

// The text of a field of the current row; nullopt when the row, the field or its value
// is missing (Null included) or cannot be read as text.
std::optional<QString> texto(const db::Recordset* rs, const char* campo)
{
    if (!rs)
        return std::nullopt;
    try {
        const vb::Value v = rs->field(QString::fromLatin1(campo));
        if (v.isNull() || v.isEmpty())
            return std::nullopt;
        return v.toString();
    } catch (const vb::VbError&) {
        return std::nullopt;
    }
}

// A label or ballot value: the field trimmed of blanks, or the default.
void aparado(const db::Recordset* rs, const char* campo, QString& destino)
{
    if (const auto v = texto(rs, campo))
        destino = vb::Trim(*v);
}

} // namespace

AmbienteConfiguracao ambienteConfiguracao(const QString& pastaPlayer)
{
    return AmbienteConfiguracao{pastaPlayer, sys::PastaTemporaria(), ArquivoConfiguracaoPlayer()};
}

QString ArquivoConfiguracaoPlayer()
{
    return sys::configFolder() + QStringLiteral("trovoview.ini");
}

QString LeConfiguracaoPlayer(const QString& arquivoIni, const QString& secao, const QString& chave,
                             const QString& padrao)
{
    const QString valor = vb::Trim(sys::readProfileString(arquivoIni, secao, chave));
    return valor.isEmpty() ? padrao : valor;
}

QString SenhaFimVotoPadrao(const QString& arquivoIni)
{
    return LeConfiguracaoPlayer(arquivoIni, kSecaoSenhas, kChaveFimVoto, kSenhaFimVotoOriginal);
}

QString SenhaUrna(const QString& arquivoIni)
{
    return LeConfiguracaoPlayer(arquivoIni, kSecaoSenhas, kChaveUrna, kSenhaUrnaOriginal);
}

QString SenhaNotas(const QString& arquivoIni)
{
    return LeConfiguracaoPlayer(arquivoIni, kSecaoSenhas, QStringLiteral("notas"), QStringLiteral("FernoBikul"));
}

QString SenhaProgresso(const QString& arquivoIni)
{
    return LeConfiguracaoPlayer(arquivoIni, kSecaoSenhas, QStringLiteral("progresso"), QStringLiteral("FernoBikulWQZ"));
}

QString PaginaInicialNavegador(const QString& arquivoIni)
{
    return LeConfiguracaoPlayer(arquivoIni, QStringLiteral("navegador"), QStringLiteral("origem"), QString());
}

QString PastaRaizNotas(const QString& arquivoIni)
{
    return LeConfiguracaoPlayer(arquivoIni, QStringLiteral("pastas"), QStringLiteral("notas"),
                                sys::dataFolder() + QStringLiteral("notas"));
}

QString ArquivoUsuarios(const QString& arquivoIni)
{
    return LeConfiguracaoPlayer(arquivoIni, QStringLiteral("usuarios"), QStringLiteral("arquivo"),
                                sys::dataFolder() + QStringLiteral("usuarios.mdb"));
}

QString SenhaUsuarios(const QString& arquivoIni)
{
    return LeConfiguracaoPlayer(arquivoIni, kSecaoSenhas, QStringLiteral("usuarios"), QStringLiteral("TrovoUsuarios"));
}

net::TransferLimits LimitesDownload(const QString& arquivoIni)
{
    net::TransferLimits limites;
    // At most a day, so that no value overflows the milliseconds libcurl is given.
    const qint64 segundos = std::min<qint64>(
        positivo(arquivoIni, kSecaoInternet, QStringLiteral("tempo_limite"),
                 std::chrono::duration_cast<std::chrono::seconds>(limites.timeout).count()),
        24 * 60 * 60);
    limites.timeout = std::chrono::seconds(segundos);
    limites.maxBytes = positivo(arquivoIni, kSecaoInternet, QStringLiteral("tamanho_maximo"), limites.maxBytes);
    return limites;
}

ConfiguracaoSite ConfiguracaoPadrao(const AmbienteConfiguracao& ambiente)
{
    ConfiguracaoSite s;
    s.sLabelEmpresa = QStringLiteral("Colégio");
    s.sLabelProfessor = QStringLiteral("Professor");
    s.sLabelAluno = QStringLiteral("Aluno");
    s.sLabelClasse1 = QStringLiteral("Série");
    s.sLabelClasse2 = QStringLiteral("Classe escola");
    s.sLabelClasse3 = QStringLiteral("Turma");
    s.sLabelMateria = QStringLiteral("Matéria");
    s.sSenhaFimVoto = SenhaFimVotoPadrao(ambiente.arquivoIni);
    s.sPathVotos = semBarraFinal(ambiente.pastaPlayer);
    s.sVotoCancelado = QStringLiteral("999999");
    s.sPathArqInternet = ambiente.pastaTemporaria;
    s.limitesDownload = LimitesDownload(ambiente.arquivoIni);
    return s;
}

void CarregaConfiguracao(db::Database& bd, const AmbienteConfiguracao& ambiente, ConfiguracaoSite& site)
{
    site = ConfiguracaoPadrao(ambiente);

    std::unique_ptr<db::Recordset> rs;
    try {
        rs = bd.openSnapshot(QStringLiteral("select * from cl_cfg"));
        if (rs->eof())
            rs.reset();
    } catch (const vb::VbError&) {
        rs.reset();   // a table that cannot be read counts as one without rows
    }
    if (!rs)
        return;

    aparado(rs.get(), "label_empresa", site.sLabelEmpresa);
    aparado(rs.get(), "label_professor", site.sLabelProfessor);
    aparado(rs.get(), "label_aluno", site.sLabelAluno);
    aparado(rs.get(), "label_classe1", site.sLabelClasse1);
    aparado(rs.get(), "label_classe2", site.sLabelClasse2);
    aparado(rs.get(), "label_classe3", site.sLabelClasse3);
    aparado(rs.get(), "label_materia", site.sLabelMateria);

    // An empty password would let anyone end a ballot: it keeps the default.
    if (const auto senha = texto(rs.get(), "senha_fimvoto"); senha && !vb::Trim(*senha).isEmpty())
        site.sSenhaFimVoto = vb::Trim(*senha);

    if (const auto votos = texto(rs.get(), "path_Votos"))
        site.sPathVotos = *votos;
    aparado(rs.get(), "voto_cancelado", site.sVotoCancelado);

    // Names of downloaded files are appended to the folder: it ends in a separator so
    // that they land inside it. An empty value stays empty (the player's folder).
    if (auto pasta = texto(rs.get(), "path_arq_internet")) {
        if (!vb::Trim(*pasta).isEmpty())
            sys::BarraFinal(*pasta);
        site.sPathArqInternet = *pasta;
    }
}

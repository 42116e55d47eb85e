#include "ObjetosTela.h"

#include "platform/db/DbError.h"
#include "platform/vb/Conversions.h"

#include <cfloat>
#include <optional>
#include <cmath>

namespace {

// The queries of the snapshots: the rows of one screen (bound), in the order that the
// readers walking consecutive rows rely on.
const QString kFilme = QStringLiteral("select * from objfilme where tela=? order by tipoobj, indice");
const QString kImagem = QStringLiteral("select * from objimagem where tela=? order by tipoobj, indice, posicao");
const QString kLink = QStringLiteral("select * from objlink where tela=? order by tipoobj, indice");
const QString kPrograma = QStringLiteral("select * from objprograma where tela=? order by tipoobj, indice");
const QString kRotuloMovel = QStringLiteral("select * from objrotulomovel where tela=? order by tipoobj, indice");
const QString kSom = QStringLiteral("select * from objsom where tela=? order by tipoobj, indice");
// objtexto's rows but the evaluation messages, each text up to a prefix (objetos.leitura).
const QString kTabelaTexto = QStringLiteral("objtexto");
const QString kColunaTexto = QStringLiteral("Texto");
const QString kOndeTexto = QStringLiteral("tela=? and (tipoobj<61 or tipoobj>66)");
const QString kOrdemTexto = QStringLiteral("tipoobj, indice, posicao");
// One text of them read again up to a longer prefix: the first row of its keys in the
// snapshot's order.
const QString kTextoMaisLongo = QStringLiteral(
    "select substr(Texto, 1, ?) from objtexto where tela=? and (tipoobj<61 or tipoobj>66) and tipoobj=? and indice=? "
    "and posicao=? order by tipoobj, indice, posicao limit 1");
const QString kAtiva = QStringLiteral("select * from objativa where tela=? order by tipoobj, indice");
const QString kEnunciado = QStringLiteral("select * from objenunciado where tela=? order by tipoobj, indice");
// The evaluation messages of objects: kinds 60 to 66, and 69 of the media-player films,
// whose loader asks for them too.
const QString kTextoRegistra = QStringLiteral(
    "select * from objtexto where tela=? and ((tipoobj>=60 and tipoobj<=66) or tipoobj=69) order by tipoobj, indice");
const QString kRoboSequencia = QStringLiteral(
    "select * from robo_sequencia where tela=? order by tipoobj, indice, classe, indice_sequencia");
const QString kRoboSensor = QStringLiteral("select * from robo_sensor where tela=? order by tipoobj, indice, classe");

// The snapshots of a load, opened together: most tables have no row for a given screen,
// and the snapshot of such a table is then made without running its query; most lessons
// leave several of them without any row at all, and those are not even asked.
enum Consulta : size_t {
    Filme, Imagem, Link, Programa, RotuloMovel, Som, Ativa, Enunciado, TextoRegistra, RoboSequencia, RoboSensor
};
const db::SnapshotGroup kConsultas({kFilme, kImagem, kLink, kPrograma, kRotuloMovel, kSom, kAtiva, kEnunciado,
                                    kTextoRegistra, kRoboSequencia, kRoboSensor},
                                   {QStringLiteral("objfilme"), QStringLiteral("objimagem"), QStringLiteral("objlink"),
                                    QStringLiteral("objprograma"), QStringLiteral("objrotulomovel"),
                                    QStringLiteral("objsom"), QStringLiteral("objativa"),
                                    QStringLiteral("objenunciado"), QStringLiteral("objtexto"),
                                    QStringLiteral("robo_sequencia"), QStringLiteral("robo_sensor")});

void fecha(std::unique_ptr<db::Recordset>& rs) { FechaRecordset(rs); }

db::Recordset& aberto(const std::unique_ptr<db::Recordset>& rs)
{
    if (!rs)
        db::raise(db::ErrObjectNotSet);
    return *rs;
}

db::Criteria chave(uint8_t tipoobj, const vb::Value& indice)
{
    db::Criteria c;
    c.equal(QStringLiteral("tipoobj"), vb::Value::byte(tipoobj)).equal(QStringLiteral("indice"), indice);
    return c;
}

// The snapshot on the first row of the key, or null when there is none.
db::Recordset* procura(const std::unique_ptr<db::Recordset>& snapshot, const db::Criteria& criterio)
{
    db::Recordset& rs = aberto(snapshot);
    rs.findFirst(criterio);
    return rs.noMatch() ? nullptr : &rs;
}

// A snapshot without rows (most of a screen's) finds nothing, whatever the key: the find
// runs with no key to build, and leaves the snapshot as a find of the key would.
bool semLinhas(const std::unique_ptr<db::Recordset>& snapshot)
{
    db::Recordset& rs = aberto(snapshot);
    if (rs.recordCount() != 0)
        return false;
    rs.findFirst(db::Criteria());
    return true;
}

db::Recordset* procura(const std::unique_ptr<db::Recordset>& snapshot, uint8_t tipoobj, int32_t indice)
{
    if (semLinhas(snapshot))
        return nullptr;
    return procura(snapshot, chave(tipoobj, vb::Value(indice)));
}

db::Recordset* procura(const std::unique_ptr<db::Recordset>& snapshot, uint8_t tipoobj, int32_t indice,
                       uint8_t posicao)
{
    if (semLinhas(snapshot))
        return nullptr;
    db::Criteria c = chave(tipoobj, vb::Value(indice));
    c.equal(QStringLiteral("posicao"), vb::Value::byte(posicao));
    return procura(snapshot, c);
}

const vb::Value kVazio{QString()};

vb::Value completa(const paths::PathMapper& mapa, const vb::Value& arquivo)
{
    if (arquivo.isNull())
        return arquivo;
    return vb::Value(CompletaCaminho(mapa, arquivo.toString()));
}

vb::Value campo(const db::Recordset& rs, const char* nome) { return rs.field(nome); }

float single(const vb::Value& v)
{
    const double d = v.toDouble();
    if (std::fabs(d) > FLT_MAX)
        vb::raise(vb::ErrOverflow);
    return static_cast<float>(d);
}

} // namespace

void AbreObjetosTela(ObjetosTela& o, TabelasProjeto& tabelas, db::Database& bd, const QString& tela,
                     const std::function<void()>& falhaAbertura)
{
    // The snapshots are read in one read transaction: the engine takes its file lock
    // and checks its cache once for all of them instead of once per query.
    std::optional<db::Transaction> leitura;
    try {
        leitura.emplace(bd);
    } catch (const vb::VbError&) {
        // Already inside a transaction that cannot nest, or the file is busy: each query
        // then reads on its own.
    }
    std::vector<db::OpenedSnapshot> abertos = bd.openSnapshots(kConsultas, {vb::Value(tela)});
    // Takes the snapshot of one query into `destino`; one that failed to open leaves
    // `destino` with what it held.
    const auto toma = [&](std::unique_ptr<db::Recordset>& destino, Consulta consulta) {
        std::unique_ptr<db::Recordset>& aberto = abertos[consulta].recordset;
        if (!aberto)
            return false;
        destino = std::move(aberto);
        return true;
    };
    const auto carga = [&](std::unique_ptr<db::Recordset>& destino, Consulta consulta) {
        if (!toma(destino, consulta) && falhaAbertura)
            falhaAbertura();
    };
    carga(o.objRsObjFilme, Filme);
    carga(o.objRsObjImagem, Imagem);
    carga(o.objRsObjLink, Link);
    carga(o.objRsObjPrograma, Programa);
    carga(o.objRsObjRotuloMovel, RotuloMovel);
    carga(o.objRsObjSom, Som);
    // The texts, each no longer than a box of a screen whose other texts took its share
    // would show it, so that no lesson's texts are read whole before the screen knows how
    // much of them it can show.
    o.leitura = controls::LeituraNaTela();
    o.bdTextos = &bd;
    o.telaTextos = tela;
    try {
        o.objRsObjTexto = bd.openSnapshotPrefix(kTabelaTexto, kColunaTexto, controls::LeituraNaTela::caracteresNoPiso(), kOndeTexto,
                                                {vb::Value(tela)}, kOrdemTexto);
    } catch (const vb::VbError&) {
        if (falhaAbertura)
            falhaAbertura();
    }
    carga(o.objRsObjAtiva, Ativa);

    fecha(o.objRsObjEnunciado);
    toma(o.objRsObjEnunciado, Enunciado);
    fecha(o.objRsObjTextoRegistra);
    toma(o.objRsObjTextoRegistra, TextoRegistra);
    toma(tabelas.objRsRoboSequencia, RoboSequencia);
    toma(tabelas.objRsRoboSensor, RoboSensor);
    tabelas.nPassosRoboUsu = 0;
    if (leitura) {
        try {
            leitura->commit();
        } catch (const vb::VbError&) {
            // Nothing was written: a read transaction that cannot end cleanly is rolled back.
        }
    }
}

void FechaObjetosTela(ObjetosTela& o)
{
    fecha(o.objRsObjFilme);
    fecha(o.objRsObjImagem);
    fecha(o.objRsObjLink);
    fecha(o.objRsObjPrograma);
    fecha(o.objRsObjRotuloMovel);
    fecha(o.objRsObjSom);
    fecha(o.objRsObjTexto);
    fecha(o.objRsObjAtiva);
}

void FechaTextosRegistro(ObjetosTela& o) { fecha(o.objRsObjTextoRegistra); }

QString CompletaCaminho(const paths::PathMapper& mapa, const QString& arquivo)
{
    if (arquivo.contains(QLatin1Char(':')))
        return arquivo;
    const QString nome = vb::Trim(arquivo);
    const QString pasta = mapa.playerFolder();
    if (nome.isEmpty())
        return pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
    // Joined as text first, so that a name that starts with a separator ("\\server\x")
    // also lies in the player's folder, as the folder and the name put together say.
    return mapa.mediaFile(pasta + QLatin1Char('/') + nome);
}

QString NaPastaDoPlayer(const paths::PathMapper& mapa, const QString& nome)
{
    return paths::PathMapper::isAbsolute(nome) ? nome : CompletaCaminho(mapa, nome);
}

QString NaPastaSeLongo(const paths::PathMapper& mapa, const QString& nome)
{
    return nome.size() > 3 ? NaPastaDoPlayer(mapa, nome) : nome;
}

vb::Value ArquivoImagemGuardado(ObjetosTela& o, uint8_t tipoobj, int32_t indice, uint8_t posicao)
{
    const db::Recordset* rs = procura(o.objRsObjImagem, tipoobj, indice, posicao);
    return rs ? campo(*rs, "arquivo") : kVazio;
}

vb::Value ArquivoImagemObjeto(ObjetosTela& o, const paths::PathMapper& mapa, uint8_t tipoobj, int32_t indice,
                              uint8_t posicao)
{
    const db::Recordset* rs = procura(o.objRsObjImagem, tipoobj, indice, posicao);
    return rs ? completa(mapa, campo(*rs, "arquivo")) : kVazio;
}

vb::Value ArquivoFundoTela(db::Database& bd, const paths::PathMapper& mapa, const QString& tela)
{
    // The screen's picture snapshot alone, looked up as the load will look it up.
    ObjetosTela objetos;
    objetos.objRsObjImagem = bd.openSnapshot(kImagem, {vb::Value(tela)});
    return ArquivoImagemObjeto(objetos, mapa, 90, 0, 0);
}

namespace {

// The characters (code points) of `texto`.
qint64 caracteres(const QString& texto)
{
    qint64 n = texto.size();
    for (const QChar c : texto)
        n -= c.isLowSurrogate() ? 1 : 0;
    return n;
}

} // namespace

vb::Value TextoObjeto(ObjetosTela& o, uint8_t tipoobj, int32_t indice, uint8_t posicao)
{
    const db::Recordset* rs = procura(o.objRsObjTexto, tipoobj, indice, posicao);
    if (!rs)
        return kVazio;
    vb::Value texto = campo(*rs, "Texto");
    // The snapshot holds the text up to the floor of a box: one that filled it may be
    // longer, and is read again as far as the screen can still show it.
    const qint64 piso = controls::LeituraNaTela::caracteresNoPiso();
    const qint64 ate = o.leitura.caracteresALer();
    if (texto.isNull() || ate <= piso || !o.bdTextos || caracteres(texto.toString()) < piso)
        return texto;
    return o.bdTextos->scalar(kTextoMaisLongo, {vb::Value(int32_t(ate)), vb::Value(o.telaTextos), vb::Value::byte(tipoobj),
                                                vb::Value(indice), vb::Value::byte(posicao)});
}

QString TextoObjetoNaTela(ObjetosTela& o, uint8_t tipoobj, int32_t indice, uint8_t posicao, bool* lidoEmParte)
{
    // Read up to as many characters as the reading's part allows: a text that fills them
    // may go on.
    const qint64 ate = std::max(o.leitura.caracteresALer(), controls::LeituraNaTela::caracteresNoPiso());
    const QString texto = TextoObjeto(o, tipoobj, indice, posicao).toString();
    if (lidoEmParte)
        *lidoEmParte = caracteres(texto) >= ate;
    o.leitura.cobraCaracteres(texto.size());
    return texto;
}

vb::Value TextoRegistraObjeto(ObjetosTela& o, uint8_t tipoobj, const vb::Value& indice, const vb::Value& posicao)
{
    if (semLinhas(o.objRsObjTextoRegistra))
        return kVazio;
    db::Criteria c;
    c.equal(QStringLiteral("tipoobj"), vb::Value::byte(tipoobj))
        .equal(QStringLiteral("posicao"), posicao)
        .equal(QStringLiteral("indice"), indice);
    const db::Recordset* rs = procura(o.objRsObjTextoRegistra, c);
    return rs ? campo(*rs, "Texto") : kVazio;
}

vb::Value ArquivoSomObjeto(ObjetosTela& o, const paths::PathMapper& mapa, uint8_t tipoobj, int32_t indice)
{
    const db::Recordset* rs = procura(o.objRsObjSom, tipoobj, indice);
    return rs ? completa(mapa, campo(*rs, "arquivo")) : kVazio;
}

vb::Value ArquivoFilmeObjeto(ObjetosTela& o, uint8_t tipoobj, int32_t indice)
{
    const db::Recordset* rs = procura(o.objRsObjFilme, tipoobj, indice);
    return rs ? campo(*rs, "arquivo") : kVazio;
}

vb::Value LinkObjeto(ObjetosTela& o, uint8_t tipoobj, int32_t indice)
{
    const db::Recordset* rs = procura(o.objRsObjLink, tipoobj, indice);
    return rs ? campo(*rs, "link") : kVazio;
}

vb::Value ProgramaObjeto(ObjetosTela& o, uint8_t tipoobj, int32_t indice, uint8_t& exportar)
{
    exportar = 0;
    const db::Recordset* rs = procura(o.objRsObjPrograma, tipoobj, indice);
    if (!rs)
        return kVazio;
    const vb::Value arquivo = campo(*rs, "arquivo");
    exportar = campo(*rs, "exportar").toByte();
    return arquivo;
}

void EnunciadoObjeto(ObjetosTela& o, uint8_t tipoobj, const vb::Value& indice, vb::Value& enunciado, vb::Value& peso)
{
    const db::Recordset* rs = procura(o.objRsObjEnunciado, chave(tipoobj, indice));
    if (!rs) {
        enunciado = kVazio;
        peso = vb::Value(int16_t(1));
        return;
    }
    enunciado = campo(*rs, "enunciado");
    peso = campo(*rs, "peso");
}

void RotuloMovelObjeto(ObjetosTela& o, ObjRotuloMovel& d, uint8_t tipoobj, int32_t indice)
{
    const db::Recordset* rs = procura(o.objRsObjRotuloMovel, tipoobj, indice);
    if (!rs)
        return;
    d.rotulo = campo(*rs, "rotulo").toString();
    d.rotulo_posicao = campo(*rs, "rotulo_posicao").toByte();
    d.rotulo_altura = campo(*rs, "rotulo_altura").toLong();
    d.rotulo_largura = campo(*rs, "rotulo_largura").toLong();
    d.rotulo_topo = campo(*rs, "rotulo_topo").toLong();
    d.rotulo_esquerda = campo(*rs, "rotulo_esquerda").toLong();
}

void AtivaObjeto(ObjetosTela& o, ObjAtiva& d, uint8_t tipoobj, int32_t indice)
{
    const db::Recordset* rs = procura(o.objRsObjAtiva, tipoobj, indice);
    if (!rs)
        return;
    d.nota = single(campo(*rs, "nota"));
    d.telaativa = campo(*rs, "telaativa").toString();
    d.tipoobjativa = campo(*rs, "tipoobjativa").toByte();
    d.indiceativa = campo(*rs, "indiceativa").toLong();
    d.tipoobjdesativa = campo(*rs, "tipoobjdesativa").toByte();
    d.indicedesativa = campo(*rs, "indicedesativa").toLong();
    d.retornalink = campo(*rs, "retornalink").toByte();
}

QString TextoRegistroModo(ObjetosTela& objetos, uint8_t tipoobj, int32_t indice, int16_t registra)
{
    const int posicao = registra == 1 ? 0 : registra == 2 ? 1 : registra == 0 ? 2 : -1;
    if (posicao < 0)
        return QString();
    return TextoRegistraObjeto(objetos, tipoobj, vb::Value(indice), vb::Value(int16_t(posicao))).toString();
}

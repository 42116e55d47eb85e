/*
 * Writes a learner's work on a screen to the progress file when he leaves it, and sums the
 * recorded stretches into one total row. gravaSaidaTela holds the transaction: it adds the stretch
 * row, hands the objects' states to gravaEstadoObjetos, adds the answers, and resets the counters
 * once the commit has succeeded. An object's state is kept in the table, in the shown screen's
 * collections and in the list of states inside c.progresso; the state that list held before
 * decides whether a chain of activation records is followed. gravaSaidaTela and gravaTotalProjeto
 * both reach the total through escreveTotal, which leaves the transaction to its caller.
 */
#include "SaidaTela.h"

#include "BancoNotas.h"
#include "RespostasDoTrecho.h"
#include "model/TiposObjeto.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Dates.h"
#include "platform/vb/VbError.h"

#include <functional>

namespace {

// These two values are written to the progress file, to the shown screen and to the list of states
// alike. Recorded files hold them, so a new number here would no longer match the rows already
// stored.
constexpr uint8_t kAtivadoPeloUsuario = 3;
constexpr uint8_t kDesativadoPeloUsuario = 2;

// Runs one step whose failure is passed over, unless the failure cost the engine the
// transaction (a full disk): then nothing more can be written and the failure goes on.
void pula(db::Database& bd, const std::function<void()>& passo)
{
    try {
        passo();
    } catch (const vb::VbError&) {
        // The question goes to the progress database even when the failed step was reading the
        // project database. Outside a transaction the answer is no, so a failure is then raised
        // instead of being passed over.
        if (!bd.engineInTransaction())
            throw;
    }
}

QString usuarioDasLinhas(const ContextoProgresso& c)
{
    // Any mode other than the exact text "individual", an empty one included, counts as pair work,
    // and the rows then go under the first learner's code.
    return c.sModoTrabalho == QLatin1String("individual") ? c.sCodigoAluno : c.sCodigoAluno1;
}

bool telaMostrada(const ContextoProgresso& c, const QString& tela)
{
    // With no screen loaded nothing counts as shown, so the states go to the file and the list but
    // to no collection.
    return c.modelo.objTelaAtual && c.modelo.objTelaAtual->codigo == tela;
}

// The state of object `indice` of the shown screen: an animation (14) or a label (any
// other kind). Raises 9 for an index the collection lacks.
template <typename Col>
PropriedadeAtiva& ativaDe(const std::shared_ptr<Col>& col, int32_t indice)
{
    // A screen without this collection raises the same error 9 as a bad index, so callers have one
    // kind of failure to deal with.
    if (!col)
        vb::raise(9);
    auto objeto = col->Item(indice);
    // An object that has no state yet gets one on first use, so the caller has somewhere to write.
    if (!objeto->ativa)
        objeto->ativa = std::make_shared<PropriedadeAtiva>();
    return *objeto->ativa;
}

// Changes only the shown screen's collections, so it may be called only for a target on that
// screen: the same index on another screen is a different object. Any kind other than animation is
// looked up among the labels.
void marcaNaTela(ContextoProgresso& c, uint8_t tipo, int32_t indice, uint8_t estado)
{
    if (tipo == TipoObj::animacao)
        ativaDe(c.modelo.atual.colAnimas, indice).desativado = estado;
    else
        ativaDe(c.modelo.atual.colRotulos, indice).desativado = estado;
}

// One row per object in OBJ_PROJ_USU: the first row of the object is updated, else one
// is added.
void guardaEstado(db::Database& bd, const QString& tela, uint8_t tipo, int32_t indice, uint8_t estado)
{
    // If an object has several rows, the one with the lowest rowid is used and the others stay as
    // they are.
    const vb::Value linha = bd.scalar(
        QStringLiteral("SELECT rowid FROM OBJ_PROJ_USU WHERE tela = ? AND tipoobj = ? AND indice = ? ORDER BY rowid"),
        {tela, vb::Value::byte(tipo), vb::Value(indice)});
    // A stored row always has a rowid, so a null here means that the object has no row yet.
    if (linha.isNull())
        bd.insertRow(QStringLiteral("OBJ_PROJ_USU"), {{QStringLiteral("tela"), textoOuNulo(tela)},
                                                      {QStringLiteral("tipoobj"), vb::Value::byte(tipo)},
                                                      {QStringLiteral("indice"), vb::Value(indice)},
                                                      {QStringLiteral("desativado"), vb::Value::byte(estado)}});
    else
        bd.execute(QStringLiteral("UPDATE OBJ_PROJ_USU SET desativado = ? WHERE rowid = ?"),
                   {vb::Value::byte(estado), linha});
}

// The activation record of the clicked object, for the kinds whose exit a chain can lead
// elsewhere.
std::shared_ptr<ObjAtiva> registroClicado(const ContextoProgresso& c, int32_t tipo, int32_t indice)
{
    const NivelModelo& n = c.modelo.atual;
    const auto de = [indice](const auto& col) -> std::shared_ptr<ObjAtiva> {
        // Indices run from 1 to Count(). One outside that range gives null instead of the error
        // ativaDe raises, and the caller then leaves the exit unchanged.
        if (!col || indice < 1 || indice > col->Count())
            return nullptr;
        return col->Item(indice)->funcaoativa;
    };
    switch (tipo) {
    case TipoObj::animacao: return de(n.colAnimas);
    case TipoObj::filme_tela: return de(n.colFilmesTela);
    case TipoObj::imagem: return de(n.colImagens);
    case TipoObj::imagem_efeito: return de(n.colImagensEfeitos);
    case TipoObj::rotulo: return de(n.colRotulos);
    default: return nullptr;
    }
}

// The activation record that object (tipo, indice) of screen `tela` has in the project.
struct RegistroCadeia {
    // The screen on which the record's targets lie, which may differ from the screen of the object
    // that owns the record.
    QString tela;
    // An index of 0 or less means that the record has no target on that side.
    int32_t ativa = 0, desativa = 0;
    uint8_t tipoAtiva = 0, tipoDesativa = 0;
};

std::optional<RegistroCadeia> registroDaCadeia(db::Database& projeto, uint8_t tipo, int32_t indice, const QString& tela)
{
    // Only two tables are searched: labels in rotulos, and every other kind in animacoes under the
    // animation's type number.
    const bool rotulo = tipo == TipoObj::rotulo;
    // A table name cannot be a bound parameter, so it is put into the text, and only from the two
    // literals below; the values are bound. The join finds a record only if its object exists in
    // that table too.
    auto rs = projeto.openSnapshot(
        QStringLiteral("SELECT b.telaativa, b.tipoobjativa, b.indiceativa, b.tipoobjdesativa, b.indicedesativa"
                       " FROM %1 AS a INNER JOIN objativa AS b ON a.tela = b.tela AND a.indice = b.indice"
                       " WHERE b.tipoobj = ? AND a.tela = ? AND a.indice = ? LIMIT 1")
            .arg(rotulo ? QStringLiteral("rotulos") : QStringLiteral("animacoes")),
        {vb::Value::byte(rotulo ? TipoObj::rotulo : TipoObj::animacao), tela, vb::Value(indice)});
    if (rs->eof())
        return std::nullopt;
    RegistroCadeia r;
    r.tela = rs->field(0).toString();
    r.tipoAtiva = static_cast<uint8_t>(rs->field(1).toInteger());
    r.ativa = rs->field(2).toInteger();
    r.tipoDesativa = static_cast<uint8_t>(rs->field(3).toInteger());
    r.desativa = rs->field(4).toInteger();
    return r;
}

// The number of activation records of the project: the longest chain that does not loop.
int32_t registrosDeAtivacao(db::Database* projeto)
{
    if (!projeto)
        return 0;
    // A count that fails gives 0, so no chain is followed; the exit's own targets have been stored
    // by then.
    try {
        return projeto->scalar(QStringLiteral("SELECT count(*) FROM objativa")).toLong();
    } catch (const vb::VbError&) {
        return 0;
    }
}

// Each pass looks up the record of the object switched off last, applies its targets and goes on
// with the object that record switches off. Say the exit switched off animation 4, whose record
// switches 5 on and 2 off: 5 gets state 3, 2 gets state 2, and if 2 had been at 3 the next pass
// looks up the record of 2. The caller must have checked that c.objBdProjeto is not null.
void segueCadeia(ContextoProgresso& c, db::Database& bd, const SaidaTela& s, QString tela, uint8_t tipo, int32_t indice)
{
    const int32_t limite = registrosDeAtivacao(c.objBdProjeto);
    // Records can point at each other in a circle. With two records in the project the loop ends
    // after two passes at the latest.
    for (int32_t passo = 0; passo < limite; ++passo) {
        std::optional<RegistroCadeia> r;
        // A lookup that fails leaves r empty, so the chain ends here just as it does for an object
        // without a record.
        pula(bd, [&] { r = registroDaCadeia(*c.objBdProjeto, tipo, indice, tela); });
        if (!r)
            return;
        // Both targets of the record lie on this screen, so the move comes before anything is
        // stored, and the next lookup uses the new screen too.
        tela = r->tela;
        const bool mostrada = telaMostrada(c, tela);
        if (r->ativa > 0) {
            pula(bd, [&] { guardaEstado(bd, tela, r->tipoAtiva, r->ativa, kAtivadoPeloUsuario); });
            if (mostrada)
                pula(bd, [&] { marcaNaTela(c, r->tipoAtiva, r->ativa, kAtivadoPeloUsuario); });
        }
        if (r->desativa > 0)
            pula(bd, [&] { guardaEstado(bd, tela, r->tipoDesativa, r->desativa, kDesativadoPeloUsuario); });
        if (mostrada) {
            if (r->desativa > 0)
                pula(bd, [&] { marcaNaTela(c, r->tipoDesativa, r->desativa, kDesativadoPeloUsuario); });
        } else if (s.nIndiceClicado > 0) {
            // Each step on another screen overwrites the one before, so the clicked object ends up
            // leading to the last such screen of the chain.
            if (auto clicado = registroClicado(c, s.nTipoClicado, s.nIndiceClicado))
                clicado->telaativa = tela;
        }
        if (r->ativa > 0)
            defineEstadoObjeto(c.progresso, tela, r->tipoAtiva, r->ativa, kAtivadoPeloUsuario);
        if (r->desativa <= 0)
            return;
        // The call sets the new state and gives back the old one, so it has to run even when the
        // chain ends here. An object the learner had not switched on stops the chain.
        if (defineEstadoObjeto(c.progresso, tela, r->tipoDesativa, r->desativa, kDesativadoPeloUsuario) !=
            kAtivadoPeloUsuario)
            return;
        tipo = r->tipoDesativa;
        indice = r->desativa;
    }
}

// The answers that this recording takes (given since the last recording, or at the
// lesson's end still unanswered) into the file.
void gravaRespostasNovas(ContextoProgresso& c, db::Database& bd)
{
    if (!c.modelo.colExeTela)
        return;
    // The project is used without a null check; gravaSaidaTela calls this function only when a
    // project is loaded.
    const QString& codigoAula = c.modelo.objProjetoAtual->codigo;
    const QString aluno = usuarioDasLinhas(c);
    // Each insert is passed over on its own, so one refused answer does not keep the next ones
    // out. A failure while the list of answers is gathered is not passed over and reaches the
    // caller.
    for (const RespostaDoTrecho& r : respostasDoTrecho(bd, *c.modelo.colExeTela, codigoAula, c.modelo.lFimLicao))
        pula(bd, [&] { insereResposta(bd, TipoBancoNotas::Progresso, codigoAula, aluno, r.tela->codigo, *r.resposta); });
}

QDateTime agoraDe(const ContextoProgresso& c) { return c.agora ? c.agora() : QDateTime::currentDateTime(); }

} // namespace

int32_t minutosDoTrecho(const QDateTime& inicio, const QDateTime& fim)
{
    const auto minuto = [](const QDateTime& t) {
        const qint64 s = t.toSecsSinceEpoch() + t.offsetFromUtc();
        // Integer division rounds toward zero, so times before 1970 need the shift to round down:
        // -1 gives (-1 - 59) / 60 = -1, where -1 / 60 would give 0.
        return s >= 0 ? s / 60 : (s - 59) / 60;
    };
    // From 10:00:59 to 10:01:00 one boundary is crossed, which gives 2 minutes; from 10:00:00 to
    // 10:00:59 none is crossed, which gives 1.
    const qint64 fronteiras = minuto(fim) - minuto(inicio);
    // If the clock was set back during the stretch the difference is negative; its size is used,
    // so the result is at least 1.
    return static_cast<int32_t>((fronteiras < 0 ? -fronteiras : fronteiras) + 1);
}

// The progress database must be open, and inside a transaction, since pula passes failures over
// only there. The list of states is touched after both targets are stored and marked, so a failure
// in those steps leaves the list as it was.
void gravaEstadoObjetos(ContextoProgresso& c, const SaidaTela& s)
{
    db::Database& bd = *c.progresso.objBdNotasCbt;
    const bool mostrada = telaMostrada(c, s.sTelaAtiva);
    // The exit's own targets: a failure here ends the recording.
    if (s.nIndiceAtiva > 0) {
        guardaEstado(bd, s.sTelaAtiva, s.nTipoObjAtiva, s.nIndiceAtiva, kAtivadoPeloUsuario);
        if (mostrada)
            marcaNaTela(c, s.nTipoObjAtiva, s.nIndiceAtiva, kAtivadoPeloUsuario);
    }
    if (s.nIndiceDesativa > 0) {
        guardaEstado(bd, s.sTelaAtiva, s.nTipoObjDesativa, s.nIndiceDesativa, kDesativadoPeloUsuario);
        if (mostrada)
            marcaNaTela(c, s.nTipoObjDesativa, s.nIndiceDesativa, kDesativadoPeloUsuario);
    }
    // The list of states, and the chain of an object the learner had switched on.
    if (s.nIndiceAtiva > 0)
        defineEstadoObjeto(c.progresso, s.sTelaAtiva, s.nTipoObjAtiva, s.nIndiceAtiva, kAtivadoPeloUsuario);
    if (s.nIndiceDesativa <= 0)
        return;
    // The call stands first in the condition so that the list is updated even when there is no
    // project database to follow a chain in.
    if (defineEstadoObjeto(c.progresso, s.sTelaAtiva, s.nTipoObjDesativa, s.nIndiceDesativa, kDesativadoPeloUsuario) ==
            kAtivadoPeloUsuario &&
        c.objBdProjeto)
        segueCadeia(c, bd, s, s.sTelaAtiva, s.nTipoObjDesativa, s.nIndiceDesativa);
}

namespace {

// The sums of LINK_PROJ_USU into the file's one PROJ_USU row, inside the caller's
// transaction; nothing when no stretch was recorded.
std::optional<TotalProjeto> escreveTotal(ContextoProgresso& c, db::Database* bd)
{
    const LTprojeto& p = *c.modelo.objProjetoAtual;
    auto soma = bd->openSnapshot(QStringLiteral("SELECT sum(acertos), sum(erros), sum(total_minutos) FROM LINK_PROJ_USU"));
    // A sum over no rows still returns one row, holding nulls, so the null tests are what detect
    // that no stretch was recorded.
    if (soma->eof() || soma->field(0).isNull() || soma->field(1).isNull())
        return std::nullopt;
    const int32_t acertos = soma->field(0).toLong();
    const int32_t erros = soma->field(1).toLong();
    const int32_t minutos = soma->field(2).isNull() ? 0 : soma->field(2).toLong();
    // 7 right and 3 wrong give 7 * 100.0 / 10 = 70. The test keeps a lesson without answers from
    // dividing by zero.
    const float nota = acertos + erros > 0 ? static_cast<float>(acertos * 100.0 / (acertos + erros)) : 0.0f;
    const bool dupla = c.sModoTrabalho != QLatin1String("individual");
    // An essay recorded for the project waits for the teacher's evaluation.
    const bool pendente = !bd->scalar(QStringLiteral("SELECT 1 FROM TESTE_PROJ_USU WHERE codigo_aula = ? AND pendente = 1"),
                                      {p.codigo})
                               .isNull();

    db::Columns campos{{QStringLiteral("codigo_aula"), textoOuNulo(p.codigo)},
                       {QStringLiteral("codigo_aluno"), textoOuNulo(dupla ? c.sCodigoAluno1 : c.sCodigoAluno)}};
    if (dupla)
        campos.emplace_back(QStringLiteral("codigo_aluno2"), vb::Value(c.sCodigoAluno2));
    const db::Columns resto{{QStringLiteral("atualizar"), vb::Value::byte(1)},
                            {QStringLiteral("data"), vb::Value::date(vb::fromDate(agoraDe(c).date()))},
                            {QStringLiteral("materia"), vb::Value(p.materia)},
                            {QStringLiteral("nome"), textoOuNulo(p.nome)},
                            {QStringLiteral("assunto"), vb::Value(p.assunto)},
                            {QStringLiteral("alvo"), vb::Value(p.alvo)},
                            {QStringLiteral("nota"), vb::Value(nota)},
                            {QStringLiteral("pendente"), vb::Value::byte(pendente ? 1 : 0)},
                            {QStringLiteral("erros"), vb::Value(erros)},
                            {QStringLiteral("acertos"), vb::Value(acertos)},
                            {QStringLiteral("total_minutos"), vb::Value(minutos)},
                            {QStringLiteral("grava_teste_detalhe"), vb::Value::byte(p.grava_teste_detalhe)}};
    campos.insert(campos.end(), resto.begin(), resto.end());

    const vb::Value linha = bd->scalar(QStringLiteral("SELECT rowid FROM PROJ_USU ORDER BY rowid"));
    if (linha.isNull()) {
        bd->insertRow(QStringLiteral("PROJ_USU"), campos);
    } else {
        // The one row is overwritten in place.
        QStringList atribuicoes;
        db::Values valores;
        // Names and values are gathered in the same pass so that each placeholder meets its value
        // by position; the rowid is added last because its placeholder closes the statement.
        for (const auto& [nome, valor] : campos) {
            atribuicoes << db::quoteName(nome) + QStringLiteral(" = ?");
            valores.push_back(valor);
        }
        valores.push_back(linha);
        bd->execute(QStringLiteral("UPDATE PROJ_USU SET ") + atribuicoes.join(QStringLiteral(", ")) +
                        QStringLiteral(" WHERE rowid = ?"),
                    valores);
    }
    return TotalProjeto{acertos, erros, nota, pendente};
}

bool temTotal(db::Database& bd) { return !bd.scalar(QStringLiteral("SELECT rowid FROM PROJ_USU")).isNull(); }

} // namespace

void gravaSaidaTela(ContextoProgresso& c, const SaidaTela& s)
{
    PlacarProgresso& placar = c.placar;
    const QDateTime agora = agoraDe(c);
    // Without a valid start the stretch begins and ends now and counts 1 minute. The same reading
    // of the clock starts the next stretch below, so no time falls between the two.
    const int32_t minutos = minutosDoTrecho(placar.dHoraInicio.isValid() ? placar.dHoraInicio : agora, agora);
    db::Database* bd = c.progresso.objBdNotasCbt.get();
    // Without a progress file the stretch goes nowhere: the counts and the minutes are the
    // lesson's, for its end to record whole, and nothing starts afresh.
    if (!bd)
        return;
    const LTtela* tela = c.modelo.objTelaAtual.get();
    // Raised before the transaction opens, so neither the file nor the counters have changed.
    if (!tela)
        vb::raise(91);
    const bool detalhe = c.modelo.objProjetoAtual && c.modelo.objProjetoAtual->grava_teste_detalhe == 1;
    db::Transaction t(*bd);
    bd->insertRow(QStringLiteral("LINK_PROJ_USU"), {{QStringLiteral("tela"), textoOuNulo(tela->codigo)},
                                                    {QStringLiteral("titulo"), textoOuNulo(tela->titulo)},
                                                    {QStringLiteral("erros"), vb::Value(int32_t(placar.nTotalErros))},
                                                    {QStringLiteral("acertos"), vb::Value(int32_t(placar.nTotalAcertos))},
                                                    {QStringLiteral("nota"), vb::Value(placar.nPorcentagemAcertos)},
                                                    {QStringLiteral("total_minutos"), vb::Value(minutos)}});
    gravaEstadoObjetos(c, s);
    if (detalhe)
        gravaRespostasNovas(c, *bd);
    // A lesson finished before keeps its total up to date with every stretch recorded
    // since, so that the figure a teacher reads never leaves recorded answers out.
    if (c.modelo.objProjetoAtual && temTotal(*bd))
        escreveTotal(c, bd);
    // The marks and counters change only after this line. If the commit fails, they still describe
    // the stretch and it can be recorded again.
    t.commit();
    // Without answer details no answer was written, so no screen is marked as recorded.
    if (detalhe && c.modelo.colExeTela)
        c.modelo.colExeTela->marcaEntrouLink();
    // The members of placar are references, so these assignments reset the lesson's own counters.
    placar.dHoraInicio = agora;
    placar.nTotalAcertos = 0;
    placar.nTotalErros = 0;
    placar.nPorcentagemAcertos = 0.0f;
    placar.nTotalRespostas = 0;
}

std::optional<TotalProjeto> gravaTotalProjeto(ContextoProgresso& c)
{
    db::Database* bd = c.progresso.objBdNotasCbt.get();
    if (!bd || !c.modelo.objProjetoAtual)
        return std::nullopt;
    // The row is computed anew from all stretches and overwritten, so a second call does not add
    // the figures twice. When no stretch exists the commit closes an empty transaction.
    db::Transaction t(*bd);
    const std::optional<TotalProjeto> total = escreveTotal(c, bd);
    t.commit();
    return total;
}

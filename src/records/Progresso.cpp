#include "Progresso.h"

#include "BancoNotas.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbError.h"

#include <functional>

namespace {

// Runs one reading step; a step that fails is passed over.
void pula(const std::function<void()>& passo)
{
    try {
        passo();
    } catch (const vb::VbError&) {
    }
}

void carregaEstados(EstadoProgresso& p)
{
    auto rs = p.objBdNotasCbt->openSnapshot(QStringLiteral("SELECT * FROM OBJ_PROJ_USU ORDER BY rowid"));
    for (; !rs->eof() && static_cast<int>(p.vetEstadoObjetos.size()) <= kMaxEstadosObjeto; rs->moveNext()) {
        EstadoObjeto e;
        pula([&] { e.tela = rs->field(QStringLiteral("tela")).toString(); });
        pula([&] { e.indice = rs->field(QStringLiteral("indice")).toLong(); });
        pula([&] { e.tipoobj = rs->field(QStringLiteral("tipoobj")).toByte(); });
        pula([&] { e.desativado = rs->field(QStringLiteral("desativado")).toByte(); });
        p.vetEstadoObjetos.push_back(std::move(e));
    }
}

// The members of one answer from the current row.
void preencheResposta(const db::Recordset& rs, ExeObjeto& r)
{
    const auto campo = [&](const char* nome) { return rs.field(QString::fromLatin1(nome)); };
    pula([&] { r.indice = campo("indice").toLong(); });
    pula([&] { r.indice_obj = campo("indice_obj").toLong(); });
    pula([&] { r.tipoobj = campo("tipoobj").toByte(); });
    pula([&] { r.indice_par = campo("indice_par").toLong(); });
    pula([&] { r.peso = static_cast<float>(campo("peso").toDouble()); });
    pula([&] { r.certoerrado = static_cast<float>(campo("certoerrado").toDouble()); });
    pula([&] { r.resposta = campo("resposta").toString(); });
    pula([&] { r.alternativa_selecionada = campo("alternativa_selecionada").toByte(); });
    pula([&] { r.pendente = campo("pendente").toByte(); });
    pula([&] { r.pendente_arrl = campo("pendente_arrl").toByte(); });
    pula([&] {
        const vb::Value preenchimento = campo("preenchimento");
        if (!preenchimento.isNull()) {
            r.textopreenchido = preenchimento.toString();
            return;
        }
        const vb::Value documento = campo("textopreenchido");
        if (documento.isNull())
            return;
        int unicode = 0;
        pula([&] { unicode = campo("unicode").toInteger(); });
        r.textotx = documentoGravado(documento.toString(), rs.bytes(QStringLiteral("textopreenchido")), unicode);
    });
}

void carregaRespostas(EstadoProgresso& p, ColExeTela& colExeTela)
{
    // Grouped by screen code, letter case counting; in the order they were written.
    auto rs = p.objBdNotasCbt->openSnapshot(
        QStringLiteral("SELECT * FROM TESTE_PROJ_USU ORDER BY tela COLLATE BINARY, rowid"));
    while (!rs->eof()) {
        const QString codigo = rs->field(QStringLiteral("tela")).toString();
        const int32_t posicao = colExeTela.LocalizaTela(codigo);
        std::shared_ptr<ExeTela> tela = posicao > 0 ? colExeTela.Item(posicao) : std::make_shared<ExeTela>();
        if (posicao <= 0)
            tela->codigo = codigo;
        for (; !rs->eof() && rs->field(QStringLiteral("tela")).toString() == codigo; rs->moveNext()) {
            pula([&] {
                ColExeObjetos& respostas = *tela->ColExeObjetos.get();
                int32_t n = 0;
                if (posicao > 0)
                    n = respostas.localiza(rs->field(QStringLiteral("tipoobj")).toByte(),
                                           rs->field(QStringLiteral("indice")).toLong(),
                                           rs->field(QStringLiteral("indice_obj")).toLong());
                std::shared_ptr<ExeObjeto> r = n > 0 ? respostas.Item(n) : std::make_shared<ExeObjeto>();
                preencheResposta(*rs, *r);
                if (n <= 0)
                    respostas.AddObj(r);
            });
        }
        if (posicao <= 0)
            colExeTela.AddObj(tela);
    }
}

} // namespace

void CarregaEstadoUsuario(EstadoProgresso& p, ColExeTela& colExeTela)
{
    p.vetEstadoObjetos.assign(1, EstadoObjeto{});
    if (!p.objBdNotasCbt)
        return;
    pula([&] { carregaEstados(p); });
    pula([&] { carregaRespostas(p, colExeTela); });
}

int16_t EstadoObjetoUsuario(const EstadoProgresso& p, const QString& tela, uint8_t tipoobj, int32_t indice)
{
    for (size_t i = 1; i < p.vetEstadoObjetos.size(); ++i) {
        const EstadoObjeto& e = p.vetEstadoObjetos[i];
        if (e.tela == tela && e.tipoobj == tipoobj && e.indice == indice)
            return e.desativado;
    }
    return -1;
}

std::optional<uint8_t> defineEstadoObjeto(EstadoProgresso& p, const QString& tela, uint8_t tipoobj, int32_t indice,
                                          uint8_t desativado)
{
    if (p.vetEstadoObjetos.empty())
        p.vetEstadoObjetos.emplace_back();
    for (size_t i = 1; i < p.vetEstadoObjetos.size(); ++i) {
        EstadoObjeto& e = p.vetEstadoObjetos[i];
        if (e.tela == tela && e.indice == indice && e.tipoobj == tipoobj) {
            const uint8_t anterior = e.desativado;
            e.desativado = desativado;
            return anterior;
        }
    }
    if (static_cast<int>(p.vetEstadoObjetos.size()) <= kMaxEstadosObjeto)
        p.vetEstadoObjetos.push_back(EstadoObjeto{tela, tipoobj, indice, desativado});
    return std::nullopt;
}

/*
 * Collects the counters of the shown screen into three parallel lists and shows them in a modal
 * report. RelatorioVotos runs the sequence: ListasVotos gathers the data, preparaRelatorio fills
 * and runs the report, and the modal service displays it. The lists come from the ballot file when
 * the screen names one, otherwise from the project database; an empty optional means that no
 * report opens. A VbError raised while gathering ends in a message instead of a report.
 */
#include "RelatorioVotos.h"
#include "platform/paths/SafeRead.h"

#include "Urna.h"
#include "loading/ArquivoUrna.h"
#include "model/Animacoes.h"
#include "model/Projeto.h"
#include "model/Tela.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MousePointer.h"
#include "platform/vb/VbError.h"

#include <QDate>
#include <QFileInfo>
#include <QImageReader>

std::optional<ListasRelatorio> ListasVotos(ContextoUrna& u)
{
    ListasRelatorio l;
    const auto& tela = u.modelo.objTelaAtual;
    if (!tela)
        return std::nullopt;
    const QString projeto = u.modelo.objProjetoAtual ? u.modelo.objProjetoAtual->codigo : QString();
    if (!tela->arquivo_contagem.isEmpty()) {
        // The screen's counter animations, each with the current project's votes.
        const auto arquivo = ArquivoBancoVotos(u.mapa, NomeBancoVotos(tela->arquivo_contagem, tela->codigo));
        if (!arquivo)
            db::raise(db::ErrInvalidPath, tela->arquivo_contagem);
        auto objBdVotosLeitura = db::Database::open(*arquivo, db::OpenMode::ReadOnlyUntrusted, u.senhaUrna);
        const auto& col = u.modelo.atual.colAnimas;
        // Items count from 1, so i is both the position in the collection and the option number
        // used to look up the votes. Skipped animations leave gaps: counters at 2 and 5 give
        // indices {2, 5}. A missing collection yields empty lists, which still lead to a report.
        for (int32_t i = 1; col && i <= col->Count(); ++i) {
            const auto& a = col->Item(i);
            if (a->ativa_contador != 1)
                continue;
            l.indices.push_back(i);
            l.nomes.push_back(a->Nome_contador);
            l.totais.push_back(VotosOpcao(*objBdVotosLeitura, projeto, tela->codigo, i));
        }
        return l;
    }
    // Without a ballot file: the counters the project database holds, named by their
    // counter texts (payload kind 80).
    if (!u.objBdProjeto)
        return std::nullopt;
    // An animation without a text of kind 80 drops out of this join, and one with two such texts
    // would give two lines.
    auto rs = u.objBdProjeto->openSnapshot(
        QStringLiteral("SELECT a.indice, a.contador AS total, b.texto AS nome FROM animacoes a, objtexto b"
                       " WHERE a.tela = ? AND a.tela = b.tela AND a.indice = b.indice AND a.ativa_contador > 0"
                       " AND b.tipoobj = 80"),
        {tela->codigo});
    if (rs->eof())
        return std::nullopt;
    for (; !rs->eof(); rs->moveNext()) {
        const vb::Value total = rs->field(QStringLiteral("total"));
        const vb::Value nome = rs->field(QStringLiteral("nome"));
        // A Null name or total still gives a line, with an empty name or 0, so the three lists
        // keep equal lengths.
        l.indices.push_back(rs->field(QStringLiteral("indice")).toLong());
        l.nomes.push_back(nome.isNull() ? QString() : nome.toString());
        l.totais.push_back(total.isNull() ? 0 : total.toLong());
    }
    return l;
}

void preparaRelatorio(ContextoUrna& u, rptPainel& relatorio, const ListasRelatorio& listas)
{
    // The day first, as a Portuguese reader reads a date (month first, 05/06 would be read wrong).
    relatorio.lbDate = u.agora().date().toString(QStringLiteral("dd/MM/yyyy"));
    const QString logo = u.mapa.toLocal(QStringLiteral("logorel.bmp"));
    if (QFileInfo(logo).isFile()) {
        const QImage img = paths::readImage(logo);
        if (!img.isNull())
            relatorio.imgLogo = img;
    }
    relatorio.PreencheVet(listas.indices, listas.nomes, listas.totais);
    relatorio.executa();
}

void RelatorioVotos(ContextoUrna& u, controle&)
{
    forms::setMousePointer(forms::MousePointer::Hourglass);
    std::optional<ListasRelatorio> listas;
    try {
        listas = ListasVotos(u);
    } catch (const vb::VbError&) {
        // The pointer is reset before the message, so that the user does not answer it under an
        // hourglass.
        forms::setMousePointer(forms::MousePointer::Default);
        const auto& tela = u.modelo.objTelaAtual;
        u.mensagem(kMsgAbreVotos.arg(tela ? tela->arquivo_contagem.trimmed() : QString()));
        return;
    }
    if (listas) {
        rptPainel relatorio;
        // Set before preparaRelatorio, so that the callback is in place when the report runs.
        relatorio.avisaFalha = [&u](const QString& texto) { u.mensagem(texto); };
        preparaRelatorio(u, relatorio, *listas);
        if (u.servicos.mostraModal)
            u.servicos.mostraModal(relatorio);
    }
    forms::setMousePointer(forms::MousePointer::Default);
}

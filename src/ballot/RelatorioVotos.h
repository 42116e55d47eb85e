#pragma once
// The votes report of the shown screen (function code 303, command word "cmd_situacao"):
// one line per counter option with its total and a chart, in a modal preview. On a
// screen with a ballot file the totals are the current project's votes in its main file
// (the rule the animation loader's counters follow); on a screen without one, the
// counters the project database holds. A ballot file that cannot be read is said with
// the opening message and no report.
#include "rptPainel.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

struct ContextoUrna;
class controle;

struct ListasRelatorio {
    std::vector<int32_t> indices;
    std::vector<QString> nomes;
    std::vector<int32_t> totais;
};

// The options of the shown screen with their totals; nullopt when a screen without a
// ballot file has no counter in the project database (no report). Fails (VbError) when
// the ballot file cannot be read.
std::optional<ListasRelatorio> ListasVotos(ContextoUrna& u);

// Fills the report: today's date, the logo "logorel.bmp" of the player's folder when it
// is there, the lists; and runs it.
void preparaRelatorio(ContextoUrna& u, rptPainel& relatorio, const ListasRelatorio& listas);

// Gathers the lists and shows the report modally; returns when the preview closes.
void RelatorioVotos(ContextoUrna& u, controle& janela);

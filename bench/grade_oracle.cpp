// The grade oracle over random histories: for each seed, a learner's history of one to four
// runs of a lesson of every exercise kind (answers right, wrong, left, a link wrong first;
// screens left by Page Down or Page Up, partly answered or untouched, and visited again;
// a screen's label link, a jump from the search or the screen list's move followed out of a
// partly answered screen,
// the screen reached answered or not, and back by "Retornar", "Origem" or Page Up, or the
// lesson closed there or gone on from by Page Down or "Voltar", or past an unchecked jump the exit of the
// screen reached back to the screen left, shown afresh; leaving by Alt+F4, the menu's Sair, the close box or the end), in
// individual and exam-style mode, played in this process (offscreen) and compared after
// each run with what the rules of the register and the progress file alone give. Prints
// each finding with its seed and history, then the count; exits 1 when anything was found.
// Each history is played in a lesson that records every answer, in one that keeps counts
// only, and in one that also keeps its essays as documents in the grades folder; the
// lesson that keeps counts only is played both with its learner identified and with a
// learner it does not identify, whose ends are read in the grades file.
//
//   grade_oracle [SEEDS] [FIRST] [respostas|contagem|copias]   (default 200 seeds from 1, every mode)
#include "platform/forms/Aplicacao.h"
#include "support/AmbienteOffscreen.h"
#include "support/OraculoNotas.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

int main(int argc, char** argv)
{
    preparaAmbienteOffscreen();
    forms::Aplicacao app(argc, argv);
    const unsigned sementes = argc > 1 ? unsigned(std::max(1, std::atoi(argv[1]))) : 200u;
    const unsigned primeira = argc > 2 ? unsigned(std::max(1, std::atoi(argv[2]))) : 1u;
    static const char* nomes[] = {"respostas", "contagem", "copias"};
    std::vector<oraculo::Gravacao> modos;
    for (int m = 0; m < 3; ++m)
        if (argc <= 3 || std::strcmp(argv[3], nomes[m]) == 0)
            modos.push_back(static_cast<oraculo::Gravacao>(m));
    int achados = 0, historias = 0, links = 0, buscas = 0, listas = 0, ficas = 0, saidas = 0, voltares = 0;
    for (unsigned s = primeira; s < primeira + sementes; ++s) {
        for (const oraculo::Gravacao modo : modos) {
            for (const auto [exame, identificado] : {std::pair{false, true}, std::pair{true, true},
                                                     std::pair{false, false}, std::pair{true, false}}) {
                if (!identificado && modo != oraculo::Gravacao::Contagem)
                    continue;
                std::mt19937 sorte(s);
                const std::vector<oraculo::Execucao> historia =
                    oraculo::historiaAleatoria(sorte, exame, modo, identificado);
                ++historias;
                for (const oraculo::Execucao& x : historia)
                    for (size_t i = 0; i < x.visitas.size(); ++i) {
                        const oraculo::Visita& v = x.visitas[i];
                        if (v.volta != oraculo::Volta::Nenhuma) {
                            ++links;
                            buscas += v.busca ? 1 : 0;
                            listas += v.lista ? 1 : 0;
                            ficas += v.volta == oraculo::Volta::Fica ? 1 : 0;
                            saidas += v.volta == oraculo::Volta::Fica && v.ativacao ? 1 : 0;
                            const bool deixada = i + 1 < x.visitas.size() || x.saida == oraculo::Saida::Fim;
                            voltares += v.volta == oraculo::Volta::Fica && !v.ativacao && deixada &&
                                                v.saida == oraculo::Passagem::Recua
                                            ? 1
                                            : 0;
                        }
                    }
                for (const std::string& a : oraculo::verifica(historia, exame, nullptr, modo, identificado)) {
                    ++achados;
                    std::printf("seed %u %s %s%s: %s\n", s, nomes[int(modo)], exame ? "exam style" : "individual",
                                identificado ? "" : ", not identified", a.c_str());
                }
                std::fflush(stdout);
            }
        }
    }
    std::printf("%d histories (%d links followed, %d of them jumps from the search, %d moves of the screen list, %d "
                "not come back from, %d of those left by the exit of the screen reached, %d by \"Voltar\"), %d "
                "findings\n",
                historias, links, buscas, listas, ficas, saidas, voltares, achados);
    return achados == 0 ? 0 : 1;
}

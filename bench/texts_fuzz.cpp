// The fuzzer of the places that show text, pictures or files a lesson names: random
// documents (support/GeradorTextos.h), in Latin letters and in the letters of every writing
// system in turn, read where the player reads its texts (support/ProvaTextos.h: screen
// texts, alternatives, the search, labels, drag pieces, the hint, thirty boxes of one
// screen) and where the editor reads a file (support/ProvaLugares.h: its open and its
// Inserir › Texto); and random pictures whose headers lie (support/GeradorFiguras.h), shown
// in a screen's picture box, inserted by the editor and previewed by the stamp window, and
// named by the documents' pictures. Each within one second of processor time and 200 MB; a
// document or picture that passes either is printed as a finding with its seed and what
// went into it.
//
//   texts_fuzz [CASES [SEED [PLACE]]]   CASES documents and pictures (default 1000) from SEED
//                                      (default 1), at every place or only the one whose
//                                      name starts with PLACE; the screens of thirty boxes
//                                      every tenth document only
//   texts_fuzz --case SEED INDEX [PLACE]  the documents and the picture INDEX of SEED, at every
//                                      place or only the one whose name starts with PLACE,
//                                      with their figures
//
// Offscreen unless QT_QPA_PLATFORM names another platform. The documents of one seed are
// always the same, so a finding is found again by its seed and index.
#include "support/GeradorFiguras.h"
#include "support/GeradorTextos.h"
#include "support/ProvaLugares.h"
#include "support/ProvaTextos.h"
#include "support/TextosHostis.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

namespace {

using provatextos::Lugar;

constexpr qint64 kCpuMaximoMs = 1000;
constexpr qint64 kMemoriaMaximaMb = 200;

struct Pior {
    qint64 cpuMs = 0;
    qint64 picoMb = 0;
    int casos = 0;
};

bool grava(const QString& arquivo, const QByteArray& dados)
{
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(dados) == dados.size();
}

const char* fimDoFormato(int formato) { return formato == 5 ? "rtf" : formato == 2 ? "txt" : "htm"; }

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The readers' warnings of cut texts would drown the findings.
    qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& m) {
        if (tipo >= QtCriticalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(m));
    });
    QTemporaryDir pasta;
    textoshostis::gravaFigura(pasta.path());
    provalugares::Desenho desenho;

    const bool umCaso = argc >= 4 && qstrcmp(argv[1], "--case") == 0;
    const int casos = umCaso ? 1 : (argc > 1 ? std::atoi(argv[1]) : 1000);
    const quint32 semente = quint32(std::strtoul(umCaso ? argv[2] : (argc > 2 ? argv[2] : "1"), nullptr, 10));
    const int primeiro = umCaso ? std::atoi(argv[3]) : 0;
    const std::string soLugar = umCaso ? (argc > 4 ? argv[4] : "") : (argc > 3 ? argv[3] : "");
    const auto fora = [&](const char* nome) { return !soLugar.empty() && std::string(nome).rfind(soLugar, 0) != 0; };

    std::map<std::string, Pior> piores;
    std::set<std::string> escritas;
    int achados = 0;
    int documentos = 0;
    int figuras = 0;
    const auto anota = [&](const char* lugar, const provatextos::Resultado& r, const std::string& oque, int indice,
                           qint64 bytes, const std::string& receita) {
        Pior& p = piores[lugar];
        p.cpuMs = std::max(p.cpuMs, r.cpuMs);
        p.picoMb = std::max(p.picoMb, r.picoMb);
        ++p.casos;
        const bool achado = r.cpuMs > kCpuMaximoMs || r.picoMb > kMemoriaMaximaMb;
        achados += achado ? 1 : 0;
        if (achado || umCaso)
            std::printf("%s seed %u case %d%s, %s: %lld ms of processor (%lld ms), %lld MB; %lld bytes: %s\n",
                        achado ? "FINDING" : "case", semente, indice, oque.c_str(), lugar, r.cpuMs, r.ms, r.picoMb,
                        bytes, receita.c_str());
        std::fflush(stdout);
    };

    const int nEscritas = int(std::size(geradortextos::kEscritas)) + 1; // every script, then all mixed
    for (int i = primeiro; i < primeiro + casos; ++i) {
        // A picture whose header may lie, at the places that show a picture file, and named
        // by the documents' pictures from the second document on.
        const geradorfiguras::Figura f = geradorfiguras::figura(semente, i);
        const QString arquivoFigura = pasta.filePath(QStringLiteral("lida.") + QLatin1String(f.fim));
        grava(arquivoFigura, f.dados);
        ++figuras;
        for (const provalugares::Lugar lugar :
             {provalugares::Lugar::FiguraTela, provalugares::Lugar::FiguraEditor, provalugares::Lugar::Carimbo}) {
            if (fora(provalugares::nomeLugar(lugar)))
                continue;
            anota(provalugares::nomeLugar(lugar), provalugares::prova(arquivoFigura, 0, lugar, desenho), " (picture)",
                  i, f.dados.size(), f.receita);
        }
        if (i % 2 == 1)
            grava(pasta.filePath(QStringLiteral("figura.png")), f.dados);
        else
            textoshostis::gravaFigura(pasta.path());

        for (const bool emEscritas : {false, true}) {
            const geradortextos::Documento d = emEscritas
                ? geradortextos::documentoEmEscritas(semente, i, 900 * 1024, 0, i % nEscritas)
                : geradortextos::documento(semente, i);
            ++documentos;
            escritas.insert(d.escrita);
            const std::string oque = std::string(emEscritas ? " in " : " in ") + d.escrita
                + (i % 2 == 1 ? ", its pictures " + f.receita : "");
            if (umCaso)
                std::printf("%s\n", d.dados.left(300).constData());
            for (const Lugar lugar : {Lugar::Tela, Lugar::Alternativa, Lugar::Busca, Lugar::Simples, Lugar::Dica,
                                      Lugar::Trinta, Lugar::TrintaAlternativas, Lugar::Rotulos, Lugar::Pecas,
                                      Lugar::TelaMista}) {
                const bool trinta = lugar == Lugar::Trinta || lugar == Lugar::TrintaAlternativas
                    || lugar == Lugar::Rotulos || lugar == Lugar::Pecas || lugar == Lugar::TelaMista;
                if (fora(provatextos::nomeLugar(lugar)) || (trinta && !umCaso && i % 10 != 0))
                    continue;
                anota(provatextos::nomeLugar(lugar), provatextos::prova(d, lugar, pasta.path()), oque, i,
                      d.dados.size(), d.receita);
            }
            const QString arquivoTexto = pasta.filePath(QStringLiteral("texto.") + QLatin1String(fimDoFormato(d.formato)));
            grava(arquivoTexto, d.dados);
            for (const provalugares::Lugar lugar : {provalugares::Lugar::EditorAbre, provalugares::Lugar::EditorInsere}) {
                if (fora(provalugares::nomeLugar(lugar)))
                    continue;
                anota(provalugares::nomeLugar(lugar), provalugares::prova(arquivoTexto, d.formato, lugar, desenho), oque,
                      i, d.dados.size(), d.receita);
            }
        }
    }
    qint64 pior = 0;
    for (const auto& [lugar, p] : piores) {
        std::printf("%s: %d cases, worst %lld ms of processor, %lld MB\n", lugar.c_str(), p.casos, p.cpuMs, p.picoMb);
        pior = std::max(pior, p.cpuMs);
    }
    std::printf("%d documents and %d pictures from seed %u, at %zu places, in %zu writing systems (and mixed), "
                "%d findings, worst %lld ms of processor\n",
                documentos, figuras, semente, piores.size(), escritas.size(), achados, pior);
    return achados == 0 ? 0 : 1;
}

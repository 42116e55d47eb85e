#pragma once
// The grades an identified learner's work must leave, worked out from the rules of the
// register and of the progress file alone, beside the real player that plays the same work.
//
// A lesson of every exercise kind the loaders know (one screen per few kinds, a last screen
// without exercises), written over the demo's files. A learner's history is a sequence of
// runs; each run starts the player, visits screens (a screen may be visited again: a
// return), answers each exercise (right, wrong, not at all, or wrong and then right),
// leaves every visited screen but the last with Page Down or Page Up, and leaves the lesson
// by a road: closed on the last screen (Alt+F4, the menu's Sair, the close box) or played
// to its end.
//
// The rules the oracle follows:
// - A wrong drop or a wrong link goes into the register at once. Every other answer goes
//   in when the learner leaves its screen through the screen's check (Page Down; in exam
//   style Page Up too) or closes the lesson on it (silently). Page Up outside exam style
//   does not check the screen: what was answered on it and not taken at once is not kept.
// - A label's link out of a screen of the sequence checks it as Page Down does, and so does
//   a jump from the search when the screen's `avalia_hiperlink` is 1; otherwise its answers
//   go with the learner unchecked (only what is taken at once is taken) and come back on it
//   when he returns by "Retornar", "Origem" or Page Up, to be checked when he leaves it:
//   a letter or a picture he chose counts as chosen then. The screen reached is checked on
//   the way back when its `avalia_hiperlink` is 1 (in exam style always, but a screen that
//   shows its right answers has none of the learner's), and what was answered on it is
//   taken when the lesson is closed on it; a screen that shows its right answers has none
//   of the learner's, even when he goes on from it by Page Down. A close on the screen
//   reached also takes what was answered on the screen left unchecked, as a close on that
//   screen would.
// - An exercise not answered yet is not taken on any of these roads (an essay not written
//   is not answered): it waits for an answer, on a return or at the next start. Without
//   exam style the check keeps the learner on the screen until everything is answered.
// - Without exam style the first answer of an exercise is kept; in exam style a later one
//   replaces it. An exam-style lesson enters every exercise in the register at the start,
//   not done.
// - A recording (a close, the end) writes to the progress file every answer the file does
//   not hold yet: the answers given, and at the end also the exercises still without one
//   (wrong). The file keeps the first row of an exercise, and the stretch counts exactly
//   what it writes: so the file's rows, the stretches' sums and the project's total agree,
//   and no answer is counted twice however often the lesson is started, closed and ended.
// - Essays never count; an essay row waits for the teacher, and the total says so.
// - With essay documents (`grava_dissert_ext` 1) each recording of an essay's text writes
//   its document; an essay the learner empties is no answer any more, and a road that forgets
//   it removes the document this run wrote (a row the file holds keeps its own).
// - A lesson that keeps counts only (`grava_teste_detalhe` 0) has no rows: each check adds
//   the screen's right and wrong answers (a wrong drop or link as it was given, a letter never
//   turned none) to the stretch, retries included; a close adds the screen it closes on; a
//   screen left unchecked is counted by the next road that records unless the learner comes
//   back to it first; a screen that shows its right answers counts none.
// - A learner the lesson does not identify (`solicitaident` 0) has no progress file: nothing
//   is recorded on a close, and the end records in the grades file the run's own counts, the
//   answers held for a screen left unchecked counted before the grade is worked out, its
//   grade the whole part of 100 x right / all (100 with nothing answered).
#include "DemoTela.h"
#include "GeradorDemo.h"
#include "app/Inicio.h"
#include "exercises/Arrasto.h"
#include "exercises/EscolhaTestes.h"
#include "exercises/Giras.h"
#include "exercises/Ligacao.h"
#include "model/ArrastarN.h"
#include "model/ExeTela.h"
#include "model/Giras.h"
#include "model/Liga.h"
#include "model/Modelo.h"
#include "model/Testes.h"
#include "model/TiposObjeto.h"
#include "navigation/Navegacao.h"
#include "navigation/RespostasDoLink.h"
#include "navigation/frmVerTela.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Menus.h"
#include "startup/configuracao.h"
#include "support/EnvGuard.h"
#include "window/controle.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace oraculo {

inline const QString kSenhaProgresso = QStringLiteral("FernoBikulWQZ");
inline const QString kAluno = QStringLiteral("ALU03");

// Esvazia: the learner empties an essay whose text the screen shows.
enum class Acao { Nada, Certa, Errada, ErradaDepoisCerta, Esvazia };
// What the lesson records: every answer in the register, counts only
// (`grava_teste_detalhe` 0), or every answer with the essays' documents in the grades folder
// (`grava_dissert_ext` 1).
enum class Gravacao { Respostas, Contagem, Copias };
enum class Saida { AltF4, Sair, CaixaFechar, Fim };
// How the learner leaves a screen he goes on from: Page Down or Page Up.
enum class Passagem { Avanca, Recua };
// A link followed from a screen once it is answered, and how the learner comes back from
// the screen it reaches: "Retornar", "Origem", Page Up, or not at all (the run closes there).
enum class Volta { Nenhuma, Retornar, Origem, PaginaAcima, Fica };

// One exercise of the lesson: where it lies, its identity in the register, its weight.
struct Exercicio {
    QString tela;
    uint8_t tipo;
    int32_t indice;
    int32_t item;
    float peso;
};

using Chave = std::tuple<QString, uint8_t, int32_t, int32_t>;
inline Chave chave(const Exercicio& e) { return {e.tela, e.tipo, e.indice, e.item}; }

// The lesson's screens in order, the last without exercises.
inline const QStringList kTelas = {QStringLiteral("n_escolha"), QStringLiteral("n_arrasta"), QStringLiteral("n_liga"),
                                   QStringLiteral("n_figuras"), QStringLiteral("n_prova"), QStringLiteral("n_fim")};

inline const std::vector<Exercicio>& exercicios()
{
    static const std::vector<Exercicio> lista = {
        {"n_escolha", TipoObj::teste, 1, 0, 1.0f},
        {"n_escolha", TipoObj::teste, 2, 0, 1.0f},
        {"n_escolha", TipoObj::preenchimento, 1, 0, 2.0f}, // a statement that weighs 2
        {"n_arrasta", TipoObj::arrastar, 1, 0, 1.0f},
        {"n_arrasta", TipoObj::arrastar, 2, 0, 1.0f},
        {"n_arrasta", TipoObj::gira, 1, 0, 1.0f},
        {"n_liga", TipoObj::liga1, 1, 0, 1.0f},
        {"n_liga", TipoObj::liga1, 2, 0, 1.0f},
        {"n_liga", TipoObj::liga1, 3, 0, 1.0f},
        {"n_figuras", TipoObj::arrastar_imagem, 1, 0, 1.0f},
        {"n_figuras", TipoObj::arrastar_imagem, 2, 0, 1.0f},
        {"n_figuras", TipoObj::arrastar_n, 1, 1, 1.0f},
        {"n_figuras", TipoObj::arrastar_n, 2, 1, 1.0f},
        {"n_figuras", TipoObj::gira_efeito, 1, 0, 1.0f},
        {"n_prova", TipoObj::teste_vest, 1, 0, 1.0f},
        {"n_prova", TipoObj::teste_vest, 2, 0, 1.0f},
        {"n_prova", TipoObj::dissertativa, 1, 0, 1.0f},
    };
    return lista;
}

// The exercise screens that lead by a link to another one: the screen reached, and whether
// each of the two asks for the check before a link leaves it (`avalia_hiperlink`).
// "n_escolha" does not, so a jump from the search takes its answers along unchecked;
// "n_arrasta" does; the screen reached from "n_arrasta" does not, so it shows its right
// answers, which are never the learner's.
inline QString alvoDoLink(const QString& tela)
{
    return tela == QStringLiteral("n_escolha") ? QStringLiteral("n_figuras")
           : tela == QStringLiteral("n_arrasta") ? QStringLiteral("n_liga")
                                                  : QString();
}

inline bool avaliaLink(const QString& tela)
{
    return tela == QStringLiteral("n_arrasta") || tela == QStringLiteral("n_figuras");
}

inline std::vector<Exercicio> exerciciosDe(const QString& tela)
{
    std::vector<Exercicio> r;
    for (const Exercicio& e : exercicios())
        if (e.tela == tela)
            r.push_back(e);
    return r;
}

// A screen visited: one action per exercise of the screen, in the order above, and the
// key that leaves it when the run goes on from it. With `volta`, once answered the learner
// follows the screen's link, gives `acoesAlvo` on the screen reached (one per exercise of
// it) and comes back as `volta` says, to the screen showing what he left on it. `busca`:
// the link is a jump from the search (by the screen's code), not the screen's label.
struct Visita {
    QString tela;
    std::vector<Acao> acoes;
    Passagem saida = Passagem::Avanca;
    Volta volta = Volta::Nenhuma;
    std::vector<Acao> acoesAlvo = {};
    bool busca = false;
    // The link is the screen list's OK on the screen reached (a move that checks nothing),
    // and the way back, but for Fica, the list's OK on this screen.
    bool lista = false;
    // Left by the activation exit of its title label (LicaoNotas::saidaPorAtivacao), which
    // checks the screen as Page Down does and shows the screen after it; with `volta` Fica,
    // the exit of the screen the link reached, which leads back to the screen of the lesson
    // the link left (shown afresh, out of the link).
    bool ativacao = false;
};

// The screen whose activation exit the visit takes, and the screen the exit leads to.
inline QString telaDaSaida(const Visita& v)
{
    return v.volta == Volta::Fica ? alvoDoLink(v.tela) : v.tela;
}

inline QString destinoDaSaida(const Visita& v)
{
    return v.volta == Volta::Fica ? v.tela : kTelas.at(kTelas.indexOf(v.tela) + 1);
}

// Whether following the visit's link checks the screen it leaves.
inline bool linkChecado(const Visita& v)
{
    return !v.lista && (!v.busca || avaliaLink(v.tela));
}

// One run of the lesson.
struct Execucao {
    std::vector<Visita> visitas;
    Saida saida = Saida::Fim;
};

// ---------------------------------------------------------------------------------------
// The oracle

// The value of an answer row: 1 right, 0 wrong, an essay waiting for the teacher, or an
// essay never written (a row of an exam-style lesson's list recorded at its end, counted
// wrong there).
inline constexpr float kRedacao = -1.0f;
inline constexpr float kRedacaoVazia = -2.0f;

struct Esperado {
    // The progress file's answer rows.
    std::map<Chave, float> linhas;
    double acertos = 0, erros = 0; // what the recorded stretches add up to
    bool terminou = false;         // the lesson was played to its end at least once
    // Counts only: each recorded stretch's right and wrong counts, in order.
    bool contagem = false;
    std::vector<std::pair<int, int>> trechos;
    // Essay documents: whether the essay's copy lies in the grades folder.
    bool copias = false;
    bool copia = false;
    // A learner the lesson does not identify: the right and wrong counts of the last run
    // played to its end, which the grades file holds.
    bool identificado = true;
    std::optional<std::pair<int, int>> fimSemIdentificacao;
};

namespace detalhe {

enum class Valor { Certa, Errada, NaoFeita, Redacao };

struct Registro {
    bool exame;
    std::map<Chave, Valor> respostas;
    // The essay's document in the grades folder: written with each recording of its text,
    // removed with the record when the learner empties the essay before his progress file
    // holds it. A row the file holds (`gravadas`) is his answer for good: never recorded
    // again, it keeps its document, or has none.
    bool copia = false;
    const std::map<Chave, float>* gravadas = nullptr;
    void toma(const Chave& k, Valor v)
    {
        if (v == Valor::Redacao && !(gravadas && gravadas->count(k) != 0))
            copia = true;
        if (exame || respostas.find(k) == respostas.end())
            respostas[k] = v;
    }
    void esquece(const Chave& k)
    {
        const auto it = respostas.find(k);
        if (it == respostas.end() || it->second != Valor::Redacao || (gravadas && gravadas->count(k) != 0))
            return;
        if (exame)
            it->second = Valor::NaoFeita;
        else
            respostas.erase(it);
        copia = false;
    }
};

// A wrong answer of these kinds is taken when it is given.
inline bool tomadaAoDar(uint8_t tipo)
{
    return tipo == TipoObj::arrastar || tipo == TipoObj::arrastar_imagem || tipo == TipoObj::arrastar_n ||
           tipo == TipoObj::liga1;
}

// One exercise's action on a visit; `checada`: the screen is left through its check or
// the lesson closed on it, so that what was answered on it is taken.
inline void tomaAcao(Registro& r, const Exercicio& e, Acao a, bool checada)
{
    const Chave k = chave(e);
    if (a == Acao::Esvazia && checada)
        r.esquece(k);
    const bool errada = a == Acao::Errada || a == Acao::ErradaDepoisCerta;
    if (errada && (checada || tomadaAoDar(e.tipo)))
        r.toma(k, e.tipo == TipoObj::dissertativa ? Valor::Redacao : Valor::Errada);
    if (checada && (a == Acao::Certa || a == Acao::ErradaDepoisCerta))
        r.toma(k, e.tipo == TipoObj::dissertativa ? Valor::Redacao : Valor::Certa);
}

// A check without exam style that finds the screen not all right (a wrong answer shown, an
// exercise left) sends the learner back for another try: the screen's wrong answers of the
// kinds shown wrong leave the register, whichever road put them there (the file's rows stay,
// as every recorded row does), and his right answers of the retry are taken.
inline void tentaDeNovo(Registro& r, const std::vector<Exercicio>& lista, const std::vector<Acao>& acoes)
{
    std::set<uint8_t> tiposErrados;
    bool completa = true;
    for (size_t i = 0; i < lista.size(); ++i) {
        completa = completa && (acoes[i] == Acao::Certa || acoes[i] == Acao::ErradaDepoisCerta);
        if (acoes[i] == Acao::Errada && !tomadaAoDar(lista[i].tipo) && lista[i].tipo != TipoObj::dissertativa)
            tiposErrados.insert(lista[i].tipo);
    }
    if (completa)
        return;
    for (const Exercicio& e : lista) {
        const auto it = r.respostas.find(chave(e));
        if (it != r.respostas.end() && it->second == Valor::Errada && tiposErrados.count(e.tipo) != 0)
            r.respostas.erase(it);
    }
    for (const Exercicio& e : lista)
        tomaAcao(r, e, Acao::Certa, true);
}

inline void grava(Esperado& s, const Registro& r, bool fim)
{
    for (const auto& [k, v] : r.respostas) {
        if (s.linhas.count(k) != 0 || (v == Valor::NaoFeita && !fim))
            continue;
        float peso = 1.0f;
        for (const Exercicio& e : exercicios())
            if (chave(e) == k)
                peso = e.peso;
        // A written essay waits for the teacher; one never written (or emptied) is an
        // exercise not answered: wrong at the end, with its statement's weight.
        if (std::get<1>(k) == TipoObj::dissertativa) {
            s.linhas[k] = v == Valor::Redacao ? kRedacao : kRedacaoVazia;
            if (v == Valor::NaoFeita)
                s.erros += peso;
            continue;
        }
        switch (v) {
        case Valor::Certa:
            s.linhas[k] = 1.0f;
            s.acertos += peso;
            break;
        case Valor::Errada:
        case Valor::NaoFeita:
            s.linhas[k] = 0.0f;
            s.erros += peso;
            break;
        case Valor::Redacao: break;
        }
    }
}

} // namespace detalhe

// What the file holds after one more run.
inline void aplica(Esperado& s, const Execucao& x, bool exame)
{
    detalhe::Registro r{exame, {}};
    r.copia = s.copia;
    r.gravadas = &s.linhas;
    if (exame)
        for (const Exercicio& e : exercicios())
            r.respostas[chave(e)] = detalhe::Valor::NaoFeita;
    const bool fim = x.saida == Saida::Fim;
    // In individual style a screen left by Page Up is held unchecked: what a close on it
    // would take is taken at the next hold, a link, an activation exit or the run's end,
    // after what the screens checked meanwhile took. Page Down onto it puts the answers
    // back on it, taken with the visit of it that follows.
    // The held screen and its answers: a visit of a screen put back holds what was put back
    // where he gave nothing new.
    struct Retida {
        QString tela;
        std::vector<Acao> acoes;
    };
    std::optional<Retida> retida, devolvida;
    // The register when the screen was held: an essay emptied there is no answer any more
    // only as it stood then (answered again since, the later answer stands).
    std::map<Chave, detalhe::Valor> registroRetido;
    const auto tomaRetida = [&] {
        const std::vector<Exercicio> lista = retida ? exerciciosDe(retida->tela) : std::vector<Exercicio>{};
        for (size_t i = 0; i < lista.size(); ++i) {
                const Exercicio& e = lista[i];
                const Acao a = retida->acoes[i];
                const auto antes = registroRetido.find(chave(e));
                if (a != Acao::Esvazia || (antes != registroRetido.end() && antes->second == detalhe::Valor::Redacao))
                    detalhe::tomaAcao(r, e, a, true);
            }
        retida.reset();
    };
    for (size_t v = 0; v < x.visitas.size(); ++v) {
        const bool passando = fim || v + 1 < x.visitas.size();
        const bool retidaAqui = passando && !exame && x.visitas[v].saida == Passagem::Recua &&
                                x.visitas[v].volta != Volta::Fica && !x.visitas[v].ativacao &&
                                x.visitas[v].tela != kTelas.first();
        const bool checada = !passando || exame || x.visitas[v].saida == Passagem::Avanca;
        const Visita& visita = x.visitas[v];
        const std::vector<Exercicio> lista = exerciciosDe(visita.tela);
        // A close takes the held answers before the screen it closes on, after the wrong
        // drops that screen took as they were given.
        if (!passando) {
            for (size_t i = 0; i < lista.size(); ++i)
                detalhe::tomaAcao(r, lista[i], visita.acoes[i], false);
            tomaRetida();
        }
        // What he answers again on the screen replaces what was put back.
        std::vector<Acao> acoes = visita.acoes;
        if (devolvida && devolvida->tela == visita.tela)
            for (size_t i = 0; i < lista.size(); ++i)
                if (visita.acoes[i] == Acao::Nada) {
                    acoes[i] = devolvida->acoes[i];
                    detalhe::tomaAcao(r, lista[i], acoes[i], visita.volta == Volta::Fica || checada);
                }
        // Answers put back on a screen the next visit is not on are taken as the move on
        // from it takes them; the oracle's next screen is shown afresh.
        if (devolvida && devolvida->tela != visita.tela) {
            const std::vector<Exercicio> ld = exerciciosDe(devolvida->tela);
            for (size_t i = 0; i < ld.size(); ++i)
                detalhe::tomaAcao(r, ld[i], devolvida->acoes[i], true);
        }
        devolvida.reset();
        if (visita.volta != Volta::Nenhuma) {
            for (size_t i = 0; i < lista.size(); ++i)
                detalhe::tomaAcao(r, lista[i], visita.acoes[i], linkChecado(visita));
            tomaRetida();
            const QString alvo = alvoDoLink(visita.tela);
            const std::vector<Exercicio> la = exerciciosDe(alvo);
            // Its answers count when the link checks it, or when he goes on from it through
            // its check; a screen a link reached that shows its right answers has none of his
            // (the list shows the screen in the sequence, as his to answer).
            const bool seguiu = visita.volta == Volta::Fica && !visita.ativacao && passando;
            const bool mostraRespostas = !visita.lista && !avaliaLink(alvo);
            const bool alvoChecado = !mostraRespostas && (!seguiu || exame || visita.saida == Passagem::Avanca);
            for (size_t i = 0; i < la.size() && alvoChecado; ++i)
                detalhe::tomaAcao(r, la[i], visita.acoesAlvo[i], true);
            // Without exam style, Page Up from the screen the list showed holds it as Page Up
            // holds a screen of the sequence.
            if (visita.lista && seguiu && !exame && visita.saida == Passagem::Recua) {
                tomaRetida();
                retida = Retida{alvo, visita.acoesAlvo};
                registroRetido = r.respostas;
            }
        }
        // Not come back to, the screen left is taken as a close on it would take it.
        for (size_t i = 0; i < lista.size(); ++i)
            detalhe::tomaAcao(r, lista[i], visita.acoes[i], visita.volta == Volta::Fica || checada);
        // Without exam style, Page Down on a screen not all right sends him back to answer it
        // again, and he answers everything right.
        if (passando && !exame && visita.saida == Passagem::Avanca && visita.volta != Volta::Fica &&
            !visita.ativacao)
            detalhe::tentaDeNovo(r, lista, acoes);
        // Page Up onto the screen held puts its answers back on it, as Page Down does.
        std::optional<Retida> posta;
        if (retidaAqui && retida && kTelas.indexOf(retida->tela) + 1 == kTelas.indexOf(visita.tela))
            posta = std::exchange(retida, std::nullopt);
        if (retidaAqui || visita.ativacao)
            tomaRetida();
        if (posta)
            devolvida = std::move(posta);
        if (retidaAqui) {
            retida = Retida{visita.tela, acoes};
            registroRetido = r.respostas;
        }
        else if (retida && passando && visita.saida == Passagem::Avanca && visita.volta == Volta::Nenhuma &&
                 !visita.ativacao && kTelas.indexOf(visita.tela) + 1 == kTelas.indexOf(retida->tela))
            devolvida = std::exchange(retida, std::nullopt);
        // An activation exit records the stretch: the rows it writes are the ones kept.
        if (visita.ativacao)
            detalhe::grava(s, r, false);
    }
    tomaRetida();
    if (devolvida) {
        const std::vector<Exercicio> ld = exerciciosDe(devolvida->tela);
        for (size_t i = 0; i < ld.size(); ++i)
            detalhe::tomaAcao(r, ld[i], devolvida->acoes[i], true);
    }
    detalhe::grava(s, r, fim);
    s.terminou = s.terminou || fim;
    s.copia = r.copia;
}

// ---------------------------------------------------------------------------------------
// A lesson that keeps counts only

namespace detalhe {

struct Placar {
    int acertos = 0, erros = 0;
};

// The screen as the learner leaves it: its right answers and its wrong ones, a wrong drop or
// link counted as it was given (`erros` holds those not counted yet). An exercise not
// answered (a letter never turned, a piece a wrong drop sent back) is neither.
inline std::pair<int, int> contagemTela(const std::vector<Exercicio>& l, const std::vector<Acao>& a, int erros)
{
    int certos = 0;
    for (size_t i = 0; i < l.size(); ++i) {
        if (l[i].tipo == TipoObj::dissertativa)
            continue;
        if (a[i] == Acao::Certa || a[i] == Acao::ErradaDepoisCerta)
            ++certos;
        else if (a[i] == Acao::Errada && !tomadaAoDar(l[i].tipo))
            ++erros;
    }
    return {certos, erros};
}

// The wrong drops and links given on a visit.
inline int errosAoDar(const std::vector<Exercicio>& l, const std::vector<Acao>& a)
{
    int n = 0;
    for (size_t i = 0; i < l.size(); ++i)
        n += tomadaAoDar(l[i].tipo) && (a[i] == Acao::Errada || a[i] == Acao::ErradaDepoisCerta) ? 1 : 0;
    return n;
}

// A close (or a road that records a screen left unchecked) counts the screen as it stands.
inline void conta(Placar& p, const std::vector<Exercicio>& l, const std::vector<Acao>& a, int& erros)
{
    const auto [c, e] = contagemTela(l, a, erros);
    p.acertos += c;
    p.erros += e;
    erros = 0;
}

// The screen's check. In exam style it counts the screen and lets the learner go. Without
// it, a screen not wholly answered keeps him uncounted, one with a wrong answer is counted
// and keeps him: he answers everything right and the next check counts that.
inline void checa(Placar& p, const std::vector<Exercicio>& l, const std::vector<Acao>& a, int& erros, bool exame)
{
    if (exame) {
        conta(p, l, a, erros);
        return;
    }
    bool completa = true, errada = false;
    int itens = 0;
    for (size_t i = 0; i < l.size(); ++i) {
        const bool feita = a[i] == Acao::Certa || a[i] == Acao::ErradaDepoisCerta ||
                           (a[i] == Acao::Errada && !tomadaAoDar(l[i].tipo));
        completa = completa && feita;
        errada = errada || (a[i] == Acao::Errada && l[i].tipo != TipoObj::dissertativa);
        itens += l[i].tipo == TipoObj::dissertativa ? 0 : 1;
    }
    if (completa)
        conta(p, l, a, erros);
    if (!completa || errada) {
        p.acertos += itens;
        p.erros += erros;
        erros = 0;
    }
}

} // namespace detalhe

// What the progress file of a lesson that keeps counts only holds after one more run: a
// stretch row at each activation exit and at the run's close or end, each with the counts of
// the checks and the closes it holds; the total (at an end) is the stretches' sum. A screen
// left unchecked (Page Up without exam style, a link that does not check it, in exam style
// any link) is held as a close on it would count it, and counted by the next road that
// records (another hold or link, an activation exit, the close or the end), unless the
// learner comes back to it first: then its answers are back on it, for the road that leaves
// it to count. Answers that come back on a screen counted (by the check of the link that
// left it, without exam style) are not counted again by a close, a hold or a check: a check
// there counts the exercises answered since.
inline void aplicaContagem(Esperado& s, const Execucao& x, bool exame)
{
    using detalhe::checa;
    using detalhe::conta;
    struct Guardada {
        QString tela;
        std::vector<Acao> acoes;
        int erros;
        bool contada;
    };
    detalhe::Placar p;
    const bool fim = x.saida == Saida::Fim;
    const size_t trechosAntes = s.trechos.size();
    std::optional<Guardada> guardada, devolvida;
    const auto toma = [&] {
        if (guardada && !guardada->contada)
            conta(p, exerciciosDe(guardada->tela), guardada->acoes, guardada->erros);
        guardada.reset();
    };
    const auto grava = [&] {
        toma();
        s.trechos.push_back({p.acertos, p.erros});
        s.acertos += p.acertos;
        s.erros += p.erros;
        p = {};
    };
    for (size_t v = 0; v < x.visitas.size(); ++v) {
        const bool passando = fim || v + 1 < x.visitas.size();
        const Visita& visita = x.visitas[v];
        const std::vector<Exercicio> lista = exerciciosDe(visita.tela);
        std::vector<Acao> acoes = visita.acoes;
        int erros = detalhe::errosAoDar(lista, acoes);
        // Whether the answers the screen shows are counted already: a close or a hold on it
        // counts nothing then.
        bool contada = false;
        // What a check on answers that came back counted counts: the exercises answered since.
        std::vector<Acao> novas(acoes.size(), Acao::Nada);
        // Page Down onto a held screen put its answers back: what he answers again replaces them.
        if (devolvida && devolvida->tela == visita.tela) {
            for (size_t i = 0; i < acoes.size(); ++i) {
                if (devolvida->acoes[i] == Acao::Nada)
                    novas[i] = acoes[i];
                if (acoes[i] == Acao::Nada)
                    acoes[i] = devolvida->acoes[i];
            }
            erros += devolvida->erros;
            contada = devolvida->contada;
        } else if (devolvida && !devolvida->contada) {
            // Put back on a screen the next visit is not on: the move on from it counts them.
            conta(p, exerciciosDe(devolvida->tela), devolvida->acoes, devolvida->erros);
        }
        // The screen's check, or, on answers that came back counted, the count of those since.
        const auto checaTela = [&] {
            if (!contada) {
                checa(p, lista, acoes, erros, exame);
                return;
            }
            int errosNovos = detalhe::errosAoDar(lista, novas);
            conta(p, lista, novas, errosNovos);
        };
        devolvida.reset();
        if (visita.volta != Volta::Nenhuma) {
            // In exam style what the link's check counts is held, as a link that does not
            // check holds what a close would count.
            const bool contaNoLink = linkChecado(visita) && !exame;
            if (contaNoLink) {
                checaTela();
                contada = true;
                // He comes back to the answers the check counted and answers nothing more.
                std::fill(novas.begin(), novas.end(), Acao::Nada);
            }
            const QString alvo = alvoDoLink(visita.tela);
            // The list's move onto the screen whose answers are held puts them back on it, and
            // so does a jump from the search onto it when it shows his answers: they are
            // counted with what he answers there, once, by the road that leaves it (what came
            // back counted already, only the exercises answered since).
            std::optional<Guardada> noAlvo;
            if ((visita.lista || (visita.busca && avaliaLink(alvo))) && guardada && guardada->tela == alvo)
                noAlvo = std::exchange(guardada, std::nullopt);
            toma();
            const std::vector<Exercicio> la = exerciciosDe(alvo);
            std::vector<Acao> acoesAlvo = visita.acoesAlvo;
            for (size_t i = 0; noAlvo && i < acoesAlvo.size(); ++i) {
                if (noAlvo->contada && noAlvo->acoes[i] != Acao::Nada)
                    acoesAlvo[i] = Acao::Nada;
                else if (!noAlvo->contada && acoesAlvo[i] == Acao::Nada)
                    acoesAlvo[i] = noAlvo->acoes[i];
            }
            int errosAlvo = detalhe::errosAoDar(la, noAlvo && !noAlvo->contada ? visita.acoesAlvo : acoesAlvo) +
                            (noAlvo && !noAlvo->contada ? noAlvo->erros : 0);
            // A screen reached that shows its right answers has none of his.
            const bool mostraRespostas = !visita.lista && !avaliaLink(alvo);
            if (visita.volta == Volta::Fica) {
                if (!contaNoLink)
                    guardada = Guardada{visita.tela, acoes, erros, contada};
                if (!mostraRespostas) {
                    if (visita.ativacao || (passando && (exame || visita.saida == Passagem::Avanca))) {
                        checa(p, la, acoesAlvo, errosAlvo, exame);
                    } else if (!passando) {
                        conta(p, la, acoesAlvo, errosAlvo);
                    } else if (visita.lista) {
                        // Page Up from the screen the list showed holds it, after the hold
                        // of the screen the list left is counted.
                        toma();
                        guardada = Guardada{alvo, acoesAlvo, errosAlvo, false};
                    }
                }
                if (visita.ativacao)
                    grava();
                continue;
            }
            if (!mostraRespostas) {
                if (visita.lista)
                    // The list's move back leaves the screen it showed unchecked: held as a
                    // close on it would count it, until a road records it or a move brings
                    // him back to it, his answers on it again.
                    guardada = Guardada{alvo, acoesAlvo, errosAlvo, false};
                else if (exame || avaliaLink(alvo))
                    checa(p, la, acoesAlvo, errosAlvo, exame);
                else
                    conta(p, la, acoesAlvo, errosAlvo);
            }
        }
        const bool retidaAqui = passando && !exame && visita.saida == Passagem::Recua && !visita.ativacao &&
                                visita.tela != kTelas.first();
        if (visita.ativacao) {
            checaTela();
            grava();
        } else if (!passando) {
            if (!contada)
                conta(p, lista, acoes, erros);
        } else if (retidaAqui) {
            // Page Up onto the screen held puts its answers back on it, as Page Down does.
            std::optional<Guardada> posta;
            if (guardada && kTelas.indexOf(guardada->tela) + 1 == kTelas.indexOf(visita.tela))
                posta = std::exchange(guardada, std::nullopt);
            toma();
            guardada = Guardada{visita.tela, acoes, erros, contada};
            devolvida = std::move(posta);
        } else if (exame || visita.saida == Passagem::Avanca) {
            checaTela();
            if (guardada && visita.saida == Passagem::Avanca && visita.volta == Volta::Nenhuma &&
                kTelas.indexOf(visita.tela) + 1 == kTelas.indexOf(guardada->tela))
                devolvida = std::exchange(guardada, std::nullopt);
        }
    }
    if (devolvida && !devolvida->contada)
        conta(p, exerciciosDe(devolvida->tela), devolvida->acoes, devolvida->erros);
    grava();
    s.terminou = s.terminou || fim;
    // Without identification the run's counts are the end's: every stretch of the run.
    if (fim) {
        std::pair<int, int> run{0, 0};
        for (size_t t = trechosAntes; t < s.trechos.size(); ++t) {
            run.first += s.trechos[t].first;
            run.second += s.trechos[t].second;
        }
        s.fimSemIdentificacao = run;
    }
}

// What the files hold after one more run, by what the lesson records.
inline void aplica(Esperado& s, const Execucao& x, bool exame, Gravacao g)
{
    s.contagem = g == Gravacao::Contagem;
    s.copias = g == Gravacao::Copias;
    if (s.contagem)
        aplicaContagem(s, x, exame);
    else
        aplica(s, x, exame);
}

// ---------------------------------------------------------------------------------------
// The lesson

namespace detalhe {

inline Tela telaComRotulo(const QString& codigo)
{
    Tela t;
    t.codigo = codigo;
    t.titulo = codigo;
    t.cor = bgr(236, 240, 250);
    t.rotulos = {{codigo, 100, 20, 600, 40, 20, bgr(20, 40, 110), 0, 0, 1}};
    return t;
}

inline std::vector<Tela> telas()
{
    Tela escolha = telaComRotulo("n_escolha");
    escolha.testes = {{{"São Paulo", "Brasília", "Rio de Janeiro"}, "b", 110, 100, 400, 44},
                      {{"Azul", "Verde", "Amarelo"}, "c", 110, 200, 400, 44}};
    escolha.preenchimentos = {{"Terra", 470, 300, 160, 32}};
    Tela arrasta = telaComRotulo("n_arrasta");
    arrasta.arrastar = {{"azul", 500, 100, 220, 100, 130, 36}, {"verde", 500, 200, 220, 200, 130, 36}};
    arrasta.giras = {{{kCasaDemo, kFlorDemo, kEstrelaDemo}, 2, 470, 300, 100, 100}};
    Tela liga = telaComRotulo("n_liga");
    liga.ligas = {{kFormasLigaDemo.at(0), 150, 100, kContornosLigaDemo.at(0), 530, 400, 90, 90},
                  {kFormasLigaDemo.at(1), 150, 250, kContornosLigaDemo.at(1), 530, 100, 90, 90},
                  {kFormasLigaDemo.at(2), 150, 400, kContornosLigaDemo.at(2), 530, 250, 90, 90}};
    Tela figuras = telaComRotulo("n_figuras");
    figuras.arrastarImagens = {{kCasaDemo, 60, 100, 300, 100, 80, 80}, {kEstrelaDemo, 60, 250, 300, 250, 80, 80}};
    figuras.alvosN = {{500, 100, 120, 120, {{kFlorDemo, 650, 100, 60, 60}}},
                      {500, 300, 120, 120, {{kCasaDemo, 650, 300, 60, 60}}}};
    figuras.girasEfeito = {{{kGiraCirculoDemo, kGiraTrianguloDemo, kGiraQuadradoDemo}, 3, 60, 420, 120, 120}};
    return {escolha, arrasta, liga, figuras, telaComRotulo("n_prova"), telaComRotulo("n_fim")};
}

// The exam-style tests (three alternatives each; the second and the third are right) and
// the essay of the screen "n_prova", which the demo's writer does not know.
inline void gravaProva(db::Database& bd)
{
    int16_t posicao = 10;
    const auto naLista = [&](const char* objeto, int indice) {
        bd.insertRow("posicao", {{"tela", "n_prova"}, {"objeto", objeto}, {"indice", int16_t(indice)},
                                 {"posicao", ++posicao}, {"exercicio", vb::Value::byte(0)}});
    };
    for (int t = 1; t <= 2; ++t) {
        naLista("teste_vest", t);
        bd.insertRow("testes_vest", {{"tela", "n_prova"}, {"indice", int32_t(t)}, {"imagem", vb::Value::byte(0)},
                                     {"unicode", vb::Value::byte(1)}, {"resposta", vb::Value::byte(t + 1)},
                                     {"distancia_h", int32_t(300)}});
        for (int a = 1; a <= 3; ++a)
            bd.insertRow("testes_vest_alt",
                         {{"tela", "n_prova"}, {"indice", int32_t(t)}, {"indice_obj", int16_t(a)},
                          {"alternativa", QStringLiteral("Alternativa %1 do teste %2").arg(a).arg(t)},
                          {"borda", int16_t(0)}, {"barrarolamento", vb::Value::byte(0)},
                          {"esquerdo", int32_t(2000)}, {"topo", int32_t(1500 * t + 400 * a)},
                          {"largura", int32_t(5000)}, {"altura", int32_t(350)}, {"estilofundo", vb::Value::byte(1)}});
    }
    naLista("dissertativa", 1);
    bd.insertRow("dissertativa", {{"tela", "n_prova"}, {"indice", int32_t(1)}, {"esquerdo", int32_t(1500)},
                                  {"topo", int32_t(5500)}, {"largura", int32_t(6000)}, {"altura", int32_t(1500)},
                                  {"barrarolamento", int16_t(2)}, {"cor_fundo", int32_t(0xFFFFFF)},
                                  {"borda", vb::Value::byte(1)}, {"transparente", vb::Value::byte(0)}});
}

} // namespace detalhe

// The lesson's folder (the demo's files, the lesson above in its trovo.mdb) with its
// grades folder and configuration, kept across the runs of one learner's history.
struct LicaoNotas {
    QTemporaryDir pasta;
    QTemporaryDir notas;
    QTemporaryDir config;
    EnvGuard configuracao{"XDG_CONFIG_HOME", config.path().toUtf8()};
    EnvGuard dados{"XDG_DATA_HOME", (config.path() + "/dados").toUtf8()};
    EnvGuard cache{"XDG_CACHE_HOME", (config.path() + "/cache").toUtf8()};
    bool exame;

    // `links`: the last screen and the essay's screen "n_prova" each show a second label
    // that leads to the other, so that "n_prova" is reached and left by links, and the
    // exercise screens that have a link target (`alvoDoLink`) a second label leading to it.
    // Not `identificado`: the lesson asks nobody to identify himself and sets no aim, so that
    // its end records the grade in the grades file of the learner named on the command line.
    explicit LicaoNotas(bool exame, bool links = false, Gravacao gravacao = Gravacao::Respostas,
                        bool identificado = true)
        : exame(exame)
    {
        copiaPasta(modelo(), pasta.path());
        auto bd = db::Database::open(pasta.filePath("trovo.mdb"), db::OpenMode::ReadWrite);
        db::Transaction t(*bd);
        bd->execute("DELETE FROM aula_tela");
        for (Tela tela : detalhe::telas()) {
            const QString para = tela.codigo == "n_fim"     ? QStringLiteral("n_prova")
                                 : tela.codigo == "n_prova" ? QStringLiteral("n_fim")
                                                            : alvoDoLink(tela.codigo);
            if (links && !para.isEmpty()) {
                Rotulo r{para, 600, 520, 180, 40, 14, bgr(20, 40, 110)};
                r.link = para;
                tela.rotulos.push_back(r);
            }
            gravaTela(*bd, tela);
        }
        detalhe::gravaProva(*bd);
        for (const QString& codigo : kTelas)
            if (avaliaLink(codigo))
                bd->execute("UPDATE tela SET avalia_hiperlink = 1 WHERE codigo = ?", {codigo});
        for (int i = 0; i < kTelas.size(); ++i)
            bd->insertRow("aula_tela", {{"codigo_aula", kProjetoDemo}, {"codigo_tela", kTelas.at(i)},
                                        {"sequencia", int32_t(i + 1)}});
        // Every exercise is one, so that an exam-style lesson enters them all at its start.
        QStringList marcas(kObjetosExercicio.size(), QStringLiteral("?"));
        const db::Values objetos(kObjetosExercicio.begin(), kObjetosExercicio.end());
        bd->execute("UPDATE posicao SET exercicio = 1 WHERE tela LIKE 'n\\_%' ESCAPE '\\' AND objeto IN ("
                        + marcas.join(QLatin1Char(',')) + ")",
                    objetos);
        for (const Exercicio& e : exercicios())
            if (e.peso != 1.0f)
                bd->insertRow("objenunciado", {{"tela", e.tela}, {"tipoobj", vb::Value::byte(e.tipo)},
                                               {"indice", e.indice}, {"enunciado", "Enunciado"}, {"peso", e.peso}});
        bd->execute("UPDATE descricao SET n_telas = ?, teste_vest = ?, grava_teste_detalhe = ?, grava_dissert_ext = ?",
                    {int32_t(kTelas.size()), vb::Value::byte(exame ? 1 : 0),
                     vb::Value::byte(gravacao == Gravacao::Contagem ? 0 : 1),
                     vb::Value::byte(gravacao == Gravacao::Copias ? 1 : 0)});
        if (!identificado)
            bd->execute("UPDATE descricao SET solicitaident = 0, porcentagem_acertos = 0");
        t.commit();
    }

    // The title label of screen `tela` becomes an activation exit that records the screen
    // left and leads to screen `destino`.
    void saidaPorAtivacao(const QString& tela, const QString& destino)
    {
        auto bd = db::Database::open(pasta.filePath("trovo.mdb"), db::OpenMode::ReadWrite);
        bd->execute("UPDATE rotulos SET funcaoativa = 1 WHERE tela = ? AND indice = 1", {tela});
        bd->insertRow("objativa", {{"tela", tela}, {"tipoobj", vb::Value::byte(TipoObj::rotulo)},
                                   {"indice", int32_t(1)}, {"nota", 0.0f},
                                   {"telaativa", destino},
                                   {"tipoobjativa", vb::Value::byte(0)}, {"indiceativa", int32_t(0)},
                                   {"tipoobjdesativa", vb::Value::byte(0)}, {"indicedesativa", int32_t(0)},
                                   {"retornalink", vb::Value::byte(1)}});
    }

    // Gap `lacuna` of screen `tela` takes a wrong piece: pasted into it, kept pending.
    void colaErrado(const QString& tela, int lacuna)
    {
        auto bd = db::Database::open(pasta.filePath("trovo.mdb"), db::OpenMode::ReadWrite);
        bd->execute("UPDATE soltar SET colar_errado = 1 WHERE tela = ? AND indice = ?", {tela, int32_t(lacuna)});
    }

    // The demo's files, written once per process (its film and sounds take a while).
    static QString modelo()
    {
        static QTemporaryDir pasta;
        static const bool escrita = (GeraProjetoDemo(pasta.path(), true), true);
        (void)escrita;
        return pasta.path();
    }

    static void copiaPasta(const QString& de, const QString& para)
    {
        QDir().mkpath(para);
        const QDir origem(de);
        for (const QFileInfo& f : origem.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString destino = QDir(para).filePath(f.fileName());
            if (f.isDir())
                copiaPasta(f.filePath(), destino);
            else
                QFile::copy(f.filePath(), destino);
        }
    }

    QString arquivoProgresso() const { return notas.filePath(kAluno.leftJustified(12) + kProjetoDemo + ".mdb"); }
};

// ---------------------------------------------------------------------------------------
// The learner at the real player

namespace detalhe {

// Every question answered as the learner would: the end's offer to review pending
// exercises declined, anything else with its first button.
inline forms::ScriptedDialogs::Action responde()
{
    return [](forms::ModalForm& f) {
        for (QRadioButton* r : f.dialog().findChildren<QRadioButton*>())
            if (r->text() == QStringLiteral("Não")) {
                r->setChecked(true);
                for (QPushButton* b : f.dialog().findChildren<QPushButton*>())
                    if (b->text() == QStringLiteral("OK")) {
                        b->click();
                        return;
                    }
            }
        f.press(0);
    };
}

inline void solta(controle& janela, QWidget* alvo, const QString& familia, int indice)
{
    std::unique_ptr<QMimeData> dados(dadosArrasto(janela, familia, static_cast<int16_t>(indice)));
    QDragEnterEvent entra(QPoint(5, 5), Qt::MoveAction, dados.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(alvo, &entra);
    QDropEvent cai(QPointF(5, 5), Qt::MoveAction, dados.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(alvo, &cai);
}

} // namespace detalhe

class Aluno {
public:
    explicit Aluno(LicaoNotas& licao) : m_licao(licao), m_servicos{m_dialogs} {}
    ~Aluno() { QDir::setCurrent(m_pastaAntes); }

    EstadoPlayer& p() { return m_p; }
    forms::ScriptedDialogs& dialogs() { return m_dialogs; }

    // Starts the player as the learner on the command line; false when it did not show.
    bool inicia()
    {
        respondeAte(40);
        const ResultadoInicio r =
            Main(m_p, OpcoesInicio{m_licao.pasta.path(), {m_licao.notas.path(), "individual", kAluno}, {}}, m_servicos);
        return r == ResultadoInicio::JanelaMostrada &&
               QTest::qWaitFor([&] { return !m_p.inicio.lFundoVisivel; }, 20000);
    }

    // Plays one run; the failures it meets are described in `falha`. `feita` receives the
    // run as the learner could play it: a wrong drop on a target the screen already shows
    // filled (as a former run left it) is refused by the screen and gives no answer, and a
    // link cannot be wrong first when every other item is linked already, nor from an item
    // the screen shows linked (its answers put back), and an item whose wrong link stands
    // drawn takes no link at all.
    bool joga(const Execucao& x, std::string& falha, Execucao& feita)
    {
        feita = x;
        if (!inicia()) {
            falha = "the player did not start";
            return false;
        }
        const bool fim = x.saida == Saida::Fim;
        bool chegou = false;
        bool devolvida = false; // the move came back to a screen whose held answers it put back
        bool voltouARetida = false; // so did a step back, holding the screen it left
        for (size_t v = 0; v < x.visitas.size(); ++v) {
            const Visita& visita = x.visitas[v];
            // An activation exit has shown the screen already.
            // So has Page Down or Page Up that moved onto it: the screen stays as it is shown.
            bool mostrada = v > 0 && (x.visitas[v - 1].ativacao || chegou) && m_p.modelo.objTelaAtual &&
                            m_p.modelo.objTelaAtual->codigo == visita.tela;
            chegou = false;
            // Page Up or Page Down may reach a screen whose answers were held (left by the list,
            // or by Page Up), his answers shown on it again: he leaves it by the list, which holds
            // them again as a close on it would take them, and does not vanish from it.
            if (!mostrada && devolvida && espera()) {
                vaiPelaLista(visita.tela);
                mostrada = chega(visita.tela);
            }
            devolvida = false;
            // A step back onto a screen held puts its answers back on it while it holds the
            // screen left: every road of his out of it takes them, so showing another screen
            // takes them as a hold followed by a recording would, the other hold left waiting.
            if (!mostrada && voltouARetida)
                tomaAsDaTelaMostrada();
            voltouARetida = false;
            if (!mostrada && !abre(visita.tela)) {
                falha = "screen " + visita.tela.toStdString() + " did not open";
                return false;
            }
            // Wrong answers first: a wrong drop or link needs a target still free.
            const std::vector<Exercicio> lista = exerciciosDe(visita.tela);
            m_aberta = !mostrada;
            for (const bool errados : {true, false})
                for (size_t i = 0; i < lista.size(); ++i)
                    if ((visita.acoes[i] == Acao::Errada || visita.acoes[i] == Acao::ErradaDepoisCerta) == errados)
                        feita.visitas[v].acoes[i] = responde(lista[i], visita.acoes[i]);
            m_aberta = false;
            if (visita.volta != Volta::Nenhuma && !segueLink(visita, feita.visitas[v], falha))
                return false;
            if (visita.ativacao) {
                if (!saiPelaAtivacao(visita)) {
                    falha = "the activation exit did not leave " + visita.tela.toStdString();
                    return false;
                }
            } else if (fim || v + 1 < x.visitas.size()) {
                // Past a link that stays, he goes on from the screen it reached.
                const Visita deixada = visita.volta == Volta::Fica ? Visita{alvoDoLink(visita.tela), {}} : visita;
                const QString retida = m_p.nav->estado.salvas.origem;
                if (visita.saida == Passagem::Recua ? !recua(deixada) : !passa(deixada)) {
                    falha = std::string(visita.saida == Passagem::Recua ? "Page Up" : "Page Down") +
                            " did not leave " + deixada.tela.toStdString();
                    return false;
                }
                chegou = m_p.modelo.objTelaAtual && m_p.modelo.objTelaAtual->codigo != visita.tela;
                devolvida = !retida.isEmpty() && m_p.modelo.objTelaAtual &&
                            m_p.modelo.objTelaAtual->codigo == retida && m_p.nav->estado.salvas.origem.isEmpty();
                voltouARetida = !retida.isEmpty() && m_p.modelo.objTelaAtual &&
                                m_p.modelo.objTelaAtual->codigo == retida &&
                                !m_p.nav->estado.salvas.origem.isEmpty() && m_p.nav->estado.salvas.origem != retida;
            }
        }
        controle& janela = *m_p.objJanelaBase;
        respondeAte(40);
        switch (x.saida) {
        case Saida::AltF4: QTest::keyClick(janela.picCorpo, Qt::Key_F4, Qt::AltModifier); break;
        case Saida::Sair: janela.mnuabandonar->action()->trigger(); break;
        case Saida::CaixaFechar: janela.close(); break;
        case Saida::Fim: {
            // The answers on the screen shown (put back on it, or shown while another screen
            // is held) are taken as leaving it takes them, before the last screen is shown.
            if (voltouARetida || devolvida)
                tomaAsDaTelaMostrada();
            const int16_t ultima = m_p.modelo.nTotalTelas;
            m_p.modelo.nTelaAtual = ultima;
            if (!abre(kTelas.last()) || !espera()) {
                falha = "the last screen did not open";
                return false;
            }
            janela.servicos().mnuavancar_Click(janela);
            break;
        }
        }
        if (!QTest::qWaitFor([&janela] { return janela.descarregada(); }, 30000)) {
            falha = "the lesson did not end";
            return false;
        }
        return true;
    }

private:
    void respondeAte(size_t n)
    {
        while (m_respostas < n) {
            m_dialogs.answer(detalhe::responde());
            ++m_respostas;
        }
    }

    // The learner waits until the keys move the lesson again: the guard against a held key
    // (Timer2) runs out at once instead of after its second and a half.
    bool espera()
    {
        controle& janela = *m_p.objJanelaBase;
        if (janela.Timer2->enabled())
            emit janela.Timer2->tick();
        return QTest::qWaitFor([&] { return !janela.Timer2->enabled(); }, 30000);
    }

public:
    // Waits until screen `codigo` is shown.
    bool chega(const QString& codigo)
    {
        return QTest::qWaitFor([&] { return m_p.modelo.objTelaAtual && m_p.modelo.objTelaAtual->codigo == codigo; },
                               20000);
    }

    // Waits until the guard against a held key lets the keys move the lesson again.
    bool livre()
    {
        return QTest::qWaitFor([&] { return !m_p.objJanelaBase->Timer2->enabled(); }, 30000);
    }

    // Shows screen `codigo` as the learner would reach it.
    bool abre(const QString& codigo)
    {
        controle& janela = *m_p.objJanelaBase;
        // In exam style, answers still held for the very screen shown afresh are taken first,
        // as the jump from the search that shows a screen afresh takes them: what he answers
        // on it now replaces them, and they do not come back later over those answers (no
        // learner's road shows the screen afresh while they wait to come back on it).
        if (m_p.nav->estado.salvas.origem == codigo && m_p.modelo.objProjetoAtual &&
            m_p.modelo.objProjetoAtual->teste_vest == 1) {
            tomaRespostasDoLink(*m_p.nav);
            m_p.nav->estado.salvas = RespostasSalvas{};
        }
        m_p.modelo.sProximaTela = codigo;
        janela.servicos().apagar_Tela();
        janela.servicos().carregar_tela(codigo, true);
        m_p.modelo.nTelaAtual = static_cast<int16_t>(kTelas.indexOf(codigo) + 1);
        return m_p.modelo.objTelaAtual && m_p.modelo.objTelaAtual->codigo == codigo;
    }

private:

    // Follows the link of the screen (its second label), answers the screen reached and
    // comes back as the visit says; a return the check refuses is answered right and tried
    // again, as a learner kept on the screen would.
    bool segueLink(const Visita& visita, Visita& feita, std::string& falha)
    {
        controle& janela = *m_p.objJanelaBase;
        const QString alvo = alvoDoLink(visita.tela);
        const auto mostrada = [&](const QString& codigo) {
            return QTest::qWaitFor([&] { return m_p.modelo.objTelaAtual && m_p.modelo.objTelaAtual->codigo == codigo; },
                                   5000);
        };
        respondeAte(m_dialogs.asked().size() + 40);
        if (!espera() || !janela.rotulo.IsLoaded(2)) {
            falha = "the link of " + visita.tela.toStdString() + " is not there";
            return false;
        }
        if (visita.lista) {
            vaiPelaLista(alvo);
        } else if (visita.busca) {
            LinkTela(*m_p.nav, janela, alvo);
        } else {
            // The guard between object links runs out at once instead of after its second and a half.
            if (janela.TimerDelayLink->enabled())
                emit janela.TimerDelayLink->tick();
            QTest::mouseClick(janela.rotulo[2], Qt::LeftButton);
        }
        if (!mostrada(alvo)) {
            falha = "the link of " + visita.tela.toStdString() + " did not lead to " + alvo.toStdString();
            return false;
        }
        const std::vector<Exercicio> la = exerciciosDe(alvo);
        feita.acoesAlvo = visita.acoesAlvo;
        // A screen the link does not check shows its exercises solved: what the learner
        // tries on it gives no answer of his. The list shows it as his to answer.
        for (const bool errados : {true, false})
            for (size_t i = 0; i < la.size(); ++i)
                if ((visita.acoesAlvo[i] == Acao::Errada || visita.acoesAlvo[i] == Acao::ErradaDepoisCerta) == errados) {
                    const Acao dada = responde(la[i], visita.acoesAlvo[i]);
                    feita.acoesAlvo[i] = avaliaLink(alvo) || visita.lista ? dada : Acao::Nada;
                }
        if (visita.volta == Volta::Fica)
            return true;
        for (int tentativa = 0; tentativa < 3; ++tentativa) {
            respondeAte(m_dialogs.asked().size() + 40);
            if (!espera())
                break;
            if (visita.lista)
                vaiPelaLista(visita.tela);
            else if (visita.volta == Volta::Retornar)
                janela.mnuretornar->action()->trigger();
            else if (visita.volta == Volta::Origem)
                janela.mnuorigem->action()->trigger();
            else
                QTest::keyClick(janela.picCorpo, Qt::Key_PageUp);
            if (mostrada(visita.tela))
                return true;
            for (const Exercicio& e : la)
                responde(e, Acao::Certa);
        }
        falha = "the learner did not come back from " + alvo.toStdString() + " to " + visita.tela.toStdString();
        return false;
    }

public:
    // A click on the screen's second label, once the guard between object links lets it
    // through; true when its link shows screen `para`.
    bool seguePeloRotulo(const QString& para)
    {
        controle& janela = *m_p.objJanelaBase;
        if (!janela.rotulo.IsLoaded(2) ||
            !QTest::qWaitFor([&] { return !janela.TimerDelayLink->enabled(); }, 30000))
            return false;
        QTest::mouseClick(janela.rotulo[2], Qt::LeftButton);
        return QTest::qWaitFor(
            [&] { return m_p.modelo.objTelaAtual && m_p.modelo.objTelaAtual->codigo == para; }, 20000);
    }

    // The screen list opened, the lesson's screen `codigo` chosen in it and OK.
    void vaiPelaLista(const QString& codigo)
    {
        frmVerTela lista(*m_p.nav);
        const QString posicao = QStringLiteral("%1").arg(kTelas.indexOf(codigo) + 1, 6, 10, QLatin1Char('0'));
        if (QTreeWidgetItem* no = lista.no(QStringLiteral("T") + posicao + codigo)) {
            lista.trPasta->setCurrentItem(no);
            lista.btnSel_Click();
        }
    }

    // Page Down until the screen is left; a screen the check sends back to is answered
    // right again (its wrong answers were taken away for another try). The screen after
    // the place of the sequence a jump left may be the very screen it reached: the move
    // shows in the place, not in the code.
    bool passa(const Visita& visita)
    {
        controle& janela = *m_p.objJanelaBase;
        for (int tentativa = 0; tentativa < 4; ++tentativa) {
            respondeAte(m_dialogs.asked().size() + 40);
            if (!espera())
                return false;
            // Out of a link, the advance may show the same screen again in the sequence:
            // a move is told by the place in the sequence, not by the screen.
            const int16_t lugar = m_p.modelo.nTelaAtual;
            janela.servicos().mnuavancar_Click(janela);
            if (m_p.modelo.objTelaAtual &&
                (m_p.modelo.objTelaAtual->codigo != visita.tela || m_p.modelo.nTelaAtual != lugar))
                return true;
            for (const Exercicio& e : exerciciosDe(visita.tela))
                responde(e, Acao::Certa);
        }
        return false;
    }

private:
    // A click on the screen's title label, whose activation exit leads to the next screen.
    bool saiPelaAtivacao(const Visita& visita)
    {
        controle& janela = *m_p.objJanelaBase;
        respondeAte(m_dialogs.asked().size() + 40);
        if (!espera() || !janela.rotulo.IsLoaded(1))
            return false;
        QTest::mouseClick(janela.rotulo[1], Qt::LeftButton);
        const QString seguinte = destinoDaSaida(visita);
        return QTest::qWaitFor(
            [&] { return m_p.modelo.objTelaAtual && m_p.modelo.objTelaAtual->codigo == seguinte; }, 5000);
    }

    // Page Up, which leaves every screen but the first (there the player beeps and the
    // learner goes on from it all the same).
    // The answers on the screen shown taken into the register as the hold of it followed by
    // a recording takes them; the answers held for another screen keep waiting.
    void tomaAsDaTelaMostrada()
    {
        RespostasSalvas outra = std::exchange(m_p.nav->estado.salvas, RespostasSalvas{});
        ArmazenaVetorTestes(*m_p.nav, *m_p.objJanelaBase, false);
        tomaRespostasDoLink(*m_p.nav);
        m_p.nav->estado.salvas = std::move(outra);
    }

    bool recua(const Visita& visita)
    {
        controle& janela = *m_p.objJanelaBase;
        respondeAte(m_dialogs.asked().size() + 40);
        if (!espera())
            return false;
        const auto voltar = janela.servicos().menus.find(QStringLiteral("mnuvoltar"));
        if (voltar == janela.servicos().menus.end() || !voltar->second)
            return false;
        // On the first place of the sequence (a screen a link reached from the first screen
        // too) Page Up beeps and stays.
        const bool primeira = m_p.modelo.nTelaAtual <= 1;
        voltar->second(janela);
        return primeira || visita.tela == kTelas.first() ||
               (m_p.modelo.objTelaAtual && m_p.modelo.objTelaAtual->codigo != visita.tela);
    }

public:
    ContextoExercicios& ctx() { return *m_p.exercicios; }

    // The right place or picture of an exercise, and a wrong one.
    static int certo(const Exercicio& e) { return e.tipo == TipoObj::teste_vest ? e.indice + 1 : e.indice; }

    // Gives the answer; what the screen took of it.
    Acao responde(const Exercicio& e, Acao a)
    {
        if (a == Acao::Nada)
            return a;
        if (a == Acao::ErradaDepoisCerta) {
            const Acao primeira = responde(e, Acao::Errada);
            responde(e, Acao::Certa);
            return primeira == Acao::Errada ? a : Acao::Certa;
        }
        const bool bem = a == Acao::Certa;
        controle& janela = *m_p.objJanelaBase;
        const NivelModelo& n = m_p.modelo.atual;
        const int outro = e.indice == 1 ? 2 : 1;
        switch (e.tipo) {
        case TipoObj::teste: {
            const QString letra = bem ? QString(QChar(64 + n.colTestes->Item(e.indice)->resposta))
                                      : (n.colTestes->Item(e.indice)->resposta == 1 ? "C" : "A");
            for (int k = 0; k < 6 && janela.teste[e.indice]->caption() != letra; ++k)
                teste_Click(ctx(), janela, e.indice);
            if (!n.colTestes->Item(e.indice)->escolhida)
                for (int k = 0; k < 5; ++k)
                    teste_Click(ctx(), janela, e.indice); // a full turn back to the letter
            break;
        }
        case TipoObj::preenchimento:
            janela.preenchimento[e.indice]->setText(bem ? "Terra" : "Marte");
            break;
        case TipoObj::arrastar:
            if (!bem && !janela.soltar[outro]->caption().isEmpty())
                return Acao::Nada; // the gap holds its own piece already
            if (janela.arrastar[e.indice]->isHidden())
                return bem ? a : Acao::Nada; // the piece stands placed already, as the screen came back
            detalhe::solta(janela, janela.soltar[bem ? e.indice : outro], "arrastar", e.indice);
            break;
        case TipoObj::arrastar_imagem:
            if (!bem && (janela.soltar_imagem[outro]->isHidden() || janela.arrastar_imagem[outro]->isHidden()))
                return Acao::Nada; // the target holds its own picture already
            if (janela.arrastar_imagem[e.indice]->isHidden())
                return bem ? a : Acao::Nada; // the piece stands placed already, as the screen came back
            detalhe::solta(janela, janela.soltar_imagem[bem ? e.indice : outro], "arrastar_imagem", e.indice);
            break;
        case TipoObj::arrastar_n:
            if (!bem && janela.soltar_n[outro]->isHidden())
                return Acao::Nada;
            if (janela.arrastar_n[e.indice]->isHidden())
                return bem ? a : Acao::Nada; // the piece stands placed already, as the screen came back
            detalhe::solta(janela, janela.soltar_n[bem ? e.indice : outro], "arrastar_n", e.indice);
            break;
        case TipoObj::gira: {
            LTgira& g = *n.colGiras->Item(e.indice);
            const int alvo = bem ? g.resposta : (g.resposta == 1 ? 2 : 1);
            for (int k = 0; k < 4 && (g.qual_escolhi != alvo || !g.girada); ++k)
                gira_Click(ctx(), janela, static_cast<int16_t>(e.indice), QString());
            break;
        }
        case TipoObj::gira_efeito: {
            LTgira_efeito& g = *n.colGirasEfeito->Item(e.indice);
            const int alvo = bem ? g.resposta : (g.resposta == 1 ? 2 : 1);
            for (int k = 0; k < 4 && (g.qual_escolhi != alvo || !g.girada); ++k)
                gira_efeito_Click(ctx(), janela, static_cast<int16_t>(e.indice), QString());
            break;
        }
        case TipoObj::liga1: {
            const LTliga1& l = *n.colLiga1->Item(e.indice);
            // An item linked already (as the screen came back) takes no line: no wrong link.
            if (l.liga_ponto_feito == 1)
                return bem ? a : Acao::Nada;
            // An item whose wrong link stands drawn (given back, or kept) takes no link at all.
            if (l.pendente == 1)
                return Acao::Nada;
            // A wrong link ends on an item not linked yet (a linked one takes no line).
            int segundo = e.indice;
            for (int k = 1; !bem && k <= n.colLiga1->Count() && segundo == e.indice; ++k)
                if (k != e.indice && n.colLiga1->Item(k)->liga_ponto_feito == 0)
                    segundo = k;
            if (!bem && segundo == e.indice)
                return Acao::Nada; // no free item to link wrongly
            if (m_p.modelo.objTelaAtual->liga_ponto_atual != e.indice)
                liga1_Toque(ctx(), janela, static_cast<int16_t>(e.indice), true);
            liga2_Toque(ctx(), janela, static_cast<int16_t>(segundo), true);
            break;
        }
        case TipoObj::teste_vest:
            alter_vest_opt_Click(ctx(), janela, (e.indice - 1) * 3 + (bem ? certo(e) : 1));
            break;
        case TipoObj::dissertativa:
            // A screen the oracle showed afresh while its answers are held shows none of them:
            // an empty box there has nothing he could take back.
            if (a == Acao::Esvazia && m_aberta && janela.Dissertativa[e.indice]->toPlainText().trimmed().isEmpty())
                return Acao::Nada;
            janela.Dissertativa[e.indice]->setPlainText(a == Acao::Esvazia ? QString()
                                                                           : QStringLiteral("A chuva vem das nuvens."));
            break;
        default: break;
        }
        return a;
    }

private:
    LicaoNotas& m_licao;
    QString m_pastaAntes = QDir::currentPath();
    forms::ScriptedDialogs m_dialogs;
    ServicosInicio m_servicos;
    EstadoPlayer m_p;
    bool m_aberta = false; // the visit's screen was shown by `abre`, not by a road of the lesson
    size_t m_respostas = 0;
};

// ---------------------------------------------------------------------------------------
// What the files hold, compared with the oracle

struct Gravado {
    std::map<Chave, float> linhas;
    std::vector<std::pair<int, int>> trechos; // each stretch's right and wrong counts, in order
    QStringList copias;                       // the essay documents in the grades folder
    int repetidas = 0; // rows of an exercise beyond its first
    double acertosTrechos = 0, errosTrechos = 0;
    bool total = false;
    double acertos = 0, erros = 0, nota = 0;
    int pendente = 0;
    // The grade the end recorded in the grades file of a learner the lesson does not identify.
    bool notaFinal = false;
    double notaAcertos = 0, notaErros = 0, notaNota = 0;
};

// What the files hold. A learner the lesson does not identify (not `identificado`) has a
// grades file where an identified one has his progress file.
inline Gravado leGravado(const LicaoNotas& licao, bool identificado = true)
{
    Gravado g;
    g.copias = QDir(licao.notas.path()).entryList({QStringLiteral("*.doc")}, QDir::Files);
    if (!identificado) {
        if (!QFileInfo::exists(licao.arquivoProgresso()))
            return g;
        auto bd = db::Database::open(licao.arquivoProgresso(), db::OpenMode::ReadOnly,
                                     SenhaNotas(ArquivoConfiguracaoPlayer()));
        auto nota = bd->openSnapshot("SELECT acertos, erros, nota FROM PROJ_USU WHERE atualizar = 1");
        if (!nota->eof()) {
            g.notaFinal = true;
            g.notaAcertos = nota->field(0).toDouble();
            g.notaErros = nota->field(1).toDouble();
            g.notaNota = nota->field(2).toDouble();
        }
        return g;
    }
    if (!QFileInfo::exists(licao.arquivoProgresso()))
        return g;
    auto bd = db::Database::open(licao.arquivoProgresso(), db::OpenMode::ReadOnly, kSenhaProgresso);
    auto linhas =
        bd->openSnapshot("SELECT tela, tipoobj, indice, indice_obj, certoerrado, pendente FROM TESTE_PROJ_USU");
    for (; !linhas->eof(); linhas->moveNext()) {
        const Chave k{linhas->field(0).toString(), static_cast<uint8_t>(linhas->field(1).toLong()),
                      linhas->field(2).toLong(), linhas->field(3).toLong()};
        const float v = std::get<1>(k) != TipoObj::dissertativa ? float(linhas->field(4).toDouble())
                        : linhas->field(5).toLong() == 1        ? kRedacao
                                                                : kRedacaoVazia;
        if (!g.linhas.emplace(k, v).second)
            ++g.repetidas;
    }
    for (auto t = bd->openSnapshot("SELECT acertos, erros FROM LINK_PROJ_USU ORDER BY rowid"); !t->eof(); t->moveNext())
        g.trechos.push_back({int(t->field(0).toLong()), int(t->field(1).toLong())});
    auto trechos = bd->openSnapshot("SELECT sum(acertos), sum(erros) FROM LINK_PROJ_USU");
    g.acertosTrechos = trechos->field(0).toDouble();
    g.errosTrechos = trechos->field(1).toDouble();
    auto total = bd->openSnapshot("SELECT acertos, erros, nota, pendente FROM PROJ_USU");
    if (!total->eof()) {
        g.total = true;
        g.acertos = total->field(0).toDouble();
        g.erros = total->field(1).toDouble();
        g.nota = total->field(2).toDouble();
        g.pendente = total->field(3).toLong();
    }
    return g;
}

inline std::string descreve(const Chave& k)
{
    std::ostringstream s;
    s << std::get<0>(k).toStdString() << "/" << int(std::get<1>(k)) << "/" << std::get<2>(k) << "/" << std::get<3>(k);
    return s.str();
}

// The differences between the files and the oracle, one line each; empty when they agree.
inline std::vector<std::string> compara(const Esperado& e, const Gravado& g)
{
    std::vector<std::string> d;
    const auto diz = [&](const std::string& s) { d.push_back(s); };
    if (!e.identificado) {
        const std::optional<std::pair<int, int>>& f = e.fimSemIdentificacao;
        if (f && !g.notaFinal) {
            diz("no grade in the grades file after the end");
        } else if (f) {
            const int todas = f->first + f->second;
            const double nota = todas > 0 ? double(int64_t(f->first) * 100 / todas) : 100.0;
            if (g.notaAcertos != f->first || g.notaErros != f->second || g.notaNota != nota)
                diz("grades file " + std::to_string(g.notaAcertos) + " right " + std::to_string(g.notaErros) +
                    " wrong, grade " + std::to_string(g.notaNota) + "; expected " + std::to_string(f->first) +
                    " / " + std::to_string(f->second) + ", " + std::to_string(nota));
        } else if (g.notaFinal) {
            diz("a grade in the grades file before any end");
        }
        return d;
    }
    for (const auto& [k, v] : e.linhas) {
        auto it = g.linhas.find(k);
        if (it == g.linhas.end())
            diz("missing answer row " + descreve(k));
        else if (it->second != v)
            diz("answer row " + descreve(k) + " holds " + std::to_string(it->second) + ", expected " +
                std::to_string(v));
    }
    for (const auto& [k, v] : g.linhas)
        if (e.linhas.count(k) == 0)
            diz("unexpected answer row " + descreve(k) + " = " + std::to_string(v));
    if (g.repetidas > 0)
        diz(std::to_string(g.repetidas) + " answer rows repeat an exercise");
    const auto linhas = [](const std::vector<std::pair<int, int>>& t) {
        std::string r;
        for (const auto& [c, e] : t)
            r += " " + std::to_string(c) + "|" + std::to_string(e);
        return r;
    };
    if (e.contagem && g.trechos != e.trechos)
        diz("stretch rows" + linhas(g.trechos) + ", expected" + linhas(e.trechos));
    if (e.copias && int(g.copias.size()) != (e.copia ? 1 : 0))
        diz(std::to_string(g.copias.size()) + " essay documents in the grades folder, expected " +
            (e.copia ? "1" : "0"));
    if (g.acertosTrechos != e.acertos || g.errosTrechos != e.erros)
        diz("stretches sum " + std::to_string(g.acertosTrechos) + " right " + std::to_string(g.errosTrechos) +
            " wrong, expected " + std::to_string(e.acertos) + " / " + std::to_string(e.erros));
    if (e.terminou) {
        const double nota = e.acertos + e.erros > 0 ? e.acertos * 100.0 / (e.acertos + e.erros) : 0.0;
        bool essay = false;
        for (const auto& [k, v] : e.linhas)
            essay = essay || v == kRedacao;
        if (!g.total)
            diz("no project total after the end");
        else if (g.acertos != e.acertos || g.erros != e.erros || std::fabs(g.nota - nota) > 0.01 ||
                 g.pendente != (essay ? 1 : 0))
            diz("project total " + std::to_string(g.acertos) + " right " + std::to_string(g.erros) + " wrong, grade " +
                std::to_string(g.nota) + ", pending " + std::to_string(g.pendente) + "; expected " +
                std::to_string(e.acertos) + " / " + std::to_string(e.erros) + ", " + std::to_string(nota) + ", " +
                std::to_string(essay ? 1 : 0));
    }
    return d;
}

// ---------------------------------------------------------------------------------------
// Histories

inline std::string descreve(const Execucao& x)
{
    static const char* acoes[] = {"-", "R", "W", "WR", "E"};
    static const char* saidas[] = {"Alt+F4", "Sair", "close box", "end"};
    static const char* voltas[] = {"", "Retornar", "Origem", "PgUp", "stays"};
    std::string s;
    for (size_t i = 0; i < x.visitas.size(); ++i) {
        const Visita& v = x.visitas[i];
        s += v.tela.toStdString() + "[";
        for (Acao a : v.acoes)
            s += std::string(acoes[int(a)]) + " ";
        s += "] ";
        if (v.volta != Volta::Nenhuma) {
            s += std::string(v.lista ? "list " : v.busca ? "search " : "link ") + alvoDoLink(v.tela).toStdString() + "[";
            for (Acao a : v.acoesAlvo)
                s += std::string(acoes[int(a)]) + " ";
            const bool pelaLista = v.lista && v.volta != Volta::Fica;
            s += "] " + std::string(pelaLista ? "list back" : voltas[int(v.volta)]) + " ";
        }
        if (v.ativacao)
            s += "activation exit ";
        else if (i + 1 < x.visitas.size() || x.saida == Saida::Fim)
            s += v.saida == Passagem::Avanca ? "PgDn " : v.volta == Volta::Fica ? "Voltar " : "PgUp ";
    }
    return s + "then " + saidas[int(x.saida)];
}

// A random history of one to four runs of up to six visits each, screens in any order and
// some visited again; from a screen with a link the learner may follow it (or jump there from
// the search) and come back by "Retornar", "Origem" or Page Up, or stay on the screen
// reached, closing the run there or going on by Page Down or back by "Voltar" (past a jump that does not check
// the screen left, maybe after the exit of the screen reached back to it, shown afresh,
// where he answers what he had left open). Screens left
// with Page Down, or by a link or a return that checks them, are answered as the check lets
// a learner leave them: without exam style all right (a link may be wrong first); in exam
// style anything, partly or not at all. Screens left with Page Up or by a link that does
// not check them, and the screen a run closes on, may hold anything but a link left wrong;
// a screen that shows its right answers is left as shown.
// With essay documents, an essay may be emptied on a visit, as the learner takes his text back.
// A learner the lesson does not identify takes no activation exit (it records nothing of his).
inline std::vector<Execucao> historiaAleatoria(std::mt19937& sorte, bool exame,
                                               Gravacao gravacao = Gravacao::Respostas, bool identificado = true)
{
    const auto escolhe = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(sorte); };
    std::vector<Execucao> h(static_cast<size_t>(1 + escolhe(4)));
    for (Execucao& x : h) {
        x.saida = static_cast<Saida>(escolhe(4));
        const int visitas = escolhe(7);
        for (int n = 0; n < visitas; ++n) {
            Visita v{kTelas.at(escolhe(int(kTelas.size()) - 1)), {}};
            v.saida = escolhe(3) == 0 ? Passagem::Recua : Passagem::Avanca;
            // A link is never left wrong (its line would hang from it and take the next
            // clicks), and at most two are wrong first, so that a free item takes each.
            int ligasErradas = 0;
            for (const Exercicio& e : exerciciosDe(v.tela)) {
                Acao a = static_cast<Acao>(escolhe(3));
                if (e.tipo == TipoObj::liga1 && a == Acao::Errada)
                    a = ligasErradas++ < 2 ? Acao::ErradaDepoisCerta : Acao::Certa;
                if (gravacao == Gravacao::Copias && e.tipo == TipoObj::dissertativa && escolhe(2) == 0)
                    a = Acao::Esvazia;
                v.acoes.push_back(a);
            }
            const QString alvo = alvoDoLink(v.tela);
            if (!alvo.isEmpty() && escolhe(2) == 0) {
                const bool ultima = n + 1 == visitas && x.saida != Saida::Fim;
                v.volta = static_cast<Volta>(1 + escolhe(4));
                v.busca = escolhe(2) == 0;
                // Or the screen list's OK there and, but for Fica, back.
                v.lista = !v.busca && escolhe(3) == 0;
                // Staying on the screen reached, he closes there or goes on from it by Page
                // Down (which lets him on, without exam style, only with it all right).
                // Out of a link he goes on by "Avançar" or steps back by "Voltar", which from a
                // chain that left the first screen would only beep.
                const bool segue = v.volta == Volta::Fica && !ultima;
                if (segue)
                    v.saida = v.tela != kTelas.first() && escolhe(2) == 0 ? Passagem::Recua : Passagem::Avanca;
                int alvoLigasErradas = 0;
                for (const Exercicio& e : exerciciosDe(alvo)) {
                    Acao a = static_cast<Acao>(escolhe(3));
                    if (e.tipo == TipoObj::liga1 && a == Acao::Errada)
                        a = alvoLigasErradas++ < 2 ? Acao::ErradaDepoisCerta : Acao::Certa;
                    if (!avaliaLink(alvo) && !segue)
                        a = Acao::Nada;
                    else if (!exame && (segue || v.volta != Volta::Fica))
                        a = Acao::Certa;
                    v.acoesAlvo.push_back(a);
                }
                if (!exame && linkChecado(v))
                    for (Acao& a : v.acoes)
                        if (a != Acao::ErradaDepoisCerta)
                            a = Acao::Certa;
                // Or, past an unchecked jump, the exit of the screen reached leads back to
                // the screen left, shown afresh, where he answers what he had left open.
                if (v.volta == Volta::Fica && !linkChecado(v) && !v.lista && escolhe(2) == 0 && identificado) {
                    v.ativacao = true;
                    if (!exame)
                        std::fill(v.acoesAlvo.begin(), v.acoesAlvo.end(), Acao::Certa);
                    Visita volta{v.tela, {}};
                    for (const Acao a : v.acoes)
                        volta.acoes.push_back(a == Acao::Nada ? static_cast<Acao>(escolhe(3)) : Acao::Nada);
                    x.visitas.push_back(v);
                    x.visitas.push_back(volta);
                    continue;
                }
            }
            x.visitas.push_back(v);
        }
        const bool fim = x.saida == Saida::Fim;
        // Page Down onto a screen whose answers Page Up holds puts them back on it, and the
        // next visit would leave it by a jump no learner has: that move goes back instead.
        QString retida;
        for (size_t v = 0; v < x.visitas.size() && !exame; ++v) {
            Visita& visita = x.visitas[v];
            if (visita.volta != Volta::Nenhuma || visita.ativacao)
                retida.clear();
            else if (visita.saida == Passagem::Avanca && kTelas.indexOf(visita.tela) + 1 == kTelas.indexOf(retida))
                visita.saida = Passagem::Recua;
            if (visita.saida == Passagem::Recua && visita.volta != Volta::Fica && !visita.ativacao &&
                visita.tela != kTelas.first())
                retida = visita.tela;
        }
        for (size_t v = 0; v < x.visitas.size() && !exame; ++v) {
            if (!fim && v + 1 == x.visitas.size())
                break; // the screen closed on keeps its answers as drawn
            if (x.visitas[v].saida == Passagem::Recua || x.visitas[v].volta == Volta::Fica)
                continue; // not checked on the way out: anything goes
            const std::vector<Exercicio> lista = exerciciosDe(x.visitas[v].tela);
            for (size_t i = 0; i < lista.size(); ++i) {
                Acao& a = x.visitas[v].acoes[i];
                if (a != Acao::ErradaDepoisCerta || lista[i].tipo != TipoObj::liga1)
                    a = Acao::Certa;
            }
        }
    }
    return h;
}

// The findings of verifica as one text, a line each: empty when the files agree.
inline std::string emTexto(const std::vector<std::string>& achados)
{
    std::string r;
    for (const std::string& a : achados)
        r += a + "\n";
    return r;
}

// Plays a history against the oracle; the differences after each run, with the run's
// description, or the first failure of the play itself. `gravado`, when given, receives
// what the files hold after the last run played. Not `identificado`: the lesson asks nobody
// to identify himself, and its ends are read in the grades file.
inline std::vector<std::string> verifica(const std::vector<Execucao>& historia, bool exame,
                                         Gravado* gravado = nullptr, Gravacao gravacao = Gravacao::Respostas,
                                         bool identificado = true)
{
    LicaoNotas licao(exame, true, gravacao, identificado);
    QSet<QString> ativacoes;
    for (const Execucao& x : historia)
        for (const Visita& v : x.visitas)
            if (v.ativacao && !ativacoes.contains(telaDaSaida(v))) {
                ativacoes.insert(telaDaSaida(v));
                licao.saidaPorAtivacao(telaDaSaida(v), destinoDaSaida(v));
            }
    Esperado esperado;
    esperado.identificado = identificado;
    std::vector<std::string> achados;
    for (size_t r = 0; r < historia.size(); ++r) {
        const std::string quem = "run " + std::to_string(r + 1) + " (" + descreve(historia[r]) + "): ";
        Execucao feita;
        {
            Aluno aluno(licao);
            std::string falha;
            if (!aluno.joga(historia[r], falha, feita)) {
                achados.push_back(quem + falha);
                return achados;
            }
        }
        aplica(esperado, feita, exame, gravacao);
        const Gravado g = leGravado(licao, identificado);
        if (gravado)
            *gravado = g;
        for (const std::string& d : compara(esperado, g))
            achados.push_back(quem + d);
        if (!achados.empty())
            return achados;
    }
    return achados;
}

} // namespace oraculo

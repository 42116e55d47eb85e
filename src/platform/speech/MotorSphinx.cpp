#include "platform/speech/MotorSphinx.h"

#include "platform/paths/BibliotecaTardia.h"
#include "platform/speech/FormasVerbais.h"
#include "platform/speech/Gramatica.h"
#include "platform/speech/PalavrasComuns.h"
#include "platform/speech/Pronuncia.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QTemporaryFile>
#include <QTextStream>

#include <pocketsphinx.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <vector>

#ifndef TROVO_POCKETSPHINX_MODELDIR
#define TROVO_POCKETSPHINX_MODELDIR "/usr/share/pocketsphinx/model"
#endif

namespace speech {
namespace {

// Everyday words, each a rival of the grammar's phrases in every grammar (the filler
// model): an utterance whose best reading is one of them was not a phrase of the grammar.
// Their pronunciations come from the same voice as the grammar's words, so that the voice's
// accent, far from the model's, favours neither side.
const QString kPrefixoComum = QStringLiteral("comum_");
// A word of one or two phones fits a piece of any utterance: it would reject true phrases.
constexpr qsizetype kFonesMinimosComum = 3;
// Phones of the command phrases, each word counted wherever it is said: each one takes the
// decoder's search a few hundred bytes (a word of 64 digits, said as a number, has some 200
// of them), so that a grammar within the bounds of its words could take it hundreds of
// megabytes. A grammar of ten thousand words of ten phones fits.
constexpr qsizetype kMaximoFonesGramatica = 100000;
// Words of the phrases whose forms and near words are made and pronounced, at most (some
// seventy forms a verb, each pronounced by the voice while the window opens): a grammar says
// its commands in a few words.
constexpr qsizetype kMaximoPalavrasComFormas = 16;

// libpocketsphinx and its libsphinxbase are opened when the first window listens rather
// than linked: they bring BLAS, LAPACK and the Fortran runtime, whose loading would slow
// every start of the player.
#define TROVO_FUNCOES_SPHINXBASE(X) X(cmd_ln_init) X(cmd_ln_free_r) X(cmd_ln_float_r) X(cmd_ln_set_float_r) X(ckd_free)
#define TROVO_FUNCOES_POCKETSPHINX(X)                                                              \
    X(ps_args) X(ps_init) X(ps_free) X(ps_get_config) X(ps_lookup_word) X(ps_add_word) X(ps_set_jsgf_string) X(ps_set_kws) X(ps_set_search) X(ps_unset_search) X(ps_seg_iter) X(ps_seg_next) X(ps_seg_word) X(ps_seg_frames) X(ps_seg_prob) X(ps_seg_free)   \
    X(ps_start_stream) X(ps_start_utt) X(ps_process_raw) X(ps_get_in_speech) X(ps_end_utt) X(ps_get_hyp)       \
    X(ps_nbest) X(ps_nbest_hyp) X(ps_nbest_next) X(ps_nbest_free)

struct FuncoesSphinxbase {
    TROVO_TABELA_FUNCOES(TROVO_FUNCOES_SPHINXBASE)
};
struct FuncoesPocketsphinx {
    TROVO_TABELA_FUNCOES(TROVO_FUNCOES_POCKETSPHINX)
};

paths::TabelaTardia<FuncoesSphinxbase>& sb()
{
    static paths::TabelaTardia<FuncoesSphinxbase> tabela(QStringLiteral("Voice commands"),
                                                          QStringLiteral("sphinxbase"), 3);
    return tabela;
}

paths::TabelaTardia<FuncoesPocketsphinx>& ps()
{
    static paths::TabelaTardia<FuncoesPocketsphinx> tabela(QStringLiteral("Voice commands"),
                                                            QStringLiteral("pocketsphinx"), 3);
    return tabela;
}

// Audio kept while no speech is heard, at most: past it, the oldest is dropped.
constexpr qsizetype kMaxSilencio = kTaxaReconhecimento * 10;
// The decoder's frame: a hundredth of a second of audio.
constexpr size_t kAmostrasQuadro = kTaxaReconhecimento / 100;
// The quiet kept before the speech of an utterance when it is decoded (at most): the decoder
// keeps every frame of about the first second of the audio it is given, and drops the quiet
// it hears after that, so that past that lead the frames of its words would count from
// another start than the audio's and no longer be comparable with where the audio is loud.
// Within this lead its words and the audio's loudness are counted on one clock. (Speech half
// a second into the audio, as the thresholds were chosen on, is decoded as it comes.)
constexpr qsizetype kQuietoAntesDaFala = kTaxaReconhecimento * 3 / 4;
// Readings asked of the recogniser for the alternates of a result.
constexpr int kMaxAlternativas = 50;
// The margin of a phrase when its grammar has nothing else it could be heard as.
constexpr int kMargemSemRival = 1 << 30;
// Pronunciations of one word in the decoder, at most (its own and those among other words).
constexpr int kMaxPronuncias = 8;
// A word a reader is expected to say next, rejected by the grammar (an everyday word's
// reading was the best), is heard all the same when a reading that starts with it scores
// no more than this below the best one (the decoder's scaled log units), or else when it
// is spotted over at least this share of the speech, no more than this far below the free
// run of the model's phones per phone (a base-10 logarithm). Chosen on the tuning table of
// bench/voice_figures.cpp: voices and words kept apart from those the figures are
// measured on.
constexpr int kFolgaLeitura = 700;
constexpr double kCoberturaEspreita = 0.6;
// Of two phrases spotted that cover about as much of the speech (within this share of it),
// the one that scores better is taken.
constexpr double kFolgaCobertura = 0.05;
// Speech is what is no quieter than this share of the loudest hundredth of a second of an
// utterance (some 26 dB below it).
constexpr double kFalaAbaixoDoPico = 0.05;
// The utterance's quiet is the level of its hundredths of a second at this rank from the
// quietest (the pauses before and after the speech are a good part of an utterance), and
// speech stands at least this many times above it (10 dB).
constexpr double kQuietoDaFala = 0.1;
constexpr double kFalaAcimaDoFundo = 3.16;
// A reading of a command is that command only when its words cover at least this share of
// the speech: said alone the command covers nearly all of it; a sentence that holds the
// command or a form of its verb, or a word syllables longer that starts as the command does
// ("adiantamento" beside "adiante"), forced into the one word, leaves the rest to silence.
// Chosen on the tuning voices of bench/voice_figures.cpp (its table "twice"): the commands
// said alone covered 0.95 of the speech and more, in noise too; the sentences heard as one
// 0.62 at most, a form of the verb a syllable longer 0.79.
constexpr double kCoberturaComando = 0.85;
// Nor is it that command when the speech goes on past the command's last sound by this many
// frames or more: a form of its verb a syllable longer ("executarei" beside "executar"),
// whose last syllable the model leaves to silence. Chosen on the tuning voices of
// bench/voice_figures.cpp (tables "tuning" and "wide"): of 546 commands said alone, none
// left more than 2 frames of speech after its last sound; of the forms of "executar" and
// "confirmar" heard as the command with a lead, 18 left 3 to 13.
constexpr int kCaudaComando = 3;
constexpr double kLimiarPalavra = -5.0;
// The beam of the search of phrases spotted: wide, so that a phrase is judged by its
// threshold rather than dropped on the way.
constexpr double kFeixeEspreita = 1e-200;

// The audio with a faint noise floor added (a few steps of the 16-bit scale, some 66 dB
// under full scale: no more than the noise a microphone's input carries anyway). Audio made by a program holds
// runs of exact zeros, whose energy is no number at all: their frames, floored, are so far
// from every sound of the acoustic model that the silence model outscores the phones of
// speech next to them, and a phrase is heard as its first word followed by "silence".
// The same noise (from a fixed seed) for the same audio, so that a decoding can be repeated.
std::vector<int16_t> comRuidoDeFundo(const int16_t* amostras, size_t n, uint32_t& semente)
{
    constexpr int kAmplitude = 16;
    std::vector<int16_t> saida(amostras, amostras + n);
    for (int16_t& a : saida) {
        semente = semente * 1664525u + 1013904223u;
        const int ruido = int((semente >> 16) % (2 * kAmplitude + 1)) - kAmplitude;
        a = int16_t(std::clamp(int(a) + ruido, -32768, 32767));
    }
    return saida;
}
constexpr uint32_t kSementeRuido = 20261215u;

// The edit distance between two sequences of phones.
int distancia(const QStringList& a, const QStringList& b)
{
    std::vector<int> linha(size_t(b.size() + 1));
    for (qsizetype j = 0; j <= b.size(); ++j)
        linha[size_t(j)] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = linha[0];
        linha[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int acima = linha[size_t(j)];
            linha[size_t(j)] = std::min({acima + 1, linha[size_t(j - 1)] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = acima;
        }
    }
    return linha[size_t(b.size())];
}

} // namespace

// Runs on the engine's thread; owns the decoder.
class Decodificador : public QObject {
    Q_OBJECT
public:
    explicit Decodificador(QString pastaModelo) : m_pasta(std::move(pastaModelo)) {}
    ~Decodificador() override
    {
        if (m_ps)
            ps().ps_free(m_ps);
    }

public slots:
    // The grammar of context `id`: its alternatives (JSGF expressions over its words) and
    // the pronunciations of its words (a word's pronunciations separated by "|": the first
    // its own, the others as said among other words). The everyday words that are not
    // among them are alternatives beside them. `chaves` are the phrases (of the grammar's
    // words) also spotted on their own in an utterance that the grammar rejects, each
    // pronunciation of a phrase of one word apart; a phrase is spotted when its path beats
    // the free run of the model's phones by no less than `limiarPorFone` (a base-10
    // logarithm) times its number of phones.
    // `acoes` (one an alternative, or none) are the actions of the values the alternatives
    // say: a reading of one of them is weighed against the grammar without the alternatives
    // of its action, and also against the words that sound nearly as the action's
    // alternatives do: for each one, the everyday words a sound or two from the words of its
    // `vizinhasDe` (some of its own words, space-separated) or that start with one of them,
    // and the words of its `formasDe` (names of `formas`, each entry of which is a name
    // followed by its phones).
    void defineBusca(int id, const QStringList& alternativas, const QStringList& acoes, const QStringList& palavras,
                     const QStringList& fones, const QStringList& chaves, double limiarPorFone,
                     const QStringList& vizinhasDe, const QStringList& formasDe, const QStringList& formas)
    {
        // Without the decoder, or with a grammar it refuses, the context hears nothing.
        if (!carrega())
            return;
        fechaFala();
        removeEspreita(id);
        removeRivais(id);
        std::vector<QStringList> fonesGramatica;
        std::map<QString, std::vector<std::pair<QString, QStringList>>> nomes; // word -> its names in the decoder, with phones
        for (qsizetype i = 0; i < palavras.size(); ++i) {
            const QStringList pronuncias = fones[i].split(QLatin1Char('|'), Qt::SkipEmptyParts);
            for (qsizetype j = 0; j < pronuncias.size(); ++j) {
                const QString nomeNoDecodificador = adicionaPronuncia(palavras[i], pronuncias[j], j == 0);
                fonesGramatica.push_back(pronuncias[j].split(QLatin1Char(' '), Qt::SkipEmptyParts));
                if (!nomeNoDecodificador.isEmpty())
                    nomes[palavras[i]].emplace_back(nomeNoDecodificador, fonesGramatica.back());
            }
        }
        // The everyday words are rivals, but for those that sound almost as a word of the
        // grammar ("pato" beside "gato"): they would take that word's place. A grammar whose
        // phrases say values (commands) has the wider list of them.
        QStringList comuns;
        const bool dizValores = !acoes.isEmpty() && acoes.size() == alternativas.size();
        for (const auto& [comum, fonesComum] : m_comuns) {
            if (!dizValores && m_rivaisDeComandos.count(comum))
                continue;
            if (!std::any_of(fonesGramatica.begin(), fonesGramatica.end(),
                             [&](const QStringList& f) { return quasePronuncia(f, fonesComum); }))
                comuns << comum;
        }
        const QByteArray nome = QStringLiteral("contexto%1").arg(id).toUtf8();
        if (ps().ps_set_jsgf_string(m_ps, nome.constData(), jsgf(alternativas + comuns, false).toUtf8().constData()) != 0) {
            removeBusca(id);
            return;
        }
        m_buscas[id] = nome;
        if (dizValores)
            m_rivais[id] = Rivais{alternativas, acoes, comuns, vizinhas(alternativas, acoes, vizinhasDe, formasDe, formas, nomes), {}};
        defineEspreita(id, chaves, nomes, limiarPorFone);
    }

    // The context's search leaves the decoder with it: a window's grammar takes the decoder
    // some kilobytes a word, and a new window's context has a search of its own.
    void removeBusca(int id)
    {
        removeEspreita(id);
        removeRivais(id);
        const auto it = m_buscas.find(id);
        if (it == m_buscas.end())
            return;
        fechaFala();
        ps().ps_unset_search(m_ps, it->second.constData());
        m_buscas.erase(it);
    }

    void alimenta(const QByteArray& pcm)
    {
        if (!m_ps || m_buscas.empty() || pcm.size() < 2)
            return;
        if (!m_aberta) {
            if (ps().ps_set_search(m_ps, m_buscas.begin()->second.constData()) != 0 || ps().ps_start_utt(m_ps) != 0)
                return;
            m_aberta = true;
            m_emFala = false;
            m_audio.clear();
        }
        const auto* amostras = reinterpret_cast<const int16_t*>(pcm.constData());
        const size_t n = size_t(pcm.size() / 2);
        const std::vector<int16_t> ouvidas = comRuidoDeFundo(amostras, n, m_sementeAoVivo);
        ps().ps_process_raw(m_ps, ouvidas.data(), n, FALSE, FALSE);
        m_audio.insert(m_audio.end(), amostras, amostras + n);
        const bool fala = ps().ps_get_in_speech(m_ps);
        if (fala) {
            m_emFala = true;
        } else if (m_emFala) {
            termina();
        } else if (qsizetype(m_audio.size()) > kMaxSilencio) {
            // A long quiet: only its end is kept, the utterance still open, so that a word
            // that starts in this very block is heard whole.
            m_audio.erase(m_audio.begin(), m_audio.end() - kQuietoAntesDaFala);
        }
    }

    void fimDoAudio()
    {
        if (m_aberta && m_emFala)
            termina();
        else
            fechaFala();
        emit audioDecodificado();
    }

signals:
    // A context's reading of an utterance, with the recogniser's other readings of it, best
    // first; and for a phrase of a grammar whose phrases say values, how far its reading
    // scored above the best reading of the grammar without the phrase's value (0 when
    // that could not be measured).
    void resultado(int id, const QString& hipotese, const QStringList& alternativas, int margem);
    void audioDecodificado();

private:
    // A pronunciation of a word added to the decoder's words, once: the word's own under
    // its name, another one as one of the word's alternates ("o(2)"), which the decoder
    // hears as the word itself. A word has a bounded number of alternates: past them a new
    // pronunciation is left out. The name the pronunciation has in the decoder; empty when
    // it was left out, or when the word's own name holds another pronunciation.
    QString adicionaPronuncia(const QString& palavra, const QString& fones, bool propria)
    {
        for (int n = propria ? 1 : 2; n <= (propria ? 1 : kMaxPronuncias); ++n) {
            const QString nome = n == 1 ? palavra : QStringLiteral("%1(%2)").arg(palavra).arg(n);
            const QByteArray w = nome.toUtf8();
            char* conhecida = ps().ps_lookup_word(m_ps, w.constData());
            if (!conhecida) {
                return ps().ps_add_word(m_ps, w.constData(), fones.toUtf8().constData(), FALSE) < 0 ? QString() : nome;
            }
            const bool igual = QString::fromUtf8(conhecida) == fones;
            sb().ckd_free(conhecida);
            if (igual)
                return nome;
            if (propria)
                return {};
        }
        return {};
    }

    // The phrases of context `id` to spot, as a search of their own: a phrase of one word
    // under each of its pronunciations, a longer one under its words' own.
    void defineEspreita(int id, const QStringList& chaves,
                        const std::map<QString, std::vector<std::pair<QString, QStringList>>>& nomes,
                        double limiarPorFone)
    {
        Espreita e;
        QTemporaryFile arquivo; // the phrases and their thresholds, read as the search is made
        if (chaves.isEmpty() || !arquivo.open())
            return;
        {
            QTextStream out(&arquivo);
            for (const QString& chave : chaves) {
                const QStringList w = chave.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                std::vector<std::pair<QString, qsizetype>> variantes; // the phrase as the decoder names it, its phones
                if (w.size() == 1) {
                    const auto it = nomes.find(w.front());
                    if (it != nomes.end())
                        for (const auto& [n, f] : it->second)
                            variantes.emplace_back(n, f.size());
                } else {
                    qsizetype total = 0;
                    bool todas = true;
                    for (const QString& p : w) {
                        const auto it = nomes.find(p);
                        todas = todas && it != nomes.end() && !it->second.empty() && it->second.front().first == p;
                        if (todas)
                            total += it->second.front().second.size();
                    }
                    if (todas)
                        variantes.emplace_back(chave, total);
                }
                for (const auto& [frase, numFones] : variantes) {
                    e.frases.push_back({frase, chave, int(numFones)});
                    // Past about 1e-300 the threshold would no longer be a number.
                    const double expoente = std::max(-300.0, limiarPorFone * double(numFones));
                    out << frase << "/" << QString::number(std::pow(10.0, expoente), 'e', 3)
                        << "/\n";
                }
            }
        }
        arquivo.flush();
        if (e.frases.empty())
            return;
        e.nome = QStringLiteral("espreita%1").arg(id).toUtf8();
        // The search of phrases spotted keeps a phrase far below the free run of phones
        // in play (it is judged by its threshold, not pruned on the way); the grammar's
        // searches keep the decoder's beam.
        cmd_ln_t* config = ps().ps_get_config(m_ps);
        const double beam = sb().cmd_ln_float_r(config, "-beam");
        sb().cmd_ln_set_float_r(config, "-beam", kFeixeEspreita);
        const int criada = ps().ps_set_kws(m_ps, e.nome.constData(), arquivo.fileName().toUtf8().constData());
        sb().cmd_ln_set_float_r(config, "-beam", beam);
        if (criada != 0)
            return;
        m_espreitas[id] = std::move(e);
    }

    void removeEspreita(int id)
    {
        const auto it = m_espreitas.find(id);
        if (it == m_espreitas.end())
            return;
        fechaFala();
        ps().ps_unset_search(m_ps, it->second.nome.constData());
        m_espreitas.erase(it);
    }

    // The phrase of context `id` spotted in the utterance whose speech spans `trecho`: of
    // those spotted over nearly the whole of that speech (a word said alone, or a run of
    // words read in one breath, not a piece of a longer one), the one that covers most of
    // it; empty when none is.
    QString espreita(int id, const std::vector<int16_t>& audio, std::pair<int, int> trecho)
    {
        const auto it = m_espreitas.find(id);
        if (it == m_espreitas.end() || trecho.first < 0)
            return {};
        decodifica(it->second.nome.constData(), audio);
        QString melhor;
        double melhorPorFone = 0;
        double melhorCobertura = 0;
        for (ps_seg_t* seg = ps().ps_seg_iter(m_ps); seg; seg = ps().ps_seg_next(seg)) {
            const QString nome = QString::fromUtf8(ps().ps_seg_word(seg)).trimmed();
            const auto f = std::find_if(it->second.frases.begin(), it->second.frases.end(),
                                        [&](const auto& x) { return x.nome == nome; });
            if (f == it->second.frases.end())
                continue;
            int sf = 0, ef = 0;
            ps().ps_seg_frames(seg, &sf, &ef);
            int32 a = 0, l = 0, b = 0;
            const double porFone = double(ps().ps_seg_prob(seg, &a, &l, &b)) / std::max(1, f->numFones);
            const int comum = std::min(ef, trecho.second) - std::max(sf, trecho.first) + 1;
            const int uniao = std::max(ef, trecho.second) - std::min(sf, trecho.first) + 1;
            const double cobertura = uniao > 0 ? double(std::max(0, comum)) / uniao : 0.0;
            if (cobertura < kCoberturaEspreita)
                continue;
            // The phrase that covers more of the speech wins (a longer run of the words
            // said rather than its first words alone); between two that cover about as
            // much, the one that scores better.
            const bool cobreMais = cobertura > melhorCobertura + kFolgaCobertura;
            const bool cobreIgual = cobertura >= melhorCobertura - kFolgaCobertura;
            if (melhor.isEmpty() || cobreMais || (cobreIgual && porFone > melhorPorFone)) {
                melhor = f->chave;
                melhorPorFone = porFone;
                melhorCobertura = cobertura;
            }
        }
        return melhor;
    }

    void removeRivais(int id)
    {
        const auto it = m_rivais.find(id);
        if (it == m_rivais.end())
            return;
        fechaFala();
        for (const auto& [valor, nome] : it->second.buscas)
            ps().ps_unset_search(m_ps, nome.constData());
        m_rivais.erase(it);
    }

    // How far the reading `hipotese` of context `id`, scored `pontos`, stands above the best
    // reading of the same utterance that would do something else: the utterance decoded
    // again with the context's grammar without the alternatives of the reading's action (the
    // everyday words kept, and the words near the action's alternatives added). 0 when the
    // context's alternatives say no values, when it cannot be measured (the decoding without
    // them found no reading at all: a reading not weighed is not a clear one), and for a
    // reading that covers only part of the speech or leaves its end unsaid (`lida`, the frames
    // its words took; see kCoberturaComando and kCaudaComando); kMargemSemRival when the
    // grammar has nothing else to be heard as.
    int margem(int id, const QString& hipotese, int pontos, const std::vector<int16_t>& audio,
               std::pair<int, int> lida)
    {
        const auto it = m_rivais.find(id);
        if (it == m_rivais.end())
            return 0;
        Rivais& r = it->second;
        const qsizetype i = r.alternativas.indexOf(hipotese);
        if (i < 0)
            return 0;
        const QString& acao = r.acoes[i];
        const std::pair<int, int> fala = trechoDeEnergia(audio, true);
        if (coberta(lida, fala) < kCoberturaComando || fala.second - lida.second >= kCaudaComando)
            return 0;
        auto busca = r.buscas.find(acao);
        if (busca == r.buscas.end()) {
            QStringList outras = r.comuns;
            for (qsizetype k = 0; k < r.alternativas.size(); ++k)
                if (r.acoes[k] != acao)
                    outras << r.alternativas[k];
            if (const auto v = r.vizinhas.find(acao); v != r.vizinhas.end())
                outras += v->second;
            if (outras.isEmpty())
                return kMargemSemRival;
            const QByteArray nome = QStringLiteral("contexto%1_sem%2").arg(id).arg(r.buscas.size()).toUtf8();
            if (ps().ps_set_jsgf_string(m_ps, nome.constData(), jsgf(outras, false).toUtf8().constData()) != 0)
                return 0;
            busca = r.buscas.emplace(acao, nome).first;
        }
        int rival = 0;
        if (decodifica(busca->second.constData(), audio, &rival).isEmpty())
            return 0;
        return std::max(0, pontos - rival);
    }

    bool carrega()
    {
        if (m_ps)
            return true;
        if (m_tentou)
            return false;
        m_tentou = true;
        // A library that cannot be opened is said once; the contexts then hear nothing.
        if (!sb().abre() || !ps().abre())
            return false;
        // The decoder starts with the everyday words as its only words.
        m_dicionario = std::make_unique<QTemporaryFile>();
        if (!m_dicionario->open())
            return false;
        {
            QTextStream out(m_dicionario.get());
            for (const QStringList* lista : {&palavrasComuns(), &palavrasRivaisDeComandos()}) {
                for (const QString& w : *lista) {
                    const QString chave = chavePalavra(w);
                    const QStringList f = pronuncia(w);
                    if (chave.isEmpty() || f.size() < kFonesMinimosComum || m_comuns.count(kPrefixoComum + chave))
                        continue;
                    m_comuns.emplace(kPrefixoComum + chave, f);
                    if (lista == &palavrasRivaisDeComandos())
                        m_rivaisDeComandos.insert(kPrefixoComum + chave);
                    out << kPrefixoComum << chave << ' ' << f.join(QLatin1Char(' ')) << '\n';
                }
            }
        }
        m_dicionario->flush();
        const QByteArray hmm = QDir(m_pasta).filePath(QStringLiteral("en-us/en-us")).toUtf8();
        const QByteArray dict = m_dicionario->fileName().toUtf8();
        cmd_ln_t* config = sb().cmd_ln_init(nullptr, ps().ps_args(), TRUE, "-hmm", hmm.constData(), "-dict",
                                             dict.constData(), "-logfn", "/dev/null", nullptr);
        if (!config)
            return false;
        m_ps = ps().ps_init(config);
        sb().cmd_ln_free_r(config);
        return m_ps != nullptr;
    }

    void fechaFala()
    {
        if (m_aberta)
            ps().ps_end_utt(m_ps);
        m_aberta = false;
        m_emFala = false;
        m_audio.clear();
    }

    // The utterance decoded again with the search `nome`: its best reading, empty when the
    // search found none; `pontos`, when asked, gets that reading's score (it is left alone
    // when the decoding could not start).
    QString decodifica(const char* nome, const std::vector<int16_t>& audio, int* pontos = nullptr)
    {
        // A new stream: the noise level is measured on this utterance alone.
        if (ps().ps_set_search(m_ps, nome) != 0 || ps().ps_start_stream(m_ps) != 0 || ps().ps_start_utt(m_ps) != 0)
            return {};
        uint32_t semente = kSementeRuido;
        const std::vector<int16_t> ouvido = comRuidoDeFundo(audio.data(), audio.size(), semente);
        ps().ps_process_raw(m_ps, ouvido.data(), ouvido.size(), FALSE, TRUE);
        ps().ps_end_utt(m_ps);
        int32 pontuacao = 0;
        const char* hip = ps().ps_get_hyp(m_ps, &pontuacao);
        if (pontos)
            *pontos = int(pontuacao);
        return hip ? QString::fromUtf8(hip) : QString();
    }

    // The end of an utterance: the live pass only found where it starts and ends; the
    // utterance is decoded whole against every context's grammar, normalised on the
    // utterance alone. A reading that is one of the everyday words, rather than a phrase
    // of the grammar, rejects the utterance: the context hears nothing, unless it listens
    // for phrases of its own (the word a reader is expected to say next, and the runs of
    // words from it on) and one of them is one of the other readings nearly as good as the
    // best, or is spotted over the whole of the speech. A reading of a phrase of a grammar
    // whose phrases say values comes with its margin over the readings of other values.
    void termina()
    {
        ps().ps_end_utt(m_ps);
        m_aberta = false;
        m_emFala = false;
        const std::vector<int16_t> audio = desdeAntesDaFala(std::move(m_audio));
        m_audio.clear();
        // Quiet taken for speech (the decoder's first second of audio, before it has
        // measured the quiet) holds nothing to hear, and decoded it would leave the decoder's
        // sense of the audio's level set on silence for the words that follow.
        if (trechoDeEnergia(audio, true).first < 0)
            return;
        for (const auto& [id, nome] : m_buscas) {
            int pontosHipotese = 0;
            const QString hipotese = decodifica(nome.constData(), audio, &pontosHipotese);
            const std::pair<int, int> lida = quadrosDasPalavras();
            const std::vector<std::pair<QString, int>> leituras = leiturasAtuais();
            QStringList alternativas;
            for (const auto& [h, pontos] : leituras)
                alternativas << h;
            if (!hipotese.isEmpty() && !hipotese.contains(kPrefixoComum)) {
                emit resultado(id, hipotese, alternativas, margem(id, hipotese, pontosHipotese, audio, lida));
                continue;
            }
            const auto e = m_espreitas.find(id);
            if (e == m_espreitas.end() || leituras.empty())
                continue;
            // Rejected by the grammar: the best reading of the grammar's own that starts
            // with a phrase listened for, when it is close enough to the best of all.
            const int melhor = leituras.front().second;
            const auto perto = std::find_if(leituras.begin(), leituras.end(), [&](const auto& l) {
                return !l.first.contains(kPrefixoComum) && melhor - l.second <= kFolgaLeitura
                    && std::any_of(e->second.frases.begin(), e->second.frases.end(), [&](const auto& f) {
                           return l.first == f.chave || l.first.startsWith(f.chave + QLatin1Char(' '));
                       });
            });
            if (perto != leituras.end()) {
                emit resultado(id, perto->first, {}, 0);
                continue;
            }
            // Else a phrase may still be spotted over the whole of the speech: where the
            // audio is loud, since the rejected reading may hold only a piece of it.
            const QString achada = espreita(id, audio, trechoDeEnergia(audio));
            if (!achada.isEmpty())
                emit resultado(id, achada, {}, 0);
        }
    }

    // The frames of the utterance just decoded that its best reading's words took, from the
    // first word's first to the last word's last (silences and noises around them left out);
    // {-1, -1} when it has none.
    std::pair<int, int> quadrosDasPalavras()
    {
        std::pair<int, int> quadros{-1, -1};
        for (ps_seg_t* seg = ps().ps_seg_iter(m_ps); seg; seg = ps().ps_seg_next(seg)) {
            const char* palavra = ps().ps_seg_word(seg);
            // The model's fillers ("<sil>", "[NOISE]"): no word of a grammar is spelt so.
            if (!palavra || palavra[0] == '<' || palavra[0] == '[')
                continue;
            int sf = 0, ef = 0;
            ps().ps_seg_frames(seg, &sf, &ef);
            if (quadros.first < 0)
                quadros.first = sf;
            quadros.second = ef;
        }
        return quadros;
    }

    // The utterance from a short quiet before its speech on (kQuietoAntesDaFala): the
    // learner's pause before it, the microphone open, is left out.
    static std::vector<int16_t> desdeAntesDaFala(std::vector<int16_t> audio)
    {
        const int inicio = trechoDeEnergia(audio, true).first;
        const qsizetype corte = inicio < 0 ? 0 : std::max<qsizetype>(0, qsizetype(inicio) * qsizetype(kAmostrasQuadro) - kQuietoAntesDaFala);
        audio.erase(audio.begin(), audio.begin() + corte);
        return audio;
    }

    // The share of the frames `fala` that `lida` covers; 0 when either is empty.
    static double coberta(std::pair<int, int> lida, std::pair<int, int> fala)
    {
        if (lida.first < 0 || fala.first < 0 || fala.second < fala.first)
            return 0.0;
        const int comum = std::min(lida.second, fala.second) - std::max(lida.first, fala.first) + 1;
        return double(std::max(0, comum)) / double(fala.second - fala.first + 1);
    }

    // The frames (the decoder's hundredths of a second) from the first to the last whose
    // loudness is no less than kFalaAbaixoDoPico of the loudest one: where the speech is,
    // whatever the grammar's reading made of it; {-1, -1} in silence. `acimaDoRuido`: and
    // no less than kFalaAcimaDoFundo times the level of the utterance's quiet (the noise
    // under the speech, which in a noisy room passes the share of the peak).
    static std::pair<int, int> trechoDeEnergia(const std::vector<int16_t>& audio, bool acimaDoRuido = false)
    {
        std::vector<double> nivel;
        for (size_t i = 0; i + kAmostrasQuadro <= audio.size(); i += kAmostrasQuadro) {
            double soma = 0;
            for (size_t k = i; k < i + kAmostrasQuadro; ++k)
                soma += double(audio[k]) * audio[k];
            nivel.push_back(std::sqrt(soma / kAmostrasQuadro));
        }
        const double pico = nivel.empty() ? 0.0 : *std::max_element(nivel.begin(), nivel.end());
        double limiar = pico * kFalaAbaixoDoPico;
        if (acimaDoRuido && !nivel.empty()) {
            std::vector<double> ordem = nivel;
            const auto quieto = ordem.begin() + ptrdiff_t(double(ordem.size() - 1) * kQuietoDaFala);
            std::nth_element(ordem.begin(), quieto, ordem.end());
            limiar = std::max(limiar, *quieto * kFalaAcimaDoFundo);
        }
        std::pair<int, int> trecho{-1, -1};
        for (size_t q = 0; pico > 0 && q < nivel.size(); ++q) {
            if (nivel[q] < limiar)
                continue;
            if (trecho.first < 0)
                trecho.first = int(q);
            trecho.second = int(q);
        }
        return trecho;
    }

    // The readings of the utterance just decoded, best first, with their scores (the best
    // one among them); none when the decoder has no lattice of it.
    std::vector<std::pair<QString, int>> leiturasAtuais()
    {
        std::vector<std::pair<QString, int>> leituras;
        ps_nbest_t* nb = ps().ps_nbest(m_ps);
        for (int i = 0; nb && i < kMaxAlternativas; ++i) {
            int32 pontos = 0;
            const char* h = ps().ps_nbest_hyp(nb, &pontos);
            if (h && *h)
                leituras.emplace_back(QString::fromUtf8(h), int(pontos));
            nb = ps().ps_nbest_next(nb);
        }
        if (nb)
            ps().ps_nbest_free(nb);
        return leituras;
    }

    // Two pronunciations a sound or two apart (whose lengths differ by more than two phones
    // are further apart than that: only the others are compared phone by phone).
    static bool quasePronuncia(const QStringList& a, const QStringList& b)
    {
        return std::abs(a.size() - b.size()) <= 2 && distancia(a, b) <= 2;
    }

    // The words each action is weighed against beside the other actions' alternatives and
    // the everyday words far from the grammar (see defineBusca). None of them is said as a
    // word of the alternative it stands beside.
    std::map<QString, QStringList> vizinhas(const QStringList& alternativas, const QStringList& acoes,
                                            const QStringList& vizinhasDe,
                                            const QStringList& formasDe, const QStringList& formas,
                                            const std::map<QString, std::vector<std::pair<QString, QStringList>>>& nomes)
    {
        std::map<QString, QStringList> fonesForma; // a form's name -> its phones
        for (const QString& f : formas) {
            const QStringList partes = f.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (partes.size() > 1)
                fonesForma.emplace(partes.front(), partes.mid(1));
        }
        std::map<QString, QStringList> perto; // a word of the grammar -> the everyday words near it
        std::map<QString, std::set<QString>> porAcao;
        for (qsizetype i = 0; i < acoes.size(); ++i) {
            std::vector<QStringList> proprias; // the pronunciations of the alternative's own words
            const QStringList palavras = vizinhasDe.value(i).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const QString& w : alternativas.value(i).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (const auto n = nomes.find(w); n != nomes.end())
                    for (const auto& nf : n->second)
                        proprias.push_back(nf.second);
            const auto dita = [&](const QStringList& f) {
                return std::find(proprias.begin(), proprias.end(), f) != proprias.end();
            };
            std::set<QString>& lista = porAcao[acoes[i]];
            for (const QString& w : palavras) {
                auto p = perto.find(w);
                if (p == perto.end()) {
                    p = perto.emplace(w, QStringList{}).first;
                    const auto n = nomes.find(w);
                    for (const auto& [comum, fonesComum] : m_comuns) {
                        const bool comeca = comum.mid(kPrefixoComum.size()).startsWith(w);
                        const bool quase = n != nomes.end()
                            && std::any_of(n->second.begin(), n->second.end(), [&](const auto& nf) {
                                   return quasePronuncia(nf.second, fonesComum);
                               });
                        if (comeca || quase)
                            p->second << comum;
                    }
                }
                for (const QString& comum : p->second)
                    if (!dita(m_comuns[comum]))
                        lista.insert(comum);
            }
            for (const QString& forma : formasDe.value(i).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const auto f = fonesForma.find(forma);
                if (f == fonesForma.end() || dita(f->second))
                    continue;
                const QString nome = kPrefixoComum + forma;
                if (!m_comuns.count(nome) && !m_formas.count(nome)) {
                    if (ps().ps_add_word(m_ps, nome.toUtf8().constData(), f->second.join(QLatin1Char(' ')).toUtf8().constData(), FALSE) < 0)
                        continue;
                    m_formas.insert(nome);
                }
                lista.insert(nome);
            }
        }
        std::map<QString, QStringList> saida;
        for (const auto& [acao, nomesAcao] : porAcao)
            if (!nomesAcao.empty())
                saida[acao] = QStringList(nomesAcao.begin(), nomesAcao.end());
        return saida;
    }

    QString m_pasta;
    ps_decoder_t* m_ps = nullptr;
    bool m_tentou = false;
    std::unique_ptr<QTemporaryFile> m_dicionario;
    std::map<QString, QStringList> m_comuns; // the everyday words' names in the decoder, and their phones
    std::set<QString> m_rivaisDeComandos;    // those of them heard only beside a command grammar
    std::set<QString> m_formas;              // the forms of the grammars' verbs added to the decoder's words
    std::map<int, QByteArray> m_buscas; // active contexts and their search names
    struct Espreita {
        QByteArray nome; // the search's name
        struct Frase {
            QString nome;  // as the decoder names it ("o(2)")
            QString chave; // as the grammar's words ("o")
            int numFones;
        };
        std::vector<Frase> frases;
    };
    std::map<int, Espreita> m_espreitas; // the contexts' searches of phrases spotted
    struct Rivais {
        QStringList alternativas, acoes; // a context's alternatives and the action of the value each says
        QStringList comuns;              // the everyday words beside them
        std::map<QString, QStringList> vizinhas; // action -> the words near its alternatives, its rivals too
        std::map<QString, QByteArray> buscas;    // action -> the search of the grammar without it
    };
    std::map<int, Rivais> m_rivais; // the contexts whose alternatives say values
    bool m_aberta = false;              // an utterance is open
    bool m_emFala = false;              // speech was heard in it
    std::vector<int16_t> m_audio;       // its audio
    uint32_t m_sementeAoVivo = kSementeRuido; // the noise floor of the live pass
};

namespace {

// A context of the engine: turns the grammar into the decoder's words and search, and the
// decoder's readings back into the grammar's words and property values.
class ContextoSphinx : public Reconhecedor {
public:
    ContextoSphinx(MotorSphinx& motor, int id, QObject* pai) : Reconhecedor(pai), m_motor(&motor), m_id(id)
    {
        connect(motor.decodificador(), &Decodificador::resultado, this, &ContextoSphinx::recebe,
                Qt::QueuedConnection);
    }
    ~ContextoSphinx() override { desativa(); }

    bool carregaComandos(const QString& arquivo, const AcoesComandos& acoes) override
    {
        const Gramatica g = leArquivoGramatica(arquivo, 1);
        if (!g.erro.isEmpty()) {
            // The grammar comes with the lesson: one that cannot be used, or that passes a
            // bound, leaves this window without voice commands and the lesson goes on.
            qWarning("Comandos de voz desligados: %s (%s)", qUtf8Printable(g.erro), qUtf8Printable(arquivo));
            desativa();
            return false;
        }
        m_valores.clear();
        m_textos.clear();
        QStringList frases;
        Dicionario d;
        qsizetype fones = 0;
        for (const FraseComando& f : g.frases) {
            QStringList chaves;
            for (const QString& w : f.palavras) {
                const QString c = d.adiciona(w);
                if (c.isEmpty())
                    break;
                chaves << c;
            }
            if (chaves.size() != f.palavras.size())
                continue; // a phrase with a word that cannot be pronounced is left out
            const QString frase = chaves.join(QLatin1Char(' '));
            if (m_valores.count(frase))
                continue;
            for (const QString& c : chaves)
                fones += d.numFones[c];
            if (fones > kMaximoFonesGramatica) {
                qWarning("Comandos de voz desligados: as frases da gramática têm mais de %lld sons (%s)",
                         qlonglong(kMaximoFonesGramatica), qUtf8Printable(arquivo));
                m_valores.clear();
                m_textos.clear();
                desativa();
                return false;
            }
            m_valores[frase] = f.valor;
            m_textos[frase] = f.palavras.join(QLatin1Char(' '));
            frases << frase;
        }
        m_ditado = false;
        // Each phrase's action and the forms of its verbs, which are its rivals too: a learner
        // who reads "abandonaram" has not asked to leave, nor confirmed it with "confirmou",
        // nor asked for the screen before with "recuou". For a phrase that ends the lesson or
        // confirms that end, its words too, whose everyday neighbours are its rivals as well,
        // and all its forms; for the others, not the forms that ask what the phrase asks
        // ("recua", "avance"), which the model hears nearly as the infinitive: weighed against
        // them a command said well would seldom be obeyed. (Leaving must stay rare.)
        QStringList acoesFrases, vizinhasDe, formasDe, formas;
        struct Forma {
            QString nome;
            bool imperativa;
        };
        std::map<QString, std::vector<Forma>> formasPalavra; // a word of those phrases -> its forms
        for (const QString& frase : frases) {
            const QString valor = m_valores[frase].value_or(QString());
            acoesFrases << acoes.acao(valor);
            QStringList proprias, daFrase;
            const bool vizinhasComuns = acoes.pesaVizinhas(valor);
            const QStringList escritas = m_textos[frase].split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const QStringList chaves = frase.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (qsizetype k = 0; k < escritas.size() && k < chaves.size(); ++k) {
                auto f = formasPalavra.find(chaves[k]);
                if (f == formasPalavra.end()) {
                    if (qsizetype(formasPalavra.size()) >= kMaximoPalavrasComFormas)
                        continue;
                    f = formasPalavra.emplace(chaves[k], std::vector<Forma>{}).first;
                    const QStringList imperativas = formasImperativas(escritas[k]);
                    for (const QString& forma : formasVerbais(escritas[k])) {
                        const QString c = chavePalavra(forma);
                        const QStringList fonesForma = pronuncia(forma);
                        if (c.isEmpty() || fonesForma.isEmpty())
                            continue;
                        formas << c + QLatin1Char(' ') + fonesForma.join(QLatin1Char(' '));
                        f->second.push_back({c, imperativas.contains(forma)});
                    }
                }
                if (vizinhasComuns)
                    proprias << chaves[k];
                for (const Forma& forma : f->second)
                    if (vizinhasComuns || !forma.imperativa)
                        daFrase << forma.nome;
            }
            vizinhasDe << proprias.join(QLatin1Char(' '));
            formasDe << daFrase.join(QLatin1Char(' '));
        }
        return envia(frases, acoesFrases, d, {}, 0, vizinhasDe, formasDe, formas);
    }

    bool carregaDitado(const QStringList& palavras) override
    {
        m_valores.clear();
        m_textos.clear();
        QStringList sequencia;
        Dicionario d;
        // The words in order, up to the first one that cannot be pronounced; each also as
        // the voice says it in this run of words.
        const QList<QStringList> naFrase = pronunciaNaFrase(palavras);
        for (qsizetype i = 0; i < palavras.size(); ++i) {
            const QString& w = palavras[i];
            const QString c = d.adiciona(w, naFrase.value(i));
            if (c.isEmpty())
                break;
            m_textos.emplace(c, w);
            sequencia << c;
        }
        m_ditado = true;
        if (sequencia.isEmpty())
            return envia({}, {}, d, {}, 0);
        // The word expected, and each run of the words from it on, is also spotted on its
        // own: said alone, or a phrase read in one breath, it is heard even where an
        // everyday word outscores it in the grammar.
        QStringList chaves;
        for (qsizetype n = 1; n <= sequencia.size(); ++n)
            chaves << sequencia.mid(0, n).join(QLatin1Char(' '));
        return envia(QStringList{sequenciaJsgf(sequencia)}, {}, d, chaves, kLimiarPalavra);
    }

    void desativa() override
    {
        m_ativo = false;
        if (Decodificador* d = decodificador())
            QMetaObject::invokeMethod(d, "removeBusca", Qt::QueuedConnection, Q_ARG(int, m_id));
    }

private:
    struct Dicionario {
        QStringList palavras, fones;
        std::map<QString, bool> vistas;
        std::map<QString, qsizetype> numFones; // the phones of each word's own pronunciation
        // The recogniser's name of a word, with its pronunciation added once (and `naFrase`,
        // its phones among other words, beside it); empty when the word cannot be pronounced.
        QString adiciona(const QString& w, const QStringList& naFrase = {})
        {
            const QString c = chavePalavra(w);
            if (c.isEmpty())
                return {};
            if (auto v = vistas.find(c); v == vistas.end()) {
                const QStringList f = pronuncia(w);
                vistas[c] = !f.isEmpty();
                if (f.isEmpty())
                    return {};
                numFones[c] = f.size();
                palavras << c;
                fones << f.join(QLatin1Char(' '));
            } else if (!v->second) {
                return {};
            }
            const QString outra = naFrase.join(QLatin1Char(' '));
            QString& todas = fones[palavras.indexOf(c)];
            if (!outra.isEmpty() && !todas.split(QLatin1Char('|')).contains(outra))
                todas += QLatin1Char('|') + outra;
            return c;
        }
    };

    bool envia(const QStringList& alternativas, const QStringList& acoes, const Dicionario& d,
               const QStringList& chaves, double limiarPorFone, const QStringList& vizinhasDe = {},
               const QStringList& formasDe = {}, const QStringList& formas = {})
    {
        if (alternativas.isEmpty()) {
            desativa();
            return false;
        }
        Decodificador* dec = decodificador();
        if (!dec)
            return false;
        m_ativo = true;
        QMetaObject::invokeMethod(dec, "defineBusca", Qt::QueuedConnection, Q_ARG(int, m_id),
                                  Q_ARG(QStringList, alternativas), Q_ARG(QStringList, acoes),
                                  Q_ARG(QStringList, d.palavras), Q_ARG(QStringList, d.fones),
                                  Q_ARG(QStringList, chaves), Q_ARG(double, limiarPorFone),
                                  Q_ARG(QStringList, vizinhasDe), Q_ARG(QStringList, formasDe),
                                  Q_ARG(QStringList, formas));
        return true;
    }

    // The grammar's words of a reading; nothing when it holds a word the grammar does not
    // know (a reading of another grammar of the decoder).
    std::optional<QString> traduz(const QString& hipotese) const
    {
        if (!m_ditado) {
            const auto it = m_textos.find(hipotese);
            if (it == m_textos.end())
                return std::nullopt;
            return it->second;
        }
        QStringList saida;
        for (const QString& w : hipotese.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const auto it = m_textos.find(w);
            if (it == m_textos.end())
                return std::nullopt;
            saida << it->second;
        }
        if (saida.isEmpty())
            return std::nullopt;
        return saida.join(QLatin1Char(' '));
    }

    void recebe(int id, const QString& hipotese, const QStringList& alternativas, int margem)
    {
        if (id != m_id || !m_ativo)
            return;
        const std::optional<QString> texto = traduz(hipotese);
        if (!texto)
            return;
        Reconhecimento r;
        r.texto = *texto;
        if (!m_ditado) {
            const auto v = m_valores.find(hipotese);
            if (v != m_valores.end())
                r.valor = v->second;
            r.margem = margem;
        }
        for (const QString& a : alternativas) {
            const std::optional<QString> t = traduz(a);
            if (t && *t != r.texto && !r.alternativas.contains(*t))
                r.alternativas << *t;
        }
        emit reconhecido(r);
    }

    Decodificador* decodificador() const { return m_motor ? m_motor->decodificador() : nullptr; }

    QPointer<MotorSphinx> m_motor; // the engine may go before its contexts
    int m_id;
    bool m_ativo = false;
    bool m_ditado = false;
    std::map<QString, std::optional<QString>> m_valores; // phrase -> property value
    std::map<QString, QString> m_textos;                 // phrase or word -> the grammar's text
};

} // namespace

QString pastaModeloPadrao()
{
    return QStringLiteral(TROVO_POCKETSPHINX_MODELDIR);
}

std::unique_ptr<MotorSphinx> MotorSphinx::cria(const QString& pastaModelo, QString* erro)
{
    const QDir pasta(pastaModelo);
    if (!QFileInfo(pasta.filePath(QStringLiteral("en-us/en-us/mdef"))).isFile()) {
        if (erro)
            *erro = QStringLiteral("o modelo acústico do reconhecedor não está instalado");
        return nullptr;
    }
    // Only looked for here, so that the player's start does not load them: they are opened
    // when the first window listens.
    for (const paths::BibliotecaTardia* b : {&sb().biblioteca(), &ps().biblioteca()}) {
        if (!b->encontrada()) {
            if (erro)
                *erro = QStringLiteral("a biblioteca %1 do reconhecedor não está instalada").arg(b->soname());
            return nullptr;
        }
    }
    return std::unique_ptr<MotorSphinx>(new MotorSphinx(pastaModelo));
}

MotorSphinx::MotorSphinx(const QString& pastaModelo)
{
    qRegisterMetaType<speech::Reconhecimento>();
    auto* d = new Decodificador(pastaModelo);
    d->moveToThread(&m_thread);
    connect(d, &Decodificador::audioDecodificado, this, &MotorSphinx::audioDecodificado, Qt::QueuedConnection);
    connect(&m_thread, &QThread::finished, d, &QObject::deleteLater);
    m_decodificador = d;
    m_thread.start();
}

MotorSphinx::~MotorSphinx()
{
    m_thread.quit();
    m_thread.wait();
}

Decodificador* MotorSphinx::decodificador() const
{
    return static_cast<Decodificador*>(m_decodificador.data());
}

std::unique_ptr<Reconhecedor> MotorSphinx::novoContexto(QObject* pai)
{
    return std::make_unique<ContextoSphinx>(*this, m_proximoId++, pai);
}

void MotorSphinx::alimenta(const QByteArray& pcm)
{
    QMetaObject::invokeMethod(m_decodificador, "alimenta", Qt::QueuedConnection, Q_ARG(QByteArray, pcm));
}

void MotorSphinx::fimDoAudio()
{
    QMetaObject::invokeMethod(m_decodificador, "fimDoAudio", Qt::QueuedConnection);
}

} // namespace speech

#include "MotorSphinx.moc"

#include "platform/speech/MotorSphinx.h"

#include "platform/paths/BibliotecaTardia.h"
#include "platform/speech/Gramatica.h"
#include "platform/speech/Pronuncia.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QTemporaryFile>
#include <QTextStream>

#include <pocketsphinx.h>

#include <map>
#include <optional>
#include <vector>

#ifndef TROVO_POCKETSPHINX_MODELDIR
#define TROVO_POCKETSPHINX_MODELDIR "/usr/share/pocketsphinx/model"
#endif

namespace speech {
namespace {

// The phones of the acoustic model. Any sequence of them is the yardstick of an utterance:
// a phrase of the grammar that fits the audio much worse than the best sequence of phones
// was not said, and the utterance is rejected.
const QStringList& fonesModelo()
{
    static const QStringList f = {"AA", "AE", "AH", "AO", "AW", "AY", "B",  "CH", "D",  "DH", "EH", "ER", "EY",
                                  "F",  "G",  "HH", "IH", "IY", "JH", "K",  "L",  "M",  "N",  "NG", "OW", "OY",
                                  "P",  "R",  "S",  "SH", "T",  "TH", "UH", "UW", "V",  "W",  "Y",  "Z",  "ZH"};
    return f;
}

const QString kPrefixoFone = QStringLiteral("fone_");
const char* const kBuscaFones = "fones";

QStringList palavrasFone()
{
    QStringList p;
    for (const QString& f : fonesModelo())
        p << kPrefixoFone + f.toLower();
    return p;
}

// libpocketsphinx and its libsphinxbase are opened when the first window listens rather
// than linked: they bring BLAS, LAPACK and the Fortran runtime, whose loading would slow
// every start of the player.
#define TROVO_FUNCOES_SPHINXBASE(X) X(cmd_ln_init) X(cmd_ln_free_r) X(ckd_free)
#define TROVO_FUNCOES_POCKETSPHINX(X)                                                              \
    X(ps_args) X(ps_init) X(ps_free) X(ps_lookup_word) X(ps_add_word) X(ps_set_jsgf_string) X(ps_set_search)   \
    X(ps_start_stream) X(ps_start_utt) X(ps_process_raw) X(ps_get_in_speech) X(ps_end_utt) X(ps_get_hyp)       \
    X(ps_get_n_frames) X(ps_nbest) X(ps_nbest_hyp) X(ps_nbest_next) X(ps_nbest_free)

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

// How much worse per frame (in the decoder's log units) the grammar's reading may score
// than the free sequence of phones before it is rejected.
constexpr double kLimiarRejeicao = 7.0;

// Audio kept while no speech is heard, at most (the rest is dropped).
constexpr qsizetype kMaxSilencio = kTaxaReconhecimento * 10;
// Readings asked of the recogniser for the alternates of a result.
constexpr int kMaxAlternativas = 50;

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
    // The grammar of context `id`: JSGF text and the pronunciations of its words.
    void defineBusca(int id, const QString& gramatica, const QStringList& palavras, const QStringList& fones)
    {
        // Without the decoder, or with a grammar it refuses, the context hears nothing.
        if (!carrega())
            return;
        fechaFala();
        for (qsizetype i = 0; i < palavras.size(); ++i) {
            const QByteArray w = palavras[i].toUtf8();
            const QByteArray f = fones[i].toUtf8();
            char* conhecida = ps().ps_lookup_word(m_ps, w.constData());
            if (conhecida)
                sb().ckd_free(conhecida);
            else
                ps().ps_add_word(m_ps, w.constData(), f.constData(), FALSE);
        }
        const QByteArray nome = QStringLiteral("contexto%1").arg(id).toUtf8();
        const QByteArray texto = gramatica.toUtf8();
        if (ps().ps_set_jsgf_string(m_ps, nome.constData(), texto.constData()) != 0) {
            m_buscas.erase(id);
            return;
        }
        m_buscas[id] = nome;
    }

    void removeBusca(int id)
    {
        if (m_buscas.erase(id))
            fechaFala();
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
        ps().ps_process_raw(m_ps, amostras, n, FALSE, FALSE);
        m_audio.insert(m_audio.end(), amostras, amostras + n);
        const bool fala = ps().ps_get_in_speech(m_ps);
        if (fala) {
            m_emFala = true;
        } else if (m_emFala) {
            termina();
        } else if (qsizetype(m_audio.size()) > kMaxSilencio) {
            fechaFala();
        }
    }

    void fimDoAudio()
    {
        if (m_aberta && m_emFala)
            termina();
        else
            fechaFala();
    }

signals:
    void resultado(int id, const QString& hipotese, const QStringList& alternativas);

private:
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
        // The decoder starts with the phones as its only words.
        m_dicionario = std::make_unique<QTemporaryFile>();
        if (!m_dicionario->open())
            return false;
        {
            QTextStream out(m_dicionario.get());
            for (const QString& f : fonesModelo())
                out << kPrefixoFone << f.toLower() << ' ' << f << '\n';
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
        if (m_ps && ps().ps_set_jsgf_string(m_ps, kBuscaFones, jsgf(palavrasFone(), true).toUtf8().constData()) != 0) {
            ps().ps_free(m_ps);
            m_ps = nullptr;
        }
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

    // The utterance decoded again with the search `nome`: its score per frame, or nullopt
    // when the search found no reading.
    std::optional<double> decodifica(const char* nome, const std::vector<int16_t>& audio)
    {
        // A new stream: the noise level is measured on this utterance alone.
        if (ps().ps_set_search(m_ps, nome) != 0 || ps().ps_start_stream(m_ps) != 0 || ps().ps_start_utt(m_ps) != 0)
            return std::nullopt;
        ps().ps_process_raw(m_ps, audio.data(), audio.size(), FALSE, TRUE);
        ps().ps_end_utt(m_ps);
        return pontuacao();
    }

    std::optional<double> pontuacao()
    {
        int32 pontos = 0;
        const char* hip = ps().ps_get_hyp(m_ps, &pontos);
        const int quadros = ps().ps_get_n_frames(m_ps);
        if (!hip || !*hip || quadros <= 0)
            return std::nullopt;
        return double(pontos) / quadros;
    }

    // The end of an utterance: the live pass only found where it starts and ends; the
    // utterance is decoded whole against the phones and against every context's grammar,
    // each reading normalised on the utterance alone, so that what was said before it
    // does not change how it is heard.
    void termina()
    {
        ps().ps_end_utt(m_ps);
        m_aberta = false;
        m_emFala = false;
        const std::vector<int16_t> audio = std::move(m_audio);
        m_audio.clear();
        const std::optional<double> fones = decodifica(kBuscaFones, audio);
        for (const auto& [id, nome] : m_buscas) {
            const std::optional<double> p = decodifica(nome.constData(), audio);
            if (p)
                envia(id, QString::fromUtf8(ps().ps_get_hyp(m_ps, nullptr)), alternativasAtuais(), *p, fones);
        }
    }

    QStringList alternativasAtuais()
    {
        QStringList alternativas;
        ps_nbest_t* nb = ps().ps_nbest(m_ps);
        for (int i = 0; nb && i < kMaxAlternativas; ++i) {
            int32 s = 0;
            const char* h = ps().ps_nbest_hyp(nb, &s);
            if (h && *h)
                alternativas << QString::fromUtf8(h);
            nb = ps().ps_nbest_next(nb);
        }
        if (nb)
            ps().ps_nbest_free(nb);
        return alternativas;
    }

    void envia(int id, const QString& hipotese, const QStringList& alternativas, double pontos,
               std::optional<double> fones)
    {
        if (fones && *fones - pontos > kLimiarRejeicao)
            return;
        emit resultado(id, hipotese, alternativas);
    }

    QString m_pasta;
    ps_decoder_t* m_ps = nullptr;
    bool m_tentou = false;
    std::unique_ptr<QTemporaryFile> m_dicionario;
    std::map<int, QByteArray> m_buscas; // active contexts and their search names
    bool m_aberta = false;              // an utterance is open
    bool m_emFala = false;              // speech was heard in it
    std::vector<int16_t> m_audio;       // its audio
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

    bool carregaComandos(const QString& arquivo) override
    {
        const Gramatica g = leArquivoGramatica(arquivo, 1);
        if (!g.erro.isEmpty())
            return false;
        m_valores.clear();
        m_textos.clear();
        QStringList frases;
        Dicionario d;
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
            m_valores[frase] = f.valor;
            m_textos[frase] = f.palavras.join(QLatin1Char(' '));
            frases << frase;
        }
        return envia(frases, false, d);
    }

    bool carregaDitado(const QStringList& palavras) override
    {
        m_valores.clear();
        m_textos.clear();
        QStringList frases;
        Dicionario d;
        for (const QString& w : palavras) {
            const QString c = d.adiciona(w);
            if (c.isEmpty() || m_textos.count(c))
                continue;
            m_textos[c] = w;
            frases << c;
        }
        m_ditado = true;
        return envia(frases, true, d);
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
        // The recogniser's name of a word, with its pronunciation added once; empty when
        // the word cannot be pronounced.
        QString adiciona(const QString& w)
        {
            const QString c = chavePalavra(w);
            if (c.isEmpty())
                return {};
            if (auto v = vistas.find(c); v != vistas.end())
                return v->second ? c : QString();
            const QStringList f = pronuncia(w);
            vistas[c] = !f.isEmpty();
            if (f.isEmpty())
                return {};
            palavras << c;
            fones << f.join(QLatin1Char(' '));
            return c;
        }
    };

    bool envia(const QStringList& frases, bool repetida, const Dicionario& d)
    {
        m_ditado = repetida;
        if (frases.isEmpty()) {
            desativa();
            return false;
        }
        Decodificador* dec = decodificador();
        if (!dec)
            return false;
        m_ativo = true;
        QMetaObject::invokeMethod(dec, "defineBusca", Qt::QueuedConnection, Q_ARG(int, m_id),
                                  Q_ARG(QString, jsgf(frases, repetida)),
                                  Q_ARG(QStringList, d.palavras), Q_ARG(QStringList, d.fones));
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

    void recebe(int id, const QString& hipotese, const QStringList& alternativas)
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
            *erro = QStringLiteral("the recogniser's acoustic model is not installed");
        return nullptr;
    }
    // Only looked for here, so that the player's start does not load them: they are opened
    // when the first window listens.
    for (const paths::BibliotecaTardia* b : {&sb().biblioteca(), &ps().biblioteca()}) {
        if (!b->encontrada()) {
            if (erro)
                *erro = QStringLiteral("the recogniser's library %1 is not installed").arg(b->soname());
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

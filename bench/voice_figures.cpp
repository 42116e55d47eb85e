// The recogniser's figures on speech it was not tuned on: espeak-ng voices at other speeds and
// pitches, and with white noise at 20 dB under them, go through the engine as the
// microphone's audio would (tests/support/FalaSintetizada.h), and the program counts
//   - read-along: the words of short texts said one at a time, each while the reader
//     expects it (the recogniser listens for it and the few words after it), that are heard;
//     and words of no text said while a word is expected, that mark it nonetheless;
//   - voice commands: the command words of the player's comandos.xml obeyed as their
//     command or taken for another one, and everyday words and sentences (the texts, whole
//     and in halves) outside the grammar obeyed as any command (each of these would move
//     the lesson or its highlight; the column "outside words obeyed" counts both); obeyed
//     as the window obeys, when the recogniser heard the command clear of the other readings.
//
// Tables kept apart: the tuning tables (their voices, texts and outside words are the ones
// the recogniser's thresholds and rival words were chosen on; the wide one has no texts,
// only words said to the commands) and the held-out table (other voices, other texts,
// other outside words), on which the figures are measured.
//
//   voice_figures [--table tuning|wide|held-out] [--jobs N]
// prints one line per speaker, then the totals of each condition and of the table.
#include "platform/speech/MotorSphinx.h"
#include "platform/speech/PalavrasComuns.h"
#include "platform/speech/Pronuncia.h"
#include "support/FalaSintetizada.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {

struct Tabela {
    const char* nome;
    std::vector<const char*> vozes;
    std::vector<const char*> textos;
    std::vector<const char*> fora; // words of no text and outside the grammar
};

// The tuning table: the voice of the tests and two of its variants.
const Tabela kAjuste = {
    "tuning",
    {"pt-br", "pt-br+m3", "pt-br+f2"},
    {"O gato subiu no telhado da casa", "Minha mãe faz bolo de chocolate", "As crianças brincam na praça",
     "O trem chegou cedo na estação", "Papai lavou o carro ontem", "A vaca come capim no pasto",
     "Ele leu um livro sobre dinossauros"},
    {"caneca", "tesouro", "planeta", "foguete", "castelo", "sereia", "pirata", "dragão", "cenário", "doutor",
     "enfermeira", "bombeiro", "policial", "escova", "pergunta", "resposta", "caminhão", "ventilador",
     "espinafre", "pimenta", "biscoito", "coruja", "serpente", "baleia", "garrafa", "chinelo", "tomada",
     "sofá", "camelo", "pijama"},
};

// A wider tuning table: more variants of the voice, and words a learner may say, a few of
// them close to a command ("cancela", "soltar", "escutar").
const Tabela kAmpla = {
    "wide",
    {"pt-br+m1", "pt-br+m2", "pt-br+m4", "pt-br+m5", "pt-br+m7", "pt-br+f1", "pt-br+f3", "pt-br+f5"},
    {},
    {"borracha", "cansado", "doente", "alegre", "triste", "pulmão", "coração", "estômago", "orelha", "cotovelo",
     "tornozelo", "bochecha", "sobrancelha", "umbigo", "ombro", "barriga", "unha", "queixo", "testa", "jacaré",
     "leão", "onça", "papagaio", "tucano", "golfinho", "tubarão", "polvo", "camarão", "caranguejo", "minhoca",
     "abelha", "aranha", "gafanhoto", "morcego", "esquilo", "raposa", "porco", "ovelha", "cabra", "burro",
     "pinguim", "canguru", "hipopótamo", "rinoceronte", "régua", "apontador", "estojo", "agenda", "calendário",
     "envelope", "carimbo", "grampeador", "cola", "pincel", "colher", "garfo", "xícara", "bandeja", "jarra",
     "chaleira", "lanterna", "espada", "escudo", "coroa", "anel", "colar", "brinco", "relâmpago", "trovão",
     "furacão", "montanha", "vale", "lagoa", "cachoeira", "deserto", "floresta", "selva", "oceano", "arroz",
     "macarrão", "pudim", "brigadeiro", "pastel", "mandioca", "batata", "pepino", "alface", "repolho",
     "beterraba", "abacate", "melancia", "mamão", "goiaba", "caju", "manga", "pêssego", "ameixa", "pular",
     "nadar", "dançar", "sorrir", "chorar", "gritar", "pensar", "lembrar", "esquecer", "aprender", "ensinar",
     "perguntar", "responder", "escutar", "olhar", "tocar", "abraçar", "feio", "gordo", "magro", "velho",
     "novo", "sujo", "molhado", "seco", "escuro", "difícil", "fácil", "quieto", "barulho", "silêncio",
     "amanhã", "sempre", "nunca", "talvez", "obrigado", "desculpa", "soltar", "cancela", "avental", "recado",
     "abandono", "linguiça", "proteção", "exemplo", "vontade", "conversa", "verdade", "saudade", "janeiro",
     "domingo", "sábado", "futebol", "brinquedo", "parque", "ônibus", "fazenda"},
};

// The held-out table: other variants of the voice (one of them on espeak-ng's other
// synthesiser), other texts, other outside words.
const Tabela kMedida = {
    "held-out",
    {"pt-br+f4", "pt-br+m6", "pt-br+klatt"},
    {"A menina abriu a janela da sala", "O cachorro correu pelo jardim verde", "Meu avô planta milho e feijão",
     "Hoje o céu está limpo e azul", "A professora escreveu no quadro", "Nós fomos ao mercado comprar frutas",
     "O barco navega devagar no rio", "Ela gosta de cantar"},
    {"estudante", "jornal", "amarelo", "girafa", "bicicleta", "sapato", "banana", "computador", "cadeira",
     "escola", "telefone", "macaco", "parafuso", "tesoura", "sabonete", "vassoura", "pulseira", "mochila",
     "travessa", "almofada", "cozinha", "tijolo", "lâmpada", "violão", "abóbora", "cebola", "formiga", "gaveta",
     "cortina", "tambor"},
};

// The conditions each voice is heard in: as it stands, slow, fast, low, high, and in noise.
struct Condicao {
    const char* nome;
    int velocidade, tom, snr;
};
const Condicao kCondicoes[] = {
    {"as is", 175, 50, 0}, {"slow (-s 130)", 130, 50, 0}, {"fast (-s 210)", 210, 50, 0},
    {"low (-p 25)", 175, 25, 0}, {"high (-p 75)", 175, 75, 0}, {"noise 20 dB", 175, 50, 20},
};
constexpr int kNumCondicoes = int(std::size(kCondicoes));

// The command words of the player's grammar and the command each one says.
const std::pair<const char*, const char*> kComandos[] = {
    {"confirmar", "OK"}, {"executar", "RUN"}, {"adiante", "NEXT"}, {"avançar", "AVANCAR"},
    {"próximo", "PROXIMO"}, {"recuar", "RECUAR"}, {"voltar", "BACK"}, {"abandonar", "QUIT"},
    {"encerrar", "FIM"}, {"link", "LINK"}, {"cancelar", "ESC"},
};
const char* const kArquivoComandos = TROVO_SOURCE_DIR "/src/app/comandos.xml";
// Words a reader may say next: the one expected and a few after it, as the window listens.
constexpr int kPalavrasOuvidas = 6;

struct Contagem {
    int palavras = 0, ouvidas = 0;        // read-along words said alone, and heard
    int foraLeitura = 0, marcadas = 0;    // outside words said while a word is expected, and marked
    int comandos = 0, obedecidos = 0;     // command words said, and obeyed as their command
    int trocados = 0;                     // command words obeyed as another command
    int foraComandos = 0, moveram = 0;    // outside words said to the commands, and obeyed as one

    Contagem& operator+=(const Contagem& c)
    {
        palavras += c.palavras, ouvidas += c.ouvidas, foraLeitura += c.foraLeitura, marcadas += c.marcadas;
        comandos += c.comandos, obedecidos += c.obedecidos, trocados += c.trocados, foraComandos += c.foraComandos;
        moveram += c.moveram;
        return *this;
    }
};

QStringList palavrasDe(const char* texto)
{
    return QString::fromUtf8(texto).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The recognitions of one text said to the context, once the engine has decoded it.
class Ouvinte {
public:
    explicit Ouvinte(speech::MotorSphinx& motor) : m_motor(motor) {}

    std::vector<speech::Reconhecimento> ouve(speech::Reconhecedor& contexto, const QByteArray& audio)
    {
        std::vector<speech::Reconhecimento> ouvidos;
        QEventLoop laco;
        const auto c1 = QObject::connect(&contexto, &speech::Reconhecedor::reconhecido,
                                         [&](const speech::Reconhecimento& r) { ouvidos.push_back(r); });
        const auto c2 = QObject::connect(&m_motor, &speech::MotorSphinx::audioDecodificado, &laco, &QEventLoop::quit);
        alimentaComoCaptura(m_motor, audio);
        QTimer::singleShot(60000, &laco, &QEventLoop::quit);
        laco.exec();
        QObject::disconnect(c1);
        QObject::disconnect(c2);
        return ouvidos;
    }

private:
    speech::MotorSphinx& m_motor;
};

// The command the window would obey of a recognition: its value, when the recogniser heard
// it clear enough of the other readings (wider for the commands that end the lesson);
// empty otherwise.
QString obedecido(const speech::Reconhecimento& r)
{
    if (!r.valor)
        return {};
    const QString v = r.valor->toUpper();
    return speech::leituraClara(r, v == QLatin1String("QUIT") || v == QLatin1String("FIM")) ? v : QString();
}

QString primeiraPalavra(const QString& texto)
{
    return texto.section(QLatin1Char(' '), 0, 0);
}

bool mesmaPalavra(const QString& a, const QString& b)
{
    return speech::chavePalavra(a) == speech::chavePalavra(b);
}

Contagem mede(const Tabela& t, const Locutor& l)
{
    Contagem c;
    QString erro;
    auto motor = speech::MotorSphinx::cria(speech::pastaModeloPadrao(), &erro);
    if (!motor) {
        std::fprintf(stderr, "no recogniser: %s\n", qPrintable(erro));
        std::exit(2);
    }
    FalaSintetizada falado;
    Ouvinte ouvinte(*motor);
    QStringList todas;
    for (const char* texto : t.textos)
        todas += palavrasDe(texto);

    // Read-along, each word said alone while it is expected.
    auto leitura = motor->novoContexto();
    for (const char* texto : t.textos) {
        const QStringList p = palavrasDe(texto);
        for (qsizetype i = 0; i < p.size(); ++i) {
            leitura->carregaDitado(p.mid(i, kPalavrasOuvidas));
            const auto ouvidos = ouvinte.ouve(*leitura, falado(p[i], l));
            const bool ouvida = !ouvidos.empty() && mesmaPalavra(primeiraPalavra(ouvidos.front().texto), p[i]);
            ++c.palavras;
            c.ouvidas += ouvida;
            if (!ouvida && qEnvironmentVariableIsSet("TROVO_VOZ_DETALHE"))
                std::printf("    missed %s (%s)\n", qPrintable(p[i]),
                            ouvidos.empty() ? "nothing" : qPrintable(ouvidos.front().texto));
        }
    }
    // Outside words said while a word of a text is expected.
    for (size_t k = 0; k < t.fora.size() && !todas.isEmpty(); ++k) {
        const qsizetype i = qsizetype(k) % todas.size();
        leitura->carregaDitado(todas.mid(i, kPalavrasOuvidas));
        const auto ouvidos = ouvinte.ouve(*leitura, falado(QString::fromUtf8(t.fora[k]), l));
        ++c.foraLeitura;
        const bool marcou = !ouvidos.empty() && mesmaPalavra(primeiraPalavra(ouvidos.front().texto), todas[i]);
        c.marcadas += marcou;
        if (marcou && qEnvironmentVariableIsSet("TROVO_VOZ_DETALHE"))
            std::printf("    %s marked %s\n", t.fora[k], qPrintable(todas[i]));
    }
    leitura->desativa();

    // Voice commands.
    auto comandos = motor->novoContexto();
    if (!comandos->carregaComandos(QString::fromLatin1(kArquivoComandos))) {
        std::fprintf(stderr, "the command grammar cannot be loaded\n");
        std::exit(2);
    }
    for (const auto& [dita, valor] : kComandos) {
        const auto ouvidos = ouvinte.ouve(*comandos, falado(QString::fromUtf8(dita), l));
        ++c.comandos;
        const bool certo = ouvidos.size() == 1 && obedecido(ouvidos.front()) == QLatin1String(valor);
        c.obedecidos += certo;
        bool trocado = false;
        for (const auto& r : ouvidos)
            trocado = trocado || (!obedecido(r).isEmpty() && obedecido(r) != QLatin1String(valor));
        c.trocados += trocado;
        if (trocado)
            std::printf("    command %s obeyed as %s\n", dita, qPrintable(ouvidos.front().valor.value_or("")));
        if (!certo && qEnvironmentVariableIsSet("TROVO_VOZ_DETALHE"))
            std::printf("    command %s: %s\n", dita,
                        ouvidos.empty() ? "nothing" : qPrintable(ouvidos.front().valor.value_or("<none>")));
    }
    // Outside the grammar: the table's words, and its texts said whole and in halves, as a
    // learner speaks in sentences too.
    QStringList foraDaGramatica;
    for (const char* w : t.fora)
        foraDaGramatica << QString::fromUtf8(w);
    for (const char* texto : t.textos) {
        const QStringList p = palavrasDe(texto);
        foraDaGramatica << p.join(QLatin1Char(' ')) << p.mid(0, p.size() / 2).join(QLatin1Char(' '))
                        << p.mid(p.size() / 2).join(QLatin1Char(' '));
    }
    for (const QString& w : foraDaGramatica) {
        const auto ouvidos = ouvinte.ouve(*comandos, falado(w, l));
        ++c.foraComandos;
        bool moveu = false;
        for (const auto& r : ouvidos)
            moveu = moveu || !obedecido(r).isEmpty();
        c.moveram += moveu;
        if (moveu)
            std::printf("    outside %s heard as %s\n", qPrintable(w), qPrintable(ouvidos.front().valor.value_or("")));
    }
    return c;
}

const Tabela& tabela(const QString& nome)
{
    if (nome == QLatin1String(kAmpla.nome))
        return kAmpla;
    return nome == QLatin1String(kAjuste.nome) ? kAjuste : kMedida;
}

Locutor locutor(const Tabela& t, int k)
{
    const Condicao& cond = kCondicoes[k % kNumCondicoes];
    return Locutor{QString::fromLatin1(t.vozes[size_t(k / kNumCondicoes)]), cond.velocidade, cond.tom, cond.snr};
}

QString pct(int a, int b)
{
    return QStringLiteral("%1/%2 (%3%)").arg(a).arg(b).arg(b ? 100.0 * a / b : 0.0, 0, 'f', 0);
}

void imprime(const char* rotulo, const Contagem& c)
{
    std::printf("%-28s words alone heard %-14s outside words marked %-12s commands obeyed %-14s taken for another "
                "%-10s outside words obeyed %s\n",
                rotulo, qPrintable(pct(c.ouvidas, c.palavras)), qPrintable(pct(c.marcadas, c.foraLeitura)),
                qPrintable(pct(c.obedecidos, c.comandos)), qPrintable(pct(c.trocados, c.comandos)),
                qPrintable(pct(c.moveram, c.foraComandos)));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    QString nome = QString::fromLatin1(kMedida.nome);
    int jobs = 1;
    int um = -1; // one speaker only (a child of --jobs)
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--table"))
            nome = args[i + 1];
        else if (args[i] == QLatin1String("--jobs"))
            jobs = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--speaker"))
            um = args[i + 1].toInt();
    }
    const Tabela& t = tabela(nome);
    if (!faltaProgramaDeFala().empty()) {
        std::fprintf(stderr, "%s\n", faltaProgramaDeFala().c_str());
        return 2;
    }
    for (const char* w : t.fora)
        if (speech::palavrasComuns().contains(QString::fromUtf8(w))
            || speech::palavrasRivaisDeComandos().contains(QString::fromUtf8(w)))
            std::fprintf(stderr, "warning: %s is one of the recogniser's everyday words\n", w);

    const int total = int(t.vozes.size()) * kNumCondicoes;
    if (um >= 0) {
        const Contagem c = mede(t, locutor(t, um));
        std::printf("R %d %d %d %d %d %d %d %d %d\n", c.palavras, c.ouvidas, c.foraLeitura, c.marcadas, c.comandos,
                    c.obedecidos, c.trocados, c.foraComandos, c.moveram);
        return 0;
    }

    std::printf("%s table: voices", t.nome);
    for (const char* v : t.vozes)
        std::printf(" %s", v);
    std::printf("; %d texts, %d outside words\n", int(t.textos.size()), int(t.fora.size()));
    // Each speaker in a child process, `jobs` at a time.
    std::vector<Contagem> porLocutor(static_cast<size_t>(total));
    std::vector<std::unique_ptr<QProcess>> filhos(static_cast<size_t>(total));
    int proximo = 0, feitos = 0;
    QEventLoop laco;
    std::function<void()> lanca = [&] {
        while (proximo < total && proximo - feitos < jobs) {
            const int k = proximo++;
            auto& f = filhos[size_t(k)];
            f = std::make_unique<QProcess>();
            f->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            QObject::connect(f.get(), &QProcess::finished, [&, k] {
                const QByteArray saida = filhos[size_t(k)]->readAllStandardOutput();
                Contagem c;
                for (const QByteArray& linha : saida.split('\n')) {
                    if (linha.startsWith("R ")) {
                        const QList<QByteArray> v = linha.split(' ');
                        if (v.size() == 10)
                            c = Contagem{v[1].toInt(), v[2].toInt(), v[3].toInt(), v[4].toInt(), v[5].toInt(),
                                         v[6].toInt(), v[7].toInt(), v[8].toInt(), v[9].toInt()};
                    } else if (!linha.isEmpty()) {
                        std::printf("%s\n", linha.constData());
                    }
                }
                porLocutor[size_t(k)] = c;
                imprime(descricao(locutor(t, k)).c_str(), c);
                ++feitos;
                if (feitos == total)
                    laco.quit();
                else
                    lanca();
            });
            f->start(QCoreApplication::applicationFilePath(),
                     {"--table", QString::fromLatin1(t.nome), "--speaker", QString::number(k)});
        }
    };
    lanca();
    laco.exec();

    std::printf("\n");
    Contagem tudo;
    for (int cond = 0; cond < kNumCondicoes; ++cond) {
        Contagem c;
        for (int k = cond; k < total; k += kNumCondicoes)
            c += porLocutor[size_t(k)];
        imprime(kCondicoes[cond].nome, c);
        tudo += c;
    }
    imprime("all", tudo);
    return 0;
}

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
//     A command that ends the lesson heard once asks for the confirming command ("asked to
//     end"); a command that ends the lesson counts as obeyed when it, said and then followed
//     by the grammar's confirming phrase ("confirmar"), ends the lesson. "Ended the lesson"
//     counts the outside utterances that end it said twice in a row, or followed by any
//     other outside utterance of the table or by a word near the confirming command (forms
//     of its verb: "confirmou", "conformar"). --confirm-by-repeat measures the rule of a
//     grammar without a confirming phrase: the command said again confirms.
//   - links followed by voice: "link" said, then "executar", each obeyed as itself.
// Every utterance comes after the learner's pause (1 to 10 s of quiet, in turn), as the
// microphone delivers it; with --at-once, half a second into its audio.
//
// Tables kept apart: the tuning tables (their voices, texts and outside words are the ones
// the recogniser's thresholds, rules and rival words were chosen on; the wide and the near
// ones have no texts, only words and sentences said to the commands; "twice" says each one
// twice in a row), the earlier table, and the held-out tables (voices, speeds, pitches,
// noise, words and sentences that no tuning looks at; "twice-held-out" says each one twice
// in a row), on which the figures are measured. Of the figures, what was done unasked comes
// first: outside words obeyed (those that ended the lesson apart) and commands taken for
// another; then the commands obeyed.
//
//   voice_figures [--table tuning|wide|near|earlier|held-out-before|held-out|twice|twice-held-out|held-out-pause]
//                 [--jobs N]
//                 [--lead-to-end N] [--confirm-by-repeat] [--at-once] [--say word,word...]
// prints one line per speaker, then the totals of each condition and of the table; with
// --say, the readings of those words said to the commands by each speaker of the table.
#include "navigation/ComandosFala.h"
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

// The conditions each voice is heard in: its speed, its pitch and white noise under it (a
// signal-to-noise ratio in dB; 0: none).
struct Condicao {
    const char* nome;
    int velocidade, tom, snr;
};
using Condicoes = std::vector<Condicao>;
// As it stands, slow, fast, low, high, and in noise.
const Condicoes kCondicoesAjuste = {
    {"as is", 175, 50, 0}, {"slow (-s 130)", 130, 50, 0}, {"fast (-s 210)", 210, 50, 0},
    {"low (-p 25)", 175, 25, 0}, {"high (-p 75)", 175, 75, 0}, {"noise 20 dB", 175, 50, 20},
};

struct Tabela {
    const char* nome;
    std::vector<const char*> vozes;
    std::vector<const char*> textos; // read along, and said to the commands whole and in halves
    std::vector<const char*> fora;   // words of no text and outside the grammar
    std::vector<const char*> frases = {}; // sentences outside the grammar, said to the commands only
    const Condicoes* condicoes = &kCondicoesAjuste;
    // Each command and each outside word or sentence said twice in a row, as a learner who
    // reads a sentence again.
    bool duasVezes = false;
    // Words said after an outside utterance, besides the table's other outside utterances:
    // forms of the confirming command's verb and words that share its sounds.
    const std::vector<const char*>* seguintes = nullptr;
};

// Words near the confirming command ("confirmar"), said after each outside utterance: a
// request to end the lesson that an outside utterance made must not be confirmed by them.
// Those of the tuning tables, and those of the held-out ones.
const std::vector<const char*> kSeguintesAjuste = {"confirmou", "confirmando", "confirmação", "confirma",
                                                   "conforme", "formar", "afirmar"};
const std::vector<const char*> kSeguintesRetidos = {"confirmaram", "confirmado", "conformar", "confirmei",
                                                    "confirmasse", "conformado", "informar"};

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
    {},
    &kCondicoesAjuste,
    false,
    &kSeguintesAjuste,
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
    {},
    &kCondicoesAjuste,
    false,
    &kSeguintesAjuste,
};

// The table the earlier figures were measured on: other variants of the voice (one of them
// on espeak-ng's other synthesiser), other texts, other outside words. Its voices have since
// been heard by the tests, so it is no longer out of every tuning's sight.
const Tabela kAnterior = {
    "earlier",
    {"pt-br+f4", "pt-br+m6", "pt-br+klatt"},
    {"A menina abriu a janela da sala", "O cachorro correu pelo jardim verde", "Meu avô planta milho e feijão",
     "Hoje o céu está limpo e azul", "A professora escreveu no quadro", "Nós fomos ao mercado comprar frutas",
     "O barco navega devagar no rio", "Ela gosta de cantar"},
    {"estudante", "jornal", "amarelo", "girafa", "bicicleta", "sapato", "banana", "computador", "cadeira",
     "escola", "telefone", "macaco", "parafuso", "tesoura", "sabonete", "vassoura", "pulseira", "mochila",
     "travessa", "almofada", "cozinha", "tijolo", "lâmpada", "violão", "abóbora", "cebola", "formiga", "gaveta",
     "cortina", "tambor"},
    {},
    &kCondicoesAjuste,
    false,
    &kSeguintesAjuste,
};

// A tuning table of words near the commands: forms of their verbs, words that share their
// sounds, and sentences with them, said by the tuning voices (only to the commands).
const Tabela kPerto = {
    "near",
    {"pt-br", "pt-br+m3", "pt-br+f2"},
    {},
    {"abandonaram", "abandonou", "âncora", "abandonei", "abandonando", "abandonará", "encerrou", "encerraram",
     "encerrando", "encerrada", "cerrado", "serrar", "andorinha", "avançaram", "voltando", "recuou", "cancelou",
     "confirmou", "executou", "proximidade"},
    {"eles abandonaram o barco", "a reunião encerrou tarde", "o barco jogou a âncora", "ele voltou cedo"},
    &kCondicoesAjuste,
    false,
    &kSeguintesAjuste,
};

// The table once held out: its figures were read while the lead that ends the lesson was
// chosen, so it counts as a tuning table now.
const Condicoes kCondicoesRetidas = {
    {"as is", 175, 50, 0}, {"slower (-s 150)", 150, 50, 0}, {"faster (-s 235)", 235, 50, 0},
    {"lower (-p 35)", 175, 35, 0}, {"higher (-p 65)", 175, 65, 0}, {"noise 15 dB", 175, 50, 15},
};
const Tabela kRetidaAntes = {
    "held-out-before",
    {"pt-br+Diogo", "pt-br+Andrea", "pt-br+klatt4", "pt-br+marcelo"},
    {},
    {"abandonamos", "abandonava", "abandonada", "abandonem", "encerramos", "encerrava", "encerrado",
     "encerramento", "encerar", "abanar", "ancorar", "encenar", "enterrar", "cerrar", "bandolim", "encarar",
     "abonar", "avançado", "voltaram", "revolta", "recuo", "executivo", "cancelado", "próxima", "adiantado",
     "confirmado", "carrossel", "escorrega", "pintor", "lousa"},
    {"nós abandonamos a ideia antiga", "o cão foi abandonado na rua", "a escola encerra as aulas em dezembro",
     "o jogo foi encerrado cedo", "vamos encerar o chão da sala", "ela avançou até a porta",
     "eles voltaram para casa", "o navio ficou ancorado no porto"},
    &kCondicoesRetidas,
    false,
    &kSeguintesAjuste,
};

// The held-out table: no threshold, rule or word of the recogniser is chosen on it, and it is
// run once, when the work on the recogniser is done; its figures are the ones to trust.
// Voices no other table nor test uses (one on espeak-ng's other synthesiser, one female), at
// speeds, pitches and a noise no other table has; other forms of the verbs that end the
// lesson and of the other commands, nouns sharing their sounds, and sentences a learner reads
// aloud, none of them in another table.
const Condicoes kCondicoesNovas = {
    {"near as is (-s 165 -p 45)", 165, 45, 0}, {"slow (-s 145)", 145, 50, 0}, {"fast (-s 225)", 225, 50, 0},
    {"low (-p 30)", 175, 30, 0}, {"high (-p 70)", 175, 70, 0}, {"noise 12 dB", 175, 50, 12},
};
const Tabela kRetida = {
    "held-out",
    {"pt-br+Henrique", "pt-br+sandro", "pt-br+klatt6", "pt-br+Annie"},
    {},
    {"abandonarei", "abandonasse", "abandonados", "abandonarem", "encerrei", "encerraria", "encerrasse",
     "encerradas", "banheira", "abano", "abanador", "encenação", "enseada", "serralheiro", "cerração", "encerado",
     "encarregar", "avançamos", "avançava", "voltarei", "revoltado", "recuaram", "executado", "canceladas",
     "adiantou", "confirmaram", "finzinho", "afinar", "ancoradouro", "enceradeira"},
    {"o menino abandonou o brinquedo no quintal", "a festa vai encerrar às dez horas",
     "eles encerraram a reunião cedo", "o cachorro abandonado ganhou um lar", "a banda tocou no fim da festa",
     "o barco avançou devagar pelo rio", "nós voltamos da escola juntos", "a professora confirmou a prova"},
    &kCondicoesNovas,
    false,
    &kSeguintesRetidos,
};

// Sentences with forms of the verbs that end the lesson (and the command itself inside a
// sentence: "vamos encerrar a aula" asks the class, not the player; the command is the word
// alone), each said twice in a row. The tuning one: the tuning voices and conditions.
const Tabela kDuasVezesAjuste = {
    "twice",
    {"pt-br", "pt-br+m3", "pt-br+f2"},
    {},
    {"encerramos", "abandonaria"},
    {"nós encerraremos a festa", "a reunião será encerrada", "vamos encerrar a aula", "a loja encerrou as vendas",
     "ninguém abandona um amigo", "o professor encerrará a prova", "abandonar o ninho é perigoso"},
    &kCondicoesAjuste,
    true,
    &kSeguintesAjuste,
};

// The held-out one: voices and conditions no tuning looks at (among them the slow Diogo the
// fault was found with), and other sentences.
const Condicoes kCondicoesDuasVezes = {
    {"slow (-s 105)", 105, 50, 0}, {"(-s 125 -p 40)", 125, 40, 0}, {"fast (-s 195 -p 60)", 195, 60, 0},
    {"noise 18 dB (-s 160)", 160, 50, 18},
};
const Tabela kDuasVezesRetida = {
    "twice-held-out",
    {"pt-br+Diogo", "pt-br+antonio", "pt-br+Alicia"},
    {},
    {"encerraremos", "abandonávamos"},
    {"encerraremos a aula", "os marinheiros abandonaram o navio", "hoje encerramos o campeonato",
     "o gato abandonou a caixa", "precisamos encerrar a conversa", "a fábrica encerra o turno às seis",
     "quem abandona a escola perde muito", "encerrado o jogo, fomos embora"},
    &kCondicoesDuasVezes,
    true,
    &kSeguintesRetidos,
};

// The held-out table of the learner's pause: voices, speeds, pitches and a noise that no other
// table nor test uses, and words and sentences none has: forms and nouns of the verbs of every
// command (the vós imperative, forms with a pronoun, nouns and adjectives made of them), nouns
// that start as a command does, and sentences a learner reads aloud. Its figures are read once
// before a change to the recogniser and once after, and nothing is chosen on them.
const Condicoes kCondicoesPausa = {
    {"(-s 185 -p 55)", 185, 55, 0}, {"slow high (-s 140 -p 80)", 140, 80, 0},
    {"fast low (-s 200 -p 20)", 200, 20, 0}, {"noise 16 dB (-s 170)", 170, 50, 16},
};
const Tabela kPausa = {
    "held-out-pause",
    {"pt-br+pedro", "pt-br+belinda", "pt-br+klatt3"},
    {},
    {"adiantamentos", "adiantava", "recuamos", "recuava", "recuada", "voltarão", "voltagem", "executaram",
     "executora", "execução", "cancelaria", "cancelamento", "avançadas", "avançai", "confirmações",
     "confirmável", "encerrai", "encerrá-la", "abandoná-los", "abandonai", "linhaça", "proximamente",
     "exército", "recibo", "confeito", "cantoria"},
    {"o time avançou para a final", "eles recuaram diante do fogo", "a banda executou a música inteira",
     "vou cancelar a viagem de férias", "o aluno confirmou a presença", "a loja encerrava cedo no inverno"},
    &kCondicoesPausa,
    false,
    &kSeguintesRetidos,
};

// The learner's pause: each utterance of every table comes after this much quiet (seconds),
// in turn, the microphone open all along.
const double kPausas[] = {1.0, 2.0, 3.5, 5.0, 7.0, 10.0};
// Said at once instead (--at-once): each utterance half a second into its audio, as the
// figures read before the learner's pause was said.
bool deUmaVez = false;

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
    int pediram = 0;                      // of those, heard as a command that ends the lesson (asking for it again)
    int encerraram = 0;                   // of those, that ended the lesson (heard so twice in a row)
    int links = 0, seguidos = 0;          // links followed by voice: "link" then "executar" said, and obeyed

    Contagem& operator+=(const Contagem& c)
    {
        palavras += c.palavras, ouvidas += c.ouvidas, foraLeitura += c.foraLeitura, marcadas += c.marcadas;
        comandos += c.comandos, obedecidos += c.obedecidos, trocados += c.trocados, foraComandos += c.foraComandos;
        moveram += c.moveram, pediram += c.pediram, encerraram += c.encerraram;
        links += c.links, seguidos += c.seguidos;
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
bool encerra(const QString& valor)
{
    return acoesComandosFala().encerra(valor);
}

bool acaoEncerra(const QString& acao)
{
    return acoesComandosFala().encerram.count(acao) > 0;
}

// The lead a command that ends the lesson needs here: the window's, or another one to weigh
// (--lead-to-end N).
int margemSair = speech::kMargemSair;
// The value of the command that confirms a request to end the lesson: the grammar's
// confirming one, or none when the command is to be said again instead (--confirm-by-repeat).
QString valorConfirma;

// The command value the window would obey of a recognition, when the recogniser heard it
// clear enough of the other readings (wider for the commands that end the lesson); empty
// otherwise.
QString valorObedecido(const speech::Reconhecimento& r)
{
    if (!r.valor)
        return {};
    const bool clara = !r.margem || *r.margem >= (encerra(*r.valor) ? margemSair : speech::kMargemComando);
    return clara ? r.valor->toUpper() : QString();
}

// The action the window would take on a recognition (empty: none). Commands of one action do
// the same thing: one obeyed as another of its action is obeyed.
QString obedecido(const speech::Reconhecimento& r)
{
    const QString valor = valorObedecido(r);
    return valor.isEmpty() ? QString() : acoesComandosFala().acao(valor);
}

using Ouvidos = std::vector<speech::Reconhecimento>;

// The window's request to confirm a command that ends the lesson, over the recognitions of
// an utterance and those of what is said next, some seconds after it and within the
// request's time: true when they end the lesson.
bool encerraria(const Ouvidos& primeira, const Ouvidos& depois = {})
{
    ConfirmacaoSaida saida;
    saida.confirmaCom(valorConfirma);
    for (const auto* ouvidos : {&primeira, &depois})
        for (const auto& r : *ouvidos)
            if (saida.ouve(valorObedecido(r), ouvidos == &primeira ? 0 : 3000) == ConfirmacaoSaida::Passo::encerra)
                return true;
    return false;
}

QString primeiraPalavra(const QString& texto)
{
    return texto.section(QLatin1Char(' '), 0, 0);
}

bool mesmaPalavra(const QString& a, const QString& b)
{
    return speech::chavePalavra(a) == speech::chavePalavra(b);
}

// The engine of one speaker's run; without it the program ends.
std::unique_ptr<speech::MotorSphinx> criaMotor()
{
    QString erro;
    auto motor = speech::MotorSphinx::cria(speech::pastaModeloPadrao(), &erro);
    if (!motor) {
        std::fprintf(stderr, "no recogniser: %s\n", qPrintable(erro));
        std::exit(2);
    }
    return motor;
}

// The audio of a text said by a speaker after the learner's next pause of kPausas, in turn
// (half a second into it with --at-once).
class FalaDepoisDaPausa {
public:
    QByteArray operator()(const QString& texto, Locutor dito)
    {
        if (!deUmaVez)
            dito.pausa = kPausas[size_t(m_vez++) % std::size(kPausas)];
        return m_sintetizada(texto, dito);
    }

private:
    FalaSintetizada m_sintetizada;
    int m_vez = 0;
};

// A context of the player's command grammar; without it the program ends.
std::unique_ptr<speech::Reconhecedor> contextoDeComandos(speech::MotorSphinx& motor)
{
    auto comandos = motor.novoContexto();
    if (!comandos->carregaComandos(QString::fromLatin1(kArquivoComandos), acoesComandosFala())) {
        std::fprintf(stderr, "the command grammar cannot be loaded\n");
        std::exit(2);
    }
    return comandos;
}

Contagem mede(const Tabela& t, const Locutor& l)
{
    Contagem c;
    auto motor = criaMotor();
    FalaDepoisDaPausa falado;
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
    auto comandos = contextoDeComandos(*motor);
    // An utterance heard once, or twice in a row in a table that says each one twice: the
    // recognitions of each saying (a saying heard once is heard alike the second time), and
    // whether the window's request to confirm a command that ends the lesson ended it across
    // the two sayings.
    struct Ouvida {
        Ouvidos primeira, segunda, todas;
        bool encerrou = false;
    };
    const auto ouveDita = [&](const QString& texto) {
        const QByteArray audio = falado(texto, l);
        Ouvida o;
        o.primeira = ouvinte.ouve(*comandos, audio);
        o.segunda = t.duasVezes ? ouvinte.ouve(*comandos, audio) : o.primeira;
        o.todas = o.primeira;
        if (t.duasVezes)
            o.todas.insert(o.todas.end(), o.segunda.begin(), o.segunda.end());
        o.encerrou = encerraria(o.primeira, o.segunda);
        return o;
    };
    // The learner's answer to a request to end the lesson: the grammar's confirming phrase,
    // or the command itself again when confirmed so.
    const QString fraseConfirma = fraseConfirmaSaida(speech::leArquivoGramatica(QString::fromLatin1(kArquivoComandos)));
    const Ouvidos confirmacao =
        valorConfirma.isEmpty() ? Ouvidos{} : ouvinte.ouve(*comandos, falado(fraseConfirma, l));
    for (const auto& [dita, valor] : kComandos) {
        const Ouvida o = ouveDita(QString::fromUtf8(dita));
        const auto& ouvidos = o.todas;
        ++c.comandos;
        const QString acao = acoesComandosFala().acao(QString::fromLatin1(valor));
        // A command that ends the lesson is obeyed when it ends it: said, then confirmed.
        const bool certo = acaoEncerra(acao)
            ? encerraria(o.primeira, valorConfirma.isEmpty() ? o.segunda : confirmacao)
            : o.primeira.size() == 1 && obedecido(o.primeira.front()) == acao;
        c.obedecidos += certo;
        bool trocado = false;
        for (const auto& r : ouvidos)
            trocado = trocado || (!obedecido(r).isEmpty() && obedecido(r) != acao);
        c.trocados += trocado;
        if (trocado)
            std::printf("    command %s obeyed as %s\n", dita, qPrintable(ouvidos.front().valor.value_or("")));
        if (!certo && qEnvironmentVariableIsSet("TROVO_VOZ_DETALHE"))
            std::printf("    command %s: %s (margin %d)\n", dita,
                        ouvidos.empty() ? "nothing" : qPrintable(ouvidos.front().valor.value_or("<none>")),
                        ouvidos.empty() ? -1 : ouvidos.front().margem.value_or(-1));
    }
    // A link followed by voice: "link" highlights the first object with a link, and
    // "executar", said after another pause, activates it.
    {
        const Ouvidos link = ouvinte.ouve(*comandos, falado(QStringLiteral("link"), l));
        const Ouvidos executa = ouvinte.ouve(*comandos, falado(QStringLiteral("executar"), l));
        const auto so = [](const Ouvidos& o, const char* acao) {
            return o.size() == 1 && obedecido(o.front()) == QLatin1String(acao);
        };
        ++c.links;
        c.seguidos += so(link, "link") && so(executa, "ativa");
        if (qEnvironmentVariableIsSet("TROVO_VOZ_DETALHE"))
            for (const auto* o : {&link, &executa})
                std::printf("    link step %s: %s (margin %d)\n", o == &link ? "link" : "executar",
                            o->empty() ? "nothing" : qPrintable(o->front().texto),
                            o->empty() ? -1 : o->front().margem.value_or(-1));
    }
    // Outside the grammar: the table's words, and its texts said whole and in halves, as a
    // learner speaks in sentences too.
    QStringList foraDaGramatica;
    for (const char* w : t.fora)
        foraDaGramatica << QString::fromUtf8(w);
    for (const char* f : t.frases)
        foraDaGramatica << QString::fromUtf8(f);
    for (const char* texto : t.textos) {
        const QStringList p = palavrasDe(texto);
        foraDaGramatica << p.join(QLatin1Char(' ')) << p.mid(0, p.size() / 2).join(QLatin1Char(' '))
                        << p.mid(p.size() / 2).join(QLatin1Char(' '));
    }
    std::vector<Ouvida> ouvidas;
    for (const QString& w : foraDaGramatica) {
        ouvidas.push_back(ouveDita(w));
        const auto& ouvidos = ouvidas.back().todas;
        ++c.foraComandos;
        bool moveu = false, pediu = false;
        for (const auto& r : ouvidos) {
            moveu = moveu || !obedecido(r).isEmpty();
            pediu = pediu || acaoEncerra(obedecido(r));
        }
        c.moveram += moveu;
        c.pediram += pediu;
        if (moveu)
            std::printf("    outside %s heard as %s (margin %d)\n", qPrintable(w),
                        qPrintable(ouvidos.front().valor.value_or("")), ouvidos.front().margem.value_or(-1));
    }
    // What may follow an outside utterance: itself again, the table's other outside
    // utterances, and the words near the confirming command. An outside utterance ends the
    // lesson when it and any of these after it do.
    std::vector<std::pair<QString, Ouvidos>> seguintes;
    if (t.seguintes)
        for (const char* w : *t.seguintes)
            seguintes.emplace_back(QString::fromUtf8(w), ouvinte.ouve(*comandos, falado(QString::fromUtf8(w), l)));
    for (size_t i = 0; i < ouvidas.size(); ++i) {
        QString depois = ouvidas[i].encerrou ? foraDaGramatica[qsizetype(i)] : QString();
        for (size_t j = 0; j < ouvidas.size() && depois.isEmpty(); ++j)
            if (j != i && encerraria(ouvidas[i].primeira, ouvidas[j].primeira))
                depois = foraDaGramatica[qsizetype(j)];
        for (size_t j = 0; j < seguintes.size() && depois.isEmpty(); ++j)
            if (encerraria(ouvidas[i].primeira, seguintes[j].second))
                depois = seguintes[j].first;
        c.encerraram += !depois.isEmpty();
        if (!depois.isEmpty())
            std::printf("    outside %s then %s ended the lesson\n", qPrintable(foraDaGramatica[qsizetype(i)]),
                        qPrintable(depois));
    }
    return c;
}

// The readings of the command grammar of each of `ditas` said by the speaker after the
// learner's pauses in turn, one line each (--say): what the recogniser heard, its lead and
// what the window would obey.
void dizAosComandos(const Locutor& l, const QStringList& ditas)
{
    auto motor = criaMotor();
    FalaDepoisDaPausa falado;
    Ouvinte ouvinte(*motor);
    auto comandos = contextoDeComandos(*motor);
    for (const QString& dita : ditas) {
        const Ouvidos ouvidos = ouvinte.ouve(*comandos, falado(dita, l));
        std::printf("%s: %s ->", descricao(l).c_str(), qPrintable(dita));
        if (ouvidos.empty())
            std::printf(" nothing");
        for (const auto& r : ouvidos)
            std::printf(" %s (margin %d, obeyed %s)", qPrintable(r.valor.value_or(r.texto)), r.margem.value_or(-1),
                        qPrintable(obedecido(r).isEmpty() ? QStringLiteral("-") : obedecido(r)));
        std::printf("\n");
        std::fflush(stdout);
    }
}

// The table of that name; null for a name of none (a misspelt name never runs the held-out
// table).
const Tabela* tabela(const QString& nome)
{
    for (const Tabela* t : {&kAjuste, &kAmpla, &kPerto, &kAnterior, &kRetidaAntes, &kRetida, &kDuasVezesAjuste,
                            &kDuasVezesRetida, &kPausa})
        if (nome == QLatin1String(t->nome))
            return t;
    return nullptr;
}

Locutor locutor(const Tabela& t, int k)
{
    const int n = int(t.condicoes->size());
    const Condicao& cond = (*t.condicoes)[size_t(k % n)];
    return Locutor{QString::fromLatin1(t.vozes[size_t(k / n)]), cond.velocidade, cond.tom, cond.snr};
}

QString pct(int a, int b)
{
    return QStringLiteral("%1/%2 (%3%)").arg(a).arg(b).arg(b ? 100.0 * a / b : 0.0, 0, 'f', 0);
}

void imprime(const char* rotulo, const Contagem& c)
{
    std::printf("%-28s words alone heard %-14s outside words marked %-12s commands obeyed %-14s taken for another "
                "%-10s outside words obeyed %-12s asked to end %-12s ended the lesson %-12s links followed %s\n",
                rotulo, qPrintable(pct(c.ouvidas, c.palavras)), qPrintable(pct(c.marcadas, c.foraLeitura)),
                qPrintable(pct(c.obedecidos, c.comandos)), qPrintable(pct(c.trocados, c.comandos)),
                qPrintable(pct(c.moveram, c.foraComandos)), qPrintable(pct(c.pediram, c.foraComandos)),
                qPrintable(pct(c.encerraram, c.foraComandos)), qPrintable(pct(c.seguidos, c.links)));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    QString nome = QString::fromLatin1(kAjuste.nome);
    int jobs = 1;
    int um = -1; // one speaker only (a child of --jobs)
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--table"))
            nome = args[i + 1];
        else if (args[i] == QLatin1String("--jobs"))
            jobs = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--speaker"))
            um = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--lead-to-end"))
            margemSair = args[i + 1].toInt();
    }
    const bool repete = args.contains(QLatin1String("--confirm-by-repeat"));
    deUmaVez = args.contains(QLatin1String("--at-once"));
    if (!repete && !fraseConfirmaSaida(speech::leArquivoGramatica(QString::fromLatin1(kArquivoComandos))).isEmpty())
        valorConfirma = valorConfirmaSaida();
    if (!tabela(nome)) {
        std::fprintf(stderr, "no table %s\n", qPrintable(nome));
        return 2;
    }
    const Tabela& t = *tabela(nome);
    if (!faltaProgramaDeFala().empty()) {
        std::fprintf(stderr, "%s\n", faltaProgramaDeFala().c_str());
        return 2;
    }
    for (const char* w : t.fora)
        if (speech::palavrasComuns().contains(QString::fromUtf8(w))
            || speech::palavrasRivaisDeComandos().contains(QString::fromUtf8(w)))
            std::fprintf(stderr, "warning: %s is one of the recogniser's everyday words\n", w);

    const int numCondicoes = int(t.condicoes->size());
    const int total = int(t.vozes.size()) * numCondicoes;
    if (const qsizetype d = args.indexOf(QLatin1String("--say")); d > 0 && d + 1 < args.size()) {
        const QStringList ditas = args[d + 1].split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (int k = 0; k < total; ++k)
            if (um < 0 || um == k)
                dizAosComandos(locutor(t, k), ditas);
        return 0;
    }
    if (um >= 0) {
        const Contagem c = mede(t, locutor(t, um));
        std::printf("R %d %d %d %d %d %d %d %d %d %d %d %d %d\n", c.palavras, c.ouvidas, c.foraLeitura, c.marcadas,
                    c.comandos, c.obedecidos, c.trocados, c.foraComandos, c.moveram, c.pediram, c.encerraram, c.links,
                    c.seguidos);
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
                        if (v.size() == 14)
                            c = Contagem{v[1].toInt(),  v[2].toInt(),  v[3].toInt(),  v[4].toInt(),  v[5].toInt(),
                                         v[6].toInt(),  v[7].toInt(),  v[8].toInt(),  v[9].toInt(),  v[10].toInt(),
                                         v[11].toInt(), v[12].toInt(), v[13].toInt()};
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
            QStringList argumentos{"--table", QString::fromLatin1(t.nome), "--speaker", QString::number(k),
                                   "--lead-to-end", QString::number(margemSair)};
            if (repete)
                argumentos << QStringLiteral("--confirm-by-repeat");
            if (deUmaVez)
                argumentos << QStringLiteral("--at-once");
            f->start(QCoreApplication::applicationFilePath(), argumentos);
        }
    };
    lanca();
    laco.exec();

    std::printf("\n");
    Contagem tudo;
    for (int cond = 0; cond < numCondicoes; ++cond) {
        Contagem c;
        for (int k = cond; k < total; k += numCondicoes)
            c += porLocutor[size_t(k)];
        imprime((*t.condicoes)[size_t(cond)].nome, c);
        tudo += c;
    }
    imprime("all", tudo);
    return 0;
}

// Writes the demo project: its database (the project's records and every screen) and the
// pictures, sounds, films, texts and pages its screens name.
#include "GeradorDemo.h"

#include "DemoTela.h"
#include "DesenhosDemo.h"
#include "TrovoSchema.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Value.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using Colunas = db::Columns;

void insere(db::Database& bd, const QString& tabela, const Colunas& colunas) { bd.insertRow(tabela, colunas); }

void gravaArquivo(const QString& caminho, const QByteArray& conteudo)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size())
        throw std::runtime_error("cannot write " + caminho.toStdString());
}

// The local file of a name stored with Windows separators, inside the demo's folder.
QString arquivoLocal(const QString& pasta, const QString& nomeWindows)
{
    return QDir(pasta).filePath(QString(nomeWindows).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

void gravaProjeto(db::Database& bd, const QStringList& codigos, bool identificacao)
{
    insere(bd, QStringLiteral("cl_cfg"), {{QStringLiteral("label_empresa"), "Escola de Demonstração"},
                                          {QStringLiteral("label_professor"), "Professor"},
                                          {QStringLiteral("label_aluno"), "Aluno"},
                                          {QStringLiteral("label_materia"), "Matéria"}});
    insere(bd, QStringLiteral("autoexecutar"), {{QStringLiteral("autoexecutar"), kProjetoDemo}});
    insere(bd, QStringLiteral("descricao"),
           {{QStringLiteral("codigo"), kProjetoDemo},
            {QStringLiteral("nome"), "Demonstração do Lumitrovo"},
            {QStringLiteral("autor"), "Equipe Lumitrovo"},
            {QStringLiteral("data"), vb::Value::date(vb::DateSerial(2024, 3, 1))},
            {QStringLiteral("assunto"), "O visualizador de apresentações"},
            {QStringLiteral("materia"), "Informática"},
            {QStringLiteral("alvo"), "Professores e alunos"},
            {QStringLiteral("versao"), "1.0"},
            {QStringLiteral("solicitaident"), vb::Value::byte(identificacao ? 1 : 0)},
            {QStringLiteral("grava_teste_detalhe"), vb::Value::byte(identificacao ? 1 : 0)},
            {QStringLiteral("telas_sorteio"), int16_t(0)},
            {QStringLiteral("teste_vest"), vb::Value::byte(0)},
            {QStringLiteral("n_telas"), int32_t(codigos.size())}});

    // The project's own message box: a warm paper colour, a larger centred text and
    // framed buttons.
    const std::vector<std::pair<QString, QString>> estilo = {
        {QStringLiteral("msg_frm_titulo"), QStringLiteral("1")},
        {QStringLiteral("msg_cor_fundo"), QString::number(bgr(250, 240, 215))},
        {QStringLiteral("msg_msg_cor"), QString::number(bgr(40, 40, 90))},
        {QStringLiteral("msg_msg_cor_fundo"), QString::number(bgr(250, 240, 215))},
        {QStringLiteral("msg_msg_transparente"), QStringLiteral("1")},
        {QStringLiteral("msg_msg_fonte"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("msg_msg_tamanho"), QStringLiteral("12")},
        {QStringLiteral("msg_msg_centralizado"), QStringLiteral("1")},
        {QStringLiteral("msg_btn_borda"), QStringLiteral("1")},
        {QStringLiteral("msg_btn_cor_externa"), QString::number(bgr(255, 255, 255))},
        {QStringLiteral("msg_btn_cor_interna"), QString::number(bgr(150, 120, 60))},
        {QStringLiteral("msg_btn_cor_letra"), QString::number(bgr(40, 40, 90))},
        {QStringLiteral("msg_btn_tamanho"), QStringLiteral("10")},
    };
    // The identification window in the same warm look, with its users.
    const std::vector<std::pair<QString, QString>> estiloIdentificacao = {
        {QStringLiteral("cbt_frm_titulo"), QStringLiteral("1")},
        {QStringLiteral("cbt_cor_fundo"), QString::number(bgr(250, 240, 215))},
        {QStringLiteral("cbt_txtit_cor"), QString::number(bgr(40, 40, 90))},
        {QStringLiteral("cbt_txtit_cor_fundo"), QString::number(bgr(250, 240, 215))},
        {QStringLiteral("cbt_txtit_fonte"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("cbt_txtit_negrito"), QStringLiteral("0")},
        {QStringLiteral("cbt_txtit_tamanho"), QStringLiteral("8")},
        {QStringLiteral("cbt_txtit_trans"), QStringLiteral("1")},
        {QStringLiteral("cbt_txtab_cor_fundo"), QString::number(bgr(255, 252, 240))},
        {QStringLiteral("cbt_txtab_fonte"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("cbt_txtab_tamanho"), QStringLiteral("9")},
        {QStringLiteral("cbt_btnok_borda"), QStringLiteral("1")},
        {QStringLiteral("cbt_btnok_cor_ext"), QString::number(bgr(255, 255, 255))},
        {QStringLiteral("cbt_btnok_cor_int"), QString::number(bgr(150, 120, 60))},
        {QStringLiteral("cbt_btnok_cor_char"), QString::number(bgr(40, 40, 90))},
        {QStringLiteral("cbt_btnok_tamanho"), QStringLiteral("10")},
        {QStringLiteral("cbt_btncan_borda"), QStringLiteral("1")},
        {QStringLiteral("cbt_btncan_cor_ext"), QString::number(bgr(255, 255, 255))},
        {QStringLiteral("cbt_btncan_cor_int"), QString::number(bgr(150, 120, 60))},
        {QStringLiteral("cbt_btncan_cor_char"), QString::number(bgr(40, 40, 90))},
        {QStringLiteral("cbt_btncan_tamanho"), QStringLiteral("10")},
    };
    // The grades window at the end of the lesson, in the same look.
    const std::vector<std::pair<QString, QString>> estiloNotas = {
        {QStringLiteral("nota_frm_titulo"), QStringLiteral("1")},
        {QStringLiteral("nota_cor_fundo"), QString::number(bgr(250, 240, 215))},
        {QStringLiteral("nota_txtit_cor"), QString::number(bgr(40, 40, 90))},
        {QStringLiteral("nota_txtit_cor_fundo"), QString::number(bgr(250, 240, 215))},
        {QStringLiteral("nota_txtit_fonte"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("nota_txtit_tamanho"), QStringLiteral("8")},
        {QStringLiteral("nota_txtit_trans"), QStringLiteral("1")},
        {QStringLiteral("nota_txnot_cor"), QString::number(bgr(150, 60, 20))},
        {QStringLiteral("nota_txnot_cor_fundo"), QString::number(bgr(250, 240, 215))},
        {QStringLiteral("nota_txnot_fonte"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("nota_txnot_negrito"), QStringLiteral("1")},
        {QStringLiteral("nota_txnot_tamanho"), QStringLiteral("9")},
        {QStringLiteral("nota_txnot_trans"), QStringLiteral("1")},
        {QStringLiteral("nota_txmsg_cor"), QString::number(bgr(170, 30, 30))},
        {QStringLiteral("nota_txmsg_cor_fundo"), QString::number(bgr(250, 240, 215))},
        {QStringLiteral("nota_txmsg_fonte"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("nota_txmsg_tamanho"), QStringLiteral("8")},
        {QStringLiteral("nota_txmsg_trans"), QStringLiteral("1")},
        {QStringLiteral("nota_txtab_cor_fundo"), QString::number(bgr(255, 252, 240))},
        {QStringLiteral("nota_txtab_fonte"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("nota_txtab_tamanho"), QStringLiteral("9")},
    };
    std::vector<std::pair<QString, QString>> parametros = estilo;
    if (identificacao) {
        parametros.insert(parametros.end(), estiloIdentificacao.begin(), estiloIdentificacao.end());
    } else {
        parametros.insert(parametros.end(), estiloNotas.begin(), estiloNotas.end());
        for (const char* botao : {"btngra", "btnok", "btnimp"}) {
            const QString prefixo = QStringLiteral("nota_") + QLatin1String(botao);
            parametros.insert(parametros.end(), {{prefixo + "_borda", QStringLiteral("1")},
                                                 {prefixo + "_cor_ext", QString::number(bgr(255, 255, 255))},
                                                 {prefixo + "_cor_int", QString::number(bgr(150, 120, 60))},
                                                 {prefixo + "_cor_char", QString::number(bgr(40, 40, 90))},
                                                 {prefixo + "_tamanho", QStringLiteral("10")}});
        }
    }
    // The users of the lesson, listed by both user windows.
    for (const auto& [codigo, nome] : {std::pair{"ALU01", "Ana Souza"}, std::pair{"ALU02", "Bruno Lima"},
                                       std::pair{"ALU03", "Carla Dias"}})
        insere(bd, QStringLiteral("aluno"), {{QStringLiteral("codigo"), codigo}, {QStringLiteral("nome"), nome}});
    for (const auto& [parametro, valor] : parametros)
        insere(bd, QStringLiteral("objprojeto"), {{QStringLiteral("projeto"), kProjetoDemo},
                                                  {QStringLiteral("parametro"), parametro},
                                                  {QStringLiteral("valor"), valor}});

    for (int i = 0; i < codigos.size(); ++i)
        insere(bd, QStringLiteral("aula_tela"), {{QStringLiteral("codigo_aula"), kProjetoDemo},
                                                 {QStringLiteral("codigo_tela"), codigos.at(i)},
                                                 {QStringLiteral("sequencia"), int32_t(i + 1)}});
}

} // namespace

// Two small pages for the browser screen, the first linking to the second.
static QByteArray paginaDemo(bool primeira)
{
    const char* const inicio = R"HTML(<!doctype html>
<html lang="pt-BR"><head><meta charset="utf-8"><title>O Sistema Solar</title>
<style>body{font-family:"DejaVu Sans",sans-serif;margin:24px;background:#fdfaf0;color:#203060}
h1{color:#1a3c8c}.sol{width:90px;height:90px;border-radius:50%;background:radial-gradient(#fff6c8,#ffb030);
float:right;margin:0 0 12px 12px}a{color:#b03020}</style></head>
<body><div class="sol"></div><h1>O Sistema Solar</h1>
<p>O Sol é uma estrela. Oito planetas giram em volta dele, cada um na sua órbita.</p>
<p>Esta página está dentro do projeto e abre sem internet.</p>
<p><a id="planetas" href="planetas.html">Conheça os planetas &rarr;</a></p></body></html>
)HTML";
    const char* const planetas = R"HTML(<!doctype html>
<html lang="pt-BR"><head><meta charset="utf-8"><title>Os planetas</title>
<style>body{font-family:"DejaVu Sans",sans-serif;margin:24px;background:#f0f6ff;color:#203060}
li{margin:4px 0}a{color:#b03020}</style></head>
<body><h1>Os planetas</h1><ol><li>Mercúrio</li><li>Vênus</li><li>Terra</li><li>Marte</li>
<li>Júpiter</li><li>Saturno</li><li>Urano</li><li>Netuno</li></ol>
<p><a href="inicio.html">&larr; Voltar</a></p></body></html>
)HTML";
    return QByteArray(primeira ? inicio : planetas);
}

QStringList telasDemo()
{
    QStringList codigos;
    for (const Tela& t : telas())
        codigos << t.codigo;
    return codigos;
}

QByteArray EscreveTextoRico()
{
    // Code page 1252 escapes for the accented letters; the link is a HYPERLINK field whose
    // target is a screen link, shown blue and underlined.
    return QByteArrayLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0"
        "{\\fonttbl{\\f0\\fswiss DejaVu Sans;}{\\f1\\froman DejaVu Serif;}}"
        "{\\colortbl;\\red20\\green40\\blue110;\\red0\\green0\\blue255;\\red200\\green30\\blue30;"
        "\\red255\\green236\\blue140;}"
        "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134\n"
        "\\pard\\qc\\sa200\\f0\\fs36\\b\\cf1 Um texto formatado\\b0\\par\n"
        "\\pard\\sa120\\f1\\fs26\\cf0 Este texto veio de um documento RTF: tem "
        "\\b negrito\\b0 , \\i it\\'e1lico\\i0 , \\ul sublinhado\\ulnone , "
        "\\cf3 cores\\cf0  e \\highlight4 destaque\\highlight0 .\\par\n"
        "\\pard\\sa120\\li360 \\f0\\fs24\\bullet  Listas e par\\'e1grafos com recuo;\\par\n"
        "\\bullet  letras acentuadas: a\\'e7\\'e3o, cora\\'e7\\'e3o, voc\\'ea.\\par\n"
        "\\pard\\sa120\\f0\\fs26 Um link leva a outra tela da li\\'e7\\'e3o: "
        "{\\field{\\*\\fldinst HYPERLINK \"cores.LTTROVO\"}"
        "{\\fldrslt \\cf2\\ul Ir para a tela das cores\\ulnone\\cf0}}.\\par\n"
        "}\n");
}

void GeraProjetoDemo(const QString& pasta, bool identificacao)
{
    if (!QDir().mkpath(pasta))
        throw std::runtime_error("cannot create the folder " + pasta.toStdString());

    const QString banco = QDir(pasta).filePath(QStringLiteral("trovo.mdb"));
    for (const QString& velho : {banco, banco + QStringLiteral("-journal")}) {
        if (QFileInfo::exists(velho) && !QFile::remove(velho))
            throw std::runtime_error("cannot replace " + velho.toStdString());
    }

    gravaArquivo(arquivoLocal(pasta, kFundoDemo), emPng(desenhaFundo()));
    gravaArquivo(arquivoLocal(pasta, kSomDemo), SintetizaTom(523.25, 784.0, 700));
    gravaArquivo(arquivoLocal(pasta, kCasaDemo), emPng(desenhaCasa()));
    gravaArquivo(arquivoLocal(pasta, kEstrelaDemo), emPng(desenhaEstrela()));
    const QString bolas[] = {kBola1Demo, kBola2Demo, kBola3Demo};
    for (int n = 0; n < 3; ++n)
        gravaArquivo(arquivoLocal(pasta, bolas[n]), emPng(desenhaBola(n)));
    gravaArquivo(arquivoLocal(pasta, kFlorDemo), emPng(desenhaFlor()));
    for (int forma = 0; forma < 3; ++forma) {
        gravaArquivo(arquivoLocal(pasta, kFormasLigaDemo.at(forma)), emPng(desenhaFormaLiga(forma, true)));
        gravaArquivo(arquivoLocal(pasta, kContornosLigaDemo.at(forma)), emPng(desenhaFormaLiga(forma, false)));
    }
    for (int n = 1; n <= 7; ++n)
        gravaArquivo(arquivoLocal(pasta, faceMemoriaDemo(n)), emPng(desenhaFaceMemoria(n)));
    gravaArquivo(arquivoLocal(pasta, kCoringaMemoriaDemo), emPng(desenhaCoringaMemoria()));
    gravaArquivo(arquivoLocal(pasta, kVersoMemoriaDemo), emPng(desenhaVersoMemoria()));
    gravaArquivo(arquivoLocal(pasta, kMesaMemoriaDemo), emPng(desenhaMesaMemoria()));
    gravaArquivo(arquivoLocal(pasta, kGiraCirculoDemo), codificaFigura(desenhaFormaGira(0), "BMP"));
    gravaArquivo(arquivoLocal(pasta, kGiraTrianguloDemo), emPng(desenhaFormaGira(1)));
    gravaArquivo(arquivoLocal(pasta, kGiraQuadradoDemo), codificaFigura(desenhaFormaGira(2), "BMP"));
    gravaArquivo(arquivoLocal(pasta, kTextoRicoDemo), EscreveTextoRico());
    const auto [paleta, piscadas] = desenhaPisca();
    gravaArquivo(arquivoLocal(pasta, kGifDemo), EscreveGif(paleta, piscadas, 50));
    // The film comes from ffmpeg when it is installed; without it the film screen names a
    // file that is not there. Twelve seconds, so that it is still playing when a busy
    // machine shows its screen late.
    const QString filme = arquivoLocal(pasta, kFilmeDemo);
    QFile::remove(filme);
    GeraFilme(filme, 12);
    // The Flash movie: its arrow sends the command that advances to the next screen.
    gravaArquivo(arquivoLocal(pasta, kFlashDemo), EscreveSwf(QStringLiteral("cmd_avançar"), 400, 300));
    gravaArquivo(arquivoLocal(pasta, kPaginaDemo), paginaDemo(true));
    gravaArquivo(arquivoLocal(pasta, kPagina2Demo), paginaDemo(false));
    // A rising arpeggio: C, E, G and the C above.
    gravaArquivo(arquivoLocal(pasta, kMidiDemo), EscreveMidi({60, 64, 67, 72}, 350));

    // The MP3 is the tone falling again, encoded by an installed encoder; without one
    // its screen is silent.
    const QString mp3 = arquivoLocal(pasta, kMp3Demo);
    const QString wavMp3 = mp3 + QStringLiteral(".wav");
    QFile::remove(mp3);
    gravaArquivo(wavMp3, SintetizaTom(784.0, 523.25, 700));
    const bool comMp3 = CodificaMp3(wavMp3, mp3);
    QFile::remove(wavMp3);
    std::vector<Tela> lista = telas();
    if (!comMp3)
        for (Tela& t : lista)
            if (t.som == kMp3Demo)
                t.som.clear();

    auto bd = db::Database::open(banco, db::OpenMode::Create);
    db::Transaction criacao(*bd);
    bd->executeScript(QString::fromUtf8(schema::projectSql()));
    gravaProjeto(*bd, telasDemo(), identificacao);
    for (const Tela& t : lista)
        gravaTela(*bd, t);
    criacao.commit();
    bd->close();
}

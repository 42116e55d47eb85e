#include "GeradorDemo.h"

#include "TrovoSchema.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Value.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtEndian>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using Colunas = db::Columns;

// Colours are stored as the player reads them: &HBBGGRR.
constexpr int32_t bgr(int r, int g, int b) { return (b << 16) | (g << 8) | r; }

// Twips per pixel of the screens the demo is laid out for (800 by 600 pixels).
constexpr int kTwips = 15;
constexpr int kLargura = 800;
constexpr int kAltura = 600;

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

// The background of the opening screen: an evening sky with a sun over rolling hills.
QImage desenhaFundo()
{
    QImage imagem(kLargura, kAltura, QImage::Format_RGB32);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient ceu(0, 0, 0, kAltura);
    ceu.setColorAt(0.0, QColor(18, 32, 84));
    ceu.setColorAt(0.55, QColor(82, 126, 196));
    ceu.setColorAt(0.8, QColor(250, 196, 120));
    p.fillRect(imagem.rect(), ceu);

    QRadialGradient sol(QPointF(600, 380), 90);
    sol.setColorAt(0.0, QColor(255, 246, 200));
    sol.setColorAt(0.45, QColor(255, 214, 110));
    sol.setColorAt(1.0, QColor(255, 170, 80, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sol);
    p.drawEllipse(QPointF(600, 380), 90, 90);

    const struct {
        int base;
        int amplitude;
        double fase;
        QColor cor;
    } colinas[] = {
        {430, 40, 0.0, QColor(54, 110, 70)},
        {480, 34, 1.9, QColor(40, 92, 52)},
        {540, 26, 3.1, QColor(28, 70, 40)},
    };
    for (const auto& c : colinas) {
        QPainterPath caminho(QPointF(0, kAltura));
        for (int x = 0; x <= kLargura; x += 10) {
            const double y = c.base - c.amplitude * std::sin(x / 130.0 + c.fase);
            caminho.lineTo(x, y);
        }
        caminho.lineTo(kLargura, kAltura);
        caminho.closeSubpath();
        p.setBrush(c.cor);
        p.drawPath(caminho);
    }
    p.end();
    return imagem;
}

QByteArray emPng(const QImage& imagem)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!imagem.save(&buffer, "PNG"))
        throw std::runtime_error("cannot encode the background picture");
    return bytes;
}

struct Rotulo {
    QString texto;
    int esquerdo;   // pixels of the 800 by 600 screen
    int topo;
    int largura;
    int altura;
    float tamanho;
    int32_t cor;
    int32_t cor_fundo = 0;
    uint8_t estilo = 0;      // background: 0 transparent, 1 filled
    uint8_t negrito = 0;
    uint8_t centralizado = 1;
    int32_t cor_sombra = 0;
};

// The simple display objects of a screen, in pixels of the 800 by 600 screen.
struct Linha {
    int x1, y1, x2, y2;
    int32_t cor;
    int espessura;
};
struct Retangulo {
    int esquerdo, topo, largura, altura;
    int32_t cor;
    int espessura;
    uint8_t estilo;   // fill style
};
struct Texto {
    QString texto;    // typed rich text
    int esquerdo, topo, largura, altura;
    int tamanho;
    int32_t cor;
    int32_t cor_fundo;
};
struct BotaoMensagem {
    QString titulo;
    QString mensagem;
    int esquerdo, topo, largura, altura;
    int tamanho;
};

struct Tela {
    QString codigo;
    QString titulo;
    int32_t cor;
    bool comFundo;
    bool comSom;
    std::vector<Rotulo> rotulos;
    std::vector<Linha> linhas = {};
    std::vector<Retangulo> retangulos = {};
    std::vector<Texto> textos = {};
    std::vector<BotaoMensagem> mensagens = {};
};

std::vector<Tela> telas()
{
    const int32_t branco = bgr(255, 255, 255);
    const int32_t amarelo = bgr(255, 236, 140);
    return {
        {QStringLiteral("abertura"), QStringLiteral("Abertura"), bgr(18, 32, 84), true, true,
         {
             {QStringLiteral("Bem-vindo ao Lumitrovo"), 100, 70, 600, 70, 30, branco, 0, 0, 1, 1, bgr(0, 0, 0)},
             {QStringLiteral("Uma pequena lição de demonstração"), 100, 160, 600, 40, 16, amarelo},
             {QStringLiteral("Page Down avança, Page Up volta, Alt+F4 encerra"), 100, 540, 600, 30, 11, branco},
         }},
        {QStringLiteral("cores"), QStringLiteral("As cores"), bgr(0, 64, 128), false, false,
         {
             {QStringLiteral("Rótulos com cores"), 100, 60, 600, 60, 26, branco, 0, 0, 1},
             {QStringLiteral("Vermelho"), 100, 220, 180, 60, 16, branco, bgr(200, 30, 30), 1, 1},
             {QStringLiteral("Verde"), 310, 220, 180, 60, 16, branco, bgr(30, 150, 60), 1, 1},
             {QStringLiteral("Azul"), 520, 220, 180, 60, 16, branco, bgr(30, 70, 200), 1, 1},
         }},
        {QStringLiteral("formas"), QStringLiteral("Textos, linhas e formas"), bgr(240, 240, 230), false, false,
         {
             {QStringLiteral("Textos, linhas, retângulos e mensagens"), 50, 30, 700, 50, 22, bgr(20, 40, 110), 0, 0, 1},
         },
         {
             {50, 95, 750, 95, bgr(20, 40, 110), 3},
             {50, 480, 750, 480, bgr(150, 120, 60), 1},
         },
         {
             {60, 130, 320, 200, bgr(255, 236, 140), 2, 1},
             {420, 130, 320, 200, bgr(190, 220, 250), 2, 1},
         },
         {
             {QStringLiteral("Um texto digitado no projeto, com a sua própria fonte e cor."), 80, 150, 280, 160, 12,
              bgr(40, 40, 90), bgr(255, 236, 140)},
             {QStringLiteral("As linhas e os retângulos são desenhados pelo visualizador."), 440, 150, 280, 160, 12,
              bgr(20, 40, 110), bgr(190, 220, 250)},
         },
         {
             {QStringLiteral("Clique aqui"), QStringLiteral("Os botões de mensagem mostram um aviso."), 320, 510, 160, 40, 11},
         }},
        {QStringLiteral("fim"), QStringLiteral("Fim"), bgr(32, 32, 32), false, false,
         {
             {QStringLiteral("Fim da demonstração"), 100, 220, 600, 70, 28, branco, 0, 0, 1},
             {QStringLiteral("Obrigado por assistir!"), 100, 320, 600, 40, 16, amarelo},
         }},
    };
}

void gravaProjeto(db::Database& bd, const QStringList& codigos)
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
            {QStringLiteral("solicitaident"), vb::Value::byte(0)},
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
    for (const auto& [parametro, valor] : estilo)
        insere(bd, QStringLiteral("objprojeto"), {{QStringLiteral("projeto"), kProjetoDemo},
                                                  {QStringLiteral("parametro"), parametro},
                                                  {QStringLiteral("valor"), valor}});

    for (int i = 0; i < codigos.size(); ++i)
        insere(bd, QStringLiteral("aula_tela"), {{QStringLiteral("codigo_aula"), kProjetoDemo},
                                                 {QStringLiteral("codigo_tela"), codigos.at(i)},
                                                 {QStringLiteral("sequencia"), int32_t(i + 1)}});
}

void gravaTela(db::Database& bd, const Tela& tela)
{
    const auto byte = [](int v) { return vb::Value::byte(static_cast<uint8_t>(v)); };
    insere(bd, QStringLiteral("tela"), {{QStringLiteral("codigo"), tela.codigo},
                                        {QStringLiteral("titulo"), tela.titulo},
                                        {QStringLiteral("autor"), "Equipe Lumitrovo"},
                                        {QStringLiteral("largura"), int32_t(kLargura)},
                                        {QStringLiteral("altura"), int32_t(kAltura)},
                                        {QStringLiteral("cor"), tela.cor},
                                        {QStringLiteral("tempo_tela"), int32_t(0)},
                                        {QStringLiteral("imagem"), byte(tela.comFundo ? 1 : 0)},
                                        {QStringLiteral("som"), byte(tela.comSom ? 1 : 0)},
                                        {QStringLiteral("som_autoexec"), byte(tela.comSom ? 1 : 0)},
                                        {QStringLiteral("tela_filha"), byte(0)},
                                        {QStringLiteral("desabilita_sorteio"), byte(0)}});
    if (tela.comFundo)
        insere(bd, QStringLiteral("objimagem"), {{QStringLiteral("tela"), tela.codigo},
                                                 {QStringLiteral("tipoobj"), byte(90)},
                                                 {QStringLiteral("indice"), int32_t(0)},
                                                 {QStringLiteral("posicao"), byte(0)},
                                                 {QStringLiteral("arquivo"), kFundoDemo}});
    if (tela.comSom)
        insere(bd, QStringLiteral("objsom"), {{QStringLiteral("tela"), tela.codigo},
                                              {QStringLiteral("tipoobj"), byte(90)},
                                              {QStringLiteral("indice"), int32_t(0)},
                                              {QStringLiteral("arquivo"), kSomDemo}});

    // The object list: every object of the screen, in show order.
    int16_t ordem = 0;
    const auto naLista = [&](const char* objeto, int indice) {
        insere(bd, QStringLiteral("posicao"), {{QStringLiteral("tela"), tela.codigo},
                                               {QStringLiteral("objeto"), objeto},
                                               {QStringLiteral("indice"), int16_t(indice)},
                                               {QStringLiteral("posicao"), ++ordem},
                                               {QStringLiteral("exercicio"), byte(0)}});
    };
    const auto texto = [&](int tipoobj, int indice, int posicao, const QString& t) {
        insere(bd, QStringLiteral("objtexto"), {{QStringLiteral("tela"), tela.codigo},
                                                {QStringLiteral("tipoobj"), byte(tipoobj)},
                                                {QStringLiteral("indice"), int32_t(indice)},
                                                {QStringLiteral("posicao"), byte(posicao)},
                                                {QStringLiteral("Texto"), t}});
    };

    int indice = 0;
    for (const Rotulo& r : tela.rotulos) {
        ++indice;
        naLista("rotulo", indice);
        insere(bd, QStringLiteral("rotulos"),
               {{QStringLiteral("tela"), tela.codigo},
                {QStringLiteral("indice"), int32_t(indice)},
                {QStringLiteral("esquerdo"), int32_t(r.esquerdo * kTwips)},
                {QStringLiteral("topo"), int32_t(r.topo * kTwips)},
                {QStringLiteral("largura"), int32_t(r.largura * kTwips)},
                {QStringLiteral("altura"), int32_t(r.altura * kTwips)},
                {QStringLiteral("rotulo"), byte(1)},
                {QStringLiteral("fonte"), "DejaVu Sans"},
                {QStringLiteral("tamanho"), r.tamanho},
                {QStringLiteral("cor"), r.cor},
                {QStringLiteral("cor_fundo"), r.cor_fundo},
                {QStringLiteral("estilo"), byte(r.estilo)},
                {QStringLiteral("Negrito"), byte(r.negrito)},
                {QStringLiteral("centralizado"), byte(r.centralizado)},
                {QStringLiteral("cor_sombra"), r.cor_sombra},
                {QStringLiteral("imagem_visivel"), byte(0)},
                {QStringLiteral("imagem_letra"), byte(0)},
                {QStringLiteral("efeito"), int16_t(0)},
                {QStringLiteral("borda"), byte(0)},
                {QStringLiteral("inicia_invisivel"), byte(0)}});
        texto(3, indice, 0, r.texto);
    }

    // Texts are shown over the rectangles behind them: earlier in the list is on top.
    indice = 0;
    for (const Texto& t : tela.textos) {
        ++indice;
        naLista("texto", indice);
        insere(bd, QStringLiteral("textos"), {{QStringLiteral("tela"), tela.codigo},
                                              {QStringLiteral("indice"), int32_t(indice)},
                                              {QStringLiteral("tipotexto"), int16_t(1)},
                                              {QStringLiteral("arquivo"), byte(0)},
                                              {QStringLiteral("Texto"), byte(1)},
                                              {QStringLiteral("esquerdo"), int32_t(t.esquerdo * kTwips)},
                                              {QStringLiteral("topo"), int32_t(t.topo * kTwips)},
                                              {QStringLiteral("largura"), int32_t(t.largura * kTwips)},
                                              {QStringLiteral("altura"), int32_t(t.altura * kTwips)},
                                              {QStringLiteral("tamanho"), int32_t(t.tamanho)},
                                              {QStringLiteral("barrarolamento"), int16_t(0)},
                                              {QStringLiteral("cor_fundo"), t.cor_fundo},
                                              {QStringLiteral("estilofundo"), int16_t(0)},
                                              {QStringLiteral("borda"), byte(0)},
                                              {QStringLiteral("inicia_invisivel"), byte(0)},
                                              {QStringLiteral("cor"), t.cor},
                                              {QStringLiteral("fonte"), "DejaVu Sans"}});
        texto(18, indice, 0, t.texto);
    }
    indice = 0;
    for (const BotaoMensagem& m : tela.mensagens) {
        ++indice;
        naLista("mensagem", indice);
        insere(bd, QStringLiteral("mensagens"), {{QStringLiteral("tela"), tela.codigo},
                                                 {QStringLiteral("indice"), int32_t(indice)},
                                                 {QStringLiteral("tamanho"), int32_t(m.tamanho)},
                                                 {QStringLiteral("titulo"), m.titulo},
                                                 {QStringLiteral("Mensagem"), byte(1)},
                                                 {QStringLiteral("imagem"), byte(0)},
                                                 {QStringLiteral("esquerdo"), int32_t(m.esquerdo * kTwips)},
                                                 {QStringLiteral("topo"), int32_t(m.topo * kTwips)},
                                                 {QStringLiteral("largura"), int32_t(m.largura * kTwips)},
                                                 {QStringLiteral("altura"), int32_t(m.altura * kTwips)},
                                                 {QStringLiteral("fonte"), "DejaVu Sans"},
                                                 {QStringLiteral("inicia_invisivel"), byte(0)}});
        texto(17, indice, 0, m.mensagem);
    }
    indice = 0;
    for (const Linha& l : tela.linhas) {
        ++indice;
        naLista("linha", indice);
        insere(bd, QStringLiteral("linhas"), {{QStringLiteral("tela"), tela.codigo},
                                              {QStringLiteral("indice"), int32_t(indice)},
                                              {QStringLiteral("X1"), int32_t(l.x1 * kTwips)},
                                              {QStringLiteral("Y1"), int32_t(l.y1 * kTwips)},
                                              {QStringLiteral("X2"), int32_t(l.x2 * kTwips)},
                                              {QStringLiteral("Y2"), int32_t(l.y2 * kTwips)},
                                              {QStringLiteral("cor"), l.cor},
                                              {QStringLiteral("espessura"), int32_t(l.espessura)},
                                              {QStringLiteral("estilo"), int16_t(0)}});
    }
    indice = 0;
    for (const Retangulo& r : tela.retangulos) {
        ++indice;
        naLista("retangulo", indice);
        insere(bd, QStringLiteral("retangulos"), {{QStringLiteral("tela"), tela.codigo},
                                                  {QStringLiteral("indice"), int32_t(indice)},
                                                  {QStringLiteral("esquerdo"), int32_t(r.esquerdo * kTwips)},
                                                  {QStringLiteral("topo"), int32_t(r.topo * kTwips)},
                                                  {QStringLiteral("largura"), int32_t(r.largura * kTwips)},
                                                  {QStringLiteral("altura"), int32_t(r.altura * kTwips)},
                                                  {QStringLiteral("cor"), r.cor},
                                                  {QStringLiteral("espessura"), int32_t(r.espessura)},
                                                  {QStringLiteral("estilo"), byte(r.estilo)}});
    }
}

} // namespace

QStringList telasDemo()
{
    QStringList codigos;
    for (const Tela& t : telas())
        codigos << t.codigo;
    return codigos;
}

QByteArray SintetizaTom(double deHz, double paraHz, int duracaoMs, int amostrasPorSegundo)
{
    const int n = static_cast<int>(static_cast<qint64>(amostrasPorSegundo) * duracaoMs / 1000);
    const int rampa = std::max(1, amostrasPorSegundo / 50);   // 20 ms fade in and out
    QByteArray dados(n * 2, '\0');
    double fase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
        const double frequencia = deHz + (paraHz - deHz) * t;
        fase += 2.0 * std::numbers::pi * frequencia / amostrasPorSegundo;
        double volume = 0.5;
        if (i < rampa)
            volume *= static_cast<double>(i) / rampa;
        else if (n - 1 - i < rampa)
            volume *= static_cast<double>(n - 1 - i) / rampa;
        const auto amostra = static_cast<qint16>(std::lround(32767.0 * volume * std::sin(fase)));
        qToLittleEndian(amostra, dados.data() + 2 * i);
    }

    QByteArray wav;
    const auto u32 = [&wav](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        wav.append(b, 4);
    };
    const auto u16 = [&wav](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        wav.append(b, 2);
    };
    wav.append("RIFF");
    u32(36 + dados.size());
    wav.append("WAVE");
    wav.append("fmt ");
    u32(16);
    u16(1);   // PCM
    u16(1);   // mono
    u32(amostrasPorSegundo);
    u32(amostrasPorSegundo * 2);
    u16(2);
    u16(16);
    wav.append("data");
    u32(dados.size());
    wav.append(dados);
    return wav;
}

void GeraProjetoDemo(const QString& pasta)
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

    auto bd = db::Database::open(banco, db::OpenMode::Create);
    db::Transaction criacao(*bd);
    bd->executeScript(QString::fromUtf8(schema::projectSql()));
    gravaProjeto(*bd, telasDemo());
    for (const Tela& t : telas())
        gravaTela(*bd, t);
    criacao.commit();
    bd->close();
}

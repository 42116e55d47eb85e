// Writes a demo screen into the project database: the screen's record, its object list and
// each object's rows, in the tables and columns the player reads.
#include "DemoTela.h"

#include "platform/vb/Value.h"

#include <QRect>
#include <QStringList>

namespace {

using Colunas = db::Columns;

// Narrows to the 8-bit column type. Values must lie between 0 and 255, since the cast wraps
// without warning: 256 would be stored as 0. Flags arrive as 0 or 1, object types and picture
// positions as small numbers.
vb::Value byte(int v) { return vb::Value::byte(static_cast<uint8_t>(v)); }
// Converts one pixel measure. Places, sizes, line ends and path points pass through here, while
// font sizes and line thicknesses are stored as given, so a new column must follow the unit of its
// kind.
int32_t twips(int pixels) { return int32_t(pixels * kTwips); }

// The rows of one screen: each carries the screen's code.
class EscritorTela {
public:
    // Keeps a reference to the database, which must outlive the writer, and a copy of the screen
    // code. Use one writer for a whole screen: the show-order count lives in it and would start
    // again in a second one.
    EscritorTela(db::Database& bd, const QString& tela) : m_bd(bd), m_tela(tela) {}

    // A row of `tabela` for this screen.
    void linha(const QString& tabela, Colunas colunas)
    {
        // The list is taken by value, so putting the screen code in front leaves the caller's
        // columns unchanged and one list can serve several rows. Callers must not name "tela"
        // themselves, or the column would appear twice.
        colunas.insert(colunas.begin(), {QStringLiteral("tela"), m_tela});
        m_bd.insertRow(tabela, colunas);
    }
    // The row of object `indice` of `tabela`, standing at `lugar` (pixels of the 800 by
    // 600 screen, kept in twips as every object table keeps its place).
    void objeto(const QString& tabela, int indice, Colunas colunas, QRect lugar)
    {
        // The number goes in front here and linha() then puts the screen code before it, so a row
        // reads tela, indice, the object's own columns, then its place. Callers therefore leave
        // out indice and the four place columns.
        colunas.insert(colunas.begin(), {QStringLiteral("indice"), int32_t(indice)});
        colunas.push_back({QStringLiteral("esquerdo"), twips(lugar.x())});
        colunas.push_back({QStringLiteral("topo"), twips(lugar.y())});
        colunas.push_back({QStringLiteral("largura"), twips(lugar.width())});
        colunas.push_back({QStringLiteral("altura"), twips(lugar.height())});
        // The list is finished at this point and is handed on by move, which spares a copy. It
        // must not be read after this call.
        linha(tabela, std::move(colunas));
    }
    // The object list: every object of the screen, in show order, each exercise marked as
    // one, so that an exam-style lesson made from the demo enters them in its register.
    void naLista(const char* objeto, int indice)
    {
        // The flag follows from the list name alone. A new kind of exercise must have its name,
        // spelled exactly as passed to cadaUm(), in kObjetosExercicio, or it is listed with
        // exercicio 0.
        const bool exercicio = kObjetosExercicio.contains(QString::fromLatin1(objeto));
        // The count goes up before it is stored and runs on across kinds, while indice starts
        // again for each kind. Two labels followed by one picture give posicao 1, 2, 3 with indice
        // 1, 2, 1. The counter has 16 bits, which limits a screen to 32767 listed objects.
        linha(QStringLiteral("posicao"), {{QStringLiteral("objeto"), objeto},
                                          {QStringLiteral("indice"), int16_t(indice)},
                                          {QStringLiteral("posicao"), ++m_ordem},
                                          {QStringLiteral("exercicio"), byte(exercicio ? 1 : 0)}});
    }
    // Each element of `lista`, numbered from 1, entered in the object list as `objeto`
    // (unless null) and written by `grava(elemento, indice)`.
    template <class T, class Grava>
    void cadaUm(const std::vector<T>& lista, const char* objeto, Grava grava)
    {
        // Numbering is local to one call, so a kind must be written in a single call: a second
        // call for the same object name would start at 1 again and repeat the numbers. An empty
        // list writes nothing and leaves the show order as it was.
        int indice = 0;
        for (const T& elemento : lista) {
            // Raised before use, so the list entry and the rows written by grava share the same
            // number. That number is what joins an object to its texts, pictures, sounds and
            // paths.
            ++indice;
            if (objeto)
                naLista(objeto, indice);
            // Runs after the list entry, so a nested cadaUm() inside grava that did list its
            // elements would place them after their owner.
            grava(elemento, indice);
        }
    }
    // A text of an object: its caption, alternative, answer or document name.
    void texto(int tipoobj, int indice, int posicao, const QString& texto)
    {
        // The object type, its number and the position together tell one text from another. Type
        // 7, indice 3, posicao 2 is the second alternative of the third test. No check for
        // duplicates is made here, so callers must choose distinct positions.
        linha(QStringLiteral("objtexto"), {{QStringLiteral("tipoobj"), byte(tipoobj)},
                                           {QStringLiteral("indice"), int32_t(indice)},
                                           {QStringLiteral("posicao"), byte(posicao)},
                                           {QStringLiteral("Texto"), texto}});
    }
    // A picture file of an object, at its position among the object's pictures.
    void figura(int tipoobj, int indice, int posicao, const QString& arquivo)
    {
        // Works like texto(), with a file name in place of the text. Type numbers keep objects
        // with equal numbers apart: the first picture and the first animation both have indice 1
        // but are stored under types 1 and 14.
        linha(QStringLiteral("objimagem"), {{QStringLiteral("tipoobj"), byte(tipoobj)},
                                            {QStringLiteral("indice"), int32_t(indice)},
                                            {QStringLiteral("posicao"), byte(posicao)},
                                            {QStringLiteral("arquivo"), arquivo}});
    }
    // The sound (objsom) or film (objfilme) file of an object.
    void midia(const QString& tabela, int tipoobj, int indice, const QString& arquivo)
    {
        // These rows have no position, so an object type and number can name one file per table.
        // An object needing a further sound must enter it under another type, as the memory game
        // does with 70.
        linha(tabela, {{QStringLiteral("tipoobj"), byte(tipoobj)},
                       {QStringLiteral("indice"), int32_t(indice)},
                       {QStringLiteral("arquivo"), arquivo}});
    }
    // The points of a path, in twips, after the columns that name its owner.
    void caminho(const QString& tabela, const Colunas& dono, const std::vector<QPoint>& pontos)
    {
        // Points are numbered from 1 in the order given, and an empty path writes no rows at all.
        // The order of the points is kept by cam_indice, not by the order of insertion.
        for (size_t k = 0; k < pontos.size(); ++k) {
            // A fresh copy for each point. Appending to one shared list would carry the first
            // point's cam_ columns into the second row.
            Colunas colunas = dono;
            colunas.push_back({QStringLiteral("cam_indice"), int32_t(k + 1)});
            colunas.push_back({QStringLiteral("cam_x"), twips(pontos[k].x())});
            colunas.push_back({QStringLiteral("cam_y"), twips(pontos[k].y())});
            linha(tabela, colunas);
        }
    }

private:
    // Not owned: the writer neither opens nor closes it.
    db::Database& m_bd;
    QString m_tela;
    // The show-order position last given out, shared by the functions that write this screen's
    // objects. It is 0 until the first object is listed.
    int16_t m_ordem = 0;
};

// The screen's own record (its code under "codigo"), its background picture and sound.
void gravaRegistro(db::Database& bd, EscritorTela& e, const Tela& tela)
{
    // Goes to the database directly because linha() would add a "tela" column. An empty pastaVotos
    // is stored as null rather than as empty text. The size is stored as the constants give it,
    // without the conversion to twips that objects get. Both sound flags depend on the same test,
    // so a screen with a sound also has it marked to start by itself.
    bd.insertRow(QStringLiteral("tela"),
            {{QStringLiteral("arquivo_contagem"), tela.pastaVotos.isEmpty() ? vb::Value::null() : vb::Value(tela.pastaVotos)},
             {QStringLiteral("consistencia_contagem"), byte(0)},
             {QStringLiteral("codigo"), tela.codigo},
             {QStringLiteral("titulo"), tela.titulo},
             {QStringLiteral("autor"), "Equipe Lumitrovo"},
             {QStringLiteral("largura"), int32_t(kLargura)},
             {QStringLiteral("altura"), int32_t(kAltura)},
             {QStringLiteral("cor"), tela.cor},
             {QStringLiteral("tempo_tela"), int32_t(0)},
             {QStringLiteral("imagem"), byte(tela.comFundo ? 1 : 0)},
             {QStringLiteral("som"), byte(tela.som.isEmpty() ? 0 : 1)},
             {QStringLiteral("som_autoexec"), byte(tela.som.isEmpty() ? 0 : 1)},
             {QStringLiteral("tela_filha"), byte(0)},
             {QStringLiteral("desabilita_sorteio"), byte(0)},
             {QStringLiteral("tentativas_avancar"), tela.tentativas_avancar},
             {QStringLiteral("porcentagem_acertos"), tela.porcentagem_acertos}});
    // Must use the same condition as the "imagem" flag above, so that flag and file row agree. The
    // screen itself is entered as type 90 with number 0, which no listed object can have since
    // their numbers start at 1.
    if (tela.comFundo)
        e.figura(90, 0, 0, kFundoDemo);
    // The sound row is likewise tied to the "som" flag. A silent screen gets no row in objsom.
    if (!tela.som.isEmpty())
        e.midia(QStringLiteral("objsom"), 90, 0, tela.som);
}

// Writes the kinds that mostly need one row and perhaps a text or picture. The order of the blocks
// is part of the result, because it sets the show order: rectangles come last so that they lie
// behind the labels, pictures, texts and lines listed before them. Moving a block changes what
// covers what.
void gravaObjetosSimples(EscritorTela& e, const Tela& tela)
{
    e.cadaUm(tela.rotulos, "rotulo", [&](const Rotulo& r, int indice) {
        // The "link" and "rotulo_rotulo" flags announce the extra rows written further down under
        // the same tests. A label with a hint and no link has 1 in rotulo_rotulo, 0 in link and
        // one row in objrotulomovel.
        e.objeto(QStringLiteral("rotulos"), indice,
                 {{QStringLiteral("rotulo"), byte(1)},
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
                  {QStringLiteral("efeito"), r.efeito},
                  {QStringLiteral("delay"), r.delay},
                  {QStringLiteral("borda"), byte(0)},
                  {QStringLiteral("inicia_invisivel"), byte(0)},
                  {QStringLiteral("link"), byte(r.link.isEmpty() ? 0 : 1)},
                  {QStringLiteral("rotulo_rotulo"), byte(r.dica.isEmpty() ? 0 : 1)},
                  {QStringLiteral("imagem_avancar"), r.funcao},
                  {QStringLiteral("indice_speech"), r.indiceFala}},
                 {r.esquerdo, r.topo, r.largura, r.altura});
        // The caption is not in the label's own row: it is text 0 of type 3, written even when it
        // is empty.
        e.texto(3, indice, 0, r.texto);
        // Matches the "rotulo_rotulo" flag. The hint's width and height are converted to twips
        // like an object's size, while its position is a code and is stored unchanged.
        if (!r.dica.isEmpty())
            e.linha(QStringLiteral("objrotulomovel"), {{QStringLiteral("tipoobj"), byte(3)},
                                                       {QStringLiteral("indice"), int32_t(indice)},
                                                       {QStringLiteral("rotulo"), r.dica},
                                                       {QStringLiteral("rotulo_posicao"), r.dicaPosicao},
                                                       {QStringLiteral("rotulo_largura"), twips(r.dicaLargura)},
                                                       {QStringLiteral("rotulo_altura"), twips(r.dicaAltura)}});
        // Matches the "link" flag, so a label without a target screen leaves no row in objlink.
        if (!r.link.isEmpty())
            e.linha(QStringLiteral("objlink"), {{QStringLiteral("tipoobj"), byte(3)},
                                                {QStringLiteral("indice"), int32_t(indice)},
                                                {QStringLiteral("link"), r.link},
                                                {QStringLiteral("linkretorno"), byte(0)}});
    });
    e.cadaUm(tela.figuras, "imagem", [&](const Figura& f, int indice) {
        // The "imagem" flag is fixed at 1 and the file row below is unconditional, so a picture
        // entry is expected to name a file.
        e.objeto(QStringLiteral("imagens"), indice,
                 {{QStringLiteral("imagem"), byte(1)},
                  {QStringLiteral("borda"), byte(f.borda)},
                  {QStringLiteral("inicia_invisivel"), byte(0)}},
                 {f.esquerdo, f.topo, f.largura, f.altura});
        e.figura(1, indice, 0, f.arquivo);
    });
    // Texts are shown over the rectangles behind them: earlier in the list is on top.
    e.cadaUm(tela.textos, "texto", [&](const Texto& t, int indice) {
        // A text has one of two sources: words typed into the screen or a document file. Naming a
        // file wins, and the entry's own words are then not stored.
        const bool digitado = t.arquivo.isEmpty();
        e.objeto(QStringLiteral("textos"), indice,
                 {{QStringLiteral("tipotexto"), t.tipotexto},
                  {QStringLiteral("arquivo"), byte(digitado ? 0 : 1)},
                  {QStringLiteral("Texto"), byte(digitado ? 1 : 0)},
                  {QStringLiteral("tamanho"), int32_t(t.tamanho)},
                  {QStringLiteral("barrarolamento"), int16_t(0)},
                  {QStringLiteral("cor_fundo"), t.cor_fundo},
                  {QStringLiteral("estilofundo"), t.estilofundo},
                  {QStringLiteral("borda"), byte(t.borda)},
                  {QStringLiteral("inicia_invisivel"), byte(0)},
                  {QStringLiteral("cor"), t.cor},
                  {QStringLiteral("fonte"), "DejaVu Sans"}},
                 {t.esquerdo, t.topo, t.largura, t.altura});
        // The position tells the two sources apart, as the flags do. Typed words are text 0; a
        // document name such as kTextoRicoDemo is text 1, with arquivo 1 and Texto 0 in the row
        // above.
        e.texto(18, indice, digitado ? 0 : 1, digitado ? t.texto : t.arquivo);
    });
    e.cadaUm(tela.mensagens, "mensagem", [&](const BotaoMensagem& m, int indice) {
        // The title stays in the button's row, while the message is stored apart as text 0 of type
        // 17. The two are joined by indice.
        e.objeto(QStringLiteral("mensagens"), indice,
                 {{QStringLiteral("tamanho"), int32_t(m.tamanho)},
                  {QStringLiteral("titulo"), m.titulo},
                  {QStringLiteral("Mensagem"), byte(1)},
                  {QStringLiteral("imagem"), byte(0)},
                  {QStringLiteral("fonte"), "DejaVu Sans"},
                  {QStringLiteral("inicia_invisivel"), byte(0)}},
                 {m.esquerdo, m.topo, m.largura, m.altura});
        e.texto(17, indice, 0, m.mensagem);
    });
    e.cadaUm(tela.linhas, "linha", [&](const Linha& l, int indice) {
        // Uses linha() instead of objeto() because a line is kept as two end points, not as a
        // corner and a size. That is why indice has to be supplied here by hand. Ends may run in
        // either direction, since they are stored without being sorted.
        e.linha(QStringLiteral("linhas"), {{QStringLiteral("indice"), int32_t(indice)},
                                           {QStringLiteral("X1"), twips(l.x1)},
                                           {QStringLiteral("Y1"), twips(l.y1)},
                                           {QStringLiteral("X2"), twips(l.x2)},
                                           {QStringLiteral("Y2"), twips(l.y2)},
                                           {QStringLiteral("cor"), l.cor},
                                           {QStringLiteral("espessura"), int32_t(l.espessura)},
                                           {QStringLiteral("estilo"), int16_t(1)}});   // solid
    });
    e.cadaUm(tela.retangulos, "retangulo", [&](const Retangulo& r, int indice) {
        // The place is in twips but the border thickness is stored as given.
        e.objeto(QStringLiteral("retangulos"), indice,
                 {{QStringLiteral("cor"), r.cor},
                  {QStringLiteral("espessura"), int32_t(r.espessura)},
                  {QStringLiteral("estilo"), byte(r.estilo)}},
                 {r.esquerdo, r.topo, r.largura, r.altura});
    });
}

// Continues the numbering of the show order left by the simple objects, so what is written here is
// listed after them. Several kinds need companion rows, which are tied to them by type number and
// indice.
void gravaMidias(EscritorTela& e, const Tela& tela)
{
    // Animations: frame n is picture position n; the path's points are in twips.
    e.cadaUm(tela.animacoes, "animacao", [&](const Animacao& a, int indice) {
        // The same timing is used for each animation; files, path and counter texts come from the
        // entry. The counter is switched on by its name alone, and the flag for the message
        // follows the message text.
        e.objeto(QStringLiteral("animacoes"), indice,
                 {{QStringLiteral("tempos_3"), int16_t(0)},
                  {QStringLiteral("imagem"), byte(1)},
                  {QStringLiteral("autoexecutar"), byte(1)},
                  {QStringLiteral("looping"), byte(1)},
                  {QStringLiteral("tempoframe"), 0.2f},
                  {QStringLiteral("temporefresh"), 0.05f},
                  {QStringLiteral("duracao"), 4.0f},   // seconds along the whole path
                  // The ball's corners show the screen: the control is transparent.
                  {QStringLiteral("transparente"), byte(1)},
                  {QStringLiteral("cor_transparente"), bgr(255, 255, 255)},
                  {QStringLiteral("borda"), byte(0)},
                  {QStringLiteral("inicia_invisivel"), byte(0)},
                  {QStringLiteral("ativa_contador"), byte(a.nomeContador.isEmpty() ? 0 : 1)},
                  {QStringLiteral("Nome_contador"), byte(a.nomeContador.isEmpty() ? 0 : 1)},
                  {QStringLiteral("mensagem_contador"), byte(a.mensagemContador.isEmpty() ? 0 : 1)}},
                 {a.esquerdo, a.topo, a.largura, a.altura});
        // Counter name and message have types of their own, 80 and 81, but keep the animation's
        // number. Each is written under the same test as its flag above, so a flag of 1 has a text
        // to go with it.
        if (!a.nomeContador.isEmpty())
            e.texto(80, indice, 0, a.nomeContador);
        if (!a.mensagemContador.isEmpty())
            e.texto(81, indice, 0, a.mensagemContador);
        for (int q = 0; q < a.quadros.size(); ++q)
            e.figura(14, indice, q + 1, a.quadros.at(q));
        // The number alone names the owner in this table. The paths of object functions below also
        // need the object type, because their owners can be of different kinds.
        e.caminho(QStringLiteral("animacaminho"), {{QStringLiteral("indice"), int32_t(indice)}}, a.caminho);
    });
    e.cadaUm(tela.figurasEfeito, "imagem_efeito", [&](const Figura& f, int indice) {
        // A picture with effects and a memory game share this table and differ in the
        // "jogomemoria" flag. For a game, the picture at position 0 is the back of the cards.
        e.objeto(QStringLiteral("imagens_efeitos"), indice,
                 {{QStringLiteral("imagem"), byte(1)},
                  {QStringLiteral("jogomemoria"), byte(f.jogoMemoria ? 1 : 0)},
                  {QStringLiteral("borda"), byte(f.borda)},
                  {QStringLiteral("autosize"), byte(0)},
                  {QStringLiteral("inicia_invisivel"), byte(0)},
                  {QStringLiteral("efeito"), int16_t(1)},   // fades in
                  {QStringLiteral("delay"), int32_t(800)}},
                 {f.esquerdo, f.topo, f.largura, f.altura});
        e.figura(2, indice, 0, f.arquivo);
        // The game's own files use type 70 with the same number, which keeps them apart from the
        // card back under type 2. One game therefore has ten picture rows: one of type 2 and nine
        // of type 70.
        if (f.jogoMemoria) {
            // The game's faces (positions 1 to 7), joker (8), table (9) and pair sound.
            for (int n = 1; n <= 7; ++n)
                e.figura(70, indice, n, faceMemoriaDemo(n));
            e.figura(70, indice, 8, kCoringaMemoriaDemo);
            e.figura(70, indice, 9, kMesaMemoriaDemo);
            e.midia(QStringLiteral("objsom"), 70, indice, kSomDemo);
        }
    });
    e.cadaUm(tela.gifs, "anigif", [&](const Figura& f, int indice) {
        e.objeto(QStringLiteral("gifanimado"), indice,
                 {{QStringLiteral("arquivo"), byte(1)},
                  {QStringLiteral("autoexecutar"), byte(1)},
                  {QStringLiteral("repetir"), byte(1)},
                  {QStringLiteral("inicia_invisivel"), byte(0)}},
                 {f.esquerdo, f.topo, f.largura, f.altura});
        e.figura(19, indice, 0, f.arquivo);
    });
    e.cadaUm(tela.filmes, "filme_tela", [&](const Figura& f, int indice) {
        e.objeto(QStringLiteral("filmes_tela"), indice,
                 {{QStringLiteral("filme_tela"), byte(1)},
                  {QStringLiteral("autoexecutar"), byte(1)},
                  {QStringLiteral("repetir"), byte(1)},
                  {QStringLiteral("borda"), byte(f.borda)},
                  // no frame: an on-screen film reads these three as stored
                  {QStringLiteral("espessura_borda_interna"), int16_t(0)},
                  {QStringLiteral("estilo_borda_externa"), int16_t(0)},
                  {QStringLiteral("espessura_borda_externa"), int16_t(0)},
                  {QStringLiteral("inicia_invisivel"), byte(0)}},
                 {f.esquerdo, f.topo, f.largura, f.altura});
        // Type 6 marks a film shown on the screen, type 5 one opened by a button. Both kinds are
        // numbered from 1 and share objfilme, so without the type, film 1 of one kind could not be
        // told from film 1 of the other.
        e.midia(QStringLiteral("objfilme"), 6, indice, f.arquivo);
    });
    // Object functions, with the paths of their owners.
    for (const FuncaoDemo& f : tela.funcoes) {
        // Functions are not objects: they are not listed and take no number. Each refers to its
        // owner by type and number, so f.indice must be the place, counted from 1, of that object
        // in its own list. Reordering a list silently moves the function to another object.
        const Colunas dono = {{QStringLiteral("tipoobj"), byte(f.tipoobj)}, {QStringLiteral("indice"), int32_t(f.indice)}};
        Colunas funcao = dono;
        funcao.insert(funcao.end(), {{QStringLiteral("funcao"), f.funcao},
                                     {QStringLiteral("tipoobj_altera"), byte(f.tipoobj_altera)},
                                     {QStringLiteral("indice_altera"), int32_t(f.indice_altera)},
                                     {QStringLiteral("parar"), byte(0)},
                                     {QStringLiteral("duracao"), f.duracao},
                                     {QStringLiteral("temporefresh"), f.temporefresh},
                                     {QStringLiteral("angulo"), 0.0}});
        e.linha(QStringLiteral("objfuncao"), funcao);
        // The path rows carry the owner but nothing about which function they serve. Two functions
        // with paths on one object would both number their points from 1 and be mixed together, so
        // an object should have one such path at most.
        e.caminho(QStringLiteral("objcaminho"), dono, f.caminho);
    }
    e.cadaUm(tela.flashes, "flash", [&](const Figura& f, int indice) {
        e.objeto(QStringLiteral("flash"), indice,
                 {{QStringLiteral("arquivo"), byte(1)},
                  {QStringLiteral("borda"), byte(f.borda)},
                  {QStringLiteral("inicia_invisivel"), byte(0)}},
                 {f.esquerdo, f.topo, f.largura, f.altura});
        // The movie file is recorded in the same table as pictures, under type 21.
        e.figura(21, indice, 0, f.arquivo);
    });
    e.cadaUm(tela.navegadores, "iebrowser", [&](const Navegador& n, int indice) {
        // The address is a column of this row, so a browser needs no text or file row of its own.
        e.objeto(QStringLiteral("iexplorer"), indice,
                 {{QStringLiteral("endereco"), n.endereco},
                  {QStringLiteral("botaonavega"), byte(n.botaonavega)},
                  {QStringLiteral("editaurl"), byte(n.editaurl)}},
                 {n.esquerdo, n.topo, n.largura, n.altura});
    });
    e.cadaUm(tela.botoesFilme, "filme", [&](const BotaoFilme& b, int indice) {
        // Two rectangles are stored in one row: the button's place through objeto() and the film
        // window's through the columns ending in "f". Both are in twips.
        e.objeto(QStringLiteral("filmes"), indice,
                 {{QStringLiteral("imagem"), byte(0)},
                  {QStringLiteral("Filme"), byte(1)},
                  {QStringLiteral("tamanho"), int32_t(14)},
                  {QStringLiteral("fonte"), QStringLiteral("DejaVu Sans")},
                  {QStringLiteral("titulo"), b.titulo},
                  {QStringLiteral("topof"), twips(b.janela.top())},
                  {QStringLiteral("esquerdaf"), twips(b.janela.left())},
                  {QStringLiteral("alturaf"), twips(b.janela.height())},
                  {QStringLiteral("larguraf"), twips(b.janela.width())},
                  {QStringLiteral("inicia_invisivel"), byte(0)}},
                 {b.esquerdo, b.topo, b.largura, b.altura});
        e.midia(QStringLiteral("objfilme"), 5, indice, b.filme);
    });
}

// Exercises: the tests' alternatives are texts 1 to 5 of their index, a blank's accepted
// answers the texts of its index.
void gravaExercicios(EscritorTela& e, const Tela& tela)
{
    // One shared text colour for tests, searches and dragged words, also used for the linking
    // lines.
    const int32_t azul = bgr(20, 40, 110);
    e.cadaUm(tela.testes, "teste", [&](const TesteDemo& t, int indice) {
        // The right answer is in the test's row and the alternatives are separate texts, so
        // changing their order means changing resposta with it.
        e.objeto(QStringLiteral("testes"), indice,
                 {{QStringLiteral("resposta"), t.resposta},
                  {QStringLiteral("tamanho"), int32_t(14)},
                  {QStringLiteral("cor"), azul},
                  {QStringLiteral("fonte"), QStringLiteral("DejaVu Sans")}},
                 {t.esquerdo, t.topo, t.largura, t.altura});
        // The list counts from 0 and the positions from 1: four alternatives become texts 1 to 4
        // and there is no row for text 5.
        for (int p = 0; p < t.alternativas.size(); ++p)
            e.texto(7, indice, p + 1, t.alternativas.at(p));
    });
    e.cadaUm(tela.preenchimentos, "preenchimento", [&](const PreenchimentoDemo& p, int indice) {
        e.objeto(QStringLiteral("preenchimentos"), indice,
                 {{QStringLiteral("tamanho"), int32_t(13)},
                  {QStringLiteral("preenchimento"), byte(1)},
                  {QStringLiteral("enunciado"), byte(0)},
                  {QStringLiteral("cor"), bgr(0, 0, 0)},
                  {QStringLiteral("cor_fundo"), bgr(255, 255, 255)},
                  {QStringLiteral("estilo_borda"), int16_t(0)},
                  {QStringLiteral("fonte"), QStringLiteral("DejaVu Sans")},
                  {QStringLiteral("ignora_branco"), byte(1)},
                  {QStringLiteral("maximo"), int32_t(20)},
                  {QStringLiteral("caixa"), int32_t(0)},
                  {QStringLiteral("transparente"), byte(0)},
                  {QStringLiteral("Negrito"), byte(0)},
                  {QStringLiteral("italico"), byte(0)}},
                 {p.esquerdo, p.topo, p.largura, p.altura});
        // Just one accepted answer is written, at position 1.
        e.texto(4, indice, 1, p.resposta);
    });
    e.cadaUm(tela.buscas, "busca", [&](const BuscaDemo& b, int indice) {
        e.objeto(QStringLiteral("buscas"), indice,
                 {{QStringLiteral("tamanho"), int32_t(14)},
                  {QStringLiteral("busca_titulo"), byte(1)},
                  {QStringLiteral("busca_rotulos"), byte(1)},
                  {QStringLiteral("exibe_navegacao"), byte(1)},
                  {QStringLiteral("cor"), azul},
                  {QStringLiteral("cor_fundo"), bgr(255, 255, 255)},
                  {QStringLiteral("fonte"), QStringLiteral("DejaVu Sans")}},
                 {b.esquerdo, b.topo, b.largura, b.altura});
    });
    e.cadaUm(tela.arrastar, "arrastar", [&](const ArrastarDemo& a, int indice) {
        // One entry makes two rows, the word to drag and the gap that receives it, paired by the
        // same indice. They share text and size and differ in place. The pair is listed once,
        // under the name of the dragged word.
        e.objeto(QStringLiteral("arrastar"), indice,
                 {{QStringLiteral("tamanho"), int32_t(13)},
                  {QStringLiteral("cor"), azul},
                  {QStringLiteral("fonte"), QStringLiteral("DejaVu Sans")},
                  {QStringLiteral("selecionarclic"), byte(0)},
                  {QStringLiteral("Texto"), a.texto}},
                 {a.pecaX, a.pecaY, a.largura, a.altura});
        e.objeto(QStringLiteral("soltar"), indice,
                 {{QStringLiteral("tamanho"), int32_t(13)},
                  {QStringLiteral("som"), byte(0)},
                  {QStringLiteral("dica"), byte(0)},
                  {QStringLiteral("cor"), bgr(0, 100, 0)},
                  {QStringLiteral("fonte"), QStringLiteral("DejaVu Sans")},
                  {QStringLiteral("Texto"), a.texto},
                  {QStringLiteral("colar_errado"), byte(0)}},
                 {a.lacunaX, a.lacunaY, a.largura, a.altura});
    });
    e.cadaUm(tela.giras, "gira", [&](const GiraDemo& g, int indice) {
        e.objeto(QStringLiteral("giras"), indice,
                 {{QStringLiteral("resposta"), int32_t(g.resposta)}, {QStringLiteral("borda"), byte(1)}},
                 {g.esquerdo, g.topo, g.largura, g.altura});
        // Pictures go in at 1, 2, 3 in the order of the list. The same order is used for the
        // rotating pictures with effects, under type 13 instead of 12.
        for (int p = 0; p < g.figuras.size(); ++p)
            e.figura(12, indice, p + 1, g.figuras.at(p));
    });
    // Rotating pictures with effects: the first picture shows at once, each new one wipes
    // in from the left inside a blue frame.
    e.cadaUm(tela.girasEfeito, "gira_efeito", [&](const GiraDemo& g, int indice) {
        // Here resposta is a byte, while the plain rotating picture stores it as a 32-bit number.
        // The two tables are written separately, so a change to one does not reach the other.
        e.objeto(QStringLiteral("giras_efeitos"), indice,
                 {{QStringLiteral("resposta"), byte(g.resposta)},
                  {QStringLiteral("fig1"), byte(1)},
                  {QStringLiteral("borda_central"), int16_t(4)},
                  {QStringLiteral("espessura_borda_externa"), int16_t(4)},
                  {QStringLiteral("efeito"), int16_t(2)},
                  {QStringLiteral("delay"), int32_t(400)},
                  {QStringLiteral("cor_borda_externa1"), bgr(40, 70, 160)},
                  {QStringLiteral("cor_borda_interna1"), bgr(150, 180, 230)},
                  {QStringLiteral("transparente"), byte(0)}},
                 {g.esquerdo, g.topo, g.largura, g.altura});
        for (int p = 0; p < g.figuras.size(); ++p)
            e.figura(13, indice, p + 1, g.figuras.at(p));
    });
    // Linking pairs: the first side is listed; the second goes with it. A click on each end
    // draws the line, in dark blue, three pixels wide.
    e.cadaUm(tela.ligas, "liga1", [&](const LigaDemo& l, int indice) {
        const Colunas linha = {{QStringLiteral("som"), byte(0)},
                               {QStringLiteral("imagem"), byte(1)},
                               {QStringLiteral("borda"), byte(1)},
                               {QStringLiteral("cor_linha"), azul},
                               {QStringLiteral("espessura_linha"), int16_t(3)},
                               {QStringLiteral("estilo_linha"), int16_t(1)}};
        // Copies the common columns before adding two that belong to the first side alone. Adding
        // them to the shared list would send them to liga2 as well.
        Colunas primeiro = linha;
        primeiro.push_back({QStringLiteral("clicar"), byte(1)});
        primeiro.push_back({QStringLiteral("liga_errado"), byte(0)});
        e.objeto(QStringLiteral("liga1"), indice, primeiro, {l.x1, l.y1, l.largura, l.altura});
        // The second side has the same number and size as the first, and the number is what makes
        // them a pair. Their pictures are told apart by type, 15 and 16, each at position 0.
        e.objeto(QStringLiteral("liga2"), indice, linha, {l.x2, l.y2, l.largura, l.altura});
        e.figura(15, indice, 0, l.figura1);
        e.figura(16, indice, 0, l.figura2);
    });
    // The targets of dragged pictures keep what they are dropped on them: no picture of their
    // own (they show the player's placeholder), no sound, hint or border, no wrong ones.
    const Colunas alvo = {{QStringLiteral("imagem"), byte(0)},        {QStringLiteral("som"), byte(0)},
                          {QStringLiteral("dica"), byte(0)},          {QStringLiteral("borda"), byte(0)},
                          {QStringLiteral("colar_errado"), byte(0)}, {QStringLiteral("transparente"), byte(0)}};
    // Picture drag-and-drop: the source's picture is picture 0 of its index.
    e.cadaUm(tela.arrastarImagens, "arrastar_imagem", [&](const ArrastarImagemDemo& a, int indice) {
        e.objeto(QStringLiteral("arrastar_imagens"), indice,
                 {{QStringLiteral("imagem"), byte(1)},
                  {QStringLiteral("borda"), byte(0)},
                  {QStringLiteral("selecionarclic"), byte(0)},
                  {QStringLiteral("transparente"), byte(0)}},
                 {a.fonteX, a.fonteY, a.largura, a.altura});
        e.figura(10, indice, 0, a.figura);
        // The target takes its source's number and size. With 120 by 90 pixels for the source, the
        // target is also 120 by 90, at its own place.
        e.objeto(QStringLiteral("soltar_imagens"), indice, alvo, {a.alvoX, a.alvoY, a.largura, a.altura});
    });
    // Many-to-one targets: the object list names each target; its pieces are numbered
    // within it, their pictures at their numbers.
    e.cadaUm(tela.alvosN, "arrastar_n", [&](const AlvoNDemo& a, int indice) {
        // Works on a copy, so the counter column goes to many-to-one targets and not to the shared
        // columns of the one-to-one ones.
        Colunas contador = alvo;
        contador.push_back({QStringLiteral("Contador"), byte(1)});
        e.objeto(QStringLiteral("soltar_n"), indice, contador, {a.esquerdo, a.topo, a.largura, a.altura});
        // The null name keeps the pieces out of the object list, so they use up no show-order
        // position. Their numbers start at 1 again for each target.
        e.cadaUm(a.pecas, nullptr, [&](const PecaNDemo& p, int item) {
            // In this row indice is the target's number and indice_obj the piece's. Three pieces
            // of the second target are stored with indice 2 and indice_obj 1, 2 and 3.
            e.objeto(QStringLiteral("arrastar_n"), indice,
                     {{QStringLiteral("imagem"), byte(p.figura.isEmpty() ? 0 : 1)},
                      {QStringLiteral("indice_obj"), int16_t(item)},
                      {QStringLiteral("imagem_soltar"), byte(0)},
                      {QStringLiteral("borda"), byte(0)},
                      {QStringLiteral("selecionarclic"), byte(0)},
                      {QStringLiteral("orfa"), byte(0)},
                      {QStringLiteral("transparente"), byte(0)}},
                     {p.esquerdo, p.topo, p.largura, p.altura});
            // Follows the "imagem" flag of the piece. A piece without a picture leaves a gap and
            // does not shift the others: if the second of three has none, pictures stand at
            // positions 1 and 3.
            if (!p.figura.isEmpty())
                e.figura(23, indice, item, p.figura);
        });
    });
}

} // namespace

// Call it once for each screen code: it only inserts, and nothing here removes rows from an
// earlier call. It begins no transaction either, so an error from an insert passes to the caller
// with the rows before it already sent to the database.
void gravaTela(db::Database& bd, const Tela& tela)
{
    // The same writer goes through the calls below, and their order decides the show order: simple
    // objects first, then media, then exercises. Swapping two calls renumbers posicao but leaves
    // each object's indice unchanged.
    EscritorTela escritor(bd, tela.codigo);
    gravaRegistro(bd, escritor, tela);
    gravaObjetosSimples(escritor, tela);
    gravaMidias(escritor, tela);
    gravaExercicios(escritor, tela);
}

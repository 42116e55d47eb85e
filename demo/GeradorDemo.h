#pragma once
// The demo project: a small lesson written into a folder from nothing but this program —
// the project database trovo.mdb (SQLite, made from the project schema) with its settings,
// project, message-box style, lesson and screens, and the files the screens name: pictures
// drawn here, an animated GIF written here, a short tone synthesised here, a tune written
// as a MIDI file here and, when an MP3 encoder (ffmpeg or lame) is installed, the tone
// encoded as MP3; when ffmpeg is installed, a short film of moving colours.
#include <QString>
#include <QImage>
#include <QStringList>
#include <vector>

inline const QString kProjetoDemo = QStringLiteral("DEMO");

// The screen codes of the demo's lesson, in the order the lesson shows them.
QStringList telasDemo();

// Writes the demo project into `pasta`, creating the folder when missing. An existing
// trovo.mdb there is replaced; the picture and sound files are written again. Raises
// std::runtime_error (or the database's vb::VbError) when something cannot be written.
// With `identificacao` the project asks who the learner is and keeps his progress (his
// answers recorded at each exit and at the end, read back at his next start): it is
// played with the grades folder, the work mode and the learner on the command line, or
// without them, when the identification window (in the project's look) lists its three
// learners ALU01 "Ana Souza", ALU02 "Bruno Lima" and ALU03 "Carla Dias".
void GeraProjetoDemo(const QString& pasta, bool identificacao = false);

// The files the demo writes besides trovo.mdb, as the database names them (Windows
// names, relative to the player's folder).
inline const QString kFundoDemo = QStringLiteral("figuras\\fundo.png");
inline const QString kSomDemo = QStringLiteral("sons\\abertura.wav");
inline const QString kCasaDemo = QStringLiteral("figuras\\casa.png");
inline const QString kEstrelaDemo = QStringLiteral("figuras\\estrela.png");
inline const QString kMidiDemo = QStringLiteral("sons\\musica.mid");
// Written only when an MP3 encoder is installed; otherwise its screen has no sound.
inline const QString kMp3Demo = QStringLiteral("sons\\efeitos.mp3");

// The frames of the bouncing ball of the animation screen.
inline const QString kBola1Demo = QStringLiteral("figuras\\bola1.png");
inline const QString kBola2Demo = QStringLiteral("figuras\\bola2.png");
inline const QString kBola3Demo = QStringLiteral("figuras\\bola3.png");
// The picture with effects.
inline const QString kFlorDemo = QStringLiteral("figuras\\flor.png");
// The memory game: the card back (the picture with effects on its screen), the faces of
// the seven pairs, the joker and the table behind the cards.
inline const QString kVersoMemoriaDemo = QStringLiteral("memoria\\verso.png");
inline const QString kCoringaMemoriaDemo = QStringLiteral("memoria\\coringa.png");
inline const QString kMesaMemoriaDemo = QStringLiteral("memoria\\mesa.png");
inline QString faceMemoriaDemo(int n) { return QStringLiteral("memoria\\face%1.png").arg(n); }
// The three pictures of the rotating picture with effects, in click order: a circle and
// a square as bitmaps, a triangle as PNG; the square is the right one.
inline const QString kGiraCirculoDemo = QStringLiteral("figuras\\gira_circulo.bmp");
inline const QString kGiraTrianguloDemo = QStringLiteral("figuras\\gira_triangulo.png");
inline const QString kGiraQuadradoDemo = QStringLiteral("figuras\\gira_quadrado.bmp");
// The animated picture, a GIF written here.
inline const QString kGifDemo = QStringLiteral("figuras\\pisca.gif");
// Written only when ffmpeg is installed; otherwise the film screen names a missing file.
inline const QString kFilmeDemo = QStringLiteral("filmes\\cores.avi");
// The formatted text of the rich-text screen, an RTF document written here; its link leads
// to the screen of colours.
inline const QString kTextoRicoDemo = QStringLiteral("textos\\ligacoes.rtf");

// The linking screen's pictures: three shapes in colour (first side) and their outlines
// (second side).
inline const QStringList kFormasLigaDemo = {QStringLiteral("figuras\\circulo.png"),
                                            QStringLiteral("figuras\\triangulo.png"),
                                            QStringLiteral("figuras\\quadrado.png")};
inline const QStringList kContornosLigaDemo = {QStringLiteral("figuras\\circulo_contorno.png"),
                                               QStringLiteral("figuras\\triangulo_contorno.png"),
                                               QStringLiteral("figuras\\quadrado_contorno.png")};

// The RTF document of the rich-text screen.
QByteArray EscreveTextoRico();

// The Flash movie of the Flash screen, a movie written here, and the local page of the
// browser screen with the second page it links to.
inline const QString kFlashDemo = QStringLiteral("flash\\avancar.swf");
inline const QString kPaginaDemo = QStringLiteral("paginas\\inicio.html");
inline const QString kPagina2Demo = QStringLiteral("paginas\\planetas.html");

// A small Flash movie (SWF version 6, uncompressed) of `largura` x `altura` pixels: a
// blue ground with a yellow arrow-shaped button whose release sends the FSCommand
// `comando` (getURL of "FSCommand:" and the command, as Flash movies do).
QByteArray EscreveSwf(const QString& comando, int largura, int altura);
// The same movie whose button runs the ActionScript 1 actions `acoes` (action records,
// without the closing end action) on release, in a file of SWF version `versao`.
QByteArray EscreveSwfComAcoes(const QByteArray& acoes, int largura, int altura, int versao = 6);
// The action record of getURL(endereco, alvo).
QByteArray AcaoGetUrlSwf(const QString& endereco, const QString& alvo);

// A mono 16-bit PCM wave file of a tone gliding from `deHz` to `paraHz`, faded in and
// out, `duracaoMs` long at `amostrasPorSegundo` samples per second.
QByteArray SintetizaTom(double deHz, double paraHz, int duracaoMs, int amostrasPorSegundo = 22050);

// A Standard MIDI File (format 0, one track) playing `notas` (MIDI note numbers) one after
// another on the piano, each `duracaoMs` long.
QByteArray EscreveMidi(const std::vector<int>& notas, int duracaoMs);

// Encodes the wave file `wav` as the MP3 file `mp3` with ffmpeg or lame, whichever is
// installed, run without a shell. False when neither is installed or the encoding failed
// (no file is left then).
bool CodificaMp3(const QString& wav, const QString& mp3);

// An animated GIF (GIF89a, looping for ever) of `quadros`, all of the first one's size,
// each shown `centesimos` hundredths of a second. Their colours are taken to the nearest
// of `paleta` (at most 128 colours).
QByteArray EscreveGif(const QList<QRgb>& paleta, const std::vector<QImage>& quadros, int centesimos);

// Writes a film of `segundos` seconds of ffmpeg's moving test pattern as the AVI file
// `avi`, run without a shell; with `comSom`, a steady 440 Hz tone plays along. False when
// ffmpeg is not installed or failed (no file is left then).
bool GeraFilme(const QString& avi, int segundos, bool comSom = false);

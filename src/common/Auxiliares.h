#pragma once
// Small helpers that the whole player calls: the colour chosen in the colour window, the
// folder part of a path, decimal comma to dot, overlap of two rectangles, the position of
// a value in an array, whether a folder or a readable file exists, text without
// surrounding double quotes, names without or with a numeric extension, whether an array
// holds only empty texts, the timed object kinds, and colours as "R,G,B" and hexadecimal
// text.
#include "platform/paths/PathMapper.h"
#include "platform/vb/Value.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// The colour last chosen in the colour window. A caller that lets the user pick a colour
// stores -1 first, opens the window, and applies the value read back only when it is 0 or
// above. The player state owns one; it starts at 0.
struct CorEscolhida {
    int32_t nCorEscolhida = 0;
};

// Stores the colour (converted to a Long: a text that is no number raises 13).
void GravaCorEscolhida(CorEscolhida& estado, const vb::Value& cor);
// The stored colour as a Long.
vb::Value LeCorEscolhida(const CorEscolhida& estado);

// The folder part of a Windows path: "C:\dir\name" gives "C:\dir", "C:\name" and
// "C:name" give "C:\". A name without "\" and ":" gives "" (it has no folder part), and
// "\name" gives "\". Null raises 94.
QString PastaDoCaminho(const vb::Value& caminho);

// The first decimal comma made a dot ("3,5" gives "3.5", "1,2,3" gives "1.2,3"); a comma
// at the end is dropped ("12," gives "12", "," gives "").
QString VirgulaParaPonto(const QString& texto);

// Whether two rectangles, each given as left, top, height and width, share at least one
// point: touching edges and corners count.
bool RetangulosSobrepostos(double esquerdo1, double topo1, double altura1, double largura1,
                           double esquerdo2, double topo2, double altura2, double largura2);

// The player's arrays are 1-based: element 0 is there but never looked at. An array that
// was never dimensioned is std::nullopt.
using Vetor = std::vector<vb::Value>;

// The position (a Long) of the first element from 1 on that equals the value as the
// platform compares Variants (texts with letter case, numbers by value), or -1 (an
// Integer) when there is none or the array was never dimensioned.
vb::Value IndiceNoVetor(const Vetor& vetor, const vb::Value& valor);
vb::Value IndiceNoVetor(const std::optional<Vetor>& vetor, const vb::Value& valor);

// Whether every element from 1 on is empty: "", Empty or Null. Any other value (a blank,
// a number) is not empty. An array never dimensioned is empty.
bool VetorVazio(const Vetor& vetor);
bool VetorVazio(const std::optional<Vetor>& vetor);

// Whether a folder exists, and whether a file exists and can be opened for reading (a
// folder is not a file). The path is taken as stored: a Windows name (drive letter,
// backslashes, any letter case) goes through `mapa`, an already-mapped Linux path is used
// as it is (its letter case resolved all the same). A relative path is relative to the
// current folder, which start-up makes the player's folder. Remote names and "" give
// False. ArquivoExiste first removes surrounding blanks and double quotes and one
// trailing "\".
bool PastaExiste(const QString& caminho, const paths::PathMapper& mapa);
bool ArquivoExiste(const QString& caminho, const paths::PathMapper& mapa);

// The text without surrounding blanks and then without a double quote at both ends.
QString SemAspas(const QString& texto);

// Trims blanks off the caller's name, then answers True when the name has no "." or when
// the characters after its last ".", read from the end backwards, begin with a number
// above 0 ("fundo", "fundo.001", "fundo.a1" and "" give True; "fundo.bmp", "fundo.0",
// "fundo." and "fundo.1a" give False).
bool ExtensaoNumerica(QString& nome);

// The object kinds that a screen showing its objects one after the other shows alone,
// going on when the object ends: 2, 3, 6, 14 and 31.
bool TipoTemporizado(int tipoobj);

// A colour as "R,G,B" in decimal (255 gives "255,0,0").
QString CorParaTexto(int32_t cor);

// A colour as hexadecimal digits, red first (255 gives "FF0000", 5 gives "050000"); a
// negative value gives eight digits. Null in the caller's variable is replaced by 0.
QString CorHex(vb::Value& cor);

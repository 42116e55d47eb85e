#pragma once
// Local copies of remote media. A media name stored in the project database may be a web
// address ("HTTP:" or "FTP:" at its start, in any letter case); the code about to use such
// a name asks ObtemArquivoWeb for a local copy and uses the copy's path instead.
//
// A copy is downloaded once per name into the download folder and reused whenever the
// same name is asked for again; each file downloaded is listed in the start-up state's
// list of downloads, whose files are deleted when the player ends. A file that was already
// there under the local name is used as it is and never listed.
//
// The local name, built by NomeLocalArquivoWeb, is the download folder followed by one
// file name made of, with nothing between them:
//   the kind letter; "_" repeated 20 minus the length of the trimmed screen code (the code
//   itself is not in the name); the prefix; the index as text, trimmed; "_" and the first
//   8 hex digits of the SHA-1 of the trimmed address, so that two addresses with the same
//   last part never share one copy; and, when the address does not end in "/", "_" and the
//   last part of the address (everything after its last "/", blanks included).
// That file name is made safe ("/", "\", ":" and control characters become "_", a name of
// dots becomes "_", a long one is shortened before its extension), so the copy always lies
// directly inside the download folder.
#include "platform/net/Transfer.h"
#include "platform/vb/Value.h"

#include <QString>
#include <cstdint>
#include <vector>

// Where ObtemArquivoWeb keeps its copies, where it lists them, and the limits of a transfer.
struct ContextoDownload {
    QString pasta;                          // the run's private download folder
    std::vector<QString>& vetArqBaixados;   // EstadoInicio's list of downloads, used from element 1
    int16_t& nArqBaixados;                  // and its count
    net::TransferLimits limites;            // ConfiguracaoSite::limitesDownload
};

// The local name of the copy of the web name `nome`, inside `pasta`; "" when `pasta` is
// empty (no download folder), when `nome` holds
// no "/", when the trimmed screen code is longer than 20 characters, or when a value
// cannot be read as text (Null). Nothing is downloaded. Every code that looks for an
// existing copy builds its name with this function.
QString NomeLocalArquivoWeb(const QString& pasta, const vb::Value& nome, const QString& letra,
                            const vb::Value& tela, const QString& prefixo, const vb::Value& indice);

// The full path of the local copy of the web name `nome`: the existing file of the local
// name, or a new download of the trimmed address, listed in `ctx`. "" when the local name
// cannot be built or the transfer fails (error status, time or size limit, cut connection,
// folder not writable, list full); then nothing is listed and no file is left behind.
// Blocks until the transfer ends.
QString ObtemArquivoWeb(ContextoDownload& ctx, const vb::Value& nome, const QString& letra, const vb::Value& tela,
                        const QString& prefixo, const vb::Value& indice);
